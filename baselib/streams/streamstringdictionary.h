#pragma once
// StreamStringDictionary: sends each distinct string in full once and then
// only its index. Wire form through any Archive:
//   known string  Write(bool) false, Write(int) index
//   new string    Write(bool) true, then every character through Write(char),
//                 ending with the zero character
// Strings are found without regard to case. Both ends enter every literal in
// order, so their indices stay in step while messages are read in the order
// they were written. The dictionary is bounded: once full, literals are sent
// and received without being entered, on both ends alike. Main thread only.
#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class Archive;

class StreamStringDictionary : public Singleton<StreamStringDictionary> {
 public:
  // Longest literal: the reader's buffer holds 1023 characters and the zero.
  static constexpr int kMaxLiteral = 1023;
  static constexpr int kMaxStrings = 65536;
  static constexpr int kMaxTextBytes = 4 << 20;

  StreamStringDictionary();
  ~StreamStringDictionary() override;

  // Appends a copy and returns its index; -1 when the dictionary is full.
  int Add(const char* text);

  // A literal longer than kMaxLiteral characters is cut there (logged).
  // False when the archive refused a part.
  bool Write(Archive& archive, const char* text);
  bool Write(Archive& archive, const BLString& text) { return Write(archive, text.c_str()); }
  bool WriteWide(Archive& archive, const BLWString& text);

  // False (out unchanged) when the stream ends, a literal has no terminator
  // within kMaxLiteral characters or an index is unknown.
  bool Read(Archive& archive, BLString& out);
  bool ReadWide(Archive& archive, BLWString& out);

  // Frees every string; indices start again at 0.
  void Clear();

  int GetCount() const { return mStrings.GetCount(); }
  // Null for an index out of range.
  const char* GetString(int index) const;

 private:
  struct Key {
    const char* text;
    bool operator<(const Key& other) const;
  };

  maptree<Key, int> mLookup;
  // The stored strings in order of entry; grows by half, so that filling it
  // stays linear.
  growarray<char*> mStrings;
  int mTextBytes = 0;
  bool mFullReported = false;
};
