// The actions that change how the owner looks: animations switched and
// interrupted, showing and hiding, rising up and sinking away, and a
// particle effect run at the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionappear.h"
#include "actions/eactiondisappear.h"
#include "actions/eactionemitparticles.h"
#include "actions/eactioninterruptanim.h"
#include "actions/eactionlist.h"
#include "actions/eactionshowhide.h"
#include "actions/eactionswitchanim.h"
#include "actions/eactionwait.h"
#include "actions/mprunparticleeffectevent.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"

namespace lookactions_test {

const char16_t* const kBox = u"mod:Prototypes/Objects/Misc/box.z4p";
const char16_t* const kCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

// Runs the actions on persons, cars and boxes with a fixed step of 0.05 s, so every duration in
// the tests turns into a number of steps: 2 s are 40 steps, 0.25 s are 5. Most tests call Update
// on the action list alone; those that need to know whether the owner is to be removed call the
// object's UpdateStep.
class LookActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is asked for here
    // before the mission runs on a fixture that is not complete.
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
  }
  void TearDown() override {
    // The mode outlives a test. The particle test sets it to a host's, and the next test must not
    // start as one.
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // An object without an animation gives an empty string, so a comparison fails with readable text
  // instead of reading through a null pointer.
  static std::string Animation(EGenericObject* object) {
    return object->mAnimation != nullptr ? object->mAnimation->GetEffectiveName().Text() : "";
  }
  // The class names from the head to the tail, so a test can compare the order of the whole queue
  // at once.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // A box on the flat ground with its height held absolute.
  EGenericObject* Box(float z) {
    EGenericObject* box = Create(kBox, VisVector_cl(0, 0, z));
    EXPECT_NE(box, nullptr);
    box->SetPlacement(PLACEMENT_NONE);
    box->SetHeight(z);
    box->PlaceAt(VisVector_cl(0, 0, z), VisMatrix3x3_cl());
    return box;
  }
  // Counts one type only, since other events may stand in the same queue.
  static int Count(const std::vector<std::unique_ptr<MPEvent>>& events, int type) {
    int n = 0;
    for (const auto& e : events) n += e->GetType() == type ? 1 : 0;
    return n;
  }
};

TEST_F(LookActions, ASwitchStartsTheAnimationAndGoesOn) {
  EPerson* person = Person();
  EActionSwitchAnim* action = person->PushActionSwitchAnim(ACTION_APPEND, BLString("wave"));
  ASSERT_NE(action, nullptr);
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_STREQ(info.Parameters[0].cValue, "wave");
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Animation(person), "wave");
  EXPECT_TRUE(person->IsIdle());
}

TEST_F(LookActions, AnInterruptionRestoresTheAnimationBeforeIt) {
  EPerson* person = Person();
  // The interruption notes the animation that is playing when it is pushed, so "walk" has to be
  // set before the push. GetInfo already names it as the second parameter before any step has run.
  person->SetAnimation(BLString("walk"), true, false, false);
  EActionInterruptAnim* action = person->PushActionInterruptAnim(ACTION_APPEND, BLString("run"), 2.0f, false);
  ASSERT_NE(action, nullptr);
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_STREQ(info.Parameters[0].cValue, "run");
  EXPECT_STREQ(info.Parameters[1].cValue, "walk");
  EXPECT_FALSE(info.Parameters[2].bValue);
  person->GetActionList()->Update();
  EXPECT_EQ(Animation(person), "run");
  // Ends after 2 s of steps although "run" loops.
  float elapsed = 0.05f;
  // The Update above was the first step, so the count starts at 1 and the time at 0.05 s. Exact
  // sums would leave the loop at 39 steps, because 40 x 0.05 is no longer below 2; float rounding
  // can add one more, hence the tolerance of 1.
  int steps = 1;
  while (elapsed + 0.05f < 2.0f) {
    EXPECT_EQ(person->GetActionList()->Update(), UPDATE_RUNNING) << steps;
    elapsed += 0.05f;
    ++steps;
  }
  EXPECT_NEAR(steps, 40, 1);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Animation(person), "walk");
}

TEST_F(LookActions, ReturnToIdleHoldsForPersonsOnly) {
  EGenericObject* car = Create(kCar, VisVector_cl(500, 0, 0));
  ASSERT_NE(car, nullptr);
  // This overload takes the wish to return to idle where the other takes a time. For a car the
  // wish is dropped at the push, without refusing the action.
  EActionInterruptAnim* onCar = car->PushActionInterruptAnim(ACTION_APPEND, BLString("open"), true);
  ASSERT_NE(onCar, nullptr);
  EXPECT_FALSE(onCar->mReturnToIdle);
  EPerson* person = Person();
  person->SetAnimation(BLString("walk"), true, false, false);
  EActionInterruptAnim* onPerson = person->PushActionInterruptAnim(ACTION_APPEND, BLString("wave"), true);
  ASSERT_NE(onPerson, nullptr);
  EXPECT_TRUE(onPerson->mReturnToIdle);
  // "walk" is playing, but with a return to idle no animation is noted to go back to.
  EXPECT_EQ(onPerson->mReturnAnimation.Length(), 0);
}

