/*
 * Writes the screen as numbered Targa pictures while the capture key is held. Each call of Capture
 * checks the key first: when it is up, the fixed frame rates are taken back; when it is down, they
 * are set from z4_moviefps, and the screen is read, encoded and written to a file.
 */
#include "app/framecapture.h"

#include "app/inputservices.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"

namespace {
constexpr int kCaptureKey = 'D';
}  // namespace

// The input must hold width * height * 3 bytes without padding between rows, as it is walked in
// one run.
std::vector<uint8_t> FrameCapture::EncodeTarga(const uint8_t* rgb, int width, int height) {
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> out(18 + pixels * 3, 0);
  out[2] = 2;  // uncompressed true colour
  // Sizes are stored low byte first: a width of 800 becomes 32, 3.
  out[12] = static_cast<uint8_t>(width);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = 24;
  // Byte 17 stays 0: the rows start at the lower left, as the screen read gives them.
  for (size_t i = 0; i < pixels; ++i) {
    // Targa stores blue, green, red, so the first and third bytes change places.
    out[18 + i * 3 + 0] = rgb[i * 3 + 2];
    out[18 + i * 3 + 1] = rgb[i * 3 + 1];
    out[18 + i * 3 + 2] = rgb[i * 3 + 0];
  }
  return out;
}

void FrameCapture::Capture() {
  TimerManager* timers = TimerManager::GetInstance();
  const InputServices& input = GetInputServices();
  if (input.isKeyDown == nullptr || !input.isKeyDown(kCaptureKey)) {
    if (timers != nullptr) timers->SetFixedFrameRate(-1.0);
    const int forced = Vision::Timer.GetForcedFrameRate();
    // A forced rate above 1000 is left in place.
    if (forced != 0 && forced <= 1000) Vision::Timer.SetForcedFrameRate(0);
    return;
  }
  // The cast drops the fraction: 29.97 gives 29.
  const int fps = static_cast<int>(cvar::z4_moviefps().GetFloat());
  if (timers != nullptr) timers->SetFixedFrameRate(fps);
  Vision::Timer.SetForcedFrameRate(fps);

  const BLString name = BLString::Printf("%s%i.tga", cvar::z4_moviepath().GetString(), mCounter);
  // Counted before the checks below, so a failed picture leaves a gap in the numbers.
  ++mCounter;
  const int width = cvar::r_xres().GetInt();
  const int height = cvar::r_yres().GetInt();
  // At the upper limit the picture takes about 805 million bytes, which still fits the int32_t
  // size passed to Write.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
  mScreen.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  if (!Vision::Game.WriteScreenToBuffer(0, 0, width, height, mScreen.data())) return;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(name.ToWide(), BLFM_WRITE, true, 0) : nullptr;
  if (file == nullptr) return;
  const std::vector<uint8_t> picture = EncodeTarga(mScreen.data(), width, height);
  file->Write(picture.data(), static_cast<int32_t>(picture.size()));
  fs->Close(file);
}

FrameCapture& GetFrameCapture() {
  static FrameCapture capture;
  return capture;
}
