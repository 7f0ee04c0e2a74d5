// The roles' own steps: civilians' waiting-point visits and their binding and
// release, the driver's states, the rescue dog's reach and states, the
// firefighter's own extinguishing, the gangster's candidates by behaviour and
// the busy heads, the animals' speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionnop.h"
#include "actions/eactionshoot.h"
#include "actions/eactionthrowmolotov.h"
#include "actions/eactionzombiebite.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"

namespace {

// The names of the prototypes the tests create their actors from. Those for civilians and
// firefighters are not in this list but are used the same way.
const char16_t* const kGangster = u"mod:Prototypes/Persons/Gangster/gangster.z4p";
const char16_t* const kPolice = u"mod:Prototypes/Persons/Police/policeman.z4p";
const char16_t* const kDog = u"mod:Prototypes/Persons/Animals/rescuedog.z4p";
const char16_t* const kSheep = u"mod:Prototypes/Persons/Animals/sheep.z4p";
const char16_t* const kPolarBear = u"mod:Prototypes/Persons/Animals/polarbear.z4p";
const char16_t* const kWolf = u"mod:Prototypes/Persons/Animals/wolf.z4p";
const char16_t* const kCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";
const char16_t* const kBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// Roles are tested by calling Think by hand, mostly one step at a time, and then looking at the
// action list, the aim and the role's own fields. Where a test wants an action to be over, it
// empties the list with ClearActions.
class RoleBehaviours : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // mission would start on a half-built scene.
    if (HasFatalFailure()) return;
    // The fixed seed makes random choices, such as the dog's legs, come out the same in each run.
    GameSRand(11);
    RunMission();
  }
  void TearDown() override {
    // The line of sight hook is static and the game mode outlives the test too, so both are put
    // back before the base class takes the scene down.
    PersonRoleGangster::mLineOfSight = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // The catchment is raised to the radius when it is smaller, so leaving it out gives a point
  // without an outer ring. A radius of 150 with 800 keeps 800, and a radius of 100 with 0 gives
  // 100. Rebuild comes last, after the values it works from.
  WaitingPoint* Point(int kind, const VisVector_cl& position, float radius, float catchment = 0.0f) {
    WaitingPoint* point = gScene->CreateWaitingPoint();
    point->mKind = kind;
    point->SetPosition(position);
    point->SetRadius(radius);
    point->SetCatchmentRadius(catchment > radius ? catchment : radius);
    point->Rebuild();
    return point;
  }
  // The behaviour is written straight into the role's field, so the next Think is the first to act
  // on it.
  EPerson* Civilian(int behaviour, const VisVector_cl& position) {
    EPerson* person = Person(kCivilian, position);
    static_cast<PersonRoleCivilian*>(person->GetRoleInfo())->mBehaviour = behaviour;
    return person;
  }
  // The cast is unchecked and holds only while the person has the civilian role.
  static PersonRoleCivilian* CivilianRole(EPerson* person) {
    return static_cast<PersonRoleCivilian*>(person->GetRoleInfo());
  }
  // An empty list gives an empty string, so tests compare with "" to say that the person was left
  // idle.
  static std::string Head(EGenericObject* object) {
    const EAction* head = object->GetActionList()->GetHead();
    return head != nullptr ? head->GetClassName() : "";
  }
};

// ---------------------------------------------------------------- waiting points

TEST_F(RoleBehaviours, ANormalCivilianTakesACivilWaitByItsProbability) {
  struct Case {
    const char* name;
    float probability;
    bool takes;
  };
  // Probabilities of 1 and 0 take chance out of the draw, so one Think settles each case.
  const Case cases[] = {{"probability 1 takes it", 1.0f, true}, {"probability 0 only remembers it", 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitingPoint* point = Point(WaitingPoint::kCivilWait, VisVector_cl(1000, 0, 0), 100.0f);
    point->SetProbability(c.probability);
    EPerson* walker = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(1000, 60, 0));
    PersonRoleCivilian* role = CivilianRole(walker);
    // The origin is put far away because a point stays remembered near it, as the next test shows.
    // The walker itself stands 60 from the centre, inside the radius of 100.
    role->mWaitingPointOrigin = VisVector_cl(-5000, 0, 0);
    EXPECT_TRUE(role->Think());
    // The point is remembered even when the draw refuses it, so a civilian standing there does not
    // draw again on each step.
    EXPECT_EQ(role->mWaitingPointID, point->mID);
    EXPECT_EQ(Head(walker), c.takes ? "EActionTurnTo" : "");
    EXPECT_EQ(walker->GetActionCount(), c.takes ? 2 : 0);
    if (c.takes) {
      // Taking the point moves the origin to where the walker stands now, which is what later
      // decides when the point may be forgotten.
      EXPECT_EQ(role->mWaitingPointOrigin, walker->mPosition);
      // Not taken again while remembered.
      walker->ClearActions();
      EXPECT_TRUE(role->Think());
      EXPECT_EQ(walker->GetActionCount(), 0);
    }
    // Walker and point go before the next case, so that its scan meets just its own point.
    gScene->RemoveActor(walker);
    gScene->RemoveActor(point);
  }
}

TEST_F(RoleBehaviours, AWaitingPointIsForgottenOnlyOutsideItAndAwayFromTheOrigin) {
  WaitingPoint* seat = Point(WaitingPoint::kSeating, VisVector_cl(0, 0, 0), 100.0f);
  // Outside the radius, but in a grid cell the point's box touches.
  EPerson* sitter = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(110, 0, 0));
  PersonRoleCivilian* role = CivilianRole(sitter);
  role->mWaitingPointID = seat->mID;
  // Forgetting needs two things, being outside the radius and being more than 50 from the origin.
  // At x 110 with the origin at 100 only the first holds. With the origin at 0 both do.
  role->mWaitingPointOrigin = VisVector_cl(100, 0, 0);
  seat->AddPerson(sitter);
  // Outside the radius but within 50 of where it stood: still remembered.
  role->Think();
  EXPECT_EQ(role->mWaitingPointID, seat->mID);
  EXPECT_EQ(seat->GetPersonCount(), 1);
  role->mWaitingPointOrigin = VisVector_cl(0, 0, 0);
  role->Think();
  EXPECT_EQ(role->mWaitingPointID, -1);
  // Forgetting has to take the person off the seat's list as well, or the seat would stay occupied
  // by someone who has left.
  EXPECT_EQ(seat->GetPersonCount(), 0);
}

