// The action list's step, each figure beside its baseline in the same run:
// - the list's dispatch of 1,000 heads with no mission hook defined, against
//   a bare loop over the same heads' Update (goal: at most 1.3 times); with
//   all three hooks defined, reported;
// - 200 owners extinguishing 200 burning boxes (fire choice and water every
//   step) within the 1,000, reported per step with the count of watered
//   fires ("watered") and the share of the 50 ms fixed step ("step_share");
// - the whole fixed step of the real world on the bundled town (the action
//   driver's world, null backend), seeded: 400 persons follow found paths,
//   200 cars drive object paths (both lanes of the town's loop and of two
//   loops the benchmark adds), 20 helicopters fly; with the fire-fighting and
//   rescue mix 200 firefighters put out 200 burning boxes, 100 cool, 25
//   doctors treat 25 patients, 25 turntable ladders set up with a firefighter
//   each stepping into the basket; the rest wait or turn (1,020 units: the
//   counts asked for add up to that). The step's mean and 99th percentile in
//   milliseconds (goals: under 2 and 5), each trade's share ("ms_<trade>"),
//   the route finder's searches' share, the collision queries per step (and
//   those the units' collision runs answered) and the shortcuts, the
//   outcomes, a digest of every pose, and the save and load of the whole
//   scene. Baselines in the same run: the walkers driving
//   straight to the same points (goal: found paths at most 3 times,
//   "walkers_vs_straight"), and the movers only, the mix's places waiting or
//   turning (goal: the mix at most 1.5 times, "vs_movers_only"). With every
//   trade the mix also has 50 police officers shooting at 50 gangsters, 30
//   gangsters fleeing 3,000 and 25 engineers repairing 25 damaged cars; its
//   "vs_movers_only" is against a movers' run of its own with all 1,200
//   places, these 180 as well, waiting or turning (mode 4), and it reports
//   how the trace's entity tree kept up; each mix reports the step's
//   processor time beside its wall time;
// - on the same town, a pistol shot (the trace with its hit table and the
//   hearing query) against a bare trace of the same segment (goal: at most
//   2 times), and the hearing query through the scene grid against a scan
//   over the same persons (goal: at least 5 times faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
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
#include "actions/eactionmove.h"
#include "actions/eactioncool.h"
#include "actions/eactiontreatperson.h"
#include "actions/eactioninstall.h"
#include "actions/eactionrepair.h"
#include "actions/eactionshoot.h"
#include "engine/core/vision.h"
#include "engine/internal/visentitybvh.h"
#include "world/scenegrid.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/epath.h"
#include "router/eroutefinder.h"
#include "router/erouterenvironment.h"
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

constexpr int kTownWalkers = 400, kTownPathCars = 200, kTownFliers = 20, kTownFighters = 200, kTownCoolers = 100,
              kTownTreatments = 25, kTownLadders = 25, kTownSteps = 600;
// What the step sets up and measures: the movers with the rest waiting or
// turning; the same with the fire-fighting and rescue mix in the rest's
// places; the movers with the walkers driving straight to the same points.
// With every trade: the fire-fighting and rescue mix and the police, fleeing
// and technical units beside it; its baseline has the movers with all those
// places waiting or turning.
enum TownMix { kMoversOnly = 0, kFireAndRescue = 1, kWalkersStraight = 2, kEveryTrade = 3, kMoversEveryTrade = 4 };

// Each unit's trade: the step's time is reported per trade.
enum Trade { kWalkers, kPathCars, kFliers, kFighters, kCooling, kTreatments, kLadders, kPolice, kFleeing, kTechnical,
             kRest, kTrades };
const char* const kTradeNames[kTrades] = {"walkers", "path_cars", "fliers", "fighters", "cooling",   "treatments",
                                          "ladders", "police",    "fleeing", "technical", "rest"};

EGenericObject* TownUnit(const char16_t* file, float x, float y, float heading) {
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
  EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (object != nullptr) object->SetPositionAndRotation(VisVector_cl(x, y, 0.0f), VisMath_cl::EulerToMatrix(heading, 0, 0));
  return object;
}

int gTownStep = 0;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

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

