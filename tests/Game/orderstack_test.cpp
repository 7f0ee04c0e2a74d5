// The order stack: the price against the money, plane orders waiting for a target and the plane
// entry's cooldown, travel and arrival at the entry points (one order per step, a blocked point,
// the all-vehicles fallback), the crew with its levels and the rescue dog, the save block, and
// the order events between client and host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/commandhooks.h"
#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eorderstack.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/mporderevents.h"
#include "Game/orderscreens.h"
#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "audio/unitvoices.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Game/fakescreens.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolelf.h"
#include "world/entryexitpoint.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

// Paths serve as the keys of the prototypes: an order names its vehicle and crew by them, and the
// helpers below recognise placed objects by them.
constexpr const char16_t* kEngine = u"mod:Prototypes/Vehicles/Test/engine.z4p";
constexpr const char16_t* kLadder = u"mod:Prototypes/Vehicles/Test/ladder.z4p";
constexpr const char16_t* kPlane = u"mod:Prototypes/Vehicles/Test/plane.z4p";
constexpr const char16_t* kHeli = u"mod:Prototypes/Vehicles/Test/heli.z4p";
constexpr const char16_t* kCrew = u"mod:Prototypes/Persons/Test/crew.z4p";
constexpr const char16_t* kHandler = u"mod:Prototypes/Persons/Test/handler.z4p";

bool gBlocked = false;
// Stands in for the collision test at the entry point, so a test can block and free the point by
// switching gBlocked.
bool Blocked(EVehicle*, uint32_t) { return gBlocked; }

class OrderStackTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // An ASSERT that fails in the base SetUp only leaves that function, so the rest must be
    // stopped here.
    if (HasFatalFailure()) return;
    orderscreens::ResetHeadless();
    gBlocked = false;
    EOrderStack::SetCollisionTest(Blocked);
    ECampaign::Create();
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    // The number is the vehicle type matched against the entry points: 8 and 6 travel on the
    // ground, 9 and 16 through the air.
    Vehicle(kEngine, 8);
    Vehicle(kLadder, 6);
    Vehicle(kPlane, 9);
    Vehicle(kHeli, 16);
    prototypes->NewPrototype(Prototype::kPersons, u"Test", kCrew);
    Prototype* handler = prototypes->NewPrototype(Prototype::kPersons, u"Test", kHandler);
    // The handler's command is what makes the rescue dog come along, so the dog's prototype is
    // registered too.
    handler->AddCommand("SendDog");
    prototypes->NewPrototype(Prototype::kPersons, u"Test", u"mod:Prototypes/Persons/Ambulance/rescuedog.z4p");
    gGame->SetMission(Mission());
    // The prices in the tests are chosen around this sum: 1000 can just be paid, 1001 cannot.
    Mission()->SetMoney(1000);
  }
  void TearDown() override {
    EOrderStack::SetCollisionTest(nullptr);
    // Orders can hold a vehicle that is not placed yet, so the stack is emptied while the mission,
    // the campaign and the prototypes still exist.
    Stack().Clear();
    gGame->SetMission(nullptr);
    ECampaign::Destroy();
    EPrototypeManager::Destroy();
    GameFixture::TearDown();
  }
  static void Vehicle(const char16_t* file, int type) {
    Prototype* p = EPrototypeManager::GetInstance()->NewPrototype(Prototype::kVehicles, u"Test", file);
    ASSERT_NE(p, nullptr);
    // The cast relies on the kVehicles group creating PrototypeVehicle objects.
    static_cast<PrototypeVehicle*>(p)->mTaskType = type;
  }
  static EOrderStack& Stack() { return gGame->GetOrderStack(); }
  // The defaults can be paid from the mission's money; remaining is the travel time in seconds.
  static EOrder Order(const char16_t* prototype, int price = 100, float remaining = 10.0f) {
    EOrder order;
    order.prototype = prototype;
    order.price = price;
    order.remaining = remaining;
    order.speed = 90.0f;
    order.passengers = 2;
    return order;
  }
  // Kind 0 is an entry and 1 an exit. Vehicle type 500 marks a point that can serve vehicles of
  // other types. The scene's list receives the new object.
  static EntryExitPoint* Point(int vehicleType, float x, int kind = 0) {
    auto* point = new EntryExitPoint();
    point->mVehicleType = vehicleType;
    point->mKind = kind;
    point->mPosition = VisVector_cl(x, 0.0f, 0.0f);
    point->mDirection = VisVector_cl(1.0f, 0.0f, 0.0f);
    point->mLength = 200;
    gScene->mEntryExitPoints.Append(point);
    return point;
  }
  // The scene's objects of the actor type, and those made from the prototype.
  static std::vector<EGenericObject*> Objects(int type) {
    std::vector<EGenericObject*> objects;
    for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
      if (n->value->mType == type) objects.push_back(static_cast<EGenericObject*>(n->value));
    return objects;
  }
  // Counts the vehicles in the scene. One that an order still holds back is not among the scene's
  // actors and is not counted.
  static int Vehicles(const char16_t* prototype) {
    int count = 0;
    for (EGenericObject* object : Objects(ACTOR_VEHICLE))
      if (object->mPrototype != nullptr && object->mPrototype->mFileName == prototype) ++count;
    return count;
  }
  static void Step(float seconds = 1.0f) { Stack().Update(seconds); }
};

