// Linking and arresting: a policeman takes a person along in front of him,
// a rescue dog hands the person a link of its own, the release beside the
// owner; the arrest's approach, close-in, link and finish step by step, its
// fist fight first with the person then put into the police car's transport
// slot, and the blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionarrestperson.h"
#include "actions/eactionlinkperson.h"
#include "actions/eactionlist.h"
#include "actions/eactionputincar.h"
#include "actions/eactionunlinkperson.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "units/personrolesquad.h"
#include "world/escene.h"

namespace arrest_test {

const char16_t* const kArrestPolice = u"mod:Prototypes/Persons/Police/policeman.z4p";
const char16_t* const kArrestDog = u"mod:Prototypes/Persons/Animals/rescuedog.z4p";
const char16_t* const kArrestLeader = u"mod:Prototypes/Persons/Police/dogleader.z4p";
const char16_t* const kArrestCar = u"mod:Prototypes/Vehicles/Police/police.z4p";

// Supplies persons at exact gaps and a view of their action queues. The tests push an action on a
// person, step his list by hand and compare the result, the queue and the link fields of both
// sides: mLinkedPersonID on the owner, mArrested and mArrestedByID on the person taken.
class Arrest : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal assertion in the base SetUp leaves that function alone, not this one, so without
    // this check the mission would start on a half-built fixture.
    if (HasFatalFailure()) return;
    RunMission();
    // A step is 0.05 seconds, so the loops below that stop after 400 steps allow 20 seconds of
    // game time.
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode is shared between tests, so it is put back here or the next test would start with
    // this one's.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Some tests cast the role info to PersonRoleSquad, which holds only for a person in the squad
  // role, so the role is set when the prototype gives another. A failed creation comes back as
  // null for the caller to assert on.
  EPerson* Squad(const char16_t* file, const VisVector_cl& at) {
    EPerson* person = Person(file, at);
    if (person != nullptr && person->GetRole() != ROLE_SQUAD) person->SetRole(ROLE_SQUAD, false);
    return person;
  }
  // Puts the person on the owner's x axis at the gap from it.
  static void AtGap(EGenericObject* owner, EGenericObject* person, float gap) {
    // The gap runs between bounding circles, not centres, so it is first measured at 1000 and then
    // corrected. With radii of 60 together, far is 940; for a gap of 70 the person goes to 1000 -
    // 870 = 130, and 130 - 60 leaves 70.
    person->SetPosition(owner->mPosition + VisVector_cl(1000.0f, 0, 0));
    const float far = owner->GetBoundingRadiusDistXYToObject(person);
    person->SetPosition(owner->mPosition + VisVector_cl(1000.0f - (far - gap), 0, 0));
  }
  // Lists class names from the head on. The head is the action that runs, so a move or link that
  // an arrest puts before itself shows up first.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(Arrest, ALinkedPersonIsArrestedAndStandsInFrontOfTheOwner) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  AtGap(police, civilian, 70.0f);
  ASSERT_NE(police->PushActionLinkPerson(ACTION_NEWLIST, civilian), nullptr);
  EXPECT_FALSE(police->GetActionList()->GetHead()->IsInterruptible());
  EXPECT_EQ(StepList(police), UPDATE_DONE);
  EXPECT_EQ(police->mLinkedPersonID, civilian->mID);
  EXPECT_TRUE(civilian->mArrested);
  EXPECT_EQ(civilian->mArrestedByID, police->mID);
  // Column 0 of the rotation is the facing, so this is the point 35 units ahead of the policeman.
  // He started 70 from the civilian's circle, so the link itself must have moved the civilian
  // there.
  const VisVector_cl front = police->mPosition + police->mRotation * VisVector_cl(35.0f, 0, 0);
  EXPECT_NEAR((civilian->mPosition - front).GetLength(), 0.0f, 0.01f);
}

