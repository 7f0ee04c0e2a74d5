#pragma once
// BLString: a UTF-8 value string on pooled storage (BLWString in blwstring.h
// is its UTF-16 twin).
//
// Rules shared by both:
// - The length is not stored; it is found by scanning for the terminator.
// - No growth factor: an operation that needs more room reallocates to exactly
//   what it needs; assignment never shrinks the capacity.
// - Every comparison ignores the case of ASCII letters; Find, FindLast and
//   GetHash compare exactly.
// - Format, Printf and assignment from a C text stop at 8192 characters.
// - A string built from a null pointer is unallocated: IsEmpty is true, the
//   capacity 0 and the text pointer null, until it is assigned, formatted into
//   or reserved. Read-only operations treat it as the empty text.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "baselib/containers/array.h"

class BLWString;

class BLString {
 public:
  static constexpr int kFormatLimit = 8192;

  BLString();                      // allocated, empty, capacity 1
  BLString(const char* text);      // null: unallocated
  BLString(const char16_t* text);  // converted from UTF-16; null: unallocated
  BLString(std::nullptr_t);        // unallocated
  explicit BLString(int capacity);  // empty, capacity + 1
  BLString(const BLString& other);
  BLString(BLString&& other) noexcept;  // leaves other unallocated
  ~BLString();

  static BLString Printf(const char* fmt, ...);
  static BLString VPrintf(const char* fmt, va_list args);

  // Discards text and storage and allocates n + 1 characters, empty.
  void Reserve(int n);
  int Length() const;
  int Capacity() const { return mText.GetSize(); }
  bool IsEmpty() const;

  const char* Assign(const BLString& other);
  const char* Format(const char* fmt, ...);
  const char* FormatV(const char* fmt, va_list args);
  const char* Append(const BLString& other);
  const char* Append(const char* text);  // null: nothing
  const char* Insert(const BLString& other, int position);
  const char* Insert(const char* text, int position);
  const char* Erase(int position, int count);
  const char* ToLower();
  const char* ToUpper();
  const char* Replace(char from, char to);
  int Find(char c) const;      // -1 when absent
  int FindLast(char c) const;  // -1 when absent
  BLString Mid(int position, int count) const;
  BLString Left(int count) const;
  BLString Right(int count) const;
  uint32_t GetHash() const;

  BLString& operator=(const BLString& other);
  BLString& operator=(BLString&& other) noexcept;
  BLString& operator=(const char* text);  // cut at 8192 characters; null: empty

  bool operator==(const BLString& other) const { return Compare(other.Text()) == 0; }
  bool operator==(const char* text) const { return Compare(text) == 0; }
  bool operator!=(const BLString& other) const { return Compare(other.Text()) != 0; }
  bool operator!=(const char* text) const { return Compare(text) != 0; }
  bool operator<(const BLString& other) const { return Compare(other.Text()) < 0; }
  bool operator<(const char* text) const { return Compare(text) < 0; }
  bool operator<=(const BLString& other) const { return Compare(other.Text()) <= 0; }
  bool operator<=(const char* text) const { return Compare(text) <= 0; }
  bool operator>(const BLString& other) const { return Compare(other.Text()) > 0; }
  bool operator>(const char* text) const { return Compare(text) > 0; }
  bool operator>=(const BLString& other) const { return Compare(other.Text()) >= 0; }
  bool operator>=(const char* text) const { return Compare(text) >= 0; }

  char* GetBuffer() { return mText.GetData(); }
  // Null while unallocated.
  const char* c_str() const { return mText.GetData(); }
  // The text, or "" while unallocated.
  const char* Text() const { return mText.GetData() != nullptr ? mText.GetData() : ""; }
  operator const char*() const { return mText.GetData(); }

  BLString operator+(const char* text) const;
  BLString operator+(const BLString& other) const;
  BLString& operator+=(const char* text);
  BLString& operator+=(const BLString& other);

  // Unchecked. Any integer index (a template, so that no index type is
  // ambiguous with the conversion to a C text).
  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  char& operator[](I i) {
    return mText.GetData()[i];
  }
  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  char operator[](I i) const {
    return mText.GetData()[i];
  }
  char* At(int i) { return mText.GetData() + i; }

  void Swap(BLString& other) noexcept { mText.Swap(other.mText); }

  BLWString ToWide() const;

 private:
  int Compare(const char* text) const;

  array<char> mText;
};

// A C text on the left of a comparison or concatenation.
bool operator==(const char* a, const BLString& b);
bool operator!=(const char* a, const BLString& b);
bool operator<(const char* a, const BLString& b);
bool operator<=(const char* a, const BLString& b);
bool operator>(const char* a, const BLString& b);
bool operator>=(const char* a, const BLString& b);
BLString operator+(const char* a, const BLString& b);
