#include "baselib/commands/consolecommand.h"

#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"

ConsoleCommand::ConsoleCommand(const char* name, Handler handler) : mHandler(handler), mName(name) {
  CommandManager::GetInstance()->Register(this);
}

ConsoleCommand::~ConsoleCommand() {
  if (!CommandManager::IsDestroyed()) CommandManager::GetInstance()->Unregister(this);
}

bool ConsoleCommand::Invoke(const BLString& args) {
  if (mHandler == nullptr) {
    Console::GetCurrent()->Print("?%s: command not available", mName.c_str());
    return false;
  }
  const BLString copy(args);
  return mHandler(copy);
}
