// The object properties dialog: opening from the toolbar's "Properties" on the selection, the
// lists it fills, edits that act at once and come back on Cancel (children, lights, burn
// status, name, commands, terrain class, the fires' energy), the edits that wait for Ok, and the
// terrain class names.
#include "editor/childactivator.h"

#include <string>
#include <vector>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "editor/bridgeeditor.h"
#include "editor/bridgeeditorview.h"
#include "editor/childactivatorview.h"
#include "editor/editortoolbar.h"
#include "editor/traitseditorperson.h"
#include "editor/traitseditors.h"
#include "editor/traitseditorvehicle.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/assignedcommand.h"
#include "world/efireobject.h"
#include "world/objectlight.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

namespace {

// Opens the object properties dialog on freshly made objects, sends it the events its controls
// would send, and compares the object before and after. StateOf copies what the dialog may change
// into an ObjectState, so a test takes one snapshot before OpenOn and another after Cancel. OpenOn
// goes by way of the scene selection and the toolbar button, as a user would. Edits that act at
// once are checked while the dialog is still open, and those that wait are checked again after Ok.
constexpr const char16_t* kCrate = u"mod:Prototypes/Objects/Misc/crate.z4p";

// What the dialog may change on an object.
struct ObjectState {
  // One flag per child, in the order of the prototype's child list.
  std::vector<bool> children;
  // Light id and whether it is on now, in contrast to the stored states below, which are kept in a
  // separate map on the object.
  std::vector<std::pair<int, bool>> lights;
  std::vector<std::pair<int, bool>> storedLights;  // what a map save writes
  int burn = 0;
  std::string name;
  std::vector<std::string> commands;
  int terrain = 0;
  int placement = 0;
  bool physics = false;
  std::vector<float> energies;
  // Compares every field, so a new field takes part as soon as StateOf fills it. The energies must
  // match exactly, without a tolerance.
  bool operator==(const ObjectState&) const = default;
};

class ChildActivatorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    // The cast yields null both when the tool is not found and when it has another type, and the
    // ASSERT below catches either.
    activator = dynamic_cast<ChildActivator*>(gEditor->FindTool("childactivator.xml"));
    ASSERT_NE(activator, nullptr);
    for (const char* name : {"Pickup", "Drive"}) {
      commands.push_back(std::make_unique<GameCommand>(BLString(name), nullptr, false));
      // The manager gets a plain pointer while the fixture's vector keeps ownership, so the
      // commands must live as long as anything looks them up.
      GameCommandManager::GetInstance()->RegisterCommand(commands.back().get());
    }
    // Connects the scene to the command manager in both directions, name to command and command to
    // name, so that "Pickup" and "Drive" resolve to the two commands registered above.
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
  }
  void TearDown() override {
    // The base teardown comes first, while the commands still exist, because the objects' command
    // groups hold pointers to them.
    EditorTest::TearDown();
    commands.clear();
    GameCommandManager::Destroy();
  }
  // Returns null when the prototype is missing or no object is made, so callers have to ASSERT on
  // the result. Whatever its kind, the object is named "crate one", the name the dialog test
  // expects to read back.
  EGenericObject* Make(const char16_t* file) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object != nullptr) object->SetName(BLWString(u"crate one"));
    return object;
  }
  // Reads the object's own fields and not the dialog's controls, so a dialog that merely shows the
  // right values can't pass for one that restored them.
  static ObjectState StateOf(EGenericObject* object) {
    ObjectState s;
    for (int i = 0; i < object->mPrototype->mChildren.GetCount(); ++i)
      s.children.push_back(object->IsChildEnabled(object->mPrototype->mChildren[i]));
    for (int i = 0; i < object->mLights.GetCount(); ++i) s.lights.emplace_back(object->mLights[i].mId, object->mLights[i].mOn);
    for (auto* n = object->mLightStates.First(); n != nullptr; n = object->mLightStates.Next(n))
      s.storedLights.emplace_back(n->key, n->value);
    s.burn = object->mBurnStatus;
    s.name = object->GetWideName().ToNarrow().Text();
    // Flattens the command groups in their order, so a reordered command counts as a difference.
    // Entries without a command are skipped.
    for (auto* g = object->mCommandGroups.First(); g != nullptr; g = object->mCommandGroups.Next(g))
      for (auto* n = g->value.GetHead(); n != nullptr; n = n->next)
        if (n->value.mCommand != nullptr) s.commands.emplace_back(n->value.mCommand->GetName().Text());
    s.terrain = object->mTerrain;
    s.placement = object->mPlacement;
    s.physics = object->mPhysicsEnabled;
    // Empty slots are skipped, so there can be fewer energies than fire children.
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
      if (object->mFireChildren[i] != nullptr) s.energies.push_back(object->mFireChildren[i]->mEnergy);
    return s;
  }
  XControl* Control(const char* name) const { return activator->GetControl(name); }
  // Only delivers the click event to the dialog and doesn't alter the control. Check boxes and
  // radio groups must therefore be set to their new state before the click.
  void Click(XControl* control) { activator->OnEvent(XEvent::Ints(XEV_CLICK, control, 0, 0)); }
  void Click(const char* name) { Click(Control(name)); }
  // The check box of the list's first data row, toggled and clicked.
  void ToggleFirst(XColumnList* list, int column) {
    // A failure here leaves only this helper, and the calling test goes on.
    ASSERT_GT(list->GetRowCount(), 0);
    auto* box = dynamic_cast<XCheckBox*>(list->GetDataRow(0)->GetCell(column));
    ASSERT_NE(box, nullptr);
    box->SetChecked(!box->IsChecked());
    Click(box);
  }
  // The argument is the button's index and not the burn status itself: index 1 leads to status 2
  // in the Cancel test.
  void Burn(int index) {
    auto* group = dynamic_cast<XRadioGroup*>(Control("BurnStatus"));
    group->Select(activator->GetBurnButton(index));
    Click(group);
  }
  // Opens the dialog as the toolbar's "Properties" does.
  void OpenOn(EGenericObject* object) {
    // Emptying the selection first makes this object the only one selected when the dialog opens.
    gScene->ClearSelection(false);
    gScene->Select(object);
    XControl* properties = nullptr;
    EditorToolbar* toolbar = gEditor->GetToolbar();
    // The button is found by its caption, so this depends on the toolbar text. With several
    // matches the last one would be taken.
    for (int i = 0; i < toolbar->GetCount(); ++i)
      if (toolbar->GetControl(i)->GetCaption() == "Properties") properties = toolbar->GetControl(i);
    ASSERT_NE(properties, nullptr);
    Send(properties);
    ASSERT_TRUE(activator->IsShown());
    ASSERT_EQ(activator->GetObject(), object);
  }

  ChildActivator* activator = nullptr;
  // Owns the commands that the manager knows only by pointer.
  std::vector<std::unique_ptr<GameCommand>> commands;
};

