// The sound front-end's mirror as the program fills it: a host with a live session queues each
// mirrored play and stop for its clients, with the file as UTF-8 text, the position and the
// handle, and the event reads back as it was written; a client and a game without a session
// queue nothing, and without a game the front-end sees none.
#include "main/multiplayerlink.h"

#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpmadeevents.h"
#include "net/esoundplayer.h"
#include "tests/Game/gamefixture.h"

namespace {

class MultiplayerLinkTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallSoundMirror();
  }
  void TearDown() override {
    gGame->ClearEventQueues();
    ESoundPlayer::SetMirror(ESoundPlayer::Mirror());
    GameFixture::TearDown();
  }
  static const ESoundPlayer::Mirror& Mirror() { return ESoundPlayer::GetMirror(); }
  static MPEvent* Queued(int index) {
    auto* n = gGame->GetClientEvents().GetHead();
    for (int i = 0; i < index && n != nullptr; ++i) n = n->next;
    return n != nullptr ? n->value : nullptr;
  }
};

TEST_F(MultiplayerLinkTest, OnlyAHostWithALiveSessionMirrors) {
  struct Case {
    VI3::Game::Mode mode;
    bool host;
  };
  const Case cases[] = {
      {VI3::Game::kSinglePlayer, false}, {VI3::Game::kHostLobby, true},   {VI3::Game::kHostMatch9, true},
      {VI3::Game::kClientLobby, false},  {VI3::Game::kClientMatch, false},
  };
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    EXPECT_EQ(Mirror().hostSession(), c.host) << c.mode;
  }
  EXPECT_TRUE(Mirror().gameExists());
  VI3::Game* game = gGame;
  gGame = nullptr;
  EXPECT_FALSE(Mirror().gameExists());
  EXPECT_FALSE(Mirror().hostSession());
  Mirror().stop(4);  // no game: nothing to queue on, nothing kept
  gGame = game;
  EXPECT_EQ(gGame->GetClientEventCount(), 0);
}

TEST_F(MultiplayerLinkTest, EachMirroredCallQueuesItsEventWithTheFieldsThatTravel) {
  gGame->SetGameMode(VI3::Game::kHostMatch9);
  const BLWString file(u"mod:Audio/FX/misc/gr\u00fcn.wav");
  Mirror().play2d(file, true, 2);
  Mirror().play3d(file, 1.0f, 2.0f, 3.0f, false, 4);
  Mirror().play3dByRef(4, 5.0f, 6.0f, 7.0f, true);
  Mirror().play3dAndReplace(file, BLWString(u"mod:b.wav"), 8.0f, 9.0f, 10.0f, 6);
  Mirror().stop(6);
  ASSERT_EQ(gGame->GetClientEventCount(), 5);

  auto* flat = dynamic_cast<MPPlaySample2dEvent*>(Queued(0));
  ASSERT_NE(flat, nullptr);
  EXPECT_STREQ(flat->mSample.Text(), "mod:Audio/FX/misc/gr\xc3\xbcn.wav") << "UTF-8 on the wire";
  EXPECT_TRUE(flat->mLooping);
  EXPECT_EQ(flat->mHandle, 2);
  auto* spatial = dynamic_cast<MPPlaySample3dEvent*>(Queued(1));
  ASSERT_NE(spatial, nullptr);
  EXPECT_EQ(spatial->mHandle, 4);
  EXPECT_FLOAT_EQ(spatial->mPosition.z, 3.0f);
  auto* again = dynamic_cast<MPPlaySample3dByRefEvent*>(Queued(2));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->mHandle, 4);
  EXPECT_TRUE(again->mLooping);
  auto* replaced = dynamic_cast<MPPlaySample3dAndReplaceEvent*>(Queued(3));
  ASSERT_NE(replaced, nullptr);
  EXPECT_STREQ(replaced->mFollowUp.Text(), "mod:b.wav");
  EXPECT_EQ(replaced->mHandle, 6);
  auto* stop = dynamic_cast<MPStopSampleEvent*>(Queued(4));
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->mHandle, 6);

  // What the client reads is what the host wrote.
  MemoryArchive wire;
  spatial->Write(wire);
  MemoryArchive in(*wire.GetStream());
  MPPlaySample3dEvent read;
  ASSERT_TRUE(read.Read(in));
  EXPECT_STREQ(read.mSample.Text(), spatial->mSample.Text());
  EXPECT_EQ(read.mHandle, 4);
  EXPECT_FLOAT_EQ(read.mPosition.y, 2.0f);
}

TEST_F(MultiplayerLinkTest, WithoutAudioABroadcastPlayFailsAndQueuesNothing) {
  gGame->SetGameMode(VI3::Game::kHostMatch9);
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  sounds->Reset();
  EXPECT_EQ(sounds->PlaySample3D(BLWString(u"mod:a.wav"), 0, 0, 0, false), 0);
  sounds->StopSample(3);  // odd: local only
  EXPECT_EQ(gGame->GetClientEventCount(), 0);
  sounds->StopSample(2);
  EXPECT_EQ(gGame->GetClientEventCount(), 1) << "an even handle's stop is mirrored";
}

}  // namespace
