/*
 * Holds pointers to registered modules in a fixed array without gaps and asks them in turn for a
 * type.
 */
#include "engine/core/vtypemanager.h"

#include "engine/core/vmodule.h"

// Refuses null, a module already present and a module beyond the 64th.
bool VTypeManager::RegisterModule(VModule* module) {
  if (!module || IsModuleRegistered(module) || m_iCount >= MAX_MODULES) return false;
  m_pModules[m_iCount++] = module;
  return true;
}

bool VTypeManager::UnregisterModule(VModule* module) {
  for (int i = 0; i < m_iCount; ++i) {
    if (m_pModules[i] != module) continue;
    // Closing the gap by shifting keeps the registration order, which decides between types of
    // equal name.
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
