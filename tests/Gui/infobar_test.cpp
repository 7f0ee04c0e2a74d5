// The info bar: a vehicle's seats and bars, a person's transport readiness at the 0.3 and 0.15
// life ratios, the info text parts, a cleared bar and its toggle; a squad member's work target
// with the ECG and its sounds, the dog leader's and equipment portraits, seat images, the owner.
#include "Gui/cvi3infos.h"

#include <gtest/gtest.h>

#include <functional>

#include "Game/localtext.h"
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
#include "world/prototypeperson.h"
#include "baselib/xml/xmldocument.h"
#include "Gui/unitportraits.h"

namespace {

// The ECG samples the bar plays and stops, in order.
std::vector<std::string> sEcgCalls;
int sEcgNext = 0;

class InfoBarTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::z4_poll_selinfo().SetBool(false);
    bar = dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetInfoText(), nullptr);
    sEcgCalls.clear();
    sEcgNext = 0;
    CVi3Infos::SetEcgSounds({[](const BLWString& file) {
                               sEcgCalls.push_back("play " + Narrow(file));
                               return ++sEcgNext * 2 + 1;
                             },
                             [](int handle) { sEcgCalls.push_back("stop " + std::to_string(handle)); }});
  }
  void TearDown() override {
    CVi3Infos::ShowObjectInfo(nullptr);
    CVi3Infos::SetEcgSounds({});
    cvar::z4_poll_selinfo().SetBool(true);
    IngameTest::TearDown();
  }
  template <class T>
  T* Add(T* object) {
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    return object;
  }
  static bool Shown(const UIElement* e) { return e != nullptr && !e->IsSleeping(); }
  // Entries of the test's own, beside the bundled ones; "big" names a picture that exists.
  static void AddPortraits(const char16_t* xml) {
    XmlDocument document;
    document.Parse(xml);
    ASSERT_NE(document.FirstChildElement(), nullptr);
    ASSERT_NE(ingame::Portraits(), nullptr);
    ingame::Portraits()->ReadPortraits(document);
  }
  EPerson* Squad() {
    EPerson* person = Add(new EPerson());
    person->SetRole(ROLE_SQUAD, false);
    return person;
  }
  void AdvanceGameTime(float seconds) { gGame->GetClock().Step(seconds, 0.0f); }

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
  const std::string unknown = Narrow(localtext::Lookup("ID_VICTIM_UNKNOWN"));
  EXPECT_NE(unknown, "ID_VICTIM_UNKNOWN");
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), unknown);
  bar->SetHintText("ID_TOOLTIP_SEND_TARGET");
  const std::string hint = Narrow(localtext::Lookup("ID_TOOLTIP_SEND_TARGET"));
  EXPECT_NE(hint, "ID_TOOLTIP_SEND_TARGET");
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), hint + " - " + unknown);
  bar->ClearHintText();
  EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), unknown);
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

