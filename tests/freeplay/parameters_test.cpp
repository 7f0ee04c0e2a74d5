/*
 * Covers how free-play parameters get from presets and XML into the controller, its events and the
 * weather. Values are layered: the constructor presets them, the global file overwrites what it
 * names, and a kind's or mission's file then changes only its own keys. Some tests call the
 * fpparams readers on a parsed document, others put files into the fixture's folder and load them
 * through EFreeplay, checking the console lines for rejected input. The weather tests share the
 * WeatherManager singleton and the scene link's step counter, so they destroy the one and restore
 * the other at the end.
 */
#include <gtest/gtest.h>

#include "baselib/xml/xmldocument.h"
#include "freeplay/fpparameters.h"
#include "freeplay/freeplayinstall.h"
#include "world/scenelink.h"
#include "world/weathermanager.h"
#include "tests/freeplay/freeplayfixture.h"

namespace {

FreeplayTimeZone ZoneAt(int hour, int minute) {
  FreeplayTimeZone z;
  z.hour = hour;
  z.minute = minute;
  return z;
}

// Mixes valid values with ones to be rejected or corrected: an out-of-range start time, time zones
// out of order and malformed, a factor given twice, and an event whose element is incomplete.
const char* kGlobalParameters = R"(<?xml version="1.0"?>
<freeplayparameters>
  <events>
    <EFPEventHeartAttack><Enabled value="1"/><AverageFrequency value="20"/><Worth value="5"/></EFPEventHeartAttack>
    <EFPEventFall><Enabled value="1"/></EFPEventFall>
  </events>
  <Seed value="7"/>
  <StartBudget value="50000"/>
  <StartTime value="-3:75"/>
  <ContaminationRange value="2"/>
  <ScoreHeartAttack value="250"/>
  <cleanup><wait min="100"/><killedperson safetyradius="4"/></cleanup>
  <timezones>
    <timezone starttime="22:00"><RunningAmok factor="3"/></timezone>
    <timezone starttime="06:00"/>
    <timezone starttime="24:00"/>
    <timezone starttime="18:60"/>
    <timezone starttime="noon"/>
    <timezone/>
    <timezone starttime="18:00"><VehicleTraffic factor="0.5"/></timezone>
  </timezones>
  <Rating>
    <UpperLimitMedium value="300"/>
    <Factor name="burning" value="2"/>
    <Factor name="burning" value="4"/>
  </Rating>
  <MinEventRepeatDistance value="0"/>
</freeplayparameters>
)";

}  // namespace

