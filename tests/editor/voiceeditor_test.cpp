// The voice grid editor: opening shows the overlay's grid and the scene's values, the steppers
// (1 a click, 5 a repeat) and typed values keep the spacing at least 1 and the size in 1..26,
// the origin placed shows in "LabelPos" and by a click while "SetPos" is down, and the named
// locations are added, renamed, tagged and removed.
#include <string>

#include "app/picking.h"
#include "app/pickingservices.h"
#include "editor/mappropertiestool.h"
#include "engine/math/vismath.h"
#include "editor/voiceeditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"
#include "world/scenemaprecords.h"
#include "world/voicegridoverlay.h"

namespace {

// Operates the voice grid editor through its buttons, boxes and lists and checks the results in
// the scene, which holds the grid's spacing, size, origin and named locations. The fixture reaches
// the editor through the map properties tool, whose "EditVoice" button opens and closes it. The
// overlay's visibility follows the editor's open state, both at once and on each scene update.
// Origin placement goes through the global picking services, which the last test replaces with a
// fixed camera and then puts back.
class VoiceEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    props = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
    ASSERT_NE(props, nullptr);
    voice = props->GetVoiceEditor();
    ASSERT_NE(voice, nullptr);
    // Written to the scene before the editor opens, so the boxes can show these numbers only by
    // reading them from there. The stepper table also counts from them.
    gScene->mVoiceGridCell = 1200.0f;
    gScene->mVoiceGridColumns = 10;
    gScene->mVoiceGridRows = 10;
  }
  std::string Text(const char* name) const { return voice->GetControl(name)->GetCaption().Text(); }
  MapPropertiesTool* props = nullptr;
  VoiceEditor* voice = nullptr;
};

TEST_F(VoiceEditorTest, OpenShowsTheGridAndTheScenesValuesAndCloseHidesBoth) {
  ASSERT_NE(gScene->GetVoiceGrid(), nullptr);
  Send(props->Control("EditVoice"));
  EXPECT_TRUE(voice->IsShown());
  EXPECT_TRUE(gScene->GetVoiceGrid()->IsVisible());
  EXPECT_EQ(Text("SizeX"), "10");
  EXPECT_EQ(Text("Spacing"), "1200.000000");
  voice->PlaceAt(150.25f, -30.0f, 12.0f);
  // 150.25 has an exact binary form, so one decimal is a true tie, and it is rounded to the even
  // digit: 150.2, not 150.3.
  EXPECT_EQ(Text("LabelPos"), "150.2, -30.0");
  // The height is stored with the origin although the label shows only x and y.
  EXPECT_FLOAT_EQ(gScene->mVoiceGridOriginZ, 12.0f);
  Send(voice->GetControl("BtnOK"));
  EXPECT_FALSE(voice->IsShown());
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
  Send(props->Control("EditVoice"));
  EXPECT_TRUE(voice->IsShown());
  // The same button pressed while the editor is open hides the grid again.
  Send(props->Control("EditVoice"));
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
}

