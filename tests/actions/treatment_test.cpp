// Treating and reviving: the doctor's way to treating an injured patient,
// stabilising or reviving a comatose one, giving a dead one up after 20 s;
// the stretcher team's call for a doctor at half life; the patient's flags
// from push to end; the victim check, the stun and the wave; putting a
// carried person down, and the owner that cannot; the blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncheckvictim.h"
#include "actions/eactionlist.h"
#include "actions/eactionsetstunned.h"
#include "actions/eactiontreatperson.h"
#include "actions/eactionunloadperson.h"
#include "actions/eactionwavehelp.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace treatment_test {

const char16_t* const kDoctor = u"mod:Prototypes/Persons/Ambulance/doctor.z4p";
const char16_t* const kTeamEmpty = u"mod:Prototypes/Persons/Ambulance/paramedics.z4p";
const char16_t* const kTeamCarrying = u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p";

// The list is static so that the captureless hint hook can reach it. It outlives a test, which is
// why SetUp clears it.
std::vector<std::string>& TreatHints() {
  static std::vector<std::string> hints;
  return hints;
}

// Fixture for the care actions. Tests make a medic with Squad and a patient with Patient, push an
// action and step the medic's list by hand, reading the action's mState and the patient's flags
// between steps.
class Treatment : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // Twenty steps make one second here; the expected gains and step counts below are worked out
    // from 0.05 s.
    GetSceneLink().stepLength = [] { return 0.05f; };
    TreatHints().clear();
    GetSceneLink().playerHint = [](EGenericObject*, const char* id) { TreatHints().push_back(id); };
  }
  void TearDown() override {
    GetSceneLink().playerHint = nullptr;
    GetSceneLink().stepLength = nullptr;
    // The game mode and the link's hooks are shared beyond the fixture, so they are reset before
    // the base is torn down.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  EPerson* Squad(const char16_t* file, const VisVector_cl& at) {
    EPerson* person = Person(file, at);
    // A prototype may come with another role. The role is set only when it differs, and a person
    // that could not be made is passed on as null for the test to notice.
    if (person != nullptr && person->GetRole() != ROLE_SQUAD) person->SetRole(ROLE_SQUAD, false);
    return person;
  }
  // A patient in the state, at the gap from the medic along x.
  EPerson* Patient(EPerson* medic, int state, float gap) {
    EPerson* patient = Person(kCivilian, medic->mPosition + VisVector_cl(1000, 0, 0));
    // The distance runs between the bounding radii, so the patient is first set 1000 away,
    // measured, and then moved closer by the surplus. If 950 is measured and the gap is to be 40,
    // he moves 910 closer: centres 90 apart, radii 50, gap 40.
    const float far = medic->GetBoundingRadiusDistXYToObject(patient);
    patient->SetPosition(medic->mPosition + VisVector_cl(1000.0f - (far - gap), 0, 0));
    patient->mState = state;
    // State and life are written directly and have to agree: 400 of 1000 for an injured patient,
    // below zero for a dead one, and 0.5 for the rest.
    patient->mLife = state == EPerson::PERSONSTATE_INJURED ? 400.0f : (state == EPerson::PERSONSTATE_DEAD ? -30.0f : 0.5f);
    patient->mMaxLife = 1000.0f;
    return patient;
  }
  // Runs the medic's list until the treatment reaches the state or stops; the steps run.
  static int RunTo(EPerson* medic, EActionTreatPerson* treat, int state, int most) {
    int steps = 0;
    // The current action is checked before treat is read, because a finished action may already be
    // gone from the list. A caller therefore has to assert the state it wanted: the loop also
    // stops when the treatment ends or the step limit is reached.
    while (steps < most && medic->IsCurrentAction(EActionTreatPerson::kClassName) && treat->mState != state) {
      StepList(medic);
      ++steps;
    }
    return steps;
  }
};

