// The reset traits dialog: its 32 entries and captions, resets and the two selections as
// tables over objects, persons and a vehicle, the name prefixes, the keys, and the selection
// list with its removal.
#include "editor/resettoprototypedialog.h"

#include <string>
#include <vector>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "editor/editorkeys.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace {

// Drives the reset traits dialog inside a running editor the way a user does: a test puts objects
// made from prototypes into the scene, picks a trait in the drop list and clicks one of the
// dialog's buttons. Results are read back from the objects and from the scene's selection, which
// the two selection buttons rebuild and the reset button works on. The chosen trait stays in the
// dialog between clicks, so a choice has to come before the click it is meant for. The fixture
// also registers a Pickup command and links the scene to the command manager, which the assigned
// commands test relies on.
class ResetToPrototypeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before the editor is started on a half-built fixture.
    if (HasFatalFailure()) return;
    StartEditor();
    dialog = dynamic_cast<ResetToPrototypeDialog*>(gEditor->FindTool("ResetToPrototype.xml"));
    ASSERT_NE(dialog, nullptr);
    pickup = std::make_unique<GameCommand>(BLString("Pickup"), nullptr, false);
    GameCommandManager::GetInstance()->RegisterCommand(pickup.get());
    SceneLink& link = GetSceneLink();
    // These two hooks let the scene turn a command name into a registered command and back; they
    // look the manager up on each call instead of keeping a pointer to it.
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
  }
  void TearDown() override {
    StopEditor();
    EditorTest::TearDown();
    // The fixture owns the command and the manager was given a bare pointer, so the command is
    // freed after the editor and the scene fixture have been torn down.
    pickup.reset();
    GameCommandManager::Destroy();
  }
  // Reports an unknown prototype as a test failure and then returns null instead of stopping the
  // test. A null name leaves the object with the name it was created with.
  EGenericObject* Make(const char16_t* file, const char* name) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object != nullptr && name != nullptr) object->SetName(BLString(name).ToWide());
    return object;
  }
  // Selecting the row in the list is followed by a select event sent by hand, carrying the id of
  // the selected entry, so that the dialog takes the new trait over.
  void Choose(int trait) {
    XDropList* list = dialog->GetTraitsList();
    list->SelectByIndex(trait);
    dialog->OnEvent(XEvent::Ints(XEV_SELECT, list, list->GetSelected(), 0));
  }
  void Click(const char* name) { dialog->OnEvent(XEvent::Ints(XEV_CLICK, dialog->GetControl(name), 0, 0)); }
  // Copies the scene's selection in list order, so comparing it with a vector checks the order as
  // well as the members.
  std::vector<EGenericObject*> Selected() const {
    std::vector<EGenericObject*> out;
    for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) out.push_back(n->value);
    return out;
  }
  static std::string Name(EGenericObject* object) { return object->GetWideName().ToNarrow().Text(); }

  ResetToPrototypeDialog* dialog = nullptr;
  std::unique_ptr<GameCommand> pickup;
};

TEST_F(ResetToPrototypeTest, TheTableHoldsThirtyTwoEntriesWithTheirCaptions) {
  ASSERT_EQ(dialog->GetTraits().size(), 32u);
  EXPECT_EQ(dialog->GetTraitsList()->GetCount(), 32);
  struct Case {
    int trait;
    const char* name;
    int kinds;
    const char* caption;
  } const cases[] = {
      {0, "Placement", 15, "Reset to Prototype State"},
      {2, "Object: disable physics", 15, "Execute"},
      {5, "Flag: Bulldozable", 3, "Reset to Prototype State"},
      {11, "Flag: Usable with Megaphone", 9, "Reset to Prototype State"},
      {16, "Contained Equipment", 1, "Reset to Prototype State"},
      {21, "Civil: Normal to Gazer", 2, "Execute"},
      {27, "Object: Disable all lights", 15, "Execute"},
      {30, "Object: Name prefix s3", 15, "Execute"},
      {31, "Flag: Physics enabled and phys. placement", 15, "Reset to Prototype State"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(dialog->GetTraits()[size_t(c.trait)].name.Text()), c.name);
    EXPECT_EQ(dialog->GetTraits()[size_t(c.trait)].kinds, c.kinds) << c.name;
    EXPECT_STREQ(dialog->GetTraitsList()->GetItemTextByIndex(c.trait), c.name);
    // The button's caption follows the chosen trait, so the entry must be chosen before the
    // caption is read.
    Choose(c.trait);
    EXPECT_EQ(std::string(dialog->GetControl("ResetToPrototype")->GetCaption().Text()), c.caption) << c.name;
  }
  const std::vector<std::string> edit = Items(gEditor->GetMenu("&Edit"));
  EXPECT_NE(std::find(edit.begin(), edit.end(), "Reset Traits[Ctrl+Shift+R]"), edit.end());
}

