// A person's condition: damage against the resistances, injury with the
// mission's counters and hook, the bleeding to coma and death on the fixed
// step, healing, the fire energies of one cycle, contamination (its chance,
// damage, spreading by house and from the dead, its icon), the out-of-range
// reasons and kinds from scripts and peers, and the stretcher team that a
// hit splits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "actions/eactiondisappear.h"
#include "tests/units/personfixture.h"
#include "world/ebloodspot.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace {

// Puts single persons into a chosen condition and checks how damage, injury, coma, death, healing
// and contamination follow from it. The tests make their persons through the fixture, write the
// fields they depend on (resistances, life, state) and then call Update or one of its parts by
// hand. Results are read from the person, from the scene's lists and from the fakes that record
// the mission's counters and hooks. Those fakes, the function pointers in GetSceneLink() and the
// game mode are shared state, so a mission has to be started with RunMission() before the injury
// that should be counted.
class PersonCondition : public PersonFixture {
 protected:
  // Fixed steps of the person alone.
  void Steps(EPerson* person, int count) {
    for (int i = 0; i < count; ++i) person->Update();
  }
};

TEST_F(PersonCondition, DamageAboveTheResistanceInjuresOnceAndRaisesTheCounters) {
  RunMission();
  EPerson* civilian = Person();
  civilian->mResistance[INJUREREASON_FIRE] = 10.0f;
  civilian->Hurt(INJUREREASON_FIRE, 10.0f, -1);  // no more than the resistance
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  // 110 less the resistance of 10 takes 100, so 1000 falls to 900. This is the first hit that does
  // damage, and its attacker 42 is the one kept.
  civilian->Hurt(INJUREREASON_FIRE, 110.0f, 42);
  EXPECT_EQ(civilian->mHealth, 900.0f);
  EXPECT_EQ(civilian->mFirstAttackerID, 42);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_NORMAL);
  // 1200 less 10 is more than the 900 left: health stops at 0 instead of going negative, and
  // attacker 43 does not replace 42.
  civilian->Hurt(INJUREREASON_FIRE, 1200.0f, 43);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_INJURED);
  EXPECT_EQ(civilian->mHealth, 0.0f);
  EXPECT_EQ(civilian->mInjuryReason, INJUREREASON_FIRE);
  EXPECT_EQ(civilian->mFirstAttackerID, 42);
  EXPECT_FALSE(civilian->IsCommandable());
  // An injured person takes no more damage and is counted once.
  civilian->Hurt(INJUREREASON_SHOT, 1200.0f, -1);
  EXPECT_EQ(civilian->mInjuryReason, INJUREREASON_FIRE);
  EXPECT_EQ(Counter("Civil injuries"), 1);
  EXPECT_EQ(Counter("Person injuries"), 1);
  EXPECT_EQ(Counter("Squad injuries"), 0);
  ASSERT_EQ(FakePersonHooks::Get().injured.size(), 1u);
  EXPECT_EQ(FakePersonHooks::Get().injured[0], civilian);
}

TEST_F(PersonCondition, OnlyABleedingInjuryLaysABloodSpotUnderThePerson) {
  struct Case {
    int reason;
    bool bleeds;
  } cases[] = {{INJUREREASON_FIRE, true}, {INJUREREASON_SHOT, true}, {INJUREREASON_ENERGY, true},
               {INJUREREASON_DROWN, false}, {INJUREREASON_CONTAM_CHEM, false}};
  for (const Case& c : cases) {
    EPerson* person = Person();
    // The spots of earlier cases stay in the scene, so each case looks at the growth of the list
    // and not at its length.
    const int before = gScene->mBloodSpots.GetCount();
    person->Hurt(c.reason, 1200.0f, -1);
    ASSERT_EQ(person->GetState(), EPerson::PERSONSTATE_INJURED) << c.reason;
    EXPECT_EQ(person->IsBleeding(), c.bleeds) << c.reason;
    ASSERT_EQ(gScene->mBloodSpots.GetCount() - before, c.bleeds ? 1 : 0) << c.reason;
    if (!c.bleeds) continue;
    // A new spot is appended, so the last entry is the one this injury laid.
    const EBloodSpot* spot = gScene->mBloodSpots[gScene->mBloodSpots.GetCount() - 1];
    EXPECT_EQ(spot->mOwnerId, person->mID);
    EXPECT_EQ((spot->mCentre - person->mPosition).GetLength(), 0.0f);
    // The size is held to a range, 24 to 32, while the stay time below is one exact value.
    EXPECT_GE(spot->mTargetSize, 24.0f);
    EXPECT_LE(spot->mTargetSize, 32.0f);
    EXPECT_EQ(spot->mStayTime, 60.0f);
  }
}

