// The path tool: "Unnamed<n>" names, CheckNames with names differing only in case, renames carried
// into persons' and vehicles' path names when the tool closes, the speed limits, the Loop type,
// undo and redo of creation and deletion (the same path and id back), width drags, and a map's
// paths listed by its reader.
#include "editor/tools/patheditor.h"

#include <string>

#include "editor/tools/pathcommand.h"
#include "editor/tools/polygoneditor.h"
#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"

namespace {

class PathEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetPathEditor();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModePaths);
    list = dynamic_cast<XListBox*>(Control("PathList"));
    ASSERT_NE(list, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  void Type(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    Send(Control(name), XEV_SELECT);
  }
  EPath* NewPath() {
    Send(Control("New"));
    return tool->GetCurrent();
  }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  // The path chosen in "PathList".
  void Choose(EPath* path) {
    list->SelectByData(reinterpret_cast<intptr_t>(path), 0);
    Send(list, XEV_SELECT, list->GetSelected());
  }

  PathEditor* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(PathEditorTest, NewPathsAreNumberedByTheListsCount) {
  EXPECT_EQ(NewPath()->GetName(), "Unnamed0");
  Type("PathName", "Main road");
  EXPECT_EQ(NewPath()->GetName(), "Unnamed1");
  EXPECT_EQ(NewPath()->GetName(), "Unnamed2");
  EXPECT_EQ(NewPath()->GetName(), "Unnamed3");
  EXPECT_EQ(list->GetCount(), 4);
  EXPECT_EQ(UndoNames(), (std::vector<std::string>(4, "Create Path")));
}

TEST_F(PathEditorTest, CheckNamesFoldsLetterCase) {
  const struct {
    const char* a;
    const char* b;
    bool ok;
  } cases[] = {{"Ring", "ring", false}, {"Ring", "Ring2", true}, {"ABC", "abc", false}, {"a", "b", true}};
  for (const auto& c : cases) {
    gEditor->NewMap();
    gScene->CreatePath()->SetName(BLString(c.a).ToWide());
    gScene->CreatePath()->SetName(BLString(c.b).ToWide());
    if (box->IsOpen()) box->Close(true);
    EXPECT_EQ(tool->CheckNames(), c.ok) << c.a << " " << c.b;
    EXPECT_EQ(box->IsOpen(), !c.ok);
    if (!c.ok) {
      EXPECT_EQ(BoxText(), PathEditor::kSameNameText);
    }
  }
}

TEST_F(PathEditorTest, TwoEqualNamesKeepTheToolOpen) {
  NewPath();
  Type("PathName", "Loop");
  NewPath();
  Type("PathName", "LOOP");
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_TRUE(tool->IsShown());
  EXPECT_TRUE(box->IsOpen());
  box->Close(true);
  gEditor->SetMode(Editor::kModePaths);
  Type("PathName", "Other");
  EXPECT_TRUE(tool->TryLeave());
  EXPECT_FALSE(tool->IsShown());
}

// Another mode asked for, by its key or its button, while two paths share a name: the path mode
// and its tool stay, the box says why; with the names apart the mode changes.
TEST_F(PathEditorTest, TwoEqualNamesKeepThePathMode) {
  NewPath();
  Type("PathName", "Loop");
  NewPath();
  Type("PathName", "loop");
  for (int mode : {Editor::kModeScene, Editor::kModeTriggers}) {
    gEditor->SetMode(mode);
    EXPECT_EQ(gEditor->GetMode(), Editor::kModePaths) << mode;
    EXPECT_EQ(gEditor->GetActiveTool(), tool) << mode;
    EXPECT_TRUE(tool->IsShown()) << mode;
    ASSERT_TRUE(box->IsOpen()) << mode;
    EXPECT_EQ(BoxText(), PathEditor::kSameNameText);
    box->Close(true);
  }
  Type("PathName", "Other");
  gEditor->SetMode(Editor::kModeTriggers);
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeTriggers);
  EXPECT_FALSE(tool->IsShown());
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(PathEditorTest, RenamesFollowIntoPersonsAndVehiclesWhenTheToolCloses) {
  EPath* path = NewPath();  // recorded as "Unnamed0"
  Type("PathName", "Patrol");
  EPath* gone = NewPath();
  Type("PathName", "Gone");
  // Entering the mode with a selection records its name at that time: "Patrol".
  gEditor->SetMode(Editor::kModeScene);
  Choose(path);
  gEditor->SetMode(Editor::kModePaths);
  Type("PathName", "Night patrol");
  auto* person = dynamic_cast<EPerson*>(gScene->CreateObject(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Persons/Gangster/gangster.z4p")), -1));
  auto* car = dynamic_cast<EVehicle*>(gScene->CreateObject(
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p")), -1));
  ASSERT_NE(person, nullptr);
  ASSERT_NE(car, nullptr);
  person->mStandardPath = u"PATROL";
  person->mEscapePath = u"gone";
  car->mStandardPath = u"Unnamed0";
  car->mSecondPath = u"patrol";
  // A path deleted while the tool is open: its records go.
  Choose(gone);
  Send(Control("Delete"));
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_EQ(person->mStandardPath.ToNarrow(), "Night patrol");
  EXPECT_EQ(person->mEscapePath.ToNarrow(), "gone");
  EXPECT_EQ(car->mStandardPath.ToNarrow(), "Night patrol");
  EXPECT_EQ(car->mSecondPath.ToNarrow(), "Night patrol");
}

TEST_F(PathEditorTest, SpeedStaysWithinItsLimits) {
  EPath* path = NewPath();
  ASSERT_NE(path, nullptr);
  EXPECT_FLOAT_EQ(path->mPathSpeed, 5.0f);
  const struct {
    float start;
    const char* button;
    uint32_t type;
    float expected;
  } steps[] = {{0.15f, "S-", XEV_CLICK, 0.1f},          {99.95f, "S+", XEV_CLICK, 100.0f},
               {5.0f, "S+", XEV_VALUE_CHANGED, 5.5f},    {0.3f, "S-", XEV_VALUE_CHANGED, 0.1f}};
  for (const auto& s : steps) {
    path->mPathSpeed = s.start;
    Send(Control(s.button), s.type, 300);
    EXPECT_NEAR(path->mPathSpeed, s.expected, 1e-5f) << s.button << " " << s.start;
  }
  const struct {
    const char* typed;
    float speed;
    const char* shown;
  } typed[] = {{"250", 100.0f, "100.00"}, {"abc", 0.1f, "0.10"}, {"", 0.1f, "0.10"}, {"7.25", 7.25f, "7.25"}};
  for (const auto& t : typed) {
    Type("Speed", t.typed);
    EXPECT_FLOAT_EQ(path->mPathSpeed, t.speed) << t.typed;
    EXPECT_EQ(Text("Speed"), t.shown) << t.typed;
  }
}

TEST_F(PathEditorTest, LoopClosesTheLineAndHidesDeleteAtEnd) {
  EPath* path = NewPath();
  auto* types = dynamic_cast<XRadioGroup*>(Control("Type"));
  ASSERT_NE(types, nullptr);
  auto choose = [&](const char* caption) {
    for (XRadioButton* button : types->GetButtons())
      if (button != nullptr && button->GetText() == caption) types->Select(button);
    Send(types);
  };
  choose("Loop");
  EXPECT_EQ(path->mPathType, PATH_LOOP);
  EXPECT_TRUE(path->mPoints.mClosed);
  EXPECT_FALSE(Control("DeleteAtEnd")->IsVisible());
  choose("Forward");
  EXPECT_FALSE(path->mPoints.mClosed);
  EXPECT_TRUE(Control("DeleteAtEnd")->IsVisible());
}

TEST_F(PathEditorTest, UndoOfDeleteBringsThePathBackWithItsId) {
  EPath* path = NewPath();
  const int id = path->mID;
  Send(Control("Delete"));
  EXPECT_EQ(gScene->GetPath(id), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(gScene->GetPath(id), path);
  EXPECT_EQ(tool->GetCurrent(), path);
  EXPECT_EQ(list->GetCount(), 1);
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(gScene->GetPath(id), nullptr);
  // Undo of the creation takes it out; the history's end deletes it (the command holds it).
  gEditor->GetUndoDialog()->UndoNewest();
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(gScene->GetPath(id), nullptr);
}

TEST_F(PathEditorTest, AWidthDragAlongTheNormalChangesTheWidthAndUndoes) {
  EPath* path = NewPath();
  path->mPoints.mUndoable = false;
  path->mPoints.AddPoint(0.0f, 0.0f, 0.0f);
  path->mPoints.AddPoint(1000.0f, 0.0f, 0.0f);
  path->mPoints.AddPoint(2000.0f, 0.0f, 0.0f);
  path->RefreshAfterEdit();
  PolygonVertex* first = path->mPoints.GetPoint(0);
  EXPECT_FLOAT_EQ(path->GetPointWidth(first), EPath::kDefaultWidth);
  // The normal of the first segment is (0, -1): moving the mouse by -50 in y widens by 50.
  tool->GrabWidth(first, VisVector_cl(0.0f, -200.0f, 0.0f));
  tool->DragWidthTo(VisVector_cl(0.0f, -250.0f, 0.0f), false);
  EXPECT_FLOAT_EQ(path->GetPointWidth(first), 250.0f);
  EXPECT_FLOAT_EQ(path->GetPointWidth(path->mPoints.GetPoint(1)), 200.0f);
  tool->DragWidthTo(VisVector_cl(0.0f, 100.0f, 0.0f), false);  // would be -100: refused
  EXPECT_FLOAT_EQ(path->GetPointWidth(first), 250.0f);
  // The reference moved with the refused step: from 100 to 90 along -y widens by 10, every point.
  tool->DragWidthTo(VisVector_cl(0.0f, 90.0f, 0.0f), true);
  EXPECT_FLOAT_EQ(path->GetPointWidth(path->mPoints.GetPoint(2)), 260.0f);
  EXPECT_EQ(UndoNames().back(), "Alter path");
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_FLOAT_EQ(path->GetPointWidth(first), 200.0f);
  EXPECT_FLOAT_EQ(path->GetPointWidth(path->mPoints.GetPoint(1)), 200.0f);
}

TEST_F(PathEditorTest, TheMapReaderListsEveryPath) {
  for (const char16_t* name : {u"A", u"B", u"C"}) gScene->CreatePath()->SetName(BLWString(name));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/paths.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/paths.z4m")));
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(tool->GetRenames().size(), 3u);
  ASSERT_NE(tool->GetCurrent(), nullptr);
  // Two names equal but for case: the load switches to the path mode.
  gEditor->SetMode(Editor::kModeScene);
  gScene->CreatePath()->SetName(BLWString(u"a"));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/paths2.z4m")));
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/paths2.z4m")));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModePaths);
}

}  // namespace
