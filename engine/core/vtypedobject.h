#pragma once
// VTypedObject: the base of every object with a run-time type, and the macros that declare and
// define a class's own type.

#include "engine/core/vistype.h"

class VArchive;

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
