// The selections of the player slots (the game's checks, the mission's veto,
// the editor's undoable deselection, a client's change on the host), the
// numbered groups and the voice numbers of the unit vehicles.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/worldfixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/deselectcommand.h"
#include "world/ebridgeinstallpoint.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/object.h"

namespace {

// The hooks set in SetUp capture nothing, so they reach the tests through these globals: some
// record what the scene sent, others are switches a test flips before a call. SetUp resets all of
// them, so no test sees another's values.
std::vector<EGenericObject*> gReplies;
std::vector<int> gSent;
bool gVeto = false;
// Owned here: the pushed command is held until a newer one replaces it or TearDown deletes it.
// That is why SetUp may simply set it to null.
DeselectCommand* gUndo = nullptr;
bool gFreeplay = false;
int gFreeplayKind = 0;

// Gives each test a fresh scene whose outside calls end in the globals above. The game mode is
// left to the test, since the same call answers differently in play, in the editor and on a
// client.
class SceneSelectionTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
    gReplies.clear();
    gSent.clear();
    gVeto = false;
    gUndo = nullptr;
    gFreeplay = false;
    gFreeplayKind = 0;
    SceneLink& link = GetSceneLink();
    link.playSelectReply = [](EGenericObject* object) { gReplies.push_back(object); };
    link.hasMission = [] { return true; };
    // hasMission answers true, so this veto hook counts; with gVeto false it lets units through.
    link.missionUnitSelected = [](EGenericObject*) { return !gVeto; };
    // The ids are copied, so a test can compare them after the call without relying on the
    // caller's array.
    link.queueSelectionForServer = [](const int* ids, int count) { gSent.assign(ids, ids + count); };
    // Takes over ownership of the command. The cast is unchecked and holds only while the commands
    // pushed in these tests are DeselectCommands; another kind of undo step would need its own
    // handling here.
    link.editorPushUndo = [](UndoCommand* base) {
      auto* command = static_cast<DeselectCommand*>(base);
      delete gUndo;
      gUndo = command;
    };
    link.isFreeplay = [] { return gFreeplay; };
    link.freeplayKind = [] { return gFreeplayKind; };
  }
  void TearDown() override {
    delete gUndo;
    gUndo = nullptr;
    WorldFixture::TearDown();
  }
  // Makes a vehicle that passes the selection checks; a test then spoils one property to see it
  // refused. Type 8 is an ordinary unit here, type 0 a civil car.
  EVehicle* Unit(int type = 8) {
    auto* vehicle = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false));
    // The type is set outside the game, so that the tests hand out the
    // voice numbers themselves.
    const int mode = FakeGame::Mode();
    FakeGame::Mode() = -1;
    vehicle->SetVehicleRole(type);
    // The caller's mode comes back, so a test may set its mode once and call this at any point
    // afterwards.
    FakeGame::Mode() = mode;
    vehicle->mSelectable = true;
    vehicle->SetCommandable(true);
    return vehicle;
  }
  EPerson* Squad() {
    auto* person = static_cast<EPerson*>(gScene->AddActor(new EPerson(), false));
    person->SetRole(ROLE_SQUAD, false);
    person->mSelectable = true;
    return person;
  }
  // Copies the slot's list from its head, so comparisons with the result check the order of
  // selection as well as the members.
  static std::vector<EGenericObject*> Selection(int slot) {
    std::vector<EGenericObject*> out;
    for (auto* n = gScene->GetSelectionOf(slot).GetHead(); n != nullptr; n = n->next) out.push_back(n->value);
    return out;
  }
};

TEST_F(SceneSelectionTest, TheGameSelectsOnlyUsableUnitsAndTheEditorAnything) {
  FakeGame::Mode() = 0;
  EVehicle* unit = Unit();
  EVehicle* wreck = Unit();
  wreck->mDestroyed = true;
  EVehicle* hidden = Unit();
  hidden->SetFlag(OF_HIDDEN);
  EVehicle* blocked = Unit();
  blocked->SetFlag(OF_BLOCKED);
  EVehicle* locked = Unit();
  locked->mSelectable = false;
  // House and box are marked selectable, so their refusal comes from what they are and not from
  // the flag that stops the locked vehicle.
  auto* house = static_cast<EGenericObject*>(gScene->AddActor(new House(), false));
  house->mSelectable = true;
  auto* box = static_cast<EGenericObject*>(gScene->AddActor(new Object(), false));
  box->mSelectable = true;
  // A braced list in a range-for needs one common element type, hence the casts of the vehicles.
  for (EGenericObject* refused : {static_cast<EGenericObject*>(wreck), static_cast<EGenericObject*>(hidden),
                                  static_cast<EGenericObject*>(blocked), static_cast<EGenericObject*>(locked), house,
                                  box}) {
    EXPECT_FALSE(gScene->Select(refused, true));
    EXPECT_EQ(refused->mSelectionBits, 0u);
  }
  EXPECT_TRUE(gScene->Select(unit, true));
  EXPECT_FALSE(gScene->Select(unit, true));  // already selected: no second reply
  EXPECT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(Selection(0), std::vector<EGenericObject*>{unit});

  // Changing the mode does not clear the selection: the unit chosen in play stays first in the
  // list below.
  FakeGame::Mode() = -1;  // the editor
  EXPECT_TRUE(gScene->Select(house, true));
  EXPECT_TRUE(gScene->Select(box, false));
  EXPECT_EQ(Selection(0), (std::vector<EGenericObject*>{unit, house, box}));
}

