// The statistics recount over 16,384 fire objects beside a plain walk over the
// same fires (within 3 times of it), and the save and load of the free-play
// block with 500 destruction markers, as a save file of its own and as its
// share of the game's save file, beside a MemoryArchive write and read of the
// same bytes (within 3 times of them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efpfireevents.h"
#include "freeplay/efreeplay.h"
#include "tests/freeplay/benchworld.h"
#include "tests/support/files.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/object.h"

namespace {

constexpr int kStatisticsBenchFires = 16384;
constexpr int kStatisticsBenchMarkers = 500;

// A fire event that holds every fourth fire of the scene as its run's own.
class StatisticsBenchFires : public EFPFireEvent {
 public:
  StatisticsBenchFires() : EFPFireEvent(u"EFPStatisticsBench", u"ID_FREEPLAY_EVENT_TEST", "ScoreRandomFire") {}
  void Take(const std::vector<int>& fires) { mFires = fires; }
  const std::vector<int>* GetOwnFires() const override { return &mFires; }
  void MakeRunning(int runId) {
    mRunning = true;
    mRunId = runId;
  }

 private:
  std::vector<int> mFires;
};

struct StatisticsBenchWorld : FreeplayBenchWorld {
  explicit StatisticsBenchWorld(int fires, int markers) {
    std::filesystem::create_directories(dir.File("save"));
    std::vector<int> own[4];
    for (int i = 0; i < fires; ++i) {
      EFireObject* fire = gScene->CreateFireObject(false);
      fire->mEnergy = i % 3 == 0 ? 0.5f : 1.0f;
      own[i % 4].push_back(fire->mID);
    }
    for (int i = 0; i < markers; ++i) {
      Object* object = new Object();
      gScene->AddActor(object, false);
      objects.push_back(object);
    }
    freeplay = std::make_unique<EFreeplay>();
    freeplay->Setup(0);
    for (int run = 0; run < 4 && fires > 0; ++run) {
      auto event = std::make_unique<StatisticsBenchFires>();
      event->Take(own[run]);
      event->MakeRunning(run);
      freeplay->AddEvent(std::move(event));
    }
    for (int i = 0; i < markers; ++i)
      freeplay->AddDestructionMarker(i % 2 == 0 ? static_cast<EFPDestructionMarker*>(new EFPUnburnMarker(objects[i]))
                                                : new EFPHideObjectMarker(objects[i]));
  }
  ~StatisticsBenchWorld() { freeplay.reset(); }
  std::vector<Object*> objects;
  std::unique_ptr<EFreeplay> freeplay;
};

void BM_FreeplayRecountStatistics(benchmark::State& state) {
  StatisticsBenchWorld world(kStatisticsBenchFires, 0);
  for (auto _ : state) world.freeplay->RecountStatistics();
  state.counters["fires"] = gScene->mFireObjects.GetCount();
  state.counters["runs"] = world.freeplay->GetFireStatisticsCount();
}
BENCHMARK(BM_FreeplayRecountStatistics)->Unit(benchmark::kMicrosecond);

void BM_PlainWalkOverTheSameFires(benchmark::State& state) {
  StatisticsBenchWorld world(kStatisticsBenchFires, 0);
  for (auto _ : state) {
    int burning = 0, partBurnt = 0;
    for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n)) {
      if (n->value->IsFireBurning())
        ++burning;
      else if (n->value->mEnergy > 0.0f && n->value->mEnergy < 1.0f)
        ++partBurnt;
    }
    benchmark::DoNotOptimize(burning);
    benchmark::DoNotOptimize(partBurnt);
  }
}
BENCHMARK(BM_PlainWalkOverTheSameFires)->Unit(benchmark::kMicrosecond);

// The game's save path: the block through the archive over a save file, read back with read-ahead as
// the game loads.
void BM_FreeplayBlockSaveAndLoad(benchmark::State& state) {
  StatisticsBenchWorld world(0, kStatisticsBenchMarkers);
  EFreeplay target;
  target.Setup(0);
  for (auto _ : state) {
    {
      Archive out;
      if (!out.OpenWrite("save:bench.sav", nullptr, 0, BLFM_WRITE)) state.SkipWithError("no save file");
      out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
      world.freeplay->SerializeTo(out);
    }
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:bench.sav", &header, &size, BLFM_READ, true)) state.SkipWithError("no save file");
    delete[] header;
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    if (!target.SerializeFrom(in)) state.SkipWithError("the block did not load");
  }
  state.counters["markers"] = target.GetMarkerCount();
  state.counters["bytes"] = static_cast<double>(ReadFile(world.dir.File("save/bench.sav"), "").size());
}
BENCHMARK(BM_FreeplayBlockSaveAndLoad)->Unit(benchmark::kMicrosecond);

// The block's own share of the game's save and load: the save file's opening, its temporary file
// and rename, and the read-ahead happen once per save for the whole world and stay out of the timing.
void BM_FreeplayBlockInsideTheSaveFile(benchmark::State& state) {
  StatisticsBenchWorld world(0, kStatisticsBenchMarkers);
  EFreeplay target;
  target.Setup(0);
  int loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Archive out;
      if (!out.OpenWrite("save:bench.sav", nullptr, 0, BLFM_WRITE)) state.SkipWithError("no save file");
      out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
      state.ResumeTiming();
      world.freeplay->SerializeTo(out);
      state.PauseTiming();
    }
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:bench.sav", &header, &size, BLFM_READ, true)) state.SkipWithError("no save file");
    delete[] header;
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    state.ResumeTiming();
    if (target.SerializeFrom(in)) ++loaded;
  }
  state.counters["markers"] = target.GetMarkerCount();
  state.counters["loaded"] = loaded;
  state.counters["bytes"] = static_cast<double>(ReadFile(world.dir.File("save/bench.sav"), "").size());
}
BENCHMARK(BM_FreeplayBlockInsideTheSaveFile)->Unit(benchmark::kMicrosecond);

void BM_MemoryArchiveWriteAndReadOfTheSameBytes(benchmark::State& state) {
  StatisticsBenchWorld world(0, kStatisticsBenchMarkers);
  {
    Archive out;
    if (!out.OpenWrite("save:bench.sav", nullptr, 0, BLFM_WRITE)) state.SkipWithError("no save file");
    out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    world.freeplay->SerializeTo(out);
  }
  const std::string file = ReadFile(world.dir.File("save/bench.sav"), "");
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  std::vector<uint8_t> back(bytes.size());
  for (auto _ : state) {
    MemoryArchive out;
    out.Write(bytes.data(), static_cast<int>(bytes.size()));
    MemoryArchive in(*out.GetStream());
    in.Read(back.data(), static_cast<int>(back.size()));
    benchmark::DoNotOptimize(back.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_MemoryArchiveWriteAndReadOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
