// The fist fight: a police unit ends it after three seconds when it is the
// healthier, one that drives persons away neither hurts nor ends it, the
// bear's reach, the target's "fistfight" hold released at a normal end
// unless an arrest of the target follows, and the block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionfistfight.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/personroleanimal.h"
#include "world/escene.h"

namespace fistfight_test {

// Stands in for the arrest that follows a fight: its record names the
// target as the arrest does.
class FistFightArrestStandIn : public EAction {
 public:
  unsigned char GetClassId() const override { return 0; }
  const char* GetClassName() const override { return "EActionArrestPerson"; }
  // The base part is filled in first and the target id written after it, so the id stands in the
  // first parameter whatever the base has put there.
  void GetInfo(ActionCallback* callback) override {
    EAction::GetInfo(callback);
    callback->Parameters[0].iValue = mTargetId;
  }
  // It stays running for good, so it remains in the queue until the test clears the list, and the
  // loop that waits for the fight cannot wait for an empty list.
  int Update() override { return UPDATE_RUNNING; }
  int mTargetId = -1;
};

class FistFight : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the mission is started on a half-built scene.
    if (HasFatalFailure()) return;
    RunMission();
    // At 0.05 s a step, 60 steps are the three seconds after which the healthier police unit ends
    // the fight.
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode is shared static state, so it is put back to -1 before the base tears down and the
    // next test does not inherit it.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Builds on Fighter, so the unit has no protection either and its losses can be computed
  // exactly. Null is passed on for the test's own assertion to report.
  EPerson* Police(const VisVector_cl& at) {
    EPerson* person = Fighter(at);
    if (person != nullptr) person->SetRole(ROLE_SQUAD, false);
    return person;
  }
  // A person without protection against blows.
  EPerson* Fighter(const VisVector_cl& at) {
    EPerson* person = Person(kCivilian, at);
    // With no resistance each blow takes its full share of health, which the expected health
    // values rely on.
    if (person != nullptr) person->mResistance[INJUREREASON_ENERGY] = 0.0f;
    return person;
  }
  // Both lists step together until the owner's is empty (at most the bound).
  static int Fight(EPerson* owner, EPerson* target, int bound) {
    // Returns the steps taken. The owner steps before the target in each round, and the bound
    // keeps a fight that does not end from hanging the test.
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      StepList(owner);
      StepList(target);
      ++steps;
    }
    return steps;
  }
  // Gives the class names in list order, head first, with ":tag" added only where a tag is set, so
  // a tagged hold can be told from a plain NOP.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(std::string(n->value->GetClassName()) + (n->value->GetTag().Length() > 0 ? ":" : "") +
                      n->value->GetTag().Text());
    return names;
  }
};

