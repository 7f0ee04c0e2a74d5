#pragma once
// DownloadProgressCallback: the status callback of a download: it moves the loading screen's
// progress bar with the bytes received and cancels the download while Escape is held. The
// update installer whose download it follows is not built, so nothing calls it yet.
#include <cstdint>
#include <functional>

class DownloadProgressCallback {
 public:
  // The callback's result codes.
  static constexpr int32_t kOk = 0;
  static constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001u);
  static constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002u);
  static constexpr int32_t kAbort = static_cast<int32_t>(0x80004004u);
  // The interfaces QueryInterface answers.
  enum Interface { kUnknownInterface, kStatusCallbackInterface, kOtherInterface };

  int32_t QueryInterface(int interface, DownloadProgressCallback** object);
  uint32_t AddRef() { return ++mRefCount; }
  // Lowers the count only: the downloader owns the object.
  uint32_t Release() { return --mRefCount; }
  int32_t OnStartBinding() { return kOk; }
  int32_t GetPriority() { return kNotImplemented; }
  int32_t OnLowResource() { return kOk; }
  // kAbort while Escape is held; otherwise the bar follows progress / maximum (a maximum of 0
  // leaves it where it stands).
  int32_t OnProgress(uint32_t progress, uint32_t maximum, uint32_t statusCode, const char16_t* statusText);
  int32_t OnStopBinding() { return kOk; }
  int32_t GetBindInfo() { return kOk; }
  // Reads size bytes from the stream, when there is one, and drops them; the read's result.
  using StreamRead = std::function<int32_t(void* buffer, uint32_t size)>;
  int32_t OnDataAvailable(uint32_t flags, uint32_t size, const StreamRead& stream);
  int32_t OnObjectAvailable() { return kOk; }

  uint32_t GetRefCount() const { return mRefCount; }

 private:
  uint32_t mRefCount = 1;
};
