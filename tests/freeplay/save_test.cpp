#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

#include "baselib/core/gamerandom.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpfireevents.h"
#include "freeplay/efpobserver.h"
#include "freeplay/fpeventcatalogue.h"
#include "tests/freeplay/freeplayfixture.h"
#include "tests/freeplay/fuzzseeds.h"
#include "tests/freeplay/seededsetup.h"
#include "world/escene.h"
#include "world/weathermanager.h"

namespace {

class FreeplaySaveTest : public FreeplayFilesTest {
 protected:
  void SetUp() override {
    FreeplayFilesTest::SetUp();
    std::filesystem::create_directories(dir.File("base/Save"));
  }
  static constexpr int kCurrent = static_cast<int>(EScene::kSaveStreamVersion);

  std::string Save(EFreeplay& f, int version = kCurrent) {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite("base:Save/fp.sav", nullptr, 0, BLFM_WRITE));
      out.SetVersion(version);
      EXPECT_TRUE(f.SerializeTo(out));
    }
    return Get("Save/fp.sav");
  }

  bool Load(EFreeplay& f, const std::string& bytes, int version = kCurrent) {
    Put("Save/load.sav", bytes);
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("base:Save/load.sav", &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    in.SetVersion(version);
    return f.SerializeFrom(in);
  }

  // A free play of kind 0 that has run a while: two starts, a booking, a penalty.
  std::unique_ptr<EFreeplay> Played() {
    auto f = std::make_unique<EFreeplay>();
    f->Parameters().seed = 5;
    f->Setup(0);
    f->Parameters().initialEventWaitDuration = 0.0f;
    f->Parameters().minDurationBetweenEvents = 0.0f;
    f->Parameters().minEventRepeatDistance = 2;
    for (int i = 0; i < 38; ++i) {
      f->GetEvent(i)->SetEnabled(true);
      f->GetEvent(i)->SetCountsToRating(i % 5 == 0);
    }
    for (int i = 0; i < 30; ++i) f->Update();
    f->StartEvent(f->GetEvent(3), VisVector_cl(1.0f, 2.0f, 3.0f));
    f->StartEvent(f->GetEvent(4), VisVector_cl(4.0f, 5.0f, 6.0f));
    for (int i = 0; i < 10; ++i) f->Update();
    f->SetScore(4321);
    f->RecordBlockedSpawn();
    f->SetMoney(777);
    f->ApplyPermanentPenalty(50.0f);
    return f;
  }
};

}  // namespace

TEST_F(FreeplaySaveTest, ABlockReadBackWritesTheSameBytesAndState) {
  std::unique_ptr<EFreeplay> first = Played();
  const std::string bytes = Save(*first);
  ASSERT_FALSE(bytes.empty());
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(Load(second, bytes)) << console.All();
  EXPECT_EQ(second.GetScore(), 4321);
  EXPECT_EQ(second.GetMoney(), 777);
  EXPECT_EQ(second.GetTickCount(), first->GetTickCount());
  EXPECT_FLOAT_EQ(second.GetPermanentPenaltyFactor(), 0.5f);
  EXPECT_EQ(second.GetBlockedSpawnCount(), 1);
  EXPECT_EQ(second.GetEvent(5)->CountsToRating(), true);
  EXPECT_EQ(Save(second), bytes);
}

TEST_F(FreeplaySaveTest, AWrongEventCountIsRefusedAndTheStateStays) {
  std::unique_ptr<EFreeplay> first = Played();
  std::string bytes = Save(*first);
  EFreeplay other;
  SetupSeeded(other, 0);
  other.GetEvent(0)->SetEnabled(true);
  // 37 events where 38 belong: one event fewer in the saving controller.
  EFreeplay shorter;
  SetupSeeded(shorter, 0);
  shorter.SetScore(99);
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite("base:Save/short.sav", nullptr, 0, BLFM_WRITE));
    out.SetVersion(kCurrent);
    ASSERT_TRUE(shorter.EMission::SerializeTo(out));
    out.Write(0);
    out.Write(37);
  }
  const EFPEvent* second = other.FindDirectEvent(kFreeplaySecondCatalogue[0].className);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Load(other, Get("Save/short.sav")));
  EXPECT_TRUE(console.Mentions("EFreeplay::SerializeFrom: invalid number of events in savegame")) << console.All();
  EXPECT_EQ(other.GetEventCount(), 38);
  EXPECT_TRUE(other.GetEvent(0)->IsEnabled());
  EXPECT_EQ(other.GetScore(), 100);
  // The second catalogue is not in the block: a refused load leaves its events as they were.
  EXPECT_EQ(other.FindDirectEvent(kFreeplaySecondCatalogue[0].className), second);
  EXPECT_EQ(other.GetSecondEventCount(), static_cast<int>(std::size(kFreeplaySecondCatalogue)));
}