TEST_F(Arrest, LinkingRefusesWhatItCannotTake) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* other = Squad(kArrestPolice, VisVector_cl(0, 500, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(other, nullptr);
  // The reach is inclusive: 75 links and 76 aborts. The injured and the arrested rows stand at 20,
  // well within reach, so their state alone decides. An already arrested person ends the action as
  // done, not aborted, yet no link is made.
  struct Case {
    const char* what;
    float gap;
    int state;
    bool arrested;
    int result;
  } cases[] = {
      {"within 75", 75.0f, EPerson::PERSONSTATE_NORMAL, false, UPDATE_DONE},
      {"beyond 75", 76.0f, EPerson::PERSONSTATE_NORMAL, false, UPDATE_ABORT},
      {"injured", 20.0f, EPerson::PERSONSTATE_INJURED, false, UPDATE_ABORT},
      {"already arrested", 20.0f, EPerson::PERSONSTATE_NORMAL, true, UPDATE_DONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier row may have left the civilian arrested and the policeman linked, so these fields
    // are reset before the row sets its own state.
    civilian->mArrested = false;
    civilian->mArrestedByID = -1;
    police->mLinkedPersonID = -1;
    civilian->mState = c.state;
    if (c.arrested) civilian->SetArrested(true, other);
    AtGap(police, civilian, c.gap);
    ASSERT_NE(police->PushActionLinkPerson(ACTION_NEWLIST, civilian), nullptr);
    EXPECT_EQ(StepList(police), c.result);
    // The result alone does not tell whether a link was made, as the already arrested row is done
    // too; there the owner must keep -1 and the civilian his first captor.
    const bool linked = c.result == UPDATE_DONE && !c.arrested;
    EXPECT_EQ(police->mLinkedPersonID, linked ? civilian->mID : -1) << "the owner's link changes only when it links";
    if (c.arrested) {
      EXPECT_EQ(civilian->mArrestedByID, other->mID);
    }
    police->ClearActions();
  }
  civilian->mState = EPerson::PERSONSTATE_NORMAL;
  EXPECT_EQ(police->PushActionLinkPerson(ACTION_NEWLIST, nullptr), nullptr);
  // A vanished person aborts.
  ASSERT_NE(police->PushActionLinkPerson(ACTION_NEWLIST, other), nullptr);
  // A null person is refused when the action is pushed, so a person who vanishes later is imitated
  // by changing the stored id after the push. The id is then looked up in the step, which aborts.
  static_cast<EActionLinkPerson*>(police->GetActionList()->GetHead())->mTargetId = 987654;
  EXPECT_EQ(StepList(police), UPDATE_ABORT);
}

TEST_F(Arrest, AnOwnerInWaterLinksAllTheSame) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  AtGap(police, civilian, 30.0f);
  // The gap of 30 is well within the reach of 75, so the water flag is the one thing that could
  // make this link fail.
  police->mInsideWater = true;
  ASSERT_NE(police->PushActionLinkPerson(ACTION_NEWLIST, civilian), nullptr);
  EXPECT_EQ(StepList(police), UPDATE_DONE);
  EXPECT_TRUE(civilian->mArrested);
  police->mInsideWater = false;
}

TEST_F(Arrest, ARescueDogHandsTheLinkToThePersonWithinFifty) {
  EPerson* dog = Squad(kArrestDog, VisVector_cl(0, 0, 0));
  EPerson* leader = Squad(kArrestLeader, VisVector_cl(0, 0, 0));
  ASSERT_NE(dog, nullptr);
  ASSERT_NE(leader, nullptr);
  ASSERT_TRUE(dog->IsRescueDog());
  auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
  // At 51 the dog turns free.
  AtGap(dog, leader, 51.0f);
  // Starts from a state other than 3, so that the 3 found after the abort shows that the failed
  // link changed it.
  role->mDogState = 1;
  ASSERT_NE(dog->PushActionLinkPerson(ACTION_NEWLIST, leader), nullptr);
  EXPECT_EQ(StepList(dog), UPDATE_ABORT);
  EXPECT_EQ(role->mDogState, 3);
  EXPECT_FALSE(leader->HasAnyAction());
  // At 50 the leader gets the link of the dog and takes it on the lead.
  AtGap(dog, leader, 50.0f);
  // Done here means just that the leader has received a link action; nobody is linked until his
  // own list is stepped below. The dog's reach is 50, shorter than the 75 of a policeman.
  ASSERT_NE(dog->PushActionLinkPerson(ACTION_NEWLIST, leader), nullptr);
  EXPECT_EQ(StepList(dog), UPDATE_DONE);
  ASSERT_EQ(Queue(leader), std::vector<std::string>{"EActionLinkPerson"});
  ActionCallback record;
  leader->GetActionList()->GetHead()->GetInfo(&record);
  EXPECT_EQ(record.Parameters[0].iValue, dog->mID);
  EXPECT_EQ(StepList(leader), UPDATE_DONE);
  EXPECT_EQ(leader->mLinkedPersonID, dog->mID);
  EXPECT_TRUE(dog->mArrested);
  // The dog is placed 35 units along the leader's negative y axis, at his side, whereas an
  // arrested civilian goes 35 ahead along the x axis.
  const VisVector_cl side = leader->mPosition + leader->mRotation * VisVector_cl(0, -35.0f, 0);
  EXPECT_NEAR((dog->mPosition - side).GetLength(), 0.0f, 0.01f);
}

TEST_F(Arrest, TheReleasedPersonStepsAwayAndADogLeadersDogRunsOut) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  AtGap(police, civilian, 20.0f);
  ASSERT_NE(police->PushActionLinkPerson(ACTION_NEWLIST, civilian), nullptr);
  StepList(police);
  ASSERT_TRUE(civilian->mArrested);
  // Measured after the link has set the civilian about 35 ahead, not at the gap of 20 he began
  // with. A release that moves him 20 further gives about 55, and asking for 19 leaves one unit
  // for rounding.
  const float before = (civilian->mPosition - police->mPosition).GetLength();
  ASSERT_NE(police->PushActionUnlinkPerson(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(police), UPDATE_DONE);
  EXPECT_EQ(police->mLinkedPersonID, -1);
  EXPECT_FALSE(civilian->mArrested);
  EXPECT_GE((civilian->mPosition - police->mPosition).GetLength(), before + 19.0f) << "20 further away";
  // A linked id that names nobody is only cleared.
  police->mLinkedPersonID = 987654;
  ASSERT_NE(police->PushActionUnlinkPerson(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(police), UPDATE_DONE);
  EXPECT_EQ(police->mLinkedPersonID, -1);
  // The dog leader sends his dog out along his facing.
  EPerson* leader = Squad(kArrestLeader, VisVector_cl(0, 400, 0));
  EPerson* dog = Squad(kArrestDog, VisVector_cl(0, 400, 0));
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(dog, nullptr);
  AtGap(leader, dog, 10.0f);
  ASSERT_NE(leader->PushActionLinkPerson(ACTION_NEWLIST, dog), nullptr);
  StepList(leader);
  ASSERT_EQ(leader->mLinkedPersonID, dog->mID);
  leader->AssignCommand(BLString("SendDog"), true);
  ASSERT_TRUE(leader->HasCommand("SendDog"));
  auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
  // A leftover target is planted so that the -1 expected below proves that the release cleared it.
  role->mDogTargetID = 5;
  ASSERT_NE(leader->PushActionUnlinkPerson(ACTION_NEWLIST), nullptr);
  StepList(leader);
  EXPECT_FALSE(dog->mArrested);
  EXPECT_EQ(role->mDogState, 3);
  EXPECT_TRUE(role->mDogFollowDirection);
  EXPECT_EQ(role->mDogTargetID, -1);
}

TEST_F(Arrest, AnArrestAtFiveUnitsClosesInTurnsLinksAndEndsAfterTheLink) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  // The person stands on the y axis while the policeman faces along x, so the close-in has a turn
  // to make. As in AtGap, the distance at 1000 yields the sum of the radii, and radii + 5 then
  // gives a gap of 5.
  civilian->SetPosition(VisVector_cl(0, 1000, 0));
  const float radii = -police->GetBoundingRadiusDistXYToObject(civilian) + 1000.0f;
  civilian->SetPosition(VisVector_cl(0, radii + 5.0f, 0));
  ASSERT_NEAR(police->GetBoundingRadiusDistXYToObject(civilian), 5.0f, 0.01f);
  ASSERT_NE(police->PushActionArrest(ACTION_NEWLIST, civilian, false), nullptr);
  EActionList* list = police->GetActionList();
  // Each update is one stage: the approach ends without a move, the close-in turns him, the link
  // goes in at the head, the link runs and leaves the list, and the arrest then finds the person
  // linked and ends.
  list->Update();
  EXPECT_EQ(Queue(police), std::vector<std::string>{"EActionArrestPerson"}) << "no move at 5";
  list->Update();
  EXPECT_NEAR(police->mRotation.GetColumn(0).y, 1.0f, 1e-3f) << "turned to the person";
  EXPECT_EQ(Queue(police), std::vector<std::string>{"EActionArrestPerson"});
  list->Update();
  EXPECT_EQ(Queue(police), (std::vector<std::string>{"EActionLinkPerson", "EActionArrestPerson"}));
  list->Update();
  EXPECT_TRUE(civilian->mArrested);
  EXPECT_EQ(police->mLinkedPersonID, civilian->mID);
  EXPECT_EQ(Queue(police), std::vector<std::string>{"EActionArrestPerson"});
  list->Update();
  EXPECT_TRUE(police->IsIdle()) << "the arrest ends in the step after the link";
}

TEST_F(Arrest, AFarArrestMovesFirstAndTheCloseInFallsBackWhenThePersonWalksAway) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  AtGap(police, civilian, 200.0f);
  auto* arrest = police->PushActionArrest(ACTION_NEWLIST, civilian, false);
  ASSERT_NE(arrest, nullptr);
  StepList(police);
  EXPECT_EQ(Queue(police), (std::vector<std::string>{"EActionFindPath", "EActionArrestPerson"}));
  // The state already stands at the close-in while the path runs before it, so the arrest resumes
  // there once the move has left the list.
  EXPECT_EQ(arrest->mState, 1);
  // The move is done; the person has gone: back to the approach, a new move.
  police->GetActionList()->Remove(police->GetActionList()->GetHead());
  // Nobody has moved, so the gap is still 200, just as if the person had walked off during the
  // move. The close-in finds him too far and returns to state 0, and the following step pushes the
  // new path.
  StepList(police);
  EXPECT_EQ(arrest->mState, 0);
  StepList(police);
  EXPECT_EQ(Queue(police), (std::vector<std::string>{"EActionFindPath", "EActionArrestPerson"}));
}

