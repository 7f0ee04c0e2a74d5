#include "baselib/strings/blformat.h"
#include "baselib/strings/blwstring.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/strings/stringops.h"
#include "baselib/strings/textutil.h"

namespace {

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// Length of text cut to the format limit without splitting a surrogate pair.
int CutLength(const char16_t* text, size_t length) {
  if (length <= static_cast<size_t>(BLWString::kFormatLimit)) return static_cast<int>(length);
  int cut = BLWString::kFormatLimit;
  if (IsHighSurrogate(text[cut - 1])) --cut;
  return cut;
}

thread_local char16_t tWideFormatBuffer[BLWString::kFormatLimit + 2];

}  // namespace

BLWString::BLWString() { blstringops::Reserve(mText, 0); }

BLWString::BLWString(const char16_t* text) { blstringops::Construct(mText, text); }

BLWString::BLWString(const char* text) {
  mText.SetPooled(true);
  if (text != nullptr) *this = BLString(text).ToWide();
}

BLWString::BLWString(std::nullptr_t) { mText.SetPooled(true); }

BLWString::BLWString(int capacity) { blstringops::Reserve(mText, capacity); }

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

void BLWString::Reserve(int n) { blstringops::Reserve(mText, n); }

int BLWString::Length() const { return static_cast<int>(BLWStrLen(Text())); }

bool BLWString::IsEmpty() const { return mText.GetSize() <= 0 || mText[0] == 0; }

const char16_t* BLWString::Assign(const BLWString& other) {
  blstringops::Assign(mText, other.mText);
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
  const int n = BLVFormatW(tWideFormatBuffer, static_cast<int>(sizeof tWideFormatBuffer / sizeof(char16_t)), fmt, args);
  blstringops::SetText(mText, tWideFormatBuffer, CutLength(tWideFormatBuffer, n < 0 ? 0 : static_cast<size_t>(n)));
  return c_str();
}

const char16_t* BLWString::Append(const BLWString& other) { return Append(other.c_str()); }

const char16_t* BLWString::Append(const char16_t* text) {
  blstringops::Append(mText, text);
  return c_str();
}

const char16_t* BLWString::Insert(const BLWString& other, int position) { return Insert(other.c_str(), position); }

const char16_t* BLWString::Insert(const char16_t* text, int position) {
  blstringops::Insert(mText, text, position);
  return c_str();
}

const char16_t* BLWString::Erase(int position, int count) {
  blstringops::Erase(mText, position, count);
  return c_str();
}

const char16_t* BLWString::Replace(char16_t from, char16_t to) {
  blstringops::Replace(mText, from, to);
  return c_str();
}

void BLWString::ReplaceAny(const char16_t* set, char16_t to) {
  if (set == nullptr) return;
  for (char16_t* p = mText.GetData(); p != nullptr && *p != 0; ++p)
    for (const char16_t* s = set; *s != 0; ++s)
      if (*p == *s) {
        *p = to;
        break;
      }
}

int BLWString::Find(char16_t c) const { return blstringops::Find(Text(), c); }

int BLWString::FindLast(char16_t c) const { return blstringops::FindLast(Text(), c); }

BLWString BLWString::Mid(int position, int count) const {
  if (!blstringops::ClampRange(Length(), position, count)) return BLWString();
  BLWString result(count);
  if (result.mText.GetData() != nullptr) blstringops::SetText(result.mText, Text() + position, count);
  return result;
}

BLWString BLWString::Left(int count) const { return Mid(0, count); }

BLWString BLWString::Right(int count) const { return blstringops::Right(*this, count); }

const char16_t* BLWString::ToLower() {
  blstringops::MapCase(mText, BLToLower);
  return c_str();
}

const char16_t* BLWString::ToUpper() {
  blstringops::MapCase(mText, BLToUpper);
  return c_str();
}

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
  blstringops::MoveAssign(mText, other.mText);
  return *this;
}

BLWString& BLWString::operator=(const char16_t* text) {
  if (text == nullptr) text = u"";
  blstringops::SetText(mText, text, CutLength(text, BLWStrLen(text)));
  return *this;
}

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

BLString BLWString::ToNarrow() const { return blstringops::Converted<BLString>(Text(), BLUtf16ToUtf8); }

BLWString BLWString::TrimLeft(char16_t c) const {
  const char16_t* text = Text();
  int i = 0;
  while (text[i] != 0 && text[i] == c) ++i;
  return BLWString(text + i);
}

void BLWString::TrimRight(char16_t c) {
  char16_t* text = mText.GetData();
  if (text == nullptr) return;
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
BLWString operator+(const char16_t* a, const BLWString& b) {
  BLWString result(a != nullptr ? a : u"");
  result.Append(b);
  return result;
}
