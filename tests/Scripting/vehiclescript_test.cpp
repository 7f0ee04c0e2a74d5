// The Vehicle members of the script API called from scripts: smoke and
// energy, the department tests by type, the enclosed person, the occupants'
// lists in slot order and the members of the roles on the wrong role.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/scripthandles.h"
#include "tests/Scripting/scriptworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleblf.h"
#include "units/vehiclerolewaw.h"
#include "world/escene.h"

namespace {

// Helpers compiled into the test script. V gives the first vehicle of a name, or a default handle
// if there is none, which is how "Nothing" yields an invalid vehicle in the tests. PassengerId
// gives -100 for an index without an entry, which keeps that case apart from the 0 an invalid
// person handle reports.
const char* const kVehicleScript =
    "Vehicle V(const char* name)\n{\n"
    "\tVehicleList l(name);\n"
    "\treturn l.GetNumVehicles() > 0 ? *l.GetVehicle(0) : Vehicle();\n}\n"
    "int PassengerId(const char* name, int i)\n{\n"
    "\tPersonList l = V(name).GetPassengers();\n"
    "\treturn l.GetPerson(i) != nullptr ? l.GetPerson(i)->GetID() : -100;\n}\n";

// SetUp starts the helper script once per test, and every Eval call names its process id, so the
// expressions can use V and PassengerId. Tests arrange the state on the C++ objects and read it
// through the script, or the other way round.
class VehicleScriptTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    pid = Start("vehicles.script", kVehicleScript);
    ASSERT_GT(pid, 0) << console.All();
  }
  // The role comes from the type number, so a test that needs a certain role class chooses it here
  // and casts GetRole() afterwards.
  EVehicle* AddVehicle(const char16_t* name, int type) {
    EVehicle* vehicle = Add(new EVehicle(), name);
    vehicle->SetVehicleRole(type);
    return vehicle;
  }
  int pid = 0;
};

TEST_F(VehicleScriptTest, DepartmentsByType) {
  // The five flags are the expected results as 0 or 1. Each row sets exactly one of them, so a
  // type counted to two departments fails too.
  struct Case {
    int type;
    int thw, fire, police, ambulance, civil;
  };
  // The type's name does not decide its department: VT_FIREFIGHTERS_ASF belongs to the THW and not
  // to the fire department.
  const Case cases[] = {
      {ScriptApi::VT_FIREFIGHTERS_ASF, 1, 0, 0, 0, 0}, {ScriptApi::VT_FIREFIGHTERS_DEKONP, 0, 1, 0, 0, 0}, {ScriptApi::VT_FIREFIGHTERS_GTF, 0, 1, 0, 0, 0},
      {ScriptApi::VT_THW_FGRT_BH, 1, 0, 0, 0, 0},      {ScriptApi::VT_POLICE_GTW, 0, 0, 1, 0, 0},          {ScriptApi::VT_POLICE_GETAWAY, 0, 0, 1, 0, 0},
      {ScriptApi::VT_AMBULANCE_TRANSEVAC, 0, 0, 0, 1, 0}, {ScriptApi::VT_TAXI, 0, 0, 0, 0, 1},           {ScriptApi::VT_NOSQUAD, 0, 0, 0, 0, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The nine rows give CarA to CarI. The names must differ because earlier vehicles stay in the
    // scene and V takes the first one it finds.
    const std::u16string name = u"Car" + std::u16string(1, char16_t(u'A' + n++));
    AddVehicle(name.c_str(), c.type);
    const std::string v = "V(\"" + std::string(BLString(BLWString(name.c_str())).c_str()) + "\")";
    EXPECT_EQ(EvalInt(pid, "(int)" + v + ".GetVehicleType()"), c.type);
    EXPECT_EQ(EvalInt(pid, v + ".IsThw()"), c.thw) << c.type;
    EXPECT_EQ(EvalInt(pid, v + ".IsFirefighter()"), c.fire) << c.type;
    EXPECT_EQ(EvalInt(pid, v + ".IsPolice()"), c.police) << c.type;
    EXPECT_EQ(EvalInt(pid, v + ".IsAmbulance()"), c.ambulance) << c.type;
    EXPECT_EQ(EvalInt(pid, v + ".IsCivilCar()"), c.civil) << c.type;
  }
  // An invalid handle is a civil car and of no department.
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").IsCivilCar()"), 1);
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").IsThw() || V(\"Nothing\").IsFirefighter() || V(\"Nothing\").IsPolice()"), 0);
  // The type reported for an invalid handle is the same one that counts as a civil car in the
  // table, which agrees with the answers above.
  EXPECT_EQ(EvalInt(pid, "(int)V(\"Nothing\").GetVehicleType()"), ScriptApi::VT_NOSQUAD);
}

