// The stun of a flash grenade: the blinding with its delay of at most a
// second, the stagger of five seconds, the animation taken up again, a fist
// fight against a blinded person ending at once, and the block's refusals.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "actions/eactionfistfight.h"
#include "actions/eactionlist.h"
#include "actions/eactionsetstunned.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace stun_test {

// Steps the stun action and the fist fight one list update at a time against a clock that the
// tests own. StunClock holds the current game time, the fixture's gameTime hook hands it to the
// actions, and Step moves it on by a quarter second after the update, the same length the
// stepLength hook reports, so both ways of measuring time agree. The clock is a static shared by
// all tests, which is why SetUp puts it back to 10. The last test steps nothing and checks the
// saved block instead.
struct StunClock {
  static float& Now() {
    static float now = 0.0f;
    return now;
  }
};

class Stun : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    StunClock::Now() = 10.0f;
    SceneLink& link = GetSceneLink();
    // A quarter second is exact in binary, so twenty steps add up to five seconds without rounding
    // and the step count below can be compared with an exact number.
    link.stepLength = [] { return 0.25f; };
    link.gameTime = [] { return StunClock::Now(); };
  }
  void TearDown() override {
    GetSceneLink().gameTime = nullptr;
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
  static BLString Animation(EGenericObject* owner) {
    return owner->mAnimation != nullptr ? owner->mAnimation->GetEffectiveName() : BLString("");
  }
  // The clock moves after the update, so the first step of a test still sees 10.0; the expected
  // end of the blinding is built on that.
  static int Step(EGenericObject* owner) {
    const int result = owner->GetActionList()->Update();
    StunClock::Now() += 0.25f;
    return result;
  }
};

TEST_F(Stun, ThePersonIsBlindedStaggersFiveSecondsAndTakesUpItsAnimationAgain) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  person->SetAnimation(BLString("idle"), true, false, false);
  const BLString before = Animation(person);
  auto* stun = person->PushActionSetStunned(ACTION_NEWLIST);
  ASSERT_NE(stun, nullptr);
  EXPECT_GE(stun->mDelay, 0.0f);
  EXPECT_LE(stun->mDelay, 1.0f);
  EXPECT_TRUE(stun->mReturnAnim == (before.IsEmpty() ? BLString("idle") : before));
  EXPECT_EQ(Step(person), UPDATE_RUNNING);
  EXPECT_TRUE(person->mBlinded);
  // The blinding outlasts the delay and the five seconds of stagger by half a second: with a delay
  // of 0.5 it would be set to end at 16.0.
  EXPECT_FLOAT_EQ(person->mBlindedUntil, 10.0f + stun->mDelay + 5.5f);
  EXPECT_EQ(stun->mState, 1);
  // The delay is at most a second: four steps of a quarter.
  for (int i = 0; i < 5 && stun->mState == 1; ++i) Step(person);
  ASSERT_EQ(stun->mState, 2);
  int staggering = 0;
  // The bound of 40 ends the loop if the action never leaves state 2. The step that completes the
  // five seconds still reports running; done comes with the step after it.
  while (stun->mState == 2 && staggering < 40) {
    EXPECT_EQ(Step(person), UPDATE_RUNNING);
    ++staggering;
  }
  EXPECT_EQ(staggering, 20) << "five seconds of quarter steps";
  const BLString back = stun->mReturnAnim;  // the action is gone after its last step
  EXPECT_EQ(Step(person), UPDATE_DONE);
  EXPECT_FALSE(person->mBlinded);
  EXPECT_FALSE(person->HasAnyAction());
  if (person->mAnimation != nullptr) {
    EXPECT_TRUE(Animation(person) == back) << Animation(person).Text() << " / " << back.Text();
  }
}

TEST_F(Stun, OnlyAPersonCanBeStunned) {
  EGenericObject* crate = Crate(VisVector_cl(100, 0, 0), false);
  EActionSetStunned stun;
  // The crate is accepted as an owner and refused by the update, so the check for a person takes
  // place when the action runs.
  ASSERT_TRUE(stun.SetOwner(crate));
  EXPECT_TRUE(stun.mReturnAnim == BLString("idle"));
  EXPECT_EQ(stun.Update(), UPDATE_ABORT);
}

TEST_F(Stun, AFistFightAgainstABlindedPersonEndsInItsFirstStep) {
  EPerson* attacker = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* victim = Person(kCivilian, VisVector_cl(40, 0, 0));
  victim->mBlinded = true;
  // Far beyond the clock's 10, so the blindness cannot run out by itself during the step.
  victim->mBlindedUntil = 100.0f;
  ASSERT_NE(attacker->PushActionFistFight(ACTION_NEWLIST, victim), nullptr);
  EXPECT_EQ(Step(attacker), UPDATE_DONE) << "the blinded one gives up";
  EXPECT_FALSE(victim->HasAnyAction()) << "and does not turn to fight";
  // Not blinded, the fight goes on.
  victim->mBlinded = false;
  ASSERT_NE(attacker->PushActionFistFight(ACTION_NEWLIST, victim), nullptr);
  EXPECT_EQ(Step(attacker), UPDATE_RUNNING);
}

TEST_F(Stun, TheBlockRoundTripsAndRefusesAStateOutOfRangeOrATimeThatIsNoNumber) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  EActionSetStunned stun;
  ASSERT_TRUE(stun.SetOwner(person));
  stun.mReturnAnim = "walk";
  stun.mDelay = 0.5f;
  stun.mElapsed = 2.0f;
  stun.mState = 2;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(stun.SerializeTo(out));
  // A marker behind the block: it reads back intact if SerializeFrom consumed exactly what
  // SerializeTo wrote.
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionSetStunned back;
  ASSERT_TRUE(back.SerializeFrom(in));
  EXPECT_TRUE(back.mReturnAnim == BLString("walk"));
  EXPECT_FLOAT_EQ(back.mDelay, 0.5f);
  EXPECT_FLOAT_EQ(back.mElapsed, 2.0f);
  EXPECT_EQ(back.mState, 2);
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);
  struct Bad {
    const char* what;
    float delay;
    float elapsed;
    int state;
  };
  // Comparisons with NaN are false, so a plain test for too small or too large would let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Bad bad[] = {{"state", 0.5f, 1.0f, 4},
                     {"negative state", 0.5f, 1.0f, -1},
                     {"nan delay", nan, 1.0f, 1},
                     {"nan time", 0.5f, nan, 1}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    stun.mDelay = b.delay;
    stun.mElapsed = b.elapsed;
    stun.mState = b.state;
    MemoryArchive block;
    block.SetVersion(int(EScene::kSaveStreamVersion));
    // Writing does not check the values, which lets the test make a damaged block from an ordinary
    // action.
    ASSERT_TRUE(stun.SerializeTo(block));
    MemoryArchive blockIn(*block.GetStream());
    blockIn.SetVersion(int(EScene::kSaveStreamVersion));
    RecordingConsole console;
    EActionSetStunned refused;
    EXPECT_FALSE(refused.SerializeFrom(blockIn));
    EXPECT_EQ(refused.mState, 0);
    EXPECT_TRUE(console.Mentions("?")) << console.All();
  }
}

}  // namespace stun_test