TEST_F(Arrest, AnArrestAbortsForWhatItCannotTake) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* other = Squad(kArrestPolice, VisVector_cl(0, -300, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  ASSERT_NE(other, nullptr);
  AtGap(police, civilian, 5.0f);
  // Arrested meanwhile by another: the close-in aborts.
  auto* arrest = police->PushActionArrest(ACTION_NEWLIST, civilian, false);
  ASSERT_NE(arrest, nullptr);
  StepList(police);
  // The first step has passed the approach with the civilian still free, so it is the close-in
  // that meets the other policeman's arrest and aborts.
  civilian->SetArrested(true, other);
  EXPECT_EQ(StepList(police), UPDATE_ABORT);
  EXPECT_TRUE(police->IsIdle());
  civilian->SetArrested(false, nullptr);
  // Injured: silent abort; vanished: the error line.
  civilian->mState = EPerson::PERSONSTATE_INJURED;
  ASSERT_NE(police->PushActionArrest(ACTION_NEWLIST, civilian, false), nullptr);
  EXPECT_EQ(StepList(police), UPDATE_ABORT);
  civilian->mState = EPerson::PERSONSTATE_NORMAL;
  // Created only now, so that it records the vanished target's line and nothing from the cases
  // before.
  RecordingConsole console;
  arrest = police->PushActionArrest(ACTION_NEWLIST, civilian, false);
  ASSERT_NE(arrest, nullptr);
  arrest->mTargetId = 987654;
  EXPECT_EQ(StepList(police), UPDATE_ABORT);
  EXPECT_TRUE(console.Printed("?target to arrest not found.")) << console.All();
  EXPECT_EQ(police->PushActionArrest(ACTION_NEWLIST, nullptr, false), nullptr);
}

TEST_F(Arrest, WithTheFightFlagTheFistFightRunsBeforeTheLink) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  civilian->mResistance[INJUREREASON_ENERGY] = 0.0f;
  police->mResistance[INJUREREASON_ENERGY] = 0.0f;
  AtGap(police, civilian, 5.0f);
  ASSERT_NE(police->PushActionArrest(ACTION_NEWLIST, civilian, true), nullptr);
  // The first step passes the approach at a gap of 5; the second, in the close-in, puts the fight
  // before the arrest.
  StepList(police);
  StepList(police);
  EXPECT_EQ(Queue(police), (std::vector<std::string>{"EActionFistFight", "EActionArrestPerson"}));
  bool sawLink = false;
  // Both lists must be stepped, since the civilian's part in the fight and his hold run in his
  // own. The limit of 400 turns a fight that never ends into a failed check instead of a hang.
  for (int i = 0; i < 400 && police->HasAnyAction(); ++i) {
    sawLink = sawLink || police->IsCurrentAction("EActionLinkPerson");
    // Checked before the policeman's step, because that step runs the link, which takes the hold
    // off the civilian.
    if (police->IsCurrentAction("EActionLinkPerson")) {
      EXPECT_TRUE(civilian->IsCurrentAction("EActionNOP")) << "the fight's hold lasts until the link";
    }
    StepList(police);
    StepList(civilian);
  }
  EXPECT_TRUE(sawLink);
  EXPECT_TRUE(police->IsIdle());
  EXPECT_TRUE(civilian->mArrested);
  EXPECT_EQ(police->mLinkedPersonID, civilian->mID);
  EXPECT_FALSE(civilian->HasAction("EActionNOP")) << "the link took the held person over";
}