// Walks the whole treatment: the flags at the push, the turn to the patient in the first step, the
// ongoing treatment in state 10, and the abort when the patient gets out of reach.
TEST_F(Treatment, TheDoctorKneelsAndTreatsAnInjuredPatientWhoseLifeGrowsEveryStep) {
  EPerson* doctor = Squad(kDoctor, VisVector_cl(0, 0, 0));
  ASSERT_TRUE(doctor->IsDoctor());
  EPerson* patient = Patient(doctor, EPerson::PERSONSTATE_INJURED, 40.0f);
  EActionTreatPerson* treat = doctor->PushActionTreatPerson(ACTION_NEWLIST, patient, false, false);
  ASSERT_NE(treat, nullptr);
  // Set before any step has run, so the patient counts as taken while the doctor is still on the
  // way.
  EXPECT_TRUE(patient->mBeingHealed) << "from the push on";
  StepList(doctor);
  EXPECT_EQ(treat->mState, 1);
  EXPECT_TRUE(patient->mHealing);
  EXPECT_TRUE(patient->mClassified);
  EXPECT_TRUE(patient->mTreated);
  EXPECT_EQ(doctor->GetTreatedPersonID(), patient->mID);
  // Facing the point 30 along the patient's own x axis.
  const VisVector_cl point = patient->mPosition + patient->mRotation * VisVector_cl(30, 0, 0);
  VisVector_cl to = point - doctor->mPosition;
  to.Normalize();
  // Column 0 of the rotation is the doctor's forward axis; it must match the unit vector to the
  // point, so both length and direction are compared.
  EXPECT_NEAR((doctor->mRotation.GetColumn(0) - to).GetLength(), 0.0f, 1e-4f);
  RunTo(doctor, treat, 10, 200);
  ASSERT_EQ(treat->mState, 10);
  // The case stands beside the kneeling doctor.
  const int caseId = treat->mCaseId;
  EGenericObject* box = caseId >= 0 ? gScene->GetObject(caseId) : nullptr;
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsFlagSet(OF_BLOCKED));
  // The offset is given in the doctor's own frame and turned by his rotation, so the check does
  // not depend on his heading.
  EXPECT_NEAR((box->mPosition - (doctor->mPosition + doctor->mRotation * VisVector_cl(8, -30, 35))).GetLength(), 0.0f,
              0.01f);
  ActionCallback record;
  treat->GetInfo(&record);
  EXPECT_EQ(record.Parameters[0].iValue, patient->mID);
  // The second parameter reports the action's state, the first the patient.
  EXPECT_EQ(record.Parameters[1].iValue, 10);
  // The medical gain of 10 per second: 0.5 a step, and the treatment does not end by itself.
  for (int i = 0; i < 4; ++i) {
    const float before = patient->mLife;
    EXPECT_EQ(StepList(doctor), UPDATE_RUNNING);
    EXPECT_NEAR(patient->mLife - before, patient->mMedicalLifeGain * 0.05f, 1e-4f);
  }
  // Moved beyond 50: the doctor stands up and aborts; the flags are gone.
  patient->SetPosition(patient->mPosition + VisVector_cl(20, 0, 0));
  // The patient began at a gap of 40, so 20 more along x take him past the limit, and a single
  // step both notices it and clears up.
  EXPECT_EQ(StepList(doctor), UPDATE_ABORT);
  EXPECT_FALSE(patient->mHealing);
  EXPECT_FALSE(patient->mBeingHealed);
  EXPECT_FALSE(doctor->HasTreatedPerson());
  // The case object is out of the scene and the case is the doctor's equipment again.
  EXPECT_EQ(doctor->mEquipment, EQUIP_KOVRAK_CASE);
  EXPECT_EQ(gScene->GetObject(caseId), nullptr) << "the case goes with the treatment";
}

// The same patient state leads to two ends. With just stabilise the action finishes and leaves him
// comatose; without it the treatment goes on in state 11 until he is injured, then in state 10.
TEST_F(Treatment, AComatosePatientIsStabilisedOrRevivedByTheDefibrillator) {
  const struct {
    const char* what;
    bool justStabilize;
    int endState;
    int result;
  } cases[] = {{"just stabilise", true, 14, UPDATE_DONE}, {"revive", false, 11, UPDATE_RUNNING}};
  float y = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EPerson* doctor = Squad(kDoctor, VisVector_cl(0, y, 0));
    // The pairs stand 1000 apart, so the second doctor and patient are clear of the first.
    y += 1000.0f;
    EPerson* patient = Patient(doctor, EPerson::PERSONSTATE_COMATOSE, 30.0f);
    EActionTreatPerson* treat = doctor->PushActionTreatPerson(ACTION_NEWLIST, patient, c.justStabilize, false);
    ASSERT_NE(treat, nullptr);
    // The id is taken while the action surely exists. The loop compares it with the head of the
    // list before it reads treat, since the stabilising run removes the action when it is done.
    const int id = treat->GetId();
    int result = UPDATE_RUNNING;
    for (int i = 0; i < 100 && doctor->GetActionList()->GetHead() != nullptr &&
                    doctor->GetActionList()->GetHead()->GetId() == id && treat->mState != c.endState;
         ++i)
      result = StepList(doctor);
    EXPECT_EQ(result, c.result);
    if (c.justStabilize) {
      EXPECT_FALSE(doctor->HasAnyAction());
      EXPECT_FALSE(patient->mHealing);
      EXPECT_EQ(patient->GetState(), EPerson::PERSONSTATE_COMATOSE);
      // Leaves this case here because its action has ended, and the lines below read treat.
      continue;
    }
    EXPECT_EQ(treat->mState, 11);
    // 3 life a second lift the comatose patient above its drain: injured, and the treatment goes on.
    RunTo(doctor, treat, 10, 400);
    EXPECT_EQ(treat->mState, 10);
    EXPECT_EQ(patient->GetState(), EPerson::PERSONSTATE_INJURED);
  }
}

