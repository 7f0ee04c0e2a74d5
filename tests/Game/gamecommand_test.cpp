// Unit commands: registration and shadowing, icons, the fixed target and
// possibility tests before the script is asked, and the execution for the
// selection in single player and on clients.
#include "Game/gamecommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/gamecommandmanager.h"
#include "Game/sessionevents.h"
#include "app/registrations/gameregistrations.h"
#include "audio/unitvoices.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/scenelink.h"

namespace {

// Filled by the recording hooks and the reply recorder below, and emptied in SetUp, so each test
// starts from empty logs. gCalls keeps the hook calls in order; the target of a push goes to a
// list of its own, so a test that compares gCalls need not spell it out.
std::vector<std::string> gCalls;
std::vector<std::string> gPushTargets;
std::vector<std::string> gCommandReplies;

// Plugged in as the voice player's playLocal: it notes the path and plays nothing. The wide path
// is narrowed so that tests can compare it with plain string literals.
int RecordCommandReply(const BLWString& file, bool) {
  gCommandReplies.push_back(BLString(file.Text()).Text());
  return 1;
}

// Plays the part of a command's script. The return value and the verdict are two things:
// CheckTarget and CheckPossible return true and hand their yes or no back through result, while
// PushActions has no verdict to give.
class RecordingCommandHooks : public CommandHooks {
 public:
  bool CheckTarget(EGenericObject*, EActor*, int, bool& result) override {
    gCalls.push_back("check");
    result = answer;
    return true;
  }
  bool PushActions(EGenericObject* caller, EActor* target, int child) override {
    // A missing target is logged as "-", so a push without a target still leaves an entry that can
    // be told from no push at all.
    gPushTargets.push_back(target != nullptr ? target->GetName().Text() : "-");
    gCalls.push_back("push " + std::string(caller->GetName().Text()) + " " + std::to_string(child));
    return true;
  }
  bool CheckPossible(EGenericObject*, bool& result) override {
    gCalls.push_back("possible");
    // The answer is a fixed no. When GameCommand::CheckPossible returns true in a test, the script
    // was therefore not asked.
    result = false;
    return true;
  }
  // What CheckTarget will say. A test sets it to false to see a refusal that comes from the script
  // and not from the fixed tests.
  bool answer = true;
};

// Owns the commands of a test and links the world to the command manager. Constructing a command
// files it with the manager and destroying it takes it out again, so the tests end a script's
// command simply by dropping it from the vector.
class CommandTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gCalls.clear();
    gPushTargets.clear();
    gCommandReplies.clear();
    manager = GameCommandManager::GetInstance();
    // The world finds the commands it assigns through the scene link.
    SceneLink& link = GetSceneLink();
    // The manager is asked anew at each call, so the world gets whichever command holds the name
    // at that moment, also after one has shadowed another.
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
  }
  void TearDown() override {
    UnitVoices::SetPlayer(UnitVoices::Player());
    // The commands go while the scene link is still set and before the base fixture is taken down:
    // the end of a command changes the units that hold it, as the shadowing test shows. Resetting
    // the link first would take the lookup away during that step.
    commands.clear();
    GetSceneLink() = SceneLink();
    SetSessionEvents(SessionEvents());
    GameFixture::TearDown();
  }
  // The returned pointer is borrowed and holds until its entry leaves the vector. Growing the
  // vector moves only the unique_ptrs, so earlier pointers stay good. The same name may be made
  // twice.
  GameCommand* Make(const char* name) {
    commands.push_back(std::make_unique<GameCommand>(BLString(name), std::make_unique<RecordingCommandHooks>(), true));
    return commands.back().get();
  }
  // Builds a usable, commandable unit in the scene and selects it. The command is assigned by
  // name, so the unit gets the one that the name finds now, not necessarily the object passed in.
  // A null command gives a unit that lacks it.
  EGenericObject* Unit(const char* name, GameCommand* command) {
    EGenericObject* unit = new EGenericObject(ACTOR_OBJECT);
    unit->SetName(BLString(name).ToWide());
    unit->mFlags = OF_USABLE;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns a pointer.
    EXPECT_NE(gScene->AddActor(unit, false), nullptr);
    unit->SetCommandable(true);
    if (command != nullptr) unit->AssignCommand(command->GetName(), true);
    gScene->Select(unit);
    return unit;
  }
  GameCommandManager* manager = nullptr;
  std::vector<std::unique_ptr<GameCommand>> commands;
};

