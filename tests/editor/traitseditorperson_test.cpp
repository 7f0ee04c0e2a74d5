// The traits editor of placed persons: Cancel changes nothing; a role change shows that role's
// controls and defaults; Ok writes injury, life, contamination, equipment, resistances, paths,
// the gangster values and the message pool; the steppers keep their limits.
#include "editor/traitseditorperson.h"

#include <string>

#include "editor/traitseditors.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/epath.h"

namespace {

// The fixture starts the editor, takes its person editor and places one civilian in the scene. The
// person is deliberately left unopened, so a test can change its fields first and then call Open,
// which is when the controls are filled from them.
class TraitsEditorPersonTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    editor = gEditor->GetTraitsEditors()->GetPersonEditor();
    ASSERT_NE(editor, nullptr);
    person = Make(u"mod:Prototypes/Persons/Civil/civilian.z4p");
    ASSERT_NE(person, nullptr);
  }
  // Gives null both when the prototype is not found and when the created object is not a person,
  // which is why SetUp asserts on the result before any test uses it.
  static EPerson* Make(const char16_t* file) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    return prototype != nullptr ? dynamic_cast<EPerson*>(gScene->CreateObject(prototype, -1)) : nullptr;
  }
  XCheckBox* Box(const char* name) const { return dynamic_cast<XCheckBox*>(editor->GetControl(name)); }
  XDropList* List(const char* name) const { return dynamic_cast<XDropList*>(editor->GetControl(name)); }
  // Hands the event straight to the editor and returns what OnEvent answers. The control itself is
  // not operated: a box keeps its tick and a list its selection, so a test sets those first.
  bool Press(const char* name, uint32_t type = XEV_CLICK) {
    return editor->OnEvent(XEvent::Ints(type, editor->GetControl(name), 0, 0));
  }
  // The tick is flipped before the event goes out, because the editor's handler has to find the
  // new state in the box, as a real click would leave it.
  void Click(const char* name) {
    Box(name)->SetChecked(!Box(name)->IsChecked());
    Press(name);
  }
  // Selects the button without sending an event. Tests that expect the editor to react at once
  // must press the group afterwards; Ok needs no such event.
  void Pick(const char* group, int value) {
    dynamic_cast<XRadioGroup*>(editor->GetControl(group))->Select(editor->GetRadioButton(group, value));
  }
  // The caption comes back as formatted, padding included, so expected numbers carry leading
  // blanks, such as "   0" for a width of four.
  std::string Text(const char* name) const { return editor->GetControl(name)->GetCaption().Text(); }
  bool Shown(const char* name) const { return editor->GetControl(name)->IsVisible(); }

  TraitsEditor_Person* editor = nullptr;
  EPerson* person = nullptr;
};

TEST_F(TraitsEditorPersonTest, TheOwnerOpensThePersonEditorForAPerson) {
  EXPECT_TRUE(gEditor->GetTraitsEditors()->Open(person));
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetPerson(), person);
  Press("Cancel");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(editor->GetPerson(), nullptr);
}

TEST_F(TraitsEditorPersonTest, CancelAfterChangingControlsLeavesThePersonAsItWas) {
  const float health = person->mHealth;
  const int32_t flags = person->mFlags;
  const int role = person->GetRole();
  editor->Open(person);
  Click("Injured");
  Click("Atomic");
  // Unlike the two clicks before it, this tick is changed without an event, so Cancel is tried
  // with both handled and unhandled changes.
  Box("Blocked")->SetChecked(!Box("Blocked")->IsChecked());
  List("Role")->SelectByIndex(2);
  Press("Role", XEV_SELECT);
  List("Equipment")->SelectByIndex(14);
  // The role was changed with its event and the equipment without one; neither may have reached
  // the person by now, since Cancel has nothing to restore it from here but the untouched person
  // itself.
  Press("Cancel");
  EXPECT_EQ(person->mHealth, health);
  EXPECT_EQ(person->mFlags, flags);
  EXPECT_EQ(person->GetRole(), role);
  EXPECT_EQ(person->mState, int(EPerson::PERSONSTATE_NORMAL));
  EXPECT_FALSE(person->mContamination[0]);
  EXPECT_EQ(person->mEquipment, 0);
}

