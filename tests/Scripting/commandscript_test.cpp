// Command scripts: the object makes and owns its unit command and sets it up
// in its constructor; the command's hooks call the script's methods with
// temporary handles; the command goes with the process; two scripts of one
// name shadow each other. Also the command list and the move planning.
#include <gtest/gtest.h>

#include <string>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Scripting/commandscriptbinding.h"
#include "Scripting/scriptcommand.h"
#include "Scripting/scriptmission.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace {

// Starts scripts whose objects derive from CommandScript and checks the GameCommand that each one
// registers under its object's name. The script's constructor sets the command up while Start
// runs, Find fetches it from the manager, and CheckTarget or CheckPossible called from C++ go
// through the command's hooks into the script's methods. Eval then reads the script's globals to
// see what arrived there. A command lives only as long as its process, so pointers to it must not
// outlive Kill. The move planning test uses no script and calls ScriptApi::Commands directly.
class CommandScriptTest : public ScriptWorldFixture {
 protected:
  void TearDown() override {
    // The scheduler goes first: its processes own commands and give them up as they end, which
    // needs the manager to be still there.
    Scriptscheduler::Destroy();
    GameCommandManager::Destroy();
    ScriptWorldFixture::TearDown();
  }
  // Gives null both when no manager exists and when the name is unknown. The tests look a command
  // up again after each Kill, because the active one may have changed or gone.
  static GameCommand* Find(const char* name) {
    GameCommandManager* commands = GameCommandManager::GetExisting();
    return commands != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
  }
};

TEST_F(CommandScriptTest, TheObjectMakesItsCommandAndSetsItUp) {
  const int pid = Start("cool.script",
                        "int checked = 0;\n"
                        "object Cool : CommandScript\n{\n"
                        "\tCool() { SetValidTargets(ACTOR_VEHICLE); SetRestrictions(RESTRICT_USABLE);"
                        " AddRestriction(RESTRICT_BURNING); RemoveRestriction(RESTRICT_USABLE);"
                        " AddRestriction2(RESTRICT2_ISHYDRANT); SetPriority(3); SetGroupID(CGROUP_CRANE); }\n"
                        "\tbool CheckTarget(GameObject* caller, Actor* target, int child) {"
                        " checked = target->GetID() + child; return caller == nullptr || !caller->IsValid(); }\n"
                        "\tbool CheckPossible(GameObject* caller) { return false; }\n"
                        "};\n");
  ASSERT_GT(pid, 0) << console.All();
  GameCommand* command = Find("Cool");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->IsOwnedByScript());
  EXPECT_EQ(command->mValidTargets, ACTOR_VEHICLE);
  // SetRestrictions leaves USABLE, AddRestriction makes it USABLE and BURNING, and
  // RemoveRestriction takes USABLE out again, so BURNING alone remains. The hydrant flag went into
  // the second set and does not show up here.
  EXPECT_EQ(command->mRestrictions, RESTRICT_BURNING) << "the two sets are independent";
  EXPECT_EQ(command->mRestrictions2, RESTRICT2_ISHYDRANT);
  EXPECT_EQ(command->mPriority, 3);
  EXPECT_EQ(command->mGroupId, CGROUP_CRANE);
  auto* binding = dynamic_cast<CommandScriptBinding*>(command->GetHooks());
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->GetKind(), SBK_COMMAND);
  // The binding knows which methods the script defines: Cool has a CheckTarget but no PushActions.
  EXPECT_TRUE(binding->HasCheckTarget());
  EXPECT_FALSE(binding->HasPushActions());
  // The script's check, with a burning-free vehicle refused by the fixed tests first.
  auto* truck = Add(new EVehicle(), u"Truck");
  EXPECT_FALSE(command->CheckTarget(nullptr, truck, 2));
  EXPECT_EQ(EvalInt(pid, "checked"), 0) << "the restriction refused it before the script";
  // With both sets empty the fixed tests let the truck through, as it already matches
  // ACTOR_VEHICLE, and the script's own check gets its turn.
  command->mRestrictions = 0;
  command->mRestrictions2 = 0;
  EXPECT_TRUE(command->CheckTarget(nullptr, truck, 2));
  // The sum of the target's ID and the child 2 shows that both arguments reached the script.
  EXPECT_EQ(EvalInt(pid, "checked"), truck->mID + 2);
  EXPECT_FALSE(command->CheckPossible(truck));
  // The command goes with the process.
  Kill(pid);
  // Looked up by name, because the pointer in command no longer refers to a living object after
  // Kill.
  EXPECT_EQ(Find("Cool"), nullptr);
}

