// The alarm turn of a match on the simulated clock, the hand-over of a leaving player's units,
// the near-player bits of a reported view, the client's reports and the players' levels.
#include <string>

#include "Game/game.h"
#include "actions/eactioncreator.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "multiplayer/mpawardevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mpreportevents.h"
#include "multiplayer/mpselectionhintevents.h"
#include "multiplayer/mpturnevents.h"
#include "tests/multiplayer/matchfixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace {

using Game = VI3::Game;

GameCamera* gCamera = nullptr;

class TurnTest : public MatchFixture {
 protected:
  // A host of a running match (its link listens on a free port) with the named players.
  void Host(std::initializer_list<const char16_t*> names) {
    ASSERT_TRUE(gGame->StartServer(u"Alice"));
    int slot = 1;
    for (const char16_t* name : names) Occupy(slot++, name);
    gGame->SetGameMode(Game::kHostMatch);
  }
  EVehicle* AddVehicle(int id, int owner) {
    auto* vehicle = new EVehicle();
    vehicle->mID = id;
    vehicle->SetPlayerMP(owner);
    EXPECT_NE(gScene->AddActor(vehicle, false), nullptr);
    return vehicle;
  }
  EPerson* AddPerson(int id, int owner, EVehicle* car) {
    auto* person = new EPerson();
    person->mID = id;
    person->SetPlayerMP(owner);
    person->SetEnteredCar(car);
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    return person;
  }
  EGenericObject* AddObject(int id, float x, float y) {
    auto* object = new EGenericObject(ACTOR_OBJECT);
    object->mID = id;
    object->mBox = VisBoundingBox_cl(VisVector_cl(x - 50.0f, y - 50.0f, 0.0f), VisVector_cl(x + 50.0f, y + 50.0f, 100.0f));
    object->mBoxEmpty = false;
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    return object;
  }
  static bool TickerHas(const char16_t* text) {
    for (const BLWString& line : Screens().ticker)
      if (line == BLWString(text)) return true;
    return false;
  }
};

TEST_F(TurnTest, TheSameHolderRestartsTheTurnWithoutAWord) {
  Host({u"Bob"});
  gGame->SetActivePlayer(1);
  ASSERT_EQ(ToClients(), std::vector<int>{MPSetActivePlayerEvent::kType});
  EXPECT_EQ(Queued<MPSetActivePlayerEvent>(gGame->GetClientEvents(), 0)->mPlayer, 1);
  DropQueues();
  gGame->GetOrderStack();  // the clock of the turn runs only while the alarm shows
  Screens().alarmShown = true;
  Advance(1);
  gGame->UpdateTurn();
  Advance(20000);
  gGame->UpdateTurn();
  EXPECT_NEAR(gGame->GetTurnTimeLeft(), 40.0f, 0.01f);
  gGame->SetActivePlayer(1);
  EXPECT_FLOAT_EQ(gGame->GetTurnTimeLeft(), 60.0f);
  EXPECT_TRUE(ToClients().empty());

  // A client only takes the holder it is told.
  gGame->StopServer();
  gGame->SetGameMode(Game::kClientMatch);
  FromHost({new MPSetActivePlayerEvent(2)});
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_TRUE(ToHost().empty());
  // A holder outside the players makes the host's batch malformed; the client ends its game.
  FromHost({new MPSetActivePlayerEvent(7)});
  EXPECT_TRUE(console.Mentions("event type 53 could not be read"));
  EXPECT_NE(gGame->GetActivePlayerIndex(), 7);
}