TEST_F(LookActions, AnInterruptionOfAMissingAnimationEndsAtOnceAndAnEmptyNameIsRefused) {
  EPerson* person = Person();
  person->SetAnimation(BLString("walk"), true, false, false);
  // An empty name is refused at the push. An unknown name is accepted there and only found missing
  // in the first step, which ends the action and leaves "walk" playing.
  EXPECT_EQ(person->PushActionInterruptAnim(ACTION_APPEND, BLString()), nullptr);
  ASSERT_NE(person->PushActionInterruptAnim(ACTION_APPEND, BLString("nosuchanimation")), nullptr);
  EXPECT_EQ(person->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Animation(person), "walk");
}

TEST_F(LookActions, ShowHideHidesAndShowsInItsTurnEvenOnARigidBody) {
  EGenericObject* box = Box(0.0f);
  ASSERT_NE(box->PushActionShowHide(ACTION_APPEND, true), nullptr);
  ASSERT_NE(box->PushActionShowHide(ACTION_APPEND, false), nullptr);
  // One Update completes one action: the box is hidden after the first call, and the show behind
  // it waits for the second.
  box->GetActionList()->Update();
  EXPECT_TRUE(box->mHidden);
  box->GetActionList()->Update();
  EXPECT_FALSE(box->mHidden);
  EXPECT_TRUE(EActionShowHide::kAllowedOnRigidBody);
}

TEST_F(LookActions, AnAppearanceRisesBySpeedTimesStepAndStopsAtTheFloor) {
  EGenericObject* box = Box(-18.0f);
  // Measured from high above, so it does not matter that the box itself starts below the ground.
  const float floor = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(0, 0, 32000.0f));
  ASSERT_NE(box->PushActionAppear(ACTION_APPEND, 100.0f), nullptr);
  // 100 units a second x 0.05 s are 5 units a step: -18 becomes -13, -8 and -3. The fourth step
  // would reach +2 and is held at the floor instead.
  const float heights[] = {-13.0f, -8.0f, -3.0f};
  for (float height : heights) {
    EXPECT_EQ(box->GetActionList()->Update(), UPDATE_RUNNING);
    EXPECT_NEAR(box->mHeight, floor + height, 0.001f);
    // The current speed is counted per fiftieth of a second: 5 units in a step of 0.05 s, which
    // holds 2.5 fiftieths, give 2.
    EXPECT_NEAR(box->mCurrentSpeed, 5.0f / (0.05f * 50.0f), 0.001f);
  }
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_NEAR(box->mHeight, floor, 0.001f);
  EXPECT_EQ(box->mCurrentSpeed, 0.0f);
}

TEST_F(LookActions, AFadeLeavesAWaitAndADeleteBeforeWhatFollowed) {
  EGenericObject* box = Box(0.0f);
  EActionDisappear* fade = box->PushActionDisappear(ACTION_APPEND, 3.0f, 7.0f, true);
  ASSERT_NE(fade, nullptr);
  // Queued before the fade runs, so the order below shows that the fade puts its two actions at
  // the front and does not append them. Appended, the deletion would come after the show.
  box->PushActionShowHide(ACTION_APPEND, false);
  // The fade is over in one step; the time it takes to be seen is left to the wait it inserts.
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(Queue(box), (std::vector<std::string>{"EActionWait", "EActionDeleteOwner", "EActionShowHide"}));
  EXPECT_FLOAT_EQ(static_cast<EActionWait*>(box->GetActionList()->GetHead())->mDuration, 5.0f);
  EXPECT_STREQ(box->mEffectOptions.Text(), "Light_Default_Fade");
  EXPECT_STREQ(box->mEffectOptions2.Text(), "time=0.00;fadetime=3.0;");
}

TEST_F(LookActions, ASinkingMeasuresInItsSecondStepAndRemovesTheOwnerBelowTheFloor) {
  EGenericObject* box = Box(0.0f);
  const float boxHeight = box->mBox.m_vMax.z - box->mBox.m_vMin.z;
  const float floor = gScene->GetSceneGrid().GetFloorHeight(box->mPosition);
  EActionDisappear* sink = box->PushActionDisappear(ACTION_APPEND, 2.0f, 0.0f, false);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_RUNNING);
  // The first step only moves on to phase 1; the target height is not measured before the second.
  EXPECT_EQ(sink->mPhase, 1);
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(sink->mPhase, 2);
  // The depth comes from the model's own height: a box 50 high aims at 60 below the floor.
  EXPECT_NEAR(sink->mTargetHeight, floor - 1.2f * boxHeight, 0.001f);
  ActionCallback info;
  sink->GetInfo(&info);
  EXPECT_FLOAT_EQ(info.Parameters[2].fValue, sink->mTargetHeight);
  // The action is gone once it ends.
  const float targetHeight = sink->mTargetHeight;
  sink = nullptr;
  // The two updates above already belong to the sinking and are not counted here, so the 40 steps
  // of 2 s may come out up to 2 apart. The limit of 100 ends the loop should the sinking never
  // finish.
  int steps = 0;
  bool finished = false;
  while (!finished && steps < 100) {
    // UpdateStep returns true when the owner is to be removed. The object itself still exists
    // afterwards, so its height can be read below.
    finished = box->UpdateStep();
    ++steps;
  }
  EXPECT_TRUE(finished);
  EXPECT_NEAR(steps, 2.0f / 0.05f, 2);
  EXPECT_LE(box->mHeight, targetHeight + 0.001f);
}

