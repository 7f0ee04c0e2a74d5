/*
 * Builds a type record, enters it in its module's list when it has one, and answers ancestry
 * questions along the base pointers.
 */
#include "engine/core/vistype.h"

#include "engine/core/vmodule.h"

VType::VType(const char* className, VType* baseType, CreateFunc_t create, VModule* module)
    : m_szClassName(className), m_pBaseType(baseType), m_pfnCreate(create), m_pModule(module) {
  if (module) module->AddType(this);
}

// A type counts as derived from itself; a null argument matches nothing and gives false.
bool VType::IsDerivedFrom(const VType* other) const {
  for (const VType* t = this; t; t = t->m_pBaseType)
    if (t == other) return true;
  return false;
}
