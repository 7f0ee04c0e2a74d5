#pragma once
// Told when a script is unloaded (its process killed) and when it is reaped.

class ScriptInstance;

class ScriptOwner {
 public:
  virtual ~ScriptOwner() = default;
  virtual int OnScriptUnloaded(ScriptInstance* instance) {
    (void)instance;
    return 0;
  }
  virtual void OnScriptReaped(ScriptInstance* instance) { (void)instance; }
};