TEST_F(PersonCondition, TheCountersFollowTheRole) {
  RunMission();
  struct Case {
    int role;
    const char* injuries;
    const char* deaths;
    bool person;
  };
  const Case cases[] = {
      {ROLE_CIVILIAN, "Civil injuries", "Civil deaths", true},
      {ROLE_SQUAD, "Squad injuries", "Squad deaths", true},
      {ROLE_GANGSTER, "Gangster injuries", "Gangster deaths", true},
      {ROLE_ANIMAL, "Animal injuries", "Animal deaths", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // Every role but the animal also raises the common "Person" counters, which would add up over
    // the cases if they were not emptied here.
    FakeMission::Get().counters.clear();
    EPerson* person = Person();
    person->SetRole(c.role, false);
    person->Injure(INJUREREASON_SHOT, false, -1);
    EXPECT_EQ(Counter(c.injuries), 1);
    EXPECT_EQ(Counter("Person injuries"), c.person ? 1 : 0);
    // Setting the life to 0 spares the thousands of steps of draining; the next step takes it
    // below zero and into the coma.
    person->mLife = 0.0f;
    Steps(person, 1);  // comatose
    ASSERT_EQ(person->GetState(), EPerson::PERSONSTATE_COMATOSE);
    // The coma takes 1 a second, 0.05 a step, so from -29.99 a single step passes -30 and the
    // person dies.
    person->mLife = -29.99f;
    Steps(person, 1);
    ASSERT_EQ(person->GetState(), EPerson::PERSONSTATE_DEAD);
    EXPECT_EQ(Counter(c.deaths), 1);
    EXPECT_EQ(Counter("Person deaths"), c.person ? 1 : 0);
    gScene->RemoveActor(person);
  }
}

TEST_F(PersonCondition, WithoutAMissionNothingIsCounted) {
  EPerson* civilian = Person();
  // RunMission() was not called. The injury itself must still happen; just the counting and the
  // hook depend on a mission.
  civilian->Hurt(INJUREREASON_FIRE, 1200.0f, -1);
  EXPECT_TRUE(civilian->IsInjured());
  EXPECT_TRUE(FakeMission::Get().counters.empty());
  EXPECT_TRUE(FakePersonHooks::Get().injured.empty());
}

TEST_F(PersonCondition, AnUntreatedInjuredPersonIsComatoseAtStep10000AndDeadAt10600) {
  RunMission();
  EPerson* civilian = Person();
  civilian->Hurt(INJUREREASON_FIRE, 1200.0f, -1);
  ASSERT_TRUE(civilian->IsInjured());
  // Life 1000 drains by 2 a second, 20 steps a second.
  Steps(civilian, 9990);
  // 1000 / 2 * 20 gives 10000 steps. The checks stand ten steps to either side of it, because a
  // sum of many small float drains need not reach zero on the exact step.
  EXPECT_TRUE(civilian->IsInjured());
  Steps(civilian, 20);
  EXPECT_TRUE(civilian->IsComatose());
  EXPECT_TRUE(FakePersonHooks::Get().killed.empty());
  // Then 30 seconds of coma.
  Steps(civilian, 580);
  // This is step 10590. Thirty seconds of coma are 600 steps from about 10000, so the 20 steps
  // that follow carry the person past 10600.
  EXPECT_TRUE(civilian->IsComatose());
  Steps(civilian, 20);
  EXPECT_TRUE(civilian->IsDead());
  // The life is held at exactly -30 on death, however far the last drain would have taken it.
  EXPECT_EQ(civilian->mLife, -30.0f);
  EXPECT_EQ(Counter("Civil deaths"), 1);
  EXPECT_EQ(Counter("Person deaths"), 1);
  ASSERT_EQ(FakePersonHooks::Get().killed.size(), 1u);
  Steps(civilian, 100);  // the dead stay dead and are counted once
  EXPECT_EQ(Counter("Civil deaths"), 1);
  EXPECT_EQ(FakePersonHooks::Get().killed.size(), 1u);
}

// The fire cycle's phase as the game counts it: five steps.
int& FakeFirePhase() {
  // The hook's lambda captures nothing, so the phase lives in a static that both the lambda and
  // the test can reach.
  static int phase = 0;
  return phase;
}

TEST_F(PersonCondition, FireEnergySpreadOverOneCycleHurtsOnceAtItsEnd) {
  GetSceneLink().fireCyclePhase = [] { return FakeFirePhase(); };
  EPerson* civilian = Person();
  civilian->mResistance[INJUREREASON_FIRE] = 0.0f;
  auto cycle = [&](float each) {
    // The phases run 1, 2, 3, 4, 0, so the step with phase 0 closes the cycle. The energy is
    // handed over before Update, which puts the fifth portion into the cycle it ends.
    for (int phase = 1; phase <= 5; ++phase) {
      FakeFirePhase() = phase % 5;
      civilian->ReceiveEnergy(ENERGYTYPE_FIRE, each, nullptr);
      civilian->Update();
    }
  };
  cycle(0.7f);  // 3.5 in five steps
  EXPECT_FLOAT_EQ(civilian->mHealth, 996.5f);
  // The received energy is emptied at the end of the cycle. The empty cycle after this would take
  // another 3.5 if any of it were left.
  EXPECT_EQ(civilian->GetReceivedEnergyCount(), 0);
  cycle(0.0f);
  EXPECT_FLOAT_EQ(civilian->mHealth, 996.5f);
  // Five times 0.6 is 3, right at the limit, which still does no damage; the 3.5 above went over
  // it and hurt in full, not just by the 0.5 above the limit.
  cycle(0.6f);  // three or less in a cycle is no damage
  EXPECT_FLOAT_EQ(civilian->mHealth, 996.5f);
}

TEST_F(PersonCondition, WithoutAFireCycleEveryStepEndsOne) {
  EPerson* civilian = Person();
  civilian->mResistance[INJUREREASON_FIRE] = 0.0f;
  civilian->ReceiveEnergy(ENERGYTYPE_FIRE, 3.5f, nullptr);
  // The first step takes the whole 3.5, and the three after it must not take it again.
  Steps(civilian, 4);
  EXPECT_FLOAT_EQ(civilian->mHealth, 996.5f);
  EXPECT_EQ(civilian->GetReceivedEnergyCount(), 0);
}

TEST_F(PersonCondition, EnergyIsIgnoredWhileCountedOff) {
  EPerson* civilian = Person();
  civilian->PushIgnoreEnergy();
  civilian->ReceiveEnergy(ENERGYTYPE_WATER, 500.0f, nullptr);
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  civilian->PopIgnoreEnergy();
  // The ignoring is a count, not a flag. If this surplus call left -1, the next PushIgnoreEnergy
  // would only bring it back to 0 and energy would still hurt.
  civilian->PopIgnoreEnergy();  // never below zero
  EXPECT_EQ(civilian->mIgnoreEnergy, 0);
  civilian->ReceiveEnergy(ENERGYTYPE_WATER, 500.0f, nullptr);
  // Water hurts at once, with no Update in between, and is measured against the energy resistance
  // instead of being gathered over a cycle like fire.
  EXPECT_FLOAT_EQ(civilian->mHealth, 1000.0f - (500.0f - civilian->mResistance[INJUREREASON_ENERGY]));
}

TEST_F(PersonCondition, UnknownReasonsAndKindsDoNothingAndLog) {
  EPerson* civilian = Person();
  // A reason is also the index into mResistance, whose contamination entries are 5 to 7. 8 is the
  // first value past them, and the others lie far off or below zero, so they have to be refused
  // before any lookup.
  for (int reason : {-1, 8, 1000000, -2147483647}) {
    SCOPED_TRACE(reason);
    civilian->Hurt(reason, 5000.0f, -1);
    civilian->Injure(reason, false, -1);
    civilian->Kill(reason, nullptr);
    EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_NORMAL);
    EXPECT_EQ(civilian->mHealth, 1000.0f);
    // Kill would otherwise have set the life to -30, so an untouched 1000 shows that it too
    // refused the reason.
    EXPECT_EQ(civilian->mLife, 1000.0f);
    EXPECT_EQ(civilian->mInjuryReason, INJUREREASON_UNKNOWN);
  }
  for (int kind : {-1, 3, 99}) {
    SCOPED_TRACE(kind);
    civilian->Contaminate(kind);
    civilian->ExposeContamination(kind);
    civilian->Decontaminate(kind);
    EXPECT_FALSE(civilian->IsContaminated());
    // The query takes the same unchecked kind as the calls above and has to answer false for it.
    EXPECT_FALSE(civilian->IsContaminatedWith(kind));
  }
  EXPECT_TRUE(console.Mentions("injury reason 8 is unknown"));
  EXPECT_TRUE(console.Mentions("contamination kind 3 is unknown"));
}

