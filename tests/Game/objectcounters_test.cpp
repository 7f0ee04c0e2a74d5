// The object pass of the fixed step: which objects step, a removal during
// the pass, and the 95 counters it stores in the running mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/gamefixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"

namespace {

// Names in the order the objects stepped. Replica steps carry a prefix, so one list shows both
// which objects ran and which of the two update methods was used.
std::vector<std::string> gStepped;

// An object that notes its step and can ask to be removed.
class StepObject : public EGenericObject {
 public:
  StepObject(const char* name, int32_t flags, bool remove = false) : EGenericObject(ACTOR_OBJECT), mRemove(remove) {
    SetName(BLString(name).ToWide());
    // The flags are assigned directly, so the object carries exactly the bits the test gives.
    mFlags = flags;
  }
  bool Update() override {
    gStepped.push_back(GetName().Text());
    // Returning true asks the pass to remove the object from the scene.
    return mRemove;
  }
  bool UpdateReplica() override {
    gStepped.push_back(std::string("replica ") + GetName().Text());
    return false;
  }
  bool mRemove;
};

class ObjectCountersTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gStepped.clear();
    // Called for its effect alone: Counter reads through the fixture's mission, which has to exist
    // before the first pass stores its results.
    Mission();
  }
  EGenericObject* Add(EGenericObject* object) {
    // A rejected object would make every later count wrong, so the failure is reported here where
    // it starts.
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    return object;
  }
  int Counter(const char* name) { return mission->GetCounter(name); }
};

TEST_F(ObjectCountersTest, AnEmptySceneCountsNothingButTheCoolables) {
  gGame->UpdateObjectGroups();
  int count = 0;
  const char* const* names = VI3::Game::GetObjectCounterNames(&count);
  ASSERT_EQ(count, 95);
  // The first and last names pin both ends of the table, so a shifted table is noticed even when
  // its length is right.
  EXPECT_STREQ(names[0], "Objects");
  EXPECT_STREQ(names[94], "PickableAnimal");
  for (int i = 0; i < count; ++i) {
    // These two counters hold 1 in a scene without objects, so code that reads them cannot take a
    // value above zero as proof of a coolable object.
    const bool coolable = std::string(names[i]) == "Coolable Objects" || std::string(names[i]) == "Coolable nb Objects";
    EXPECT_EQ(Counter(names[i]), coolable ? 1 : 0) << names[i];
  }
  // As many counters as the table has names, which also shows that no name is in the table twice.
  EXPECT_EQ(mission->GetCounterNameCount(), 95);
}

TEST_F(ObjectCountersTest, FlagsCountPlainAndAvailable) {
  Add(new StepObject("a", OF_USABLE | OF_HAS_SHEARS));
  Add(new StepObject("b", OF_USABLE | OF_HIDDEN));
  EGenericObject* burnt = Add(new StepObject("c", OF_CUTABLE | OF_COOLABLE));
  // Set directly to the burnt-out state, without running a fire.
  burnt->mBurnStatus = OBS_FULLBURNED;
  gGame->UpdateObjectGroups();
  EXPECT_EQ(Counter("Objects"), 3);
  // Objects a and b are usable, but b is hidden, so the plain counter says 2 and the "nb" counter
  // 1.
  EXPECT_EQ(Counter("Usable Objects"), 2);
  EXPECT_EQ(Counter("Usable nb Objects"), 1) << "a hidden object is never available";
  EXPECT_EQ(Counter("Objects with shears"), 1);
  EXPECT_EQ(Counter("nb Objects with shears"), 1);
  EXPECT_EQ(Counter("Hidden Objects"), 1);
  EXPECT_EQ(Counter("Hidden nb Objects"), 0);
  EXPECT_EQ(Counter("Cutable Objects"), 1);
  EXPECT_EQ(Counter("Cutable nb Objects"), 0) << "a burnt-out object is not available";
  EXPECT_EQ(Counter("Cutable_Objects"), 1) << "it does not burn";
  EXPECT_EQ(Counter("Burnt Objects"), 1);
  EXPECT_EQ(Counter("Coolable Objects"), 1);
  EXPECT_EQ(Counter("Coolable nb Objects"), 1);
  EXPECT_EQ(Counter("Coolable_Objects"), 0) << "not hot, and burnt out";
}

