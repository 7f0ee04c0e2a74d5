#include "baselib/strings/blformat.h"

#include <climits>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "baselib/strings/textutil.h"

namespace {

// Collects output units; counts everything, stores what fits.
template <class Ch>
struct Sink {
  Ch* out;
  size_t cap;  // units of out including the terminator
  size_t len = 0;

  void Put(Ch c) {
    if (len + 1 < cap) out[len] = c;
    ++len;
  }
  void Fill(Ch c, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(c);
  }
  // Narrow ASCII text (numbers) into either width.
  void PutAscii(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(static_cast<Ch>(static_cast<unsigned char>(s[i])));
  }
  int Finish() {
    if (cap > 0) out[len < cap ? len : cap - 1] = 0;
    return len > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(len);
  }
};

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;  // -1: none
  enum Length { kNone, kChar, kShort, kLong, kLongLong, kLongDouble, kIntMax, kSize, kPtrDiff, kInt32, kInt64, kWide };
  Length length = kNone;
};

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

template <class Ch>
void Pad(Sink<Ch>& sink, const Spec& spec, size_t bodyLen, bool before) {
  if (spec.width > 0 && static_cast<size_t>(spec.width) > bodyLen && before != spec.left)
    sink.Fill(static_cast<Ch>(' '), static_cast<size_t>(spec.width) - bodyLen);
}

template <class Ch>
void PutInteger(Sink<Ch>& sink, const Spec& spec, char conv, uint64_t magnitude, bool negative) {
  char digits[32];
  size_t n = 0;
  const unsigned base = (conv == 'o') ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
  const char* set = (conv == 'X' || conv == 'p') ? "0123456789ABCDEF" : "0123456789abcdef";
  for (uint64_t v = magnitude; v != 0; v /= base) digits[n++] = set[v % base];
  // Precision: minimum digit count; an explicit 0 prints nothing for 0.
  size_t minDigits = spec.precision < 0 ? 1 : static_cast<size_t>(spec.precision);
  if (conv == 'o' && spec.alt && minDigits <= n) minDigits = n + 1;  // leading 0
  const size_t zeros = minDigits > n ? minDigits - n : 0;

  char prefix[3];
  size_t prefixLen = 0;
  if (conv == 'd' || conv == 'i') {
    if (negative)
      prefix[prefixLen++] = '-';
    else if (spec.plus)
      prefix[prefixLen++] = '+';
    else if (spec.space)
      prefix[prefixLen++] = ' ';
  } else if ((conv == 'x' || conv == 'X') && spec.alt && magnitude != 0) {
    prefix[prefixLen++] = '0';
    prefix[prefixLen++] = conv;
  }
  size_t body = prefixLen + zeros + n;
  size_t zeroPad = 0;
  if (spec.zero && !spec.left && spec.precision < 0 && spec.width > 0 && static_cast<size_t>(spec.width) > body) {
    zeroPad = static_cast<size_t>(spec.width) - body;
    body = static_cast<size_t>(spec.width);
  }
  Pad(sink, spec, body, true);
  sink.PutAscii(prefix, prefixLen);
  sink.Fill(static_cast<Ch>('0'), zeroPad + zeros);
  while (n > 0) sink.Put(static_cast<Ch>(digits[--n]));
  Pad(sink, spec, body, false);
}

// One code point of narrow or wide text; decoders stop at a unit that does
// not continue the sequence, and 0 never does, so no unit after a
// terminator is read.
size_t DecodeNext(const char* s, char32_t* cp) { return BLUtf8Next(s, 4, cp); }
size_t DecodeNext(const char16_t* s, char32_t* cp) { return BLUtf16Next(s, 2, cp); }
int Encode(char32_t cp, char* out) { return BLUtf8Encode(cp, out); }
int Encode(char32_t cp, char16_t* out) { return BLUtf16Encode(cp, out); }