TEST_F(FistFight, APoliceUnitEndsTheFightAfterThreeSecondsAndTheTargetIsFreeAgain) {
  EPerson* police = Police(VisVector_cl(0, 0, 0));
  EPerson* civilian = Fighter(VisVector_cl(40, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(police->PushActionFistFight(ACTION_NEWLIST, civilian), nullptr);
  StepList(police);
  // One step of the owner is enough to fill the target's queue. The tagged NOP comes last and is
  // the hold that keeps the target in the fight.
  EXPECT_EQ(Queue(civilian), (std::vector<std::string>{"EActionTurnTo", "EActionSwitchAnim", "EActionNOP:fistfight"}));
  // 60 hitting steps: the unit has lost a quarter as much as the civilian.
  for (int i = 0; i < 60; ++i) {
    StepList(police);
    StepList(civilian);
  }
  // The cast gives null if another action has reached the head, so this also shows that the fight
  // is still current while it is ending.
  auto* fight = dynamic_cast<EActionFistFight*>(police->GetActionList()->GetHead());
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(fight->mEnding);
  // 60 blows of 0.0025 leave the unit 85 percent of its health, 60 of 0.005 leave the civilian 70
  // percent. The tolerance is one health point.
  EXPECT_NEAR(police->mHealth, police->mMaxHealth * (1.0f - 60 * 0.0025f), 1.0f);
  EXPECT_NEAR(civilian->mHealth, civilian->mMaxHealth * (1.0f - 60 * 0.005f), 1.0f);
  Fight(police, civilian, 100);
  EXPECT_TRUE(police->IsIdle());
  EXPECT_FALSE(civilian->HasAction("EActionNOP")) << "the hold ends with the fight";
  // The freed civilian acts again.
  ASSERT_NE(civilian->PushActionWait(ACTION_APPEND, 0.0f), nullptr);
  // A wait of zero seconds ends in a single step, but only if nothing in the queue stands before
  // it, so a leftover hold would show here.
  StepList(civilian);
  EXPECT_TRUE(civilian->IsIdle());
}

TEST_F(FistFight, AnArrestOfTheTargetAfterTheFightKeepsTheHold) {
  EPerson* police = Police(VisVector_cl(0, 0, 0));
  EPerson* civilian = Fighter(VisVector_cl(40, 0, 0));
  EPerson* other = Person(kCivilian, VisVector_cl(0, 300, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(other, nullptr);
  struct Case {
    EPerson* arrested;
    bool held;
  } cases[] = {{civilian, true}, {other, false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrested != nullptr ? c.arrested->mID : -1);
    // The first case leaves the hold on the civilian on purpose. Without clearing it the later
    // cases would find it and fail.
    civilian->ClearActions();
    // Both start each case at full health, so losses from one case do not decide who is the
    // healthier in the next.
    civilian->mHealth = civilian->mMaxHealth;
    police->mHealth = police->mMaxHealth;
    ASSERT_NE(police->PushActionFistFight(ACTION_NEWLIST, civilian), nullptr);
    FistFightArrestStandIn* arrest = nullptr;
    if (c.arrested != nullptr) {
      arrest = new FistFightArrestStandIn();
      arrest->mTargetId = c.arrested->mID;
      // Appended behind the fight, so it is the action that follows when the fight ends.
      ASSERT_TRUE(police->GetActionList()->Insert(ACTION_APPEND, arrest));
    }
    for (int i = 0; i < 200 && police->IsCurrentAction("EActionFistFight"); ++i) {
      StepList(police);
      StepList(civilian);
    }
    EXPECT_FALSE(police->IsCurrentAction("EActionFistFight"));
    EXPECT_EQ(civilian->HasAction("EActionNOP"), c.held);
    police->ClearActions();
  }
}

TEST_F(FistFight, AUnitThatDrivesPersonsAwayNeitherHurtsNorEndsTheFight) {
  EPerson* police = Police(VisVector_cl(0, 0, 0));
  EPerson* civilian = Fighter(VisVector_cl(40, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  GameCommand command;
  command.mName = "DriveAwayPerson";
  command.mGroup = 5;
  // The command is stored under its lowered name and has to be known to the mission before it is
  // assigned to the unit.
  FakeMission::Get().commands[FakeMission::Lower("DriveAwayPerson")] = command;
  police->AssignCommand(BLString("DriveAwayPerson"), true);
  ASSERT_TRUE(police->HasCommand("DriveAwayPerson"));
  ASSERT_NE(police->PushActionFistFight(ACTION_NEWLIST, civilian), nullptr);
  // 121 steps are 6.05 seconds, twice the time after which an ordinary police unit would have
  // begun to end the fight.
  for (int i = 0; i < 121; ++i) StepList(police);
  auto* fight = dynamic_cast<EActionFistFight*>(police->GetActionList()->GetHead());
  ASSERT_NE(fight, nullptr);
  EXPECT_FALSE(fight->mEnding);
  EXPECT_FLOAT_EQ(civilian->mHealth, civilian->mMaxHealth);
}

TEST_F(FistFight, ABearAttacksOnlyWithinItsShorterReach) {
  EPerson* bear = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(100, 0, 0));
  ASSERT_NE(bear, nullptr);
  ASSERT_NE(victim, nullptr);
  bear->SetRole(ROLE_ANIMAL, false);
  ASSERT_TRUE(bear->SetBehaviour(BEHAVIOUR_ANIMAL_POLARBEAR));
  // The centres are 100 apart, so taking away the distance between the outlines leaves the sum of
  // both radii.
  const float radii = 100.0f - bear->GetBoundingRadiusDistXYToObject(victim);
  struct Case {
    float gap;
    int result;
  } cases[] = {{30.0f, UPDATE_ABORT}, {15.0f, UPDATE_RUNNING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // Adding the radii makes the gap between the outlines exactly the one of the case: 30 is out
    // of the bear's reach, 15 within it.
    victim->SetPosition(VisVector_cl(c.gap + radii, 0, 0));
    // The fight is run outside any action list, so the result of its first step can be read
    // directly.
    EActionFistFight fight;
    ASSERT_TRUE(fight.Init(bear, victim, 0, 1.0f));
    EXPECT_EQ(fight.Update(), c.result);
    victim->ClearActions();
  }
}

TEST_F(FistFight, TheBlockReadsBackWithTheBaseFirstAndAnEarlierBlockStillReads) {
  EPerson* police = Police(VisVector_cl(0, 0, 0));
  EPerson* civilian = Fighter(VisVector_cl(40, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  // The rifle has to be in hand before Init, which picks the weapon code from the equipment.
  civilian->SetEquipment(EQUIP_RIFLE);
  EActionFistFight fight;
  ASSERT_TRUE(fight.Init(police, civilian, 1, 0.5f));
  EXPECT_EQ(fight.mWeaponCode, 4);
  fight.mStepCount = 17;
  fight.mEnding = true;
  fight.mSoundNumber = 2;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(fight.SerializeTo(out));
  EActionFistFight copy;
  {
    MemoryArchive in(*out.GetStream());
    // The reader needs the version the block was written in, since the version decides the layout.
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), police);
  EXPECT_EQ(copy.mTargetId, civilian->mID);
  EXPECT_EQ(copy.mStepCount, 17);
  EXPECT_TRUE(copy.mEnding);
  EXPECT_TRUE(copy.mStreetFight);
  EXPECT_FLOAT_EQ(copy.mDamageFactor, 0.5f);
  EXPECT_EQ(copy.mWeaponCode, 4);
  EXPECT_EQ(copy.mSoundNumber, 2);
  ActionCallback record;
  copy.GetInfo(&record);
  // The record points into the action itself, so it may be used only as long as that action lives.
  EXPECT_EQ(record.Parameters[1].pValue, &copy.mDamageFactor);
  MemoryArchive old;
  old.SetVersion(static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1);
  // The layout before the base block: an int, the damage factor, then the target id, with no base
  // part in front. The order of these writes is the format.
  old.Write(static_cast<int>(0));
  old.Write(2.0f);
  old.Write(static_cast<int>(civilian->mID));
  EActionFistFight earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mTargetId, civilian->mID);
  EXPECT_FLOAT_EQ(earlier.mDamageFactor, 2.0f);
}

}  // namespace fistfight_test
