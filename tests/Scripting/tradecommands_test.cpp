// The units' bundled commands (data/base/Scripts/Game/Command): each one's
// target test and the actions it gives its unit, the move into an open house,
// and the bundled prototypes, whose every listed command is one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Scripting/scripthandles.h"
#include "actions/actioncallback.h"
#include "actions/eaction.h"
#include "tests/Scripting/scriptworld.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

// SetUp starts every entry of this folder as a script and takes each file's stem as the name of
// the command it must register. A script added here is therefore checked for its registration
// without a change to the tests, while its targets and actions need rows of their own in the
// tables below.
const char* const kCommandFolder = "data/base/Scripts/Game/Command";

// Each test starts with all command scripts running and an otherwise fresh script world. Tests
// look a command up with Find, ask it CheckTarget or CheckPossible, or let PushActions fill a
// unit's action list, which Classes then reads back. Apart from the diving test the action lists
// are not updated, so the expectations describe what was queued, not what happened afterwards.
class TradeCommandsTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failed base SetUp still
    // returns here. Without this check the scripts would be started in a half-built world.
    if (HasFatalFailure()) return;
    // Commands are found by name as the game's world link finds them.
    SceneLink& link = GetSceneLink();
    // The lookup uses GetExisting, so asking for a command never creates a manager. Before the
    // first registration, and after Destroy, the answer is null.
    link.findCommand = [](const char* name) -> GameCommand* {
      GameCommandManager* commands = GameCommandManager::GetExisting();
      return commands != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
    };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
    // Drops what the base fixture printed, so that the console holds only the output of the
    // command scripts when the first test searches it for error lines.
    console.printed.clear();
    // The iterator is not recursive and its order is unspecified. No test may rely on the order of
    // the names or on one script starting before another.
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath(kCommandFolder))) {
      const std::string file = entry.path().filename().string();
      names.push_back(entry.path().stem().string());
      // Start gives a positive id on success. The first script that fails ends SetUp, and the
      // message carries its file name and the whole console output.
      ASSERT_GT(Start("Game/Command/" + file, ReadFile(entry.path().string())), 0) << file << "\n" << console.All();
    }
  }
  void TearDown() override {
    // The scheduler goes first, then the world, then the command manager. The base class's pointer
    // is cleared at once so that its own TearDown does not meet a destroyed scheduler. The link
    // callbacks stay set until the end, so a lookup by name during the world's teardown still gets
    // an answer.
    Scriptscheduler::Destroy();
    scheduler = nullptr;
    ScriptWorldFixture::TearDown();
    GameCommandManager::Destroy();
    SceneLink& link = GetSceneLink();
    // The link outlives the fixture, so callbacks left in it would still be called by tests that
    // set up no commands.
    link.findCommand = nullptr;
    link.commandName = nullptr;
    link.commandGroup = nullptr;
  }
  // Gives null when there is no manager. Tests that dereference the result directly, as in
  // Find("SendDog")->CheckTarget, do so only after a loop has asserted that the same name is
  // found.
  static GameCommand* Find(const std::string& name) {
    GameCommandManager* commands = GameCommandManager::GetExisting();
    return commands != nullptr ? commands->FindCommand(BLString(name.c_str())) : nullptr;
  }
  // Walks the list from head to tail, so the names come out in queue order. Callers compare the
  // whole vector, which makes an extra, missing or swapped action a failure.
  static std::vector<std::string> Classes(EGenericObject* owner) {
    std::vector<std::string> classes;
    for (auto* n = owner->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      classes.push_back(n->value->GetClassName());
    return classes;
  }
  // Adds a bare person built without a prototype. It has no commands and no equipment chosen here,
  // so whatever a case depends on has to be set by the test itself.
  EPerson* Person(const char16_t* name, int role = ROLE_SQUAD) {
    EPerson* person = Add(new EPerson(), name);
    person->SetRole(role, false);
    return person;
  }
  // Sets the burning state by hand instead of heating the object. The link must go both ways: the
  // fire names its owner, and the object lists the fire among its children. Calling it twice for
  // one object would add a second fire.
  EFireObject* SetBurning(EGenericObject* object) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->mActive = fire->mBurning = true;
    fire->mOwner = object;
    object->mFireChildren.Add(fire);
    return fire;
  }

  // The file stems in directory order, without the extension. A name is stored before its script
  // is started.
  std::vector<std::string> names;
};