// Checks the 20 s limit across a save: ten seconds are run, the action is written and read into a
// copy, and the original then has to give up after the remaining ten.
TEST_F(Treatment, ADeadPatientIsGivenUpAfterTwentySecondsAndASaveKeepsTheTimeLeft) {
  EPerson* doctor = Squad(kDoctor, VisVector_cl(0, 0, 0));
  EPerson* patient = Patient(doctor, EPerson::PERSONSTATE_DEAD, 30.0f);
  EActionTreatPerson* treat = doctor->PushActionTreatPerson(ACTION_NEWLIST, patient, false, false);
  ASSERT_NE(treat, nullptr);
  RunTo(doctor, treat, 11, 100);
  ASSERT_EQ(treat->mState, 11);
  for (int i = 0; i < 200; ++i) StepList(doctor);
  // 200 steps of 0.05 s use up 10 of the 20 seconds.
  EXPECT_NEAR(treat->mReanimateTimeLeft, 10.0f, 1e-3f);
  // Saved half-way, the copy keeps the seconds left.
  MemoryArchive out;
  out.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(treat->SerializeTo(out));
  EActionTreatPerson copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(EScene::kSaveStreamVersion);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  // The time left is stored, not the start, so a loaded game neither restarts the 20 s nor loses
  // any of them.
  EXPECT_FLOAT_EQ(copy.mReanimateTimeLeft, treat->mReanimateTimeLeft);
  EXPECT_EQ(copy.mState, 11);
  EXPECT_EQ(copy.mTargetId, patient->mID);
  EXPECT_EQ(copy.GetOwner(), doctor);
  copy.mCaseId = -1;  // the case stays the running action's
  int steps = 0;
  while (steps < 300 && doctor->IsCurrentAction(EActionTreatPerson::kClassName)) {
    StepList(doctor);
    ++steps;
  }
  // The 10 s left are 200 steps. Two more are allowed for the rounding of the summed steps and for
  // the ending itself.
  EXPECT_GE(steps, 200);
  EXPECT_LE(steps, 202);
  EXPECT_EQ(patient->GetState(), EPerson::PERSONSTATE_DEAD);
  // Giving up must release the patient, or he would go on counting as being treated.
  EXPECT_FALSE(patient->mBeingHealed);
}

// The limit is half of the maximum life and includes it: 500 of 1000 calls for a doctor, 501 does
// not. In both cases the team's care raises the patient's life.
TEST_F(Treatment, TheStretcherTeamCallsForADoctorAtHalfLifeAndKeepsAStablePatient) {
  const struct {
    float life;
    bool hint;
  } cases[] = {{500.0f, true}, {501.0f, false}};
  float y = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life);
    // Cleared for each case, or the hint of the first would make the second look as if it had
    // called too.
    TreatHints().clear();
    EPerson* team = Squad(kTeamEmpty, VisVector_cl(0, y, 0));
    y += 1000.0f;
    ASSERT_TRUE(team->IsParamedicTeam());
    EPerson* patient = Patient(team, EPerson::PERSONSTATE_INJURED, 30.0f);
    patient->mLife = c.life;
    EActionTreatPerson* treat = team->PushActionTreatPerson(ACTION_NEWLIST, patient, false, false);
    ASSERT_NE(treat, nullptr);
    // Stops on reaching state 10, before the life is judged there; the single step that follows
    // makes the decision and, for the call, moves on to state 13.
    RunTo(team, treat, 10, 100);
    ASSERT_EQ(treat->mState, 10);
    const float before = patient->mLife;
    StepList(team);
    EXPECT_EQ(!TreatHints().empty(), c.hint);
    if (c.hint) {
      EXPECT_EQ(TreatHints().front(), "NEED_DOCTOR");
      EXPECT_EQ(treat->mState, 13);
    }
    // The life rises by 1.2 times the patient's own drain: a drain of 1 a second would give 0.06
    // in a step. The step that calls for the doctor still gives its share.
    EXPECT_NEAR(patient->mLife - before, 1.2f * patient->mInjuredLifeDrain * 0.05f, 1e-4f);
  }
}

