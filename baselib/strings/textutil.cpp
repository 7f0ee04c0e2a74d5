/*
 * Converts text between UTF-8 and UTF-16, compares it without regard to ASCII case and reads
 * numbers from its start. Both conversions share one loop that takes a code point from one
 * encoding's decoder and hands it to the other's encoder; malformed input turns into
 * kBLDefaultChar on the way and does not stop the loop. The comparisons also share a loop. The
 * number readers report no errors: a text without a number gives 0, and out-of-range values become
 * a limit, an infinity or a zero.
 */
#include "baselib/strings/textutil.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

inline bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

template <class Char>
size_t Terminated(const Char* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// The conversion loop of both directions: next decodes the source, encode
// writes the target's units (at most 4).
template <class From, class To>
size_t Convert(const From* src, ptrdiff_t srcLen, To* out, size_t outSize,
               size_t (*next)(const From*, size_t, char32_t*), int (*encode)(char32_t, To*)) {
  const size_t len = srcLen < 0 ? Terminated(src) : static_cast<size_t>(srcLen);
  size_t total = 0;
  size_t written = 0;
  // Set at the first character that does not fit and never cleared, so out holds an unbroken start
  // of the text. With outSize 3, the characters 'a', U+20AC, 'b' store only "a" as UTF-8: the
  // three bytes of U+20AC do not fit, and 'b' must not take their place.
  bool full = outSize == 0;
  for (size_t i = 0; i < len;) {
    char32_t cp;
    i += next(src + i, len - i, &cp);
    To units[4];
    const int n = encode(cp, units);
    // The strict comparison keeps one unit free for the terminator.
    if (!full && written + n < outSize) {
      for (int k = 0; k < n; ++k) out[written++] = units[k];
    } else {
      full = true;
    }
    // Counted whether or not the units were stored, so a first call with outSize 0 measures the
    // buffer for a second one.
    total += n;
  }
  if (outSize > 0) out[written] = 0;
  return total;
}

// Case-insensitive comparison of units taken as unsigned values, up to the
// first difference or terminator; n limits the units compared.
template <class Unit>
int CompareFolded(const Unit* p, const Unit* q, size_t n) {
  for (; n > 0; --n, ++p, ++q) {
    const int x = BLToLower(*p), y = BLToLower(*q);
    // Two texts that end together leave here with 0, which is what ends the loop for callers that
    // pass SIZE_MAX.
    if (x != y || x == 0) return x - y;
  }
  return 0;
}

// Plain char may be signed; a byte such as 0xC3 would then be negative and sort before the ASCII
// letters.
const unsigned char* Bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

}  // namespace

size_t BLUtf8Next(const char* s, size_t len, char32_t* cp) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  const unsigned char c = p[0];
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  size_t need;
  char32_t value;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII characters, so the two-byte leads start
  // at 0xC2.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
    value = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    value = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    value = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above 0x10FFFF
  } else {
    *cp = kBLDefaultChar;
    return 1;
  }
  size_t used = 1;
  for (size_t i = 0; i < need; ++i) {
    if (used >= len) {
      *cp = kBLDefaultChar;
      return used;
    }
    const unsigned char b = p[used];
    const bool ok = i == 0 ? (b >= lo && b <= hi) : IsCont(b);
    if (!ok) {
      // The valid start of a sequence counts as one bad character.
      *cp = kBLDefaultChar;
      // The offending byte is not consumed: for E2 82 41 this returns 2, and the next call decodes
      // 0x41 as 'A'.
      return used;
    }
    value = (value << 6) | (b & 0x3F);
    ++used;
  }
  *cp = value;
  return used;
}

size_t BLUtf16Next(const char16_t* s, size_t len, char32_t* cp) {
  const char16_t u = s[0];
  if (u < 0xD800 || u > 0xDFFF) {
    *cp = u;
    return 1;
  }
  // The length is tested before s[1] is read. A surrogate without its partner uses up one unit
  // only, so the unit after it is decoded on its own.
  if (u <= 0xDBFF && len >= 2 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
    *cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
    return 2;
  }
  *cp = kBLDefaultChar;
  return 1;
}

