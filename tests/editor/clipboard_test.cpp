// The clipboard: copies of the selected objects pasted around the floor point under the screen
// centre, with their commands, burn state and model variant, and the own settings of vehicles
// and persons.
#include <string>
#include <vector>

#include "editor/clipboard.h"
#include "tests/editor/editorfixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/efireobject.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

namespace {

// Two commands the link knows by name; the objects hold their addresses.
char gCommands[2];
// Index i pairs with gCommands[i] in both directions of the lookup, so the names and the addresses
// have to stay in step.
const char* const kCommandNames[2] = {"Extinguish", "Move"};

// Runs the clipboard against a started editor with the default map loaded. The scene's command
// lookups are replaced by a two-entry table, so a copied command can be followed from object to
// entry name and back to an object.
class ClipboardTest : public EditorTest {
 protected:
  // The link callbacks are set before StartEditor and LoadMap, so that objects made from then on
  // meet the two known commands. The early return is needed because a failed ASSERT in the base
  // SetUp leaves only that function, not this one.
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    SceneLink& link = GetSceneLink();
    // The returned pointer is the address of a single char cast to GameCommand. It serves as an
    // identity to compare and must not be dereferenced. The match is case sensitive, and an
    // unknown name gives null.
    link.findCommand = [](const char* name) -> GameCommand* {
      for (int i = 0; i < 2; ++i)
        if (std::string(name) == kCommandNames[i]) return reinterpret_cast<GameCommand*>(&gCommands[i]);
      return nullptr;
    };
    // The inverse of findCommand: it compares addresses only and gives null for a pointer outside
    // gCommands.
    link.commandName = [](const GameCommand* command) -> const char* {
      for (int i = 0; i < 2; ++i)
        if (command == reinterpret_cast<const GameCommand*>(&gCommands[i])) return kCommandNames[i];
      return nullptr;
    };
    link.commandGroup = [](const GameCommand*) { return 0; };
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  // A missing prototype is reported with EXPECT, since ASSERT cannot be used in a function that
  // returns a value. The result may then be null, so callers check it; dynamic_cast passes the
  // null through to their ASSERT_NE.
  EGenericObject* Make(const char16_t* file, const VisVector_cl& position) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(file));
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object != nullptr) object->SetPosition(position);
    return object;
  }
  // Keeps the order of the selection list, which the layout test relies on when it matches copy i
  // with original i.
  std::vector<EGenericObject*> Selected() const {
    std::vector<EGenericObject*> out;
    for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) out.push_back(n->value);
    return out;
  }
  std::vector<std::string> UndoNames() const {
    std::vector<std::string> names;
    for (const BLString& name : gEditor->GetUndoHistory().GetNames()) names.emplace_back(name.Text());
    return names;
  }
};

// The centre is the mean of the positions: x (100+300+200)/3 = 200 and y (0+0+300)/3 = 100. The
// copies therefore belong at floor + (-100, -100), (100, -100) and (0, 200).
TEST_F(ClipboardTest, TwoPastesOfThreeObjectsKeepTheirLayoutAroundTheFloorPoint) {
  EGenericObject* a = MakeBox(VisVector_cl(100.0f, 0.0f, 0.0f));
  EGenericObject* b = MakeBox(VisVector_cl(300.0f, 0.0f, 0.0f));
  EGenericObject* c = MakeBox(VisVector_cl(200.0f, 300.0f, 0.0f));
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  c->SetPlacement(0);
  c->SetHeight(250.0f);
  c->SetPosition(VisVector_cl(200.0f, 300.0f, 250.0f));
  // The selection order a, b, c is the order in which the copies are expected back.
  for (EGenericObject* object : {a, b, c}) gScene->Select(object);
  Clipboard* clipboard = gEditor->GetClipboard();
  clipboard->Copy();
  ASSERT_EQ(clipboard->GetEntries().size(), 3u);
  const int before = ObjectCount();
  VisVector_cl floor(0.0f, 0.0f, 0.0f);
  PickFloorPoint(float(XGUI::GetScreenWidth()) / 2.0f, float(XGUI::GetScreenHeight()) / 2.0f, floor);
  const VisVector_cl centre = (a->mPosition + b->mPosition + c->mPosition) * (1.0f / 3.0f);
  // The second round pastes the same entries without a new Copy. Its targets are again computed
  // from the originals, so an offset that added up from paste to paste would fail here.
  for (int paste = 0; paste < 2; ++paste) {
    SCOPED_TRACE(paste);
    EXPECT_EQ(clipboard->Paste(), 3);
    // Exactly three selected objects means that the paste dropped the earlier selection: the
    // originals in the first round, the first copies in the second.
    const std::vector<EGenericObject*> made = Selected();
    ASSERT_EQ(made.size(), 3u);
    const EGenericObject* originals[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(made[size_t(i)], originals[i]);
      const VisVector_cl want = originals[i]->mPosition - centre + floor;
      EXPECT_NEAR(made[size_t(i)]->mPosition.x, want.x, 0.01f);
      EXPECT_NEAR(made[size_t(i)]->mPosition.y, want.y, 0.01f);
    }
    // The x and y rule does not apply to this height. Moved like them it would be 250 - 83.33 plus
    // the floor's z.
    EXPECT_FLOAT_EQ(made[2]->mPosition.z, 250.0f) << "placement 0 keeps its own height";
  }
  EXPECT_EQ(ObjectCount(), before + 6);
  EXPECT_EQ(clipboard->GetEntries().size(), 3u);
  // Pasting must leave the originals where they were; the expected positions above are read from
  // them as well.
  EXPECT_FLOAT_EQ(a->mPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(c->mPosition.z, 250.0f);
  // Each paste leaves two undo entries, one for the dropped selection and one for the new objects.
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Deselect:", "Paste Objects", "Deselect:", "Paste Objects"}));
}

// Copy is never called here, so there are no entries. Paste returns 0 and adds no object, yet it
// still clears the selection and leaves the same two undo entries as a full paste.
TEST_F(ClipboardTest, AnEmptyClipboardDeselectsAndRecordsAnEmptyPaste) {
  gScene->Select(MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f)));
  const int before = ObjectCount();
  EXPECT_EQ(gEditor->GetClipboard()->Paste(), 0);
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0);
  EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Deselect:", "Paste Objects"}));
}

