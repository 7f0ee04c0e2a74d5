// The ambient polygon tool: the 32-name sound limit for new polygons and for sound choices, the
// pick of the first polygon holding a ground point, renaming, deleting (the tool deletes), the
// list filled by the map reader and emptied by a new map, and a sound that cannot be loaded.
#include "editor/tools/ambientpolygoneditor.h"

#include <string>

#include "app/picking.h"
#include "editor/editorkeys.h"
#include "editor/tools/polygoneditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "world/ambientpolygon.h"

namespace {

class AmbientPolygonEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetAmbientPolygonEditor();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeAmbientPolygons);
    list = dynamic_cast<XListBox*>(Control("AmbientPolylist"));
    sounds = dynamic_cast<XDropList*>(Control("AmbientSound"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(sounds, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Warning() { return Control("Warning")->GetText().Text(); }
  // A square polygon of the scene with the sound, its corner at (x, y).
  AmbientPolygon* Square(const char* sound, float x = 0.0f, float y = 0.0f, float side = 100.0f) {
    AmbientPolygon* polygon = gScene->CreateAmbientPolygon();
    polygon->mSoundName = BLString(sound).ToWide();
    polygon->mPolygon->AddPoint(x, y, 0.0f);
    polygon->mPolygon->AddPoint(x + side, y, 0.0f);
    polygon->mPolygon->AddPoint(x + side, y + side, 0.0f);
    polygon->mPolygon->AddPoint(x, y + side, 0.0f);
    return polygon;
  }
  void Named(int count) {
    for (int i = 0; i < count; ++i) Square(("sound" + std::to_string(i) + ".wav").c_str());
  }
  int SoundItem(const char* text) {
    for (int i = 0; i < sounds->GetCount(); ++i)
      if (std::string(sounds->GetItemTextByIndex(i)) == text) return sounds->GetIdByIndex(i);
    return sounds->AddItem(text, 0);
  }

  AmbientPolygonEditor* tool = nullptr;
  XListBox* list = nullptr;
  XDropList* sounds = nullptr;
};

TEST_F(AmbientPolygonEditorTest, NewIsRefusedOnceThirtyTwoDistinctSoundNamesExist) {
  const struct {
    int named;
    bool allowed;
  } cases[] = {{30, true}, {31, true}, {32, false}};
  for (const auto& c : cases) {
    gEditor->NewMap();
    Named(c.named);
    const int before = gScene->mAmbientPolygons.GetCount();
    EXPECT_TRUE(Send(Control("New")));
    EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), before + (c.allowed ? 1 : 0)) << c.named;
    EXPECT_EQ(Warning(), c.allowed ? "" : AmbientPolygonEditor::kLimitWarning) << c.named;
  }
  // 31 named and the new polygon's empty name make 32: the next one is refused.
  gEditor->NewMap();
  Named(31);
  Send(Control("New"));
  ASSERT_NE(tool->GetSelected(), nullptr);
  EXPECT_EQ(tool->GetSelected()->GetName(), "Unnamed");
  EXPECT_TRUE(tool->GetSelected()->mSoundName.IsEmpty());
  EXPECT_FALSE(AmbientPolygonEditor::IsWithinSoundLimit());
  Send(Control("New"));
  EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), 32);
  EXPECT_EQ(Warning(), AmbientPolygonEditor::kLimitWarning);
  // Names differing only in letter case are one.
  gEditor->NewMap();
  Named(30);
  Square("SOUND0.WAV");
  Square("Sound1.wav");
  EXPECT_TRUE(AmbientPolygonEditor::IsWithinSoundLimit());
}

TEST_F(AmbientPolygonEditorTest, ASoundChoiceMakingTheThirtySecondNameIsTakenBack) {
  Named(31);
  AmbientPolygon* polygon = Square("sound0.wav", 500.0f, 500.0f);
  tool->AddToList(polygon);
  tool->Select(polygon);
  const struct {
    const char* choice;
    const char* kept;
    bool warned;
  } cases[] = {
      {"fresh.wav", "sound0.wav", true},    // a 32nd distinct name
      {"SOUND7.WAV", "SOUND7.WAV", false},  // used elsewhere, in another case
      {"sound0.wav", "sound0.wav", false},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Send(sounds, XEV_SELECT, SoundItem(c.choice)));
    EXPECT_EQ(polygon->mSoundName.ToNarrow(), c.kept) << c.choice;
    EXPECT_EQ(Warning(), c.warned ? AmbientPolygonEditor::kLimitWarning : "") << c.choice;
  }
}

