// The roles at work, each figure beside its baseline in the same run:
// - one fixed step of 500 civilians standing in the waiting points they
//   visit and 50 gangsters choosing targets among 250 squad members and 50
//   vehicles, against the same persons with their behaviour disabled
//   (mBehaviourDisabled; the gangsters' step does not read the flag, so their
//   baseline holds the disguised unarmed behaviour, which does nothing while
//   unprovoked). The gangsters' queues are kept from step to step as in the
//   game: a shot queued is taken on the next step, and a gangster who is not
//   busy chooses again. The argument picks both groups (0), the civilians
//   (1) or the gangsters (2). Everything stands inside the scene grid;
// - one fixed step of 50 spawn points (10 +- 5 s, two entries each), against
//   a walk over 50 empty actors: as the game walks them (the mode and the
//   step length asked once per step, the scene's walk), once with the spawns
//   included (the objects spawned are removed outside the timing; the
//   allocations made in steps without a spawn are counted), and once for the
//   steps between two spawns only (no point due), which are nearly all steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the plain forms (malloc and free pair up here;
// gcc cannot see that the two replacements belong together).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCivilians = 500;
constexpr int kPoints = 100;
constexpr int kGangsters = 50;
constexpr int kSquad = 250;
constexpr int kVehicles = 50;
constexpr int kSpawnPoints = 50;

// A single-player game that decides the world.
void InstallGame() {
  SceneLink& link = GetSceneLink();
  link.gameMode = [] { return 0; };
  link.isReplicaMode = [](int) { return false; };
  link.isClientMode = [](int) { return false; };
  link.stepLength = [] { return 0.05f; };
}

VisVector_cl CivilianPlace(int i) {
  const int point = i % kPoints;
  const float x = float(point % 10) * 1000.0f - 15000.0f, y = float(point / 10) * 1000.0f - 5000.0f;
  return VisVector_cl(x + float(i / kPoints) * 20.0f - 40.0f, y, 0.0f);
}
VisVector_cl GangsterPlace(int i) { return VisVector_cl(4000.0f + float(i % 10) * 600.0f, float(i / 10) * 600.0f, 0.0f); }
// Targets scattered over the gangsters' square, 200 apart.
VisVector_cl TargetPlace(int i) {
  return VisVector_cl(3900.0f + float(i % 30) * 200.0f, -100.0f + float(i / 30) * 300.0f, 0.0f);
}

enum Groups { kBoth = 0, kCiviliansOnly = 1, kGangstersOnly = 2 };

struct Roles {
  Roles()
      : civilian(BLWString(u"Bench"), BLWString(u"Civilian"), BLWString(u"civilian.z4p")),
        gangster(BLWString(u"Bench"), BLWString(u"Gangster"), BLWString(u"gangster.z4p")),
        squad(BLWString(u"Bench"), BLWString(u"Squad"), BLWString(u"squad.z4p")) {
    RegisterAll();
    InstallGame();
    GameSRand(5);
    civilian.mRole = ROLE_CIVILIAN;
    gangster.mRole = ROLE_GANGSTER;
    squad.mRole = ROLE_SQUAD;
    gScene = new EScene();
    for (int i = 0; i < kPoints; ++i) {
      WaitingPoint* point = gScene->CreateWaitingPoint();
      point->mKind = WaitingPoint::kCivilWait;
      point->SetPosition(CivilianPlace(i) + VisVector_cl(40.0f, 0.0f, 0.0f));
      point->SetRadius(150.0f);
      point->SetCatchmentRadius(150.0f);
      // Remembered, never taken: each step scans the points it stands in.
      point->SetProbability(0.0f);
      point->Rebuild();
    }
    for (int i = 0; i < kCivilians; ++i) civilians.push_back(Make(&civilian, CivilianPlace(i)));
    for (int i = 0; i < kGangsters; ++i) {
      EPerson* person = Make(&gangster, GangsterPlace(i));
      person->mEquipment = EQUIP_PISTOL;
      gangsters.push_back(person);
    }
    for (int i = 0; i < kSquad + kVehicles; ++i) {
      if (i % 6 == 5) {
        auto* vehicle = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false));
        vehicle->SetVehicleRole(1);
        vehicle->mPlacement = PLACEMENT_NONE;
        vehicle->SetPosition(TargetPlace(i));
      } else {
        Make(&squad, TargetPlace(i));
      }
    }
  }
  ~Roles() {
    for (EPerson* person : civilians) person->mEntity = nullptr;
    for (EPerson* person : gangsters) person->mEntity = nullptr;
    for (EPerson* person : others) person->mEntity = nullptr;
    delete gScene;
    gScene = nullptr;
  }
  EPerson* Make(PrototypePerson* prototype, const VisVector_cl& position) {
    auto* person = new EPerson(prototype);
    person->mPlacement = PLACEMENT_NONE;
    gScene->AddActor(person, false);
    person->SetPosition(position);
    entities.push_back(std::make_unique<VisBaseEntity_cl>());
    person->mEntity = entities.back().get();
    if (prototype != &civilian && prototype != &gangster) others.push_back(person);
    return person;
  }
  void Disable(bool disabled) {
    for (EPerson* person : civilians) person->mBehaviourDisabled = disabled;
    for (EPerson* person : gangsters) {
      person->ClearActions();
      person->mAimTargetID = -1;
      person->mBehaviourDisabled = disabled;
      person->SetBehaviour(disabled ? BEHAVIOUR_GANGSTER_CIVILUNARMED
                                    : BEHAVIOUR_GANGSTER_ATTACKSQUAD);
    }
  }
  // One fixed step of the role persons (both groups, the civilians or the
  // gangsters); counts the gangsters that aimed.
  int Step(int groups) {
    int removed = 0, aimed = 0;
    if (groups != kGangstersOnly)
      for (EPerson* person : civilians) removed += person->UpdateStep() ? 1 : 0;
    if (groups != kCiviliansOnly)
      for (EPerson* person : gangsters) {
        removed += person->UpdateStep() ? 1 : 0;
        aimed += person->mAimTargetID != -1 ? 1 : 0;
      }
    return aimed + removed * 1000;
  }
  int Remembering() const {
    int count = 0;
    for (EPerson* person : civilians) count += person->GetRoleInfo()->mWaitingPointID != -1 ? 1 : 0;
    return count;
  }
  PrototypePerson civilian, gangster, squad;
  std::vector<EPerson*> civilians, gangsters, others;  // the scene's
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities;
};

