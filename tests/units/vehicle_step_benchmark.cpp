// Vehicles at work, 1,000 of each, each figure beside its baseline:
// - one fixed step of parked vehicles, against plain idle objects;
// - one fixed step of vehicles driving looped object paths, against plain
//   objects moved to the same points along the same loops by MoveTo;
// - the frame pass of the vehicles (the entity's interpolation, doors,
//   wheels and child transforms), against the plain objects' frame;
// - a step of the mix, half parked and half driving, with its share of the
//   50 ms step as the counter "step_share";
// - 100 rescue helicopters hovering with their ropes out and 50 pontoon
//   trucks with their crane ropes out and their boats rocking on the water,
//   step and frame pass, each against parked vehicles of the same
//   prototype; and the mix with every one of them beside the parked and the
//   driving cars, with its share of the 50 ms step.
// The steps of parked and driving vehicles count their heap allocations
// ("allocations"). The bundled car on the ground, with its wheels and door,
// is measured in vehicle_traffic_benchmark.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/benchallocations.h"
#include "units/evehicle.h"
#include "units/vehicleroleblf.h"
#include "units/vehicleroleheli.h"
#include "world/prototypechild.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypevehicle.h"

namespace {

constexpr int kCount = 1000;
constexpr float kStepSeconds = 0.05f;

// The corners of loop i, a square 800 on a side.
VisVector_cl Corner(int loop, int corner) {
  const float x = float(loop % 40) * 1000.0f - 20000.0f, y = float(loop / 40) * 1000.0f - 12500.0f;
  const float dx = corner == 1 || corner == 2 ? 800.0f : 0.0f, dy = corner >= 2 ? 800.0f : 0.0f;
  return VisVector_cl(x + dx, y + dy, 0.0f);
}

struct Fleet {
  Fleet()
      : car(BLWString(u"Bench"), BLWString(u"Car"), BLWString(u"car.z4p")),
        plain(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    gScene = new EScene();
    for (int i = 0; i < kCount; ++i) {
      EPath* loop = gScene->CreatePath();
      for (int c = 0; c < 4; ++c) loop->mPoints.AddPoint(Corner(i, c));
      loop->mPathType = PATH_LOOP;
      loop->UpdateLanes();
      paths.push_back(loop);
      parked.push_back(Add(new EVehicle(&car), Corner(i, 0)));
      driving.push_back(Add(new EVehicle(&car), Corner(i, 0)));
      driving.back()->SetObjectPath(loop, true, 500.0f, false);
      idle.push_back(Add(new EGenericObject(ACTOR_OBJECT, &plain), Corner(i, 0)));
      moved.push_back(Add(new EGenericObject(ACTOR_OBJECT, &plain), Corner(i, 0)));
    }
    for (EVehicle* vehicle : parked) vehicle->SetParking(true);
    progress.assign(kCount, 0.0f);
  }
  ~Fleet() {
    for (auto* list : {&parked, &driving})
      for (EVehicle* vehicle : *list) vehicle->mEntity = nullptr;
    for (auto* list : {&idle, &moved})
      for (EGenericObject* object : *list) object->mEntity = nullptr;
    delete gScene;
    gScene = nullptr;
  }
  template <class T>
  T* Add(T* object, const VisVector_cl& at) {
    object->mPlacement = PLACEMENT_NONE;
    gScene->AddActor(object, false);
    object->SetPosition(at);
    entities.push_back(std::make_unique<VisBaseEntity_cl>());
    object->mEntity = entities.back().get();
    return object;
  }
  // The baseline's drive: 500 a second along loop i's square.
  void MoveAlong(int i) {
    float& s = progress[size_t(i)];
    s += 500.0f * kStepSeconds;
    if (s >= 3200.0f) s -= 3200.0f;
    const int side = int(s / 800.0f);
    const float t = (s - 800.0f * float(side)) / 800.0f;
    const VisVector_cl a = Corner(i, side), b = Corner(i, (side + 1) % 4);
    moved[size_t(i)]->MoveTo(a + (b - a) * t, moved[size_t(i)]->mRotation, false);
  }
  PrototypeVehicle car;
  Prototype plain;
  std::vector<EPath*> paths;               // the scene's
  std::vector<EVehicle*> parked, driving;  // the scene's
  std::vector<EGenericObject*> idle, moved;
  std::vector<float> progress;
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities;
};

Fleet& TheFleet() {
  static Fleet fleet;
  return fleet;
}

void StepOfParkedVehicles(benchmark::State& state) {
  Fleet& all = TheFleet();
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : all.parked) removed += vehicle->UpdateStep() ? 1 : 0;
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfParkedVehicles)->Unit(benchmark::kMicrosecond);