TEST_F(RoleBehaviours, AnOccupiedSeatStopsTheScan) {
  EGenericObject* bench = Create(kBox, VisVector_cl(0, 0, 0));
  WaitingPoint* seat = Point(WaitingPoint::kSeating, VisVector_cl(0, 0, 0), 100.0f);
  seat->SetOwner(bench);
  WaitingPoint* wait = Point(WaitingPoint::kCivilWait, VisVector_cl(0, 0, 0), 100.0f);
  // The sitter is far away on purpose of the check: being on the seat's list makes it occupied,
  // not standing near it.
  EPerson* other = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(2000, 2000, 0));
  seat->AddPerson(other);
  EPerson* walker = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(20, 0, 0));
  PersonRoleCivilian* role = CivilianRole(walker);
  role->mWaitingPointOrigin = VisVector_cl(-5000, 0, 0);
  role->Think();
  // Depending on the grid's order the seat comes first and stops it, or the
  // civil wait is taken; never the seat.
  EXPECT_EQ(seat->GetPersonCount(), 1);
  // The order of points within the grid is not fixed, so both outcomes are accepted. If the seat
  // came first, the walker remembers it but gets nothing to do.
  if (role->mWaitingPointID == seat->mID) {
    EXPECT_EQ(walker->GetActionCount(), 0);
  } else {
    EXPECT_EQ(role->mWaitingPointID, wait->mID);
  }
  // A free seat is sat on: the person joins its list.
  seat->RemovePerson(other);
  role->mWaitingPointID = -1;
  role->mWaitingPointOrigin = VisVector_cl(-5000, 0, 0);
  // With the civil wait switched off and the memory reset, the seat is the one point left to
  // choose, so the outcome no longer depends on the order.
  wait->SetActive(false);
  walker->ClearActions();
  role->Think();
  EXPECT_EQ(role->mWaitingPointID, seat->mID);
  EXPECT_EQ(seat->GetPersonCount(), 1);
  EXPECT_EQ(walker->GetActionCount(), 7);
}

TEST_F(RoleBehaviours, BoundCiviliansAreReleasedWhenTheirPointIsSwitchedOffOrGoes) {
  struct Case {
    const char* name;
    int behaviour;
    int kind;
    bool destroy;
  };
  const Case cases[] = {{"gazer, point switched off", BEHAVIOUR_CIVILIAN_GAZER, WaitingPoint::kGazerLocation, false},
                        {"gazer, point removed", BEHAVIOUR_CIVILIAN_GAZER, WaitingPoint::kGazerLocation, true},
                        {"taxi user on its way, point switched off", BEHAVIOUR_CIVILIAN_TAXIUSER,
                         WaitingPoint::kTaxiStation, false},
                        {"taxi user on its way, point removed", BEHAVIOUR_CIVILIAN_TAXIUSER,
                         WaitingPoint::kTaxiStation, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The person stands 500 from the point, outside the radius of 150 but inside the catchment of
    // 800, so it is bound before it has arrived.
    WaitingPoint* point = Point(c.kind, VisVector_cl(3000, 0, 0), 150.0f, 800.0f);
    EPerson* person = Civilian(c.behaviour, VisVector_cl(3500, 0, 0));
    PersonRoleCivilian* role = CivilianRole(person);
    EXPECT_TRUE(role->Think());
    ASSERT_EQ(role->mWaitingPoint, point);
    EXPECT_EQ(role->mWaitingPointID, point->mID);
    // A gazer joins the point's list as soon as it is bound. A taxi user still on its way does not
    // count yet.
    EXPECT_EQ(point->GetPersonCount(), c.behaviour == BEHAVIOUR_CIVILIAN_GAZER ? 1 : 0);
    if (c.destroy)
      gScene->RemoveActor(point);
    else
      point->SetActive(false);
    // The role holds a plain pointer, so a point that is removed has to clear it. Otherwise the
    // Think below would follow it to a deleted object.
    EXPECT_EQ(role->mWaitingPoint, nullptr);
    EXPECT_EQ(role->mWaitingPointID, -1);
    EXPECT_FALSE(role->mAtWaitingPoint);
    // The next steps find nothing left to point at.
    person->ClearActions();
    role->Think();
    gScene->RemoveActor(person);
    // A point that the case removed is gone already and must not be removed a second time.
    if (!c.destroy) gScene->RemoveActor(point);
  }
}

TEST_F(RoleBehaviours, AGazerUnboundResumesItsStandardPath) {
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"stroll"));
  road->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  road->mPoints.AddPoint(VisVector_cl(2000, 0, 0));
  // The lanes are worked out from the points, so this comes after both have been added.
  road->UpdateLanes();
  WaitingPoint* point = Point(WaitingPoint::kGazerLocation, VisVector_cl(500, 500, 0), 150.0f, 800.0f);
  EPerson* gazer = Civilian(BEHAVIOUR_CIVILIAN_GAZER, VisVector_cl(500, 600, 0));
  // The path is kept by name. Unbinding looks it up, which is why the name here has to match the
  // one given to the road.
  gazer->mStandardPath = BLWString(u"stroll");
  PersonRoleCivilian* role = CivilianRole(gazer);
  role->SetWaitingPoint(point);
  EXPECT_EQ(gazer->GetCurrentPath(), nullptr);
  role->SetWaitingPoint(nullptr);
  EXPECT_EQ(gazer->GetCurrentPath(), road);
  // A gazer a script sends along a path drops its point at once.
  role->SetWaitingPoint(point);
  // Putting the gazer on the point's list lets the check below see that the release in Think takes
  // it off again.
  point->AddPerson(gazer);
  role->Think();
  EXPECT_EQ(role->mWaitingPoint, nullptr);
  EXPECT_EQ(point->GetPersonCount(), 0);
  EXPECT_EQ(gazer->GetCurrentPath(), nullptr);
}

TEST_F(RoleBehaviours, ATaxiUserInASmokingCarLeavesItAndBecomesNormal) {
  EGenericObject* object = Create(kCar, VisVector_cl(0, 0, 0));
  ASSERT_NE(object, nullptr);
  EVehicle* car = static_cast<EVehicle*>(object);
  EPerson* rider = Civilian(BEHAVIOUR_CIVILIAN_TAXIUSER, VisVector_cl(0, 0, 0));
  // Writing the car's ID seats the rider at once, without the actions of getting in.
  rider->mEnteredCarID = car->mID;
  car->mSmoking = true;
  CivilianRole(rider)->Think();
  // Changing the behaviour as well as leaving keeps the rider from being handled as a taxi user on
  // the next step.
  EXPECT_EQ(CivilianRole(rider)->mBehaviour, BEHAVIOUR_CIVILIAN_NORMAL);
  EXPECT_EQ(Head(rider), "EActionLeaveCar");
}

