#pragma once
// Helpers for PCM bytes: silence, folding stereo to mono (3-D sounds need mono), and the
// device's buffer format.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pcm {

// 0x80 bytes for 8-bit data, zeros otherwise.
void FillSilence(uint8_t* bytes, size_t count, int bits);
// Interleaved stereo frames become mono frames of the two channels' mean.
void FoldToMono(std::vector<uint8_t>& bytes, int bits);
// The same into a separate buffer; returns the mono byte count.
size_t FoldToMono(const uint8_t* stereo, size_t bytes, int bits, uint8_t* mono);
// AL_FORMAT_MONO8 / MONO16 / STEREO8 / STEREO16.
int Format(int channels, int bits);

}  // namespace pcm
