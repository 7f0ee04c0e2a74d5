/*
 * Turns a path below the source tree, or a spoken sentence, into grammar text or 16-bit samples
 * for the tests and the benchmark. SpokenFixture makes the file name, VoiceSourcePath puts the
 * root before it and ReadVoiceWav walks the chunks of the file. Nothing here throws or reports by
 * itself: a file that cannot be read comes back empty, so callers check for that.
 */
#pragma once
// The spoken voice fixtures of tests/Game/data/voice and the grammars of data/base/Specs, read
// from the source tree (KV4_SOURCE_DIR, or the default a program was built with).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Game/voicerecognizer.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

inline std::string VoiceSourcePath(const std::string& relative) {
  // A variable that is set but empty counts as unset.
  const char* root = std::getenv("KV4_SOURCE_DIR");
  return std::string(root != nullptr && *root != '\0' ? root : KV4_SOURCE_DIR_DEFAULT) + "/" + relative;
}

inline std::string ReadVoiceFixtureText(const std::string& relative) {
  std::ifstream in(VoiceSourcePath(relative), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 16-bit samples of a mono 16 kHz WAV file; empty when it is not one.
inline std::vector<int16_t> ReadVoiceWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Little-endian; the casts to uint8_t keep bytes above 127 from extending their sign. The caller
  // guarantees four bytes at the offset.
  auto word = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return {};
  bool format = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = word(at + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) return {};
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      const uint16_t channels = uint16_t(uint8_t(bytes[body + 2]) | uint8_t(bytes[body + 3]) << 8);
      const uint32_t rate = word(body + 4);
      const uint16_t bits = uint16_t(uint8_t(bytes[body + 14]) | uint8_t(bytes[body + 15]) << 8);
      // Samples are taken only after a matching format chunk; a data chunk before it is skipped.
      format = channels == 1 && rate == VoiceRecognizer::kSampleRate && bits == 16;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && format) {
      std::vector<int16_t> samples(size / 2);
      std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
      return samples;
    }
    // Chunks are padded to even length: a body of 5 bytes advances by 6.
    at = body + size + (size & 1);
  }
  return {};
}

// "two select" reads two_select.wav.
inline std::vector<int16_t> SpokenFixture(const std::string& sentence) {
  std::string name = sentence;
  for (char& c : name)
    if (c == ' ') c = '_';
  return ReadVoiceWav(VoiceSourcePath("tests/Game/data/voice/" + name + ".wav"));
}