TEST_F(CommandTest, ALaterCommandShadowsAndTheEarlierComesBack) {
  GameCommand* first = Make("Extinguish");
  // The lookup ignores case: the command was registered with a capital E.
  EXPECT_EQ(manager->FindCommand("extinguish"), first);
  GameCommand* second = Make("Extinguish");
  EXPECT_EQ(manager->FindCommand("Extinguish"), second);
  // The count is of hidden commands: of the two filed under this name, the first is the one
  // shadowed.
  EXPECT_EQ(manager->GetShadowedCount(), 1);
  EGenericObject* unit = Unit("unit", second);
  ASSERT_TRUE(unit->HasCommandObject(second));
  commands.pop_back();  // the second script's process ends
  EXPECT_EQ(manager->FindCommand("Extinguish"), first);
  EXPECT_TRUE(unit->HasCommandObject(first)) << "the unit keeps a command that exists";
  EXPECT_EQ(manager->GetShadowedCount(), 0);
  commands.clear();
  EXPECT_EQ(manager->FindCommand("Extinguish"), nullptr);
  EXPECT_FALSE(unit->HasCommand("Extinguish")) << "no dangling command is left";
}

TEST_F(CommandTest, ARenamedCommandLeavesTheManagerWhenItGoes) {
  GameCommand* first = Make("Extinguish");
  GameCommand* second = Make("Extinguish");
  // A script renames its command after registering it: it stays filed under
  // the old name, and its end still takes it out (it was left behind, freed).
  second->SetCommandName("Cool");
  EXPECT_EQ(manager->FindCommand("Extinguish"), second);
  commands.pop_back();
  EXPECT_EQ(manager->FindCommand("Extinguish"), first) << "the shadowed command comes back";
  EXPECT_EQ(manager->GetShadowedCount(), 0);
  // This time the name is taken away altogether before the command ends, so its removal cannot
  // depend on the name it carries.
  first->SetCommandName(nullptr);
  commands.clear();
  const auto& filed = manager->GetCommands();
  // The walk goes over the entries by value, since a lookup by name would miss one left under
  // another key. The freed pointer is merely compared, not followed.
  for (auto* n = filed.First(); n != nullptr; n = filed.Next(n)) EXPECT_NE(n->value, first) << n->key.Text();
  EXPECT_EQ(manager->FindCommand("Extinguish"), nullptr);
}

TEST_F(CommandTest, TheFirstMoveToAndFlyToAreTheMoveAndFlyCommands) {
  GameCommand* move = Make("MoveTo");
  GameCommand* fly = Make("FlyTo");
  // By name this later MoveTo would now be found, but the move command stays the one registered
  // first.
  Make("MoveTo");
  EXPECT_EQ(manager->GetMoveCommand(), move);
  EXPECT_EQ(manager->GetFlyCommand(), fly);
}

TEST_F(CommandTest, MissingIconsBecomeTheMissingIconOneByOne) {
  // One byte of content is enough here: the test needs the files to exist, not to be images.
  // Cool_over.dds is left out on purpose, and it is the file behind icon 2 below.
  Put("base/UI/Game/Icons/Commands/Cool_normal.dds", "x");
  Put("base/UI/Game/Icons/Commands/Cool_disable.dds", "x");
  Put("base/UI/Game/Icons/Commands/Cool_mousedown.dds", "x");
  Put("base/UI/Game/Icons/Cursor/Cool.dds", "x");
  GameCommand* cool = Make("Cool");
  EXPECT_EQ(Narrow(cool->GetIcon(1)), "mod:UI/Game/Icons/Commands/Cool_normal.dds");
  EXPECT_EQ(Narrow(cool->GetIcon(2)), "mod:UI/Game/Icons/Commands/missing.dds");
  EXPECT_EQ(Narrow(cool->GetIcon(3)), "mod:UI/Game/Icons/Commands/Cool_mousedown.dds");
  EXPECT_EQ(Narrow(cool->GetCursor()), "mod:UI/Game/Icons/Cursor/Cool.dds");
  EXPECT_TRUE(console.Printed("command icon mod:UI/Game/Icons/Commands/Cool_over.dds not found"));
  EXPECT_FALSE(console.Mentions("Cool_normal.dds not found"));
  GameCommand* other = Make("Other");
  EXPECT_EQ(Narrow(other->GetCursor()), "mod:UI/Game/Icons/Cursor/missing.dds");
  EXPECT_TRUE(console.Printed("cursor mod:UI/Game/Icons/Cursor/Other.dds not found"));
}

