#pragma once
// Splitting of command texts.
//
// CommandArgs: the arguments of a command's argument text. Outside double
// quotes a space or a comma separates arguments (runs of them count as one);
// a double quote toggles quoting and stays part of the argument.
//
// CommandStatements: the statements of a command line. "$" followed by a
// space separates statements; "$" followed by a name is replaced by the text
// of the configuration variable of that name (nothing when there is none);
// "$$" gives a literal "$". Inside double quotes nothing is replaced.
//
// GetArg and GetStatement give the shared text "Error" for an index at or
// beyond the count.
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class CommandArgs {
 public:
  explicit CommandArgs(const char* text);
  int GetCount() const { return static_cast<int>(mArgs.size()); }
  const BLString& GetArg(int i) const;
  // Index in the text just after argument i; 0 for an index out of range.
  int GetArgEnd(int i) const;

 private:
  std::vector<BLString> mArgs;
  std::vector<int> mEnds;
};

class CommandArgsW {
 public:
  explicit CommandArgsW(const char16_t* text);
  int GetCount() const { return static_cast<int>(mArgs.size()); }
  const BLWString& GetArg(int i) const;

 private:
  std::vector<BLWString> mArgs;
};

class CommandStatements {
 public:
  // Longest variable name after "$"; a longer one swallows the rest of the line.
  static constexpr int kMaxNameLength = 127;

  explicit CommandStatements(const char* line);
  int GetCount() const { return static_cast<int>(mStatements.size()); }
  const BLString& GetStatement(int i) const;

 private:
  std::vector<BLString> mStatements;
};