TEST_F(ResetToPrototypeTest, NamePrefixesOverFourSelectedObjects) {
  // The four names cover the prefix rules for entry 28: "Unnamed" is replaced by the bare "s1",
  // "Truck" gets "s1_" in front, and "S1old" and "s1_Truck" already begin with the prefix, so they
  // stay as they are.
  EGenericObject* objects[] = {Make(kBox, "Unnamed"), Make(kBox, "Truck"), Make(kBox, "S1old"), Make(kBox, "s1_Truck")};
  for (EGenericObject* object : objects) gScene->Select(object);
  Choose(28);
  Click("ResetToPrototype");
  EXPECT_EQ(Name(objects[0]), "s1");
  EXPECT_EQ(Name(objects[1]), "s1_Truck");
  EXPECT_EQ(Name(objects[2]), "S1old");
  EXPECT_EQ(Name(objects[3]), "s1_Truck");
  // Set by the prefix, without regard to case.
  Click("SelectActivated");
  // The search covers the scene, not just these four, so other objects it may find are filtered
  // out before counting.
  std::vector<EGenericObject*> ours;
  for (EGenericObject* object : Selected())
    if (std::find(std::begin(objects), std::end(objects), object) != std::end(objects)) ours.push_back(object);
  EXPECT_EQ(ours.size(), 4u);
  gScene->ClearSelection(false);
  gScene->Select(objects[3]);
  // A different prefix is put in front of the old one, not in its place: "s1_Truck" becomes
  // "s2_s1_Truck". The unselected objects keep their names.
  Choose(29);
  Click("ResetToPrototype");
  EXPECT_EQ(Name(objects[3]), "s2_s1_Truck");
  EXPECT_EQ(Name(objects[1]), "s1_Truck");
  // Back on s1, the object renamed to "s2_s1_Truck" is the one of the four that no longer begins
  // with the prefix.
  Choose(28);
  Click("SelectDifferent");
  ours.clear();
  for (EGenericObject* object : Selected())
    if (std::find(std::begin(objects), std::end(objects), object) != std::end(objects)) ours.push_back(object);
  EXPECT_EQ(ours, (std::vector<EGenericObject*>{objects[3]}));
}

TEST_F(ResetToPrototypeTest, FlagsPlacementAndCommandsComeBackFromThePrototype) {
  EGenericObject* a = Make(kBox, "a");
  EGenericObject* b = Make(kBox, "b");
  Prototype* box = BoxPrototype();
  const int usable = box->mFlags & OF_USABLE;
  // Flipping the bit makes a differ from the prototype whether or not the prototype is usable. b
  // copies the flags unchanged and serves as the counterpart for this trait.
  a->mFlags = box->mFlags ^ OF_USABLE;
  b->mFlags = box->mFlags;
  a->SetPlacement(0);
  a->RemoveAllCommands();
  b->mFlags |= 0x00030000;
  b->RemoveAllCommands();
  // b ends up with the Pickup command alone, which matches the prototype's commands, so the
  // command entry reports a, whose commands were all removed.
  b->AssignCommand(BLString("Pickup"), true);
  struct Case {
    int trait;
    std::vector<EGenericObject*> different;
  } const cases[] = {
      {4, {a}},        // flag: usable
      {26, {a, b}},    // placement none differs: mode not 0
      {3, {a}},        // assigned commands
      {16, {b}},       // equipment bits
  };
  for (const Case& c : cases) {
    Choose(c.trait);
    // Each click replaces the previous selection; otherwise a, found by the first row, would still
    // be selected when the second row is checked.
    Click("SelectDifferent");
    std::vector<EGenericObject*> selected = Selected();
    std::vector<EGenericObject*> ours;
    for (EGenericObject* object : selected)
      if (object == a || object == b) ours.push_back(object);
    // Entry 26 looks for objects whose placement is not 0. a was set to 0 above, so b alone is
    // expected here.
    if (c.trait == 26) {
      EXPECT_EQ(ours, (std::vector<EGenericObject*>{b})) << c.trait;
    } else {
      EXPECT_EQ(ours, c.different) << c.trait;
    }
  }
  gScene->ClearSelection(false);
  gScene->Select(a);
  gScene->Select(b);
  // Each reset acts on both selected objects and touches its own trait, so the four together undo
  // the changes made above.
  for (int trait : {4, 0, 3, 16}) {
    Choose(trait);
    Click("ResetToPrototype");
  }
  EXPECT_EQ(a->mFlags & OF_USABLE, usable);
  EXPECT_EQ(a->mPlacement, box->mPlacement);
  EXPECT_TRUE(a->HasCommand(BLString("Pickup")));
  // The mask spans the whole equipment field, so this shows both that the two added bits are gone
  // and that the prototype's own equipment is kept.
  EXPECT_EQ(b->mFlags & 0x0FFF0000, box->mFlags & 0x0FFF0000);
  // The reset of entry 0 gave a its prototype's placement back, so no object with placement 0 is
  // left and the search empties the selection.
  Choose(26);
  Click("SelectActivated");
  EXPECT_TRUE(Selected().empty());
  Click("ResetToPrototype");  // on an empty selection: nothing
  for (int trait : {19, 27}) {
    Choose(trait);
    Click("SelectActivated");
    EXPECT_TRUE(Selected().empty()) << trait;
  }
}

