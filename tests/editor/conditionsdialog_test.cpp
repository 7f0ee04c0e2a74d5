// The mission conditions dialog: the two pages, adding and deleting, the fields written back on
// every change, the menu entry, and the list after map loads taken or refused (it never keeps a
// record the load destroyed).
#include "editor/conditionsdialog.h"

#include <fstream>
#include <string>

#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"
#include "world/conditions.h"

namespace {

class ConditionsDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    Conditions::GetInstance()->Clear();
    StartEditor();
    dialog = dynamic_cast<ConditionsDialog*>(gEditor->FindTool("conditions.xml"));
    ASSERT_NE(dialog, nullptr);
    list = dynamic_cast<XListBox*>(dialog->Control("List"));
    ASSERT_NE(list, nullptr);
  }
  XControl* C(const char* name) const { return dialog->Control(name); }
  std::string Text(const char* name) const { return C(name)->GetCaption().Text(); }
  void Type(const char* name, const char* text) {
    C(name)->SetCaption(text);
    Send(C(name), XEV_SELECT);
  }
  void Choose(const char* name, int index) {
    auto* drop = dynamic_cast<XDropList*>(C(name));
    ASSERT_NE(drop, nullptr);
    drop->SelectByIndex(index);
    Send(drop, XEV_SELECT, drop->GetSelected());
  }
  const Conditions& All() const { return *Conditions::GetInstance(); }

  ConditionsDialog* dialog = nullptr;
  XListBox* list = nullptr;
};

TEST_F(ConditionsDialogTest, PagesListTheirOwnKindAndSelectTheLastCondition) {
  EXPECT_EQ(dialog->GetPage(), 0);
  EXPECT_EQ(dynamic_cast<XToggleButton*>(C("Positives"))->GetDown(), 1);
  Send(C("Add"));
  Type("Name", "first");
  Send(C("Add"));
  Type("Name", "second");
  EXPECT_EQ(All().GetPositives().GetCount(), 2);
  // "Add" on the negatives' page makes a negative condition with the defaults.
  Send(C("Negatives"));
  EXPECT_EQ(dialog->GetPage(), 1);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(Text("Name"), "second") << "an empty page leaves the controls";
  Type("Target", "ignored");
  EXPECT_EQ(All().GetPositives().GetTail()->value->mTarget.ToNarrow(), BLString("")) << "no current condition";
  Send(C("Add"));
  ASSERT_EQ(All().GetNegatives().GetCount(), 1);
  const MapCondition* negative = All().GetNegatives().GetHead()->value;
  EXPECT_EQ(negative->mPositive, 0);
  EXPECT_EQ(negative->mOperation, MapCondition::kEqual);
  EXPECT_EQ(Text("Name"), "Unnamed");
  EXPECT_EQ(Text("Value"), "0");
  EXPECT_EQ(dynamic_cast<XToggleButton*>(C("Negatives"))->GetDown(), 1);
  EXPECT_EQ(dynamic_cast<XToggleButton*>(C("Positives"))->GetDown(), 0);
  // Back: only the positives, the last one current and shown.
  Send(C("Positives"));
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_STREQ(list->GetItemTextByIndex(0), "first");
  EXPECT_EQ(dialog->GetCurrent(), All().GetPositives().GetTail()->value);
  EXPECT_EQ(list->GetSelected(), dialog->GetCurrentIndex());
  EXPECT_EQ(Text("Name"), "second");
  // The same page again changes nothing.
  list->Select(-1, 0);
  Send(C("Positives"));
  EXPECT_EQ(list->GetSelected(), -1);
}