TEST_F(ObjectCountersTest, PersonsAndVehiclesByRoleAndState) {
  struct P {
    int role, state;
    bool contaminated;
  } persons[] = {{1, 0, false}, {1, 1, true}, {2, 3, false}, {3, 1, false}, {4, 1, false}, {5, 3, true}};
  // The roles give two civilians, one squad member, one gangster, one drowning person and one
  // animal. State 1 is injured and state 3 is dead.
  for (const P& p : persons) {
    EPerson* person = new EPerson();
    person->SetRole(p.role, false);
    person->mState = p.state;
    if (p.contaminated) person->Contaminate(1);
    // The dead animal gets the flag that makes it count as PickableAnimal.
    if (p.role == 5) person->mFlags = OF_PULLABLE;
    Add(person);
  }
  EVehicle* squad = new EVehicle();
  squad->SetVehicleRole(8);
  // Half of the full energy makes the vehicle count as repairable.
  squad->mEnergy = 0.5f * squad->mMaxEnergy;
  Add(squad);
  gGame->UpdateObjectGroups();
  EXPECT_EQ(Counter("Persons"), 6);
  EXPECT_EQ(Counter("Civils"), 2);
  EXPECT_EQ(Counter("Squads"), 1);
  EXPECT_EQ(Counter("Gangsters"), 1);
  EXPECT_EQ(Counter("Drowning"), 1);
  EXPECT_EQ(Counter("Animals"), 1);
  // Three persons are in state 1, and the dead squad member counts as injured as well, which makes
  // 4.
  EXPECT_EQ(Counter("Injured Persons"), 4) << "the dead animal is left out";
  EXPECT_EQ(Counter("Injured Civils"), 2) << "civilians and drowning persons";
  // This is the dead squad member: no squad member is in state 1, yet the counter says 1.
  EXPECT_EQ(Counter("Injured Squads"), 1);
  EXPECT_EQ(Counter("Injured Gangsters"), 1);
  EXPECT_EQ(Counter("Dead Persons"), 1);
  EXPECT_EQ(Counter("Dead Squads"), 1);
  EXPECT_EQ(Counter("Dead Animals"), 1);
  EXPECT_EQ(Counter("PickableAnimal"), 1);
  EXPECT_EQ(Counter("Contaminated Persons"), 1);
  EXPECT_EQ(Counter("Contaminated Civils"), 1);
  EXPECT_EQ(Counter("Contaminated Animals"), 1);
  EXPECT_EQ(Counter("Vehicles"), 1);
  EXPECT_EQ(Counter("Squad Vehicles"), 1);
  EXPECT_EQ(Counter("Repairable cars"), 1);
}

TEST_F(ObjectCountersTest, AnObjectRemovedByItsStepMakesRoomForTheNext) {
  Add(new StepObject("first", OF_USABLE));
  Add(new StepObject("gone", OF_USABLE, true));
  Add(new StepObject("last", OF_USABLE));
  // Busy objects step on a host: the three burn.
  for (int i = 0; i < gScene->mUpdateObjects.GetCount(); ++i) gScene->mUpdateObjects[i]->SetBurning(true);
  gGame->UpdateObjectGroups();
  // "last" takes the place that "gone" leaves during the pass. A loop that moved on regardless
  // would skip it.
  EXPECT_EQ(gStepped, (std::vector<std::string>{"first", "gone", "last"}));
  EXPECT_EQ(gScene->mUpdateObjects.GetCount(), 2);
  EXPECT_EQ(Counter("Objects"), 3) << "the removed object was counted before its step";
  gStepped.clear();
  gGame->UpdateObjectGroups();
  EXPECT_EQ(gStepped.size(), 2u);
  // The next pass starts its counts afresh, so the removed object has dropped out.
  EXPECT_EQ(Counter("Objects"), 2);
}

TEST_F(ObjectCountersTest, OnAHostIdleObjectsRestAndOnAClientEveryObjectSteps) {
  Add(new StepObject("idle", OF_USABLE));
  EGenericObject* fire = Add(new StepObject("burning", OF_USABLE));
  fire->SetBurning(true);
  gGame->UpdateObjectGroups();
  // The idle object is still counted by the pass but does not step.
  EXPECT_EQ(gStepped, (std::vector<std::string>{"burning"}));
  // The fire goes out: one more step for the change.
  fire->SetBurning(false);
  gStepped.clear();
  gGame->UpdateObjectGroups();
  EXPECT_EQ(gStepped, (std::vector<std::string>{"burning"}));
  gStepped.clear();
  gGame->UpdateObjectGroups();
  // After the one step for the change the object is idle too, and nothing steps any more.
  EXPECT_TRUE(gStepped.empty());
  gGame->SetGameMode(VI3::Game::kClientMatch);
  gGame->UpdateObjectGroups();
  // On a client UpdateReplica runs instead of Update, and it runs for idle objects as well.
  EXPECT_EQ(gStepped, (std::vector<std::string>{"replica idle", "replica burning"}));
  // The mode is set back before the fixture's teardown.
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
}

}  // namespace