// Each refusal is set up so that one condition differs from a case that passes; the call log then
// shows whether the script was reached.
TEST_F(CommandTest, TheFixedTargetTestsComeBeforeTheScript) {
  GameCommand* command = Make("Use");
  EGenericObject* caller = Unit("caller", command);
  EGenericObject target(ACTOR_OBJECT);
  target.mFlags = OF_USABLE;
  // The target is an object, so it shares no bit with the valid kinds.
  command->mValidTargets = ACTOR_PERSON;
  EXPECT_FALSE(command->CheckTarget(caller, &target, 0));
  EXPECT_TRUE(gCalls.empty()) << "a target of a kind not valid costs no script call";
  EXPECT_FALSE(command->CheckTarget(caller, nullptr, 0)) << "no target needs the floor";
  command->mValidTargets = ACTOR_OBJECT | ACTOR_FLOOR;
  EXPECT_TRUE(command->CheckTarget(caller, nullptr, 0));
  EXPECT_TRUE(command->CheckTarget(caller, &target, 0));
  // Both entries come from the two accepted checks just above; the two refusals before them added
  // none.
  EXPECT_EQ(gCalls.size(), 2u);
  // The hook would still answer yes, so this refusal comes from the blocked flag.
  target.mFlags |= OF_BLOCKED;
  EXPECT_FALSE(command->CheckTarget(caller, &target, 0));
  target.mFlags = OF_USABLE;
  // With this restriction the caller itself is the one target that passes.
  command->mRestrictions = RESTRICT_SELFEXECUTE;
  EXPECT_FALSE(command->CheckTarget(caller, &target, 0));
  EXPECT_TRUE(command->CheckTarget(caller, caller, 0));
  // The restriction must be lifted first, or it would refuse the target before the script's answer
  // could matter.
  command->mRestrictions = 0;
  // The cast holds because Make gives its commands RecordingCommandHooks; the command keeps
  // ownership of them.
  static_cast<RecordingCommandHooks*>(command->GetHooks())->answer = false;
  EXPECT_FALSE(command->CheckTarget(caller, &target, 0)) << "the script's answer";
  GameCommand plain(BLString("Plain"), nullptr, true);
  plain.mValidTargets = ACTOR_OBJECT;
  EXPECT_FALSE(plain.CheckTarget(caller, &target, 0)) << "a command without the script's test refuses";
}

