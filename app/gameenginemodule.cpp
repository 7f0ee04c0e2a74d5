/*
 * Turns each row of a class table into a plug-in descriptor and hands these to the engine's
 * plug-in manager. Registration and lookup share one static array that is filled on first use, so
 * a descriptor keeps the same address until the program ends.
 */
#include "app/gameenginemodule.h"

#include <cstring>

#include "app/basegameentity.h"
#include "app/emitter.h"
#include "app/gameentity.h"
#include "app/targetentity.h"
#include "app/vbasecameraentity.h"
#include "app/vcamentity.h"
#include "baselib/strings/blstring.h"
#include "engine/core/visplugin.h"
#include "engine/core/vmodule.h"
#include "engine/core/vtypedobject.h"

namespace {

constinit VModule gGameEngineModule("KV4Game");
// Unregisters the module's types at process exit.
VModuleCleanup gGameEngineModuleCleanup(&gGameEngineModule);

const char kEmptyDescription[] = "";

template <class T>
VTypedObject* CreateDefault() {
  return new T();
}

// One row of the table. build and destroy belong together as a pair; both camera classes use those
// of BaseGameEntity_cl, so their variable lists are built by that class.
struct ClassEntry {
  const char* name;
  void (*build)(VARIABLE_LIST*);
  void (*destroy)(VARIABLE_LIST*);
  VTypedObject* (*create)();
  int flags;
};

// In registration order.
const ClassEntry kClasses[] = {
    {"VBaseCameraEntity", BaseGameEntity_cl::BuildVarList, BaseGameEntity_cl::DestroyVarList,
     CreateDefault<VBaseCameraEntity>, 0},
    {"VCamEntity", BaseGameEntity_cl::BuildVarList, BaseGameEntity_cl::DestroyVarList, CreateDefault<VCamEntity>, 0},
    {"GameEntity_cl", GameEntity_cl::BuildVarList, GameEntity_cl::DestroyVarList, CreateDefault<GameEntity_cl>, 0},
    {"Emitter_cl", Emitter_cl::BuildVarList, Emitter_cl::DestroyVarList, CreateDefault<Emitter_cl>, 0},
    {"BaseGameEntity_cl", BaseGameEntity_cl::BuildVarList, BaseGameEntity_cl::DestroyVarList,
     CreateDefault<BaseGameEntity_cl>, 0},
    {"TargetEntity_cl", TargetEntity_cl::BuildVarList, TargetEntity_cl::DestroyVarList, CreateDefault<TargetEntity_cl>,
     1024},
};
constexpr int kClassCount = sizeof kClasses / sizeof kClasses[0];

// Fills the array on the first call and returns it unchanged afterwards. The flag is a plain bool,
// so the first call must not run on two threads at once.
PluginDescriptor* Descriptors() {
  static PluginDescriptor descriptors[kClassCount];
  static bool filled = false;
  if (!filled) {
    filled = true;
    for (int i = 0; i < kClassCount; ++i) {
      PluginDescriptor& d = descriptors[i];
      // Static storage starts zeroed and the copy stops one byte short, so even a name that is cut
      // ends in a zero.
      std::strncpy(d.m_szName, kClasses[i].name, sizeof d.m_szName - 1);
      d.m_pfnBuildVarList = kClasses[i].build;
      d.m_pfnDestroyVarList = kClasses[i].destroy;
      d.m_pfnCreateInstance = kClasses[i].create;
      d.m_szClassName = kClasses[i].name;
      d.m_iFlags = kClasses[i].flags;
      d.m_szDescription = kEmptyDescription;
    }
  }
  return descriptors;
}

}  // namespace

VModule* GetGameEngineModule() { return &gGameEngineModule; }

// The lookup by name makes a second call add nothing, and a plug-in already known under one of
// these names keeps its place.
void RegisterGameEngineClasses() {
  PluginDescriptor* descriptors = Descriptors();
  for (int i = 0; i < kClassCount; ++i)
    if (PluginManager_FindPlugin(descriptors[i].m_szName) == nullptr) PluginManager_AddPlugin(&descriptors[i]);
}

// A null name matches no row and gives null.
PluginDescriptor* GetGameEngineDescriptor(const char* className) {
  PluginDescriptor* descriptors = Descriptors();
  for (int i = 0; i < kClassCount; ++i)
    if (className != nullptr && BLString(className) == descriptors[i].m_szName) return &descriptors[i];
  return nullptr;
}
