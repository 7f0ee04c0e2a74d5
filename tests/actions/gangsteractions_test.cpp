// The gangster actions: the bomb's countdown and its hiding, a bomb removed
// before it goes off, turning gangster (an earlier block without the
// follow-path flag), and the punches of a fight against a protected victim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionbecomegangster.h"
#include "actions/eactionbomb.h"
#include "actions/eactionfightperson.h"
#include "actions/eactionlist.h"
#include "actions/eactionpickpocketing.h"
#include "actions/eactionplantbomb.h"
#include "actions/eactionwolfattack.h"
#include "world/epath.h"
#include "tests/support/recordingconsole.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/personrolegangster.h"
#include "world/escene.h"

namespace gangsteractions_test {

const char16_t* const kGangsterBomb = u"mod:Prototypes/Objects/Misc/box.z4p";

class GangsterActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // At 0.25 s a step four steps are one second. The step counts in these tests follow from this.
    GetSceneLink().stepLength = [] { return 0.25f; };
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Gives the class names in list order, head first, so a test can compare the whole queue at
  // once.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(GangsterActions, ABombGoesOffOnceItsTimeIsPassedAndIsHiddenFiveSecondsLater) {
  EGenericObject* bomb = Create(kGangsterBomb, VisVector_cl(0, 0, 0));
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(bomb->PushAction<EActionBomb>(ACTION_NEWLIST, 10.0f, 7), nullptr);
  // 40 steps are exactly 10 seconds. The time has to be exceeded, not just reached, so the bomb is
  // still counting here and goes off in the 41st step.
  for (int i = 0; i < 40; ++i) bomb->GetActionList()->Update();
  EXPECT_EQ(Queue(bomb), (std::vector<std::string>{"EActionBomb"})) << "10 s are not yet passed";
  bomb->GetActionList()->Update();
  // Going off replaces the countdown with a wait and the hiding, so the object stays visible until
  // the wait is over.
  EXPECT_EQ(Queue(bomb), (std::vector<std::string>{"EActionWait", "EActionShowHide"}));
  EXPECT_FALSE(bomb->mHidden);
  int steps = 0;
  while (!bomb->mHidden && steps < 100) {
    bomb->GetActionList()->Update();
    ++steps;
  }
  // Five seconds at 0.25 s are 20 steps. One more is allowed for the change from the wait to the
  // hiding.
  EXPECT_GE(steps, 20);
  EXPECT_LE(steps, 21);
}

TEST_F(GangsterActions, ABombHiddenBeforeItsTimeEndsWithoutGoingOff) {
  EGenericObject* bomb = Create(kGangsterBomb, VisVector_cl(0, 0, 0));
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(bomb->PushAction<EActionBomb>(ACTION_NEWLIST, 10.0f, -1), nullptr);
  bomb->GetActionList()->Update();
  // Hidden between two steps, as when the bomb is removed. The next update must notice this and
  // leave the queue empty, without the wait and hiding that follow an explosion.
  bomb->Hide();
  bomb->GetActionList()->Update();
  EXPECT_TRUE(bomb->IsIdle());
}