// Pushing succeeds for each row, and the refusal comes with the first step. One patient serves all
// rows, so the squad member stands last: the role is not taken back.
TEST_F(Treatment, TheStartRefusesWhatCannotBeTreated) {
  EPerson* doctor = Squad(kDoctor, VisVector_cl(0, 0, 0));
  EPerson* patient = Patient(doctor, EPerson::PERSONSTATE_NORMAL, 30.0f);
  const struct {
    const char* what;
    int state;
    bool healing;
    bool squadHurt;
    int result;
  } cases[] = {
      {"an uninjured civilian", EPerson::PERSONSTATE_NORMAL, false, false, UPDATE_ABORT},
      {"in treatment by somebody else", EPerson::PERSONSTATE_INJURED, true, false, UPDATE_ABORT},
      {"a hurt squad member", EPerson::PERSONSTATE_NORMAL, false, true, UPDATE_RUNNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    patient->mState = c.state;
    patient->mHealing = c.healing;
    if (c.squadHurt) {
      patient->SetRole(ROLE_SQUAD, false);
      // A squad member is judged by mHealth, not by the life and state that count for a civilian.
      // His state here is the same normal one that the first row refuses.
      patient->mHealth = 500.0f;
    }
    EActionTreatPerson* treat = doctor->PushActionTreatPerson(ACTION_NEWLIST, patient, false, false);
    ASSERT_NE(treat, nullptr);
    EXPECT_EQ(StepList(doctor), c.result);
    if (c.result == UPDATE_RUNNING) {
      EXPECT_EQ(treat->mState, 3);
      // The squad member turns to the doctor and is healed up to its full health.
      EXPECT_TRUE(patient->IsCurrentAction("EActionTurnTo") || patient->mHealing);
      int steps = 0;
      while (steps < 2000 && doctor->IsCurrentAction(EActionTreatPerson::kClassName)) {
        // Only the doctor's list is stepped, so a turn pushed on the patient would never finish by
        // itself. Clearing his actions stands for the turn being over.
        patient->ClearActions();
        StepList(doctor);
        ++steps;
      }
      EXPECT_FLOAT_EQ(patient->mHealth, patient->mMaxHealth);
    }
    // Empties the list so that the next row's treatment starts from its first state.
    doctor->ClearActions();
  }
  // Without a patient the push itself fails and no action is made.
  EXPECT_EQ(doctor->PushActionTreatPerson(ACTION_NEWLIST, nullptr, false, false), nullptr);
}

// Covers the block in three ways: cut short, with a state out of range, and in the earlier layout,
// where state and time are not stored.
TEST_F(Treatment, TheTreatmentBlockReadsBackAndTheEarlierOneStartsAgain) {
  EPerson* doctor = Squad(kDoctor, VisVector_cl(0, 0, 0));
  EPerson* patient = Patient(doctor, EPerson::PERSONSTATE_INJURED, 30.0f);
  EActionTreatPerson treat;
  ASSERT_TRUE(treat.Init(doctor, patient, true, true));
  treat.mState = 10;
  treat.mReanimateTimeLeft = 7.5f;
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(treat.SerializeTo(out));
  const std::vector<uint8_t> bytes = out.GetBytes();
  // One cut takes the last byte, the other the last six, so the block ends at two different
  // places. Either way the reading must fail, name the action on the console and leave the state
  // at 0.
  for (int cut : {static_cast<int>(bytes.size()) - 1, static_cast<int>(bytes.size()) - 6}) {
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    // Cleared for each cut, so the message found below belongs to this reading.
    console.printed.clear();
    EActionTreatPerson fresh;
    EXPECT_FALSE(fresh.SerializeFrom(part));
    EXPECT_TRUE(console.Mentions("?EActionTreatPerson")) << console.All();
    EXPECT_EQ(fresh.mState, 0);
  }
  // Writing does not check the state; reading does, and must refuse 15.
  treat.mState = 15;
  MemoryArchive bad;
  bad.SetVersion(version);
  ASSERT_TRUE(treat.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(version);
  EXPECT_FALSE(EActionTreatPerson().SerializeFrom(badIn));
  // The earlier block: the patient and the two flags.
  const int earlier = static_cast<int>(EScene::kCareActionBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  old.Write(static_cast<int>(patient->mID));
  old.Write(true);
  old.Write(false);
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(earlier);
  EActionTreatPerson read;
  ASSERT_TRUE(read.SerializeFrom(oldIn));
  EXPECT_EQ(read.mTargetId, patient->mID);
  EXPECT_TRUE(read.mJustStabilize);
  EXPECT_FALSE(read.mHealNext);
  EXPECT_EQ(read.mState, 0);
  // What the earlier block lacks falls back to a fresh start: state 0 and the full 20 s.
  EXPECT_FLOAT_EQ(read.mReanimateTimeLeft, 20.0f);
  // The refused state is put back to a valid one before treat is destroyed at the end of the test.
  treat.mState = 0;
}

// The step counts are exact: 34 steps are 1.7 s and 43 are 2.15 s, so one step more or less in any
// phase fails the test. The last row is out of reach at 100.1 and aborts in its first step.
TEST_F(Treatment, TheVictimCheckKneelsWaitsAndStandsUp) {
  const struct {
    float wait;
    float gap;
    int steps;
    int result;
  // Kneeling down and standing up take 0.8 s each (15 steps after the one
  // that starts them), the wait half a second more.
  } cases[] = {{0.0f, 50.0f, 34, UPDATE_DONE}, {0.5f, 50.0f, 43, UPDATE_DONE}, {0.5f, 100.1f, 1, UPDATE_ABORT}};
  float y = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    EPerson* medic = Squad(kDoctor, VisVector_cl(0, y, 0));
    y += 1000.0f;
    EPerson* person = Patient(medic, EPerson::PERSONSTATE_INJURED, c.gap);
    EActionCheckVictim* check = medic->PushActionCheckVictim(ACTION_NEWLIST, person, c.wait);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsInterruptible());
    int steps = 0, result = UPDATE_RUNNING;
    // The result of the last step is kept, since the action has left the list when the loop ends.
    while (steps < 100 && medic->IsCurrentAction(EActionCheckVictim::kClassName)) {
      result = StepList(medic);
      ++steps;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(steps, c.steps);
  }
}

// The stun notes the running animation when it is pushed, so the animation has to be set first.
TEST_F(Treatment, TheStunGoesBackToTheAnimationItFoundAndTheWaveEnds) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  person->SetAnimation(BLString("idle"), true, false, false);
  EActionSetStunned* stun = person->PushActionSetStunned(ACTION_NEWLIST);
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->mReturnAnim, BLString("idle"));
  // The delay varies from run to run, so only its range is checked, and the step count below is a
  // range as well.
  EXPECT_GE(stun->mDelay, 0.0f);
  EXPECT_LE(stun->mDelay, 1.0f);
  StepList(person);
  EXPECT_TRUE(person->mBlinded);
  // The step that set the blinding is already counted.
  int steps = 1;
  while (steps < 200 && person->IsCurrentAction(EActionSetStunned::kClassName)) {
    StepList(person);
    ++steps;
  }
  EXPECT_FALSE(person->mBlinded);
  // 100 steps are 5 s; a delay of up to one second adds up to 20, and the rest is margin for the
  // changes between phases.
  EXPECT_GE(steps, 100);
  EXPECT_LE(steps, 124);
  EActionWaveHelp* wave = person->PushActionWaveHelp(ACTION_NEWLIST, 1.0f);
  ASSERT_NE(wave, nullptr);
  steps = 0;
  while (steps < 100 && person->IsCurrentAction(EActionWaveHelp::kClassName)) {
    StepList(person);
    ++steps;
  }
  // One second of waving at 0.05 s a step.
  EXPECT_EQ(steps, 20);
}