TEST_F(LookActions, ASinkingOfNoTimeRemovesTheOwnerAtOnce) {
  EGenericObject* box = Box(0.0f);
  ASSERT_NE(box->PushActionDisappear(ACTION_APPEND, 0.0f, 0.0f, false), nullptr);
  // The first step only prepares, as with any sinking; the second one hides the box and reports
  // the owner for removal.
  EXPECT_FALSE(box->UpdateStep());
  EXPECT_TRUE(box->UpdateStep());  // no division by the zero time
  EXPECT_TRUE(box->mHidden);
}

TEST_F(LookActions, TheEffectIsMadeAndSentOnceAndAgainAfterALoad) {
  FakeGame::Mode() = 3;  // a host with a session
  // Emptied so that the counts below hold this test's events only.
  FakeGame::Queued().clear();
  EGenericObject* box = Box(0.0f);
  EActionEmitParticles* emit = box->PushActionEmitParticles(ACTION_APPEND, "dust", 1.0f);
  ASSERT_NE(emit, nullptr);
  // Five steps of 0.05 s use 0.25 s of the 1 s, so the effect is still running. That the count
  // stays at 1 shows that only one of these steps sent the event.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(box->GetActionList()->Update(), UPDATE_RUNNING);
  ASSERT_NE(emit->mEffect.Get(), nullptr);
  EXPECT_EQ(Count(FakeGame::Queued(), MPRunParticleEffectEvent::kType), 1);
  auto* sent = static_cast<MPRunParticleEffectEvent*>(FakeGame::Queued().back().get());
  EXPECT_STREQ(sent->mEffect.Text(), "dust");
  EXPECT_GE(sent->mEffectId, 0);

  MemoryArchive out;
  ASSERT_TRUE(box->GetActionList()->SerializeTo(out));
  // Cleared first, so the head examined below can only come from the stream.
  box->GetActionList()->Clear();
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(box->GetActionList()->SerializeFrom(in));
  auto* read = static_cast<EActionEmitParticles*>(box->GetActionList()->GetHead());
  EXPECT_EQ(read->mEffect.Get(), nullptr);  // made anew in the next step
  EXPECT_NEAR(read->mElapsed, 0.25f, 0.0001f);
  box->GetActionList()->Update();
  // The first step after the load makes the effect again and sends it; this second one must not
  // send a third event.
  box->GetActionList()->Update();
  EXPECT_EQ(Count(FakeGame::Queued(), MPRunParticleEffectEvent::kType), 2);
}

TEST_F(LookActions, AnEffectOfNoTimeStillRunsOneStep) {
  EGenericObject* box = Box(0.0f);
  EActionEmitParticles* emit = box->PushActionEmitParticles(ACTION_APPEND, "dust", 0.0f);
  ASSERT_NE(emit, nullptr);
  // The time is checked after the step's work, not before it: zero seconds still give one step,
  // which then reports the end.
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(box->IsIdle());
}

TEST_F(LookActions, AnEffectNameThatIsNotPlainIsRefused) {
  RecordingConsole console;
  EGenericObject* box = Box(0.0f);
  // Path separators of both kinds, a root prefix, a step up to the parent folder and an empty
  // name: only a bare name is taken.
  for (const char* name : {"../Scripts/startup", "mod:Emitters/dust", "a/b", "", "..", "dust\\x"}) {
    EXPECT_EQ(box->PushActionEmitParticles(ACTION_APPEND, name, 1.0f), nullptr) << name;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the last line begins with the text.
    EXPECT_EQ(console.Last().rfind("?EActionEmitParticles", 0), 0u) << console.Last();
  }
  EXPECT_TRUE(box->IsIdle());
}

// A switch to no animation writes only the name's length; the list behind it
// is still saved whole and reads back.
TEST_F(LookActions, ASwitchToNoAnimationSavesTheWholeList) {
  // The empty name stands first on purpose: if reading it took too many or too few bytes, the
  // action behind it would be misread.
  EGenericObject* box = Box(0.0f);
  ASSERT_NE(box->PushActionSwitchAnim(ACTION_APPEND, BLString("")), nullptr);
  ASSERT_NE(box->PushActionSwitchAnim(ACTION_APPEND, BLString("walk")), nullptr);
  MemoryArchive out;
  ASSERT_TRUE(box->GetActionList()->SerializeTo(out));
  box->GetActionList()->Clear();
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(box->GetActionList()->SerializeFrom(in));
  ASSERT_EQ(box->GetActionList()->GetCount(), 2);
  auto* first = static_cast<EActionSwitchAnim*>(box->GetActionList()->GetHead());
  EXPECT_STREQ(first->mAnimation.Text(), "");
}

}  // namespace lookactions_test
