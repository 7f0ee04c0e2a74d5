#pragma once
// The input manager's services that the engine layer calls (the action
// contexts, the frame capture), installed by the program's start-up; each may
// be empty while input is not there (a key then counts as up).
class BLString;

struct InputServices {
  bool (*isKeyDown)(int virtualKey) = nullptr;
  // Makes the named input context the current one.
  void (*setCurrentContext)(const BLString& name) = nullptr;
  // Registers a named action with the input manager.
  void (*registerAction)(const char* name, void (*handler)(float value)) = nullptr;
};

void SetInputServices(const InputServices& services);
const InputServices& GetInputServices();
