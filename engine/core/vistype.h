#pragma once
// VType: the run-time type of an engine class or of a class the application derives from one
// (name, base type, factory, module). Modules (vmodule.h) make their types known to the type
// manager (vtypemanager.h); VArchive and entity creation find types by name.

class VModule;
class VTypedObject;

class VType {
 public:
  typedef VTypedObject* (*CreateFunc_t)();
  VType(const char* className, VType* baseType, CreateFunc_t create, VModule* module);

  const char* GetName() const { return m_szClassName; }
  VType* GetBaseType() const { return m_pBaseType; }
  VModule* GetModule() const { return m_pModule; }
  bool IsDerivedFrom(const VType* other) const;
  // A new default instance, or null for a type without factory.
  VTypedObject* CreateInstance() const { return m_pfnCreate ? m_pfnCreate() : nullptr; }

 private:
  friend class VModule;
  const char* m_szClassName;
  VType* m_pBaseType;
  CreateFunc_t m_pfnCreate;
  VModule* m_pModule;
  VType* m_pNextInModule = nullptr;
};
