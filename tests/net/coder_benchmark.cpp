// The payload coder on host-like batches of 2 to 64 KB (object states: ids,
// positions that change a little, small counters, flags), through the path the
// host and the clients take (a memory archive compressed and decompressed),
// beside zlib at level 1 and memcpy on the same bytes. Bytes are those of the
// plain batch; "ratio" is coded size / plain size.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "engine/math/visvector.h"
#include "net/nethuffmancoder.h"

namespace {

// A batch as the host writes it: events of a few bytes, then object states.
std::vector<uint8_t> HostBatch(int bytes) {
  MemoryArchive archive;
  uint32_t x = 12345;
  auto next = [&x] {
    x = x * 214013u + 2531011u;
    return (x >> 16) & 0x7FFF;
  };
  int object = 0;
  while (archive.GetSize() / 8 < bytes) {
    if (next() % 8 == 0) {
      // An event: its type, an object id, a small value.
      archive.Write(static_cast<unsigned char>(next() % 101));
      archive.Write(1000 + static_cast<int>(next() % 300));
      archive.Write(static_cast<short>(next() % 50));
    } else {
      // An object's state: id, position near its place, heading, flags.
      ++object;
      archive.Write(1000 + object % 300);
      const float base = static_cast<float>(object % 300) * 25.0f;
      archive.Write(VisVector_cl(base + static_cast<float>(next() % 100) * 0.01f, base * 0.5f, 0.0f));
      archive.Write(static_cast<float>(next() % 360));
      archive.Write(static_cast<unsigned char>(next() % 4));
      archive.Write((next() & 1) != 0);
    }
  }
  std::vector<uint8_t> out(static_cast<size_t>((archive.GetSize() + 7) / 8));
  archive.GetData(out.data());
  out.resize(static_cast<size_t>(bytes));
  return out;
}

NetHuffmanCoder& Coder() {
  static NetHuffmanCoder coder;
  return coder;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int kb : {2, 8, 16, 64}) b->Arg(kb * 1024);
}

void HuffmanEncode(benchmark::State& state) {
  Coder();
  const std::vector<uint8_t> batch = HostBatch(static_cast<int>(state.range(0)));
  MemoryArchive plain;
  plain.SetData(batch.data(), static_cast<int>(batch.size() * 8));
  int coded = 0;
  for (auto _ : state) {
    MemoryArchive archive(*plain.GetStream());
    if (!archive.Compress()) state.SkipWithError("compress failed");
    coded = archive.GetSize();
    benchmark::DoNotOptimize(coded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
  state.counters["ratio"] = static_cast<double>(coded) / 8.0 / static_cast<double>(batch.size());
}
BENCHMARK(HuffmanEncode)->Apply(Sizes);

void HuffmanDecode(benchmark::State& state) {
  Coder();
  const std::vector<uint8_t> batch = HostBatch(static_cast<int>(state.range(0)));
  MemoryArchive plain;
  plain.SetData(batch.data(), static_cast<int>(batch.size() * 8));
  MemoryArchive coded(*plain.GetStream());
  coded.Compress();
  for (auto _ : state) {
    MemoryArchive archive(*coded.GetStream());
    if (!archive.Decompress() || archive.GetSize() != plain.GetSize()) state.SkipWithError("decompress failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
  state.counters["ratio"] = static_cast<double>(coded.GetSize()) / 8.0 / static_cast<double>(batch.size());
}
BENCHMARK(HuffmanDecode)->Apply(Sizes);

void ZlibLevel1Compress(benchmark::State& state) {
  const std::vector<uint8_t> batch = HostBatch(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out(compressBound(batch.size()));
  uLongf size = 0;
  for (auto _ : state) {
    size = out.size();
    compress2(out.data(), &size, batch.data(), batch.size(), 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
  state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(batch.size());
}
BENCHMARK(ZlibLevel1Compress)->Apply(Sizes);

void ZlibLevel1Uncompress(benchmark::State& state) {
  const std::vector<uint8_t> batch = HostBatch(static_cast<int>(state.range(0)));
  std::vector<uint8_t> packed(compressBound(batch.size()));
  uLongf packedSize = packed.size();
  compress2(packed.data(), &packedSize, batch.data(), batch.size(), 1);
  std::vector<uint8_t> out(batch.size());
  for (auto _ : state) {
    uLongf size = out.size();
    uncompress(out.data(), &size, packed.data(), packedSize);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
  state.counters["ratio"] = static_cast<double>(packedSize) / static_cast<double>(batch.size());
}
BENCHMARK(ZlibLevel1Uncompress)->Apply(Sizes);

void Memcpy(benchmark::State& state) {
  const std::vector<uint8_t> batch = HostBatch(static_cast<int>(state.range(0)));
  std::vector<uint8_t> out(batch.size());
  for (auto _ : state) {
    std::memcpy(out.data(), batch.data(), batch.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(Memcpy)->Apply(Sizes);

}  // namespace