// A copy is a new object of the same prototype, so it could start with that prototype's commands.
// The count of exactly 1 on the copy shows that the entry's list replaces them instead of being
// added.
TEST_F(ClipboardTest, CommandsReplaceThePrototypesOwnAndFlagsCarryOver) {
  EGenericObject* box = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  ASSERT_NE(box, nullptr);
  box->RemoveAllCommands();
  // The name has to be one from kCommandNames, as the fixture's link resolves no other.
  box->AssignCommand("Move", true);
  box->SetCommandable(true);
  box->mStartFrozen = false;
  box->mWaitingPointCreation = true;
  box->SetName(BLWString(u"copied"));
  gScene->Select(box);
  gEditor->GetClipboard()->Copy();
  // The entry holds command names, not pointers. The reference goes into the clipboard's own list
  // and is read before Paste runs.
  const ClipboardEntry& entry = gEditor->GetClipboard()->GetEntries().at(0);
  EXPECT_EQ(entry.commands, std::vector<BLString>{BLString("Move")});
  gEditor->GetClipboard()->Paste();
  ASSERT_EQ(Selected().size(), 1u);
  EGenericObject* copy = Selected()[0];
  EXPECT_TRUE(copy->HasCommand("Move"));
  EXPECT_EQ(copy->CountAssignedCommands(), 1);
  EXPECT_TRUE(copy->GetCommandableFlag());
  EXPECT_FALSE(copy->mStartFrozen);
  EXPECT_TRUE(copy->mWaitingPointCreation);
  EXPECT_EQ(copy->mName, BLWString(u"copied"));
}

