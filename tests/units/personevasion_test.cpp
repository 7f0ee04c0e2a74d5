// A person's dodge: what its received energies are turned into, the pushes
// from opposite sides that must not cancel, those who never dodge shots,
// water that reaches even a person who never dodges, the map's area limit,
// a dodge the player takes over, a car's push away from its path, and the
// bounded search for a free target.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/eaction.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionmove.h"
#include "tests/units/personfixture.h"
#include "tests/world/simrouter.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

// Plays energies against a person and checks what the person makes of them. Most tests place a box
// as the source, hand its energy over with ReceiveEnergy, and read the result either from the
// stored energy record or, after ReactToHits has ended a cycle, from the summed push in
// mResortStrength and mResortDirection. mResorting holds the dodge level, and the person's action
// list shows where the dodge leads. Tests of blocked targets add a route finder that knows the
// boxes.
constexpr const char16_t* kEvasionBox = u"mod:Prototypes/Objects/Misc/box.z4p";
constexpr const char16_t* kEvasionGangster = u"mod:Prototypes/Persons/Gangster/gangster.z4p";
constexpr const char16_t* kEvasionPolarBear = u"mod:Prototypes/Persons/Animals/polarbear.z4p";

class PersonEvasion : public PersonFixture {
 protected:
  // A plain object that hands the energy over, standing at the point with
  // its middle at the height of the person, so that its pushes run along
  // the ground.
  EGenericObject* Source(const VisVector_cl& at, const EPerson* person) {
    // The energy's direction is measured from this box, so a difference in height would give the
    // push a vertical part and shorten its x and y parts.
    EGenericObject* box = Create(kEvasionBox, at);
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return nullptr;
    // mPosition and GetPosition() may differ in height for the box, so the shift is the gap
    // between the person's mPosition.z and the box's GetPosition().z. Afterwards GetPosition().z
    // of the box equals the person's height, while x and y stay as given.
    box->SetPosition(box->mPosition + VisVector_cl(0, 0, person->mPosition.z - box->GetPosition().z));
    return box;
  }
  // The target of the last move in the person's list; false without one.
  static bool LastMoveTarget(EPerson* person, VisVector_cl& out) {
    // The loop runs to the end without a break, so a later move overwrites an earlier one and the
    // last in the list wins. Without a move, out keeps the caller's value, so callers must look at
    // the result before using it.
    bool found = false;
    const list<EAction*>& actions = person->GetActionList()->GetActions();
    for (auto* n = actions.GetHead(); n != nullptr; n = n->next) {
      // A dodge may be queued as a direct move or as a path search, and the two keep their
      // destination in different fields. Both kinds have to be looked for, or a routed dodge would
      // seem to be missing.
      if (auto* move = dynamic_cast<EActionMove*>(n->value)) {
        out = move->mTarget;
        found = true;
      } else if (auto* path = dynamic_cast<EActionFindPath*>(n->value)) {
        out = path->mTargetPoint;
        found = true;
      }
    }
    return found;
  }
};

