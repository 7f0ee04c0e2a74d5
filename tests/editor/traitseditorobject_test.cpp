// The traits editor of placed objects other than persons and vehicles: what opens which editor,
// the flags and equipment rows written on Ok only, houses keeping their equipment, and the
// blocked person: a stale name is cleared by Ok, never by opening or Cancel.
#include "editor/traitseditorobject.h"

#include <string>

#include "editor/traitseditorperson.h"
#include "editor/traitseditors.h"
#include "editor/traitseditorvehicle.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xdroplist.h"
#include "units/eperson.h"

namespace {

// Opens placed objects through TraitsEditors, changes controls of the object editor and checks
// what reaches the object after Ok or Cancel. Each test starts its own editor in SetUp, then works
// on objects it creates in the scene. Edits go straight into the check boxes and the drop list,
// while the buttons are driven by click events, so an object changes only once Ok is clicked.
class TraitsEditorObjectTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    editors = gEditor->GetTraitsEditors();
    ASSERT_NE(editors, nullptr);
    editor = editors->GetObjectEditor();
  }
  // Gives null after a failed expectation when the prototype isn't found, so callers assert on the
  // result before using it.
  EGenericObject* Make(const char16_t* file) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    return prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  }
  // Null if the editor has no control of that name or it isn't a check box; the tests use the
  // result unchecked, so the names must match the dialog's.
  XCheckBox* Box(const char* name) const { return dynamic_cast<XCheckBox*>(editor->GetControl(name)); }
  // Delivers the click event directly to the editor, without going through the mouse. It doesn't
  // toggle a check box, so a test calls SetChecked first and then clicks to make the editor react.
  void Click(const char* name) { editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetControl(name), 0, 0)); }

  TraitsEditors* editors = nullptr;
  TraitsEditor_Object* editor = nullptr;
};

TEST_F(TraitsEditorObjectTest, EachKindOpensItsEditor) {
  EGenericObject* person = Make(u"mod:Prototypes/Persons/Gangster/gangster.z4p");
  EGenericObject* car = Make(u"mod:Prototypes/Vehicles/Civil/car.z4p");
  ASSERT_NE(person, nullptr);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(editors->Open(person));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_TRUE(editors->GetPersonEditor()->IsShown());
  editors->GetPersonEditor()->Close();
  EXPECT_TRUE(editors->Open(car));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_TRUE(editors->GetVehicleEditor()->IsShown());
  editors->GetVehicleEditor()->Close();
  // An object that is neither person nor vehicle ends up in the general object editor.
  EXPECT_TRUE(editors->Open(MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f))));
  EXPECT_TRUE(editor->IsShown());
}

TEST_F(TraitsEditorObjectTest, OkWritesFlagsAndEquipmentAndCancelNothing) {
  EGenericObject* box = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  box->mFlags = OF_USABLE | OF_LOCKED;
  const int32_t before = box->mFlags;
  ASSERT_TRUE(editors->Open(box));
  EXPECT_TRUE(Box("Usable")->IsChecked());
  // The object carries OF_LOCKED, but its box is disabled, so the flag can't be edited here and
  // has to survive Ok.
  EXPECT_FALSE(Box("Locked")->IsActive());
  EXPECT_TRUE(Box("Cutable")->IsActive());
  EXPECT_EQ(editor->GetEquipment()->GetRowCount(), 8);
  Box("Usable")->SetChecked(false);
  Box("Shootable")->SetChecked(true);
  editor->GetEquipmentBox(1)->SetChecked(true);
  editor->GetEquipmentBox(8)->SetChecked(true);
  Click("Cancel");
  EXPECT_EQ(box->mFlags, before);
  EXPECT_FALSE(editor->IsShown());

  // Cancel dropped the earlier edits, so all of them are made again before Ok.
  ASSERT_TRUE(editors->Open(box));
  Box("Usable")->SetChecked(false);
  Box("Shootable")->SetChecked(true);
  editor->GetEquipmentBox(1)->SetChecked(true);
  editor->GetEquipmentBox(8)->SetChecked(true);
  Box("Locked")->SetChecked(false);  // disabled for a plain object: not written
  Click("Ok");
  // OF_USABLE is gone and OF_SHOOTABLE is new, while OF_LOCKED stays although its box was
  // unchecked. Equipment boxes count from 1: box 1 adds 65536 (bit 16) and box 8 adds 8388608 (bit
  // 23).
  EXPECT_EQ(box->mFlags, OF_LOCKED | OF_SHOOTABLE | 65536 | 8388608);
  EXPECT_EQ(editor->GetObject(), nullptr);
}

