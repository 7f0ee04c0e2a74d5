#pragma once
// Run-time types: every engine class and every class the application derives from one carries
// a VType (name, base type, factory, module). Modules make their types known to the type
// manager; VArchive and entity creation find types by name.

class VArchive;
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

class VTypedObject {
 public:
  static VType classVTypedObject;
  virtual ~VTypedObject() = default;
  virtual VType* GetTypeId() const { return &classVTypedObject; }
  virtual void Serialize(VArchive& ar);

  bool IsOfType(const VType* type) const { return GetTypeId()->IsDerivedFrom(type); }
  bool IsOfType(const char* typeName) const;
  const char* GetClassTypeName() const { return GetTypeId()->GetName(); }
};

// Declares a class's own type (in the class body) ...
#define V_DECLARE_CLASS(cls)                      \
 public:                                          \
  static VType class##cls;                        \
  static VTypedObject* CreateObject();            \
  VType* GetTypeId() const override { return &class##cls; }

// ... and defines it (in one .cpp), with its base class and module.
#define V_REGISTER_CLASS(cls, base, module)                                 \
  VType cls::class##cls(#cls, &base::class##base, &cls::CreateObject, module); \
  VTypedObject* cls::CreateObject() { return new cls(); }

#define V_RUNTIME_CLASS(cls) (&cls::class##cls)
