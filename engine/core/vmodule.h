#pragma once
// VModule: a named group of run-time types, and the cleanup object that unregisters a module
// from the engine's type manager.

#include "engine/core/vistype.h"

// A group of types, usually one per library or program. Constant-initialised, so types of
// any translation unit can join it during static initialisation.
class VModule {
 public:
  constexpr explicit VModule(const char* name) : m_szName(name) {}
  const char* GetName() const { return m_szName; }
  void AddType(VType* type);
  VType* FindType(const char* name) const;  // case-insensitive
  VType* GetFirstType() const { return m_pFirstType; }
  static VType* GetNextType(const VType* t) { return t->m_pNextInModule; }

 private:
  const char* m_szName;
  VType* m_pFirstType = nullptr;
};

// Unregisters a module from the engine's type manager when it goes (at process exit for a
// static object), so that no type of an unloaded module stays reachable.
class VModuleCleanup {
 public:
  explicit VModuleCleanup(VModule* module) : m_pModule(module) {}
  VModuleCleanup(const VModuleCleanup&) = delete;
  VModuleCleanup& operator=(const VModuleCleanup&) = delete;
  ~VModuleCleanup();
  VModule* GetModule() const { return m_pModule; }

 private:
  VModule* m_pModule;
};
