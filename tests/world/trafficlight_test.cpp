// The special kinds of plain objects and the traffic lights: names that make
// a light, a junction switching its area between "Road" and "TLRed" on game
// steps, a vehicle holding green, the blinking lights and the junction's
// off switch.
#include <gtest/gtest.h>

#include "tests/world/worldfixture.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/terrainmanager.h"
#include "world/terraintype.h"
#include "world/trafficjunction.h"

namespace {

// Builds one or two lights in a fresh scene, moves time on by calling the game step directly, and
// reads the outcome from the lights' public fields and the areas' terrain names. A light takes its
// setup from its name and finds its area by name, so an area has to exist before its light is
// initialised. Lights of one junction share a group, kept in the scene under the junction number,
// and the group decides whose turn it is. The counter here records how often terrain changes are
// reported through the link table, and is reset for each test.
int gTerrainRefreshes = 0;

class TrafficLightTest : public WorldFixture {
 protected:
  // The terrain table is loaded before any scene exists, because the lights switch their areas
  // between terrains looked up by name. Game mode 0 lets lights be made; NoLightIsMadeWithoutAGame
  // sets it to -1 to get the opposite.
  void SetUp() override {
    WorldFixture::SetUp();
    PutBundled("Specs/terrain.xml");
    ASSERT_TRUE(TerrainManager::GetInstance()->Load());
    MakeScene();
    FakeGame::Mode() = 0;
    gTerrainRefreshes = 0;
    GetSceneLink().routerUpdateObjectTerrain = [](EActor*) { ++gTerrainRefreshes; };
  }

  // A square of 100 by 100 starting at x. The tests put a second area at 1000, so the two never
  // overlap and a vehicle can stand in one without touching the other.
  EVirtualObject* Area(const char16_t* name, float x) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    area->SetName(BLWString(name));
    Polygon square;
    square.AddVertex(x, 0, 0);
    square.AddVertex(x + 100, 0, 0);
    square.AddVertex(x + 100, 100, 0);
    square.AddVertex(x, 100, 0);
    area->SetPolygon(square);
    return area;
  }
  // The name must be set before InitTrafficLight, which reads junction, index and green seconds
  // out of it: "traffic_1_2_10" is light 2 of junction 1 with ten seconds of green.
  EGenericObject* Light(const char16_t* name) {
    auto* light = static_cast<EGenericObject*>(gScene->AddActor(new Object(), false));
    light->SetName(BLWString(name));
    light->InitTrafficLight();
    return light;
  }
  static std::string Terrain(const EVirtualObject* area) { return area->mTerrainType.mName.Text(); }
  // Game steps of 1/20 s.
  static void Steps(EGenericObject* light, float seconds) {
    // Adding 0.5 rounds to the nearest step, so a float product that falls just short of a whole
    // number does not lose one: 9.9 s gives 198 steps and 0.2 s gives 4.
    for (int i = 0; i < static_cast<int>(seconds * 20.0f + 0.5f); ++i) {
      (void)light;
      // One call is one step for the whole scene, whichever light the caller names.
      gScene->UpdateTrafficLights();
    }
  }
};

TEST_F(TrafficLightTest, OnlyThreeNumbersAfterTheNameMakeALight) {
  // The prefix is matched without regard to case, and a fourth part with a trailing letter spoils
  // the name as much as a missing one does.
  struct Case {
    const char16_t* name;
    bool light;
  } cases[] = {{u"Traffic_1_2_10", true}, {u"traffic_3_1_5", true}, {u"traffic_1_2", false},
               {u"traffic_1_2_10x", false}, {u"light_1_2_10", false}, {u"traffic_a_1_1", false}};
  for (const Case& c : cases) {
    EGenericObject* light = Light(c.name);
    EXPECT_EQ(light->mTrafficGroup != -1, c.light) << BLWString(c.name).ToNarrow().Text();
  }
  // The two accepted names belong to junctions 1 and 3, hence two groups; the rejected ones must
  // not leave an empty group behind.
  EXPECT_EQ(gScene->mTrafficLightGroups.GetCount(), 2);
}

TEST_F(TrafficLightTest, NoLightIsMadeWithoutAGame) {
  FakeGame::Mode() = -1;
  EGenericObject* light = Light(u"traffic_1_1_10");
  EXPECT_EQ(light->mTrafficGroup, -1);
  EXPECT_EQ(gScene->mTrafficLightGroups.GetCount(), 0);
}