TEST_F(Arrest, AfterTheFightTheArrestedPersonGoesIntoThePoliceCarsTransportSlot) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  civilian->mResistance[INJUREREASON_ENERGY] = 0.0f;
  police->mResistance[INJUREREASON_ENERGY] = 0.0f;
  AtGap(police, civilian, 5.0f);
  ASSERT_NE(police->PushActionArrest(ACTION_NEWLIST, civilian, true), nullptr);
  bool fought = false;
  for (int i = 0; i < 400 && police->HasAnyAction(); ++i) {
    fought = fought || police->IsCurrentAction("EActionFistFight");
    StepList(police);
    StepList(civilian);
  }
  EXPECT_TRUE(fought) << "the fight runs first";
  ASSERT_EQ(police->mLinkedPersonID, civilian->mID);
  // The police car beside him, with a slot for the arrested (the bundled car has none).
  EGenericObject* made = Create(kArrestCar, police->mPosition + VisVector_cl(0, 600, 0));
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->mType, ACTOR_VEHICLE);
  auto* car = static_cast<EVehicle*>(made);
  car->SetMaxTransports(1, false);
  car->SetPosition(police->mPosition + VisVector_cl(0, 600, 0));
  // The correction of AtGap along the y axis, for a gap of 50: with radii of 150 together, far is
  // 450, the car goes to 600 - 400 = 200, and 200 - 150 leaves 50.
  const float far = police->GetBoundingRadiusDistXYToObject(car);
  car->SetPosition(police->mPosition + VisVector_cl(0, 600.0f - (far - 50.0f), 0));
  ASSERT_NE(police->PushActionPutInCar(ACTION_NEWLIST, car), nullptr);
  for (int i = 0; i < 100 && police->IsCurrentAction("EActionPutInCar"); ++i) StepList(police);
  EXPECT_EQ(car->GetNumTransported(), 1);
  ASSERT_FALSE(car->mTransports.empty());
  // The person changes hands completely: the car holds his id, he is hidden, and the policeman's
  // link is back at -1.
  EXPECT_EQ(car->mTransports[0], civilian->mID);
  EXPECT_TRUE(civilian->mHidden);
  EXPECT_EQ(police->mLinkedPersonID, -1);
}

