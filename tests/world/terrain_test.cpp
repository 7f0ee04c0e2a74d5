// Terrain types: reading the file, the values by class, and prototypes that
// look their terrain up again after a reload.
#include <gtest/gtest.h>

#include "baselib/strings/blwstring.h"
#include "tests/world/worldfixture.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/terraintype.h"

namespace {

// Writes a terrain file, loads it through the one shared TerrainManager and checks the values it
// hands out. A changed file takes effect only through Load, so the tests write first and load
// after. Objects get their value by their own terrain class or their prototype's, and prototypes
// find their terrain types by name.
class Terrain : public WorldFixture {
 protected:
  void Write(const std::string& body) { Put("base/Specs/terrain.xml", "<terrains>" + body + "</terrains>"); }
};

TEST_F(Terrain, FirstNameWinsAndMissingValuesAreZero) {
  Write("<terrain name=\"Road\"><car value=\"1\"/><truck value=\"abc\"/><boat value=\"1.5x\"/></terrain>"
        "<terrain name=\"ROAD\"><car value=\"0.2\"/></terrain>"
        "<terrain name=\"Grass\"><civilian value=\"0.8\"/><squadcar value=\"1\"/></terrain>"
        "<other name=\"Skipped\"/>");
  TerrainManager* terrains = TerrainManager::GetInstance();
  ASSERT_TRUE(terrains->Load());
  // The second spelling of Road and the element that is not a terrain add no entry.
  EXPECT_EQ(terrains->GetCount(), 2);
  const TerrainType* road = terrains->Find(BLString("road"));
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->mName, "Road");
  EXPECT_FLOAT_EQ(road->mValues[TERRAIN_CAR], 1.0f);
  EXPECT_FLOAT_EQ(road->mValues[TERRAIN_TRUCK], 0.0f);
  // The leading number counts: "1.5x" gives 1.5, while "abc" has none and gives 0.
  EXPECT_FLOAT_EQ(road->mValues[TERRAIN_BOAT], 1.5f);
  EXPECT_FLOAT_EQ(road->mValues[TERRAIN_CIVILIAN], 0.0f);
  const TerrainType* grass = terrains->Find(BLString("Grass"));
  // The file gives 1 for squadcar, yet the value stays 0: that element does not reach the table.
  EXPECT_FLOAT_EQ(grass->mValues[TERRAIN_SQUADCAR], 0.0f);
  EXPECT_EQ(terrains->Find(BLString("Skipped")), nullptr);
  EXPECT_EQ(terrains->GetTypes().First()->key, "Grass");  // name order
}

TEST_F(Terrain, ValueForAnObjectUsesItsClassOrItsPrototypes) {
  Write("<terrain name=\"Road\"><car value=\"0.75\"/><civilian value=\"0.5\"/></terrain>");
  TerrainManager::GetInstance()->Load();
  const TerrainType* road = TerrainManager::GetInstance()->Find(BLString("Road"));
  Prototype prototype(Prototype::kPersons, BLWString(u""), BLWString(u"mod:p.z4p"), false);
  Object object(&prototype);
  EXPECT_EQ(object.mTerrain, 9);
  // With the starting value 9 the prototype's class decides; for a person that is the civilian
  // value, 0.5.
  EXPECT_FLOAT_EQ(road->GetValueFor(&object), 0.5f);
  object.mTerrain = TERRAIN_CAR;
  EXPECT_FLOAT_EQ(road->GetValueFor(&object), 0.75f);
  // A class outside the table gives 0 instead of reading past its end, and so does a null object.
  object.mTerrain = 99;
  EXPECT_FLOAT_EQ(road->GetValueFor(&object), 0.0f);
  EXPECT_FLOAT_EQ(road->GetValueFor(nullptr), 0.0f);
}

TEST_F(Terrain, MissingFileIsSilentAndADamagedOneIsReported) {
  EXPECT_FALSE(TerrainManager::GetInstance()->Load());
  EXPECT_FALSE(console.Mentions("Terrain types"));
  Put("base/Specs/terrain.xml", "<terrains><terrain name=\"x\">");
  EXPECT_FALSE(TerrainManager::GetInstance()->Load());
  EXPECT_TRUE(console.Mentions("?Terrain types: mod:Specs/terrain.xml cannot be read"));
  EXPECT_EQ(TerrainManager::GetInstance()->GetCount(), 0);
}

TEST_F(Terrain, PrototypesLookTheirTerrainUpAgainAfterAReload) {
  Write("<terrain name=\"Barricade\"><car value=\"0.1\"/></terrain><terrain name=\"Road\"/>");
  TerrainManager* terrains = TerrainManager::GetInstance();
  terrains->Load();
  Prototype prototype(Prototype::kObjects, BLWString(u""), BLWString(u"mod:p.z4p"), false);
  // The name is not in the file yet; it is kept all the same, and the lookup gives null until a
  // load brings a terrain of that name.
  prototype.SetTerrain(Prototype::kTerrainHalfBurned, BLString("Unknown"));
  // No name was set for the normal state: a prototype of this kind looks for "Barricade" by
  // itself.
  ASSERT_NE(prototype.GetTerrain(Prototype::kTerrainNormal), nullptr);
  EXPECT_EQ(prototype.GetTerrain(Prototype::kTerrainHalfBurned), nullptr);
  Write("<terrain name=\"Barricade\"><car value=\"0.9\"/></terrain><terrain name=\"Unknown\"/>");
  terrains->Clear();
  EXPECT_EQ(prototype.GetTerrain(Prototype::kTerrainNormal), nullptr);  // nothing deleted is handed out
  terrains->Load();
  ASSERT_NE(prototype.GetTerrain(Prototype::kTerrainNormal), nullptr);
  // The 0.9 comes from the second file, so the prototype did not hold on to the type with 0.1.
  EXPECT_FLOAT_EQ(prototype.GetTerrain(Prototype::kTerrainNormal)->mValues[TERRAIN_CAR], 0.9f);
  EXPECT_NE(prototype.GetTerrain(Prototype::kTerrainHalfBurned), nullptr);
  EXPECT_EQ(prototype.GetTerrainName(Prototype::kTerrainHalfBurned), "Unknown");
}

}  // namespace