TEST_F(VoiceEditorTest, SteppersAndTypedValuesKeepTheirRanges) {
  voice->Open();
  struct Case {
    const char* button;
    // XEV_CLICK stands for a single press and XEV_VALUE_CHANGED for one repeat of a held button.
    uint32_t type;
    // Totals expected after the step, not differences. Each row depends on all rows before it, so
    // their order matters.
    int columns, rows;
    float spacing;
  };
  // From 10 x 10 and 1200, one after another.
  const Case cases[] = {
      {"SizeXP", XEV_CLICK, 11, 10, 1200.0f},          {"SizeXP", XEV_VALUE_CHANGED, 16, 10, 1200.0f},
      {"SizeXP", XEV_VALUE_CHANGED, 21, 10, 1200.0f},  {"SizeXP", XEV_VALUE_CHANGED, 26, 10, 1200.0f},
      {"SizeXP", XEV_CLICK, 26, 10, 1200.0f},          {"SizeYM", XEV_VALUE_CHANGED, 26, 5, 1200.0f},
      {"SizeYM", XEV_VALUE_CHANGED, 26, 1, 1200.0f},   {"SizeYM", XEV_CLICK, 26, 1, 1200.0f},
      {"SizeYP", XEV_CLICK, 26, 2, 1200.0f},           {"SpacingM", XEV_CLICK, 26, 2, 1199.0f},
      {"SpacingP", XEV_VALUE_CHANGED, 26, 2, 1204.0f},
  };
  // Columns go 10, 11, 16, 21, 26 and then stay, since 27 is above the limit. Rows go 10, 5 and
  // then 1, because 5 - 5 = 0 is raised to the minimum; one more click changes nothing. The
  // spacing goes 1200, 1199, 1204.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.type == XEV_CLICK ? " click" : " repeat"));
    Send(voice->GetControl(c.button), c.type);
    EXPECT_EQ(gScene->mVoiceGridColumns, c.columns);
    EXPECT_EQ(gScene->mVoiceGridRows, c.rows);
    EXPECT_FLOAT_EQ(gScene->mVoiceGridCell, c.spacing);
  }
  EXPECT_EQ(Text("SizeX"), "26");
  EXPECT_EQ(Text("SizeY"), "2");
  // Typed: clamped to 1..26, a spacing below 1 becomes 1.
  struct Typed {
    const char* box;
    const char* text;
  };
  for (const Typed& t : {Typed{"SizeX", "40"}, Typed{"SizeY", "0"}, Typed{"Spacing", "0.25"}}) {
    // The caption alone changes nothing in the scene; the selection event that follows commits the
    // text. So 40 becomes 26, 0 becomes 1 and 0.25 becomes 1.
    voice->GetControl(t.box)->SetCaption(t.text);
    Send(voice->GetControl(t.box), XEV_SELECT);
  }
  EXPECT_EQ(gScene->mVoiceGridColumns, 26);
  EXPECT_EQ(gScene->mVoiceGridRows, 1);
  EXPECT_FLOAT_EQ(gScene->mVoiceGridCell, 1.0f);
  // The box is rewritten with the limited value, so it no longer shows the typed 0.25.
  EXPECT_EQ(Text("Spacing"), "1.000000");
  voice->GetControl("SizeX")->SetCaption("7");
  Send(voice->GetControl("SizeX"), XEV_SELECT);
  EXPECT_EQ(gScene->mVoiceGridColumns, 7);
}

// A map load hides the overlay; the scene's next frame shows it again while the editor is open.
TEST_F(VoiceEditorTest, TheFrameKeepsTheGridShownWhileTheEditorIsOpen) {
  voice->Open();
  // Hides the overlay without telling the editor, which stays open. The next update must therefore
  // find out for itself that the grid belongs on the screen.
  gScene->GetVoiceGrid()->SetVisible(0);
  gScene->Update();
  EXPECT_TRUE(gScene->GetVoiceGrid()->IsVisible());
  voice->Close();
  // The other direction: once the editor is closed, an update must not bring the grid back.
  gScene->Update();
  EXPECT_FALSE(gScene->GetVoiceGrid()->IsVisible());
}

