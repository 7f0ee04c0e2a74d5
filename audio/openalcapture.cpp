/*
 * Wraps one OpenAL capture device, null while closed, that must be opened before Start and Read do
 * anything.
 */
#include "audio/openalcapture.h"

#include <AL/al.h>
#include <AL/alc.h>

OpenAlCapture::~OpenAlCapture() { Close(); }

bool OpenAlCapture::Open(int rate, int frames) {
  Close();
  mDevice = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(rate), AL_FORMAT_MONO8, frames);
  return mDevice != nullptr;
}

bool OpenAlCapture::Start() {
  if (mDevice == nullptr) return false;
  alcCaptureStart(mDevice);
  return alcGetError(mDevice) == ALC_NO_ERROR;
}

// Does not wait: it hands over what has been recorded so far, perhaps 0. One 8-bit mono sample is
// one byte, so the count serves as both.
int OpenAlCapture::Read(uint8_t* out, int max) {
  if (mDevice == nullptr || max <= 0) return 0;
  ALCint available = 0;
  alcGetIntegerv(mDevice, ALC_CAPTURE_SAMPLES, 1, &available);
  const int count = available < max ? available : max;
  if (count > 0) alcCaptureSamples(mDevice, out, count);
  return count > 0 ? count : 0;
}

void OpenAlCapture::Stop() {
  if (mDevice != nullptr) alcCaptureStop(mDevice);
}

bool OpenAlCapture::Close() {
  if (mDevice == nullptr) return true;
  // The handle is kept on failure so that the caller can try again.
  if (alcCaptureCloseDevice(mDevice) != ALC_TRUE) return false;
  mDevice = nullptr;
  return true;
}