// Walks text of either width as units of the sink's width, passing each to
// put. The precision limits the units and never cuts a character. Returns
// the number of units.
template <class Ch, class Src, class Put>
size_t WalkText(const Src* s, int precision, Put put) {
  const size_t limit = precision < 0 ? SIZE_MAX : static_cast<size_t>(precision);
  size_t out = 0;
  if constexpr (sizeof(Ch) == sizeof(Src)) {
    for (; out < limit && s[out] != 0; ++out) put(static_cast<Ch>(s[out]));
  } else {
    for (size_t i = 0; s[i] != 0;) {
      char32_t cp;
      const size_t used = DecodeNext(s + i, &cp);
      Ch units[4];
      const size_t n = static_cast<size_t>(Encode(cp, units));
      if (out + n > limit) break;
      for (size_t k = 0; k < n; ++k) put(units[k]);
      out += n;
      i += used;
    }
  }
  return out;
}

template <class Ch, class Src>
void PutText(Sink<Ch>& sink, const Spec& spec, const Src* s) {
  static const Src kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
  if (s == nullptr) s = kNull;
  const size_t outLen = WalkText<Ch>(s, spec.precision, [](Ch) {});
  Pad(sink, spec, outLen, true);
  WalkText<Ch>(s, spec.precision, [&sink](Ch c) { sink.Put(c); });
  Pad(sink, spec, outLen, false);
}

// One character given as a narrow byte or a UTF-16 unit.
template <class Ch>
void PutChar(Sink<Ch>& sink, const Spec& spec, int value, bool wideArg) {
  Ch units[4];
  size_t n = 0;
  if constexpr (sizeof(Ch) == 1) {
    if (wideArg) {
      const char16_t u = static_cast<char16_t>(value);
      const char32_t cp = (u >= 0xD800 && u <= 0xDFFF) ? kBLDefaultChar : u;
      n = static_cast<size_t>(Encode(cp, units));
    } else {
      units[n++] = static_cast<char>(value);
    }
  } else {
    if (wideArg) {
      units[n++] = static_cast<char16_t>(value);
    } else {
      // A single byte is a whole character only in the ASCII range.
      const unsigned char b = static_cast<unsigned char>(value);
      units[n++] = b < 0x80 ? static_cast<char16_t>(b) : static_cast<char16_t>(kBLDefaultChar);
    }
  }
  Pad(sink, spec, n, true);
  for (size_t k = 0; k < n; ++k) sink.Put(units[k]);
  Pad(sink, spec, n, false);
}

template <class Ch>
void PutFloat(Sink<Ch>& sink, const Spec& spec, char conv, va_list* args) {
  char fmt[32];
  size_t f = 0;
  fmt[f++] = '%';
  if (spec.left) fmt[f++] = '-';
  if (spec.plus) fmt[f++] = '+';
  if (spec.space) fmt[f++] = ' ';
  if (spec.alt) fmt[f++] = '#';
  if (spec.zero) fmt[f++] = '0';
  fmt[f++] = '*';
  fmt[f++] = '.';
  fmt[f++] = '*';
  if (spec.length == Spec::kLongDouble) fmt[f++] = 'L';
  fmt[f++] = conv;
  fmt[f] = 0;
  const int precision = spec.precision;  // negative means the default

  char local[128];
  char* text = local;
  int n;
  // Into the local buffer, or a heap one when that is too small.
  auto print = [&](auto v) {
    n = std::snprintf(local, sizeof local, fmt, spec.width, precision, v);
    if (n >= static_cast<int>(sizeof local)) {
      text = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
      if (text != nullptr) std::snprintf(text, static_cast<size_t>(n) + 1, fmt, spec.width, precision, v);
    }
  };
  locale_t previous = uselocale(CLocale());
  if (spec.length == Spec::kLongDouble)
    print(va_arg(*args, long double));
  else
    print(va_arg(*args, double));
  uselocale(previous);
  if (text == nullptr) {
    // Out of memory for a huge precision: keep what the local buffer holds.
    text = local;
    n = static_cast<int>(sizeof local) - 1;
  }
  if (n > 0) sink.PutAscii(text, static_cast<size_t>(n));
  if (text != local) std::free(text);
}

