// Cost of writing and reading 100,000 archive values (a mix of bools, ints,
// floats, shorts and vectors, as the object states of a message carry them).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "baselib/streams/bitstream.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/visvector.h"

namespace {

constexpr int kValues = 100000;

template <class A>
void WriteValues(A& archive) {
  // One turn handles five values, hence the step of 5. kValues has to stay a multiple of 5, or the
  // number of items reported would no longer match the work done.
  for (int i = 0; i < kValues; i += 5) {
    archive.Write((i & 1) != 0);
    archive.Write(i);
    archive.Write(static_cast<float>(i) * 0.5f);
    // Above 32767 the number wraps round in a short, which does not matter here, as just the cost
    // of two bytes is measured.
    archive.Write(static_cast<short>(i));
    archive.Write(VisVector_cl(1.0f, 2.0f, static_cast<float>(i)));
  }
}

// The reads must have the same types in the same order as WriteValues, because the type of the
// argument decides how many bytes are taken. The sum gives the callers a result to hand to
// DoNotOptimize.
template <class A>
int64_t ReadValues(A& archive) {
  int64_t sum = 0;
  bool b;
  int n;
  float f;
  short s;
  VisVector_cl v;
  for (int i = 0; i < kValues; i += 5) {
    archive.Read(b);
    archive.Read(n);
    archive.Read(f);
    archive.Read(s);
    archive.Read(v);
    sum += n + s + (b ? 1 : 0);
  }
  return sum;
}

void BM_MemoryArchiveWrite(benchmark::State& state) {
  for (auto _ : state) {
    // A new archive in each turn makes its growth from empty part of the measured time.
    MemoryArchive archive;
    WriteValues(archive);
    benchmark::DoNotOptimize(archive.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_MemoryArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_MemoryArchiveRead(benchmark::State& state) {
  MemoryArchive archive;
  WriteValues(archive);
  for (auto _ : state) {
    // Going back to the start lets one filled archive serve all turns; without this the second
    // turn would find nothing left to read.
    archive.GetStream()->SetReadPosition(0);
    benchmark::DoNotOptimize(ReadValues(archive));
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_MemoryArchiveRead)->Unit(benchmark::kMillisecond);

// A save file on the local device, removed at the end.
class SaveFile {
 public:
  // The process id in the name keeps two runs at the same time from writing to one file.
  SaveFile() : mPath("/tmp/kv4-archive-bench-" + std::to_string(getpid()) + ".sav") {
    BLFileSystem::GetInstance();
    mDevice = new FSDeviceLocal();
  }
  ~SaveFile() {
    std::remove(mPath.c_str());
    delete mDevice;
  }
  const char* Path() const { return mPath.c_str(); }

 private:
  std::string mPath;
  FSDeviceLocal* mDevice;
};

void BM_FileArchiveWrite(benchmark::State& state) {
  SaveFile file;
  for (auto _ : state) {
    // The archive lives for one turn, so opening and closing the file are measured along with the
    // values.
    Archive archive;
    archive.OpenWrite(file.Path(), nullptr, 0, BLFM_WRITE);
    WriteValues(archive);
    benchmark::DoNotOptimize(archive.GetFileSize());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FileArchiveWrite)->Unit(benchmark::kMillisecond);

// With the whole file read ahead, as the save-game loader reads it.
void BM_FileArchiveRead(benchmark::State& state) {
  SaveFile file;
  {
    // The inner block ends the writing archive before the timed loop opens the same file for
    // reading.
    Archive archive;
    archive.OpenWrite(file.Path(), nullptr, 0, BLFM_WRITE);
    WriteValues(archive);
  }
  for (auto _ : state) {
    Archive archive;
    archive.OpenRead(file.Path(), nullptr, nullptr, BLFM_READ, true);
    benchmark::DoNotOptimize(ReadValues(archive));
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FileArchiveRead)->Unit(benchmark::kMillisecond);

}  // namespace