TEST_F(PersonEvasion, AShotNoStrongerThanTheResistanceHurtsNothingAndStartsNoDodge) {
  EPerson* civilian = Person();
  EGenericObject* shooter = Source(VisVector_cl(-500, 0, 0), civilian);
  // The resistance is set by hand so that the first shot lands exactly on the limit: 10 against 10
  // leaves nothing over, which shows that equality still counts as resisted.
  civilian->mResistance[INJUREREASON_SHOT] = 10.0f;
  civilian->ReceiveEnergy(ENERGYTYPE_SHOT, 10.0f, shooter);
  EXPECT_EQ(civilian->mHealth, 1000.0f);
  EXPECT_EQ(civilian->GetReceivedEnergyCount(), 0);
  EXPECT_EQ(civilian->mResorting, 0);
  // Above it, the rest is remembered pointing away from the shooter, and the person dodges.
  civilian->ReceiveEnergy(ENERGYTYPE_SHOT, 20.0f, shooter);
  // The resistance is taken off before anything else: 20 - 10 = 10 gets through, health falls from
  // 1000 to 990, and the same 10 is stored as the record's amount.
  EXPECT_EQ(civilian->mHealth, 990.0f);
  ASSERT_EQ(civilian->GetReceivedEnergyCount(), 1);
  ReceivedEnergy energy;
  civilian->GetReceivedEnergy(0, energy);
  EXPECT_FLOAT_EQ(energy.mAmount, 10.0f);
  // The shooter stands at x = -500 and the person at 0, so a direction away from the shooter is +1
  // along x.
  EXPECT_FLOAT_EQ(energy.mDirection.x, 1.0f);
  EXPECT_EQ(energy.mSourceID, shooter->mID);
  EXPECT_EQ(civilian->mResorting, 2);
  VisVector_cl target;
  ASSERT_TRUE(LastMoveTarget(civilian, target));
  // With nothing in the way the dodge leads 250 units along the push, here from x = 0 to x = 250.
  // The routed tests further down start from the same distance.
  EXPECT_NEAR(target.x, 250.0f, 0.5f);
  // An index outside the list leaves the record untouched.
  ReceivedEnergy untouched;
  // 77 is a marker that no energy here produces. One record is stored, so index 1 is just past the
  // end and -1 just before the start; if either call wrote to the record, the marker would be
  // gone.
  untouched.mAmount = 77.0f;
  civilian->GetReceivedEnergy(1, untouched);
  civilian->GetReceivedEnergy(-1, untouched);
  EXPECT_EQ(untouched.mAmount, 77.0f);
}

TEST_F(PersonEvasion, EqualPushesFromOppositeSidesDoNotCancel) {
  EPerson* civilian = Person();
  // Set explicitly, because a person with this flag on ignores police blocks and the test would
  // then measure nothing.
  civilian->mNeverResort = false;
  EGenericObject* west = Source(VisVector_cl(-500, 0, 0), civilian);
  EGenericObject* east = Source(VisVector_cl(500, 0, 0), civilian);
  civilian->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 40.0f, west);
  civilian->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 40.0f, east);
  ASSERT_EQ(civilian->GetReceivedEnergyCount(), 2);
  EXPECT_EQ(civilian->mResorting, 1) << "a police block";
  civilian->ReactToHits();  // no fire cycle: every step ends one
  // The second push (-1, 0) turned by 55 degrees before it is added to (1, 0).
  const float c = std::cos(55.0f * 0.017453292f), s = std::sin(55.0f * 0.017453292f);
  // Worked through: cos 55 is about 0.574 and sin 55 about 0.819, so the turned push is (-0.574,
  // -0.819). Added to (1, 0) it gives (0.426, -0.819) with length 0.924. The strength is then 40 *
  // 0.924, about 36.9, and the direction about (0.46, -0.89). Without the turn the sum would be
  // zero and the person would stand still between the two.
  const float x = 1.0f - c, y = -s, length = std::hypot(x, y);
  EXPECT_NEAR(civilian->mResortStrength, 40.0f * length, 0.01f);
  EXPECT_NEAR(civilian->mResortDirection.x, x / length, 1e-4f);
  EXPECT_NEAR(civilian->mResortDirection.y, y / length, 1e-4f);
  EXPECT_EQ(civilian->mResorting, 1) << "police blocks alone keep level 1";
}

TEST_F(PersonEvasion, GangstersAndPolarBearsTakeTheShotButDoNotDodge) {
  for (const char16_t* file : {kEvasionGangster, kEvasionPolarBear}) {
    EPerson* person = Person(file);
    ASSERT_NE(person, nullptr);
    SCOPED_TRACE(person->mID);
    // With the flag off, the missing dodge can't be put down to mNeverResort; it has to come from
    // the kind of person.
    person->mNeverResort = false;
    EGenericObject* shooter = Source(VisVector_cl(-500, 0, 0), person);
    const float health = person->mHealth;
    // The shot is built from the prototype's own resistance, so 20 is left over whatever that
    // resistance is, and the hit counts for both prototypes.
    const float shot = person->mResistance[INJUREREASON_SHOT] + 20.0f;
    person->ReceiveEnergy(ENERGYTYPE_SHOT, shot, shooter);
    EXPECT_LT(person->mHealth, health);
    ASSERT_EQ(person->GetReceivedEnergyCount(), 1);
    ReceivedEnergy energy;
    person->GetReceivedEnergy(0, energy);
    // The hit is stored like any other but with a zero direction, so it has nothing to add to the
    // summed push. That is why the strength is still 0 after ReactToHits.
    EXPECT_EQ(energy.mDirection.GetLength(), 0.0f);
    EXPECT_EQ(person->mResorting, 0);
    person->ReactToHits();
    EXPECT_EQ(person->mResorting, 0);
    EXPECT_EQ(person->mResortStrength, 0.0f);
  }
}

