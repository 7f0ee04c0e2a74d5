// The sound system's cost per drawn frame on the loopback device: a frame of 16.7 ms with 64
// moving 3-D channels and three streams, against a frame with one channel. Each frame moves the
// channels (deferred), mixes the frame's samples and runs the sound system's update (stream
// refill, listener commit, the player's channels), as the game's frame does; the update alone
// is measured apart from the mixing, which a real device does on its own thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/amixer.h"
#include "audio/asc.h"
#include "audio/astream.h"
#include "audio/audio.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/files.h"

namespace {

constexpr int kRate = 22050;
// Samples per channel: 368 / 22050 s is 16.69 ms. The output buffer holds twice as many floats,
// for stereo.
constexpr int kFrameSamples = 368;  // 16.7 ms

// Builds a 16-bit PCM WAV file in memory from a sine. The second channel runs one sample ahead of
// the first, and the amplitude of 8000 stays well inside the 16-bit range.
std::string Wav(int frames, int channels, double frequency) {
  auto u32 = [](uint32_t v) {
    std::string s(4, '\0');
    // Lowest byte first, as RIFF wants, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  std::string data;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data += u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * frequency * (i + c) / kRate))));
  const std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(kRate) + u32(kRate * channels * 2) +
                          u16(static_cast<uint16_t>(channels * 2)) + u16(16);
  // The size in the RIFF header covers this whole body, form type and chunk headers included: one
  // second of mono is 44100 data bytes and a body of 44136.
  const std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class Scene {
 public:
  // The files must be written and the loopback device running before a channel or stream is made
  // from them.
  Scene(int channels, int streams) {
    RegisterAll();
    cvar::s_debuglevel().SetInt(0);
    BLFileSystem::GetInstance();
    mLocal = std::make_unique<FSDeviceLocal>();
    WriteFile(mDir.File("loop.wav"), Wav(kRate, 1, 440.0));
    WriteFile(mDir.File("music.wav"), Wav(20 * kRate, 2, 220.0));
    Audio::InitializeLoopback(kRate);
    AHelper* helper = AHelper::GetExisting();
    for (int i = 0; i < channels; ++i)
      mHandles.push_back(helper->PlaySample3D(BLWString(mDir.File("loop.wav").c_str()), 100.0f * i, 0.0f, 0.0f, true));
    for (int i = 0; i < streams; ++i) {
      AStream* stream = AManager::GetExisting()->CreateStream(BLWString(mDir.File("music.wav").c_str()), ASC_VOLUME);
      // A stream that could not be made is left out, so the scene then runs with fewer.
      if (stream == nullptr) continue;
      stream->SetVolume(-600 * i);
      stream->Play(true);
    }
    mOut.resize(kFrameSamples * 2);
  }
  ~Scene() {
    // Sound goes first, while the file system its streams read from still exists. The local device
    // is reset by hand because members would otherwise die only after BLFileSystem::Destroy. The
    // temporary directory, declared first, goes last.
    DestroyAudio();
    mLocal.reset();
    BLFileSystem::Destroy();
  }

  void Move(int frame) {
    AHelper* helper = AHelper::GetExisting();
    for (size_t i = 0; i < mHandles.size(); ++i) {
      // Channels circle the origin at radius 2000, one radian apart. A frame turns them by 0.01
      // radian, about 20 units, so every position really changes.
      const float angle = 0.01f * static_cast<float>(frame) + static_cast<float>(i);
      helper->SetSamplePosition(mHandles[i], 2000.0f * std::cos(angle), 2000.0f * std::sin(angle), 0.0f, false);
    }
  }
  void Mix() { AMixer::GetExisting()->Render(mOut.data(), kFrameSamples); }
  // Counts the channels started, without the streams.
  size_t Playing() const { return mHandles.size(); }

 private:
  TempDir mDir;
  std::unique_ptr<FSDeviceLocal> mLocal;
  std::vector<int> mHandles;
  std::vector<float> mOut;
};

// The scene is built before the timed loop, so file writing and device setup stay out of the
// figures. The library may call this several times to settle the iteration count, so a scene must
// be able to follow another in the same process.
void Frame(benchmark::State& state, int channels, int streams, bool mix) {
  Scene scene(channels, streams);
  int frame = 0;
  for (auto _ : state) {
    scene.Move(frame++);
    if (mix) scene.Mix();
    Audio::Update();
  }
  state.counters["channels"] = static_cast<double>(scene.Playing());
}

void BM_Frame64Channels3Streams(benchmark::State& state) { Frame(state, 64, 3, true); }
void BM_FrameOneChannel(benchmark::State& state) { Frame(state, 1, 0, true); }
void BM_Update64Channels3Streams(benchmark::State& state) { Frame(state, 64, 3, false); }
void BM_UpdateOneChannel(benchmark::State& state) { Frame(state, 1, 0, false); }

BENCHMARK(BM_Frame64Channels3Streams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOneChannel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update64Channels3Streams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateOneChannel)->Unit(benchmark::kMicrosecond);

}  // namespace
