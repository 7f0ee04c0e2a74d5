// The police's talking: negotiating with a person (3 s) and through the
// megaphone towards a thing (5 s), its reach; questioning a civilian, who
// turns and stands still, and a gangster, who gives no answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionaskperson.h"
#include "actions/eactionlist.h"
#include "actions/eactionnegotiate.h"
#include "actions/eactionsendpeople.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace policeactions_test {

// Checks the police actions for negotiating, questioning and sending people away, with a step of
// 0.25 s so that durations can be counted in updates. SetUp starts a mission and hooks the scene
// link, whose ticker messages are collected in PoliceTicker. The tests push an action on one
// person, advance that person's list with Update or Run, and look at what the others were given,
// often by the class names that Queue returns. TearDown undoes the ticker hook and the game mode
// before the base fixture goes.
const char16_t* const kPoliceBox = u"mod:Prototypes/Objects/Misc/box.z4p";

struct PoliceTicker {
  // A function-local static can be reached from a lambda without captures. It lives on between
  // tests, so SetUp empties it.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
};

class PoliceActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    PoliceTicker::Lines().clear();
    SceneLink& link = GetSceneLink();
    link.stepLength = [] { return 0.25f; };
    link.tickerMessageToPlayer = [](EGenericObject*, const char* text) { PoliceTicker::Lines().push_back(text); };
  }
  void TearDown() override {
    GetSceneLink().tickerMessageToPlayer = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Updates the owner until it has no action left and returns the number of updates. The bound
  // ends the loop for an action that never finishes; a result equal to the bound can therefore
  // mean that it is still running.
  static int Run(EGenericObject* owner, int bound) {
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      owner->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
  // Lists the class names from the head on, in the order in which the actions will run.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(PoliceActions, NegotiatingTakesThreeSecondsWithAPersonAndFiveWithTheMegaphone) {
  EPerson* police = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(80, 0, 0));
  EGenericObject* box = Create(kPoliceBox, VisVector_cl(0, 120, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(police->PushActionNegotiate(ACTION_NEWLIST, person), nullptr);
  // 3 s in steps of 0.25 s are 12 updates.
  EXPECT_EQ(Run(police, 100), 12);
  EXPECT_EQ(police->mEquipment, EQUIP_NONE);
  ASSERT_NE(police->PushActionNegotiate(ACTION_NEWLIST, box), nullptr);
  // One update is made by hand so that the megaphone can be seen while the talk is running. Run
  // then counts the other 19, and the added 1 gives 20 updates, or 5 s.
  police->GetActionList()->Update();
  EXPECT_EQ(police->mEquipment, EQUIP_MEGAPHONE);
  EXPECT_EQ(Run(police, 100) + 1, 20);
  // Beyond the reach the first step aborts.
  person->SetPosition(VisVector_cl(400, 0, 0));
  // The push still succeeds at a distance of 400; the reach is tested in the first update, which
  // aborts. At 80 the same person was accepted.
  ASSERT_NE(police->PushActionNegotiate(ACTION_NEWLIST, person), nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(police->PushActionNegotiate(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(PoliceActions, AQuestionedCivilianTurnsAndStandsStillAndAGangsterGivesNoAnswer) {
  EPerson* police = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(60, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  // Whether the person can be asked is also decided in the update, not at the push, so the action
  // is created and then aborts.
  civilian->mCanBeAsked = false;
  ASSERT_NE(police->PushActionAskPerson(ACTION_NEWLIST, civilian), nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_ABORT) << "a person that cannot be asked";
  civilian->mCanBeAsked = true;
  // Put in the hand beforehand, so that the empty hand after the first update shows a change.
  police->SetEquipment(EQUIP_MEGAPHONE);
  ASSERT_NE(police->PushActionAskPerson(ACTION_NEWLIST, civilian), nullptr);
  police->GetActionList()->Update();
  EXPECT_EQ(Queue(civilian), (std::vector<std::string>{"EActionTurnTo", "EActionWait"}));
  EXPECT_EQ(police->mEquipment, EQUIP_NONE) << "the megaphone is put away";
  Run(police, 100);
  EXPECT_TRUE(police->IsIdle());
  // A gangster is asked: no answer, the questioning aborts.
  civilian->ClearActions();
  civilian->SetRole(ROLE_GANGSTER, false);
  PoliceTicker::Lines().clear();
  ASSERT_NE(police->PushActionAskPerson(ACTION_NEWLIST, civilian), nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_TRUE(PoliceTicker::Lines().empty());
  EXPECT_FALSE(civilian->HasAction("EActionWait"));
}

TEST_F(PoliceActions, SendingPeopleAwayMovesTheFreeCiviliansInFrontOnly) {
  EPerson* police = Person(kCivilian, VisVector_cl(0, 0, 0));
  // With the default rotation +x is in front. The injured person at (200, 150) is 250 away and
  // also in front, so only the state excludes them, while the one at 1500 is outside the radius of
  // 1000.
  EPerson* front = Person(kCivilian, VisVector_cl(200, 0, 0));
  EPerson* behind = Person(kCivilian, VisVector_cl(-200, 0, 0));
  EPerson* hurt = Person(kCivilian, VisVector_cl(200, 150, 0));
  EPerson* far = Person(kCivilian, VisVector_cl(1500, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(behind, nullptr);
  ASSERT_NE(hurt, nullptr);
  ASSERT_NE(far, nullptr);
  hurt->mState = EPerson::PERSONSTATE_INJURED;
  police->SetRotation(VisMatrix3x3_cl());
  EGenericObject* box = Create(kPoliceBox, VisVector_cl(0, 500, 0));
  ASSERT_NE(box, nullptr);
  // The owner must be a person: the same push on a box gives no action.
  EXPECT_EQ(box->PushAction<EActionSendPeople>(ACTION_NEWLIST, 1000.0f, VisVector_cl(3000, 0, 0)), nullptr);
  ASSERT_NE(police->PushAction<EActionSendPeople>(ACTION_NEWLIST, 1000.0f, VisVector_cl(3000, 0, 0)), nullptr);
  const int steps = Run(police, 100);
  EXPECT_EQ(steps, 8) << "one working step, then 2 s";
  EXPECT_TRUE(front->HasAnyAction());
  EXPECT_FALSE(behind->HasAnyAction());
  EXPECT_FALSE(hurt->HasAnyAction());
  EXPECT_FALSE(far->HasAnyAction());
}

TEST_F(PoliceActions, TheFlagAtTheTargetFadesOutAndIsFinishedAfterFiveSeconds) {
  // The time is fixed because it is written into the flag's effect options, where 12.5 appears as
  // time=12.50.
  GetSceneLink().gameTime = [] { return 12.5f; };
  EPerson* police = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* front = Person(kCivilian, VisVector_cl(200, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(front, nullptr);
  police->SetRotation(VisMatrix3x3_cl());
  const VisVector_cl target(3000, 0, 0);
  ASSERT_NE(police->PushAction<EActionSendPeople>(ACTION_NEWLIST, 1000.0f, target), nullptr);
  police->GetActionList()->Update();
  EGenericObject* flag = nullptr;
  // The flag is created by the update and not returned, so it is looked up in the scene by its
  // prototype's file name. Objects without a prototype are skipped before the name is read.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value->mPrototype != nullptr && n->value->mPrototype->GetFileName() == EActionSendPeople::kFlag) flag = n->value;
  ASSERT_NE(flag, nullptr) << "the flag at the target";
  EXPECT_NEAR(flag->mPosition.x, target.x, 0.01f);
  EXPECT_STREQ(flag->mEffectOptions.Text(), "Light_Default_Fade");
  EXPECT_STREQ(flag->mEffectOptions2.Text(), "time=12.50;fadetime=4.0;");
  EXPECT_EQ(Queue(flag), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner"}));
  // Its own steps: the wait of 5 s, then the delete finishes it.
  bool finished = false;
  // 19 steps of 0.25 s are 4.75 s, one step short of the 5 s wait.
  for (int i = 0; i < 19 && !finished; ++i) finished = flag->UpdateStep();
  EXPECT_FALSE(finished) << "still there at 4.75 s";
  EXPECT_FALSE(flag->mHidden);
  // Up to six more steps leave room for the wait to end and the delete to run. The loop stops as
  // soon as UpdateStep reports the end, so a finished flag is not stepped again.
  for (int i = 0; i < 6 && !finished; ++i) finished = flag->UpdateStep();
  EXPECT_TRUE(finished) << "gone after 5 s";
  EXPECT_TRUE(flag->mHidden);
  GetSceneLink().gameTime = nullptr;
}

TEST_F(PoliceActions, TheTalkingBlocksReadBack) {
  EPerson* police = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(60, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  EActionNegotiate talk;
  // Init is called directly, so the two actions stay local objects and enter no list.
  ASSERT_TRUE(talk.Init(police, civilian));
  talk.mFirstStep = false;
  talk.mTimeLeft = 1.75f;
  EActionAskPerson ask;
  ASSERT_TRUE(ask.Init(police, civilian));
  ask.mFirstStep = false;
  ask.mStepCount = 9;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  // Both blocks go into one stream and are read in the same order. If the first read took too much
  // or too little, the second would start at the wrong place and its values would not match.
  ASSERT_TRUE(talk.SerializeTo(out));
  ASSERT_TRUE(ask.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionNegotiate talkCopy;
  EActionAskPerson askCopy;
  ASSERT_TRUE(talkCopy.SerializeFrom(in));
  ASSERT_TRUE(askCopy.SerializeFrom(in));
  EXPECT_EQ(talkCopy.GetOwner(), police);
  EXPECT_EQ(talkCopy.mTargetId, civilian->mID);
  EXPECT_FALSE(talkCopy.mFirstStep);
  EXPECT_FLOAT_EQ(talkCopy.mTimeLeft, 1.75f);
  EXPECT_EQ(askCopy.mTargetId, civilian->mID);
  EXPECT_EQ(askCopy.mStepCount, 9);
}

}  // namespace policeactions_test
