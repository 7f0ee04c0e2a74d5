// One fixed step of 2,000 idle objects: UpdateStep of each as the game calls
// it (the full update with every upkeep and its checks, no game running),
// against a plain walk that reads one field of each object.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "gfx/prototypelight.h"
#include "world/egenericobject.h"
#include "world/prototype.h"

namespace {

constexpr int kObjects = 2000;

struct Objects {
  Objects() : prototype(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    prototype.AddLight(nullptr);
    prototype.mCollision = true;
    for (int i = 0; i < kObjects; ++i) {
      auto object = std::make_unique<EGenericObject>(ACTOR_OBJECT, &prototype);
      object->mPosition.Set(float(i % 100) * 50.0f, float(i / 100) * 50.0f, 0.0f);
      objects.push_back(std::move(object));
    }
  }
  Prototype prototype;
  std::vector<std::unique_ptr<EGenericObject>> objects;
};

Objects& TheObjects() {
  static Objects objects;
  return objects;
}

void UpdateStepOfIdleObjects(benchmark::State& state) {
  Objects& all = TheObjects();
  int removed = 0;
  for (auto _ : state)
    for (const auto& object : all.objects) removed += object->UpdateStep() ? 1 : 0;
  benchmark::DoNotOptimize(removed);
}
BENCHMARK(UpdateStepOfIdleObjects)->Unit(benchmark::kMicrosecond);

void PlainWalk(benchmark::State& state) {
  Objects& all = TheObjects();
  int sum = 0;
  for (auto _ : state)
    for (const auto& object : all.objects) {
      benchmark::DoNotOptimize(object->mBurnStatus);
      sum += object->mBurnStatus;
    }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