TEST_F(OrderStackTest, ThePriceMayEqualTheMoneyButNotExceedIt) {
  // One more than the money: the order is dropped whole and nothing is deducted.
  Stack().Push(Order(kEngine, 1001));
  EXPECT_FALSE(Stack().HasOrders());
  EXPECT_EQ(Mission()->GetMoney(), 1000);
  Stack().Push(Order(kEngine, 1000));
  ASSERT_EQ(Stack().GetTransit().size(), 1u);
  EXPECT_EQ(Mission()->GetMoney(), 0);
  // Prototype paths are compared without regard to case.
  EXPECT_EQ(Stack().CountOrders(u"MOD:Prototypes/Vehicles/Test/ENGINE.z4p"), 1);
  // The price is 0 because the money is used up by now, so the missing prototype is the sole
  // reason for the refusal.
  Stack().Push(Order(u"mod:Prototypes/Vehicles/Test/none.z4p", 0));
  EXPECT_TRUE(console.Mentions("ERROR (EOrderStack::Push()): no prototype for mod:Prototypes/Vehicles/Test/none.z4p"));
  EXPECT_EQ(Stack().GetTransit().size(), 1u);
}

// An order that cannot leave says why: a line in the log, and the ticker of the player who ordered
// it (a client's order dropped by its host goes to that client's ticker).
TEST_F(OrderStackTest, ADroppedOrderSaysWhyInTheLogAndInTheTickerOfItsPlayer) {
  const struct {
    const char* why;
    bool freeplay;
    EOrder order;
    int player;
    const char* line;
    std::string ticker;
  } cases[] = {
      {"too dear", false, Order(kEngine, 1001), 0,
       "?The order for mod:Prototypes/Vehicles/Test/engine.z4p is dropped: its price 1001 is more than the money 1000",
       std::string("ticker ") + EOrderStack::kNoMoneyText + " 0"},
      {"too dear for a client", false, Order(kEngine, 1001), 2,
       "?The order for mod:Prototypes/Vehicles/Test/engine.z4p is dropped: its price 1001 is more than the money 1000",
       std::string("ticker ") + EOrderStack::kNoMoneyText + " 2"},
      {"none in free play's base", true, Order(kEngine, 100), 0,
       "?The order for mod:Prototypes/Vehicles/Test/engine.z4p is dropped: no vehicle of it stands in the base",
       std::string("ticker ") + EOrderStack::kNotInBaseText + " 0"},
      {"no such vehicle", false, Order(u"mod:Prototypes/Vehicles/Test/none.z4p", 0), 0,
       "ERROR (EOrderStack::Push()): no prototype for mod:Prototypes/Vehicles/Test/none.z4p",
       std::string("ticker ") + EOrderStack::kUnknownText + " 0"},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so calls holds the ticker lines of this order alone.
    FakeScreens screens;
    console.printed.clear();
    gGame->SetFreeplay(c.freeplay, 0);
    // No engine stands in the base. This matters in the free play case; the others are refused for
    // their price or their prototype.
    gGame->GetOrderableUnits().Set(BLWString(kEngine), 0);
    // Player 0 orders through Push like the local player. Other players go through PushDirect, the
    // way the host handles a client's order.
    if (c.player == 0)
      Stack().Push(c.order);
    else
      Stack().PushDirect(c.order, c.player);
    EXPECT_FALSE(Stack().HasOrders()) << c.why;
    EXPECT_EQ(Mission()->GetMoney(), 1000) << c.why;
    EXPECT_TRUE(console.Mentions(c.line)) << c.why << "\n" << console.All();
    ASSERT_EQ(screens.calls.size(), 1u) << c.why;
    EXPECT_EQ(screens.calls[0], c.ticker) << c.why;
  }
  // One in the base leaves without a word.
  FakeScreens screens;
  // With one engine in the base the same free play order is accepted, and no ticker line appears.
  gGame->GetOrderableUnits().Set(BLWString(kEngine), 1);
  Stack().Push(Order(kEngine, 100));
  EXPECT_EQ(Stack().GetTransit().size(), 1u);
  EXPECT_TRUE(screens.calls.empty());
  gGame->SetFreeplay(false, 0);
}