TEST_F(VehicleScriptTest, EnergySmokeAndTheKeptRows) {
  EVehicle* truck = AddVehicle(u"Truck", ScriptApi::VT_FIREFIGHTERS_LF);
  // A duration of 0 is raised to 0.01 when it is stored, while 4.0 is kept as given.
  Eval(pid, "V(\"Truck\").SetSmokeLevelDuration(0.0f)");
  EXPECT_FLOAT_EQ(truck->mSmokeLevelDuration, 0.01f);
  Eval(pid, "V(\"Truck\").SetSmokeLevelDuration(4.0f)");
  EXPECT_FLOAT_EQ(truck->mSmokeLevelDuration, 4.0f);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "V(\"Truck\").GetSmokeLevelDuration()"), 0.0);
  EXPECT_EQ(EvalInt(pid, "V(\"Truck\").GetHeliSound()"), 0);
  // The maximum is set before the energy. The sum of 800 is reached only if both 500 and 300 were
  // stored unchanged.
  Eval(pid, "V(\"Truck\").SetMaxEnergy(500.0f), V(\"Truck\").SetEnergy(300.0f)");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "V(\"Truck\").GetEnergy() + V(\"Truck\").GetMaxEnergy()"), 800.0);
  // Not a number is ignored: the energy keeps its 300. An invalid handle reports 0 for both
  // values.
  Eval(pid, "V(\"Truck\").SetEnergy(__builtin_nanf(\"\"))");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "V(\"Truck\").GetEnergy()"), 300.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "V(\"Nothing\").GetEnergy() + V(\"Nothing\").GetMaxEnergy()"), 0.0);
  EXPECT_EQ(EvalInt(pid, "V(\"Truck\").IsDestroyed()"), 0);
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").GetStandardPath() == nullptr"), 1);
  truck->mStandardPath = BLWString(u"ToStation");
  // StrCompare gives 0 for equal strings, so 0 is the match here.
  EXPECT_EQ(EvalInt(pid, "StrCompare(V(\"Truck\").GetStandardPath(), \"ToStation\")"), 0);
}

TEST_F(VehicleScriptTest, EnclosedPerson) {
  EVehicle* wreck = AddVehicle(u"Wreck", ScriptApi::VT_NOSQUAD);
  EPerson* driver = Add(new EPerson(), u"Driver");
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").RemoveEnclosedPerson()"), 1) << "true without an enclosed person";
  // An unknown name is refused before anything is stored, so the vehicle's name field stays empty.
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").SetEnclosedPerson(\"Nobody\")"), 0);
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").HasEnclosedPerson()"), 0);
  EXPECT_EQ(wreck->mEnclosedPerson.Length(), 0);
  // The person was added as "Driver", so the lookup by name ignores case.
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").SetEnclosedPerson(\"driver\")"), 1);
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").HasEnclosedPerson()"), 1);
  EXPECT_TRUE(driver->mHidden);
  // Compares by order: any state after the normal one will do, the exact one is left open.
  EXPECT_GT(driver->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").SetEnclosedPerson(\"driver\")"), 0) << "one enclosed person at a time";
  // && evaluates from left to right, so HasEnclosedPerson already sees the result of the removal.
  EXPECT_EQ(EvalInt(pid, "V(\"Wreck\").RemoveEnclosedPerson() && !V(\"Wreck\").HasEnclosedPerson()"), 1);
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").RemoveEnclosedPerson()"), 0);
}

TEST_F(VehicleScriptTest, PassengersInSlotOrder) {
  EVehicle* bus = AddVehicle(u"Bus", ScriptApi::VT_BUS);
  for (int id : {17, 23}) {
    EPerson* person = new EPerson();
    // The id is set before Add so that the person enters the scene under the number the slots
    // below refer to.
    person->mID = id;
    Add(person, id == 17 ? u"First" : u"Second");
  }
  // A 0 marks an empty slot and is left out of the list, while the others keep their order. Slots
  // 1 and 3 become entries 0 and 1, so 23 comes before 17 although 17 was added first.
  bus->mPassengers = {0, 23, 0, 17, 0};
  bus->mMaxPassengers = 5;
  EXPECT_EQ(EvalInt(pid, "V(\"Bus\").GetPassengers().GetNumPersons()"), 2);
  EXPECT_EQ(EvalInt(pid, "PassengerId(\"Bus\", 0)"), 23);
  EXPECT_EQ(EvalInt(pid, "PassengerId(\"Bus\", 1)"), 17);
  // A slot whose person is gone keeps its place with an invalid handle.
  bus->mPassengers = {0, 99, 17};
  // Nobody has the id 99, yet its slot counts. Entry 0 exists and reports 0, not the -100 of a
  // missing entry, and 17 stays at index 1.
  EXPECT_EQ(EvalInt(pid, "V(\"Bus\").GetPassengers().GetNumPersons()"), 2);
  EXPECT_EQ(EvalInt(pid, "PassengerId(\"Bus\", 0)"), 0);
  EXPECT_EQ(EvalInt(pid, "PassengerId(\"Bus\", 1)"), 17);
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").GetPassengers().GetNumPersons()"), 0);
  EXPECT_EQ(EvalInt(pid, "V(\"Nothing\").GetTransports().GetNumPersons()"), 0);
}