TEST_F(CommandScriptTest, TwoScriptsOfOneNameShadowEachOther) {
  // Both processes run the same text and differ only in their constant PRIORITY, so the priority
  // tells which of the two commands answers.
  const std::string text = "object Twice : CommandScript\n{\n\tTwice() { SetPriority(PRIORITY); }\n};\n";
  const int first = Start("first.script", "const int PRIORITY = 1;\n" + text);
  const int second = Start("second.script", "const int PRIORITY = 2;\n" + text);
  ASSERT_GT(first, 0) << console.All();
  ASSERT_GT(second, 0) << console.All();
  ASSERT_NE(Find("Twice"), nullptr);
  EXPECT_EQ(Find("Twice")->mPriority, 2) << "the later one is active";
  Kill(second);
  EXPECT_EQ(scheduler->FindProcess(second), nullptr) << console.All();
  ASSERT_NE(Find("Twice"), nullptr);
  EXPECT_EQ(Find("Twice")->mPriority, 1) << "the earlier one comes back";
  ScriptApi::CommandList names;
  EXPECT_EQ(names.GetNumCommands(), GameCommandManager::GetExisting()->GetCommandCount());
  bool listed = false;
  for (int i = 0; i < names.GetNumCommands(); ++i) listed = listed || std::string(names.GetCommand(i)) == "Twice";
  EXPECT_TRUE(listed);
  // An index equal to the count and a negative one both give null, so a loop may stop at the first
  // null.
  EXPECT_EQ(names.GetCommand(names.GetNumCommands()), nullptr);
  EXPECT_EQ(names.GetCommand(-1), nullptr);
  ScriptApi::CommandList copy(names);
  Kill(first);
  EXPECT_EQ(Find("Twice"), nullptr);
  // Reading the names after the last Twice has gone works only if each list holds its own text and
  // does not point into the commands.
  EXPECT_STREQ(copy.GetCommand(0), names.GetCommand(0)) << "the list keeps its names after the command went";
}

TEST_F(CommandScriptTest, ACopyOwnsNothing) {
  const int pid = Start("copy.script",
                        "CommandScript* copy = nullptr;\n"
                        "object Kept : CommandScript\n{\n\tKept() {}\n};\n");
  ASSERT_GT(pid, 0) << console.All();
  // The comma expression makes the copy, deletes it and yields 0. Were the copy an owner too,
  // deleting it would take the command away and the lookup below would give null.
  Eval(pid, "(copy = new CommandScript(Kept), delete copy, 0)");
  EXPECT_NE(Find("Kept"), nullptr);
}

TEST_F(CommandScriptTest, MovePlanning) {
  auto* truck = Add(new EVehicle(), u"Truck");
  auto* anna = Add(new EPerson(), u"Anna");
  // CheckMoveConditions is called with a null target below and takes its destination from this
  // point.
  screens::SetCommandTargetPosition(VisVector_cl(50.0f, 60.0f, 0.0f));
  ScriptApi::GameObject empty;
  EXPECT_EQ(ScriptApi::Commands::CheckMoveConditions(&empty, nullptr, -1).Mode, ScriptApi::MOVE_ABORT);
  EXPECT_EQ(ScriptApi::Commands::CheckMoveConditions(nullptr, nullptr, -1).Mode, ScriptApi::MOVE_ABORT);
  ScriptApi::GameObject vehicle(truck);
  const ScriptApi::MoveResult drive = ScriptApi::Commands::CheckMoveConditions(&vehicle, nullptr, -1);
  EXPECT_EQ(drive.Target.x, 50.0f);
  EXPECT_EQ(drive.Target.y, 60.0f);
  EXPECT_FALSE(drive.UnInstall);
  EXPECT_FALSE(drive.EnterHouse.IsValid());
  // A boat goes on water only.
  truck->SetVehicleRole(ScriptApi::VT_FIREFIGHTERS_FMB);
  // The handle made earlier still stands for the same truck, so the role set on the truck shows
  // through it.
  EXPECT_EQ(ScriptApi::Commands::CheckMoveConditions(&vehicle, nullptr, -1).Mode, ScriptApi::MOVE_ABORT);
  // A civilian is offered no car but a free motor boat.
  ScriptApi::GameObject person(anna);
  // The truck has the boat's role by now as well, but no SetMaxPassengers was called for it.
  EXPECT_FALSE(ScriptApi::Commands::IsEnterCarPossible(&person));
  EXPECT_FALSE(ScriptApi::Commands::IsEnterCarPossible(&vehicle)) << "no person";
  auto* boat = new EVehicle();
  boat->SetVehicleRole(ScriptApi::VT_FIREFIGHTERS_FMB);
  boat->SetMaxPassengers(2, false);
  Add(boat, u"Boat");
  EXPECT_TRUE(ScriptApi::Commands::IsEnterCarPossible(&person));
  // Two passengers on two seats leave none free.
  boat->mPassengers = {3, 4};
  EXPECT_FALSE(ScriptApi::Commands::IsEnterCarPossible(&person)) << "no free seat";
}

}  // namespace
