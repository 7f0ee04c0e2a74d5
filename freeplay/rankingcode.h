#pragma once
// The ranking code of a finished challenge: a record of the result, signed
// with a checksum keyed by the setting z4_rankingkey and scrambled into the
// letters "a" to "p". Without a key no code is made.
#include <cstdint>
#include <string>

struct RankingSignature {
  uint32_t words[4];
};

// The hash of the "Specs/" files and of the settings that change the
// shooting, made once per free play.
int ComputeContentHash();
// A setting in thousandths as an unsigned word: negative values wrap, values beyond any word and
// non-numbers are held at the nearest limit (a plain cast of those is undefined).
uint32_t SettingThousandths(float value);

// The keyed checksum of the text; the same text and key give the same words.
RankingSignature ComputeRecordChecksum(const std::string& text, const std::string& key);
// Four letters of the salt, then two letters per byte of the text.
std::string ScrambleRecord(const std::string& text, const std::string& key, uint32_t salt);
// "1,score,time,check,timer,players,salt1,salt2,language,name" with its signature;
// the salts come from the seed.
std::string BuildRankingRecord(int players, const std::string& name, int score, int playTime, int contentCheck,
                               int timerCounter, const std::string& language, uint32_t saltSeed);

// The ranking code of the result, or false (and nothing made) while the key is empty.
bool BuildRankingCode(int players, const std::string& name, int score, int playTime, int contentCheck,
                      std::string& code);
// Whether ranking codes can be made (a key is set).
bool IsRankingAvailable();
