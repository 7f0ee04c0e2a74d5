/*
 * Implements the UTF-16 string with the same storage rules as the narrow one: pooled array, an
 * unallocated state apart from empty text, and a size that counts the terminator. Lengths and
 * positions are in 16-bit units, so a character outside the basic plane takes two. Assignment from
 * raw text and formatting respect kFormatLimit without splitting such a pair. Conversion to UTF-8
 * and the splitting of wide paths are here too.
 */
#include <cstring>

#include "baselib/blformat.h"
#include "baselib/blstring.h"
#include "baselib/randomgenerator.h"
#include "baselib/textutil.h"

namespace {

// A high surrogate is the first unit of a pair and means nothing without the low one after it.
inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// Length of text cut to the format limit without splitting a surrogate pair.
int CutLength(const char16_t* text, size_t length) {
  if (length <= static_cast<size_t>(BLWString::kFormatLimit)) return static_cast<int>(length);
  int cut = BLWString::kFormatLimit;
  // A pair lying on limit - 1 and limit would lose its second half, so the cut drops both. One
  // step is enough, as a pair has just two units.
  if (IsHighSurrogate(text[cut - 1])) --cut;
  return cut;
}

// Counts units and converts to bytes here, so callers must not multiply. memmove allows the
// overlapping copies that SetText and Append make.
inline void CopyUnits(char16_t* to, const char16_t* from, size_t n) { std::memmove(to, from, n * sizeof(char16_t)); }

// The room for two units beyond the limit lets a result one unit too long still fit with its
// terminator, so the cut can be recognised. Being per thread, it needs no lock.
thread_local char16_t tFormatBuffer[BLWString::kFormatLimit + 2];

}  // namespace

BLWString::BLWString() {
  mText.SetPooled(true);
  if (mText.Reallocate(1)) mText[0] = 0;
}

// Null leaves the string unallocated; other text is copied whole, without the limit that
// assignment applies.
BLWString::BLWString(const char16_t* text) {
  mText.SetPooled(true);
  if (text == nullptr) return;
  const size_t length = BLWStrLen(text);
  if (mText.Reallocate(static_cast<int>(length + 1))) CopyUnits(mText.GetData(), text, length + 1);
}

// The conversion comes back as a temporary and is move-assigned, so long text is not cut.
BLWString::BLWString(const char* text) {
  mText.SetPooled(true);
  if (text != nullptr) *this = BLString(text).ToWide();
}

BLWString::BLWString(std::nullptr_t) { mText.SetPooled(true); }

BLWString::BLWString(int capacity) {
  mText.SetPooled(true);
  if (mText.Reallocate(capacity < 0 ? 1 : capacity + 1)) mText[0] = 0;
}

// The array is set to pooled before Assign, which may allocate. Copying an unallocated string
// leaves this one unallocated as well.
BLWString::BLWString(const BLWString& other) {
  mText.SetPooled(true);
  Assign(other);
}

BLWString::BLWString(BLWString&& other) noexcept : mText(std::move(other.mText)) {}

BLWString::~BLWString() = default;

BLWString BLWString::Printf(const char16_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  BLWString result = VPrintf(fmt, args);
  va_end(args);
  return result;
}

BLWString BLWString::VPrintf(const char16_t* fmt, va_list args) {
  BLWString result(nullptr);
  result.FormatV(fmt, args);
  return result;
}

// Throws the text away first. It suits a caller about to fill the buffer, as BLString::ToWide
// does, not one that wants to append.
void BLWString::Reserve(int n) {
  mText.Free();
  mText.SetPooled(true);
  if (mText.Reallocate(n < 0 ? 1 : n + 1)) mText[0] = 0;
}

int BLWString::Length() const { return static_cast<int>(BLWStrLen(Text())); }

// True for an unallocated string too; the size test comes first so that the first unit is not read
// without storage.
bool BLWString::IsEmpty() const { return mText.GetSize() <= 0 || mText[0] == 0; }

