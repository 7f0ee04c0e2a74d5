#pragma once
// BLString (UTF-8) and BLWString (UTF-16): value strings on pooled storage.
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

class BLWString {
 public:
  static constexpr int kFormatLimit = 8192;

  BLWString();
  BLWString(const char16_t* text);  // null: unallocated
  BLWString(const char* text);      // converted from UTF-8; null: unallocated
  BLWString(std::nullptr_t);
  explicit BLWString(int capacity);
  BLWString(const BLWString& other);
  BLWString(BLWString&& other) noexcept;
  ~BLWString();

  static BLWString Printf(const char16_t* fmt, ...);
  static BLWString VPrintf(const char16_t* fmt, va_list args);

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

  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  char16_t& operator[](I i) {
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
bool operator==(const char* a, const BLString& b);
bool operator!=(const char* a, const BLString& b);
bool operator<(const char* a, const BLString& b);
bool operator<=(const char* a, const BLString& b);
bool operator>(const char* a, const BLString& b);
bool operator>=(const char* a, const BLString& b);
BLString operator+(const char* a, const BLString& b);
bool operator==(const char16_t* a, const BLWString& b);
bool operator!=(const char16_t* a, const BLWString& b);
bool operator<(const char16_t* a, const BLWString& b);
bool operator<=(const char16_t* a, const BLWString& b);
bool operator>(const char16_t* a, const BLWString& b);
bool operator>=(const char16_t* a, const BLWString& b);
BLWString operator+(const char16_t* a, const BLWString& b);

// Splits a file name into device ("mod:", with its colon), directory (with its
// last separator: the last "/", else the last "\"), name and extension (with
// its dot). The four parts joined in order give the whole name again.
class BLFilePath {
 public:
  explicit BLFilePath(const BLString& path);
  BLString mDevice;
  BLString mDirectory;
  BLString mName;
  BLString mExtension;
};

class BLWFilePath {
 public:
  explicit BLWFilePath(const BLWString& path);
  BLWString mDevice;
  BLWString mDirectory;
  BLWString mName;
  BLWString mExtension;
};
