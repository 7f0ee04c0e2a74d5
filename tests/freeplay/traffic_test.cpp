// The traffic factors of free play's time zones as the rates of the scene's
// spawn points: person points take "PersonTraffic", vehicle points
// "VehicleTraffic", object points keep theirs; the rates follow the zone in
// force as the clock runs and come back with a loaded block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "gfx/scenelighting.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/scenelink.h"

namespace {

FreeplayTimeZone Zone(int hour, float persons, float vehicles) {
  FreeplayTimeZone zone;
  zone.hour = hour;
  zone.factors[TZ_PERSONTRAFFIC] = persons;
  zone.factors[TZ_VEHICLETRAFFIC] = vehicles;
  // Event factors are not the traffic's.
  zone.factors[TZ_ROWDY] = 7.0f;
  return zone;
}

class FreeplayTrafficTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    link.hasMission = [] { return true; };
    for (int type : {ESpawnPoint::kPerson, ESpawnPoint::kVehicle, ESpawnPoint::kObject}) {
      ESpawnPoint* point = gScene->CreateSpawnPoint();
      point->mSpawnType = type;
      points[type] = point;
    }
  }
  void TearDown() override {
    freeplay.reset();
    GetSceneLink() = mSavedLink;
    GameFixture::TearDown();
  }
  // A free play of kind 0 whose day starts at 06:00 with these zones.
  std::unique_ptr<EFreeplay> Made() {
    auto made = std::make_unique<EFreeplay>();
    SetupSeeded(*made, 0);
    made->Parameters().startHour = 6;
    made->Parameters().startMinute = 0;
    TimeZoneRing& zones = made->Parameters().timeZones;
    zones.Clear();
    for (const FreeplayTimeZone& z : {Zone(6, 2.0f, 0.5f), Zone(18, 0.0f, 1.0f), Zone(22, 1.0f, 0.0f)})
      zones.PushBack(z);
    return made;
  }
  // The block's bytes as the save file holds them.
  std::string Save(const char* name) {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite(name, nullptr, 0, BLFM_WRITE));
      out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
      EXPECT_TRUE(freeplay->SerializeTo(out));
    }
    return ReadFile(dir.File(std::string("save/") + (std::strchr(name, ':') + 1)), "<missing>");
  }
  void ExpectRates(float persons, float vehicles) {
    EXPECT_EQ(points[ESpawnPoint::kPerson]->RateFactor(), persons);
    EXPECT_EQ(points[ESpawnPoint::kVehicle]->RateFactor(), vehicles);
    EXPECT_EQ(points[ESpawnPoint::kObject]->RateFactor(), 1.0f);
  }

  ESpawnPoint* points[3] = {};
  std::unique_ptr<EFreeplay> freeplay;
  SceneLink mSavedLink;
};

}  // namespace

