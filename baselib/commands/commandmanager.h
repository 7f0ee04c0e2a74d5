#pragma once
// The command manager: the registered console commands and the aliases, and
// the execution of command lines. A line is split into statements (see
// CommandStatements); the first word of each names a command or an alias. A
// command gets the rest of its statement after one separating character; an
// alias is replaced by its text followed by the rest of the statement. The
// first failing statement ends the line. Lines nest (handlers and aliases
// execute further lines) up to 128 deep.
#include "baselib/strings/blstring.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class CommandManager : public Singleton<CommandManager> {
 public:
  static constexpr int kMaxNestingDepth = 128;

  // A command of the same name is replaced: the last registration wins.
  void Register(ConsoleCommand* command);
  // Removes the command when it is the one registered under its name.
  void Unregister(ConsoleCommand* command);
  ConsoleCommand* Find(const char* name);
  // Fills (or empties) the handler slot of a registered command; false when
  // no command has that name.
  bool SetHandler(const char* name, ConsoleCommand::Handler handler);

  bool Execute(const char* line);

  void DefineAlias(const BLString& name, const BLString& text);
  // True when an alias was removed.
  bool RemoveAlias(const BLString& name);
  // Null when there is no alias of that name.
  const BLString* FindAlias(const BLString& name);
  void ListAliases();
  void ListCommands();

  // Execute calls in progress.
  static int GetNestingDepth();

  // Handlers of the built-in commands.
  static bool EchoCommand(const BLString& args);
  static bool SetCommand(const BLString& args);
  static bool CmdListCommand(const BLString& args);
  static bool AliasCommand(const BLString& args);
  static bool ClearCommand(const BLString& args);

 private:
  maptree<BLString, ConsoleCommand*> mCommands;
  maptree<BLString, BLString> mAliases;
};
