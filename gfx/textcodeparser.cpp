/*
 * Turns a text, one character at a time, into the characters to draw, each with the colour in
 * force, and keeps the current link name. Each Feed empties the output, then lets the state decide
 * what the character means. Reset has to come before a new text, because an unfinished code, the
 * colour and the link carry over between calls.
 */
#include "gfx/textcodeparser.h"

#include "gfx/gfxservices.h"

namespace {
constexpr char16_t kSectionSign = u'\u00a7';
constexpr char16_t kEsc = 0x1b;
constexpr char16_t kFs = 0x1c;

// The leading integer of a text, as _wtoi reads it.
long LeadingInteger(const char16_t* s) {
  while (*s == u' ' || *s == u'\t') ++s;
  bool negative = false;
  if (*s == u'-' || *s == u'+') negative = *s++ == u'-';
  // Without digits the result is 0, so "§()" selects palette colour 0. The loop stops at nine
  // significant digits, which a 32-bit long can hold.
  long v = 0;
  while (*s >= u'0' && *s <= u'9' && v < 100000000) v = v * 10 + (*s++ - u'0');
  return negative ? -v : v;
}
}  // namespace

void TextCodeParser::Reset() {
  mState = kNormal;
  mColour = -1;
  mLink[0] = 0;
  mCodeLength = 0;
  mCount = 0;
}

// Each output keeps the colour of its moment, so a later colour code doesn't change it. Output
// past kMaxOutput is dropped.
void TextCodeParser::Put(char16_t c, bool expansion) {
  if (mCount < kMaxOutput) mOut[mCount++] = {c, expansion, mColour};
}

// The code read so far, from the section sign on, as plain text.
void TextCodeParser::ShowCode() {
  Put(kSectionSign);
  // The bracket is derived from mState, so Feed changes the state only after this call.
  Put(mState == kColour ? u'(' : mState == kKey ? u'[' : u'{');
  for (int i = 0; i < mCodeLength; ++i) Put(mCode[i]);
}

void TextCodeParser::EndCode() {
  mCode[mCodeLength] = 0;
  if (mState == kColour) {
    const long v = LeadingInteger(mCode);
    // A number outside the range leaves the colour as it was: "§(120)" vanishes without effect.
    if (v >= -1 && v <= 99) mColour = static_cast<int>(v);
  } else if (mState == kKey) {
    char narrow[kMaxCode + 1];
    for (int i = 0; i <= mCodeLength; ++i) narrow[i] = static_cast<char>(mCode[i]);
    const char* control = gfxservice::FindBoundControl(narrow);
    if (control != nullptr) {
      for (const char* p = control; *p; ++p) Put(static_cast<unsigned char>(*p), true);
    } else {
      for (int i = 0; i < mCodeLength; ++i) Put(mCode[i], true);
    }
  } else if (mState == kLink) {
    if (mCodeLength == 0) {
      mLink[0] = 0;
    } else if (mCodeLength <= kMaxLink) {
      // Copies the closing 0 too. A name longer than kMaxLink leaves the previous link in force.
      for (int i = 0; i <= mCodeLength; ++i) mLink[i] = mCode[i];
    }
  }
  mState = kNormal;
}

void TextCodeParser::Feed(char16_t c) {
  mCount = 0;
  switch (mState) {
    case kNormal:
      if (c == kSectionSign) mState = kAfterSection;
      else if (c == u'\\') mState = kBackslash;
      else if (c == kEsc) mState = kRaw;
      else if (c != kFs) Put(c);
      break;
    case kAfterSection:
      mCodeLength = 0;
      if (c == u'(') mState = kColour;
      else if (c == u'[') mState = kKey;
      else if (c == u'{') mState = kLink;
      else {
        // The second character is shown as it is, even another section sign: "§§(5)" yields all
        // five characters.
        Put(kSectionSign);
        Put(c);
        mState = kNormal;
      }
      break;
    case kColour:
    case kKey:
    case kLink: {
      const char16_t close = mState == kColour ? u')' : mState == kKey ? u']' : u'}';
      if (c == close) {
        EndCode();
      } else if (c >= 32 && c <= 127 && mCodeLength < kMaxCode) {
        mCode[mCodeLength++] = c;
      } else {
        ShowCode();
        mState = kNormal;
      }
      break;
    }
    case kBackslash:
      if (c == u'n' || c == u'N') {
        Put(10);
      } else {
        Put(u'\\');
        Put(c);
      }
      mState = kNormal;
      break;
    case kRaw:
      if (c == kFs) mState = kNormal;
      else if (c != kEsc) Put(c);
      break;
  }
}
