// The three animation choosers of a person (standing, moving, lying) by
// equipment, water, role and what the person carries or leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/personfixture.h"
#include "units/personrolecivilian.h"
#include "world/escene.h"

namespace {

// A person that remembers the animations it was asked to play.
class RecordingPerson : public EPerson {
 public:
  explicit RecordingPerson(Prototype* prototype) : EPerson(prototype) {}
  // The name is noted before the call goes on to EPerson, so a request counts here even if the
  // base class then plays nothing for it.
  void SetAnimation(const BLString& name, bool restart, bool applyNow, bool waitUntilFinished) override {
    played.emplace_back(name.Text());
    EPerson::SetAnimation(name, restart, applyNow, waitUntilFinished);
  }
  // An empty string stands for no request at all; it matches none of the expected names, and it
  // keeps back() off an empty vector, which would be undefined.
  std::string Last() const { return played.empty() ? std::string() : played.back(); }
  // In order of request, the latest at the end. Recording() empties it once the person is in the
  // scene, and a test may empty it again before a call it wants to see alone.
  std::vector<std::string> played;
};

class PersonAnimation : public PersonFixture {
 protected:
  // Makes a person from the prototype file, places it and hands it to the scene, in that order, so
  // it already stands at its spot when AddActor sees it. The list is cleared last: whatever was
  // played while joining the scene would otherwise be taken for the answer of the chooser under
  // test. The tests take the person out with RemoveActor and don't delete it.
  RecordingPerson* Recording(const char16_t* file = kCivilian, const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    auto* person = new RecordingPerson(Get(file));
    person->SetPosition(at);
    EXPECT_EQ(gScene->AddActor(person, false), person);
    person->played.clear();
    return person;
  }
};

// Each row gives the three names expected for one piece of equipment: the idle chooser, the move
// chooser at a walk and the move chooser at a run. The columns are independent. The shears, for
// example, share "idleequipped2" with the extinguisher but run with "runequipped5".
TEST_F(PersonAnimation, StandingByEquipment) {
  const struct {
    int equipment;
    const char* idle;
    const char* walk;
    const char* run;
  } cases[] = {
      {EQUIP_FIRE_EXTINGUISHER, "idleequipped2", "walkequipped2", "runequipped2"},
      {EQUIP_SHEARS, "idleequipped2", "walkequipped2", "runequipped5"},
      {EQUIP_JUMPPAD, "idleequipped3", "walkequipped3", "runequipped3"},
      {EQUIP_JACKHAMMER, "idleequipped3", "walkequipped3", "runequipped3"},
      {EQUIP_FIREHOSE, "idleequipped", "walkequipped", "runequipped"},
      {EQUIP_ROADBLOCK, "idleequipped", "walkequipped", "runequipped"},
      {EQUIP_PISTOL, "idlegun", "walkgun", "rungun"},
      {EQUIP_RIFLE, "idlerifle", "walkrifle", "runrifle"},
      {EQUIP_CHAINSAW, "idleequipped2", "walkequipped2", "runequipped5"},
      {EQUIP_FIREAXE, "idleequipped2", "walkequipped2", "runequipped2"},
      {EQUIP_STARTERFLAG, "idleequipped2", "walkequipped2", "runequipped2"},
      {EQUIP_FLASHGRENADE, "idleequipped", "walkequipped", "runequipped"},
      {EQUIP_KOVRAK_CASE, "idleequipped", "walkequipped", "runequipped"},
      {EQUIP_REDIRECTSIGN, "idleequipped", "walkequipped", "runequipped"},
      {EQUIP_THW_CASE, "idleequipped", "walkequipped", "runequipped"},
      // Carried, but stood with plainly.
      {EQUIP_BOTTLE, "idle", "walkequipped", "runequipped"},
      {EQUIP_LAPTOP, "idle", "walkequipped", "runequipped"},
      // Stood with plainly, and moved with as with none.
      {EQUIP_MEGAPHONE, "idle", "walkfemale", "runfemale"},
      {EQUIP_DEALERCASE, "idle", "walkfemale", "runfemale"},
      {EQUIP_DUMMYRIFLE, "idle", "walkfemale", "runfemale"},
      {EQUIP_NONE, "idlefemale", "walkfemale", "runfemale"},  // the civilian is a woman
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equipment);
    // A new person for each row, because the row ends with the person fleeing and that would turn
    // the next row's walk into a run.
    RecordingPerson* person = Recording();
    person->mEquipment = c.equipment;
    person->UpdateIdleAnimation();
    EXPECT_EQ(person->Last(), c.idle);
    // The two choosers keep this flag between them: the idle one leaves it set and the move one
    // clears it, whatever the equipment.
    EXPECT_TRUE(person->mIdleAnimation);
    person->UpdateMoveAnimation(true);
    EXPECT_EQ(person->Last(), c.walk);
    EXPECT_FALSE(person->mIdleAnimation);
    person->StartFleeing();  // a civilian runs while it flees
    person->UpdateMoveAnimation(false);
    EXPECT_EQ(person->Last(), c.run);
    person->mEquipment = EQUIP_NONE;
    gScene->RemoveActor(person);
  }
}

