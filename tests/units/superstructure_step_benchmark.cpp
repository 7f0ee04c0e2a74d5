// Vehicles with superstructures at work, each figure beside its baseline in
// the same run:
// - one fixed step and one frame pass of 100 raised turntable ladders with
//   an occupant and 100 cranes carrying a load, against 200 parked vehicles
//   of the same prototypes (goal: at most 3 times, and the counter
//   "allocations" at 0);
// - the automatic search of 100 idle roof cannons among 200 burning boxes
//   whose user data they ignore (each walks all within its range and picks
//   none), against a plain distance loop of each cannon over the same boxes
//   (goal: at most 3 times; "picked" counts the extinguishing actions queued,
//   0);
// - a step of all 400 of them, working and parked, with its share of the
//   50 ms step as "step_share": added to the core mix's share (StepOfTheMix
//   in the same program) it gives the mix with these types added (goal:
//   under 4 %).
// The program's allocator counts the heap allocations of the measured loops.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/benchallocations.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroledlk.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

constexpr int kWorking = 100;
constexpr float kStepSeconds = 0.05f;

// Within the scene grid (-16384 to 16384): bands of five rows of 20.
VisVector_cl Place(int i, float y) { return VisVector_cl(float(i % 20) * 1500.0f - 15000.0f, y + float(i / 20) * 1000.0f, 0.0f); }

