/*
 * Stores UTF-16 text in one owned, zero-terminated buffer. Either there is no buffer and both
 * counters are 0, or mAllocated counts the units with the terminator and mLength the units before
 * it. Assign replaces the text and Grow enlarges the buffer; the appending methods work out a
 * capacity, call Grow, then write behind the old text. Allocation does not throw, so a caller that
 * must know whether an append worked has to check the length.
 */
#include "baselib/xml/xmlstring.h"

#include <cstring>
#include <new>
#include <utility>

#include "baselib/strings/textutil.h"

namespace {

// Far beyond any XML text the system reads; keeps the size arithmetic in int.
constexpr int kMaxUnits = 1 << 29;

// Negative, zero or positive like strcmp, but on lowered units. The first difference decides; with
// a common prefix the shorter text comes first, so "ab" against "ABC" gives 2 - 3 = -1.
int CompareFolded(const char16_t* a, int la, const char16_t* b, int lb) {
  const int n = la < lb ? la : lb;
  for (int i = 0; i < n; ++i) {
    const int ca = BLToLower(a[i]);
    const int cb = BLToLower(b[i]);
    if (ca != cb) return ca - cb;
  }
  return la - lb;
}

}  // namespace

XmlString::XmlString(const char16_t* text) {
  if (text != nullptr) Assign(text, static_cast<int>(BLWStrLen(text)));
}

XmlString::XmlString(const char* text) {
  if (text == nullptr) return;
  // The first call only measures and the second fills the buffer. Text that is too long, or a
  // failed allocation, leaves the string without a buffer.
  const size_t needed = BLUtf8ToUtf16(text, -1, nullptr, 0);
  if (needed >= static_cast<size_t>(kMaxUnits)) return;
  const int capacity = static_cast<int>(needed) + 1;
  mBuffer = new (std::nothrow) char16_t[static_cast<size_t>(capacity)];
  if (mBuffer == nullptr) return;
  mAllocated = capacity;
  mLength = static_cast<int>(BLUtf8ToUtf16(text, -1, mBuffer, static_cast<size_t>(capacity)));
}

XmlString::XmlString(const char16_t* text, int length) {
  // A negative length counts as 0 and gives an empty text with a buffer, unlike a null pointer.
  if (text != nullptr) Assign(text, length < 0 ? 0 : length);
}

XmlString::XmlString(const XmlString& other) {
  if (other.mBuffer != nullptr) Assign(other.mBuffer, other.mLength);
}

XmlString::XmlString(XmlString&& other) noexcept
    : mBuffer(other.mBuffer), mAllocated(other.mAllocated), mLength(other.mLength) {
  other.mBuffer = nullptr;
  other.mAllocated = 0;
  other.mLength = 0;
}

XmlString::~XmlString() { Free(); }

XmlString& XmlString::operator=(const XmlString& other) {
  if (this == &other) return *this;
  if (other.mBuffer == nullptr)
    Free();
  else
    Assign(other.mBuffer, other.mLength);
  return *this;
}

XmlString& XmlString::operator=(XmlString&& other) noexcept {
  if (this == &other) return *this;
  // Freeing first means the swaps hand the other string an empty state, not the old text.
  Free();
  std::swap(mBuffer, other.mBuffer);
  std::swap(mAllocated, other.mAllocated);
  std::swap(mLength, other.mLength);
  return *this;
}

XmlString& XmlString::operator=(const char16_t* text) {
  if (text == nullptr)
    Free();
  else if (text >= mBuffer && text < mBuffer + mAllocated)
    *this = XmlString(text);  // a piece of our own text
  else
    Assign(text, static_cast<int>(BLWStrLen(text)));
  return *this;
}

XmlString& XmlString::operator=(const char* text) { return *this = XmlString(text); }

void XmlString::Assign(const char16_t* text, int length) {
  // A text over the limit is stored as an empty one, not cut short.
  if (length >= kMaxUnits) length = 0;
  if (mBuffer == nullptr || length + 1 > mAllocated) {
    char16_t* buffer = new (std::nothrow) char16_t[static_cast<size_t>(length) + 1];
    // The old text survives a failed allocation.
    if (buffer == nullptr) return;
    if (length > 0) std::memcpy(buffer, text, sizeof(char16_t) * static_cast<size_t>(length));
    // Freed only after the copy, since text may point into the old buffer. The other branch uses
    // memmove for the same reason.
    delete[] mBuffer;
    mBuffer = buffer;
    mAllocated = length + 1;
  } else if (length > 0) {
    std::memmove(mBuffer, text, sizeof(char16_t) * static_cast<size_t>(length));
  }
  mLength = length;
  mBuffer[mLength] = 0;
}

// Allocates exactly the capacity asked for, terminator included; growing in larger steps is up to
// the callers. The capacity must be at least 1, or the terminator would not fit, which is why
// Reserve raises smaller values.
bool XmlString::Grow(int capacity) {
  if (capacity <= mAllocated && mBuffer != nullptr) return true;
  if (capacity > kMaxUnits) return false;
  char16_t* buffer = new (std::nothrow) char16_t[static_cast<size_t>(capacity)];
  if (buffer == nullptr) return false;
  if (mBuffer != nullptr && mLength > 0) std::memcpy(buffer, mBuffer, sizeof(char16_t) * static_cast<size_t>(mLength));
  buffer[mLength] = 0;
  delete[] mBuffer;
  mBuffer = buffer;
  mAllocated = capacity;
  return true;
}