TEST_F(Arrest, TheBlocksReadBackAndADamagedOneFails) {
  EPerson* police = Squad(kArrestPolice, VisVector_cl(0, 0, 0));
  EPerson* civilian = Person(kCivilian, VisVector_cl(60, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(civilian, nullptr);
  EActionArrestPerson arrest;
  ASSERT_TRUE(arrest.Init(police, civilian, true));
  // State, fight flag and tag are given values other than a fresh action's, so that a field lost
  // on the way shows.
  arrest.mState = 2;
  arrest.SetTag(BLString("cuffs"));
  EActionLinkPerson link;
  ASSERT_TRUE(link.Init(police, civilian));
  EActionUnlinkPerson unlink;
  ASSERT_TRUE(unlink.SetOwner(police));
  // The three blocks share one stream and are read back in the order of writing, so a block that
  // reads too much or too little also spoils the one after it. Both archives need the same version
  // set.
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(arrest.SerializeTo(out));
  ASSERT_TRUE(link.SerializeTo(out));
  ASSERT_TRUE(unlink.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionArrestPerson arrest2;
  EActionLinkPerson link2;
  EActionUnlinkPerson unlink2;
  ASSERT_TRUE(arrest2.SerializeFrom(in));
  ASSERT_TRUE(link2.SerializeFrom(in));
  ASSERT_TRUE(unlink2.SerializeFrom(in));
  EXPECT_EQ(arrest2.mTargetId, civilian->mID);
  EXPECT_TRUE(arrest2.mFight);
  EXPECT_EQ(arrest2.mState, 2);
  EXPECT_EQ(arrest2.GetTag(), "cuffs");
  EXPECT_EQ(link2.mTargetId, civilian->mID);
  EXPECT_FALSE(link2.IsInterruptible());
  EXPECT_EQ(unlink2.GetOwner(), police);
  // A state out of range and a cut-off block fail with a "?" line.
  struct Case {
    // 7 and -1 lie beyond either end of the valid states. The cut block keeps the valid state 2,
    // so that its missing last 16 bytes are the sole reason to fail.
    int32_t state;
    bool cut;
  } cases[] = {{7, false}, {-1, false}, {2, true}};
  for (const Case& c : cases) {
    EActionArrestPerson bad;
    ASSERT_TRUE(bad.Init(police, civilian, false));
    bad.mState = c.state;
    MemoryArchive o;
    o.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    // Writing does not check the state, so the bad value reaches the bytes and the refusal must
    // come from the reader.
    ASSERT_TRUE(bad.SerializeTo(o));
    const std::vector<uint8_t> bytes = o.GetBytes();
    MemoryArchive i;
    i.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    i.SetData(bytes.data(), c.cut ? o.GetSize() - 16 : o.GetSize());
    RecordingConsole console;
    EActionArrestPerson read;
    EXPECT_FALSE(read.SerializeFrom(i)) << c.state;
    EXPECT_TRUE(console.Mentions("?EActionArrestPerson")) << console.All();
    // The id comes from a valid person and was written, so -1 shows that the reader leaves its
    // target untouched when the block fails.
    EXPECT_EQ(read.mTargetId, -1) << "nothing taken from a damaged block";
  }
}

}  // namespace arrest_test