// A paramedic treating a patient: the patient's picture and bar in the work place, the beating
// strip moving left, the heartbeat for at most 5.7 s of game time and then silence, the flat line
// once the life is gone; the sample stops when the work ends and when the bar clears.
TEST_F(InfoBarTest, ASquadMemberShowsThePatientItTreatsWithTheEcgAndItsSounds) {
  EPerson* medic = Squad();
  EPerson* patient = Add(new EPerson());
  patient->mState = EPerson::PERSONSTATE_INJURED;
  patient->mClassified = true;
  patient->mLife = 0.5f * patient->mMaxLife;
  medic->SetTreatedPersonID(patient->mID);
  CVi3Infos::ShowObjectInfo(medic);
  const CVi3Infos::Place& work = bar->GetWorkPlace();
  EXPECT_EQ(bar->GetLastWorkTarget(), patient->mID);
  EXPECT_EQ(bar->GetLastWorkVehicle(), -1);
  EXPECT_TRUE(Shown(bar->GetInfoBox()));
  EXPECT_TRUE(Shown(work.portrait)) << "the civilian icon of a male patient";
  EXPECT_TRUE(Shown(work.state));
  EXPECT_NEAR(work.state->GetHeight(), 0.5f * work.stateHeight, 0.01f);
  EXPECT_TRUE(Shown(work.rtwOn));
  EXPECT_TRUE(Shown(bar->GetEcg(1)));
  EXPECT_FALSE(Shown(bar->GetEcg(0)));
  EXPECT_EQ(Narrow(bar->GetDetailId()), "");
  ASSERT_EQ(sEcgCalls, std::vector<std::string>{"play mod:Audio/FX/misc/72_ecg_heartbeat.wav"});

  // The strip moves 128 a second and wraps at -384.
  const float before = bar->GetEcgOffset();
  Frames(10, 0.1);
  EXPECT_LT(bar->GetEcgOffset(), before);
  EXPECT_GE(bar->GetEcgOffset(), -CVi3Infos::kEcgWrap);
  EXPECT_FLOAT_EQ(bar->GetEcg(1)->GetX(), bar->GetEcgOffset());
  EXPECT_EQ(sEcgCalls.size(), 1u) << "one heartbeat while it plays";

  struct Step {
    float seconds;   // game time advanced before the frame
    float life;      // the patient's life fraction
    const char* call;  // the ECG call the frame adds, or null
  } const steps[] = {
      {5.6f, 0.5f, nullptr},                                         // within 5.7 s: plays on
      {0.2f, 0.5f, "stop 3"},                                        // past 5.7 s: stopped
      {10.0f, 0.5f, nullptr},                                        // and stays silent
      {0.0f, 0.0f, "play mod:Audio/FX/misc/73_ecg_flatline.wav"},    // no life: the flat line
  };
  for (const Step& step : steps) {
    const size_t calls = sEcgCalls.size();
    AdvanceGameTime(step.seconds);
    patient->mLife = step.life * patient->mMaxLife;
    Frame();
    if (step.call == nullptr) {
      EXPECT_EQ(sEcgCalls.size(), calls) << step.seconds;
    } else {
      ASSERT_EQ(sEcgCalls.size(), calls + 1) << step.call;
      EXPECT_EQ(sEcgCalls.back(), step.call);
    }
  }
  // At 0 the strip still beats; below 0 it lies flat.
  EXPECT_TRUE(Shown(bar->GetEcg(1)));
  patient->mLife = -1.0f;
  Frame();
  EXPECT_TRUE(Shown(bar->GetEcg(0)));
  EXPECT_FALSE(Shown(bar->GetEcg(1)));

  // The work ends: the bar fills anew and the sample stops.
  medic->ClearTreatedPersonID();
  Frame();
  EXPECT_EQ(bar->GetLastWorkTarget(), -1);
  EXPECT_FALSE(Shown(bar->GetEcg(0)));
  EXPECT_FALSE(Shown(work.portrait));
  EXPECT_EQ(sEcgCalls.back(), "stop 5");
  // A new patient starts the sound again; clearing the bar stops it.
  medic->SetTreatedPersonID(patient->mID);
  patient->mLife = 0.4f * patient->mMaxLife;
  Frame();
  EXPECT_EQ(sEcgCalls.back(), "play mod:Audio/FX/misc/72_ecg_heartbeat.wav");
  CVi3Infos::ShowObjectInfo(nullptr);
  EXPECT_EQ(sEcgCalls.back(), "stop 7");
}

