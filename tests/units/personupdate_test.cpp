// A person's step: where comatose and dead persons leave it, the energies
// kept through one fire cycle, the always-classified switch, and the
// placement of flying birds above the terrain.
#include <gtest/gtest.h>

#include "app/registrations/appregistrations.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"
#include "world/worldrouterworld.h"

namespace {

// Holds the phase that the step asks for through a callback without captures, so a test can move
// the fire cycle by hand.
int& UpdateFirePhase() {
  static int phase = 0;
  return phase;
}

class PersonUpdate : public PersonFixture {
 protected:
  void TearDown() override {
    // The switch is global and would stay on for later tests. Clearing it here also covers a test
    // that stops halfway at a failed assertion.
    cvar::cheat_alwaysclassified().SetBool(false);
    PersonFixture::TearDown();
  }
  // Puts an energy straight into the list, past ReceiveEnergy, so that no resistance or flight can
  // turn it away.
  static void Remember(EPerson* person) {
    ReceivedEnergy energy;
    energy.mType = ENERGYTYPE_PHYSIC;
    energy.mAmount = 1.0f;
    person->mReceivedEnergies.Add(energy);
  }
};

TEST_F(PersonUpdate, ComatoseAndDeadPersonsLeaveTheStepBeforeItsEnergiesAreCleared) {
  struct Case {
    int state;
    float life;
    bool cleared;
  };
  for (const Case& c : {Case{EPerson::PERSONSTATE_NORMAL, 1000.0f, true},
                        Case{EPerson::PERSONSTATE_INJURED, 900.0f, true},
                        Case{EPerson::PERSONSTATE_COMATOSE, -10.0f, false},
                        Case{EPerson::PERSONSTATE_DEAD, -30.0f, false}}) {
    SCOPED_TRACE(c.state);
    EPerson* person = Person();
    // Injure sets up the rest of an injured person first; the state and life wanted by the case
    // are then written over its results.
    if (c.state != EPerson::PERSONSTATE_NORMAL) person->Injure(INJUREREASON_SHOT, false, -1);
    person->mState = c.state;
    person->mLife = c.life;
    Remember(person);
    person->Update();
    // The life values fit their states, so the step has no reason to move a person on: -10 is
    // still above the -30 of the dead.
    EXPECT_EQ(person->GetState(), c.state);
    EXPECT_EQ(person->GetReceivedEnergyCount(), c.cleared ? 0 : 1);
  }
}

TEST_F(PersonUpdate, TheEnergiesStayUntilTheFireCycleEnds) {
  GetSceneLink().fireCyclePhase = [] { return UpdateFirePhase(); };
  EPerson* civilian = Person();
  Remember(civilian);
  // Phases 1 to 4 are inside the cycle and must keep the energy through every step; only phase 0
  // clears it.
  for (int phase = 1; phase <= 4; ++phase) {
    UpdateFirePhase() = phase;
    civilian->Update();
    EXPECT_EQ(civilian->GetReceivedEnergyCount(), 1) << phase;
  }
  UpdateFirePhase() = 0;
  civilian->Update();
  EXPECT_EQ(civilian->GetReceivedEnergyCount(), 0);
}

TEST_F(PersonUpdate, AlwaysClassifiedClassifiesAndSwitchedOffKeepsIt) {
  EPerson* civilian = Person();
  ASSERT_FALSE(civilian->mClassified);
  civilian->Update();
  EXPECT_FALSE(civilian->mClassified);
  cvar::cheat_alwaysclassified().SetBool(true);
  civilian->Update();
  EXPECT_TRUE(civilian->mClassified);
  cvar::cheat_alwaysclassified().SetBool(false);
  // The switch only ever sets the mark. A person classified by it stays so, because nothing in the
  // step takes the mark back.
  civilian->Update();
  EXPECT_TRUE(civilian->mClassified);
}

TEST_F(PersonUpdate, FlyingBirdsArePlaced800AboveTheTerrain) {
  EPerson* seagull = Person(u"mod:Prototypes/Persons/Animals/seagull.z4p", VisVector_cl(300, 400, 0));
  ASSERT_EQ(seagull->GetRole(), ROLE_ANIMAL);
  // The height passed in is far from the expected one, so the result can only come from the
  // terrain. CustomPlacement changes both of its arguments in place.
  VisVector_cl at(300, 400, 5000);
  VisMatrix3x3_cl rotation = seagull->mRotation;
  seagull->CustomPlacement(at, rotation);
  EXPECT_FLOAT_EQ(at.z, gScene->GetSceneGrid().GetTerrainHeight(300, 400) + 800.0f);
  EXPECT_EQ(at.x, 300.0f);
  EXPECT_EQ(at.y, 400.0f);
  // Anyone else stands on the floor below.
  EPerson* civilian = Person(kCivilian, VisVector_cl(300, 400, 0));
  VisVector_cl ground(300, 400, 50);
  civilian->CustomPlacement(ground, rotation);
  EXPECT_LT(ground.z, 50.0f);
}

}  // namespace

TEST_F(PersonUpdate, APersonsPlacementStepKeepsItsTurnAndItsXAndYAsTheRouterWorldSays) {
  EPerson* civilian = Person(kCivilian, VisVector_cl(300, 400, 0));
  // A quarter turn about the vertical axis, so a placement that reset the rotation to the identity
  // would be noticed.
  const VisMatrix3x3_cl turned(0, -1, 0, 1, 0, 0, 0, 0, 1);
  VisMatrix3x3_cl rotation = turned;
  VisVector_cl at(300, 400, 50);
  civilian->CustomPlacement(at, rotation);
  EXPECT_EQ(at.x, 300.0f);
  EXPECT_EQ(at.y, 400.0f);
  // Compared exactly and entry by entry: the matrix must be left untouched, not computed again
  // with rounding.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(rotation.m[k], turned.m[k]) << k;
  WorldRouterWorld world;
  // The router world answers in advance whether a placement turns the actor. It has to agree with
  // what CustomPlacement did above, so a change to one needs the same change in the other.
  EXPECT_FALSE(world.CustomPlacementTurns(civilian));
}