// Whether %c/%s (lower case) or %C/%S takes wide text in a format of Ch:
// the own width for lower case, the other for upper case, unless "h" (narrow)
// or "l"/"w" (wide) says otherwise.
template <class Ch>
bool TakesWide(Ch conv, const Spec& spec) {
  if (spec.length == Spec::kShort) return false;
  if (spec.length == Spec::kLong || spec.length == Spec::kWide) return true;
  return (conv == 'c' || conv == 's') == (sizeof(Ch) == 2);
}

// Reads the digits at p into value, which stops growing before it would
// overflow.
template <class Ch>
void ReadDigits(const Ch*& p, int& value) {
  while (*p >= '0' && *p <= '9') {
    if (value < INT_MAX / 10) value = value * 10 + (*p - '0');
    ++p;
  }
}

template <class Ch>
void ReadFlags(const Ch*& p, Spec& spec) {
  for (;; ++p) {
    if (*p == '-')
      spec.left = true;
    else if (*p == '+')
      spec.plus = true;
    else if (*p == ' ')
      spec.space = true;
    else if (*p == '#')
      spec.alt = true;
    else if (*p == '0')
      spec.zero = true;
    else
      return;
  }
}

// Digits, or "*" for an int argument; a negative one means left-justified.
template <class Ch>
void ReadWidth(const Ch*& p, Spec& spec, va_list* args) {
  if (*p != '*') {
    ReadDigits(p, spec.width);
    return;
  }
  int w = va_arg(*args, int);
  if (w < 0) {
    spec.left = true;
    w = w == INT_MIN ? INT_MAX : -w;
  }
  spec.width = w;
  ++p;
}

// "." followed by digits, or by "*" for an int argument (negative: none).
template <class Ch>
void ReadPrecision(const Ch*& p, Spec& spec, va_list* args) {
  if (*p != '.') return;
  ++p;
  spec.precision = 0;
  if (*p != '*') {
    ReadDigits(p, spec.precision);
    return;
  }
  const int pr = va_arg(*args, int);
  spec.precision = pr < 0 ? -1 : pr;
  ++p;
}

template <class Ch>
void ReadLength(const Ch*& p, Spec& spec) {
  switch (*p) {
    case 'h':
      ++p;
      spec.length = Spec::kShort;
      if (*p == 'h') {
        ++p;
        spec.length = Spec::kChar;
      }
      break;
    case 'l':
      ++p;
      spec.length = Spec::kLong;
      if (*p == 'l') {
        ++p;
        spec.length = Spec::kLongLong;
      }
      break;
    case 'w':
      ++p;
      spec.length = Spec::kWide;
      break;
    case 'L':
    case 'q':
      ++p;
      spec.length = Spec::kLongDouble;
      break;
    case 'j':
      ++p;
      spec.length = Spec::kIntMax;
      break;
    case 'z':
      ++p;
      spec.length = Spec::kSize;
      break;
    case 't':
      ++p;
      spec.length = Spec::kPtrDiff;
      break;
    case 'I':
      if (p[1] == '6' && p[2] == '4') {
        p += 3;
        spec.length = Spec::kInt64;
      } else if (p[1] == '3' && p[2] == '2') {
        p += 3;
        spec.length = Spec::kInt32;
      } else {
        ++p;
        spec.length = Spec::kSize;
      }
      break;
    default:
      break;
  }
}

// Reads what follows a "%" up to the conversion character, taking the star
// arguments of width and precision in their order; p is left on the
// conversion character.
template <class Ch>
Spec ReadSpec(const Ch*& p, va_list* args) {
  Spec spec;
  ReadFlags(p, spec);
  ReadWidth(p, spec, args);
  ReadPrecision(p, spec, args);
  ReadLength(p, spec);
  return spec;
}