TEST_F(PersonCondition, KillLeavesThePersonComatoseWithTheLastOfItsLife) {
  EPerson* civilian = Person();
  civilian->Kill(INJUREREASON_SHOT, nullptr);
  EXPECT_TRUE(civilian->IsInjured());
  // Kill does not make the person dead itself. It injures and sets the life to its end, and the
  // steps below then move one state at a time: injured to comatose, comatose to dead.
  EXPECT_EQ(civilian->mLife, -30.0f);
  Steps(civilian, 1);
  EXPECT_TRUE(civilian->IsComatose());
  Steps(civilian, 1);
  EXPECT_TRUE(civilian->IsDead());
}

TEST_F(PersonCondition, HealingAndReviving) {
  EPerson* civilian = Person();
  civilian->Injure(INJUREREASON_SHOT, false, -1);
  ASSERT_TRUE(civilian->IsInjured());
  civilian->mLife = 500.0f;
  civilian->Revive();
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_NORMAL);
  // The injury left the health at 0, so Revive has to restore some of it as well as the state.
  EXPECT_GT(civilian->mHealth, 0.0f);
}

TEST_F(PersonCondition, AtomicContaminationSpreadsByResistanceAndChemicalNever) {
  EPerson* source = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* open = Person(kCivilian, VisVector_cl(100, 0, 0));
  EPerson* immune = Person(kCivilian, VisVector_cl(0, 100, 0));
  EPerson* far = Person(kCivilian, VisVector_cl(200, 0, 0));
  // Entries 5 to 7 are the resistances to the contamination kinds. At 0 every exposure catches and
  // at 1 none does, so the outcome does not hang on chance.
  for (EPerson* p : {source, open, immune, far})
    for (int i = 5; i <= 7; ++i) p->mResistance[i] = 0.0f;
  for (int i = 5; i <= 7; ++i) immune->mResistance[i] = 1.0f;
  // Chemical never spreads.
  source->Contaminate(CONTAMINATION_CHEMICAL);
  // Only the source is updated, so a neighbour can be contaminated by nobody else.
  for (int i = 0; i < 50; ++i) source->UpdateContamination(-1);
  EXPECT_FALSE(open->IsContaminated());
  source->Decontaminate(CONTAMINATION_CHEMICAL);
  EXPECT_FALSE(source->IsContaminated());
  // Atomic reaches the neighbour within 125 of resistance 0, never the
  // immune one nor one beyond 125.
  source->Contaminate(CONTAMINATION_ATOMIC);
  for (int i = 0; i < 50; ++i) source->UpdateContamination(-1);
  EXPECT_TRUE(open->IsContaminatedWith(CONTAMINATION_ATOMIC));
  EXPECT_FALSE(immune->IsContaminated());
  EXPECT_FALSE(far->IsContaminated());
  // The contamination hurts by its damage a second.
  EXPECT_LT(source->mHealth, 1000.0f);
}