// The other work targets: a carried person (unclassified: "not classified"), a led dog, a vehicle
// under repair (its second picture, its bar, the repair icon), and without work the carried
// equipment's picture.
TEST_F(InfoBarTest, TheWorkPlaceShowsTheCarriedPersonTheRepairedVehicleOrTheEquipment) {
  AddPortraits(u"<portraits><portrait prototype=\"test:engine\" big=\"base:UI/Game/Infobar/civil_male.dds\" text=\"ENGINE\"/>"
               u"<portrait prototype=\"SHEARS\" big=\"base:UI/Game/Infobar/civil_female.dds\" text=\"SHEARS\"/>"
               u"<portrait prototype=\"CHAINSAW\" text=\"SAW\"/></portraits>");
  EPerson* firefighter = Squad();
  EPerson* victim = Add(new EPerson());
  firefighter->mCarriedPersonID = victim->mID;
  victim->mCarrierID = firefighter->mID;
  CVi3Infos::ShowObjectInfo(firefighter);
  const CVi3Infos::Place& work = bar->GetWorkPlace();
  EXPECT_EQ(bar->GetLastWorkTarget(), victim->mID);
  EXPECT_EQ(Narrow(bar->GetDetailId()), "ID_NOT_CLASSIFIED");
  EXPECT_FALSE(Shown(bar->GetEcg(0)) || Shown(bar->GetEcg(1))) << "no ECG for a carried person";
  EXPECT_TRUE(sEcgCalls.empty());

  // The carried person shown stands for its carrier.
  CVi3Infos::ShowObjectInfo(victim);
  EXPECT_EQ(bar->GetLastWorkTarget(), victim->mID);
  firefighter->mCarriedPersonID = -1;
  victim->mCarrierID = -1;

  EVehicle* engine = Add(new EVehicle());
  engine->SetVehicleRole(8);
  engine->mPrototypeFile = BLWString(u"test:engine");
  engine->mEnergy = 0.25f * engine->mMaxEnergy;
  firefighter->SetRepairedVehicleID(engine->mID);
  CVi3Infos::ShowObjectInfo(firefighter);
  EXPECT_EQ(bar->GetLastWorkVehicle(), engine->mID);
  EXPECT_TRUE(Shown(bar->GetWorkRepair()));
  ASSERT_TRUE(Shown(work.portrait));
  const UnitPortrait* entry = ingame::Portraits()->GetPortrait(BLWString(u"test:engine"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(work.portrait->GetBitmap(), entry->portrait2);
  EXPECT_EQ(Narrow(bar->GetDetailId()), "ID_PORTRAIT_ENGINE");
  EXPECT_NEAR(work.state->GetHeight(), 0.25f * work.stateHeight, 0.01f);
  firefighter->ClearRepairedVehicleID();
  Frame();
  EXPECT_FALSE(Shown(bar->GetWorkRepair()));

  struct Case {
    int equipment;
    bool picture;
    const char* detail;
  } const cases[] = {{EQUIP_SHEARS, true, "ID_PORTRAIT_SHEARS"},
                     {EQUIP_CHAINSAW, false, ""},  // an entry without a picture
                     {EQUIP_KOVRAK_CASE, false, ""},  // no name for this bit
                     {EQUIP_NONE, false, ""}};
  for (const Case& c : cases) {
    firefighter->mEquipment = c.equipment;
    CVi3Infos::ShowObjectInfo(firefighter);
    EXPECT_EQ(Shown(work.portrait), c.picture) << c.equipment;
    EXPECT_EQ(Narrow(bar->GetDetailId()), c.detail) << c.equipment;
  }
  firefighter->mEquipment = EQUIP_NONE;
  EXPECT_EQ(CVi3Infos::EquipmentPortraitName(EQUIP_REDIRECTSIGN), std::u16string(u"REDIRECTSIGN"));
  EXPECT_EQ(CVi3Infos::EquipmentPortraitName(EQUIP_FIREHOSE | EQUIP_FIREAXE), nullptr);
}

// The selection's picture: a dog leader's "_dog" entry first, a person without a picture by its
// gender (nothing for an animal's prototype), a foreign player's unit in multiplayer with the
// owner's name.
TEST_F(InfoBarTest, ThePortraitFollowsTheDogTheGenderAndTheOwner) {
  AddPortraits(u"<portraits><portrait prototype=\"test:leader\" big=\"base:UI/Game/Infobar/civil_male.dds\" text=\"LEADER\"/>"
               u"<portrait prototype=\"test:leader_dog\" big=\"base:UI/Game/Infobar/civil_female.dds\" text=\"TEAM\"/>"
               u"</portraits>");
  const UnitPortraits* table = ingame::Portraits();
  EPerson* leader = Squad();
  leader->mPrototypeFile = BLWString(u"test:leader");
  EPerson* dog = Add(new EPerson());
  const CVi3Infos::Place& selection = bar->GetSelectionPlace();
  CVi3Infos::ShowObjectInfo(leader);
  EXPECT_EQ(Narrow(bar->GetNameId()), "ID_PORTRAIT_LEADER");
  EXPECT_EQ(selection.portrait->GetBitmap(), table->GetPortrait(BLWString(u"test:leader"))->portrait);

  PrototypePerson female(BLWString(u"Test"), BLWString(u"Woman"), BLWString(u"test:woman.z4p"));
  female.mGender = PrototypePerson::GENDER_FEMALE;
  PrototypePerson child(BLWString(u"Test"), BLWString(u"Child"), BLWString(u"test:child.z4p"));
  child.mGender = PrototypePerson::GENDER_CHILD;
  PrototypePerson animal(BLWString(u"Test"), BLWString(u"Cat"), BLWString(u"test:cat.z4p"));
  animal.mGender = PrototypePerson::GENDER_ANIMAL;
  EPerson* civilian = Add(new EPerson());
  struct Case {
    Prototype* prototype;
    VBitmap* icon;
  } const cases[] = {{&female, table->GetFemaleIcon()}, {&child, table->GetMaleIcon()}, {&animal, nullptr}, {nullptr, table->GetMaleIcon()}};
  for (const Case& c : cases) {
    civilian->mPrototype = c.prototype;
    CVi3Infos::ShowObjectInfo(civilian);
    EXPECT_EQ(Shown(selection.portrait), c.icon != nullptr);
    if (c.icon != nullptr) {
      EXPECT_EQ(selection.portrait->GetBitmap(), c.icon);
    }
    EXPECT_EQ(Narrow(bar->GetNameId()), "");
  }
  civilian->mPrototype = nullptr;

  gGame->SetGameMode(VI3::Game::kClientMatch);
  gGame->SetLocalPlayerIndex(1);
  gGame->GetPlayer(2).SetName(BLWString(u"Bob"));
  struct Owner {
    int player;
    const char* text;
  } const owners[] = {{1, "ID_PORTRAIT_LEADER"}, {2, "ID_PORTRAIT_LEADER(Bob)"}, {7, "ID_PORTRAIT_LEADER"}};
  for (const Owner& o : owners) {
    leader->mPlayer = o.player;
    CVi3Infos::ShowObjectInfo(leader);
    EXPECT_EQ(Narrow(bar->GetInfoText()->GetText()), o.text) << o.player;
  }
  // A unit without a name shows no owner.
  civilian->mPlayer = 2;
  CVi3Infos::ShowObjectInfo(civilian);
  EXPECT_TRUE(bar->GetOwnerName().IsEmpty());
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  leader->mPlayer = 0;

  // Leading a dog, the team's picture.
  dog->GetRoleInfo()->mIsRescueDog = true;
  leader->mLinkedPersonID = dog->mID;
  CVi3Infos::ShowObjectInfo(leader);
  EXPECT_EQ(Narrow(bar->GetNameId()), "ID_PORTRAIT_TEAM");
  EXPECT_EQ(selection.portrait->GetBitmap(), table->GetPortrait(BLWString(u"test:leader_dog"))->portrait);
  EXPECT_EQ(bar->GetLastWorkTarget(), dog->mID) << "the led dog is the leader's work target";
  // An injured dog shows no transport icons.
  dog->mState = EPerson::PERSONSTATE_INJURED;
  dog->mClassified = true;
  CVi3Infos::ShowObjectInfo(dog);
  Frame();
  EXPECT_TRUE(Shown(selection.state));
  EXPECT_FALSE(Shown(selection.rtwOn) || Shown(selection.rtwOff) || Shown(selection.rtwArea));
  leader->mLinkedPersonID = -1;
}

// A unit made from its prototype, as the game makes them (no stand-in file name), shows its
// prototype's portrait in the selection's place, not the civilian icon.
TEST_F(InfoBarTest, AUnitMadeFromItsPrototypeShowsItsPortrait) {
  AddPortraits(
      u"<portraits><portrait prototype=\"test:firefighter.z4p\" big=\"base:UI/Game/Infobar/civil_female.dds\""
      u" text=\"CREW\"/></portraits>");
  PrototypePerson prototype(BLWString(u"Test"), BLWString(u"Firefighter"), BLWString(u"test:firefighter.z4p"));
  prototype.mGender = PrototypePerson::GENDER_MALE;
  EPerson* firefighter = Squad();
  firefighter->mPrototype = &prototype;
  ASSERT_TRUE(firefighter->mPrototypeFile.IsEmpty());
  const CVi3Infos::Place& selection = bar->GetSelectionPlace();
  CVi3Infos::ShowObjectInfo(firefighter);
  const UnitPortrait* entry = ingame::Portraits()->GetPortrait(BLWString(u"test:firefighter.z4p"));
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(Shown(selection.portrait));
  EXPECT_EQ(selection.portrait->GetBitmap(), entry->portrait);
  EXPECT_NE(selection.portrait->GetBitmap(), ingame::Portraits()->GetMaleIcon());
  EXPECT_EQ(Narrow(bar->GetNameId()), "ID_PORTRAIT_CREW");
  CVi3Infos::ShowObjectInfo(nullptr);
  firefighter->mPrototype = nullptr;
}

// The seat buttons' images: a known unit's three pictures, an unknown person's civilian ones (one
// for every state when injured), the empty seat, the rescue dog and catalogue units on the
// transport seats.
// A seat keeps what it found for its person between frames, and shows at the next frame the
// person's change, another person, nobody and a person gone from the world.
TEST_F(InfoBarTest, ASeatFollowsItsPersonFromFrameToFrame) {
  EVehicle* vehicle = Add(new EVehicle());
  vehicle->SetVehicleRole(8);
  EPerson* crew = Add(new EPerson());
  EPerson* other = Add(new EPerson());
  vehicle->mPassengers = {crew->mID};
  CVi3Infos::ShowObjectInfo(vehicle);
  Frame();
  const CVi3Infos::Seat& seat = bar->GetPassengerSeat(0);
  ASSERT_NE(seat.button, nullptr);
  // The image shown under the mouse tells the three kinds apart.
  auto over = [&] {
    const VBitmap* image = static_cast<const UIGeneralButton*>(seat.button)->GetRecord(UIS_HIGHLIGHTED).image;
    return image != nullptr ? Narrow(image->GetName()) : std::string("none");
  };
  const std::string plain = "mod:UI/Game/Infobar/icon_civil_ov.dds", hurt = "mod:UI/Game/Infobar/icon_civil_on.dds";
  const std::string empty = "mod:UI/Game/Infobar/infoscreen_ico_leer.dds";
  EXPECT_EQ(over(), plain);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::string image;
    bool bar;
  } const steps[] = {
      {"the crew member injured", [&] { crew->mState = EPerson::PERSONSTATE_INJURED; }, hurt, true},
      {"another person in the seat", [&] { vehicle->mPassengers = {other->mID}; }, plain, true},
      {"the first one back", [&] { vehicle->mPassengers = {crew->mID}; }, hurt, true},
      {"the crew member well again", [&] { crew->mState = EPerson::PERSONSTATE_NORMAL; }, plain, true},
      {"an id of nobody", [&] { vehicle->mPassengers = {9999}; }, empty, false},
      {"the other one", [&] { vehicle->mPassengers = {other->mID}; }, plain, true},
      {"the other one gone from the world (and deleted)", [&] { gScene->RemoveActor(other); }, empty, false},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();
    EXPECT_EQ(over(), step.image) << step.what;
    EXPECT_TRUE(Shown(seat.button)) << step.what;
    EXPECT_EQ(Shown(seat.bar), step.bar) << step.what;
  }
}

TEST_F(InfoBarTest, TheSeatImagesFollowThePersonAndItsEntry) {
  UnitPortrait known;
  known.unitFolder = BLWString(u"mod:Units/Personnel/FF/");
  known.name = BLWString(u"ff");
  UnitPortrait foreign;
  foreign.name = BLWString(u"ff");
  EPerson well;
  EPerson hurt;
  hurt.mState = EPerson::PERSONSTATE_INJURED;
  const std::string civilOn = "mod:UI/Game/Infobar/icon_civil_on.dds";
  const std::vector<std::string> civil = {civilOn, "mod:UI/Game/Infobar/icon_civil_ov.dds",
                                          "mod:UI/Game/Infobar/icon_civil_cl.dds"};
  const std::vector<std::string> own = {"mod:Units/Personnel/FF/portr_ff_on.dds", "mod:Units/Personnel/FF/portr_ff_ov.dds",
                                        "mod:Units/Personnel/FF/portr_ff_cl.dds"};
  const std::string leer = "mod:UI/Game/Infobar/infoscreen_ico_leer.dds";
  struct Case {
    const char* name;
    const EPerson* person;
    const UnitPortrait* entry;
    bool transport;
    std::vector<std::string> images;
  } const cases[] = {
      {"gone", nullptr, nullptr, false, {leer, leer, leer}},
      {"crew of a unit", &well, &known, false, own},
      {"injured crew of a unit", &hurt, &known, false, own},
      {"crew without entry", &well, nullptr, false, civil},
      {"injured crew without entry", &hurt, nullptr, false, {civilOn, civilOn, civilOn}},
      {"crew of an unknown unit", &well, &foreign, false, civil},
      {"transported unit", &well, &known, true, own},
      {"injured transported unit", &hurt, &known, true, {own[0], own[0], own[0]}},
      {"transported unknown unit", &hurt, &foreign, true, civil},
      {"transported without entry", &hurt, nullptr, true, {civilOn, civilOn, civilOn}},
  };
  for (const Case& c : cases) {
    BLWString images[3];
    CVi3Infos::SeatImages(c.person, c.entry, c.transport, images);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Narrow(images[i]), c.images[static_cast<size_t>(i)]) << c.name << " " << i;
  }
}

}  // namespace