TEST_F(VehicleScriptTest, RoleMembersOnOtherRoles) {
  AddVehicle(u"Boat", ScriptApi::VT_FIREFIGHTERS_FMB);
  AddVehicle(u"Getaway", ScriptApi::VT_GANGSTER_GETAWAY);
  AddVehicle(u"Ladder", ScriptApi::VT_FIREFIGHTERS_DLK);
  Add(new EPerson(), u"Medic");
  // Members that belong to one role must give a harmless fixed answer on another: mostly 0, but 1
  // for the empty basket and -1 for the target id. Rows joined with || expect 0, so every operand
  // has to be false. In the rows with && the setter must report success before the getter is
  // asked, and only the getaway car accepts the setting.
  const struct {
    const char* expression;
    long long result;
  } cases[] = {
      {"V(\"Boat\").IsUplifted()", 0},
      {"V(\"Ladder\").IsBasketEmpty()", 1},
      {"V(\"Ladder\").GetInstallTargetID()", -1},
      {"V(\"Boat\").GetInstallTargetID()", -1},
      {"V(\"Getaway\").SetAutoShoot(false) && !V(\"Getaway\").GetAutoShoot()", 1},
      {"V(\"Getaway\").SetAutoShoot(true) && V(\"Getaway\").GetAutoShoot()", 1},
      {"V(\"Boat\").SetAutoShoot(true)", 0},
      {"V(\"Boat\").GetAutoShoot()", 0},
      {"V(\"Boat\").AddSquad(nullptr)", 0},
      {"V(\"Boat\").IsConnectorFree() || V(\"Boat\").GetNumUsedConnectors()", 0},
      {"V(\"Ladder\").IsReady() || V(\"Ladder\").IsOnGround() || V(\"Ladder\").IsLightOn()", 0},
      {"V(\"Nothing\").IsInstalled() || V(\"Nothing\").HasBoatUploaded()", 0},
      {"V(\"Boat\").GetFireObject().IsValid() || V(\"Nothing\").GetFireObject().IsValid()", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
}

// The pontoon-bridge truck is empty once its work boat has left it.
TEST_F(VehicleScriptTest, ThePontoonTruckIsEmptyOnceItsBoatLeft) {
  // Walks through three states of the boat: riding on the truck, launched into the scene, and
  // released with no boat left. Only the first counts as loaded.
  EVehicle* truck = AddVehicle(u"Pontoon", ScriptApi::VT_THW_FGRB_BLF);
  AddVehicle(u"Ladder", ScriptApi::VT_FIREFIGHTERS_DLK);
  // The cast gives null if the type did not produce this role, so the assertion also checks the
  // link from type to role class.
  auto* role = dynamic_cast<VehicleRoleBLF*>(truck->GetRole());
  ASSERT_NE(role, nullptr);
  role->mBoat = Add(new EGenericObject(ACTOR_OBJECT), u"WorkBoat");
  role->mBoatInScene = false;
  EXPECT_EQ(EvalInt(pid, "V(\"Pontoon\").IsFGRBEmpty()"), 0) << "the boat rides on the truck";
  role->mBoatInScene = true;
  EXPECT_EQ(EvalInt(pid, "V(\"Pontoon\").IsFGRBEmpty()"), 1) << "launched";
  // The flag goes back to false as well, as in the loaded state, so the missing boat alone must
  // make the truck empty.
  role->mBoat = nullptr;
  role->mBoatInScene = false;
  EXPECT_EQ(EvalInt(pid, "V(\"Pontoon\").IsFGRBEmpty()"), 1) << "released";
  // A vehicle of another role answers 0, so "not empty" does not mean that it carries a boat.
  EXPECT_EQ(EvalInt(pid, "V(\"Ladder\").IsFGRBEmpty()"), 0) << "another role";
}

// Only the water-cannon truck's spray makes the water cannon active.
TEST_F(VehicleScriptTest, TheWaterCannonIsTheTrucksSpray) {
  EVehicle* truck = AddVehicle(u"Waw", ScriptApi::VT_POLICE_WAW);
  AddVehicle(u"Boat", ScriptApi::VT_FIREFIGHTERS_FMB);
  auto* role = dynamic_cast<VehicleRoleWAW*>(truck->GetRole());
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(EvalInt(pid, "V(\"Waw\").IsWaterCannonActive()"), 0);
  // The spray is switched on at the role itself, so the script must read the role's live state.
  // The boat and the invalid handle stay at 0 meanwhile.
  role->SetWaterOn(true);
  EXPECT_EQ(EvalInt(pid, "V(\"Waw\").IsWaterCannonActive()"), 1);
  EXPECT_EQ(EvalInt(pid, "V(\"Boat\").IsWaterCannonActive() || V(\"Nothing\").IsWaterCannonActive()"), 0);
}

}  // namespace
