/*
 * Checks what a world load puts into the engine, what a second load replaces and what a failed one
 * leaves behind. The tests load the small "ground" world and then query its surfaces, lights and
 * entities through the global Vision objects. The last two cover the depth fog settings and the
 * start-up record, for which the engine is shut down and started again.
 */
#include <gtest/gtest.h>


#include "enginetestenv.h"
#include "tests/support/files.h"

namespace {

class WorldTest : public EngineTest {};

TEST_F(WorldTest, LoadsGeometryLightsEntitiesAndSurfaces) {
  EXPECT_EQ(Vision::Game.GetContainerEntity(), nullptr);
  ASSERT_TRUE(Vision::LoadWorld("ground"));  // ".v3d" added
  EXPECT_TRUE(Vision::World.IsLoaded());
  EXPECT_STREQ(Vision::World.GetFileName(), "ground.v3d");
  ASSERT_NE(Vision::Game.GetContainerEntity(), nullptr);
  EXPECT_EQ(Vision::World.GetTriangleCount(), 34);
  EXPECT_EQ(Vision::World.GetPrimitiveCount(), 2);

  float x1, y1, z1, x2, y2, z2;
  Vision::World.GetWorldExtensions(x1, y1, z1, x2, y2, z2);
  EXPECT_FLOAT_EQ(x1, -1000);
  EXPECT_FLOAT_EQ(y2, 1000);
  EXPECT_FLOAT_EQ(z1, 0);
  EXPECT_FLOAT_EQ(z2, 200);

  // Surfaces by name, with their user data, and by primitive.
  ASSERT_EQ(Vision::World.GetSurfaceCount(), 2);
  // Surface names are found whatever their case; "stone" below finds the same surface as "Stone".
  VisSurfaceHandle_cl* grass = Vision::World.GetSurfaceHandle("GRASS");
  ASSERT_NE(grass, nullptr);
  EXPECT_STREQ(grass->GetEditorUserDataString(), "grass");
  EXPECT_STREQ(Vision::World.GetSurfaceHandle("Stone")->GetEditorUserDataString(), "");
  EXPECT_EQ(Vision::World.GetSurfaceHandle("Sand"), nullptr);
  EXPECT_EQ(Vision::World.GetSurfaceIDFromPrimitiveID(0), grass->GetID());
  EXPECT_EQ(Vision::World.GetSurfaceIDFromPrimitiveID(1), Vision::World.GetSurfaceHandle("stone")->GetID());
  // The two primitives have the ids 0 and 1, so 2 and -1 are just outside the range and give -1.
  EXPECT_EQ(Vision::World.GetSurfaceIDFromPrimitiveID(2), -1);
  EXPECT_EQ(Vision::World.GetSurfaceIDFromPrimitiveID(-1), -1);

  // Without buffers the call only returns the number of surfaces.
  EXPECT_EQ(Vision::Game.GetWorldSurfaceNameList(nullptr, -1, nullptr), 2);
  char a[16], b[3];
  char* names[2] = {a, b};
  // Neither value is a surface id, so the checks below show that both entries were written.
  int ids[2] = {-5, -5};
  // The length 3 applies to each buffer and includes the terminating zero, so two letters fit,
  // even in the larger one.
  EXPECT_EQ(Vision::Game.GetWorldSurfaceNameList(names, 3, ids), 2);
  EXPECT_STREQ(a, "Gr");  // cut to the buffer
  EXPECT_STREQ(b, "St");
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(ids[1], 1);

  // Lights with their keys; the sun shines down and towards +y.
  ASSERT_EQ(Vision::Game.GetLightSourceCount(), 2);
  VisLightSource_cl* sun = Vision::Game.GetLightSource(0);
  EXPECT_TRUE(sun->HasObjectKey("SUN"));
  EXPECT_EQ(sun->GetType(), VIS_LIGHT_DIRECTED);
  EXPECT_TRUE(sun->GetLightDirection().IsEqual(VisVector_cl(0, 0.5f, -0.8660254f), 1e-5f));
  VisLightSource_cl* lamp = Vision::Game.GetLightSource(1);
  EXPECT_STREQ(lamp->GetObjectKey(), "lamp");
  EXPECT_EQ(lamp->GetType(), VIS_LIGHT_POINT);
  EXPECT_FLOAT_EQ(lamp->GetRadius(), 400.0f);
  EXPECT_TRUE(lamp->GetPosition().IsEqual(VisVector_cl(0, 400, 150), 1e-5f));
  unsigned int wm, om;
  // 257 needs nine bits; a mask cut to a byte would come back as 1.
  sun->SetLightInfluenceBitMasks32(1, 257);
  sun->GetLightInfluenceBitMasks32(wm, om);
  EXPECT_EQ(om, 257u);

  // The crate entity placed by the file, below the container.
  ASSERT_EQ(Vision::Game.CountEntities(), 1);
  VisBaseEntity_cl* crate = Vision::Game.GetEntity(0);
  EXPECT_STREQ(crate->GetObjectKey(), "crate");
  EXPECT_EQ(crate->GetParentEntity(), Vision::Game.GetContainerEntity());
  EXPECT_TRUE(crate->GetPosition().IsEqual(VisVector_cl(-300, 0, 0), 1e-5f));
  ASSERT_NE(crate->GetModel(), nullptr);
  EXPECT_STREQ(crate->GetModel()->GetFilename(), "box.v3o");
}

TEST_F(WorldTest, LoadingAgainReplacesTheWorldAndItsEntities) {
  ASSERT_TRUE(Vision::LoadWorld("ground.v3d"));
  VisBaseEntity_cl* mine = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  ASSERT_NE(mine, nullptr);
  // The file brings two lights, so this one makes three.
  VisLightSource_cl* extra = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_POINT, 100);
  EXPECT_EQ(Vision::Game.GetLightSourceCount(), 3);
  ASSERT_TRUE(Vision::LoadWorld("ground.v3d"));
  EXPECT_EQ(Vision::Game.CountEntities(), 1);  // only the file's crate again
  EXPECT_EQ(Vision::Game.GetLightSourceCount(), 3);  // the application's own light stays
  // The file's earlier lights were removed and its new ones added behind this one, so the
  // application's light has moved up to index 0.
  EXPECT_EQ(Vision::Game.GetLightSource(0), extra);
}

