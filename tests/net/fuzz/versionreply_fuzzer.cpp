// The version check's reply and probe answer on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/gverwenlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string result;
  const char* error = nullptr;
  const bool ok = GVerWenLayer::EvaluateReply(data, static_cast<int>(size), result, error);
  // Exactly one of success and an error text may be present. An accepted result is shorter than
  // the input and has no zero byte, so an empty input must be refused.
  if (ok == (error != nullptr)) std::abort();
  if (ok && (result.size() >= size || result.find('\0') != std::string::npos)) std::abort();
  GVerWenLayer::ProbeStatus(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
