// The action list's step, each figure beside its baseline in the same run:
// - the list's dispatch of 1,000 heads with no mission hook defined, against
//   a bare loop over the same heads' Update (goal: at most 1.3 times); with
//   all three hooks defined, reported;
// - 200 owners extinguishing 200 burning boxes (fire choice and water every
//   step) within the 1,000, reported per step with the count of watered
//   fires ("watered") and the share of the 50 ms fixed step ("step_share");
// - the whole fixed step of the real world on the bundled town (the action
//   driver's world, null backend), seeded: 1,000 units, of which 400 persons
//   follow found paths, 200 cars drive the town loop's object path, 20
//   helicopters fly, 200 firefighters put out 200 burning boxes with their
//   extinguishers (argument 1; with 0 they wait or turn too, the movers-only
//   baseline: goal at most 1.5 times), the rest wait or turn; the step's mean and 99th
//   percentile in milliseconds (goals: under 2 and 5), the route finder's
//   searches' share of it, the outcomes, and the save and load of the whole
//   scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actions/eaction.h"
#include "actions/eactionextinguish.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionflyto.h"
#include "actions/eactionlist.h"
#include "actions/eactionturnto.h"
#include "actions/eactionusepath.h"
#include "baselib/core/gamerandom.h"
#include "engine/math/vismath.h"
#include "tests/actions/actionworld.h"
#include "tests/world/scenefile.h"
#include "units/eperson.h"
#include "world/eprototypemanager.h"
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

// ---------------------------------------------------------------- the town's whole step

constexpr int kTownWalkers = 400, kTownPathCars = 200, kTownFliers = 20, kTownFighters = 200, kTownSteps = 600;

EGenericObject* TownUnit(const char16_t* file, float x, float y, float heading) {
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
  EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (object != nullptr) object->SetPositionAndRotation(VisVector_cl(x, y, 0.0f), VisMath_cl::EulerToMatrix(heading, 0, 0));
  return object;
}

int gTownStep = 0;

// Every object's position and rotation bit for bit, in id order: two builds
// that move the units alike give the same figure.
uint64_t PoseDigest() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    const EGenericObject* object = n->value;
    mix(object->mPosition.x);
    mix(object->mPosition.y);
    mix(object->mPosition.z);
    for (float v : object->mRotation.m) mix(v);
  }
  return h;
}