TEST_F(TurnTest, TheTurnRunsDownWhileTheAlarmShowsAndStopsWhileOrdersArePlaced) {
  Host({u"Bob"});
  gGame->SetActivePlayer(0);
  // The host holds the turn with two players: its alarm window shows.
  ASSERT_TRUE(Screens().alarmShown);
  EXPECT_FLOAT_EQ(Screens().alarmSeconds, 60.0f);
  gGame->UpdateTurn();
  Advance(30000);
  gGame->UpdateTurn();
  EXPECT_NEAR(gGame->GetTurnTimeLeft(), 30.0f, 0.01f);

  // Choosing crew stops the clock; so does an order waiting for its target; so does the pause.
  Screens().crewWindowShown = true;
  Advance(10000);
  gGame->UpdateTurn();
  EXPECT_NEAR(gGame->GetTurnTimeLeft(), 30.0f, 0.01f);
  Screens().crewWindowShown = false;
  EOrder order;
  gGame->GetOrderStack().PushPending(order);
  Advance(10000);
  gGame->UpdateTurn();
  EXPECT_NEAR(gGame->GetTurnTimeLeft(), 30.0f, 0.01f);
  gGame->GetOrderStack().ClearPending();
  gGame->Pause(false);
  Advance(10000);
  gGame->UpdateTurn();
  EXPECT_NEAR(gGame->GetTurnTimeLeft(), 30.0f, 0.01f);
  gGame->Resume();
  DropQueues();

  // At 0 the turn passes to the next occupied player.
  Advance(29000);
  gGame->UpdateTurn();
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 0);
  Advance(1000);
  gGame->UpdateTurn();
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 1);
  EXPECT_EQ(ToClients(), std::vector<int>{MPSetActivePlayerEvent::kType});
  EXPECT_FALSE(Screens().alarmShown);  // the host no longer holds it
}

TEST_F(TurnTest, OnlyTheHoldersMachinePassesTheTurn) {
  Host({nullptr, u"Carol"});
  gGame->SetActivePlayer(2);
  DropQueues();
  gGame->PassTurn();  // the host is not the holder
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_TRUE(ToClients().empty());
  gGame->SetActivePlayer(0);
  DropQueues();
  gGame->PassTurn();
  // The next occupied slot, even one whose player has not said hello yet.
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 1);
  gGame->StopServer();

  // A client that holds the turn gives it up and asks its host for the next.
  gGame->SetGameMode(Game::kClientMatch);
  gGame->SetLocalPlayerIndex(1);
  FromHost({new MPSetActivePlayerEvent(2)});
  gGame->PassTurn();
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_TRUE(ToHost().empty());
  FromHost({new MPSetActivePlayerEvent(1)});
  gGame->PassTurn();
  EXPECT_EQ(gGame->GetActivePlayerIndex(), -1);
  EXPECT_EQ(ToHost(), std::vector<int>{MPNextActivePlayerEvent::kType});
}

TEST_F(TurnTest, TheHostHandsTheTurnOnOnlyForItsHolder) {
  Host({u"Bob", u"Carol"});
  gGame->SetActivePlayer(1);
  DropQueues();
  console.printed.clear();
  FromClient(2, {new MPNextActivePlayerEvent()});
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 1);
  EXPECT_TRUE(console.Mentions("MPNextActivePlayerEvent of player 2 refused"));
  FromClient(1, {new MPNextActivePlayerEvent()});
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_EQ(ToClients(), std::vector<int>{MPSetActivePlayerEvent::kType});
  DropQueues();

  // With nobody else left the holder keeps the turn and nothing new is sent.
  gGame->GetPlayer(1).SetOccupied(false);
  gGame->GetPlayer(0).SetOccupied(false);
  FromClient(2, {new MPNextActivePlayerEvent()});
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_TRUE(ToClients().empty());
}

TEST_F(TurnTest, APlayerMayOrderFreelyUntilTheFirstUnitArrives) {
  gGame->SetGameMode(Game::kClientMatch);
  gGame->SetLocalPlayerIndex(1);
  FromHost({new MPSetActivePlayerEvent(2)});
  EXPECT_TRUE(gGame->MayLocalPlayerOrder());
  gGame->IncrementSpawnCount();
  EXPECT_FALSE(gGame->MayLocalPlayerOrder());
  FromHost({new MPSetActivePlayerEvent(1)});
  EXPECT_TRUE(gGame->MayLocalPlayerOrder());
  gGame->SetGameMode(Game::kSinglePlayer);
  FromHost({});
  EXPECT_TRUE(gGame->IsLocalPlayerActive());
}

