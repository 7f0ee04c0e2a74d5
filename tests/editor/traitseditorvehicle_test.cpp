// The traits editor of placed vehicles: a cancelled edit (wreck, enclosed person, steppers)
// changes nothing; Ok writes flags, equipment, energy, smoke, resistance, wreck, parking and the
// paths; the steppers keep their limits; a stale enclosed person is cleared by Ok only.
#include "editor/traitseditorvehicle.h"

#include <string>

#include "editor/traitseditors.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace {

// The fixture starts the editor and places one car, but does not open it, so each test can prepare
// the car's fields before Open copies them into the controls.
class TraitsEditorVehicleTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    editor = gEditor->GetTraitsEditors()->GetVehicleEditor();
    ASSERT_NE(editor, nullptr);
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
    ASSERT_NE(prototype, nullptr);
    car = dynamic_cast<EVehicle*>(gScene->CreateObject(prototype, -1));
    ASSERT_NE(car, nullptr);
  }
  XCheckBox* Box(const char* name) const { return dynamic_cast<XCheckBox*>(editor->GetControl(name)); }
  // Sends the event to the editor without operating the control. A click and XEV_VALUE_CHANGED on
  // the same stepper stand for its small and its large step.
  bool Press(const char* name, uint32_t type = XEV_CLICK) {
    return editor->OnEvent(XEvent::Ints(type, editor->GetControl(name), 0, 0));
  }
  std::string Text(const char* name) const { return editor->GetControl(name)->GetCaption().Text(); }

  TraitsEditor_Vehicle* editor = nullptr;
  EVehicle* car = nullptr;
};

TEST_F(TraitsEditorVehicleTest, ACancelledWreckChangesNothingItsEnclosedPersonIncluded) {
  car->SetFlag(OF_PERSON_ENCLOSED);
  car->mEnclosedPerson = BLWString(u"Nobody");
  car->mEnergy = 300.0f;
  // Taken after the enclosed flag was set, so the comparison at the end covers that flag as well.
  const int32_t flags = car->mFlags;
  editor->Open(car);
  EXPECT_TRUE(Box("PersonEnclosed")->IsChecked());
  Box("Wreck")->SetChecked(true);
  Box("PersonEnclosed")->SetChecked(false);
  // A held step takes 50 off the energy on display, while the car must keep its 300 because the
  // edit is cancelled.
  Press("EnergyM", XEV_VALUE_CHANGED);
  Press("Cancel");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_FALSE(car->mDestroyed);
  EXPECT_EQ(car->mFlags, flags);
  EXPECT_EQ(car->mEnclosedPerson, BLWString(u"Nobody"));
  EXPECT_EQ(car->mEnergy, 300.0f);
}

TEST_F(TraitsEditorVehicleTest, OkWritesEveryControl) {
  car->mEnergy = 100.0f;
  car->mMaxEnergy = 1000.0f;
  car->mStandardPath = BLWString(u"no such path");
  editor->Open(car);
  auto* standard = dynamic_cast<XDropList*>(editor->GetControl("StandardPath"));
  EXPECT_STREQ(standard->GetItemTextByIndex(0), "none");
  // The stored name fits no path, so "none" is selected, and Ok then empties the name.
  EXPECT_EQ(standard->GetSelected(), standard->GetIdByIndex(0));
  Box("Shootable")->SetChecked(true);
  Box("Wreck")->SetChecked(true);
  editor->GetEquipmentBox(4)->SetChecked(true);
  editor->GetControl("ResistanceShot")->SetCaption("0.5");
  // A click adds 1 and a held step 50, so 100 becomes 101 and then 151. The maximum of 1000 set
  // above leaves room for both.
  Press("EnergyP");
  Press("EnergyP", XEV_VALUE_CHANGED);
  EXPECT_EQ(Text("EnergyValue"), " 151");
  // Typed text may go below the 0.1 at which the stepper stops, but Ok raises it to a lower limit
  // of its own, 0.01.
  editor->GetControl("SmokeD")->SetCaption("0.001");
  Press("Ok");
  EXPECT_TRUE(car->IsFlagSet(OF_SHOOTABLE));
  // This flag comes from equipment box 4, ticked above without an event: Ok reads the state of the
  // boxes itself.
  EXPECT_TRUE(car->IsFlagSet(OF_HAS_HOSE));
  EXPECT_TRUE(car->mDestroyed);
  EXPECT_FLOAT_EQ(car->mResistanceShot, 0.5f);
  EXPECT_FLOAT_EQ(car->mEnergy, 151.0f);
  EXPECT_FLOAT_EQ(car->mSmokeLevelDuration, 0.01f);
  EXPECT_TRUE(car->mStandardPath.Length() == 0);
}

