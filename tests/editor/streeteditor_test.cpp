// The street tool: "Unnamed" streets of the chosen type in id order, names, the type buttons,
// undo and redo of creation and deletion (the same street and id back, a removed street owned
// by its command), width drags with their one "Alter street" command, the route-finder test
// button and a map's streets listed on entry.
#include "editor/tools/streeteditor.h"

#include <string>
#include <vector>

#include "editor/tools/polygoneditor.h"
#include "editor/tools/routertesttool.h"
#include "editor/tools/streetcommand.h"
#include "editor/undodialog.h"
#include "router/eroutefinder.h"
#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/estreet.h"
#include "world/worldrouterworld.h"

namespace {

// Sends events to the dialog's buttons and lists, then checks the street, the scene's map of
// streets, the undo history and, where routing matters, the street graphs. Streets are compared by
// pointer and looked up by id, because deletion only takes a street out of the scene while a
// command keeps it for undo. Tests that build a centre line switch off its own undo first and
// refresh the street afterwards.
class StreetEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetStreetEditor();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeStreets);
    list = dynamic_cast<XListBox*>(Control("StreetList"));
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    EditorTest::TearDown();
    // The route finder is a single shared instance that outlives the fixture. It is destroyed
    // after every test so that no street graph is carried into the next one.
    ERouteFinder::Destroy();
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  EStreet* NewStreet() {
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(Send(Control("New")));
    return tool->GetCurrent();
  }
  // The choice does two things in the tool: it changes the selected street and sets the type for
  // the streets made next.
  void ChooseType(const char* caption) {
    auto* types = dynamic_cast<XRadioGroup*>(Control("StreetType"));
    for (XRadioButton* button : types->GetButtons())
      if (button != nullptr && button->GetText() == caption) types->Select(button);
    Send(types);
  }
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  // Null when the scene holds no street of this id, which is how the tests see a deleted street.
  EStreet* InScene(int id) {
    auto* node = gScene->mStreets.Find(id);
    return node != nullptr ? node->value : nullptr;
  }

  StreetEditor* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(StreetEditorTest, NewStreetsTakeTheChosenTypeAndListInIdOrder) {
  EStreet* car = NewStreet();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetName(), "Unnamed");
  EXPECT_EQ(car->GetStreetType(), EStreet::kCarStreet);
  ChooseType("Waterstreet");
  EXPECT_EQ(car->GetStreetType(), EStreet::kWaterStreet);  // the selection follows
  EStreet* water = NewStreet();
  EXPECT_EQ(water->GetStreetType(), EStreet::kWaterStreet);
  ChooseType("Carstreet");
  // Only the selected street follows the button.
  EXPECT_EQ(water->GetStreetType(), EStreet::kCarStreet);
  ASSERT_EQ(list->GetCount(), 2);
  // Each entry carries its street's pointer as item data, so entries can be told apart even when
  // their names are equal.
  EXPECT_EQ(list->GetItemDataByIndex(0), reinterpret_cast<intptr_t>(car));
  EXPECT_EQ(list->GetItemDataByIndex(1), reinterpret_cast<intptr_t>(water));
  // A name typed goes to the street and its entry; equal names are allowed, nothing sorts.
  auto* name = Control("StreetName");
  name->SetCaption("Zed road");
  Send(name, XEV_SELECT);
  // Selecting in the list does not tell the tool; the event sent next does.
  list->SelectByData(reinterpret_cast<intptr_t>(car), 0);
  Send(list, XEV_SELECT, list->GetSelected());
  EXPECT_EQ(tool->GetCurrent(), car);
  name->SetCaption("Zed road");
  Send(name, XEV_SELECT);
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Zed road");
  EXPECT_STREQ(list->GetItemTextByIndex(1), "Zed road");
  // Exactly the two creations: neither the type switches nor the renames leave a command.
  EXPECT_EQ(UndoNames(), (std::vector<std::string>(2, "Create street")));
  // The polyline editor is bound to the selection.
  EXPECT_EQ(gEditor->GetPolylineEditor()->GetPolygon(), &car->GetCentreLine());
}

