// The map waypoint editor: opened from the map properties as the active tool in the target mode;
// points set, grabbed, dragged and cleared on the picture, a base at (0, 0) counting as not set;
// waypoints inserted by the nearest leg; the mission steps and the mission areas' drags; Cancel
// keeping the scene's record, Ok handing it over and writing the mission areas' file.
#include "editor/mapwaypointeditor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editorkeys.h"
#include "editor/mappropertiestool.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/ximagebox.h"
#include "tools/xtogglebutton.h"
#include "world/missioninfo.h"

namespace {

using Point = MapWaypointEditor::Point;

class MapWaypointEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    // The mission areas' file is the modification's, so that the writes stay in the test's folder.
    std::filesystem::create_directories(ModFile("Specs"));
    std::filesystem::copy_file(SourcePath("data/base/Specs/missioninfos.xml"), ModFile("Specs/missioninfos.xml"));
    gScene->ReadMissionInfos();
    gScene->mWaypointBase[0] = 100.0f;
    gScene->mWaypointBase[1] = 100.0f;
    gScene->mWaypointTarget[0] = 400.0f;
    gScene->mWaypointTarget[1] = 100.0f;
    for (auto& route : gScene->mMapWaypoints) route.clear();
    gScene->mWaypointMission = "harbour";
    StartEditor();
    properties = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
    ASSERT_NE(properties, nullptr);
    editor = properties->GetMapWaypointEditor();
    ASSERT_NE(editor, nullptr);
    gEditor->SetMode(Editor::kModeMapProperties);
    Send(properties->Control("MapWaypoints"));
    ASSERT_TRUE(editor->IsShown());
    ASSERT_NE(editor->GetPicture(), nullptr);
  }
  XControl* C(const char* name) const { return editor->Control(name); }
  // An event of the picture at a picture position.
  bool On(uint32_t type, float x, float y) {
    const XRect r = editor->GetPicture()->GetRect();
    return editor->OnEvent(XEvent::Floats(type, editor->GetPicture(), r.x + x, r.y + y));
  }
  void Mode(const char* button) { Send(C(button)); }
  static bool Down(XControl* control) {
    auto* toggle = dynamic_cast<XToggleButton*>(control);
    return toggle != nullptr && toggle->GetDown() != 0;
  }
  std::vector<std::pair<float, float>> Route(int type) const {
    std::vector<std::pair<float, float>> out;
    for (const Point& p : editor->GetRoute(type)) out.emplace_back(p.x, p.y);
    return out;
  }

  MapPropertiesTool* properties = nullptr;
  MapWaypointEditor* editor = nullptr;
};

TEST_F(MapWaypointEditorTest, OpenCopiesTheRecordInTargetModeAndTakesTheActiveTool) {
  EXPECT_EQ(gEditor->GetActiveTool(), editor);
  EXPECT_EQ(editor->GetEditMode(), MapWaypointEditor::kModeTarget);
  EXPECT_TRUE(Down(C("ModeTarget")));
  EXPECT_FALSE(Down(C("ModeBase")));
  EXPECT_FLOAT_EQ(editor->GetBase().x, 100.0f);
  EXPECT_FLOAT_EQ(editor->GetTarget().x, 400.0f);
  EXPECT_STREQ(C("TargetName")->GetCaption().Text(), "harbour");
  EXPECT_EQ(editor->GetRouteType(), MapWaypointEditor::kLand);
  EXPECT_TRUE(C("PathType")->IsShown());
  EXPECT_FALSE(C("MissionP")->IsShown());
  // The missions mode swaps the route's controls for the mission's.
  Mode("EditMissions");
  EXPECT_FALSE(C("PathType")->IsShown());
  EXPECT_FALSE(C("PathTypeLabel")->IsShown());
  for (const char* name : {"MissionM", "MissionP", "Mission", "MissionLabel"}) EXPECT_TRUE(C(name)->IsShown()) << name;
  // The toggle button closes it and gives the active tool back.
  Send(properties->Control("MapWaypoints"));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(gEditor->GetActiveTool(), properties);
}

TEST_F(MapWaypointEditorTest, PointsAreGrabbedWithinTenPixelsDraggedAndClearedByARightPress) {
  // A press within 10 pixels grabs the target; the drag moves it by the mouse's way.
  On(XEV_CLICK, 407.0f, 106.0f);
  On(XEV_DRAG_LEFT, 417.0f, 116.0f);
  EXPECT_FLOAT_EQ(editor->GetTarget().x, 410.0f);
  EXPECT_FLOAT_EQ(editor->GetTarget().y, 110.0f);
  // A press farther away sets the target there.
  On(XEV_CLICK, 300.0f, 300.0f);
  EXPECT_FLOAT_EQ(editor->GetTarget().x, 300.0f);
  // A right press on it clears it; a cleared point is not hit again.
  On(XEV_RIGHT_CLICK, 302.0f, 298.0f);
  EXPECT_FALSE(editor->GetTarget().IsSet());
  // A base at exactly (0, 0) is not set: a press at (3, 3) does not grab it but puts it there.
  Mode("ModeBase");
  On(XEV_RIGHT_CLICK, 100.0f, 100.0f);
  EXPECT_FALSE(editor->GetBase().IsSet());
  On(XEV_CLICK, 3.0f, 3.0f);
  EXPECT_FLOAT_EQ(editor->GetBase().x, 3.0f);
  On(XEV_DRAG_LEFT, 20.0f, 20.0f);
  EXPECT_FLOAT_EQ(editor->GetBase().x, 3.0f) << "a press that set the point grabs nothing";
}