TEST_F(TraitsEditorObjectTest, AHouseGetsOnlyTheCommonFlagsAndItsSwitches) {
  EGenericObject* house = Make(u"mod:Prototypes/Houses/Residential/house.z4p");
  ASSERT_NE(house, nullptr);
  // Both flags set here belong to parts that Ok must not write for a house: the equipment and the
  // disabled Cutable box.
  house->mFlags = OF_HAS_FIRE_EXTINGUISHER | OF_CUTABLE;
  ASSERT_TRUE(editors->Open(house));
  EXPECT_TRUE(Box("Locked")->IsActive());
  EXPECT_FALSE(Box("Cutable")->IsActive());
  Box("Locked")->SetChecked(true);
  Box("Accessible")->SetChecked(true);
  Box("Usable")->SetChecked(true);
  Box("Cutable")->SetChecked(false);
  editor->GetEquipmentBox(1)->SetChecked(false);
  Click("Ok");
  // The three checked switches are added. Unchecking Cutable and equipment box 1 has no effect, so
  // both earlier flags remain.
  EXPECT_EQ(house->mFlags, OF_HAS_FIRE_EXTINGUISHER | OF_CUTABLE | OF_LOCKED | OF_ACCESSIBLE | OF_USABLE);
}

TEST_F(TraitsEditorObjectTest, AStaleBlockedPersonIsClearedOnlyByOk) {
  auto* injured = dynamic_cast<EPerson*>(Make(u"mod:Prototypes/Persons/Gangster/gangster.z4p"));
  ASSERT_NE(injured, nullptr);
  injured->SetName(BLWString(u"Anna"));
  // The injured person is what the drop list offers as a blocked target below.
  injured->mState = EPerson::PERSONSTATE_INJURED;
  EGenericObject* box = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  box->mHasBlockedPerson = true;
  box->mBlockedPersonName = BLWString(u"Gone");
  ASSERT_TRUE(editors->Open(box));
  // The pointer is fetched once and used across all the later openings, so the editor must keep
  // the same control when it's reopened.
  auto* targets = dynamic_cast<XDropList*>(editor->GetControl("BlockedTarget"));
  ASSERT_EQ(targets->GetCount(), 1);
  EXPECT_STREQ(targets->GetItemTextByIndex(0), "Anna");
  // The stored name "Gone" matches no item, so nothing is selected, yet the object itself isn't
  // touched by opening.
  EXPECT_EQ(targets->GetSelected(), -1);
  EXPECT_TRUE(targets->IsActive());
  Click("Cancel");
  EXPECT_EQ(box->mBlockedPersonName, BLWString(u"Gone"));
  EXPECT_TRUE(box->mHasBlockedPerson);

  ASSERT_TRUE(editors->Open(box));
  Click("Ok");
  // With no selection Ok writes an empty name, but the object still counts as having a blocked
  // person.
  EXPECT_EQ(box->mBlockedPersonName, BLWString(u""));
  EXPECT_TRUE(box->mHasBlockedPerson);

  ASSERT_TRUE(editors->Open(box));
  targets->Select(targets->FindItem("Anna"));
  Click("Ok");
  EXPECT_EQ(box->mBlockedPersonName, BLWString(u"Anna"));

  ASSERT_TRUE(editors->Open(box));
  // The name stored by the previous Ok is found in the list again and preselected.
  EXPECT_EQ(targets->GetSelected(), targets->FindItem("Anna"));
  Box("IsBlocking")->SetChecked(false);
  // The event makes the editor disable the target list to match the cleared box.
  Click("IsBlocking");
  EXPECT_FALSE(targets->IsActive());
  Click("Ok");
  // Ok with the box cleared resets the flag and also drops the stored name "Anna".
  EXPECT_FALSE(box->mHasBlockedPerson);
  EXPECT_EQ(box->mBlockedPersonName, BLWString(u""));
}

}  // namespace