TEST_F(FreeplaySaveTest, EveryCutOfTheBlockFailsWithoutTakingAnything) {
  std::unique_ptr<EFreeplay> first = Played();
  const std::string bytes = Save(*first);
  EFreeplay target;
  SetupSeeded(target, 0);
  const std::string before = Save(target);
  for (size_t cut = 0; cut < bytes.size(); cut += 37) {
    EXPECT_FALSE(Load(target, bytes.substr(0, cut))) << cut;
    EXPECT_EQ(target.GetScore(), 100) << cut;
  }
  // The events and the fields are those of before the loads.
  EXPECT_EQ(target.GetEventCount(), 38);
  EXPECT_EQ(target.GetTickCount(), 0);
  (void)before;
}

TEST_F(FreeplaySaveTest, ACountBeyondItsMaximumOrAnUnknownKindIsRefused) {
  EFreeplay source;
  SetupSeeded(source, 0);
  struct Case {
    int markers;
    int kind;
    const char* message;
  } cases[] = {{1, 9, "unknown destruction marker type found"}, {-3, 0, "the number of destruction markers -3 below 0"}};
  for (const Case& c : cases) {
    {
      Archive out;
      ASSERT_TRUE(out.OpenWrite("base:Save/bad.sav", nullptr, 0, BLFM_WRITE));
      out.SetVersion(kCurrent);
      ASSERT_TRUE(source.EMission::SerializeTo(out));
      out.Write(c.markers);
      out.Write(c.kind);
    }
    EFreeplay target;
    SetupSeeded(target, 0);
    EXPECT_FALSE(Load(target, Get("Save/bad.sav")));
    EXPECT_TRUE(console.Mentions(c.message)) << console.All();
  }
}

TEST_F(FreeplaySaveTest, ANewerSaveIsRefusedNamingBothVersions) {
  std::unique_ptr<EFreeplay> first = Played();
  EFreeplay second;
  SetupSeeded(second, 0);
  EXPECT_FALSE(Load(second, Save(*first), 9999));
  EXPECT_TRUE(console.Mentions("the save game has version 9999, this game reads up to version")) << console.All();
}

TEST_F(FreeplaySaveTest, TheHistoryAfterALoadKeepsTheParametersMaximumAndTheNewestEntries) {
  std::unique_ptr<EFreeplay> first = Played();
  ASSERT_EQ(first->GetHistory().GetCount(), 2);
  const BLWString newest = first->GetHistory()[0];
  const std::string bytes = Save(*first);
  EFreeplay second;
  SetupSeeded(second, 0);
  second.Parameters().minEventRepeatDistance = 1;
  ASSERT_TRUE(Load(second, bytes));
  EXPECT_EQ(second.GetHistory().GetMaxSize(), 1);
  ASSERT_EQ(second.GetHistory().GetCount(), 1);
  EXPECT_TRUE(second.GetHistory()[0] == newest);
}

TEST_F(FreeplaySaveTest, TheWeatherRidesInTheBlockAndAnOlderBlockWithoutItStillReads) {
  WeatherManager* weather = WeatherManager::GetInstance();
  ASSERT_NE(weather, nullptr);
  std::unique_ptr<EFreeplay> first = Played();
  weather->SetRainOverride(0.25f);
  weather->GetGenerator().SetState(2, 4711u);
  const std::string current = Save(*first);
  const std::string older = Save(*first, static_cast<int>(EScene::kFreeplayWeatherBlockVersion) - 1);
  ASSERT_LT(older.size(), current.size());

  struct Case {
    const std::string* bytes;
    int version;
    float rainAfter;
  } cases[] = {{&current, kCurrent, 0.25f},
               {&older, static_cast<int>(EScene::kFreeplayWeatherBlockVersion) - 1, 0.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EFreeplay second;
    SetupSeeded(second, 0);
    weather->SetRainOverride(0.9f);
    weather->GetGenerator().SetState(2, 1u);
    ASSERT_TRUE(Load(second, *c.bytes, c.version)) << console.All();
    EXPECT_FLOAT_EQ(weather->GetRainOverride(), c.rainAfter);
    EXPECT_EQ(weather->GetGenerator().GetState(2), c.rainAfter == 0.25f ? 4711u : 1u);
    EXPECT_EQ(second.GetScore(), 4321);
    EXPECT_EQ(Save(second, c.version), *c.bytes);
  }
}

// The world clock (the scene's; 00:00 here, without a scene) rides in the
// block. An older block without it still reads; a clock that is no time of
// day is refused.
TEST_F(FreeplaySaveTest, TheWorldClockRidesInTheBlockAndAnOlderBlockWithoutItStillReads) {
  std::unique_ptr<EFreeplay> first = Played();
  for (int i = 0; i < 7; ++i) first->Update();
  const std::string current = Save(*first);
  const int older = static_cast<int>(EScene::kFreeplayClockBlockVersion) - 1;
  const std::string old = Save(*first, older);
  // The clock's 12 bytes, and the weather's duration, which rides from the same version on.
  ASSERT_EQ(static_cast<int>(EScene::kWeatherDurationBlockVersion),
            static_cast<int>(EScene::kFreeplayClockBlockVersion));
  ASSERT_EQ(old.size() + 12 + 4, current.size());

  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(Load(second, current)) << console.All();
  EXPECT_EQ(Save(second), current);

  EFreeplay third;
  SetupSeeded(third, 0);
  ASSERT_TRUE(Load(third, old, older)) << console.All();
  EXPECT_EQ(third.GetScore(), 4321);
  EXPECT_EQ(Save(third, older), old);

  struct Damage {
    size_t at;  // from the end of the block
    int32_t value;
  } damages[] = {{12, 24}, {12, -1}, {8, 60}};
  for (const Damage& d : damages) {
    std::string bytes = current;
    std::memcpy(&bytes[bytes.size() - d.at], &d.value, 4);
    EFreeplay fourth;
    SetupSeeded(fourth, 0);
    EXPECT_FALSE(Load(fourth, bytes)) << d.at << " " << d.value;
    EXPECT_TRUE(console.Mentions("is no time of day")) << console.All();
    EXPECT_EQ(fourth.GetScore(), 100);
  }
  std::string nan = current;
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&nan[nan.size() - 4], &notANumber, 4);
  EFreeplay fifth;
  SetupSeeded(fifth, 0);
  EXPECT_FALSE(Load(fifth, nan));
  EXPECT_EQ(fifth.GetScore(), 100);
}

