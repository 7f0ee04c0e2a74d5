// Movement and bank regions at full size.
// - One drawn frame of 16,384 moving, turning objects: the interpolation of
//   each entity between two game steps as the scene calls it (with its
//   checks and the slerp of the turn), against a plain copy of each object's
//   transform into its entity.
// - The bank regions of a full map with 2,000 objects, a river of water areas
//   and 4 bridge install points, as the map writer builds them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"

namespace {

constexpr int kMoving = 16384;

struct Movers {
  Movers() : prototype(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    for (int i = 0; i < kMoving; ++i) {
      auto object = std::make_unique<EGenericObject>(ACTOR_OBJECT, &prototype);
      auto entity = std::make_unique<VisBaseEntity_cl>();
      object->mEntity = entity.get();
      const VisVector_cl start(float(i % 128) * 200.0f - 12800.0f, float(i / 128) * 200.0f - 12800.0f, 0.0f);
      object->mPlacement = PLACEMENT_NONE;
      object->PlaceAt(start, VisMatrix3x3_cl());
      object->MoveTo(start + VisVector_cl(25.0f, 10.0f, 0.0f), VisMath_cl::EulerToMatrix(float(i % 90), 0, 0), false);
      objects.push_back(std::move(object));
      entities.push_back(std::move(entity));
    }
  }
  ~Movers() {
    for (auto& object : objects) object->mEntity = nullptr;
  }
  Prototype prototype;
  std::vector<std::unique_ptr<EGenericObject>> objects;
  std::vector<std::unique_ptr<VisBaseEntity_cl>> entities;
};

Movers& TheMovers() {
  static Movers movers;
  return movers;
}

void InterpolateMovingObjects(benchmark::State& state) {
  Movers& all = TheMovers();
  for (auto _ : state) {
    for (const auto& object : all.objects) {
      // Each pass shows the same quarter of the step again.
      object->mInterpolate = true;
      object->mStepFactor = 0.5f;
      object->InterpolateEntityTransform(0.0125f);
    }
  }
  benchmark::DoNotOptimize(all.entities.front()->GetPosition());
}
BENCHMARK(InterpolateMovingObjects)->Unit(benchmark::kMicrosecond);

void CopyTransforms(benchmark::State& state) {
  Movers& all = TheMovers();
  for (auto _ : state)
    for (const auto& object : all.objects) {
      object->mEntity->SetPosition(object->mPosition);
      object->mEntity->SetRotationMatrix(object->mRotation);
    }
  benchmark::DoNotOptimize(all.entities.front()->GetPosition());
}
BENCHMARK(CopyTransforms)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- bank regions

struct Map {
  Map() : prototype(Prototype::kObjects, BLWString(u"Bench"), BLWString(u"Crate"), BLWString(u"crate.z4p")) {
    RegisterAll();
    prototype.mCollision = true;
    gScene = new EScene();
    // A river from south to north, in pieces.
    for (int piece = 0; piece < 8; ++piece) {
      EVirtualObject* water = gScene->CreateVirtualObject();
      Polygon polygon;
      const float y0 = -16384.0f + 4096.0f * float(piece), y1 = y0 + 4096.0f;
      for (auto [x, y] : {std::pair{-600.0f, y0}, {600.0f, y0}, {600.0f, y1}, {-600.0f, y1}}) polygon.AddVertex(x, y, 0);
      water->SetPolygon(polygon);
      water->SetTerrain(BLString("Water"));
      water->Refresh();
      gScene->GetSceneGrid().RemoveActor(water, true);
      gScene->GetSceneGrid().AddActor(water);
    }
    for (int i = 0; i < 2000; ++i) {
      EGenericObject* object = gScene->CreateObject(&prototype, -1);
      const float x = float(i % 50) * 600.0f - 15000.0f, y = float(i / 50) * 750.0f - 15000.0f;
      object->SetPosition(VisVector_cl(x + (x > -700.0f && x < 700.0f ? 1500.0f : 0.0f), y, 0.0f));
    }
    for (int i = 0; i < 4; ++i) {
      EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
      OrientedBox area;
      area.SetExtents(VisVector_cl(900, 100, 50));
      area.SetCentreAndRotation(VisVector_cl(0, -12000.0f + 8000.0f * float(i), 0), VisMatrix3x3_cl());
      bridge->SetArea(area);
    }
  }
  ~Map() {
    delete gScene;
    gScene = nullptr;
  }
  Prototype prototype;
};

void BuildRegionMap(benchmark::State& state) {
  static Map map;
  for (auto _ : state) gScene->GetSceneGrid().BuildRegionMap();
  benchmark::DoNotOptimize(gScene->GetSceneGrid().GetRegion(10, 10));
}
BENCHMARK(BuildRegionMap)->Unit(benchmark::kMillisecond);

}  // namespace
