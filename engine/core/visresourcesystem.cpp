/*
 * Keeps plain pointers to the managers in registration order and does not own them, so each must
 * be unregistered before it is deleted, as Vision::DeInit does.
 */
#include "engine/core/visresourcesystem.h"

#include <algorithm>

#include "engine/core/vresourcemanager.h"
#include "engine/internal/visstringutil.h"

VResourceManager* VisResourceSystem_cl::GetResourceManagerByName(const char* name) const {
  for (VResourceManager* m : m_Managers)
    if (VisStrEqualNoCase(m->GetManagerName(), name)) return m;
  return nullptr;
}

void VisResourceSystem_cl::RegisterManager(VResourceManager* manager) {
  // Null and repeated managers are ignored, so one Unregister is enough.
  if (manager && std::find(m_Managers.begin(), m_Managers.end(), manager) == m_Managers.end())
    m_Managers.push_back(manager);
}

void VisResourceSystem_cl::UnregisterManager(VResourceManager* manager) {
  auto it = std::find(m_Managers.begin(), m_Managers.end(), manager);
  if (it != m_Managers.end()) m_Managers.erase(it);
}