TEST_F(TurnTest, ALeaversUnitsGoToTheNextPlayersInTurn) {
  for (int slot : {0, 1, 3}) Occupy(slot, u"P");
  EVehicle* first = AddVehicle(10, 2);
  EVehicle* second = AddVehicle(11, 2);
  EVehicle* foreign = AddVehicle(12, 1);
  EPerson* inside = AddPerson(20, 2, first);
  EPerson* walking = AddPerson(21, 2, nullptr);
  EPerson* other = AddPerson(22, 0, nullptr);
  gGame->ReassignPlayerObjects(2);
  EXPECT_EQ(first->mPlayer, 3);
  EXPECT_EQ(second->mPlayer, 0);
  EXPECT_EQ(foreign->mPlayer, 1);
  // The person in a vehicle goes with it; the next free person to the player after that owner.
  EXPECT_EQ(inside->mPlayer, 3);
  EXPECT_EQ(walking->mPlayer, 0);
  EXPECT_EQ(other->mPlayer, 0);
}

TEST_F(TurnTest, AClientLeavingAMatchHandsOnItsTurnAndItsUnits) {
  Host({u"Bob", u"Carol"});
  EVehicle* bobs = AddVehicle(10, 1);
  gGame->SetActivePlayer(1);
  DropQueues();
  gGame->OnClientDisconnected(0);
  ASSERT_FALSE(Screens().chat.empty());
  EXPECT_EQ(Screens().chat.back().sender, BLWString(u"\u0001"));
  EXPECT_EQ(Screens().chat.back().text, BLWString(u"ID_MULTIPLAY_LEAVE Bob"));
  EXPECT_EQ(bobs->mPlayer, 2);
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 2);
  EXPECT_EQ(ToClients(), (std::vector<int>{MPOnPlayerDisconnectedEvent::kType, MPSetActivePlayerEvent::kType}));

  // The last client leaves: the alarm goes; in the lobby the line is the lobby's.
  Screens().alarmShown = true;
  gGame->OnClientDisconnected(1);
  EXPECT_FALSE(Screens().alarmShown);
  gGame->SetGameMode(Game::kHostLobby);
  Occupy(3, u"Dave");
  gGame->OnClientDisconnected(2);
  EXPECT_EQ(Screens().chat.back().text, BLWString(u"ID_MULTIPLAYER_LEAVELOBBY Dave"));
}

TEST_F(TurnTest, AReportedViewMarksTheObjectsInItsSquare) {
  gGame->SetGameMode(Game::kHostMatch);
  Occupy(1, u"Bob");
  EGenericObject* near = AddObject(30, 0.0f, 0.0f);
  EGenericObject* edge = AddObject(31, 3900.0f, -3900.0f);
  EGenericObject* far = AddObject(32, 9000.0f, 0.0f);
  FromClient(1, {new MPCameraMovedEvent(VisVector_cl(0.0f, 0.0f, 500.0f))});
  EXPECT_EQ(near->mPlayerProximity, 2u);
  EXPECT_EQ(edge->mPlayerProximity, 2u);
  EXPECT_EQ(far->mPlayerProximity, 0u);
  EXPECT_FLOAT_EQ(gGame->GetPlayerViewPosition(1).z, 500.0f);
  // A second report within the second does not count.
  Advance(500);
  FromClient(1, {new MPCameraMovedEvent(VisVector_cl(9000.0f, 0.0f, 500.0f))});
  EXPECT_EQ(near->mPlayerProximity, 2u);
  Advance(500);
  FromClient(1, {new MPCameraMovedEvent(VisVector_cl(9000.0f, 0.0f, 500.0f))});
  EXPECT_EQ(near->mPlayerProximity, 0u);
  EXPECT_EQ(far->mPlayerProximity, 2u);

  console.printed.clear();
  FromClient(1, {new MPCameraMovedEvent(VisVector_cl(std::nanf(""), 0.0f, 0.0f))});
  EXPECT_TRUE(console.Mentions("multiplayer batch from player 1: event type 12 could not be read"));
  EXPECT_EQ(far->mPlayerProximity, 2u);
}