void StepOfIdleObjects(benchmark::State& state) {
  Fleet& all = TheFleet();
  int removed = 0;
  for (auto _ : state)
    for (EGenericObject* object : all.idle) removed += object->UpdateStep() ? 1 : 0;
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfIdleObjects)->Unit(benchmark::kMicrosecond);

void StepOfDrivingVehicles(benchmark::State& state) {
  Fleet& all = TheFleet();
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : all.driving) removed += vehicle->UpdateStep() ? 1 : 0;
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfDrivingVehicles)->Unit(benchmark::kMicrosecond);

void StepOfObjectsMovedAlongTheLoops(benchmark::State& state) {
  Fleet& all = TheFleet();
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) {
      all.MoveAlong(i);
      all.moved[size_t(i)]->UpdateStep();
    }
  benchmark::DoNotOptimize(all.moved.front()->mPosition);
}
BENCHMARK(StepOfObjectsMovedAlongTheLoops)->Unit(benchmark::kMicrosecond);

void FrameOfVehicles(benchmark::State& state) {
  Fleet& all = TheFleet();
  for (auto _ : state)
    for (EVehicle* vehicle : all.driving) {
      vehicle->mInterpolate = true;
      vehicle->mStepFactor = 0.5f;
      vehicle->InterpolateEntityTransform(0.0125f);
      vehicle->UpdateChildTransforms();
    }
  benchmark::DoNotOptimize(all.driving.front()->mPosition);
}
BENCHMARK(FrameOfVehicles)->Unit(benchmark::kMicrosecond);

void FrameOfObjects(benchmark::State& state) {
  Fleet& all = TheFleet();
  for (auto _ : state)
    for (EGenericObject* object : all.moved) {
      object->mInterpolate = true;
      object->mStepFactor = 0.5f;
      object->InterpolateEntityTransform(0.0125f);
      object->UpdateChildTransforms();
    }
  benchmark::DoNotOptimize(all.moved.front()->mPosition);
}
BENCHMARK(FrameOfObjects)->Unit(benchmark::kMicrosecond);

