/*
 * Answers a download's status calls with result codes: a progress report becomes a bar position or
 * an abort, and arriving data is pulled from the stream in blocks and dropped.
 */
#include "Gui/downloadprogresscallback.h"

#include <vector>

#include "Gui/cvi3loadingscreen.h"
#include "Gui/frontcontroller.h"
#include "input/inputmanager.h"

namespace {
constexpr int kEscapeKey = 27;
// The largest block read and dropped at once.
constexpr uint32_t kMaxDropBytes = 1u << 20;
}  // namespace

int32_t DownloadProgressCallback::QueryInterface(int interface, DownloadProgressCallback** object) {
  if (object == nullptr) return kNoInterface;
  if (interface != kUnknownInterface && interface != kStatusCallbackInterface) {
    *object = nullptr;
    return kNoInterface;
  }
  AddRef();
  *object = this;
  return kOk;
}

int32_t DownloadProgressCallback::OnProgress(uint32_t progress, uint32_t maximum, uint32_t, const char16_t*) {
  // Escape is tested before the bar moves, so an aborted call leaves the bar as it was.
  if (const InputManager* input = InputManager::GetExisting())
    if (input->IsKeyDown(kEscapeKey)) return kAbort;
  // A maximum of 0 would divide by zero; 50 of 200 sets the bar to 0.25.
  if (maximum != 0 && gLoadingScreen != nullptr)
    gLoadingScreen->SetProgress(static_cast<float>(static_cast<double>(progress) / maximum * 100.0 * 0.01));
  return kOk;
}

int32_t DownloadProgressCallback::OnDataAvailable(uint32_t, uint32_t size, const StreamRead& stream) {
  if (!stream) return kOk;
  // One buffer serves the whole loop: 2.5 MiB is read as blocks of 1, 1 and 0.5 MiB.
  std::vector<uint8_t> buffer(size < kMaxDropBytes ? size : kMaxDropBytes);
  int32_t result = kOk;
  for (uint32_t left = size; left > 0;) {
    const uint32_t block = left < kMaxDropBytes ? left : kMaxDropBytes;
    result = stream(buffer.data(), block);
    // The first failed read ends the loop, and its code is what the caller gets.
    if (result != kOk) break;
    left -= block;
  }
  return result;
}
