// The prototype traits editor: its bit and enable tables, the controls by type, the steppers,
// the person, vehicle, object and open-house commits, and what Open and Cancel leave alone.
#include "editor/prototraitseditor.h"

#include <string>

#include "editor/protoobjeditor.h"
#include "editor/prototypesdialog.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/eprototypedoor.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

namespace {

TEST(ProtoTraitsTables, UsabilityRowsStandForTheirFlagBits) {
  // The rows count from 1, so row r is compared with entry r - 1. UseBit returns a bit position
  // and not a mask, so the loop shifts 1 by it first: for row 3 it must return 14 to match 1 <<
  // 14.
  const int32_t flags[ProtoTraitsEditor::kUseRows] = {
      OF_USABLE,         OF_SHOOTABLE,     1 << 14,         OF_CUTABLE,        OF_COOLABLE,
      OF_ACCESSIBLE,     OF_LOCKED,        OF_USABLE_WITH_MEGAPHONE, OF_TRANSPORTABLE, OF_RECOVERABLE,
      OF_CARRYABLE_BY_BULLDOZER, OF_BULLDOZABLE, OF_FLOTSAM, OF_PULLABLE};
  for (int row = 1; row <= ProtoTraitsEditor::kUseRows; ++row)
    EXPECT_EQ(1 << ProtoTraitsEditor::UseBit(row), flags[row - 1]) << row;
  // Numbers just outside the table, 0 below it and 15 past the fourteen masks above, give -1 and
  // not a bit. A caller has to test for that before shifting, since a shift by -1 is undefined in
  // C++.
  EXPECT_EQ(ProtoTraitsEditor::UseBit(0), -1);
  EXPECT_EQ(ProtoTraitsEditor::UseBit(15), -1);
}

TEST(ProtoTraitsTables, EachKindEditsItsRows) {
  // One category with the rows that may be edited for it. An empty list, as for persons, means
  // that no row is editable.
  struct Case {
    int category;
    std::vector<int> rows;
  } const cases[] = {{Prototype::kObjects, {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
                     {Prototype::kVehicleParts, {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
                     {Prototype::kPersons, {}},
                     {Prototype::kHouses, {1, 5, 6, 7, 8}},
                     {Prototype::kOpenHouses, {1, 5, 6, 7, 8}},
                     {Prototype::kVehicles, {1, 2, 5, 9, 10}}};
  for (const Case& c : cases)
    for (int row = 1; row <= ProtoTraitsEditor::kUseRows; ++row) {
      // The test works in both directions: a row missing from the list must be reported as not
      // editable. For houses, row 5 is listed and must give true, while row 2 is not and must give
      // false.
      const bool listed = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      EXPECT_EQ(ProtoTraitsEditor::UseRowEditable(ProtoTraitsEditor::KindOf(c.category), row), listed)
          << c.category << " " << row;
    }
  // The vehicle type list shows this entry as "Driver Car", so the lookup has to accept it in
  // lower case too. A name that is not a type gives -1.
  EXPECT_EQ(ProtoTraitsEditor::VehicleTypeNumber("driver car"), ProtoTraitsEditor::kDriverCar);
  EXPECT_EQ(ProtoTraitsEditor::VehicleTypeNumber("Ambulance TransEvac"), 400);
  EXPECT_EQ(ProtoTraitsEditor::VehicleTypeNumber("Zeppelin"), -1);
}

class ProtoTraitsEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so a failed base SetUp comes
    // back here as if it had worked. Without this check the editor would be started on a fixture
    // that is only partly set up.
    if (HasFatalFailure()) return;
    StartEditor();
    auto* prototypes = dynamic_cast<PrototypesDialog*>(gEditor->FindTool("prototypes.xml"));
    ASSERT_NE(prototypes, nullptr);
    editor = prototypes->GetObjectEditor()->GetTraitsEditor();
    ASSERT_NE(editor, nullptr);
  }
  // A fatal assertion needs a function returning void, so a missing prototype is only recorded
  // here and null is returned. The tests therefore assert on the pointer, after their cast, before
  // they use it.
  Prototype* Get(const char16_t* file) {
    Prototype* p = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(p, nullptr);
    return p;
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  std::string Text(const char* name) const { return Control(name)->GetCaption().Text(); }
  // The event goes straight to the editor and does not pass through the control, so clicking a
  // checkbox this way does not flip it. A test sets the box first and clicks afterwards. The
  // result is what the editor's OnEvent returned.
  bool Click(const char* name) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, Control(name), 0, 0)); }
  XDropList* List(const char* name) const { return dynamic_cast<XDropList*>(Control(name)); }
  std::string Selected(const char* name) const {
    const char* text = List(name)->GetItemText(List(name)->GetSelected());
    // The item text can be null, and building a std::string from a null pointer is undefined, so
    // that case becomes an empty string.
    return text != nullptr ? text : "";
  }

  ProtoTraitsEditor* editor = nullptr;
};

TEST_F(ProtoTraitsEditorTest, APersonShowsNoUsabilityNoDirtSpotAndAFixedFireResistance) {
  auto* person = dynamic_cast<PrototypePerson*>(Get(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
  ASSERT_NE(person, nullptr);
  editor->Open(person);
  EXPECT_TRUE(editor->IsShown());
  for (int row = 1; row <= ProtoTraitsEditor::kUseRows; ++row) EXPECT_FALSE(editor->GetUseBox(row)->IsActive()) << row;
  EXPECT_FALSE(Control("DirtSpot")->IsVisible());
  EXPECT_TRUE(Control("Resistance")->IsVisible());
  // Resistance boxes also count from 1. For a person the first is shown but locked, while the
  // second stays editable.
  EXPECT_FALSE(editor->GetResistanceBox(1)->IsActive());
  EXPECT_TRUE(editor->GetResistanceBox(2)->IsActive());
  EXPECT_TRUE(Control("PersonRole")->IsVisible());
  EXPECT_FALSE(Control("CarMaterial")->IsVisible());
  EXPECT_FALSE(Control("Passengers")->IsVisible());
  Click("Cancel");
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(ProtoTraitsEditorTest, ASquadPersonOfTypeZeroShowsFireFighterAndOkStoresTheSquadTerrain) {
  auto* person = dynamic_cast<PrototypePerson*>(Get(u"mod:Prototypes/Persons/Civil/civilian.z4p"));
  ASSERT_NE(person, nullptr);
  // Role 2 is what brings up the squad type group. Type 0 matches none of its choices, so Open
  // falls back to "Fire Fighter", and Ok then stores that choice as 1 although nobody clicked it.
  person->mRole = 2;
  person->mSquadType = 0;
  person->mResistance[3] = 0.5f;
  editor->Open(person);
  EXPECT_TRUE(Control("SquadType")->IsVisible());
  auto* squad = dynamic_cast<XRadioGroup*>(Control("SquadType"));
  ASSERT_NE(squad->GetSelected(), nullptr);
  EXPECT_EQ(std::string(squad->GetSelected()->GetCaption().Text()), "Fire Fighter");
  EXPECT_EQ(std::string(editor->GetResistanceBox(3)->GetCaption().Text()), "0.5");
  editor->GetResistanceBox(3)->SetCaption("0.75");
  Click("Ok");
  EXPECT_EQ(person->mSquadType, 1);
  // The terrain class is not entered in the dialog. Ok derives it from the role: 10 for the squad
  // role here, 9 for the animal role further down.
  EXPECT_EQ(person->mTerrainClass, 10);
  EXPECT_FLOAT_EQ(person->mResistance[3], 0.75f);
  // Another role: the civilian terrain; the role list's selection event shows the animal list.
  editor->Open(person);
  // The role is stored as list index plus one, so index 4 becomes role 5. The animal role has no
  // such offset: index 3 is stored as 3.
  List("PersonRole")->SelectByIndex(4);
  editor->OnEvent(XEvent::Ints(XEV_SELECT, List("PersonRole"), List("PersonRole")->GetSelected(), 0));
  EXPECT_TRUE(Control("AnimalRole")->IsVisible());
  EXPECT_FALSE(Control("SquadType")->IsVisible());
  List("AnimalRole")->SelectByIndex(3);
  Click("Ok");
  EXPECT_EQ(person->mRole, 5);
  EXPECT_EQ(person->mAnimalRole, 3);
  EXPECT_EQ(person->mTerrainClass, 9);
}

TEST_F(ProtoTraitsEditorTest, SteppersStayInTheirRanges) {
  auto* vehicle = dynamic_cast<PrototypeVehicle*>(Get(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  ASSERT_NE(vehicle, nullptr);
  vehicle->mSmokeLevelDuration = 1.0f;
  vehicle->mNumPassengers = 9;
  vehicle->mNumTransports = 1;
  editor->Open(vehicle);
  EXPECT_TRUE(Control("Passengers")->IsVisible());
  // Each click takes off 0.1, so nine clicks bring 1.0 down to 0.1, the lower limit. The next
  // click must change nothing.
  for (int i = 0; i < 9; ++i) Click("SmokeM");
  EXPECT_EQ(Text("SmokeD"), "0.1");
  // The value reached is kept for the comparison instead of the literal 0.1, because repeated
  // float steps may end slightly beside it.
  const float lowest = editor->GetSmokeDuration();
  Click("SmokeM");
  EXPECT_FLOAT_EQ(editor->GetSmokeDuration(), lowest);
  // About 99 steps lead from 0.1 to 10, so 200 clicks surely run into the upper limit. The bounds
  // below leave room for the rounding error the steps add up.
  for (int i = 0; i < 200; ++i) Click("SmokeP");
  EXPECT_GE(editor->GetSmokeDuration(), 9.95f);
  EXPECT_LT(editor->GetSmokeDuration(), 10.1f);
  // Without a limit, 9 plus five clicks would give 14; the count stops at 10. In the same way 1
  // minus five clicks would give -4 and stops at 0.
  for (int i = 0; i < 5; ++i) Click("PassengersP");
  EXPECT_EQ(editor->GetPassengers(), 10);
  EXPECT_EQ(Text("Passengers"), "10");
  for (int i = 0; i < 5; ++i) Click("TransportsM");
  EXPECT_EQ(editor->GetTransports(), 0);
  Click("Ok");
  EXPECT_EQ(vehicle->mNumPassengers, 10);
  EXPECT_EQ(vehicle->mNumTransports, 0);
}

TEST_F(ProtoTraitsEditorTest, AVehicleCommitsItsTypeEquipmentDriverAndKeepsAnEmptyWreck) {
  auto* vehicle = dynamic_cast<PrototypeVehicle*>(Get(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  ASSERT_NE(vehicle, nullptr);
  const BLWString wreck = vehicle->mWreck;
  vehicle->mTaskType = 27;
  editor->Open(vehicle);
  EXPECT_TRUE(Control("Driver")->IsActive());
  EXPECT_EQ(Selected("VehicleType"), "Driver Car");
  // Another type switches the driver list off.
  auto* types = List("VehicleType");
  types->Select(types->FindItem("Taxi"));
  editor->OnEvent(XEvent::Ints(XEV_SELECT, types, types->GetSelected(), 0));
  EXPECT_FALSE(Control("Driver")->IsActive());
  editor->GetEquipmentBox(4)->SetChecked(true);
  editor->GetUseBox(2)->SetChecked(true);
  // Empty input is treated in two ways. An empty wreck file name keeps the wreck the vehicle had,
  // while a driver list with nothing selected clears the driver.
  Control("ProtoFile")->SetCaption("");
  Control("ResistanceShot")->SetCaption("2.5");
  List("Driver")->Select(-1);
  Click("Ok");
  EXPECT_EQ(vehicle->mTaskType, 25);
  EXPECT_NE(vehicle->mFlags & OF_HAS_HOSE, 0);
  EXPECT_NE(vehicle->mFlags & OF_SHOOTABLE, 0);
  EXPECT_EQ(vehicle->mWreck, wreck);
  EXPECT_TRUE(vehicle->mDriver.IsEmpty());
  EXPECT_FLOAT_EQ(vehicle->mResistanceShot, 2.5f);
}

TEST_F(ProtoTraitsEditorTest, OkClearsHiddenAndStoresTheEmitterAndDirtSpot) {
  Prototype* box = BoxPrototype();
  box->mFlags |= OF_HIDDEN;
  box->mDirtSpot = true;
  // This texture is not among the list's entries, so the list shows oil01.dds instead. The
  // replacement stays in the control until Ok, which then writes it even though the user did not
  // touch the list.
  box->mDirtSpotTexture = BLWString(u"gone.dds");
  // The snapshot is taken after the changes above, so a difference later on can only come from the
  // editor.
  const std::u16string before = SerialisedPrototype(*box);
  editor->Open(box);
  EXPECT_TRUE(Control("DirtSpotTexture")->IsVisible());
  EXPECT_EQ(Selected("DirtSpotTexture"), "oil01.dds");
  // Opening writes nothing, and Cancel leaves the prototype as it was.
  EXPECT_EQ(SerialisedPrototype(*box), before);
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*box), before);
  editor->Open(box);
  List("Emitter")->Select(List("Emitter")->FindItem("none"));
  Click("Ok");
  EXPECT_EQ(box->mFlags & OF_HIDDEN, 0);
  EXPECT_TRUE(box->mExplosionEmitter.IsEmpty());
  EXPECT_EQ(box->mDirtSpotTexture, BLWString(u"oil01.dds"));
  editor->Open(box);
  // The list shows bare names. Ok turns "fire01" into the full path mod:/Emitter/fire01.xml, and
  // "none" into an empty string.
  List("Emitter")->Select(List("Emitter")->FindItem("fire01"));
  dynamic_cast<XCheckBox*>(Control("DirtSpot"))->SetChecked(false);
  // The editor reads the box's state when the click arrives, so the box is unticked first. False
  // is the expected answer here, although the click does switch the texture list off.
  EXPECT_FALSE(Click("DirtSpot"));
  EXPECT_FALSE(Control("DirtSpotTexture")->IsActive());
  Click("Ok");
  EXPECT_EQ(box->mExplosionEmitter, BLWString(u"mod:/Emitter/fire01.xml"));
  EXPECT_FALSE(box->mDirtSpot);
  EXPECT_TRUE(box->mDirtSpotTexture.IsEmpty());
}

TEST_F(ProtoTraitsEditorTest, LockedOpenHousesLockTheirEntranceDoorsOnly) {
  auto* house = dynamic_cast<PrototypeOpenHouse*>(Get(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p"));
  ASSERT_NE(house, nullptr);
  std::vector<EPrototypeDoor*> entrances, others;
  for (int i = 0; i < house->mDoors.GetCount(); ++i)
    if (auto* door = dynamic_cast<EPrototypeDoor*>(house->mDoors[i])) (door->mEntrance ? entrances : others).push_back(door);
  // Both groups must have a door, or the loops and the check on others[0] would have nothing to
  // prove.
  ASSERT_FALSE(entrances.empty());
  ASSERT_FALSE(others.empty());
  // 16 differs from both values the editor writes to entrance doors, 17 for locked and 0 for
  // unlocked, so a stray write to this door would show.
  others[0]->mActionType = 16;
  editor->Open(house);
  editor->GetUseBox(7)->SetChecked(true);
  Click("Ok");
  for (EPrototypeDoor* door : entrances) EXPECT_EQ(door->mActionType, 17);
  EXPECT_EQ(others[0]->mActionType, 16);
  editor->Open(house);
  EXPECT_TRUE(editor->GetUseBox(7)->IsChecked());
  editor->GetUseBox(7)->SetChecked(false);
  Click("Ok");
  for (EPrototypeDoor* door : entrances) EXPECT_EQ(door->mActionType, 0);
  EXPECT_EQ(others[0]->mActionType, 16);
}

}  // namespace

namespace {

TEST_F(ProtoTraitsEditorTest, TheWreckComesFromTheFileRequester) {
  auto* vehicle = dynamic_cast<PrototypeVehicle*>(Get(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  ASSERT_NE(vehicle, nullptr);
  editor->Open(vehicle);
  // Emptying the field first makes sure that the name found in it later came from the requester
  // and was not there before.
  Control("ProtoFile")->SetCaption("");
  EXPECT_TRUE(Click("Browse"));
  ASSERT_TRUE(requester->IsOpen());
  AnswerFile("mod:Prototypes/Vehicles/Civil/taxi.z4p");
  EXPECT_EQ(Text("ProtoFile"), "mod:Prototypes/Vehicles/Civil/taxi.z4p");
  Click("Ok");
  EXPECT_EQ(vehicle->mWreck, BLWString(u"mod:Prototypes/Vehicles/Civil/taxi.z4p"));
}

}  // namespace
