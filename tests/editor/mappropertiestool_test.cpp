// The map properties tool: its steppers with their click and repeat steps and ranges, the typed
// time, the working bounds with the automatic inner bounds, "Ok" and "Cancel", the camera
// locations (refiled when renamed) and the gradient list.
#include "editor/mappropertiestool.h"

#include <cmath>
#include <string>

#include "app/registrations/renderregistrations.h"
#include "app/registrations/worldregistrations.h"
#include "app/vcamera.h"
#include "editor/tools/polygoneditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "world/cameraflight.h"
#include "world/namedtexture.h"
#include "world/precipitation.h"

namespace {

// Drives the map properties tool by events sent to its named controls, then compares the captions
// with the scene, the console variables and the tool's working copies. The fixture puts its own
// camera into the scene and sets the shadow and bloom variables before the editor starts, so that
// each test begins from known values. Most tests enter the map properties mode first and leave it
// by "Ok" or "Cancel", which decide what reaches the scene. The teardown undoes the camera and the
// variables, since both outlive the tool.
class MapPropertiesToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    savedCamera = gScene->mSceneCamera;
    camera = new VCamera();
    // These numbers come back in the camera tests as the captured position and angles.
    camera->SetPosition(VisVector_cl(100.0f, 200.0f, 1500.0f));
    camera->SetOrientation(VisVector_cl(30.0f, 45.0f, 0.0f));
    gScene->mSceneCamera = camera;
    // The shadow variables are strings holding 0 to 255, while the dialog shows percent.
    cvar::z4_shadow_object().SetString("64");
    cvar::z4_shadow_terrain().SetString("128");
    cvar::fx_bloomBias().SetFloat(0.28f);
    StartEditor();
    tool = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
    ASSERT_NE(tool, nullptr);
  }
  void TearDown() override {
    // The editor stops first, while the camera still exists. The scene then gets its old camera
    // back before this one is deleted, so it never points to a freed camera.
    StopEditor();
    if (gScene != nullptr) gScene->mSceneCamera = savedCamera;
    delete camera;
    cvar::z4_shadow_object().SetString("64");
    cvar::z4_shadow_terrain().SetString("128");
    cvar::fx_bloomBias().SetFloat(0.28f);
    EditorTest::TearDown();
  }
  XControl* C(const char* name) const { return tool->Control(name); }
  std::string Text(const char* name) const { return C(name)->GetCaption().Text(); }
  // Setting the caption alone tells the tool nothing; the event makes it read the box. Some tests
  // set only the caption to show what a later button press reads.
  void Type(const char* name, const char* text) {
    C(name)->SetCaption(text);
    Send(C(name), XEV_SELECT);
  }
  // Replaces whatever points the polygon had. The first corner is (-half, -half), which the check
  // of the outer bounds after "Ok" relies on.
  static void Square(Polygon& polygon, float half) {
    polygon.RemoveAllPoints();
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (const auto& corner : corners) polygon.AddVertex(corner[0], corner[1], 0.0f);
  }

  VCamera* savedCamera = nullptr;
  VCamera* camera = nullptr;
  MapPropertiesTool* tool = nullptr;
};

