// What the world asks of the game through the scene's link: the step length
// is game time, 1 / z4_tickspersecond, whatever the game speed and a
// client's slowdown do to the real period of a step.
#include "main/worldlink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/cameracontrol.h"
#include "Game/ecampaign.h"
#include "Game/ecutscene.h"
#include "Game/eunitcatalog.h"
#include "Game/freeplayservices.h"
#include "Game/missionhooks.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "gfx/renderrandom.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/drawrandom.h"
#include "world/scenelink.h"

namespace {

// Each test starts with the scene's link filled in over the running game of GameFixture and ends
// with an empty link, so nothing installed here carries over into another test.
class WorldLinkTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the link would be installed over a game that failed to start.
    if (HasFatalFailure()) return;
    InstallWorldLink();
  }
  void TearDown() override {
    // GetSceneLink hands out a reference, so assigning a default SceneLink replaces the shared
    // link itself. It happens before the game is torn down, so the installed functions are gone by
    // the time the base class takes the game apart.
    GetSceneLink() = SceneLink();
    GameFixture::TearDown();
  }
};

TEST_F(WorldLinkTest, TheStepLengthIsGameTime) {
  const SceneLink& link = GetSceneLink();
  // 0.05 is 1/20 of a second: the test starts from 20 steps a second, the value its last line puts
  // back.
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f);
  cvar::z4_gamespeed().SetFloat(2.0f);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f) << "waits and burning go by steps, not by real seconds";
  // The real period does follow the game speed: 0.05 s / 2.0 = 0.025 s.
  EXPECT_DOUBLE_EQ(gGame->GetStepPeriod(), 0.025);
  cvar::z4_gamespeed().SetFloat(1.0f);
  // A client far ahead of its host slows down; its steps stay as long.
  gGame->SetGameMode(static_cast<VI3::Game::Mode>(6));
  // The client is at step 30 and the host at 10, so it is 20 steps ahead. That gives a factor of
  // 0.25 and stretches the real period to 0.05 / 0.25 = 0.2 s, while the step length stays at
  // 0.05.
  gGame->SetStepCounter(30);
  gGame->SetHostStep(10);
  EXPECT_DOUBLE_EQ(gGame->ClientSlowdownFactor(), 0.25);
  EXPECT_DOUBLE_EQ(gGame->GetStepPeriod(), 0.2);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.05f);
  // With 40 steps a second a step is 1/40 s of game time.
  cvar::z4_tickspersecond().SetInt(40);
  EXPECT_FLOAT_EQ(link.StepLength(), 0.025f);
  cvar::z4_tickspersecond().SetInt(20);
}

// The vehicles' calls upward reach the unit catalogue, the mission, free
// play and the game camera.
class CountingHooks : public MissionHooks {
 public:
  // The hooks record raw pointers and own nothing, so a test may compare them only while its own
  // objects live. Destroyed vehicles are also counted, which shows a call that should not have
  // come even if the pointer looks right.
  bool OnVehicleDestroyed(EVehicle* vehicle) override {
    destroyed = vehicle;
    ++calls;
    return true;
  }
  bool OnSquadVehicleArrived(EVehicle* vehicle) override {
    squadVehicle = vehicle;
    return true;
  }
  bool OnSquadArrived(EPerson* person) override {
    squadPersons.push_back(person);
    return true;
  }
  bool OnMissionLeft(EGenericObject* object) override {
    left.push_back(object);
    return true;
  }
  bool OnObjectFullburned(EGenericObject* object) override {
    fullburned.push_back(object);
    return true;
  }
  // A drop replaces the one before it, stored as four floats in the order x, y, z, value. The
  // answer goes out through the reference, apart from the returned true.
  bool OnLFExtinguish(float x, float y, float z, float value, bool& result) override {
    drop = {x, y, z, value};
    result = true;
    return true;
  }
  EVehicle* destroyed = nullptr;
  int calls = 0;
  EVehicle* squadVehicle = nullptr;
  std::vector<EPerson*> squadPersons;
  std::vector<float> drop;
  std::vector<EGenericObject*> left;
  std::vector<EGenericObject*> fullburned;
};

// The defaults stand for "no call yet": null pointers, a kind of -1 and zero calls.
struct FreeplayHit {
  EMission* controller = nullptr;
  EGenericObject* vehicle = nullptr;
  EActor* source = nullptr;
  int kind = -1;
  int calls = 0;
};
// The free play callback below captures nothing, so it leaves what it received in this global. A
// test must reset it before use.
FreeplayHit gHit;