// The rows share one object, one person and one vehicle, and what a row sets stays for the next.
// The RESTRICT_LINKED row passes because the row before it set mLinkedPersonID to 4, and the
// RESTRICT_NOTINJURED row fails because the person is still injured. Adding, removing or moving a
// row can change the result of later ones.
TEST_F(CommandTest, RestrictionsOfTheTarget) {
  GameCommand command(BLString("R"), nullptr, true);
  EGenericObject object(ACTOR_OBJECT);
  EPerson person;
  EVehicle vehicle;
  struct Case {
    int32_t restrictions, restrictions2;
    EActor* target;
    std::function<void()> prepare;
    bool passes;
  } cases[] = {
      {RESTRICT_USABLE, 0, &object, [&] { object.mFlags = OF_USABLE; }, true},
      {RESTRICT_USABLE, 0, &object, [&] { object.mFlags = 0; }, false},
      {RESTRICT_PULLABLE | RESTRICT_HASSHEARS, 0, &object, [&] { object.mFlags = OF_PULLABLE; }, false},
      {RESTRICT_PULLABLE | RESTRICT_HASSHEARS, 0, &object, [&] { object.mFlags = OF_PULLABLE | OF_HAS_SHEARS; }, true},
      {RESTRICT_HASFIREHOSE, 0, &object, [&] { object.mFlags = 0; }, true},
      {RESTRICT_IDLE, 0, &object, [] {}, true},
      {RESTRICT_NOTLINKED, 0, &object, [&] { object.mLinkedPersonID = 4; }, false},
      {RESTRICT_LINKED, 0, &object, [] {}, true},
      {RESTRICT_INJURED, 0, &person, [&] { person.mState = EPerson::PERSONSTATE_INJURED; }, true},
      {RESTRICT_NOTINJURED, 0, &person, [] {}, false},
      {RESTRICT_ARRESTED, 0, &person, [&] { person.mArrested = true; }, true},
      {RESTRICT_NOTARRESTED, 0, &person, [] {}, false},
      {RESTRICT_NOTDESTROYED, 0, &vehicle, [&] { vehicle.mDestroyed = true; }, false},
      {RESTRICT_NOTDESTROYED, 0, &vehicle, [&] { vehicle.mDestroyed = false; }, true},
      {0, RESTRICT2_ISHYDRANT, &object, [&] { object.mHydrant = true; }, true},
      {0, RESTRICT2_ISHYDRANT, &vehicle, [&] { vehicle.SetVehicleRole(200); }, true},
      {0, RESTRICT2_ISHYDRANT, &person, [] {}, false},
      {0, RESTRICT2_CANBEPICKEDUP, &object, [&] { object.mFlags = OF_FLOTSAM; }, true},
      {0, RESTRICT2_CANBEPICKEDUP, &person, [&] { person.SetRole(ROLE_DROWNING, false); }, true},
      {0, RESTRICT2_CANBEPICKEDUP, &person,
       [&] {
         // Here the person must not be pullable. The next row sets just OF_PULLABLE on the same
         // person, and the result turns from false to true.
         person.SetRole(ROLE_ANIMAL, false);
         person.mState = 3;
         person.mFlags = 0;
       },
       false},
      {0, RESTRICT2_CANBEPICKEDUP, &person, [&] { person.mFlags = OF_PULLABLE; }, true},
  };
  // Counts from 0, so a failure reported as case 7 is the RESTRICT_LINKED row.
  int index = 0;
  for (const Case& c : cases) {
    // The state is set right before the check and not when the table is built, since the rows
    // overwrite each other's values.
    c.prepare();
    command.mRestrictions = c.restrictions;
    command.mRestrictions2 = c.restrictions2;
    EXPECT_EQ(command.CheckRestrictions(c.target), c.passes) << "case " << index;
    ++index;
  }
  // RESTRICT2_CANBEPICKEDUP is still set from the last row, so a missing target passes even with a
  // restriction in force. Refusing a missing target is left to CheckTarget, which wants
  // ACTOR_FLOOR for it.
  EXPECT_TRUE(command.CheckRestrictions(nullptr));
}

TEST_F(CommandTest, PossibilityNeedsACallerKindAndTheCounters) {
  GameCommand* command = Make("Cut");
  EGenericObject* caller = Unit("caller", command);
  // The caller is an object, so its kind is not among the possible callers.
  command->mPossibleCallers = ACTOR_PERSON;
  EXPECT_FALSE(command->CheckPossible(caller));
  // All bits set: every kind of caller is accepted, and the next refusals come from
  // mPossibleExists.
  command->mPossibleCallers = -1;
  command->mPossibleExists = 0;
  EXPECT_FALSE(command->CheckPossible(caller)) << "no bit: never possible";
  command->mPossibleExists = CPE_CUTABLE_OBJECTS;
  EXPECT_FALSE(command->CheckPossible(caller)) << "no mission, no counter";
  // With the counter at 1 the fixed tests are passed and the question reaches the script for the
  // first time.
  Mission()->SetCounter("Cutable_Objects", 1);
  gCalls.clear();
  EXPECT_FALSE(command->CheckPossible(caller)) << "the script says no";
  EXPECT_EQ(gCalls, std::vector<std::string>{"possible"});
  // This switches off the script's part alone. The fixed tests still hold, as the person without
  // shears shows further down.
  cvar::z4_checkpossible().SetBool(false);
  EXPECT_TRUE(command->CheckPossible(caller)) << "the script is not asked";
  cvar::z4_checkpossible().SetBool(true);
  command->mPossibleExists = -1;
  // A person needs the equipment and, for a car's equipment, a free stand.
  EPerson* person = new EPerson();
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  command->mPossibleEquipment = GameCommand::kEquipShears;
  cvar::z4_checkpossible().SetBool(false);
  EXPECT_FALSE(command->CheckPossible(person));
  person->mEquipment = GameCommand::kEquipShears;
  EXPECT_TRUE(command->CheckPossible(person));
  command->mPossibleEquipment = -1;
  // The flag is looked up through a mission counter, here "Objects with chainsaw": the person is
  // refused until that counter is set to 1.
  command->mNeedsCarWithFlagSet = OF_HAS_CHAINSAW;
  EXPECT_FALSE(command->CheckPossible(person)) << "no object has a chainsaw";
  Mission()->SetCounter("Objects with chainsaw", 1);
  EXPECT_TRUE(command->CheckPossible(person));
  person->mEnteredCarID = 12;
  EXPECT_FALSE(command->CheckPossible(person)) << "sitting in a vehicle";
  // Puts back the setting that the test switched off, so that it does not carry over to whatever
  // runs next.
  cvar::z4_checkpossible().SetBool(true);
}