TEST(FreeplayTimeZones, TheZoneInForceWrapsToThePreviousEvening) {
  TimeZoneRing zones;
  // The ring is filled in ascending order, the order in which the loader leaves it.
  for (const FreeplayTimeZone& z : {ZoneAt(6, 0), ZoneAt(18, 0), ZoneAt(22, 0)}) zones.PushBack(z);
  struct Case {
    // A zone starts at its exact minute and lasts until the next one starts: 18:00 already gives
    // zone 1, and 21:59 still does. 3:00 lies before the first zone at 6:00, so the last zone,
    // 22:00 of the evening before, is in force and the index is 2.
    int hour, minute, zone;
  } cases[] = {{3, 0, 2}, {6, 0, 0}, {21, 59, 1}, {18, 0, 1}, {23, 59, 2}, {0, 0, 2}, {12, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindTimeZoneIndex(zones, c.hour, c.minute), c.zone) << c.hour << ":" << c.minute;
  // With no zones there is nothing to wrap to, so callers must be ready for -1.
  EXPECT_EQ(FindTimeZoneIndex(TimeZoneRing(), 12, 0), -1);
}

TEST(FreeplayParameterFiles, FileNamesByKindAndPlayers) {
  struct Case {
    int kind, players;
    // Null means that no file depends on the number of players. For kind 3, one player shares the
    // file for two, and four players have none; kinds 0 and 2 have none for the counts tried.
    const char* file;
  } cases[] = {{3, 1, "mod:Specs/fp_params_endless_2_mp.xml"},
               {3, 2, "mod:Specs/fp_params_endless_2_mp.xml"},
               {3, 3, "mod:Specs/fp_params_endless_3_mp.xml"},
               {3, 4, nullptr},
               {4, 2, "mod:Specs/fp_params_challenge_2_mp.xml"},
               {4, 3, "mod:Specs/fp_params_challenge_3_mp.xml"},
               {4, 4, nullptr},
               {0, 2, nullptr},
               {2, 3, nullptr}};
  for (const Case& c : cases) {
    const char* file = FreeplayPlayerCountParameterFile(c.kind, c.players);
    if (c.file == nullptr)
      EXPECT_EQ(file, nullptr) << c.kind << " " << c.players;
    else
      EXPECT_STREQ(file, c.file) << c.kind << " " << c.players;
  }
  EXPECT_STREQ(FreeplayKindParameterFile(2), "mod:Specs/campaign_params.xml");
  EXPECT_EQ(FreeplayKindParameterFile(5), nullptr);
  EXPECT_STREQ(FreeplayBaseVehicleFile(4), "mod:Specs/freeplaybase_mp.xml");
  EXPECT_STREQ(FreeplayBaseVehicleFile(2), "mod:Specs/freeplaybase.xml");
}

TEST(FreeplayParameterDefaults, TheConstructorPresetsEveryValue) {
  const FreeplayParameters p;
  EXPECT_EQ(p.startBudget, 100000);
  EXPECT_EQ(p.maxBudget, 200000);
  EXPECT_EQ(p.earnings, 10000);
  EXPECT_FLOAT_EQ(p.buyFactor, 10.0f);
  EXPECT_EQ(p.startHour, 6);
  EXPECT_EQ(p.GetScore("ScoreStroke"), 1);
  EXPECT_FLOAT_EQ(p.contaminationRange, 500.0f);
  EXPECT_FLOAT_EQ(p.cleanup.waitMin, 300.0f);
  EXPECT_FLOAT_EQ(p.cleanup.choppedTreeNoFire, 1000.0f);
  EXPECT_FLOAT_EQ(p.rating.upperLimit, 200.0f);
  EXPECT_FLOAT_EQ(p.rating.abortDifference, 100.0f);
  EXPECT_EQ(p.individualScore.points[20], 1);
  EXPECT_FLOAT_EQ(p.individualScore.starThresholds[3], 3000.0f);
  // One zone exists from the start, so a lookup on untouched parameters does not meet the empty
  // ring that gives -1.
  ASSERT_EQ(p.timeZones.GetCount(), 1);
  EXPECT_EQ(p.minEventRepeatDistance, 2);
}

// Gives these tests a suite name of their own; the folder and the console capture come from the
// base fixture.
class FreeplayParameterReading : public FreeplayFilesTest {};

TEST_F(FreeplayParameterReading, TheGlobalFileSetsItsValuesInUnitsAndSortsTheZones) {
  Put("Specs/freeplayparameters.xml", kGlobalParameters);
  EFreeplay freeplay;
  // The events must exist before the load, since the file's event elements are applied to the
  // objects in the controller's list.
  freeplay.CreateEvents();
  ASSERT_TRUE(freeplay.LoadParameters(true, nullptr));
  const FreeplayParameters& p = freeplay.GetParameters();
  EXPECT_EQ(p.seed, 7);
  EXPECT_EQ(p.startBudget, 50000);
  EXPECT_EQ(p.startHour, 0);  // negative parts become 0, then modulo
  // The file says "-3:75": 75 modulo 60 leaves 15, and the spare hour is not carried, so the hour
  // stays 0.
  EXPECT_EQ(p.startMinute, 15);
  // Distances are scaled by 50 while reading: the range 2 becomes 100, and the safety radius 4
  // below becomes 200. The presets are already in scaled units.
  EXPECT_FLOAT_EQ(p.contaminationRange, 100.0f);
  EXPECT_EQ(p.GetScore("ScoreHeartAttack"), 250);
  EXPECT_FLOAT_EQ(p.cleanup.waitMin, 100.0f);
  // The wait element has no max, so this value is not touched by the file.
  EXPECT_FLOAT_EQ(p.cleanup.waitMax, 480.0f);
  EXPECT_FLOAT_EQ(p.cleanup.killedPerson, 200.0f);
  // Of the seven zone elements four are dropped, each with its own console line: hour 24, minute
  // 60, "noon" and the one without a start time. The remaining three are sorted by time, and their
  // factors move with them.
  ASSERT_EQ(p.timeZones.GetCount(), 3);
  EXPECT_EQ(p.timeZones[0].hour, 6);
  EXPECT_EQ(p.timeZones[1].hour, 18);
  EXPECT_FLOAT_EQ(p.timeZones[1].factors[TZ_VEHICLETRAFFIC], 0.5f);
  EXPECT_EQ(p.timeZones[2].hour, 22);
  EXPECT_FLOAT_EQ(p.timeZones[2].factors[TZ_RUNNINGAMOK], 3.0f);
  EXPECT_TRUE(console.Printed("?invalid hour in starttime '24:00'")) << console.All();
  EXPECT_TRUE(console.Printed("?invalid minute in starttime '18:60'"));
  EXPECT_TRUE(console.Printed("?invalid starttime 'noon'"));
  EXPECT_TRUE(console.Printed("?missing attribute 'starttime'"));
  EXPECT_FLOAT_EQ(p.rating.upperLimit, 300.0f);
  // The name "burning" occurs twice in the file; the second element replaces the first one's value
  // 2 instead of adding an entry.
  ASSERT_EQ(p.rating.factors.size(), 1u);
  EXPECT_FLOAT_EQ(p.rating.factors[0].value, 4.0f);
  // A distance below 1 keeps the history at 2.
  EXPECT_EQ(p.minEventRepeatDistance, 2);
  EXPECT_EQ(freeplay.GetHistory().GetMaxSize(), 2);
  // The events' own elements: complete for the heart attack, incomplete for the fall.
  EFPEvent* heart = freeplay.FindEventByClass(u"EFPEventHeartAttack");
  ASSERT_NE(heart, nullptr);
  EXPECT_TRUE(heart->IsEnabled());
  EXPECT_FLOAT_EQ(heart->GetWorth(), 5.0f);
  EXPECT_EQ(heart->GetResolveValue(), 10000);
  EXPECT_TRUE(console.Printed("Loading parameters for event EFPEventHeartAttack"));
  EXPECT_TRUE(console.Printed("LoadParameters() failed for event EFPEventFall"));
  EXPECT_FALSE(console.Mentions("failed for event EFPEventHeartAttack"));
  EXPECT_EQ(freeplay.GetParameterLoadCount(), 1);
}

TEST_F(FreeplayParameterReading, AMissingOrDamagedGlobalFileLeavesTheValuesWithALogLine) {
  // The missing file has to come first, because the damaged text put down in the second round
  // stays in the folder. That text lacks the closing root tag.
  for (const char* bytes : {static_cast<const char*>(nullptr), "<freeplayparameters><Seed value=\"3\"/>"}) {
    if (bytes != nullptr) Put("Specs/freeplayparameters.xml", bytes);
    EFreeplay freeplay;
    freeplay.Parameters().earnings = 1234;  // a value set before stays
    EXPECT_FALSE(freeplay.LoadParameters(true, nullptr));
    EXPECT_EQ(freeplay.GetParameters().earnings, 1234);
    // The damaged text holds a seed of 3 before the place where it breaks off. The seed is still
    // 0, so nothing from a file that fails to parse is applied.
    EXPECT_EQ(freeplay.GetParameters().seed, 0);
    EXPECT_EQ(freeplay.GetParameters().maxBudget, 200000);
    EXPECT_TRUE(console.Mentions("?Free-play parameters mod:Specs/freeplayparameters.xml not read")) << console.All();
    // Without this the second round could pass on the line printed by the first.
    console.printed.clear();
  }
}

TEST_F(FreeplayParameterReading, AKindFileChangesOnlyItsKeysAndTheDistanceOfTheHistory) {
  Put("Specs/freeplayparameters.xml", kGlobalParameters);
  Put("Specs/fp_params_challenge.xml",
      "<p><Earnings value=\"500\"/><MinEventRepeatDistance value=\"3\"/><Rating><TimeFactor value=\"1\"/></Rating></p>");
  EFreeplay freeplay;
  freeplay.CreateEvents();
  ASSERT_TRUE(freeplay.LoadParameters(true, nullptr));
  // The global load has to run first: the kind's file is laid over it, and reading them the other
  // way round would put the global values on top.
  ASSERT_TRUE(freeplay.LoadParameters(false, FreeplayKindParameterFile(1)));
  const FreeplayParameters& p = freeplay.GetParameters();
  EXPECT_EQ(p.earnings, 500);
  EXPECT_EQ(p.startBudget, 50000);
  EXPECT_EQ(p.seed, 7);
  EXPECT_EQ(p.timeZones.GetCount(), 3);  // no "timezones": the zones stay
  EXPECT_FLOAT_EQ(p.rating.upperLimit, 300.0f);
  // The rating element is merged too: it sets the time factor, while the upper limit of 300 from
  // the global file survives.
  EXPECT_FLOAT_EQ(p.rating.timeFactor, 1.0f);
  EXPECT_EQ(freeplay.GetHistory().GetMaxSize(), 3);
  // A kind's file may leave out the events element without a complaint in the console.
  EXPECT_FALSE(console.Mentions("Event root not found"));
  // This file was not put into the folder, so the load reports failure.
  EXPECT_FALSE(freeplay.LoadParameters(false, "mod:Specs/fp_params_endless_3_mp.xml"));
}

TEST(FreeplayCampaignParameters, AMissingMissionLeavesTheDefaultsAndAMatchReadsItsBlock) {
  XmlDocument doc;
  doc.Parse(uR"(<Missions>
    <Mission index="0"><StartBudget value="7000"/><StartTime hour="30" minute="-5"/>
      <MaxConcurrentlyEvents value="3"/><FinalMaxConcurrentlyEvents value="5"/>
      <Quest><Task><Type value="3"/><Event id="EFPEventFall" number="2"/></Task>
             <Task><Type value="1"/><Vehicle id="ambulance" price="900"/></Task></Quest>
      <EventAreas><Area name="district_a"/></EventAreas></Mission>
    <Mission><StartBudget value="1"/></Mission>
  </Missions>)");
  const XmlElement* missions = doc.FirstChildElement();
  ASSERT_NE(missions, nullptr);
  FreeplayMissionParameters m;
  // No mission has index 4, so the result is the preset block: budget 100000, 12:00 and two
  // concurrent events.
  fpparams::LoadMissionParameters(*missions, 4, 5.0f, m);
  EXPECT_EQ(m.startBudget, 100000);
  EXPECT_EQ(m.startHour, 12);
  EXPECT_EQ(m.startMinute, 0);
  EXPECT_EQ(m.maxConcurrentEvents, 2);
  fpparams::LoadMissionParameters(*missions, 0, 5.0f, m);
  EXPECT_EQ(m.startBudget, 7000);
  // Here the hour and minute are limited to their range: 30 becomes 23 and -5 becomes 0. The
  // global file's "hour:minute" text instead takes the modulo for values that are too large.
  EXPECT_EQ(m.startHour, 23);
  EXPECT_EQ(m.startMinute, 0);
  EXPECT_EQ(m.maxConcurrentEvents, 3);
  EXPECT_EQ(m.finalMaxConcurrentEvents, 5);
  // Both tasks sit in one quest element, and each becomes an entry of its own, in file order.
  ASSERT_EQ(m.quest.size(), 2u);
  EXPECT_TRUE(m.quest[0].eventName == BLWString(u"EFPEventFall"));
  EXPECT_EQ(m.quest[0].remaining, 2);
  EXPECT_EQ(m.quest[1].vehiclePrice, 900);
  ASSERT_EQ(m.eventAreas.size(), 1u);
  // A mission without an index counts as -1.
  fpparams::LoadMissionParameters(*missions, -1, 5.0f, m);
  EXPECT_EQ(m.startBudget, 1);
}

// A campaign file's "events" and then the chosen mission's own "events": the
// mission's values win for its events, the others keep the file's; another
// mission's block reaches no event. A load's new list reads them the same way.
TEST_F(FreeplayParameterReading, TheMissionsEventsOverrideTheFilesForThatMission) {
  Put("Specs/campaign_params.xml", R"(<campaign>
    <events><EFPEventHeartAttack><Worth value="5"/><Enabled value="1"/></EFPEventHeartAttack>
      <EFPEventFall><Worth value="6"/></EFPEventFall></events>
    <Missions>
      <Mission index="1"><events><EFPEventFall><Worth value="9"/></EFPEventFall></events></Mission>
      <Mission index="0"><events><EFPEventHeartAttack><Worth value="7"/><Enabled value="0"/></EFPEventHeartAttack>
        </events></Mission>
    </Missions></campaign>)");
  EFreeplay freeplay;
  freeplay.CreateEvents();
  freeplay.LoadParameters(false, "mod:Specs/campaign_params.xml");
  EFPEvent* heart = freeplay.FindEventByClass(u"EFPEventHeartAttack");
  EFPEvent* fall = freeplay.FindEventByClass(u"EFPEventFall");
  ASSERT_NE(heart, nullptr);
  ASSERT_NE(fall, nullptr);
  // The heart attack first gets worth 5 and enabled from the file, then 7 and disabled from
  // mission 0. The fall keeps the file's 6, because the 9 belongs to mission 1, even though that
  // block comes first in the file.
  EXPECT_FLOAT_EQ(heart->GetWorth(), 7.0f);
  EXPECT_FALSE(heart->IsEnabled());
  EXPECT_FLOAT_EQ(fall->GetWorth(), 6.0f);
  // The events a load makes anew read the same values.
  std::vector<std::unique_ptr<EFPEvent>> events;
  events.push_back(std::make_unique<ScriptedFreeplayEvent>(u"EFPEventHeartAttack", EFPEvent::kStarted, 1.0f));
  events.push_back(std::make_unique<ScriptedFreeplayEvent>(u"EFPEventFall", EFPEvent::kStarted, 1.0f));
  // LoadEventParameters is given only the list and no file name, so the controller must already
  // know its kind to find the campaign's values.
  freeplay.Setup(FREEPLAY_CAMPAIGN);
  freeplay.LoadEventParameters(events);
  EXPECT_FLOAT_EQ(events[0]->GetWorth(), 7.0f);
  EXPECT_FLOAT_EQ(events[1]->GetWorth(), 6.0f);
}

TEST(FreeplayBaseVehicles, TheFirstElementOfAPrototypeWins) {
  XmlDocument doc;
  doc.Parse(uR"(<base><vehicle prototype="mod:Prototypes/a.e4p" count="2"/><vehicle count="9"/>
    <vehicle prototype="mod:Prototypes/a.e4p" count="5"/><vehicle prototype="mod:Prototypes/b.e4p"/></base>)");
  std::vector<FreeplayBaseVehicle> vehicles;
  fpparams::LoadBaseVehicles(*doc.FirstChildElement(), vehicles);
  // Four elements leave two vehicles. The one without a prototype is dropped, and the second a.e4p
  // is ignored, so its count stays 2 and not 5. A missing count means 1.
  ASSERT_EQ(vehicles.size(), 2u);
  EXPECT_EQ(vehicles[0].count, 2);
  EXPECT_EQ(vehicles[1].count, 1);
}

// The screens ask whether a free-play controller exists (the base window's default page).
TEST_F(FreeplayParameterReading, AControllerExistsWhileAFreePlayLives) {
  EXPECT_FALSE(FreeplayControllerExists());
  {
    // The inner scope ends the controller's life, so that the last line sees the state after its
    // destructor has run.
    EFreeplay freeplay;
    EXPECT_TRUE(FreeplayControllerExists());
  }
  EXPECT_FALSE(FreeplayControllerExists());
}

TEST_F(FreeplayParameterReading, TheClimateRunsTheWeatherStatesFromTheSeed) {
  Put("Specs/freeplayparameters.xml", R"(<p><Seed value="9"/><climate initial="clear">
    <weather name="clear" minduration="1" maxduration="2" changeduration="0"><transition state="rain"/></weather>
    <weather name="rain" minduration="1" maxduration="2" changeduration="0"><rain intensity="0.5"/>
      <transition state="clear"/></weather></climate></p>)");
  // The weather counts the game's steps: here the free play's ticks.
  const SceneLink saved = GetSceneLink();
  // The counter looks up gFreeplay on each call instead of capturing a controller, because every
  // run below creates and destroys its own.
  GetSceneLink().stepCounter = [] { return gFreeplay != nullptr ? gFreeplay->GetTickCount() : 0; };
  auto run = [] {
    EFreeplay freeplay;
    freeplay.Setup(0);
    std::string states;
    for (int i = 0; i < 400; ++i) {
      freeplay.Update();
      const WeatherState* target = WeatherManager::GetInstance()->GetTargetState();
      // 400 ticks sampled at every twentieth give 20 entries, so two runs are compared by their
      // course and not just by their final state.
      if (i % 20 == 0) states += target != nullptr ? target->mName.ToNarrow().Text() : "-";
    }
    return states;
  };
  const std::string first = run();
  // Guards the comparison below: if the weather stayed clear throughout, two runs would match
  // whatever the seed did.
  EXPECT_NE(first.find("rain"), std::string::npos) << first;
  // The second run uses the same process and the same singleton, so it matches only if Setup
  // starts the random sequence again from the seed.
  EXPECT_EQ(run(), first);
  WeatherManager::Destroy();
  GetSceneLink() = saved;
}

// The traffic factors become the spawn points' rates: one below 0 or not a

// A game that ends during a hail leaves the weather raining hard and its climate running: the next
// free play, with or without a climate of its own, starts from a new manager's weather.
TEST_F(FreeplayParameterReading, ANewFreePlayKeepsNothingOfTheLastGamesWeather) {
  const char* wet = R"(<p><Seed value="9"/><climate initial="wet">
    <weather name="wet" minduration="1" maxduration="2" changeduration="0"><rain intensity="0.4"/>
      <flash frequencyfactor="3"/></weather></climate></p>)";
  const char* clear = R"(<p><Seed value="9"/><climate initial="clear">
    <weather name="clear" minduration="1" maxduration="2" changeduration="0"/></climate></p>)";
  const SceneLink saved = GetSceneLink();
  GetSceneLink().stepCounter = [] { return gFreeplay != nullptr ? gFreeplay->GetTickCount() : 0; };
  // Taken from a manager that has not run, as the measure for a game without a climate.
  const WeatherSaveBlock fresh = WeatherManager().GetSaveBlock();
  struct Case {
    const char* next;  // the second game's parameters
    int states;
    const char* target;
  } cases[] = {{"<p><Seed value=\"9\"/></p>", 0, ""}, {clear, 1, "clear"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // The pointer is used across both games, so the manager must remain the same object while its
    // contents are reset.
    WeatherManager* weather = WeatherManager::GetInstance();
    {
      Put("Specs/freeplayparameters.xml", wet);
      // The first game has to be destroyed before the next is set up, hence the scope around it.
      EFreeplay first;
      first.Setup(0);
      for (int i = 0; i < 5; ++i) first.Update();
      weather->SetRainOverride(0.9f);  // a hail was running
      first.Update();
      // The climate alone would give 0.4, so 0.9 proves that the override was in effect when the
      // game ended.
      ASSERT_FLOAT_EQ(weather->GetCurrentValues().mRain, 0.9f);
    }
    Put("Specs/freeplayparameters.xml", c.next);
    EFreeplay next;
    next.Setup(0);
    // -1 stands for no override; 0 would be a real value that forces dry weather.
    EXPECT_FLOAT_EQ(weather->GetRainOverride(), -1.0f);
    EXPECT_EQ(weather->GetStateCount(), c.states);
    const WeatherSaveBlock block = weather->GetSaveBlock();
    EXPECT_EQ(block.mTargetName.ToNarrow().Text(), std::string(c.target));
    EXPECT_FLOAT_EQ(block.mCurrent.mRain, 0.0f);
    EXPECT_FLOAT_EQ(next.GetFlashFrequencyFactor(), 0.0f);
    // A game with a climate seeds the generator and starts a state, so only the one without can
    // equal an unused manager.
    if (c.states == 0) {
      // Nothing ran: the block a new manager writes.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(block.mGenerator[i], fresh.mGenerator[i]) << i;
      EXPECT_EQ(block.mStartTick, fresh.mStartTick);
      EXPECT_EQ(block.mDuration, fresh.mDuration);
    }
  }
  WeatherManager::Destroy();
  GetSceneLink() = saved;
}
// number is logged and stays 1; 0 and other factors are kept as read.
TEST_F(FreeplayParameterReading, ATrafficFactorBelowZeroIsLoggedAndStaysOne) {
  XmlDocument doc;
  doc.Parse(uR"(<timezones>
    <timezone starttime="06:00"><PersonTraffic factor="-2"/><VehicleTraffic factor="0"/></timezone>
    <timezone starttime="18:00"><VehicleTraffic factor="nan"/><PersonTraffic factor="2.5"/>
      <Rowdy factor="-1"/></timezone>
  </timezones>)");
  TimeZoneRing zones;
  fpparams::LoadTimeZones(doc.FirstChildElement(), true, zones);
  ASSERT_EQ(zones.GetCount(), 2);
  struct Case {
    int zone;
    int factor;
    float value;
  };
  // Of zone 0 the -2 falls back to 1, while 0 is kept as a valid rate. Of zone 1 "nan" falls back
  // and 2.5 is kept. Rowdy keeps its -1, because the limit holds for the two traffic factors only.
  const Case cases[] = {{0, TZ_PERSONTRAFFIC, 1.0f}, {0, TZ_VEHICLETRAFFIC, 0.0f}, {1, TZ_VEHICLETRAFFIC, 1.0f},
                        {1, TZ_PERSONTRAFFIC, 2.5f}, {1, TZ_ROWDY, -1.0f}};
  for (const Case& c : cases)
    EXPECT_EQ(zones[c.zone].factors[c.factor], c.value) << c.zone << " " << kTimeZoneFactorNames[c.factor];
  EXPECT_TRUE(console.Printed("?invalid factor -2 of 'PersonTraffic' in the time zone '06:00'; it stays 1"))
      << console.All();
  // Matches from the factor's name onwards, so the way a nan is printed does not matter.
  EXPECT_TRUE(console.Mentions("of 'VehicleTraffic' in the time zone '18:00'; it stays 1"));
  EXPECT_FALSE(console.Mentions("'Rowdy'"));
}