TEST_F(PersonCondition, AnimalsCatchNoContamination) {
  EPerson* animal = Person();
  animal->SetRole(ROLE_ANIMAL, false);
  // With no resistance any exposure would catch, which leaves the role as the one thing that
  // protects the animal.
  for (int i = 5; i <= 7; ++i) animal->mResistance[i] = 0.0f;
  animal->ExposeContamination(CONTAMINATION_BIOLOGICAL);
  EXPECT_FALSE(animal->IsContaminated());
}

TEST_F(PersonCondition, TheLifeFractionRunsOnThroughTheComaToZeroAtMinus30) {
  EPerson* civilian = Person();
  civilian->mLife = 250.0f;
  // Above zero the fraction is of the full life: 250 / 1000.
  EXPECT_FLOAT_EQ(civilian->GetLifeFraction(), 0.25f);
  civilian->mLife = -15.0f;
  // In the coma the scale starts anew over its 30 points: (-15 + 30) / 30 is 0.5. The fraction
  // therefore jumps up on entering the coma and is higher here than at a life of 250.
  EXPECT_FLOAT_EQ(civilian->GetLifeFraction(), 0.5f);
  civilian->mLife = -30.0f;
  EXPECT_FLOAT_EQ(civilian->GetLifeFraction(), 0.0f);
}

constexpr const char16_t* kConditionTeam = u"mod:Prototypes/Persons/Ambulance/paramedics.z4p";
constexpr const char16_t* kConditionTeamInjured = u"mod:Prototypes/Persons/Ambulance/paramedicsinjured.z4p";
constexpr const char16_t* kConditionSingle = u"mod:Prototypes/Persons/Ambulance/paramedics_single.z4p";

