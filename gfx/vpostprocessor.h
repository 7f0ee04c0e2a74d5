#pragma once
// VPostProcessor: the base of the full-screen post processors. Each has named text variables
// with defaults set in code and overridden by its configuration file (XML, root "postprocessor"
// with "version" 1 and "variable" children with "name" and "value").
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VPostProcessor {
 public:
  static constexpr int kVersion = 1;

  explicit VPostProcessor(const char* name, const char16_t* configuration = nullptr);
  virtual ~VPostProcessor();
  VPostProcessor(const VPostProcessor&) = delete;
  VPostProcessor& operator=(const VPostProcessor&) = delete;

  virtual void InitVariables() = 0;
  // Acquires the resources; false refuses the activation.
  virtual bool OnLoad() { return true; }
  virtual void OnUnload() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // Once per frame before the scene is rendered, and after it.
  virtual void OnUpdate() {}
  virtual void OnPostRender() {}
  virtual void OnVariableChanged(const BLString& name) { (void)name; }

  // Defines the variables and reads the configuration file.
  void Initialize();
  void SetVariable(const BLString& name, const BLString& value);
  void SetVariableInt(const BLString& name, int value);
  void SetVariableFloat(const BLString& name, float value);
  // "null" for a variable that does not exist.
  BLString GetVariable(const BLString& name) const;
  int GetVariableInt(const BLString& name) const;
  float GetVariableFloat(const BLString& name) const;
  bool HasVariable(const BLString& name) const;
  bool PrintConfiguration() const;
  // Reads a configuration text (the file's content) as Initialize does.
  void ReadConfiguration(const BLWString& path);

  const BLString& GetName() const { return mName; }
  bool IsActive() const { return mActive; }
  void SetActive(bool active) { mActive = active; }
  int GetVariableCount() const { return mVariables.GetCount(); }

 private:
  BLString mName;
  BLWString mConfiguration;
  bool mActive = false;
  maptree<BLString, BLString> mVariables;
  bool mOpen = false;
};