bool XmlString::Reserve(int capacity) { return Grow(capacity < 1 ? 1 : capacity); }

// A string with a buffer keeps it and still equals other empty texts, whereas after Free it equals
// nothing.
void XmlString::Clear() {
  mLength = 0;
  if (mBuffer != nullptr) mBuffer[0] = 0;
}

void XmlString::Free() {
  delete[] mBuffer;
  mBuffer = nullptr;
  mAllocated = 0;
  mLength = 0;
}

int XmlString::Find(char16_t c, int start) const {
  if (start < 0) start = 0;
  for (int i = start; i < mLength; ++i)
    if (mBuffer[i] == c) return i;
  return -1;
}

XmlString& XmlString::Append(char16_t c) {
  // Double when the character would leave no room for the terminator.
  if (mLength + 2 > mAllocated) {
    // Starting without a buffer the capacity runs 2, 4, 8: the fourth character finds 3 + 2 > 4
    // and doubles to 8. Past half of kMaxUnits doubling would exceed what Grow accepts, so just
    // the needed units are requested.
    const int capacity = mAllocated == 0 ? 2 : (mAllocated > kMaxUnits / 2 ? mLength + 2 : mAllocated * 2);
    if (!Grow(capacity)) return *this;
  }
  mBuffer[mLength++] = c;
  mBuffer[mLength] = 0;
  return *this;
}

XmlString& XmlString::Append(const char16_t* text, int length) {
  if (text == nullptr || length <= 0) {
    // Appending nothing still gives the string a buffer, so it becomes an empty text rather than
    // an unset one.
    if (mBuffer == nullptr) Grow(2);
    return *this;
  }
  // Written as a subtraction so that the sum below cannot overflow. A run that does not fit is
  // dropped whole.
  if (length > kMaxUnits - mLength - 2) return *this;
  const int sum = mLength + length + 2;
  if (sum > mAllocated) {
    // Adding 2 units to 3 gives a sum of 7 and a capacity of 14, which leaves room for later
    // appends.
    const int capacity = sum > kMaxUnits / 2 ? sum : 2 * sum;
    // The run may be a piece of our own text.
    if (mBuffer != nullptr && text >= mBuffer && text < mBuffer + mAllocated) {
      XmlString copy(text, length);
      if (!Grow(capacity)) return *this;
      text = copy.mBuffer;
      std::memcpy(mBuffer + mLength, text, sizeof(char16_t) * static_cast<size_t>(length));
      mLength += length;
      mBuffer[mLength] = 0;
      return *this;
    }
    if (!Grow(capacity)) return *this;
  }
  // memmove, because a run from our own text reaches this point when the buffer was already large
  // enough.
  std::memmove(mBuffer + mLength, text, sizeof(char16_t) * static_cast<size_t>(length));
  mLength += length;
  mBuffer[mLength] = 0;
  return *this;
}

XmlString& XmlString::Append(const char16_t* text) {
  if (text == nullptr) return *this;
  return Append(text, static_cast<int>(BLWStrLen(text)));
}

XmlString& XmlString::Append(const char* text) {
  if (text == nullptr) return *this;
  return Append(XmlString(text));
}

XmlString& XmlString::Append(const XmlString& other) {
  if (other.mLength > kMaxUnits - mLength - 2) return *this;
  const int sum = mLength + other.mLength;
  if (sum + 1 > mAllocated) {
    int capacity = sum > kMaxUnits / 2 ? sum + 1 : 2 * sum;
    // Matters when both texts are empty: 2 * 0 is 0, but the terminator needs 1 unit.
    if (capacity < sum + 1) capacity = sum + 1;
    if (&other == this) {
      XmlString copy(other);
      if (!Grow(capacity)) return *this;
      // The room exists now, so this second call goes straight to the copying below.
      return Append(copy);
    }
    if (!Grow(capacity)) return *this;
  }
  if (other.mLength > 0)
    std::memmove(mBuffer + mLength, other.mBuffer, sizeof(char16_t) * static_cast<size_t>(other.mLength));
  mLength = sum;
  mBuffer[mLength] = 0;
  return *this;
}

bool XmlString::operator==(const XmlString& other) const {
  // A string without a buffer is therefore unequal even to itself, and operator!= returns true for
  // it.
  if (mBuffer == nullptr || other.mBuffer == nullptr) return false;
  if (mLength != other.mLength) return false;
  return CompareFolded(mBuffer, mLength, other.mBuffer, other.mLength) == 0;
}

bool XmlString::operator<(const XmlString& other) const {
  if (mBuffer == nullptr || other.mBuffer == nullptr) return false;
  return CompareFolded(mBuffer, mLength, other.mBuffer, other.mLength) < 0;
}

bool XmlString::operator>(const XmlString& other) const {
  if (mBuffer == nullptr || other.mBuffer == nullptr) return false;
  return CompareFolded(mBuffer, mLength, other.mBuffer, other.mLength) > 0;
}

bool XmlString::Equals(const char16_t* text) const {
  if (mBuffer == nullptr || text == nullptr) return false;
  for (int i = 0; i < mLength; ++i) {
    // The zero test stops at the end of a shorter text before anything behind it is read.
    if (text[i] == 0 || BLToLower(text[i]) != BLToLower(mBuffer[i])) return false;
  }
  // Rejects a longer text: "items" matches all of "item" but has "s" at index 4.
  return text[mLength] == 0;
}
