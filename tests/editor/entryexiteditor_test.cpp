// The entries and exits dialog: one entry per category and class (replaced by a second "Add"),
// exits listed per category for every class, the held length buttons, the category switch, the
// pick in the 3-D view within 300 units, and the active tool while it is open.
#include "editor/entryexiteditor.h"

#include <string>

#include "editor/mappropertiestool.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "world/entryexitpoint.h"

namespace {

class EntryExitEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    properties = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
    ASSERT_NE(properties, nullptr);
    editor = properties->GetEntryExitEditor();
    ASSERT_NE(editor, nullptr);
    gEditor->SetMode(Editor::kModeMapProperties);
    Send(properties->Control("EntryExit"));
    ASSERT_TRUE(editor->IsShown());
  }
  XControl* C(const char* name) const { return editor->Control(name); }
  int Count(int kind) const {
    int n = 0;
    for (auto* p = gScene->mEntryExitPoints.GetHead(); p != nullptr; p = p->next) n += p->value->mKind == kind ? 1 : 0;
    return n;
  }
  XListBox* List(const char* name) const { return dynamic_cast<XListBox*>(C(name)); }

  MapPropertiesTool* properties = nullptr;
  EntryExitEditor* editor = nullptr;
};

TEST_F(EntryExitEditorTest, OpenFillsTheGroundVehiclesAndTakesTheActiveTool) {
  EXPECT_EQ(gEditor->GetActiveTool(), editor);
  EXPECT_EQ(editor->GetCategory(), 0);
  EXPECT_EQ(editor->GetVehicleClass(), EntryExitEditor::kAllSquadVehicles);
  XListBox* vehicles = List("GroundVehicles");
  ASSERT_EQ(vehicles->GetCount(), 23);
  EXPECT_STREQ(vehicles->GetItemTextByIndex(0), "All Squad Vehicles");
  EXPECT_STREQ(vehicles->GetItemTextByIndex(22), "Police GTW");
  EXPECT_FALSE(C("EntryRemove")->IsActive());
  EXPECT_FALSE(C("ExitRemove")->IsActive());
  // "Ok" gives the active tool back to the map properties.
  Send(C("Ok"));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(gEditor->GetActiveTool(), properties);
  const struct {
    int type;
    const char* name;
  } names[] = {{1, "TEC FGrR BKF"}, {7, "FireFigthers RW"}, {300, "Police GTW"}, {500, "All Squad Vehicles"},
               {25, "All Squad Vehicles"}};
  for (const auto& n : names) EXPECT_STREQ(EntryExitEditor::GetVehicleTypeName(n.type), n.name) << n.type;
}

TEST_F(EntryExitEditorTest, OneEntryPerCategoryAndClassWithItsLength) {
  Send(C("EntryAdd"));
  Send(C("EntryAdd"));
  ASSERT_EQ(Count(0), 1) << "the second Add replaces the first";
  EntryExitPoint* entry = EntryExitEditor::FindEntry(0, EntryExitEditor::kAllSquadVehicles);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->mLength, EntryExitEditor::kEntryLength);
  EXPECT_EQ(std::string(C("EntryLength")->GetCaption().Text()), "1400");
  EXPECT_TRUE(C("EntryRemove")->IsActive());
  // Held: a repeat one second after the press adds 4, two seconds after 8; never above 10000.
  Send(C("EntryLengthPlus"), XEV_VALUE_CHANGED, 1000);
  EXPECT_EQ(entry->mLength, 1404);
  Send(C("EntryLengthPlus"), XEV_VALUE_CHANGED, 2000);
  EXPECT_EQ(entry->mLength, 1412);
  Send(C("EntryLengthMinus"));
  EXPECT_EQ(entry->mLength, 1411);
  C("EntryLength")->SetCaption("99999");
  Send(C("EntryLength"), XEV_SELECT);
  EXPECT_EQ(entry->mLength, EntryExitEditor::kMaxLength);
  Send(C("EntryLengthPlus"));
  EXPECT_EQ(entry->mLength, EntryExitEditor::kMaxLength);
  C("EntryLength")->SetCaption("abc");
  Send(C("EntryLength"), XEV_SELECT);
  EXPECT_EQ(entry->mLength, 0);
  // Another class: the buttons stay as they were until a refresh.
  XListBox* vehicles = List("GroundVehicles");
  const int police = vehicles->GetIdByIndex(22);
  vehicles->Select(police, 0);
  Send(vehicles, XEV_SELECT, police);
  EXPECT_EQ(editor->GetVehicleClass(), 300);
  EXPECT_TRUE(C("EntryRemove")->IsActive());
  Send(C("EntryAdd"));
  EXPECT_EQ(Count(0), 2) << "one entry for each class";
  Send(C("EntryRemove"));
  EXPECT_EQ(Count(0), 1);
  EXPECT_EQ(EntryExitEditor::FindEntry(0, 300), nullptr);
  EXPECT_FALSE(C("EntryRemove")->IsActive());
}