TEST_F(TrafficLightTest, AJunctionSwitchesItsAreasBetweenRoadAndRed) {
  EVirtualObject* area1 = Area(u"Traffic_1_1", 0);
  EVirtualObject* area2 = Area(u"traffic_1_2", 1000);
  EGenericObject* light1 = Light(u"traffic_1_1_10");
  EGenericObject* light2 = Light(u"traffic_1_2_10");
  EXPECT_EQ(light1->mTrafficLight, area1);
  EXPECT_EQ(Terrain(area1), "Road");
  EXPECT_EQ(Terrain(area2), "TLRed");
  EXPECT_EQ(gTerrainRefreshes, 2);
  // The phases seen in these tests are 0 for green, 1 for yellow, 2 for red and 3 for blinking.
  EXPECT_EQ(light1->mTrafficPhase, 0);
  EXPECT_EQ(light2->mTrafficPhase, 2);

  // 198 steps, two short of the 200 that make ten seconds; the next call takes the total to 202.
  Steps(light1, 9.9f);
  EXPECT_EQ(light1->mTrafficPhase, 0);
  Steps(light1, 0.2f);  // ten seconds of green are over: yellow
  EXPECT_EQ(light1->mTrafficPhase, 1);
  EXPECT_EQ(Terrain(area1), "TLRed");
  EXPECT_EQ(Terrain(area2), "TLRed");
  Steps(light1, 1.5f);  // yellow is over: red, and the second light turns green
  EXPECT_EQ(light1->mTrafficPhase, 2);
  EXPECT_EQ(light2->mTrafficPhase, 0);
  EXPECT_EQ(Terrain(area2), "Road");
  // The group is found by junction number, and mCurrent holds the index from the light's name, not
  // a position counted from zero.
  EXPECT_EQ(gScene->mTrafficLightGroups.Find(1)->value->mCurrent, 2);
  // Now the junction runs the second light; the first stays red meanwhile.
  Steps(light2, 11.7f);
  // 234 steps cover the second light's ten seconds of green and its yellow, after which the turn
  // wraps round to the first.
  EXPECT_EQ(light2->mTrafficPhase, 2);
  EXPECT_EQ(light1->mTrafficPhase, 0);
  EXPECT_EQ(Terrain(area1), "Road");
  EXPECT_EQ(gScene->mTrafficLightGroups.Find(1)->value->mCurrent, 1);
}

TEST_F(TrafficLightTest, AVehicleInTheAreaKeepsTheLightGreen) {
  Area(u"traffic_1_1", 0);
  Area(u"traffic_1_2", 1000);
  EGenericObject* light1 = Light(u"traffic_1_1_10");
  Light(u"traffic_1_2_10");
  auto* car = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false));
  car->mCentre.Set(50, 50, 0);
  // Twice the green time, so only the car at (50, 50) can be what holds the phase.
  Steps(light1, 20.0f);
  EXPECT_EQ(light1->mTrafficPhase, 0);
  // x = 500 lies between the two areas. Two steps are then enough, since the green time ran out
  // long ago.
  car->mCentre.Set(500, 500, 0);  // it drove off
  Steps(light1, 0.1f);
  EXPECT_EQ(light1->mTrafficPhase, 1);
}

TEST_F(TrafficLightTest, AMissingAreaIsLoggedAndTheLampsStillCycle) {
  EGenericObject* light = Light(u"traffic_2_1_4");
  // The area looked for carries the light's name without its last number, the green seconds.
  EXPECT_TRUE(console.Printed("No virtual object with name traffic_2_1 found for traffic light"));
  EXPECT_EQ(light->mTrafficLight, nullptr);
  EXPECT_EQ(light->mTrafficPhase, 0);
}

TEST_F(TrafficLightTest, ASecondLightWithTheSameIndexDoesNotReplaceTheFirst) {
  EGenericObject* first = Light(u"traffic_1_1_10");
  Light(u"traffic_1_1_20");
  // Both names give junction 1 and index 1 and differ only in the green time; the entry already in
  // the map stays.
  EXPECT_EQ(gScene->mTrafficLightGroups.Find(1)->value->mLights.Find(1)->value, first);
}