TEST_F(OrderStackTest, APlaneWaitsForItsTargetAndBlocksItsEntryFor180Seconds) {
  // Makes the headless screens report the in-game page, where ordering a plane switches to picking
  // a target.
  orderscreens::Headless().inGamePage = true;
  Stack().Push(Order(kPlane, 300));
  EXPECT_TRUE(Stack().HasPendingOrders());
  EXPECT_TRUE(gGame->IsOrderTargetMode());
  EXPECT_EQ(Mission()->GetMoney(), 1000);  // nothing paid while it waits
  // Giving the target moves the order on its way, and now the price is taken: 1000 - 300 = 700.
  Stack().SetPendingTarget(VisVector_cl(500.0f, 600.0f, 0.0f));
  EXPECT_FALSE(Stack().HasPendingOrders());
  ASSERT_EQ(Stack().GetTransit().size(), 1u);
  EXPECT_TRUE(Stack().GetTransit().front().hasTarget);
  EXPECT_EQ(Mission()->GetMoney(), 700);
  EXPECT_FALSE(orderscreens::Headless().planeEntryEnabled);
  EXPECT_EQ(orderscreens::Headless().indicators, 1);
  // The cooldown counts down on the game clock, 180 to 1, and frees the entry at 180.
  for (int second = 0; second < 180; ++second) {
    gGame->GetClock().Step(1.0f, static_cast<float>(second));
    // Update is told that no time has passed, so the cooldown can only advance through the game
    // clock stepped above.
    Stack().Update(0.0f);
    if (second == 0) {
      // After the first second 179 of the 180 are left; after the 179th, where second is 178, one
      // is left.
      EXPECT_EQ(orderscreens::Headless().planeEntryCountdown, 179.0f);
    }
    if (second == 178) {
      EXPECT_EQ(orderscreens::Headless().planeEntryCountdown, 1.0f);
    }
    // The entry stays blocked for 179 updates and is freed by the 180th, checked behind the loop.
    if (second < 179) {
      EXPECT_FALSE(orderscreens::Headless().planeEntryEnabled) << second;
    }
  }
  EXPECT_TRUE(orderscreens::Headless().planeEntryEnabled);
  // A negative start value means that no cooldown is running.
  EXPECT_LT(Stack().GetPlaneCooldownStart(), 0.0f);
}

TEST_F(OrderStackTest, FlushedAndClearedPendingOrders) {
  // Nothing is waiting yet, so flushing reports false.
  EXPECT_FALSE(Stack().FlushPending());
  Stack().PushPending(Order(kPlane));
  EXPECT_TRUE(Stack().FlushPending());
  ASSERT_EQ(Stack().GetTransit().size(), 1u);
  // Flushing sends the waiting plane off without a target, unlike SetPendingTarget.
  EXPECT_FALSE(Stack().GetTransit().front().hasTarget);
  Stack().PushPending(Order(kPlane));
  Stack().ClearPending();
  EXPECT_FALSE(Stack().HasPendingOrders());
  Stack().Clear();
  EXPECT_FALSE(Stack().HasOrders());
}

// RecordSpawnReply replaces playback and notes the requested file, so the test can check which
// voice answered.
std::vector<std::string> gSpawnReplies;
int RecordSpawnReply(const BLWString& file, bool) {
  gSpawnReplies.push_back(BLString(file.Text()).Text());
  return 1;
}