TEST_F(WorldTest, AFailedLoadLeavesNoWorld) {
  ASSERT_TRUE(Vision::LoadWorld("ground"));
  // The failed load also drops the world loaded just before, with its container, its crate and its
  // two lights.
  EXPECT_FALSE(Vision::LoadWorld("no_such_map"));
  EXPECT_TRUE(msgs.AnyErrorContains("no_such_map.v3d"));
  EXPECT_FALSE(Vision::World.IsLoaded());
  EXPECT_EQ(Vision::Game.GetContainerEntity(), nullptr);
  EXPECT_EQ(Vision::Game.CountEntities(), 0);
  EXPECT_EQ(Vision::Game.GetLightSourceCount(), 0);
  float x1, y1, z1, x2, y2, z2;
  Vision::World.GetWorldExtensions(x1, y1, z1, x2, y2, z2);
  // Without a world the extents are written as zeros, so the caller does not read unset variables.
  EXPECT_EQ(x1, 0.0f);
  EXPECT_EQ(x2, 0.0f);

  // A damaged world file (cut short) is refused the same way.
  const std::string text = ReadFile(EngineDataDir() + "/ground.v3d");
  TempDir dir;
  // Keeps the first third of a valid file, so the loader finds the file but meets its end too
  // early.
  WriteFile(dir.File("kv4_damaged_world.v3d"), text.substr(0, text.size() / 3));
  Vision::File.SetManager(new VFolderStreamManager(dir.Path().c_str()));
  // The missing map above has already logged errors; without clearing them the next check would
  // pass on those.
  msgs.Clear();
  EXPECT_FALSE(Vision::LoadWorld("kv4_damaged_world"));
  EXPECT_FALSE(msgs.errors.empty());
  EXPECT_EQ(Vision::Game.GetContainerEntity(), nullptr);
  // Drops the manager for the temporary directory before dir goes out of scope.
  Vision::File.SetManager(nullptr);
}

TEST_F(WorldTest, DepthFogSettings) {
  Vision::World.EnableLinearDepthFog(10000, 20000, VColorRef(255, 255, 255, 255));
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_LINEAR);
  float s, e, d;
  VColorRef c;
  // All four values are written through references, whichever fog mode is active.
  Vision::World.GetDepthFog(s, e, d, c);
  EXPECT_EQ(s, 10000);
  EXPECT_EQ(e, 20000);
  Vision::World.EnableExp2DepthFog(0.0004f, VColorRef(1, 2, 3));
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_EXP2);
  Vision::World.DisableDepthFog();
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_NONE);
}

TEST_F(WorldTest, StartUpRecordIsCheckedAndApplied) {
  // The fixture has already started the engine, so it is shut down first for Init to run with
  // these records.
  Vision::DeInit();
  VisConfig3_t cfg;
  // A record with the wrong size must be refused, with the size named in the message and the
  // engine left uninitialised.
  cfg.Word(VISCFG_SIZE) = 500;
  EXPECT_FALSE(Vision::Init(&cfg));
  EXPECT_TRUE(msgs.AnyErrorContains("500"));
  EXPECT_FALSE(Vision::IsInitialized());
  // A fresh record restores the size word overwritten above; only the words set below then differ
  // from the defaults.
  cfg = VisConfig3_t();
  cfg.Word(VISCFG_CLIPFAR) = 12345;
  cfg.Word(VISCFG_PERSPECTIVE) = 320;
  cfg.Word(VISCFG_CLEARSCREEN) = 0;
  ASSERT_TRUE(Vision::Init(&cfg));
  EXPECT_EQ(Vision::Renderer.GetFarPlane(), 12345.0f);
  EXPECT_EQ(Vision::Renderer.GetPerspective(), 320);
  EXPECT_FALSE(Vision::Renderer.GetScreenBlanking());
}

}  // namespace
