// The info bar: a vehicle's seats and bars, a person's transport readiness at the 0.3 and 0.15
// life ratios, the info text parts, a cleared bar and its toggle.
#include "Gui/cvi3infos.h"

#include <gtest/gtest.h>

#include "actions/eactionleavecar.h"
#include "actions/eactionwait.h"
#include "multiplayer/mpmadeevents.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace {

class InfoBarTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::z4_poll_selinfo().SetBool(false);
    bar = dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetInfoText(), nullptr);
  }
  void TearDown() override {
    CVi3Infos::ShowObjectInfo(nullptr);
    cvar::z4_poll_selinfo().SetBool(true);
    IngameTest::TearDown();
  }
  template <class T>
  T* Add(T* object) {
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    return object;
  }
  static bool Shown(const UIElement* e) { return e != nullptr && !e->IsSleeping(); }

  CVi3Infos* bar = nullptr;
};

TEST_F(InfoBarTest, LoadsWithItsSlideAndSeatsAndClearsForNull) {
  EXPECT_STREQ(bar->GetTypeName(), "CVi3Infos");
  for (int i = 0; i < CVi3Infos::kSeats; ++i) {
    ASSERT_NE(bar->GetPassengerSeat(i).button, nullptr) << i;
    ASSERT_NE(bar->GetTransportSeat(i).bar, nullptr) << i;
    EXPECT_GT(bar->GetPassengerSeat(i).fullHeight, 0.0f);
    EXPECT_FALSE(Shown(bar->GetPassengerSeat(i).button));
  }
  EXPECT_FALSE(Shown(bar->GetTransportsBox()));
  EXPECT_TRUE(Shown(bar->GetPassengersBox()));
  bar->FinishHide();
  EXPECT_FLOAT_EQ(bar->GetY(), 754.0f);
  bar->FinishShow();
  EXPECT_FLOAT_EQ(bar->GetY(), 596.0f);
  EXPECT_FLOAT_EQ(bar->GetX(), 629.0f);
  CVi3Infos::ShowObjectInfo(nullptr);
  EXPECT_EQ(CVi3Infos::GetShownObject(), nullptr);
  EXPECT_FALSE(Shown(bar->GetInfoText()));
  EXPECT_FALSE(Shown(bar->GetSelectionPlace().portrait));
  EXPECT_FALSE(Shown(bar->GetSelectionPlace().state));
}

TEST_F(InfoBarTest, AVehicleShowsASeatPerOccupantAndItsRepairIcons) {
  EVehicle* vehicle = Add(new EVehicle());
  vehicle->SetVehicleRole(8);
  EPerson* driver = Add(new EPerson());
  EPerson* victim = Add(new EPerson());
  victim->mState = EPerson::PERSONSTATE_INJURED;
  victim->mClassified = true;
  vehicle->mPassengers = {driver->mID, 9999};
  vehicle->mTransports = {victim->mID};
  struct Case {
    float energy;
    bool repair;
  } const cases[] = {{1.0f, false}, {0.5f, true}, {0.1f, true}, {0.099f, false}};
  for (const Case& c : cases) {
    vehicle->mEnergy = c.energy * vehicle->mMaxEnergy;
    CVi3Infos::ShowObjectInfo(vehicle);
    EXPECT_EQ(CVi3Infos::GetShownObject(), vehicle);
    EXPECT_EQ(Shown(bar->GetRepairOn()), c.repair) << c.energy;
    EXPECT_EQ(Shown(bar->GetRepair()), c.repair) << c.energy;
  }
  EXPECT_TRUE(Shown(bar->GetTransportsBox()));
  EXPECT_FALSE(Shown(bar->GetInfoBox()));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Shown(bar->GetPassengerSeat(i).button)) << i;
  EXPECT_FALSE(Shown(bar->GetPassengerSeat(2).button));
  EXPECT_EQ(bar->GetPassengerSeat(0).personId, driver->mID);
  // A seat whose person is gone shows the empty icon and no bar.
  EXPECT_FALSE(Shown(bar->GetPassengerSeat(1).bar));
  EXPECT_TRUE(Shown(bar->GetTransportSeat(0).button));
  EXPECT_FALSE(Shown(bar->GetTransportSeat(1).button));
  // The driver's full bar, the victim's bar by its life.
  const CVi3Infos::Seat& seat = bar->GetPassengerSeat(0);
  EXPECT_FLOAT_EQ(seat.bar->GetHeight(), seat.fullHeight);
  EXPECT_FLOAT_EQ(seat.bar->GetY() + seat.bar->GetHeight(), seat.bottom);
  victim->mLife = 0.5f * victim->mMaxLife;
  Frame();
  const CVi3Infos::Seat& transport = bar->GetTransportSeat(0);
  EXPECT_NEAR(transport.bar->GetHeight(), victim->GetLifeFraction() * transport.fullHeight, 0.01f);
  // A seat click is taken.
  EXPECT_TRUE(bar->OnEvent(UIEvent(UIE_RELEASED, bar->GetPassengerSeat(0).button)));
}