struct Yard {
  Yard()
      : ladder(BLWString(u"Bench"), BLWString(u"Ladder"), BLWString(u"dlk.z4p")),
        crane(BLWString(u"Bench"), BLWString(u"Crane"), BLWString(u"bkf.z4p")),
        tlf(BLWString(u"Bench"), BLWString(u"Cannon"), BLWString(u"tlf.z4p")),
        person(Prototype::kPersons, BLWString(u"Bench"), BLWString(u"Firefighter"), BLWString(u"ff.z4p")),
        plain(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    GetSceneLink().gameMode = [] { return 0; };
    gScene = new EScene();
    ladder.mTaskType = VehicleRoleDLK::kType;
    crane.mTaskType = VehicleRoleBKF::kType;
    for (const char* name : VehicleRoleDLK::kPartNames) Child(ladder, name);
    for (const char* name : VehicleRoleBKF::kPartNames) Child(crane, name);
    for (int i = 0; i < kWorking; ++i) {
      EVehicle* l = Add(new EVehicle(&ladder), Place(i, -15000.0f));
      auto& dlk = *static_cast<VehicleRoleDLK*>(l->GetRole());
      dlk.SetInstalled(true);
      dlk.mAutoTarget = false;
      for (int k = 0; k < 60; ++k) dlk.Elevate(-1.0f);
      dlk.mRaised = true;
      EPerson* occupant = Add(new EPerson(&person), Place(i, -15000.0f));
      dlk.SetOccupant(occupant);
      working.push_back(l);

      EVehicle* c = Add(new EVehicle(&crane), Place(i, -9000.0f));
      auto& bkf = *static_cast<VehicleRoleBKF*>(c->GetRole());
      bkf.ChangePitch(-30.0f);
      bkf.mRope = -100.0f;
      EGenericObject* load = Add(new EGenericObject(ACTOR_OBJECT, &plain), Place(i, -9000.0f));
      bkf.SetCarriedObject(load);
      c->PushActionWait(ACTION_NEWLIST, 1.0e9f);
      working.push_back(c);

      parked.push_back(Add(new EVehicle(&ladder), Place(i, -3000.0f)));
      parked.push_back(Add(new EVehicle(&crane), Place(i, 3000.0f)));
    }
    for (EVehicle* vehicle : parked) vehicle->SetParking(true);
    tlf.mTaskType = 8;
    for (int i = 0; i < kWorking; ++i) {
      const VisVector_cl at(float(i % 20) * 1500.0f - 15000.0f, float(i / 20) * 1500.0f + 9000.0f, 0.0f);
      EVehicle* cannon = Add(new EVehicle(&tlf), at);
      auto* role = static_cast<VehicleRoleCannon*>(cannon->GetRole());
      role->mAutoTarget = true;
      role->mIgnoredUserData = 7;
      if (role->mRange <= 0.0f) role->mRange = 1500.0f;
      cannon->mEnergy = cannon->mMaxEnergy = 1000.0f;
      cannons.push_back(cannon);
      for (int k = 0; k < 2; ++k) {
        EGenericObject* box = Add(new EGenericObject(ACTOR_OBJECT, &plain), at + VisVector_cl(300.0f + 100.0f * float(k), 0, 0));
        auto* fire = new EFireObject();
        fire->mActive = fire->mBurning = true;
        box->mFireChildren.Add(fire);
        box->mUserData = 7;
        // A box of 100 around it, so that the grid files it.
        box->mBox.m_vMin = box->mPosition - VisVector_cl(50, 50, 0);
        box->mBox.m_vMax = box->mPosition + VisVector_cl(50, 50, 100);
        box->mBoxEmpty = false;
        gScene->GetSceneGrid().RemoveActor(box, true);
        gScene->GetSceneGrid().AddActor(box);
        boxes.push_back(box);
      }
    }
  }
  ~Yard() {
    for (auto* list : {&working, &parked, &cannons})
      for (EVehicle* vehicle : *list) vehicle->mEntity = nullptr;
    delete gScene;
    gScene = nullptr;
    GetSceneLink().gameMode = nullptr;
  }
  void Child(PrototypeVehicle& vehicle, const char* name) {
    auto part = std::make_unique<Prototype>(Prototype::kVehicleParts, BLWString(u"Bench"), BLString(name).ToWide(),
                                            BLString(name).ToWide());
    part->mPlacement = 0;
    PrototypeChild* entry = vehicle.AddChild(part.get());
    entry->mName = BLString(name).ToWide();
    entry->mPosition = VisVector_cl(10.0f * float(parts.size() % 7), 0.0f, 100.0f);
    parts.push_back(std::move(part));
  }
  template <class T>
  T* Add(T* object, const VisVector_cl& at) {
    object->mPlacement = PLACEMENT_NONE;
    gScene->AddActor(object, false);
    object->SetPosition(at);
    if (object->mEntity == nullptr && object->mType == ACTOR_VEHICLE) {
      entities.push_back(std::make_unique<VisBaseEntity_cl>());
      object->mEntity = entities.back().get();
    }
    return object;
  }
  PrototypeVehicle ladder, crane, tlf;
  Prototype person, plain;
  std::vector<std::unique_ptr<Prototype>> parts;
  std::vector<EVehicle*> working, parked, cannons;  // the scene's
  std::vector<EGenericObject*> boxes;                // the scene's
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities;
};

Yard& TheYard() {
  static Yard yard;
  return yard;
}

void StepOfWorkingSuperstructures(benchmark::State& state) {
  Yard& yard = TheYard();
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : yard.working) removed += vehicle->UpdateStep() ? 1 : 0;
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
  // What the row stands for: the parts made, the occupants and loads in place.
  int parts = 0, occupied = 0, loaded = 0;
  for (EVehicle* vehicle : yard.working) {
    if (vehicle->GetVehicleType() == VehicleRoleDLK::kType) {
      auto* dlk = static_cast<VehicleRoleDLK*>(vehicle->GetRole());
      for (int k = 0; k < VehicleRoleDLK::kPartCount; ++k) parts += dlk->GetPart(k) != nullptr ? 1 : 0;
      occupied += dlk->GetOccupant() != nullptr ? 1 : 0;
    } else {
      auto* bkf = static_cast<VehicleRoleBKF*>(vehicle->GetRole());
      for (int k = 0; k < VehicleRoleBKF::kPartCount; ++k) parts += bkf->GetPart(k) != nullptr ? 1 : 0;
      loaded += bkf->GetCarriedObject() != nullptr ? 1 : 0;
    }
  }
  state.counters["parts"] = parts;
  state.counters["occupants"] = occupied;
  state.counters["loads"] = loaded;
}
BENCHMARK(StepOfWorkingSuperstructures)->Unit(benchmark::kMicrosecond);

