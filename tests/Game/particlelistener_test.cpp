// The game as the particle manager's listener: removed effects with a network id go to the
// clients in the host modes, the end of a game removes them; the removal event reads back and
// removes the client's effect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/game.h"
#include "Game/mpremoveparticleeffectevent.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "world/scenelink.h"

namespace {

// Exercises the removal of particle effects through a scene link whose callbacks use two globals,
// since lambdas without captures cannot reach the fixture. Events handed to that link land in a
// queue that owns them, while a live game is checked through its own client event list. The tests
// remove effects directly, by ending a game or by executing an event, then look at what was sent
// or which effects are still live. They share one particle manager, so teardown has to empty it.
std::vector<std::unique_ptr<MPEvent>> gQueued;
int gMode = -1;

class ParticleListener : public ::testing::Test {
 protected:
  void SetUp() override {
    gQueued.clear();
    gMode = -1;
    SceneLink link;
    link.gameMode = [] { return gMode; };
    link.isClientMode = [](int mode) { return VI3::Game::IsClientMode(mode); };
    link.queueEventForClients = [](MPEvent* event) { gQueued.emplace_back(event); };
    GetSceneLink() = link;
    particles = ParticleManager::GetInstance();
  }
  void TearDown() override {
    // Clearing comes before the link is replaced, so a removal reported here still finds the
    // test's callbacks; the queue is emptied last to free whatever that added.
    particles->Clear();
    GetSceneLink() = SceneLink();
    gQueued.clear();
  }
  ParticleEffect* Effect(int id) {
    ParticleEffect* effect = particles->CreateEffectFromTemplate(nullptr);
    // An id of 0 leaves the network id unset, which gives a purely local effect.
    if (id > 0) effect->SetNetworkId(id);
    return effect;
  }
  ParticleManager* particles = nullptr;
};

TEST_F(ParticleListener, RemovedEffectsWithAnIdGoToTheClientsInTheHostModes) {
  for (int mode = 0; mode <= 12; ++mode) {
    gQueued.clear();
    // A new game per pass starts with its own event list: in mode 3 the single event must carry id
    // 43, and the effect without an id adds none.
    VI3::Game game;
    game.SetGameMode(static_cast<VI3::Game::Mode>(mode));
    particles->DestroyEffect(Effect(0));
    particles->DestroyEffect(Effect(40 + mode));
    const bool host = mode == 3 || mode == 7 || mode == 9 || mode == 12;
    ASSERT_EQ(game.GetClientEventCount(), host ? 1 : 0) << mode;
    if (!host) continue;
    const MPEvent* event = game.GetClientEvents().GetHead()->value;
    EXPECT_EQ(event->GetType(), 80);
    EXPECT_EQ(static_cast<const MPRemoveParticleEffectEvent*>(event)->mId, 40 + mode);
  }
  // Without a game nobody listens.
  gQueued.clear();
  particles->DestroyEffect(Effect(7));
  EXPECT_TRUE(gQueued.empty());
}

TEST_F(ParticleListener, TheEndOfAGameRemovesTheEffectsWithANetworkId) {
  VI3::Game game;
  game.SetGameMode(VI3::Game::kHostMatch);
  ParticleEffect* local = Effect(0);
  ParticleEffect* shared = Effect(21);
  game.EndGame(false);
  EXPECT_TRUE(particles->IsLive(local));
  EXPECT_FALSE(particles->IsLive(shared));
  EXPECT_EQ(particles->FindNetworkEffect(21), nullptr);
  ASSERT_EQ(game.GetClientEventCount(), 1) << "the clients are told";
  EXPECT_EQ(static_cast<const MPRemoveParticleEffectEvent*>(game.GetClientEvents().GetHead()->value)->mId, 21);
}

TEST_F(ParticleListener, TheEventRemovesTheClientsEffectOfItsIdFromTheHostOnly) {
  MemoryArchive stream;
  ASSERT_TRUE(MPRemoveParticleEffectEvent(17).Write(stream));
  MPRemoveParticleEffectEvent event;
  ASSERT_TRUE(event.Read(stream));
  EXPECT_EQ(event.mId, 17);
  // The same event is executed below, so this failed read must leave its id at 17.
  EXPECT_FALSE(event.Read(stream)) << "the stream has ended";

  ParticleEffect* effect = Effect(17);
  ParticleEffect* other = Effect(18);
  // The link reads the mode at each call, so changing the global turns host into client without
  // installing another link.
  gMode = VI3::Game::kHostMatch;
  event.Execute(MPEvent::kHost);
  EXPECT_TRUE(particles->IsLive(effect)) << "not on the host";
  gMode = VI3::Game::kClientMatch;
  event.Execute(1);
  EXPECT_TRUE(particles->IsLive(effect)) << "not from another client";
  event.Execute(MPEvent::kHost);
  EXPECT_FALSE(particles->IsLive(effect));
  EXPECT_EQ(particles->FindNetworkEffect(17), nullptr);
  EXPECT_TRUE(particles->IsLive(other));
  event.Execute(MPEvent::kHost);  // the id is gone: nothing happens
  EXPECT_TRUE(particles->IsLive(other));
}

}  // namespace
