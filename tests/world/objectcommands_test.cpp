// The generic object's assigned commands: grouped by the command's group in
// ascending group order, assigned once, removed with their group, enabled
// one by one or all at once, and the commandable switch with the
// multiplayer owner.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/objectfixture.h"
#include "world/prototype.h"

namespace {

class ObjectCommands : public ObjectFixture {};

std::vector<std::string> Order(const EGenericObject& object) {
  std::vector<std::string> names;
  for (auto* g = object.mCommandGroups.First(); g != nullptr; g = object.mCommandGroups.Next(g))
    for (auto* n = g->value.GetHead(); n != nullptr; n = n->next) names.push_back(n->value.mCommand->mName);
  return names;
}

TEST_F(ObjectCommands, CommandsAreFiledByGroupInAscendingOrderAndOnce) {
  EGenericObject unit(ACTOR_PERSON);
  for (const char* name : {"Treat", "Move", "Talk", "Enter", "Dive"}) unit.AssignCommand(BLString(name), true);
  // Groups 1 (Move, Enter, Dive), 3 (Talk), 5 (Treat); insertion order within a group.
  EXPECT_EQ(Order(unit), (std::vector<std::string>{"Move", "Enter", "Dive", "Talk", "Treat"}));
  EXPECT_EQ(unit.mCommandGroups.GetCount(), 3);
  EXPECT_TRUE(unit.mCommandsChanged);
  // Twice: the first entry and its state stay.
  unit.EnableCommand(BLString("Dive"), false);
  unit.AssignCommand(BLString("DIVE"), true);
  EXPECT_EQ(unit.CountAssignedCommands(), 5);
  EXPECT_FALSE(unit.IsCommandEnabled(BLString("dive")));
  EXPECT_TRUE(unit.CanDive());
  // Unknown names are logged and left out.
  unit.AssignCommand(BLString("Fly"), true);
  EXPECT_TRUE(console.Mentions("?Tried to assign unknown command 'Fly' to object Unnamed"));
  EXPECT_FALSE(unit.HasCommand(BLString("Fly")));
}

TEST_F(ObjectCommands, RemovingTheLastCommandOfAGroupRemovesTheGroup) {
  EGenericObject unit(ACTOR_PERSON);
  unit.AssignCommand(BLString("Talk"), true);
  unit.AssignCommand(BLString("Move"), true);
  unit.mCommandsChanged = false;
  unit.RemoveCommand(BLString("talk"));
  EXPECT_TRUE(unit.mCommandsChanged);
  EXPECT_EQ(unit.mCommandGroups.GetCount(), 1);
  EXPECT_EQ(unit.mCommandGroups.Find(3), nullptr);
  unit.RemoveCommand(BLString("Talk"));
  EXPECT_TRUE(console.Mentions("?Tried to remove unassigned command 'Talk' from object Unnamed"));
  unit.RemoveAllCommands();
  EXPECT_EQ(unit.CountAssignedCommands(), 0);
}

TEST_F(ObjectCommands, EnablingAndTheCommandableSwitch) {
  EGenericObject unit(ACTOR_VEHICLE);
  unit.AssignCommand(BLString("Drive"), false);
  unit.AssignCommand(BLString("Extinguish"), true);
  // A name that is not assigned changes nothing and logs nothing.
  const size_t lines = console.printed.size();
  unit.EnableCommand(BLString("Treat"), true);
  EXPECT_FALSE(unit.mCommandStateChanged);
  EXPECT_EQ(console.printed.size(), lines);
  // The same state: nothing marked.
  unit.EnableCommand(BLString("Extinguish"), true);
  EXPECT_FALSE(unit.mCommandStateChanged);
  unit.EnableCommand(BLString("Drive"), true);
  EXPECT_TRUE(unit.mCommandStateChanged);
  // Commandable enables everything, also what was disabled one by one.
  unit.EnableCommand(BLString("Drive"), false);
  unit.SetCommandable(true);
  EXPECT_TRUE(unit.IsCommandEnabled(BLString("Drive")));
  EXPECT_TRUE(unit.IsCommandEnabled(BLString("Extinguish")));
  unit.SetCommandable(false);
  EXPECT_FALSE(unit.IsCommandEnabled(BLString("Drive")));
  EXPECT_FALSE(unit.IsCommandEnabled(BLString("Extinguish")));
  // Disabling everything marks the states even when nothing changed.
  EGenericObject empty(ACTOR_OBJECT);
  empty.DisableAllCommands();
  EXPECT_TRUE(empty.mCommandStateChanged);
  EXPECT_FALSE(empty.IsCommandObjectEnabled(nullptr));
}

TEST_F(ObjectCommands, InMultiplayerOnlyTheOwnerCommandsAUnit) {
  EGenericObject unit(ACTOR_PERSON);
  unit.SetCommandable(true);
  unit.SetPlayerMP(1);
  EXPECT_TRUE(unit.IsCommandable());  // no game
  FakeGame::Mode() = 0;
  EXPECT_TRUE(unit.IsCommandable());  // single player
  FakeGame::Mode() = 3;
  FakeMission::Get().player = 0;
  EXPECT_FALSE(unit.IsCommandable());
  EXPECT_TRUE(unit.GetCommandableFlag());
  FakeMission::Get().player = 1;
  EXPECT_TRUE(unit.IsCommandable());
}

TEST_F(ObjectCommands, APrototypesCommandsAreAssignedEnabledAtConstruction) {
  PutBundled("Prototypes/Persons/Fire Department/firefighter.z4p");
  Prototype prototype(Prototype::kPersons, BLWString(u"Fire Department"),
                      BLWString(u"base:Prototypes/Persons/Fire Department/firefighter.z4p"), true);
  EGenericObject unit(ACTOR_PERSON, &prototype);
  EXPECT_EQ(Order(unit), (std::vector<std::string>{"MoveTo", "EnterCar", "EnterHouse", "Extinguish", "AttachFireHose",
                                                    "GetExtinguisher", "GetChainsaw", "GetFireAxe", "GetJumppad"}));
  EXPECT_TRUE(unit.IsCommandEnabled(BLString("Extinguish")));
  // Without a physics description: no simulation, frozen at the start.
  EXPECT_FALSE(unit.mPhysicsEnabled);
  EXPECT_TRUE(unit.mStartFrozen);
  EXPECT_EQ(unit.mTerrain, 10);
}

}  // namespace
