// The role family: roles and behaviours in range, who may be commanded, the
// role block's flight flag; arrest and release, flight along the escape
// path, the vehicle a person sits in; the right-hand model name rule; the
// pushes a rigid body refuses; the gangster symbol, entering a house and
// the released civilian; the role's speed.
#include <gtest/gtest.h>

#include <functional>

#include "actions/eactiondisappear.h"
#include "actions/eactionstandup.h"
#include "actions/eactionturnto.h"
#include "tests/units/personfixture.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

namespace {

class PersonRoles : public PersonFixture {};

TEST_F(PersonRoles, EveryRoleNumberMakesItsClassAndOthersChangeNothing) {
  EPerson* person = Person();
  ASSERT_EQ(person->GetRole(), ROLE_CIVILIAN);
  PersonRoleInfo* civilian = person->GetRoleInfo();
  // The first four are no roles, and the last is the role already held. Both kinds must keep the
  // existing role object, because pointers to it would otherwise dangle.
  for (int role : {0, 6, -1, 255, int(ROLE_CIVILIAN)}) {
    SCOPED_TRACE(role);
    person->SetRole(role, false);
    EXPECT_EQ(person->GetRoleInfo(), civilian);  // the same object: nothing replaced
  }
  const struct {
    int role;
    int terrain;
    bool neverResort;
  } cases[] = {{ROLE_SQUAD, 10, true}, {ROLE_GANGSTER, 9, true}, {ROLE_ANIMAL, 13, false}, {ROLE_CIVILIAN, 9, false}};
  // One person goes through all the roles in turn, so each role must overwrite what the one before
  // it set: the gangster's mNeverResort has to be false again for the animal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    person->SetRole(c.role, false);
    ASSERT_NE(person->GetRoleInfo(), nullptr);
    EXPECT_EQ(person->GetRole(), c.role);
    EXPECT_EQ(person->GetRoleInfo()->GetType(), c.role);
    EXPECT_EQ(person->GetRoleInfo()->GetOwner(), person);
    EXPECT_EQ(person->mTerrain, c.terrain);
    EXPECT_EQ(person->mNeverResort, c.neverResort);
  }
}

TEST_F(PersonRoles, TheDrowningRoleInjuresAtOnceOrFromTheMapWithoutTheFall) {
  EPerson* played = Person();
  played->SetRole(ROLE_DROWNING, false);
  EXPECT_TRUE(played->IsInjured());
  EXPECT_EQ(played->mInjuryReason, INJUREREASON_DROWN);
  EPerson* loaded = Person();
  // The second argument says that the role comes from the map. Health must then be 0 at once, as
  // no fall is played that could lead up to it.
  loaded->SetRole(ROLE_DROWNING, true);
  EXPECT_TRUE(loaded->IsInjured());
  EXPECT_EQ(loaded->mHealth, 0.0f);
  EXPECT_EQ(loaded->mInjuryReason, INJUREREASON_DROWN);
}

TEST_F(PersonRoles, BehavioursAreCheckedAgainstTheirRolesRange) {
  const struct {
    int role;
    int highest;
  } cases[] = {{ROLE_CIVILIAN, PersonRoleCivilian::kMaxBehaviour},
               {ROLE_SQUAD, PersonRoleSquad::kMaxBehaviour},
               {ROLE_GANGSTER, PersonRoleGangster::kMaxBehaviour},
               {ROLE_ANIMAL, PersonRoleAnimal::kMaxBehaviour}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    EPerson* person = Person();
    person->SetRole(c.role, false);
    EXPECT_TRUE(person->SetBehaviour(c.highest));
    EXPECT_EQ(person->GetBehaviour(), c.highest);
    EXPECT_TRUE(person->SetBehaviour(0));
    // The range includes both ends, 0 and kMaxBehaviour. A refused number leaves the former
    // behaviour in place, which is why 0 is still expected after both refusals.
    EXPECT_FALSE(person->SetBehaviour(c.highest + 1));
    EXPECT_FALSE(person->SetBehaviour(-1));
    EXPECT_EQ(person->GetBehaviour(), 0);
    // The person is taken out of the scene before the next case makes its own; the pointer must
    // not be used after this.
    gScene->RemoveActor(person);
  }
  EPerson* drowning = Person();
  drowning->SetRole(ROLE_DROWNING, false);
  // This role has no behaviours, so even 0, the lowest number of the others, is refused.
  EXPECT_FALSE(drowning->SetBehaviour(0));
}

