// The bundled car in a game on the null engine (its model, four wheels and
// its door, placed on the ground by the prototype's placement), 1,000 of
// each, each figure beside its baseline in the same run:
// - one fixed step of cars driving looped object paths, against the same
//   cars moved to the same points of the same loops by MoveTo (goal: at most
//   3 times); the ground sampling of the driving cars' placement on its own
//   row, and the route finder's calls counted ("router_calls");
// - the frame pass of the driving cars (the body, the wheels' roll and
//   steering, the doors), against a plain copy of the same entities'
//   transforms (goal: at most 2 times). The frames go through the first three
//   quarters of a step, a quarter each, as the game's do (the fourth would end
//   the step's drawing), so that every body moves and its wheels roll
//   ("rolling"), and a turning one turns ("turning").
// Every row counts its heap allocations ("allocations", goal 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/benchallocations.h"
#include "tests/world/nullengineworld.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int kCars = 1000;
constexpr float kLoopSide = 600.0f;
// What the car drives in a step along its path, at the path's speed.
constexpr float kStepDistance = 12.5f;
constexpr int kWarmUpSteps = int(4.0f * kLoopSide / kStepDistance) + 10;

// The corners of loop i within the scene grid: 40 columns, 25 rows.
VisVector_cl LoopCorner(int loop, int corner) {
  const float x = float(loop % 40) * 780.0f - 15600.0f, y = float(loop / 40) * 1200.0f - 15000.0f;
  const float dx = corner == 1 || corner == 2 ? kLoopSide : 0.0f, dy = corner >= 2 ? kLoopSide : 0.0f;
  return VisVector_cl(x + dx, y + dy, 0.0f);
}

// One entity's transform as the frame leaves it.
struct Transform {
  VisBaseEntity_cl* entity;
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
};

// The route finder's entries of the scene link, counting their calls.
int gRouterCalls = 0;
void CountRouterCall(EActor*) { ++gRouterCalls; }
void CountRouterReset() { ++gRouterCalls; }
float CountSpeedFactor(EGenericObject*, const VisVector_cl&) {
  ++gRouterCalls;
  return 1.0f;
}

struct Traffic {
  Traffic() {
    EScene* previous = gScene;
    engine = std::make_unique<NullEngineWorld>();
    SceneLink& link = GetSceneLink();
    link.routerAdd = CountRouterCall;
    link.routerRemove = CountRouterCall;
    link.routerReset = CountRouterReset;
    link.routerSpeedFactor = CountSpeedFactor;
    link.routerUpdateObjectTerrain = CountRouterCall;
    Prototype* car = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
    for (int i = 0; car != nullptr && i < kCars; ++i) {
      EPath* loop = gScene->CreatePath();
      for (int c = 0; c < 4; ++c) loop->mPoints.AddPoint(LoopCorner(i, c));
      loop->mPathType = PATH_LOOP;
      loop->UpdateLanes();
      EVehicle* driver = Make(car, LoopCorner(i, 0));
      EVehicle* moved = Make(car, LoopCorner(i, 0));
      if (driver == nullptr || moved == nullptr) break;
      driver->SetObjectPath(loop, true, 0.0f, false);
      driving.push_back(driver);
      pushed.push_back(moved);
    }
    progress.assign(pushed.size(), 0.0f);
    // Once round the loops, so that every cell the cars pass has held them.
    for (int k = 0; k < kWarmUpSteps; ++k) {
      for (EVehicle* vehicle : driving) vehicle->UpdateStep();
      for (size_t i = 0; i < pushed.size(); ++i) {
        MoveAlong(i);
        pushed[i]->UpdateStep();
      }
    }
    for (EVehicle* vehicle : driving) {
      FrameOf(vehicle);
      Keep(vehicle->mEntity);
      for (auto* map : {&vehicle->mDoors, &vehicle->mWheels})
        for (auto* n = map->First(); n != nullptr; n = map->Next(n)) Keep(n->value.mEntity);
    }
    scene = gScene;
    gScene = previous;
  }
  EVehicle* Make(Prototype* prototype, const VisVector_cl& at) {
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object == nullptr || object->mType != ACTOR_VEHICLE) return nullptr;
    object->SetPosition(at);
    return static_cast<EVehicle*>(object);
  }
  void Keep(VisBaseEntity_cl* entity) {
    if (entity != nullptr) copies.push_back({entity, entity->GetPosition(), entity->GetRotationMatrix()});
  }
  // The baseline's drive: the same distance a step along loop i.
  void MoveAlong(size_t i) {
    float& s = progress[i];
    s += kStepDistance;
    if (s >= 4.0f * kLoopSide) s -= 4.0f * kLoopSide;
    const int side = int(s / kLoopSide);
    const float t = (s - kLoopSide * float(side)) / kLoopSide;
    const VisVector_cl a = LoopCorner(int(i), side), b = LoopCorner(int(i), (side + 1) % 4);
    VisVector_cl forward = b - a;
    forward.Normalize();
    VisMatrix3x3_cl rotation;
    rotation.SetColumn(0, forward);
    rotation.SetColumn(1, VisVector_cl(-forward.y, forward.x, 0.0f));
    rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
    pushed[i]->MoveTo(a + (b - a) * t, rotation, true);
  }
  // The scene's frame of a car in its step: a quarter of a step's time
  // drawn, from the given share of the step on.
  static void FrameOf(EVehicle* vehicle, float from = 0.5f) {
    vehicle->mInterpolate = true;
    vehicle->mStepFactor = from;
    vehicle->InterpolateEntityTransform(0.0125f);
  }
  std::unique_ptr<NullEngineWorld> engine;
  EScene* scene = nullptr;
  std::vector<EVehicle*> driving, pushed;  // the scene's
  std::vector<float> progress;
  std::vector<Transform> copies;
};