bool NameEndsWith(const BLWString& name, const char* tail) {
  const BLString narrow = name.ToNarrow();
  const size_t n = std::strlen(tail), length = size_t(narrow.Length());
  // The lengths are compared first because both are unsigned: with a name shorter than the tail,
  // length - n would wrap to a huge offset and the comparison would read far outside the text.
  return length >= n && std::strcmp(narrow.Text() + (length - n), tail) == 0;
}

TEST_F(PersonCondition, SiblingPrototypesComeOnlyFromAResolvedPrototypeThatHasThem) {
  struct Case {
    const char16_t* file;
    const char* injured;  // the tail of the name, null for none
    const char* single;
  };
  // The injured team has no injured sibling of its own but still leads to the single paramedic,
  // and a plain civilian leads to neither.
  for (const Case& c : {Case{kConditionTeam, "Ambulance/paramedicsinjured.z4p", "Ambulance/paramedics_single.z4p"},
                        Case{kConditionTeamInjured, nullptr, "Ambulance/paramedics_single.z4p"},
                        Case{kCivilian, nullptr, nullptr}}) {
    EPerson* person = Person(c.file);
    ASSERT_NE(person, nullptr);
    SCOPED_TRACE(person->mPrototype->mFileName.ToNarrow().Text());
    const BLWString injured = person->InjuredPrototypeName(), single = person->SinglePrototypeName();
    if (c.injured == nullptr) {
      EXPECT_EQ(injured.Length(), 0);
    } else {
      EXPECT_TRUE(NameEndsWith(injured, c.injured)) << injured.ToNarrow().Text();
    }
    if (c.single == nullptr) {
      EXPECT_EQ(single.Length(), 0);
    } else {
      EXPECT_TRUE(NameEndsWith(single, c.single)) << single.ToNarrow().Text();
    }
  }
  // Without a resolved prototype there is no sibling at all.
  EPerson* bare = Person();
  // The prototype is only set aside and goes back at the end, since the person stays in the scene
  // after these checks.
  Prototype* own = bare->mPrototype;
  bare->mPrototype = nullptr;
  EXPECT_EQ(bare->InjuredPrototypeName().Length(), 0);
  EXPECT_EQ(bare->SinglePrototypeName().Length(), 0);
  bare->mPrototype = own;
}

TEST_F(PersonCondition, AHitStretcherTeamSplitsIntoTwoInjuredParamedicsAndAStretcher) {
  RunMission();
  // The hook's lambda cannot capture a local, so the list is static, and it is cleared because a
  // static outlives one run of the test.
  static std::vector<EGenericObject*> stretchers;
  stretchers.clear();
  GetSceneLink().missionStretcherCreated = [](EGenericObject* object) { stretchers.push_back(object); };
  EPerson* team = Person(kConditionTeam, VisVector_cl(0, 0, 0));
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(team->IsParamedicTeam());
  std::vector<EPerson*> before;
  // Injure does not hand back the second paramedic. The persons present before it are noted here,
  // and the one missing from this list afterwards is the new one.
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) before.push_back(n->value);
  team->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_TRUE(team->IsInjured());
  // The team object is not replaced: it becomes one of the two paramedics by taking the single
  // prototype.
  EXPECT_TRUE(NameEndsWith(team->mPrototype->mFileName, "paramedics_single.z4p"));
  // The stretcher lies 70 along the negative local y axis, told to the mission once.
  ASSERT_EQ(stretchers.size(), 1u);
  EXPECT_NEAR(stretchers[0]->mPosition.x, 0.0f, 0.5f);
  EXPECT_NEAR(stretchers[0]->mPosition.y, -70.0f, 0.5f);
  // The second paramedic, of the same single prototype, is injured with the same reason.
  EPerson* second = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (std::find(before.begin(), before.end(), n->value) == before.end()) second = n->value;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->mPrototype, team->mPrototype);
  EXPECT_TRUE(second->IsInjured());
  EXPECT_EQ(second->mInjuryReason, INJUREREASON_SHOT);
  // A single paramedic hit again splits nothing.
  EPerson* alone = Person(kConditionSingle, VisVector_cl(500, 0, 0));
  alone->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_EQ(stretchers.size(), 1u);
  // The hook is global and would go on filling the list in later tests.
  GetSceneLink().missionStretcherCreated = nullptr;
}

TEST_F(PersonCondition, DamageOfExactlyTheHealthInjures) {
  EPerson* civilian = Person();
  // Without resistance the loss is exactly 1000, which tests the boundary: a health of 0 already
  // counts as injured.
  civilian->mResistance[INJUREREASON_ENERGY] = 0.0f;
  civilian->Hurt(INJUREREASON_ENERGY, 1000.0f, -1);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_INJURED);
  EXPECT_EQ(civilian->mHealth, 0.0f);
}

