// A client reading its host's batch of 1,200 events (forces on objects, sound stops and
// removals, none of whose objects exist here, so little beyond the read is carried out) with
// ReadMPEventBatch, beside plain MemoryArchive reads of the same fields from the same bits:
// the batch reader may take at most 2 times the plain reads.
#include <benchmark/benchmark.h>

#include <memory>

#include "Game/game.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpeventfactory.h"
#include "multiplayer/mpmadeevents.h"
#include "tests/Game/headlessgame.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/mpphysicsevent.h"
#include "world/mpremoveobjectevent.h"

namespace {

constexpr int kRounds = 400;  // three events each

struct Client : HeadlessGame {
  Client() : HeadlessGame(false) {
    gGame->SetGameMode(VI3::Game::kClientMatch);
    // The world asks the game which side it is, as the program links them.
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return static_cast<int>(gGame->GetGameMode()); };
    link.isClientMode = [](int mode) { return VI3::Game::IsClientMode(mode); };
    for (int i = 0; i < kRounds; ++i) {
      MPApplyForceEvent force(100000 + i);
      force.mForce = VisVector_cl(static_cast<float>(i), 2.0f, 3.0f);
      MPStopSampleEvent stop;
      stop.mHandle = 2 * i + 2;
      MPRemoveObjectEvent remove(200000 + i);
      for (MPEvent* event : {static_cast<MPEvent*>(&force), static_cast<MPEvent*>(&stop),
                             static_cast<MPEvent*>(&remove)}) {
        recorded.Write(event->GetType());
        event->Write(recorded);
      }
    }
  }
  ~Client() {
    GetSceneLink() = SceneLink();
  }
  MemoryArchive Batch() { return MemoryArchive(*recorded.GetStream()); }
  MemoryArchive recorded;
};

void BM_PlainReads(benchmark::State& state) {
  Client client;
  int64_t events = 0;
  for (auto _ : state) {
    MemoryArchive batch = client.Batch();
    int type = 0, id = 0, sum = 0;
    float x = 0, y = 0, z = 0;
    events = 0;
    while (batch.Read(type) != 0) {
      if (type == MPApplyForceEvent::kType) {
        if (batch.Read(id) == 0 || batch.Read(x) == 0 || batch.Read(y) == 0 || batch.Read(z) == 0) break;
      } else if (batch.Read(id) == 0) {
        break;
      }
      sum += id + static_cast<int>(x);
      ++events;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_PlainReads)->Unit(benchmark::kMicrosecond);

void BM_ReadMPEventBatch(benchmark::State& state) {
  Client client;
  mpevents::BatchResult result;
  for (auto _ : state) {
    MemoryArchive batch = client.Batch();
    result = mpevents::ReadMPEventBatch(batch, MPEvent::kHost);
    benchmark::DoNotOptimize(result.executed);
  }
  state.counters["events"] = result.executed;
  state.counters["malformed"] = result.malformed ? 1 : 0;
}
BENCHMARK(BM_ReadMPEventBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
