/*
 * Drives MicrophoneMixer through fake mixer and capture devices, so volume, source selection and
 * level measuring run without sound hardware. A test fills two plain state structs, calls the
 * mixer and reads back what reached the devices; the fakes hold references to those structs, while
 * the mixer owns the fakes. Measuring also depends on state outside the mixer: the space key, the
 * voice volume variable and, in one test, the time source. These are set beforehand and put back
 * afterwards, because they outlive a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/registerall.h"
#include "audio/microphonedevices.h"
#include "audio/microphonemixer.h"
#include "engine/input/visinput.h"
#include "platform/clock.h"
#include "tests/support/recordingconsole.h"

namespace {

struct MixerState {
  bool opened = false;
  int opens = 0;
  bool captureOn = false;
  long minimum = 0, maximum = 63;
  // Starts outside the range 0 to 63, so a test can tell that no volume was written.
  long volume = -1;
  std::vector<std::string> names;
  std::vector<bool> selected;
  bool single = true;
};

class FakeMixer : public MicrophoneMixerDevice {
 public:
  explicit FakeMixer(MixerState& state) : s(state) {}
  bool Open() override {
    ++s.opens;
    return s.opened = true;
  }
  void Close() override { s.opened = false; }
  bool SetCaptureSwitch(bool on) override {
    s.captureOn = on;
    return true;
  }
  bool GetCaptureVolumeRange(long& minimum, long& maximum) override {
    minimum = s.minimum;
    maximum = s.maximum;
    return true;
  }
  bool SetCaptureVolume(long value) override {
    s.volume = value;
    return true;
  }
  bool GetSources(std::vector<std::string>& names, std::vector<bool>& selected, bool& single) override {
    names = s.names;
    selected = s.selected;
    single = s.single;
    return !names.empty();
  }
  bool SetSources(const std::vector<bool>& selected) override {
    s.selected = selected;
    return true;
  }
  MixerState& s;
};

struct CaptureState {
  std::vector<uint8_t> bytes;  // what the microphone hears
  size_t position = 0;
  int perRead = 4000;
  bool openFails = false;
  // Closes that still have to fail before one succeeds.
  int closeFailures = 0;
  int closes = 0;
};

class FakeCapture : public MicrophoneCapture {
 public:
  explicit FakeCapture(CaptureState& state) : s(state) {}
  bool Open(int, int) override { return !s.openFails; }
  bool Start() override { return true; }
  // Gives at most perRead bytes a call. Once the bytes are used up it returns 0, as a silent
  // device would, not an error.
  int Read(uint8_t* out, int max) override {
    int n = 0;
    while (n < max && n < s.perRead && s.position < s.bytes.size()) out[n++] = s.bytes[s.position++];
    return n;
  }
  void Stop() override {}
  bool Close() override {
    ++s.closes;
    // The count drops with every call: with 2 set, two closes fail and the third succeeds.
    return s.closeFailures-- <= 0;
  }
  CaptureState& s;
};

int gProgressCalls = 0;
// At -1 the rising call count never matches, so the key stays down.
int gReleaseAfter = -1;
void Progress(float) {
  if (++gProgressCalls == gReleaseAfter) VisInput_cl::SetKeyDown(0x20, false);
}

class MicrophoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    cvar::z4_voicevolume().SetFloat(-1.0f);
    mixer = std::make_unique<MicrophoneMixer>();
    mixer->SetDevices(std::make_unique<FakeMixer>(mixerState), std::make_unique<FakeCapture>(captureState));
    // MeasureLevel fails when this key is let go early, so it is already down when a test begins.
    VisInput_cl::SetKeyDown(0x20, true);
    gProgressCalls = 0;
    gReleaseAfter = -1;
  }
  void TearDown() override {
    VisInput_cl::SetKeyDown(0x20, false);
    cvar::z4_voicevolume().SetFloat(-1.0f);
  }

  // A recording of the length with a peak and a number of clipped bytes; silence is 128.
  static std::vector<uint8_t> Recording(size_t length, uint8_t peak, size_t clipped = 0) {
    std::vector<uint8_t> bytes(length, 128);
    bytes[length / 2] = peak;
    // Clipped bytes lie 7 apart and wrap at the length. For 1103 of them in 55125 bytes the last
    // is at 7714, well before the peak at 27562, so none coincide.
    for (size_t i = 0; i < clipped; ++i) bytes[i * 7 % length] = 255;
    return bytes;
  }

  // Both states are declared before the mixer and so destroyed after it; the fakes it owns refer
  // to them.
  MixerState mixerState;
  CaptureState captureState;
  std::unique_ptr<MicrophoneMixer> mixer;
};

}  // namespace

TEST_F(MicrophoneTest, TheVolumeIsClampedAndSpreadOverTheLinesRange) {
  RecordingConsole console;
  mixer->SetVolume(1.7f);
  EXPECT_EQ(mixerState.volume, 63);
  EXPECT_TRUE(console.Printed("Setting Mic-Volume 1.00")) << console.All();
  mixerState.minimum = 10;
  mixerState.maximum = 110;
  // Halfway between 10 and 110 is 10 + 0.5 * 100 = 60; a range that starts above zero shows that
  // the minimum is added.
  mixer->SetVolume(0.5f);
  EXPECT_EQ(mixerState.volume, 60);
  mixer->SetVolume(-2.0f);
  EXPECT_EQ(mixerState.volume, 10);
  EXPECT_FALSE(mixerState.opened);  // every operation closes the mixer again
  mixer->Unmute();
  EXPECT_TRUE(mixerState.captureOn);
}

TEST_F(MicrophoneTest, OnlySourcesNamedExactlyAsTheMicrophoneAreSelected) {
  // In order: an exact name replaces the old choice, a name with a suffix changes nothing, the
  // first of two matches wins on a single-choice line, and a line with multiple choice keeps its
  // other sources.
  struct Case {
    std::vector<std::string> names;
    bool single;
    std::vector<bool> before, after;
  } cases[] = {
      {{"Line", "Mikrofon", "CD"}, true, {true, false, false}, {false, true, false}},
      {{"Line", "Microphone2", "CD"}, true, {true, false, false}, {true, false, false}},
      {{"Mic", "Line", "Microphone"}, true, {false, true, false}, {true, false, false}},
      {{"Line", "Mic", "CD"}, false, {true, false, true}, {true, true, true}},
  };
  for (const Case& c : cases) {
    mixerState.names = c.names;
    mixerState.selected = c.before;
    mixerState.single = c.single;
    mixer->SelectMicrophone();
    EXPECT_EQ(mixerState.selected, c.after) << c.names[1];
  }
}

TEST_F(MicrophoneTest, TheRecordingsPeakSetsTheVolume) {
  // Without clipping the volume is 100 / peak, as 100 / 160 = 0.625. The last case has just over
  // 2% clipped bytes and gives 0.39, which the tolerance separates from 100 / 255 = 0.392.
  const struct {
    uint8_t peak;
    size_t clipped;
    float volume;
  } cases[] = {{200, 0, 0.5f}, {160, 0, 0.625f}, {128, 0, 0.78125f}, {255, 1103, 0.39f}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = Recording(55125, c.peak, c.clipped);
    EXPECT_NEAR(MicrophoneMixer::VolumeForRecording(bytes.data(), static_cast<int>(bytes.size())), c.volume, 0.001)
        << int(c.peak);
  }
  captureState.bytes = Recording(5 * MicrophoneMixer::kRate, 160);
  EXPECT_TRUE(mixer->MeasureLevel(5, Progress));
  EXPECT_NEAR(cvar::z4_voicevolume().GetFloat(), 0.625f, 0.0001);
  // The fraction is cut off: 0.625 * 63 = 39.375 gives 39.
  EXPECT_EQ(mixerState.volume, static_cast<long>(0.625f * 63));
  EXPECT_GT(gProgressCalls, 0);
}

TEST_F(MicrophoneTest, LettingGoOfSpaceEarlyKeepsTheOldVolume) {
  cvar::z4_voicevolume().SetFloat(0.4f);
  captureState.bytes = Recording(5 * MicrophoneMixer::kRate, 160);
  // Small reads make the recording last beyond the third progress call, where the key is let go.
  captureState.perRead = 1000;
  gReleaseAfter = 3;
  EXPECT_FALSE(mixer->MeasureLevel(5, Progress));
  EXPECT_FLOAT_EQ(cvar::z4_voicevolume().GetFloat(), 0.4f);
  EXPECT_EQ(mixerState.volume, -1);
}

platform::ManualTimeSource* gClock = nullptr;
// Each progress call moves the clock by a second, so the wait ends after seconds + 1.
void Tick(float) { gClock->AdvanceSeconds(1.0); }

TEST_F(MicrophoneTest, OnlyCapturedBytesCountAndNoneFails) {
  platform::ManualTimeSource clock(0);
  gClock = &clock;
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  // Two seconds of sound with 2% clipped, then the device falls silent.
  const size_t length = 2 * MicrophoneMixer::kRate;
  // Spread over the five seconds asked for, the clipped share would be 0.8%; 0.39 comes out
  // because the share is taken of the two seconds captured.
  captureState.bytes = Recording(length, 255, length / 50);
  captureState.perRead = static_cast<int>(length);
  EXPECT_TRUE(mixer->MeasureLevel(5, Tick));
  EXPECT_NEAR(cvar::z4_voicevolume().GetFloat(), 0.39f, 0.0005);

  captureState.bytes.clear();
  captureState.position = 0;
  RecordingConsole console;
  // The first measure left 0.39 here, so a different value shows that the failed one writes
  // nothing.
  cvar::z4_voicevolume().SetFloat(0.3f);
  EXPECT_FALSE(mixer->MeasureLevel(5, Tick));
  EXPECT_FLOAT_EQ(cvar::z4_voicevolume().GetFloat(), 0.3f);
  EXPECT_TRUE(console.Mentions("nothing was recorded")) << console.All();
  // The clock is a local, so the old source must be back before the test returns.
  platform::SetTimeSource(previous);
}

TEST_F(MicrophoneTest, AFailingDeviceFailsTheMeasureAndItsCloseIsTriedABoundedNumberOfTimes) {
  RecordingConsole console;
  captureState.openFails = true;
  EXPECT_FALSE(mixer->MeasureLevel(5, nullptr));
  EXPECT_TRUE(console.Mentions("There was an error opening the preferred Digital Audio In device!")) << console.All();
  captureState.openFails = false;
  captureState.bytes = Recording(MicrophoneMixer::kRate, 160);
  // More failures than the mixer has tries; the measure still succeeds, since its bytes were read
  // before the close.
  captureState.closeFailures = 1000;
  captureState.closes = 0;
  EXPECT_TRUE(mixer->MeasureLevel(1, nullptr));
  EXPECT_EQ(captureState.closes, MicrophoneMixer::kCloseTries);
  // Lengths of 0 and 1000 seconds are both refused.
  EXPECT_FALSE(mixer->MeasureLevel(0, nullptr));
  EXPECT_FALSE(mixer->MeasureLevel(1000, nullptr));
}