TEST_F(PersonCondition, HealingBringsAComatosePersonBackToInjuredAboveItsDrain) {
  EPerson* civilian = Person();
  civilian->Injure(INJUREREASON_SHOT, false, -1);
  civilian->mState = EPerson::PERSONSTATE_COMATOSE;
  civilian->mLife = -10.0f;
  civilian->mInjuredLifeDrain = 2.0f;
  // -10 + 20 is 10, above the drain of 2, so the person leaves the coma.
  EXPECT_TRUE(civilian->Heal(20.0f));
  EXPECT_FLOAT_EQ(civilian->mLife, 10.0f);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_INJURED);
  // Life no higher than the drain keeps the coma.
  civilian->mState = EPerson::PERSONSTATE_COMATOSE;
  civilian->mLife = -10.0f;
  // -10 + 11 is 1. That is above zero but not above the drain of 2, so the coma stays.
  civilian->Heal(11.0f);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_COMATOSE);
  // The dead are not healed.
  civilian->mState = EPerson::PERSONSTATE_DEAD;
  civilian->mLife = -30.0f;
  EXPECT_FALSE(civilian->Heal(100.0f));
  EXPECT_EQ(civilian->mLife, -30.0f);
}

TEST_F(PersonCondition, OnAClientKillOnlySetsTheLife) {
  FakeGame::Mode() = 4;  // a multiplayer client
  ASSERT_TRUE(GetSceneLink().IsClient());
  EPerson* civilian = Person();
  // On the server this call would also injure. Here health and state stay as they were, and the
  // Injure below is likewise without effect.
  civilian->Kill(INJUREREASON_SHOT, nullptr);
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_EQ(civilian->mLife, -30.0f);
  civilian->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_EQ(civilian->GetState(), EPerson::PERSONSTATE_NORMAL);
  // The mode is shared by all tests; left at 4 it would make the following ones clients too.
  FakeGame::Mode() = -1;
}

TEST_F(PersonCondition, AnInjuredAnimalIsComatoseWithinOneSecondAndDeadOnTheNextStep) {
  EPerson* sheep = Person(u"mod:Prototypes/Persons/Animals/sheep.z4p");
  ASSERT_EQ(sheep->GetRole(), ROLE_ANIMAL);
  sheep->Injure(INJUREREASON_SHOT, false, -1);
  ASSERT_TRUE(sheep->IsInjured());
  // The steps in one second, 1 / 0.05 = 20. Adding 0.5 rounds, so that a quotient slightly under
  // 20 is not cut to 19.
  const int second = int(1.0f / GetSceneLink().StepLength() + 0.5f);
  int step = 0;
  // The bound lies a little beyond the second, so an animal that is too slow fails the check on
  // step below instead of looping without end.
  while (!sheep->IsComatose() && step <= second + 1) {
    sheep->Update();
    ++step;
  }
  EXPECT_TRUE(sheep->IsComatose());
  EXPECT_LE(step, second);
  sheep->Update();
  EXPECT_TRUE(sheep->IsDead());
}

TEST_F(PersonCondition, AnArrestedPersonsFireResistanceIsWhatTheSquadArresterHasAboveIt) {
  struct Case {
    float own, arrester, damage;  // a fire of 3500: the damage it does
  };
  // First case: 4000 - 1000 leaves a resistance of 3000, and 3500 - 3000 hurts by 500. Second
  // case: the arrester has nothing above 3000, so the resistance is 0 and all 3500 hurt, although
  // the person's own 3000 would have stopped most of it.
  for (const Case& c : {Case{1000.0f, 4000.0f, 500.0f}, Case{3000.0f, 1000.0f, 3500.0f}}) {
    SCOPED_TRACE(c.own);
    EPerson* officer = Person(u"mod:Prototypes/Persons/Police/policeman.z4p");
    EPerson* arrested = Person();
    ASSERT_EQ(officer->GetRole(), ROLE_SQUAD);
    officer->mResistance[INJUREREASON_FIRE] = c.arrester;
    arrested->mResistance[INJUREREASON_FIRE] = c.own;
    // With the usual 1000 the second case would end at health 0 and hide the exact damage.
    arrested->mHealth = arrested->mMaxHealth = 5000.0f;
    arrested->SetArrested(true, officer);
    ASSERT_TRUE(arrested->mArrested);
    arrested->Hurt(INJUREREASON_FIRE, 3500.0f, -1);
    EXPECT_FLOAT_EQ(arrested->mHealth, 5000.0f - c.damage);
  }
}

