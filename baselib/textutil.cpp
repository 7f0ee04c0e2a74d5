/*
 * Decodes and encodes single code points, and builds whole-text conversion in both directions on
 * top of them. Each conversion loop pairs one decoder with the opposite encoder; these replace bad
 * input by kBLDefaultChar, which leaves the loop only lengths and buffer space to handle. The
 * comparisons walk two texts in step until the folded units differ, both texts end or a given
 * count runs out.
 */
#include "baselib/textutil.h"

namespace {

inline bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t Terminated(const char* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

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
  // The second byte alone decides whether a longer sequence is overlong, a surrogate or too large,
  // so only its range is narrowed. E0 80 80 fails there with one byte used, and the two bytes left
  // over then count as bad characters of their own.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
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
      return used;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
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
  // Each half carries ten bits of the value above 0x10000: D83D DE00 gives 0x10000 + 0xF400 +
  // 0x200 = 0x1F600.
  if (u <= 0xDBFF && len >= 2 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
    *cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
    return 2;
  }
  *cp = kBLDefaultChar;
  return 1;
}

int BLUtf8Encode(char32_t cp, char out[4]) {
  // Comes before the length is chosen, so the replacement takes the one-byte path and the output
  // stays valid UTF-8.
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
  // Leaves at most 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, which splits into D83D
  // and DE00.
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

size_t BLUtf8ToUtf16(const char* src, ptrdiff_t srcLen, char16_t* out, size_t outSize) {
  // With a length given, no terminator is looked for, and zero units inside the range are
  // converted like other characters.
  const size_t len = srcLen < 0 ? Terminated(src) : static_cast<size_t>(srcLen);
  size_t total = 0;
  size_t written = 0;
  bool full = outSize == 0;
  for (size_t i = 0; i < len;) {
    char32_t cp;
    i += BLUtf8Next(src + i, len - i, &cp);
    char16_t units[2];
    const int n = BLUtf16Encode(cp, units);
    if (!full && written + n < outSize) {
      for (int k = 0; k < n; ++k) out[written++] = units[k];
    } else {
      full = true;
    }
    total += n;
  }
  // written stays below outSize, so there is room for the terminator even when no character was
  // stored.
  if (outSize > 0) out[written] = 0;
  return total;
}

size_t BLUtf16ToUtf8(const char16_t* src, ptrdiff_t srcLen, char* out, size_t outSize) {
  const size_t len = srcLen < 0 ? BLWStrLen(src) : static_cast<size_t>(srcLen);
  size_t total = 0;
  size_t written = 0;
  bool full = outSize == 0;
  for (size_t i = 0; i < len;) {
    char32_t cp;
    i += BLUtf16Next(src + i, len - i, &cp);
    char units[4];
    const int n = BLUtf8Encode(cp, units);
    if (!full && written + n < outSize) {
      for (int k = 0; k < n; ++k) out[written++] = units[k];
    } else {
      // From here on nothing more is stored, not even a shorter character that would fit, while
      // total keeps counting.
      full = true;
    }
    total += n;
  }
  if (outSize > 0) out[written] = 0;
  return total;
}

size_t BLWStrLen(const char16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

int BLStrICmp(const char* a, const char* b) {
  // Bytes from 0x80 up must compare as larger than ASCII, which a signed char would reverse.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    const int x = BLToLower(*p), y = BLToLower(*q);
    if (x != y || x == 0) return x - y;
  }
}

int BLStrNICmp(const char* a, const char* b, size_t n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (; n > 0; --n, ++p, ++q) {
    const int x = BLToLower(*p), y = BLToLower(*q);
    if (x != y || x == 0) return x - y;
  }
  return 0;
}

int BLWStrICmp(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    const int x = BLToLower(*a), y = BLToLower(*b);
    if (x != y || x == 0) return x - y;
  }
}

int BLWStrNICmp(const char16_t* a, const char16_t* b, size_t n) {
  for (; n > 0; --n, ++a, ++b) {
    const int x = BLToLower(*a), y = BLToLower(*b);
    if (x != y || x == 0) return x - y;
  }
  // Reached when n units matched without a terminator, and at once when n is 0.
  return 0;
}