TEST_F(MapWaypointEditorTest, WaypointsGoIntoTheNearestLegOfTheChosenRoute) {
  Mode("ModeWaypoint");
  // Base (100, 100), target (400, 100).
  const struct {
    float x, y;
    std::vector<std::pair<float, float>> route;
  } steps[] = {
      {200.0f, 150.0f, {{200.0f, 150.0f}}},                                        // appended
      {300.0f, 150.0f, {{200.0f, 150.0f}, {300.0f, 150.0f}}},                      // appended
      {150.0f, 120.0f, {{150.0f, 120.0f}, {200.0f, 150.0f}, {300.0f, 150.0f}}},   // the base's leg: first
      {350.0f, 120.0f, {{150.0f, 120.0f}, {200.0f, 150.0f}, {300.0f, 150.0f}, {350.0f, 120.0f}}},  // the target's
      {250.0f, 160.0f,
       {{150.0f, 120.0f}, {200.0f, 150.0f}, {250.0f, 160.0f}, {300.0f, 150.0f}, {350.0f, 120.0f}}},  // between
  };
  for (const auto& step : steps) {
    On(XEV_CLICK, step.x, step.y);
    EXPECT_EQ(Route(MapWaypointEditor::kLand), step.route) << step.x << " " << step.y;
  }
  // Grabbed and dragged, then removed by a right press; the other routes stay empty.
  On(XEV_CLICK, 252.0f, 158.0f);
  On(XEV_DRAG_LEFT, 262.0f, 168.0f);
  EXPECT_FLOAT_EQ(editor->GetRoute(MapWaypointEditor::kLand)[2].x, 260.0f);
  On(XEV_RIGHT_CLICK, 260.0f, 170.0f);
  EXPECT_EQ(editor->GetRoute(MapWaypointEditor::kLand).size(), 4u);
  On(XEV_DRAG_LEFT, 300.0f, 300.0f);
  EXPECT_EQ(Route(MapWaypointEditor::kLand),
            (std::vector<std::pair<float, float>>{{150.0f, 120.0f}, {200.0f, 150.0f}, {300.0f, 150.0f}, {350.0f, 120.0f}}))
      << "the removed waypoint's drag moves nothing";
  EXPECT_TRUE(editor->GetRoute(MapWaypointEditor::kSea).empty());
  // The sea route is edited apart.
  auto* types = dynamic_cast<XDropList*>(C("PathType"));
  ASSERT_NE(types, nullptr);
  types->SelectByIndex(1);
  EXPECT_EQ(types->GetCount(), 3);
  EXPECT_EQ(editor->GetRouteType(), MapWaypointEditor::kSea);
  On(XEV_CLICK, 50.0f, 50.0f);
  EXPECT_EQ(Route(MapWaypointEditor::kSea), (std::vector<std::pair<float, float>>{{50.0f, 50.0f}}));
  EXPECT_EQ(editor->GetRoute(MapWaypointEditor::kLand).size(), 4u);
}