TEST_F(GangsterActions, ABomberArmsTheBombTurnsGangsterAndWithoutAPathStays) {
  EPerson* bomber = Person(kCivilian, VisVector_cl(0, 0, 0));
  EGenericObject* bomb = Create(kGangsterBomb, VisVector_cl(50, 0, 0));
  ASSERT_NE(bomber, nullptr);
  ASSERT_NE(bomb, nullptr);
  // Hidden beforehand, so it shows that planting brings the bomb into view. This matters because
  // the countdown of a hidden bomb ends without going off.
  bomb->Hide();
  EXPECT_EQ(bomb->PushAction<EActionPlantBomb>(ACTION_NEWLIST, bomb, "flee", 10.0f, true, 3), nullptr)
      << "only a person plants";
  auto* plant = bomber->PushAction<EActionPlantBomb>(ACTION_NEWLIST, bomb, "nosuchpath", 10.0f, true, 3);
  ASSERT_NE(plant, nullptr);
  EXPECT_FALSE(plant->IsInterruptible());
  // Even an order that would replace the whole list is refused while the planting runs, since the
  // action cannot be interrupted.
  EXPECT_EQ(bomber->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  // The console has to exist before the updates, as it can only record messages given while it is
  // there.
  RecordingConsole console;
  // Already within reach: the run, the direct walk, then the arming.
  EXPECT_EQ(plant->Update(), UPDATE_RUNNING);
  EXPECT_EQ(plant->Update(), UPDATE_RUNNING);
  EXPECT_EQ(plant->Update(), UPDATE_DONE);
  // The updates were called on the action directly, so it is still in the list and can be written
  // out below.
  EXPECT_FALSE(bomb->mHidden);
  EXPECT_EQ(Queue(bomb), (std::vector<std::string>{"EActionBomb"}));
  // The change of role, the behaviour and the pistol do not depend on the path: they are in place
  // although none of that prefix was found.
  EXPECT_EQ(bomber->GetRole(), ROLE_GANGSTER);
  EXPECT_EQ(bomber->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  EXPECT_EQ(bomber->mEquipment, EQUIP_PISTOL);
  EXPECT_TRUE(console.Mentions("?Action PlantBomb: No nearest path found."));
  // The block reads back with its prefix.
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(plant->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionPlantBomb copy;
  ASSERT_TRUE(copy.SerializeFrom(in));
  // The prefix is handed over as plain text and must come back from the block as the same wide
  // string.
  EXPECT_EQ(copy.mPathPrefix, BLWString(u"nosuchpath"));
  EXPECT_EQ(copy.mBombId, bomb->mID);
  EXPECT_EQ(copy.mCauseId, 3);
  EXPECT_TRUE(copy.mArm);
}

TEST_F(GangsterActions, APickpocketRobsTurnsGangsterAndFleesAlongTheNearestPathOfItsPrefix) {
  // Two paths of the prefix (named in another case) and one of another name nearer still.
  struct Road {
    const char16_t* name;
    float y;
  } roads[] = {{u"Escape_far", 3000.0f}, {u"ESCAPE_near", 1000.0f}, {u"Street", 100.0f}};
  for (const Road& road : roads) {
    EPath* path = gScene->CreatePath();
    ASSERT_NE(path, nullptr);
    path->SetName(BLWString(road.name));
    // The paths run parallel to the x axis and the thief stands at the origin, so the y value is
    // the distance: 3000, 1000 and 100. Choosing by distance alone would take the street, so the
    // prefix has to count first.
    path->mPoints.AddVertex(-2000.0f, road.y, 0.0f);
    path->mPoints.AddVertex(2000.0f, road.y, 0.0f);
  }
  EPerson* thief = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(50, 0, 0));
  ASSERT_NE(thief, nullptr);
  ASSERT_NE(victim, nullptr);
  // Without a victim the order is refused and nothing enters the list.
  EXPECT_EQ(thief->PushAction<EActionPickpocketing>(ACTION_NEWLIST, nullptr, "escape", false), nullptr);
  struct Case {
    const char* prefix;
    const char16_t* path;
  } cases[] = {{"escape", u"ESCAPE_near"}, {"nowhere", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    thief->ClearActions();
    victim->ClearActions();
    // The robbery turns the thief into a gangster and sets the escape path, so both are put back.
    // Otherwise the second case would find the results of the first.
    thief->SetRole(ROLE_CIVILIAN, false);
    thief->mEscapePath = BLWString(u"");
    RecordingConsole console;
    // Run outside the list, so the result of each of the three steps can be checked: two still
    // running, the third done.
    EActionPickpocketing rob;
    ASSERT_TRUE(rob.Init(thief, victim, c.prefix, false));
    EXPECT_FALSE(rob.IsInterruptible());
    EXPECT_EQ(rob.Update(), UPDATE_RUNNING);
    EXPECT_EQ(rob.Update(), UPDATE_RUNNING);
    EXPECT_EQ(rob.Update(), UPDATE_DONE);
    EXPECT_EQ(thief->GetRole(), ROLE_GANGSTER);
    EXPECT_EQ(thief->GetBehaviour(), BEHAVIOUR_GANGSTER_CIVILUNARMED);
    if (c.path != nullptr) {
      EXPECT_EQ(thief->mEscapePath, BLWString(c.path));
      EXPECT_TRUE(victim->HasAction("EActionWait")) << "the victim protests";
    } else {
      EXPECT_TRUE(console.Mentions("?Action Pickpocketing: No nearest path found."));
      // Without a path there is no protest either, so the victim's wait depends on the thief
      // having somewhere to flee.
      EXPECT_FALSE(victim->HasAction("EActionWait"));
    }
  }
}

TEST_F(GangsterActions, AWolfHoldsBitesAQuarterOfTheHealthAndTheVictimEscapesBeyond100) {
  EPerson* wolf = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(60, 0, 0));
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(victim, nullptr);
  // Without protection the bite takes its full quarter, so the health can be compared exactly.
  victim->mResistance[INJUREREASON_ENERGY] = 0.0f;
  ASSERT_NE(wolf->PushActionWolfAttack(ACTION_NEWLIST, victim), nullptr);
  auto* attack = static_cast<EActionWolfAttack*>(wolf->GetActionList()->GetHead());
  wolf->GetActionList()->Update();
  EXPECT_TRUE(attack->mHolding) << "held at once";
  EXPECT_TRUE(victim->HasAction("EActionWait"));
  // With the hold taken in the first step, these three bring the time to 0.75 s. The step after
  // them completes the second, and the bite falls.
  for (int i = 0; i < 3; ++i) wolf->GetActionList()->Update();
  EXPECT_FLOAT_EQ(victim->mHealth, victim->mMaxHealth) << "no bite before a second has passed";
  EXPECT_FALSE(attack->mReleased);
  wolf->GetActionList()->Update();
  EXPECT_FLOAT_EQ(victim->mHealth, victim->mMaxHealth * 0.75f);
  // The leap: 100 from the victim, on the side the wolf came from.
  EXPECT_NEAR(wolf->mPosition.x, victim->mPosition.x - 100.0f, 0.01f);
  // Two seconds after the bite the victim is let go.
  for (int i = 0; i < 8; ++i) wolf->GetActionList()->Update();
  EXPECT_TRUE(attack->mReleased);
  // Beyond 100 the attack ends.
  const float radii = 100.0f - wolf->GetBoundingRadiusDistXYToObject(victim);
  // The leap has left the centres 100 apart, which gives the radii as the difference. Adding them
  // here makes the gap between the outlines 120, clearly beyond the limit of 100.
  victim->SetPosition(VisVector_cl(wolf->mPosition.x + 120.0f + radii, 0, 0));
  EXPECT_EQ(wolf->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(wolf->IsIdle());
}

TEST_F(GangsterActions, ACivilianTurnsGangsterAndAnEarlierBlockFollowsItsPath) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushAction<EActionBecomeGangster>(ACTION_NEWLIST, 6, false, false), nullptr);
  person->GetActionList()->Update();
  EXPECT_EQ(person->GetRole(), ROLE_GANGSTER);
  EXPECT_EQ(person->GetBehaviour(), 6);
  EXPECT_TRUE(person->IsIdle());
  struct Case {
    int version;
    bool withFlag;
  } cases[] = {{EActionBecomeGangster::kFollowPathVersion - 1, false},
               {EActionBecomeGangster::kFollowPathVersion, true},
               {static_cast<int>(EScene::kSaveStreamVersion), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EActionBecomeGangster action;
    // The last argument turns path following off, so a copy that follows its path can have this
    // only from the reader's default for an earlier block.
    ASSERT_TRUE(action.Init(person, 3, true, false));
    MemoryArchive out;
    out.SetVersion(c.version);
    // The current writer cannot be used for the version before the flag, so that block is put
    // together by hand below.
    if (c.withFlag) {
      ASSERT_TRUE(action.SerializeTo(out));
    } else {
      // The earlier block: the base part, the behaviour and the fleeing flag.
      ASSERT_TRUE(action.EAction::SerializeTo(out));
      // The order is the format: the behaviour as an int, then the fleeing flag, and nothing after
      // them.
      out.Write(static_cast<int>(3));
      out.Write(true);
    }
    MemoryArchive in(*out.GetStream());
    in.SetVersion(c.version);
    EActionBecomeGangster copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_EQ(copy.mBehaviour, 3);
    EXPECT_TRUE(copy.mFleeing);
    // Expected true only for the block without the flag. The other two must bring back the false
    // that was written.
    EXPECT_EQ(copy.mFollowPath, !c.withFlag) << "an earlier block keeps following its path";
  }
}

TEST_F(GangsterActions, AFightAgainstAVictimProtectedBeyondFourTimesTheDamageAborts) {
  EPerson* owner = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(30, 0, 0));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(victim, nullptr);
  // A fight without a victim is refused when the order is given.
  EXPECT_EQ(owner->PushAction<EActionFightPerson>(ACTION_NEWLIST, nullptr, false, 1.0f, false), nullptr);
  struct Case {
    float protection;
    int second;
  } cases[] = {{4.5f, UPDATE_ABORT}, {3.5f, UPDATE_RUNNING}};
  // With a damage factor of 1 the limit is 4: a protection of 4.5 is above it and makes the fight
  // pointless, 3.5 is below it and lets it go on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protection);
    victim->mResistance[INJUREREASON_ENERGY] = c.protection;
    victim->mHealth = victim->mMaxHealth;
    EActionFightPerson fight;
    ASSERT_TRUE(fight.Init(owner, victim, false, 1.0f, false));
    // The fight may have turned the owner, so each case starts again from the same direction.
    owner->SetRotation(VisMatrix3x3_cl());
    // The protection is not judged in this step, so even the case that aborts gets through it.
    EXPECT_EQ(fight.Update(), UPDATE_RUNNING) << "the first step only starts the punching";
    EXPECT_EQ(fight.Update(), c.second);
  }
}

TEST_F(GangsterActions, ACounterAttackingVictimFightsBack) {
  EPerson* owner = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(30, 0, 0));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(victim, nullptr);
  owner->SetRotation(VisMatrix3x3_cl());
  ASSERT_NE(owner->PushAction<EActionFightPerson>(ACTION_NEWLIST, victim, true, 1.0f, false), nullptr);
  // One step of the attacker is enough to put the victim's own fight into its list. The victim
  // itself has not stepped yet.
  owner->GetActionList()->Update();
  EXPECT_EQ(Queue(victim), (std::vector<std::string>{"EActionFightPerson"}));
  auto* counter = static_cast<EActionFightPerson*>(victim->GetActionList()->GetHead());
  EXPECT_EQ(counter->mTargetId, owner->mID);
  // The answering fight does not ask for a counter attack in turn. Otherwise each fight would
  // start another one on the opponent.
  EXPECT_FALSE(counter->mCounterAttack);
  EXPECT_TRUE(counter->mCounterIfArrester);
}

}  // namespace gangsteractions_test
