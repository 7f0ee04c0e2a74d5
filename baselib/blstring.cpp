/*
 * Implements the narrow string on a pooled char array, and the splitting of a path into its parts.
 * A string is either unallocated, with no data at all, or holds zero-terminated text; the array's
 * size counts the terminator. Edits that may overlap their own source build a new array and swap
 * it in, or use memmove. Formatting goes through a per-thread buffer and is cut to kFormatLimit at
 * a character boundary.
 */
#include "baselib/blstring.h"

#include <cstring>

#include "baselib/blformat.h"
#include "baselib/randomgenerator.h"
#include "baselib/textutil.h"

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of text cut to the format limit without splitting a character;
// text must hold at least limit + 1 readable bytes when it is longer.
int CutLength(const char* text, size_t length) {
  if (length <= static_cast<size_t>(BLString::kFormatLimit)) return static_cast<int>(length);
  // The byte at the cut is the first one dropped. If it is a continuation byte, its character
  // straddles the limit, so the cut moves back to the lead byte and the whole character goes: one
  // of three bytes starting at limit - 1 gives a length of limit - 1.
  int cut = BLString::kFormatLimit;
  while (cut > 0 && IsContinuation(text[cut])) --cut;
  return cut;
}

// One per thread: formatting runs on the network threads as well.
thread_local char tFormatBuffer[BLString::kFormatLimit + 2];

}  // namespace

// Allocates a lone terminator, so a default string is empty but allocated, unlike one built from
// null.
BLString::BLString() {
  mText.SetPooled(true);
  if (mText.Reallocate(1)) mText[0] = 0;
}

BLString::BLString(const char* text) {
  mText.SetPooled(true);
  if (text == nullptr) return;
  const size_t length = std::strlen(text);
  if (mText.Reallocate(static_cast<int>(length + 1))) std::memcpy(mText.GetData(), text, length + 1);
}

// Goes through the move assignment, which does not cut the text to the format limit.
BLString::BLString(const char16_t* text) {
  mText.SetPooled(true);
  if (text != nullptr) *this = BLWString(text).ToNarrow();
}

// Leaves the string unallocated; VPrintf and ToWide start from this because they allocate the
// final size themselves.
BLString::BLString(std::nullptr_t) { mText.SetPooled(true); }

// The capacity leaves out the terminator: 10 allocates 11 bytes, and a negative value allocates 1.
BLString::BLString(int capacity) {
  mText.SetPooled(true);
  if (mText.Reallocate(capacity < 0 ? 1 : capacity + 1)) mText[0] = 0;
}

BLString::BLString(const BLString& other) {
  mText.SetPooled(true);
  Assign(other);
}

BLString::BLString(BLString&& other) noexcept : mText(std::move(other.mText)) {}

BLString::~BLString() = default;

BLString BLString::Printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  BLString result = VPrintf(fmt, args);
  va_end(args);
  return result;
}

BLString BLString::VPrintf(const char* fmt, va_list args) {
  BLString result(nullptr);
  result.FormatV(fmt, args);
  return result;
}

// Drops the present text and allocates afresh, so unlike assignment it can also make the storage
// smaller.
void BLString::Reserve(int n) {
  mText.Free();
  mText.SetPooled(true);
  if (mText.Reallocate(n < 0 ? 1 : n + 1)) mText[0] = 0;
}

int BLString::Length() const { return static_cast<int>(std::strlen(Text())); }

bool BLString::IsEmpty() const { return mText.GetSize() <= 0 || mText[0] == 0; }

// Here the capacity includes the terminator, unlike in Reserve and the int constructor.
void BLString::ReallocateTo(int capacity) {
  mText.SetPooled(true);
  mText.Reallocate(capacity);
}

// Stores length characters of text; the capacity grows to fit, never shrinks.
// text may point into this string's own storage.
void BLString::SetText(const char* text, int length) {
  // A piece of this string's own text fits the present capacity with its terminator, so the
  // growing branch is not taken while text points into the old storage.
  if (length + 1 > mText.GetSize()) {
    ReallocateTo(length + 1);
    if (mText.GetData() == nullptr) return;
  }
  std::memmove(mText.GetData(), text, static_cast<size_t>(length));
  mText[length] = 0;
}

// Takes over the source's capacity when that is larger, not just its text length. The test for
// self-assignment keeps strcpy from copying a buffer onto itself.
const char* BLString::Assign(const BLString& other) {
  if (&other == this) return c_str();
  if (other.mText.GetData() == nullptr) {
    // Copying an unallocated string: the text becomes empty.
    if (mText.GetData() != nullptr) mText[0] = 0;
    return c_str();
  }
  if (mText.GetSize() < other.mText.GetSize()) {
    ReallocateTo(other.mText.GetSize());
    if (mText.GetData() == nullptr) return nullptr;
  }
  std::strcpy(mText.GetData(), other.mText.GetData());
  return c_str();
}