TEST_F(MapPropertiesToolTest, SteppersKeepTheirRangesAndSteps) {
  gEditor->SetMode(Editor::kModeMapProperties);
  ASSERT_TRUE(tool->IsShown());
  // Held "FP" rises by 0.02 to 1 and stops; "FM" at 0 stays 0.
  gScene->SetWeatherIntensity(EScene::kFog, 0.9f);
  // Five steps of 0.02 lead from 0.9 to 1; the other fifteen push against the upper bound.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(Send(C("FP"), XEV_VALUE_CHANGED, 100 * i));
  EXPECT_FLOAT_EQ(gScene->GetWeatherIntensity(EScene::kFog), 1.0f);
  EXPECT_EQ(Text("Fog"), "1");
  gScene->SetWeatherIntensity(EScene::kRain, 0.0f);
  Send(C("RM"));
  EXPECT_EQ(gScene->GetWeatherIntensity(EScene::kRain), 0.0f);
  Send(C("RP"));
  EXPECT_NEAR(gScene->GetWeatherIntensity(EScene::kRain), 0.02f, 1e-6f);
  EXPECT_EQ(Text("Rain"), "0.02");
  // Fog colour: 5 a step within 0 .. 255.
  gScene->mFog->SetColorChannel(0, 253);
  Send(C("FRP"));
  // 253 + 5 would be 258 and is cut to 255; below, 3 - 5 would be -2 and is cut to 0.
  EXPECT_EQ(gScene->mFog->GetColorChannel(0), 255);
  gScene->mFog->SetColorChannel(2, 3);
  Send(C("FBM"));
  EXPECT_EQ(gScene->mFog->GetColorChannel(2), 0);
  EXPECT_EQ(Text("FogBlue"), "0");
  // Bloom: held "BloomBP" adds 0.1 a repeat and reports the event as not handled; never above 1.
  cvar::fx_bloomBias().SetFloat(0.5f);
  EXPECT_FALSE(Send(C("BloomBP"), XEV_VALUE_CHANGED, 400));
  EXPECT_NEAR(cvar::fx_bloomBias().GetFloat(), 0.6f, 1e-5f);
  // A click steps by 0.01, a tenth of the held step, and is reported as not handled too.
  EXPECT_FALSE(Send(C("BloomBP")));
  EXPECT_NEAR(cvar::fx_bloomBias().GetFloat(), 0.61f, 1e-5f);
  // From 0.61 four repeats already pass 1, so the rest check that the value stays there.
  for (int i = 0; i < 10; ++i) Send(C("BloomBP"), XEV_VALUE_CHANGED, 400);
  EXPECT_FLOAT_EQ(cvar::fx_bloomBias().GetFloat(), 1.0f);
  EXPECT_EQ(Text("BloomBias"), "1.00");
  // The current's factors: 0.1 .. 1 and 1 .. 5.
  gScene->mCurrentAgainstFactor = 0.1f;
  Send(C("CurrentMinM"));
  EXPECT_FLOAT_EQ(gScene->mCurrentAgainstFactor, 0.1f);
  // Starts just below the bound, so that a step has to stop at 5 instead of passing it.
  gScene->mCurrentAlongFactor = 4.95f;
  Send(C("CurrentMaxP"));
  EXPECT_FLOAT_EQ(gScene->mCurrentAlongFactor, 5.0f);
  EXPECT_EQ(Text("CurrentMax"), "5.0");
}

// Percent and variable are converted with the fraction cut off in both directions: 64 of 255 is
// 25.1 %, shown as 25, and 26 % of 255 is 66.3, stored as 66.
TEST_F(MapPropertiesToolTest, ShadowStepsReadTheBoxOnAClickAndTheVariableOnARepeat) {
  gEditor->SetMode(Editor::kModeMapProperties);
  EXPECT_EQ(Text("ShadowObj"), "25") << "64 of 255";
  EXPECT_EQ(Text("ShadowTerrain"), "50") << "128 of 255";
  EXPECT_TRUE(Send(C("ShadowOP")));
  EXPECT_EQ(Text("ShadowObj"), "26");
  EXPECT_STREQ(cvar::z4_shadow_object().GetString(), "66");
  // A click takes the typed percent; a repeat steps 5 from the variable's.
  C("ShadowObj")->SetCaption("80");
  // The click starts from the typed 80, not from the 26 that the variable holds. 79 % of 255 is
  // 201.45, stored as 201.
  Send(C("ShadowOM"));
  EXPECT_EQ(Text("ShadowObj"), "79");
  EXPECT_STREQ(cvar::z4_shadow_object().GetString(), "201");
  C("ShadowObj")->SetCaption("3");
  // The "3" in the box is ignored by a repeat, which starts from the variable.
  Send(C("ShadowOP"), XEV_VALUE_CHANGED, 300);
  EXPECT_EQ(Text("ShadowObj"), "83") << "78 (201 of 255) + 5";
  // Each round through the variable truncates: 50 % held twice gives 55 (140), then 59 (150).
  Send(C("ShadowTP"), XEV_VALUE_CHANGED, 300);
  // The first repeat stored 55 % as 140, which reads back as 54; adding 5 gives 59, stored as 150.
  Send(C("ShadowTP"), XEV_VALUE_CHANGED, 300);
  EXPECT_EQ(Text("ShadowTerrain"), "59");
  EXPECT_STREQ(cvar::z4_shadow_terrain().GetString(), "150");
  // 250 reads as 98 %, so the first repeat would reach 103 and is held at 100.
  cvar::z4_shadow_terrain().SetString("250");
  Send(C("ShadowTP"), XEV_VALUE_CHANGED, 300);
  Send(C("ShadowTP"), XEV_VALUE_CHANGED, 300);
  Send(C("ShadowTP"));
  EXPECT_EQ(Text("ShadowTerrain"), "100") << "held up to 100, then a click at 100 stays";
  EXPECT_STREQ(cvar::z4_shadow_terrain().GetString(), "255");
  C("ShadowTerrain")->SetCaption("0");
  Send(C("ShadowTM"));
  EXPECT_EQ(Text("ShadowTerrain"), "0");
  EXPECT_STREQ(cvar::z4_shadow_terrain().GetString(), "0");
}