// Shows both ends of putting down: the team clears the link on either side and changes its
// prototype, while the civilian aborts and leaves the link as it was.
TEST_F(Treatment, PuttingDownByTheStretcherTeamAndGivingUpForAnOwnerThatCannot) {
  EPerson* team = Squad(kTeamCarrying, VisVector_cl(0, 0, 0));
  EPerson* patient = Person(kCivilian, VisVector_cl(0, 800, 0));
  patient->mState = EPerson::PERSONSTATE_INJURED;
  team->mCarriedPersonID = patient->mID;
  // Carrying is recorded twice, as an id in the carrier and in the carried person. Both sides are
  // set here, and both are checked afterwards.
  patient->SetCarriedBy(team, true);
  EActionUnloadPerson* unload = team->PushActionUnloadPerson(ACTION_NEWLIST);
  ASSERT_NE(unload, nullptr);
  EXPECT_FALSE(unload->IsInterruptible());
  int steps = 0;
  // Stepping the list does not advance the entity's animation, so the loop runs the animation by
  // the same 0.05 s after each step.
  while (steps < 100 && team->IsCurrentAction(EActionUnloadPerson::kClassName)) {
    StepList(team);
    // The engine's animation pass of the step.
    if (team->mEntity != nullptr) team->mEntity->HandleAnimations(0.05f);
    ++steps;
  }
  EXPECT_EQ(team->mCarriedPersonID, -1) << steps << " " << unload->mState;
  EXPECT_EQ(patient->mCarrierID, -1);
  EXPECT_FALSE(patient->mHidden);
  ASSERT_NE(team->mPrototype, nullptr);
  // The team is back on a prototype whose file name lacks the word injured: paramedicsinjured.z4p
  // marks a carrying team, paramedics.z4p an empty one.
  EXPECT_EQ(std::string(team->mPrototype->mFileName.ToNarrow().Text()).find("injured"), std::string::npos);
  // A civilian carrying somebody can put nobody down: it says so and gives up, still carrying.
  EPerson* carrier = Person(kCivilian, VisVector_cl(0, 3000, 0));
  EPerson* carried = Person(kCivilian, VisVector_cl(0, 3500, 0));
  carrier->mCarriedPersonID = carried->mID;
  carried->SetCarriedBy(carrier, true);
  ASSERT_NE(carrier->PushActionUnloadPerson(ACTION_NEWLIST), nullptr);
  console.printed.clear();
  EXPECT_EQ(StepList(carrier), UPDATE_ABORT);
  EXPECT_TRUE(console.Mentions("?EActionUnloadPerson")) << console.All();
  EXPECT_FALSE(carrier->HasAnyAction()) << "the unit may be commanded again";
  EXPECT_EQ(carrier->mCarriedPersonID, carried->mID);
  EXPECT_EQ(carried->mCarrierID, carrier->mID);
  // Nobody carried: nothing is pushed.
  EXPECT_EQ(team->PushActionUnloadPerson(ACTION_NEWLIST), nullptr);
}

