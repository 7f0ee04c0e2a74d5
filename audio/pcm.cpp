/*
 * Helpers for 8-bit unsigned and 16-bit signed sound: silence, folding stereo to mono and the
 * matching OpenAL format.
 */
#include "audio/pcm.h"

#include <AL/al.h>

#include <cstring>

namespace pcm {

void FillSilence(uint8_t* bytes, size_t count, int bits) {
  // Unsigned samples rest at the middle, 0x80, signed ones at 0.
  if (count > 0) std::memset(bytes, bits == 8 ? 0x80 : 0, count);
}

// Output never overtakes input, so both may be the same buffer, as the vector version uses it. An
// incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames, 4 bytes.
size_t FoldToMono(const uint8_t* stereo, size_t bytes, int bits, uint8_t* mono) {
  if (bits == 8) {
    const size_t frames = bytes / 2;
    for (size_t i = 0; i < frames; ++i)
      mono[i] = static_cast<uint8_t>((static_cast<int>(stereo[2 * i]) + static_cast<int>(stereo[2 * i + 1])) / 2);
    return frames;
  }
  const size_t frames = bytes / 4;
  for (size_t i = 0; i < frames; ++i) {
    int16_t l, r;
    std::memcpy(&l, stereo + 4 * i, 2);
    std::memcpy(&r, stereo + 4 * i + 2, 2);
    const int16_t m = static_cast<int16_t>((static_cast<int>(l) + static_cast<int>(r)) / 2);
    std::memcpy(mono + 2 * i, &m, 2);
  }
  return frames * 2;
}

void FoldToMono(std::vector<uint8_t>& bytes, int bits) {
  const size_t size = FoldToMono(bytes.data(), bytes.size(), bits, bytes.data());
  bytes.resize(size);
}

int Format(int channels, int bits) {
  if (channels == 2) return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
}

}  // namespace pcm
