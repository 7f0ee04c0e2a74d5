// The lights of placed objects in the scene's frame: a street lamp shines at
// night and goes out by day, a lit house's windows shine, and a vehicle's
// head, brake, blue and special lights show while switched on (the head
// lights at night only), in play as in the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/vision.h"
#include "engine/render/visshaders.h"
#include "gfx/lightobject.h"
#include "gfx/shaderselection.h"
#include "tests/world/objectfixture.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/escene.h"
#include "world/objectlight.h"
#include "world/prototype.h"

namespace {

class SceneLights : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // The light objects draw with the effect library's effects; without it an object keeps its
    // lights' switches only.
    std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                          std::filesystem::copy_options::recursive);
    ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
    ShaderSelection::Create();
    FakeGame::Mode() = 0;
  }
  void TearDown() override {
    delete gScene;
    gScene = nullptr;
    ShaderSelection::Destroy();
    ObjectEngineFixture::TearDown();
  }

  // The object's light objects of the type (-1: any) that are shown now.
  static int Shown(const EGenericObject* object, int type = -1) {
    int shown = 0;
    for (int i = 0; i < object->mLights.GetCount(); ++i) {
      const ObjectLight& light = object->mLights[i];
      if ((type < 0 || light.mType == type) && light.mObject != nullptr && light.mObject->IsShown()) ++shown;
    }
    return shown;
  }
  static int Count(const EGenericObject* object, int type) {
    int count = 0;
    for (int i = 0; i < object->mLights.GetCount(); ++i) count += object->mLights[i].mType == type ? 1 : 0;
    return count;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) gScene->Update();
  }
};

TEST_F(SceneLights, TheStreetLampShinesAtNightAndGoesOutByDayInPlayAndInTheEditor) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "play");
    FakeGame::Mode() = editor ? -1 : 0;
    FakeGame::Editor() = editor;
    EGenericObject* lamp = Create(u"mod:Prototypes/Objects/Street/streetlamp01.z4p", VisVector_cl(400, 300, 0));
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->mLights.GetCount(), 2);
    for (int i = 0; i < lamp->mLights.GetCount(); ++i) ASSERT_NE(lamp->mLights[i].mObject, nullptr);
    struct Case {
      int hour, minute;
      int shown;
    };
    for (const Case& c : {Case{22, 0, 2}, Case{12, 0, 0}, Case{7, 59, 2}, Case{8, 30, 0}, Case{20, 0, 2}}) {
      SCOPED_TRACE(c.hour * 100 + c.minute);
      gScene->SetTime(c.hour, c.minute, 0);
      Frames(3);
      EXPECT_EQ(Shown(lamp), c.shown);
    }
    // The editor's undo keeps what it removes; outside it the scene deletes the lamp.
    FakeGame::Editor() = false;
    gScene->RemoveActor(lamp);
  }
}

TEST_F(SceneLights, ALitHousesWindowsShineInPlay) {
  EGenericObject* house = Create(u"mod:Prototypes/Houses/Residential/terraced_lit.z4p", VisVector_cl(-800, 900, 0));
  ASSERT_NE(house, nullptr);
  ASSERT_GT(house->mLights.GetCount(), 0);
  gScene->SetTime(23, 0, 0);
  Frames(3);
  EXPECT_EQ(Shown(house), house->mLights.GetCount());
}

TEST_F(SceneLights, AVehiclesLightsShowWhileSwitchedOnAndItsHeadLightsAtNightOnly) {
  EGenericObject* rw = Create(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(600, -400, 0));
  ASSERT_NE(rw, nullptr);
  const int head = Count(rw, 3), brake = Count(rw, 1), blue = Count(rw, 2), special = Count(rw, 4);
  ASSERT_GT(head, 0);
  ASSERT_GT(brake, 0);
  ASSERT_GT(blue, 0);
  ASSERT_GT(special, 0);
  gScene->SetTime(22, 0, 0);
  rw->EnableHeadLights(false);
  rw->EnableBrakeLights(false);
  rw->EnableBlueLights(false);
  rw->EnableSpecialLights(false);
  Frames(3);
  EXPECT_EQ(Shown(rw), 0);
  rw->EnableHeadLights(true);
  Frames(2);
  EXPECT_EQ(Shown(rw, 3), head);
  EXPECT_EQ(Shown(rw), head);
  rw->EnableBrakeLights(true);
  rw->EnableSpecialLights(true);
  Frames(2);
  EXPECT_EQ(Shown(rw, 1), brake);
  EXPECT_EQ(Shown(rw, 4), special);
  rw->EnableBlueLights(true);
  Frames(2);
  EXPECT_GT(Shown(rw, 2), 0) << "the blue lights flash";
  // By day the head lights stay dark though switched on; the others do not ask the clock.
  gScene->SetTime(12, 0, 0);
  Frames(2);
  EXPECT_EQ(Shown(rw, 3), 0);
  EXPECT_EQ(Shown(rw, 1), brake);
  EXPECT_EQ(Shown(rw, 4), special);
  rw->EnableBrakeLights(false);
  rw->EnableSpecialLights(false);
  Frames(2);
  EXPECT_EQ(Shown(rw, 1), 0);
  EXPECT_EQ(Shown(rw, 4), 0);
}

// The frame visits vehicles and the objects with lights only, each once: a part a vehicle
// carries is refreshed with its vehicle.
TEST_F(SceneLights, TheFrameVisitsVehiclesAndObjectsWithLightsEachOnce) {
  EGenericObject* lamp = Create(u"mod:Prototypes/Objects/Street/streetlamp01.z4p", VisVector_cl(400, 300, 0));
  EGenericObject* bench = Create(u"mod:Prototypes/Objects/Street/bench01.z4p", VisVector_cl(500, 300, 0));
  EGenericObject* rw = Create(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(600, -400, 0));
  ASSERT_TRUE(lamp != nullptr && bench != nullptr && rw != nullptr);
  ASSERT_EQ(bench->mPrototype->mLights.GetCount(), 0);
  VehicleRole* role = static_cast<EVehicle*>(rw)->GetRole();
  ASSERT_NE(role, nullptr);
  std::vector<EGenericObject*> lit;
  EScene::ListLitObjects({bench, lamp, rw}, lit);
  EXPECT_EQ(lit, (std::vector<EGenericObject*>{rw, lamp}));
  role->mAuxObjects.Append(lamp);
  EScene::ListLitObjects({bench, lamp, rw}, lit);
  EXPECT_EQ(lit, (std::vector<EGenericObject*>{rw}));
  // Through its vehicle the part's lights still decide.
  gScene->SetTime(22, 0, 0);
  Frames(2);
  EXPECT_EQ(Shown(lamp), 2);
  role->mAuxObjects.Remove(lamp);
}

}  // namespace