Roles& TheRoles() {
  static Roles roles;
  return roles;
}

void RunRoles(benchmark::State& state, bool disabled) {
  Roles& all = TheRoles();
  all.Disable(disabled);
  long aimed = 0, steps = 0;
  for (auto _ : state) {
    aimed += all.Step(int(state.range(0)));
    ++steps;
  }
  state.counters["gangsters_aiming_per_step"] = steps > 0 ? double(aimed) / double(steps) : 0.0;
  state.counters["civilians_at_a_point"] = all.Remembering();
}

void StepOfRoles(benchmark::State& state) { RunRoles(state, false); }
BENCHMARK(StepOfRoles)->Arg(kBoth)->Arg(kCiviliansOnly)->Arg(kGangstersOnly)->Unit(benchmark::kMicrosecond);

void StepOfDisabledRoles(benchmark::State& state) { RunRoles(state, true); }
BENCHMARK(StepOfDisabledRoles)
    ->Arg(kBoth)
    ->Arg(kCiviliansOnly)
    ->Arg(kGangstersOnly)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- spawn points

struct Spawners {
  Spawners()
      : box(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Box"), BLWString(u"")),
        barrel(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Barrel"), BLWString(u"")) {
    TheRoles();
    for (int i = 0; i < kSpawnPoints; ++i) {
      ESpawnPoint* point = gScene->CreateSpawnPoint();
      point->SetName(BLWString(u"bench"));
      point->mSpawnType = ESpawnPoint::kObject;
      point->mSpawnOnPath = false;
      point->mPosition = VisVector_cl(float(i) * 500.0f - 12000.0f, 12000.0f, 0.0f);
      point->SetCountdown(float(i % 10));
      point->AddEntry(&box, 1.0f);
      point->AddEntry(&barrel, 1.0f);
      points.push_back(point);
      empties.push_back(std::make_unique<EActor>(ACTOR_VIRTUAL));
    }
  }
  // Removes what the points made since the last call; the count removed.
  int Clear() {
    std::vector<EGenericObject*> made;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value->GetWideName() == BLWString(u"bench")) made.push_back(n->value);
    for (EGenericObject* object : made) gScene->RemoveActor(object);
    return int(made.size());
  }
  Prototype box, barrel;
  std::vector<ESpawnPoint*> points;  // the scene's
  std::vector<std::unique_ptr<EActor>> empties;
};

Spawners& TheSpawners() {
  static Spawners spawners;
  return spawners;
}

// The game's walk over the scene's spawn points: the mode and step length
// asked once (the scene holds no other spawn points).
void StepSpawnPointsAsTheGame() {
  if (!ESpawnPoint::StepsInThisMode()) return;
  gScene->StepSpawnPoints(GetSceneLink().StepLength());
}

void StepOfSpawnPoints(benchmark::State& state) {
  Spawners& all = TheSpawners();
  long spawned = 0, quietSteps = 0, quietAllocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    const int objects = gScene->mObjects.GetCount();
    StepSpawnPointsAsTheGame();
    const long allocations = gAllocations.load(std::memory_order_relaxed) - before;
    if (gScene->mObjects.GetCount() == objects) {
      ++quietSteps;
      quietAllocations += allocations;
      continue;
    }
    state.PauseTiming();
    spawned += all.Clear();
    state.ResumeTiming();
  }
  state.counters["spawned"] = double(spawned);
  state.counters["steps_without_spawn"] = double(quietSteps);
  state.counters["allocations_between_spawns"] = double(quietAllocations);
}
BENCHMARK(StepOfSpawnPoints)->Unit(benchmark::kNanosecond);

// The steps between spawns: every point counts down, none is due.
void StepOfWaitingSpawnPoints(benchmark::State& state) {
  Spawners& all = TheSpawners();
  std::vector<float> kept;
  for (ESpawnPoint* point : all.points) {
    kept.push_back(point->Countdown());
    point->SetCountdown(1.0e9f);
  }
  const int objects = gScene->mObjects.GetCount();
  const long before = gAllocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    StepSpawnPointsAsTheGame();
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = double(gAllocations.load(std::memory_order_relaxed) - before);
  state.counters["spawned"] = double(gScene->mObjects.GetCount() - objects);
  for (size_t i = 0; i < kept.size(); ++i) all.points[i]->SetCountdown(kept[i]);
}
BENCHMARK(StepOfWaitingSpawnPoints)->Unit(benchmark::kNanosecond);

void StepOfEmptyActors(benchmark::State& state) {
  Spawners& all = TheSpawners();
  for (auto _ : state) {
    for (auto& actor : all.empties) actor->UpdateBurning();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(StepOfEmptyActors)->Unit(benchmark::kNanosecond);

}  // namespace