TEST_F(TurnTest, AClientReportsItsCameraAfterAThousandUnitsAndASecond) {
  GfxServices savedGfx = GetGfxServices();
  GameCamera camera;
  gCamera = &camera;
  GetGfxServices().currentCamera = [] { return gCamera; };
  struct Step {
    float x;
    int waitMs;
    bool reported;
  };
  // From the first report at x 1000: 999 units are too few, a second must pass.
  const Step steps[] = {
      {1000.0f, 0, true},   {1999.0f, 2000, false}, {3000.0f, 500, true}, {5000.0f, 500, false},
      {5000.0f, 500, true}, {5999.0f, 5000, false}, {6000.0f, 0, true},
  };
  camera.SetPositionDirect(VisVector_cl(1000.0f, 0.0f, 0.0f));
  gGame->SetGameMode(Game::kClientLobby);
  gGame->ReportCamera();
  EXPECT_TRUE(ToHost().empty());  // not in the lobby
  gGame->SetGameMode(Game::kClientMatch);
  for (const Step& step : steps) {
    Advance(step.waitMs);
    camera.SetPositionDirect(VisVector_cl(step.x, 0.0f, 0.0f));
    gGame->ReportCamera();
    ASSERT_EQ(ToHost().size(), step.reported ? 1u : 0u) << step.x;
    if (step.reported) {
      EXPECT_FLOAT_EQ(Queued<MPCameraMovedEvent>(gGame->GetServerEvents(), 0)->mPosition.x, step.x);
    }
    DropQueues();
  }
  GetGfxServices() = savedGfx;
  gCamera = nullptr;
}

TEST_F(TurnTest, AnAimingClientReportsItsCommandPositionTenTimesASecond) {
  const unsigned char aim = EActionRegisterClass("EActionPrepareAim");
  ASSERT_NE(aim, 0);
  EGenericObject* unit = AddObject(40, 0.0f, 0.0f);
  ASSERT_TRUE(gScene->Select(unit));
  screens::SetCommandTargetPosition(VisVector_cl(10.0f, 20.0f, 0.0f));
  gGame->SetGameMode(Game::kClientMatch);
  gGame->ReportCommandPosition();
  EXPECT_TRUE(ToHost().empty());  // the unit does not aim
  unit->mReplicatedAction = aim;
  gGame->ReportCommandPosition();
  ASSERT_EQ(ToHost(), std::vector<int>{MPReportCommandPosEvent::kType});
  EXPECT_FLOAT_EQ(Queued<MPReportCommandPosEvent>(gGame->GetServerEvents(), 0)->mPosition.y, 20.0f);
  Advance(99);
  gGame->ReportCommandPosition();
  EXPECT_EQ(ToHost().size(), 1u);
  Advance(1);
  gGame->ReportCommandPosition();
  EXPECT_EQ(ToHost().size(), 2u);

  // The host keeps a client's position for a second.
  DropQueues();
  gGame->SetGameMode(Game::kHostMatch);
  Occupy(3, u"Dave");
  FromClient(3, {new MPReportCommandPosEvent(VisVector_cl(5.0f, 6.0f, 7.0f))});
  VisVector_cl position;
  ASSERT_TRUE(gGame->GetPlayerCommandPosition(3, position));
  EXPECT_FLOAT_EQ(position.x, 5.0f);
  Advance(1000);
  EXPECT_FALSE(gGame->GetPlayerCommandPosition(3, position));
}