TEST_F(PersonCondition, TheResistanceIsTheChanceOfEscapingAnExposure) {
  struct Case {
    int kind;
    float resistance;
    int low, high;  // caught, of 400 exposures
  };
  // A resistance of 0.25 lets about 400 * 0.75 = 300 through and 0.1 about 360. The margins of 40
  // and 30 are more than four standard deviations, so chance hardly ever breaks them, while 1 and
  // 0 must be exact.
  for (const Case& c : {Case{CONTAMINATION_BIOLOGICAL, 1.0f, 0, 0}, Case{CONTAMINATION_BIOLOGICAL, 0.25f, 260, 340},
                        Case{CONTAMINATION_BIOLOGICAL, 0.0f, 400, 400}, Case{CONTAMINATION_CHEMICAL, 0.1f, 330, 390}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.resistance);
    EPerson* civilian = Person();
    civilian->mResistance[INJUREREASON_CONTAM_ATOM + c.kind] = c.resistance;
    int caught = 0;
    for (int i = 0; i < 400; ++i) {
      civilian->ExposeContamination(c.kind);
      if (civilian->IsContaminatedWith(c.kind)) ++caught;
      // Cleared after each try, since a person once caught would otherwise count in all the later
      // ones.
      civilian->Decontaminate(c.kind);
    }
    EXPECT_GE(caught, c.low);
    EXPECT_LE(caught, c.high);
  }
}

TEST_F(PersonCondition, AResistanceAtTheDamageOfATickBlocksTheContaminationDamage) {
  ASSERT_FLOAT_EQ(GetSceneLink().StepLength(), 0.05f);
  EPerson* civilian = Person();
  ASSERT_FLOAT_EQ(civilian->mContaminationDamage, 2.0f);
  // The damage of 2 a second is 2 * 0.05 = 0.1 a step. The resistance is set against each step's
  // share, not against the rate, so 0.1 already blocks all of it.
  civilian->mResistance[INJUREREASON_CONTAM_CHEM] = 0.1f;
  civilian->Contaminate(CONTAMINATION_CHEMICAL);
  Steps(civilian, 40);
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  civilian->mResistance[INJUREREASON_CONTAM_CHEM] = 0.0f;
  Steps(civilian, 40);
  // 40 steps are 2 seconds, at 2 a second a loss of 4. The tolerance covers the rounding of 40
  // small subtractions.
  EXPECT_NEAR(civilian->mHealth, 1000.0f - 4.0f, 0.01f);
}

TEST_F(PersonCondition, TheLivingSpreadOnlyWithinTheirHouseAndTheDeadToAnyone) {
  EGenericObject* object = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", VisVector_cl(3000, 0, 0));
  ASSERT_TRUE(object != nullptr && object->mType == ACTOR_OPEN_HOUSE);
  EPerson* inside = Person(kCivilian, VisVector_cl(0, 0, 0));
  // 120 is within the reach of 125, so it is the house and not the distance that keeps this person
  // clear at first.
  EPerson* outside = Person(kCivilian, VisVector_cl(120, 0, 0));
  outside->mResistance[INJUREREASON_CONTAM_ATOM] = 0.0f;
  ASSERT_NE(inside->SetEnteredHouse(static_cast<EOpenHouse*>(object)), -1);
  inside->Contaminate(CONTAMINATION_ATOMIC);
  Steps(inside, 20);
  EXPECT_FALSE(outside->IsContaminated());
  inside->Injure(INJUREREASON_SHOT, false, -1);
  // Death is set by hand and the person is still entered in the house; only the state differs from
  // the steps before, and now one step is enough to spread.
  inside->mState = EPerson::PERSONSTATE_DEAD;
  Steps(inside, 1);
  EXPECT_TRUE(outside->IsContaminatedWith(CONTAMINATION_ATOMIC));
}

TEST_F(PersonCondition, AnInjuredContaminatedPersonLosesNoMoreButStillSpreads) {
  EPerson* source = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* neighbour = Person(kCivilian, VisVector_cl(100, 0, 0));
  neighbour->mResistance[INJUREREASON_CONTAM_BIO] = 0.0f;
  source->mResistance[INJUREREASON_CONTAM_BIO] = 0.0f;
  source->Contaminate(CONTAMINATION_BIOLOGICAL);
  source->Injure(INJUREREASON_SHOT, false, -1);
  ASSERT_TRUE(source->IsInjured());
  Steps(source, 5);
  // The contamination must neither push the health below 0 nor change the state of someone already
  // injured.
  EXPECT_EQ(source->mHealth, 0.0f);
  EXPECT_TRUE(source->IsInjured());
  EXPECT_TRUE(neighbour->IsContaminatedWith(CONTAMINATION_BIOLOGICAL));
}

