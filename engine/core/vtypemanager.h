#pragma once
// VTypeManager: the registered modules, searched for a type by name.

class VModule;
class VType;

class VTypeManager {
 public:
  bool RegisterModule(VModule* module);
  bool UnregisterModule(VModule* module);
  bool IsModuleRegistered(const VModule* module) const;
  // Searches the registered modules in registration order (names compare case-insensitively).
  VType* GetType(const char* name) const;

 private:
  enum { MAX_MODULES = 64 };
  VModule* m_pModules[MAX_MODULES] = {};
  int m_iCount = 0;
};
