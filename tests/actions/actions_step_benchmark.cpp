// The action list's step, each figure beside its baseline in the same run:
// - the list's dispatch of 1,000 heads with no mission hook defined, against
//   a bare loop over the same heads' Update (goal: at most 1.3 times); with
//   all three hooks defined, reported;
// - 200 owners extinguishing 200 burning boxes (fire choice and water every
//   step) within the 1,000, reported per step with the count of watered
//   fires ("watered") and the share of the 50 ms fixed step ("step_share").
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actions/eaction.h"
#include "actions/eactionextinguish.h"
#include "actions/eactionlist.h"
#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

constexpr int kUnits = 1000;
constexpr int kFires = 200;
constexpr double kStepMs = 50.0;

VisVector_cl Place(int i) { return VisVector_cl(float(i % 40) * 700.0f - 14000.0f, float(i / 40) * 700.0f - 9000.0f, 0.0f); }

int CountPre = 0;
int PreHook(const char*, ActionCallback*) { return ++CountPre, 0; }
int PostHook(const char*, ActionCallback*) { return 0; }
void AbortHook(const char*, ActionCallback*) {}

struct Town {
  Town() : plain(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    GetSceneLink().gameMode = [] { return 0; };
    gScene = new EScene();
    for (int i = 0; i < kUnits; ++i) {
      EGenericObject* unit = Add(Place(i));
      if (i < kFires) {
        EGenericObject* box = Add(Place(i) + VisVector_cl(250.0f, 0, 0));
        auto* fire = new EFireObject();
        gScene->AddActor(fire, false);
        fire->mActive = fire->mBurning = true;
        fire->mOwner = box;
        box->mFireChildren.Add(fire);
        unit->PushActionExtinguish(ACTION_NEWLIST, box, 12.5f);
        fighters.push_back(unit);
      } else {
        unit->PushActionWait(ACTION_NEWLIST, 1.0e9f);
        waiting.push_back(unit);
      }
      EAction* head = unit->mActions.GetHead();
      head->SetStarted(true);
    }
  }
  ~Town() {
    delete gScene;
    gScene = nullptr;
    GetSceneLink().gameMode = nullptr;
  }
  EGenericObject* Add(const VisVector_cl& at) {
    auto* object = new EGenericObject(ACTOR_OBJECT, &plain);
    object->mPlacement = PLACEMENT_NONE;
    gScene->AddActor(object, false);
    object->SetPosition(at);
    return object;
  }
  Prototype plain;
  std::vector<EGenericObject*> fighters, waiting;
};

Town& TheTown() {
  static Town town;
  return town;
}

void SetHooks(bool on) {
  SceneLink& link = GetSceneLink();
  link.onPreAction = on ? PreHook : nullptr;
  link.onPostAction = on ? PostHook : nullptr;
  link.onAbortAction = on ? AbortHook : nullptr;
}

void BM_BareHeadLoop(benchmark::State& state) {
  Town& town = TheTown();
  SetHooks(false);
  int running = 0;
  for (auto _ : state) {
    running = 0;
    for (EGenericObject* unit : town.waiting) running += unit->mActions.GetHead()->Update() == UPDATE_RUNNING;
    benchmark::ClobberMemory();
  }
  state.counters["running"] = running;
}
BENCHMARK(BM_BareHeadLoop);

void ListStep(benchmark::State& state, bool hooks) {
  Town& town = TheTown();
  SetHooks(hooks);
  int running = 0;
  for (auto _ : state) {
    running = 0;
    for (EGenericObject* unit : town.waiting) running += unit->mActions.Update() == UPDATE_RUNNING;
    benchmark::ClobberMemory();
  }
  SetHooks(false);
  state.counters["running"] = running;
}

// The game's path: the list's Update under no hook.
void BM_ListDispatchNoHooks(benchmark::State& state) { ListStep(state, false); }
BENCHMARK(BM_ListDispatchNoHooks);

void BM_ListDispatchAllHooks(benchmark::State& state) { ListStep(state, true); }
BENCHMARK(BM_ListDispatchAllHooks);

void BM_ExtinguishStep(benchmark::State& state) {
  Town& town = TheTown();
  SetHooks(false);
  int watered = 0, running = 0;
  for (auto _ : state) {
    running = 0;
    for (EGenericObject* unit : town.fighters) running += unit->mActions.Update() == UPDATE_RUNNING;
    benchmark::ClobberMemory();
  }
  for (EGenericObject* unit : town.fighters)
    if (auto* fight = dynamic_cast<EActionExtinguish*>(unit->mActions.GetHead())) watered += fight->mWatered;
  state.counters["watered"] = watered;
  state.counters["running"] = running;
  state.counters["step_share"] =
      benchmark::Counter(double(state.iterations()) * (kStepMs / 1000.0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtinguishStep);

}  // namespace