TEST_F(TraitsEditorVehicleTest, SteppersKeepTheirLimits) {
  car->mEnergy = 10.0f;
  car->mMaxEnergy = 60.0f;
  car->mSmokeLevelDuration = 0.2f;
  editor->Open(car);
  // The steps follow one another. Energy: 10 less 50 stops at 0, then 1, 51, and 101 is cut to the
  // maximum of 60. Smoke: 0.2 goes to 0.1 and stays there, a held step adds 1.0 for 1.1 and a
  // click 0.1 for 1.2.
  struct Case {
    const char* button;
    uint32_t type;
    const char* field;
    const char* shown;
  } const cases[] = {
      {"EnergyM", XEV_VALUE_CHANGED, "EnergyValue", "   0"}, {"EnergyP", XEV_CLICK, "EnergyValue", "   1"},
      {"EnergyP", XEV_VALUE_CHANGED, "EnergyValue", "  51"},  {"EnergyP", XEV_VALUE_CHANGED, "EnergyValue", "  60"},
      {"SmokeM", XEV_CLICK, "SmokeD", "0.1"},                {"SmokeM", XEV_CLICK, "SmokeD", "0.1"},
      {"SmokeP", XEV_VALUE_CHANGED, "SmokeD", "1.1"},        {"SmokeP", XEV_CLICK, "SmokeD", "1.2"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Press(c.button, c.type));
    EXPECT_EQ(Text(c.field), c.shown) << c.button;
  }
  Press("Cancel");
}

TEST_F(TraitsEditorVehicleTest, AStaleEnclosedPersonIsClearedByOkOnly) {
  auto* person = dynamic_cast<EPerson*>(
      gScene->CreateObject(EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Persons/Gangster/gangster.z4p")), -1));
  ASSERT_NE(person, nullptr);
  person->SetName(BLWString(u"Ben"));
  // Being dead does not keep a person out of the list: Ben is the one entry counted below and can
  // be chosen at the end.
  person->mState = EPerson::PERSONSTATE_DEAD;
  car->SetFlag(OF_PERSON_ENCLOSED);
  car->mEnclosedPerson = BLWString(u"Gone");
  editor->Open(car);
  auto* enclosed = dynamic_cast<XDropList*>(editor->GetControl("EnclosedPerson"));
  ASSERT_EQ(enclosed->GetCount(), 1);
  // The stored name has no entry, so nothing is selected. Opening alone must not clear the name,
  // or a later Cancel could not leave the car as it was.
  EXPECT_EQ(enclosed->GetSelected(), -1);
  EXPECT_EQ(car->mEnclosedPerson, BLWString(u"Gone"));
  Press("Ok");
  EXPECT_EQ(car->mEnclosedPerson, BLWString(u""));
  // Ok without a selection empties the name but keeps the flag, because the flag follows its own
  // box, which is still ticked.
  EXPECT_TRUE(car->IsFlagSet(OF_PERSON_ENCLOSED));
  editor->Open(car);
  // The list pointer from the first opening is used again, so reopening has to refill the same
  // control and not create a new one.
  enclosed->Select(enclosed->FindItem("Ben"));
  Press("Ok");
  EXPECT_EQ(car->mEnclosedPerson, BLWString(u"Ben"));
}

}  // namespace
