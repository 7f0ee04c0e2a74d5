// Saving and loading a world of 2,000 objects through the save stream as the
// game does it (a file archive, every check on), beside the objects' own save
// blocks written alone; the network send of the same objects, resting and
// moving, against the bytes of their save blocks (counters "bytes" and
// "share" of the save blocks' bytes).
#include <benchmark/benchmark.h>

#include <string>

#include "app/registrations/registerall.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr int kObjects = 2000;

struct World {
  World() {
    RegisterAll();
    BLFileSystem::GetInstance();
    static FSDeviceLocal* device = new FSDeviceLocal();
    (void)device;
    gScene = new EScene();
    for (int i = 0; i < kObjects; ++i) {
      auto* object = new EGenericObject(ACTOR_OBJECT);
      object->mID = i + 1;
      object->mPosition.Set(float(i % 100) * 50.0f, float(i / 100) * 50.0f, 0.0f);
      gScene->InsertActor(object, false);
    }
    file = folder.File("world.sav");
  }
  TempDir folder;
  std::string file;
};

World& TheWorld() {
  static World world;
  return world;
}

bool SaveWorld(const std::string& file) {
  Archive out;
  return out.OpenWrite(BLWString(file.c_str()).c_str(), nullptr, 0, BLFM_WRITE) && gScene->SerializeTo(out);
}

void SaveOf2000Objects(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state)
    if (!SaveWorld(world.file)) state.SkipWithError("the save failed");
}
BENCHMARK(SaveOf2000Objects)->Unit(benchmark::kMillisecond);

void LoadOf2000Objects(benchmark::State& state) {
  World& world = TheWorld();
  if (!SaveWorld(world.file)) state.SkipWithError("the save failed");
  for (auto _ : state) {
    Archive in;
    if (!in.OpenRead(BLWString(world.file.c_str()).c_str(), nullptr, nullptr, BLFM_READ, true) ||
        !gScene->SerializeFrom(in))
      state.SkipWithError("the load failed");
  }
  state.counters["objects"] = gScene->mObjects.GetCount();
}
BENCHMARK(LoadOf2000Objects)->Unit(benchmark::kMillisecond);

// The comparison: the 2,000 save blocks alone into a memory stream.
void SaveBlocksAlone(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    MemoryArchive stream;
    stream.SetVersion(280);
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) n->value->SerializeTo(stream);
    benchmark::DoNotOptimize(stream.GetSize());
  }
}
BENCHMARK(SaveBlocksAlone)->Unit(benchmark::kMillisecond);

int64_t SaveBlockBytes() {
  MemoryArchive stream;
  stream.SetVersion(280);
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) n->value->SerializeTo(stream);
  return (stream.GetSize() + 7) / 8;
}

// One network send as the game makes it: every object asked in mode 0, a
// record written only for those that answer.
int64_t Send(MemoryArchive& stream) {
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object->WriteNetUpdate(nullptr, 0) == 0) continue;
    stream.Write(static_cast<int>(object->mID));
    object->WriteNetUpdate(&stream, 1);
    object->ClearNetChanges();
  }
  return (stream.GetSize() + 7) / 8;
}

void WithStateCopies() {
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value->mStateTwin == nullptr) gScene->CreateStateCopy(n->value);
}

void NetworkSendResting(benchmark::State& state) {
  TheWorld();
  WithStateCopies();
  int64_t bytes = 0;
  for (auto _ : state) {
    MemoryArchive stream;
    bytes = Send(stream);
  }
  state.counters["bytes"] = double(bytes);
  state.counters["share"] = double(bytes) / double(SaveBlockBytes());
}
BENCHMARK(NetworkSendResting)->Unit(benchmark::kMicrosecond);

void NetworkSendMoving(benchmark::State& state) {
  TheWorld();
  WithStateCopies();
  int64_t bytes = 0;
  for (auto _ : state) {
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) n->value->mPosition.x += 3.0f;
    MemoryArchive stream;
    bytes = Send(stream);
  }
  state.counters["bytes"] = double(bytes);
  state.counters["share"] = double(bytes) / double(SaveBlockBytes());
}
BENCHMARK(NetworkSendMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