TEST_F(MapPropertiesToolTest, TypedTimesAreClampedAndAppliedByGotoTimeAndOk) {
  gEditor->SetMode(Editor::kModeMapProperties);
  EXPECT_EQ(Text("MapTimeHour"), "12");
  struct Case {
    const char* box;
    const char* typed;
    int stored;
    const char* shown;
  };
  // The box is rewritten only when the number had to be clamped. "abc" counts as 0 and "7x" as 7,
  // both within range, so their text stays as typed. The order matters: the last entries leave
  // 18:59:07 for the checks below.
  const Case cases[] = {{"MapTimeHour", "30", 23, "23"}, {"MapTimeHour", "-4", 0, "0"},
                        {"MapTimeHour", "abc", 0, "abc"}, {"MapTimeMinute", "75", 59, "59"},
                        {"MapTimeSecond", "7x", 7, "7x"}, {"MapTimeHour", "18", 18, "18"}};
  // The index into the hour, minute and second array that each case changes.
  const int field[] = {0, 0, 0, 1, 2, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    Type(cases[i].box, cases[i].typed);
    int time[3];
    tool->GetTimeToApply(time);
    EXPECT_EQ(time[field[i]], cases[i].stored) << cases[i].typed;
    EXPECT_EQ(Text(cases[i].box), cases[i].shown) << cases[i].typed;
  }
  // Not applied until "GotoTime" or "Ok".
  EXPECT_EQ(gScene->mTime[0], 12);
  Send(C("GotoTime"));
  EXPECT_EQ(gScene->mTime[0], 18);
  EXPECT_EQ(gScene->mTime[1], 59);
  EXPECT_EQ(gScene->mTime[2], 7);
  // Ok with the time lock on keeps the scene's time; the tool keeps its own for the next opening.
  gScene->SetTime(9, 0, 0);
  // The scene's clock was set to 9 beforehand, so an applied time of 18 would show.
  gEditor->SetHiddenFlags(gEditor->GetHiddenFlags() | Editor::kTimeLockedFlag);
  Send(C("Ok"));
  EXPECT_EQ(gScene->mTime[0], 9);
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  // The lock is lifted before the second "Ok", which then applies the 18 that the tool had kept.
  gEditor->SetHiddenFlags(gEditor->GetHiddenFlags() & ~Editor::kTimeLockedFlag);
  gEditor->SetMode(Editor::kModeMapProperties);
  EXPECT_EQ(Text("MapTimeHour"), "18");
  Send(C("Ok"));
  EXPECT_EQ(gScene->mTime[0], 18);
}