// A cycle in which nothing hit the person and no push is left: a hostage lets
// go of the direction of an old push, any other person keeps it; nothing
// else changes and no move is pushed.
TEST_F(PersonEvasion, AQuietCycleLetsOnlyAHostageForgetTheOldDirection) {
  // keptX is the x part expected after the cycle: 0.6 where the old direction stays, 0 where it is
  // dropped.
  struct Case {
    bool hostage;
    float keptX;
  } cases[] = {{false, 0.6f}, {true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostage);
    EPerson* civilian = Person();
    if (c.hostage) {
      ASSERT_TRUE(civilian->SetBehaviour(BEHAVIOUR_CIVILIAN_HOSTAGE));
    }
    // A direction of length 1 (0.36 + 0.64) left over from an earlier push, while strength and
    // level are 0. This is the state after a dodge has run out, with no energy received since.
    civilian->mResortDirection.Set(0.6f, 0.8f, 0.0f);
    civilian->mResortStrength = 0.0f;
    civilian->mResorting = 0;
    // Counted after SetBehaviour, so that actions the behaviour may queue are not mistaken for a
    // move pushed by the cycle.
    const int actions = civilian->GetActionCount();
    const float health = civilian->mHealth;
    civilian->ReactToHits();
    EXPECT_EQ(civilian->mResortDirection.x, c.keptX);
    EXPECT_EQ(civilian->mResortDirection.y, c.hostage ? 0.0f : 0.8f);
    EXPECT_EQ(civilian->mResortStrength, 0.0f);
    EXPECT_EQ(civilian->mResorting, 0);
    EXPECT_EQ(civilian->GetActionCount(), actions);
    EXPECT_EQ(civilian->mHealth, health);
  }
}

TEST_F(PersonEvasion, APersonThatNeverDodgesStillDodgesWater) {
  EPerson* civilian = Person();
  civilian->mNeverResort = true;
  EGenericObject* source = Source(VisVector_cl(0, -500, 0), civilian);
  // The refusal is checked twice, at once and after the cycle, because a push can start a dodge on
  // arrival as well as when the cycle sums it up.
  civilian->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 40.0f, source);
  EXPECT_EQ(civilian->mResorting, 0);
  civilian->ReactToHits();
  EXPECT_EQ(civilian->mResorting, 0);
  EXPECT_EQ(civilian->mResortStrength, 0.0f);
  // Emptied so that the next cycle sums the water alone; the strength of exactly 40 expected below
  // depends on it.
  civilian->ClearReceivedEnergies();
  // Water is weighed against the resistance for INJUREREASON_ENERGY. Adding 40 to it leaves a push
  // of 40 for any prototype value, and the source at y = -500 makes the direction +y.
  civilian->ReceiveEnergy(ENERGYTYPE_WATER, civilian->mResistance[INJUREREASON_ENERGY] + 40.0f, source);
  EXPECT_EQ(civilian->mResorting, 2);
  civilian->ReactToHits();
  EXPECT_NEAR(civilian->mResortStrength, 40.0f, 0.01f);
  EXPECT_NEAR(civilian->mResortDirection.y, 1.0f, 1e-5f);
}