TEST_F(RoleBehaviours, TheDriversStatesAgainstItsCar) {
  EGenericObject* object = Create(kCar, VisVector_cl(0, 0, 0));
  ASSERT_NE(object, nullptr);
  EVehicle* car = static_cast<EVehicle*>(object);
  EStoppingPoint* stop = gScene->CreateStoppingPoint();
  EPath* walk = gScene->CreatePath();
  walk->mPoints.AddPoint(VisVector_cl(0, 300, 0));
  walk->mPoints.AddPoint(VisVector_cl(0, 900, 0));
  walk->UpdateLanes();
  stop->mPathId = walk->mID;
  EPerson* driver = Civilian(BEHAVIOUR_CIVILIAN_DRIVER, VisVector_cl(300, 0, 0));
  PersonRoleCivilian* role = CivilianRole(driver);
  // The driver is tied to its car by hand, and the stop it will use leads to the walk through the
  // path ID set above.
  role->mDriverVehicle = car;
  // A row first changes the world through its function, then runs one Think and names the state
  // expected after it. The state carries over from row to row, so their order matters.
  struct Step {
    const char* name;
    void (*before)(EPerson*, EVehicle*, EStoppingPoint*);
    int state;
  };
  // ClearActions stands for a wait or a walk that has ended, since the driver goes on from those
  // states when its list is empty. The row "still waiting" leaves the list alone and stays in
  // state 1.
  const Step steps[] = {
      {"no stopping point: stays 0", [](EPerson*, EVehicle*, EStoppingPoint*) {}, 0},
      {"the car halted: waits", [](EPerson*, EVehicle* c, EStoppingPoint* s) { c->SetCurrentStoppingPoint(s); }, 1},
      {"still waiting", [](EPerson*, EVehicle*, EStoppingPoint*) {}, 1},
      {"the wait over", [](EPerson* p, EVehicle*, EStoppingPoint*) { p->ClearActions(); }, 2},
      {"walks the stop's path", [](EPerson*, EVehicle*, EStoppingPoint*) {}, 3},
      {"back to the car", [](EPerson* p, EVehicle*, EStoppingPoint*) { p->ClearActions(); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.before(driver, car, stop);
    role->Think();
    EXPECT_EQ(role->mBehaviourState, s.state);
  }
  EXPECT_EQ(role->mDriverPath, walk);
  // State 4 waits for the seat; a wrecked car stops everything.
  role->mBehaviourState = 4;
  role->Think();
  EXPECT_EQ(role->mBehaviourState, 4);
  // State 4 ends when the driver's entered car is the one it belongs to, and then the round starts
  // again at 0.
  driver->mEnteredCarID = car->mID;
  role->Think();
  EXPECT_EQ(role->mBehaviourState, 0);
  // In the table above, state 2 went on to 3 in one step. With the car destroyed it stays at 2.
  role->mBehaviourState = 2;
  car->mDestroyed = true;
  role->Think();
  EXPECT_EQ(role->mBehaviourState, 2);
}

// ---------------------------------------------------------------- the rescue dog

TEST_F(RoleBehaviours, TheDogsReachCountsTheHeightTwice) {
  struct Case {
    const char* name;
    float height;
    bool found;
  };
  // 350 away on the ground: about 783 with 350 up, about 1059 with 500 up.
  const Case cases[] = {{"783 away", 350.0f, true}, {"1059 away", 500.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* dog = Person(kDog, VisVector_cl(0, 0, 0));
    ASSERT_TRUE(dog->IsRescueDog());
    dog->SetRole(ROLE_SQUAD, false);
    // The role is fetched after SetRole, so that the cast meets the squad role and not the one the
    // prototype brought.
    auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
    EPerson* victim = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(350, 0, c.height));
    victim->mState = EPerson::PERSONSTATE_INJURED;
    victim->SetPosition(VisVector_cl(350, 0, c.height));
    // DogSearch returns the dog's next state, 4 for approaching a find and 3 for searching on, and
    // queues the way there itself.
    EXPECT_EQ(role->DogSearch(), c.found ? 4 : 3);
    EXPECT_EQ(role->mDogTargetID, c.found ? victim->mID : -1);
    EXPECT_EQ(dog->GetActionCount(), c.found ? 5 : 0);
    if (c.found) {
      EXPECT_EQ(Head(dog), "EActionWait");
    }
    gScene->RemoveActor(dog);
    gScene->RemoveActor(victim);
  }
}

TEST_F(RoleBehaviours, TheDogSearchesApproachesFindsAndBarks) {
  EPerson* dog = Person(kDog, VisVector_cl(0, 0, 0));
  dog->SetRole(ROLE_SQUAD, false);
  auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
  EPerson* victim = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(120, 0, 0));
  victim->mState = EPerson::PERSONSTATE_INJURED;
  victim->mFlags |= OF_HIDDEN;
  // The dog starts out searching, and from here each Think moves it on by at most one state.
  role->mDogState = 3;
  role->Think();
  EXPECT_EQ(role->mDogState, 4);
  // Emptying the list stands for the approach having ended, which lets the next Think go on to
  // state 5.
  dog->ClearActions();
  role->Think();
  EXPECT_EQ(role->mDogState, 5);
  role->Think();
  EXPECT_EQ(role->mDogState, 6);
  // Entering state 6 is the find itself: the victim is marked and loses its hidden flag, so it
  // becomes visible.
  EXPECT_TRUE(victim->mFoundByDog);
  EXPECT_EQ(victim->mFlags & OF_HIDDEN, 0);
  // Barks at once, then every 5 s (100 steps).
  role->Think();
  EXPECT_FLOAT_EQ(role->mBarkTimer, 5.0f);
  // These 99 steps take 4.95 s off the timer and leave about 0.05. The step after them uses that
  // up, barks and sets the timer to 5 again.
  for (int i = 0; i < 99; ++i) role->Think();
  EXPECT_GT(role->mBarkTimer, 0.0f);
  role->Think();
  // The tolerance allows for the rounding of a hundred small subtractions.
  EXPECT_NEAR(role->mBarkTimer, 5.0f, 0.01f);
  // A find is not found again; the dog goes back to searching when it leaves.
  victim->SetPosition(VisVector_cl(5000, 0, 0));
  role->Think();
  EXPECT_EQ(role->mDogState, 3);
  dog->ClearActions();
  EXPECT_EQ(role->DogSearch(), 3);
  // Leashed, the state is 2.
  dog->mArrested = true;
  // For a dog, mArrested is the leash, and it takes precedence over the searching state it was in.
  role->Think();
  EXPECT_EQ(role->mDogState, 2);
}

TEST_F(RoleBehaviours, TheDogsLegsStayInsideTheAreaAndEndInAWaitWhenNoneFits) {
  EPerson* dog = Person(kDog, VisVector_cl(0, 0, 0));
  dog->SetRole(ROLE_SQUAD, false);
  auto* role = static_cast<PersonRoleSquad*>(dog->GetRoleInfo());
  // The legs are drawn at random, so twenty rounds try different ones. In each the list must hold
  // something, so the dog is not left idle even if no leg fits.
  for (int i = 0; i < 20; ++i) {
    dog->ClearActions();
    role->DogWander();
    ASSERT_GE(dog->GetActionCount(), 1);
    EXPECT_EQ(Head(dog), "EActionWait");
  }
}

// ---------------------------------------------------------------- own extinguishing

TEST_F(RoleBehaviours, AFirefighterPutsOutFiresWithinItsReach) {
  struct Case {
    const char* name;
    bool extinguisher;
    float distance;
    bool attacks;
  };
  // The reach counts to the object's target point, about 95 short of its
  // position here.
  const Case cases[] = {{"extinguisher, 250", true, 250.0f, true},
                        {"extinguisher, 400", true, 400.0f, false},
                        {"hose reach, 740", false, 740.0f, true},
                        {"hose reach, 850", false, 850.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EGenericObject* box = Create(kBox, VisVector_cl(c.distance, 0, 0));
    ASSERT_NE(box, nullptr);
    // The fire below is the box's first fire child, so a prototype without one has to stop the
    // test here.
    ASSERT_GT(box->mFireChildren.GetCount(), 0);
    EFireObject* fire = box->mFireChildren[0];
    // Both flags are set by hand so that the box burns from the start, and IsBurning confirms it
    // before the firefighter is created.
    fire->mActive = true;
    fire->mBurning = true;
    ASSERT_TRUE(box->IsBurning());
    EPerson* fighter = Person(kFirefighter, VisVector_cl(0, 0, 0));
    // Empty hands give the longer reach, that of the hose, while the extinguisher in hand shortens
    // it.
    fighter->mEquipment = c.extinguisher ? EQUIP_FIRE_EXTINGUISHER : EQUIP_NONE;
    auto* role = static_cast<PersonRoleSquad*>(fighter->GetRoleInfo());
    role->AutoExtinguish();
    EXPECT_EQ(Head(fighter), c.attacks ? "EActionExtinguish" : "");
    fire->mBurning = false;
    gScene->RemoveActor(fighter);
    gScene->RemoveActor(box);
  }
}

// ---------------------------------------------------------------- gangsters

TEST_F(RoleBehaviours, TheGangstersCandidatesByBehaviour) {
  // Replacing the line of sight with one that is always clear leaves behaviour, distance and the
  // sight cone to decide. TearDown removes it again.
  PersonRoleGangster::mLineOfSight = [](EPerson*, EGenericObject*) { return true; };
  // Inside this test kCivilian is the enum value and hides the prototype name spelled the same, so
  // civilians are made through Civilian.
  enum Target { kSquad, kCivilian, kAnimal, kFar, kBehind };
  struct Case {
    int behaviour;
    Target target;
    bool shot;
  };
  // The reach is 18 x 50 - 10 = 890; the sight cone 90 degrees ahead (+x).
  const Case cases[] = {
      {BEHAVIOUR_GANGSTER_ATTACKALL, kSquad, true},       {BEHAVIOUR_GANGSTER_ATTACKALL, kCivilian, true},
      {BEHAVIOUR_GANGSTER_ATTACKALL, kAnimal, false},     {BEHAVIOUR_GANGSTER_ATTACKSQUAD, kSquad, true},
      {BEHAVIOUR_GANGSTER_ATTACKSQUAD, kCivilian, false}, {BEHAVIOUR_GANGSTER_ATTACKSQUAD, kAnimal, false},
      {BEHAVIOUR_GANGSTER_ATTACKSQUAD, kFar, false},      {BEHAVIOUR_GANGSTER_ATTACKSQUAD, kBehind, false},
      {BEHAVIOUR_GANGSTER_GUARDPASSAGE, kSquad, true},    {BEHAVIOUR_GANGSTER_GUARDPASSAGE, kCivilian, false},
      {BEHAVIOUR_GANGSTER_ATTACKSQUAD_SMART, kSquad, true}, {BEHAVIOUR_GANGSTER_ATTACKTARGET, kSquad, false},
      {BEHAVIOUR_GANGSTER_ATTACKPERSONS, kCivilian, true}, {BEHAVIOUR_GANGSTER_ATTACKPERSONS, kAnimal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "behaviour " << c.behaviour << " target " << c.target);
    EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
    gangster->SetRole(ROLE_GANGSTER, false);
    auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
    role->SetBehaviour(c.behaviour);
    role->mSightAngle = 90.0f;
    // The two tests about the civilians' fear further down leave this flag as the role sets it.
    role->mCivilsFleeing = false;
    gangster->mEquipment = EQUIP_PISTOL;
    // A distance of 890 is the reach itself and still counts, while 891 is one too far. The target
    // behind stands well within reach at 300, so only the cone can rule it out.
    const VisVector_cl at = c.target == kFar ? VisVector_cl(891, 0, 0)
                            : c.target == kBehind ? VisVector_cl(-300, 0, 0)
                                                   : VisVector_cl(890, 0, 0);
    EPerson* target = c.target == kAnimal     ? Person(kSheep, at)
                      : c.target == kCivilian ? Civilian(BEHAVIOUR_CIVILIAN_NORMAL, at)
                                              : Person(kPolice, at);
    // The position is set once more after creation, because a single unit decides between in reach
    // and out of reach.
    target->SetPosition(at);
    if (c.target != kAnimal && c.target != kCivilian) target->SetRole(ROLE_SQUAD, false);
    // The choice is asked for directly first. Think then has to come to the same one and turn it
    // into a shot and an aim.
    EXPECT_EQ(role->FindCombatTarget(), c.shot ? target : nullptr);
    role->Think();
    EXPECT_EQ(Head(gangster), c.shot ? "EActionShoot" : "") << gangster->GetActionCount();
    EXPECT_EQ(gangster->mAimTargetID, c.shot ? target->mID : -1);
    // Both leave before the next case, so each gangster has one possible target in the scene.
    gScene->RemoveActor(gangster);
    gScene->RemoveActor(target);
  }
}

TEST_F(RoleBehaviours, ThePrimaryTargetWinsAndAnUnarmedGangsterDrawsFirst) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->mCivilsFleeing = false;
  EPerson* near = Person(kPolice, VisVector_cl(100, 0, 0));
  near->SetRole(ROLE_SQUAD, false);
  EPerson* far = Person(kPolice, VisVector_cl(800, 0, 0));
  far->SetRole(ROLE_SQUAD, false);
  // Without a primary target the nearer policeman is chosen, at 100 rather than 800. With one set,
  // distance no longer counts.
  EXPECT_EQ(role->FindCombatTarget(), near);
  role->mPrimaryTargetID = far->mID;
  EXPECT_EQ(role->FindCombatTarget(), far);
  // With empty hands the shot has to wait. The gangster equips a weapon first, and the cooldown of
  // 4 holds back the shot that follows.
  gangster->mEquipment = EQUIP_NONE;
  role->Think();
  EXPECT_EQ(Head(gangster), "EActionEquipWeapon");
  EXPECT_FLOAT_EQ(role->mShotCooldown, 4.0f);
  // A psychologist is spared unless the gangster was told otherwise.
  role->mPrimaryTargetID = -1;
  // With the other policeman gone, sparing the negotiator leaves no target, so the result is null
  // and not merely someone else.
  gScene->RemoveActor(far);
  near->AssignCommand(BLString("Negotiate"), true);
  // The checks inside depend on the policeman having taken the command. If it did not, they are
  // passed over without a failure.
  if (near->HasCommand(BLString("Negotiate"))) {
    EXPECT_EQ(role->FindCombatTarget(), nullptr);
    role->mShootAtPsychologist = true;
    EXPECT_EQ(role->FindCombatTarget(), near);
  }
}

TEST_F(RoleBehaviours, BusyHeadsKeepTheCurrentAction) {
  struct Case {
    const char* name;
    int behaviour;
    // The entries are lambdas without captures, which is what lets them be stored as plain
    // function pointers.
    void (*queue)(EPerson*);
    bool kept;
  };
  // The same action can be kept or replaced, depending on the behaviour: a turn holds for
  // ATTACKSQUAD but not for ATTACKALL, a wait for the stone thrower but not for the fist fighter.
  // A NOP is told apart by its name.
  const Case cases[] = {
      {"fist fight NOP", BEHAVIOUR_GANGSTER_ATTACKSQUAD,
       [](EPerson* g) { g->PushActionNOP(ACTION_NEWLIST, "FistFight"); }, true},
      {"another NOP", BEHAVIOUR_GANGSTER_ATTACKSQUAD, [](EPerson* g) { g->PushActionNOP(ACTION_NEWLIST, "try_path"); },
       false},
      {"a turn for ATTACKSQUAD", BEHAVIOUR_GANGSTER_ATTACKSQUAD,
       [](EPerson* g) { g->PushActionTurnTo(ACTION_NEWLIST, 0.0f, 500.0f, 0.0f); }, true},
      {"a turn for ATTACKALL", BEHAVIOUR_GANGSTER_ATTACKALL,
       [](EPerson* g) { g->PushActionTurnTo(ACTION_NEWLIST, 0.0f, 500.0f, 0.0f); }, false},
      {"a wait for the stone thrower", BEHAVIOUR_GANGSTER_THROWSTONES,
       [](EPerson* g) { g->PushActionWait(ACTION_NEWLIST, 5.0f); }, true},
      {"a wait for the fist fighter", BEHAVIOUR_GANGSTER_FISTFIGHT,
       [](EPerson* g) { g->PushActionWait(ACTION_NEWLIST, 5.0f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
    gangster->SetRole(ROLE_GANGSTER, false);
    auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
    role->SetBehaviour(c.behaviour);
    role->mCivilsFleeing = false;
    gangster->mEquipment = EQUIP_PISTOL;
    // A policeman at 200 gives the gangster a reason to act, so a kept action is kept because of
    // the head and not for lack of a target.
    EPerson* police = Person(kPolice, VisVector_cl(200, 0, 0));
    police->SetRole(ROLE_SQUAD, false);
    c.queue(gangster);
    ASSERT_EQ(gangster->GetActionCount(), 1);
    const EAction* before = gangster->GetActionList()->GetHead();
    role->Think();
    // Comparing the pointers shows whether the queued action itself is still at the head, which
    // its class name alone would not.
    EXPECT_EQ(gangster->GetActionList()->GetHead() == before, c.kept);
    gScene->RemoveActor(gangster);
    gScene->RemoveActor(police);
  }
}

TEST_F(RoleBehaviours, AStoneThrowerHurtsEveryTargetAndKeepsTheLastThrow) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_THROWSTONES);
  role->mCivilsFleeing = false;
  EPerson* squad[3];
  for (int i = 0; i < 3; ++i) {
    // The three stand at x 200, 300 and 400, so one Think has several targets within its reach.
    squad[i] = Person(kPolice, VisVector_cl(200.0f + 100.0f * float(i), 50, 0));
    squad[i]->SetRole(ROLE_SQUAD, false);
  }
  EXPECT_TRUE(role->Think());
  // The damage of 10 is done by Think itself, as no action has been updated yet. The list then
  // holds the actions of one throw, the last one.
  for (EPerson* p : squad) EXPECT_FLOAT_EQ(p->mHealth, p->mMaxHealth - 10.0f);
  EXPECT_EQ(gangster->GetActionCount(), 3);
}

TEST_F(RoleBehaviours, AFistFighterBesideAPolicemanKeepsItsFightAndHurtsHim) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_FISTFIGHT);
  role->mCivilsFleeing = false;
  EPerson* police = Person(kPolice, VisVector_cl(30, 0, 0));
  police->SetRole(ROLE_SQUAD, false);
  police->mResistance[INJUREREASON_ENERGY] = 0.0f;  // fists hurt only below four
  gangster->Update();
  EXPECT_EQ(Head(gangster), "EActionFightPerson");
  EXPECT_EQ(gangster->mAimTargetID, police->mID);
  // This pointer is the reference for the loop below, where a fight started afresh on each step
  // would not get as far as a punch.
  const EAction* fight = gangster->GetActionList()->GetHead();
  // Ten seconds of steps: the same fight goes on and the punches land.
  for (int step = 0; step < 100 && police->mHealth >= police->mMaxHealth; ++step) {
    gangster->Update();
    // The action list is driven by hand next to the person's own Update, and the policeman is
    // updated too, so that he takes in what hit him.
    gangster->GetActionList()->Update();
    police->Update();
    // The fight has to be the same one only until the first hit. What follows it is left open.
    if (police->mHealth >= police->mMaxHealth) {
      EXPECT_EQ(gangster->GetActionList()->GetHead(), fight) << step;
    }
  }
  EXPECT_LT(police->mHealth, police->mMaxHealth);
}