Traffic& TheTraffic() {
  static Traffic traffic;
  return traffic;
}

// The traffic's scene is the scene while a row runs.
class InTraffic {
 public:
  InTraffic() : mPrevious(gScene) { gScene = TheTraffic().scene; }
  ~InTraffic() { gScene = mPrevious; }
  InTraffic(const InTraffic&) = delete;
  InTraffic& operator=(const InTraffic&) = delete;

 private:
  EScene* mPrevious;
};

void StepOfDrivingCarsOnTheGround(benchmark::State& state) {
  InTraffic in;
  Traffic& traffic = TheTraffic();
  gRouterCalls = 0;
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : traffic.driving) removed += vehicle->UpdateStep() ? 1 : 0;
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
  int moving = 0;
  for (EVehicle* vehicle : traffic.driving) moving += vehicle->mMoving ? 1 : 0;
  state.counters["cars"] = double(traffic.driving.size());
  state.counters["moving"] = moving;
  state.counters["placement"] = traffic.driving.empty() ? -1 : traffic.driving.front()->mPlacement;
  state.counters["router_calls"] = benchmark::Counter(double(gRouterCalls) / double(state.iterations()));
}
BENCHMARK(StepOfDrivingCarsOnTheGround)->Unit(benchmark::kMicrosecond);

void StepOfCarsMovedByMoveToOnTheGround(benchmark::State& state) {
  InTraffic in;
  Traffic& traffic = TheTraffic();
  int removed = 0;
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (size_t i = 0; i < traffic.pushed.size(); ++i) {
      traffic.MoveAlong(i);
      removed += traffic.pushed[i]->UpdateStep() ? 1 : 0;
    }
  CountAllocations(state, before);
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfCarsMovedByMoveToOnTheGround)->Unit(benchmark::kMicrosecond);

// The share of the ground: the driving cars' placement at their poses.
void GroundSamplingOfTheDrivingCars(benchmark::State& state) {
  InTraffic in;
  Traffic& traffic = TheTraffic();
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EVehicle* vehicle : traffic.driving) {
      VisVector_cl position = vehicle->mPosition;
      VisMatrix3x3_cl rotation = vehicle->mRotation;
      vehicle->ComputePlacementAt(position, rotation);
      benchmark::DoNotOptimize(position);
    }
  CountAllocations(state, before);
}
BENCHMARK(GroundSamplingOfTheDrivingCars)->Unit(benchmark::kMicrosecond);

void FrameOfDrivingCarsWithWheelsAndDoors(benchmark::State& state) {
  InTraffic in;
  Traffic& traffic = TheTraffic();
  // A step just driven, whatever the rows before left: every body is drawn
  // on its way to the car's new pose.
  for (EVehicle* vehicle : traffic.driving) vehicle->UpdateStep();
  int between = 0;
  for (EVehicle* vehicle : traffic.driving) between += vehicle->mStepDistance > 0.0f ? 1 : 0;
  const int64_t before = AllocationCount();
  int frame = 0;
  for (auto _ : state) {
    // A step's frames, over and over.
    const float from = 0.25f * float(frame++ % 3);
    for (EVehicle* vehicle : traffic.driving) Traffic::FrameOf(vehicle, from);
  }
  CountAllocations(state, before);
  // What one more frame of the step does: the bodies that move and roll their
  // wheels, and those that turn.
  int rolling = 0, turning = 0;
  for (EVehicle* vehicle : traffic.driving) {
    const VisMatrix3x3_cl roll = vehicle->mRollPlusSide;
    const VisMatrix3x3_cl drawn = vehicle->mEntity->GetRotationMatrix();
    Traffic::FrameOf(vehicle, 0.25f * float(frame % 3));
    rolling += roll == vehicle->mRollPlusSide ? 0 : 1;
    turning += drawn == vehicle->mEntity->GetRotationMatrix() ? 0 : 1;
  }
  state.counters["rolling"] = rolling;
  state.counters["turning"] = turning;
  int doors = 0, wheels = 0;
  for (EVehicle* vehicle : traffic.driving) {
    for (auto* n = vehicle->mDoors.First(); n != nullptr; n = vehicle->mDoors.Next(n)) doors += n->value.mEntity != nullptr;
    for (auto* n = vehicle->mWheels.First(); n != nullptr; n = vehicle->mWheels.Next(n))
      wheels += n->value.mEntity != nullptr;
  }
  state.counters["between_steps"] = between;
  state.counters["doors"] = doors;
  state.counters["wheels"] = wheels;
  state.counters["entities"] = double(traffic.copies.size());
}
BENCHMARK(FrameOfDrivingCarsWithWheelsAndDoors)->Unit(benchmark::kMicrosecond);

void FrameCopyOfTheSameTransforms(benchmark::State& state) {
  InTraffic in;
  Traffic& traffic = TheTraffic();
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (const Transform& t : traffic.copies) {
      t.entity->SetPosition(t.position);
      t.entity->SetRotationMatrix(t.rotation);
    }
  CountAllocations(state, before);
  state.counters["entities"] = double(traffic.copies.size());
}
BENCHMARK(FrameCopyOfTheSameTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
