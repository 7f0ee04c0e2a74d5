// The fires' costs, each beside its baseline in the same run:
// - one fixed step (the fire round robin's share, the force step, every
//   object's update) of a 20 x 20 block of boxes 100 apart, each with one
//   fire child (inner radius 50, outer 150), 200 of them burning in a
//   checkerboard and heating the other 200, against the same block with no
//   fire heated (goal: at most 3 times the idle step, and under 1 % of the
//   50 ms step);
// - a whole round of the fire list (every share once) of the block, and of
//   16,000 free fires with 2,000 burning (ten checkerboard tiles like the
//   block among thirty idle ones), each per burning fire (goal: the many
//   fires within 1.5 times the block), beside the neighbour search of the
//   same burning fires done as an all-pairs scan of the 16,000.
// Every measured run starts from the same state: the fires' numbers and the
// fire list are put back, untimed, after each run. The engine runs on the
// null backend over a copy of the bundled data (the source tree from
// KV4_SOURCE_DIR, else the working folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "tests/support/files.h"
#include "tests/world/nullengineworld.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"
#include "world/scenelink.h"

namespace firebench {

constexpr int kSide = 20;               // boxes per side of the block
constexpr float kSpacing = 100.0f;      // between boxes and between fires
constexpr int kTiles = 40;              // tiles of 20 x 20 free fires
constexpr int kBurningTiles = 10;       // of them in a checkerboard fire
constexpr float kTileStride = 2200.0f;  // tile origins: a gap beyond the outer radius
constexpr float kInner = 50.0f, kOuter = 150.0f;

// The engine, the catalogue and an empty scene in a single-player game with
// a running mission, made once for the whole run.
struct World : NullEngineWorld {
  World() {
    // A mission runs (fires start only then); its burning hooks are empty
    // and let every fire start and stop.
    GetSceneLink().hasMission = [] { return true; };
    cvar::z4_firesteps().SetInt(5);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// What a run may change: the fires' numbers and the fire list.
class Snapshot {
 public:
  explicit Snapshot(const std::vector<EFireObject*>& fires) : mFires(fires) {
    for (EFireObject* fire : fires)
      mNumbers.push_back({fire->mTemperature, fire->mHeatInput, fire->mEnergy, fire->mSmutIntensity, fire->mSmutTarget,
                          fire->mBurning, fire->mActive});
    for (int i = 0; i < gScene->mBurningFires.GetCount(); ++i) mList.push_back(gScene->mBurningFires[i]);
  }
  void Restore() const {
    for (size_t i = 0; i < mFires.size(); ++i) {
      EFireObject* fire = mFires[i];
      const Numbers& n = mNumbers[i];
      fire->mTemperature = n.temperature;
      fire->mHeatInput = n.heat;
      fire->mEnergy = n.energy;
      fire->mSmutIntensity = n.smut;
      fire->mSmutTarget = n.smutTarget;
      fire->mBurning = n.burning;
      fire->mActive = n.active;
    }
    bool same = gScene->mBurningFires.GetCount() == int(mList.size());
    for (size_t i = 0; same && i < mList.size(); ++i) same = gScene->mBurningFires[int(i)] == mList[i];
    if (same) return;
    while (gScene->mBurningFires.GetCount() > 0) {
      EFireObject* fire = gScene->mBurningFires[gScene->mBurningFires.GetCount() - 1];
      gScene->UnregisterFireObject(fire);
      fire->mRegistered = false;
    }
    for (EFireObject* fire : mList) {
      gScene->RegisterFireObject(fire);
      fire->mRegistered = true;
    }
  }

 private:
  struct Numbers {
    float temperature, heat, energy, smut, smutTarget;
    bool burning, active;
  };
  std::vector<EFireObject*> mFires;
  std::vector<Numbers> mNumbers;
  std::vector<EFireObject*> mList;
};

// Every fire of the scene leaves the fire list and cools to 0.
void Quench(const std::vector<EFireObject*>& fires) {
  while (gScene->mBurningFires.GetCount() > 0) {
    EFireObject* fire = gScene->mBurningFires[gScene->mBurningFires.GetCount() - 1];
    gScene->UnregisterFireObject(fire);
    fire->mRegistered = false;
  }
  for (EFireObject* fire : fires) {
    fire->mBurning = false;
    fire->mTemperature = 0.0f;
    fire->mHeatInput = 0.0f;
    fire->mEnergy = 1.0f;
  }
}

// The fires at the even places of the checkerboard burn; one whole round
// lets their neighbours take heat and join the list.
void Kindle(const std::vector<EFireObject*>& fires, const std::vector<bool>& burning) {
  for (size_t i = 0; i < fires.size(); ++i)
    if (burning[i]) {
      fires[i]->Burn();
      // Well alight: the neighbours take heat from the first run on.
      fires[i]->mTemperature = 0.5f * fires[i]->GetMaterial()->mMaxTemperature;
    }
  const int shares = cvar::z4_firesteps().GetInt();
  for (int phase = 0; phase < shares; ++phase) gScene->RunFires(phase, shares);
}

bool Checker(int column, int row) { return ((column + row) & 1) == 0; }

// ---------------------------------------------------------------- the block of boxes

struct Block {
  Block() {
    TheWorld();
    Prototype* box = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
    if (box == nullptr || box->mFireChildren.GetCount() == 0) return;
    for (int i = 0; i < box->mFireChildren.GetCount(); ++i) {
      box->mFireChildren[i]->mInnerRadius = kInner;
      box->mFireChildren[i]->mOuterRadius = kOuter;
    }
    while (box->mFireChildren.GetCount() > 1) box->RemoveFireChild(box->mFireChildren[1]);
    const float origin = -0.5f * kSpacing * (kSide - 1);
    for (int row = 0; row < kSide; ++row)
      for (int column = 0; column < kSide; ++column) {
        EGenericObject* object = gScene->CreateObject(box, -1);
        if (object == nullptr) continue;
        object->SetPosition(VisVector_cl(origin + kSpacing * column, origin + kSpacing * row, 0.0f));
        objects.push_back(object);
        for (int k = 0; k < object->mFireChildren.GetCount(); ++k) {
          fires.push_back(object->mFireChildren[k]);
          burning.push_back(Checker(column, row));
        }
      }
  }
  bool Ready() const { return fires.size() == size_t(kSide * kSide); }
  int Burning() const { return kSide * kSide / 2; }
  std::vector<EGenericObject*> objects;
  std::vector<EFireObject*> fires;
  std::vector<bool> burning;
};

Block& TheBlock() {
  static Block block;
  return block;
}

int gPhase = 0;

// One fixed step in the game's order: the round robin's share, the force
// step, every object's update.
void FixedStep(const std::vector<EGenericObject*>& objects) {
  const int shares = cvar::z4_firesteps().GetInt();
  gPhase = gPhase + 1 >= shares ? 0 : gPhase + 1;
  gScene->RunFires(gPhase, shares);
  gScene->UpdateForces();
  for (EGenericObject* object : objects)
    if (!object->mStatic) object->UpdateStep();
}

void Report(benchmark::State& state, int burning) {
  state.counters["list"] = double(gScene->mBurningFires.GetCount());
  state.counters["burning"] = double(burning);
}

void BlockStep(benchmark::State& state, bool heated) {
  Block& block = TheBlock();
  if (!block.Ready()) {
    state.SkipWithError("the box prototype with its fire child is missing");
    return;
  }
  Quench(block.fires);
  if (heated) Kindle(block.fires, block.burning);
  const Snapshot snapshot(block.fires);
  for (auto _ : state) {
    FixedStep(block.objects);
    state.PauseTiming();
    snapshot.Restore();
    state.ResumeTiming();
  }
  Report(state, heated ? block.Burning() : 0);
  Quench(block.fires);
}

void BlockStepBurning(benchmark::State& state) { BlockStep(state, true); }
void BlockStepIdle(benchmark::State& state) { BlockStep(state, false); }
BENCHMARK(BlockStepBurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockStepIdle)->Unit(benchmark::kMicrosecond);

// A whole round of the list: every share once.
void Round() {
  const int shares = cvar::z4_firesteps().GetInt();
  for (int phase = 0; phase < shares; ++phase) gScene->RunFires(phase, shares);
}

void RoundOf(benchmark::State& state, const std::vector<EFireObject*>& fires, const std::vector<bool>& burning,
             int burningCount) {
  Quench(fires);
  Kindle(fires, burning);
  const Snapshot snapshot(fires);
  for (auto _ : state) {
    Round();
    state.PauseTiming();
    snapshot.Restore();
    state.ResumeTiming();
  }
  Report(state, burningCount);
  state.counters["per burning fire"] = benchmark::Counter(
      double(burningCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Quench(fires);
}

void BlockRound(benchmark::State& state) {
  Block& block = TheBlock();
  if (!block.Ready()) {
    state.SkipWithError("the box prototype with its fire child is missing");
    return;
  }
  RoundOf(state, block.fires, block.burning, block.Burning());
}
BENCHMARK(BlockRound)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- 16,000 free fires

struct ManyFires {
  ManyFires() {
    TheBlock();
    const int tilesPerRow = 8;
    // Beside the block, which lies about the origin, and within the grid.
    const float left = -0.5f * kTileStride * tilesPerRow, bottom = -0.5f * kTileStride * (kTiles / tilesPerRow);
    for (int tile = 0; tile < kTiles; ++tile) {
      const float x0 = left + kTileStride * float(tile % tilesPerRow) + 6000.0f;
      const float y0 = bottom + kTileStride * float(tile / tilesPerRow) + 8000.0f;
      const bool lit = tile % (kTiles / kBurningTiles) == 0;
      for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
          EFireObject* fire = gScene->CreateFireObject(false);
          fire->SetOuterRadius(kOuter);
          fire->SetInnerRadius(kInner);
          fire->SetMaterial(BLString("Wood"));
          fire->SetPosition(VisVector_cl(x0 + kSpacing * column, y0 + kSpacing * row, 50.0f), VisMatrix3x3_cl());
          fires.push_back(fire);
          burning.push_back(lit && Checker(column, row));
        }
    }
    for (bool b : burning) burningCount += b ? 1 : 0;
  }
  std::vector<EFireObject*> fires;
  std::vector<bool> burning;
  int burningCount = 0;
};

ManyFires& TheManyFires() {
  static ManyFires many;
  return many;
}

void ManyFiresRound(benchmark::State& state) {
  ManyFires& many = TheManyFires();
  state.counters["fires"] = double(many.fires.size());
  RoundOf(state, many.fires, many.burning, many.burningCount);
}
BENCHMARK(ManyFiresRound)->Unit(benchmark::kMicrosecond);

// The neighbours of every burning fire within its outer radius, looked for
// among all 16,000 fires.
void ManyFiresAllPairsScan(benchmark::State& state) {
  ManyFires& many = TheManyFires();
  std::vector<VisVector_cl> positions;
  for (EFireObject* fire : many.fires) positions.push_back(fire->mFirePosition);
  const float reach = kOuter * kOuter;
  long found = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < many.fires.size(); ++i) {
      if (!many.burning[i]) continue;
      const VisVector_cl& at = positions[i];
      for (size_t j = 0; j < positions.size(); ++j) {
        if (j == i) continue;
        const float dx = positions[j].x - at.x, dy = positions[j].y - at.y, dz = positions[j].z - at.z;
        if (dx * dx + dy * dy + dz * dz < reach) ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["fires"] = double(many.fires.size());
  state.counters["per burning fire"] = benchmark::Counter(
      double(many.burningCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ManyFiresAllPairsScan)->Unit(benchmark::kMicrosecond);

}  // namespace firebench