TEST_F(TraitsEditorPersonTest, ARoleChangeShowsItsControlsAndDefaults) {
  editor->Open(person);
  EXPECT_TRUE(Shown("Civilian"));
  EXPECT_FALSE(Shown("GangsterBehaviour"));
  EXPECT_FALSE(Shown("ShootRangeValue"));
  // The position is the row in the role list. The civilian row comes last, so its controls and its
  // different pool default are reached by a real change from another role and not just by opening
  // the editor.
  struct Case {
    int position;
    const char* shown;
    int pool;  // the message pool button selected
  } const cases[] = {{2, "GangsterBehaviour", 0}, {4, "Animal", 0}, {1, "Actionforce", 0}, {0, "Civilian", 1}};
  for (const Case& c : cases) {
    List("Role")->SelectByIndex(c.position);
    EXPECT_TRUE(Press("Role", XEV_SELECT));
    // Exactly one of the four groups may be visible, so every case also checks that the group of
    // the previous role was hidden again.
    for (const char* group : {"GangsterBehaviour", "Animal", "Actionforce", "Civilian"})
      EXPECT_EQ(Shown(group), std::string(group) == c.shown) << c.position << " " << group;
    EXPECT_EQ(Shown("ShootRangeLabel"), c.position == 2);
    EXPECT_EQ(dynamic_cast<XRadioGroup*>(editor->GetControl("MessagePool"))->GetSelected(),
              editor->GetRadioButton("MessagePool", c.pool));
  }
  // The loop ended on the civilian role, so this is again a real change, and it must select button
  // 0 as the default behaviour.
  List("Role")->SelectByIndex(2);
  Press("Role", XEV_SELECT);
  EXPECT_EQ(dynamic_cast<XRadioGroup*>(editor->GetControl("GangsterBehaviour"))->GetSelected(),
            editor->GetRadioButton("GangsterBehaviour", 0));
  // Five role changes have been handled by now, yet the person still has its old role: the editor
  // holds the choice in its controls until Ok.
  EXPECT_EQ(person->GetRole(), int(ROLE_CIVILIAN));
  Press("Cancel");
}

TEST_F(TraitsEditorPersonTest, OkWritesInjuryContaminationEquipmentAndResistances) {
  // A name that matches no path in the scene. The list falls back to "none", and Ok then replaces
  // the unknown name with an empty one.
  person->mStandardPath = BLWString(u"no such path");
  editor->Open(person);
  EXPECT_STREQ(List("StandardPath")->GetItemText(List("StandardPath")->GetSelected()), "none");
  EXPECT_FALSE(editor->GetControl("LifeValue")->IsActive());
  // Ticking the box swaps which values can be edited: health drops to 0 and its stepper is locked,
  // while the life field, locked until now, opens.
  Click("Injured");
  EXPECT_EQ(Text("HealthValue"), "   0");
  EXPECT_TRUE(editor->GetControl("LifeValue")->IsActive());
  EXPECT_FALSE(editor->GetControl("HealthP")->IsActive());
  List("InjuryReason")->SelectByIndex(2);
  editor->GetControl("LifeValue")->SetCaption("250");
  Box("Chemical")->SetChecked(true);
  List("Equipment")->SelectByIndex(14);
  editor->GetResistanceCell(2)->SetCaption("12.5");
  // A negative drain is accepted as text and raised to the lower limit when Ok stores it, so -3
  // becomes 0.
  editor->GetControl("InjuredLifeDrainValue")->SetCaption("-3");
  Press("Ok");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(person->mState, int(EPerson::PERSONSTATE_INJURED));
  EXPECT_EQ(person->mInjuryReason, 2);
  EXPECT_FLOAT_EQ(person->mLife, 250.0f);
  EXPECT_TRUE(person->mContamination[1]);
  EXPECT_EQ(person->mEquipment, int(EQUIP_MEGAPHONE));
  EXPECT_FLOAT_EQ(person->mResistance[2], 12.5f);
  EXPECT_EQ(person->mInjuredLifeDrain, 0.0f);
  EXPECT_EQ(person->mStandardPath.Length(), 0);
  EXPECT_EQ(person->mTerrain, 9);

  // A life of 0 makes the injured person dead; unchecking "Injured" revives at full life.
  editor->Open(person);
  EXPECT_TRUE(Box("Injured")->IsChecked());
  // GetSelected answers with an item id and not a row, so the expected row 14 is turned into its
  // id first. The stored megaphone bit has to lead back to the row it was chosen from.
  EXPECT_EQ(List("Equipment")->GetSelected(), List("Equipment")->GetIdByIndex(14));
  editor->GetControl("LifeValue")->SetCaption("0");
  Press("Ok");
  EXPECT_EQ(person->mState, int(EPerson::PERSONSTATE_DEAD));
  editor->Open(person);
  // A dead person also opens with "Injured" ticked, so this click removes the tick. The health
  // field then shows the maximum health, and Ok brings back the normal state.
  Click("Injured");
  EXPECT_EQ(Text("HealthValue"), BLString::Printf("%4.0f", double(person->mMaxHealth)).Text());
  Press("Ok");
  EXPECT_EQ(person->mState, int(EPerson::PERSONSTATE_NORMAL));
  EXPECT_FLOAT_EQ(person->mLife, person->mMaxLife);
}