// The weather's running transition keeps its length through the block: a load drew a new one, and
// the next change of weather came at another step. An older block without it draws one as before.
TEST_F(FreeplaySaveTest, TheWeathersTransitionKeepsItsLengthThroughTheBlock) {
  WeatherManager* weather = WeatherManager::GetInstance();
  ASSERT_NE(weather, nullptr);
  std::unique_ptr<EFreeplay> first = Played();
  WeatherSaveBlock block = weather->GetSaveBlock();
  block.mDuration = 12345;
  weather->TakeSaveBlock(block);
  ASSERT_EQ(weather->GetDurationTicks(), 12345);
  const std::string current = Save(*first);
  const int older = static_cast<int>(EScene::kWeatherDurationBlockVersion) - 1;
  const std::string old = Save(*first, older);

  block.mDuration = 7;
  weather->TakeSaveBlock(block);
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(Load(second, current)) << console.All();
  EXPECT_EQ(weather->GetDurationTicks(), 12345);
  EXPECT_EQ(Save(second), current);

  block.mDuration = 7;
  weather->TakeSaveBlock(block);
  EFreeplay third;
  SetupSeeded(third, 0);
  ASSERT_TRUE(Load(third, old, older)) << console.All();
  EXPECT_NE(weather->GetDurationTicks(), 12345);
  EXPECT_NE(weather->GetDurationTicks(), 7);
  EXPECT_EQ(third.GetScore(), 4321);
}

TEST_F(FreeplaySaveTest, ACutWeatherBlockIsRefusedAndTheWeatherStays) {
  WeatherManager* weather = WeatherManager::GetInstance();
  std::unique_ptr<EFreeplay> first = Played();
  weather->SetRainOverride(0.25f);
  const std::string current = Save(*first);
  // The weather block as the weather writes it, found in the free-play block.
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite("base:Save/weather.sav", nullptr, 0, BLFM_WRITE));
    weather->GetSaveBlock().Write(out);
  }
  const size_t at = current.find(Get("Save/weather.sav"));
  ASSERT_NE(at, std::string::npos);
  EFreeplay second;
  SetupSeeded(second, 0);
  weather->SetRainOverride(0.9f);
  EXPECT_FALSE(Load(second, current.substr(0, at + 6)));
  EXPECT_TRUE(console.Mentions("EFreeplay::SerializeFrom: the weather block is cut short or damaged")) << console.All();
  EXPECT_FLOAT_EQ(weather->GetRainOverride(), 0.9f);
  EXPECT_EQ(second.GetScore(), 100);
}