void BLWString::ReallocateTo(int capacity) {
  mText.SetPooled(true);
  mText.Reallocate(capacity);
}

void BLWString::SetText(const char16_t* text, int length) {
  if (length + 1 > mText.GetSize()) {
    ReallocateTo(length + 1);
    if (mText.GetData() == nullptr) return;
  }
  CopyUnits(mText.GetData(), text, static_cast<size_t>(length));
  mText[length] = 0;
}

const char16_t* BLWString::Assign(const BLWString& other) {
  if (&other == this) return c_str();
  // An unallocated source empties the text here but keeps the storage for later use.
  if (other.mText.GetData() == nullptr) {
    if (mText.GetData() != nullptr) mText[0] = 0;
    return c_str();
  }
  if (mText.GetSize() < other.mText.GetSize()) {
    ReallocateTo(other.mText.GetSize());
    if (mText.GetData() == nullptr) return nullptr;
  }
  // Copies up to the terminator, not the whole capacity; the units behind it are not taken over.
  CopyUnits(mText.GetData(), other.mText.GetData(), BLWStrLen(other.mText.GetData()) + 1);
  return c_str();
}

const char16_t* BLWString::Format(const char16_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
  return c_str();
}

const char16_t* BLWString::FormatV(const char16_t* fmt, va_list args) {
  char16_t* buffer = tFormatBuffer;
  // The formatter takes the buffer size in units, hence the division by the unit size.
  const int n = BLVFormatW(buffer, static_cast<int>(sizeof tFormatBuffer / sizeof(char16_t)), fmt, args);
  const int length = CutLength(buffer, n < 0 ? 0 : static_cast<size_t>(n));
  // A length equal to the size needs growth too, because the terminator takes one more unit.
  if (length >= mText.GetSize()) {
    ReallocateTo(length + 1);
    if (mText.GetData() == nullptr) return nullptr;
  }
  CopyUnits(mText.GetData(), buffer, static_cast<size_t>(length));
  mText[length] = 0;
  return c_str();
}

const char16_t* BLWString::Append(const BLWString& other) { return Append(other.c_str()); }

// Text may point into this string: when growing, both parts are copied before the old storage is
// given up, and in place the move tolerates the overlap.
const char16_t* BLWString::Append(const char16_t* text) {
  if (text == nullptr) return c_str();
  const size_t length = static_cast<size_t>(Length());
  const size_t extra = BLWStrLen(text);
  const size_t needed = length + extra + 1;
  if (needed > static_cast<size_t>(mText.GetSize())) {
    array<char16_t> grown;
    grown.SetPooled(true);
    if (!grown.Reallocate(static_cast<int>(needed))) return c_str();
    CopyUnits(grown.GetData(), Text(), length);
    CopyUnits(grown.GetData() + length, text, extra + 1);
    mText.Swap(grown);
  } else {
    CopyUnits(mText.GetData() + length, text, extra + 1);
  }
  return c_str();
}

const char16_t* BLWString::Insert(const BLWString& other, int position) { return Insert(other.c_str(), position); }

const char16_t* BLWString::Insert(const char16_t* text, int position) {
  const int length = Length();
  if (position >= length) return Append(text);
  if (text == nullptr) return c_str();
  if (position < 0) position = 0;
  const size_t extra = BLWStrLen(text);
  const size_t total = static_cast<size_t>(length) + extra;
  array<char16_t> built;
  built.SetPooled(true);
  // Keeps the present capacity if the result fits. For 4 units plus 2 inserted, a size of 7 or
  // more stays and a smaller one becomes 7.
  const int capacity = mText.GetSize() > static_cast<int>(total) ? mText.GetSize() : static_cast<int>(total + 1);
  if (!built.Reallocate(capacity)) return c_str();
  const char16_t* old = Text();
  CopyUnits(built.GetData(), old, static_cast<size_t>(position));
  CopyUnits(built.GetData() + position, text, extra);
  CopyUnits(built.GetData() + position + extra, old + position, static_cast<size_t>(length - position) + 1);
  mText.Swap(built);
  return c_str();
}

