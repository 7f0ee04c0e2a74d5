/*
 * Checks that plug-in classes can be created as entities by name, that a module is unregistered at
 * the end of a scope, and that the standard colours have their values. A descriptor joins a name
 * to a create function; after it is added, CreateEntity finds it in any letter case and accepts
 * the object only if it is an entity.
 */
#include <gtest/gtest.h>

#include "enginetestenv.h"

// A plug-in entity class whose objects report the engine's base entity type, and a plug-in
// class that is no entity.
class PluginOnlyEntity_cl : public VisBaseEntity_cl {
 public:
  // Counts the calls, so the test can tell one initialisation from none or two.
  void InitFunction() override { ++inits; }
  int inits = 0;
};

class PluginNotEntity_cl : public VTypedObject {};

namespace {

VTypedObject* MakeEntity() { return new PluginOnlyEntity_cl(); }
VTypedObject* MakeOther() { return new PluginNotEntity_cl(); }

PluginDescriptor* Descriptor(const char* name, VTypedObject* (*create)()) {
  // Static storage keeps the descriptors in place after the call, as their addresses are handed to
  // the plug-in manager.
  static PluginDescriptor descriptors[4];
  static int used = 0;
  PluginDescriptor* d = &descriptors[used++];
  std::snprintf(d->m_szName, sizeof d->m_szName, "%s", name);
  d->m_pfnCreateInstance = create;
  d->m_szClassName = name;
  return d;
}

using PluginTest = EngineTest;

TEST_F(PluginTest, PluginClassesCanBeCreatedByName) {
  static PluginDescriptor* entity = Descriptor("PluginOnlyEntity", MakeEntity);
  static PluginDescriptor* other = Descriptor("PluginNotEntity", MakeOther);
  PluginManager_AddPlugin(entity);
  PluginManager_AddPlugin(other);
  // A plug-in's name has no class id, though creating by that name works.
  EXPECT_EQ(Vision::Game.GetClassID("PluginOnlyEntity"), nullptr);

  VisBaseEntity_cl* e = Vision::Game.CreateEntity("pluginonlyentity", VisVector_cl(1, 2, 3), nullptr, "box.v3o",
                                                  nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(static_cast<PluginOnlyEntity_cl*>(e)->inits, 1);
  EXPECT_EQ(e->GetPosition(), VisVector_cl(1, 2, 3));
  EXPECT_TRUE(e->HasModel());
  EXPECT_STREQ(e->GetClassTypeName(), "VisBaseEntity_cl");
  EXPECT_EQ(Vision::Game.GetEntity(e->m_iSlot), e);

  // Cleared so the error found below can only come from the calls after it.
  msgs.Clear();
  EXPECT_EQ(Vision::Game.CreateEntity("PluginNotEntity", VisVector_cl()), nullptr);
  EXPECT_TRUE(msgs.AnyErrorContains("no entity class"));
  // A missing model refuses the plug-in entity as it refuses any other.
  EXPECT_EQ(Vision::Game.CreateEntity("PluginOnlyEntity", VisVector_cl(), nullptr, "missing.v3o"), nullptr);
  EXPECT_EQ(Vision::Game.CreateEntity("NoSuchPlugin", VisVector_cl()), nullptr);
  EXPECT_TRUE(msgs.AnyErrorContains("unknown entity class 'NoSuchPlugin'"));
}

constinit VModule gCleanupModule("CleanupTests");

TEST_F(PluginTest, ModuleCleanupUnregistersItsModule) {
  ASSERT_TRUE(Vision::GetTypeManager()->RegisterModule(&gCleanupModule));
  {
    // The inner scope ends the cleanup object, and its destructor does the unregistering checked
    // after the brace.
    VModuleCleanup cleanup(&gCleanupModule);
    EXPECT_EQ(cleanup.GetModule(), &gCleanupModule);
    EXPECT_TRUE(Vision::GetTypeManager()->IsModuleRegistered(&gCleanupModule));
  }
  EXPECT_FALSE(Vision::GetTypeManager()->IsModuleRegistered(&gCleanupModule));
  VModuleCleanup unregistered(&gCleanupModule);  // nothing to do at its end
}

TEST(ColourTest, StandardColours) {
  static_assert(V_RGBA_WHITE.GetPacked() == 0xffffffffu);
  EXPECT_EQ(V_RGBA_RED, VColorRef(255, 0, 0, 255));
  EXPECT_EQ(V_RGBA_PURPLE, VColorRef(255, 0, 255, 255));
  EXPECT_EQ(V_RGBA_BLACK.a, 255);
}

}  // namespace
