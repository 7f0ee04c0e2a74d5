// Ogg Vorbis decoding against real time: ten seconds of stereo music decoded from memory in
// the stream's segments, the path a music stream takes; "realtime" is seconds of sound per
// second of work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/registrations/registerall.h"
#include "audio/adecoderogg.h"
#include "audio/astream.h"
#include "tests/support/oggencoder.h"

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 10.0;

const std::string& Music() {
  static const std::string bytes = [] {
    const int frames = static_cast<int>(kSeconds * kRate);
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kRate;
      pcm[2 * i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 330 * t));
      pcm[2 * i + 1] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * 277 * t) + 3000 * std::sin(2 * M_PI * 440 * t));
    }
    return EncodeOggVorbis(pcm.data(), static_cast<size_t>(frames), 2, kRate, 0.3f);
  }();
  return bytes;
}

void BM_DecodeOggStereo(benchmark::State& state) {
  RegisterAll();
  const std::string& bytes = Music();
  ADecoderOGG decoder(false);
  decoder.OpenMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), u"music.ogg");
  const int segment = AStream::SegmentSize(2, kRate, 16);
  std::vector<uint8_t> out(static_cast<size_t>(segment));
  for (auto _ : state) {
    decoder.Reset();
    while (decoder.Read(segment, out.data()) > 0) {
    }
  }
  state.counters["realtime"] =
      benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DecodeOggStereo)->Unit(benchmark::kMillisecond);

}  // namespace
