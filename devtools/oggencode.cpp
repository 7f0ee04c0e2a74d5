// oggencode <channels> <rate> <quality> <raw input> <ogg output>: encodes 16-bit little-endian
// PCM with the tests' Ogg encoder. Built and run by data_make_audio.py.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/oggencoder.h"

// Returns 2 for a wrong argument count, 1 when encoding or writing fails and 0 on success.
int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: oggencode <channels> <rate> <quality> <raw input> <ogg output>\n");
    return 2;
  }
  const int channels = std::atoi(argv[1]);
  const int rate = std::atoi(argv[2]);
  const float quality = static_cast<float>(std::atof(argv[3]));
  std::ifstream in(argv[4], std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops an odd last byte, which keeps 2 * i + 1 inside raw: 5 bytes give 2 samples.
  std::vector<int16_t> pcm(raw.size() / 2);
  // The cast to uint8_t stops a negative char from spreading its sign into the other byte: 0x34
  // 0xF2 becomes 0xF234, or -3532.
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
  // Zero or negative channels give no frames instead of a division by zero.
  const size_t frames = channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0;
  const std::string ogg = EncodeOggVorbis(pcm.data(), frames, channels, rate, quality);
  if (ogg.empty()) {
    std::fprintf(stderr, "oggencode: encoding failed\n");
    return 1;
  }
  std::ofstream out(argv[5], std::ios::binary);
  out << ogg;
  return out ? 0 : 1;
}