TEST_F(AmbientPolygonEditorTest, ThePickTakesTheFirstPolygonHoldingTheGroundPoint) {
  AmbientPolygon* first = Square("a.wav", 0.0f, 0.0f, 200.0f);
  AmbientPolygon* second = Square("b.wav", 100.0f, 100.0f, 200.0f);
  const struct {
    float x, y;
    AmbientPolygon* expected;
  } cases[] = {{50.0f, 50.0f, first}, {150.0f, 150.0f, first}, {250.0f, 250.0f, second}, {500.0f, 0.0f, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(AmbientPolygonEditor::PolygonAt(c.x, c.y), c.expected) << c.x << " " << c.y;
  // Shift + click selects the polygon under the floor point, and keeps the selection where there
  // is none; either way the click is taken.
  tool->AddToList(second);
  for (const auto& screen : {VisVector_cl(400, 300, 0), VisVector_cl(5000, 5000, 0)}) {
    tool->Select(second);
    VisVector_cl floor;
    AmbientPolygon* expected = second;
    if (PickFloorPoint(screen.x, screen.y, floor) && AmbientPolygonEditor::PolygonAt(floor.x, floor.y) != nullptr)
      expected = AmbientPolygonEditor::PolygonAt(floor.x, floor.y);
    Key(editorkeys::kLeftShift, true);
    EXPECT_TRUE(tool->OnEvent(XEvent::Floats(XEV_CLICK, XGUI::GetDesktop(), screen.x, screen.y)));
    Key(editorkeys::kLeftShift, false);
    EXPECT_EQ(tool->GetSelected(), expected) << screen.x;
  }
}

TEST_F(AmbientPolygonEditorTest, RenameFollowsInTheListAndDeleteRemovesAndFreesThePolygon) {
  Send(Control("New"));
  AmbientPolygon* polygon = tool->GetSelected();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), polygon->mPolygon);
  EXPECT_TRUE(gEditor->GetPolygonEditor()->IsShown());
  Control("Name")->SetCaption("Harbour");
  Send(Control("Name"), XEV_SELECT);
  EXPECT_EQ(polygon->GetName(), "Harbour");
  EXPECT_STREQ(list->GetItemTextByIndex(tool->GetSelectedPosition()), "Harbour");
  // The list's selection cleared: the name box empties, the polygon stays selected.
  Send(list, XEV_SELECT, -1);
  EXPECT_EQ(Control("Name")->GetText(), "");
  EXPECT_EQ(tool->GetSelected(), polygon);
  list->SelectByIndex(tool->GetSelectedPosition(), 0);
  Send(Control("Delete"));
  EXPECT_EQ(tool->GetSelected(), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), 0);
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), nullptr);
  // Delete with nothing selected does nothing.
  EXPECT_TRUE(Send(Control("Delete")));
}

TEST_F(AmbientPolygonEditorTest, TheMapReaderFillsTheListAndANewMapEmptiesIt) {
  Square("city01.wav");
  Square("birds01.wav", 300.0f, 0.0f);
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/ambient.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/ambient.z4m")));
  EXPECT_EQ(list->GetCount(), 2);
  gEditor->SetMode(Editor::kModeAmbientPolygons);
  Send(list, XEV_SELECT, list->GetIdByIndex(0));
  ASSERT_NE(tool->GetSelected(), nullptr);
  gEditor->NewMap();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(tool->GetSelected(), nullptr);
}

TEST_F(AmbientPolygonEditorTest, TheSoundListHoldsTheAmbientFilesAndAMissingOneIsReported) {
  EXPECT_GE(sounds->GetCount(), 1);
  EXPECT_NE(sounds->FindItem("city01.wav"), -1);
  const int missing = sounds->AddItem("missing.wav", 0);
  sounds->Select(missing);
  EXPECT_TRUE(Send(Control("Play")));
  EXPECT_EQ(Lines("Couldnt reference sound mod:/Audio/Ambient/missing.wav"), 1);
  EXPECT_TRUE(Send(Control("Stop")));
  EXPECT_TRUE(Send(Control("Recalc")));
}

}  // namespace