TEST_F(PersonRoles, BirdsAndZombiesAreBehaviours) {
  EPerson* animal = Person();
  animal->SetRole(ROLE_ANIMAL, false);
  // Walking the whole range shows that the birds form one unbroken run from crow to seagull. A
  // bird added outside that run would not be found by this comparison.
  for (int behaviour = 0; behaviour <= PersonRoleAnimal::kMaxBehaviour; ++behaviour) {
    ASSERT_TRUE(animal->SetBehaviour(behaviour));
    EXPECT_EQ(animal->IsBird(), behaviour >= BEHAVIOUR_ANIMAL_CROW && behaviour <= BEHAVIOUR_ANIMAL_SEAGULL)
        << behaviour;
  }
  EPerson* civilian = Person();
  EXPECT_FALSE(civilian->IsZombie());
  ASSERT_TRUE(civilian->SetBehaviour(BEHAVIOUR_CIVILIAN_ZOMBIE));
  EXPECT_TRUE(civilian->IsZombie());
  // A person holds one behaviour at a time, so being a zombie and being a hostage exclude each
  // other.
  EXPECT_FALSE(civilian->IsHostage());
  ASSERT_TRUE(civilian->SetBehaviour(BEHAVIOUR_CIVILIAN_HOSTAGE));
  EXPECT_TRUE(civilian->IsHostage());
}

TEST_F(PersonRoles, OnlyAFreeSquadMemberInNormalStateMayBeCommanded) {
  EPerson* firefighter = Person(kFirefighter);
  ASSERT_TRUE(firefighter->IsSquadMember());
  EXPECT_EQ(firefighter->GetBehaviour(), BEHAVIOUR_SQUAD_FIREFIGHTER);
  EXPECT_TRUE(firefighter->MayBeCommandable());
  EXPECT_FALSE(Person()->MayBeCommandable());
  firefighter->SetArrested(true, nullptr);
  EXPECT_FALSE(firefighter->MayBeCommandable());
  EXPECT_FALSE(firefighter->IsCommandable());
  firefighter->SetArrested(false, nullptr);
  EXPECT_TRUE(firefighter->MayBeCommandable());
  EXPECT_TRUE(firefighter->IsCommandable());
  // Each obstacle is set alone and undone before the next, so every refusal has a single cause. In
  // both id fields -1 stands for nobody; the 5 and the 9 need not belong to an actor.
  firefighter->mCarrierID = 5;
  EXPECT_FALSE(firefighter->MayBeCommandable());
  firefighter->mCarrierID = -1;
  firefighter->mEnteredCarID = 9;
  EXPECT_FALSE(firefighter->MayBeCommandable());
  firefighter->mEnteredCarID = -1;
  // An injury blocks commands through the person's state and not through an id; reviving is enough
  // to lift it.
  firefighter->Injure(INJUREREASON_SHOT, false, -1);
  EXPECT_FALSE(firefighter->MayBeCommandable());
  EXPECT_FALSE(firefighter->IsCommandable());
  firefighter->Revive();
  EXPECT_TRUE(firefighter->IsCommandable());
}

TEST_F(PersonRoles, AnArrestedPersonStopsAndIsNotMovable) {
  EPerson* police = Person(kFirefighter, VisVector_cl(100, 0, 0));
  EPerson* civilian = Person();
  civilian->PushActionWait(ACTION_APPEND, 5.0f);
  civilian->SetArrested(true, police);
  EXPECT_TRUE(civilian->mArrested);
  EXPECT_EQ(civilian->mArrestedByID, police->mID);
  // The arrest has thrown away the wait pushed above, so the person is idle at once and not only
  // after 5 seconds.
  EXPECT_TRUE(civilian->IsIdle());
  EXPECT_FALSE(civilian->IsMovable());
  civilian->SetArrested(true, nullptr);  // a second arrest changes nothing
  EXPECT_EQ(civilian->mArrestedByID, police->mID);
  // The arrester's fire resistance shields the arrested above its own.
  police->mResistance[INJUREREASON_FIRE] = 60.0f;
  civilian->mResistance[INJUREREASON_FIRE] = 10.0f;
  // The arrester's margin of 60 - 10 = 50 comes off the damage. A hit of 50 leaves nothing and
  // health stays 1000; a hit of 150 leaves 100 and health falls to 900.
  civilian->Hurt(INJUREREASON_FIRE, 50.0f, -1);
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  civilian->Hurt(INJUREREASON_FIRE, 150.0f, -1);
  EXPECT_EQ(civilian->mHealth, 900.0f);
  civilian->SetArrested(false, nullptr);
  EXPECT_FALSE(civilian->mArrested);
  EXPECT_EQ(civilian->mArrestedByID, -1);
}