const char* BLString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
  return c_str();
}

// The result is complete in the thread's buffer before this string changes, so an argument may
// point to the string's own text, as in s.Format("%s!", s.c_str()). A negative result from the
// formatter gives empty text.
const char* BLString::FormatV(const char* fmt, va_list args) {
  char* buffer = tFormatBuffer;
  const int n = BLVFormat(buffer, static_cast<int>(sizeof tFormatBuffer), fmt, args);
  const int length = CutLength(buffer, n < 0 ? 0 : static_cast<size_t>(n));
  if (length >= mText.GetSize()) {
    ReallocateTo(length + 1);
    if (mText.GetData() == nullptr) return nullptr;
  }
  std::memcpy(mText.GetData(), buffer, static_cast<size_t>(length));
  mText[length] = 0;
  return c_str();
}

const char* BLString::Append(const BLString& other) { return Append(other.c_str()); }

// Null changes nothing. Growth is to the exact need, "abc" plus "de" taking 6 bytes, so a loop of
// appends may allocate on every pass.
const char* BLString::Append(const char* text) {
  if (text == nullptr) return c_str();
  const size_t length = static_cast<size_t>(Length());
  const size_t extra = std::strlen(text);
  const size_t needed = length + extra + 1;
  if (needed > static_cast<size_t>(mText.GetSize())) {
    // New storage first: text may point into the old one.
    array<char> grown;
    grown.SetPooled(true);
    if (!grown.Reallocate(static_cast<int>(needed))) return c_str();
    std::memcpy(grown.GetData(), Text(), length);
    std::memcpy(grown.GetData() + length, text, extra + 1);
    // The old storage now belongs to the local array and is released on leaving, after text has
    // been read.
    mText.Swap(grown);
  } else {
    // Appending a string to itself overlaps at the old terminator: "ab" copies 3 bytes from offset
    // 0 to offset 2. memmove still delivers the terminator it is about to overwrite.
    std::memmove(mText.GetData() + length, text, extra + 1);
  }
  return c_str();
}

const char* BLString::Insert(const BLString& other, int position) { return Insert(other.c_str(), position); }

// A position at or past the end appends, and a negative one inserts at the front. Building in a
// second array lets text point into this string.
const char* BLString::Insert(const char* text, int position) {
  const int length = Length();
  if (position >= length) return Append(text);
  if (text == nullptr) return c_str();
  if (position < 0) position = 0;
  const size_t extra = std::strlen(text);
  const size_t total = static_cast<size_t>(length) + extra;
  array<char> built;
  built.SetPooled(true);
  const int capacity = mText.GetSize() > static_cast<int>(total) ? mText.GetSize() : static_cast<int>(total + 1);
  if (!built.Reallocate(capacity)) return c_str();
  const char* old = Text();
  std::memcpy(built.GetData(), old, static_cast<size_t>(position));
  std::memcpy(built.GetData() + position, text, extra);
  // Inserting "cd" at 2 into "abef" copies 2 bytes, 2 bytes, then 3: "ef" with its terminator.
  std::memcpy(built.GetData() + position + extra, old + position, static_cast<size_t>(length - position) + 1);
  mText.Swap(built);
  return c_str();
}

const char* BLString::Erase(int position, int count) {
  const int length = Length();
  // The part of the range before the start uses up count: Erase(-2, 5) on "abcdef" removes 3
  // characters and leaves "def".
  if (position < 0) {
    count += position;
    position = 0;
  }
  if (count <= 0 || position >= length) return c_str();
  // Comparing with length - position avoids adding position to a very large count, which could
  // overflow.
  if (count > length - position) count = length - position;
  const int remaining = length - count;
  array<char> built;
  built.SetPooled(true);
  if (!built.Reallocate(remaining + 1)) return c_str();
  std::memcpy(built.GetData(), Text(), static_cast<size_t>(position));
  std::memcpy(built.GetData() + position, Text() + position + count, static_cast<size_t>(length - position - count) + 1);
  mText.Swap(built);
  return c_str();
}

const char* BLString::ToLower() {
  // The cast keeps bytes from 0x80 up from arriving as negative values where char is signed.
  for (char* p = mText.GetData(); p != nullptr && *p != 0; ++p) *p = static_cast<char>(BLToLower(static_cast<unsigned char>(*p)));
  return c_str();
}

const char* BLString::ToUpper() {
  for (char* p = mText.GetData(); p != nullptr && *p != 0; ++p) *p = static_cast<char>(BLToUpper(static_cast<unsigned char>(*p)));
  return c_str();
}

const char* BLString::Replace(char from, char to) {
  for (char* p = mText.GetData(); p != nullptr && *p != 0; ++p)
    if (*p == from) *p = to;
  return c_str();
}