// The two paths get different names, so a copy that swapped or repeated one would be noticed.
TEST_F(ClipboardTest, AVehiclesOwnSettingsArePasted) {
  auto* car = dynamic_cast<EVehicle*>(Make(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(0.0f, 0.0f, 0.0f)));
  ASSERT_NE(car, nullptr);
  car->SetParking(true);
  car->mEnergy = 123.0f;
  car->mStandardPath = BLWString(u"road1");
  car->mSecondPath = BLWString(u"road2");
  car->mResistanceShot = 0.75f;
  gScene->Select(car);
  gEditor->GetClipboard()->Copy();
  gEditor->GetClipboard()->Paste();
  ASSERT_EQ(Selected().size(), 1u);
  auto* copy = dynamic_cast<EVehicle*>(Selected()[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, car);
  EXPECT_TRUE(copy->IsParking());
  EXPECT_FLOAT_EQ(copy->mEnergy, 123.0f);
  EXPECT_EQ(copy->mStandardPath, BLWString(u"road1"));
  EXPECT_EQ(copy->mSecondPath, BLWString(u"road2"));
  EXPECT_FLOAT_EQ(copy->mResistanceShot, 0.75f);
}

// The three rates are treated alike: a negative one arrives as 0 (-3 and -1 here), a positive one
// unchanged (4).
TEST_F(ClipboardTest, APersonsOwnSettingsAndRoleArePastedWithNegativeRatesAtZero) {
  auto* gangster =
      dynamic_cast<EPerson*>(Make(u"mod:Prototypes/Persons/Gangster/gangster.z4p", VisVector_cl(0.0f, 0.0f, 0.0f)));
  ASSERT_NE(gangster, nullptr);
  // The role has to be set first, because the cast below expects GetRoleInfo to give a
  // PersonRoleGangster.
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = dynamic_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  ASSERT_NE(role, nullptr);
  role->mShootRange = 42.0f;
  role->mWarningRange = 7.0f;
  role->mFleeing = true;
  gangster->mLife = 500.0f;
  gangster->mHealth = 400.0f;
  // Only index 1 is set, so the checks of both 0 and 1 on the copy catch a shifted or smeared
  // array.
  gangster->mContamination[1] = true;
  gangster->mInjuredLifeDrain = -3.0f;
  gangster->mContaminationDamage = 4.0f;
  gangster->mMedicalLifeGain = -1.0f;
  gangster->mStandardPath = BLWString(u"walk");
  gangster->mEscapePath = BLWString(u"escape");
  gScene->Select(gangster);
  gEditor->GetClipboard()->Copy();
  gEditor->GetClipboard()->Paste();
  ASSERT_EQ(Selected().size(), 1u);
  auto* copy = dynamic_cast<EPerson*>(Selected()[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, gangster);
  EXPECT_FLOAT_EQ(copy->mLife, 500.0f);
  EXPECT_FLOAT_EQ(copy->mHealth, 400.0f);
  EXPECT_FALSE(copy->mContamination[0]);
  EXPECT_TRUE(copy->mContamination[1]);
  EXPECT_FLOAT_EQ(copy->mInjuredLifeDrain, 0.0f);
  EXPECT_FLOAT_EQ(copy->mContaminationDamage, 4.0f);
  EXPECT_FLOAT_EQ(copy->mMedicalLifeGain, 0.0f);
  EXPECT_EQ(copy->mStandardPath, BLWString(u"walk"));
  EXPECT_EQ(copy->mEscapePath, BLWString(u"escape"));
  auto* copiedRole = dynamic_cast<PersonRoleGangster*>(copy->GetRoleInfo());
  ASSERT_NE(copiedRole, nullptr);
  // The copy needs a role object of its own; with a shared one, editing the copy would change the
  // original.
  EXPECT_NE(copiedRole, role);
  EXPECT_FLOAT_EQ(copiedRole->mShootRange, 42.0f);
  EXPECT_FLOAT_EQ(copiedRole->mWarningRange, 7.0f);
  EXPECT_TRUE(copiedRole->mFleeing);
}

TEST_F(ClipboardTest, TheModelVariantSetsTheSootOfEveryFireAndABurningCopyBurns) {
  // The box gains a second fire child for this test (the prototype manager goes with the test).
  BoxPrototype()->AddFireChild(
      new PrototypeFireChild(BLWString(u"fire"), VisVector_cl(0, 0, 50), 20, 60, BLString("Wood")));
  // Made after AddFireChild, since the fires are created with the object: one from the fixture's
  // prototype and one added above.
  EGenericObject* box = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->mFireChildren.GetCount(), 2);
  ClipboardEntry entry = Clipboard::Describe(*box);
  EXPECT_FALSE(entry.burning);
  // One burning fire out of two is enough for the whole entry to count as burning.
  box->mFireChildren[0]->Burn();
  EXPECT_TRUE(Clipboard::Describe(*box).burning);
  // Variant 2 gives 0.5, variant 4 gives 1 and variant 3 gives 0. Variant 1 leaves the value
  // alone, which on a new box also reads 0.
  const struct {
    int variant;
    bool burning;
    float soot;  // -1: untouched
  } cases[] = {{1, false, -1.0f}, {2, false, 0.5f}, {4, false, 1.0f}, {3, false, 0.0f}, {1, true, 0.0f}};
  for (const auto& c : cases) {
    // Shows the case as one number: variant 4 not burning is 40, variant 1 burning is 11.
    SCOPED_TRACE(c.variant * 10 + (c.burning ? 1 : 0));
    // A new box for each case keeps soot and flames of the previous one out of the result.
    EGenericObject* target = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
    ASSERT_NE(target, nullptr);
    entry.modelVariant = c.variant;
    entry.burning = c.burning;
    Clipboard::Apply(entry, *target, VisVector_cl(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(target->mFireChildren.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
      EFireObject* fire = target->mFireChildren[i];
      EXPECT_FLOAT_EQ(fire->mSmutTarget, c.soot < 0.0f ? 0.0f : c.soot) << "fire " << i;
      EXPECT_EQ(fire->mBurning, c.burning) << "fire " << i;
    }
  }
}

}  // namespace
