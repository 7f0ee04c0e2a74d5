// The physics control: its clock, the step budget, reset and settling, the
// routing of contacts, the debug modes, and the ph_ settings and commands.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/commands/commandmanager.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/console/configvar.h"
#include "baselib/threads/timermanager.h"
#include "baselib/threads/updatechain.h"
#include "engine/scene/visbaseentity.h"
#include "physics/phcontactevent.h"
#include "physics/phcontactlistener.h"
#include "platform/clock.h"
#include "tests/physics/physicsfixture.h"

namespace {

// The control on simulated time: its clock is a base-library timer over a manual source.
class ControlClock : public PhysicsTest {
 protected:
  // The manual source goes in before the base set-up, so that no clock starts on real time. The
  // control is then shut down and started again to give it a fresh timer, and the reset followed
  // by a step sets the point from which the tests count.
  void SetUp() override {
    mPrevious = platform::SetTimeSource(&clock);
    PhysicsTest::SetUp();
    control->Shutdown();
    control->Init();
    control->SetTimeScale(1.0f);
    control->Reset();
    control->Step();  // starts the clock at 0
  }
  // This undoes the set-up in reverse. The time source is put back last, after everything that
  // reads it has stopped, because the manual clock is a member and dies with the fixture.
  void TearDown() override {
    control->SetTimeScale(1.0f);
    control->Shutdown();
    PhysicsTest::TearDown();
    platform::SetTimeSource(mPrevious);
  }
  void Advance(int milliseconds) {
    // The source counts nanoseconds. The cast comes before the multiplication because 3000 ms
    // would already give 3,000,000,000, which is too large for a 32-bit int. The timers see the
    // new time only after the Tick.
    clock.Advance(int64_t(milliseconds) * 1000000);
    TimerManager::GetInstance()->Tick();
  }

  platform::ManualTimeSource clock{1000000000};