// The catalogue's own speed answers are its tests'; here: a prototype that no unit names, or no
// catalogue at all, leaves the vehicle its own speed (0).
TEST_F(WorldLinkTest, APrototypeNoUnitNamesKeepsTheVehiclesOwnSpeed) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.unitSpeed, nullptr);
  EXPECT_FLOAT_EQ(link.unitSpeed(BLWString(u"mod:Prototypes/Vehicles/rtw.e4p")), 0.0f) << "no catalogue";
  EUnitCatalog catalog;
  gUnitCatalog = &catalog;
  // The link answers 0 for the same prototype for which the catalogue itself gives 15 on the next
  // line, so the link does not simply pass on the catalogue's answer.
  EXPECT_FLOAT_EQ(link.unitSpeed(BLWString(u"mod:Prototypes/Vehicles/Police/stw.e4p")), 0.0f);
  EXPECT_FLOAT_EQ(catalog.GetVehicleSpeed(BLWString(u"mod:Prototypes/Vehicles/Police/stw.e4p")), 15.0f);
  gUnitCatalog = nullptr;
}

// A squad member placed on a map takes the campaign's level of the unit that spawns its prototype.
TEST_F(WorldLinkTest, APlacedPersonTakesItsUnitsCampaignUpgradeLevel) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.unitUpgradeLevel, nullptr);
  // The file must exist before Reload reads the units. It ties two prototypes to one unit: ff0.z4p
  // without a level and ff2.z4p with level 2, so either name leads to FIREFIGHTER.
  ASSERT_TRUE(WriteFile(dir.File("base/Units/Personnel/Fire Department/firefighter/unit.xml"),
                        "<?xml version=\"1.0\" ?>\n<unit id=\"FIREFIGHTER\"><campaign><missions value=\"0\">"
                        "<prototype name=\"ff0.z4p\"/><prototypes><prototype name=\"ff2.z4p\" level=\"2\"/>"
                        "</prototypes></missions></campaign></unit>\n"));
  EUnitCatalog catalog;
  catalog.Reload();
  gUnitCatalog = &catalog;
  ECampaign::Create();
  // The campaign exists but has no upgrade for the unit yet, so the level is 0.
  EXPECT_EQ(link.unitUpgradeLevel(BLWString(u"ff0.z4p")), 0);
  ECampaign::GetInstance()->SetUnitUpgradeLevel(u"FIREFIGHTER", 2);
  EXPECT_EQ(link.unitUpgradeLevel(BLWString(u"ff2.z4p")), 2);
  EXPECT_EQ(link.unitUpgradeLevel(BLWString(u"unknown.z4p")), 0) << "no unit spawns it";
  ECampaign::Destroy();
  // The catalogue is still set and still knows ff2.z4p, so the 0 comes from the missing campaign
  // alone.
  EXPECT_EQ(link.unitUpgradeLevel(BLWString(u"ff2.z4p")), 0) << "no campaign";
  gUnitCatalog = nullptr;
}

TEST_F(WorldLinkTest, ADestroyedVehicleReachesTheMission) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.missionVehicleDestroyed, nullptr);
  EVehicle vehicle;
  link.missionVehicleDestroyed(&vehicle);  // no mission: nothing happens
  auto hooks = std::make_unique<CountingHooks>();
  // The mission takes over the hooks with the move below, so the raw pointer is fetched first. It
  // stays usable as long as the mission lives.
  CountingHooks* counting = hooks.get();
  EMission running(std::move(hooks));
  gGame->SetMission(&running);
  link.missionVehicleDestroyed(&vehicle);
  EXPECT_EQ(counting->destroyed, &vehicle);
  EPerson person;
  link.missionVehicleDestroyed(&person);
  EXPECT_EQ(counting->calls, 1) << "only vehicles reach the hook";
  // The mission is a local object, so the game must let go of it before the test body ends and the
  // fixture's TearDown runs.
  gGame->SetMission(nullptr);
}

TEST_F(WorldLinkTest, AnObjectLeavingTheSceneReachesTheMissionsOnMissionLeft) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.missionObjectRemoved, nullptr);
  EVehicle vehicle;
  link.missionObjectRemoved(&vehicle);  // no mission: nothing happens
  auto hooks = std::make_unique<CountingHooks>();
  CountingHooks* counting = hooks.get();
  EMission running(std::move(hooks));
  gGame->SetMission(&running);
  EPerson person;
  link.missionObjectRemoved(&vehicle);
  link.missionObjectRemoved(&person);
  // Unlike the destroyed hook, this one takes persons as well as vehicles. The list keeps the
  // order of the calls, and the vehicle stands in it once because the call before the mission was
  // set left no trace.
  EXPECT_EQ(counting->left, (std::vector<EGenericObject*>{&vehicle, &person}));
  gGame->SetMission(nullptr);
}