// A loop path of the benchmark's own, 6,000 by 4,000 (20,000 round) about
// the centre, as the town's loop is; the map's paths stay as they are.
void AddLoop(const char* name, float cx, float cy) {
  auto* path = new EPath();
  path->SetName(BLWString(name));
  path->mPathType = PATH_LOOP;
  for (const auto& [x, y] : {std::pair{-3000.0f, -2000.0f}, {3000.0f, -2000.0f}, {3000.0f, 2000.0f}, {-3000.0f, 2000.0f}})
    path->mPoints.AddVertex(cx + x, cy + y, 0.0f);
  path->RefreshAfterEdit();
  for (auto* n = path->mPoints.GetVertices().GetHead(); n != nullptr; n = n->next)
    path->SetPointWidth(n->value, EPath::kDefaultWidth);
  path->UpdateLanes();
  gScene->AddActor(path, false);
}

// The point and travel direction at a length along a 6,000 by 4,000 loop.
void AlongLoop(float along, float cx, float cy, float& x, float& y, float& dx, float& dy) {
  along = std::fmod(along, 20000.0f);
  x = cx - 3000.0f, y = cy - 2000.0f, dx = 1.0f, dy = 0.0f;
  if (along < 6000.0f) x += along;
  else if (along < 10000.0f) x = cx + 3000.0f, y += along - 6000.0f, dx = 0.0f, dy = 1.0f;
  else if (along < 16000.0f) x = cx + 3000.0f - (along - 10000.0f), y = cy + 2000.0f, dx = -1.0f, dy = 0.0f;
  else y = cy + 2000.0f - (along - 16000.0f), dx = 0.0f, dy = -1.0f;
}

struct TownRun {
  double mean = 0.0;
  double tradeMs[kTrades] = {};
};
TownRun gTownRuns[5];