// Clips the range to the text at both ends. The new storage is exactly the remaining text and its
// terminator, so spare capacity from an earlier Reserve is lost.
const char16_t* BLWString::Erase(int position, int count) {
  const int length = Length();
  if (position < 0) {
    count += position;
    position = 0;
  }
  if (count <= 0 || position >= length) return c_str();
  if (count > length - position) count = length - position;
  const int remaining = length - count;
  array<char16_t> built;
  built.SetPooled(true);
  // Without memory the text stays as it was, and the caller gets the unchanged string.
  if (!built.Reallocate(remaining + 1)) return c_str();
  CopyUnits(built.GetData(), Text(), static_cast<size_t>(position));
  CopyUnits(built.GetData() + position, Text() + position + count, static_cast<size_t>(length - position - count) + 1);
  mText.Swap(built);
  return c_str();
}

const char16_t* BLWString::Replace(char16_t from, char16_t to) {
  for (char16_t* p = mText.GetData(); p != nullptr && *p != 0; ++p)
    if (*p == from) *p = to;
  return c_str();
}

// Turns each unit found in set into the same replacement: with u"/\\" and u'_', "a/b\c" becomes
// "a_b_c". A null set changes nothing.
void BLWString::ReplaceAny(const char16_t* set, char16_t to) {
  if (set == nullptr) return;
  for (char16_t* p = mText.GetData(); p != nullptr && *p != 0; ++p)
    for (const char16_t* s = set; *s != 0; ++s)
      if (*p == *s) {
        *p = to;
        break;
      }
}

int BLWString::Find(char16_t c) const {
  const char16_t* text = Text();
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) return i;
  return -1;
}

// Scans from the front and remembers the latest match, so the cost is the full length wherever the
// match lies.
int BLWString::FindLast(char16_t c) const {
  const char16_t* text = Text();
  int found = -1;
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) found = i;
  return found;
}

// A count past the end is shortened and a start past the end gives an empty, allocated string:
// Mid(4, 10) on "abcdef" is "ef".
BLWString BLWString::Mid(int position, int count) const {
  const int length = Length();
  if (position < 0) position = 0;
  if (position >= length || count <= 0) return BLWString();
  if (count > length - position) count = length - position;
  BLWString result(count);
  if (result.mText.GetData() != nullptr) result.SetText(Text() + position, count);
  return result;
}

BLWString BLWString::Left(int count) const { return Mid(0, count); }

// A count above the length returns the whole text, and one below 1 an empty string.
BLWString BLWString::Right(int count) const {
  const int length = Length();
  if (count < 1) return BLWString();
  if (count > length) count = length;
  return Mid(length - count, count);
}

const char16_t* BLWString::ToLower() {
  // Works unit by unit, so the two halves of a surrogate pair are mapped separately.
  for (char16_t* p = mText.GetData(); p != nullptr && *p != 0; ++p) *p = static_cast<char16_t>(BLToLower(*p));
  return c_str();
}

const char16_t* BLWString::ToUpper() {
  for (char16_t* p = mText.GetData(); p != nullptr && *p != 0; ++p) *p = static_cast<char16_t>(BLToUpper(*p));
  return c_str();
}

// The text is hashed into a generator local to the call, whose next number is the result.
uint32_t BLWString::GetHash() const {
  RandomGenerator generator;
  generator.HashWString(Text());
  return generator.Next();
}

BLWString& BLWString::operator=(const BLWString& other) {
  Assign(other);
  return *this;
}

