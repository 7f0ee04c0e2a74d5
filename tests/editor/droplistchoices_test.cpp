// The editor's drop lists built from layouts without items: the player sees only the named entries,
// and the entry he chooses by its text is what the saved map holds when it is read back.
#include <string>

#include "editor/conditionsdialog.h"
#include "editor/entryexiteditor.h"
#include "editor/mappropertiestool.h"
#include "editor/scoringdialog.h"
#include "editor/traitseditorperson.h"
#include "editor/traitseditors.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xdroplistpopup.h"
#include "tools/xlistbox.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/entryexitpoint.h"

namespace {

// Chooses drop list entries by their text, saves the map, loads it again and checks the stored
// values. SetUp empties the conditions and loads the default map; each test then opens one dialog
// or editor, picks entries through Choose and calls SaveAndLoad. Loading replaces the map's
// content, so the tests look their objects up again afterwards instead of keeping pointers from
// before. Where a list already shows the wanted entry, another one is chosen first, so that a
// choice without effect can't pass.
class DropListChoicesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    // The conditions live in a singleton that outlasts a single test, so entries left by an
    // earlier one would otherwise still be there.
    Conditions::GetInstance()->Clear();
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  // The entry with the text chosen in the open popup, as the player's click sends it.
  static void Choose(XDropList* list, const char* text) {
    ASSERT_NE(list, nullptr);
    // FindItem gives the entry's id, not its position, and the same id goes into the click below.
    const int id = list->FindItem(text);
    ASSERT_GE(id, 0) << text;
    list->OpenPopup();
    // The event names the popup as its sender, so the popup has to be open before GetPopup is
    // asked.
    list->OnEvent(XEvent::Ints(XEV_CLICK, list->GetPopup(), id, 0));
    EXPECT_STREQ(list->GetItemText(list->GetSelected()), text);
  }
  // Joins the texts in list order, so one comparison covers their number, order and wording. An
  // entry with an empty text would show up as two bars in a row, as in "None||Equal".
  static std::string Entries(const XDropList* list) {
    std::string all;
    for (int i = 0; i < list->GetCount(); ++i) all += std::string(i > 0 ? "|" : "") + list->GetItemTextByIndex(i);
    return all;
  }
  void SaveAndLoad() {
    ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/choices.z4m")));
    // The default map is loaded in between, so the values read at the end come from the saved file
    // and not from what was still in memory.
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/choices.z4m")));
  }
};

TEST_F(DropListChoicesTest, MissionConditionsStoreTheChosenSourceAndOperation) {
  auto* dialog = dynamic_cast<ConditionsDialog*>(gEditor->FindTool("conditions.xml"));
  ASSERT_NE(dialog, nullptr);
  auto* type = dynamic_cast<XDropList*>(dialog->Control("Type"));
  auto* operation = dynamic_cast<XDropList*>(dialog->Control("Operation"));
  ASSERT_NE(type, nullptr);
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(Entries(type), "Mission counter|Object state");
  EXPECT_EQ(Entries(operation), "None|Equal|Not equal|Less than|Greater than|Never");
  // The shown texts and the constants differ in wording: "Object state" is stored as kTrigger and
  // "None" as kAlways.
  const struct {
    const char* source;
    const char* operation;
    int32_t storedSource, storedOperation;
  } cases[] = {
      {"Mission counter", "Equal", MapCondition::kCounter, MapCondition::kEqual},
      {"Object state", "None", MapCondition::kTrigger, MapCondition::kAlways},
      {"Mission counter", "Never", MapCondition::kCounter, MapCondition::kNever},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.operation);
    // The round before left its loaded condition behind. It has to go, or the count of one below
    // would fail, and the dialog is refreshed so that it no longer lists it.
    Conditions::GetInstance()->Clear();
    dialog->Refresh();
    Send(dialog->Control("Add"));
    ASSERT_NE(dialog->GetCurrent(), nullptr);
    // Another entry first, so the one wanted is a change.
    Choose(type, c.storedSource == MapCondition::kCounter ? "Object state" : "Mission counter");
    Choose(type, c.source);
    // "Less than" is in none of the rows, so the choice after it is a change in each case.
    Choose(operation, "Less than");
    Choose(operation, c.operation);
    SaveAndLoad();
    // Fatal, because GetHead is dereferenced right after it.
    ASSERT_EQ(Conditions::GetInstance()->GetPositives().GetCount(), 1);
    const MapCondition* read = Conditions::GetInstance()->GetPositives().GetHead()->value;
    EXPECT_EQ(read->mSourceType, c.storedSource);
    EXPECT_EQ(read->mOperation, c.storedOperation);
    // Shown again, the lists show the stored entries.
    dialog->Refresh();
    // The condition added above belonged to the map before the load, so the dialog is given the
    // one just read.
    dialog->ShowCondition(Conditions::GetInstance()->GetPositives().GetHead()->value);
    EXPECT_STREQ(type->GetItemText(type->GetSelected()), c.source);
    EXPECT_STREQ(operation->GetItemText(operation->GetSelected()), c.operation);
  }
}

