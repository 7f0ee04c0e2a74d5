// Persons at work, each figure beside its baseline of plain objects:
// - one fixed step of 500 civilians walking looped paths (direct moves, no
//   route search): the person's whole update with its condition, role and
//   hits, against the same 500 moves made by plain objects;
// - the frame upkeep of the same persons (the entity's interpolation between
//   two steps, the animation choice of a walking person, hand objects,
//   overlay, child transforms), against the plain objects' frame (the
//   interpolation and child transforms);
// - the frame as the game runs it: the interpolation of every entity, and
//   for persons the overlay, which the game refreshes once a step and this
//   refreshes every frame (the game chooses animations when a move starts
//   or ends and re-attaches hand objects only in the editor).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"

namespace {

constexpr int kWalkers = 500;

// The corners of each walker's square loop, 400 on a side.
VisVector_cl Corner(int walker, int corner) {
  const float x = float(walker % 25) * 600.0f - 7500.0f, y = float(walker / 25) * 600.0f - 6000.0f;
  const float dx = corner == 1 || corner == 2 ? 400.0f : 0.0f, dy = corner >= 2 ? 400.0f : 0.0f;
  return VisVector_cl(x + dx, y + dy, 0.0f);
}

struct Walkers {
  Walkers()
      : person(BLWString(u"Bench"), BLWString(u"Walker"), BLWString(u"walker.z4p")),
        plain(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    gScene = new EScene();
    for (int i = 0; i < kWalkers; ++i) {
      auto* walker = new EPerson(&person);
      walker->mPlacement = PLACEMENT_NONE;
      gScene->AddActor(walker, false);
      walker->SetPosition(Corner(i, 0));
      persons.push_back(walker);
      entities.push_back(std::make_unique<VisBaseEntity_cl>());
      walker->mEntity = entities.back().get();
      auto* object = new EGenericObject(ACTOR_OBJECT, &plain);
      object->mPlacement = PLACEMENT_NONE;
      gScene->AddActor(object, false);
      object->SetPosition(Corner(i, 0));
      objects.push_back(object);
      entities.push_back(std::make_unique<VisBaseEntity_cl>());
      object->mEntity = entities.back().get();
    }
    corners.assign(kWalkers * 2, 0);
  }
  ~Walkers() {
    for (EPerson* person : persons) person->mEntity = nullptr;
    for (EGenericObject* object : objects) object->mEntity = nullptr;
    delete gScene;
    gScene = nullptr;
  }
  // Queues the next corner of an idle walker.
  void Walk(EGenericObject* object, int index) {
    if (!object->IsIdle()) return;
    int& corner = corners[index];
    corner = (corner + 1) % 4;
    object->PushActionMove(ACTION_APPEND, Corner(index % kWalkers, corner), true);
  }
  PrototypePerson person;
  Prototype plain;
  std::vector<EPerson*> persons;         // the scene's
  std::vector<EGenericObject*> objects;  // the scene's
  std::vector<int> corners;
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities;
};

// A frame halfway between two steps: the entity's interpolation.
void InterpolateHalfway(EGenericObject* object) {
  object->mInterpolate = true;
  object->mStepFactor = 0.5f;
  object->InterpolateEntityTransform(0.0125f);
}

Walkers& TheWalkers() {
  static Walkers walkers;
  return walkers;
}

void StepOfWalkingPersons(benchmark::State& state) {
  Walkers& all = TheWalkers();
  int removed = 0;
  for (auto _ : state)
    for (int i = 0; i < kWalkers; ++i) {
      all.Walk(all.persons[i], i);
      removed += all.persons[i]->UpdateStep() ? 1 : 0;
    }
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfWalkingPersons)->Unit(benchmark::kMicrosecond);

void StepOfWalkingObjects(benchmark::State& state) {
  Walkers& all = TheWalkers();
  int removed = 0;
  for (auto _ : state)
    for (int i = 0; i < kWalkers; ++i) {
      all.Walk(all.objects[i], kWalkers + i);
      removed += all.objects[i]->UpdateStep() ? 1 : 0;
    }
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(StepOfWalkingObjects)->Unit(benchmark::kMicrosecond);

void FrameOfWalkingPersons(benchmark::State& state) {
  Walkers& all = TheWalkers();
  for (auto _ : state)
    for (EPerson* person : all.persons) {
      InterpolateHalfway(person);
      person->mOverlayStep = -1;
      person->UpdateMoveAnimation(false);
      person->ReattachHandObjects();
      person->UpdateScreenOverlay();
      person->UpdateChildTransforms();
    }
  benchmark::DoNotOptimize(all.persons.front()->mIdleAnimation);
}
BENCHMARK(FrameOfWalkingPersons)->Unit(benchmark::kMicrosecond);

void FrameOfWalkingObjects(benchmark::State& state) {
  Walkers& all = TheWalkers();
  for (auto _ : state)
    for (EGenericObject* object : all.objects) {
      InterpolateHalfway(object);
      object->UpdateChildTransforms();
    }
  benchmark::DoNotOptimize(all.objects.front()->mPosition);
}
BENCHMARK(FrameOfWalkingObjects)->Unit(benchmark::kMicrosecond);

void GameFrameOfWalkingPersons(benchmark::State& state) {
  Walkers& all = TheWalkers();
  for (auto _ : state)
    for (EPerson* person : all.persons) {
      InterpolateHalfway(person);
      person->mOverlayStep = -1;
      person->UpdateScreenOverlay();
    }
  benchmark::DoNotOptimize(all.persons.front()->mPosition);
}
BENCHMARK(GameFrameOfWalkingPersons)->Unit(benchmark::kMicrosecond);

void GameFrameOfWalkingObjects(benchmark::State& state) {
  Walkers& all = TheWalkers();
  for (auto _ : state)
    for (EGenericObject* object : all.objects) InterpolateHalfway(object);
  benchmark::DoNotOptimize(all.objects.front()->mPosition);
}
BENCHMARK(GameFrameOfWalkingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