// Junction number 0 marks a light that stands alone: it joins no group, so the test steps the
// light itself instead of going through the scene.
TEST_F(TrafficLightTest, AStandAloneLightBlinksWithAPeriodOfOnePointSevenSeconds) {
  EGenericObject* light = Light(u"traffic_0_1_10");
  EXPECT_EQ(light->mTrafficPhase, 3);
  EXPECT_TRUE(light->mTrafficFlag);
  EXPECT_EQ(gScene->mTrafficLightGroups.GetCount(), 0);
  int toggles = 0;
  bool last = light->mTrafficFlag;
  for (int step = 0; step < 34; ++step) {  // 1.7 s
    light->UpdateTrafficLight();
    // Changes are counted because the final state alone proves little: a flag that never moved
    // would also end up true. Two changes in 34 steps are one full period, off and on again.
    if (light->mTrafficFlag != last) ++toggles;
    last = light->mTrafficFlag;
  }
  EXPECT_EQ(toggles, 2);
  EXPECT_TRUE(light->mTrafficFlag);
}

TEST_F(TrafficLightTest, SwitchingAJunctionOffBlinksItAndOnAgainStartsWithTheFirstLight) {
  EVirtualObject* area1 = Area(u"traffic_1_1", 0);
  EVirtualObject* area2 = Area(u"traffic_1_2", 1000);
  EGenericObject* light1 = Light(u"traffic_1_1_10");
  EGenericObject* light2 = Light(u"traffic_1_2_10");
  // 240 steps take the junction past the first light's green and yellow, so the restart below
  // cannot pass merely because the first light was still in turn.
  Steps(light1, 12.0f);  // the second light is green
  light1->SetJunctionBlinking(true);
  EXPECT_EQ(light1->mTrafficPhase, 3);
  EXPECT_EQ(light2->mTrafficPhase, 3);
  EXPECT_TRUE(light2->IsFlagSet(OF_USABLE));
  EXPECT_EQ(Terrain(area1), "Road");
  EXPECT_EQ(Terrain(area2), "Road");
  // Switched off through one light and on through the other: the call acts on the junction, not on
  // the light it is made on.
  light2->SetJunctionBlinking(false);
  EXPECT_EQ(light1->mTrafficPhase, 0);
  EXPECT_EQ(light2->mTrafficPhase, 2);
  EXPECT_FALSE(light1->IsFlagSet(OF_USABLE));
  EXPECT_EQ(Terrain(area2), "TLRed");
  EXPECT_EQ(gScene->mTrafficLightGroups.Find(1)->value->mCurrent, 1);
}

TEST_F(TrafficLightTest, ALightThatGoesLeavesItsJunction) {
  EGenericObject* light = Light(u"traffic_1_1_10");
  gScene->RemoveActor(light);
  // The group itself stays in the map with no lights in it, so the step after this has to cope
  // with an empty junction.
  EXPECT_EQ(gScene->mTrafficLightGroups.Find(1)->value->mLights.GetCount(), 0);
  gScene->UpdateTrafficLights();  // nothing left to run
}

// Jump pads need the exact name apart from case, hydrants only need it to begin with the word, and
// area lights are recognised by the prototype's file path, again ignoring case.
TEST_F(TrafficLightTest, SpecialKindsComeFromThePrototype) {
  struct Case {
    const char16_t* name;
    const char16_t* file;
    bool jumppad, hydrant, arealight;
  } cases[] = {
      {u"Jump Pad 02", u"mod:a.z4p", true, false, false},
      {u"jump pad 02", u"mod:a.z4p", true, false, false},
      {u"Jump Pad 03", u"mod:a.z4p", false, false, false},
      {u"Hydrant big", u"mod:a.z4p", false, true, false},
      {u"hydrant", u"mod:a.z4p", false, true, false},
      {u"Hydran", u"mod:a.z4p", false, false, false},
      {u"Lamp", u"MOD:Prototypes/Objects/Dummy/AreaLight.z4p", false, false, true},
  };
  for (const Case& c : cases) {
    Prototype prototype(Prototype::kObjects, BLWString(u""), BLWString(c.name), BLWString(c.file));
    Object object(&prototype);
    EXPECT_EQ(object.mJumppad, c.jumppad) << BLWString(c.name).ToNarrow().Text();
    EXPECT_EQ(object.mHydrant, c.hydrant) << BLWString(c.name).ToNarrow().Text();
    EXPECT_EQ(object.mAreaLight, c.arealight) << BLWString(c.name).ToNarrow().Text();
    EXPECT_FALSE(object.mRoadblock);
  }
  Prototype block(Prototype::kObjects, BLWString(u""), BLWString(u"Block"), BLWString(u"mod:b.z4p"));
  // A roadblock is recognised by the terrain its prototype names; neither the name nor the file
  // plays a part.
  block.SetTerrain(Prototype::kTerrainNormal, BLString("road block"));
  Object roadblock(&block);
  EXPECT_TRUE(roadblock.mRoadblock);
}

}  // namespace
