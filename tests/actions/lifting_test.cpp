// Lifting: the stretcher team takes the patient onto its stretcher under the
// prototype with the patient; the single paramedic and the firefighter carry
// in their arms; a swimming diver takes a drowning person at once; an owner that cannot lift gives up; a held person that vanished lets
// the owner go as it was; the platform goes down 2.5 a step and carries the
// person in its box; the blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionliftdown.h"
#include "actions/eactionliftperson.h"
#include "actions/eactionunloadperson.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace lifting_test {

const char16_t* const kLiftTeam = u"mod:Prototypes/Persons/Ambulance/paramedics.z4p";
const char16_t* const kLiftDiver = u"mod:Prototypes/Persons/Fire Department/diver.z4p";
const char16_t* const kLiftCrate = u"mod:Prototypes/Objects/Misc/crate.z4p";
const char16_t* const kLiftParamedic = u"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p";

// A step is fixed at 0.05 s, that is 20 steps a second, so the step counts below can be turned
// into seconds: 200 steps are 10 s.
class Lifting : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it must be asked for
    // here before the mission is run on a broken fixture.
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The step length and the game mode are reached through global accessors and would outlast the
    // test, so both are put back before the base part is torn down.
    GetSceneLink().stepLength = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Runs the list with the engine's animation pass until the head is no longer the class.
  static int RunWhile(EGenericObject* owner, const char* className, int most) {
    int steps = 0;
    // Another action put in front also ends the loop, as only the head is compared. A result equal
    // to the cap usually means that the action was still running.
    while (steps < most && owner->IsCurrentAction(className)) {
      owner->GetActionList()->Update();
      // The clips move on by the same 0.05 s as the list. Without this call an action that waits
      // for the end of a clip would see no progress.
      if (owner->mEntity != nullptr) owner->mEntity->HandleAnimations(0.05f);
      ++steps;
    }
    return steps;
  }
  // An object without a prototype gives an empty text, so the searches below need no null check.
  static std::string FileOf(const EGenericObject* object) {
    return object->mPrototype != nullptr ? object->mPrototype->mFileName.ToNarrow().Text() : "";
  }
};

TEST_F(Lifting, TheStretcherTeamTakesThePatientUnderThePrototypeWithIt) {
  EPerson* team = Person(kLiftTeam, VisVector_cl(0, 0, 0));
  team->SetRole(ROLE_SQUAD, false);
  ASSERT_TRUE(team->IsParamedicTeam());
  EPerson* patient = Person(kCivilian, VisVector_cl(60, 0, 0));
  patient->mState = EPerson::PERSONSTATE_INJURED;
  EActionLiftPerson* lift = team->PushActionLiftPerson(ACTION_NEWLIST, patient);
  ASSERT_NE(lift, nullptr);
  EXPECT_FALSE(lift->IsInterruptible());
  // At most 200 steps, or 10 s, for the whole lift.
  RunWhile(team, EActionLiftPerson::kClassName, 200);
  EXPECT_FALSE(team->HasAnyAction()) << lift->mState;
  EXPECT_NE(FileOf(team).find("paramedicsinjured.z4p"), std::string::npos) << FileOf(team);
  // The link is kept on both sides, the patient's id at the team and the team's id at the patient,
  // and both must agree.
  EXPECT_EQ(team->mCarriedPersonID, patient->mID);
  EXPECT_EQ(patient->mCarrierID, team->mID);
  EXPECT_TRUE(patient->mHidden) << "the patient rides on the stretcher model";
}

