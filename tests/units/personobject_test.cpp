// The person object itself: a default person, birds that cannot be shot,
// the body fire a person gets in a game, the animals that never become
// ragdolls, and a removed person leaving its house.
#include <gtest/gtest.h>

#include "tests/units/personfixture.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace {

// Checks the person object outside of any action: its defaults, the flags its prototype gives it,
// and what depends on a running game. Tests that start a mission set the fake game's mode back to
// -1 at the end, since the mode lives outside the fixture.
class PersonObject : public PersonFixture {};

TEST_F(PersonObject, ADefaultPersonIsAShootableCivilianWithoutGenderOrFire) {
  // Built directly, without prototype or scene, so the values seen are those of the constructor.
  EPerson person;
  EXPECT_EQ(person.mVoice, BLString("noGender"));
  EXPECT_EQ(person.GetRole(), ROLE_CIVILIAN);
  EXPECT_NE(person.mFlags & OF_SHOOTABLE, 0u);
  EXPECT_EQ(person.GetFireObject(), nullptr);
}

TEST_F(PersonObject, FlyingBirdsCannotBeShotAndOtherAnimalsCan) {
  struct Case {
    const char16_t* file;
    bool shootable;
  };
  for (const Case& c : {Case{u"mod:Prototypes/Persons/Animals/seagull.z4p", false},
                        Case{u"mod:Prototypes/Persons/Animals/sheep.z4p", true}, Case{kCivilian, true}}) {
    EPerson* person = Person(c.file);
    // Must hold before the trace below, which reads the file name through the person's prototype.
    ASSERT_NE(person, nullptr);
    SCOPED_TRACE(person->mPrototype->mFileName.ToNarrow().Text());
    EXPECT_EQ((person->mFlags & OF_SHOOTABLE) != 0, c.shootable);
  }
}

TEST_F(PersonObject, OnlyAPersonInAGameGetsItsBodyFire) {
  EPerson* before = Person();
  // This person was created before the mission ran and has no fire; the next one, created after
  // RunMission, has. The mode at the time of creation makes the difference.
  EXPECT_EQ(before->GetFireObject(), nullptr);
  RunMission();
  EPerson* after = Person(kCivilian, VisVector_cl(300, 0, 0));
  ASSERT_NE(after->GetFireObject(), nullptr);
  EXPECT_FLOAT_EQ(after->GetFireObject()->mOuterRadius, 50.0f);
  FakeGame::Mode() = -1;
}

TEST_F(PersonObject, AnimalsNeverLieAsRagdollsAndARescueDogIsHiddenInstead) {
  RunMission();
  EPerson* sheep = Person(u"mod:Prototypes/Persons/Animals/sheep.z4p");
  // False means that no simulation was started. The sheep stays visible, while the rescue dog
  // below gets the same answer but is hidden.
  EXPECT_FALSE(sheep->EnablePhysicsSimulation(false, true));
  EXPECT_FALSE(sheep->IsPhysicsObject());
  EXPECT_FALSE(sheep->mHidden);
  EPerson* dog = Person(u"mod:Prototypes/Persons/Animals/rescuedog.z4p");
  ASSERT_TRUE(dog->IsRescueDog());
  EXPECT_FALSE(dog->EnablePhysicsSimulation(false, true));
  EXPECT_FALSE(dog->IsPhysicsObject());
  EXPECT_TRUE(dog->mHidden);
  FakeGame::Mode() = -1;
}

}  // namespace

TEST_F(PersonObject, APersonRemovedFromASceneThatIsNotTheGlobalOneLeavesItsHouse) {
  EGenericObject* object = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(3000, 0, 0));
  ASSERT_TRUE(object != nullptr && object->mType == ACTOR_OPEN_HOUSE);
  auto* house = static_cast<EOpenHouse*>(object);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  // -1 is the answer for a person that could not enter, so the test stops here if the house didn't
  // take the person in.
  ASSERT_NE(person->SetEnteredHouse(house), -1);
  // A civilian is listed among the persons outside the squad. The count of 1 shows that the 0 at
  // the end is due to the removal.
  ASSERT_EQ(house->GetNonSquadPersons().GetCount(), 1);
  // As when a scene is deleted after it stopped being the global one.
  EScene* scene = gScene;
  // The global pointer is null during the removal, so leaving the house can't depend on gScene. It
  // is put back straight afterwards, before anything else that needs the scene.
  gScene = nullptr;
  scene->RemoveActor(person);
  gScene = scene;
  EXPECT_EQ(house->GetNonSquadPersons().GetCount(), 0);
  // Both lists are checked, so the person can't have moved from one to the other instead of
  // leaving.
  EXPECT_EQ(house->GetSquadPersons().GetCount(), 0);
}
