#pragma once
// Plug-in descriptors: named entity classes an application adds to the engine at start-up.

class VARIABLE_LIST;
class VTypedObject;

struct PluginDescriptor {
  char m_szName[64] = {};
  void (*m_pfnBuildVarList)(VARIABLE_LIST* list) = nullptr;
  void (*m_pfnDestroyVarList)(VARIABLE_LIST* list) = nullptr;
  VTypedObject* (*m_pfnCreateInstance)() = nullptr;
  const char* m_szClassName = nullptr;
  int m_iFlags = 0;
  const char* m_szDescription = "";
};

// Adds a descriptor (kept by pointer); false when one of that name exists already.
bool PluginManager_AddPlugin(PluginDescriptor* descriptor);
PluginDescriptor* PluginManager_FindPlugin(const char* name);
// A new instance of the named plug-in class, or null.
VTypedObject* PluginManager_CreateInstance(const char* name);
int PluginManager_GetCount();