// Half parked, half driving: 1,000 vehicles in one step.
void StepOfTheMix(benchmark::State& state) {
  Fleet& all = TheFleet();
  int removed = 0;
  for (auto _ : state)
    for (int i = 0; i < kCount / 2; ++i) {
      removed += all.parked[size_t(i)]->UpdateStep() ? 1 : 0;
      removed += all.driving[size_t(i)]->UpdateStep() ? 1 : 0;
    }
  benchmark::DoNotOptimize(removed);
  state.counters["step_share"] =
      benchmark::Counter(kStepSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepOfTheMix)->Unit(benchmark::kMicrosecond);

// The controllers at work: hovering helicopters whose ropes are out, and
// pontoon trucks whose boats rock on the water, with parked vehicles of the
// same prototypes beside them.
constexpr int kHelicopters = 100;
constexpr int kPontoonTrucks = 50;

struct Controllers {
  Controllers()
      : heli(BLWString(u"Bench"), BLWString(u"Rescue helicopter"), BLWString(u"rhc.z4p")),
        truck(BLWString(u"Bench"), BLWString(u"Pontoon truck"), BLWString(u"blf.z4p")),
        part(Prototype::kVehicleParts, BLWString(u"Bench"), BLWString(u"Part"), BLWString(u"part.z4p")) {
    TheFleet();
    heli.mTaskType = VehicleRoleHeli::kRescue;
    truck.mTaskType = VehicleRoleBLF::kType;
    for (const char16_t* name : {u"boat", u"support1", u"support2"}) truck.AddChild(&part)->mName = BLWString(name);
    for (int i = 0; i < kHelicopters; ++i) {
      EVehicle* flying = Add(new EVehicle(&heli), VisVector_cl(float(i) * 300.0f, 30000.0f, 800.0f));
      auto* role = static_cast<VehicleRoleHeli*>(flying->GetRole());
      role->ShowRopeTo(flying->mPosition - VisVector_cl(0.0f, 0.0f, 700.0f));
      role->mRopeLength = 300.0f;
      hovering.push_back(flying);
      parkedHelis.push_back(Add(new EVehicle(&heli), VisVector_cl(float(i) * 300.0f, 31000.0f, 0.0f)));
    }
    for (int i = 0; i < kPontoonTrucks; ++i) {
      EVehicle* working = Add(new EVehicle(&truck), VisVector_cl(float(i) * 600.0f, 33000.0f, 0.0f));
      auto* role = static_cast<VehicleRoleBLF*>(working->GetRole());
      role->SetRopeTarget(120.0f);
      role->mBoatState = 3;
      if (EGenericObject* boat = role->GetBoat()) {
        boat->SetPosition(working->mPosition + VisVector_cl(0.0f, 400.0f, 0.0f));
        boat->ClearFlag(OF_HIDDEN);
        boatEntities.push_back(std::make_unique<VisBaseEntity_cl>());
        boat->mEntity = boatEntities.back().get();
      }
      rocking.push_back(working);
      parkedTrucks.push_back(Add(new EVehicle(&truck), VisVector_cl(float(i) * 600.0f, 34000.0f, 0.0f)));
    }
    for (auto* list : {&parkedHelis, &parkedTrucks})
      for (EVehicle* vehicle : *list) vehicle->SetParking(true);
  }
  ~Controllers() {
    for (EVehicle* vehicle : rocking)
      if (EGenericObject* boat = static_cast<VehicleRoleBLF*>(vehicle->GetRole())->GetBoat()) boat->mEntity = nullptr;
    for (auto* list : {&hovering, &parkedHelis, &rocking, &parkedTrucks})
      for (EVehicle* vehicle : *list) vehicle->mEntity = nullptr;
  }
  EVehicle* Add(EVehicle* vehicle, const VisVector_cl& at) {
    vehicle->mPlacement = PLACEMENT_NONE;
    gScene->AddActor(vehicle, false);
    vehicle->SetPosition(at);
    entities.push_back(std::make_unique<VisBaseEntity_cl>());
    vehicle->mEntity = entities.back().get();
    return vehicle;
  }
  PrototypeVehicle heli, truck;
  Prototype part;
  std::vector<EVehicle*> hovering, parkedHelis, rocking, parkedTrucks;  // the scene's
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities, boatEntities;
};

Controllers& TheControllers() {
  static Controllers controllers;
  return controllers;
}

void StepOf(benchmark::State& state, std::vector<EVehicle*>& vehicles) {
  int removed = 0;
  for (auto _ : state)
    for (EVehicle* vehicle : vehicles) removed += vehicle->UpdateStep() ? 1 : 0;
  benchmark::DoNotOptimize(removed);
}

void FrameOf(benchmark::State& state, std::vector<EVehicle*>& vehicles) {
  for (auto _ : state)
    for (EVehicle* vehicle : vehicles) {
      vehicle->mInterpolate = true;
      vehicle->mStepFactor = 0.5f;
      vehicle->InterpolateEntityTransform(0.0125f);
      vehicle->UpdateChildTransforms();
      vehicle->GetRole()->OnOwnerMoved();
    }
  benchmark::DoNotOptimize(vehicles.front()->mPosition);
}

void StepOfHoveringHelicoptersWithRopes(benchmark::State& state) { StepOf(state, TheControllers().hovering); }
BENCHMARK(StepOfHoveringHelicoptersWithRopes)->Unit(benchmark::kMicrosecond);
void StepOfParkedHelicopters(benchmark::State& state) { StepOf(state, TheControllers().parkedHelis); }
BENCHMARK(StepOfParkedHelicopters)->Unit(benchmark::kMicrosecond);
void FrameOfHoveringHelicoptersWithRopes(benchmark::State& state) { FrameOf(state, TheControllers().hovering); }
BENCHMARK(FrameOfHoveringHelicoptersWithRopes)->Unit(benchmark::kMicrosecond);
void FrameOfParkedHelicopters(benchmark::State& state) { FrameOf(state, TheControllers().parkedHelis); }
BENCHMARK(FrameOfParkedHelicopters)->Unit(benchmark::kMicrosecond);
void StepOfRockingPontoonBoats(benchmark::State& state) { StepOf(state, TheControllers().rocking); }
BENCHMARK(StepOfRockingPontoonBoats)->Unit(benchmark::kMicrosecond);
void StepOfParkedPontoonTrucks(benchmark::State& state) { StepOf(state, TheControllers().parkedTrucks); }
BENCHMARK(StepOfParkedPontoonTrucks)->Unit(benchmark::kMicrosecond);
void FrameOfRockingPontoonBoats(benchmark::State& state) { FrameOf(state, TheControllers().rocking); }
BENCHMARK(FrameOfRockingPontoonBoats)->Unit(benchmark::kMicrosecond);
void FrameOfParkedPontoonTrucks(benchmark::State& state) { FrameOf(state, TheControllers().parkedTrucks); }
BENCHMARK(FrameOfParkedPontoonTrucks)->Unit(benchmark::kMicrosecond);

// The mix of cars with every controller of this set at work, in one step.
void StepOfTheMixWithControllers(benchmark::State& state) {
  Fleet& all = TheFleet();
  Controllers& controllers = TheControllers();
  int removed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCount / 2; ++i) {
      removed += all.parked[size_t(i)]->UpdateStep() ? 1 : 0;
      removed += all.driving[size_t(i)]->UpdateStep() ? 1 : 0;
    }
    for (auto* list : {&controllers.hovering, &controllers.rocking})
      for (EVehicle* vehicle : *list) removed += vehicle->UpdateStep() ? 1 : 0;
  }
  benchmark::DoNotOptimize(removed);
  state.counters["step_share"] =
      benchmark::Counter(kStepSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepOfTheMixWithControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
