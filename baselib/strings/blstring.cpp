#include "baselib/strings/blstring.h"

#include <cstring>

#include "baselib/strings/blformat.h"
#include "baselib/strings/blwstring.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/strings/stringops.h"
#include "baselib/strings/textutil.h"

namespace {

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of text cut to the format limit without splitting a character;
// text must hold at least limit + 1 readable bytes when it is longer.
int CutLength(const char* text, size_t length) {
  if (length <= static_cast<size_t>(BLString::kFormatLimit)) return static_cast<int>(length);
  int cut = BLString::kFormatLimit;
  while (cut > 0 && IsContinuation(text[cut])) --cut;
  return cut;
}

// One per thread: formatting runs on the network threads as well.
thread_local char tFormatBuffer[BLString::kFormatLimit + 2];

}  // namespace

BLString::BLString() { blstringops::Reserve(mText, 0); }

BLString::BLString(const char* text) { blstringops::Construct(mText, text); }

BLString::BLString(const char16_t* text) {
  mText.SetPooled(true);
  if (text != nullptr) *this = BLWString(text).ToNarrow();
}

BLString::BLString(std::nullptr_t) { mText.SetPooled(true); }

BLString::BLString(int capacity) { blstringops::Reserve(mText, capacity); }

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

void BLString::Reserve(int n) { blstringops::Reserve(mText, n); }

int BLString::Length() const { return static_cast<int>(std::strlen(Text())); }

bool BLString::IsEmpty() const { return mText.GetSize() <= 0 || mText[0] == 0; }

const char* BLString::Assign(const BLString& other) {
  blstringops::Assign(mText, other.mText);
  return c_str();
}

const char* BLString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
  return c_str();
}

const char* BLString::FormatV(const char* fmt, va_list args) {
  const int n = BLVFormat(tFormatBuffer, static_cast<int>(sizeof tFormatBuffer), fmt, args);
  blstringops::SetText(mText, tFormatBuffer, CutLength(tFormatBuffer, n < 0 ? 0 : static_cast<size_t>(n)));
  return c_str();
}

const char* BLString::Append(const BLString& other) { return Append(other.c_str()); }

const char* BLString::Append(const char* text) {
  blstringops::Append(mText, text);
  return c_str();
}

const char* BLString::Insert(const BLString& other, int position) { return Insert(other.c_str(), position); }

const char* BLString::Insert(const char* text, int position) {
  blstringops::Insert(mText, text, position);
  return c_str();
}

const char* BLString::Erase(int position, int count) {
  blstringops::Erase(mText, position, count);
  return c_str();
}

const char* BLString::ToLower() {
  blstringops::MapCase(mText, BLToLower);
  return c_str();
}

const char* BLString::ToUpper() {
  blstringops::MapCase(mText, BLToUpper);
  return c_str();
}

const char* BLString::Replace(char from, char to) {
  blstringops::Replace(mText, from, to);
  return c_str();
}

int BLString::Find(char c) const { return blstringops::Find(Text(), c); }

int BLString::FindLast(char c) const { return blstringops::FindLast(Text(), c); }

BLString BLString::Mid(int position, int count) const {
  if (!blstringops::ClampRange(Length(), position, count)) return BLString();
  BLString result(count);
  if (result.mText.GetData() != nullptr) blstringops::SetText(result.mText, Text() + position, count);
  return result;
}

BLString BLString::Left(int count) const { return Mid(0, count); }

BLString BLString::Right(int count) const { return blstringops::Right(*this, count); }

uint32_t BLString::GetHash() const {
  RandomGenerator generator;
  generator.HashString(Text());
  return generator.Next();
}

BLString& BLString::operator=(const BLString& other) {
  Assign(other);
  return *this;
}

BLString& BLString::operator=(BLString&& other) noexcept {
  blstringops::MoveAssign(mText, other.mText);
  return *this;
}

BLString& BLString::operator=(const char* text) {
  if (text == nullptr) text = "";
  blstringops::SetText(mText, text, CutLength(text, std::strlen(text)));
  return *this;
}

int BLString::Compare(const char* text) const { return BLStrICmp(Text(), text != nullptr ? text : ""); }

BLString BLString::operator+(const char* text) const {
  BLString result(*this);
  result.Append(text);
  return result;
}

BLString BLString::operator+(const BLString& other) const { return *this + other.c_str(); }

BLString& BLString::operator+=(const char* text) {
  Append(text);
  return *this;
}

BLString& BLString::operator+=(const BLString& other) {
  Append(other.c_str());
  return *this;
}

BLWString BLString::ToWide() const { return blstringops::Converted<BLWString>(Text(), BLUtf8ToUtf16); }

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