TEST_F(ChildActivatorTest, PropertiesOpensOnTheSelectionAndFillsTheLists) {
  EGenericObject* crate = Make(kCrate);
  ASSERT_NE(crate, nullptr);
  OpenOn(crate);
  EXPECT_EQ(activator->GetChildList()->GetRowCount(), crate->mPrototype->mChildren.GetCount());
  EXPECT_EQ(activator->GetLightsList()->GetRowCount(), crate->mLights.GetCount());
  EXPECT_TRUE(Control("ChildEnableAll")->IsActive());
  EXPECT_EQ(std::string(Control("Objname")->GetCaption().Text()), "crate one");
  EXPECT_EQ(std::string(Control("ViewLabel")->GetCaption().Text()), "Misc/Crate");
  // The terrain class control is hidden for a crate.
  EXPECT_FALSE(Control("TerrainClass")->IsVisible());
  auto* animations = dynamic_cast<XListBox*>(Control("Animations"));
  EXPECT_STREQ(animations->GetItemTextByIndex(0), "none");
  if (crate->mPrototype->mChildren.GetCount() > 0) {
    const std::string text = activator->GetChildList()->GetDataRow(0)->GetCell(1)->GetCaption().Text();
    EXPECT_NE(text.find("N"), std::string::npos);
  }
  // Cancel must also let go of the object, or the closed dialog would keep a pointer to something
  // the scene may delete.
  Click("Cancel");
  EXPECT_FALSE(activator->IsShown());
  EXPECT_EQ(activator->GetObject(), nullptr);
}

