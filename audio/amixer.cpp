/*
 * Opens an OpenAL device, makes its context current and reports the speaker layout in
 * a_mixspeakercfg. Initialize and InitializeLoopback differ in the device they open, then share
 * FillAttributes, CreateContext and QuerySpeakerConfig. An open mDevice is what counts as
 * initialised, so a failed context also closes the device. SetupMixer changes the settings of an
 * open device, and Release undoes everything, context first.
 */
#include "audio/amixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "app/registrations/serviceregistrations.h"
#include "audio/audio.h"
#include "audio/soundlibrarylog.h"
#include "baselib/console/configvar.h"
#include "baselib/console/console.h"

AMixer::AMixer() { sExisting = this; }

AMixer::~AMixer() {
  Release();
  if (sExisting == this) sExisting = nullptr;
}

// Writes key and value pairs ended by a 0; the loopback list is the longest with 13 ints, which
// the callers' arrays of 16 must hold. The frequency pair has to stay first, because
// InitializeLoopback overwrites element 1.
void AMixer::FillAttributes(int* a, bool loopback) const {
  int i = 0;
  const int frequency = cvar::a_mixfrequency().GetInt();
  // Without a positive setting a playing device gets no rate and uses its own, while a loopback
  // device must be told one.
  if (frequency > 0 || loopback) {
    a[i++] = ALC_FREQUENCY;
    a[i++] = frequency > 0 ? frequency : 22050;
  }
  a[i++] = ALC_MONO_SOURCES;
  a[i++] = kMonoSources;
  a[i++] = ALC_STEREO_SOURCES;
  a[i++] = kStereoSources;
  if (loopback) {
    a[i++] = ALC_FORMAT_CHANNELS_SOFT;
    a[i++] = mLoopbackChannels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    a[i++] = ALC_FORMAT_TYPE_SOFT;
    a[i++] = mLoopbackType;
    a[i++] = ALC_HRTF_SOFT;
    a[i++] = ALC_FALSE;
  }
  a[i] = 0;
}

bool AMixer::CreateContext(const int* attributes) {
  mContext = alcCreateContext(mDevice, attributes);
  if (mContext == nullptr || alcMakeContextCurrent(mContext) != ALC_TRUE) {
    LogPrintf("?AMixer::Initialize(): alcCreateContext failed [0x%08X]", static_cast<unsigned>(alcGetError(mDevice)));
    if (mContext != nullptr) alcDestroyContext(mContext);
    mContext = nullptr;
    alcCloseDevice(mDevice);
    mDevice = nullptr;
    return false;
  }
  return true;
}

bool AMixer::Initialize() {
  // An open device is kept as it is, even a loopback one; Release must come first to switch.
  if (mDevice != nullptr) return true;
  mLoopback = false;
  QuietSoundLibraries();
  mDevice = alcOpenDevice(nullptr);
  // Set only when no device opens. A failed context leaves it false, so HasNoDevice tells the two
  // failures apart.
  mNoDevice = mDevice == nullptr;
  if (mNoDevice) {
    LogPrintf("%s", Audio::kSoundOffLine);
    return false;
  }
  int attributes[16];
  FillAttributes(attributes, false);
  if (!CreateContext(attributes)) return false;
  QuerySpeakerConfig();
  return true;
}

bool AMixer::InitializeLoopback(int frequency) {
  // Unlike Initialize, this drops an open device and starts over.
  Release();
  mLoopback = true;
  mLoopbackChannels = 2;
  mLoopbackType = ALC_FLOAT_SOFT;
  mNoDevice = false;
  QuietSoundLibraries();
  mDevice = alcLoopbackOpenDeviceSOFT(nullptr);
  if (mDevice == nullptr) {
    LogPrintf("?AMixer::Initialize(): alcLoopbackOpenDeviceSOFT failed [0x%08X]",
              static_cast<unsigned>(alcGetError(nullptr)));
    return false;
  }
  int attributes[16];
  FillAttributes(attributes, true);
  attributes[1] = frequency;
  if (!CreateContext(attributes)) return false;
  QuerySpeakerConfig();
  return true;
}

bool AMixer::QuerySpeakerConfig() {
  ALCint channels = 0;
  alcGetIntegerv(mDevice, ALC_FORMAT_CHANNELS_SOFT, 1, &channels);
  const char* name = nullptr;
  if (alcGetError(mDevice) == ALC_NO_ERROR) {
    switch (channels) {
      case ALC_MONO_SOFT: name = "singlespeaker"; break;
      case ALC_STEREO_SOFT: name = "stereo"; break;
      case ALC_QUAD_SOFT: name = "quadrophonic"; break;
      case ALC_5POINT1_SOFT: name = "5point1"; break;
      case ALC_7POINT1_SOFT: name = "7point1"; break;
      default: break;
    }
  } else {
    // Reached when the device does not answer the channel query; headphones can then still be told
    // by active HRTF.
    ALCint hrtf = ALC_FALSE;
    alcGetIntegerv(mDevice, ALC_HRTF_SOFT, 1, &hrtf);
    if (alcGetError(mDevice) == ALC_NO_ERROR && hrtf == ALC_TRUE) name = "headphones";
  }
  cvar::a_mixspeakercfg().SetString(name != nullptr ? name : "unknown");
  return name != nullptr;
}

bool AMixer::SetupMixer() {
  if (mDevice == nullptr) return false;
  int attributes[16];
  if (mLoopback) {
    // Must precede FillAttributes, which reads it. It also changes the frame size Render writes.
    mLoopbackChannels = cvar::a_mixchannels().GetInt() == 1 ? 1 : 2;
  }
  FillAttributes(attributes, mLoopback);
  if (alcResetDeviceSOFT(mDevice, attributes) != ALC_TRUE) {
    LogPrintf("?AMixer::SetupMixer(): alcResetDeviceSOFT failed [0x%08X]", static_cast<unsigned>(alcGetError(mDevice)));
    return false;
  }
  QuerySpeakerConfig();
  return true;
}

void AMixer::Release() {
  if (mContext != nullptr) {
    // A current context must be detached before it is destroyed, and the device can be closed only
    // once its context is gone.
    if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    mContext = nullptr;
  }
  if (mDevice != nullptr) alcCloseDevice(mDevice);
  mDevice = nullptr;
  mLoopback = false;
}

// Asks the device, since the rate it runs at may differ from the one requested.
int AMixer::GetFrequency() const {
  if (mDevice == nullptr) return 0;
  ALCint frequency = 0;
  alcGetIntegerv(mDevice, ALC_FREQUENCY, 1, &frequency);
  return frequency;
}

// The caller's buffer must hold frames x GetLoopbackChannels() floats, so 512 stereo frames need
// 1024.
bool AMixer::Render(float* out, int frames) {
  if (mDevice == nullptr || !mLoopback || out == nullptr || frames <= 0) return false;
  alcRenderSamplesSOFT(mDevice, out, frames);
  return true;
}

bool AMixer::OnMixerSettingChanged(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter) {
    AMixer* mixer = GetExisting();
    // Without an open device there is nothing to restart, so no hint is printed.
    if (mixer != nullptr && mixer->IsInitialized())
      ConPrintf("%s: Use 'restartaudio' to make the change take effect.\n", var.GetName());
  }
  return true;
}
