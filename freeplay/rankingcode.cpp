/*
 * Turns a result into a code of letters, and separately hashes the game files and shooting
 * settings. The result is printed as comma-separated text, a keyed checksum is appended, and the
 * whole is scrambled and spelled out in letters. The tables and salts come from seeded generators,
 * so equal inputs give equal codes; only BuildRankingCode reads the clock.
 */
#include "freeplay/rankingcode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "platform/clock.h"

namespace {

// The generator over the key: every byte of it fed into a fresh state.
RandomGenerator KeyedGenerator(const std::string& key) {
  RandomGenerator g;
  g.Seed(0x6b763472u);
  // Reading the key as unsigned char feeds bytes above 127 as the same numbers whether or not
  // plain char is signed.
  for (unsigned char c : key) g.Feed(c);
  return g;
}

void HashFileInto(const BLWString& name, uint32_t& sum) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return;
  BLFile* file = fs->Open(name, 0);
  if (file == nullptr) return;
  // Each file gets its own generator from the same seed, and its result is added to the sum.
  // Addition wraps and ignores order, so the order in which a folder lists its files does not
  // change the total.
  RandomGenerator g;
  g.Seed(0);
  unsigned char chunk[10000];
  for (;;) {
    const int n = file->Read(chunk, sizeof chunk);
    if (n <= 0) break;
    g.Hash(chunk, static_cast<size_t>(n));
  }
  BLFileSystem::Close(file);
  sum += g.Next();
}

// The files of the folder matching the pattern, in the order the folder lists them.
void HashMatchingFiles(const char16_t* folder, const char16_t* pattern, uint32_t& sum) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return;
  BLFSFindHandle* handle = fs->FindFirst(BLWString(folder) + pattern);
  if (handle == nullptr) return;
  do {
    HashFileInto(BLWString(folder) + handle->GetName(), sum);
  } while (fs->FindNext(handle));
  fs->FindClose(handle);
}

}  // namespace

uint32_t SettingThousandths(float value) {
  const float scaled = value * 1000.0f;
  // The test must come before the clamp, which would let a NaN through to the integer cast.
  if (std::isnan(scaled)) return 0;
  // The upper limit is the largest float below 2^32. The cast goes through 64 bits so that
  // negatives wrap in a defined way: 0.25 gives 250, and -1 gives 4294966296.
  const float clamped = std::clamp(scaled, -2147483648.0f, 4294967040.0f);
  return static_cast<uint32_t>(static_cast<int64_t>(clamped));
}

int ComputeContentHash() {
  uint32_t sum = 0;
  HashMatchingFiles(u"mod:Specs/", u"*.xml", sum);
  RandomGenerator g;
  g.Seed(0);
  g.Feed(sum);
  // The order of these feeds is part of the hash. Changes below a thousandth can vanish: 1.2341
  // and 1.2344 both feed 1234.
  g.Feed(SettingThousandths(cvar::z4_sharpshooter_idletime().GetFloat()));
  g.Feed(SettingThousandths(cvar::z4_shooter_idletime().GetFloat()));
  g.Feed(SettingThousandths(cvar::z4_shooter_power().GetFloat()));
  g.Feed(SettingThousandths(cvar::z4_shooter_range().GetFloat()));
  g.Feed(SettingThousandths(cvar::z4_shooter_spread().GetFloat()));
  g.Feed(static_cast<uint32_t>(cvar::z4_tickspersecond().GetInt()));
  return static_cast<int>(g.Next());
}

