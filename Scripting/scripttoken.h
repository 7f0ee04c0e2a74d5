#pragma once
// The tokens of a prepared script text, as the object rewriter sees them:
// words, the punctuation it cares about, string literals and single other
// characters, each with the white space and comments in front of it.
// Preprocessor directives are dropped together with their line ends.

#include <vector>

#include "baselib/strings/blstring.h"

enum ScriptTokenKind {
  STK_NONE = -1,
  STK_WORD = 0,
  STK_SEMICOLON = 1,
  STK_COLON = 2,
  STK_OPEN_PAREN = 3,
  STK_CLOSE_PAREN = 4,
  STK_OPEN_BRACE = 5,
  STK_CLOSE_BRACE = 6,
  STK_TILDE = 7,
  STK_STRING = 8,
  STK_OTHER = 9,
};

struct ScriptToken {
  BLString text;
  BLString leading;  // white space and comments in front of the token
  int line = 1;      // line of the token's first character (of its leading, else its text)
  int kind = STK_NONE;
  bool spaced = false;  // leading spaces, tabs or carriage returns, or a line end
  bool afterDirective = false;  // a dropped directive line stands right before it
};

std::vector<ScriptToken> TokenizeScript(const char* text);