TEST_F(MapPropertiesToolTest, CancelRestoresWeatherShadowsAndBloomButNotBoundsOrTime) {
  gScene->SetWeatherIntensity(EScene::kSnow, 0.4f);
  gScene->mFog->SetColorChannel(1, 100);
  // Both bounds start empty, so that any point written by "Cancel" would be noticed.
  gScene->mMapOuterBoundaries.RemoveAllPoints();
  gScene->mMapInnerBoundaries.RemoveAllPoints();
  gEditor->SetMode(Editor::kModeMapProperties);
  Send(C("SNP"));
  Send(C("FGP"));
  Send(C("ShadowOP"));
  // Changes only the tool's working copy; the scene's polygon is a separate one.
  Square(tool->GetWorkingOuter(), 1000.0f);
  Type("MapTimeHour", "3");
  Send(C("Cancel"));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  EXPECT_FALSE(tool->IsShown());
  EXPECT_NEAR(gScene->GetWeatherIntensity(EScene::kSnow), 0.4f, 1e-6f);
  EXPECT_EQ(gScene->mFog->GetColorChannel(1), 100);
  EXPECT_STREQ(cvar::z4_shadow_object().GetString(), "64");
  EXPECT_EQ(gScene->mMapOuterBoundaries.GetVertexCount(), 0) << "the bounds come only with Ok";
  // The typed 3 was never applied, so the scene's clock still has its starting hour.
  EXPECT_EQ(gScene->mTime[0], 12);
}

TEST_F(MapPropertiesToolTest, InnerBoundsFollowTheOuterOnesUntilTheAuthorTouchesThem) {
  Square(gScene->mMapOuterBoundaries, 4000.0f);
  gScene->mMapInnerBoundaries.RemoveAllPoints();
  // A single point is no area, so the tool has to replace it when it opens.
  gScene->mMapInnerBoundaries.AddVertex(0.0f, 0.0f, 0.0f);
  gEditor->SetMode(Editor::kModeMapProperties);
  EXPECT_EQ(tool->GetWorkingInner().GetVertexCount(), 4) << "fewer than 3 inner points: the outer bounds";
  auto* automatic = dynamic_cast<XCheckBox*>(C("AutoGenerateInnerBounds"));
  ASSERT_NE(automatic, nullptr);
  EXPECT_TRUE(automatic->IsChecked());
  PolygonEditor* outliner = gEditor->GetPolygonEditor();
  ASSERT_NE(outliner, nullptr);
  Send(C("OuterBounds"));
  ASSERT_TRUE(outliner->IsShown());
  EXPECT_EQ(outliner->GetPolygon(), &tool->GetWorkingOuter());
  // While the outer polygon is edited the inner one is shown as the reference, darkened to 100;
  // toggling off sets it back to 255.
  EXPECT_EQ(outliner->referencePolygon, &tool->GetWorkingInner());
  EXPECT_EQ(tool->GetWorkingInner().mColor[0], 100);
  // A change of the outer polygon: each inner corner 500 inside along its bisector, recorded nowhere.
  const float kInset = 2000.0f - 500.0f / std::sqrt(2.0f);
  // A step of 500 along the bisector of a right angle is 500 / sqrt(2), about 353.6, on each axis,
  // so the inner corners are expected at 1646.4. The undo count is taken before the change, to
  // show that the derived polygon adds no step of its own.
  const int undoBefore = int(gEditor->GetUndoHistory().GetUndoCount());
  Square(tool->GetWorkingOuter(), 2000.0f);
  // The polygon was changed directly, so the tool hears of it only through this event, which names
  // the polygon editor's window as its sender.
  tool->OnEvent(XEvent::Ints(XEV_SELECT, outliner->GetDialog()->GetWindow(), 0, 0));
  ASSERT_EQ(tool->GetWorkingInner().GetVertexCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // The four corners differ only in their signs, so the absolute value is compared.
    EXPECT_NEAR(std::fabs(tool->GetWorkingInner().GetPoint(i)->x), kInset, 1.0f) << i;
    EXPECT_NEAR(std::fabs(tool->GetWorkingInner().GetPoint(i)->y), kInset, 1.0f) << i;
  }
  EXPECT_EQ(int(gEditor->GetUndoHistory().GetUndoCount()), undoBefore);
  // Toggled off: both white, the editor unbound and hidden.
  Send(C("OuterBounds"));
  EXPECT_FALSE(outliner->IsShown());
  EXPECT_EQ(outliner->GetPolygon(), nullptr);
  EXPECT_EQ(tool->GetWorkingInner().mColor[0], 255);
  // The inner polygon edited: the box goes off and the outer no longer moves it.
  Send(C("InnerBounds"));
  // The same event as before, but now with the inner polygon bound, so the tool takes it as the
  // author's own change.
  tool->OnEvent(XEvent::Ints(XEV_SELECT, outliner->GetDialog()->GetWindow(), 0, 0));
  EXPECT_FALSE(automatic->IsChecked());
  Send(C("InnerBounds"));
  Send(C("OuterBounds"));
  Square(tool->GetWorkingOuter(), 3000.0f);
  tool->OnEvent(XEvent::Ints(XEV_SELECT, outliner->GetDialog()->GetWindow(), 0, 0));
  // Following the outer square of 3000 would have put the corner near 2646; it stays at 1646.4.
  EXPECT_NEAR(std::fabs(tool->GetWorkingInner().GetPoint(0)->x), kInset, 1.0f);
  // Ok writes both working copies; leaving the mode releases the polygon editor.
  Send(C("Ok"));
  EXPECT_EQ(outliner->GetPolygon(), nullptr);
  EXPECT_NEAR(gScene->mMapOuterBoundaries.GetPoint(0)->x, -3000.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(gScene->mMapInnerBoundaries.GetPoint(0)->x), kInset, 1.0f);
}

