/*
 * Keeps a module's types in a singly linked list threaded through the types themselves, so adding
 * one allocates nothing, and takes a module out of the type manager when its cleanup object dies.
 */
#include "engine/core/vmodule.h"

#include "engine/core/visglobals.h"
#include "engine/core/vtypemanager.h"
#include "engine/internal/visstringutil.h"

void VModule::AddType(VType* type) {
  // Append, so that types keep their definition order.
  type->m_pNextInModule = nullptr;
  if (!m_pFirstType) {
    m_pFirstType = type;
    return;
  }
  VType* t = m_pFirstType;
  while (t->m_pNextInModule) t = t->m_pNextInModule;
  t->m_pNextInModule = type;
}

VType* VModule::FindType(const char* name) const {
  for (VType* t = m_pFirstType; t; t = t->m_pNextInModule)
    if (VisStrEqualNoCase(t->GetName(), name)) return t;
  return nullptr;
}

VModuleCleanup::~VModuleCleanup() {
  if (m_pModule) Vision::GetTypeManager()->UnregisterModule(m_pModule);
}