// Ties file names to registered names in both directions: the stem must find a command, and the
// command found must carry exactly that name, including its case.
TEST_F(TradeCommandsTest, EveryBundledScriptRegistersTheCommandOfItsName) {
  // Guards the loop below, which would pass without checking anything if the folder were empty or
  // nearly so.
  ASSERT_GE(names.size(), 30u);
  for (const std::string& name : names) {
    GameCommand* command = Find(name);
    ASSERT_NE(command, nullptr) << name;
    EXPECT_EQ(std::string(command->GetName().Text()), name);
  }
  // With a start position of 0, rfind tests only the beginning of the line: "?error" gives 0 and
  // fails, while "error?" gives npos and passes.
  for (const std::string& line : console.printed) EXPECT_NE(line.rfind('?', 0), 0u) << line;
}

// Builds one cast of persons and objects, runs a table of yes and no answers over it, then changes
// links and equipment to turn some of the answers round. Most refusals have an accepted partner
// that differs in one property, so a failing row points at the condition that broke.
TEST_F(TradeCommandsTest, EachCommandTakesTheTargetsOfItsTradeAndRefusesTheOthers) {
  EPerson* firefighter = Person(u"Firefighter");
  EPerson* bareHanded = Person(u"Bare-handed");
  EPerson* diver = Person(u"Diver");
  // The assigned Dive command is what sets the diver and the swimmer apart from the firefighter.
  // Between the two of them only mInsideWater differs, and that decides whether Dive is accepted.
  diver->AssignCommand(BLString("Dive"), true);
  EPerson* swimmer = Person(u"Swimmer");
  swimmer->AssignCommand(BLString("Dive"), true);
  swimmer->mInsideWater = true;
  EPerson* officer = Person(u"Officer");
  EPerson* leader = Person(u"Leader");
  EPerson* gangster = Person(u"Gangster", ROLE_GANGSTER);
  EPerson* civilian = Person(u"Civilian", ROLE_CIVILIAN);
  EPerson* colleague = Person(u"Colleague");
  EPerson* drowning = Person(u"Drowning", ROLE_DROWNING);
  EPerson* arrested = Person(u"Arrested", ROLE_GANGSTER);
  // He has the same role as the other gangster, so the refusal of Arrest can only come from his
  // being arrested.
  arrested->SetArrested(true, nullptr);
  auto* box = Add(new Object(), u"box");
  auto* burningBox = Add(new Object(), u"burning box");
  SetBurning(burningBox);
  auto* hydrant = Add(new Object(), u"hydrant");
  hydrant->mHydrant = true;
  auto* usable = Add(new Object(), u"switch box");
  usable->SetFlag(OF_USABLE);
  // The engine and the damaged vehicle share a role. The engine has two seats, both pieces of
  // equipment and full energy; the other is given neither seats nor equipment and has half its
  // energy. Each of them thus serves as the accepted case for some commands and the refused case
  // for others.
  auto* engine = Add(new EVehicle(), u"engine");
  engine->SetVehicleRole(8);
  engine->SetMaxPassengers(2, false);
  engine->SetFlag(OF_HAS_SHEARS | OF_HAS_FIRE_EXTINGUISHER);
  auto* damaged = Add(new EVehicle(), u"damaged");
  damaged->SetVehicleRole(8);
  damaged->mEnergy = damaged->mMaxEnergy * 0.5f;
  // Appears twice: refused in the table while the officer leads nobody, accepted further down once
  // an arrested person is linked to him.
  auto* patrol = Add(new EVehicle(), u"patrol car");
  patrol->SetVehicleRole(14);
  patrol->SetMaxTransports(1, false);
  auto* taxi = Add(new EVehicle(), u"taxi");
  taxi->SetVehicleRole(25);
  taxi->SetMaxPassengers(2, false);
  auto* house = Add(new EOpenHouse(), u"house");

  // The last field only feeds the trace message and has no influence on the check. A null target
  // stands for a command given without an object.
  struct Case {
    const char* command;
    EGenericObject* caller;
    EActor* target;
    bool accepted;
    const char* why;
  };
  // Only the firefighter carries the extinguisher. That one setting makes Extinguish accept him
  // and GetExtinguisher refuse him, while the bare-handed person gets the opposite answers.
  firefighter->mEquipment = EQUIP_FIRE_EXTINGUISHER;
  const Case cases[] = {
      {"Extinguish", firefighter, burningBox, true, "a burning box with the extinguisher"},
      {"Extinguish", firefighter, box, false, "nothing burns"},
      {"Extinguish", bareHanded, burningBox, false, "nothing to put it out with"},
      {"Extinguish", firefighter, firefighter, false, "himself"},
      {"GetShears", bareHanded, engine, true, "a vehicle that holds shears"},
      {"GetShears", bareHanded, damaged, false, "a vehicle without shears"},
      {"GetExtinguisher", firefighter, engine, false, "carries one already"},
      {"GetExtinguisher", bareHanded, engine, true, "a vehicle that holds extinguishers"},
      {"AttachFireHose", bareHanded, hydrant, false, "no hose to couple"},
      {"EnterCar", bareHanded, engine, true, "a squad vehicle with a seat"},
      {"EnterCar", bareHanded, taxi, false, "a civil car"},
      {"EnterCar", bareHanded, damaged, false, "no free seat"},
      {"EnterHouse", bareHanded, box, false, "no house"},
      {"Dive", swimmer, swimmer, true, "a diver in the water, on himself"},
      {"Dive", diver, diver, false, "on land"},
      {"Dive", firefighter, firefighter, false, "no diver"},
      {"Dive", swimmer, box, false, "not on himself"},
      {"Lift", swimmer, drowning, true, "a drowning person"},
      {"Lift", swimmer, civilian, false, "nobody drowning"},
      {"Lift", firefighter, drowning, false, "no diver"},
      {"Arrest", officer, gangster, true, "a gangster"},
      {"Arrest", officer, civilian, true, "a civilian"},
      {"Arrest", officer, colleague, false, "a squad member"},
      {"Arrest", officer, arrested, false, "arrested already"},
      {"Arrest", officer, patrol, false, "nobody to put in"},
      {"Shoot", officer, gangster, true, "a gangster"},
      {"Shoot", officer, colleague, false, "a colleague"},
      {"Shoot", officer, box, false, "a thing that takes no shot"},
      {"AimedShot", officer, gangster, true, "a gangster"},
      {"Aim", officer, gangster, true, "a gangster"},
      {"Aim", officer, colleague, false, "a colleague"},
      {"Negotiate", officer, gangster, true, "a gangster"},
      {"Negotiate", officer, house, true, "through the megaphone towards a house"},
      {"Negotiate", officer, colleague, false, "a colleague"},
      {"ScoutHouse", officer, house, true, "an open house"},
      {"ScoutHouse", officer, box, false, "no house"},
      {"CallDog", leader, leader, true, "the nearest free dog"},
      {"CallDog", leader, civilian, false, "no dog"},
      {"SendDog", leader, nullptr, false, "no dog on the lead"},
      {"Repair", bareHanded, damaged, true, "a damaged vehicle"},
      {"Repair", bareHanded, engine, false, "nothing to repair"},
      {"Use", bareHanded, usable, true, "a usable object"},
      {"Use", bareHanded, box, false, "nothing to use"},
  };
  // The answers are compared with EXPECT, so one run reports every wrong row. A missing command
  // ends the test instead, because the next line would dereference null.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + ": " + c.why);
    GameCommand* command = Find(c.command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->CheckTarget(c.caller, c.target, -1), c.accepted) << console.All();
  }

  // The lead and the hose change the answers.
  leader->mLinkedPersonID = civilian->mID;
  // The linked person is the plain civilian, so the link alone turns the table's refusal into
  // acceptance, without a real dog.
  EXPECT_TRUE(Find("SendDog")->CheckTarget(leader, nullptr, -1));
  EXPECT_FALSE(Find("CallDog")->CheckTarget(leader, leader, -1)) << "a dog on the lead already";
  // One link flips two answers: the patrol car becomes a valid target, and the gangster accepted
  // in the table is now refused because the officer already leads somebody.
  officer->mLinkedPersonID = arrested->mID;
  EXPECT_TRUE(Find("Arrest")->CheckTarget(officer, patrol, -1)) << "the arrested person into the patrol car";
  EXPECT_FALSE(Find("Arrest")->CheckTarget(officer, gangster, -1)) << "his hands are full";
  // Replaces the empty hands the table relied on, so it has to come after the loop. The hydrant
  // refused there is accepted now, and the burning box can be extinguished as well.
  bareHanded->mEquipment = EQUIP_FIREHOSE;
  EXPECT_TRUE(Find("AttachFireHose")->CheckTarget(bareHanded, hydrant, -1));
  hydrant->mHydrantInUse = true;
  EXPECT_FALSE(Find("AttachFireHose")->CheckTarget(bareHanded, hydrant, -1)) << "the hydrant is taken";
  EXPECT_TRUE(Find("Extinguish")->CheckTarget(bareHanded, burningBox, -1)) << "with the hose";
}