TEST_F(DropListChoicesTest, TheScoringDialogStoresTheChosenMedal) {
  ScoringDialog* scoring = gEditor->GetScoringDialog();
  ASSERT_NE(scoring, nullptr);
  XDropList* medal = scoring->GetMedalType();
  ASSERT_NE(medal, nullptr);
  EXPECT_STREQ(medal->GetItemTextByIndex(0), "No medal");
  EXPECT_EQ(medal->GetCount(), ScoringDialog::kMedalEntries);
  const struct {
    const char* text;
    int32_t stored;
  } cases[] = {{"No medal", 0}, {"Medal 1", 1}, {"Medal 15", 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // 7 is none of the expected values, so a click on Ok that stored nothing would be noticed. The
    // entry "Medal 7" after Open shows that the dialog takes its start from the scene.
    gScene->mScoring[ScoringDialog::kMedalType] = 7;
    scoring->Open();
    EXPECT_STREQ(medal->GetItemText(medal->GetSelected()), "Medal 7");
    Choose(medal, c.text);
    Send(scoring->GetDialog()->GetControl("Ok"));
    SaveAndLoad();
    // gScene is read after the reload, so this value has been through the file.
    EXPECT_EQ(gScene->mScoring[ScoringDialog::kMedalType], c.stored);
  }
}

TEST_F(DropListChoicesTest, AGroundVehicleEntryIsStoredInTheGroundCategory) {
  auto* properties = dynamic_cast<MapPropertiesTool*>(gEditor->GetModeTool(Editor::kModeMapProperties));
  ASSERT_NE(properties, nullptr);
  EntryExitEditor* editor = properties->GetEntryExitEditor();
  ASSERT_NE(editor, nullptr);
  gEditor->SetMode(Editor::kModeMapProperties);
  Send(properties->Control("EntryExit"));
  ASSERT_TRUE(editor->IsShown());
  auto* categories = dynamic_cast<XDropList*>(editor->Control("VehicleType"));
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(Entries(categories), "Ground vehicles|Boats|Helicopters");
  EXPECT_STREQ(categories->GetItemText(categories->GetSelected()), "Ground vehicles");
  // The list starts on "Ground vehicles", so going to the boats and back makes the later ground
  // choice a real change. It also leaves an entry of a second category, which the ground entry
  // must not be mixed up with.
  Choose(categories, "Boats");
  Send(editor->Control("EntryAdd"));
  Choose(categories, "Ground vehicles");
  auto* vehicles = dynamic_cast<XListBox*>(editor->Control("GroundVehicles"));
  ASSERT_NE(vehicles, nullptr);
  int police = -1;
  for (int i = 0; i < vehicles->GetCount(); ++i)
    if (std::string(vehicles->GetItemTextByIndex(i)) == "Police GTW") police = vehicles->GetIdByIndex(i);
  ASSERT_GE(police, 0) << "the ground vehicles are listed";
  vehicles->Select(police, 0);
  // Select changes the list itself; the event then tells the editor about it.
  Send(vehicles, XEV_SELECT, police);
  Send(editor->Control("EntryAdd"));
  SaveAndLoad();
  const EntryExitPoint* ground = EntryExitEditor::FindEntry(0, 300);
  ASSERT_NE(ground, nullptr) << "the ground entry of the police vehicle";
  EXPECT_EQ(EntryExitEditor::CategoryOf(*ground), 0);
  // No single boat was chosen before its EntryAdd, so that entry is looked up under
  // kAllSquadVehicles.
  const EntryExitPoint* boats = EntryExitEditor::FindEntry(1, EntryExitEditor::kAllSquadVehicles);
  ASSERT_NE(boats, nullptr) << "the boats' entry";
  EXPECT_EQ(EntryExitEditor::CategoryOf(*boats), 1);
}

TEST_F(DropListChoicesTest, APersonKeepsTheChosenRoleInjuryAndEquipment) {
  TraitsEditor_Person* editor = gEditor->GetTraitsEditors()->GetPersonEditor();
  ASSERT_NE(editor, nullptr);
  Prototype* prototype =
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
  ASSERT_NE(prototype, nullptr);
  auto* person = dynamic_cast<EPerson*>(gScene->CreateObject(prototype, -1));
  ASSERT_NE(person, nullptr);
  // Only the id outlives the load. The person pointer must not be used after SaveAndLoad.
  const int32_t id = person->mID;
  // Gives null when the control is missing or is no drop list. Choose checks for that, the direct
  // reads below do not.
  auto list = [editor](const char* name) { return dynamic_cast<XDropList*>(editor->GetControl(name)); };
  editor->Open(person);
  ASSERT_TRUE(editor->IsShown());
  EXPECT_STREQ(list("Role")->GetItemTextByIndex(0), "Civilian");
  EXPECT_STREQ(list("InjuryReason")->GetItemTextByIndex(0), "Unknown");
  EXPECT_STREQ(list("Equipment")->GetItemTextByIndex(0), "None");
  EXPECT_STREQ(list("Role")->GetItemText(list("Role")->GetSelected()), "Civilian");
  Choose(list("Role"), "Squad");
  auto* injured = dynamic_cast<XCheckBox*>(editor->GetControl("Injured"));
  ASSERT_NE(injured, nullptr);
  // The state is set before the click is sent, so the editor finds the box already checked when it
  // handles the event.
  injured->SetChecked(true);
  editor->OnEvent(XEvent::Ints(XEV_CLICK, injured, 0, 0));
  Choose(list("InjuryReason"), "Fire");
  editor->GetControl("LifeValue")->SetCaption("250");
  Choose(list("Equipment"), "Laptop");
  // Ok comes after all the choices and before the save, so the map is written with the values the
  // editor has taken over.
  editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetControl("Ok"), 0, 0));
  SaveAndLoad();
  EPerson* read = gScene->GetPerson(id);
  ASSERT_NE(read, nullptr);
  // The three constants are compared as plain ints, the form in which the person holds them.
  EXPECT_EQ(read->GetRole(), int(ROLE_SQUAD));
  EXPECT_EQ(read->mInjuryReason, int(INJUREREASON_FIRE));
  EXPECT_EQ(read->mEquipment, int(EQUIP_LAPTOP));
  // Opened again, the lists show what was stored.
  editor->Open(read);
  EXPECT_STREQ(list("Role")->GetItemText(list("Role")->GetSelected()), "Squad");
  EXPECT_STREQ(list("InjuryReason")->GetItemText(list("InjuryReason")->GetSelected()), "Fire");
  EXPECT_STREQ(list("Equipment")->GetItemText(list("Equipment")->GetSelected()), "Laptop");
}

}  // namespace