TEST_F(TurnTest, ALevelIsAnnouncedToEveryPlayerAndReceivedByItsOwner) {
  Host({u"Bob", nullptr});
  gGame->SetPlayerName(2, u"Carol");
  gGame->GetPlayer(1).SetLevel(1);
  gGame->GetPlayer(2).SetLevel(4);
  gGame->AnnounceLevels(1);
  EXPECT_EQ(ToClients(), (std::vector<int>{85, 85, 86, 85}));
  const auto* bob = Queued<MPReportAwardsEvent>(gGame->GetClientEvents(), 1);
  EXPECT_EQ(bob->mPlayer, 1);
  EXPECT_EQ(bob->mLevel, 1);
  EXPECT_EQ(Queued<MPReportAwardReceptionEvent>(gGame->GetClientEvents(), 2)->mPlayer, 1);
  EXPECT_TRUE(TickerHas(u"ID_MULTIPLAY_REPORTAWARDSTATE_1 Bob"));
  EXPECT_TRUE(TickerHas(u"ID_MULTIPLAY_REPORTAWARDSTATE_MORE Carol 4"));
  ASSERT_EQ(Screens().chat.size(), 1u);
  EXPECT_EQ(Screens().chat[0].text, BLWString(u"ID_MULTIPLAY_REPORTAWARD Bob"));
  EXPECT_EQ(Screens().awardNotices, 0);  // Bob's notice opens on Bob's machine
  gGame->AnnounceLevels(0);
  EXPECT_EQ(Screens().awardNotices, 1);
  gGame->StopServer();

  // A client takes the levels and its own reception.
  screens::ResetHeadlessMP();
  gGame->SetGameMode(Game::kClientMatch);
  gGame->SetLocalPlayerIndex(2);
  Occupy(2, u"Carol");
  FromHost({new MPReportAwardsEvent(2, 3), new MPReportAwardReceptionEvent(2)});
  EXPECT_EQ(gGame->GetPlayer(2).GetLevel(), 3);
  EXPECT_TRUE(TickerHas(u"ID_MULTIPLAY_REPORTAWARDSTATE_MORE Carol 3"));
  EXPECT_EQ(Screens().awardNotices, 1);
  EXPECT_TRUE(ToHost().empty());
  console.printed.clear();
  FromHost({new MPReportAwardsEvent(2, 99), new MPReportAwardsEvent(5, 1)});
  EXPECT_EQ(gGame->GetPlayer(2).GetLevel(), 3);
  EXPECT_TRUE(console.Mentions("MPReportAwardsEvent refused"));
}

TEST_F(TurnTest, TheHostsSelectionChangesAreRepeatedOnItsClients) {
  EGenericObject* first = AddObject(50, 0.0f, 0.0f);
  EGenericObject* second = AddObject(51, 0.0f, 0.0f);
  EGenericObject* third = AddObject(52, 0.0f, 0.0f);
  gGame->SetGameMode(Game::kHostMatch);
  // Without a previous object: only into an empty selection.
  gGame->SelectInPlaceOf(first, nullptr);
  EXPECT_TRUE(first->IsSelected());
  gGame->SelectInPlaceOf(second, nullptr);
  EXPECT_FALSE(second->IsSelected());
  // In place of the one selected object only.
  gGame->SelectInPlaceOf(second, third);
  EXPECT_FALSE(second->IsSelected());
  gGame->SelectInPlaceOf(second, first);
  EXPECT_TRUE(second->IsSelected());
  gGame->RemoveFromSelection(first);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_EQ(ToClients(), (std::vector<int>{95, 95, 95, 95, 94}));
  const auto* hint = Queued<MPAddToSelectionHintEvent>(gGame->GetClientEvents(), 3);
  EXPECT_EQ(hint->mObject, 51);
  EXPECT_EQ(hint->mPrevious, 50);
  EXPECT_EQ(Queued<MPAddToSelectionHintEvent>(gGame->GetClientEvents(), 0)->mPrevious, -1);
  DropQueues();

  // A client repeats them; outside a live host session nothing is sent.
  gScene->ClearSelection(false);
  gGame->SetGameMode(Game::kClientMatch);
  FromHost({new MPAddToSelectionHintEvent(50, -1), new MPAddToSelectionHintEvent(51, 50),
            new MPAddToSelectionHintEvent(52, 50), new MPRemoveFromSelectionEvent(50),
            new MPAddToSelectionHintEvent(999, -1)});
  // The hint adds to the selection; the removal took the first one out again.
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_FALSE(third->IsSelected());
  FromHost({new MPRemoveFromSelectionEvent(51)});
  EXPECT_FALSE(second->IsSelected());
  gGame->SelectInPlaceOf(third, nullptr);
  EXPECT_TRUE(third->IsSelected());
  gGame->RemoveFromSelection(third);
  EXPECT_FALSE(third->IsSelected());
  EXPECT_TRUE(ToClients().empty());
}

}  // namespace
