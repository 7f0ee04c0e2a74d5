// The sound front-end on OpenAL's loopback device: the handles of its plays, and what a host
// hands on to its clients through the mirror.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/esoundplayer.h"
#include "tests/audio/audiofixture.h"

namespace {

// Plays samples through ESoundPlayer and checks two things: the handles it returns and the calls
// it passes to its mirror. FakeMirror stands in for the network and appends the kind and handle of
// a call to gSent, while gGameExists and gHost decide what the player is told about the session.
// The player is a shared instance, so the fixture resets its call count and these globals before a
// test and takes the mirror away afterwards.
struct Mirrored {
  std::string what;
  int handle;
};

std::vector<Mirrored> gSent;
bool gGameExists = true;
bool gHost = true;

ESoundPlayer::Mirror FakeMirror() {
  ESoundPlayer::Mirror mirror;
  // This and the next function read the globals when called, so a test can change the session
  // after SetUp has installed the mirror.
  mirror.gameExists = [] { return gGameExists; };
  mirror.hostSession = [] { return gHost; };
  mirror.play2d = [](const BLWString&, bool, int handle) { gSent.push_back({"2d", handle}); };
  mirror.play3d = [](const BLWString&, float, float, float, bool, int handle) { gSent.push_back({"3d", handle}); };
  // A replay by reference passes on the handle of the sample already playing.
  mirror.play3dByRef = [](int handle, float, float, float, bool) { gSent.push_back({"byref", handle}); };
  mirror.play3dAndReplace = [](const BLWString&, const BLWString&, float, float, float, int handle) {
    gSent.push_back({"replace", handle});
  };
  mirror.stop = [](int handle) { gSent.push_back({"stop", handle}); };
  return mirror;
}

class SoundPlayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    Put("beep.wav", audiotest::Wav(audiotest::Ramp(22050)));
    gSent.clear();
    gGameExists = true;
    gHost = true;
    ESoundPlayer::SetMirror(FakeMirror());
    sounds = ESoundPlayer::GetInstance();
    sounds->Reset();
  }
  void TearDown() override {
    // An empty mirror replaces the fake one, so later plays no longer write to gSent.
    ESoundPlayer::SetMirror(ESoundPlayer::Mirror());
    AudioTest::TearDown();
  }
  int Broadcast() { return sounds->PlaySample3D(kBeep, 1, 2, 3, false); }
  int Local() { return sounds->PlayLocalSample(kBeep, false); }

  const BLWString kBeep{u"mod:beep.wav"};
  ESoundPlayer* sounds = nullptr;
};

// The n-th call gives 2n for a broadcast play and 2n + 1 for a local one, from one common count.
// In "lbl" the calls 1, 2 and 3 give 3, 4 and 7.
TEST_F(SoundPlayerTest, HandlesCountCallsEvenForBroadcastOddForLocal) {
  struct Case {
    const char* calls;  // b broadcast, l local
    std::vector<int> handles;
  };
  const Case cases[] = {
      {"bbb", {2, 4, 6}},
      {"lll", {3, 5, 7}},
      {"bl", {2, 5}},
      {"lbl", {3, 4, 7}},
  };
  for (const Case& c : cases) {
    // Without the reset the count would run on from the previous case.
    sounds->Reset();
    std::vector<int> handles;
    for (const char* p = c.calls; *p != '\0'; ++p) handles.push_back(*p == 'b' ? Broadcast() : Local());
    EXPECT_EQ(handles, c.handles) << c.calls;
  }
}

