/*
 * Replaces repeated strings in a stream by indexes into a table that both ends build as they go.
 * Write sends a new text as a true flag and its characters and adds it; a text already in the
 * lookup goes out as a false flag and its index. Read adds each literal in the order of arrival,
 * so both tables number the strings alike. This holds only while both ends start from the same
 * contents and clear at the same point in the stream.
 */
#include "baselib/streams/streamstringdictionary.h"

#include <cstring>

#include "baselib/streams/archive.h"
#include "baselib/containers/blpool.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

// Texts that BLStrICmp finds equal share one lookup entry, so a later variant comes back in the
// spelling stored first.
bool StreamStringDictionary::Key::operator<(const Key& other) const { return BLStrICmp(text, other.text) < 0; }

StreamStringDictionary::StreamStringDictionary() = default;

StreamStringDictionary::~StreamStringDictionary() { Clear(); }

int StreamStringDictionary::Add(const char* text) {
  if (text == nullptr) text = "";
  const size_t size = std::strlen(text) + 1;
  // The size includes the terminator. Both ends must apply the same limits, or one would assign an
  // index that the other does not have.
  if (mStrings.GetCount() >= kMaxStrings || static_cast<size_t>(mTextBytes) + size > static_cast<size_t>(kMaxTextBytes)) {
    if (!mFullReported) {
      mFullReported = true;
      LogPrintf("!StreamStringDictionary: full with %d strings, further strings go out in full", mStrings.GetCount());
    }
    return -1;
  }
  char* copy = static_cast<char*>(BLPoolAlloc(size));
  if (copy == nullptr) return -1;
  std::memcpy(copy, text, size);
  const int index = mStrings.GetCount();
  // The copy belongs to the table only once it is added; until then it must be returned to the
  // pool here.
  if (mStrings.Add(copy) < 0) {
    BLPoolFree(copy, size);
    return -1;
  }
  mTextBytes += static_cast<int>(size);
  // The key points into the pooled copy, not at the caller's text, which may not outlive the call.
  mLookup.Insert(Key{copy}, index);  // keeps the first entry of equal keys
  return index;
}

const char* StreamStringDictionary::GetString(int index) const {
  // An index from the stream is not known to be in range; null lets Read reject it.
  if (index < 0 || index >= mStrings.GetCount()) return nullptr;
  return mStrings[index];
}

bool StreamStringDictionary::Write(Archive& archive, const char* text) {
  if (text == nullptr) text = "";
  if (const auto* node = mLookup.Find(Key{text})) return archive.Write(false) != 0 && archive.Write(node->value) != 0;

  int length = static_cast<int>(std::strlen(text));
  char cut[kMaxLiteral + 1];
  // The loop looks at the first byte left out: if it continues a character, the length steps back
  // to that character's lead byte, so the whole character is dropped.
  if (length > kMaxLiteral) {
    // Cut at a character boundary so that the text stays valid UTF-8.
    length = kMaxLiteral;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    std::memcpy(cut, text, length);
    cut[length] = 0;
    LogPrintf("!StreamStringDictionary: a string of %d characters was cut to %d", static_cast<int>(std::strlen(text)),
              length);
    text = cut;
  }
  if (archive.Write(true) == 0) return false;
  // Adds the text after any cut, so the table holds what the reader will receive. The result can
  // be ignored, since the characters go out in any case.
  Add(text);
  for (int i = 0; i <= length; ++i)
    if (archive.Write(text[i]) == 0) return false;
  return true;
}

bool StreamStringDictionary::WriteWide(Archive& archive, const BLWString& text) {
  // The narrow temporary lives until the end of this statement, so its text stays valid throughout
  // Write.
  return Write(archive, text.ToNarrow().c_str());
}

bool StreamStringDictionary::Read(Archive& archive, BLString& out) {
  bool literal;
  if (archive.Read(literal) == 0) return false;
  if (!literal) {
    int index;
    if (archive.Read(index) == 0) return false;
    const char* text = GetString(index);
    if (text == nullptr) {
      LogPrintf("?StreamStringDictionary: unknown string index %d (%d strings known)", index, mStrings.GetCount());
      return false;
    }
    out = BLString(text);
    return true;
  }
  char buffer[kMaxLiteral + 1];
  for (int i = 0;; ++i) {
    // Tested before the read, so the last place in the buffer can hold only the terminator: a
    // literal of exactly kMaxLiteral characters is accepted, one more is refused.
    if (i > kMaxLiteral) {
      LogPrintf("?StreamStringDictionary: string without end after %d characters", kMaxLiteral);
      return false;
    }
    if (archive.Read(buffer[i]) == 0) return false;
    if (buffer[i] == 0) break;
  }
  // Must mirror the Add in Write, or every later index would name a different string.
  Add(buffer);
  out = BLString(buffer);
  return true;
}

bool StreamStringDictionary::ReadWide(Archive& archive, BLWString& out) {
  BLString narrow;
  if (!Read(archive, narrow)) return false;
  out = narrow.ToWide();
  return true;
}

void StreamStringDictionary::Clear() {
  // The lookup goes first because its keys point into the strings freed next. Each size is
  // recomputed as length plus 1, the same as Add allocated.
  mLookup.Clear();
  for (int i = 0; i < mStrings.GetCount(); ++i) BLPoolFree(mStrings[i], std::strlen(mStrings[i]) + 1);
  mStrings = growarray<char*>();
  mTextBytes = 0;
  mFullReported = false;
}