// The counterpart of the EQUIP_NONE row above: the same calls on a male person give the names
// without "female".
TEST_F(PersonAnimation, AManStandsWalksAndRunsPlainly) {
  RecordingPerson* gangster = Recording(u"mod:Prototypes/Persons/Gangster/gangster.z4p");
  gangster->UpdateIdleAnimation();
  EXPECT_EQ(gangster->Last(), "idle");
  gangster->UpdateMoveAnimation(true);
  EXPECT_EQ(gangster->Last(), "walk");
  gangster->StartFleeing();
  gangster->UpdateMoveAnimation(false);
  EXPECT_EQ(gangster->Last(), "run");
}

// One person goes through the special cases in turn, and each condition is taken back before the
// next is set, so that a single one decides each name.
TEST_F(PersonAnimation, WaterZombiesAndLoads) {
  RecordingPerson* person = Recording();
  person->mInsideWater = true;
  person->UpdateIdleAnimation();
  EXPECT_EQ(person->Last(), "drown1");
  // With no life left the water animation changes from "drown1" to "drown3", and it is the move
  // chooser that gives it here: being in water counts before walking.
  person->mLife = 0.0f;
  person->UpdateMoveAnimation(true);
  EXPECT_EQ(person->Last(), "drown3");
  person->mInsideWater = false;
  // Life has to be above zero again, and the water left, before the zombie names can be expected.
  person->mLife = 1000.0f;
  ASSERT_TRUE(person->SetBehaviour(BEHAVIOUR_CIVILIAN_ZOMBIE));
  person->UpdateIdleAnimation();
  EXPECT_EQ(person->Last(), "drunkenwaiting");
  person->UpdateMoveAnimation(true);
  EXPECT_EQ(person->Last(), "zombiewalk");
  ASSERT_TRUE(person->SetBehaviour(BEHAVIOUR_CIVILIAN_NORMAL));
  // The id belongs to no person made here. The choosers go by the list holding something, so a
  // made-up entry is enough to get the heavy object names.
  person->mCarriedObjects.Append(12345);
  person->UpdateIdleAnimation();
  EXPECT_EQ(person->Last(), "idleheavyobj");
  person->UpdateMoveAnimation(true);
  EXPECT_EQ(person->Last(), "dragheavyobj");
  person->mCarriedObjects.Clear();
}

TEST_F(PersonAnimation, LyingByRoleAndCondition) {
  RecordingPerson* civilian = Recording();
  // Injure() picks the lying animation itself, so the name is checked with no call to a chooser in
  // between.
  civilian->Injure(INJUREREASON_SHOT, false, -1);
  // rfind with position 0 looks for the text at the very start alone, so this is a prefix test.
  // The digit after "layingwounded0" is left open, and the whole name is printed on failure.
  EXPECT_EQ(civilian->Last().rfind("layingwounded0", 0), 0u) << civilian->Last();
  civilian->Contaminate(CONTAMINATION_BIOLOGICAL);
  civilian->UpdateInjuredAnimation();
  EXPECT_EQ(civilian->Last(), "layingcont");
  // Lifted before the water step, so that "drown1" is owed to the water alone and not to an order
  // between the two.
  civilian->Decontaminate(CONTAMINATION_BIOLOGICAL);
  civilian->mInsideWater = true;
  civilian->UpdateInjuredAnimation();
  EXPECT_EQ(civilian->Last(), "drown1");
  civilian->mInsideWater = false;
  // The standing chooser hands a lying person to the lying one.
  civilian->played.clear();
  // The list was just emptied, so the name below can come from this call alone and not from the
  // earlier injury.
  civilian->UpdateIdleAnimation();
  EXPECT_EQ(civilian->Last().rfind("layingwounded0", 0), 0u) << civilian->Last();

  RecordingPerson* animal = Recording();
  // The role is set before the injury because Injure() chooses the animation at once, by the role
  // it finds.
  animal->SetRole(ROLE_ANIMAL, false);
  animal->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_EQ(animal->Last(), "die");

  RecordingPerson* drowning = Recording();
  drowning->SetRole(ROLE_DROWNING, false);
  // Neither injured nor marked as in water by the test: the role alone leads to "drown1".
  drowning->UpdateInjuredAnimation();
  EXPECT_EQ(drowning->Last(), "drown1");

  // Comatose: the unconscious set, or "dead" for an animal.
  civilian->mState = EPerson::PERSONSTATE_COMATOSE;
  // Writing mState plays nothing by itself, so the chooser has to be called for the new state to
  // show.
  civilian->UpdateInjuredAnimation();
  EXPECT_EQ(civilian->Last().rfind("unconscious0", 0), 0u) << civilian->Last();
  animal->mState = EPerson::PERSONSTATE_COMATOSE;
  animal->UpdateInjuredAnimation();
  EXPECT_EQ(animal->Last(), "dead");
}