TEST_F(RoleBehaviours, TheHostageGuardWarnsOnceInItsLife) {
  // The counter is static because a lambda without captures can reach nothing local otherwise. It
  // is set to zero separately so that a repeated run starts afresh.
  static int warnings = 0;
  warnings = 0;
  GetSceneLink().missionGangsterWarning = [](EGenericObject*) { ++warnings; };
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_GUARDHOSTAGE);
  role->mCivilsFleeing = false;
  gangster->mEquipment = EQUIP_PISTOL;
  // The guard needs someone to guard, so a hostage stands 50 away. No pointer is kept, as the test
  // does not look at him again.
  Civilian(BEHAVIOUR_CIVILIAN_HOSTAGE, VisVector_cl(50, 0, 0));
  // The band lies between the reach (890) and the warning range (1000).
  EPerson* police = Person(kPolice, VisVector_cl(950, 0, 0));
  police->SetRole(ROLE_SQUAD, false);
  // The warning is tested with a policeman, so a prototype with another squad behaviour has to
  // stop the test here.
  ASSERT_EQ(police->GetBehaviour(), BEHAVIOUR_SQUAD_POLICE);
  // The policeman enters the band three times, at 950, 950 and 960, and is far away in between. A
  // warning for each entry would count 3.
  const VisVector_cl places[] = {{950, 0, 0}, {3000, 0, 0}, {950, 0, 0}, {3000, 0, 0}, {960, 0, 0}};
  for (const VisVector_cl& at : places) {
    police->SetPosition(at);
    // Emptying the list keeps an action from the place before from holding up this step.
    gangster->ClearActions();
    role->Think();
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(role->mWarningSent);
  // The hook outlives the test, so it is cleared to keep later tests from calling this lambda.
  GetSceneLink().missionGangsterWarning = nullptr;
}

