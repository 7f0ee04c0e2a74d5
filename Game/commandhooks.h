#pragma once
// The script's side of a unit command: the five hooks of its command script,
// typed. Each answers whether the script's method ran; false (no such
// method, the script has ended, the call faulted) leaves the command's
// default. The script runtime implements it; the command owns its hooks.
class EActor;
class EGenericObject;

class CommandHooks {
 public:
  virtual ~CommandHooks() = default;

  // The script instance behind the hooks, null for none.
  virtual const void* GetScriptInstance() const { return nullptr; }

  virtual bool CheckTarget(EGenericObject* /*caller*/, EActor* /*target*/, int /*child*/, bool& /*result*/) {
    return false;
  }
  virtual bool PushActions(EGenericObject* /*caller*/, EActor* /*target*/, int /*child*/) { return false; }
  virtual bool PushActionsWithPosition(EGenericObject* /*caller*/, float, float, float) { return false; }
  virtual bool CheckGroupVisibility(EGenericObject* /*caller*/, bool& /*result*/) { return false; }
  virtual bool CheckPossible(EGenericObject* /*caller*/, bool& /*result*/) { return false; }
};