int BLUtf8Encode(char32_t cp, char out[4]) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kBLDefaultChar;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

int BLUtf16Encode(char32_t cp, char16_t out[2]) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kBLDefaultChar;
  if (cp < 0x10000) {
    out[0] = static_cast<char16_t>(cp);
    return 1;
  }
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

size_t BLUtf8ToUtf16(const char* src, ptrdiff_t srcLen, char16_t* out, size_t outSize) {
  return Convert(src, srcLen, out, outSize, BLUtf8Next, BLUtf16Encode);
}

size_t BLUtf16ToUtf8(const char16_t* src, ptrdiff_t srcLen, char* out, size_t outSize) {
  return Convert(src, srcLen, out, outSize, BLUtf16Next, BLUtf8Encode);
}

size_t BLWStrLen(const char16_t* s) { return Terminated(s); }

int BLStrICmp(const char* a, const char* b) { return CompareFolded(Bytes(a), Bytes(b), SIZE_MAX); }

int BLStrNICmp(const char* a, const char* b, size_t n) { return CompareFolded(Bytes(a), Bytes(b), n); }

int BLWStrICmp(const char16_t* a, const char16_t* b) { return CompareFolded(a, b, SIZE_MAX); }

int BLWStrNICmp(const char16_t* a, const char16_t* b, size_t n) { return CompareFolded(a, b, n); }

namespace {

bool IsNumberSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Skips the white space and a lone '+' before a floating-point number.
const char* FloatStart(const char* s) {
  while (IsNumberSpace(*s)) ++s;
  // std::from_chars rejects a leading '+', so it is dropped here. In "+-5" it stays, which makes
  // the whole text read as 0 and not as -5.
  if (*s == '+' && s[1] != '-') ++s;
  return s;
}

// Whether an out-of-range number is too small (rather than too large).
bool TooSmall(const char* s) {
  const char* e = std::strpbrk(s, "eE");
  return e != nullptr && e[1] == '-';
}

// The floating-point reader of BLLeadingFloat and BLLeadingDouble.
template <class F>
F LeadingFloating(const char* s) {
  if (s == nullptr) return F(0);
  s = FloatStart(s);
  const char* end = s + std::strlen(s);
  F value = F(0);
  const auto result = std::from_chars(s, end, value);
  if (result.ec == std::errc()) return value;
  // On a range error std::from_chars leaves value unchanged, so the sign and the kind of overflow
  // are taken from the text below.
  if (result.ec != std::errc::result_out_of_range) return F(0);
  const bool negative = *s == '-';
  if constexpr (std::is_same_v<F, float>) {
    // A double-sized value below one is too small for a float, not too large.
    double asDouble = 0.0;
    // As a float, 1e-50 is out of range but reads as a double below 1, so it gives zero; 1e400
    // fits neither type and ends as infinity.
    if (std::from_chars(s, end, asDouble).ec == std::errc() && std::fabs(asDouble) < 1.0)
      return negative ? -F(0) : F(0);
  }
  if (TooSmall(s)) return negative ? -F(0) : F(0);
  const F huge = static_cast<F>(HUGE_VAL);
  return negative ? -huge : huge;
}

}  // namespace

int BLLeadingInt(const char* s) {
  if (s == nullptr) return 0;
  while (IsNumberSpace(*s)) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  long long value = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    value = value * 10 + (*s - '0');
    // Stops long before long long could overflow. INT_MAX + 1 may pass because it is the magnitude
    // of INT_MIN; without a minus sign, the clamp brings 2147483648 down to 2147483647.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double BLLeadingDouble(const char* s) { return LeadingFloating<double>(s); }

float BLLeadingFloat(const char* s) { return LeadingFloating<float>(s); }