TEST_F(RoleBehaviours, ShootingAllHostagesShootsEachWithinReachWithThePower) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_GUARDHOSTAGE);
  role->mCivilsFleeing = false;
  // Empty hands make the equipping of a weapon part of the expected list.
  gangster->mEquipment = EQUIP_NONE;
  EPerson* near = Civilian(BEHAVIOUR_CIVILIAN_HOSTAGE, VisVector_cl(100, 0, 0));
  // At 880 this hostage is just within the reach of 890, and he stands at a right angle to the +x
  // direction, so not only those straight ahead are shot.
  EPerson* edge = Civilian(BEHAVIOUR_CIVILIAN_HOSTAGE, VisVector_cl(0, 880, 0));
  Civilian(BEHAVIOUR_CIVILIAN_HOSTAGE, VisVector_cl(895, 0, 0));  // beyond the reach of 890
  Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(200, 0, 0));   // no hostage
  role->ShootAllHostages(5000.0f);
  std::vector<std::string> kinds;
  std::vector<int> targets;
  for (auto* n = gangster->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next) {
    kinds.push_back(n->value->GetClassName());
    if (auto* shot = dynamic_cast<EActionShoot*>(n->value)) {
      EXPECT_FLOAT_EQ(shot->mPower, 5000.0f);
      // The shot's target is read through GetInfo, where it is the first parameter.
      ActionCallback info;
      shot->GetInfo(&info);
      targets.push_back(info.Parameters[0].iValue);
    }
  }
  // The weapon is drawn once at the front, and then a shot and a wait follow for each of the two
  // hostages.
  EXPECT_EQ(kinds, (std::vector<std::string>{"EActionEquipWeapon", "EActionShoot", "EActionWait", "EActionShoot",
                                             "EActionWait"}));
  // The order in which the hostages are shot is not fixed, so both lists are sorted before they
  // are compared.
  std::sort(targets.begin(), targets.end());
  std::vector<int> expected{near->mID, edge->mID};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(targets, expected);
  EXPECT_TRUE(gangster->mAimTargetID == near->mID || gangster->mAimTargetID == edge->mID);
  // Without a hostage in reach nothing is aimed at.
  gangster->ClearActions();
  // With a pistol in hand there is no weapon to draw, so an empty list really means that nothing
  // was done.
  gangster->mEquipment = EQUIP_PISTOL;
  for (EPerson* hostage : {near, edge}) gScene->RemoveActor(hostage);
  role->ShootAllHostages(5000.0f);
  EXPECT_EQ(gangster->GetActionCount(), 0);
  // The aim goes back to -1 and does not keep the ID of a hostage who has left the scene.
  EXPECT_EQ(gangster->mAimTargetID, -1);
}