TEST_F(CommandTest, TheSelectionTakesTheCommandInSinglePlayer) {
  GameCommand* command = Make("Use");
  command->mValidTargets = ACTOR_FLOOR;
  Unit("a", command);
  Unit("b", nullptr);  // has not the command
  EGenericObject* c = Unit("c", command);
  c->SetCommandable(false);
  // Of the three units, b lacks the command and c cannot be commanded, so a alone is checked and
  // pushed. One unit that acts is enough for true, and the child number 4 reaches the push
  // unchanged.
  EXPECT_TRUE(gGame->ExecuteCommand(command, nullptr, 4, false));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"check", "push a 4"}));
  EXPECT_FALSE(gGame->ExecuteCommand(nullptr, nullptr, 0, false));
}

TEST_F(CommandTest, AClientInModeSixOnlySendsInElevenAlsoActs) {
  // Static so that the lambda below can reach it without a capture. It outlives the test, hence
  // the clear when the test is run again.
  static std::vector<std::string> sent;
  sent.clear();
  SessionEvents events;
  events.command = [](const char* name, int target, const VisVector_cl&, int child) {
    sent.push_back(std::string(name) + " " + std::to_string(target) + " " + std::to_string(child));
  };
  SetSessionEvents(events);
  GameCommand* command = Make("Use");
  command->mValidTargets = ACTOR_FLOOR;
  EGenericObject* unit = Unit("a", command);
  // Player 0 is the local player here: with 1, further down, the same unit is refused.
  unit->SetPlayerMP(0);
  gGame->SetGameMode(VI3::Game::kClientMatch);
  EXPECT_TRUE(gGame->ExecuteCommand(command, nullptr, 2, false));
  // A missing target is sent as -1. The unit's target was checked on the client, but no action was
  // pushed, and the call still counts as done.
  EXPECT_EQ(sent, std::vector<std::string>{"Use -1 2"});
  EXPECT_EQ(gCalls, std::vector<std::string>{"check"});
  gCalls.clear();
  gGame->SetGameMode(VI3::Game::kClientMatch11);
  EXPECT_TRUE(gGame->ExecuteCommand(command, nullptr, 2, false));
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"check", "push a 2"}));
  // In a multiplayer game only the player's own units act.
  unit->SetPlayerMP(1);
  gCalls.clear();
  EXPECT_FALSE(gGame->ExecuteCommand(command, nullptr, 2, false));
  // The mode is set on the shared game object, so it goes back to single player before the fixture
  // is taken down.
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
}