TEST_F(MapWaypointEditorTest, TheMissionButtonsStepThroughTheNumbersThatExist) {
  gScene->mMissionInfos.Clear();
  for (int number : {1, 2, 5}) {
    MissionInfo info;
    info.mIndex = number;
    gScene->mMissionInfos.Insert(number, info);
  }
  Mode("EditMissions");
  // The current number brought to n (3 is made to exist while it is stepped to).
  auto stepTo = [&](int n) {
    const bool made = gScene->mMissionInfos.Find(n) == nullptr;
    if (made) gScene->mMissionInfos.Insert(n, MissionInfo{});
    for (int tries = 0; tries < 8 && editor->GetMissionNumber() != n; ++tries)
      Send(C(editor->GetMissionNumber() < n ? "MissionP" : "MissionM"));
    if (made) gScene->mMissionInfos.Remove(n);
    return editor->GetMissionNumber() == n;
  };
  const struct {
    int from;
    const char* button;
    int to;
  } cases[] = {{5, "MissionM", 2}, {3, "MissionM", 1}, {1, "MissionM", 1}, {2, "MissionM", 1},
               {5, "MissionP", 5}, {1, "MissionP", 2}, {2, "MissionP", 5}, {3, "MissionP", 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(stepTo(c.from)) << c.from;
    Send(C(c.button));
    EXPECT_EQ(editor->GetMissionNumber(), c.to) << c.button << " from " << c.from;
    EXPECT_STREQ(C("Mission")->GetCaption().Text(), std::to_string(c.to).c_str());
  }
  // Without mission areas the number stays.
  gScene->mMissionInfos.Clear();
  Send(C("MissionP"));
  EXPECT_EQ(editor->GetMissionNumber(), 5);
}

TEST_F(MapWaypointEditorTest, MissionDragsMoveTheRectangleOrWithShiftTheMarkerAndARightDragSizesIt) {
  gScene->mMissionInfos.Clear();
  MissionInfo info;
  info.mIndex = 1;
  info.mPosX = 10;
  info.mPosY = 20;
  info.mSizeX = 30;
  info.mSizeY = 40;
  info.mPointX = 15;
  info.mPointY = 25;
  gScene->mMissionInfos.Insert(1, info);
  Mode("EditMissions");
  const MissionInfo& area = gScene->mMissionInfos.Find(1)->value;
  On(XEV_CLICK, 100.0f, 100.0f);
  On(XEV_DRAG_LEFT, 105.5f, 103.0f);
  EXPECT_EQ(area.mPosX, 15);
  EXPECT_EQ(area.mPosY, 23);
  EXPECT_EQ(area.mPointX, 15) << "the marker stays";
  Key(editorkeys::kLeftShift, true);
  On(XEV_DRAG_LEFT, 108.5f, 104.0f);
  Key(editorkeys::kLeftShift, false);
  EXPECT_EQ(area.mPointX, 18);
  EXPECT_EQ(area.mPointY, 26);
  EXPECT_EQ(area.mPosX, 15) << "the rectangle stays";
  On(XEV_RIGHT_CLICK, 200.0f, 200.0f);
  On(XEV_DRAG_RIGHT, 210.0f, 195.0f);
  EXPECT_EQ(area.mSizeX, 40);
  EXPECT_EQ(area.mSizeY, 35);
  // Presses in the missions mode set no point.
  EXPECT_FLOAT_EQ(editor->GetBase().x, 100.0f);
  EXPECT_FLOAT_EQ(editor->GetTarget().x, 400.0f);
  // Outside the missions mode a right drag goes on to the map properties and changes nothing here.
  Mode("ModeBase");
  On(XEV_DRAG_RIGHT, 260.0f, 260.0f);
  EXPECT_EQ(area.mSizeX, 40);
}

TEST_F(MapWaypointEditorTest, CancelKeepsTheScenesRecordAndOkHandsItOverAndWritesTheMissionAreas) {
  Mode("ModeBase");
  On(XEV_CLICK, 100.0f, 100.0f);
  On(XEV_DRAG_LEFT, 150.0f, 120.0f);
  Mode("ModeWaypoint");
  On(XEV_CLICK, 250.0f, 250.0f);
  Send(C("Cancel"));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(gEditor->GetActiveTool(), properties);
  EXPECT_FLOAT_EQ(gScene->mWaypointBase[0], 100.0f);
  EXPECT_TRUE(gScene->mMapWaypoints[0].empty());
  // Opened again: the scene's record; Ok with a moved base, a waypoint and a new target name.
  std::filesystem::remove(ModFile("Specs/missioninfos.xml"));
  Send(properties->Control("MapWaypoints"));
  EXPECT_FLOAT_EQ(editor->GetBase().x, 100.0f);
  EXPECT_TRUE(editor->GetRoute(0).empty());
  Mode("ModeBase");
  On(XEV_CLICK, 100.0f, 100.0f);
  On(XEV_DRAG_LEFT, 150.0f, 120.0f);
  Mode("ModeWaypoint");
  On(XEV_CLICK, 250.0f, 250.0f);
  auto* name = dynamic_cast<XEditBox*>(C("TargetName"));
  ASSERT_NE(name, nullptr);
  name->SetCaption("bay: north & south");
  Send(C("Ok"));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_FLOAT_EQ(gScene->mWaypointBase[0], 150.0f);
  EXPECT_FLOAT_EQ(gScene->mWaypointBase[1], 120.0f);
  EXPECT_FLOAT_EQ(gScene->mWaypointTarget[0], 400.0f);
  ASSERT_EQ(gScene->mMapWaypoints[0].size(), 1u);
  EXPECT_FLOAT_EQ(gScene->mMapWaypoints[0][0].first, 250.0f);
  EXPECT_STREQ(gScene->mWaypointMission.Text(), "bay: north & south");
  // The mission areas' file was written with the areas as they stand.
  ASSERT_TRUE(std::filesystem::exists(ModFile("Specs/missioninfos.xml")));
  const int count = gScene->mMissionInfos.GetCount();
  gScene->ReadMissionInfos();
  EXPECT_EQ(gScene->mMissionInfos.GetCount(), count);
}

}  // namespace