TEST_F(SceneSelectionTest, AVetoedUnitReportsTrueButStaysUnselected) {
  FakeGame::Mode() = 0;
  EVehicle* unit = Unit();
  gVeto = true;
  // The answer is true although nothing was selected, so a caller cannot tell a veto from the
  // return value; the selection bits and the slot's list show it.
  EXPECT_TRUE(gScene->SelectForPlayer(0, unit, true));
  EXPECT_EQ(unit->mSelectionBits, 0u);
  EXPECT_TRUE(Selection(0).empty());
  // A civil vehicle is not the mission's to veto, and says nothing.
  EVehicle* car = Unit(0);
  // gVeto is still true here, so the car's selection shows that the mission is not obeyed for it.
  EXPECT_TRUE(gScene->SelectForPlayer(0, car, true));
  EXPECT_EQ(Selection(0), std::vector<EGenericObject*>{car});
  EXPECT_EQ(gReplies.size(), 1u);  // the vetoed unit's reply, none for the car
}

TEST_F(SceneSelectionTest, SlotsAreSeparateAndRemovalLeavesEveryList) {
  FakeGame::Mode() = 3;
  EVehicle* unit = Unit();
  EPerson* person = Squad();
  EXPECT_TRUE(gScene->SelectForPlayer(1, unit, false));
  EXPECT_TRUE(gScene->SelectForPlayer(2, unit, false));
  EXPECT_TRUE(gScene->SelectForPlayer(2, person, false));
  EXPECT_FALSE(gScene->SelectForPlayer(4, unit, false));
  // Slot n is bit 1 << n: slots 1 and 2 give 2 + 4 = 6, and leaving slot 1 leaves 4. Slot 4 was
  // refused and adds no bit.
  EXPECT_EQ(unit->mSelectionBits, 6u);
  gScene->DeselectForPlayer(1, unit);
  EXPECT_EQ(unit->mSelectionBits, 4u);
  EXPECT_TRUE(Selection(1).empty());
  gScene->RemoveActor(unit);
  EXPECT_EQ(Selection(2), std::vector<EGenericObject*>{person});
}

TEST_F(SceneSelectionTest, AClientsChangeTouchesOnlyItsOwnSlotWithTheUsualChecks) {
  FakeGame::Mode() = 3;
  EVehicle* mine = Unit();
  EVehicle* theirs = Unit();
  EVehicle* wreck = Unit();
  wreck->mDestroyed = true;
  ASSERT_TRUE(gScene->SelectForPlayer(0, mine, false));
  ASSERT_TRUE(gScene->SelectForPlayer(2, theirs, false));
  // One id of each kind: a usable unit that slot 0 already holds, a wreck, a number with no actor
  // behind it, and the unit slot 2 already has.
  const int32_t ids[] = {mine->mID, wreck->mID, 9999, theirs->mID};
  gScene->ApplyClientSelection(2, ids, 4);
  EXPECT_EQ(Selection(0), std::vector<EGenericObject*>{mine});
  // The new list replaces the old one in the order of the ids: theirs was selected first, yet mine
  // now leads. Slot 0 keeps mine too, as a unit may be in several slots.
  EXPECT_EQ(Selection(2), (std::vector<EGenericObject*>{mine, theirs}));
  EXPECT_EQ(wreck->mSelectionBits, 0u);
  // A slot outside 0 .. 3 changes nothing.
  gScene->ApplyClientSelection(7, ids, 4);
  // A negative count leaves the selection alone; it is not taken as an empty list, which would
  // differ from the result below.
  gScene->ApplyClientSelection(2, ids, -3);
  EXPECT_EQ(Selection(2), (std::vector<EGenericObject*>{mine, theirs}));
}

