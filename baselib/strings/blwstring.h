/*
 * Declares a wide string that owns one character array and stores no length beside it, so the text
 * ends at its terminator. The accessors hand out pointers into that array, and the member
 * comparisons go through one private Compare. A string may also have no array at all: c_str() then
 * gives null, while Text() gives an empty text.
 */
#pragma once
// BLWString: the UTF-16 value string (char16_t) on pooled storage, with the
// same rules as BLString (see blstring.h).
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"

class BLWString {
 public:
  static constexpr int kFormatLimit = 8192;

  BLWString();
  BLWString(const char16_t* text);  // null: unallocated
  BLWString(const char* text);      // converted from UTF-8; null: unallocated
  // Takes a literal nullptr, which would otherwise match the char16_t and char pointer
  // constructors equally well and fail to compile.
  BLWString(std::nullptr_t);
  explicit BLWString(int capacity);
  BLWString(const BLWString& other);
  BLWString(BLWString&& other) noexcept;
  ~BLWString();

  static BLWString Printf(const char16_t* fmt, ...);
  static BLWString VPrintf(const char16_t* fmt, va_list args);

  // n leaves out the terminator: Converted in stringops.h passes the converted length and then
  // fills up to n + 1 characters.
  void Reserve(int n);
  int Length() const;
  int Capacity() const { return mText.GetSize(); }
  bool IsEmpty() const;

  const char16_t* Assign(const BLWString& other);
  const char16_t* Format(const char16_t* fmt, ...);
  const char16_t* FormatV(const char16_t* fmt, va_list args);
  const char16_t* Append(const BLWString& other);
  const char16_t* Append(const char16_t* text);
  const char16_t* Insert(const BLWString& other, int position);
  const char16_t* Insert(const char16_t* text, int position);
  const char16_t* Erase(int position, int count);
  const char16_t* Replace(char16_t from, char16_t to);
  // Every character that occurs in set becomes to.
  void ReplaceAny(const char16_t* set, char16_t to);
  int Find(char16_t c) const;
  int FindLast(char16_t c) const;
  BLWString Mid(int position, int count) const;
  BLWString Left(int count) const;
  BLWString Right(int count) const;
  const char16_t* ToLower();
  const char16_t* ToUpper();
  uint32_t GetHash() const;

  BLWString& operator=(const BLWString& other);
  BLWString& operator=(BLWString&& other) noexcept;
  BLWString& operator=(const char16_t* text);

  // The overloads for a BLWString pass Text(), so an unallocated right-hand string reaches Compare
  // as an empty text, not as null. The pointer overloads pass their argument on unchanged.
  bool operator==(const BLWString& other) const { return Compare(other.Text()) == 0; }
  bool operator==(const char16_t* text) const { return Compare(text) == 0; }
  bool operator!=(const BLWString& other) const { return Compare(other.Text()) != 0; }
  bool operator!=(const char16_t* text) const { return Compare(text) != 0; }
  bool operator<(const BLWString& other) const { return Compare(other.Text()) < 0; }
  bool operator<(const char16_t* text) const { return Compare(text) < 0; }
  bool operator<=(const BLWString& other) const { return Compare(other.Text()) <= 0; }
  bool operator<=(const char16_t* text) const { return Compare(text) <= 0; }
  bool operator>(const BLWString& other) const { return Compare(other.Text()) > 0; }
  bool operator>(const char16_t* text) const { return Compare(text) > 0; }
  bool operator>=(const BLWString& other) const { return Compare(other.Text()) >= 0; }
  bool operator>=(const char16_t* text) const { return Compare(text) >= 0; }

  // Null while unallocated. Whoever writes through it must stay within Capacity() and leave a
  // terminator, which is all that marks the end of the text.
  char16_t* GetBuffer() { return mText.GetData(); }
  // Null while unallocated.
  const char16_t* c_str() const { return mText.GetData(); }
  // The text, or u"" while unallocated.
  const char16_t* Text() const { return mText.GetData() != nullptr ? mText.GetData() : u""; }
  operator const char16_t*() const { return mText.GetData(); }

  BLWString operator+(const char16_t* text) const;
  BLWString operator+(const BLWString& other) const;
  BLWString& operator+=(const char16_t* text);
  BLWString& operator+=(const BLWString& other);

  // Matches the index type exactly. With a plain int parameter, a ptrdiff_t index wider than int
  // would be ambiguous with subscripting the pointer from the implicit conversion.
  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  char16_t& operator[](I i) {
    // There is no bounds check: the string must be allocated and i must lie within Capacity().
    return mText.GetData()[i];
  }
  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  char16_t operator[](I i) const {
    return mText.GetData()[i];
  }
  char16_t* At(int i) { return mText.GetData() + i; }

  BLString ToNarrow() const;
  // A copy without the leading run of c.
  BLWString TrimLeft(char16_t c) const;
  // Removes the trailing run of c in place.
  void TrimRight(char16_t c);

 private:
  int Compare(const char16_t* text) const;

  array<char16_t> mText;
};

// A C text on the left of a comparison or concatenation.
bool operator==(const char16_t* a, const BLWString& b);
bool operator!=(const char16_t* a, const BLWString& b);
// Without the ordering overloads, a pointer on the left would make the string convert to a pointer
// too, and the addresses would be compared instead of the texts.
bool operator<(const char16_t* a, const BLWString& b);
bool operator<=(const char16_t* a, const BLWString& b);
bool operator>(const char16_t* a, const BLWString& b);
bool operator>=(const char16_t* a, const BLWString& b);
BLWString operator+(const char16_t* a, const BLWString& b);
