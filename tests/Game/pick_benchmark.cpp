// Picks in a scene of 2,000 boxes seen from above (null backend): the game's ray pick, its screen
// pick and the drag selection's end, each beside its comparison in the same run. The ray and
// screen picks go against a brute-force loop that tests the ray against every object's box (goal:
// at least 10 times faster); EndDragSelection against a bare loop that projects the same
// positions, walked through the scene's object table as the selection walks it (goal: at most 2
// times; the same loop over a plain array is shown beside). The counters give the outcome: hits
// found, objects selected.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/game.h"
#include "app/cameramanager.h"
#include "app/picking.h"
#include "app/vcamera.h"
#include "engine/core/vision.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "tests/gfx/benchprogram.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/terrainmanager.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kColumns = 50;
constexpr float kSpacing = 150.0f;

struct PickScene {
  PickScene() : program("game_pick_benchmark", true) {
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    EPrototypeManager::GetInstance()->Scan();
    gGame = new VI3::Game();
    Prototype* box = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
    const float half = 0.5f * kSpacing * (kColumns - 1);
    for (int i = 0; i < kObjects && box != nullptr; ++i) {
      EGenericObject* object = gScene->CreateObject(box, -1);
      if (object == nullptr) continue;
      object->mSelectable = true;
      object->SetPosition(VisVector_cl(kSpacing * static_cast<float>(i % kColumns) - half,
                                       kSpacing * static_cast<float>(i / kColumns) - half, 0.0f));
      objects.push_back(object);
    }
    // From high above the middle, looking straight down: the whole grid is on the screen.
    const VisVector_cl eye(0.0f, 0.0f, 6000.0f);
    if (VisContextCamera_cl* camera = Vision::Camera.GetMainCamera()) {
      camera->SetPosition(eye);
      camera->SetOrientation(0.0f, 90.0f, 0.0f);
    }
    if (VCamera* camera = gScene->GetCamera()) {
      camera->SetPosition(eye);
      camera->SetOrientation(0.0f, 90.0f, 0.0f);
      if (CameraManager* cameras = CameraManager::GetExisting()) cameras->SetActiveCamera(camera);
    }
  }
  ~PickScene() {
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
  }
  // Screen points over the grid, the same sequence in every row.
  static void Point(int i, float& x, float& y) {
    x = 112.0f + static_cast<float>((i * 97) % 800);
    y = 84.0f + static_cast<float>((i * 61) % 600);
  }

  GfxBenchProgram program;
  std::vector<EGenericObject*> objects;
};

PickScene& Scene() {
  static PickScene scene;
  return scene;
}

// The ray against the box [min, max]: the entry distance, or -1 when it misses.
float RayBox(const VisVector_cl& start, const VisVector_cl& direction, const VisBoundingBox_cl& box) {
  float near = 0.0f, far = 1e30f;
  const float s[3] = {start.x, start.y, start.z}, d[3] = {direction.x, direction.y, direction.z};
  const float lo[3] = {box.m_vMin.x, box.m_vMin.y, box.m_vMin.z}, hi[3] = {box.m_vMax.x, box.m_vMax.y, box.m_vMax.z};
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-9f) {
      if (s[a] < lo[a] || s[a] > hi[a]) return -1.0f;
      continue;
    }
    float t1 = (lo[a] - s[a]) / d[a], t2 = (hi[a] - s[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return -1.0f;
  }
  return near;
}

// One pick of the game a round, at the points of the sequence.
void GamePick(benchmark::State& state, EGenericObject* (VI3::Game::*pick)(float, float) const) {
  PickScene& scene = Scene();
  int i = 0, hits = 0;
  for (auto _ : state) {
    float x, y;
    PickScene::Point(i++, x, y);
    EGenericObject* picked = (gGame->*pick)(x, y);
    hits += picked != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(picked);
  }
  state.counters["objects"] = static_cast<double>(scene.objects.size());
  state.counters["hit share"] = static_cast<double>(hits) / std::max(1, i);
}

