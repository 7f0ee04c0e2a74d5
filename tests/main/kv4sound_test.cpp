// Runs the program headless with sound and input: the start-up and shutdown lines of both, a
// sample played on OpenAL's null device and heard on its wave-file device, no device at all,
// and the input console commands with the application's default bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/main/kv4fixture.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"

namespace {

// The frames of a WAV file's first channel as floats (16-bit integer or 32-bit float data).
std::vector<float> FirstChannel(const std::string& wav) {
  std::vector<float> out;
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0) return out;
  auto u16 = [&](size_t i) {
    return static_cast<unsigned>(static_cast<uint8_t>(wav[i]) | (static_cast<uint8_t>(wav[i + 1]) << 8));
  };
  auto u32 = [&](size_t i) { return u16(i) | (u16(i + 2) << 16); };
  int channels = 0, bits = 0;
  bool floating = false;
  for (size_t i = 12; i + 8 <= wav.size();) {
    const std::string id = wav.substr(i, 4);
    const size_t size = u32(i + 4);
    if (id == "fmt ") {
      const unsigned tag = u16(i + 8);
      channels = static_cast<int>(u16(i + 10));
      bits = static_cast<int>(u16(i + 22));
      floating = tag == 3 || (tag == 0xFFFE && size >= 40 && u16(i + 8 + 24) == 3);
    } else if (id == "data" && channels > 0) {
      const size_t frame = static_cast<size_t>(channels * bits / 8);
      const size_t end = std::min(wav.size(), i + 8 + size);
      for (size_t p = i + 8; p + frame <= end; p += frame) {
        if (floating && bits == 32) {
          float v;
          std::memcpy(&v, wav.data() + p, 4);
          out.push_back(v);
        } else if (bits == 16) {
          out.push_back(static_cast<float>(static_cast<int16_t>(u16(p))) / 32768.0f);
        }
      }
      break;
    }
    i += 8 + size + (size & 1);
  }
  return out;
}

// The index of the first frame louder than silence, or the size when there is none.
size_t FirstSound(const std::vector<float>& frames) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (std::fabs(frames[i]) > 1e-4f) return i;
  return frames.size();
}

// The best normalised correlation of the sample with the recording, over its first half second,
// at the offsets within 50 ms of where the recording's sound begins (the recording is silent
// before the sample is played).
double BestCorrelation(const std::vector<float>& recording, const std::vector<float>& sample) {
  const size_t window = std::min<size_t>(sample.size(), 11025);
  const size_t onset = FirstSound(recording) >= FirstSound(sample) ? FirstSound(recording) - FirstSound(sample) : 0;
  const size_t from = onset > 2205 ? onset - 2205 : 0;
  double best = 0.0;
  for (size_t offset = from; offset <= onset + 2205 && offset + window <= recording.size(); ++offset) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < window; ++i) {
      xy += recording[offset + i] * sample[i];
      xx += recording[offset + i] * recording[offset + i];
      yy += sample[i] * sample[i];
    }
    if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
  }
  return best;
}

class Kv4SoundTest : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
    ASSERT_TRUE(LinkBundledBase(dir.File("base")));
  }

  // Runs the program with the environment and the shell commands that feed its input.
  std::string RunWith(const std::string& environment, const std::string& feed, int* code) {
    const std::string command =
        "cd '" + dir.Path() + "' && (" + feed + ") | (" +
        CommandIn(dir.Path(), environment + " KV4_VIDEO=null timeout 60 ./kv4 -game > output.txt 2>&1") + ")";
    const int status = std::system(command.c_str());
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ReadFile(dir.File("output.txt"));
  }
  // The shell loop of a feed that waits (60 s at the most) until the program has printed the
  // line on its own.
  static std::string UntilAnswered(const std::string& line) {
    return "for i in $(seq 600); do grep -qx '" + line + "' output.txt 2>/dev/null && break; sleep 0.1; done";
  }
};

}  // namespace

