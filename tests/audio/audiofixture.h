#pragma once
// The fixture of the sound tests: the registrations, a data folder of its own behind the
// "local", "base" and "mod" devices, and the sound system on OpenAL's loopback device, which
// mixes exactly what is asked when the test renders it. Helpers write WAV and Ogg files and
// measure what was rendered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "audio/aenvironment.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/amixer.h"
#include "audio/audio.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/filesystem/modfsdevice.h"
#include "tests/support/files.h"
#include "tests/support/oggencoder.h"

namespace audiotest {

// OpenAL's null driver unless the test program asked for another one before.
inline const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

constexpr int kRate = 22050;

// The bytes of a PCM WAV file; extra chunks go between "fmt " and "data".
inline std::string Wav(const std::vector<int16_t>& samples, int channels = 1, int rate = kRate,
                       const std::string& chunksBeforeData = "") {
  auto u32 = [](uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  std::string data;
  for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
  std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
                    u32(static_cast<uint32_t>(rate * channels * 2)) + u16(static_cast<uint16_t>(channels * 2)) +
                    u16(16);
  std::string body =
      "WAVEfmt " + u32(16) + fmt + chunksBeforeData + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// A ramp that tells each frame by its value: frame i has value (i % period) * step.
inline std::vector<int16_t> Ramp(int frames, int period = 1000, int step = 20) {
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) out[static_cast<size_t>(i)] = static_cast<int16_t>((i % period) * step);
  return out;
}

inline std::vector<int16_t> Sine(int frames, double frequency, double amplitude = 0.5, int channels = 1) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out[static_cast<size_t>(i * channels + c)] =
          static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / kRate)));
  return out;
}

inline std::string Ogg(const std::vector<int16_t>& pcm, int channels, int rate = kRate, float quality = 0.3f) {
  return EncodeOggVorbis(pcm.data(), pcm.size() / static_cast<size_t>(channels), channels, rate, quality);
}

inline double Rms(const std::vector<float>& frames, int channel, int channels = 2) {
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(channel); i < frames.size(); i += static_cast<size_t>(channels), ++n)
    sum += static_cast<double>(frames[i]) * frames[i];
  return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace audiotest

// The data folder and its devices, without the sound system.
class AudioFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    cvar::fs_execdir().SetString(dir.Path().c_str());
    cvar::fs_basepath().SetString("base/");
    BLFileSystem::GetInstance();
    mLocal = std::make_unique<FSDeviceLocal>();
    mBase = std::make_unique<FSDeviceBaseFolder>();
    mMod = std::make_unique<ModFSDevice>();
  }

  void TearDown() override {
    mMod.reset();
    mBase.reset();
    mLocal.reset();
    BLFileSystem::Destroy();
  }

  // A file below the data folder ("base/" + name is "base:" and "mod:" + name).
  void Put(const std::string& name, const std::string& bytes) { WriteFile(dir.File("base/" + name), bytes); }
  // The URL of a file below the data folder, on the local device.
  BLWString Local(const std::string& name) { return BLWString(dir.File("base/" + name).c_str()); }

  TempDir dir;

 private:
  std::unique_ptr<FSDeviceLocal> mLocal;
  std::unique_ptr<FSDeviceBaseFolder> mBase;
  std::unique_ptr<ModFSDevice> mMod;
};

// The sound system on the loopback device at 22050 Hz, stereo floats.
class AudioTest : public AudioFilesTest {
 protected:
  void SetUp() override {
    AudioFilesTest::SetUp();
    ASSERT_TRUE(Audio::InitializeLoopback(audiotest::kRate));
  }

  void TearDown() override {
    DestroyAudio();
    AudioFilesTest::TearDown();
  }

  // Renders the seconds (frames of two floats).
  std::vector<float> Render(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * audiotest::kRate));
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    if (frames > 0) AMixer::GetExisting()->Render(out.data(), frames);
    return out;
  }
  std::vector<float> RenderFrames(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    if (frames > 0) AMixer::GetExisting()->Render(out.data(), frames);
    return out;
  }

  AManager& Manager() { return *AManager::GetExisting(); }
  AHelper& Helper() { return *AHelper::GetExisting(); }
};
