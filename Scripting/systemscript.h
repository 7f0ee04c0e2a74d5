#pragma once
// The script API's base class of system scripts: the script object's native
// part holds one binding of kind 1, so that the object's OnThink runs in every
// frame.

class ScriptBinding;

namespace ScriptApi {

class SystemScript {
 public:
  SystemScript(const char* Class_, const char* Object_);
  // A copy gets a binding of its own: two objects never release one binding.
  SystemScript(const SystemScript&);
  virtual ~SystemScript();
  // Each object keeps its own binding.
  SystemScript& operator=(const SystemScript&);

  ScriptBinding* GetBinding() const { return mBinding; }

 private:
  ScriptBinding* mBinding;
};

}  // namespace ScriptApi
