#pragma once
// The storage operations BLString and BLWString share, written once over the
// character type (char or char16_t). Only the string classes and the file
// paths use this.
//
// Each works on the class's pooled storage: an array of Capacity() characters
// holding a terminated text, or no array at all while the string is
// unallocated. No growth factor: storage is reallocated to exactly what an
// operation needs.
#include <cstddef>
#include <cstring>
#include <utility>

#include "baselib/containers/array.h"
#include "baselib/strings/textutil.h"

namespace blstringops {

inline size_t TextLength(const char* text) { return std::strlen(text); }
inline size_t TextLength(const char16_t* text) { return BLWStrLen(text); }

// Copies n characters; the ranges may overlap.
template <class Char>
void CopyChars(Char* to, const Char* from, size_t n) {
  std::memmove(to, from, n * sizeof(Char));
}

// The stored text, or the empty text while unallocated.
template <class Char>
const Char* TextOf(const array<Char>& storage) {
  static const Char kEmpty[1] = {0};
  return storage.GetData() != nullptr ? storage.GetData() : kEmpty;
}

// Discards text and storage and allocates n + 1 characters (1 for a
// negative n), empty.
template <class Char>
void Reserve(array<Char>& storage, int n) {
  storage.Free();
  storage.SetPooled(true);
  if (storage.Reallocate(n < 0 ? 1 : n + 1)) storage[0] = 0;
}

// A copy of text in storage of exactly its size; null leaves it unallocated.
template <class Char>
void Construct(array<Char>& storage, const Char* text) {
  storage.SetPooled(true);
  if (text == nullptr) return;
  const size_t length = TextLength(text);
  if (storage.Reallocate(static_cast<int>(length + 1))) CopyChars(storage.GetData(), text, length + 1);
}

// Replaces the storage with capacity characters; the old text is lost.
template <class Char>
void ReallocateTo(array<Char>& storage, int capacity) {
  storage.SetPooled(true);
  storage.Reallocate(capacity);
}

// Stores length characters of text; the capacity grows to fit, never shrinks.
// text may point into the storage itself.
template <class Char>
void SetText(array<Char>& storage, const Char* text, int length) {
  if (length + 1 > storage.GetSize()) {
    ReallocateTo(storage, length + 1);
    if (storage.GetData() == nullptr) return;
  }
  CopyChars(storage.GetData(), text, static_cast<size_t>(length));
  storage[length] = 0;
}

// Copies from's text into to; an unallocated from empties it. The capacity
// grows to from's capacity when smaller, never shrinks.
template <class Char>
void Assign(array<Char>& to, const array<Char>& from) {
  if (&from == &to) return;
  if (from.GetData() == nullptr) {
    if (to.GetData() != nullptr) to[0] = 0;
    return;
  }
  if (to.GetSize() < from.GetSize()) {
    ReallocateTo(to, from.GetSize());
    if (to.GetData() == nullptr) return;
  }
  CopyChars(to.GetData(), from.GetData(), TextLength(from.GetData()) + 1);
}

// Takes from's storage over when it is at least as large, as assignment never
// shrinks the capacity; copies the text otherwise.
template <class Char>
void MoveAssign(array<Char>& to, array<Char>& from) {
  if (&from == &to) return;
  if (from.GetData() != nullptr && from.GetSize() >= to.GetSize())
    to = std::move(from);
  else
    Assign(to, from);
}

// Appends text (null: nothing), which may point into the storage itself.
template <class Char>
void Append(array<Char>& storage, const Char* text) {
  if (text == nullptr) return;
  const size_t length = TextLength(TextOf(storage));
  const size_t extra = TextLength(text);
  const size_t needed = length + extra + 1;
  if (needed > static_cast<size_t>(storage.GetSize())) {
    // New storage first: text may point into the old one.
    array<Char> grown;
    grown.SetPooled(true);
    if (!grown.Reallocate(static_cast<int>(needed))) return;
    CopyChars(grown.GetData(), TextOf(storage), length);
    CopyChars(grown.GetData() + length, text, extra + 1);
    storage.Swap(grown);
  } else {
    CopyChars(storage.GetData() + length, text, extra + 1);
  }
}

// Inserts text before position (clamped to the text); at or past the end it
// appends. The capacity stays when the result fits, else grows to fit.
template <class Char>
void Insert(array<Char>& storage, const Char* text, int position) {
  const int length = static_cast<int>(TextLength(TextOf(storage)));
  if (position >= length) {
    Append(storage, text);
    return;
  }
  if (text == nullptr) return;
  if (position < 0) position = 0;
  const size_t extra = TextLength(text);
  const size_t total = static_cast<size_t>(length) + extra;
  array<Char> built;
  built.SetPooled(true);
  const int capacity = storage.GetSize() > static_cast<int>(total) ? storage.GetSize() : static_cast<int>(total + 1);
  if (!built.Reallocate(capacity)) return;
  const Char* old = TextOf(storage);
  CopyChars(built.GetData(), old, static_cast<size_t>(position));
  CopyChars(built.GetData() + position, text, extra);
  CopyChars(built.GetData() + position + extra, old + position, static_cast<size_t>(length - position) + 1);
  storage.Swap(built);
}

// Removes count characters from position (both clamped to the text); the
// storage shrinks to the rest.
template <class Char>
void Erase(array<Char>& storage, int position, int count) {
  const int length = static_cast<int>(TextLength(TextOf(storage)));
  if (position < 0) {
    count += position;
    position = 0;
  }
  if (count <= 0 || position >= length) return;
  if (count > length - position) count = length - position;
  const int remaining = length - count;
  array<Char> built;
  built.SetPooled(true);
  if (!built.Reallocate(remaining + 1)) return;
  const Char* old = TextOf(storage);
  CopyChars(built.GetData(), old, static_cast<size_t>(position));
  CopyChars(built.GetData() + position, old + position + count, static_cast<size_t>(length - position - count) + 1);
  storage.Swap(built);
}

// Maps every character through BLToLower or BLToUpper.
template <class Char>
void MapCase(array<Char>& storage, int (*map)(int)) {
  for (Char* p = storage.GetData(); p != nullptr && *p != 0; ++p) *p = static_cast<Char>(map(*p));
}

template <class Char>
void Replace(array<Char>& storage, Char from, Char to) {
  for (Char* p = storage.GetData(); p != nullptr && *p != 0; ++p)
    if (*p == from) *p = to;
}

// The index of the first or last c in text, -1 when absent.
template <class Char>
int Find(const Char* text, Char c) {
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) return i;
  return -1;
}