TEST_F(Lifting, AClipThatNeverEndsHoldsTheLiftTenSecondsAtMost) {
  EPerson* team = Person(kLiftTeam, VisVector_cl(0, 0, 0));
  EPerson* patient = Person(kCivilian, VisVector_cl(60, 0, 0));
  patient->mState = EPerson::PERSONSTATE_INJURED;
  // The pick-up clip of the team with a patient loops.
  Prototype* carrying = EPrototypeManager::GetInstance()->GetPrototype(
      BLWString(u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p"));
  ASSERT_NE(carrying, nullptr);
  PrototypeAnimation* get = carrying->FindAnimation(BLString("paramedicget"));
  ASSERT_NE(get, nullptr);
  // The manager hands out one prototype for all its users, so the old mode is kept and put back
  // right after the run, before any check.
  const int mode = get->mMode;
  get->mMode = 1;
  EActionLiftPerson* lift = team->PushActionLiftPerson(ACTION_NEWLIST, patient);
  ASSERT_NE(lift, nullptr);
  // Emptied first, so that the message found below can only come from this lift.
  console.printed.clear();
  // The cap of 400 steps is twice the allowed wait: a lift that never gave up would return 400 and
  // fail the upper bound.
  const int steps = RunWhile(team, EActionLiftPerson::kClassName, 400);
  get->mMode = mode;
  EXPECT_FALSE(team->HasAnyAction()) << "the unit may be commanded again";
  // 10 s at 0.05 s a step are 200 steps. The 40 steps on top leave 2 s for what happens before the
  // wait begins.
  EXPECT_GE(steps, 200);
  EXPECT_LE(steps, 240);
  EXPECT_TRUE(console.Mentions("waited")) << console.All();
  // The time limit ends the waiting and not the carrying: the patient stays linked to the team.
  EXPECT_EQ(team->mCarriedPersonID, patient->mID) << "the lift itself was done";
}

TEST_F(Lifting, ThePersonMustBeFreeAndNear) {
  EPerson* team = Person(kLiftTeam, VisVector_cl(0, 0, 0));
  EPerson* patient = Person(kCivilian, VisVector_cl(0, 0, 0));
  // Only lends its id as the carrier in the third case, and stands 3000 units off so as not to
  // matter otherwise.
  EPerson* other = Person(kCivilian, VisVector_cl(0, 3000, 0));
  // The reach runs from centre to centre. With radii of 20 and 20 it is 115, and the two first
  // cases then stand at 114.5 and 115.5.
  const float reach = team->GetBoundingRadiusXY() + patient->GetBoundingRadiusXY() + 75.0f;
  const struct {
    const char* what;
    float distance;
    bool carried;
    bool arrested;
    int result;
  } cases[] = {
      {"within both radii and 75", reach - 0.5f, false, false, UPDATE_RUNNING},
      {"beyond", reach + 0.5f, false, false, UPDATE_ABORT},
      {"carried by another", 10.0f, true, false, UPDATE_ABORT},
      {"arrested", 10.0f, false, true, UPDATE_ABORT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Position, carrier and arrest are all written anew for each case, so nothing is carried over
    // from the one before.
    patient->SetPosition(VisVector_cl(c.distance, 0, 0));
    patient->mCarrierID = c.carried ? other->mID : -1;
    patient->mArrested = c.arrested;
    // The push takes a person that is too far, carried or arrested; these conditions are judged in
    // the first update. Only a missing person is refused by the push itself.
    ASSERT_NE(team->PushActionLiftPerson(ACTION_NEWLIST, patient), nullptr);
    EXPECT_EQ(team->GetActionList()->Update(), c.result);
    // The first case leaves its lift running, so the list is ended and then emptied before the
    // next push.
    team->GetActionList()->EndAll(true);
    team->GetActionList()->Clear();
  }
  patient->mCarrierID = -1;
  patient->mArrested = false;
  EXPECT_EQ(team->PushActionLiftPerson(ACTION_NEWLIST, nullptr), nullptr);
}

// The single paramedic's and the firefighter's models have the arms clips, which mark them as ones
// who carry: each lifts an injured person into his arms (the clips, then done) and puts him down
// again, where a shot person leaves a blood spot and a drowned one none.
TEST_F(Lifting, ACarrierTakesAnInjuredPersonInHisArmsAndPutsHimDown) {
  struct Case {
    const char16_t* carrier;
    int reason;
    // By how many the scene's blood spots must grow when the person is put down.
    size_t spots;
  };
  const Case cases[] = {{kLiftParamedic, INJUREREASON_SHOT, 1},
                        {kLiftParamedic, INJUREREASON_DROWN, 0},
                        {kFirefighter, INJUREREASON_SHOT, 1},
                        {kFirefighter, INJUREREASON_DROWN, 0}};
  // The stretcher team and the diver can lift too, but by other ways, so they must not be taken
  // for carriers by the clip.
  for (const char16_t* other : {kCivilian, kLiftTeam, kLiftDiver})
    EXPECT_FALSE(Person(other, VisVector_cl(-3000, 0, 0))->HasAnimation(BLString("getinjuredup")));
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.carrier == kFirefighter ? "firefighter" : "paramedic") + ", reason " +
                 std::to_string(c.reason));
    EPerson* carrier = Person(c.carrier, VisVector_cl(x, 0, 0));
    EPerson* patient = Person(kCivilian, VisVector_cl(x + 60, 0, 0));
    // The pairs stay in the scene, so each new one is set 2000 units further along, out of reach
    // of those before.
    x += 2000.0f;
    ASSERT_TRUE(carrier->HasAnimation(BLString("getinjuredup")));
    ASSERT_TRUE(carrier->HasAnimation(BLString("putinjuredup")));
    EXPECT_FALSE(patient->HasAnimation(BLString("getinjuredup"))) << "only the carriers' models have them";
    patient->mState = EPerson::PERSONSTATE_INJURED;
    patient->mInjuryReason = c.reason;
    // Set in all four cases, so that the reason of the injury alone decides about the spot: the
    // drowned person leaves none although the flag is on.
    patient->mBloodPuddle = true;

    EActionLiftPerson* lift = carrier->PushActionLiftPerson(ACTION_NEWLIST, patient);
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(carrier->GetActionList()->Update(), UPDATE_RUNNING);
    // The first update does the taking: it goes to state 1, starts the clips of both persons and
    // sets the link. The remaining steps only wait for the clips.
    EXPECT_EQ(lift->mState, 1);
    ASSERT_NE(carrier->mAnimation, nullptr);
    EXPECT_STREQ(carrier->mAnimation->GetEffectiveName().Text(), "getinjuredup");
    ASSERT_NE(patient->mAnimation, nullptr);
    // The carried person plays the counterpart of the carrier's clip, with the same name and 02 at
    // the end.
    EXPECT_STREQ(patient->mAnimation->GetEffectiveName().Text(), "getinjuredup02");
    EXPECT_EQ(carrier->mCarriedPersonID, patient->mID);
    EXPECT_EQ(patient->mCarrierID, carrier->mID);
    // Both clips run on: the carrier's and the carried person's.
    auto run = [&](const char* className) {
      // Unlike RunWhile this moves the clips of two persons on. Only the carrier's list is
      // updated, as its action leads both.
      int steps = 0;
      while (steps < 200 && carrier->IsCurrentAction(className)) {
        carrier->GetActionList()->Update();
        for (EPerson* each : {carrier, patient})
          if (each->mEntity != nullptr) each->mEntity->HandleAnimations(0.05f);
        ++steps;
      }
      return steps;
    };
    const int lifting = run(EActionLiftPerson::kClassName);
    EXPECT_FALSE(carrier->HasAnyAction());
    // 1.2 s at 0.05 s a step are 24 steps, so the bounds of 10 and 40 tell a lift that waited for
    // its clips from one that skipped them or hung.
    EXPECT_GT(lifting, 10) << "the clips of 1.2 s run out first";
    EXPECT_LT(lifting, 40);
    EXPECT_EQ(carrier->mCarriedPersonID, patient->mID) << "still in his arms";

    // Spots from earlier cases remain in the scene, so the rise is measured and not the total.
    const size_t before = static_cast<size_t>(gScene->mBloodSpots.GetCount());
    ASSERT_NE(carrier->PushActionUnloadPerson(ACTION_NEWLIST), nullptr);
    EXPECT_EQ(carrier->GetActionList()->Update(), UPDATE_RUNNING);
    EXPECT_STREQ(carrier->mAnimation->GetEffectiveName().Text(), "putinjuredup");
    EXPECT_STREQ(patient->mAnimation->GetEffectiveName().Text(), "putinjuredup02");
    // The spot is there after the first update of putting down, while the clip still runs.
    EXPECT_EQ(static_cast<size_t>(gScene->mBloodSpots.GetCount()) - before, c.spots) << "reason " << c.reason;
    run("EActionUnloadPerson");
    EXPECT_FALSE(carrier->HasAnyAction());
    // Both sides of the link are cleared; a side left set would keep the person counted as
    // carried, which the lift refuses.
    EXPECT_EQ(carrier->mCarriedPersonID, -1);
    EXPECT_EQ(patient->mCarrierID, -1);
  }
}