TEST_F(SceneSelectionTest, OnlyAClientSendsItsSelection) {
  EVehicle* unit = Unit();
  FakeGame::Mode() = 3;
  ASSERT_TRUE(gScene->Select(unit, false));
  gScene->SendSelection();
  EXPECT_TRUE(gSent.empty());
  FakeGame::Mode() = 6;
  // The selection is the one made in mode 3, so the mode alone decides whether it is sent.
  gScene->SendSelection();
  EXPECT_EQ(gSent, std::vector<int>{unit->mID});
}

TEST_F(SceneSelectionTest, UndoingADeselectionRestoresItAndRedoClearsItAgain) {
  FakeGame::Editor() = true;
  auto* a = static_cast<EGenericObject*>(gScene->AddActor(new Object(), false));
  auto* b = static_cast<EGenericObject*>(gScene->AddActor(new House(), false));
  gScene->Select(a, false);
  gScene->Select(b, false);
  // With true, in the editor, the clear hands a DeselectCommand to editorPushUndo, which keeps it
  // in gUndo.
  gScene->ClearSelection(true);
  EXPECT_TRUE(Selection(0).empty());
  ASSERT_NE(gUndo, nullptr);
  EXPECT_STREQ(gUndo->GetName(), "Deselect:");
  gUndo->Undo();
  EXPECT_EQ(Selection(0), (std::vector<EGenericObject*>{a, b}));
  EXPECT_NE(a->mSelectionBits, 0u);
  // Execute serves as the redo: it clears the restored objects again, their selection bits
  // included.
  gUndo->Execute();
  EXPECT_TRUE(Selection(0).empty());
  EXPECT_EQ(a->mSelectionBits, 0u);
}

TEST_F(SceneSelectionTest, GroupsKeepInsertionOrderAndGroupFiveSurvivesAClear) {
  FakeGame::Mode() = 0;
  EVehicle* unit = Unit();
  EVehicle* other = Unit();
  gScene->AddToGroup(unit, 1);
  gScene->AddToGroup(unit, 1);
  gScene->AddToGroup(other, 5);
  gScene->AddToGroup(unit, 6);
  gScene->AddToGroup(nullptr, 1);
  // Three calls named group 1, two with the same unit and one with null, and the count is 2. One
  // removal then takes out a single entry.
  EXPECT_EQ(gScene->mGroups[1].GetCount(), 2);
  EXPECT_TRUE(gScene->RemoveFromGroup(unit, 1));
  EXPECT_EQ(gScene->mGroups[1].GetCount(), 1);
  EXPECT_FALSE(gScene->RemoveFromGroup(other, 1));
  EXPECT_FALSE(gScene->RemoveFromGroup(unit, -1));
  gScene->Clear();
  EXPECT_EQ(gScene->mGroups[1].GetCount(), 0);
  EXPECT_EQ(gScene->mGroups[5].GetCount(), 1);
}

TEST_F(SceneSelectionTest, StoringAndSelectingGroups) {
  FakeGame::Mode() = 0;
  EVehicle* unit = Unit();
  EVehicle* other = Unit();
  gScene->Select(unit, false);
  gScene->Select(other, false);
  // Set by hand, so that the -1 below shows that storing a group resets it.
  gScene->mLastSelectedGroup = 2;
  gScene->StoreGroup(2);
  EXPECT_EQ(gScene->mLastSelectedGroup, -1);
  EXPECT_EQ(gScene->mGroups[2].GetCount(), 2);
  gScene->ClearSelection(false);
  gScene->SelectGroup(2);
  EXPECT_EQ(Selection(0), (std::vector<EGenericObject*>{unit, other}));
  EXPECT_EQ(gReplies.size(), 1u);  // the first one answers
  EXPECT_EQ(gScene->mLastSelectedGroup, 2);
  gScene->ClearSelection(false);
  gScene->StoreGroup(2);  // an empty selection empties the group
  EXPECT_EQ(gScene->mGroups[2].GetCount(), 0);
}

TEST_F(SceneSelectionTest, VoiceNumbersWithoutRolesGoFromOneToFifty) {
  FakeGame::Mode() = 0;
  std::vector<EVehicle*> units;
  for (int i = 0; i < 50; ++i) {
    units.push_back(Unit());
    ASSERT_TRUE(gScene->AssignVoiceNumber(units.back()));
    EXPECT_EQ(units.back()->mVoiceNumber, i + 1);
  }
  EVehicle* late = Unit();
  EXPECT_FALSE(gScene->AssignVoiceNumber(late));
  // Index 6 holds number 7. Once released, it is the only free one, so the late unit, refused a
  // moment ago as the 51st, gets 7.
  EXPECT_TRUE(gScene->ReleaseVoiceNumber(units[6], false));
  EXPECT_EQ(units[6]->mVoiceNumber, -1);
  EXPECT_TRUE(gScene->AssignVoiceNumber(late));
  EXPECT_EQ(late->mVoiceNumber, 7);
  EXPECT_FALSE(gScene->AssignVoiceNumber(Unit(0)));  // civil
  EVehicle* locked = Unit();
  locked->mSelectable = false;
  EXPECT_FALSE(gScene->AssignVoiceNumber(locked));
  // The undo form gives the counter back instead of the list.
  EXPECT_TRUE(gScene->ReleaseVoiceNumber(units[49], true));
  // The unit at index 49 held 50, the last number handed out, so the counter steps back to 50.
  EXPECT_EQ(gScene->mNextVoiceNumber, 50);
}