// PushActions is called without CheckTarget before it, so the targets need not be valid ones: the
// switch box has no OF_USABLE flag and the engine no shears flag, yet the actions are queued. Only
// the choice and the order of the actions are tested here.
TEST_F(TradeCommandsTest, EachCommandGivesItsUnitTheActionOfItsTrade) {
  EPerson* unit = Person(u"Unit");
  EPerson* gangster = Person(u"Gangster", ROLE_GANGSTER);
  EPerson* drowning = Person(u"Drowning", ROLE_DROWNING);
  auto* burningBox = Add(new Object(), u"burning box");
  SetBurning(burningBox);
  auto* hydrant = Add(new Object(), u"hydrant");
  hydrant->mHydrant = true;
  auto* usable = Add(new Object(), u"switch box");
  auto* engine = Add(new EVehicle(), u"engine");
  engine->SetVehicleRole(8);
  auto* house = Add(new EOpenHouse(), u"house");

  struct Case {
    const char* command;
    int equipment;
    EActor* target;
    std::vector<std::string> classes;
  };
  // Several commands appear more than once because the equipment selects the actions. With the
  // extinguisher the unit walks up to the fire, with the hose it only turns to it. AttachFireHose
  // fetches a hose from the engine when the hands are empty and couples it to the hydrant when
  // they hold one. Shoot draws a weapon first unless the pistol is already in hand.
  const Case cases[] = {
      {"Extinguish", EQUIP_FIRE_EXTINGUISHER, burningBox, {"EActionFindPath", "EActionExtinguish"}},
      {"Extinguish", EQUIP_FIREHOSE, burningBox, {"EActionTurnTo", "EActionExtinguish"}},
      {"GetShears", EQUIP_NONE, engine, {"EActionFindPath", "EActionGetEquipment"}},
      {"GetJumppad", EQUIP_NONE, engine, {"EActionFindPath", "EActionGetEquipment"}},
      {"AttachFireHose", EQUIP_NONE, engine, {"EActionFindPath", "EActionGetEquipment"}},
      {"AttachFireHose", EQUIP_FIREHOSE, hydrant, {"EActionFindPath", "EActionUseEquipment"}},
      {"EnterCar", EQUIP_NONE, engine, {"EActionFindPath", "EActionEnterCar"}},
      {"Dive", EQUIP_NONE, unit, {"EActionDive"}},
      {"Lift", EQUIP_NONE, drowning, {"EActionLiftPerson"}},
      {"Arrest", EQUIP_NONE, gangster, {"EActionArrestPerson"}},
      {"Shoot", EQUIP_NONE, gangster, {"EActionEquipWeapon", "EActionShoot"}},
      {"Shoot", EQUIP_PISTOL, gangster, {"EActionShoot"}},
      {"AimedShot", EQUIP_RIFLE, gangster, {"EActionShoot"}},
      {"Aim", EQUIP_NONE, gangster, {"EActionPrepareAim", "EActionAim"}},
      {"Negotiate", EQUIP_NONE, gangster, {"EActionFindPath", "EActionTurnTo", "EActionNegotiate"}},
      {"ScoutHouse", EQUIP_NONE, house, {"EActionFindPath", "EActionScout"}},
      {"CallDog", EQUIP_NONE, unit, {"EActionCallDog"}},
      {"SendDog", EQUIP_NONE, nullptr, {"EActionTurnTo", "EActionUnlinkPerson"}},
      {"DriveAwayPerson", EQUIP_NONE, nullptr, {"EActionSendPeople"}},
      {"Repair", EQUIP_NONE, engine, {"EActionFindPath", "EActionRepair"}},
      {"Use", EQUIP_NONE, usable, {"EActionFindPath", "EActionUse"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // One unit serves all rows, so its list is emptied first; actions left from the row before
    // would spoil the exact comparison. The equipment must be set before PushActions, which
    // decides by it.
    unit->ClearActions();
    unit->mEquipment = c.equipment;
    GameCommand* command = Find(c.command);
    ASSERT_NE(command, nullptr);
    command->PushActions(unit, c.target, -1);
    EXPECT_EQ(Classes(unit), c.classes) << console.All();
  }
}

// The extinguish command gives each step as much water as the firefighters'
// own extinguishing does (1 never beat a fire's heating).
TEST_F(TradeCommandsTest, TheExtinguishCommandGivesTheWaterOfItsEquipment) {
  // No path or fire is simulated: the test reads the amount from the queued action itself, once
  // for each piece of equipment.
  EPerson* firefighter = Person(u"Firefighter");
  auto* burningBox = Add(new Object(), u"burning box");
  SetBurning(burningBox);
  GameCommand* command = Find("Extinguish");
  ASSERT_NE(command, nullptr);
  const struct {
    int equipment;
    float water;
  } cases[] = {{EQUIP_FIRE_EXTINGUISHER, 12.5f}, {EQUIP_FIREHOSE, 20.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equipment);
    // The search below keeps the last match, so the list is emptied to leave only the action of
    // this round.
    firefighter->ClearActions();
    firefighter->mEquipment = c.equipment;
    command->PushActions(firefighter, burningBox, -1);
    // The extinguish action is not the first in the list, since a walk or a turn comes before it.
    // It is therefore searched for by class name and stays null if the command queued none.
    EAction* extinguish = nullptr;
    for (auto* n = firefighter->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      if (std::string(n->value->GetClassName()) == "EActionExtinguish") extinguish = n->value;
    ASSERT_NE(extinguish, nullptr) << console.All();
    ActionCallback info;
    extinguish->GetInfo(&info);
    // The water is the action's second parameter. Exact comparison is sound because 12.5 and 20.0
    // have exact float representations.
    EXPECT_EQ(info.Parameters[1].fValue, c.water);
  }
}

// The move and the house command take a person into an open house: to its
// entrance, then in (the move stopped at the entrance before).
TEST_F(TradeCommandsTest, TheMoveAndTheHouseCommandTakeAPersonIntoAnOpenHouse) {
  // Both trees have to be in the fixture's directory before Scan runs, since the prototype lookup
  // below depends on what the scan finds.
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  CopyTree(SourcePath("data/base/Models"), dir.File("base/Models"));
  EPrototypeManager::GetInstance()->Scan();
  Prototype* shop = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p"));
  ASSERT_NE(shop, nullptr) << console.All();
  EGenericObject* house = gScene->CreateObject(shop, -1);
  ASSERT_NE(house, nullptr);
  // The expectations hold only for a real open house, so a prototype that creates another type of
  // object ends the test here.
  ASSERT_EQ(house->mType, ACTOR_OPEN_HOUSE);
  EPerson* person = Person(u"Firefighter");
  person->SetPosition(VisVector_cl(0, -1500, 0));
  // Given a house as its target, the general move must queue the same two actions as the house
  // command, so both names share one expectation.
  for (const char* name : {"MoveTo", "EnterHouse"}) {
    SCOPED_TRACE(name);
    person->ClearActions();
    GameCommand* command = Find(name);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->CheckTarget(person, house, -1)) << console.All();
    command->PushActions(person, house, -1);
    EXPECT_EQ(Classes(person), (std::vector<std::string>{"EActionFindPath", "EActionEnterHouse"})) << console.All();
  }
  // Inside, the move to a point leaves the house first; the house command refuses the house it is in.
  person->ClearActions();
  // Being inside is set directly through the id, as the queued actions were never carried out. The
  // null target makes MoveTo a move to a point, and the way out has to come before the path.
  person->mEnteredHouseID = house->mID;
  EXPECT_FALSE(Find("EnterHouse")->CheckTarget(person, house, -1));
  Find("MoveTo")->PushActions(person, nullptr, -1);
  EXPECT_EQ(Classes(person), (std::vector<std::string>{"EActionLeaveHouse", "EActionFindPath"})) << console.All();
}

// Every bundled prototype's commands are bundled scripts: creating one of
// each assigns them all, and each unit has its trade's capability.
TEST_F(TradeCommandsTest, EveryBundledPrototypeGetsEachCommandItLists) {
  // Creates one object from every prototype that loads and checks its commands in two ways:
  // HasCommand for each listed name, and the console for the message about an unknown command. The
  // second part checks the person type of a few trades.
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  CopyTree(SourcePath("data/base/Models"), dir.File("base/Models"));
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  prototypes->Scan();
  // Cleared after the scan, so the search for the message at the end covers only what creating the
  // objects printed.
  console.printed.clear();
  int created = 0;
  const std::string root = SourcePath("data/base/Prototypes");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".z4p") continue;
    // The walk goes over the source tree, but loading uses the path below its root:
    // Persons/Police/policeman.z4p becomes mod:Prototypes/Persons/Police/policeman.z4p.
    // generic_string keeps forward slashes on every platform.
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    Prototype* prototype = prototypes->GetPrototype(BLString(("mod:Prototypes/" + relative).c_str()).ToWide());
    // Files that give no prototype or no object are passed over without a failure. The count below
    // keeps this from hiding a general loading problem: more than 100 objects must have been
    // created.
    if (prototype == nullptr) continue;
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    if (object == nullptr) continue;
    ++created;
    for (auto* n = prototype->mCommands.GetHead(); n != nullptr; n = n->next)
      EXPECT_TRUE(object->HasCommand(n->value)) << relative << ": " << n->value.Text();
  }
  EXPECT_GT(created, 100);
  EXPECT_FALSE(console.Mentions("Tried to assign unknown command")) << console.All();

  struct Trade {
    const char16_t* file;
    int type;
  };
  for (const Trade& t : {Trade{u"Fire Department/firefighter.z4p", 3}, Trade{u"Fire Department/diver.z4p", 6},
                         Trade{u"Police/policeman.z4p", 11}, Trade{u"Police/dogleader.z4p", 14},
                         Trade{u"THW/engineer.z4p", 2}, Trade{u"Ambulance/doctor.z4p", 12}}) {
    SCOPED_TRACE(BLWString(t.file).ToNarrow().Text());
    Prototype* prototype = prototypes->GetPrototype(BLWString(u"mod:Prototypes/Persons/") + BLWString(t.file));
    ASSERT_NE(prototype, nullptr);
    // The cast is unchecked, so every file in this table has to be a person prototype.
    auto* person = static_cast<EPerson*>(gScene->CreateObject(prototype, -1));
    ASSERT_NE(person, nullptr);
    ScriptApi::Person handle(person);
    EXPECT_EQ(static_cast<int>(handle.GetPersonType()), t.type);
  }
}