TEST_F(RoleBehaviours, AMolotovThrowerAimsAtTheVehicleAndFollowsIt) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_THROWMOLOTOV);
  role->mCivilsFleeing = false;
  EGenericObject* car = Create(u"mod:Prototypes/Vehicles/Police/police.z4p", VisVector_cl(400, 0, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(role->Think());
  EXPECT_EQ(gangster->mAimTargetID, car->mID);
  EActionThrowMolotov* throwing = nullptr;
  // The throw need not stand at the head, since the gangster turns first. The walk therefore goes
  // through the list and keeps the first throw it finds.
  for (auto* n = gangster->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
    if (throwing == nullptr) throwing = dynamic_cast<EActionThrowMolotov*>(n->value);
  ASSERT_NE(throwing, nullptr);
  EXPECT_FLOAT_EQ(throwing->mPower, 4000.0f);
  // The car drives on while the gangster turns and winds up: the bottle goes where it is now.
  car->SetPosition(VisVector_cl(500, 150, 0));
  // Update takes the car's place anew, so the target point moves from 400 along x to (500, 150).
  // Its height is not compared.
  throwing->Update();
  EXPECT_FLOAT_EQ(throwing->mTargetPoint.x, car->mPosition.x);
  EXPECT_FLOAT_EQ(throwing->mTargetPoint.y, car->mPosition.y);
}

TEST_F(RoleBehaviours, CiviliansFearGangstersByDistanceButNotDisguisedOnes) {
  struct Case {
    int behaviour;
    bool frightened;
  };
  const Case cases[] = {{BEHAVIOUR_GANGSTER_ATTACKSQUAD, true}, {BEHAVIOUR_GANGSTER_CIVILARMED, false},
                        {BEHAVIOUR_GANGSTER_CIVILUNARMED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
    gangster->SetRole(ROLE_GANGSTER, false);
    auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
    role->SetBehaviour(c.behaviour);
    EPerson* civilian = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(750, 0, 0));
    EPerson* hostage = Civilian(BEHAVIOUR_CIVILIAN_HOSTAGE, VisVector_cl(-750, 0, 0));
    // Energies received earlier are cleared, so what is found afterwards came from this one Think.
    civilian->ClearReceivedEnergies();
    role->Think();
    // Fear arrives as received energy of kind 11. Civilian and hostage stand equally far away, at
    // 750 on either side, so the hostage is left out for his behaviour and not for his distance.
    EXPECT_EQ(civilian->HasReceivedEnergyOfKind(11), c.frightened);
    EXPECT_FALSE(hostage->HasReceivedEnergyOfKind(11));
    gScene->RemoveActor(gangster);
    gScene->RemoveActor(civilian);
    gScene->RemoveActor(hostage);
  }
}

// The fear follows the roles and places of now: a squad member made a
// civilian beside the gangster is frightened, made a squad member again is
// not; a civilian who walked in from far is, and not once he walked out.
TEST_F(RoleBehaviours, TheFearReachesWhoIsACivilianNearTheGangsterNow) {
  EPerson* gangster = Person(kGangster, VisVector_cl(0, 0, 0));
  gangster->SetRole(ROLE_GANGSTER, false);
  auto* role = static_cast<PersonRoleGangster*>(gangster->GetRoleInfo());
  role->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  EPerson* changing = Person(kPolice, VisVector_cl(600, 0, 0));
  changing->SetRole(ROLE_SQUAD, false);
  EPerson* walker = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(9000, 9000, 0));
  // The same two people go through the four stages, so a list of civilians kept from an earlier
  // stage would give a wrong answer in a later one.
  struct Stage {
    int role;
    VisVector_cl walkerAt;
    bool changingFrightened, walkerFrightened;
  };
  const Stage stages[] = {{ROLE_SQUAD, VisVector_cl(9000, 9000, 0), false, false},
                          {ROLE_CIVILIAN, VisVector_cl(9000, 9000, 0), true, false},
                          {ROLE_SQUAD, VisVector_cl(0, -600, 0), false, true},
                          {ROLE_SQUAD, VisVector_cl(-9000, -9000, 0), false, false}};
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.role * 100 + int(stage.walkerAt.x));
    // Role and place are changed first and the energies cleared after, so that Think alone
    // accounts for what is checked.
    changing->SetRole(stage.role, false);
    walker->SetPosition(stage.walkerAt);
    changing->ClearReceivedEnergies();
    walker->ClearReceivedEnergies();
    role->Think();
    EXPECT_EQ(changing->HasReceivedEnergyOfKind(11), stage.changingFrightened);
    EXPECT_EQ(walker->HasReceivedEnergyOfKind(11), stage.walkerFrightened);
  }
  for (EPerson* p : {gangster, changing, walker}) gScene->RemoveActor(p);
}