// Gives a byte offset, not a character count, or -1. The terminator is not searched, so looking
// for 0 also gives -1.
int BLString::Find(char c) const {
  const char* text = Text();
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) return i;
  return -1;
}

int BLString::FindLast(char c) const {
  const char* text = Text();
  int found = -1;
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) found = i;
  return found;
}

// A negative position becomes 0 without shortening count, unlike in Erase: Mid(-2, 5) on "abcdef"
// gives "abcde".
BLString BLString::Mid(int position, int count) const {
  const int length = Length();
  if (position < 0) position = 0;
  if (position >= length || count <= 0) return BLString();
  if (count > length - position) count = length - position;
  BLString result(count);
  if (result.mText.GetData() != nullptr) result.SetText(Text() + position, count);
  return result;
}

BLString BLString::Left(int count) const { return Mid(0, count); }

BLString BLString::Right(int count) const {
  const int length = Length();
  if (count < 1) return BLString();
  if (count > length) count = length;
  return Mid(length - count, count);
}

uint32_t BLString::GetHash() const {
  RandomGenerator generator;
  generator.HashString(Text());
  return generator.Next();
}

BLString& BLString::operator=(const BLString& other) {
  Assign(other);
  return *this;
}

// With capacity 16 here and 4 in the source, the text is copied and the source keeps its own; from
// equal capacity upwards the storage is moved.
BLString& BLString::operator=(BLString&& other) noexcept {
  if (this != &other) {
    // Keep the larger storage, as assignment never shrinks the capacity.
    if (other.mText.GetData() != nullptr && other.mText.GetSize() >= mText.GetSize())
      mText = std::move(other.mText);
    else
      Assign(other);
  }
  return *this;
}

// Null assigns empty text. Longer text is cut to kFormatLimit here, whereas the constructor and
// Append take it whole.
BLString& BLString::operator=(const char* text) {
  if (text == nullptr) text = "";
  SetText(text, CutLength(text, std::strlen(text)));
  return *this;
}

int BLString::Compare(const char* text) const { return BLStrICmp(Text(), text != nullptr ? text : ""); }

BLString BLString::operator+(const char* text) const {
  BLString result(*this);
  result.Append(text);
  return result;
}

// An unallocated right-hand string passes null on to Append, which ignores it.
BLString BLString::operator+(const BLString& other) const { return *this + other.c_str(); }

BLString& BLString::operator+=(const char* text) {
  Append(text);
  return *this;
}

BLString& BLString::operator+=(const BLString& other) {
  Append(other.c_str());
  return *this;
}

BLWString BLString::ToWide() const {
  const char* text = Text();
  // The first pass measures and the second writes. The count leaves out the terminator, for which
  // Reserve adds one unit.
  const size_t needed = BLUtf8ToUtf16(text, -1, nullptr, 0);
  BLWString result(nullptr);
  result.Reserve(static_cast<int>(needed));
  if (result.GetBuffer() != nullptr) BLUtf8ToUtf16(text, -1, result.GetBuffer(), needed + 1);
  return result;
}

// With the text on the left the operands are swapped, so each ordering turns into its mirror: a <
// b is asked as b > a.
bool operator==(const char* a, const BLString& b) { return b == a; }
bool operator!=(const char* a, const BLString& b) { return b != a; }
bool operator<(const char* a, const BLString& b) { return b > a; }
bool operator<=(const char* a, const BLString& b) { return b >= a; }
bool operator>(const char* a, const BLString& b) { return b < a; }
bool operator>=(const char* a, const BLString& b) { return b <= a; }
BLString operator+(const char* a, const BLString& b) {
  BLString result(a != nullptr ? a : "");
  result.Append(b);
  return result;
}

// For "mod:/fx/hit.ogg" the colon is at 3, the last slash at 7 and the dot at 11, which gives
// "mod:", "/fx/", "hit" and ".ogg". The parts joined in that order give back the path.
BLFilePath::BLFilePath(const BLString& path) {
  const int length = path.Length();
  const int colon = path.Find(':');
  const int start = colon + 1;  // 0 without a device
  if (colon >= 0) mDevice = path.Left(colon + 1);
  int separator = path.FindLast('/');
  // Backslashes separate only in a path without a single forward slash.
  if (separator < 0) separator = path.FindLast('\\');
  const int nameStart = separator >= start ? separator + 1 : start;
  if (separator >= start) mDirectory = path.Mid(start, nameStart - start);
  // A dot inside the device or directory is no extension.
  const int dot = path.FindLast('.');
  // The last dot counts, so "a.tar.gz" has the extension ".gz", and a name such as ".cfg" is all
  // extension.
  if (dot >= nameStart) mExtension = path.Mid(dot, length - dot);
  mName = path.Mid(nameStart, length - nameStart - mExtension.Length());
}
