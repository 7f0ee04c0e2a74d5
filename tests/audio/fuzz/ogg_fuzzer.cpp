// libFuzzer target: the Ogg Vorbis decoder on arbitrary bytes in memory: opened or refused, then
// read to its end, seeked, reset and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/registrations/registerall.h"
#include "audio/adecoderogg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  ADecoderOGG decoder(false);
  if (!decoder.OpenMemory(data, size, u"fuzz.ogg")) return 0;
  if (decoder.GetChannels() < 1 || decoder.GetChannels() > 2 || decoder.GetBits() != 16) std::abort();
  std::vector<uint8_t> buffer(8192);
  long total = 0;
  int got = 0;
  while ((got = decoder.Read(static_cast<int>(buffer.size()), buffer.data())) > 0 && total < (1 << 24)) total += got;
  decoder.Seek(decoder.GetLength() / 2);
  double position = 0.0;
  decoder.GetPosition(position);
  decoder.Reset();
  decoder.Read(static_cast<int>(buffer.size()), buffer.data());
  return 0;
}