// ---------------------------------------------------------------- animals

TEST_F(RoleBehaviours, AnimalSpeedsBySpecies) {
  struct Case {
    int behaviour;
    float speed;
  };
  const Case cases[] = {{BEHAVIOUR_ANIMAL_CAT, 1.4f},  {BEHAVIOUR_ANIMAL_COW, 1.7f},     {BEHAVIOUR_ANIMAL_WOLF, 2.5f},
                        {BEHAVIOUR_ANIMAL_HORSE, 3.0f}, {BEHAVIOUR_ANIMAL_SEAGULL, 2.8f},
                        {BEHAVIOUR_ANIMAL_ATTACKINGWOLF, 6.0f}, {BEHAVIOUR_ANIMAL_PIGEON, 1.0f},
                        {BEHAVIOUR_ANIMAL_DOG, 2.6f},   {BEHAVIOUR_ANIMAL_SHEEP, 2.0f}};
  // One sheep serves for the whole table, because GetSpeed goes by the behaviour at the moment of
  // the call and not by the prototype.
  EPerson* sheep = Person(kSheep, VisVector_cl(0, 0, 0));
  auto* role = static_cast<PersonRoleAnimal*>(sheep->GetRoleInfo());
  ASSERT_EQ(sheep->GetRole(), ROLE_ANIMAL);
  for (const Case& c : cases) {
    role->mBehaviour = c.behaviour;
    EXPECT_FLOAT_EQ(role->GetSpeed(), c.speed) << c.behaviour;
  }
}

TEST_F(RoleBehaviours, AWolfGoesForTheSheepOnly) {
  // The wolf is made from the sheep's prototype. Only the behaviour set below makes it hunt.
  EPerson* wolf = Person(kSheep, VisVector_cl(0, 0, 0));
  auto* role = static_cast<PersonRoleAnimal*>(wolf->GetRoleInfo());
  role->mBehaviour = BEHAVIOUR_ANIMAL_WOLF;
  // The civilian stands nearer than the sheep will, at 100 against 200, so he is passed over for
  // what he is and not for his distance.
  Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(100, 0, 0));
  role->Think();
  EXPECT_NE(Head(wolf), "EActionMove");
  EXPECT_EQ(role->mTargetID, -1);
  wolf->ClearActions();
  EPerson* sheep = Person(kSheep, VisVector_cl(200, 0, 0));
  static_cast<PersonRoleAnimal*>(sheep->GetRoleInfo())->mBehaviour = BEHAVIOUR_ANIMAL_SHEEP;
  role->Think();
  EXPECT_EQ(role->mTargetID, sheep->mID);
  EXPECT_EQ(wolf->GetActionCount() >= 2, true);
}

// ---------------------------------------------------------------- zombies and hunting animals

TEST_F(RoleBehaviours, AZombieGoesForACivilianAndItsBiteTurnsHimAfterFiveSeconds) {
  EPerson* zombie = Civilian(BEHAVIOUR_CIVILIAN_ZOMBIE, VisVector_cl(0, 0, 0));
  // The firefighter stays nearer than the later victim, 40 against 60, and has to be ignored both
  // times.
  EPerson* squad = Person(kFirefighter, VisVector_cl(40, 0, 0));
  // Only a squad member near: no victim.
  EXPECT_TRUE(CivilianRole(zombie)->Think());
  EXPECT_EQ(zombie->GetActionCount(), 0);
  EPerson* victim = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(60, 0, 0));
  EXPECT_TRUE(CivilianRole(zombie)->Think());
  // For a zombie, mBehaviourState holds the ID of its victim and not a numbered state.
  EXPECT_EQ(CivilianRole(zombie)->mBehaviourState, victim->mID);
  EXPECT_EQ(Head(zombie), "EActionFindPath");
  EXPECT_TRUE(zombie->HasAction("EActionZombieBite"));

  // The bite: the victim turns, is held, and becomes a zombie after 5 s.
  zombie->ClearActions();
  // The bite is queued alone and then updated directly, so the count of updates below is the
  // bite's own.
  EActionZombieBite* bite = zombie->PushActionZombieBite(ACTION_NEWLIST, victim);
  ASSERT_NE(bite, nullptr);
  int updates = 1;
  int result = bite->Update();
  EXPECT_EQ(Head(victim), "EActionTurnTo");
  while (result == EAction::kRunning && updates < 1000) {
    // The victim has to stay a civilian for as long as the bite is still running.
    EXPECT_FALSE(victim->IsZombie()) << updates;
    result = bite->Update();
    ++updates;
  }
  EXPECT_EQ(result, EAction::kFinished);
  // The first step starts the bite; 5 s of 0.05 s steps later the victim turns.
  EXPECT_GE(updates, 101);
  // 5 s in steps of 0.05 s are 100 updates, and the first one adds one more: 101. One further step
  // is allowed for rounding in the timer.
  EXPECT_LE(updates, 102);
  EXPECT_TRUE(victim->IsZombie());
  EXPECT_EQ(victim->GetBehaviour(), BEHAVIOUR_CIVILIAN_ZOMBIE);
  EXPECT_EQ(victim->mFirstAttackerID, zombie->mID);
  EXPECT_FALSE(squad->IsZombie());
}

