#pragma once
// A named console command with a handler that receives the argument text
// (everything after the command's name) and returns true on success. A
// command constructed without a handler is an empty slot that its owner fills
// later with SetHandler; until then invoking it prints that it is not
// available and fails.
#include "baselib/strings/blstring.h"

class ConsoleCommand {
 public:
  using Handler = bool (*)(const BLString& args);

  // Stores name and handler and registers the command with the CommandManager;
  // a later command of the same name replaces it there.
  ConsoleCommand(const char* name, Handler handler);
  // Unregisters the command when it is the one registered under its name.
  ~ConsoleCommand();
  ConsoleCommand(const ConsoleCommand&) = delete;
  ConsoleCommand& operator=(const ConsoleCommand&) = delete;

  // Calls the handler with a copy of the text and returns its result.
  bool Invoke(const BLString& args);

  const BLString& GetName() const { return mName; }
  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  Handler GetHandler() const { return mHandler; }
  void SetHandler(Handler handler) { mHandler = handler; }

 private:
  Handler mHandler;
  BLString mName;
  bool mEnabled = true;
};