TEST_F(CommandTest, TheFirstCommandableUnitAnswersInItsVoiceAndAVehicleDrivesWithReplySixteen) {
  ASSERT_TRUE(WriteFile(dir.File("base/Specs/replies.xml"),
                        "<commands><command name=\"MoveTo\"><sample file=\"go.wav\"/></command>"
                        "<command name=\"Use\"><sample file=\"use.wav\"/></command></commands>"));
  // Woman/3/go.wav exists too, so when the truck answers MoveTo from folder 16 this is a choice
  // and not a fallback for a missing file.
  for (const char* file : {"Woman/3/use.wav", "Woman/3/go.wav", "Woman/16/go.wav", "Man/0/use.wav"})
    ASSERT_TRUE(WriteFile(dir.File(std::string("base/Audio/fx/voices/") + file), "x"));
  ASSERT_TRUE(gGame->GetCommandVoices().LoadCommands(u"mod:/Specs/replies.xml"));
  UnitVoices::Player player;
  player.playLocal = RecordCommandReply;
  UnitVoices::SetPlayer(player);
  GameCommand* use = Make("Use");
  GameCommand* move = Make("MoveTo");
  for (GameCommand* command : {use, move}) command->mValidTargets = ACTOR_FLOOR;
  // The first unit made cannot be commanded, so the truck, which comes after it, is the first that
  // may answer.
  Unit("idle", nullptr)->SetCommandable(false);
  // Built by hand because Unit makes plain objects, and reply 16 is for a vehicle.
  auto* truck = new EVehicle();
  truck->SetName(u"truck");
  ASSERT_NE(gScene->AddActor(truck, false), nullptr);
  truck->SetCommandable(true);
  truck->AssignCommand(use->GetName(), true);
  truck->AssignCommand(move->GetName(), true);
  // Gender 1 leads to the Woman folder and sound 3 to the folder 3 inside it, so Use plays
  // Woman/3/use.wav.
  truck->mGender = 1;
  truck->mSound = 3;
  gScene->Select(truck);
  Unit("second", use);

  EXPECT_TRUE(gGame->ExecuteCommand(use, nullptr, -1, false));
  EXPECT_TRUE(gCommandReplies.empty()) << "no reply asked";
  EXPECT_TRUE(gGame->ExecuteCommand(use, nullptr, -1, true));
  EXPECT_EQ(gCommandReplies, std::vector<std::string>{"mod:/Audio/fx/voices/Woman/3/use.wav"})
      << "only the first answers";
  gCommandReplies.clear();
  EXPECT_TRUE(gGame->ExecuteCommand(move, nullptr, -1, true));
  // For MoveTo the 16 takes the place of the truck's own sound 3, while the gender still picks the
  // folder above it.
  EXPECT_EQ(gCommandReplies, std::vector<std::string>{"mod:/Audio/fx/voices/Woman/16/go.wav"});
  truck->mSound = -1;
  gCommandReplies.clear();
  Advance(5000);
  EXPECT_TRUE(gGame->ExecuteCommand(use, nullptr, -1, true));
  // The second unit was given Use as well, but it does not answer in the truck's place.
  EXPECT_TRUE(gCommandReplies.empty()) << "a unit without a voice is silent";
}

TEST_F(CommandTest, AGetEquipmentCommandTakesTheNearestHolderAsItsTarget) {
  GameCommand* shears = Make("GetShears");
  shears->mValidTargets = ACTOR_OBJECT | ACTOR_VEHICLE;
  shears->mGroupId = CGROUP_GETEQUIPMENT;
  shears->mNeedsCarWithFlagSet = OF_HAS_SHEARS;
  EGenericObject* caller = Unit("caller", shears);
  // With the caller at the origin, the distance to a holder is just its x without the sign.
  caller->SetPositionXYZ(0.0f, 0.0f, 0.0f);
  struct Holder {
    const char* name;
    float x;
    int32_t flags;
  };
  // By distance the order is axe 5, plain 10, near 120, far 500. The axe and plain objects do not
  // carry OF_HAS_SHEARS and drop out, which leaves near, on the negative side, ahead of far.
  for (const Holder& h : {Holder{"far", 500.0f, OF_HAS_SHEARS}, Holder{"near", -120.0f, OF_HAS_SHEARS | OF_USABLE},
                          Holder{"plain", 10.0f, OF_USABLE}, Holder{"axe", 5.0f, OF_HAS_FIREAXE}}) {
    auto* holder = new EGenericObject(ACTOR_OBJECT);
    holder->SetName(BLString(h.name).ToWide());
    ASSERT_NE(gScene->AddActor(holder, false), nullptr);
    holder->SetPositionXYZ(h.x, 0.0f, 0.0f);
    holder->mFlags = h.flags;
  }
  console.printed.clear();
  EXPECT_TRUE(gGame->ExecuteCommand(shears, nullptr, -1, false));
  EXPECT_EQ(gPushTargets, std::vector<std::string>{"near"});
  // The target sign is shown at the place of the holder that was found, x = -120.
  EXPECT_TRUE(console.Mentions("screens: TargetSign.Show -120 0 0")) << console.All();
  // Off: the button waits for the player's click on a holder.
  cvar::z4_autogetequipment().SetBool(false);
  gPushTargets.clear();
  // The target stays missing, and as ACTOR_FLOOR is not among the valid targets the command is
  // refused without a push.
  EXPECT_FALSE(gGame->ExecuteCommand(shears, nullptr, -1, false));
  EXPECT_TRUE(gPushTargets.empty());
  // Switched on again before the next check, so that the refusal there is due to the command group
  // and not to this setting.
  cvar::z4_autogetequipment().SetBool(true);
  // An other command group keeps its missing target.
  shears->mGroupId = CGROUP_DEFAULT;
  EXPECT_FALSE(gGame->ExecuteCommand(shears, nullptr, -1, false));
  EXPECT_TRUE(gPushTargets.empty());
}

}  // namespace
