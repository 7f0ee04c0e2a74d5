// The map areas' costs, each beside its baseline in the same run:
// - ETrigger::CollectActors of 50 triggers over 2,000 actors through the scene
//   grid, against every actor tested against every trigger (goal: at least
//   15 times faster);
// - DetailPolygon::BuildArea of a 4,000-unit square, against the same terrain
//   cells copied as two triangles each, unclipped, with the same height and
//   normal look-ups and upload (goal: at most 3 times slower);
// - one fixed step of 200 open houses whose doors move, against 200 idle
//   houses (goal: at most 2 times slower, and no allocation).
// The engine runs on the null backend over a copy of the bundled data (the
// source tree from KV4_SOURCE_DIR, else the working folder).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "engine/render/vismeshbuffer.h"
#include "tests/router/support/allocationcounter.h"
#include "tests/support/files.h"
#include "tests/world/nullengineworld.h"
#include "world/areaprism.h"
#include "world/detailpolygon.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/scenelink.h"

namespace areabench {

constexpr int kTriggers = 50, kActors = 2000, kHouses = 200;

// The engine, the catalogue and an empty scene in a single-player game, made
// once for the whole run.
using World = NullEngineWorld;

World& TheWorld() {
  static World world;
  return world;
}

// ---------------------------------------------------------------- triggers

// 2,000 persons' boxes over a 20,000-unit square, filed in the grid, and 50
// triggers of 800 x 800 over it.
struct Triggers {
  Triggers() {
    TheWorld();
    unsigned seed = 7;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return float((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < kActors; ++i) {
      auto actor = std::make_unique<EGenericObject>(ACTOR_PERSON);
      const float x = -10000.0f + 20000.0f * next(), y = -10000.0f + 20000.0f * next();
      actor->mBox.Set(VisVector_cl(x - 20, y - 20, 0), VisVector_cl(x + 20, y + 20, 180));
      gScene->GetSceneGrid().AddActor(actor.get());
      actors.push_back(std::move(actor));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto trigger = std::make_unique<ETrigger>();
      const float x = -10000.0f + 19000.0f * next(), y = -10000.0f + 19000.0f * next();
      Polygon square;
      for (const VisVector_cl& p : {VisVector_cl(x, y, 0), VisVector_cl(x + 800, y, 0),
                                    VisVector_cl(x + 800, y + 800, 0), VisVector_cl(x, y + 800, 0)})
        square.AddVertex(p.x, p.y, p.z);
      trigger->SetPolygon(square);
      trigger->RebuildMesh();
      trigger->mCollectionMode = ETrigger::kCollectAlways;
      triggers.push_back(std::move(trigger));
    }
  }
  ~Triggers() {
    for (auto& actor : actors) gScene->GetSceneGrid().RemoveActor(actor.get(), true);
    for (auto& trigger : triggers) gScene->GetSceneGrid().RemoveActor(trigger.get(), true);
  }
  std::vector<std::unique_ptr<EGenericObject>> actors;
  std::vector<std::unique_ptr<ETrigger>> triggers;
};

void TriggersThroughTheGrid(benchmark::State& state) {
  static Triggers t;
  int found = 0;
  for (auto _ : state)
    for (auto& trigger : t.triggers) {
      trigger->CollectActors(ACTOR_PERSON);
      found += trigger->mCollected.GetCount();
    }
  state.counters["collected/pass"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(TriggersThroughTheGrid)->Unit(benchmark::kMicrosecond);

void TriggersAgainstEveryActor(benchmark::State& state) {
  static Triggers t;
  int found = 0;
  for (auto _ : state)
    for (auto& trigger : t.triggers)
      for (auto& actor : t.actors)
        found += ActorBoxInPrism(trigger->GetPolygon(), trigger->mBox, actor->mBox, AreaEdgeTest::kCrossing) ? 1 : 0;
  state.counters["collected/pass"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(TriggersAgainstEveryActor)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- detail polygons

struct Square {
  Square() {
    TheWorld();
    for (const VisVector_cl& p :
         {VisVector_cl(10, 10, 0), VisVector_cl(4010, 10, 0), VisVector_cl(4010, 4010, 0), VisVector_cl(10, 4010, 0)})
      detail.GetOutline().AddVertex(p.x, p.y, p.z);
    detail.GetOutline().UpdateBoundingBox();
  }
  DetailPolygon detail;
};

void DetailAreaBuilt(benchmark::State& state) {
  static Square s;
  for (auto _ : state) s.detail.BuildArea();
  state.counters["triangles"] = double(s.detail.GetTriangles().size() / 3);
}
BENCHMARK(DetailAreaBuilt)->Unit(benchmark::kMicrosecond);

// The cells of the square's grid range as two triangles each, every vertex
// with its ground height and normal, uploaded as the detail polygon uploads.
void DetailCellsCopied(benchmark::State& state) {
  static Square s;
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = int(sizeof(DetailVertex));
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  layout.m_iTexCoordOfs = 16;
  layout.m_iNormalOfs = 24;
  VSmartPtr<VisMeshBuffer_cl> buffer = new VisMeshBuffer_cl(layout, 0, VIS_MB_TRIANGLELIST);
  std::vector<DetailVertex> vertices;
  for (auto _ : state) {
    vertices.clear();
    for (float y = 0; y < 4096; y += 128)
      for (float x = 0; x < 4096; x += 128) {
        const float corners[6][2] = {{x, y},       {x, y + 128},       {x + 128, y},
                                     {x, y + 128}, {x + 128, y + 128}, {x + 128, y}};
        for (const auto& c : corners) {
          DetailVertex v{};
          const VisVector_cl p(c[0], c[1], DetailPolygon::GroundHeightAt(c[0], c[1]));
          const VisVector_cl n = DetailPolygon::GroundNormalAt(p);
          v.position[0] = p.x;
          v.position[1] = p.y;
          v.position[2] = p.z + 1.0f;
          v.colour[0] = v.colour[1] = v.colour[2] = v.colour[3] = 255;
          v.uv[0] = p.x / 2048.0f;
          v.uv[1] = p.y / 2048.0f;
          v.normal[0] = n.x;
          v.normal[1] = n.y;
          v.normal[2] = n.z;
          vertices.push_back(v);
        }
      }
    buffer->AllocateVertices(layout, int(vertices.size()));
    auto* data = static_cast<DetailVertex*>(buffer->LockVertices());
    std::copy(vertices.begin(), vertices.end(), data);
    buffer->UnLockVertices();
  }
  state.counters["triangles"] = double(vertices.size() / 3);
}
BENCHMARK(DetailCellsCopied)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- open houses

// 200 shops; with moving doors every door opens over a time that never ends.
struct Houses {
  explicit Houses(bool moving) {
    TheWorld();
    Prototype* shop =
        EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p"));
    for (int i = 0; shop != nullptr && i < kHouses; ++i) {
      auto* house = static_cast<EOpenHouse*>(gScene->CreateObject(shop, -1));
      if (house == nullptr) break;
      house->SetPosition(
          VisVector_cl(float(i % 20) * 1500.0f, float(i / 20) * 1500.0f + (moving ? 20000.0f : 0.0f), 0));
      if (moving)
        for (auto* n = house->GetDoorRecords().First(); n != nullptr; n = house->GetDoorRecords().Next(n))
          house->PlayDoorAnim(n->key, true, 1e9f);
      houses.push_back(house);
    }
  }
  std::vector<EOpenHouse*> houses;
};

void Step(benchmark::State& state, Houses& h) {
  int removed = 0;
  for (EOpenHouse* house : h.houses) removed += house->UpdateStep() ? 1 : 0;  // warmed up
  const int64_t before = AllocationCount();
  for (auto _ : state)
    for (EOpenHouse* house : h.houses) removed += house->UpdateStep() ? 1 : 0;
  state.counters["allocations/step"] =
      benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
  state.counters["houses"] = double(h.houses.size());
  int moving = 0;
  for (EOpenHouse* house : h.houses)
    for (auto* n = house->GetDoorRecords().First(); n != nullptr; n = house->GetDoorRecords().Next(n))
      moving += n->value.motion.IsMoving() ? 1 : 0;
  state.counters["moving doors"] = double(moving);
  benchmark::DoNotOptimize(removed);
}

void OpenHousesWithMovingDoors(benchmark::State& state) {
  static Houses h(true);
  Step(state, h);
}
BENCHMARK(OpenHousesWithMovingDoors)->Unit(benchmark::kMicrosecond);

void IdleOpenHouses(benchmark::State& state) {
  static Houses h(false);
  Step(state, h);
}
BENCHMARK(IdleOpenHouses)->Unit(benchmark::kMicrosecond);

}  // namespace areabench
