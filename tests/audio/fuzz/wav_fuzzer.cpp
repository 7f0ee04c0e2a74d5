// libFuzzer target: the WAV decoder on arbitrary file bytes. An opened file reads back exactly
// its data size, twice; a refused one leaves the decoder closed.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/registrations/registerall.h"
#include "audio/adecoderwav.h"
#include "tests/baselib/fuzz/localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  static LocalInputFile input("input.wav");
  if (!input.Write(data, size)) return 0;
  ADecoderWAV decoder(false);
  if (!decoder.Open(BLWString(input.Path().c_str()))) {
    if (decoder.GetTotalSize() != -1 || decoder.Reset() != -1) std::abort();
    return 0;
  }
  const int total = decoder.GetTotalSize();
  if (total <= 0 || total % decoder.GetBlockAlign() != 0) std::abort();
  std::vector<uint8_t> buffer(4096);
  for (int pass = 0; pass < 2; ++pass) {
    int read = 0, got = 0;
    while ((got = decoder.Read(static_cast<int>(buffer.size()), buffer.data())) > 0) read += got;
    if (got < 0 || read != total) std::abort();
    decoder.Reset();
  }
  return 0;
}