// One call: the town is made once, then stepped kTownSteps times.
void BM_TownWholeStep(benchmark::State& state) {
  const int mix = int(state.range(0));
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
  std::vector<int> tradeOf;
  auto count = [&tradeOf](EGenericObject* unit, Trade trade) {
    if (unit == nullptr || unit->mID < 0) return;
    if (size_t(unit->mID) >= tradeOf.size()) tradeOf.resize(size_t(unit->mID) + 1, -1);
    tradeOf[size_t(unit->mID)] = trade;
  };
  std::vector<EGenericObject*> walkers, pathCars, fliers, others;
  // Persons south of the loop in ten rows 120 apart, each sent 3,000 along its
  // row (the local search), the rows east and west in turn.
  for (int i = 0; i < kTownWalkers; ++i) {
    const float x = -6000.0f + float(i % 40) * 150.0f, y = -3000.0f - float(i / 40) * 120.0f;
    const float to = x + ((i / 40) % 2 != 0 ? 3000.0f : -3000.0f);
    EGenericObject* walker = TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", x, y, to > x ? 0.0f : 180.0f);
    if (walker == nullptr) continue;
    const bool pushed = mix == kWalkersStraight ? walker->PushAction<EActionMove>(ACTION_NEWLIST, to, y, 0.0f, 0) != nullptr
                                                : walker->PushActionFindPath(ACTION_NEWLIST, to, y, 0.0f) != nullptr;
    if (!pushed) continue;
    walkers.push_back(walker);
    count(walker, kWalkers);
  }
  // Cars on both lanes of three loops, the town's and two of the benchmark's,
  // about 600 apart: a car is 420 long.
  AddLoop("bench loop south", -2000.0f, -8000.0f);
  AddLoop("bench loop east", 11000.0f, 0.0f);
  const struct {
    const char* name;
    float cx, cy;
  } loops[] = {{"town loop", 0.0f, 0.0f}, {"bench loop south", -2000.0f, -8000.0f}, {"bench loop east", 11000.0f, 0.0f}};
  constexpr int kPerLane = (kTownPathCars + 5) / 6;
  for (int i = 0; i < kTownPathCars; ++i) {
    const auto& loop = loops[i / (2 * kPerLane)];
    const bool forward = (i / kPerLane) % 2 == 0;
    float x, y, dx, dy;
    AlongLoop(float(i % kPerLane) * (20000.0f / float(kPerLane)) + (forward ? 0.0f : 300.0f), loop.cx, loop.cy, x, y, dx, dy);
    // Lane A lies right of the loop's direction, lane B (driven backwards) left of it.
    const float side = forward ? 1.0f : -1.0f;
    x += side * dy * EPath::kDefaultWidth;
    y -= side * dx * EPath::kDefaultWidth;
    const float heading = std::atan2(side * dy, side * dx) * 57.29578f;
    EGenericObject* car = TownUnit(u"mod:Prototypes/Vehicles/Civil/car.z4p", x, y, heading);
    if (car == nullptr) continue;
    auto* use = new EActionUsePath();
    if (use->InitWithName(car, loop.name, 0.0f, forward) && car->GetActionList()->Insert(ACTION_NEWLIST, use)) {
      pathCars.push_back(car);
      count(car, kPathCars);
    } else {
      delete use;
    }
  }
  // Helicopters north of the loop, each flying 4,000 east and landing.
  for (int i = 0; i < kTownFliers; ++i) {
    const float x = -6000.0f + float(i) * 500.0f, y = 4000.0f;
    EGenericObject* heli = TownUnit(u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p", x, y, 0.0f);
    if (heli != nullptr && heli->PushActionFlyTo(ACTION_NEWLIST, x + 4000.0f, y + 1000.0f, 0.0f, true, 0.0f)) {
      fliers.push_back(heli);
      count(heli, kFliers);
    }
  }
  // The fire-fighting and rescue mix north of the fliers, or in the movers'
  // runs as many units waiting or turning in their places.
  const bool rescue = mix == kFireAndRescue || mix == kEveryTrade;
  auto standIn = [&](float x, float y, Trade trade) {
    EGenericObject* person = TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", x, y, 0.0f);
    if (person == nullptr) return;
    if (others.size() % 2 == 0)
      person->PushActionWait(ACTION_NEWLIST, 1.0e9f);
    else
      person->PushAction<EActionTurnTo>(ACTION_NEWLIST, x + float(GameRand() % 200) - 100.0f, y + 100.0f, 0.0f, 0.0f);
    others.push_back(person);
    count(person, rescue ? trade : kRest);
  };
  // Firefighters with the extinguisher 250 from their burning boxes.
  std::vector<EGenericObject*> fighters, coolers, doctors, ladders, climbers;
  const char16_t* const firefighter = u"mod:Prototypes/Persons/Fire Department/firefighter.z4p";
  for (int i = 0; i < kTownFighters; ++i) {
    const float x = -6000.0f + float(i % 20) * 600.0f, y = 6000.0f + float(i / 20) * 300.0f;
    if (!rescue) {
      standIn(x, y, kFighters);
      continue;
    }
    EGenericObject* box = TownUnit(u"mod:Prototypes/Objects/Misc/box.z4p", x + 250.0f, y, 0.0f);
    auto* fighter = static_cast<EPerson*>(TownUnit(firefighter, x, y, 0.0f));
    if (box == nullptr || fighter == nullptr) continue;
    for (int k = 0; k < box->mFireChildren.GetCount(); ++k)
      if (EFireObject* fire = box->mFireChildren[k]) fire->mActive = fire->mBurning = true;
    fighter->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
    if (fighter->PushActionExtinguish(ACTION_NEWLIST, box, 12.5f)) {
      fighters.push_back(fighter);
      count(fighter, kFighters);
    }
  }
  // Firefighters cooling a coolable box 150 away with the extinguisher.
  for (int i = 0; i < kTownCoolers; ++i) {
    const float x = -6000.0f + float(i % 20) * 600.0f, y = 9300.0f + float(i / 20) * 300.0f;
    if (!rescue) {
      standIn(x, y, kCooling);
      continue;
    }
    EGenericObject* box = TownUnit(u"mod:Prototypes/Objects/Misc/box.z4p", x + 150.0f, y, 0.0f);
    auto* cooler = static_cast<EPerson*>(TownUnit(firefighter, x, y, 0.0f));
    if (box == nullptr || cooler == nullptr) continue;
    box->SetFlag(OF_COOLABLE);
    cooler->SetEquipment(EQUIP_FIRE_EXTINGUISHER);
    if (cooler->PushActionCool(ACTION_NEWLIST, box) != nullptr) {
      coolers.push_back(cooler);
      count(cooler, kCooling);
    }
  }
  // Doctors treating an injured person 40 from them (the patient is the
  // treatment's second unit).
  for (int i = 0; i < kTownTreatments; ++i) {
    const float x = -6000.0f + float(i % 25) * 480.0f, y = 11000.0f;
    if (!rescue) {
      standIn(x, y, kTreatments);
      standIn(x + 100.0f, y, kTreatments);
      continue;
    }
    auto* doctor = static_cast<EPerson*>(TownUnit(u"mod:Prototypes/Persons/Ambulance/doctor.z4p", x, y, 0.0f));
    auto* patient = static_cast<EPerson*>(TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", x + 100.0f, y, 0.0f));
    if (doctor == nullptr || patient == nullptr) continue;
    if (doctor->GetRole() != ROLE_SQUAD) doctor->SetRole(ROLE_SQUAD, false);
    const float gap = doctor->GetBoundingRadiusDistXYToObject(patient);
    patient->SetPosition(patient->mPosition - VisVector_cl(gap - 40.0f, 0.0f, 0.0f));
    patient->mState = EPerson::PERSONSTATE_INJURED;
    patient->mLife = 400.0f;
    patient->mMaxLife = 1000.0f;
    count(patient, kTreatments);
    if (doctor->PushActionTreatPerson(ACTION_NEWLIST, patient, false, false) != nullptr) {
      doctors.push_back(doctor);
      count(doctor, kTreatments);
    }
  }
  // Turntable ladders setting up on their own, each with a firefighter who
  // waits for the set-up and steps into the basket, which rises.
  for (int i = 0; i < kTownLadders; ++i) {
    const float x = -6000.0f + float(i % 25) * 480.0f, y = 12000.0f + float(i % 2) * 600.0f;
    if (!rescue) {
      standIn(x, y, kLadders);
      standIn(x + 200.0f, y, kLadders);
      continue;
    }
    EGenericObject* ladder = TownUnit(u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", x, y, 0.0f);
    EGenericObject* climber = TownUnit(firefighter, x + 200.0f, y, 0.0f);
    if (ladder == nullptr || climber == nullptr) continue;
    if (ladder->PushActionInstall(ACTION_NEWLIST, ladder) != nullptr) {
      ladders.push_back(ladder);
      count(ladder, kLadders);
    }
    if (climber->PushActionWait(ACTION_NEWLIST, 16.0f) != nullptr &&
        climber->PushActionEnterBasket(ACTION_APPEND, ladder) != nullptr) {
      climbers.push_back(climber);
      count(climber, kLadders);
    }
  }
  // With every trade, north of the ladders, police officers shooting at
  // gangsters 450 away and engineers repairing damaged cars, and gangsters
  // fleeing 3,000 east; in their baseline as many units wait or turn in
  // their places.
  std::vector<EGenericObject*> police, fleeing, engineers;
  std::vector<VisVector_cl> fleeingFrom;
  const bool everyTrade = mix == kEveryTrade, everyTradePlaces = everyTrade || mix == kMoversEveryTrade;
  for (int i = 0; everyTradePlaces && i < 50; ++i) {
    const float x = -6000.0f + float(i % 25) * 480.0f, y = 13400.0f + float(i / 25) * 600.0f;
    if (!everyTrade) {
      standIn(x, y, kPolice);
      standIn(x, y + 450.0f, kPolice);
      continue;
    }
    auto* officer = static_cast<EPerson*>(TownUnit(u"mod:Prototypes/Persons/Police/policeman.z4p", x, y, 0.0f));
    EGenericObject* gangster = TownUnit(u"mod:Prototypes/Persons/Gangster/gangster.z4p", x, y + 450.0f, 270.0f);
    if (officer == nullptr || gangster == nullptr) continue;
    officer->SetEquipment(EQUIP_PISTOL);
    count(gangster, kPolice);
    if (officer->PushActionShoot(ACTION_NEWLIST, gangster, -1.0f) != nullptr) {
      police.push_back(officer);
      count(officer, kPolice);
    }
  }
  // The fleeing gangsters start south-west of the town, far from every other
  // unit: within their shooting range (900) of the police they turn to
  // shoot instead of fleeing.
  for (int i = 0; everyTradePlaces && i < 30; ++i) {
    const float x = -15000.0f + float(i) * 200.0f, y = -13000.0f;
    if (!everyTrade) {
      standIn(x, y, kFleeing);
      continue;
    }
    EGenericObject* gangster = TownUnit(u"mod:Prototypes/Persons/Gangster/gangster.z4p", x, y, 0.0f);
    if (gangster == nullptr || gangster->PushActionFindPath(ACTION_NEWLIST, x + 3000.0f, y, 0.0f) == nullptr) continue;
    fleeing.push_back(gangster);
    fleeingFrom.push_back(gangster->mPosition);
    count(gangster, kFleeing);
  }
  for (int i = 0; everyTradePlaces && i < 25; ++i) {
    const float x = -6000.0f + float(i) * 480.0f, y = 15400.0f;
    if (!everyTrade) {
      standIn(x, y, kTechnical);
      standIn(x + 200.0f, y, kTechnical);
      continue;
    }
    EGenericObject* engineer = TownUnit(u"mod:Prototypes/Persons/THW/engineer.z4p", x, y, 0.0f);
    auto* car = static_cast<EVehicle*>(TownUnit(u"mod:Prototypes/Vehicles/Civil/car.z4p", x + 200.0f, y, 0.0f));
    if (engineer == nullptr || car == nullptr) continue;
    car->mEnergy = car->mMaxEnergy / 2.0f;
    count(car, kTechnical);
    if (engineer->PushActionRepair(ACTION_NEWLIST, car) != nullptr) {
      engineers.push_back(engineer);
      count(engineer, kTechnical);
    }
  }
  // The rest wait or turn, west of the loop.
  const int rest = 1000 - kTownWalkers - kTownPathCars - kTownFliers - kTownFighters;
  for (int i = 0; i < rest - kTownCoolers - 2 * kTownTreatments - 2 * kTownLadders; ++i)
    standIn(-9000.0f - float(i % 20) * 120.0f, -3000.0f + float(i / 20) * 120.0f, kRest);
  // The units that move or work, in id order: what ActionWorld steps.
  std::vector<VisVector_cl> carsFrom, walkersFrom;
  for (EGenericObject* car : pathCars) carsFrom.push_back(car->mPosition);
  for (EGenericObject* walker : walkers) walkersFrom.push_back(walker->mPosition);
  std::vector<double> ms, msById, cpuMs;
  double searchMs = 0.0;
  ERouteFinder* router = ERouteFinder::GetInstance();
  const int64_t queriesBefore = router != nullptr ? router->GetEnvironment().GetCollisionQueryCount() : 0;
  const int64_t runQueriesBefore = router != nullptr ? router->GetEnvironment().GetRunQueryCount() : 0;
  const EActionFindPath::ShortcutCounts shortcutsBefore = EActionFindPath::Shortcuts();
  const int64_t clearBefore = EActionFindPath::ClearLooks();
  const int64_t levelBefore = gScene->GetSceneGrid().GetLevelAnswerCount();
  for (auto _ : state) {
    for (int i = 0; i < kTownSteps; ++i) {
      // The processor time beside the wall time: on a loaded machine the
      // wall time holds the waits for a core as well.
      const double cpuStart = ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      ++gTownStep;
      double search = 0.0;
      ActionWorld::UpdateObjects(&search, &msById);
      ActionWorld::Frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      cpuMs.push_back(ThreadCpuMs() - cpuStart);
      searchMs += search;
    }
  }
  const double steps = ms.empty() ? 1.0 : double(ms.size());
  // This run's figures only: a repetition starts them afresh.
  TownRun& run = gTownRuns[mix];
  run = TownRun{};
  for (size_t id = 0; id < msById.size(); ++id) {
    const int trade = id < tradeOf.size() && tradeOf[id] >= 0 ? tradeOf[id] : kRest;
    run.tradeMs[trade] += msById[id] / steps;
  }
  for (int t = 0; t < kTrades; ++t) state.counters[std::string("ms_") + kTradeNames[t]] = run.tradeMs[t];
  int extinguishing = 0, watered = 0, cooling = 0, treating = 0, installing = 0, installed = 0, inBasket = 0;
  for (EGenericObject* fighter : fighters)
    if (auto* fight = dynamic_cast<EActionExtinguish*>(fighter->GetActionList()->GetHead())) {
      ++extinguishing;
      watered += fight->mWatered;
    }
  for (EGenericObject* cooler : coolers) cooling += cooler->IsCurrentAction(EActionCool::kClassName);
  for (EGenericObject* doctor : doctors) treating += doctor->IsCurrentAction(EActionTreatPerson::kClassName);
  for (EGenericObject* ladder : ladders) {
    installing += ladder->IsCurrentAction(EActionInstall::kClassName);
    if (auto* role = dynamic_cast<VehicleRoleDLK*>(static_cast<EVehicle*>(ladder)->GetRole())) {
      installed += role->mInstalled;
      inBasket += role->GetOccupant() != nullptr;
    }
  }
  int arrived = 0, stillWalking = 0, walkersMoved = 0, onPath = 0, carsMoved = 0, flying = 0, landed = 0;
  double walked = 0.0;
  for (size_t i = 0; i < walkers.size(); ++i) {
    if (walkers[i]->HasAnyAction()) ++stillWalking;
    else ++arrived;
    const float distance = (walkers[i]->mPosition - walkersFrom[i]).GetLength();
    walkersMoved += distance > 100.0f;
    walked += distance;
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
  run.mean = ms.empty() ? 0.0 : sum / double(ms.size());
  state.counters["step_mean_ms"] = run.mean;
  state.counters["step_p99_ms"] = sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["search_share_ms"] = searchMs / steps;
  state.counters["step_max_ms"] = sorted.empty() ? 0.0 : sorted.back();
  std::vector<double> cpuSorted = cpuMs;
  std::sort(cpuSorted.begin(), cpuSorted.end());
  double cpuSum = 0.0;
  for (double v : cpuMs) cpuSum += v;
  state.counters["step_cpu_mean_ms"] = cpuMs.empty() ? 0.0 : cpuSum / double(cpuMs.size());
  state.counters["step_cpu_p99_ms"] =
      cpuSorted.empty() ? 0.0 : cpuSorted[std::min(cpuSorted.size() - 1, cpuSorted.size() * 99 / 100)];
  state.counters["collision_queries"] =
      router != nullptr ? double(router->GetEnvironment().GetCollisionQueryCount() - queriesBefore) / steps : 0.0;
  // Of those, the ones a unit's collision run answered from the obstacles it gathered.
  state.counters["collision_queries_in_runs"] =
      router != nullptr ? double(router->GetEnvironment().GetRunQueryCount() - runQueriesBefore) / steps : 0.0;
  // The walkers' look aheads their collision runs answered clear without a pose.
  state.counters["look_aheads_clear"] = double(EActionFindPath::ClearLooks() - clearBefore) / steps;
  // The sampled ground placements that found level ground at +0 under all their points.
  state.counters["level_ground_answers"] = double(gScene->GetSceneGrid().GetLevelAnswerCount() - levelBefore) / steps;
  state.counters["shortcuts_tried"] = double(EActionFindPath::Shortcuts().tried - shortcutsBefore.tried);
  state.counters["shortcuts_taken"] = double(EActionFindPath::Shortcuts().taken - shortcutsBefore.taken);
  state.counters["walkers_arrived"] = arrived;
  state.counters["walkers_walking"] = stillWalking;
  state.counters["walkers_moved"] = walkersMoved;
  state.counters["walkers_mean_distance"] = walkers.empty() ? 0.0 : walked / double(walkers.size());
  state.counters["path_cars_on_path"] = onPath;
  state.counters["path_cars_moved"] = carsMoved;
  state.counters["fliers_flying"] = flying;
  state.counters["fliers_done"] = landed;
  state.counters["fighters_extinguishing"] = extinguishing;
  state.counters["fighters_watering"] = watered;
  state.counters["cooling"] = cooling;
  state.counters["treating"] = treating;
  state.counters["ladders_installing"] = installing;
  state.counters["ladders_installed"] = installed;
  state.counters["baskets_occupied"] = inBasket;
  if (mix == kEveryTrade) {
    int shooting = 0, repairing = 0, fled = 0;
    for (EGenericObject* officer : police) shooting += officer->IsCurrentAction(EActionShoot::kClassName);
    for (EGenericObject* engineer : engineers) repairing += engineer->IsCurrentAction(EActionRepair::kClassName);
    for (size_t i = 0; i < fleeing.size(); ++i) fled += (fleeing[i]->mPosition - fleeingFrom[i]).GetLength() > 100.0f;
    // How the trace's entity tree kept up: builds, refits of every node and of single paths.
    if (const VisEntityBVH* tree = VisCore::Get().m_pEntityBVH.get()) {
      state.counters["entity_tree_builds"] = tree->GetBuildCount();
      state.counters["entity_tree_full_refits"] = tree->GetFullRefitCount();
      state.counters["entity_tree_path_refits"] = tree->GetPathRefitCount();
    }
    state.counters["police_shooting"] = shooting;
    state.counters["engineers_repairing"] = repairing;
    state.counters["gangsters_fled"] = fled;
  }
  state.counters["units"] = double(walkers.size() + pathCars.size() + fliers.size() + fighters.size() + coolers.size() +
                                   2 * doctors.size() + ladders.size() + climbers.size() + others.size() +
                                   2 * police.size() + fleeing.size() + 2 * engineers.size());
  state.counters["pose_digest"] = double(PoseDigest() % 1000000007u);
  // The goals against the baselines of the same run: the walkers on found
  // paths against the same walkers driving straight; the whole step with the
  // fire-fighting and rescue mix against the movers only.
  if (mix == kMoversOnly && gTownRuns[kWalkersStraight].tradeMs[kWalkers] > 0.0)
    state.counters["walkers_vs_straight"] = run.tradeMs[kWalkers] / gTownRuns[kWalkersStraight].tradeMs[kWalkers];
  if (mix == kFireAndRescue && gTownRuns[kMoversOnly].mean > 0.0)
    state.counters["vs_movers_only"] = run.mean / gTownRuns[kMoversOnly].mean;
  // Every trade against its own baseline of as many units.
  if (mix == kEveryTrade && gTownRuns[kMoversEveryTrade].mean > 0.0)
    state.counters["vs_movers_only"] = run.mean / gTownRuns[kMoversEveryTrade].mean;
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
// The baselines first: the walkers driving straight, then the movers only,
// then the fire-fighting and rescue mix, then every trade after its own
// baseline.
BENCHMARK(BM_TownWholeStep)
    ->Arg(kWalkersStraight)
    ->Arg(kMoversOnly)
    ->Arg(kFireAndRescue)
    ->Arg(kMoversEveryTrade)
    ->Arg(kEveryTrade)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- a shot and its hearing query

constexpr int kShotListeners = 1000, kShotRounds = 2000;

// On the town, among 1,000 civilians south of the loop: a police officer's pistol shot at a gangster
// 450 away (the trace with all its hits and the hit table, the target's trace accuracy lowered and put
// back, then the shot's sound to every person within 400), against a bare trace of the same segment;
// and the hearing query through the scene grid against a scan over the same persons. Times in
// microseconds per call, with the hits and the persons heard as outcomes.
void BM_ShotAndHearing(benchmark::State& state) {
  ActionWorld world;
  if (!world.Ready()) {
    state.SkipWithError("no null backend");
    return;
  }
  ActionWorld::InstallLink([] { return gTownStep; });
  if (!ActionWorld::LoadMap("town")) {
    state.SkipWithError("the town did not load");
    return;
  }
  std::vector<EGenericObject*> listeners;
  for (int i = 0; i < kShotListeners; ++i)
    if (EGenericObject* person = TownUnit(u"mod:Prototypes/Persons/Civil/civilian.z4p", -6000.0f + float(i % 40) * 300.0f,
                                          -3000.0f - float(i / 40) * 160.0f, 0.0f))
      listeners.push_back(person);
  EGenericObject* shooter = TownUnit(u"mod:Prototypes/Persons/Police/policeman.z4p", 150.0f, -5000.0f, 0.0f);
  EGenericObject* target = TownUnit(u"mod:Prototypes/Persons/Gangster/gangster.z4p", 600.0f, -5000.0f, 180.0f);
  EActionShoot shot;
  if (shooter == nullptr || target == nullptr || !shot.Init(shooter, target, -1.0f)) {
    state.SkipWithError("no shooter and target");
    return;
  }
  ActionWorld::UpdateObjects();
  ActionWorld::Frame();
  const VisVector_cl start = shooter->mPosition + VisVector_cl(0.0f, 0.0f, 150.0f);
  const VisVector_cl end = start + (target->mPosition + VisVector_cl(0.0f, 0.0f, 150.0f) - start) * 3.0f;
  SceneGrid& grid = gScene->GetSceneGrid();
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
  };
  double bareUs = 0.0, shotUs = 0.0, queryUs = 0.0, scanUs = 0.0;
  int bareHits = 0, shotHits = 0, heardByGrid = 0, heardByScan = 0;
  for (auto _ : state) {
    for (int round = 0; round < kShotRounds; ++round) {
      auto from = Clock::now();
      VisTraceLineInfo_t first;
      if (Vision::CollisionToolkit.TraceLine(start, end, 0xffffffffu, 0xffffffffu, shooter->mEntity, nullptr, &first) == 0)
        ++bareHits;
      bareUs += micros(from);

      from = Clock::now();
      VisBaseEntity_cl* aimed = target->mEntity;
      const int kept = aimed != nullptr ? aimed->GetTraceAccuracy() : 0;
      if (aimed != nullptr) aimed->SetTraceAccuracy(2);
      const EActionShoot::Hit hit = shot.TraceShot(target, start, end);
      if (aimed != nullptr) aimed->SetTraceAccuracy(kept);
      shot.SendShotSound(hit.object);
      shotUs += micros(from);
      shotHits += hit.object == target;

      from = Clock::now();
      int heard = 0;
      if (grid.GetActorsNearActor(shooter, EActionShoot::kHearingRadius, ACTOR_PERSON))
        for (int i = 0; i < grid.GetResultCount(); ++i) {
          EActor* actor = grid.GetResult(i);
          heard += actor != shooter && (actor->GetPosition() - shooter->GetPosition()).GetLength() <=
                                           EActionShoot::kHearingRadius;
        }
      queryUs += micros(from);
      heardByGrid += heard;

      from = Clock::now();
      heard = 0;
      for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
        heard += n->value != shooter &&
                 (n->value->GetPosition() - shooter->GetPosition()).GetLength() <= EActionShoot::kHearingRadius;
      scanUs += micros(from);
      heardByScan += heard;
      // A person's step forgets the energies it received when a fire cycle ends; with no step
      // between the rounds, the listeners forget them here, outside the times.
      for (EGenericObject* person : listeners) static_cast<EPerson*>(person)->ClearReceivedEnergies();
    }
  }
  const double calls = double(kShotRounds) * double(state.iterations());
  state.counters["bare_trace_us"] = bareUs / calls;
  state.counters["shot_us"] = shotUs / calls;
  state.counters["shot_vs_trace"] = bareUs > 0.0 ? shotUs / bareUs : 0.0;
  state.counters["hearing_query_us"] = queryUs / calls;
  state.counters["hearing_scan_us"] = scanUs / calls;
  state.counters["scan_vs_query"] = queryUs > 0.0 ? scanUs / queryUs : 0.0;
  state.counters["bare_hits"] = bareHits / double(state.iterations());
  state.counters["shot_hits_target"] = shotHits / double(state.iterations());
  state.counters["heard_by_query"] = heardByGrid / calls;
  state.counters["heard_by_scan"] = heardByScan / calls;
  state.counters["persons"] = double(gScene->mPersons.GetCount());
}
BENCHMARK(BM_ShotAndHearing)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