 private:
  platform::TimeSource* mPrevious = nullptr;
};

TEST_F(ControlClock, StepsFollowTheClockInWholeMilliseconds) {
  const uint32_t before = control->GetStepCounter();
  Advance(100);
  control->Step();
  // A step costs 29 ticks of a millisecond here, so 100 ticks pay for three steps and leave 100 -
  // 87 = 13. The later 16 make exactly 29, which leaves nothing over and an interpolation of 0.
  EXPECT_EQ(control->GetStepsThisUpdate(), 3);
  EXPECT_EQ(control->GetTickRemainder(), 13u);
  EXPECT_EQ(control->GetStepCounter(), before + 3);
  Advance(16);
  control->Step();
  EXPECT_EQ(control->GetStepsThisUpdate(), 1) << "13 + 16 ticks make one more step";
  EXPECT_EQ(control->GetTickRemainder(), 0u);
  EXPECT_FLOAT_EQ(control->GetInterpolation(), 0.0f);
}

TEST_F(ControlClock, ABacklogRunsOneStepAndIsDropped) {
  Advance(200);  // six steps due, four allowed
  // When more steps are due than allowed, the update does not run the four it may: it runs one and
  // throws away the rest of the time, so the backlog cannot grow from update to update.
  control->Step();
  EXPECT_EQ(control->GetStepsThisUpdate(), 1);
  EXPECT_EQ(control->GetTickRemainder(), 0u);
}

TEST_F(ControlClock, TheGameSpeedScalesTheClock) {
  struct Case {
    float speed;
    int elapsed, steps;
    uint32_t remainder;
  } cases[] = {{2.0f, 42, 3, 0}, {2.0f, 30, 2, 2}, {0.5f, 100, 1, 42}, {1000.0f, 3, 3, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(control->SetTimeScale(c.speed));
    control->Step();  // carries any remainder
    // The reset drops the time of the row before and the step after it starts the clock again, so
    // that only the time advanced below counts.
    control->Reset();
    control->Step();
    Advance(c.elapsed);
    control->Step();
    EXPECT_EQ(control->GetStepsThisUpdate(), c.steps) << c.speed;
    EXPECT_EQ(control->GetTickRemainder(), c.remainder) << c.speed;
  }
  EXPECT_FALSE(control->SetTimeScale(0.0f));
  EXPECT_FALSE(control->SetTimeScale(-1.0f));
  // A refused speed leaves the last accepted one in force, here the 1000 of the last row.
  EXPECT_FLOAT_EQ(control->GetTimeScale(), 1000.0f);
}

TEST_F(ControlClock, AStepByHandLeavesTheClockAlone) {
  Advance(50);
  control->Step();
  // Of the 50 ticks one step used 29, so 21 are left. StepOnce may raise the step counter but must
  // not touch this remainder or the count for the update.
  const uint32_t remainder = control->GetTickRemainder();
  const int stepsThisUpdate = control->GetStepsThisUpdate();
  control->Stop();
  const uint32_t counter = control->GetStepCounter();
  control->StepOnce();
  EXPECT_EQ(control->GetStepCounter(), counter + 1);
  EXPECT_EQ(control->GetTickRemainder(), remainder);
  EXPECT_EQ(control->GetStepsThisUpdate(), stepsThisUpdate);
  Advance(100);
  control->AutoUpdate();  // stopped: no step
  EXPECT_EQ(control->GetStepCounter(), counter + 1);
  // Started again, the clock restarts below the last tick: one step, the backlog dropped.
  control->Reset();
  Advance(5);
  control->Step();
  EXPECT_EQ(control->GetStepsThisUpdate(), 1);
}

TEST_F(ControlClock, SettlingRefreezesAfterMoreThanThirtySteps) {
  PHPhysicsObject* prop = Box(VisVector_cl(0, 0, 500));
  prop->SetFreezed(true);
  world->AddPhysicsObject(prop);
  control->Reset();
  EXPECT_TRUE(prop->GetBody(0)->IsResting()) << "a reset puts frozen objects to rest";
  prop->WakeUp();
  // Steps by hand add to the count but do not check it. The objects are put back to rest only in
  // the next Step, which is why the prop is still awake after 31 of them.
  for (int i = 0; i < 31; ++i) control->StepOnce();
  EXPECT_FALSE(control->IsSettled());
  EXPECT_FALSE(prop->GetBody(0)->IsResting());
  control->Step();  // the first update after 31 steps, with nothing due yet
  EXPECT_TRUE(control->IsSettled());
  EXPECT_TRUE(prop->GetBody(0)->IsResting());
}

// An entity that notes the messages it gets. The first value is the address of the event and the
// second that of the partner's entity, so lastRecord may be read only while the event exists.
struct Message : VisBaseEntity_cl {
  void MessageFunction(int id, intptr_t a, intptr_t b) override {
    ids.push_back(id);
    lastRecord = a;
    lastOther = b;
  }
  std::vector<int> ids;
  intptr_t lastRecord = 0, lastOther = 0;
};

struct Listener : PHContactListener {
  void OnContact(const PHContactEvent&) override { ++calls; }
  int calls = 0;
};

TEST_F(ControlClock, ContactsReachTheGameTheObjectItsEntityAndItsHandlers) {
  PHPhysicsObject* crate = Box(VisVector_cl());
  PHPhysicsObject* partner = Box(VisVector_cl(50, 0, 0));
  world->AddPhysicsObject(crate);
  world->AddPhysicsObject(partner);
  partner->SetTypeName("barrel");
  Message entity, partnerEntity;
  partner->SetEntity(&partnerEntity);
  Listener listener;
  std::vector<const char*> calls;
  control->SetContactCallback([](void* user, const PHContactEvent&) {
    static_cast<std::vector<const char*>*>(user)->push_back("game");
  }, &calls);
  PHContactEvent event;
  event.type = PHContactEvent::kBegan;
  event.physicsObject = crate;
  event.physicsPartner = partner;
  // Without entity, listener or handlers only the game hears.
  PHControl::OnContact(nullptr, event);
  EXPECT_EQ(calls.size(), 1u);

  crate->SetEntity(&entity);
  crate->SetContactListener(&listener);
  PHObject::ContactHandlerEntry byType;
  byType.function = [](void* user, const PHContactEvent&) {
    static_cast<std::vector<const char*>*>(user)->push_back("type");
  };
  // The type id is read after SetTypeName, so that it belongs to the name the partner was given.
  byType.typeId = partner->GetTypeId();
  byType.user = &calls;
  PHObject::ContactHandlerEntry both = byType;
  both.target = partner;
  crate->GetContactHandlers().push_back(byType);
  crate->GetContactHandlers().push_back(both);
  PHControl::OnContact(nullptr, event);
  EXPECT_EQ(listener.calls, 1);
  ASSERT_EQ(entity.ids.size(), 1u);
  EXPECT_EQ(entity.ids[0], PHControl::kContactMessage);
  EXPECT_EQ(reinterpret_cast<const PHContactEvent*>(entity.lastRecord)->type, PHContactEvent::kBegan);
  EXPECT_EQ(entity.lastOther, reinterpret_cast<intptr_t>(&partnerEntity));
  // The game, then the type handler once and the handler matching type and target twice.
  EXPECT_EQ(calls.size(), 5u);
  // The listener and the entities are locals, while the crate and its partner stay in the world
  // after the test body. The pointers are cleared so that nothing reaches a dead object later.
  crate->SetContactListener(nullptr);
  crate->SetEntity(nullptr);
  partner->SetEntity(nullptr);
}

TEST_F(ControlClock, DebugModes) {
  // The result says whether the world's debug lines are on, not whether the mode was accepted.
  // Mode 1 gives only the overlay and returns false, mode 2 adds the lines and returns true, and 0
  // turns both off.
  EXPECT_FALSE(control->SetDebugMode(1));
  EXPECT_TRUE(control->IsOverlayOn());
  EXPECT_FALSE(world->GetDebugDraw());
  EXPECT_TRUE(control->SetDebugMode(2));
  EXPECT_TRUE(world->GetDebugDraw());
  Advance(30);
  control->AutoUpdate();  // draws the overlay and the debug lines headless
  EXPECT_FALSE(control->SetDebugMode(0));
  EXPECT_FALSE(control->IsOverlayOn());
  EXPECT_FALSE(world->GetDebugDraw());
}

TEST_F(ControlClock, TheSettingsAndCommandsReachTheWorld) {
  // The variables and commands have to exist before InstallPhysicsHandlers connects them; the
  // commands start with no function of their own. After that, each change goes straight through to
  // the world or the control.
  ConfigVar stepsize("ph_stepsize", 0.03f);
  ConfigVar gravity("ph_gravity", -9.81f);
  ConfigVar maxsteps("ph_maxsteps", 4);
  ConfigVar drawbbs("ph_drawbbs", false);
  ConfigVar debug("ph_debug", 0);
  ConsoleCommand start("ph_start", nullptr), stop("ph_stop", nullptr), step("ph_step", nullptr);
  InstallPhysicsHandlers();
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 500));
  world->AddPhysicsObject(crate);

