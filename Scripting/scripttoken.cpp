#include "Scripting/scripttoken.h"

#include <string>

namespace {

enum State {
  kStart,
  kWord,
  kSlash,
  kLineComment,
  kBlockComment,
  kBlockEnd,
  kString,
  kStringEscape,
  kEscape,
  kDirective,
  kDirectiveContinuation,
};

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int PunctuationKind(char c) {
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

}  // namespace

std::vector<ScriptToken> TokenizeScript(const char* text) {
  std::vector<ScriptToken> tokens;
  if (!text) return tokens;
  int line = 1;
  size_t i = 0;
  while (text[i] != '\0') {
    std::string tokenText;
    std::string leading;
    ScriptToken token;
    token.line = line;
    bool lineSet = false;
    State state = kStart;
    bool done = false;
    while (!done && text[i] != '\0') {
      char c = text[i];
      bool consume = true;
      switch (state) {
        case kStart:
          if (c == ' ' || c == '\t' || c == '\r') {
            leading += c;
            token.spaced = true;
          } else if (c == '#') {
            state = kDirective;
          } else if (IsWordChar(c)) {
            tokenText += c;
            token.kind = STK_WORD;
            state = kWord;
          } else if (PunctuationKind(c) != STK_NONE) {
            tokenText += c;
            token.kind = PunctuationKind(c);
            done = true;
          } else if (c == '"') {
            tokenText += c;
            token.kind = STK_STRING;
            state = kString;
          } else if (c == '/') {
            tokenText += c;
            state = kSlash;
          } else if (c == '\\') {
            tokenText += c;
            state = kEscape;
          } else {
            tokenText += c;
            token.kind = STK_OTHER;
            if (c == '\n') token.spaced = true;
            done = true;
          }
          break;
        case kWord:
          if (IsWordChar(c)) {
            tokenText += c;
          } else {
            consume = false;
            done = true;
          }
          break;
        case kSlash:
          if (c == '/' || c == '*') {
            leading += tokenText;
            tokenText.clear();
            leading += c;
            state = c == '/' ? kLineComment : kBlockComment;
          } else {
            token.kind = STK_OTHER;
            consume = false;
            done = true;
          }
          break;
        case kLineComment:
          if (c == '\r' || c == '\n') {
            tokenText += c;
            token.kind = STK_OTHER;
            done = true;
          } else {
            leading += c;
          }
          break;
        case kBlockComment:
          leading += c;
          if (c == '*') state = kBlockEnd;
          break;
        case kBlockEnd:
          leading += c;
          if (c == '/')
            state = kStart;
          else if (c != '*')
            state = kBlockComment;
          break;
        case kString:
          tokenText += c;
          if (c == '"')
            done = true;
          else if (c == '\\')
            state = kStringEscape;
          break;
        case kStringEscape:
          tokenText += c;
          state = kString;
          break;
        case kEscape:
          tokenText += c;
          token.kind = STK_OTHER;
          done = true;
          break;
        case kDirective:
          if (c == '\n') {
            state = kStart;
            token.afterDirective = true;
          }
          else if (c == '\\')
            state = kDirectiveContinuation;
          break;
        case kDirectiveContinuation:
          if (c != ' ' && c != '\t' && c != '\r') state = kDirective;
          break;
      }
      if (consume) {
        // The token's line is where its first kept character is: dropped
        // directive lines in front of it do not count for it.
        if (!lineSet && (tokenText.size() + leading.size()) > 0) {
          token.line = line;
          lineSet = true;
        }
        if (c == '\n') ++line;
        ++i;
      }
    }
    if (state == kSlash && token.kind == STK_NONE) token.kind = STK_OTHER;
    // Constructed, not assigned: assignment from a C text cuts long texts.
    token.text = BLString(tokenText.c_str());
    token.leading = BLString(leading.c_str());
    tokens.push_back(std::move(token));
  }
  return tokens;
}