template <class Ch>
void PutSigned(Sink<Ch>& sink, const Spec& spec, char conv, va_list* args) {
  int64_t v;
  switch (spec.length) {
    case Spec::kChar: v = static_cast<signed char>(va_arg(*args, int)); break;
    case Spec::kShort: v = static_cast<short>(va_arg(*args, int)); break;
    case Spec::kLong: v = va_arg(*args, long); break;
    case Spec::kLongLong:
    case Spec::kInt64: v = va_arg(*args, long long); break;
    case Spec::kIntMax: v = va_arg(*args, intmax_t); break;
    case Spec::kSize:
    case Spec::kPtrDiff: v = va_arg(*args, ptrdiff_t); break;
    default: v = va_arg(*args, int); break;
  }
  const uint64_t magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  PutInteger(sink, spec, conv, magnitude, v < 0);
}

template <class Ch>
void PutUnsigned(Sink<Ch>& sink, const Spec& spec, char conv, va_list* args) {
  uint64_t v;
  switch (spec.length) {
    case Spec::kChar: v = static_cast<unsigned char>(va_arg(*args, unsigned)); break;
    case Spec::kShort: v = static_cast<unsigned short>(va_arg(*args, unsigned)); break;
    case Spec::kLong: v = va_arg(*args, unsigned long); break;
    case Spec::kLongLong:
    case Spec::kInt64: v = va_arg(*args, unsigned long long); break;
    case Spec::kIntMax: v = va_arg(*args, uintmax_t); break;
    case Spec::kSize:
    case Spec::kPtrDiff: v = va_arg(*args, size_t); break;
    default: v = va_arg(*args, unsigned); break;
  }
  PutInteger(sink, spec, conv, v, false);
}

// Upper-case hexadecimal, zero-filled to the width of a pointer.
template <class Ch>
void PutPointer(Sink<Ch>& sink, const Spec& spec, va_list* args) {
  const uint64_t v = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
  Spec ps = spec;
  ps.precision = static_cast<int>(2 * sizeof(void*));
  ps.alt = false;
  PutInteger(sink, ps, 'p', v, false);
}

// Prints one conversion, taking its argument.
template <class Ch>
void PutConversion(Sink<Ch>& sink, const Spec& spec, Ch conv, va_list* args) {
  switch (conv) {
    case 'd':
    case 'i':
      PutSigned(sink, spec, static_cast<char>(conv), args);
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      PutUnsigned(sink, spec, static_cast<char>(conv), args);
      break;
    case 'p':
      PutPointer(sink, spec, args);
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      PutFloat(sink, spec, static_cast<char>(conv), args);
      break;
    case 'c':
    case 'C':
      PutChar(sink, spec, va_arg(*args, int), TakesWide<Ch>(conv, spec));
      break;
    case 's':
    case 'S':
      if (TakesWide<Ch>(conv, spec))
        PutText(sink, spec, va_arg(*args, const char16_t*));
      else
        PutText(sink, spec, va_arg(*args, const char*));
      break;
    case 'n':
      (void)va_arg(*args, void*);
      break;
    case '%':
      sink.Put(static_cast<Ch>('%'));
      break;
    default:
      // An unknown conversion prints as itself.
      sink.Put(conv);
      break;
  }
}

template <class Ch>
int FormatImpl(Ch* out, int size, const Ch* fmt, va_list* args) {
  Sink<Ch> sink{out, size > 0 ? static_cast<size_t>(size) : 0};
  if (fmt == nullptr) return sink.Finish();
  for (const Ch* p = fmt; *p != 0;) {
    if (*p != '%') {
      sink.Put(*p++);
      continue;
    }
    ++p;
    const Spec spec = ReadSpec(p, args);
    const Ch conv = *p;
    if (conv == 0) break;
    ++p;
    PutConversion(sink, spec, conv, args);
  }
  return sink.Finish();
}

}  // namespace

int BLVFormat(char* out, int size, const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = FormatImpl<char>(out, size, fmt, &copy);
  va_end(copy);
  return n;
}

int BLFormat(char* out, int size, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = BLVFormat(out, size, fmt, args);
  va_end(args);
  return n;
}

int BLVFormatW(char16_t* out, int size, const char16_t* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = FormatImpl<char16_t>(out, size, fmt, &copy);
  va_end(copy);
  return n;
}

int BLFormatW(char16_t* out, int size, const char16_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = BLVFormatW(out, size, fmt, args);
  va_end(args);
  return n;
}