TEST_F(ResetToPrototypeTest, PersonEntriesActOnPersonsOnly) {
  auto* person = dynamic_cast<EPerson*>(Make(u"mod:Prototypes/Persons/Gangster/gangster.z4p", "p"));
  ASSERT_NE(person, nullptr);
  auto* car = dynamic_cast<EVehicle*>(Make(u"mod:Prototypes/Vehicles/Civil/car.z4p", "car"));
  ASSERT_NE(car, nullptr);
  EGenericObject* box = Make(kBox, "box");
  // Entry 23 compares the life drain with 2.0: the person at 3.0 is found as different, the reset
  // writes 2.0, and the same person is then found as activated. The car and the box appear in
  // neither search.
  person->mInjuredLifeDrain = 3.0f;
  Choose(23);
  Click("SelectDifferent");
  EXPECT_EQ(Selected(), (std::vector<EGenericObject*>{person}));
  Click("ResetToPrototype");
  EXPECT_EQ(person->mInjuredLifeDrain, 2.0f);
  Click("SelectActivated");
  EXPECT_EQ(Selected(), (std::vector<EGenericObject*>{person}));
  // Terrain class: only a vehicle takes it back.
  box->mTerrain = 3;
  car->mTerrain = 3;
  // Both objects carry the same changed value and are both selected, so the difference in the
  // result comes from the kind of object.
  gScene->ClearSelection(false);
  gScene->Select(box);
  gScene->Select(car);
  Choose(19);
  Click("ResetToPrototype");
  EXPECT_EQ(box->mTerrain, 3);
  EXPECT_EQ(car->mTerrain, car->mPrototype->mTerrainClass);
}

TEST_F(ResetToPrototypeTest, ControlKeysStepTheEntriesAndRun) {
  // Returns whether the dialog handled the key, which is what the expectations below check along
  // with the chosen entry.
  auto key = [this](int code) { return dialog->OnEvent(XEvent::Ints(XEV_KEY_DOWN, nullptr, code, 0)); };
  EXPECT_FALSE(key(89));  // without Control
  Key(editorkeys::kLeftControl, true);
  EXPECT_TRUE(key(89));
  // The steps wrap around at both ends: 89 goes back from the first entry to 31, 88 goes forward
  // from 31 to 0, and two more presses of 89 give 31 and then 30.
  EXPECT_EQ(dialog->GetChosen(), 31);
  EXPECT_TRUE(key(88));
  EXPECT_EQ(dialog->GetChosen(), 0);
  EXPECT_TRUE(key(89));
  EXPECT_EQ(dialog->GetChosen(), 31);
  EXPECT_TRUE(key(89));
  EXPECT_EQ(dialog->GetChosen(), 30);
  EGenericObject* object = Make(kBox, "Crate");
  gScene->Select(object);
  // Runs the entry the keys have reached, number 30, on the selection, so "Crate" becomes
  // "s3_Crate".
  EXPECT_TRUE(key(82));
  EXPECT_EQ(Name(object), "s3_Crate");
  EXPECT_TRUE(key(32));
  EXPECT_FALSE(key(65));
  // Balances the press above so that Control is not left held when the test ends.
  Key(editorkeys::kLeftControl, false);
}

TEST_F(ResetToPrototypeTest, TheSelectionListShowsPrototypeAndNameAndRemovesEntries) {
  EGenericObject* zulu = Make(kBox, "zulu");
  EGenericObject* alpha = Make(kBox, "Alpha");
  // zulu is selected first but is expected in the second row, so the list is ordered by its text
  // and not by the order of selection.
  gScene->Select(zulu);
  gScene->Select(alpha);
  dialog->Show();
  EXPECT_TRUE(dialog->IsShown());
  XListBox* list = dialog->GetSelectionList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Box (Alpha)");
  EXPECT_STREQ(list->GetItemTextByIndex(1), "Box (zulu)");
  // Rows are marked by id and not by index, so the index has to be translated first. Marking a row
  // does not change the scene's selection until the button is clicked.
  list->SetMultiSelect(list->GetIdByIndex(1), 1);
  Click("RemoveFromSelection");
  EXPECT_EQ(Selected(), (std::vector<EGenericObject*>{alpha}));
  EXPECT_EQ(list->GetCount(), 1);
  // The menu entry toggles the dialog.
  dialog->OnEvent(XEvent::Ints(XEV_CLICK, dialog->GetMenuEntry(), 0, 0));
  EXPECT_FALSE(dialog->IsShown());
  dialog->OnEvent(XEvent::Ints(XEV_CLICK, dialog->GetMenuEntry(), 0, 0));
  EXPECT_TRUE(dialog->IsShown());
}

}  // namespace