template <class Char>
int FindLast(const Char* text, Char c) {
  int found = -1;
  for (int i = 0; text[i] != 0; ++i)
    if (text[i] == c) found = i;
  return found;
}

// Clamps the range of Mid to a text of length characters; false when nothing
// of the text is in it.
inline bool ClampRange(int length, int& position, int& count) {
  if (position < 0) position = 0;
  if (position >= length || count <= 0) return false;
  if (count > length - position) count = length - position;
  return true;
}

// The last count characters of s (all of them when it is shorter).
template <class String>
String Right(const String& s, int count) {
  const int length = s.Length();
  if (count < 1) return String();
  if (count > length) count = length;
  return s.Mid(length - count, count);
}

// text converted by BLUtf8ToUtf16 or BLUtf16ToUtf8 into a string of exactly
// the converted length.
template <class Result, class From, class To>
Result Converted(const From* text, size_t (*convert)(const From*, ptrdiff_t, To*, size_t)) {
  const size_t needed = convert(text, -1, nullptr, 0);
  Result result(nullptr);
  result.Reserve(static_cast<int>(needed));
  if (result.GetBuffer() != nullptr) convert(text, -1, result.GetBuffer(), needed + 1);
  return result;
}

// Fills the four parts of a BLFilePath or BLWFilePath from path.
template <class FilePath, class String>
void SplitFilePath(FilePath& parts, const String& path) {
  const int length = path.Length();
  const int colon = path.Find(':');
  const int start = colon + 1;  // 0 without a device
  if (colon >= 0) parts.mDevice = path.Left(colon + 1);
  int separator = path.FindLast('/');
  if (separator < 0) separator = path.FindLast('\\');
  const int nameStart = separator >= start ? separator + 1 : start;
  if (separator >= start) parts.mDirectory = path.Mid(start, nameStart - start);
  // A dot inside the device or directory is no extension.
  const int dot = path.FindLast('.');
  if (dot >= nameStart) parts.mExtension = path.Mid(dot, length - dot);
  parts.mName = path.Mid(nameStart, length - nameStart - parts.mExtension.Length());
}

}  // namespace blstringops