BLWString& BLWString::operator=(BLWString&& other) noexcept {
  if (this != &other) {
    // Moving from smaller storage would lose capacity here, so such text is copied and the source
    // stays unchanged.
    if (other.mText.GetData() != nullptr && other.mText.GetSize() >= mText.GetSize())
      mText = std::move(other.mText);
    else
      Assign(other);
  }
  return *this;
}

BLWString& BLWString::operator=(const char16_t* text) {
  // Null becomes empty text, so after assigning it the string is allocated, unlike one constructed
  // from null.
  if (text == nullptr) text = u"";
  SetText(text, CutLength(text, BLWStrLen(text)));
  return *this;
}

// Null compares like empty text.
int BLWString::Compare(const char16_t* text) const { return BLWStrICmp(Text(), text != nullptr ? text : u""); }

BLWString BLWString::operator+(const char16_t* text) const {
  BLWString result(*this);
  result.Append(text);
  return result;
}

BLWString BLWString::operator+(const BLWString& other) const { return *this + other.c_str(); }

BLWString& BLWString::operator+=(const char16_t* text) {
  Append(text);
  return *this;
}

BLWString& BLWString::operator+=(const BLWString& other) {
  Append(other.c_str());
  return *this;
}

BLString BLWString::ToNarrow() const {
  const char16_t* text = Text();
  // Measures first because one unit can need up to three UTF-8 bytes; the second pass then writes
  // into storage of the right size.
  const size_t needed = BLUtf16ToUtf8(text, -1, nullptr, 0);
  BLString result(nullptr);
  result.Reserve(static_cast<int>(needed));
  if (result.GetBuffer() != nullptr) BLUtf16ToUtf8(text, -1, result.GetBuffer(), needed + 1);
  return result;
}

// Returns a trimmed copy and leaves this string alone, while TrimRight works in place.
BLWString BLWString::TrimLeft(char16_t c) const {
  const char16_t* text = Text();
  int i = 0;
  while (text[i] != 0 && text[i] == c) ++i;
  return BLWString(text + i);
}

void BLWString::TrimRight(char16_t c) {
  char16_t* text = mText.GetData();
  if (text == nullptr) return;
  // Text made up entirely of c ends with length 0 and becomes empty; the storage stays.
  int length = Length();
  while (length > 0 && text[length - 1] == c) --length;
  text[length] = 0;
}

bool operator==(const char16_t* a, const BLWString& b) { return b == a; }
bool operator!=(const char16_t* a, const BLWString& b) { return b != a; }
bool operator<(const char16_t* a, const BLWString& b) { return b > a; }
bool operator<=(const char16_t* a, const BLWString& b) { return b >= a; }
bool operator>(const char16_t* a, const BLWString& b) { return b < a; }
bool operator>=(const char16_t* a, const BLWString& b) { return b <= a; }
// A null left side counts as empty text, so the result is the right-hand string.
BLWString operator+(const char16_t* a, const BLWString& b) {
  BLWString result(a != nullptr ? a : u"");
  result.Append(b);
  return result;
}

// For "maps\old.v2\town" there is no device, so the start is 0. The last backslash at 11 puts the
// name at 12, and the dot at 8 lies before it, which leaves "maps\old.v2\", "town" and no
// extension.
BLWFilePath::BLWFilePath(const BLWString& path) {
  const int length = path.Length();
  const int colon = path.Find(u':');
  const int start = colon + 1;
  if (colon >= 0) mDevice = path.Left(colon + 1);
  int separator = path.FindLast(u'/');
  if (separator < 0) separator = path.FindLast(u'\\');
  // A separator in front of the colon belongs to the device, so the name then starts right after
  // the colon and the directory stays empty.
  const int nameStart = separator >= start ? separator + 1 : start;
  if (separator >= start) mDirectory = path.Mid(start, nameStart - start);
  const int dot = path.FindLast(u'.');
  if (dot >= nameStart) mExtension = path.Mid(dot, length - dot);
  mName = path.Mid(nameStart, length - nameStart - mExtension.Length());
}