TEST_F(InfoBarTest, ASeatClickLetsItsPersonOutWhereTheVehicleAndThePlayerAllowIt) {
  EVehicle* vehicle = Add(new EVehicle());
  vehicle->SetVehicleRole(8);
  EPerson* crew = Add(new EPerson());
  EPerson* victim = Add(new EPerson());
  EPerson* walker = Add(new EPerson());
  victim->mState = EPerson::PERSONSTATE_INJURED;
  vehicle->mPassengers = {crew->mID};
  vehicle->mTransports = {victim->mID, walker->mID};
  CVi3Infos::ShowObjectInfo(vehicle);
  auto click = [&](const CVi3Infos::Seat& seat) { return bar->OnEvent(UIEvent(UIE_RELEASED, seat.button)); };

  // A crew member leaves at once; a transported person who can walk leaves and waits ten seconds.
  EXPECT_TRUE(click(bar->GetPassengerSeat(0)));
  ASSERT_EQ(crew->GetActionCount(), 1);
  EXPECT_NE(dynamic_cast<EActionLeaveCar*>(crew->GetActionList()->GetHead()), nullptr);
  EXPECT_TRUE(click(bar->GetTransportSeat(1)));
  ASSERT_EQ(walker->GetActionCount(), 2);
  // The injured stay in.
  EXPECT_TRUE(click(bar->GetTransportSeat(0)));
  EXPECT_EQ(victim->GetActionCount(), 0);

  // Kinds of vehicle whose seats nobody leaves, and a helicopter high above the ground.
  for (int type : {25, 26, 300, 22}) {
    crew->ClearActions();
    vehicle->SetVehicleRole(type);
    if (type == 22) vehicle->SetPosition(VisVector_cl(0.0f, 0.0f, 500.0f));
    CVi3Infos::ShowObjectInfo(vehicle);
    EXPECT_TRUE(click(bar->GetPassengerSeat(0))) << type;
    EXPECT_EQ(crew->GetActionCount(), 0) << type;
  }

  // In a multiplayer game only the player's own; a client asks the host.
  vehicle->SetVehicleRole(8);
  vehicle->SetPosition(VisVector_cl(0.0f, 0.0f, 0.0f));
  CVi3Infos::ShowObjectInfo(vehicle);
  gGame->SetGameMode(VI3::Game::kClientMatch);
  gGame->SetLocalPlayerIndex(1);
  crew->mPlayer = vehicle->mPlayer = 2;
  EXPECT_TRUE(click(bar->GetPassengerSeat(0)));
  EXPECT_EQ(gGame->GetServerEventCount(), 0);
  crew->mPlayer = 1;
  EXPECT_TRUE(click(bar->GetPassengerSeat(0)));
  ASSERT_EQ(gGame->GetServerEventCount(), 1);
  auto* event = dynamic_cast<MPLeaveCarEvent*>(gGame->GetServerEvents().GetHead()->value);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->mPersonId, crew->mID);
  EXPECT_FLOAT_EQ(event->mWait, -1.0f);
  EXPECT_EQ(crew->GetActionCount(), 0);
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
}