TEST_F(SoundPlayerTest, AHostMirrorsBroadcastPlaysAndTheirStopsOnly) {
  const int flat = sounds->PlaySample(kBeep, false);
  const int spatial = Broadcast();
  const int replaced = sounds->PlaySample3DAndReplace(kBeep, kBeep, 0, 0, 0);
  EXPECT_EQ(sounds->PlaySample3DByRef(spatial, 5, 5, 5, false), spatial);
  const int local = Local();
  const int local3d = sounds->PlayLocalSample3D(kBeep, 0, 0, 0, false);
  // 0 is the answer of a failed play, and the steps below need samples that really play.
  ASSERT_GT(local, 0);
  ASSERT_GT(local3d, 0);
  EXPECT_EQ(sounds->PlayLocalSample3DByRef(local3d, 1, 1, 1, false), local3d);
  sounds->StopSample(local);  // odd: stopped here only
  sounds->StopSample(spatial);
  EXPECT_FALSE(AHelper::GetExisting()->IsSamplePlaying(local));
  EXPECT_FALSE(AHelper::GetExisting()->IsSamplePlaying(spatial));
  // The order is that of the calls. The replay and the stop carry the handle of the first 3D play,
  // and the three local calls and the local stop leave no entry.
  const std::vector<std::pair<std::string, int>> expected = {
      {"2d", flat}, {"3d", spatial}, {"replace", replaced}, {"byref", spatial}, {"stop", spatial}};
  // Has to be fatal, because the loop indexes gSent by the expected size.
  ASSERT_EQ(gSent.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gSent[i].what, expected[i].first) << i;
    EXPECT_EQ(gSent[i].handle, expected[i].second) << i;
  }
}

TEST_F(SoundPlayerTest, AClientOrSinglePlayerPlaysButSendsNothing) {
  gHost = false;
  const int handle = Broadcast();
  // A broadcast play gets its even handle without a host session too.
  EXPECT_EQ(handle, 2);
  EXPECT_TRUE(AHelper::GetExisting()->IsSamplePlaying(handle));
  sounds->StopSample(handle);
  EXPECT_TRUE(gSent.empty());
}

TEST_F(SoundPlayerTest, FailedPlaysAnswerZeroAndSendNothing) {
  EXPECT_EQ(sounds->PlaySample3D(BLWString(u"mod:missing.wav"), 0, 0, 0, false), 0);
  EXPECT_EQ(sounds->PlaySample3DByRef(999, 0, 0, 0, false), 0) << "no sample under the handle";
  EXPECT_EQ(sounds->PlaySample(BLWString(u"mod:missing.wav"), true), 0);
  // The two missing files used calls 1 and 2, so this is call 3 and gives 2 * 3 = 6.
  EXPECT_EQ(Broadcast(), 6) << "the failed plays took their call numbers, the replay none";
  gGameExists = false;
  EXPECT_EQ(Broadcast(), 0) << "no game: broadcast plays play nothing";
  // 9 is 2 * 4 + 1: the broadcast play refused for want of a game used no call number.
  EXPECT_EQ(Local(), 9) << "local plays need no game";
  ASSERT_EQ(gSent.size(), 1u);
  EXPECT_EQ(gSent[0].handle, 6);
}

TEST_F(SoundPlayerTest, ResetRestartsTheCallsAndSendsThePlayersOwnHandlesNegative) {
  Broadcast();
  Broadcast();
  sounds->Reset();
  EXPECT_EQ(Broadcast(), 2);
  // This goes to AHelper directly, past the call count. A negative handle can't collide with the
  // positive ones given out by ESoundPlayer.
  EXPECT_LT(AHelper::GetExisting()->PlaySample(kBeep, false), 0) << "the player's automatic handle";
}

TEST_F(SoundPlayerTest, LocalSequencesPlayUnderOneOddHandle) {
  const int two = sounds->PlayLocalSequence2(kBeep, kBeep);
  const int three = sounds->PlayLocalSequence3(kBeep, kBeep, kBeep);
  const int four = sounds->PlayLocalSequence4(kBeep, kBeep, kBeep, kBeep);
  // A sequence counts as one call however many samples it has, so three sequences give 3, 5 and 7.
  EXPECT_EQ(two, 3);
  EXPECT_EQ(three, 5);
  EXPECT_EQ(four, 7);
  EXPECT_TRUE(AHelper::GetExisting()->IsSamplePlaying(four));
  // The session is a host's here, so it is their being local that keeps the sequences from the
  // mirror.
  EXPECT_TRUE(gSent.empty());
}

}  // namespace