// The action is filled by hand and never run, so only the block is tested. State 2 is read back,
// state 3 is refused.
TEST_F(Treatment, TheUnloadBlockReadsBackAndTheEarlierOneIsTheBaseAlone) {
  EPerson* team = Squad(kTeamCarrying, VisVector_cl(0, 0, 0));
  EPerson* patient = Person(kCivilian, VisVector_cl(0, 800, 0));
  // Set before the owner is given, as the action takes its target from the person the owner
  // carries.
  team->mCarriedPersonID = patient->mID;
  EActionUnloadPerson unload;
  ASSERT_TRUE(unload.SetOwner(team));
  unload.mState = 2;
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(unload.SerializeTo(out));
  EActionUnloadPerson copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.mTargetId, patient->mID);
  EXPECT_EQ(copy.mState, 2);
  unload.mState = 3;
  MemoryArchive bad;
  bad.SetVersion(version);
  ASSERT_TRUE(unload.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(version);
  console.printed.clear();
  EXPECT_FALSE(EActionUnloadPerson().SerializeFrom(badIn));
  EXPECT_TRUE(console.Mentions("?EActionUnloadPerson")) << console.All();
  // The earlier block: the base part alone; the carried person is the owner's.
  const int earlier = static_cast<int>(EScene::kCareActionBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  // The qualified call skips the override and writes the base part only, which is all the earlier
  // block holds.
  unload.EAction::SerializeTo(old);
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(earlier);
  EActionUnloadPerson read;
  ASSERT_TRUE(read.SerializeFrom(oldIn));
  // The block has no target of its own in this layout, so reading finds it through the owner; the
  // owner must still be carrying the patient at that moment.
  EXPECT_EQ(read.mTargetId, patient->mID);
  EXPECT_EQ(read.mState, 0);
  // Undoes the one-sided link made at the start, as the patient was never told of a carrier.
  team->mCarriedPersonID = -1;
}

}  // namespace treatment_test
