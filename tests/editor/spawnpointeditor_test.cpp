// The spawn point tool: a new spawn point's defaults and lists, the type switch, prototypes added
// and removed through their rows, the move recorded at the press and undone with every parameter,
// the horizontal and the three-dimensional picks, and a rename that records nothing.
#include "editor/tools/spawnpointeditor.h"

#include <string>
#include <vector>

#include "editor/editorkeys.h"
#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/epath.h"
#include "world/espawnpoint.h"
#include "world/prototype.h"

namespace {

// Drives the tool the way a user does: events go to the dialog's controls by name, and the tests
// then read the spawn point, the controls and the names in the undo history. NewPoint, ChooseType
// and AddFirstPrototype are the usual steps. Some tests write fields of the point directly
// instead, which bypasses the tool and records no command of its own.
class SpawnPointEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before the editor is started.
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetSpawnPointEditor();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeSpawnPoints);
    ASSERT_TRUE(tool->IsShown());
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  ESpawnPoint* NewPoint() {
    Send(Control("New"));
    return tool->GetCurrent();
  }
  // Select only marks the button; the event sent for the group afterwards is what the tool
  // answers. A caption that matches no button still sends the event, with the old selection.
  void ChooseType(const char* caption) {
    auto* kinds = dynamic_cast<XRadioGroup*>(Control("Type"));
    for (XRadioButton* button : kinds->GetButtons())
      if (button != nullptr && button->GetText() == caption) kinds->Select(button);
    Send(kinds);
  }
  // Adds the first prototype of the first folder of the point's category.
  Prototype* AddFirstPrototype() {
    auto* objects = dynamic_cast<XDropList*>(Control("Object"));
    if (objects == nullptr || objects->GetSelected() == -1) return nullptr;
    // The list keeps each prototype's pointer as item data. It is read before "AddObj" is sent, so
    // the result is the prototype that was selected at the press.
    auto* prototype = reinterpret_cast<Prototype*>(objects->GetItemData(objects->GetSelected()));
    Send(Control("AddObj"));
    return prototype;
  }
  // Rows count from 0. In the tests below, column 1 holds the probability and column 2 the control
  // that removes the entry. A missing row gives null.
  XControl* Cell(int row, int column) {
    XColumnListRow* r = tool->GetObjectList()->GetDataRow(row);
    return r != nullptr ? r->GetCell(column) : nullptr;
  }
  UndoDialog* Undo() { return gEditor->GetUndoDialog(); }

  SpawnPointEditor* tool = nullptr;
};

TEST_F(SpawnPointEditorTest, ANewSpawnPointIsAVehicleSpawnPointWithItsDefaults) {
  ESpawnPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->mSpawnType, ESpawnPoint::kVehicle);
  EXPECT_FLOAT_EQ(point->mInterval, 10.0f);
  EXPECT_FLOAT_EQ(point->mIntervalVariation, 5.0f);
  EXPECT_FLOAT_EQ(point->mSpeed, 5.0f);
  EXPECT_TRUE(point->IsEnabled());
  EXPECT_TRUE(point->mSpawnOnPath);
  EXPECT_FALSE(Control("escapepath")->IsActive());
  EXPECT_EQ(Control("Interval")->GetCaption(), BLString("10.0"));
  EXPECT_EQ(Control("TimeVar")->GetCaption(), BLString("5.0"));
  auto* groups = dynamic_cast<XDropList*>(Control("Group"));
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  EXPECT_EQ(groups->GetCount(), prototypes->GetNumFolders(SpawnPointEditor::CategoryOf(ESpawnPoint::kVehicle)));
  // The whole history is compared, so neither starting the editor nor entering the mode may leave
  // a command of its own.
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Create spawnpoint"}));
  // Undo takes it out of the scene, redo brings it back under its id.
  const int32_t id = point->mID;
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->mSpawnPoints.GetCount(), 0);
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  Undo()->RedoLast();
  // Pointers are compared: redo has to return the same object, because later commands and this
  // test still refer to it by address.
  EXPECT_EQ(gScene->GetActor(id), point);
  EXPECT_EQ(tool->GetCurrent(), point);
}

