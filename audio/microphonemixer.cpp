/*
 * Drives the microphone line and a test recording through two replaceable devices. Each mixer
 * operation opens the mixer, does its work and closes it again, and gives up quietly when it
 * cannot be opened. MeasureLevel records into a buffer, lets VolumeForRecording turn the peak into
 * a volume, and then both sets that volume and keeps it in z4_voicevolume, from where the
 * constructor restores it.
 */
#include "audio/microphonemixer.h"

#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "audio/alsamicrophonemixer.h"
#include "audio/openalcapture.h"
#include "baselib/console/console.h"
#include "baselib/core/blscreen.h"
#include "engine/input/visinput.h"
#include "platform/clock.h"

namespace {

constexpr int kSpaceKey = 0x20;

bool IsMicrophoneSource(const std::string& name) { return name == "Microphone" || name == "Mikrofon" || name == "Mic"; }

}  // namespace

MicrophoneMixer::MicrophoneMixer() {
  const float volume = cvar::z4_voicevolume().GetFloat();
  if (volume >= 0.0f) {
    Unmute();
    SelectMicrophone();
    SetVolume(volume);
  }
}

MicrophoneMixer::~MicrophoneMixer() = default;

void MicrophoneMixer::SetDevices(std::unique_ptr<MicrophoneMixerDevice> mixer,
                                 std::unique_ptr<MicrophoneCapture> capture) {
  mMixer = std::move(mixer);
  mCapture = std::move(capture);
}

// Makes the default device on first use, so a null passed to SetDevices takes effect at the next
// call.
MicrophoneMixerDevice& MicrophoneMixer::Mixer() {
  if (mMixer == nullptr) mMixer = std::make_unique<AlsaMicrophoneMixer>();
  return *mMixer;
}

MicrophoneCapture& MicrophoneMixer::Capture() {
  if (mCapture == nullptr) mCapture = std::make_unique<OpenAlCapture>();
  return *mCapture;
}

void MicrophoneMixer::Unmute() {
  MicrophoneMixerDevice& mixer = Mixer();
  if (!mixer.Open()) return;
  mixer.SetCaptureSwitch(true);
  mixer.Close();
}

void MicrophoneMixer::SetVolume(float volume) {
  volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
  LogPrintf("Setting Mic-Volume %.2f", static_cast<double>(volume));
  MicrophoneMixerDevice& mixer = Mixer();
  if (!mixer.Open()) return;
  long minimum = 0, maximum = 0;
  // The product is cut to a whole step: a range of 0 to 31 at volume 0.5 gives 15.
  if (mixer.GetCaptureVolumeRange(minimum, maximum))
    mixer.SetCaptureVolume(minimum + static_cast<long>(volume * static_cast<float>(maximum - minimum)));
  mixer.Close();
}

void MicrophoneMixer::SelectMicrophone() {
  MicrophoneMixerDevice& mixer = Mixer();
  if (!mixer.Open()) return;
  std::vector<std::string> names;
  std::vector<bool> selected;
  bool single = false;
  if (mixer.GetSources(names, selected, single)) {
    bool found = false;
    for (size_t i = 0; i < names.size(); ++i) {
      if (IsMicrophoneSource(names[i])) {
        // Of a single-select list only the first match can be chosen.
        selected[i] = !(single && found);
        // Set after the choice above, so the first match sees false and stays selected. In a list
        // that allows several sources the others keep their selection.
        found = true;
      } else if (single) {
        selected[i] = false;
      }
    }
    // Without a match nothing is written and the present recording source stays.
    if (found) mixer.SetSources(selected);
  }
  mixer.Close();
}

// The loudest byte decides. Below 255 the volume scales towards a peak of 200: a peak of 160 gives
// 0.625, one of 200 gives 0.5 back. At 255 the sound was cut off, and the share of such bytes
// lowers the volume: one in ten gives (0.8 - 0.1) x 0.5 = 0.35. An empty recording keeps the peak
// at 0 and so does not reach the division by count.
float MicrophoneMixer::VolumeForRecording(const unsigned char* bytes, int count) {
  int peak = 0, clipped = 0;
  for (int i = 0; i < count; ++i) {
    if (bytes[i] > peak) peak = bytes[i];
    if (bytes[i] == 255) ++clipped;
  }
  if (peak < 255) return 200.0f / static_cast<float>(peak > 0 ? peak : 1) * 0.5f;
  return (0.8f - static_cast<float>(clipped) / static_cast<float>(count)) * 0.5f;
}

bool MicrophoneMixer::MeasureLevel(int seconds, Progress progress, bool pumpEvents) {
  if (seconds <= 0 || seconds > kMaxSeconds) {
    LogPrintf("?MicrophoneMixer::MeasureLevel(): %i seconds are out of range 1..%i", seconds, kMaxSeconds);
    return false;
  }
  MicrophoneCapture& capture = Capture();
  const int length = seconds * kRate;
  bool result = capture.Open(kRate, length);
  if (!result) LogPrintf("There was an error opening the preferred Digital Audio In device!\r\n");
  std::vector<unsigned char> buffer;
  buffer.resize(static_cast<size_t>(length));
  if (result && !capture.Start()) {
    LogPrintf("Error starting record! -- %08X\n", 0u);
    result = false;
  }
  int captured = 0;
  const double start = platform::ClockSeconds();
  // Starts as true so that a failed opening or start, which skips the loop, is not mistaken for a
  // released key.
  bool spaceHeld = true;
  while (result && captured < length) {
    captured += capture.Read(buffer.data() + captured, length - captured);
    const double elapsed = platform::ClockSeconds() - start;
    // The device gets one second beyond the asked time to deliver; after that, whatever has
    // arrived is evaluated.
    if (elapsed >= seconds + 1.0) break;
    if (pumpEvents)
      if (BLScreen* screen = BLScreen::GetExisting()) screen->PumpMessages();
    spaceHeld = VisInput_cl::IsKeyDown(kSpaceKey);
    if (!spaceHeld) break;
    // The share reported reaches 0.5 when the asked seconds have passed, not 1.
    if (progress != nullptr) progress(static_cast<float>(elapsed / seconds * 0.5));
    if (captured < length) platform::SleepMilliseconds(10);
  }
  if (!spaceHeld) result = false;
  capture.Stop();
  if (result && captured == 0) {
    LogPrintf("?MicrophoneMixer::MeasureLevel(): nothing was recorded");
    result = false;
  }
  if (result) {
    const float volume = VolumeForRecording(buffer.data(), captured);
    SetVolume(volume);
    cvar::z4_voicevolume().SetFloat(volume);
  }
  // Closing is tried up to ten times, on the failure paths too, so the device is not left open
  // after one refusal.
  for (int tries = 0; tries < kCloseTries && !capture.Close(); ++tries)
    LogPrintf("Can't close WAVE In Device! -- %08X\n", 0u);
  return result;
}
