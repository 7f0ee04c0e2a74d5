#pragma once
// A script dialog, as far as the script runtime needs it: it belongs to the
// script that created it and is registered while it lives.

class ScriptInstance;

class SDialog {
 public:
  // Records the instance of the current process as its creator and registers.
  SDialog();
  explicit SDialog(ScriptInstance* creator);
  virtual ~SDialog();
  SDialog(const SDialog&) = delete;
  SDialog& operator=(const SDialog&) = delete;

  ScriptInstance* GetCreator() const { return mCreator; }
  // The registry is going: the destructor must not touch it.
  void ForgetRegistry() { mRegistered = false; }

 private:
  ScriptInstance* mCreator = nullptr;
  bool mRegistered = false;
};