TEST_F(PersonEvasion, OutsideTheAreaOnlyWaterArrives) {
  Polygon& area = gScene->mMapOuterBoundaries;
  // A square from 1000 to 2000 on both axes. The person at the origin lies outside it and the one
  // at 1500, 1500 inside. The other tests add no vertices and their persons at the origin do
  // receive energy, so an empty polygon sets no limit.
  for (const auto& [x, y] : {std::pair{1000.0f, 1000.0f}, {2000.0f, 1000.0f}, {2000.0f, 2000.0f}, {1000.0f, 2000.0f}})
    area.AddVertex(x, y, 0.0f);
  area.UpdateBoundingBox();
  struct Case {
    int kind;
    bool arrives;
  };
  for (const Case& c : {Case{ENERGYTYPE_UNKNOWN, false}, Case{ENERGYTYPE_FIRE, false}, Case{ENERGYTYPE_SHOT, false},
                        Case{ENERGYTYPE_POLICEBLOCK, false}, Case{ENERGYTYPE_WATER, true}}) {
    SCOPED_TRACE(c.kind);
    // New persons for each kind of energy, so the counts start from zero and health from 1000.
    EPerson* outside = Person(kCivilian, VisVector_cl(0, 0, 0));
    EPerson* inside = Person(kCivilian, VisVector_cl(1500, 1500, 0));
    // Both persons get the energy from this one source, which itself stands inside the area. What
    // differs between them is where the receiver stands, and that decides the outcome.
    EGenericObject* source = Source(VisVector_cl(1400, 1400, 0), inside);
    for (EPerson* person : {outside, inside}) person->ReceiveEnergy(c.kind, 500.0f, source);
    EXPECT_EQ(inside->GetReceivedEnergyCount(), 1);
    EXPECT_EQ(outside->GetReceivedEnergyCount(), c.arrives ? 1 : 0);
    if (!c.arrives) {
      EXPECT_EQ(outside->mHealth, 1000.0f) << "no damage either";
    }
  }
  area.RemoveAllPoints();
}

TEST_F(PersonEvasion, APersonAtTheEdgeOfABurningFireStepsAwayFromIt) {
  // Must come before the persons are created, because a person gets its own fire object only when
  // it is created in a running game, and the test reads the height of that fire.
  RunMission();
  struct Case {
    const char16_t* prototype;
    const char* who;
  };
  for (const Case& c : {Case{kCivilian, "a civilian"}, Case{kFirefighter, "an unselected firefighter"}}) {
    SCOPED_TRACE(c.who);
    // At 120 units the person stands between the inner radius of 50 and the outer radius of 300,
    // so it is in reach of the fire but not in its core.
    EPerson* person = Person(c.prototype, VisVector_cl(120, 0, 0));
    ASSERT_NE(person->GetFireObject(), nullptr);
    ASSERT_FALSE(person->IsSelected());
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetMaterial(BLString("Wood"));
    fire->SetOuterRadius(300.0f);
    fire->SetInnerRadius(50.0f);
    // Placed at the height of the person's own fire, so that the distance between the two fires
    // runs along the ground.
    fire->SetPosition(VisVector_cl(0, 0, person->GetFireObject()->GetFirePosition().z), VisMatrix3x3_cl());
    fire->Burn();
    ASSERT_TRUE(fire->IsFireBurning());
    const float before = (person->mPosition - fire->GetFirePosition()).GetLength();
    bool away = false;
    // At most 40 steps of 0.05, which is 2 seconds of the fire's time; the loop ends early once a
    // dodge is found.
    for (int step = 0; step < 40 && !away; ++step) {
      // Set again before each Think, so that the heat doesn't depend on how the fire warms up or
      // cools down between steps.
      fire->mTemperature = 400.0f;
      fire->Think(0.05f);
      person->Update();
      VisVector_cl target;
      // The && matters: target is filled only when LastMoveTarget returns true. The target must
      // lie more than 100 units farther from the fire than the person stood, so a small shuffle or
      // a move across the fire's edge is not enough.
      away = LastMoveTarget(person, target) && (target - fire->GetFirePosition()).GetLength() > before + 100.0f;
    }
    EXPECT_TRUE(away) << "the dodge leads out of the fire";
    // The fire and the person are cleared away so that the second case meets one fire and stands
    // alone at the same spot.
    fire->Extinguish();
    gScene->RemoveActor(person);
  }
}

