/*
 * Walks the script's tokens with a stack of open brackets. An opener is pushed with its line, and
 * a closer must match the top of the stack; what is left at the end was never closed.
 */
#include "Scripting/scriptbrackets.h"

#include <vector>

#include "Scripting/scripttoken.h"

namespace {

struct Open {
  char bracket;
  int line;
};

// Anything but a round or square closer is taken for a brace, so callers pass closers only.
char OpenerOf(char closer) { return closer == ')' ? '(' : closer == ']' ? '[' : '{'; }

bool Fail(ScriptBracketFault* fault, int line, const std::string& message) {
  if (fault) {
    fault->line = line;
    fault->message = message;
  }
  return false;
}

std::string Quoted(char c) { return std::string("'") + c + "'"; }

}  // namespace

bool CheckScriptBrackets(const char* text, int firstLine, ScriptBracketFault* fault) {
  std::vector<Open> open;
  bool matched = true;
  ForEachScriptToken(text, firstLine, [&](const ScriptToken& t) {
    if (t.text.size() != 1) return true;
    const char c = t.text[0];
    const int line = t.textLine;
    if (c == '(' || c == '[' || c == '{') {
      open.push_back({c, line});
    } else if (c == ')' || c == ']' || c == '}') {
      if (open.empty()) {
        matched = Fail(fault, line, Quoted(c) + " closes no bracket");
      } else if (open.back().bracket != OpenerOf(c)) {
        // In "( [ )" the closer meets "[" on top and is reported against that bracket's line.
        matched = Fail(fault, line,
                       Quoted(c) + " does not match the " + Quoted(open.back().bracket) + " of line " +
                           std::to_string(open.back().line));
      } else {
        open.pop_back();
      }
    }
    // False stops the walk, so the fault stays the first one found.
    return matched;
  });
  if (!matched) return false;
  if (open.empty()) return true;
  // The front is the outermost: for "{ (" the brace is reported.
  return Fail(fault, open.front().line, Quoted(open.front().bracket) + " is not closed before the end of the script");
}
