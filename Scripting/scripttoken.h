#pragma once
// The tokens of a script text, as the object rewriter and the bracket check
// see them: words (numbers with their digit separators among them), the
// punctuation they care about, string and character literals (raw strings
// too) and single other characters, each with the white space and comments in
// front of it. Preprocessor directives are dropped together with their line
// ends; a #line directive renumbers the lines after it.

#include <functional>
#include <string>
#include <vector>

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
  STK_STRING = 8,  // a string literal, raw or not, with its quotes
  STK_OTHER = 9,   // one character, or a backslash and the character after it
  STK_CHAR = 10,   // a character literal with its quotes
};

struct ScriptToken {
  std::string text;
  std::string leading;  // white space and comments in front of the token
  int line = 1;         // line of the token's first character (of its leading, else its text)
  int textLine = 1;     // the number of its text's line: counted from firstLine, renumbered by #line
  ScriptTokenKind kind = STK_NONE;
  bool spaced = false;          // leading spaces, tabs or carriage returns, or a line end
  bool afterDirective = false;  // a dropped directive line stands right before it
};

// firstLine numbers the text's first line for textLine. The last token may
// have an empty text: what follows the last token (white space, a comment)
// is its leading.
std::vector<ScriptToken> TokenizeScript(const char* text, int firstLine = 1);

// The same tokens one by one, none kept and without their leading (the
// token visit sees is overwritten by the next one): what a check that needs
// no copy of the text reads. Stops when visit returns false.
void ForEachScriptToken(const char* text, int firstLine, const std::function<bool(const ScriptToken&)>& visit);