TEST_F(ConditionsDialogTest, FieldsAreWrittenBackOnEveryChange) {
  Send(C("Add"));
  MapCondition* condition = dialog->GetCurrent();
  ASSERT_NE(condition, nullptr);
  Type("Name", "f");
  EXPECT_STREQ(list->GetItemText(dialog->GetCurrentIndex()), "f") << "the entry follows every keystroke";
  Type("Name", "fires");
  EXPECT_STREQ(list->GetItemText(dialog->GetCurrentIndex()), "fires");
  EXPECT_STREQ(condition->mConditionName.Text(), "fires");
  Type("Target", "burning");
  EXPECT_EQ(condition->mTarget.ToNarrow(), BLString("burning"));
  Choose("Type", MapCondition::kTrigger);
  EXPECT_EQ(condition->mSourceType, MapCondition::kTrigger);
  Choose("Operation", MapCondition::kNever);
  EXPECT_EQ(condition->mOperation, MapCondition::kNever);
  const struct {
    const char* typed;
    int32_t stored;
  } values[] = {{"12abc", 12}, {"x5", 0}, {"-7", -7}, {"99999999999", 2147483647}};
  for (const auto& v : values) {
    Type("Value", v.typed);
    EXPECT_EQ(condition->mCompareValue, v.stored) << v.typed;
    EXPECT_EQ(Text("Value"), v.typed) << "the typed text stays";
  }
  // The list's choice shows the stored number again.
  list->Select(-1, 0);
  Send(list, XEV_SELECT, -1);
  EXPECT_EQ(dialog->GetCurrent(), nullptr);
  EXPECT_EQ(Text("Name"), "");
  const int id = list->GetIdByIndex(0);
  list->Select(id, 0);
  Send(list, XEV_SELECT, id);
  EXPECT_EQ(dialog->GetCurrent(), condition);
  EXPECT_EQ(Text("Value"), "2147483647");
  EXPECT_EQ(dynamic_cast<XDropList*>(C("Operation"))->GetSelected(),
            dynamic_cast<XDropList*>(C("Operation"))->GetIdByIndex(MapCondition::kNever));
  // The objective fields show but take nothing.
  EXPECT_FALSE(C("Objective")->IsActive());
  EXPECT_FALSE(C("ObjectiveID")->IsActive());
  // Delete: the record goes, the controls blank; a second Delete does nothing.
  Send(C("Delete"));
  EXPECT_EQ(All().GetCount(), 0);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(Text("Target"), "");
  EXPECT_TRUE(Send(C("Delete")));
}

TEST_F(ConditionsDialogTest, TheMenuEntryAndTheCloseBoxToggleTheDialog) {
  ASSERT_NE(dialog->GetMenuItem(), nullptr);
  EXPECT_FALSE(dialog->IsShown());
  Send(dialog->GetMenuItem());
  EXPECT_TRUE(dialog->IsShown());
  Send(dialog->GetMenuItem());
  EXPECT_FALSE(dialog->IsShown());
  Send(dialog->GetMenuItem());
  Send(dialog->GetDialog()->GetWindow(), XEV_CLOSE);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(gEditor->GetMode(), Editor::kModeScene);
}

TEST_F(ConditionsDialogTest, MapLoadsTakenOrRefusedLeaveNoDestroyedRecordInTheList) {
  Send(C("Add"));
  Type("Name", "kept");
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/cond.z4m")));
  // Taken: the list holds the records read; nothing is current.
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/cond.z4m")));
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(dialog->GetCurrent(), nullptr);
  EXPECT_EQ(reinterpret_cast<MapCondition*>(list->GetItemDataByIndex(0)), All().GetPositives().GetHead()->value);
  // Refused after its conditions were cleared (the block cut short): the list is the survivors'.
  const int id = list->GetIdByIndex(0);
  list->Select(id, 0);
  Send(list, XEV_SELECT, id);
  std::ifstream in(ModFile("Maps/cond.z4m"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 20u);
  std::ofstream(ModFile("Maps/cut.z4m"), std::ios::binary) << bytes.substr(0, bytes.size() - 12);
  gEditor->LoadMap(BLWString(u"mod:/Maps/cut.z4m"));
  EXPECT_EQ(dialog->GetCurrent(), nullptr);
  for (int i = 0; i < list->GetCount(); ++i) {
    bool held = false;
    for (auto* n = All().GetPositives().GetHead(); n != nullptr; n = n->next)
      held = held || reinterpret_cast<intptr_t>(n->value) == list->GetItemDataByIndex(i);
    EXPECT_TRUE(held) << i;
  }
  // A new map: empty, and edits do nothing until a condition is added.
  gEditor->NewMap();
  EXPECT_EQ(list->GetCount(), 0);
  Type("Name", "nothing");
  EXPECT_EQ(All().GetCount(), 0);
}

}  // namespace