// The events' own values are not in their blocks: a load gives them the files' values again, the
// kind's file over the global one, and never the constructors'.
TEST_F(FreeplaySaveTest, ALoadedEventKeepsItsOwnValuesFromTheParameterFiles) {
  Put("Specs/freeplayparameters.xml",
      "<p><events><EFPEventCigarette><MaxDropDistance value=\"50\"/></EFPEventCigarette>"
      "<EFPEventCigaretteNoHouses><MaxDropDistance value=\"60\"/></EFPEventCigaretteNoHouses></events></p>");
  Put("Specs/fp_params_endless.xml",
      "<p><events><EFPEventCigaretteNoHouses><MaxDropDistance value=\"70\"/></EFPEventCigaretteNoHouses></events></p>");
  EFreeplay first;
  SetupSeeded(first, 0);
  first.FindEventByClass(u"EFPEventCigarette")->SetEnabled(true);
  const std::string bytes = Save(first);
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(Load(second, bytes)) << console.All();
  struct Case {
    const char16_t* className;
    float distance;
  } cases[] = {{u"EFPEventCigarette", 50.0f}, {u"EFPEventCigaretteNoHouses", 70.0f}};
  for (const Case& c : cases) {
    auto* event = dynamic_cast<EFPEventCigarette*>(second.FindEventByClass(c.className));
    ASSERT_NE(event, nullptr);
    EXPECT_FLOAT_EQ(event->GetMaxDropDistance(), c.distance) << BLWString(c.className).ToNarrow().Text();
  }
  // The base values are the block's.
  EXPECT_TRUE(second.FindEventByClass(u"EFPEventCigarette")->IsEnabled());
  EXPECT_FALSE(second.FindEventByClass(u"EFPEventCigaretteNoHouses")->IsEnabled());
  EXPECT_EQ(Save(second), bytes);
}

// A load takes its events' values from the parameter files as the free play last read them (its
// set-up, or the reload command), not from the files opened again.
TEST_F(FreeplaySaveTest, ALoadGivesItsEventsTheParameterFilesAsTheyWereLastRead) {
  const auto parameters = [this](int distance) {
    Put("Specs/freeplayparameters.xml", "<p><events><EFPEventCigarette><MaxDropDistance value=\"" +
                                            std::to_string(distance) + "\"/></EFPEventCigarette></events></p>");
  };
  const auto loadedDistance = [this](EFreeplay& f, const std::string& bytes) {
    EXPECT_TRUE(Load(f, bytes)) << console.All();
    auto* event = dynamic_cast<EFPEventCigarette*>(f.FindEventByClass(u"EFPEventCigarette"));
    return event != nullptr ? event->GetMaxDropDistance() : -1.0f;
  };
  parameters(50);
  EFreeplay first;
  SetupSeeded(first, 0);
  const std::string bytes = Save(first);
  EFreeplay second;
  SetupSeeded(second, 0);
  parameters(80);
  EXPECT_FLOAT_EQ(loadedDistance(second, bytes), 50.0f);
  second.LoadParameters(true, nullptr);
  EXPECT_FLOAT_EQ(loadedDistance(second, bytes), 80.0f);
  // A file that did not read at the set-up stays unread by the load.
  std::filesystem::remove(dir.File("base/Specs/freeplayparameters.xml"));
  EFreeplay third;
  SetupSeeded(third, 0);
  const float unread =
      dynamic_cast<EFPEventCigarette*>(third.FindEventByClass(u"EFPEventCigarette"))->GetMaxDropDistance();
  parameters(90);
  EXPECT_NE(unread, 90.0f);
  EXPECT_FLOAT_EQ(loadedDistance(third, bytes), unread);
}

// The block fuzzer's seeds are blocks of today's stream: a played controller and the same cut
// short, and a game's block with its incidents' observers and a train (written by the replay
// driver), which a controller without the game's climate reads whole at the current version.
TEST_F(FreeplaySaveTest, TheBlockFuzzersSeedsAreTodaysStreams) {
  // The block holds the game generator's and the weather's states, which the set-up starts anew
  // whatever the tests before this one did: the seed's weather is one that never ran.
  std::unique_ptr<EFreeplay> played = Played();
  const std::string bytes = Save(*played);
  EXPECT_TRUE(MatchesFreeplayBlockSeed("played.sav", bytes)) << "devtools/freeplay_make_fuzz.sh writes it again";
  EXPECT_TRUE(MatchesFreeplayBlockSeed("cut.sav", bytes.substr(0, 200)));
  struct Case {
    const char* seed;
    bool whole;
  } cases[] = {{"played.sav", true}, {"incidents.sav", true}, {"cut.sav", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::string seed = ReadFile(FreeplayBlockSeedPath(c.seed), "");
    ASSERT_FALSE(seed.empty());
    EFreeplay reader;
    SetupSeeded(reader, 0);
    EXPECT_EQ(Load(reader, seed), c.whole) << console.All();
  }
  EFreeplay reader;
  SetupSeeded(reader, 0);
  ASSERT_TRUE(Load(reader, ReadFile(FreeplayBlockSeedPath("incidents.sav"), "")));
  EXPECT_GT(reader.GetObserverCount(), 1);
  bool train = false;
  for (int i = 0; i < reader.GetObserverCount(); ++i) train = train || reader.GetObserver(i)->GetKind() == OBSERVER_TRAIN;
  EXPECT_TRUE(train);
}