void BM_RayPickOfTheGame(benchmark::State& state) { GamePick(state, &VI3::Game::PickObjectAlongRay); }
BENCHMARK(BM_RayPickOfTheGame);

void BM_ScreenPickOfTheGame(benchmark::State& state) { GamePick(state, &VI3::Game::PickObjectAtScreen); }
BENCHMARK(BM_ScreenPickOfTheGame);

// Every object's box against the same pick ray; the nearest hit wins.
void BM_BruteForceBoxLoop(benchmark::State& state) {
  PickScene& scene = Scene();
  int i = 0, hits = 0;
  for (auto _ : state) {
    float x, y;
    PickScene::Point(i++, x, y);
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    const VisVector_cl direction = end - start;
    EGenericObject* best = nullptr;
    float bestDistance = 1e30f;
    for (EGenericObject* object : scene.objects) {
      if (object->mEntity == nullptr) continue;
      VisBoundingBox_cl box;
      object->mEntity->GetCurrentVisBoundingBox(box);
      const float t = RayBox(start, direction, box);
      if (t >= 0.0f && t <= 1.0f && t < bestDistance) best = object, bestDistance = t;
    }
    hits += best != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(best);
  }
  state.counters["objects"] = static_cast<double>(scene.objects.size());
  state.counters["hit share"] = static_cast<double>(hits) / std::max(1, i);
}
BENCHMARK(BM_BruteForceBoxLoop);

// The drag over the middle of the screen: about a quarter of the grid.
void DragCorners(VisVector_cl& a, VisVector_cl& b) {
  PickFloorPoint(300.0f, 225.0f, a);
  PickFloorPoint(724.0f, 543.0f, b);
}

void BM_EndDragSelection(benchmark::State& state) {
  PickScene& scene = Scene();
  VisVector_cl a, b;
  DragCorners(a, b);
  int selected = 0, rounds = 0;
  for (auto _ : state) {
    gGame->BeginDragRectangle();
    gGame->SetDragCorners(a, b);
    gGame->EndDragSelection();
    selected = gScene->GetSelection().GetCount();
    ++rounds;
  }
  gScene->ClearSelection(false);
  state.counters["objects"] = static_cast<double>(scene.objects.size());
  state.counters["selected"] = selected;
}
BENCHMARK(BM_EndDragSelection)->Unit(benchmark::kMicrosecond);

// The same positions projected and tested against the same rectangle, nothing selected: through
// the scene's own object table (as the selection walks it), and over a plain array.
template <typename Walk>
void BareProjectionLoop(benchmark::State& state, Walk walk) {
  PickScene& scene = Scene();
  VisVector_cl a, b;
  DragCorners(a, b);
  float x1, y1, x2, y2;
  Vision::Game.Project2D(a, x1, y1);
  Vision::Game.Project2D(b, x2, y2);
  const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  int inside = 0;
  for (auto _ : state) {
    inside = 0;
    walk([&](EGenericObject* object) {
      float sx, sy;
      if (Vision::Game.Project2D(object->GetPosition(), sx, sy) && sx >= left && sx <= right && sy >= top &&
          sy <= bottom)
        ++inside;
    });
    benchmark::DoNotOptimize(inside);
  }
  state.counters["objects"] = static_cast<double>(scene.objects.size());
  state.counters["selected"] = inside;
}

void BM_BareProjectionLoop(benchmark::State& state) {
  BareProjectionLoop(state, [](auto visit) {
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) visit(n->value);
  });
}
BENCHMARK(BM_BareProjectionLoop)->Unit(benchmark::kMicrosecond);

void BM_BareProjectionLoopOverAnArray(benchmark::State& state) {
  BareProjectionLoop(state, [](auto visit) {
    for (EGenericObject* object : Scene().objects) visit(object);
  });
}
BENCHMARK(BM_BareProjectionLoopOverAnArray)->Unit(benchmark::kMicrosecond);

}  // namespace
