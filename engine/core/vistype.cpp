#include "engine/core/vistype.h"

#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"

VType VTypedObject::classVTypedObject("VTypedObject", nullptr, nullptr, nullptr);

VType::VType(const char* className, VType* baseType, CreateFunc_t create, VModule* module)
    : m_szClassName(className), m_pBaseType(baseType), m_pfnCreate(create), m_pModule(module) {
  if (module) module->AddType(this);
}

bool VType::IsDerivedFrom(const VType* other) const {
  for (const VType* t = this; t; t = t->m_pBaseType)
    if (t == other) return true;
  return false;
}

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

bool VTypeManager::RegisterModule(VModule* module) {
  if (!module || IsModuleRegistered(module) || m_iCount >= MAX_MODULES) return false;
  m_pModules[m_iCount++] = module;
  return true;
}

bool VTypeManager::UnregisterModule(VModule* module) {
  for (int i = 0; i < m_iCount; ++i) {
    if (m_pModules[i] != module) continue;
    for (int j = i + 1; j < m_iCount; ++j) m_pModules[j - 1] = m_pModules[j];
    m_pModules[--m_iCount] = nullptr;
    return true;
  }
  return false;
}

bool VTypeManager::IsModuleRegistered(const VModule* module) const {
  for (int i = 0; i < m_iCount; ++i)
    if (m_pModules[i] == module) return true;
  return false;
}

VType* VTypeManager::GetType(const char* name) const {
  if (!name || !*name) return nullptr;
  for (int i = 0; i < m_iCount; ++i)
    if (VType* t = m_pModules[i]->FindType(name)) return t;
  return nullptr;
}

VModuleCleanup::~VModuleCleanup() {
  if (m_pModule) Vision::GetTypeManager()->UnregisterModule(m_pModule);
}

void VTypedObject::Serialize(VArchive&) {}

bool VTypedObject::IsOfType(const char* typeName) const {
  for (const VType* t = GetTypeId(); t; t = t->GetBaseType())
    if (VisStrEqualNoCase(t->GetName(), typeName)) return true;
  return false;
}