TEST_F(OrderStackTest, TheOrderTargetAndTheRadarClickAnswerInTheFirstOrdersVoice) {
  // Two commands with different samples, so the recorded file shows which of them was asked for.
  ASSERT_TRUE(WriteFile(dir.File("base/Specs/spawnreplies.xml"),
                        "<commands><command name=\"spawn\"><sample file=\"on.wav\"/></command>"
                        "<command name=\"spawnBase\"><sample file=\"base.wav\"/></command></commands>"));
  for (const char* file : {"Woman/2/on.wav", "Woman/2/base.wav"})
    ASSERT_TRUE(WriteFile(dir.File(std::string("base/Audio/fx/voices/") + file), "x"));
  ASSERT_TRUE(gGame->GetCommandVoices().LoadCommands(u"mod:/Specs/spawnreplies.xml"));
  UnitVoices::Player player;
  player.playLocal = RecordSpawnReply;
  UnitVoices::SetPlayer(player);
  gSpawnReplies.clear();
  auto* engine = static_cast<PrototypeVehicle*>(EPrototypeManager::GetInstance()->GetPrototype(kEngine));
  ASSERT_NE(engine, nullptr);
  // Gender 1 and sound 2 select the folder Woman/2, where the sample files were written above.
  engine->mGender = 1;
  engine->mSound = 2;
  Stack().PushPending(Order(kEngine));
  // Outside free play the reply is the "spawn" command's on.wav.
  EXPECT_TRUE(gGame->SetOrderTarget(VisVector_cl(50.0f, 0.0f, 0.0f)));
  EXPECT_EQ(gSpawnReplies, std::vector<std::string>{"mod:/Audio/fx/voices/Woman/2/on.wav"});
  gSpawnReplies.clear();
  gGame->SetFreeplay(true, 0);
  Stack().PushPending(Order(kEngine));
  // In free play the radar click answers with the "spawnBase" command's base.wav.
  EXPECT_TRUE(gGame->SendToRadarPoint(VisVector_cl(60.0f, 0.0f, 0.0f)));
  EXPECT_EQ(gSpawnReplies, std::vector<std::string>{"mod:/Audio/fx/voices/Woman/2/base.wav"});
  gGame->SetFreeplay(false, 0);
  // A client's units answer on the host.
  gSpawnReplies.clear();
  Advance(5000);
  gGame->SetGameMode(VI3::Game::kClientMatch);
  Stack().PushPending(Order(kEngine));
  EXPECT_TRUE(gGame->SendToRadarPoint(VisVector_cl(70.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(gSpawnReplies.empty());
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  // An empty player takes the recorder out again for later tests.
  UnitVoices::SetPlayer(UnitVoices::Player());
}

TEST_F(OrderStackTest, TwoOrdersArrivingInOneStepLeaveOneAfterTheOther) {
  Point(8, 1000.0f);
  EOrder first = Order(kEngine, 0, 2.0f);
  first.crew = {kCrew, kCrew};
  Stack().Push(first);
  Stack().Push(Order(kEngine, 0, 2.0f));
  // Far enough from arrival to stay in the list, which shows what the departures ahead do to its
  // countdown.
  Stack().Push(Order(kEngine, 0, 30.0f));
  Step();
  // Both orders with 2 s are due, but one leaves per step, so two of the three remain.
  ASSERT_EQ(Stack().GetTransit().size(), 2u);
  EXPECT_EQ(Vehicles(kEngine), 1);
  // The orders behind the one that left were not counted down in that step.
  EXPECT_EQ(Stack().GetTransit().front().remaining, 2.0f);
  EXPECT_EQ(Stack().GetTransit().back().remaining, 30.0f);
  Step();
  EXPECT_EQ(Vehicles(kEngine), 2);
  ASSERT_EQ(Stack().GetTransit().size(), 1u);
  // Back at 30 after two steps: each step let an order leave and so did not reach this one.
  EXPECT_EQ(Stack().GetTransit().front().remaining, 30.0f);
  // The first vehicle stands at the point, faces its direction and drives in.
  EVehicle* vehicle = nullptr;
  // The loop keeps the last vehicle of the list. Both engines entered at the same point, so either
  // can show the drive in.
  for (EGenericObject* object : Objects(ACTOR_VEHICLE)) vehicle = static_cast<EVehicle*>(object);
  ASSERT_NE(vehicle, nullptr);
  EXPECT_TRUE(vehicle->IsCurrentAction("EActionMove"));
  int crew = 0;
  for (EGenericObject* object : Objects(ACTOR_PERSON))
    if (object->mPrototype->mFileName == kCrew) ++crew;
  // The two crew members belong to the first order; the second was pushed without a crew.
  EXPECT_EQ(crew, 2);
  EXPECT_TRUE(console.Mentions("?Unknown Prototype mod:Prototypes/Persons/Test/crew.z4p, using Upgradelevel 0"));
}

TEST_F(OrderStackTest, ABlockedPointKeepsTheVehicleHiddenWhileTheOthersTravel) {
  Point(8, 1000.0f);
  Stack().Push(Order(kEngine, 0, 1.0f));
  Stack().Push(Order(kEngine, 0, 5.0f));
  gBlocked = true;
  Step();
  Step();
  ASSERT_EQ(Stack().GetTransit().size(), 2u);
  // The vehicle has been made, but the order keeps it until the point is free, so the scene does
  // not list it.
  EXPECT_NE(Stack().GetTransit().front().vehicle, nullptr);
  EXPECT_EQ(Vehicles(kEngine), 0);
  // Two steps of 1 s take 5 down to 3. A blocked order does not hold up the ones behind it, unlike
  // one that leaves.
  EXPECT_EQ(Stack().GetTransit().back().remaining, 3.0f);
  gBlocked = false;
  Step();
  EXPECT_EQ(Vehicles(kEngine), 1);
  EXPECT_EQ(Stack().GetTransit().size(), 1u);
}

TEST_F(OrderStackTest, EntryPointsByTypeWithTheAllVehiclesFallback) {
  struct Case {
    const char* name;
    std::vector<int> types;  // the map's entry points in order
    const char16_t* prototype;
    int placed;
  };
  const Case cases[] = {
      {"own point", {8}, kEngine, 1},
      {"no point of the type, no fallback", {6}, kEngine, 0},
      {"fallback when the last point is another type", {500, 6}, kEngine, 1},
      {"fallback as the last point itself", {6, 500}, kEngine, 1},
      {"two own points make one vehicle", {8, 8}, kEngine, 1},
      {"an air order ignores ground points", {500, 8}, kHeli, 0},
      {"an air order takes an air point", {8, 16}, kHeli, 1},
  };
  for (const Case& c : cases) {
    // Removes the points and vehicles of the case before, which would otherwise serve or be
    // counted in this one.
    gScene->Clear();
    // Points stand at x = 1000, 2000 and so on, in the order of the case.
    for (size_t i = 0; i < c.types.size(); ++i) Point(c.types[i], 1000.0f * static_cast<float>(i + 1));
    Stack().Clear();
    Stack().Push(Order(c.prototype, 0, 1.0f));
    Step();
    // An order is used up on arrival even when no point fits it and no vehicle is placed.
    EXPECT_TRUE(Stack().GetTransit().empty()) << c.name;
    EXPECT_EQ(Vehicles(c.prototype), c.placed) << c.name;
  }
}

TEST_F(OrderStackTest, ThePlaneFliesOverItsTargetToTheMapsEdgeAndReturnsToBase) {
  Point(16, 0.0f);  // an air point
  // A plane's order waits for a target, so the travel starts with the next line.
  Stack().Push(Order(kPlane, 0, 1.0f));
  Stack().SetPendingTarget(VisVector_cl(1000.0f, 500.0f, 0.0f));
  Step();
  ASSERT_EQ(Vehicles(kPlane), 1);
  EGenericObject* plane = nullptr;
  for (EGenericObject* object : Objects(ACTOR_VEHICLE))
    if (object->mPrototype != nullptr && object->mPrototype->mFileName == kPlane) plane = object;
  ASSERT_NE(plane, nullptr);
  const list<EAction*>& actions = plane->GetActionList()->GetActions();
  // Two entries are needed because the next lines read the head and the one behind it.
  ASSERT_EQ(actions.GetCount(), 2);
  EXPECT_STREQ(actions.GetHead()->value->GetClassName(), "EActionFlyTo");
  EXPECT_STREQ(actions.GetHead()->next->value->GetClassName(), "EActionReturnToBase");
  // From the point at the origin over (1000, 500): x reaches the edge first and is held at 32000.
  // The plane's controller drops at the target.
  auto* role = dynamic_cast<VehicleRoleLF*>(static_cast<EVehicle*>(plane)->GetRole());
  ASSERT_NE(role, nullptr);
  // The drop point is the target itself, while the flight goes on past it to the edge.
  EXPECT_EQ(role->mDropPoint.x, 1000.0f);
  EXPECT_EQ(role->mDropPoint.y, 500.0f);
  const EActionInfo info = actions.GetHead()->value->GetPlanInfo();
  EXPECT_FLOAT_EQ(info.target.x, 32000.0f);
  // From the target to the edge x grows by 31000, and y by half of that as the line rises 500 on
  // 1000: 500 + 15500 = 16000.
  EXPECT_NEAR(info.target.y, 500.0f + 0.5f * 31000.0f, 1.0f);
}

TEST_F(OrderStackTest, AnExitIsNoEntryAndTheFallbackServesAGroundOrder) {
  Point(500, 1000.0f);
  Point(8, 2000.0f, 1);  // the engine's own point is an exit
  Stack().Push(Order(kEngine, 0, 1.0f));
  Step();
  ASSERT_EQ(Vehicles(kEngine), 1);
  // x = 1000 is the fallback point; the engine's own point at 2000 is an exit and is passed over.
  for (EGenericObject* object : Objects(ACTOR_VEHICLE)) EXPECT_EQ(object->GetPosition().x, 1000.0f);
}

TEST_F(OrderStackTest, ADogHandlerBringsTheRescueDogInATransportSlot) {
  // The handler's prototype lists "SendDog"; the world finds the command through the link.
  GameCommand sendDog(BLString("SendDog"), std::make_unique<CommandHooks>(), false);
  // The manager is given the address of a local object, so the command exists only until this test
  // returns.
  GameCommandManager::GetInstance()->RegisterCommand(&sendDog);
  SceneLink& link = GetSceneLink();
  // The link is shared by all tests, so it is copied here and put back at the end.
  const SceneLink saved = link;
  link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
  link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
  link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
  Point(8, 1000.0f);
  EOrder order = Order(kEngine, 0, 1.0f);
  // One transport slot for the dog. The handler takes a passenger seat, so the two are counted
  // separately below.
  order.transports = 1;
  order.crew = {kHandler};
  Stack().Push(order);
  Step();
  EVehicle* vehicle = nullptr;
  for (EGenericObject* object : Objects(ACTOR_VEHICLE)) vehicle = static_cast<EVehicle*>(object);
  ASSERT_NE(vehicle, nullptr);
  ASSERT_EQ(vehicle->GetNumTransported(), 1);
  EXPECT_EQ(vehicle->GetNumPassengers(), 1);
  auto* dog = gScene->mActors.Find(vehicle->mTransports[0]);
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(static_cast<EGenericObject*>(dog->value)->mPrototype->mFileName,
            BLWString(u"mod:Prototypes/Persons/Ambulance/rescuedog.z4p"));
  // The objects go while the command and the functions that look it up still exist.
  gScene->Clear();
  link = saved;
}

TEST_F(OrderStackTest, TheSaveBlockKeepsBothListsAndTheCooldown) {
  EOrder travelling = Order(kEngine, 0, 40.0f);
  // The second name belongs to no prototype; the save must keep the crew list as it is, without
  // looking the names up.
  travelling.crew = {kCrew, u"mod:x.z4p"};
  travelling.hasTarget = true;
  travelling.target = VisVector_cl(1.0f, 2.0f, 3.0f);
  Stack().Push(travelling);
  Stack().PushPending(Order(kPlane, 50, 7.0f));
  Stack().StartPlaneCooldown(9);
  MemoryArchive out;
  ASSERT_TRUE(Stack().SerializeTo(out));
  // A separate stack reads the block, so what it holds can only come from there.
  EOrderStack copy;
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(copy.SerializeFrom(in));
  ASSERT_EQ(copy.GetTransit().size(), 1u);
  ASSERT_EQ(copy.GetPending().size(), 1u);
  const EOrder& read = copy.GetTransit().front();
  EXPECT_EQ(read.remaining, 40.0f);
  EXPECT_EQ(read.crew.size(), 2u);
  EXPECT_TRUE(read.hasTarget);
  EXPECT_EQ(read.target.y, 2.0f);
  EXPECT_EQ(copy.GetPending().front().price, 50);
  // The start time is kept, not the seconds left, so it has to match exactly.
  EXPECT_EQ(copy.GetPlaneCooldownStart(), Stack().GetPlaneCooldownStart());
}

TEST_F(OrderStackTest, ADamagedSaveBlockFailsWithALine) {
  struct Case {
    const char* name;
    int transit;
    int crew;
    int player;
  };
  // One value is out of range in each case and the rest is valid, so the failure can be put down
  // to that value.
  for (const Case& c : {Case{"too many orders", 5000, 0, 0}, Case{"too many crew", 1, 100000, 0},
                        Case{"player out of range", 1, 0, 7}}) {
    MemoryArchive out;
    out.Write(c.transit);
    EOrder order = Order(kEngine);
    order.player = 0;
    // The order's fields by hand, so that a count or a player can be out of range.
    out.Write(order.passengers);
    out.Write(order.transports);
    // This sequence repeats the order in which the stack writes its block. A field added there
    // must be added here too, or the cases fail for another reason.
    out.Write(order.remaining);
    out.Write(order.speed);
    out.Write(order.price);
    out.Write(order.prototype);
    out.Write(c.crew);
    out.Write(false);
    out.Write(VisVector_cl());
    out.Write(c.player);
    out.Write(false);
    out.Write(0);
    // A negative start time: no plane cooldown in this block.
    out.Write(-1.0f);
    EOrderStack copy;
    MemoryArchive in(*out.GetStream());
    console.printed.clear();
    EXPECT_FALSE(copy.SerializeFrom(in)) << c.name;
    EXPECT_TRUE(console.Mentions("?")) << c.name;
    // A failed read must leave no half-read order behind.
    EXPECT_TRUE(copy.GetTransit().empty()) << c.name;
  }
}

// The host's catalogue: the engine (500, two seats, one load place) with its crew (100 each).
class HostCatalogTest : public OrderStackTest {
 protected:
  void SetUp() override {
    OrderStackTest::SetUp();
    if (HasFatalFailure()) return;
    Put("base/Units/Personnel/Fire Department/Crew/unit.xml",
        "<?xml version=\"1.0\" ?>\n<unit id=\"CREW\"><campaign><missions value=\"0\">"
        "<prototype name=\"mod:Prototypes/Persons/Test/crew.z4p\" alternative=\"\"/>"
        "<price value=\"100\"/><space value=\"1\"/></missions></campaign></unit>\n");
    Put("base/Units/Vehicles/Fire Department/Engine/unit.xml",
        "<?xml version=\"1.0\" ?>\n<unit id=\"ENGINE\"><campaign><missions value=\"0\">"
        "<prototype name=\"mod:Prototypes/Vehicles/Test/engine.z4p\" alternative=\"\"/>"
        "<price value=\"500\"/><space value=\"2\"/><loadspace value=\"1\"/><speed value=\"90\"/>"
        "<personnel><unit id=\"CREW\"><defaultcount value=\"2\"/></unit></personnel>"
        "</missions></campaign></unit>\n");
    // The scan reads the unit files, so they have to be written first.
    catalog.ScanUnits();
    // The global points at a member of this fixture, so TearDown clears it before the fixture
    // goes.
    gUnitCatalog = &catalog;
  }
  void TearDown() override {
    gUnitCatalog = nullptr;
    OrderStackTest::TearDown();
  }
  // The order as it reaches the host: the sender's figures are nobody's.
  static EOrder Received(const char16_t* prototype, std::vector<BLWString> crew) {
    // A price of 10, nine seats, nine load places and player 3 are all untrue. The host has to
    // replace each of them, so a figure it copies shows up in the tests.
    EOrder order = Order(prototype, 10);
    order.passengers = 9;
    order.transports = 9;
    order.player = 3;
    order.crew = std::move(crew);
    // The order travels through the event's own writer and is read back, so the fields must match
    // on both sides.
    MPOrderEvent sent(order);
    MemoryArchive wire;
    EXPECT_TRUE(sent.Write(wire));
    EOrder received;
    MemoryArchive in(*wire.GetStream());
    EXPECT_TRUE(received.SerializeFrom(in));
    return received;
  }
  EUnitCatalog catalog;
};

TEST_F(HostCatalogTest, AClientsOrderGoesToTheHostWhichRunsItForTheSender) {
  gGame->SetGameMode(6);  // a live client match
  Stack().Push(Order(kEngine, 10));
  EXPECT_TRUE(Stack().GetTransit().empty());
  // The client neither starts the order nor pays for it; it just queues one event for the server.
  ASSERT_EQ(gGame->GetServerEventCount(), 1);
  EXPECT_EQ(Mission()->GetMoney(), 1000);

  MPOrderEvent received(Received(kEngine, {kCrew}));
  received.Execute(2);  // not a host yet: refused
  EXPECT_TRUE(console.Mentions("?MPOrderEvent refused"));
  gGame->SetGameMode(7);
  // In host mode the sender must be a client; an order that names the host as its sender is
  // ignored.
  received.Execute(MPEvent::kHost);
  EXPECT_TRUE(Stack().GetTransit().empty());
  received.Execute(2);
  ASSERT_EQ(Stack().GetTransit().size(), 1u);
  // The sender's slot and the catalogue's figures.
  const EOrder& order = Stack().GetTransit().front();
  // The slot comes from the sender passed to Execute, 2, not from the 3 written in the order.
  EXPECT_EQ(order.player, 2);
  // The vehicle's 500 and one crew member at 100. The 1000 in the mission drop to 400.
  EXPECT_EQ(order.price, 600);
  EXPECT_EQ(order.passengers, 2);
  EXPECT_EQ(order.transports, 1);
  EXPECT_EQ(Mission()->GetMoney(), 400);
}

TEST_F(HostCatalogTest, TheHostChecksVehicleSeatsAndCrewAgainstTheCatalogue) {
  struct Case {
    const char* name;
    const char16_t* prototype;
    std::vector<BLWString> crew;
    const char* line;  // null: taken
    int price;
  };
  const Case cases[] = {
      {"no crew", kEngine, {}, nullptr, 500},
      {"full seats", kEngine, {kCrew, kCrew}, nullptr, 700},
      {"any case", u"MOD:prototypes/vehicles/test/ENGINE.z4p", {u"mod:Prototypes/Persons/Test/CREW.z4p"}, nullptr, 600},
      {"more crew than seats", kEngine, {kCrew, kCrew, kCrew}, "3 crew for 2 seats", 0},
      {"a vehicle the catalogue lacks", kLadder, {}, "offers no such vehicle", 0},
      {"a crew member the catalogue lacks", kEngine, {kCrew, kHandler}, "offers no crew member", 0},
  };
  for (const Case& c : cases) {
    console.printed.clear();
    EOrder order = Received(c.prototype, c.crew);
    // CheckOrder changes the order it is given: on success its price, seats and load places are
    // the catalogue's.
    const bool taken = EOrderStack::CheckOrder(order);
    EXPECT_EQ(taken, c.line == nullptr) << c.name;
    if (c.line != nullptr) {
      EXPECT_TRUE(console.Mentions(c.line)) << c.name;
      // A refused order is not used further, so its figures are not compared.
      continue;
    }
    EXPECT_EQ(order.price, c.price) << c.name;
    EXPECT_EQ(order.passengers, 2) << c.name;
    EXPECT_EQ(order.transports, 1) << c.name;
    EXPECT_EQ(order.crew.size(), c.crew.size()) << c.name;
  }
  // A refused order leaves nothing on its way and costs nothing.
  gGame->SetGameMode(7);
  // The same refusal through the event, which shows that Execute checks an order before taking it.
  MPOrderEvent(Received(kLadder, {})).Execute(1);
  EXPECT_TRUE(Stack().GetTransit().empty());
  EXPECT_EQ(Mission()->GetMoney(), 1000);
  // Without a catalogue the host takes no order.
  gUnitCatalog = nullptr;
  // Received does not need the catalogue, so the refusal comes from CheckOrder alone.
  EOrder order = Received(kEngine, {});
  EXPECT_FALSE(EOrderStack::CheckOrder(order));
  EXPECT_TRUE(console.Mentions("no unit catalogue"));
}

TEST_F(OrderStackTest, TheHostTellsItsClientsOfThePlaneCooldown) {
  gGame->SetGameMode(7);
  Stack().StartPlaneCooldown(9);
  ASSERT_EQ(gGame->GetClientEventCount(), 1);
  // The count asserted above guarantees a head. The cast relies on the cooldown being the one
  // event queued.
  MPAckOrderEvent* ack = static_cast<MPAckOrderEvent*>(gGame->GetClientEvents().GetHead()->value);
  EXPECT_EQ(ack->mVehicleType, 9);
  gGame->SetGameMode(6);
  // Frees the entry again, so that the blocking seen below comes from the client's event and not
  // from the host's cooldown.
  orderscreens::ResetHeadless();
  MPAckOrderEvent(9).Execute(2);  // only from the host
  EXPECT_TRUE(orderscreens::Headless().planeEntryEnabled);
  MPAckOrderEvent(9).Execute(MPEvent::kHost);
  EXPECT_FALSE(orderscreens::Headless().planeEntryEnabled);
}

// A plain TEST, since MovementKind is static and depends on the type alone. Kind 2 covers the
// plane and helicopter types that look for air points, and 0 is also the answer for types such as
// 500 and 0.
TEST(OrderStackKinds, MovementKindOfVehicleTypes) {
  struct Case {
    int type;
    int kind;
  };
  for (const Case& c : {Case{9, 2}, Case{16, 2}, Case{22, 2}, Case{102, 2}, Case{10, 1}, Case{12, 1}, Case{8, 0},
                        Case{500, 0}, Case{0, 0}})
    EXPECT_EQ(EOrderStack::MovementKind(c.type), c.kind) << c.type;
}

}  // namespace
