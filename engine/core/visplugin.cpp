/*
 * Keeps a list of plug-in descriptors, finds them by name without regard to case and creates
 * instances through their function pointers.
 */
#include "engine/core/visplugin.h"

#include <vector>

#include "engine/internal/visstringutil.h"

static std::vector<PluginDescriptor*>& Plugins() {
  static std::vector<PluginDescriptor*> list;
  return list;
}

bool PluginManager_AddPlugin(PluginDescriptor* descriptor) {
  // With "Door" registered, "door" is refused, so a name matches at most one entry.
  if (!descriptor || !descriptor->m_szName[0] || PluginManager_FindPlugin(descriptor->m_szName)) return false;
  Plugins().push_back(descriptor);
  return true;
}

PluginDescriptor* PluginManager_FindPlugin(const char* name) {
  for (PluginDescriptor* d : Plugins())
    if (VisStrEqualNoCase(d->m_szName, name)) return d;
  return nullptr;
}

VTypedObject* PluginManager_CreateInstance(const char* name) {
  PluginDescriptor* d = PluginManager_FindPlugin(name);
  // Null for an unknown name as well as for a descriptor without a create function.
  return d && d->m_pfnCreateInstance ? d->m_pfnCreateInstance() : nullptr;
}

int PluginManager_GetCount() { return static_cast<int>(Plugins().size()); }
