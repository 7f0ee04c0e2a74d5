// The control actions: waits, the NOP, running a unit command, deleting the
// owner and turning another object, pushed on real objects and stepped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactiondeleteowner.h"
#include "actions/eactionexecutecommand.h"
#include "actions/eactionlist.h"
#include "actions/eactionnop.h"
#include "actions/eactionrotatetarget.h"
#include "actions/eactionwait.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/math/vismath.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace controlactions_test {

const char16_t* const kBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// The calls the fake command hooks heard.
struct CommandCalls {
  // One shared record for the tests, because the hooks below capture nothing and so cannot reach
  // the fixture. SetUp() replaces it, or calls from an earlier test would still be counted.
  static CommandCalls& Get() {
    static CommandCalls calls;
    return calls;
  }
  std::vector<std::string> heard;
  // The answer that the check hook gives; a test sets it to false to have a target refused.
  bool accept = true;
};

class ControlActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // The step length is static and outlives a test, so it goes back to its default for each one.
    Step() = 0.05f;
    CommandCalls::Get() = CommandCalls();
    SceneLink& link = GetSceneLink();
    link.stepLength = [] { return Step(); };
    // Each hook records its call as one line of text: the call, the command, the target's id and
    // the child. Comparing the whole record proves the order of the calls and also that no other
    // call was made.
    link.commandCheckTarget = [](GameCommand* command, EGenericObject*, EActor* target, int child) {
      CommandCalls::Get().heard.push_back("check " + command->mName + " " + Id(target) + " " + std::to_string(child));
      return CommandCalls::Get().accept;
    };
    link.commandPushActions = [](GameCommand* command, EGenericObject* caller, EActor* target, int child) {
      CommandCalls::Get().heard.push_back("push " + command->mName + " " + Id(target) + " " + std::to_string(child));
      // Stands in for what a real command does. The wait shows that pushes made during the
      // command's own step end up in the caller's list and stay there.
      caller->PushActionWait(ACTION_APPEND, 1.0f);
    };
    link.commandPushActionsWithPosition = [](GameCommand* command, EGenericObject*, const VisVector_cl& p) {
      // Just the x coordinate is recorded, cut to a whole number, which is enough to tell that the
      // position arrived.
      CommandCalls::Get().heard.push_back("at " + command->mName + " " + std::to_string(int(p.x)));
    };
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  static float& Step() {
    // Returned by reference, so a test can assign a new length that the link's hook then reports.
    static float step = 0.05f;
    return step;
  }
  static std::string Id(EActor* actor) { return actor != nullptr ? std::to_string(actor->mID) : "none"; }
  EGenericObject* Box(const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    EGenericObject* box = Create(kBox, at);
    EXPECT_NE(box, nullptr);
    return box;
  }
  // Steps the list until it is empty; the number of steps (at most the bound).
  static int RunToEnd(EGenericObject* owner, int bound = 100) {
    // A result equal to the bound means that the list may not have ended; the bound keeps a stuck
    // action from hanging the test.
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      owner->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
  // Lists the class names from the head to the end, so a comparison covers the order as well as
  // the contents.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

// A wait takes at least one step, even with no time or a negative one. One second at 0.25 ends
// exactly in the fourth step; at 0.3 three steps give 0.9, so the fourth is needed there too.
TEST_F(ControlActions, AWaitEndsInTheStepItsTimeIsReached) {
  struct Case {
    float seconds, step;
    int steps;
  } cases[] = {{0.0f, 0.05f, 1}, {0.01f, 0.05f, 1}, {-3.0f, 0.05f, 1}, {1.0f, 0.25f, 4}, {1.0f, 0.3f, 4}};
  EGenericObject* box = Box();
  for (const Case& c : cases) {
    Step() = c.step;
    // The list is empty again after each case, so the appended wait is always the head and the
    // count belongs to it alone.
    ASSERT_NE(box->PushActionWait(ACTION_APPEND, c.seconds), nullptr);
    EXPECT_EQ(RunToEnd(box), c.steps) << c.seconds << " s at " << c.step;
  }
}

TEST_F(ControlActions, ANopHoldsTheListUntilItIsRemoved) {
  EGenericObject* box = Box();
  EActionNOP* nop = box->PushActionNOP(ACTION_APPEND, "try_path");
  ASSERT_NE(nop, nullptr);
  EXPECT_STREQ(nop->GetTag().Text(), "try_path");
  box->PushActionWait(ACTION_APPEND, 0.0f);
  // Fifty steps are far more than the wait of zero seconds would need, so its presence afterwards
  // shows that it was never reached.
  for (int i = 0; i < 50; ++i) box->GetActionList()->Update();
  EXPECT_EQ(Queue(box), (std::vector<std::string>{"EActionNOP", "EActionWait"}));
  // Taking the NOP out makes the wait the head, which then ends in a single step.
  box->GetActionList()->Remove(nop);
  EXPECT_EQ(RunToEnd(box), 1);
}

TEST_F(ControlActions, APositionCommandNeverChecksItsTarget) {
  EGenericObject* box = Box();
  ASSERT_NE(box->PushActionExecuteCommand(ACTION_APPEND, "Move", VisVector_cl(250, 0, 0)), nullptr);
  EXPECT_EQ(RunToEnd(box), 1);
  // The record holds one entry, so no check call came before the position call.
  EXPECT_EQ(CommandCalls::Get().heard, (std::vector<std::string>{"at Move 250"}));
}

TEST_F(ControlActions, ATargetCommandChecksThenPushesIntoTheOwnersList) {
  EGenericObject* box = Box();
  EGenericObject* target = Box(VisVector_cl(300, 0, 0));
  // The last argument asks for the target check, and the callback returns it as its first
  // parameter, ahead of the child and the target's id.
  EActionExecuteCommand* action = box->PushActionExecuteCommand(ACTION_APPEND, "Extinguish", target, 4, true);
  ASSERT_NE(action, nullptr);
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_EQ(info.Owner, box);
  EXPECT_TRUE(info.Parameters[0].bValue);
  EXPECT_EQ(info.Parameters[1].iValue, 4);
  EXPECT_EQ(info.Parameters[2].iValue, target->mID);
  // One update does it all: the check, the push and the removal of the command action.
  box->GetActionList()->Update();
  const std::string id = std::to_string(target->mID);
  EXPECT_EQ(CommandCalls::Get().heard,
            (std::vector<std::string>{"check Extinguish " + id + " 4", "push Extinguish " + id + " 4"}));
  // The command's pushes stay; the command action left in the same step.
  EXPECT_EQ(Queue(box), std::vector<std::string>{"EActionWait"});
}

TEST_F(ControlActions, ACommandWithoutTargetPassesNoneAndChildZero) {
  EGenericObject* box = Box();
  // With no check asked for, the command goes straight to the push even though there is no target.
  ASSERT_NE(box->PushActionExecuteCommand(ACTION_APPEND, "Talk", nullptr, 0, false), nullptr);
  box->GetActionList()->Update();
  EXPECT_EQ(CommandCalls::Get().heard, std::vector<std::string>{"push Talk none 0"});
}

TEST_F(ControlActions, AnUnknownCommandARefusedOrVanishedTargetAbortTheList) {
  RecordingConsole console;
  EGenericObject* box = Box();
  box->PushActionExecuteCommand(ACTION_APPEND, "NoSuchCommand");
  box->PushActionWait(ACTION_APPEND, 5.0f);
  // An abort ends the whole list and not just the command, so the wait behind it is dropped and
  // the box is idle.
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_TRUE(box->IsIdle());
  EXPECT_EQ(console.Last(), "?Unknown command 'NoSuchCommand'");

  CommandCalls::Get().accept = false;
  box->PushActionExecuteCommand(ACTION_APPEND, "Move", Box(VisVector_cl(200, 0, 0)), 0, true);
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_ABORT);
  // The single entry is the check. The unknown command before it reached neither hook.
  EXPECT_EQ(CommandCalls::Get().heard.size(), 1u);  // checked, not pushed

  EGenericObject* gone = Box(VisVector_cl(400, 0, 0));
  // No check is asked for here, so the abort comes from the target that is gone. The record stays
  // at one entry, which shows that nothing was pushed.
  box->PushActionExecuteCommand(ACTION_APPEND, "Move", gone, 0, false);
  gScene->RemoveActor(gone);  // deletes it
  EXPECT_EQ(box->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(CommandCalls::Get().heard.size(), 1u);
}

TEST_F(ControlActions, ACommandSavedWaitingFindsItsTargetAgainById) {
  EGenericObject* box = Box();
  EGenericObject* target = Box(VisVector_cl(300, 0, 0));
  box->PushActionExecuteCommand(ACTION_APPEND, "Pickup", target, 2, true);
  MemoryArchive out;
  ASSERT_TRUE(box->GetActionList()->SerializeTo(out));
  // The waiting command is removed before the read, so the one found afterwards was rebuilt from
  // the archive, with its owner set again.
  box->ClearActions();
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(box->GetActionList()->SerializeFrom(in));
  auto* read = static_cast<EActionExecuteCommand*>(box->GetActionList()->GetHead());
  EXPECT_STREQ(read->mCommandName.Text(), "Pickup");
  EXPECT_EQ(read->mTargetId, target->mID);
  EXPECT_EQ(read->mChildId, 2);
  EXPECT_EQ(read->GetOwner(), box);
  box->GetActionList()->Update();
  // The check comes first in the record and the push last, so the last entry proves that the
  // restored id led to the target.
  EXPECT_EQ(CommandCalls::Get().heard.back(), "push Pickup " + std::to_string(target->mID) + " 2");
}

TEST_F(ControlActions, ADeleteAtTheHeadRemovesTheOwnerInThatStep) {
  EGenericObject* box = Box();
  ASSERT_NE(box->PushActionDeleteOwner(ACTION_APPEND), nullptr);
  // The wait stays in the queue unstarted: the list must not go on to the next action once the
  // owner is finished.
  EActionWait* behind = box->PushActionWait(ACTION_APPEND, 0.0f);
  ASSERT_NE(behind, nullptr);
  // The step reports that the owner is finished and hides it, but the object is not freed yet,
  // which is why its members can still be read below.
  EXPECT_TRUE(box->UpdateStep());  // the owner is finished
  EXPECT_TRUE(box->mHidden);
  EXPECT_EQ(Queue(box), std::vector<std::string>{"EActionWait"});
  EXPECT_FALSE(behind->IsStarted());
}

TEST_F(ControlActions, ARotationTurnsItsTargetBySlicesAndEndsTheStepAfter) {
  Step() = 0.375f;
  EGenericObject* turner = Box();
  EGenericObject* target = Box(VisVector_cl(300, 0, 0));
  EActionRotateTarget* action = turner->PushActionRotateTarget(ACTION_APPEND, target, 0.0f, 90.0f, 0.0f, 1.0f);
  ASSERT_NE(action, nullptr);
  ActionCallback info;
  action->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, target->mID);
  // Each step turns 0.375 of 90 degrees: 33.75, then 67.5. The third would reach 101.25 and is
  // held at 90, because just 0.25 of the second was left.
  const float headings[] = {33.75f, 67.5f, 90.0f};
  for (float heading : headings) {
    EXPECT_EQ(turner->GetActionList()->Update(), UPDATE_RUNNING);
    EXPECT_NEAR(VisMath_cl::MatrixToEuler(target->mRotation).x, heading, 0.01f);
  }
  // The step that reaches the full angle still counts as running; the end is reported one step
  // later.
  EXPECT_EQ(turner->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(turner->IsIdle());
}

// A refused push returns null and leaves nothing in the list, so the owner does not wait for a
// rotation that cannot run.
TEST_F(ControlActions, ARotationIsRefusedWithoutTargetOrTime) {
  EGenericObject* turner = Box();
  EXPECT_EQ(turner->PushActionRotateTarget(ACTION_APPEND, nullptr, 0, 90, 0, 1.0f), nullptr);
  EXPECT_EQ(turner->PushActionRotateTarget(ACTION_APPEND, Box(VisVector_cl(100, 0, 0)), 0, 90, 0, 0.0f), nullptr);
  EXPECT_TRUE(turner->IsIdle());
}

TEST_F(ControlActions, ARotationWhoseTargetLeavesAbortsTheList) {
  EGenericObject* turner = Box();
  EGenericObject* target = Box(VisVector_cl(300, 0, 0));
  turner->PushActionRotateTarget(ACTION_APPEND, target, 0, 90, 0, 1.0f);
  turner->PushActionWait(ACTION_APPEND, 1.0f);
  turner->GetActionList()->Update();
  // The action must find its target anew in each step, since the object it turned a moment ago no
  // longer exists. The abort also drops the wait behind it.
  gScene->RemoveActor(target);  // deletes it
  EXPECT_EQ(turner->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_TRUE(turner->IsIdle());
}

TEST_F(ControlActions, ARotationSavedHalfwayGoesOnWhereItStood) {
  Step() = 0.25f;
  EGenericObject* turner = Box();
  EGenericObject* target = Box(VisVector_cl(300, 0, 0));
  turner->PushActionRotateTarget(ACTION_APPEND, target, 0, 80, 0, 1.0f);
  turner->GetActionList()->Update();
  MemoryArchive out;
  ASSERT_TRUE(turner->GetActionList()->SerializeTo(out));
  turner->GetActionList()->Clear();
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(turner->GetActionList()->SerializeFrom(in));
  auto* read = static_cast<EActionRotateTarget*>(turner->GetActionList()->GetHead());
  // One step of 0.25 has run, so 0.75 is left and the target stands at 20 degrees.
  EXPECT_FLOAT_EQ(read->mTimeLeft, 0.75f);
  EXPECT_EQ(read->mTargetId, target->mID);
  // Three more steps of 20 degrees reach 80 and a fourth reports the end. Starting over after the
  // read would take five steps and turn the target too far.
  EXPECT_EQ(RunToEnd(turner), 4);
  EXPECT_NEAR(VisMath_cl::MatrixToEuler(target->mRotation).x, 80.0f, 0.01f);
}

}  // namespace controlactions_test