TEST_F(Kv4SoundTest, SoundAndInputStartAndTheirCommandsAnswer) {
  int code = -1;
  const std::string out =
      Run("playsample base:Audio/Ambient/fire01.wav\ndevices\ncontrols 0\nbind Forward Keyboard0.F11\nbind\n"
          "unbind Forward\nset s_mousespeed 101\nquit\n",
          &code);
  EXPECT_EQ(code, 0) << out;
  for (const char* line :
       {"Init Input...", "Init Audio...", "Input devices:", "0: Keyboard (", "1: Mouse (11 controls)",
        "Controls available on device \"Keyboard\":", "Keyboard0.F11:\t\"F11\"", "Forward: Keyboard0.F11",
        "Forward unbound", "s_mousespeed: valid range 1..100",
        // the game's bindings, which take the place of the application's defaults
        "ui.SaveGame: Keyboard0.F5", "ui.SwitchMenu: Keyboard0.Escape", "ui.LeftClick: Mouse0.Button0"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("ADecoder"), std::string::npos) << out;
  const size_t audio = out.find("Destroy Audio...");
  const size_t input = out.find("Destroy Input...");
  ASSERT_NE(audio, std::string::npos) << out;
  ASSERT_NE(input, std::string::npos) << out;
  EXPECT_LT(audio, input);
}

TEST_F(Kv4SoundTest, TheWaveDeviceHearsThePlayedSample) {
  const std::string wav = dir.File("out.wav");
  WriteFile(dir.File("alsoft.conf"), "[general]\ndrivers=wave\n[wave]\nfile=" + wav + "\n");
  // The main menu's theme stays silent, so that the recording holds the sample alone.
  Configure("<var name='a_musicvolume' value='0'/>\n");
  int code = -1;
  // The sample is played once the program has answered a first line.
  const std::string out = RunWith("ALSOFT_CONF=alsoft.conf ALSOFT_DRIVERS=wave",
                                  "echo 'echo up and running'; " + UntilAnswered("up and running") +
                                      "; echo 'playsample base:Audio/Ambient/fire01.wav'; sleep 3; echo quit",
                                  &code);
  EXPECT_EQ(code, 0) << out;
  const std::vector<float> recording = FirstChannel(ReadFile(wav));
  const std::vector<float> sample = FirstChannel(ReadFile(SourcePath("data/base/Audio/Ambient/fire01.wav")));
  ASSERT_GT(recording.size(), 22050u) << out;
  ASSERT_GT(sample.size(), 22050u);
  EXPECT_GT(BestCorrelation(recording, sample), 0.95);
}

TEST_F(Kv4SoundTest, TheTinyMapsAmbientSoundLoads) {
  int code = -1;
  const std::string out = Run("quitgame\nstartgame tiny\nsceneinfo\nquit\n", &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("houses:1"), std::string::npos) << out;  // the map is loaded
  const std::string log = Log();
  for (const char* failure : {"Could not open", "failed to open", "failed to decode", "Couldnt reference sound"})
    EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log;
}

TEST_F(Kv4SoundTest, WithoutASoundDeviceTheGameRunsOn) {
  int code = -1;
  const std::string out =
      RunWith("ALSOFT_DRIVERS=none",
              "echo 'playsample base:Audio/Ambient/fire01.wav'; echo 'echo still here'; echo quit", &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("\nno sound device: sound is off\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Audio::Initialize() failed"), std::string::npos) << out;
  EXPECT_NE(out.find("still here"), std::string::npos) << out;
  EXPECT_NE(out.find("Destroy Audio..."), std::string::npos) << out;
}

TEST_F(Kv4SoundTest, AHeadlessRunWithoutASoundCardPrintsOnlyItsOwnLines) {
  // OpenAL tries ALSA, which finds no such card and says so in its own lines.
  int code = -1;
  const std::string out =
      RunWith("ALSOFT_DRIVERS=alsa ALSA_CARD=nosuchcard",
              "echo quitgame; echo 'startgame tiny'; echo 'playsample base:Audio/Ambient/fire01.wav'; "
              "echo quit",
              &code);
  EXPECT_EQ(code, 0) << out;
  for (const char* prefix : {"ALSA lib", "AL lib", "SDL", "MESA", "libEGL", "libGL", "[mp", "[NULL @"})
    EXPECT_EQ(out.find(prefix), std::string::npos) << prefix << "\n" << out;
  EXPECT_NE(out.find("\nno sound device: sound is off\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nplaysample base:Audio/Ambient/fire01.wav\nno sound device: sound is off\n"), std::string::npos)
      << out;
  // The library's lines are in the log, not lost.
  EXPECT_NE(Log().find("ALSA lib: "), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Couldnt reference sound"), std::string::npos) << Log();
}