TEST_F(SpawnPointEditorTest, SwitchingToPersonClearsPathsAndPrototypesAndTheSameTypeChangesNothing) {
  ESpawnPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  EPath* path = gScene->CreatePath();
  path->SetName(BLWString(u"Main road"));
  // The path and one prototype give the switch to "Person" something to clear, and the repeated
  // "Vehicle" something it must leave alone.
  point->mStandardPathId = path->mID;
  ASSERT_NE(AddFirstPrototype(), nullptr);
  ASSERT_EQ(point->Entries().GetCount(), 1);
  // Counted after the prototype is added, so only the type switches that follow make a difference.
  const size_t before = UndoNames().size();
  ChooseType("Vehicle");
  // Choosing the type the point already has still records one command, although the entry and the
  // path stay.
  EXPECT_EQ(UndoNames().size(), before + 1);
  EXPECT_EQ(point->Entries().GetCount(), 1);
  EXPECT_EQ(point->mStandardPathId, path->mID);
  ChooseType("Person");
  EXPECT_EQ(point->mSpawnType, ESpawnPoint::kPerson);
  // -1 is the id for no path.
  EXPECT_EQ(point->mStandardPathId, -1);
  EXPECT_EQ(point->Entries().GetCount(), 0);
  EXPECT_TRUE(Control("CivilianBehaviour")->IsActive());
  EXPECT_TRUE(Control("escapepath")->IsActive());
  EXPECT_EQ(UndoNames().back(), "Change SpawnPoint type");
  // Undo gives back the type, the path and the prototype.
  Undo()->UndoNewest();
  // One undo must restore all three, so the command has to save the path and the entries together
  // with the type.
  EXPECT_EQ(point->mSpawnType, ESpawnPoint::kVehicle);
  EXPECT_EQ(point->mStandardPathId, path->mID);
  EXPECT_EQ(point->Entries().GetCount(), 1);
}

TEST_F(SpawnPointEditorTest, RemovingTheSecondOfThreePrototypesKeepsTheOthersAndTheRowsFollowAtTheNextEvent) {
  ESpawnPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  Prototype* a = AddFirstPrototype();
  ASSERT_NE(a, nullptr);
  // The same prototype may be entered more than once. The weights 1, 2 and 3 are what tell the
  // three entries apart after the removal; the 1 comes from the tool's own add.
  point->AddEntry(a, 2.0f);
  point->AddEntry(a, 3.0f);
  // AddEntry goes to the point directly and the tool does not hear of it, so the rows are filled
  // by hand.
  tool->FillObjectList();
  ASSERT_EQ(tool->GetObjectList()->GetRowCount(), 3);
  // Row 1 is the entry of weight 2; removing it must leave 1 and 3 in that order.
  EXPECT_TRUE(Send(Cell(1, 2)));
  ASSERT_EQ(point->Entries().GetCount(), 2);
  EXPECT_FLOAT_EQ(point->Entries()[0].weight, 1.0f);
  EXPECT_FLOAT_EQ(point->Entries()[1].weight, 3.0f);
  // The event came from a cell of the very list that has to be rebuilt. The tool therefore only
  // marks the list as stale here and refills it at the next frame event, so the old rows still
  // exist at this point.
  EXPECT_TRUE(tool->IsObjectListStale());
  EXPECT_EQ(UndoNames().back(), "Remove spawn object");
  tool->OnEvent(XEvent::Ints(XEV_FRAME, nullptr, 0, 0));
  EXPECT_FALSE(tool->IsObjectListStale());
  EXPECT_EQ(tool->GetObjectList()->GetRowCount(), 2);
  // Row 1 now stands for the entry of weight 3, shown with two decimals.
  EXPECT_EQ(Cell(1, 1)->GetCaption(), BLString("3.00"));
  // A probability typed into a row.
  Cell(0, 1)->SetCaption("0.25");
  // Setting the caption alone changes no weight; the select event hands the typed text to the
  // tool.
  EXPECT_TRUE(Send(Cell(0, 1), XEV_SELECT));
  EXPECT_FLOAT_EQ(point->Entries()[0].weight, 0.25f);
  EXPECT_EQ(UndoNames().back(), "Change spawn probability");
}