TEST_F(RoleBehaviours, AZombiesBiteEndsAtOnceOnWhomItCannotTurn) {
  struct Case {
    const char* name;
    const char16_t* prototype;
    float distance;
    // The value -1 marks a victim who is no civilian, which keeps the cast to the civilian role
    // below from being made on a squad member.
    int behaviour;  // of a civilian victim
  };
  const Case cases[] = {{"out of reach", kCivilian, 150.0f, BEHAVIOUR_CIVILIAN_NORMAL},
                        {"a squad member", kFirefighter, 50.0f, -1},
                        {"already a zombie", kCivilian, 50.0f, BEHAVIOUR_CIVILIAN_ZOMBIE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* zombie = Civilian(BEHAVIOUR_CIVILIAN_ZOMBIE, VisVector_cl(5000, 0, 0));
    EPerson* victim = Person(c.prototype, VisVector_cl(5000 + c.distance, 0, 0));
    if (c.behaviour >= 0) CivilianRole(victim)->mBehaviour = c.behaviour;
    const int roleBefore = victim->GetRole();
    EActionZombieBite* bite = zombie->PushActionZombieBite(ACTION_NEWLIST, victim);
    ASSERT_NE(bite, nullptr);
    // Failing and finishing are both accepted, as long as the bite does not go on running.
    EXPECT_NE(bite->Update(), EAction::kRunning);
    EXPECT_EQ(victim->GetRole(), roleBefore);
    // The empty list shows that the victim was not even turned round or held.
    EXPECT_EQ(victim->GetActionCount(), 0);
    gScene->RemoveActor(zombie);
    gScene->RemoveActor(victim);
  }
}

TEST_F(RoleBehaviours, AZombiesBiteGoesOnFromWhereItWasSaved) {
  EPerson* zombie = Civilian(BEHAVIOUR_CIVILIAN_ZOMBIE, VisVector_cl(0, 0, 0));
  EPerson* victim = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(60, 0, 0));
  EActionZombieBite* bite = zombie->PushActionZombieBite(ACTION_NEWLIST, victim);
  ASSERT_NE(bite, nullptr);
  // The first update starts the bite and the other 59 take 2.95 s off the 5 s, which leaves 2.05
  // and explains the bound of 2.5 below.
  for (int i = 0; i < 60; ++i) ASSERT_EQ(bite->Update(), EAction::kRunning) << i;
  // The version given here has to be the one the archive is opened with again.
  WriteArchive("bite.sav", false, 279, [&](Archive& out) { EXPECT_TRUE(bite->SerializeTo(out)); });
  {
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "bite.sav", 279));
    EActionZombieBite copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_EQ(copy.mTargetId, victim->mID);
    EXPECT_FLOAT_EQ(copy.mTimer, bite->mTimer);
    EXPECT_LT(copy.mTimer, 2.5f);
    // With the first step marked as done, the loaded bite carries on with its timer instead of
    // starting over.
    EXPECT_FALSE(copy.mFirstStep);
  }
  // A block cut off before the blood effect's flag: refused, nothing taken.
  WriteArchive("blood.sav", false, 279, [&](Archive& out) {
    // Target, timer and first-step flag are written, and there the block ends.
    out.Write(static_cast<int>(victim->mID));
    out.Write(1.0f);
    out.Write(false);
  });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "blood.sav", 279));
  EActionZombieBite refused;
  EXPECT_FALSE(refused.SerializeFrom(in));
  // Three fields could be read, yet the action still has its starting values. Fields are taken
  // over only once the whole block has been read.
  EXPECT_EQ(refused.mTargetId, -1);
  EXPECT_TRUE(refused.mFirstStep);
}

TEST_F(RoleBehaviours, AnInjuredZombieDiesAndDisappears) {
  EPerson* zombie = Civilian(BEHAVIOUR_CIVILIAN_ZOMBIE, VisVector_cl(0, 0, 0));
  // A zombie is not left lying injured like other people. Its next Think takes its life and queues
  // its disappearance.
  zombie->mState = EPerson::PERSONSTATE_INJURED;
  EXPECT_TRUE(CivilianRole(zombie)->Think());
  // Killed: its life is gone, and the next update finds it dead.
  EXPECT_LT(zombie->mLife, 0.0f);
  // The wait comes first, so the body stays for a while before it disappears.
  EXPECT_EQ(Head(zombie), "EActionWait");
  EXPECT_TRUE(zombie->HasAction("EActionDisappear"));
}

TEST_F(RoleBehaviours, AnAttackingWolfLeavesItsPathForTheFirstFreePersonButNotDogsOrWolves) {
  EPath* prowl = gScene->CreatePath();
  prowl->SetName(BLWString(u"prowl"));
  prowl->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  prowl->mPoints.AddPoint(VisVector_cl(3000, 0, 0));
  prowl->UpdateLanes();
  EPerson* wolf = Person(kWolf, VisVector_cl(0, 0, 0));
  auto* role = static_cast<PersonRoleAnimal*>(wolf->GetRoleInfo());
  EXPECT_EQ(role->GetBehaviour(), BEHAVIOUR_ANIMAL_WOLF);  // the prototype's
  role->mBehaviour = BEHAVIOUR_ANIMAL_ATTACKINGWOLF;
  // The path is given by name only, and the wolf is not on it until its Think finds nothing better
  // to do.
  wolf->mStandardPath = BLWString(u"prowl");
  // Without a path it takes its own.
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(wolf->GetCurrentPath(), prowl);
  // A rescue dog, another attacking wolf and an injured civilian are no prey.
  Person(kDog, VisVector_cl(100, 0, 0));
  // This wolf needs the attacking behaviour as well, since it is that kind of wolf the test
  // expects to be passed over.
  EPerson* other = Person(kWolf, VisVector_cl(0, 100, 0));
  static_cast<PersonRoleAnimal*>(other->GetRoleInfo())->mBehaviour = BEHAVIOUR_ANIMAL_ATTACKINGWOLF;
  Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(-100, 0, 0))->mState = EPerson::PERSONSTATE_INJURED;
  EXPECT_TRUE(role->Think());
  // Three bodies stand within 100, and still there is no target and the wolf stays on its path.
  EXPECT_EQ(role->mTargetID, -1);
  EXPECT_EQ(wolf->GetCurrentPath(), prowl);
  // The walker is farther off than those three, at 150 against 100, so he is chosen for being free
  // and not for being nearest.
  EPerson* walker = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(150, 0, 0));
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(role->mTargetID, walker->mID);
  // The path is dropped for the hunt, so that it does not pull the wolf away from its prey.
  EXPECT_EQ(wolf->GetCurrentPath(), nullptr);
  EXPECT_EQ(Head(wolf), "EActionFindPath");  // the move to the prey starts with its route
  EXPECT_TRUE(wolf->HasAction("EActionWolfAttack"));
  EXPECT_EQ(wolf->GetActionCount(), 3);  // move, attack, wait
}

TEST_F(RoleBehaviours, APolarBearHuntsTheNearestPersonFightsItCloseAndTurnsOnWhoeverShootsIt) {
  EPerson* bear = Person(kPolarBear, VisVector_cl(0, 0, 0));
  auto* role = static_cast<PersonRoleAnimal*>(bear->GetRoleInfo());
  ASSERT_EQ(role->GetBehaviour(), BEHAVIOUR_ANIMAL_POLARBEAR);
  Person(kSheep, VisVector_cl(300, 0, 0));  // animals are no prey
  // The farther person is created first, so taking the first one found would choose him and not
  // the one at 1000.
  EPerson* far = Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(2000, 0, 0));
  EPerson* near = Person(kFirefighter, VisVector_cl(1000, 0, 0));
  Civilian(BEHAVIOUR_CIVILIAN_NORMAL, VisVector_cl(3000, 0, 0));  // beyond 2500
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(role->mTargetID, near->mID);
  EXPECT_EQ(Head(bear), "EActionFindPath");
  // Close by, it fights: idle, it lets its prey go and chooses again the
  // step after.
  bear->ClearActions();
  // The prey is brought to 30, close enough to fight without walking, and the route at the head
  // gives way to a fist fight.
  near->SetPosition(VisVector_cl(30, 0, 0));
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(role->mTargetID, -1);
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(role->mTargetID, near->mID);
  EXPECT_EQ(Head(bear), "EActionFistFight");
  // Shot at, it turns on the shooter, however far.
  bear->ClearActions();
  // The shooter is 2000 away while the old prey stands at 30, so being shot counts for more than
  // being near.
  bear->ReceiveEnergy(ENERGYTYPE_SHOT, 100.0f, far);  // beyond its resistance
  EXPECT_TRUE(role->Think());
  EXPECT_EQ(role->mTargetID, far->mID);
  EXPECT_EQ(Head(bear), "EActionFindPath");
}

}  // namespace
