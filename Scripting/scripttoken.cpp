#include "Scripting/scripttoken.h"

#include <cstdlib>

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ScriptTokenKind PunctuationKind(char c) {
  switch (c) {
    case ';': return STK_SEMICOLON;
    case ':': return STK_COLON;
    case '(': return STK_OPEN_PAREN;
    case ')': return STK_CLOSE_PAREN;
    case '{': return STK_OPEN_BRACE;
    case '}': return STK_CLOSE_BRACE;
    case '~': return STK_TILDE;
    default: return STK_NONE;
  }
}

bool IsRawPrefix(const std::string& word) {
  return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

// The number a "#line N" or "# N" directive gives the line after it; false
// for any other directive. The text follows the "#".
bool LineNumberOf(const std::string& directive, int* number) {
  size_t i = directive.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (directive.compare(i, 4, "line") == 0) {
    i += 4;
    if (i >= directive.size() || (directive[i] != ' ' && directive[i] != '\t')) return false;
    i = directive.find_first_not_of(" \t", i);
    if (i == std::string::npos) return false;
  }
  if (!IsDigit(directive[i])) return false;
  *number = std::atoi(directive.c_str() + i);
  return true;
}

// Reads one token after another from a zero-terminated text.
class Scanner {
 public:
  // Without keepLeading the tokens' leading stays empty.
  Scanner(const char* text, int firstLine, bool keepLeading)
      : mText(text), mShift(firstLine - 1), mKeepLeading(keepLeading) {}

  bool AtEnd() const { return mText[mPos] == '\0'; }

  // The next token into token, whose earlier contents go (its strings keep
  // their storage).
  void Next(ScriptToken& token) {
    token.text.clear();
    token.leading.clear();
    token.kind = STK_NONE;
    token.spaced = false;
    token.afterDirective = false;
    mToken = &token;
    mMarked = false;
    token.line = mLine;
    const bool lineCommentEnd = ReadLeading();
    token.textLine = mLine + mShift;
    if (!AtEnd()) ReadText(lineCommentEnd);
    mToken = nullptr;
  }

 private:
  char Current() const { return mText[mPos]; }
  char Peek() const { return AtEnd() ? '\0' : mText[mPos + 1]; }

  void Advance() {
    if (mText[mPos] == '\n') ++mLine;
    ++mPos;
  }

  // Keeps the current character in the token's leading or text. The token's
  // line is that of its first kept character: dropped directive lines in
  // front of it do not count for it.
  void Keep(std::string& into) {
    if (!mMarked) {
      mToken->line = mLine;
      mMarked = true;
    }
    into += Current();
    Advance();
  }

  void KeepLeading() {
    if (mKeepLeading) {
      Keep(mToken->leading);
    } else {
      if (!mMarked) {
        mToken->line = mLine;
        mMarked = true;
      }
      Advance();
    }
  }

  // White space, comments and directives in front of the text. True when a
  // line comment ended it: its line end is the token's text.
  bool ReadLeading() {
    while (!AtEnd()) {
      const char c = Current();
      if (c == ' ' || c == '\t' || c == '\r') {
        KeepLeading();
        mToken->spaced = true;
      } else if (c == '#') {
        SkipDirective();
      } else if (c == '/' && Peek() == '/') {
        while (!AtEnd() && Current() != '\r' && Current() != '\n') KeepLeading();
        return !AtEnd();
      } else if (c == '/' && Peek() == '*') {
        ReadBlockComment();
      } else {
        return false;
      }
    }
    return false;
  }

  // Up to the first "*/", which it includes; the rest of the text when there is none.
  void ReadBlockComment() {
    KeepLeading();
    KeepLeading();
    while (!AtEnd()) {
      const bool end = Current() == '*' && Peek() == '/';
      KeepLeading();
      if (end) {
        KeepLeading();
        return;
      }
    }
  }

  // Drops a directive with its line end; a backslash continues it on the next line.
  void SkipDirective() {
    std::string body;
    Advance();
    while (!AtEnd()) {
      const char c = Current();
      if (c == '\n') {
        Advance();
        mToken->afterDirective = true;
        int number = 0;
        if (LineNumberOf(body, &number)) mShift = number - mLine;
        return;
      }
      Advance();
      if (c == '\\') {
        while (!AtEnd() && (Current() == ' ' || Current() == '\t' || Current() == '\r')) Advance();
        if (!AtEnd()) Advance();
      } else {
        body += c;
      }
    }
  }

  void ReadText(bool lineCommentEnd) {
    ScriptToken& t = *mToken;
    const char c = Current();
    if (lineCommentEnd) {
      Keep(t.text);
      t.kind = STK_OTHER;
    } else if (IsWordChar(c)) {
      ReadWord();
    } else if (PunctuationKind(c) != STK_NONE) {
      t.kind = PunctuationKind(c);
      Keep(t.text);
    } else if (c == '"') {
      ReadQuoted('"');
      t.kind = STK_STRING;
    } else if (c == '\'') {
      ReadQuoted('\'');
      t.kind = STK_CHAR;
    } else if (c == '\\') {
      // A backslash and the character after it, a line end too.
      Keep(t.text);
      if (!AtEnd()) {
        Keep(t.text);
        t.kind = STK_OTHER;
      }
    } else {
      Keep(t.text);
      t.kind = STK_OTHER;
      if (c == '\n') t.spaced = true;
    }
  }

  // A word or a number; a quote between the characters of a number is a
  // digit separator. A raw string's prefix goes on with the string.
  void ReadWord() {
    ScriptToken& t = *mToken;
    t.kind = STK_WORD;
    const bool number = IsDigit(Current());
    while (!AtEnd()) {
      if (IsWordChar(Current()) || (number && Current() == '\'' && IsWordChar(Peek())))
        Keep(t.text);
      else
        break;
    }
    if (Current() == '"' && IsRawPrefix(t.text) && ReadRawString()) t.kind = STK_STRING;
  }

  // R"delimiter( ... )delimiter"; false, with nothing read, when no valid
  // delimiter and "(" follow the quote.
  bool ReadRawString() {
    size_t open = mPos + 1;
    while (open - mPos - 1 <= 16 && mText[open] != '\0' && mText[open] != '(') {
      const char d = mText[open];
      if (d == ' ' || d == ')' || d == '\\' || d == '\t' || d == '\v' || d == '\f' || d == '\n' || d == '\r')
        return false;
      ++open;
    }
    if (mText[open] != '(' || open - mPos - 1 > 16) return false;
    const std::string close = ")" + std::string(mText + mPos + 1, mText + open) + "\"";
    while (mPos <= open) Keep(mToken->text);
    const size_t body = mToken->text.size();
    std::string& text = mToken->text;
    while (!AtEnd()) {
      Keep(text);
      if (text.size() - body >= close.size() && text.compare(text.size() - close.size(), close.size(), close) == 0)
        break;
    }
    return true;
  }

  // A string or character literal up to its closing quote; a line end that is
  // not escaped ends it without the quote.
  void ReadQuoted(char quote) {
    ScriptToken& t = *mToken;
    Keep(t.text);
    while (!AtEnd()) {
      const char c = Current();
      if (c == '\n') return;
      Keep(t.text);
      if (c == quote) return;
      if (c == '\\' && !AtEnd()) Keep(t.text);
    }
  }

  const char* mText;
  size_t mPos = 0;
  int mLine = 1;
  int mShift;  // what the first line's number and #line directives add to the lines
  ScriptToken* mToken = nullptr;
  bool mMarked = false;
  bool mKeepLeading;
};

}  // namespace

std::vector<ScriptToken> TokenizeScript(const char* text, int firstLine) {
  std::vector<ScriptToken> tokens;
  if (!text) return tokens;
  Scanner scanner(text, firstLine, true);
  while (!scanner.AtEnd()) {
    tokens.emplace_back();
    scanner.Next(tokens.back());
  }
  return tokens;
}

void ForEachScriptToken(const char* text, int firstLine, const std::function<bool(const ScriptToken&)>& visit) {
  if (!text) return;
  Scanner scanner(text, firstLine, false);
  ScriptToken token;
  while (!scanner.AtEnd()) {
    scanner.Next(token);
    if (!visit(token)) return;
  }
}