TEST_F(Lifting, ASwimmingDiverTakesADrowningPersonAtOnce) {
  EPerson* diver = Person(kLiftDiver, VisVector_cl(0, 0, 0));
  ASSERT_TRUE(diver->CanDive());
  if (!diver->HasAnimation(BLString("swimperson"))) GTEST_SKIP() << "the diver has no swimperson clip";
  EPerson* person = Person(kCivilian, VisVector_cl(40, 0, 0));
  person->SetRole(ROLE_DROWNING, false);
  // The flag is set by hand, so the case needs no water in the scene.
  diver->mInsideWater = true;
  ASSERT_NE(diver->PushActionLiftPerson(ACTION_NEWLIST, person), nullptr);
  // Done in the very first update: in the water no clip is waited for.
  EXPECT_EQ(diver->GetActionList()->Update(), UPDATE_DONE);
  // The rescue takes the drowning role away as soon as the person is held.
  EXPECT_EQ(person->GetRole(), ROLE_CIVILIAN);
  EXPECT_EQ(person->mCarrierID, diver->mID);
  diver->mInsideWater = false;
}

TEST_F(Lifting, ADiverOnLandWalksToThePersonThreeTimesAndEnds) {
  EPerson* diver = Person(kLiftDiver, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(40, 0, 0));
  EActionLiftPerson* lift = diver->PushActionLiftPerson(ACTION_NEWLIST, person);
  ASSERT_NE(lift, nullptr);
  const int states[] = {3, 4, 5};
  // Each update puts a walk in front and counts the state up, from 3 to 5. The walks are removed
  // instead of run, so the lift is the head again for the next update.
  for (int expected : states) {
    EXPECT_EQ(diver->GetActionList()->Update(), UPDATE_RUNNING);
    EXPECT_EQ(lift->mState, expected);
    // The walk queued in front goes at once (the person stands close).
    while (!diver->IsCurrentAction(EActionLiftPerson::kClassName) && diver->HasAnyAction())
      diver->GetActionList()->Remove(diver->GetActionList()->GetHead());
  }
  // The fourth update gives up but still reports done, although nobody was lifted. The result
  // alone therefore does not tell a caller whether the person is carried; the carrier's id does.
  EXPECT_EQ(diver->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(person->mCarrierID, -1);
}

TEST_F(Lifting, AnOwnerThatCannotLiftGivesUpAndAVanishedPersonIsLetGo) {
  // A civilian has neither a stretcher nor the clips for the arms, so no way of lifting fits it.
  EPerson* civilian = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(50, 0, 0));
  ASSERT_NE(civilian->PushActionLiftPerson(ACTION_NEWLIST, person), nullptr);
  console.printed.clear();
  EXPECT_EQ(civilian->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_TRUE(console.Mentions("?EActionLiftPerson")) << console.All();
  EXPECT_FALSE(civilian->HasAnyAction()) << "the unit may be commanded again";
  EXPECT_EQ(person->mCarrierID, -1);
  // The stretcher team held the person, which then went: the team lets go under its own prototype.
  EPerson* team = Person(kLiftTeam, VisVector_cl(0, 2000, 0));
  // The same person is used again, which works because the refused lift left it without a carrier.
  person->SetPosition(VisVector_cl(50, 2000, 0));
  EActionLiftPerson* lift = team->PushActionLiftPerson(ACTION_NEWLIST, person);
  ASSERT_NE(lift, nullptr);
  RunWhile(team, EActionLiftPerson::kClassName, 1);
  // Steps on until the person is held but the lift is not over yet. The class is asked before the
  // state, since the pointer may only be read while the action is still in the list.
  while (team->IsCurrentAction(EActionLiftPerson::kClassName) && lift->mState < 2) {
    team->GetActionList()->Update();
    if (team->mEntity != nullptr) team->mEntity->HandleAnimations(0.05f);
  }
  // The loop also ends if the lift finished too early, and then there would be no held person to
  // lose.
  ASSERT_TRUE(team->IsCurrentAction(EActionLiftPerson::kClassName));
  ASSERT_EQ(team->mCarriedPersonID, person->mID);
  // Both ids are changed together to one that no person here has, which looks to the action as if
  // the held person had been removed.
  lift->mTargetId = 987654;
  team->mCarriedPersonID = 987654;
  console.printed.clear();
  EXPECT_EQ(team->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_TRUE(console.Mentions("?EActionLiftPerson")) << console.All();
  // Letting go means two things: the id is cleared, and the team gets back the prototype without a
  // patient. Otherwise it would go on showing a loaded stretcher.
  EXPECT_EQ(team->mCarriedPersonID, -1);
  EXPECT_EQ(FileOf(team).find("injured"), std::string::npos) << FileOf(team);
}

TEST_F(Lifting, ThePlatformGoesDownTwoAndAHalfAStepAndCarriesThePersonInItsBox) {
  EGenericObject* platform = Create(kLiftCrate, VisVector_cl(0, 0, 100));
  ASSERT_NE(platform, nullptr);
  platform->mPlacement = PLACEMENT_NONE;
  platform->SetHeight(100.0f);
  EPerson* rider = Person(kCivilian, VisVector_cl(0, 0, 100));
  rider->mPlacement = PLACEMENT_NONE;
  rider->SetHeight(100.0f);
  // The rider stands inside the platform's box.
  platform->mBox.m_vMin = VisVector_cl(-50, -50, 0);
  platform->mBox.m_vMax = VisVector_cl(50, 50, 150);
  // Taken out and put in again after the height was set by hand, so the scene grid knows the rider
  // where it now stands.
  gScene->GetSceneGrid().RemoveActor(rider, true);
  gScene->GetSceneGrid().AddActor(rider);
  // The speed of 50 at 0.05 s a step gives 2.5 units. From 100 down to 80 are 20 units, hence the
  // 8 steps expected below.
  EActionLiftDown* lift = platform->PushActionLiftDown(ACTION_NEWLIST, 80.0f, 50.0f, true);
  ASSERT_NE(lift, nullptr);
  int steps = 0;
  int result = UPDATE_RUNNING;
  while (steps < 20 && result == UPDATE_RUNNING) {
    // The box that holds the rider, whatever the platform's move made of it.
    platform->mBox.m_vMin = VisVector_cl(-50, -50, 0);
    platform->mBox.m_vMax = VisVector_cl(50, 50, 150);
    // Read before the update, so each step is measured by itself and an uneven descent cannot hide
    // in the total.
    const float before = platform->mHeight;
    result = platform->GetActionList()->Update();
    ++steps;
    EXPECT_NEAR(before - platform->mHeight, 2.5f, 1e-4f) << steps;
  }
  EXPECT_EQ(steps, 8);
  // The step that reaches the target also reports done; no further update is needed.
  EXPECT_EQ(result, UPDATE_DONE);
  EXPECT_FLOAT_EQ(platform->mHeight, 80.0f);
  EXPECT_NEAR(rider->mHeight, 80.0f, 1e-3f);
  EXPECT_FLOAT_EQ(platform->mSpeed, 0.0f);
  // A target already passed: at the target at once.
  ASSERT_NE(platform->PushActionLiftDown(ACTION_NEWLIST, 90.0f, 50.0f, true), nullptr);
  // The platform is at 80 and the target of 90 lies above it, so going down cannot reach it. One
  // update sets the height to 90 and ends.
  EXPECT_EQ(platform->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_FLOAT_EQ(platform->mHeight, 90.0f);
}

TEST_F(Lifting, TheBlocksReadBackAndRefuseDamage) {
  EPerson* team = Person(kLiftTeam, VisVector_cl(0, 0, 0));
  EPerson* patient = Person(kCivilian, VisVector_cl(60, 0, 0));
  EActionLiftPerson lift;
  ASSERT_TRUE(lift.Init(team, patient));
  // State and flag are set by hand to values of a lift under way, so no scene steps are needed to
  // get there.
  lift.mState = 2;
  lift.mCommitted = true;
  EActionLiftDown down;
  ASSERT_TRUE(down.Init(team, 80.0f, 50.0f, false));
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  // Both actions go through the same checks by way of their base class; each is read back into a
  // fresh object of its own class.
  for (EAction* action : {static_cast<EAction*>(&lift), static_cast<EAction*>(&down)}) {
    SCOPED_TRACE(action->GetClassName());
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(action->SerializeTo(out));
    const std::vector<uint8_t> bytes = out.GetBytes();
    MemoryArchive part;
    part.SetVersion(version);
    // Just the last byte is missing, so a reader that checks only the start of the block would let
    // it pass.
    part.SetData(bytes.data(), static_cast<int>(bytes.size()) - 1);
    console.printed.clear();
    EActionLiftPerson freshLift;
    EActionLiftDown freshDown;
    EAction* fresh = action == &lift ? static_cast<EAction*>(&freshLift) : static_cast<EAction*>(&freshDown);
    EXPECT_FALSE(fresh->SerializeFrom(part));
    // A refused block is also reported, under the name of the class, so that a failed load can be
    // traced to its action.
    EXPECT_TRUE(console.Mentions(std::string("?") + action->GetClassName())) << console.All();
  }
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(lift.SerializeTo(out));
  EActionLiftPerson copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(version);
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.mTargetId, patient->mID);
  EXPECT_EQ(copy.mState, 2);
  EXPECT_TRUE(copy.mCommitted);
  EXPECT_FALSE(copy.IsInterruptible());
  // Writing does not check the state, so 6, one past the highest state seen above, gets into the
  // block. The reader has to refuse it, or the loaded lift would run in a state it has no step
  // for.
  lift.mState = 6;
  MemoryArchive bad;
  bad.SetVersion(version);
  ASSERT_TRUE(lift.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(version);
  EXPECT_FALSE(EActionLiftPerson().SerializeFrom(badIn));
}

}  // namespace lifting_test