TEST_F(ChildActivatorTest, TheTraitsEditorButtonOpensTheEditorOfTheObjectsKind) {
  EGenericObject* person = Make(u"mod:Prototypes/Persons/Civil/civilian.z4p");
  EGenericObject* car = Make(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_NE(person, nullptr);
  ASSERT_NE(car, nullptr);
  TraitsEditors* traits = gEditor->GetTraitsEditors();
  OpenOn(person);
  Click("TraitsEditor");
  EXPECT_TRUE(traits->GetPersonEditor()->IsShown());
  EXPECT_EQ(traits->GetPersonEditor()->GetPerson(), person);
  // Closed before the car's turn, so that the later check for a hidden person editor shows that
  // the car did not open it.
  traits->GetPersonEditor()->Close();
  Click("Cancel");
  OpenOn(car);
  Click("TraitsEditor");
  EXPECT_TRUE(traits->GetVehicleEditor()->IsShown());
  EXPECT_FALSE(traits->GetPersonEditor()->IsShown());
  traits->GetVehicleEditor()->Close();
  Click("Cancel");
}

TEST_F(ChildActivatorTest, CancelPutsBackEveryEditThatActedAtOnce) {
  EGenericObject* crate = Make(kCrate);
  ASSERT_NE(crate, nullptr);
  // Assigned before the snapshot, so Cancel has to keep this command while it takes back the
  // "Drive" added later.
  crate->AssignCommand(BLString("Pickup"), true);
  const ObjectState before = StateOf(crate);
  // The crate must have children, lights and fires, otherwise comparing those lists would prove
  // nothing.
  ASSERT_FALSE(before.children.empty());
  ASSERT_FALSE(before.lights.empty());
  ASSERT_FALSE(before.energies.empty());
  OpenOn(crate);
  ToggleFirst(activator->GetChildList(), 0);
  if (activator->GetLightsList()->GetRowCount() > 0) ToggleFirst(activator->GetLightsList(), 0);
  Burn(1);
  EXPECT_EQ(crate->mBurnStatus, 2);
  Control("Objname")->SetCaption("renamed");
  // Setting the caption alone sends nothing here. This event is what tells the dialog that the
  // name has changed.
  activator->OnEvent(XEvent::Ints(XEV_SELECT, Control("Objname"), 0, 0));
  EXPECT_EQ(std::string(crate->GetWideName().ToNarrow().Text()), "renamed");
  auto* avail = dynamic_cast<XDropList*>(Control("AvailCommands"));
  avail->Select(avail->FindItem("Drive"));
  Click("AddCommand");
  EXPECT_TRUE(crate->HasCommand(BLString("Drive")));
  // Makes sure the edits really reached the object, since otherwise the comparison after Cancel
  // would hold trivially.
  EXPECT_NE(StateOf(crate), before);
  Click("Cancel");
  EXPECT_EQ(StateOf(crate), before);
}

TEST_F(ChildActivatorTest, CancelPutsBackALightSwitchedBeforeOrAfterEachBurnStatus) {
  // The burn status's model variant switches lights too: Cancel still leaves every light, and
  // what a map save writes of them, as before.
  struct Case {
    int burn;
    bool lightFirst;
  } const cases[] = {{1, true}, {1, false}, {2, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "burn " << c.burn << (c.lightFirst ? ", light first" : ", light after"));
    // Each case gets a new crate, so nothing left by one order of edits can affect the next.
    EGenericObject* crate = Make(kCrate);
    ASSERT_NE(crate, nullptr);
    const ObjectState before = StateOf(crate);
    OpenOn(crate);
    ASSERT_GT(activator->GetLightsList()->GetRowCount(), 0);
    if (c.lightFirst) ToggleFirst(activator->GetLightsList(), 0);
    Burn(c.burn);
    if (!c.lightFirst) ToggleFirst(activator->GetLightsList(), 0);
    EXPECT_NE(StateOf(crate), before);
    Click("Cancel");
    EXPECT_EQ(StateOf(crate), before);
    // The comparison above already covers the stored lights. Checking them alone makes a failure
    // point straight at what a save would write.
    EXPECT_EQ(StateOf(crate).storedLights, before.storedLights);
  }
}

TEST_F(ChildActivatorTest, OpenedAndCancelledOnEachKindTheStoredLightStatesStay) {
  // A vehicle's lights are off by default without a stored state; Cancel stores none for them.
  for (const char16_t* file : {kCrate, u"mod:Prototypes/Vehicles/Civil/car.z4p"}) {
    SCOPED_TRACE(BLWString(file).ToNarrow().Text());
    EGenericObject* object = Make(file);
    ASSERT_NE(object, nullptr);
    // Nothing is edited between opening and Cancel, so a difference could only come from the
    // dialog itself, such as a stored state written for a light that had none.
    const ObjectState before = StateOf(object);
    OpenOn(object);
    Click("Cancel");
    EXPECT_EQ(StateOf(object), before);
  }
}

TEST_F(ChildActivatorTest, PlacementAndPhysicsWaitForOk) {
  EGenericObject* crate = Make(kCrate);
  ASSERT_NE(crate, nullptr);
  // Starts from a known value, so choosing button 2 is certain to be a change.
  crate->SetPlacement(0);
  OpenOn(crate);
  auto* placement = dynamic_cast<XRadioGroup*>(Control("Placement"));
  placement->Select(activator->GetPlacementButton(2));
  Click(placement);
  // The choice already affects the dialog, where the physics box goes inactive, but the object
  // keeps placement 0 until Ok.
  EXPECT_EQ(crate->mPlacement, 0);
  EXPECT_FALSE(Control("PhysicsStayFreezed")->IsActive());
  Click("Ok");
  EXPECT_EQ(crate->mPlacement, 2);
  EXPECT_FALSE(activator->IsShown());
  // Adding a command the object has changes nothing; up on the first stays.
  crate->RemoveAllCommands();
  crate->AssignCommand(BLString("Pickup"), true);
  OpenOn(crate);
  auto* avail = dynamic_cast<XDropList*>(Control("AvailCommands"));
  avail->Select(avail->FindItem("Pickup"));
  Click("AddCommand");
  // "Pickup" was already assigned, so the list still has one entry and not two.
  EXPECT_EQ(dynamic_cast<XListBox*>(Control("CommandList"))->GetCount(), 1);
  // Selects the row for the up and remove clicks that follow.
  dynamic_cast<XListBox*>(Control("CommandList"))->SelectByIndex(0, 0);
  Click("CommandUp");
  EXPECT_EQ(crate->CountAssignedCommands(), 1);
  Click("RemoveCommand");
  // The removal acts before Ok, and Ok then leaves it in place.
  EXPECT_FALSE(crate->HasCommand(BLString("Pickup")));
  Click("Ok");
  EXPECT_FALSE(crate->HasCommand(BLString("Pickup")));
}

TEST_F(ChildActivatorTest, ViewsOfTheSameTextureFileRenderIntoTargetsOfTheirOwn) {
  auto* bridge = dynamic_cast<BridgeEditor*>(gEditor->FindTool("bridgeedit.xml"));
  ASSERT_NE(bridge, nullptr);
  ASSERT_NE(activator->GetView(), nullptr);
  // Both views name the same texture file, which is the case where sharing one target would let
  // them draw over each other.
  EXPECT_EQ(bridge->GetView()->GetTextureFile(), activator->GetView()->GetTextureFile());
  ASSERT_NE(bridge->GetView()->GetRenderTarget(), nullptr);
  ASSERT_NE(activator->GetView()->GetRenderTarget(), nullptr);
  EXPECT_NE(bridge->GetView()->GetRenderTarget(), activator->GetView()->GetRenderTarget());
}

TEST_F(ChildActivatorTest, TerrainClassNamesAndNumbers) {
  struct Case {
    const char* name;
    int number;
  } const cases[] = {{"none", 0}, {"Car", 1},      {"Truck", 2},   {"Offroad", 3}, {"Track", 4}, {"Boat", 5},
                     {"Ship", 6}, {"Airplane", 8}, {"Diver", 7},   {"Civilian", 9}, {"Squad", 10}, {"Animal", 13},
                     {"car", 1},  {"Spaceship", 0}};
  // The lookup ignores case, as "car" gives 1, and an unknown name such as "Spaceship" gives 0,
  // the same as "none".
  for (const Case& c : cases) EXPECT_EQ(ChildActivator::TerrainClassFromName(c.name), c.number) << c.name;
  // Going from number to name does not reverse every lookup: "Diver" gives 7, yet 7 gives "none".
  // A number outside the table, such as 99, also gives "none".
  EXPECT_STREQ(ChildActivator::TerrainClassName(8), "Airplane");
  EXPECT_STREQ(ChildActivator::TerrainClassName(7), "none");  // no entry of the list
  EXPECT_STREQ(ChildActivator::TerrainClassName(99), "none");
}

}  // namespace