TEST_F(InfoBarTest, AnInjuredPersonsTransportIconsFollowItsLifeRatio) {
  EPerson* person = Add(new EPerson());
  person->mState = EPerson::PERSONSTATE_INJURED;
  person->mClassified = true;
  struct Case {
    float ratio;
    bool ambulance, helicopter;
  } const cases[] = {{0.3f, true, true}, {0.299f, false, true}, {0.15f, false, true}, {0.1f, false, false}};
  CVi3Infos::ShowObjectInfo(person);
  const CVi3Infos::Place& place = bar->GetSelectionPlace();
  for (const Case& c : cases) {
    person->mLife = c.ratio * person->mMaxLife;
    Frame();
    EXPECT_EQ(Shown(place.rtwOn), c.ambulance) << c.ratio;
    EXPECT_EQ(Shown(place.rtwOff), !c.ambulance) << c.ratio;
    EXPECT_EQ(Shown(place.hcOn), c.helicopter) << c.ratio;
    EXPECT_EQ(Shown(place.hcOff), !c.helicopter) << c.ratio;
    EXPECT_TRUE(Shown(place.rtwArea));
  }
  EXPECT_TRUE(Shown(place.state));
  // A civilian without an entry shows the civilian icon.
  EXPECT_TRUE(Shown(place.portrait));
  // Contaminated: the icon beside the helicopter's.
  person->Contaminate(CONTAMINATION_CHEMICAL);
  Frame();
  ASSERT_TRUE(Shown(place.contam));
  EXPECT_FLOAT_EQ(place.contam->GetX(), 70.0f);
}

TEST_F(InfoBarTest, AnUnclassifiedVictimIsUnknownAndTheHintJoinsTheText) {
  EPerson* person = Add(new EPerson());
  person->mState = EPerson::PERSONSTATE_INJURED;
  CVi3Infos::ShowObjectInfo(person);
  Frame();
  EXPECT_FALSE(Shown(bar->GetSelectionPlace().state));
  ASSERT_TRUE(Shown(bar->GetInfoText()));
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), "ID_VICTIM_UNKNOWN");
  bar->SetHintText("ID_TOOLTIP_SEND_TARGET");
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), "ID_TOOLTIP_SEND_TARGET - ID_VICTIM_UNKNOWN");
  bar->ClearHintText();
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), "ID_VICTIM_UNKNOWN");
  // An animal is not shown.
  EPerson* dog = Add(new EPerson());
  dog->SetRole(ROLE_ANIMAL, false);
  CVi3Infos::ShowObjectInfo(dog);
  EXPECT_EQ(CVi3Infos::GetShownObject(), nullptr);
}

TEST_F(InfoBarTest, WhilePollingTheBarFollowsASingleSelection) {
  cvar::z4_poll_selinfo().SetBool(true);
  EVehicle* vehicle = Add(new EVehicle());
  vehicle->SetVehicleRole(8);
  EPerson* person = Add(new EPerson());
  for (EGenericObject* o : {static_cast<EGenericObject*>(vehicle), static_cast<EGenericObject*>(person)}) {
    o->mFlags = OF_USABLE;
    o->SetCommandable(true);
  }
  CVi3Infos::ShowObjectInfo(person);
  EXPECT_EQ(CVi3Infos::GetShownObject(), nullptr);
  ASSERT_TRUE(gScene->Select(vehicle));
  Frame();
  EXPECT_EQ(CVi3Infos::GetShownObject(), vehicle);
  ASSERT_TRUE(gScene->Select(person));
  Frame();
  EXPECT_EQ(CVi3Infos::GetShownObject(), nullptr);
}

TEST_F(InfoBarTest, TheButtonsToggleTheBar) {
  bar->FinishShow();
  ASSERT_TRUE(bar->IsVisible());
  bar->Toggle();
  Frames(20);
  EXPECT_FALSE(bar->IsVisible());
  bar->Toggle();
  Frames(20);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FLOAT_EQ(bar->GetY(), 596.0f);
}

}  // namespace