TEST_F(PersonAnimation, ALedPersonWalksWithItsLeader) {
  RecordingPerson* police = Recording(kFirefighter);
  RecordingPerson* led = Recording(kCivilian, VisVector_cl(40, 0, 0));
  // The link is set on the leader alone. The led person's chooser isn't called in this test: its
  // "walk" comes out of the leader's UpdateMoveAnimation.
  police->SetLinkedPersonID(led->mID);
  police->UpdateMoveAnimation(true);
  EXPECT_EQ(police->Last(), "arrest");
  EXPECT_EQ(led->Last(), "walk");
  // Leading an animal is no arrest, so the leader falls back to the plain "walk".
  led->SetRole(ROLE_ANIMAL, false);
  police->UpdateMoveAnimation(true);
  EXPECT_EQ(police->Last(), "walk");
  police->SetLinkedPersonID(-1);
}

TEST_F(PersonAnimation, OnlySquadMembersWithARunAnimationRunOnTheirOwn) {
  EPerson* civilian = Person();
  EXPECT_FALSE(civilian->IsRunning());
  // A value other than 0 here makes even a civilian run, without squad role or fleeing.
  civilian->mResorting = 2;
  EXPECT_TRUE(civilian->IsRunning());
  civilian->mResorting = 0;
  EPerson* firefighter = Person(kFirefighter);
  // IsRunning() depends on this animation, so the test stops here if the prototype lacks it.
  ASSERT_TRUE(firefighter->HasAnimation(BLString("run")));
  // The bundled firefighter (with the shears among his commands) runs while his hands are free.
  EXPECT_TRUE(firefighter->IsRunning());
  firefighter->mEquipment = EQUIP_FIRE_EXTINGUISHER;
  EXPECT_FALSE(firefighter->IsRunning());
  // The extinguisher is still in his hands: the upgrade is what lets him run with it.
  firefighter->mUpgradeLevel = 1;
  EXPECT_TRUE(firefighter->IsRunning());
}

// Returns a reference, so the loop below can change the kind while the two scene hooks, which
// capture nothing, read it afresh at each call.
int& AnimationFreeplayKind() {
  static int kind = -1;  // -1: no free play
  return kind;
}

TEST_F(PersonAnimation, SquadMembersRunByTheirCommandsAndTheFreePlayKind) {
  RunMission();
  SceneLink& link = GetSceneLink();
  link.isFreeplay = [] { return AnimationFreeplayKind() >= 0; };
  link.freeplayKind = [] { return AnimationFreeplayKind(); };
  struct Case {
    const char16_t* file;
    int freeplay;
    int upgrade;
    bool runs;
    int equipment = EQUIP_NONE;
  };
  const char16_t* police = u"mod:Prototypes/Persons/Police/policeman.z4p";
  const char16_t* diver = u"mod:Prototypes/Persons/Fire Department/diver.z4p";
  // The extinguisher rows show the rule: without free play he walks (-1), in kinds 0 and 1 he
  // runs, and in kind 2 he runs only once upgraded. With free hands he runs in kind 2 even at
  // upgrade 0. The diver runs in neither of his rows, upgraded or not.
  for (const Case& c : {Case{police, -1, 0, true}, Case{diver, -1, 1, false}, Case{diver, 0, 0, false},
                        Case{kFirefighter, -1, 0, true}, Case{kFirefighter, 2, 0, true},
                        Case{kFirefighter, -1, 0, false, EQUIP_FIRE_EXTINGUISHER},
                        Case{kFirefighter, 0, 0, true, EQUIP_FIRE_EXTINGUISHER},
                        Case{kFirefighter, 1, 0, true, EQUIP_FIRE_EXTINGUISHER},
                        Case{kFirefighter, 2, 0, false, EQUIP_FIRE_EXTINGUISHER},
                        Case{kFirefighter, 2, 1, true, EQUIP_FIRE_EXTINGUISHER}}) {
    AnimationFreeplayKind() = c.freeplay;
    EPerson* member = Person(c.file);
    ASSERT_EQ(member->GetRole(), ROLE_SQUAD);
    SCOPED_TRACE(testing::Message() << member->mPrototype->mFileName.ToNarrow().Text() << " free play " << c.freeplay
                                    << " upgrade " << c.upgrade << " equipment " << c.equipment);
    member->mUpgradeLevel = c.upgrade;
    member->mEquipment = c.equipment;
    EXPECT_EQ(member->IsRunning(), c.runs);
    // Carrying or leading a person, nobody runs.
    member->mCarriedPersonID = 12345;
    EXPECT_FALSE(member->IsRunning());
    member->mCarriedPersonID = -1;
  }
  // The static and the hooks outlive this test, so both are put back; otherwise later tests in the
  // same process would find themselves in free play.
  AnimationFreeplayKind() = -1;
  link.isFreeplay = nullptr;
  link.freeplayKind = nullptr;
}

}  // namespace