TEST_F(TraitsEditorPersonTest, PathListsAreSortedAndMatchTheStoredNameWithoutRegardToCase) {
  // The paths are created in reverse alphabetical order, so "Alpha" in row 0 proves that the list
  // was sorted and does not merely follow creation.
  EPath* beta = gScene->CreatePath();
  EPath* alpha = gScene->CreatePath();
  ASSERT_NE(beta, nullptr);
  ASSERT_NE(alpha, nullptr);
  beta->SetName(BLWString(u"beta"));
  alpha->SetName(BLWString(u"Alpha"));
  person->mEscapePath = BLWString(u"ALPHA");
  person->mStandardPath = BLWString(u"beta");
  editor->Open(person);
  XDropList* escape = List("EscapePath");
  // Two paths and the "none" entry, which is placed after the sorted names and not sorted among
  // them.
  ASSERT_EQ(escape->GetCount(), 3);
  EXPECT_STREQ(escape->GetItemTextByIndex(0), "Alpha");
  EXPECT_STREQ(escape->GetItemTextByIndex(2), "none");
  EXPECT_STREQ(escape->GetItemText(escape->GetSelected()), "Alpha");
  List("StandardPath")->Select(List("StandardPath")->FindItem("none"));
  Press("Ok");
  // Ok writes the name of the path that was matched, so the stored "ALPHA" turns into the path's
  // own spelling, "Alpha".
  EXPECT_EQ(person->mEscapePath, BLWString(u"Alpha"));
  EXPECT_EQ(person->mStandardPath.Length(), 0);
}

TEST_F(TraitsEditorPersonTest, EquipmentShowsTheHighestBitAndNoneStoresZero) {
  // Rows are positions in the equipment list. The pistol and shears case has two bits set although
  // the list can show one entry, and the higher bit decides which.
  struct Case {
    int32_t stored;
    int position;
  } const cases[] = {{0, 0},
                     {EQUIP_FIRE_EXTINGUISHER, 7},
                     {EQUIP_MEGAPHONE, 14},
                     {EQUIP_PISTOL | EQUIP_SHEARS, 15},
                     {EQUIP_DUMMYRIFLE, 21}};
  for (const Case& c : cases) {
    person->mEquipment = c.stored;
    editor->Open(person);
    EXPECT_EQ(List("Equipment")->GetSelected(), List("Equipment")->GetIdByIndex(c.position)) << c.stored;
    Press("Cancel");
  }
  // The last case left the dummy rifle stored, because Cancel wrote nothing. Row 0 must therefore
  // clear an existing value and not just leave a zero alone.
  editor->Open(person);
  List("Equipment")->SelectByIndex(0);
  Press("Ok");
  EXPECT_EQ(person->mEquipment, 0);
}

TEST_F(TraitsEditorPersonTest, GangsterValuesAreStoredAsTypedAndTheRoleIsReplacedOnOk) {
  editor->Open(person);
  List("Role")->SelectByIndex(2);
  Press("Role", XEV_SELECT);
  Pick("GangsterBehaviour", 9);
  // Neither this range nor the frequency below is cut to an upper limit, and text that is not a
  // number, like "abc", is stored as 0.
  editor->GetControl("ShootRangeValue")->SetCaption("5000");
  editor->GetControl("ShootFreqValue")->SetCaption("123456");
  editor->GetControl("SightAngleValue")->SetCaption("abc");
  Press("Ok");
  ASSERT_EQ(person->GetRole(), int(ROLE_GANGSTER));
  // The role object is fetched after Ok because the change of role replaces it; a pointer taken
  // before would belong to the old civilian role.
  auto* gangster = dynamic_cast<PersonRoleGangster*>(person->GetRoleInfo());
  ASSERT_NE(gangster, nullptr);
  EXPECT_EQ(gangster->mBehaviour, 9);
  EXPECT_FLOAT_EQ(gangster->mShootRange, 5000.0f);
  EXPECT_EQ(gangster->mShootFrequency, 123456);
  EXPECT_EQ(gangster->mSightAngle, 0.0f);
}