void StepOfParkedSuperstructureVehicles(benchmark::State& state) {
  Yard& yard = TheYard();
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : yard.parked) removed += vehicle->UpdateStep() ? 1 : 0;
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfParkedSuperstructureVehicles)->Unit(benchmark::kMicrosecond);

void Frame(benchmark::State& state, std::vector<EVehicle*>& vehicles) {
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : vehicles) {
      vehicle->mInterpolate = true;
      vehicle->mStepFactor = 0.5f;
      vehicle->InterpolateEntityTransform(0.0125f);
      vehicle->UpdateChildTransforms();
    }
  CountAllocations(state, before);
  benchmark::DoNotOptimize(vehicles.front()->mPosition);
}

void FrameOfWorkingSuperstructures(benchmark::State& state) { Frame(state, TheYard().working); }
BENCHMARK(FrameOfWorkingSuperstructures)->Unit(benchmark::kMicrosecond);

void FrameOfParkedSuperstructureVehicles(benchmark::State& state) { Frame(state, TheYard().parked); }
BENCHMARK(FrameOfParkedSuperstructureVehicles)->Unit(benchmark::kMicrosecond);

void SearchOfIdleCannons(benchmark::State& state) {
  Yard& yard = TheYard();
  for (auto _ : state)
    for (EVehicle* cannon : yard.cannons) static_cast<VehicleRoleCannon*>(cannon->GetRole())->FindTarget();
  int picked = 0;
  for (EVehicle* cannon : yard.cannons) picked += cannon->IsIdle() ? 0 : 1;
  state.counters["picked"] = picked;
  state.counters["boxes"] = double(yard.boxes.size());
  // The control: the burning boxes each search walks.
  int walked = 0;
  for (EVehicle* cannon : yard.cannons) {
    const float range = static_cast<VehicleRoleCannon*>(cannon->GetRole())->mRange;
    for (EActor* actor : VehicleRole::ActorsInArea(cannon->mPosition, range, VehicleRoleCannon::kTargetMask))
      walked += actor->mType == ACTOR_OBJECT && static_cast<EGenericObject*>(actor)->IsBurning() ? 1 : 0;
  }
  state.counters["burning_walked"] = walked;
}
BENCHMARK(SearchOfIdleCannons)->Unit(benchmark::kMicrosecond);

// Each cannon's distance to every box within its range, nearest kept.
void DistanceLoopOverTheBoxes(benchmark::State& state) {
  Yard& yard = TheYard();
  float total = 0.0f;
  for (auto _ : state)
    for (EVehicle* cannon : yard.cannons) {
      const float range = static_cast<VehicleRoleCannon*>(cannon->GetRole())->mRange;
      float best = range;
      for (EGenericObject* box : yard.boxes) {
        const float d = (box->mPosition - cannon->mPosition).GetLength();
        if (d < best && box->mUserData != 7) best = d;
      }
      total += best;
    }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(DistanceLoopOverTheBoxes)->Unit(benchmark::kMicrosecond);

// The 400 superstructure vehicles in one step, working and parked.
void StepOfTheSuperstructureMix(benchmark::State& state) {
  Yard& yard = TheYard();
  int removed = 0;
  for (auto _ : state) {
    for (EVehicle* vehicle : yard.working) removed += vehicle->UpdateStep() ? 1 : 0;
    for (EVehicle* vehicle : yard.parked) removed += vehicle->UpdateStep() ? 1 : 0;
  }
  benchmark::DoNotOptimize(removed);
  state.counters["step_share"] =
      benchmark::Counter(kStepSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepOfTheSuperstructureMix)->Unit(benchmark::kMicrosecond);

}  // namespace