  EXPECT_TRUE(stepsize.SetFloat(0.05f));
  EXPECT_EQ(world->GetStepMilliseconds(), 50);
  // A refused value leaves the variable as it was, so it still reads 0.05 and agrees with the
  // world's 50 ms.
  EXPECT_FALSE(stepsize.SetFloat(0.0f)) << "a step of 0 is refused";
  EXPECT_FLOAT_EQ(stepsize.GetFloat(), 0.05f);
  EXPECT_FALSE(stepsize.SetString("nan"));
  EXPECT_TRUE(gravity.SetFloat(-20.0f));
  EXPECT_EQ(world->GetGravity(), VisVector_cl(0, 0, -20));
  EXPECT_TRUE(maxsteps.SetInt(6));
  EXPECT_EQ(world->GetMaxSteps(), 6);
  EXPECT_TRUE(drawbbs.SetBool(true));
  // The crate was added before the setting changed, so the handler has to reach objects already in
  // the world.
  EXPECT_TRUE(crate->GetDrawBounds());
  EXPECT_TRUE(debug.SetInt(2));
  EXPECT_TRUE(world->GetDebugDraw());

  CommandManager* commands = CommandManager::GetInstance();
  EXPECT_TRUE(commands->Execute("ph_stop"));
  EXPECT_TRUE(control->IsStopped());
  const uint32_t counter = control->GetStepCounter();
  EXPECT_TRUE(commands->Execute("ph_step"));
  EXPECT_EQ(control->GetStepCounter(), counter + 1);
  EXPECT_TRUE(commands->Execute("ph_start"));
  EXPECT_FALSE(control->IsStopped());
  // Unlike ph_step, which adds one to the counter, ph_start begins again from 0.
  EXPECT_EQ(control->GetStepCounter(), 0u);

  // The handlers are still connected, so setting the starting values here also puts the control
  // and the world back.
  debug.SetInt(0);
  drawbbs.SetBool(false);
  maxsteps.SetInt(4);
  gravity.SetFloat(-9.81f);
  stepsize.SetFloat(0.03f);
}

TEST(ControlLife, StartUpHooksTheUpdateAndShutdownDeletesTheWorld) {
  UpdateChain* chain = UpdateChain::GetInstance();
  // The test compares against the count found at the start, since other callbacks may already be
  // in the chain.
  const int callbacks = chain->GetCount();
  ASSERT_TRUE(InitPhysics());
  EXPECT_EQ(chain->GetCount(), callbacks + 1);
  EXPECT_NE(PHControl::GetCurrent(), nullptr);
  DestroyPhysics();
  EXPECT_EQ(chain->GetCount(), callbacks);
  EXPECT_EQ(PHControl::GetCurrent(), nullptr);
  EXPECT_TRUE(PHControl::IsDestroyed());
  // A second call with nothing left to destroy has to pass without effect.
  DestroyPhysics();
  // A setting read before the start-up creates the control early.
  ASSERT_NE(PHControl::GetInstance(), nullptr);
  EXPECT_NE(PHControl::GetInstance()->GetWorld(), nullptr);
}

}  // namespace
