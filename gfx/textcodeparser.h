#pragma once
// The inline codes of texts: "§(n)" colour index (-1 the text colour, 0..99 the palette), "§[c.a]"
// the name of the control bound to an action (drawn with the default font), "§{name}" a link
// name ("§{}" ends it), "\n" a line break, ESC ... FS raw text. Inside a code only characters 32
// to 127 count; any other ends the code, is dropped, and what was read shows as plain text.
#include <cstdint>

class TextCodeParser {
 public:
  static constexpr int kMaxOutput = 600;
  static constexpr int kMaxLink = 63;
  static constexpr int kMaxCode = 255;

  struct Output {
    char16_t code;
    bool expansion;  // part of a control name
    int colour;
  };

  void Reset();
  // Feeds one character; the characters it yields are in GetOutput until the next Feed.
  void Feed(char16_t c);
  int GetOutputCount() const { return mCount; }
  const Output& GetOutput(int i) const { return mOut[i]; }
  int GetColour() const { return mColour; }
  // The current link name (empty for none).
  const char16_t* GetLink() const { return mLink; }
  bool InNormalOrRaw() const { return mState == kNormal || mState == kRaw; }

 private:
  enum State { kNormal, kAfterSection, kColour, kKey, kLink, kBackslash, kRaw };
  void Put(char16_t c, bool expansion = false);
  void ShowCode();
  void EndCode();

  State mState = kNormal;
  int mColour = -1;
  char16_t mLink[kMaxLink + 1] = {0};
  char16_t mCode[kMaxCode + 1] = {0};
  int mCodeLength = 0;
  Output mOut[kMaxOutput];
  int mCount = 0;
};