TEST_F(VoiceEditorTest, LocationsTakeTheFirstFreeNameAndKeepTheirFilingNameWhenRenamed) {
  Send(props->Control("EditVoice"));
  auto* list = dynamic_cast<XListBox*>(voice->GetControl("LocList"));
  auto* tags = dynamic_cast<XDropList*>(voice->GetControl("LocTag"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->GetCount(), VoiceEditor::kTags);
  Send(voice->GetControl("LocAdd"));
  Send(voice->GetControl("LocAdd"));
  ASSERT_EQ(list->GetCount(), 2);
  // Numbering starts at 0, so the second location is "Unnamed1", and the newest one is selected.
  EXPECT_EQ(Text("LocName"), "Unnamed1");
  EXPECT_STREQ(tags->GetItemText(tags->GetSelected()), "None");
  ASSERT_NE(gScene->GetVoiceLocation(BLString("Unnamed0")), nullptr);
  // The first one renamed: its filing name stays taken, so the next is number 2.
  list->Select(list->GetIdByIndex(0), 0);
  // Selecting the row does not load the location; the event does, and the name box then shows it.
  Send(list, XEV_SELECT, list->GetIdByIndex(0));
  EXPECT_EQ(Text("LocName"), "Unnamed0");
  voice->GetControl("LocName")->SetCaption("Harbour front");
  Send(voice->GetControl("LocName"), XEV_SELECT);
  // The lookup still uses "Unnamed0". Renaming changes only the shown name, not the key the
  // location is filed under.
  EXPECT_EQ(gScene->GetVoiceLocation(BLString("Unnamed0"))->mName, BLString("Harbour front"));
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Harbour front");
  // The tag is stored as its position in the drop list: entry 4 gives the number 4.
  Send(tags, XEV_SELECT, tags->GetIdByIndex(4));
  EXPECT_EQ(gScene->GetVoiceLocation(BLString("Unnamed0"))->mNumber, 4);
  Send(voice->GetControl("LocAdd"));
  EXPECT_EQ(Text("LocName"), "Unnamed2");
  EXPECT_EQ(gScene->mVoiceLocations.GetCount(), 3);
}

TEST_F(VoiceEditorTest, RemovingTheOnlyLocationEmptiesTheListAndTheName) {
  Send(props->Control("EditVoice"));
  auto* list = dynamic_cast<XListBox*>(voice->GetControl("LocList"));
  Send(voice->GetControl("LocAdd"));
  ASSERT_EQ(list->GetCount(), 1);
  // Nothing is selected by hand here, because adding a location has already selected it.
  Send(voice->GetControl("LocRemove"));
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(Text("LocName"), "");
  EXPECT_EQ(gScene->mVoiceLocations.GetCount(), 0);
  // Without a selection a typed name is emptied again and nothing is removed.
  voice->GetControl("LocName")->SetCaption("Church");
  Send(voice->GetControl("LocName"), XEV_SELECT);
  EXPECT_EQ(Text("LocName"), "");
  Send(voice->GetControl("LocRemove"));
  EXPECT_EQ(gScene->mVoiceLocations.GetCount(), 0);
}

TEST_F(VoiceEditorTest, AClickInTheViewPlacesTheOriginOnlyWhileSetPosIsDown) {
  ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  // The view looks straight down from 2000 above the origin.
  const PickingServices saved = GetPickingServices();
  PickingServices picking = saved;
  picking.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    position.Set(0.0f, 0.0f, 2000.0f);
    rotation = VisMath_cl::EulerToMatrix(0.0f, 90.0f, 0.0f);
    return true;
  };
  SetPickingServices(picking);
  gEditor->SetMode(Editor::kModeMapProperties);
  Send(props->Control("EditVoice"));
  // A marker far from the point under the middle of the screen, so it shows clearly whether a
  // click wrote the origin.
  gScene->mVoiceGridOrigin[0] = gScene->mVoiceGridOrigin[1] = 12345.0f;
  const float x = XGUI::GetScreenWidth() / 2.0f, y = XGUI::GetScreenHeight() / 2.0f;
  VisVector_cl floor;
  // The expected point comes from the same screen position the clicks use, and the assertion makes
  // sure there is a floor to hit at all.
  ASSERT_TRUE(PickFloorPoint(x, y, floor));
  // With "SetPos" up the same click must leave the marker in place.
  SendDesktop(XEV_CLICK, x, y);
  EXPECT_FLOAT_EQ(gScene->mVoiceGridOrigin[0], 12345.0f);
  auto* setPos = dynamic_cast<XToggleButton*>(voice->GetControl("SetPos"));
  ASSERT_NE(setPos, nullptr);
  // Only the button's state is set and no event is sent; the editor takes the placing mode from
  // that state.
  setPos->SetDown(1);
  ASSERT_TRUE(voice->IsPlacing());
  EXPECT_TRUE(SendDesktop(XEV_CLICK, x, y));
  EXPECT_FLOAT_EQ(gScene->mVoiceGridOrigin[0], floor.x);
  EXPECT_FLOAT_EQ(gScene->mVoiceGridOrigin[1], floor.y);
  SetPickingServices(saved);
}

}  // namespace
