// The server list's records: 1,024 answers added in one frame and then a change of the sort key,
// against making the same 1,024 records and one stable sort of them in the same run (what a list
// that collected the frame's answers and sorted once would do).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Gui/serverlistrecords.h"

namespace {

constexpr int kAnswers = 1024;

// The fixed seed gives the same records on every run, so timings can be compared.
std::vector<ServerListRecord> MakeAnswers() {
  std::vector<ServerListRecord> answers;
  unsigned seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps without harm. The low eight bits are dropped because they repeat
    // soonest in a generator of this kind; what remains lies in 0 to 65535.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffff;
  };
  for (int i = 0; i < kAnswers; ++i) {
    ServerListRecord r;
    // Different for every i, so each answer adds a record and none updates one: i = 600 gives
    // 10.2.100.7.
    r.address = "10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".7";
    r.name = BLString::Printf("Server %04u of the evening", next() % 10000).ToWide();
    r.players = BLWString(u"Anna, Ben, Cleo");
    r.nation = BLWString(u"de");
    r.ping = static_cast<int>(next() % 400);
    r.maxPlayers = 2 + static_cast<int>(next() % 3);
    r.numPlayers = static_cast<int>(next() % (r.maxPlayers + 1));
    r.locked = next() % 4 == 0;
    r.gameMode = 3 + static_cast<int>(next() % 2);
    r.running = next() % 8 == 0;
    answers.push_back(r);
  }
  return answers;
}

// Built on the first call, which both benchmarks make before their timed loop, so making the
// answers is not measured.
const std::vector<ServerListRecord>& Answers() {
  static const std::vector<ServerListRecord> answers = MakeAnswers();
  return answers;
}

void BM_ServerListAddsAFrameOfAnswersAndSortsByName(benchmark::State& state) {
  const std::vector<ServerListRecord>& answers = Answers();
  for (auto _ : state) {
    // The key order is shared by all record lists. Without the reset, name would already be in
    // front from the second pass on and the change of key would be lost.
    ServerListRecords::ResetSortOrder();
    ServerListRecords records;
    for (const ServerListRecord& answer : answers) records.AddOrUpdate(answer, 1.0, true);
    if (ServerListRecords::MoveKeyToFront(ServerListRecords::kName)) records.Sort();
    // Reading a record also makes servers that still wait join the list, so their cost is counted.
    benchmark::DoNotOptimize(records.Get(0));
  }
  ServerListRecords::ResetSortOrder();
}
BENCHMARK(BM_ServerListAddsAFrameOfAnswersAndSortsByName)->Unit(benchmark::kMicrosecond);

void BM_StableSortOfTheSameRecords(benchmark::State& state) {
  const std::vector<ServerListRecord>& answers = Answers();
  for (auto _ : state) {
    ServerListRecords::ResetSortOrder();
    ServerListRecords::MoveKeyToFront(ServerListRecords::kName);
    // Pointers, so the sort moves no whole records, while the allocation of each one is part of
    // the time.
    std::vector<std::unique_ptr<ServerListRecord>> records;
    records.reserve(answers.size());
    for (const ServerListRecord& answer : answers) records.push_back(std::make_unique<ServerListRecord>(answer));
    std::stable_sort(records.begin(), records.end(),
                     [](const std::unique_ptr<ServerListRecord>& a, const std::unique_ptr<ServerListRecord>& b) {
                       return ServerListRecords::Compare(*a, *b) < 0;
                     });
    benchmark::DoNotOptimize(records.front().get());
  }
  ServerListRecords::ResetSortOrder();
}
BENCHMARK(BM_StableSortOfTheSameRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
