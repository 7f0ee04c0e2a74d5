// The free-play town's world through the save stream (null backend): its load, as a save load reads
// it (the terrain's tree and the scene grid's heights derived anew), beside its save, and the
// town's map load. Processor time is the figure (goal: the load under 50 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "Game/game.h"
#include "baselib/streams/archive.h"
#include "tests/gfx/benchprogram.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/terrainmanager.h"

namespace {

struct Town {
  Town() : program("game_townload_benchmark", true) {
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    gScene->InitTerrain();
    EPrototypeManager::GetInstance()->Scan();
    gGame = new VI3::Game();
    loaded = MapFile::Load(BLWString(u"mod:Maps/freeplay.z4m"));
    file = (program.folder / "town.sav").string();
  }
  ~Town() {
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
  }
  bool Save() const {
    Archive out;
    return out.OpenWrite(BLWString(file.c_str()).c_str(), nullptr, 0, BLFM_WRITE) && gScene->SerializeTo(out);
  }

  GfxBenchProgram program;
  bool loaded = false;
  std::string file;
};

Town& TheTown() {
  static Town town;
  return town;
}

void BM_FreeplayTownSaveLoad(benchmark::State& state) {
  Town& town = TheTown();
  if (!town.loaded || !town.Save()) state.SkipWithError("the town did not load or save");
  for (auto _ : state) {
    Archive in;
    if (!in.OpenRead(BLWString(town.file.c_str()).c_str(), nullptr, nullptr, BLFM_READ, true) ||
        !gScene->SerializeFrom(in))
      state.SkipWithError("the load failed");
  }
  state.counters["objects"] = gScene->mObjects.GetCount();
}
BENCHMARK(BM_FreeplayTownSaveLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FreeplayTownSave(benchmark::State& state) {
  Town& town = TheTown();
  for (auto _ : state)
    if (!town.Save()) state.SkipWithError("the save failed");
}
BENCHMARK(BM_FreeplayTownSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FreeplayTownMapLoad(benchmark::State& state) {
  TheTown();
  for (auto _ : state)
    if (!MapFile::Load(BLWString(u"mod:Maps/freeplay.z4m"))) state.SkipWithError("the map did not load");
}
BENCHMARK(BM_FreeplayTownMapLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