// A squad person may board a squad vehicle of his trade with a free seat, and
// with the person he leads or carries only where there is room for both.
TEST_F(TradeCommandsTest, EnteringACarIsPossibleInAFreeVehicleOfTheTrade) {
  // The vehicles stay in the scene once added, and CheckPossible is given no target, so each
  // answer depends on everything placed so far. The order of the steps is part of the test: each
  // one changes a single condition.
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  CopyTree(SourcePath("data/base/Models"), dir.File("base/Models"));
  EPrototypeManager::GetInstance()->Scan();
  // Gives null for a missing prototype; all four results are asserted together before their first
  // use.
  auto unit = [&](const char16_t* file) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Persons/") + file);
    return prototype != nullptr ? static_cast<EPerson*>(gScene->CreateObject(prototype, -1)) : nullptr;
  };
  EPerson* firefighter = unit(u"Fire Department/firefighter.z4p");
  EPerson* doctor = unit(u"Ambulance/doctor.z4p");
  EPerson* leader = unit(u"Police/dogleader.z4p");
  EPerson* civilian = unit(u"Civil/civilian.z4p");
  ASSERT_TRUE(firefighter != nullptr && doctor != nullptr && leader != nullptr && civilian != nullptr);
  EPerson* patient = Person(u"Patient", ROLE_CIVILIAN);
  // Seats are for those who board by themselves, places for persons brought along. A vehicle(8, 1,
  // 0) can take one person who neither leads nor carries anybody.
  auto vehicle = [&](int type, int seats, int places) {
    auto* v = Add(new EVehicle(), u"vehicle");
    v->SetVehicleRole(type);
    v->SetMaxPassengers(seats, false);
    v->SetMaxTransports(places, false);
    return v;
  };
  GameCommand* enterCar = Find("EnterCar");
  ASSERT_NE(enterCar, nullptr);
  EXPECT_FALSE(enterCar->CheckPossible(firefighter)) << "no vehicle at all";
  EVehicle* tlf = vehicle(8, 1, 0);
  EXPECT_TRUE(enterCar->CheckPossible(firefighter));
  EXPECT_FALSE(enterCar->CheckPossible(doctor)) << "a fire engine";
  EXPECT_FALSE(enterCar->CheckPossible(civilian));
  // The only vehicle has one seat and no place for a second person, so the answer changes although
  // the seat is still free. The id goes back to -1, meaning nobody, so that the next refusal is
  // due to the missing seat alone.
  firefighter->mCarriedPersonID = patient->mID;
  EXPECT_FALSE(enterCar->CheckPossible(firefighter)) << "carrying somebody";
  firefighter->mCarriedPersonID = -1;
  tlf->SetMaxPassengers(0, false);
  EXPECT_FALSE(enterCar->CheckPossible(firefighter)) << "no free seat";
  vehicle(24, 1, 1);
  EXPECT_TRUE(enterCar->CheckPossible(doctor)) << "an ambulance";
  // One seat and no place: enough for the leader alone, too little once somebody is linked to him.
  // Raising the places from 0 to 1 with the link kept makes boarding possible again. The patient
  // stands in for the dog.
  EVehicle* rhf = vehicle(23, 1, 0);
  EXPECT_TRUE(enterCar->CheckPossible(leader));
  leader->mLinkedPersonID = patient->mID;
  EXPECT_FALSE(enterCar->CheckPossible(leader)) << "no place for the dog on the lead";
  rhf->SetMaxTransports(1, false);
  EXPECT_TRUE(enterCar->CheckPossible(leader));
}