// One call: the town is made once, then stepped kTownSteps times.
void BM_TownWholeStep(benchmark::State& state) {
  ActionWorld world;
  if (!world.Ready()) {
    state.SkipWithError("no null backend");
    return;
  }
  ActionWorld::InstallLink([] { return gTownStep; });  // no mission hook defined
  if (!ActionWorld::LoadMap("town")) {
    state.SkipWithError("the town did not load");
    return;
  }
  GameSRand(7u);
  std::vector<EGenericObject*> walkers, pathCars, fliers, others;
  // Persons south of the loop, each sent 3,000 along it (the local search).
  for (int i = 0; i < kTownWalkers; ++i) {
    const float x = -6000.0f + float(i % 40) * 150.0f, y = -3000.0f - float(i / 40) * 60.0f;
    EGenericObject* walker = TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", x, y, 0.0f);
    if (walker != nullptr && walker->PushActionFindPath(ACTION_NEWLIST, x + (i % 2 ? 3000.0f : -3000.0f), y, 0.0f))
      walkers.push_back(walker);
  }
  // Cars spread along the loop's 20,000, driving its object path.
  for (int i = 0; i < kTownPathCars; ++i) {
    const float along = float(i) * 100.0f;
    float x = -3000.0f, y = -2000.0f, heading = 0.0f;
    if (along < 6000.0f) x += along;
    else if (along < 10000.0f) x = 3000.0f, y += along - 6000.0f, heading = 90.0f;
    else if (along < 16000.0f) x = 3000.0f - (along - 10000.0f), y = 2000.0f, heading = 180.0f;
    else y = 2000.0f - (along - 16000.0f), heading = 270.0f;
    EGenericObject* car = TownUnit(u"mod:Prototypes/Vehicles/Civil/car.z4p", x, y, heading);
    if (car == nullptr) continue;
    auto* use = new EActionUsePath();
    if (use->InitWithName(car, "town loop", 0.0f, true) && car->GetActionList()->Insert(ACTION_NEWLIST, use))
      pathCars.push_back(car);
    else
      delete use;
  }
  // Helicopters north of the loop, each flying 4,000 east and landing.
  for (int i = 0; i < kTownFliers; ++i) {
    const float x = -6000.0f + float(i) * 500.0f, y = 4000.0f;
    EGenericObject* heli = TownUnit(u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p", x, y, 0.0f);
    if (heli != nullptr && heli->PushActionFlyTo(ACTION_NEWLIST, x + 4000.0f, y + 1000.0f, 0.0f, true, 0.0f))
      fliers.push_back(heli);
  }
  // Firefighters with the extinguisher 250 from their burning boxes, north of the fliers.
  std::vector<EGenericObject*> fighters;
  const int fighting = state.range(0) != 0 ? kTownFighters : 0;
  for (int i = 0; i < fighting; ++i) {
    const float x = -6000.0f + float(i % 20) * 600.0f, y = 6000.0f + float(i / 20) * 300.0f;
    EGenericObject* box = TownUnit(u"mod:Prototypes/Objects/Misc/box.z4p", x + 250.0f, y, 0.0f);
    auto* fighter = static_cast<EPerson*>(TownUnit(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p", x, y, 0.0f));
    if (box == nullptr || fighter == nullptr) continue;
    for (int k = 0; k < box->mFireChildren.GetCount(); ++k)
      if (EFireObject* fire = box->mFireChildren[k]) fire->mActive = fire->mBurning = true;
    fighter->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
    if (fighter->PushActionExtinguish(ACTION_NEWLIST, box, 12.5f)) fighters.push_back(fighter);
  }
  // The rest wait or turn, west of the loop.
  const int rest = 1000 - kTownWalkers - kTownPathCars - kTownFliers - fighting;
  for (int i = 0; i < rest; ++i) {
    const float x = -9000.0f - float(i % 20) * 120.0f, y = -3000.0f + float(i / 20) * 120.0f;
    EGenericObject* person = TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", x, y, 0.0f);
    if (person == nullptr) continue;
    if (i % 2 == 0)
      person->PushActionWait(ACTION_NEWLIST, 1.0e9f);
    else
      person->PushAction<EActionTurnTo>(ACTION_NEWLIST, x + float(GameRand() % 200) - 100.0f, y + 100.0f, 0.0f, 0.0f);
    others.push_back(person);
  }
  std::vector<VisVector_cl> carsFrom, walkersFrom;
  for (EGenericObject* car : pathCars) carsFrom.push_back(car->mPosition);
  for (EGenericObject* walker : walkers) walkersFrom.push_back(walker->mPosition);
  std::vector<double> ms;
  double searchMs = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < kTownSteps; ++i) {
      const auto start = std::chrono::steady_clock::now();
      ++gTownStep;
      double search = 0.0;
      ActionWorld::UpdateObjects(&search);
      ActionWorld::Frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      searchMs += search;
    }
  }
  int extinguishing = 0, watered = 0;
  for (EGenericObject* fighter : fighters)
    if (auto* fight = dynamic_cast<EActionExtinguish*>(fighter->GetActionList()->GetHead())) {
      ++extinguishing;
      watered += fight->mWatered;
    }
  int arrived = 0, stillWalking = 0, walkersMoved = 0, onPath = 0, carsMoved = 0, flying = 0, landed = 0;
  for (size_t i = 0; i < walkers.size(); ++i) {
    if (walkers[i]->IsCurrentAction(EActionFindPath::kClassName)) ++stillWalking;
    else ++arrived;
    walkersMoved += (walkers[i]->mPosition - walkersFrom[i]).GetLength() > 100.0f;
  }
  for (size_t i = 0; i < pathCars.size(); ++i) {
    onPath += pathCars[i]->GetCurrentPath() != nullptr;
    carsMoved += (pathCars[i]->mPosition - carsFrom[i]).GetLength() > 100.0f;
  }
  for (EGenericObject* heli : fliers) {
    if (heli->IsCurrentAction(EActionFlyTo::kClassName)) ++flying;
    else ++landed;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double v : ms) sum += v;
  state.counters["step_mean_ms"] = ms.empty() ? 0.0 : sum / double(ms.size());
  state.counters["step_p99_ms"] = sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["search_share_ms"] = ms.empty() ? 0.0 : searchMs / double(ms.size());
  state.counters["step_max_ms"] = sorted.empty() ? 0.0 : sorted.back();
  state.counters["walkers_arrived"] = arrived;
  state.counters["walkers_walking"] = stillWalking;
  state.counters["walkers_moved"] = walkersMoved;
  state.counters["path_cars_on_path"] = onPath;
  state.counters["path_cars_moved"] = carsMoved;
  state.counters["fliers_flying"] = flying;
  state.counters["fliers_done"] = landed;
  state.counters["fighters_extinguishing"] = extinguishing;
  state.counters["fighters_watering"] = watered;
  state.counters["units"] = double(walkers.size() + pathCars.size() + fliers.size() + fighters.size() + others.size());
  state.counters["pose_digest"] = double(PoseDigest() % 1000000007u);
  // The whole scene saved and read back, once each.
  const std::string path = world.Folder() + "/bench.sav";
  auto start = std::chrono::steady_clock::now();
  const bool saved = WriteSceneFile(path);
  state.counters["save_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  start = std::chrono::steady_clock::now();
  const bool read = saved && ReadSceneFile(path);
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!read) state.SkipWithError("the save did not read back");
  gTownStep = 0;
}
// 0: the movers only (the fighters' places wait or turn); 1: with the fire-fighting.
BENCHMARK(BM_TownWholeStep)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