TEST_F(MapPropertiesToolTest, CameraLocationsAreNamedInTurnRefiledWhenRenamedAndRemoved) {
  // The scene must hold no locations, or the names would not start at "Unnamed0".
  gScene->DeleteCameraLocations();
  gEditor->SetMode(Editor::kModeMapProperties);
  for (int i = 0; i < 3; ++i) Send(C("CaptureCamLocation"));
  auto* list = dynamic_cast<XListBox*>(C("CamLocations"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(list->GetItemTextByIndex(i), ("Unnamed" + std::to_string(i)).c_str());
  // A capture also selects its new entry, so the field shows the last name and the rename below
  // works on it.
  EXPECT_EQ(Text("EditCamLocation"), "Unnamed2");
  CameraFlight* location = gScene->FindCameraLocation("Unnamed2");
  ASSERT_NE(location, nullptr);
  EXPECT_FLOAT_EQ(location->mTargetPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(location->mTargetOrientation.y, 45.0f);
  // Renamed: found under the new name only, the list follows.
  Type("EditCamLocation", "Harbour");
  EXPECT_EQ(gScene->FindCameraLocation("Harbour"), location);
  EXPECT_EQ(gScene->FindCameraLocation("Unnamed2"), nullptr);
  // The lookup ignores case, which is why "unnamed0" further down collides with "Unnamed0".
  EXPECT_TRUE(gScene->SetCameraToLocation("harbour"));
  EXPECT_STREQ(list->GetItemText(list->GetSelected()), "Harbour");
  // A name another location holds is not taken.
  Type("EditCamLocation", "unnamed0");
  // A refused name leaves the location, its key and its list entry as they were.
  EXPECT_EQ(gScene->FindCameraLocation("Harbour"), location);
  EXPECT_STREQ(list->GetItemText(list->GetSelected()), "Harbour");
  // Choosing an entry moves the camera there.
  camera->SetPosition(VisVector_cl(0.0f, 0.0f, 0.0f));
  // The camera was moved to the origin first, so that the y of 200 can only come from the chosen
  // location.
  list->SelectByIndex(0, 0);
  Send(list, XEV_SELECT);
  EXPECT_FLOAT_EQ(camera->GetPosition().y, 200.0f);
  EXPECT_EQ(Text("EditCamLocation"), "Unnamed0");
  // Removed: out of the list and the scene; the next capture takes the free name.
  Send(C("RemoveCamLocation"));
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(gScene->FindCameraLocation("Unnamed0"), nullptr);
  EXPECT_EQ(Text("EditCamLocation"), "");
  // The removal above left nothing selected, so a second press must not take a neighbouring entry.
  Send(C("RemoveCamLocation"));
  EXPECT_EQ(list->GetCount(), 2) << "nothing selected";
  Send(C("CaptureCamLocation"));
  // "Unnamed1" is still in use, and the search for a free name starts again from 0 instead of
  // counting on to 3.
  EXPECT_NE(gScene->FindCameraLocation("Unnamed0"), nullptr);
  // Without a selection the name field empties again.
  list->Select(-1, 0);
  // With no location to rename, the typed text is dropped and creates nothing.
  Type("EditCamLocation", "Loose");
  EXPECT_EQ(Text("EditCamLocation"), "");
}

TEST_F(MapPropertiesToolTest, CameraStartIsCapturedShownAndGoneTo) {
  gEditor->SetMode(Editor::kModeMapProperties);
  Send(C("CaptureCamStart"));
  EXPECT_EQ(Text("CamStartPosX"), "100");
  EXPECT_EQ(Text("CamStartPosZ"), "1500");
  // The yaw box shows the first component of the orientation, 30.
  EXPECT_EQ(Text("CamStartYaw"), "30");
  // Moved away first, so that the way back is visible in both position and angle.
  camera->SetPosition(VisVector_cl(5.0f, 5.0f, 5.0f));
  Send(C("GotoCamStart"));
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(camera->GetOrientation().y, 45.0f);
}

TEST_F(MapPropertiesToolTest, TheGradientListHoldsTheFilesAndOkSetsTheChosenOne) {
  auto* gradients = dynamic_cast<XDropList*>(C("ShaderTex"));
  ASSERT_NE(gradients, nullptr);
  ASSERT_EQ(gradients->GetCount(), 2);
  EXPECT_STREQ(gradients->GetItemTextByIndex(0), "dusk.tga");
  EXPECT_STREQ(gradients->GetItemTextByIndex(1), "timegradient.tga");
  gEditor->SetMode(Editor::kModeMapProperties);
  // Opening the tool selects the entry that matches the scene's current gradient, here the second
  // one.
  EXPECT_EQ(gradients->GetSelected(), gradients->GetIdByIndex(1)) << "the scene's gradient";
  // Only the list changes here; the scene takes the gradient when "Ok" is sent.
  gradients->SelectByIndex(0);
  Send(C("Ok"));
  EXPECT_STREQ(gScene->mTimeGradient->GetName().Text(), "dusk.tga");
  EXPECT_STREQ(gScene->mTimeGradient->GetFolder().Text(), MapPropertiesTool::kGradientFolder);
}

TEST_F(MapPropertiesToolTest, AMapStoresTheTimeToApplyAndItsReadHandsItBack) {
  gEditor->SetMode(Editor::kModeMapProperties);
  Type("MapTimeHour", "7");
  Type("MapTimeMinute", "30");
  // "Cancel" keeps the scene at 12 while the tool still holds 7:30. The two times now differ, so
  // the saved map shows which one it stores.
  Send(C("Cancel"));
  ASSERT_EQ(gScene->mTime[0], 12);
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/time.z4m")));
  // The dialog is hidden and the clock unlocked, so the tool's time follows the scene to 15. The 7
  // read after loading can then only come from the file.
  gScene->SetTime(15, 0, 0);
  int time[3];
  tool->GetTimeToApply(time);
  EXPECT_EQ(time[0], 15) << "the fields follow the clock";
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/time.z4m")));
  EXPECT_EQ(gScene->mTime[0], 7);
  EXPECT_EQ(gScene->mTime[1], 30);
  tool->GetTimeToApply(time);
  EXPECT_EQ(time[0], 7);
  EXPECT_EQ(time[1], 30);
  // Locked, the clock leaves the fields alone; a shown dialog keeps what is typed.
  gEditor->SetHiddenFlags(gEditor->GetHiddenFlags() | Editor::kTimeLockedFlag);
  // The scene asks for the display flags through this link, which is how it learns of the time
  // lock.
  GetSceneLink().editorDisplayOptions = [] { return gEditor->GetHiddenFlags(); };
  gScene->SetTime(20, 0, 0);
  tool->GetTimeToApply(time);
  EXPECT_EQ(time[0], 7);
  gEditor->SetHiddenFlags(gEditor->GetHiddenFlags() & ~Editor::kTimeLockedFlag);
  // The lock is off again, so from here on it is the open dialog alone that protects the typed
  // time from the clock.
  gEditor->SetMode(Editor::kModeMapProperties);
  gScene->SetTime(21, 0, 0);
  tool->GetTimeToApply(time);
  EXPECT_EQ(time[0], 7);
  EXPECT_EQ(Text("MapTimeHour"), "7");
}

}  // namespace
