// The fixed step's object pass beside a bare loop of the same objects'
// updates (16,384 objects: the pass may take at most 1.5 times the loop),
// and a whole step of 2,000 objects and 20 triggers with a mission on fake
// hooks (under 2 ms of the 50 ms step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/missionhooks.h"
#include "tests/Game/headlessgame.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/threads/timermanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"

namespace {

// A plain object with its own update; burning, so it is due every step.
class WorkingObject : public EGenericObject {
 public:
  WorkingObject() : EGenericObject(ACTOR_OBJECT) { mBurning = true; }
};

// Mission hooks that answer at once, as a script without these methods.
class QuietHooks : public MissionHooks {
 public:
  bool Update() override { return true; }
};

struct World : HeadlessGame {
  explicit World(int objects, int triggers) {
    mission = std::make_unique<EMission>(std::make_unique<QuietHooks>());
    // Plain objects count as static when filed: they join the update table here.
    for (int i = 0; i < objects; ++i) {
      auto* object = static_cast<EGenericObject*>(gScene->AddActor(new WorkingObject(), false));
      if (object->mStatic) gScene->mUpdateObjects.Add(object);
    }
    for (int i = 0; i < triggers; ++i) gScene->CreateTrigger();
  }
  ~World() {
    mission.reset();
  }
  std::unique_ptr<EMission> mission;
};

void BM_ObjectUpdatesBareLoop(benchmark::State& state) {
  World world(VI3::Game::kMaxObjectSlots, 0);
  growarray<EGenericObject*>& table = gScene->mUpdateObjects;
  for (auto _ : state) {
    for (int i = 0; i < table.GetCount(); ++i) benchmark::DoNotOptimize(table[i]->Update());
  }
  state.counters["objects"] = table.GetCount();
}
BENCHMARK(BM_ObjectUpdatesBareLoop)->Unit(benchmark::kMicrosecond);

void BM_ObjectPass(benchmark::State& state) {
  World world(VI3::Game::kMaxObjectSlots, 0);
  for (auto _ : state) gGame->UpdateObjectGroups();
  state.counters["objects"] = gScene->mUpdateObjects.GetCount();
}
BENCHMARK(BM_ObjectPass)->Unit(benchmark::kMicrosecond);

void BM_StepOf2000ObjectsAnd20Triggers(benchmark::State& state) {
  World world(2000, 20);
  gGame->Update(true);  // the clock's first reading
  for (auto _ : state) {
    // One step period of game time at speed 1 and 20 steps a second.
    state.PauseTiming();
    for (int i = 0; i < 50; ++i) TimerManager::GetInstance()->Tick();
    state.ResumeTiming();
    gGame->Update(true);
  }
  state.counters["steps"] = gGame->GetStepCounter();
}
BENCHMARK(BM_StepOf2000ObjectsAnd20Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace
