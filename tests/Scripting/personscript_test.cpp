// The Person members of the script API called from scripts on a small
// scene: life and health with their fallbacks, resistances, the person
// types by role and commands, energy and contamination by their kinds,
// links and houses, throw positions, the area queries and the gangster
// settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Scripting/scripthandles.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/vehicleroledlk.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

// Checks the Person members by evaluating expressions in one helper script, mostly from tables of
// an expression and its expected number. P in that script looks a person up by name at each use
// and gives an invalid handle for an unknown name, so real persons and fallbacks are tested in the
// same way. The fixture supplies the commands and scene link functions, and AddPerson and File put
// actors into the scene and its grid. Rows of a table share one scene, so what one row changes is
// still there for the next.
const char* const kPersonScript =
    "Person P(const char* name)\n{\n"
    "\tPersonList l(name);\n"
    "\treturn l.GetNumPersons() > 0 ? *l.GetPerson(0) : Person();\n}\n"
    "Vector point;\nfloat px = 0, py = 0, pz = 0;\nint found = -1;\n";

// Replaces two pieces of global state for the length of a test, the registered commands and the
// scene link, and undoes both in TearDown.
class PersonScriptTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    // AssignCommand finds commands by name, so each name used by the person type test has to be
    // registered here first.
    for (const char* name : {"Extinguish", "GetShears", "Dive", "Negotiate", "Arrest", "Aim", "Repair", "Use", "Heal",
                             "Shoot", "GetFlashgrenade", "AttachFireHose"}) {
      mCommands.push_back(std::make_unique<GameCommand>(BLString(name), nullptr, false));
      GameCommandManager::GetInstance()->RegisterCommand(mCommands.back().get());
    }
    // A copy taken before the two functions below are replaced; TearDown writes it back so that
    // later tests do not keep these lambdas.
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    // Started last, when the commands and the link are in place.
    pid = Start("persons.script", kPersonScript);
    ASSERT_GT(pid, 0) << console.All();
  }
  void TearDown() override {
    // The script goes first, while the scene its handles refer to still exists.
    Scriptscheduler::Destroy();
    scheduler = nullptr;
    GetSceneLink() = mSavedLink;
    ScriptWorldFixture::TearDown();
    // Freed only after the base TearDown, since persons may have these commands assigned until
    // then.
    mCommands.clear();
    GameCommandManager::Destroy();
  }
  // A person of the role at the point, filed in the scene grid.
  EPerson* AddPerson(const char16_t* name, int role, float x = 0.0f, float y = 0.0f) {
    EPerson* person = Add(new EPerson(), name);
    person->SetRole(role, false);
    File(person, x, y);
    return person;
  }
  // A template because persons and vehicles are both filed this way.
  template <class T>
  static void File(T* actor, float x, float y) {
    actor->SetPositionXYZ(x, y, 0.0f);
    // The box reaches 20 units to each side and 180 up: at x = 5300 it spans 5280 to 5320. It is
    // set before AddActor, so the grid gets the actor at its final place.
    actor->mBox.m_vMin = VisVector_cl(x - 20.0f, y - 20.0f, 0.0f);
    actor->mBox.m_vMax = VisVector_cl(x + 20.0f, y + 20.0f, 180.0f);
    gScene->GetSceneGrid().AddActor(actor);
  }

  int pid = 0;
  SceneLink mSavedLink;
  // Owns the commands; the manager is given plain pointers to them.
  std::vector<std::unique_ptr<GameCommand>> mCommands;
};

// The result is a double so that truth values, integers and floats fit in one table.
struct PersonCase {
  const char* expression;
  double result;
};

TEST_F(PersonScriptTest, LifeHealthAndTheirFallbacks) {
  EPerson* bob = AddPerson(u"Bob", ROLE_CIVILIAN);
  // The order matters: the person must be tested as uninjured before Kill. A NaN health leaves the
  // 1000 in place. Kill leaves the person injured with life -30 but not dead. A negative drain is
  // stored as 0, whereas life accepts 2500 as given. For an invalid handle the drain, the gain and
  // the upgrade level are -1, while life is 0.
  const std::vector<PersonCase> cases = {
      {"P(\"Bob\").IsInjured()", 0},
      {"(P(\"Bob\").SetHealth(__builtin_nanf(\"\")), P(\"Bob\").GetHealth())", 1000},
      {"(P(\"Bob\").Kill(), P(\"Bob\").IsInjured())", 1},
      {"P(\"Bob\").GetLife()", -30},
      {"P(\"Bob\").IsDead()", 0},
      {"(P(\"Bob\").SetInjuredLifeDrain(-5.0f), P(\"Bob\").GetInjuredLifeDrain())", 0},
      {"(P(\"Bob\").SetMedicalLifeGain(3.5f), P(\"Bob\").GetMedicalLifeGain())", 3.5},
      {"(P(\"Bob\").SetLife(2500.0f), P(\"Bob\").GetLife())", 2500},  // not clamped
      {"(P(\"Bob\").SetMaxHealth(50.0f), P(\"Bob\").GetMaxHealth())", 50},
      // An invalid handle.
      {"P(\"Nobody\").GetInjuredLifeDrain()", -1},
      {"P(\"Nobody\").GetMedicalLifeGain()", -1},
      {"P(\"Nobody\").GetLife()", 0},
      {"P(\"Nobody\").GetUpgradeLevel()", -1},
      {"(int)P(\"Nobody\").GetState()", 0},
      {"(int)P(\"Nobody\").GetPersonType()", ScriptApi::PT_UNKNOWN},
      {"(int)P(\"Bob\").GetPersonType()", ScriptApi::PT_NOSQUAD},
      {"P(\"Nobody\").IsInjured() || P(\"Nobody\").IsCarried()", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.result) << c.expression;
  // Dead counts as injured; comatose and dead exclude each other.
  bob->mState = EPerson::PERSONSTATE_DEAD;
  EXPECT_EQ(EvalInt(pid, "P(\"Bob\").IsDead() && P(\"Bob\").IsInjured() && !P(\"Bob\").IsComatose()"), 1);
  bob->mState = EPerson::PERSONSTATE_COMATOSE;
  EXPECT_EQ(EvalInt(pid, "!P(\"Bob\").IsDead() && P(\"Bob\").IsInjured() && P(\"Bob\").IsComatose()"), 1);
}

TEST_F(PersonScriptTest, EnergyAndContaminationByTheirKinds) {
  EPerson* bob = AddPerson(u"Bob", ROLE_CIVILIAN);
  const float health = bob->mHealth;
  // ReceiveEnergy yields no number, so the comma expression ends in 0 to give EvalInt one.
  EvalInt(pid, "(P(\"Bob\").ReceiveEnergy(ENERGYTYPE_UNKNOWN, __builtin_nanf(\"\")), 0)");
  EXPECT_FLOAT_EQ(bob->mHealth, health) << "a non-finite amount gives nothing";
  // Only the direction is checked: 100 units of energy, with a null actor as the third argument,
  // must cost some health.
  EvalInt(pid, "(P(\"Bob\").ReceiveEnergy(ENERGYTYPE_UNKNOWN, 100.0f, (Actor*)0), 0)");
  EXPECT_LT(bob->mHealth, health) << console.All();
  // Without an argument IsContaminated asks for any kind, so it is true after the chemical one and
  // false once that is removed. Kinds outside 0 to 2, here 5 and -1, are never reported as
  // present.
  const std::vector<PersonCase> cases = {
      {"(P(\"Bob\").Contaminate(CONTAMINATION_CHEMICAL), P(\"Bob\").IsContaminated(CONTAMINATION_CHEMICAL))", 1},
      {"P(\"Bob\").IsContaminated(CONTAMINATION_ATOMIC)", 0},
      {"P(\"Bob\").IsContaminated()", 1},
      {"(P(\"Bob\").Contaminate((ContaminationType)5), P(\"Bob\").IsContaminated((ContaminationType)5))", 0},
      {"P(\"Bob\").IsContaminated((ContaminationType)-1)", 0},
      {"(P(\"Bob\").Decontaminate(CONTAMINATION_CHEMICAL), P(\"Bob\").IsContaminated())", 0},
      {"(P(\"Nobody\").Contaminate(CONTAMINATION_ATOMIC), P(\"Nobody\").IsContaminated(CONTAMINATION_ATOMIC))", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.result) << c.expression;
  // The refused kind 5 also leaves a message that names the person by its native ID.
  EXPECT_TRUE(console.Printed("?Person " + std::to_string(bob->mID) +
                              ": contamination kind 5 is unknown (0 to 2); nothing happens"))
      << console.All();
}

TEST_F(PersonScriptTest, ResistancesTakeTheEightReasonsAlone) {
  EPerson* bob = AddPerson(u"Bob", ROLE_CIVILIAN);
  for (int reason = 0; reason < 8; ++reason) {
    const std::string r = "(InjuryReason)" + std::to_string(reason);
    // Every reason gets its own value, 31 for reason 3, so a value stored under the wrong reason
    // would show.
    EXPECT_EQ(EvalInt(pid, "P(\"Bob\").SetResistance(" + r + ", " + std::to_string(10 * reason + 1) + ".0f)"), 1);
    EXPECT_DOUBLE_EQ(EvalReal(pid, "P(\"Bob\").GetResistance(" + r + ")"), 10 * reason + 1);
  }
  // The first value past the end, a negative one and one far outside: setting reports failure and
  // reading gives 0.
  for (int reason : {8, -1, 1000}) {
    const std::string r = "(InjuryReason)" + std::to_string(reason);
    EXPECT_EQ(EvalInt(pid, "P(\"Bob\").SetResistance(" + r + ", 5.0f)"), 0) << reason;
    EXPECT_DOUBLE_EQ(EvalReal(pid, "P(\"Bob\").GetResistance(" + r + ")"), 0.0) << reason;
  }
  // The reason is the index into the native array: 10 * 7 + 1 = 71, still there after the refused
  // calls.
  EXPECT_FLOAT_EQ(bob->mResistance[7], 71.0f);
}

TEST_F(PersonScriptTest, PersonTypesFollowBehaviourAndCommands) {
  struct Case {
    const char16_t* name;
    int behaviour;
    std::vector<const char*> commands;
    float fireResistance;
    int type;
  };
  // Neighbouring rows differ in one condition. A firefighter with GetShears is the mask type from
  // a fire resistance of 4000 and the normal type at 3999.9; without GetShears, 4000 gives the ABC
  // type. Dive decides although Extinguish is there too, and so do Negotiate and Aim over Arrest.
  // An engineer needs Use besides Repair. A squad firefighter without commands stays unknown.
  const Case cases[] = {
      {u"Mask", ScriptApi::BEHAVIOUR_SQUAD_FIREFIGHTER, {"Extinguish", "GetShears"}, 4000.0f, ScriptApi::PT_FIREFIGHTER_MASK},
      {u"Normal", ScriptApi::BEHAVIOUR_SQUAD_FIREFIGHTER, {"Extinguish", "GetShears"}, 3999.9f, ScriptApi::PT_FIREFIGHTER_NORMAL},
      {u"Abc", ScriptApi::BEHAVIOUR_SQUAD_FIREFIGHTER, {"Extinguish"}, 4000.0f, ScriptApi::PT_FIREFIGHTER_ABC},
      {u"Diver", ScriptApi::BEHAVIOUR_SQUAD_FIREFIGHTER, {"Extinguish", "Dive"}, 0.0f, ScriptApi::PT_DIVER},
      {u"Bare", ScriptApi::BEHAVIOUR_SQUAD_FIREFIGHTER, {}, 0.0f, ScriptApi::PT_UNKNOWN},
      {u"Talker", ScriptApi::BEHAVIOUR_SQUAD_POLICE, {"Arrest", "Negotiate"}, 0.0f, ScriptApi::PT_PSYCHOLOGIST},
      {u"Cop", ScriptApi::BEHAVIOUR_SQUAD_POLICE, {"Arrest"}, 0.0f, ScriptApi::PT_POLICEMEN},
      {u"Sniper", ScriptApi::BEHAVIOUR_SQUAD_POLICE, {"Aim", "Arrest"}, 0.0f, ScriptApi::PT_SHARPSHOOTER},
      {u"Doc", ScriptApi::BEHAVIOUR_SQUAD_RESCUE, {"Heal"}, 0.0f, ScriptApi::PT_DOCTOR},
      {u"Engineer", ScriptApi::BEHAVIOUR_SQUAD_THW, {"Repair", "Use"}, 0.0f, ScriptApi::PT_ENGINEER},
      {u"Helper", ScriptApi::BEHAVIOUR_SQUAD_THW, {"Repair"}, 0.0f, ScriptApi::PT_UNKNOWN},
  };
  for (const Case& c : cases) {
    EPerson* person = AddPerson(c.name, ROLE_SQUAD);
    // The behaviour must be accepted, as the type depends on it; otherwise the rest of the table
    // would say nothing.
    ASSERT_TRUE(person->SetBehaviour(c.behaviour));
    for (const char* command : c.commands) person->AssignCommand(BLString(command), true);
    // Set after the behaviour and the commands, so that neither can alter the value before the
    // type is read.
    person->mResistance[INJUREREASON_FIRE] = c.fireResistance;
    const std::string name = BLString(BLWString(c.name)).c_str();
    EXPECT_EQ(EvalInt(pid, "(int)P(\"" + name + "\").GetPersonType()"), c.type) << name;
  }
  // The single questions must agree with the type found above.
  EXPECT_EQ(EvalInt(pid, "P(\"Talker\").IsPsychologist() && !P(\"Cop\").IsPsychologist()"), 1);
  EXPECT_EQ(EvalInt(pid, "P(\"Doc\").IsDoctor() && P(\"Engineer\").IsEngineer()"), 1);
}

TEST_F(PersonScriptTest, SmallStatesNamesAndConversions) {
  EPerson* victim = AddPerson(u"Victim", ROLE_CIVILIAN);
  EVehicle* car = Add(new EVehicle(), u"Car");
  (void)car;
  // The first row pops the energy counter while it is already 0, pushes once and pops twice: 0, 1,
  // 0, 0. Persons made from a vehicle are invalid through either base type. The entered house
  // accepts -1 but refuses the ID of a vehicle and then still reads -1. StrCompare gives 0 for
  // equal texts.
  const std::vector<PersonCase> cases = {
      {"(P(\"Victim\").PopIgnoreEnergy(), P(\"Victim\").PushIgnoreEnergy(), P(\"Victim\").PopIgnoreEnergy(), "
       "P(\"Victim\").PopIgnoreEnergy(), 1)",
       1},
      {"P(\"Victim\").IsVictim()", 1},
      {"(int)P(\"Victim\").GetGender()", ScriptApi::GENDER_MALE},
      {"(int)P(\"Victim\").GetRole()", ROLE_CIVILIAN},
      {"(int)P(\"Nobody\").GetRole()", ROLE_UNKNOWN},
      {"Person((GameObject*)VehicleList(\"Car\").GetVehicle(0)).IsValid()", 0},
      {"Person((Actor*)VehicleList(\"Car\").GetVehicle(0)).IsValid()", 0},
      {"P(\"Victim\").GetArrested().IsValid() || P(\"Victim\").GetCarried().IsValid()", 0},
      {"P(\"Victim\").GetArrestedID()", -1},
      {"P(\"Victim\").SetEnteredHouseID(-1)", 1},
      {"P(\"Victim\").SetEnteredHouseID(VehicleList(\"Car\").GetVehicle(0)->GetID())", 0},
      {"P(\"Victim\").GetEnteredHouseID()", -1},
      {"(P(\"Victim\").SetMessageGroup(\"Shop\"), StrCompare(P(\"Victim\").GetMessageGroup(), \"Shop\"))", 0},
      {"P(\"Victim\").HasMsgGroup()", 1},
      {"P(\"Nobody\").GetMessageGroup() == nullptr", 1},
      {"(P(\"Victim\").SetClassified(true), P(\"Victim\").IsClassified())", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.result) << c.expression;
  // Without the stop at zero the same calls would have left -2.
  EXPECT_EQ(victim->mIgnoreEnergy, 0);
}

TEST_F(PersonScriptTest, ThrowPositionsStopShortOfTheTarget) {
  AddPerson(u"Thrower", ROLE_GANGSTER, 100.0f, 0.0f);
  // The thrower stands at x = 100, so this target is 1299 away. That is near enough: the answer is
  // 0 and the point stays as it was.
  EXPECT_EQ(EvalInt(pid, "(point = Vector(1399, 0, 0), P(\"Thrower\").GetThrowPosition(point))"), 0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "point.x"), 1399.0);
  // At 2000 units the point is moved to x = 1150, on the line to the target and 950 short of it.
  EXPECT_EQ(EvalInt(pid, "(point = Vector(2100, 0, 0), P(\"Thrower\").GetThrowPosition(point))"), 1);
  EXPECT_NEAR(EvalReal(pid, "point.x"), 1150.0, 0.01);
  // The overload with three floats works on its references in the same way, here along y: 2100 -
  // 950 = 1150.
  EXPECT_EQ(EvalInt(pid, "(px = 100, py = 2100, P(\"Thrower\").GetThrowPosition(px, py, pz))"), 1);
  EXPECT_NEAR(EvalReal(pid, "py"), 1150.0, 0.01);
}

TEST_F(PersonScriptTest, AreaQueries) {
  AddPerson(u"Squad", ROLE_SQUAD, 0.0f, 0.0f);
  AddPerson(u"Walker", ROLE_CIVILIAN, 5000.0f, 0.0f);
  EVehicle* truck = Add(new EVehicle(), u"FIRETRUCK 1");
  // The truck is 300 units from Walker, inside the range of 500 and outside the range of 100 used
  // below.
  File(truck, 5300.0f, 0.0f);
  // The prefix matches without regard to case, and a hit writes the vehicle's ID to found. The
  // script variable is set back to -1 before the miss, so that the next row can show that a miss
  // writes nothing. A null prefix matches no vehicle, and an invalid person finds none at any
  // range.
  const std::vector<PersonCase> cases = {
      // A squad member finds itself.
      {"P(\"Squad\").IsSquadInRange(1.0f)", 1},
      {"P(\"Walker\").IsSquadInRange(100.0f)", 0},
      {"P(\"Walker\").IsCarWithPrefixInRange(500.0f, \"firetruck\", found)", 1},
      {"found", static_cast<double>(truck->mID)},
      {"(found = -1, P(\"Walker\").IsCarWithPrefixInRange(100.0f, \"fire\", found))", 0},
      {"found", -1},
      {"P(\"Walker\").IsCarWithPrefixInRange(500.0f, nullptr, found)", 0},
      {"P(\"Nobody\").IsSquadCarInRange(100000.0f)", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EvalReal(pid, c.expression), c.result) << c.expression;
}

TEST_F(PersonScriptTest, TurntableLadderMembers) {
  EVehicle* ladder = Add(new EVehicle(), u"Ladder");
  ladder->SetVehicleRole(ScriptApi::VT_FIREFIGHTERS_DLK);
  EVehicle* engine = Add(new EVehicle(), u"Engine");
  engine->SetVehicleRole(ScriptApi::VT_FIREFIGHTERS_LF);
  EPerson* crew = AddPerson(u"Crew", ROLE_SQUAD);
  EPerson* other = AddPerson(u"Other", ROLE_SQUAD);
  // The role object exists only after SetVehicleRole; the cast confirms that it is the ladder's
  // kind before its fields are set.
  auto* role = dynamic_cast<VehicleRoleDLK*>(ladder->GetRole());
  ASSERT_NE(role, nullptr);
  // Joined by "or", so one result of 0 proves that all five answers are false.
  const std::string all =
      "P(\"Crew\").IsInDLKBasket() || P(\"Crew\").CanLeaveDLK() || P(\"Crew\").CanUseDLKCannon() || "
      "P(\"Crew\").CanStopUseDLKCannon() || P(\"Crew\").CheckDLKExtinguishDistance((Actor*)VehicleList(\"Engine\").GetVehicle(0))";
  EXPECT_EQ(EvalInt(pid, all), 0) << "outside a ladder";
  crew->SetEnteredCar(engine);
  EXPECT_EQ(EvalInt(pid, all), 0) << "in a vehicle of another role";
  // Being in the ladder is enough to use the cannon while there is no target, but not to leave it.
  crew->SetEnteredCar(ladder);
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").CanUseDLKCannon()"), 1) << "no target";
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").GetEnteredCarTargetID()"), -1);
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").CanLeaveDLK()"), 0);
  // The occupant, the raised ladder and the running cannon are set natively, and the three
  // questions below are joined by "and", so each must be true.
  role->SetOccupant(crew);
  role->mRaised = true;
  role->mCannonInUse = true;
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").IsInDLKBasket() && P(\"Crew\").CanLeaveDLK() && P(\"Crew\").CanStopUseDLKCannon()"), 1);
  // Being in the same vehicle does not put a person in the basket; only the occupant is there.
  other->SetEnteredCar(ladder);
  EXPECT_EQ(EvalInt(pid, "P(\"Other\").IsInDLKBasket()"), 0);
  // With a target the distance always suits; the target does not burn, so the cannon waits.
  role->mTargetObjectId = engine->mID;
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").GetEnteredCarTargetID()"), engine->mID);
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").CheckDLKExtinguishDistance((Actor*)VehicleList(\"Engine\").GetVehicle(0))"), 1);
  // A null target is refused even though the ladder has a target of its own.
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").CheckDLKExtinguishDistance(nullptr)"), 0);
  EXPECT_EQ(EvalInt(pid, "P(\"Crew\").CanUseDLKCannon()"), 0);
}

