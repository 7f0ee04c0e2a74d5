#pragma once
// The bracket check of script text: every "(", "[" and "{" outside comments,
// literals and directives is closed by its own kind of bracket, in order. The
// incremental parser never returns from input that ends inside an open
// bracket, and crossed brackets can take it out of the scope it was given, so
// such text is refused before it reaches the interpreter.

#include <string>

struct ScriptBracketFault {
  int line = 0;  // of the bracket at fault
  std::string message;
};

// True when the brackets of the text match. firstLine is the number of the
// text's first line; #line directives renumber the lines after them. False
// with the first fault: a closing bracket that closes nothing or another
// kind of bracket, or (at the end) the outermost bracket left open.
bool CheckScriptBrackets(const char* text, int firstLine, ScriptBracketFault* fault);