TEST_F(PersonRoles, LettingGoOfALedPersonReleasesIt) {
  EPerson* police = Person(kFirefighter);
  EPerson* led = Person(kFirefighter, VisVector_cl(50, 0, 0));
  led->SetArrested(true, police);
  // The bond is kept at both ends: the led person stores its arrester, and the leader stores the
  // led person. Letting go has to clear both, or one of them would still point at the other.
  police->SetLinkedPersonID(led->mID);
  police->ReleaseLinkedPerson();
  EXPECT_FALSE(led->mArrested);
  EXPECT_EQ(led->mArrestedByID, -1);
  // Commands come back because the led person is itself a squad member; a civilian would stay
  // uncommandable.
  EXPECT_TRUE(led->IsCommandable());
  EXPECT_EQ(police->mLinkedPersonID, -1);
}

TEST_F(PersonRoles, FleeingIsStartedOnceAndTurnsGangstersOnTheSquad) {
  EPerson* gangster = Person();
  gangster->SetRole(ROLE_GANGSTER, false);
  // The behaviour before the flight decides the one after it: a hostage guard attacks everyone,
  // while a disguised gangster attacks the squad only.
  ASSERT_TRUE(gangster->SetBehaviour(BEHAVIOUR_GANGSTER_GUARDHOSTAGE));
  EXPECT_TRUE(gangster->StartFleeing());
  EXPECT_TRUE(gangster->IsFleeing());
  EXPECT_EQ(gangster->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKALL);
  // The answer is false when the flight is already on, so a caller can tell a new flight from a
  // running one.
  EXPECT_FALSE(gangster->StartFleeing());
  EPerson* armed = Person();
  armed->SetRole(ROLE_GANGSTER, false);
  ASSERT_TRUE(armed->SetBehaviour(BEHAVIOUR_GANGSTER_CIVILARMED));
  EXPECT_TRUE(armed->StartFleeing());
  EXPECT_EQ(armed->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  // A fleeing gangster takes no fire.
  armed->mResistance[INJUREREASON_FIRE] = 0.0f;
  armed->ReceiveEnergy(ENERGYTYPE_FIRE, 50.0f, nullptr);
  EXPECT_EQ(armed->GetReceivedEnergyCount(), 0);
  EPerson* civilian = Person();
  // SetFleeing sets and clears the flag directly, so unlike StartFleeing it can also end a flight.
  civilian->SetFleeing(true, true, false);
  EXPECT_TRUE(civilian->IsFleeing());
  civilian->SetFleeing(false, false, false);
  EXPECT_FALSE(civilian->IsFleeing());
}

TEST_F(PersonRoles, TheRightHandNameRuleRefusesNamesThatCouldLeaveTheObjectsFolder) {
  // The names kept are relative and use only ASCII letters, digits, slash, dot, hyphen and
  // underscore, or are empty. The refused rows each break this in one way: parent folders, a
  // leading slash, a colon, a backslash, a space or a letter beyond ASCII.
  const struct {
    const char16_t* name;
    bool kept;
  } cases[] = {
      {u"Equipment/bottle.V3O", true},
      {u"Misc/box-1_a.v3o", true},
      {u"", true},
      {u"../../secret.v3o", false},
      {u"Equipment/../../x.v3o", false},
      {u"/etc/passwd", false},
      {u"mod:Models/box.v3o", false},
      {u"C:\\x.v3o", false},
      {u"Equipment\\bottle.V3O", false},
      {u"a b.v3o", false},
      {u"name\u00e9.v3o", false},
  };
  for (const auto& c : cases) {
    const BLWString name(c.name);
    SCOPED_TRACE(name.ToNarrow().Text());
    EXPECT_EQ(EPerson::SafeRightHandName(name) == name, c.kept);
    // A refused name is emptied and not repaired, so no part of it goes any further. The empty
    // name is counted as kept, since it comes back equal to itself.
    if (!c.kept) {
      EXPECT_EQ(EPerson::SafeRightHandName(name).Length(), 0);
    }
  }
  // The limit itself is still allowed; one character more empties the whole name instead of
  // cutting it short.
  std::u16string longest(EPerson::kMaxRightHandName, u'a');
  EXPECT_EQ(EPerson::SafeRightHandName(BLWString(longest.c_str())).Length(), EPerson::kMaxRightHandName);
  longest += u'a';
  EXPECT_EQ(EPerson::SafeRightHandName(BLWString(longest.c_str())).Length(), 0);
  // Refusals are reported on the console, so an empty hand can be traced back to its name.
  EXPECT_TRUE(console.Mentions("right-hand model"));
}

TEST_F(PersonRoles, AHostileRightHandNameFromASaveIsEmptied) {
  EPerson* civilian = Person();
  // The name passes the same rule on its way into the person. Both the stored name and the entity
  // are checked, since nothing may be loaded from a refused name.
  civilian->PlaceObjectInRightHand(BLWString(u"../../../../etc/passwd"));
  EXPECT_EQ(civilian->mRightHandModel.Length(), 0);
  EXPECT_EQ(civilian->mRightHandEntity, nullptr);
}

TEST_F(PersonRoles, ARigidBodyTakesOnlyTheActionsThatAllowIt) {
  RunMission();
  EPerson* civilian = Person();
  ASSERT_TRUE(civilian->EnablePhysicsSimulation(false, true));
  ASSERT_TRUE(civilian->IsPhysicsObject());
  EXPECT_EQ(civilian->PushActionTurnTo(ACTION_APPEND, 10.0f, 0.0f, 0.0f), nullptr);
  EXPECT_EQ(civilian->PushActionFindPath(ACTION_APPEND, 10.0f, 0.0f, 0.0f), nullptr);
  // Each action class states for itself whether a rigid body may take it, and the pushes below
  // have to agree with these constants.
  EXPECT_TRUE(EActionStandUp::kAllowedOnRigidBody);
  EXPECT_TRUE(EActionDisappear::kAllowedOnRigidBody);
  EXPECT_NE(civilian->PushActionStandUp(ACTION_APPEND, 3.0f), nullptr);
  EXPECT_NE(civilian->PushActionWait(ACTION_APPEND, 1.0f), nullptr);
}

TEST_F(PersonRoles, TheGangsterSymbolFollowsTheBehaviourUnlessSwitchedOff) {
  EPerson* gangster = Person();
  gangster->SetRole(ROLE_GANGSTER, false);
  // The role alone brings this behaviour and with it the symbol, before any call to SetBehaviour.
  EXPECT_EQ(gangster->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  EXPECT_NE(gangster->mGangsterIcon, nullptr);
  ASSERT_TRUE(gangster->SetBehaviour(BEHAVIOUR_GANGSTER_CIVILARMED));
  // The symbol is removed and not just hidden: the pointer becomes null, and a later behaviour has
  // to make a new one.
  EXPECT_EQ(gangster->mGangsterIcon, nullptr) << "disguised";
  ASSERT_TRUE(gangster->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKALL));
  EXPECT_NE(gangster->mGangsterIcon, nullptr);
  // A disguised gangster that flees turns on the squad and shows its symbol.
  ASSERT_TRUE(gangster->SetBehaviour(BEHAVIOUR_GANGSTER_CIVILARMED));
  ASSERT_TRUE(gangster->StartFleeing());
  EXPECT_EQ(gangster->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  EXPECT_NE(gangster->mGangsterIcon, nullptr);
  // Switched off, not even a fleeing gangster shows it.
  EPerson* quiet = Person();
  // This has to be set before the role, because taking the gangster role already creates the
  // symbol.
  quiet->mDisableGangsterSymbol = true;
  quiet->SetRole(ROLE_GANGSTER, false);
  EXPECT_EQ(quiet->mGangsterIcon, nullptr);
  ASSERT_TRUE(quiet->StartFleeing());
  EXPECT_EQ(quiet->mGangsterIcon, nullptr);
}

TEST_F(PersonRoles, EnteringAHouseGivesItsIdOnceAndLeavingGivesMinusOne) {
  EGenericObject* object = Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p");
  // The type is checked first because the static_cast below checks nothing itself.
  ASSERT_TRUE(object != nullptr && object->mType == ACTOR_OPEN_HOUSE);
  auto* house = static_cast<EOpenHouse*>(object);
  EPerson* civilian = Person();
  // The result tells three outcomes apart: the house's id on entering, -1 on leaving and 0 when
  // nothing changed. The 0 lets a caller skip work for a repeated call.
  EXPECT_EQ(civilian->SetEnteredHouse(house), house->mID);
  EXPECT_EQ(civilian->GetEnteredHouse(), house);
  EXPECT_EQ(civilian->SetEnteredHouse(house), 0) << "already inside";
  EXPECT_EQ(civilian->SetEnteredHouse(nullptr), -1);
  EXPECT_EQ(civilian->GetEnteredHouse(), nullptr);
  EXPECT_EQ(civilian->SetEnteredHouse(nullptr), 0) << "already outside";
}

TEST_F(PersonRoles, AReleasedCivilianStaysUncommandable) {
  EPerson* officer = Person(u"mod:Prototypes/Persons/Police/policeman.z4p");
  EPerson* civilian = Person();
  civilian->SetArrested(true, officer);
  ASSERT_TRUE(civilian->mArrested);
  civilian->SetArrested(false, nullptr);
  EXPECT_FALSE(civilian->mArrested);
  // Release gives commands back only to those who could have them before, so lifting an arrest
  // must not simply switch them on.
  EXPECT_FALSE(civilian->IsCommandable());
}

TEST_F(PersonRoles, TheSpeedFollowsRunningEquipmentDivingDrowningAndLoads) {
  struct Case {
    const char* name;
    const char16_t* file;
    std::function<void(EPerson*)> set;
    // The expected speed is 200 times this. Walking gives 0.5 and running 1, and each burden
    // multiplies further: shears make 200 * 0.5 * 0.75 = 75, and a loaded diver 200 * 0.5 * 0.475
    // * 0.5 = 23.75.
    float factor;
  };
  const char16_t* diver = u"mod:Prototypes/Persons/Fire Department/diver.z4p";
  const char16_t* police = u"mod:Prototypes/Persons/Police/policeman.z4p";
  // The policeman needs no setup to reach the full factor, so he runs by default. For the drowning
  // person the place matters too: ashore the factor is 0.5 * 0.25, which gives 25.
  const Case cases[] = {
      {"walking civilian", kCivilian, [](EPerson*) {}, 0.5f},
      {"fleeing civilian", kCivilian, [](EPerson* p) { p->StartFleeing(); }, 1.0f},
      {"running arrester", police, [](EPerson*) {}, 1.0f},
      {"shears", kFirefighter, [](EPerson* p) { p->mEquipment = EQUIP_SHEARS; }, 0.5f * 0.75f},
      {"chainsaw", kFirefighter, [](EPerson* p) { p->mEquipment = EQUIP_CHAINSAW; }, 0.5f * 0.75f},
      {"diver with a load", diver, [](EPerson* p) { p->mCarriedObjects.Append(12345); }, 0.5f * 0.475f * 0.5f},
      {"drowning ashore", kCivilian, [](EPerson* p) { p->SetRole(ROLE_DROWNING, false); }, 0.5f * 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* person = Person(c.file);
    ASSERT_NE(person, nullptr);
    // The base speed is set before the case's own change, so a change that replaced it would show
    // up in the result.
    person->mSpeed = 200.0f;
    c.set(person);
    EXPECT_FLOAT_EQ(person->GetRoleInfo()->GetSpeed(), 200.0f * c.factor);
    // The load is an invented id, so it is taken off before anything later could look up an object
    // for it.
    person->mCarriedObjects.Clear();
  }
}

}  // namespace
