#pragma once
// Helpers for C texts: UTF-8 <-> UTF-16 conversion, ASCII case folding and
// case-insensitive comparison. Narrow text is UTF-8, wide text UTF-16.
#include <cstddef>

// Code points that cannot be converted (invalid bytes, unpaired surrogates)
// become this character.
constexpr char32_t kBLDefaultChar = U'?';

// Decodes one code point from s (len >= 1 units available); returns the
// number of units used (at least 1). Invalid input gives kBLDefaultChar.
size_t BLUtf8Next(const char* s, size_t len, char32_t* cp);
size_t BLUtf16Next(const char16_t* s, size_t len, char32_t* cp);

// Encodes one code point; returns the number of units written (1 to 4 and
// 1 to 2). Surrogates and values above 0x10FFFF encode kBLDefaultChar.
int BLUtf8Encode(char32_t cp, char out[4]);
int BLUtf16Encode(char32_t cp, char16_t out[2]);

// Converts a text (srcLen units, or up to the terminator when srcLen < 0).
// Writes at most outSize - 1 units and a terminator (when outSize > 0);
// returns the length of the whole conversion without the terminator.
// Output is never cut inside a character.
size_t BLUtf8ToUtf16(const char* src, ptrdiff_t srcLen, char16_t* out, size_t outSize);
size_t BLUtf16ToUtf8(const char16_t* src, ptrdiff_t srcLen, char* out, size_t outSize);

// Length of a terminated wide text.
size_t BLWStrLen(const char16_t* s);

// ASCII case mapping; every other character is left as it is.
inline int BLToLower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
inline int BLToUpper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Case-insensitive comparison (ASCII letters fold; other characters compare
// by code, narrow ones as unsigned bytes): < 0, 0 or > 0.
int BLStrICmp(const char* a, const char* b);
int BLStrNICmp(const char* a, const char* b, size_t n);
int BLWStrICmp(const char16_t* a, const char16_t* b);
int BLWStrNICmp(const char16_t* a, const char16_t* b, size_t n);

// The number at the start of a text: leading white space, an optional sign
// and digits (0 when there is no number; a null text reads as 0), read in
// the C locale. An int beyond the int range stops at its ends; a float or
// double too large reads as infinity, too small as zero.
int BLLeadingInt(const char* s);
float BLLeadingFloat(const char* s);
double BLLeadingDouble(const char* s);