TEST_F(PersonEvasion, SelectingADodgingUnitEndsItsDodgeAndLowersItsThreshold) {
  EPerson* firefighter = Person(kFirefighter);
  ASSERT_TRUE(firefighter->IsCommandable());
  firefighter->mNeverResort = false;
  EXPECT_EQ(firefighter->mResortHealthThreshold, 700.0f);
  EGenericObject* source = Source(VisVector_cl(-500, 0, 0), firefighter);
  firefighter->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 40.0f, source);
  firefighter->ReactToHits();
  // Without this the push of 40 would be summed again in the next cycle and the decay could not be
  // seen.
  firefighter->ClearReceivedEnergies();
  ASSERT_NE(firefighter->mResorting, 0);
  // Unselected, the dodge decays by 7 a cycle and goes on.
  firefighter->ReactToHits();
  // 40 from the first cycle less 7 is 33.
  EXPECT_NEAR(firefighter->mResortStrength, 33.0f, 0.01f);
  EXPECT_NE(firefighter->mResorting, 0);
  // Lowered before the selection so that the new threshold can be told from the old one: 560 is
  // 0.7 times 800.
  firefighter->mHealth = 800.0f;
  firefighter->Select();
  ASSERT_TRUE(firefighter->IsSelected());
  firefighter->ReactToHits();
  EXPECT_EQ(firefighter->mResorting, 0);
  EXPECT_EQ(firefighter->mResortStrength, 0.0f);
  EXPECT_FLOAT_EQ(firefighter->mResortHealthThreshold, 560.0f);
}

TEST_F(PersonEvasion, ACarPushesAPersonForwardAndAwayFromItsPath) {
  struct Case {
    float y;      // the person's side of the car's path along x
    float sideY;  // the sign of the push across the path
  };
  for (const Case& c : {Case{50.0f, 1.0f}, Case{-50.0f, -1.0f}}) {
    SCOPED_TRACE(c.y);
    EPerson* civilian = Person(kCivilian, VisVector_cl(200, c.y, 0));
    civilian->mNeverResort = false;
    EGenericObject* car = Source(VisVector_cl(0, 0, 0), civilian);
    // The box plays the car: the velocity along +x gives it a path, and the person's y decides on
    // which side of that path it stands.
    car->mVelocity = VisVector_cl(10, 0, 0);
    civilian->ReceiveEnergy(ENERGYTYPE_CARPUSH, 30.0f, car);
    ASSERT_EQ(civilian->GetReceivedEnergyCount(), 1);
    ReceivedEnergy energy;
    civilian->GetReceivedEnergy(0, energy);
    // normalise(normalise(person - car) + the side's unit vector)
    const VisVector_cl away = (civilian->mPosition - car->GetPosition()).GetNormalized();
    const VisVector_cl expected = (away + VisVector_cl(0, c.sideY, 0)).GetNormalized();
    EXPECT_NEAR(energy.mDirection.x, expected.x, 1e-4f);
    EXPECT_NEAR(energy.mDirection.y, expected.y, 1e-4f);
    EXPECT_GT(energy.mDirection.x, 0.0f);
    // Multiplying by the side's sign lets one bound serve both cases.
    EXPECT_GT(energy.mDirection.y * c.sideY, 0.5f);
    EXPECT_EQ(civilian->mResorting, 2);
  }
}


TEST_F(PersonEvasion, ASmallPushFromAheadTurnsAMovingPersonAndOneFromBehindDoesNothing) {
  struct Case {
    float sourceX;
    bool moving;
    bool turns;
  };
  for (const Case& c : {Case{500.0f, true, true}, Case{-500.0f, true, false}, Case{500.0f, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.sourceX << (c.moving ? " moving" : " standing"));
    EPerson* civilian = Person();
    civilian->mNeverResort = false;
    // Column 0 of the rotation is the direction the person faces. The cases rely on it: a source
    // at x = 500 is ahead and one at x = -500 behind.
    ASSERT_GT(civilian->mRotation.GetColumn(0).x, 0.99f) << "facing along x";
    if (c.moving) {
      // The move runs along +x, the way the person already faces, so a turn at the head of the
      // list can't belong to the move itself.
      ASSERT_NE(civilian->PushEActionMove(ACTION_NEWLIST, 2000.0f, 0.0f, 0.0f), nullptr);
    }
    civilian->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 2.0f, Source(VisVector_cl(c.sourceX, 0, 0), civilian));
    const EAction* head = civilian->GetActionList()->GetHead();
    // The head may be null for a standing person, so it is tested before its class name is read.
    EXPECT_EQ(head != nullptr && BLString(head->GetClassName()) == "EActionTurnTo", c.turns);
    EXPECT_EQ(civilian->mResorting, c.turns ? 1 : 0);
  }
}