TEST_F(SpawnPointEditorTest, APressOnEmptyGroundRecordsTheMoveAndUndoRestoresEveryParameter) {
  ESpawnPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  Prototype* prototype = AddFirstPrototype();
  ASSERT_NE(prototype, nullptr);
  // Far from the origin, so that the press in the middle of the screen does not hit the point.
  point->mPosition = VisVector_cl(100000.0f, 100000.0f, 0.0f);
  // Different from the default of 10, so an undo that merely reset the point to its defaults would
  // fail.
  point->mInterval = 20.0f;
  const size_t before = UndoNames().size();
  SendDesktop(XEV_CLICK, XGUI::GetScreenWidth() / 2.0f, XGUI::GetScreenHeight() / 2.0f);
  EXPECT_EQ(tool->GetCurrent(), point);
  // The command is recorded at the press, before anything has moved, and so holds the state from
  // before the drag.
  ASSERT_EQ(UndoNames().size(), before + 1);
  EXPECT_EQ(UndoNames().back(), "Move SpawnPoint");
  // The drag moves the spawn point by the floor's movement.
  tool->SetDragReference(VisVector_cl(0.0f, 0.0f, 0.0f));
  // The reference is the origin, so the movement is (-50, 25): x goes from 100000 to 99950 and y
  // to 100025.
  tool->DragTo(VisVector_cl(-50.0f, 25.0f, 0.0f));
  EXPECT_FLOAT_EQ(point->mPosition.x, 100000.0f - 50.0f);
  EXPECT_FLOAT_EQ(point->mPosition.y, 100000.0f + 25.0f);
  // These two changes record nothing, so the newest command is still the move. Its undo has to
  // bring back the interval and the entry as well as the position.
  point->mInterval = 1.0f;
  point->ClearEntries();
  Undo()->UndoNewest();
  EXPECT_EQ(point->mPosition, VisVector_cl(100000.0f, 100000.0f, 0.0f));
  EXPECT_FLOAT_EQ(point->mInterval, 20.0f);
  ASSERT_EQ(point->Entries().GetCount(), 1);
  EXPECT_EQ(point->Entries()[0].prototype, prototype);
}

TEST_F(SpawnPointEditorTest, AHighSpawnPointIsFoundOnTheGroundPlaneButNotInThreeDimensions) {
  ESpawnPoint* point = NewPoint();
  ASSERT_NE(point, nullptr);
  point->mPosition = VisVector_cl(500.0f, 500.0f, 400.0f);
  // The press is 20 units away on the plane but about 400.5 in space, from the root of 20² + 400².
  // The second argument set to true leaves the height out, so only that pick finds the point.
  const VisVector_cl press(520.0f, 500.0f, 0.0f);
  EXPECT_EQ(SpawnPointEditor::FindAt(press, true), point);
  EXPECT_EQ(SpawnPointEditor::FindAt(press, false), nullptr);
  point->mPosition.z = 0.0f;
  // With the height gone both distances are 20, and the three-dimensional pick succeeds too.
  EXPECT_EQ(SpawnPointEditor::FindAt(press, false), point);
}

TEST_F(SpawnPointEditorTest, ARenameRecordsNothingAndTheListStaysSorted) {
  ESpawnPoint* first = NewPoint();
  ESpawnPoint* second = NewPoint();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Taken after both creations, so the rename alone is measured.
  const size_t before = UndoNames().size();
  Control("SpawnName")->SetCaption("Alpha");
  Send(Control("SpawnName"), XEV_SELECT);
  EXPECT_EQ(UndoNames().size(), before);
  // The point made last is the current one, so the name goes to the second.
  EXPECT_EQ(second->GetWideName(), BLWString(u"Alpha"));
  auto* list = dynamic_cast<XListBox*>(Control("SpawnList"));
  // The renamed point moves to the top although it was created later. The selection must follow
  // the point and not its old index.
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Alpha");
  EXPECT_EQ(tool->GetCurrent(), second);
  // Delete, then undo: the same spawn point is back and selected.
  Send(Control("Delete"));
  EXPECT_EQ(gScene->mSpawnPoints.GetCount(), 1);
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->mSpawnPoints.GetCount(), 2);
  EXPECT_EQ(tool->GetCurrent(), second);
}

}  // namespace