TEST_F(StreetEditorTest, UndoOfDeleteBringsTheStreetBackWithItsId) {
  EStreet* street = NewStreet();
  // Kept aside because the lookups below go by id even while the street is out of the scene.
  const int id = street->mID;
  Send(Control("Delete"));
  EXPECT_EQ(InScene(id), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(UndoNames().back(), "Delete street");
  gEditor->GetUndoDialog()->UndoNewest();
  // The same object must come back, not a new street with the same id.
  EXPECT_EQ(InScene(id), street);
  EXPECT_EQ(list->GetCount(), 1);
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(InScene(id), nullptr);
  // Undo of the creation takes it out again; the history's end deletes it (the command holds it).
  gEditor->GetUndoDialog()->UndoNewest();
  // The undo before this one reverses the deletion that was just redone; this one reverses the
  // creation.
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(InScene(id), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  // Redo takes the command undone last, so this repeats the creation and not the deletion.
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(InScene(id), street);
  EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(StreetEditorTest, AWidthDragChangesTheWidthAndOneCommandUndoesIt) {
  EStreet* street = NewStreet();
  Polygon& line = street->GetCentreLine();
  // Otherwise the added points could leave commands of their own and upset the count of 2 checked
  // below.
  line.mUndoable = false;
  line.AddPoint(0.0f, 0.0f, 0.0f);
  line.AddPoint(1000.0f, 0.0f, 0.0f);
  line.AddPoint(2000.0f, 0.0f, 0.0f);
  // The points were added past the tool, so the street has to be brought up to date before its
  // widths are read.
  street->Refresh();
  PolygonVertex* first = line.GetPoint(0);
  EXPECT_FLOAT_EQ(street->GetWidth(first), 200.0f);
  // The normal of the first segment is (0, -1): moving by -50 in y widens by 50.
  tool->GrabWidth(first, VisVector_cl(0.0f, -200.0f, 0.0f));
  EXPECT_EQ(tool->GetGrabbedPoint(), first);
  // The movement is -50 in y against a reference of -200, so the width goes from 200 to 250. With
  // false, only the grabbed point changes.
  tool->DragWidthTo(VisVector_cl(0.0f, -250.0f, 0.0f), false);
  EXPECT_FLOAT_EQ(street->GetWidth(first), 250.0f);
  EXPECT_FLOAT_EQ(street->GetWidth(line.GetPoint(1)), 200.0f);
  tool->DragWidthTo(VisVector_cl(0.0f, 100.0f, 0.0f), false);  // would be -100: refused
  EXPECT_FLOAT_EQ(street->GetWidth(first), 250.0f);
  // The refused step still moved the reference to y = 100. From there to 90 is -10, which widens
  // the grabbed point from 250 to 260. The other points take over that same width; adding 10 to
  // their own 200 would give 210.
  tool->DragWidthTo(VisVector_cl(0.0f, 90.0f, 0.0f), true);  // every point
  EXPECT_FLOAT_EQ(street->GetWidth(line.GetPoint(1)), 260.0f);
  // The release ends the drag and records it as one command, however many steps it had.
  tool->ReleaseWidth();
  EXPECT_EQ(tool->GetGrabbedPoint(), nullptr);
  EXPECT_EQ(UndoNames().back(), "Alter street");
  EXPECT_EQ(UndoNames().size(), 2u);
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_FLOAT_EQ(street->GetWidth(first), 200.0f);
  // The points that were not grabbed return to their old width as well, so the command has to save
  // the width of every point.
  EXPECT_FLOAT_EQ(street->GetWidth(line.GetPoint(1)), 200.0f);
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_FLOAT_EQ(street->GetWidth(first), 260.0f);
}

TEST_F(StreetEditorTest, TheTypeSwitchMovesTheStreetBetweenGraphsAndDeleteTakesItOut) {
  // The installed router keeps using this local object, so RemoveWorldRouter must run before it
  // goes out of scope at the end of the test.
  WorldRouterWorld routerWorld;
  InstallWorldRouter(&routerWorld);
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Both graphs are watched throughout: a street belongs in the graph of its type and must not
  // stay behind in the other one.
  ERouterStreetGraph& cars = router->GetEnvironment().GetStreetGraph(EStreet::kCarStreet);
  ERouterStreetGraph& boats = router->GetEnvironment().GetStreetGraph(EStreet::kWaterStreet);
  EStreet* street = NewStreet();
  street->GetCentreLine().mUndoable = false;
  street->GetCentreLine().AddPoint(0.0f, 0.0f, 0.0f);
  street->GetCentreLine().AddPoint(800.0f, 0.0f, 0.0f);
  street->Refresh();
  EXPECT_TRUE(cars.Contains(street));
  EXPECT_FALSE(boats.Contains(street));
  ChooseType("Waterstreet");
  EXPECT_FALSE(cars.Contains(street));
  EXPECT_TRUE(boats.Contains(street));
  // The graph must also be consistent after the switch, not merely contain the street.
  EXPECT_TRUE(router->CheckStreetConnectivity(EStreet::kWaterStreet));
  EXPECT_TRUE(router->IsStreetGraphOk(EStreet::kWaterStreet));
  Send(Control("Delete"));
  EXPECT_FALSE(boats.Contains(street));
  // The type switch left no command, so the newest one is the deletion. Its undo must put the
  // street into the graph of its present type, the water streets.
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_TRUE(boats.Contains(street));
  RemoveWorldRouter();
}

TEST_F(StreetEditorTest, AnAlterCommandOfADeletedStreetIsSkipped) {
  EStreet* street = NewStreet();
  street->GetCentreLine().mUndoable = false;
  street->GetCentreLine().AddPoint(0.0f, 0.0f, 0.0f);
  street->GetCentreLine().AddPoint(500.0f, 0.0f, 0.0f);
  street->Refresh();
  // Made on the stack and not given to the history, so that its Undo can be called after the
  // street has left the scene.
  StreetCommand alter(street, StreetCommand::kAltered);
  Send(Control("Delete"));
  // Skipping counts as success; the only trace is the line checked next.
  EXPECT_TRUE(alter.Undo());
  EXPECT_GE(Lines("!Alter street"), 1);
}

TEST_F(StreetEditorTest, TheRouterTestButtonStartsInactiveAndOpensTheTestTool) {
  EXPECT_FALSE(Control("RouterTest")->IsActive());
  RouterTestTool* tests = gEditor->GetRouterTestTool();
  ASSERT_NE(tests, nullptr);
  // Sent straight to the button, the event is handled even though the button is inactive.
  EXPECT_TRUE(Send(Control("RouterTest")));
  EXPECT_TRUE(tests->IsOpen());
  // Leaving the mode hides it and the polyline editor.
  NewStreet();
  // The street made just before gives the polyline editor a line to work on, so leaving the mode
  // has something to hide.
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_FALSE(tests->IsOpen());
  EXPECT_FALSE(gEditor->GetPolylineEditor()->IsShown());
}

TEST_F(StreetEditorTest, EnteringListsTheMapsStreetsAndSelectsTheLast) {
  gEditor->SetMode(Editor::kModeScene);
  // Created in the scene while the tool is not in use, so the tool can only learn of the streets
  // when its mode is entered.
  EStreet* a = gScene->CreateStreet();
  EStreet* b = gScene->CreateStreet();
  a->SetName(BLWString(u"A"));
  b->SetName(BLWString(u"B"));
  gEditor->SetMode(Editor::kModeStreets);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(tool->GetCurrent(), b);
  // A map reset empties the list and the selection.
  gEditor->ResetTools(false);
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