TEST_F(SceneSelectionTest, VoiceNumbersByRoleAreReusedOnlyByTheSameRole) {
  FakeGame::Mode() = 0;
  gFreeplay = true;
  EVehicle* a = Unit(3);
  EVehicle* b = Unit(5);
  ASSERT_TRUE(gScene->AssignVoiceNumber(a));
  ASSERT_TRUE(gScene->AssignVoiceNumber(b));
  EXPECT_EQ(a->mVoiceNumber, 1);
  EXPECT_EQ(b->mVoiceNumber, 2);
  // Released by role: the number goes back, and the answer is false.
  EXPECT_FALSE(gScene->ReleaseVoiceNumber(a, false));
  EXPECT_EQ(a->mVoiceNumber, -1);
  // Number 1 is free again but was role 3's, so this role 5 unit gets a new number, 3. The next
  // role 3 unit takes 1.
  EVehicle* c = Unit(5);
  ASSERT_TRUE(gScene->AssignVoiceNumber(c));
  EXPECT_EQ(c->mVoiceNumber, 3);
  EVehicle* d = Unit(3);
  ASSERT_TRUE(gScene->AssignVoiceNumber(d));
  EXPECT_EQ(d->mVoiceNumber, 1);
  EXPECT_FALSE(gScene->AssignVoiceNumber(Unit(150)));  // a role outside the table
  // The campaign kind of free play numbers without roles.
  gFreeplayKind = 2;
  EVehicle* e = Unit(3);
  ASSERT_TRUE(gScene->AssignVoiceNumber(e));
  // The counter is shared by both ways of numbering: 1 to 3 were given by role, so this one gets
  // 4. On release it goes to list 0, although the unit's role is 3.
  EXPECT_EQ(e->mVoiceNumber, 4);
  EXPECT_TRUE(gScene->ReleaseVoiceNumber(e, false));
  EXPECT_EQ(gScene->mFreeVoiceNumbers[0].GetCount(), 1);
}

TEST_F(SceneSelectionTest, NoVoiceNumbersWithoutAGame) {
  EVehicle* unit = Unit();
  EXPECT_FALSE(gScene->AssignVoiceNumber(unit));
  // Set by hand: a release that worked would turn it into -1, so the unchanged 4 shows that
  // nothing was done.
  unit->mVoiceNumber = 4;
  EXPECT_FALSE(gScene->ReleaseVoiceNumber(unit, false));
  EXPECT_EQ(unit->mVoiceNumber, 4);
}

TEST_F(SceneSelectionTest, BridgeRingsShowWhileABridgeLayerIsSelectedAndThePointIsFree) {
  FakeGame::Mode() = 0;
  // Static, because a lambda without captures can use a static local but not an ordinary one.
  static const char* command = nullptr;
  GetSceneLink().currentCommandName = [] { return command; };
  EBridgeInstallPoint* free = gScene->CreateBridgeInstallPoint();
  EBridgeInstallPoint* used = gScene->CreateBridgeInstallPoint();
  used->mBridgeInUse = true;
  EVehicle* layer = Unit(2);
  EVehicle* engine = Unit(8);
  // The highlighted ring (the "Install" command armed) has all its points.
  command = "Install";
  // An armed command is not enough: with only a type 8 vehicle selected the free point shows no
  // ring. The type 2 vehicle added next brings it up.
  ASSERT_TRUE(gScene->Select(engine, false));
  gScene->UpdateSelectionSigns();
  EXPECT_TRUE(free->GetMarkerPoints().empty());
  ASSERT_TRUE(gScene->Select(layer, false));
  gScene->UpdateSelectionSigns();
  EXPECT_FALSE(free->GetMarkerPoints().empty());
  EXPECT_TRUE(used->GetMarkerPoints().empty());
  // The other vehicle stays selected, so the ring goes out because the bridge layer left, not
  // because the selection is empty.
  gScene->Deselect(layer);
  gScene->UpdateSelectionSigns();
  EXPECT_TRUE(free->GetMarkerPoints().empty());
  command = nullptr;
}

}  // namespace