TEST_F(WorldLinkTest, AnExplodedObjectReachesTheMissionsFullburnedHook) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.missionExploded, nullptr);
  EGenericObject box(ACTOR_OBJECT);
  link.missionExploded(&box);  // no mission: nothing happens
  auto hooks = std::make_unique<CountingHooks>();
  CountingHooks* counting = hooks.get();
  EMission running(std::move(hooks));
  gGame->SetMission(&running);
  // The hook is reached through the object's own Explode here, not by calling the link directly,
  // and the single entry below shows that one explosion is reported once.
  EXPECT_TRUE(box.Explode());
  EXPECT_EQ(box.mBurnStatus, OBS_FULLBURNED);
  EXPECT_EQ(counting->fullburned, (std::vector<EGenericObject*>{&box}));
  gGame->SetMission(nullptr);
}

TEST_F(WorldLinkTest, AVehicleHitReachesFreePlayOnlyInFreePlay) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.freeplayVehicleHit, nullptr);
  FreeplayServices services;
  services.vehicleHit = [](EMission* controller, EGenericObject* vehicle, EActor* source, int kind) {
    gHit.controller = controller;
    gHit.vehicle = vehicle;
    gHit.source = source;
    gHit.kind = kind;
    ++gHit.calls;
  };
  // This is a copy, not a reference, so the last line can put the earlier services back after the
  // test has replaced them.
  const FreeplayServices before = GetFreeplayServices();
  SetFreeplayServices(services);
  gHit = FreeplayHit();
  EVehicle vehicle;
  EPerson shooter;
  EMission controller;
  gGame->SetMission(&controller);
  link.freeplayVehicleHit(&vehicle, &shooter, 2);
  EXPECT_EQ(gHit.calls, 0) << "a mission is no free play";
  gGame->SetFreeplay(true, 0);
  link.freeplayVehicleHit(&vehicle, &shooter, 2);
  EXPECT_EQ(gHit.calls, 1);
  // The link's caller passes only vehicle, source and kind; the controller handed to free play is
  // the mission set in the game.
  EXPECT_EQ(gHit.controller, &controller);
  EXPECT_EQ(gHit.vehicle, &vehicle);
  EXPECT_EQ(gHit.source, &shooter);
  EXPECT_EQ(gHit.kind, 2);
  gGame->SetFreeplay(false, 0);
  gGame->SetMission(nullptr);
  SetFreeplayServices(before);
}

GameCamera* gLinkCamera = nullptr;

TEST_F(WorldLinkTest, TheCameraStopsFollowingOnlyItsOwnTarget) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.cameraStopFollowing, nullptr);
  const GfxServices saved = GetGfxServices();
  GameCamera camera;
  gLinkCamera = &camera;
  // The lambda captures nothing and reads the global, so gLinkCamera must point to the local
  // camera while this service is installed. Both are put back at the end, before the camera goes
  // out of scope.
  GetGfxServices().currentCamera = [] { return gLinkCamera; };
  camera.SetOrientation(0.0f, 50.0f, 0.0f);
  camera.MoveToZoom(0.0f, 0.0f, 1000.0f, false);
  EVehicle* followed = new EVehicle();
  followed->mID = 41;
  ASSERT_NE(gScene->AddActor(followed, false), nullptr);
  EVehicle* other = new EVehicle();
  other->mID = 42;
  other->SetPositionXYZ(500.0f, 0.0f, 0.0f);
  ASSERT_NE(gScene->AddActor(other, false), nullptr);
  ResetCameraControl();
  CameraControl& control = GetCameraControl();
  ASSERT_TRUE(gGame->JumpToNextVehicle(41));
  // Both flags are set by hand after the jump has chosen vehicle 41 as the target, so that the
  // calls below have something to clear.
  control.followingVehicle = true;
  control.followingIdleVehicle = true;
  link.cameraStopFollowing(other);
  EXPECT_TRUE(control.followingVehicle) << "another vehicle's wreck leaves the camera on its target";
  link.cameraStopFollowing(followed);
  EXPECT_FALSE(control.followingVehicle);
  EXPECT_FALSE(control.followingIdleVehicle);
  ResetCameraControl();
  GetGfxServices() = saved;
  gLinkCamera = nullptr;
}