TEST_F(TraitsEditorPersonTest, SteppersKeepTheirLimits) {
  person->mMaxHealth = 100.0f;
  person->mHealth = 5.0f;
  person->mInjuredLifeDrain = 0.5f;
  editor->Open(person);
  // The cases build on each other in one open editor. Health starts at 5: a held step of 10 down
  // stops at 1, a click down stays there, a held step up gives 11 and a click 12. The drain starts
  // at 0.5, stops at 0.00 and rises by 0.25 for a click.
  struct Case {
    const char* button;
    uint32_t type;
    const char* field;
    const char* shown;
  } const cases[] = {
      {"HealthM", XEV_VALUE_CHANGED, "HealthValue", "   1"},
      {"HealthM", XEV_CLICK, "HealthValue", "   1"},
      {"HealthP", XEV_VALUE_CHANGED, "HealthValue", "  11"},
      {"HealthP", XEV_CLICK, "HealthValue", "  12"},
      {"InjuredLifeDrainM", XEV_VALUE_CHANGED, "InjuredLifeDrainValue", "0.00"},
      {"InjuredLifeDrainP", XEV_CLICK, "InjuredLifeDrainValue", "0.25"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Press(c.button, c.type));
    EXPECT_EQ(Text(c.field), c.shown) << c.button;
  }
  // From 12, eight held steps reach 92 and the ninth would give 102, so it stops at the maximum of
  // 100 and the tenth changes nothing.
  for (int i = 0; i < 10; ++i) Press("HealthP", XEV_VALUE_CHANGED);
  EXPECT_EQ(Text("HealthValue"), " 100");
  Press("Cancel");
  EXPECT_EQ(person->mHealth, 5.0f);
}

TEST_F(TraitsEditorPersonTest, MessagePoolsAndACivilianBehaviourWithoutButton) {
  // The group must exist before the editor opens, so that the custom list can offer it further
  // down.
  ASSERT_NE(gScene->AddMessageGroup(BLString("Shouts")), nullptr);
  auto* civilian = dynamic_cast<PersonRoleCivilian*>(person->GetRoleInfo());
  ASSERT_NE(civilian, nullptr);
  // No button stands for this behaviour. Ok must then leave the stored value alone instead of
  // writing a default, which the check for 5 after the first Ok shows.
  civilian->mBehaviour = 5;
  editor->Open(person);
  EXPECT_FALSE(editor->GetControl("CustomPool")->IsActive());
  Pick("MessagePool", 2);
  // Pick sends no event, so the press is what makes the editor enable the custom list.
  Press("MessagePool");
  EXPECT_TRUE(editor->GetControl("CustomPool")->IsActive());
  Press("Ok");
  EXPECT_EQ(civilian->mBehaviour, 5);
  // The custom pool was selected but no group chosen in its list: the default is switched off all
  // the same, with an empty group name.
  EXPECT_FALSE(person->mUseDefaultMessageGroup);
  EXPECT_EQ(person->mMessageGroup.Length(), 0);

  editor->Open(person);
  Pick("MessagePool", 2);
  List("CustomPool")->Select(List("CustomPool")->FindItem("Shouts"));
  Pick("Civilian", 6);
  Press("Ok");
  EXPECT_EQ(person->mMessageGroup, BLString("Shouts"));
  // The pointer from before the first Ok is still read here. As the role did not change, Ok has to
  // edit the existing role object and not replace it.
  EXPECT_EQ(civilian->mBehaviour, 6);
  editor->Open(person);
  EXPECT_TRUE(editor->GetControl("CustomPool")->IsActive());
  EXPECT_EQ(dynamic_cast<XRadioGroup*>(editor->GetControl("MessagePool"))->GetSelected(),
            editor->GetRadioButton("MessagePool", 2));
  Press("Cancel");
}

}  // namespace