TEST_F(PersonCondition, DecontaminatingTheShownKindKeepsTheIconWhileAnotherRemains) {
  EPerson* civilian = Person();
  civilian->Contaminate(CONTAMINATION_ATOMIC);
  civilian->Contaminate(CONTAMINATION_CHEMICAL);
  ScreenIconQuad* icon = civilian->mContaminationIcon;
  ASSERT_NE(icon, nullptr);
  civilian->Decontaminate(CONTAMINATION_CHEMICAL);
  // The same icon object has to remain, not a new one; it goes only with the last kind.
  EXPECT_EQ(civilian->mContaminationIcon, icon);
  EXPECT_TRUE(civilian->IsContaminatedWith(CONTAMINATION_ATOMIC));
  civilian->Decontaminate(CONTAMINATION_ATOMIC);
  EXPECT_EQ(civilian->mContaminationIcon, nullptr);
}

TEST_F(PersonCondition, ARescueDogDiesAsAnAnimalAndADrowningPersonAsACivilian) {
  RunMission();
  struct Case {
    const char16_t* file;
    int role;  // set before the injury; -1 keeps the prototype's
    const char* deaths;
    bool person;
  };
  for (const Case& c : {Case{u"mod:Prototypes/Persons/Animals/rescuedog.z4p", -1, "Animal deaths", false},
                        Case{kCivilian, ROLE_DROWNING, "Civil deaths", true}}) {
    SCOPED_TRACE(c.deaths);
    FakeMission::Get().counters.clear();
    EPerson* person = Person(c.file);
    if (c.role >= 0) person->SetRole(c.role, false);
    person->Injure(INJUREREASON_DROWN, false, -1);
    ASSERT_TRUE(person->IsInjured());
    // On someone already injured Kill still brings the life to its end, so the two steps below
    // lead through the coma to death.
    person->Kill(INJUREREASON_DROWN, nullptr);
    Steps(person, 2);
    ASSERT_TRUE(person->IsDead());
    EXPECT_EQ(Counter(c.deaths), 1);
    EXPECT_EQ(Counter("Person deaths"), c.person ? 1 : 0);
    // Neither of the two may be counted with the squad, whatever role the dog's prototype gives
    // it.
    EXPECT_EQ(Counter("Squad deaths"), 0);
  }
}

int& ConditionBirdFluId() {
  static int id = -1;
  return id;
}

TEST_F(PersonCondition, ADeadAnimalInFreePlayDisappears25SecondsLaterUnlessTheBirdFluKilledIt) {
  RunMission();
  SceneLink& link = GetSceneLink();
  struct Case {
    const char* name;
    bool freeplay;
    bool birdFlu;
    bool disappears;
  };
  for (const Case& c : {Case{"free play", true, false, true}, Case{"a mission", false, false, false},
                        Case{"the bird flu's victim", true, true, false}}) {
    SCOPED_TRACE(c.name);
    // The unary plus turns each lambda into a plain function pointer, which gives both arms of the
    // conditional the same type.
    link.isFreeplay = c.freeplay ? +[] { return true; } : +[] { return false; };
    link.freeplayBirdFluId = [] { return ConditionBirdFluId(); };
    EPerson* sheep = Person(u"mod:Prototypes/Persons/Animals/sheep.z4p");
    ConditionBirdFluId() = c.birdFlu ? 4242 : -1;
    // Attacker and bird flu share the id 4242 only in the last case. In the others both are -1,
    // and that equality must not pass for a death by the flu: the free play case still expects the
    // animal to disappear.
    sheep->Injure(INJUREREASON_SHOT, false, c.birdFlu ? 4242 : -1);
    sheep->mState = EPerson::PERSONSTATE_COMATOSE;
    sheep->mLife = -29.99f;
    // Called directly, so the action list is read right after the death, before a further step
    // could work on it.
    sheep->UpdateComatose();
    ASSERT_TRUE(sheep->IsDead());
    // The cast gives null for an empty list as well as for another action at its head, so both
    // count as not disappearing.
    const auto* disappear = dynamic_cast<const EActionDisappear*>(sheep->GetActionList()->GetHead());
    EXPECT_EQ(disappear != nullptr, c.disappears);
    if (disappear != nullptr) {
      EXPECT_EQ(disappear->mDisappearTime, 25.0f);
    }
  }
  link.isFreeplay = nullptr;
  link.freeplayBirdFluId = nullptr;
}

}  // namespace
