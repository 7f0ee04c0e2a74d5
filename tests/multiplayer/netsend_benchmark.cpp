// The host's object-state send of 2,000 moving objects beside the world's own network-record
// pass over the same objects (every object writes its record into the batch, no budget, no
// order): the send may take at most 1.2 times the pass. Both move every object first.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/game.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/threads/timermanager.h"
#include "tests/Game/headlessgame.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr int kObjects = 2000;

struct World : HeadlessGame {
  World() {
    for (int i = 0; i < kObjects; ++i) {
      auto* object = static_cast<EGenericObject*>(gScene->AddActor(new EGenericObject(ACTOR_OBJECT), false));
      object->SetPosition(VisVector_cl(static_cast<float>(i % 100) * 50.0f, static_cast<float>(i / 100) * 50.0f, 0.0f));
      objects.push_back(object);
    }
    // The host's match: every actor gets the state copy its records are measured against.
    gGame->SetGameMode(VI3::Game::kHostMatch9);
  }
  ~World() {
  }
  void Move(int round) {
    const float dx = static_cast<float>(round % 7) + 1.0f;
    for (EGenericObject* object : objects) {
      VisVector_cl p = object->mPosition;
      p.x += dx;
      object->SetPosition(p);
    }
  }
  std::vector<EGenericObject*> objects;
};

void BM_NetworkRecordPass(benchmark::State& state) {
  World world;
  int round = 0;
  int64_t bits = 0;
  for (auto _ : state) {
    world.Move(++round);
    MemoryArchive batch;
    for (EGenericObject* object : world.objects) {
      if (object->WriteNetUpdate(nullptr, 0) == 0) continue;
      MemoryArchive scratch;
      object->WriteNetUpdate(&scratch, 1);
      if (scratch.GetSize() == 0) continue;
      batch.Write(static_cast<int>(object->mID));
      batch.AppendStream(&scratch);
      object->OnNetUpdateSent();
    }
    bits = batch.GetSize();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["objects"] = kObjects;
  state.counters["bits"] = static_cast<double>(bits);
}
BENCHMARK(BM_NetworkRecordPass)->Unit(benchmark::kMicrosecond);

void BM_HostObjectStates(benchmark::State& state) {
  World world;
  int round = 0;
  int64_t bits = 0;
  for (auto _ : state) {
    world.Move(++round);
    MemoryArchive batch;
    gGame->WriteObjectStates(batch, int64_t{1} << 40);
    bits = batch.GetSize();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["objects"] = kObjects;
  state.counters["bits"] = static_cast<double>(bits);
}
BENCHMARK(BM_HostObjectStates)->Unit(benchmark::kMicrosecond);

}  // namespace