RankingSignature ComputeRecordChecksum(const std::string& text, const std::string& key) {
  RandomGenerator table = KeyedGenerator(key);
  uint32_t mix[16];
  uint32_t xorTable[16];
  for (int i = 0; i < 16; ++i) {
    // Setting the lowest bit makes the multiplier odd, so multiplying modulo 2^32 maps different
    // state words to different products.
    mix[i] = table.Next() | 1u;
    xorTable[i] = table.Next();
  }
  uint32_t state[16] = {};
  for (unsigned char c : text) {
    uint32_t v = c;
    for (int i = 0; i < 16; ++i) v += mix[i] * state[i];
    v ^= xorTable[c & 15];
    // Shifting from the far end moves each word before it is overwritten; going upward would
    // spread state[0] over the whole array.
    for (int i = 15; i > 0; --i) state[i] = state[i - 1];
    state[0] = v;
  }
  return RankingSignature{{state[0], state[5], state[10], state[15]}};
}

std::string ScrambleRecord(const std::string& text, const std::string& key, uint32_t salt) {
  RandomGenerator table = KeyedGenerator(key);
  uint8_t keyed[256];
  // The table has 256 entries because it is indexed by a single byte, which can't run past its
  // end.
  for (uint8_t& k : keyed) k = static_cast<uint8_t>(table.Next());
  std::string out;
  out.reserve(4 + 2 * text.size());
  const uint8_t s0 = static_cast<uint8_t>(salt);
  const uint8_t s1 = static_cast<uint8_t>(salt >> 8);
  for (uint8_t b : {s0, s1}) {
    // The low half of the byte comes first: 0x4B becomes "le".
    out.push_back(static_cast<char>('a' + (b & 15)));
    out.push_back(static_cast<char>('a' + (b >> 4)));
  }
  uint8_t running = static_cast<uint8_t>(s0 ^ s1);
  for (unsigned char c : text) {
    const uint8_t b = static_cast<uint8_t>(c ^ keyed[running]);
    out.push_back(static_cast<char>('a' + (b & 15)));
    out.push_back(static_cast<char>('a' + (b >> 4)));
    // The index advances by the plain byte, so decoding must recover each byte before the next.
    // From 5, the character "1" (49) leads to 5 * 31 + 49 + 7 = 211.
    running = static_cast<uint8_t>(running * 31u + c + 7u);
  }
  return out;
}

std::string BuildRankingRecord(int players, const std::string& name, int score, int playTime, int contentCheck,
                               int timerCounter, const std::string& language, uint32_t saltSeed) {
  const std::string key = cvar::z4_rankingkey().GetString();
  RandomGenerator salts;
  salts.Seed(saltSeed);
  // The draws have a fixed order: two salts printed in the record, then a third for the
  // scrambling.
  const uint32_t salt1 = salts.Next() & 0xffffffu;
  const uint32_t salt2 = salts.Next() & 0xffffffu;
  char record[1024];
  std::snprintf(record, sizeof record, "1,%d,%d,%d,%d,%d,%u,%u,%s,%s", score, playTime, contentCheck & 0xffffff,
                timerCounter, players, salt1, salt2, language.c_str(), name.c_str());
  const RankingSignature s = ComputeRecordChecksum(record, key);
  // The record has at most 1023 characters and each signature word adds at most 12 (comma, sign,
  // ten digits), so 1071 characters fit.
  char signedText[1200];
  std::snprintf(signedText, sizeof signedText, "%s,%d,%d,%d,%d", record, static_cast<int>(s.words[0]),
                static_cast<int>(s.words[1]), static_cast<int>(s.words[2]), static_cast<int>(s.words[3]));
  return ScrambleRecord(signedText, key, salts.Next());
}

bool IsRankingAvailable() {
  const char* key = cvar::z4_rankingkey().GetString();
  return key != nullptr && key[0] != '\0';
}

bool BuildRankingCode(int players, const std::string& name, int score, int playTime, int contentCheck,
                      std::string& code) {
  code.clear();
  if (!IsRankingAvailable()) return false;
  const uint32_t seed = static_cast<uint32_t>(platform::ClockMilliseconds());
  // The mask keeps the timer from being negative when it is cast to int.
  const int timer = static_cast<int>(platform::ClockMilliseconds() & 0x7fffffff);
  code = BuildRankingRecord(players, name, score, playTime, contentCheck, timer, "en", seed);
  return true;
}