TEST_F(WorldLinkTest, TheCameraShakesThroughTheMissionsCutscene) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.cameraShake, nullptr);
  link.cameraShake(1.5f, 30.0f);  // no mission: nothing to shake
  EMission running;
  gGame->SetMission(&running);
  ASSERT_NE(running.GetCutScene(), nullptr);
  link.cameraShake(1.5f, 30.0f);
  EXPECT_TRUE(running.GetCutScene()->IsShaking());
  EXPECT_FLOAT_EQ(running.GetCutScene()->GetShakeDuration(), 1.5f);
  EXPECT_FLOAT_EQ(running.GetCutScene()->GetShakeStrength(), 30.0f);
  gGame->SetMission(nullptr);
}

// The explosion's shake is drawn from the cut scene's saved generator: a loaded game, whose picture
// generator stands elsewhere, draws the same length and strength.
TEST_F(WorldLinkTest, TheShakeDrawsComeFromTheSavedShakeGenerator) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.cameraShakeDraw, nullptr);
  EXPECT_EQ(link.cameraShakeDraw(), 0.0f);  // no mission: no generator
  EMission running;
  gGame->SetMission(&running);
  ECutScene::ShakeState state;
  state.random = 12345u;
  running.GetCutScene()->SetShakeState(state);
  DrawSRand(1);
  // This peeks at the first number after seed 1, then the seed is set again. If the shake drew
  // from the picture's generator, the last DrawRand would give a different number of the sequence.
  const int picture = DrawRand();
  DrawSRand(1);
  RenderRandom expected(12345u);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(link.cameraShakeDraw(), expected.Unit());
  // Equal states after three draws show that each shake draw takes exactly one Unit from the saved
  // generator and writes the advanced state back.
  EXPECT_EQ(running.GetCutScene()->GetShakeState().random, expected.GetState());
  EXPECT_EQ(DrawRand(), picture);  // the picture's generator did not move
  gGame->SetMission(nullptr);
}

// What the superstructures ask: the client's smoothing, the mission's hooks on a plane's drop and
// on squads brought in, and a unit's prototypes.
TEST_F(WorldLinkTest, TheSuperstructuresReachTheGameTheMissionAndTheCatalogue) {
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.interpolateToward, nullptr);
  ASSERT_NE(link.missionLFExtinguish, nullptr);
  ASSERT_NE(link.missionSquadVehicleArrived, nullptr);
  ASSERT_NE(link.missionSquadArrived, nullptr);
  ASSERT_NE(link.unitPrototypes, nullptr);
  EXPECT_FLOAT_EQ(link.interpolateToward(10.0f, 20.0f), gGame->ClientInterpolate(10.0f, 20.0f));
  VI3::Game* game = gGame;
  // The game is only hidden for one call. It must be back before SetMission is called through
  // gGame below.
  gGame = nullptr;
  EXPECT_FLOAT_EQ(link.interpolateToward(10.0f, 20.0f), 20.0f) << "without a game the received value";
  gGame = game;

  EVehicle vehicle;
  EPerson person;
  link.missionLFExtinguish(VisVector_cl(1.0f, 2.0f, 3.0f), 250.0f);  // no mission: nothing happens
  link.missionSquadArrived(&person);
  auto hooks = std::make_unique<CountingHooks>();
  CountingHooks* counting = hooks.get();
  EMission running(std::move(hooks));
  gGame->SetMission(&running);
  link.missionLFExtinguish(VisVector_cl(1.0f, 2.0f, 3.0f), 250.0f);
  EXPECT_EQ(counting->drop, (std::vector<float>{1.0f, 2.0f, 3.0f, 250.0f}));
  link.missionSquadVehicleArrived(&vehicle);
  EXPECT_EQ(counting->squadVehicle, &vehicle);
  link.missionSquadArrived(&person);
  link.missionSquadArrived(&vehicle);  // not a person
  link.missionSquadVehicleArrived(&person);  // not a vehicle
  // The link checks the type on both calls: the vehicle sent as a person is not added, and the
  // person sent as a vehicle does not replace the recorded one.
  EXPECT_EQ(counting->squadPersons, (std::vector<EPerson*>{&person}));
  EXPECT_EQ(counting->squadVehicle, &vehicle);
  gGame->SetMission(nullptr);

  // Both names are filled beforehand so that a failed lookup which still wrote to its output would
  // show.
  BLWString prototype(u"kept"), second(u"kept");
  EXPECT_FALSE(link.unitPrototypes(BLWString(u"Fire Engine"), prototype, second)) << "no catalogue";
  EUnitCatalog catalog;
  gUnitCatalog = &catalog;
  EXPECT_FALSE(link.unitPrototypes(BLWString(u"Fire Engine"), prototype, second)) << "a name no unit has";
  EXPECT_EQ(prototype, BLWString(u"kept"));
  gUnitCatalog = nullptr;
}

}  // namespace
