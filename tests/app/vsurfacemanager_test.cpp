/*
 * Loads a small town map and checks which surface file each of its surfaces ends up with, then
 * reads the same values through the world's queries by primitive. The file of a surface comes from
 * its user data, else from its name, then from the template, and the built-in defaults remain when
 * none is found. Further tests use a manager and surface data on their own, without a map, to
 * check duplicate ids and the checks made while a file is parsed.
 */
#include "app/vsurfacemanager.h"

#include <gtest/gtest.h>

#include "tests/app/enginelayerfixture.h"

namespace {

using SurfaceTest = EngineLayerFixture;

// The primitive of the town's surface of that name.
int PrimitiveOf(const char* surface) {
  // A surface is found by name but queried by primitive, so the primitives are searched for the
  // first one that carries the surface's id.
  VisSurfaceHandle_cl* handle = Vision::World.GetSurfaceHandle(surface);
  if (handle == nullptr) return -1;
  for (int p = 0; p < Vision::World.GetPrimitiveCount(); ++p)
    if (Vision::World.GetSurfaceIDFromPrimitiveID(p) == handle->GetID()) return p;
  // Also the answer for a surface that no primitive uses. The world's queries accept -1 and treat
  // it as an unknown primitive.
  return -1;
}

TEST_F(SurfaceTest, EverySurfaceFindsItsFile) {
  LoadTown();
  const VSurfaceManager& surfaces = VWorld::GetInstance()->GetSurfaces();
  // Stops the test here if the count is off, since the lookups below rely on these three surfaces.
  ASSERT_EQ(surfaces.GetCount(), 3);

  // User data "grass": "grass.xml" is not there, "base:Surfaces\grass.xml" is.
  const VSurfaceData* grass = surfaces.GetByPrimitive(PrimitiveOf("Grass"));
  ASSERT_NE(grass, nullptr);
  EXPECT_STREQ(grass->surfaceName.c_str(), "Grass");
  EXPECT_FLOAT_EQ(grass->friction, 350.0f);
  EXPECT_FLOAT_EQ(grass->bounce, 0.1f);
  EXPECT_FLOAT_EQ(grass->bounceVelocity, 0.3f);
  EXPECT_EQ(grass->collisionMode, 4);
  EXPECT_STREQ(grass->physicsName.c_str(), "grass");
  EXPECT_STREQ(grass->footstepSound.c_str(), "grass");
  EXPECT_STREQ(grass->impactSound.c_str(), "default");

  // No user data: the file of the surface's name ("Stone" finds stone.xml).
  const VSurfaceData* stone = surfaces.GetByPrimitive(PrimitiveOf("Stone"));
  ASSERT_NE(stone, nullptr);
  EXPECT_FLOAT_EQ(stone->friction, 900.0f);
  EXPECT_FLOAT_EQ(stone->bounce, 0.2f);

  // User data naming no file: a warning, then the template.
  EXPECT_TRUE(console.Mentions("!VSurfaceManager::Rebuild(): surface 'Mud'(2) has missing surface xml "
                          "'base:Surfaces\\mudx.xml'"));
  const VSurfaceData* mud = surfaces.GetByPrimitive(PrimitiveOf("Mud"));
  ASSERT_NE(mud, nullptr);
  // The values differ from the built-in 300 and 0.2, which shows that they were read from the
  // template.
  EXPECT_FLOAT_EQ(mud->friction, 123.0f);
  EXPECT_FLOAT_EQ(mud->bounce, 0.5f);
  EXPECT_STREQ(mud->impactSound.c_str(), "thud");

  // The world's queries.
  VWorld* world = VWorld::GetInstance();
  EXPECT_FLOAT_EQ(world->GetSurfaceFriction(PrimitiveOf("Grass")), 350.0f);
  EXPECT_EQ(world->GetSurfaceCollisionMode(PrimitiveOf("Grass")), 4);
  EXPECT_FLOAT_EQ(world->GetSurfaceBounceVelocity(PrimitiveOf("Grass")), 0.3f);
  // An unknown primitive gives 0, not the default friction of 300 that a surface without a file
  // has.
  EXPECT_FLOAT_EQ(world->GetSurfaceFriction(99), 0.0f);
  EXPECT_FLOAT_EQ(world->GetSurfaceBounce(-1), 0.0f);
  // The -1 values are markers: for an unknown primitive the combined query must leave its outputs
  // alone, where the single queries return 0.
  float f = -1, b = -1, v = -1;
  int m = -1;
  world->GetSurfacePhysics(99, f, b, v, m);
  EXPECT_EQ(f, -1.0f);
  EXPECT_EQ(m, -1);
  world->GetSurfacePhysics(PrimitiveOf("Stone"), f, b, v, m);
  EXPECT_FLOAT_EQ(f, 900.0f);
  EXPECT_EQ(m, 0);
}

TEST_F(SurfaceTest, WithoutAnyFileTheDefaultsStay) {
  // Both files have to go before the map is loaded, because the surfaces are read during the load.
  // With stone.xml alone removed, the template would step in.
  std::filesystem::remove(dir.File("base/Templates/Surface.xml"));
  std::filesystem::remove(dir.File("base/Surfaces/stone.xml"));
  LoadTown();
  const VSurfaceData* stone = VWorld::GetInstance()->GetSurfaces().GetByPrimitive(PrimitiveOf("Stone"));
  ASSERT_NE(stone, nullptr);
  EXPECT_FLOAT_EQ(stone->friction, 300.0f);
  EXPECT_FLOAT_EQ(stone->bounce, 0.2f);
  EXPECT_FLOAT_EQ(stone->bounceVelocity, 0.1f);
  EXPECT_STREQ(stone->footstepSound.c_str(), "default");
}

TEST_F(SurfaceTest, TheFirstSurfaceOfAnIdWins) {
  VSurfaceManager surfaces;
  VSurfaceData first, second;
  // Two entries with one id and different friction, so the value found tells which of them was
  // kept.
  first.surfaceId = second.surfaceId = 7;
  first.friction = 1.0f;
  second.friction = 2.0f;
  surfaces.Add(first);
  surfaces.Add(second);
  ASSERT_NE(surfaces.GetById(7), nullptr);
  EXPECT_FLOAT_EQ(surfaces.GetById(7)->friction, 1.0f);
  surfaces.Clear();
  EXPECT_EQ(surfaces.GetById(7), nullptr);
}

TEST_F(SurfaceTest, SurfaceFilesAreCheckedBeforeTheyAreRead) {
  // One file text with its expected outcome. A null message means that no message is checked;
  // friction and bounce are compared even when parsing fails.
  struct Case {
    const char* xml;
    bool ok;
    const char* message;
    float friction;
    float bounce;
  };
  // 300 and 0.2 are the defaults and stay wherever a file sets nothing. Tag and attribute names
  // ignore case, a repeated physics tag overwrites the earlier one, and an unknown tag only warns.
  // Versions 0 and 1 pass. With version 2 the friction of 8 must not arrive, so the version is
  // checked before any value is taken.
  const Case cases[] = {
      {"<surface version=\"1\"><physics friction=\"5.5\"/></surface>", true, nullptr, 5.5f, 0.2f},
      {"<Surface VERSION=\"0\"><Physics Bounce=\"0.75\"/><SOUND footstep=\"x\"/></Surface>", true, nullptr, 300.0f,
       0.75f},
      {"<surface version=\"1\"><physics friction=\"1\"/><physics friction=\"2\"/></surface>", true, nullptr, 2.0f,
       0.2f},
      {"<surface version=\"1\"><water/><physics friction=\"8\"/></surface>", true,
       "!VSurfaceData::Parse(): unknown tag \"water\" in \"base:s.xml\"", 8.0f, 0.2f},
      {"<surface version=\"2\"><physics friction=\"8\"/></surface>", false,
       "?VSurfaceData::Parse(): wrong version 2 should be <= 1 in 'base:s.xml'", 300.0f, 0.2f},
      {"<surface version=\"-1\"/>", false, "wrong version -1 should be <= 1", 300.0f, 0.2f},
      {"<surface><physics friction=\"8\"/></surface>", false,
       "?VSurfaceData::Parse(): missing or corrupt \"version\" attribute in \"base:s.xml\"", 300.0f, 0.2f},
      {"<material version=\"1\"/>", false,
       "?VSurfaceData::Parse(): missing or corrupt \"surface\" tag in \"base:s.xml\"", 300.0f, 0.2f},
      {"<surface version=\"1\"><physics", false, "?VSurfaceData::Parse(): failed to open 'base:s.xml'", 300.0f, 0.2f},
  };
  for (const Case& c : cases) {
    Put("base/s.xml", c.xml);
    // Emptied for each case, so that a message left by an earlier one can't satisfy the check.
    console.printed.clear();
    // Fresh data in each round, as Parse changes only what the file names and old values would
    // otherwise show through.
    VSurfaceData data;
    EXPECT_EQ(data.Parse(u"base:s.xml"), c.ok) << c.xml;
    EXPECT_FLOAT_EQ(data.friction, c.friction) << c.xml;
    EXPECT_FLOAT_EQ(data.bounce, c.bounce) << c.xml;
    if (c.message != nullptr) {
      EXPECT_TRUE(console.Mentions(c.message)) << c.message;
    }
  }
  console.printed.clear();
  VSurfaceData missing;
  EXPECT_FALSE(missing.Parse(u"base:none.xml"));
  // A file that isn't there fails without a word, while a damaged one reports that it couldn't be
  // opened. A caller can therefore try several names quietly.
  EXPECT_TRUE(console.printed.empty());
}

}  // namespace
