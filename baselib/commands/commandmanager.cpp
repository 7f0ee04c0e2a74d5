#include "baselib/commands/commandmanager.h"

#include "baselib/commands/commandargs.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"

namespace {

int gNestingDepth = 0;

struct DepthGuard {
  DepthGuard() { ++gNestingDepth; }
  ~DepthGuard() { --gNestingDepth; }
};

}  // namespace

int CommandManager::GetNestingDepth() { return gNestingDepth; }

void CommandManager::Register(ConsoleCommand* command) {
  if (command == nullptr) return;
  mCommands.Remove(command->GetName());
  mCommands.Insert(command->GetName(), command, true);
}

void CommandManager::Unregister(ConsoleCommand* command) {
  if (command == nullptr) return;
  auto* node = mCommands.Find(command->GetName());
  if (node != nullptr && node->value == command) mCommands.RemoveAt(node);
}

ConsoleCommand* CommandManager::Find(const char* name) {
  if (name == nullptr) return nullptr;
  auto* node = mCommands.Find(BLString(name));
  return node != nullptr ? node->value : nullptr;
}

bool CommandManager::SetHandler(const char* name, ConsoleCommand::Handler handler) {
  ConsoleCommand* command = Find(name);
  if (command == nullptr) return false;
  command->SetHandler(handler);
  return true;
}

bool CommandManager::Execute(const char* line) {
  DepthGuard depth;
  Console* console = Console::GetCurrent();
  if (gNestingDepth > kMaxNestingDepth) {
    console->Print("?Recursive command sequence");
    return false;
  }
  if (line == nullptr || line[0] == 0) return true;
  // At most the first 8192 characters are executed.
  BLString copy;
  copy.Format("%s", line);
  const CommandStatements statements(copy);
  for (int i = 0; i < statements.GetCount(); ++i) {
    const BLString& statement = statements.GetStatement(i);
    const int space = statement.Find(' ');
    const BLString name = space < 0 ? statement : statement.Left(space);
    ConsoleCommand* command = Find(name);
    if (command != nullptr && command->IsEnabled()) {
      const BLString args = space < 0 ? BLString() : statement.Mid(space + 1, statement.Length());
      if (!command->Invoke(args)) return false;
      continue;
    }
    if (const BLString* alias = FindAlias(name)) {
      // A copy: the alias may be redefined while it runs.
      const BLString expanded = *alias + (space < 0 ? BLString() : statement.Mid(space, statement.Length()));
      if (!Execute(expanded)) return false;
      continue;
    }
    console->Print("?unknown command '%s'", name.c_str());
    return false;
  }
  return true;
}

const BLString* CommandManager::FindAlias(const BLString& name) {
  auto* node = mAliases.Find(name);
  return node != nullptr ? &node->value : nullptr;
}

void CommandManager::DefineAlias(const BLString& name, const BLString& text) {
  Console* console = Console::GetCurrent();
  if (Find(name) != nullptr) {
    console->Print("?Invalid alias identifier '%s'", name.c_str());
    return;
  }
  if (auto* node = mAliases.Find(name)) {
    console->Print("Note: alias '%s' has been redefined", name.c_str());
    mAliases.RemoveAt(node);
  }
  mAliases.Insert(name, text, true);
}

bool CommandManager::RemoveAlias(const BLString& name) { return mAliases.Remove(name); }

void CommandManager::ListAliases() {
  Console* console = Console::GetCurrent();
  const bool held = console->IsHeld();
  console->SetHold(true);
  mAliases.Lock(true);
  for (auto* n = mAliases.First(); n != nullptr; n = mAliases.Next(n))
    console->Print("%s: %s", n->key.c_str(), n->value.c_str());
  mAliases.Lock(false);
  if (!held) console->SetHold(false);
}

void CommandManager::ListCommands() {
  Console* console = Console::GetCurrent();
  mCommands.Lock(true);
  for (auto* n = mCommands.First(); n != nullptr; n = mCommands.Next(n))
    if (n->value->IsEnabled()) console->Print("%s\n", n->key.c_str());
  mCommands.Lock(false);
}

bool CommandManager::EchoCommand(const BLString& args) {
  Console::GetCurrent()->Print("%s", args.c_str());
  return true;
}

bool CommandManager::SetCommand(const BLString& args) {
  ConfigVarManager::GetInstance()->SetCommand(args);
  return true;
}

bool CommandManager::CmdListCommand(const BLString&) {
  GetInstance()->ListCommands();
  return true;
}

bool CommandManager::AliasCommand(const BLString& args) {
  CommandManager* manager = GetInstance();
  const CommandArgs arguments(args);
  if (arguments.GetCount() == 0) {
    manager->ListAliases();
    return true;
  }
  if (arguments.GetCount() == 1) {
    if (manager->RemoveAlias(arguments.GetArg(0))) return true;
    Console::GetCurrent()->Print("?alias: unknown alias '%s'", arguments.GetArg(0).c_str());
    return false;
  }
  // The text starts one character after the first argument.
  const int start = arguments.GetArgEnd(0) + 1;
  manager->DefineAlias(arguments.GetArg(0), args.Mid(start, args.Length()));
  return true;
}

bool CommandManager::ClearCommand(const BLString&) {
  Console::GetCurrent()->Clear();
  return true;
}