// A diver who jumps into deep water swims there; a firefighter drowns.
TEST_F(TradeCommandsTest, ADiverInDeepWaterDoesNotDrown) {
  CopyTree(SourcePath("data/base/Prototypes"), dir.File("base/Prototypes"));
  CopyTree(SourcePath("data/base/Models"), dir.File("base/Models"));
  EPrototypeManager::GetInstance()->Scan();
  struct Case {
    const char16_t* file;
    bool drowns;
  };
  // Moves each person 2000 further along, so the two do not share a spot: the diver starts at 2000
  // and jumps to 2400, the firefighter starts at 4000 and jumps to 4400.
  float x = 0.0f;
  for (const Case& c : {Case{u"mod:Prototypes/Persons/Fire Department/diver.z4p", false},
                        Case{u"mod:Prototypes/Persons/Fire Department/firefighter.z4p", true}}) {
    SCOPED_TRACE(BLWString(c.file).ToNarrow().Text());
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(c.file));
    ASSERT_NE(prototype, nullptr);
    auto* person = static_cast<EPerson*>(gScene->CreateObject(prototype, -1));
    ASSERT_NE(person, nullptr);
    // The person and its role info must agree on the ability to dive, so both are checked before
    // the jump.
    EXPECT_EQ(person->CanDive(), !c.drowns);
    ASSERT_NE(person->GetRoleInfo(), nullptr);
    EXPECT_EQ(person->GetRoleInfo()->CanDive(), !c.drowns);
    x += 2000.0f;
    person->SetPlacement(PLACEMENT_NONE);
    person->SetPosition(VisVector_cl(x, 0, 300));
    person->SetHeight(300.0f);
    ASSERT_NE(person->PushActionJump(ACTION_NEWLIST, x + 400, 0, 0), nullptr);
    // The first update runs the jump while the person is still dry. The water flag is set between
    // the two updates, so the second one finds the person in the water, and there the diver and
    // the firefighter part ways.
    person->GetActionList()->Update();
    person->mInsideWater = true;
    person->GetActionList()->Update();
    // Drowning shows as a change of role: the firefighter loses ROLE_SQUAD, the diver keeps it.
    EXPECT_EQ(person->GetRole(), c.drowns ? ROLE_DROWNING : ROLE_SQUAD);
    EXPECT_EQ(person->IsDrowning(), c.drowns);
  }
}

}  // namespace