// Adds a route finder to the evasion tests, so that a dodge's target can be found blocked. It is
// installed after the base set-up and removed before the base tear-down, so it exists only while
// the scene does.
class PersonEvasionRouted : public PersonEvasion {
 protected:
  void SetUp() override {
    PersonEvasion::SetUp();
    // A fatal failure in the base set-up leaves just that function, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    InstallSimRouter();
  }
  void TearDown() override {
    RemoveSimRouter();
    PersonEvasion::TearDown();
  }
  // Boxes every 50 units along x from the first to the last point.
  void Wall(float from, float to) {
    // Both ends are included, as 50 is exact in floating point: 200 to 400 gives five boxes, 200
    // to 2500 gives 47.
    for (float x = from; x <= to; x += 50.0f) {
      EGenericObject* box = Prop(kEvasionBox, VisVector_cl(x, 0, 0));
      ASSERT_NE(box, nullptr);
      ERouteFinder::GetInstance()->ReregisterObject(box);
    }
  }
  // The dodge a push from -x starts at the end of the cycle: its move's target.
  VisVector_cl DodgeTarget(EPerson* civilian) {
    civilian->mNeverResort = false;
    civilian->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, 40.0f, Source(VisVector_cl(-3000, 0, 0), civilian));
    // A push can queue a move as soon as it arrives. Clearing the list first makes sure that the
    // move found afterwards was queued by ReactToHits.
    civilian->ClearActions();
    civilian->ReactToHits();
    VisVector_cl target;
    EXPECT_TRUE(LastMoveTarget(civilian, target));
    return target;
  }
};

TEST_F(PersonEvasionRouted, ABlockedTargetMovesOnBy75UntilItIsFree) {
  Wall(200.0f, 400.0f);
  EPerson* civilian = Person();
  ERouteFinder::GetInstance()->ReregisterObject(civilian);
  const VisVector_cl target = DodgeTarget(civilian);
  const float beyond = target.x - 250.0f;
  EXPECT_GT(beyond, 0.0f);
  // The targets tried are 250, 325, 400, 475 and so on, so the distance beyond 250 must be a whole
  // number of 75s. The box at 400 rules out the first three.
  EXPECT_NEAR(beyond / 75.0f, std::round(beyond / 75.0f), 1e-3f);
  EXPECT_FALSE(ERouteFinder::GetInstance()->HasCollision(civilian, target, civilian->mRotation, 2, 0.0f));
  // One step back must still be blocked, which shows that the search stopped at the first free
  // point and did not run past it.
  EXPECT_TRUE(ERouteFinder::GetInstance()->HasCollision(civilian, target - VisVector_cl(75, 0, 0),
                                                        civilian->mRotation, 2, 0.0f));
}

TEST_F(PersonEvasionRouted, TheTargetMovesOnAtMost20Times) {
  Wall(200.0f, 2500.0f);
  EPerson* civilian = Person();
  ERouteFinder::GetInstance()->ReregisterObject(civilian);
  const VisVector_cl target = DodgeTarget(civilian);
  EXPECT_TRUE(ERouteFinder::GetInstance()->HasCollision(civilian, target, civilian->mRotation, 2, 0.0f));
  // 250 + 20 * 75 = 1750, still well inside the wall that ends at 2500. The search gives up there
  // and uses the blocked target.
  EXPECT_NEAR(target.x, 250.0f + 20.0f * 75.0f, 0.5f);
}

}  // namespace
