// The push helpers on persons: what a ragdoll takes, a head that may not be
// interrupted, an initialisation that fails, and the one "action" record of
// a push while recording.
#include <gtest/gtest.h>

#include <functional>

#include "actions/eaction.h"
#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace {

class PersonPushes : public PersonFixture {};

TEST_F(PersonPushes, ARagdollTakesStandingUpDisappearingAndWaitingOnly) {
  RunMission();
  struct Case {
    const char* name;
    // The pushes differ in their parameters, so each is wrapped to answer only whether an action
    // came back.
    std::function<bool(EPerson*)> push;
    bool taken;
  };
  const Case cases[] = {
      {"stand up", [](EPerson* p) { return p->PushActionStandUp(ACTION_APPEND, 3.0f) != nullptr; }, true},
      {"disappear", [](EPerson* p) { return p->PushActionDisappear(ACTION_APPEND, 1.0f, 0.0f, false) != nullptr; },
       true},
      {"wait", [](EPerson* p) { return p->PushActionWait(ACTION_APPEND, 1.0f) != nullptr; }, true},
      {"turn", [](EPerson* p) { return p->PushActionTurnTo(ACTION_APPEND, 10.0f, 0.0f, 0.0f) != nullptr; }, false},
      {"find path", [](EPerson* p) { return p->PushActionFindPath(ACTION_APPEND, 10.0f, 0.0f, 0.0f) != nullptr; },
       false},
      {"move", [](EPerson* p) { return p->PushEActionMove(ACTION_APPEND, 10.0f, 0.0f, 0.0f) != nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new person, so an action taken in one case cannot influence the next.
    EPerson* civilian = Person();
    ASSERT_TRUE(civilian->EnablePhysicsSimulation(false, true));
    ASSERT_TRUE(civilian->IsPhysicsObject());
    // Counted after the switch to physics, so that only the push itself can change the number. A
    // taken push adds exactly one action and a refused one leaves the list as it was.
    const int before = civilian->GetActionList()->GetCount();
    EXPECT_EQ(c.push(civilian), c.taken);
    EXPECT_EQ(civilian->GetActionList()->GetCount(), before + (c.taken ? 1 : 0));
  }
}

TEST_F(PersonPushes, AHeadThatMayNotBeInterruptedRefusesANewListButNotAnAppend) {
  EPerson* civilian = Person();
  // An empty list never refuses.
  ASSERT_NE(civilian->PushActionWait(ACTION_NEWLIST, 5.0f), nullptr);
  // The new list holds only the wait, so the wait is the head that the following pushes would have
  // to remove.
  EAction* head = civilian->GetActionList()->GetHead();
  head->SetInterruptible(false);
  // Both modes would throw the head out. The refusal has to come before the list is changed: the
  // count stays 1 and the head stays the same object, not an equal copy.
  for (int mode : {int(ACTION_NEWLIST), int(ACTION_REPLACEFIRST)}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(civilian->PushActionTurnTo(mode, 10.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(civilian->GetActionList()->GetCount(), 1);
    EXPECT_EQ(civilian->GetActionList()->GetHead(), head);
  }
  // Appending leaves the head running, so its flag does not matter here and the count goes from 1
  // to 2.
  EXPECT_NE(civilian->PushActionTurnTo(ACTION_APPEND, 10.0f, 0.0f, 0.0f), nullptr);
  EXPECT_EQ(civilian->GetActionList()->GetCount(), 2);
  EXPECT_EQ(civilian->GetActionList()->GetHead(), head);
}

TEST_F(PersonPushes, ATreatmentWithoutAPatientOrByAnObjectLeavesNothingBehind) {
  EPerson* doctor = Person(u"mod:Prototypes/Persons/Ambulance/doctor.z4p");
  EPerson* patient = Person(kCivilian, VisVector_cl(100, 0, 0));
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(200, 0, 0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(doctor->PushActionTreatPerson(ACTION_APPEND, nullptr, true, false), nullptr);
  // A target that is no person is taken and given up in the first step.
  EXPECT_NE(doctor->PushActionTreatPerson(ACTION_APPEND, box, true, false), nullptr);
  // The push does not look at what kind of object the target is; the action finds out when it
  // first runs and ends, which empties the list again.
  doctor->GetActionList()->Update();
  EXPECT_EQ(doctor->GetActionList()->GetCount(), 0);
  EXPECT_EQ(box->PushActionTreatPerson(ACTION_APPEND, patient, true, false), nullptr);
  EXPECT_EQ(box->GetActionList()->GetCount(), 0);
  // None of the failed attempts may leave this mark behind, least of all the box's, which did name
  // this patient.
  EXPECT_FALSE(patient->mBeingHealed);
  EXPECT_NE(doctor->PushActionTreatPerson(ACTION_APPEND, patient, true, false), nullptr);
  // The mark is set by the push itself, before the action has had a single step.
  EXPECT_TRUE(patient->mBeingHealed);
}

TEST_F(PersonPushes, WhileRecordingATakenPushWritesOneActionRecordAndARefusedOneNothing) {
  RunMission();
  EPerson* civilian = Person();
  MemoryArchive records;
  civilian->SetRecording(true, &records);
  ASSERT_TRUE(civilian->IsRecording());
  ASSERT_NE(civilian->PushActionTurnTo(ACTION_APPEND, 10.0f, 20.0f, 0.0f), nullptr);
  // The length after the one successful push is the baseline. Any byte written by the refused
  // pushes below would change it.
  const int written = records.GetStream()->GetLength();
  EXPECT_GT(written, 0);
  // Refused: an unknown mode, then a ragdoll's turn.
  EXPECT_EQ(civilian->PushActionTurnTo(99, 10.0f, 20.0f, 0.0f), nullptr);
  ASSERT_TRUE(civilian->EnablePhysicsSimulation(false, true));
  EXPECT_EQ(civilian->PushActionTurnTo(ACTION_APPEND, 10.0f, 20.0f, 0.0f), nullptr);
  EXPECT_EQ(records.GetStream()->GetLength(), written);
  // Recording ends before the archive is read, so the replayed action cannot be written into the
  // archive it comes from. It also drops the pointer to a local object.
  civilian->SetRecording(false, nullptr);
  // The one record replays as the same action for the same person.
  BLString kind;
  ASSERT_NE(records.Read(kind), 0);
  EXPECT_EQ(kind, "action");
  // The person is a ragdoll by now and has just refused this turn as a push. The replay still adds
  // it, so a record is not held to the ragdoll rule a second time.
  const int before = civilian->GetActionList()->GetCount();
  // Only the archive is passed, so the person has to be found from the record. The kind was read
  // above and is no longer part of what the replay reads.
  EAction* replayed = ReplayActionRecord(records);
  ASSERT_NE(replayed, nullptr);
  EXPECT_STREQ(replayed->GetClassName(), "EActionTurnTo");
  EXPECT_EQ(civilian->GetActionList()->GetCount(), before + 1);
  EXPECT_EQ(records.Read(kind), 0) << "nothing after the one record";
}

}  // namespace