TEST_F(EntryExitEditorTest, ExitsAreListedPerCategoryAndPickedInTheView) {
  Send(C("ExitAdd"));
  XListBox* vehicles = List("GroundVehicles");
  const int id = vehicles->GetIdByIndex(3);
  vehicles->Select(id, 0);
  Send(vehicles, XEV_SELECT, id);
  Send(C("ExitAdd"));
  ASSERT_EQ(Count(1), 2);
  XListBox* exits = List("ExitList");
  ASSERT_EQ(exits->GetCount(), 2) << "the exits of the category, whatever their class";
  EXPECT_STREQ(exits->GetItemTextByIndex(1), "Exit2");
  EXPECT_TRUE(C("ExitRemove")->IsActive());
  // Another category lists none of them and empties the vehicle list.
  auto* categories = dynamic_cast<XDropList*>(C("VehicleType"));
  categories->SelectByIndex(2);
  Send(categories, XEV_SELECT, categories->GetSelected());
  EXPECT_EQ(editor->GetCategory(), 2);
  EXPECT_EQ(editor->GetVehicleClass(), EntryExitEditor::kAllSquadVehicles);
  EXPECT_EQ(exits->GetCount(), 0);
  EXPECT_EQ(vehicles->GetCount(), 0);
  EXPECT_FALSE(vehicles->IsActive());
  // A press in the view picks the nearest point within 300 units and takes its category.
  Send(C("EntryAdd"));
  EntryExitPoint* air = editor->GetCurrent();
  ASSERT_NE(air, nullptr);
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) n->value->mPosition.Set(9000.0f, 0.0f, 0.0f);
  air->mPosition.Set(1000.0f, 0.0f, 0.0f);
  EntryExitPoint* first = gScene->mEntryExitPoints.GetHead()->value;
  first->mPosition.Set(100.0f, 0.0f, 0.0f);
  SendDesktop(XEV_CLICK, 400.0f, 300.0f);
  EXPECT_EQ(editor->GetCurrent(), first);
  EXPECT_EQ(editor->GetCategory(), 0);
  first->mPosition.Set(5000.0f, 0.0f, 0.0f);
  SendDesktop(XEV_CLICK, 400.0f, 300.0f);
  EXPECT_EQ(editor->GetCurrent(), first) << "farther than 300 from every point: kept";
  // "ExitRemove" deletes the current point whatever its kind.
  air->mPosition.Set(0.0f, 0.0f, 0.0f);
  SendDesktop(XEV_CLICK, 400.0f, 300.0f);
  ASSERT_EQ(editor->GetCurrent(), air);
  Send(C("ExitRemove"));
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(editor->GetCurrent(), nullptr);
  // Events it does not take go on to the map properties.
  Send(properties->Control("Cancel"));
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(EntryExitEditorTest, AMapLoadLeavesNoDeletedPointCurrent) {
  Send(C("ExitAdd"));
  ASSERT_NE(editor->GetCurrent(), nullptr);
  XListBox* exits = List("ExitList");
  const int id = exits->GetIdByIndex(0);
  gEditor->NewMap();
  ASSERT_EQ(gScene->mEntryExitPoints.GetCount(), 0);
  // The next events find the point gone (the sanitizer tree checks that nothing freed is read).
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_CLICK, C("ExitGoto"), 0, 0)));
  EXPECT_EQ(editor->GetCurrent(), nullptr);
  editor->OnEvent(XEvent::Ints(XEV_SELECT, exits, id, 0));
  EXPECT_EQ(editor->GetCurrent(), nullptr);
  editor->OnEvent(XEvent::Floats(XEV_RIGHT_CLICK, XGUI::GetDesktop(), 10.0f, 10.0f));
  EXPECT_EQ(gScene->mEntryExitPoints.GetCount(), 0);
}

}  // namespace