TEST_F(PersonScriptTest, ObjectToTheEquipmentLocation) {
  EPerson* carrier = AddPerson(u"Carrier", ROLE_SQUAD, 300.0f, 400.0f);
  EVehicle* box = Add(new EVehicle(), u"Box");
  // Starts at the origin, so that a move to the carrier's place at (300, 400) is visible.
  box->SetPositionXYZ(0.0f, 0.0f, 0.0f);
  const std::string call = "P(\"Carrier\").SetObjectToEquipmentLocation(*VehicleList(\"Box\").GetVehicle(0))";
  EXPECT_EQ(EvalInt(pid, call), 0) << "no equipment";
  // Any equipment is enough for the default call; with false as the second argument the call also
  // needs an equipment model, which this bare person lacks.
  carrier->mEquipment = 1;
  EXPECT_EQ(EvalInt(pid, call), 1);
  EXPECT_FLOAT_EQ(box->mPosition.x, 300.0f);
  EXPECT_FLOAT_EQ(box->mPosition.y, 400.0f);
  EXPECT_EQ(EvalInt(pid, "P(\"Carrier\").SetObjectToEquipmentLocation(*VehicleList(\"Box\").GetVehicle(0), false)"), 0)
      << "no equipment model";
}

TEST_F(PersonScriptTest, GangsterSettingsOnlyForGangsters) {
  EPerson* gangster = AddPerson(u"Gangster", ROLE_GANGSTER);
  EPerson* civilian = AddPerson(u"Civilian", ROLE_CIVILIAN);
  // The frequency is kept as a whole number, so 2.9 is cut to 2 and not rounded to 3.
  Eval(pid, "P(\"Gangster\").SetShootFrequency(2.9f)");
  Eval(pid, "P(\"Gangster\").SetShootRange(44.0f)");
  Eval(pid, "P(\"Gangster\").SetPrimaryTarget(P(\"Civilian\").IsValid() ? (GameObject*)0 : (GameObject*)0)");
  // Called on a person without the gangster role: nothing may happen to it, and its role is
  // checked at the end.
  Eval(pid, "P(\"Civilian\").SetShootFrequency(7.0f)");
  // The static cast holds because AddPerson gave this person the gangster role; it would be
  // invalid for the civilian.
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  EXPECT_EQ(role->mShootFrequency, 2);
  EXPECT_FLOAT_EQ(role->mShootRange, 44.0f);
  EXPECT_EQ(role->mPrimaryTargetID, -1) << "a null target changes nothing";
  EXPECT_EQ(civilian->GetRole(), ROLE_CIVILIAN);
}

}  // namespace