// The first step applies the morning's zone; every change of the zone in
// force sets the rates anew, also back from a zone at 0.
TEST_F(FreeplayTrafficTest, TheZoneInForceSetsThePointsRatesAsTheDayGoesOn) {
  freeplay = Made();
  ExpectRates(1.0f, 1.0f);
  freeplay->Update();
  ASSERT_EQ(freeplay->GetClockHour(), 6);
  ExpectRates(2.0f, 0.5f);
  struct Case {
    int hour;
    int minute;
    float persons;
    float vehicles;
  };
  const Case cases[] = {{12, 0, 2.0f, 0.5f}, {18, 0, 0.0f, 1.0f}, {21, 59, 0.0f, 1.0f}, {22, 0, 1.0f, 0.0f},
                        {3, 0, 1.0f, 0.0f},  {6, 0, 2.0f, 0.5f},  {19, 30, 0.0f, 1.0f}, {6, 0, 2.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    freeplay->SetClock(c.hour, c.minute);
    freeplay->Update();
    ExpectRates(c.persons, c.vehicles);
    EXPECT_EQ(freeplay->GetAppliedTimeZoneIndex(), freeplay->GetCurrentTimeZone() - &freeplay->GetParameters().timeZones[0]);
  }
}

// Without zones (an empty ring) the traffic runs at rate 1.
TEST_F(FreeplayTrafficTest, NoZoneLeavesTheRatesAtOne) {
  freeplay = Made();
  points[ESpawnPoint::kPerson]->SetRateFactor(3.0f);
  freeplay->Parameters().timeZones.Clear();
  freeplay->ApplyTimeZoneFactors(-1);
  ExpectRates(1.0f, 1.0f);
  freeplay->ApplyTimeZoneFactors(5);
  ExpectRates(1.0f, 1.0f);
}

// The rates are not in the spawn points' blocks: a loaded free-play block
// sets them from its applied zone, and saving again gives the same bytes.
TEST_F(FreeplayTrafficTest, ALoadedBlockGivesThePointsTheRatesOfItsAppliedZone) {
  freeplay = Made();
  freeplay->Update();
  freeplay->SetClock(18, 30);
  freeplay->Update();
  ExpectRates(0.0f, 1.0f);
  const std::string saved = Save("save:traffic.sav");
  freeplay.reset();
  // As a fresh load finds them.
  for (ESpawnPoint* point : points) point->SetRateFactor(1.0f);
  freeplay = Made();
  {
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(in.OpenRead("save:traffic.sav", &header, &size, BLFM_READ, false));
    delete[] header;
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(freeplay->SerializeFrom(in));
  }
  ExpectRates(0.0f, 1.0f);
  EXPECT_EQ(Save("save:again.sav"), saved);
  // The next change goes on from there.
  freeplay->SetClock(22, 0);
  freeplay->Update();
  ExpectRates(1.0f, 0.0f);
}

// One clock, the scene's: as the game steps it (the scene's clock, then the
// mission), free play sets its speed, 24 by day and 48 at night times
// "TimeSpeedFactor"; the noon earnings come once when the scene's clock, which
// the navigator, the scripts and the light read, passes noon.
TEST_F(FreeplayTrafficTest, TheScenesClockRunsAtFreePlaysSpeedAndPaysAtNoon) {
  freeplay = Made();
  freeplay->Parameters().startHour = 11;
  freeplay->Parameters().startMinute = 59;
  freeplay->SetMoney(1000);
  auto step = [this] {
    gScene->AdvanceTime(EFreeplay::StepSeconds());
    freeplay->Update();
  };
  step();
  EXPECT_EQ(gScene->mTime[0], 11);
  EXPECT_EQ(gScene->mTime[1], 59);
  // A clock minute is 2.5 s of game time by day: 50 steps.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(freeplay->GetMoney(), 11000);
  EXPECT_EQ(gScene->mTime[0], 12);
  EXPECT_EQ(gScene->mTime[1], 0);
  EXPECT_EQ(gScene->mTimeSpeed, 24);
  const VSceneClock& light = gScene->GetLighting()->GetLighting().GetClock();
  EXPECT_EQ(light.hours, 12);
  EXPECT_EQ(light.minutes, 0);
  for (int i = 0; i < 200; ++i) step();
  EXPECT_EQ(freeplay->GetMoney(), 11000) << "once a day";
  EXPECT_EQ(gScene->mTime[1], 4);
  // By night twice as fast; a factor of 0 keeps the clock still.
  freeplay->SetClock(22, 0);
  // A step at the day's speed, then 59 at the night's: 142.8 clock seconds.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(gScene->mTimeSpeed, 48);
  EXPECT_EQ(gScene->mTime[1], 2);
  freeplay->Parameters().timeSpeedFactor = 0.0f;
  step();
  const int second = gScene->mTime[2];
  for (int i = 0; i < 100; ++i) step();
  EXPECT_EQ(gScene->mTime[1], 2);
  EXPECT_EQ(gScene->mTime[2], second);
}

// The block holds the scene's clock with the part of a second run so far: a
// load sets the scene's clock back to it, and saving again gives the same
// bytes.
TEST_F(FreeplayTrafficTest, TheScenesClockRidesInTheBlock) {
  freeplay = Made();
  freeplay->Update();
  ASSERT_TRUE(gScene->SetTime(11, 59, 30));
  gScene->mTimeFraction = 0.25f;
  const std::string saved = Save("save:clock.sav");
  ASSERT_TRUE(gScene->SetTime(3, 0, 0));
  freeplay = Made();
  {
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(in.OpenRead("save:clock.sav", &header, &size, BLFM_READ, false));
    delete[] header;
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(freeplay->SerializeFrom(in));
  }
  EXPECT_EQ(gScene->mTime[0], 11);
  EXPECT_EQ(gScene->mTime[1], 59);
  EXPECT_EQ(gScene->mTime[2], 30);
  EXPECT_FLOAT_EQ(gScene->mTimeFraction, 0.25f);
  EXPECT_EQ(freeplay->GetClockHour(), 11);
  EXPECT_EQ(Save("save:again.sav"), saved);
}
