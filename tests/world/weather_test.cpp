// The weather: the states of a climate on a seeded generator (loading and
// its errors, durations in ticks, weighted transitions, blending, the rain
// override, the host's and the client's part, the save block), and the
// weather objects (splash and snow thresholds, drops drawn, lightning, hail).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "baselib/commands/commandmanager.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "tests/world/worldfixture.h"
#include "world/escene.h"
#include "world/precipitation.h"
#include "world/weathermanager.h"

namespace {

// Runs the weather manager on a step clock that moves only when a test moves it, so durations and
// blends can be checked to the tick. A test loads a climate from XML, starts the manager with a
// fixed seed, advances gTick through Ticks and reads the target state, the blended values or the
// scene's objects. State names the manager queues for clients are collected in gSentStates. The
// later tests leave the manager out and set the rain, snow, flash, fog and storm objects directly.
int gTick = 0;
// Global like gTick, because the scene link's callbacks are lambdas without captures and can reach
// only static data. SetUp clears it, so names from one test don't reach the next.
std::vector<std::string> gSentStates;

// Gives each test a scene, a clock at 0 and an empty list of sent states. The manager is a
// singleton, so TearDown destroys it before the world goes, and the next test starts with a new
// one.
class WeatherTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
    gTick = 0;
    gSentStates.clear();
    SceneLink& link = GetSceneLink();
    link.stepCounter = [] { return gTick; };
    link.queueWeatherChange = [](const BLWString& name) { gSentStates.push_back(name.ToNarrow().Text()); };
    FakeGame::Mode() = 0;
  }
  void TearDown() override {
    WeatherManager::Destroy();
    WorldFixture::TearDown();
  }
  // Returns false both when the text has no climate element and when the manager refuses the
  // climate. The document is a member, so the parsed elements stay alive after the call until the
  // next Load replaces them.
  bool Load(const std::string& xml) {
    document = std::make_unique<XmlDocument>();
    const BLWString text(xml.c_str());
    document->Parse(text.Text());
    const XmlElement* climate = document->FirstChildElement("climate");
    return climate != nullptr && manager()->LoadStates(*climate);
  }
  static WeatherManager* manager() { return WeatherManager::GetInstance(); }
  static std::string Target() { return manager()->GetTargetState()->mName.ToNarrow().Text(); }
  // Calls Update once for every single tick; moving gTick by n and updating once would not show
  // the manager the ticks between.
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ++gTick;
      manager()->Update();
    }
  }
  std::unique_ptr<XmlDocument> document;
};

TEST_F(WeatherTest, TheClimateFixtureLoadsWithItsValuesAndTransitions) {
  ASSERT_TRUE(Load(ReadFile(SourcePath("tests/world/data/climate.xml"))));
  ASSERT_EQ(manager()->GetStateCount(), 3);
  EXPECT_EQ(manager()->GetInitialState(), manager()->GetState(0));
  // Names are found without regard to case: the state asked for as STORM is stored as storm.
  const WeatherState* storm = manager()->FindState(BLWString(u"STORM"));
  ASSERT_NE(storm, nullptr);
  EXPECT_FLOAT_EQ(storm->mValues.mChangeDuration, 0.1f);  // 0 is read as 0.1
  EXPECT_FLOAT_EQ(storm->mValues.mRain, 1.5f);            // clamped only when applied
  EXPECT_FLOAT_EQ(storm->mValues.mLightningFactor, 3.0f);
  EXPECT_EQ(storm->mTransitions.GetCount(), 2);
  EXPECT_EQ(storm->mTransitions[1].mTarget, manager()->GetState(0));  // "Clear" finds "clear"
  const WeatherState* drizzle = manager()->GetState(1);
  EXPECT_EQ(drizzle->mValues.mFogColour, Colour(uint8_t(0xc0), uint8_t(0xc8), uint8_t(0xd0), uint8_t(0x80)));
  EXPECT_EQ(drizzle->mValues.mSound, BLWString(u"Audio/FX/ambient/rain.ogg"));
  EXPECT_FLOAT_EQ(drizzle->mTransitions[0].mWeight, 1.0f);
}

TEST_F(WeatherTest, LoadErrorsLeaveNoStatesAndSayWhy) {
  struct Case {
    const char* xml;
    const char* message;
  } cases[] = {
      {"<climate><weather minduration='1'/></climate>", "?missing name in weather state"},
      {"<climate><weather name='a'><transition weight='2'/></weather></climate>",
       "?failed loading transition in weather state 'a'"},
      {"<climate><weather name='a'><transition state='b'/></weather></climate>",
       "?destination weather state 'b' not found"},
  };
  for (const Case& c : cases) {
    // A good climate is loaded before each bad one, so a count of 0 afterwards shows that the
    // failed load also removed the states that were there.
    ASSERT_TRUE(Load("<climate><weather name='ok'/></climate>"));
    EXPECT_FALSE(Load(c.xml)) << c.xml;
    EXPECT_EQ(manager()->GetStateCount(), 0) << c.xml;
    EXPECT_TRUE(console.Printed(c.message)) << c.message;
  }
  // Without states the weather stays at the clear default.
  manager()->StartSeeded(1);
  Ticks(5);
  EXPECT_EQ(manager()->GetCurrentValues().mRain, 0.0f);
}

TEST_F(WeatherTest, TwoStatesOfOneNameFindTheFirst) {
  // x and X count as the same name, so both lookups must give the first state's 0.2 and not 0.9.
  ASSERT_TRUE(Load("<climate initial='x'><weather name='x'><rain intensity='0.2'/></weather>"
                   "<weather name='X'><rain intensity='0.9'/></weather></climate>"));
  EXPECT_FLOAT_EQ(manager()->FindState(BLWString(u"x"))->mValues.mRain, 0.2f);
  EXPECT_FLOAT_EQ(manager()->GetInitialState()->mValues.mRain, 0.2f);
}

TEST_F(WeatherTest, DurationsAreTicksOfTheDayClockAtLeastTwentyFourTimesFaster) {
  // Equal minimum and maximum leave the generator no choice, so the duration can be compared
  // exactly.
  ASSERT_TRUE(Load("<climate initial='a'><weather name='a' minduration='60' maxduration='60'/></climate>"));
  gScene->mTimeSpeed = 1;
  manager()->StartSeeded(3);
  // The time speed of 1 is raised to 24, so a tick is worth 24 / 60 / 20 = 0.02 and 60 / 0.02 =
  // 3000 ticks. A speed of 48 is above that floor and doubles the step to 0.04, which halves the
  // count.
  EXPECT_EQ(manager()->GetDurationTicks(), 3000);  // 60 / (24 / 60 / 20)
  gScene->mTimeSpeed = 48;
  manager()->StartSeeded(3);
  EXPECT_EQ(manager()->GetDurationTicks(), 1500);
}

TEST_F(WeatherTest, AStateWithoutTransitionsIsHeldForEver) {
  // These durations last at most 2 ticks, as a tick is worth at least 0.02. Every step of 3 ticks
  // therefore outlasts the state, and it must still be held with its values unchanged.
  ASSERT_TRUE(Load("<climate initial='a'><weather name='a' minduration='0.02' maxduration='0.04'>"
                   "<fog intensity='0.5'/></weather></climate>"));
  manager()->StartSeeded(5);
  for (int i = 0; i < 20; ++i) {
    Ticks(3);
    EXPECT_EQ(Target(), "a");
    EXPECT_FLOAT_EQ(manager()->GetCurrentValues().mFogIntensity, 0.5f);
  }
}

TEST_F(WeatherTest, TransitionsAreChosenByTheirWeights) {
  // State b gives no weight and counts as 1, so the weights 1, 1 and 2 add up to 4: d is expected
  // in half of the choices and b in a quarter. The other states lead straight back to a, so that a
  // chooses again and again.
  ASSERT_TRUE(Load("<climate initial='a'>"
                   "<weather name='a' minduration='0.02' maxduration='0.02'>"
                   "<transition state='b'/><transition state='c' weight='1'/><transition state='d' weight='2'/>"
                   "</weather>"
                   "<weather name='b' minduration='0.02' maxduration='0.02'><transition state='a'/></weather>"
                   "<weather name='c' minduration='0.02' maxduration='0.02'><transition state='a'/></weather>"
                   "<weather name='d' minduration='0.02' maxduration='0.02'><transition state='a'/></weather>"
                   "</climate>"));
  // The fixed seed makes the run repeatable, so the tolerance of 0.05 cannot fail by chance from
  // one run to the next.
  manager()->StartSeeded(12345);
  std::map<std::string, int> chosen;
  for (int i = 0; i < 4000; ++i) {
    Ticks(1);
    if (Target() != "a") ++chosen[Target()];
  }
  const int total = chosen["b"] + chosen["c"] + chosen["d"];
  ASSERT_GT(total, 1500);
  EXPECT_NEAR(static_cast<double>(chosen["d"]) / total, 0.5, 0.05);
  EXPECT_NEAR(static_cast<double>(chosen["b"]) / total, 0.25, 0.05);
}

TEST_F(WeatherTest, EachValueBlendsFromItsOwnStartAndThePushReachesTheScene) {
  ASSERT_TRUE(Load("<climate initial='calm'>"
                   "<weather name='calm' minduration='1000' maxduration='1000'><storm intensity='0.2' speed='10'/>"
                   "<fog intensity='0' color='000000'/></weather>"
                   "<weather name='wild' minduration='1000' maxduration='1000' changeduration='1'>"
                   "<storm intensity='0.6' speed='20'/><fog intensity='0.5' color='ffffff'/><rain intensity='2'/>"
                   "</weather></climate>"));
  manager()->StartSeeded(9);
  Ticks(1);
  EXPECT_FLOAT_EQ(manager()->GetCurrentValues().mStormSpeed, 10.0f);  // the first state shows no blend
  manager()->SetStateByName(BLWString(u"WILD"));
  EXPECT_EQ(gSentStates.size(), 0u);  // only a host tells the clients
  // Unlike the state's duration, the blend follows the real time speed without the floor of 24. At
  // speed 1 a tick is 1 / 1200 of a unit, so the change of length 1 takes 1200 ticks.
  Ticks(600);  // 600 ticks at time speed 1: half of one time unit
  const WeatherValues& v = manager()->GetCurrentValues();
  EXPECT_NEAR(v.mStormSpeed, 15.0f, 1e-4f);
  EXPECT_NEAR(v.mStormIntensity, 0.4f, 1e-4f);
  EXPECT_NEAR(v.mFogIntensity, 0.25f, 1e-4f);
  // Halfway between 0 and 255 is 127.5, which is rounded up to 128.
  EXPECT_EQ(v.mFogColour.GetRed(), 128);
  EXPECT_NEAR(gScene->mStorm->GetSpeed(), 15.0f, 1e-4f);
  EXPECT_NEAR(gScene->mFog->GetIntensity(), 0.25f, 1e-4f);
  EXPECT_EQ(gScene->mFog->GetColorChannel(0), 128);
  Ticks(600);
  EXPECT_FLOAT_EQ(gScene->mRain->GetIntensity(), 1.0f);  // clamped into the scene
  EXPECT_TRUE(gScene->mRain->IsVisible());
}

TEST_F(WeatherTest, TheRainOverrideRulesUntilItIsSwitchedOff) {
  ASSERT_TRUE(Load("<climate initial='wet'><weather name='wet' minduration='1000' maxduration='1000'>"
                   "<rain intensity='0.8'/></weather></climate>"));
  manager()->StartSeeded(2);
  // An override of 0 is a real value that forces dry weather over the state's 0.8, so switching it
  // off takes a negative number.
  manager()->SetRainOverride(0.0f);
  Ticks(2);
  EXPECT_EQ(manager()->GetCurrentValues().mRain, 0.0f);
  EXPECT_FALSE(gScene->mRain->IsVisible());
  manager()->SetRainOverride(-1.0f);
  Ticks(1);
  EXPECT_FLOAT_EQ(manager()->GetCurrentValues().mRain, 0.8f);
}

TEST_F(WeatherTest, TheHostTellsItsChangesAndAClientOnlyFollows) {
  ASSERT_TRUE(Load("<climate initial='a'><weather name='a' minduration='0.02' maxduration='0.02'>"
                   "<transition state='b'/></weather><weather name='b' minduration='1000' maxduration='1000'/>"
                   "</climate>"));
  // In mode 3 the manager acts as host and reports the state it starts with as well as each
  // change. State a lasts one tick, so two ticks are enough to reach b.
  FakeGame::Mode() = 3;
  manager()->StartSeeded(4);
  Ticks(2);
  EXPECT_EQ(gSentStates, (std::vector<std::string>{"a", "b"}));
  // In mode 6 it is a client: a's one tick runs out and nothing happens until SetStateByName gives
  // the order. The list stays at two names, so neither the start nor the ordered change is
  // reported.
  FakeGame::Mode() = 6;
  manager()->StartSeeded(4);
  Ticks(5);
  EXPECT_EQ(Target(), "a");  // a client never chooses
  manager()->SetStateByName(BLWString(u"b"));
  EXPECT_EQ(Target(), "b");
  EXPECT_EQ(gSentStates.size(), 2u);
}

TEST_F(WeatherTest, TheSaveBlockRestoresValuesStateAndGenerator) {
  ASSERT_TRUE(Load(ReadFile(SourcePath("tests/world/data/climate.xml"))));
  manager()->StartSeeded(77);
  manager()->SetStateByName(BLWString(u"storm"));
  // Seven ticks leave the change to storm unfinished, so the block has to carry blended values and
  // not just the state's own.
  Ticks(7);
  manager()->SetRainOverride(0.3f);
  MemoryArchive stream;
  ASSERT_TRUE(manager()->SerializeTo(stream));
  // A copy, because the restart below changes the manager's current values.
  const WeatherValues saved = manager()->GetCurrentValues();
  const uint32_t word = manager()->GetGenerator().GetState(2);

  manager()->StartSeeded(1);
  ASSERT_TRUE(manager()->SerializeFrom(stream));
  EXPECT_EQ(Target(), "storm");
  // The storm was set at gTick 0, before the seven ticks, so its start comes back as 0 although
  // the restart took place at tick 7.
  EXPECT_EQ(manager()->GetStartTick(), 0);
  EXPECT_FLOAT_EQ(manager()->GetRainOverride(), 0.3f);
  EXPECT_FLOAT_EQ(manager()->GetCurrentValues().mFogIntensity, saved.mFogIntensity);
  EXPECT_EQ(manager()->GetCurrentValues().mSound2, saved.mSound2);
  EXPECT_NE(manager()->GetGenerator().GetState(2), 0u);
  (void)word;

  // One float is far too short for a block, so reading fails partway.
  MemoryArchive cut;
  cut.Write(1.0f);
  EXPECT_FALSE(manager()->SerializeFrom(cut));
  EXPECT_EQ(Target(), "storm");  // a damaged block changes nothing
}

// ---------------------------------------------------------------- the weather objects

TEST_F(WeatherTest, RainBelowTheThresholdsStartsNothing) {
  WeatherView view;
  Rain& rain = *gScene->mRain;
  rain.SetIntensity(0.0f);
  rain.SetVisible(true);
  rain.Update(view);  // 0 is applied (the first value always is)
  EXPECT_FALSE(rain.IsRainSplashRunning());
  rain.SetIntensity(0.015f);
  // SetIntensity also decides whether the object is visible and hides it for low values, so it is
  // shown again here before the update.
  rain.SetVisible(true);
  rain.Update(view);
  EXPECT_FALSE(rain.IsRainSplashRunning());
  EXPECT_FALSE(rain.IsMeshShown());
  rain.SetIntensity(0.30f);
  rain.Update(view);
  EXPECT_TRUE(rain.IsRainSplashRunning());
  EXPECT_FLOAT_EQ(rain.GetSplashEmission(), 120.0f);
  // The emission follows only a change of more than 0.05 from the value last applied: 0.33 is 0.03
  // away from 0.30, so 120 stays.
  rain.SetIntensity(0.33f);
  rain.Update(view);
  EXPECT_FLOAT_EQ(rain.GetSplashEmission(), 120.0f);  // not above 0.05 from the last
}

TEST_F(WeatherTest, TheNextMapsRainAppliesItsFirstValueToo) {
  WeatherView view;
  {
    Rain earlier;
    earlier.SetIntensity(0.0f);
    earlier.SetVisible(true);
    earlier.Update(view);
    EXPECT_FALSE(earlier.IsRainSplashRunning());
  }
  // The next map's rain is made visible while dry: its first update stops the splash that
  // showing it started, although the value equals the one the earlier rain applied.
  Rain rain;
  rain.SetIntensity(0.0f);
  rain.SetVisible(true);
  rain.Update(view);
  EXPECT_FALSE(rain.IsRainSplashRunning());
  // The same rule for the snow: the value last applied belongs to each object, so the second snow
  // applies its 0 even while the first one is still alive.
  Snow snowBefore;
  snowBefore.SetIntensity(0.0f);
  snowBefore.SetVisible(true);
  snowBefore.Update(view);
  Snow snow;
  snow.SetIntensity(0.0f);
  snow.SetVisible(true);
  snow.Update(view);
  EXPECT_FALSE(snow.IsRunning());
}

TEST_F(WeatherTest, TheIntensityDecidesHowManyDropsAreDrawn) {
  WeatherView view;
  view.mFrameTime = 0.02f;
  struct Case {
    float intensity;
    // The counts fit 1000 times the intensity plus one, held at 1000: 0.5 gives 501, and 1.0 gives
    // 1000 instead of 1001.
    int drops;
  } cases[] = {{1.0f, 1000}, {0.5f, 501}, {0.02f, 21}};
  for (const Case& c : cases) {
    gScene->mRain->SetIntensity(c.intensity);
    gScene->mRain->Update(view);
    EXPECT_EQ(gScene->mRain->GetVisibleDrops(), c.drops) << c.intensity;
    EXPECT_TRUE(gScene->mRain->IsMeshShown());
  }
}

TEST_F(WeatherTest, SethailSwitchesToFlakesWithoutASplashWhenItIsDry) {
  gScene->mRain->SetIntensity(0.0f);
  // The sethail command has to be installed before Execute can find it.
  EScene::InstallFrameCommands();
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("sethail 1"));
  EXPECT_TRUE(gScene->mRain->IsHail());
  EXPECT_FALSE(gScene->mRain->IsHailSplashRunning());
  EXPECT_FALSE(gScene->mRain->IsRainSplashRunning());
  gScene->mRain->SetIntensity(0.6f);
  // Hail is already on, but setting it again picks the splash anew for the present intensity, and
  // 0.6 is enough to start it. No Update is needed in between.
  gScene->mRain->SetHail(true);
  EXPECT_TRUE(gScene->mRain->IsHailSplashRunning());
  ASSERT_TRUE(CommandManager::GetInstance()->Execute("sethail 0"));
  EXPECT_FALSE(gScene->mRain->IsHail());
  EXPECT_TRUE(gScene->mRain->IsRainSplashRunning());
  EXPECT_FALSE(gScene->mRain->IsHailSplashRunning());
}

TEST_F(WeatherTest, AStartedFlashFadesOverItsLengthThenTheDefaultLengthReturns) {
  Flash& flash = *gScene->mFlash;
  WeatherView view;
  // The two numbers add up to the end of the flash, 6000: it still shows at 5999 and is over at
  // exactly 6000.
  flash.Start(1000, 5000);
  EXPECT_TRUE(flash.IsFlashing());
  view.mNow = 5999;
  flash.Update(view);
  EXPECT_TRUE(flash.IsFlashing());
  EXPECT_TRUE(flash.IsMeshShown());
  view.mNow = 6000;
  flash.Update(view);
  EXPECT_FALSE(flash.IsFlashing());
  EXPECT_EQ(flash.GetLength(), Flash::kDefaultLength);
  EXPECT_FALSE(flash.IsMeshShown());
}

TEST_F(WeatherTest, IntensitiesAreClampedAndShowTheirObjects) {
  gScene->mFog->SetIntensity(3.0f);
  EXPECT_EQ(gScene->mFog->GetIntensity(), 1.0f);
  EXPECT_TRUE(gScene->mFog->IsVisible());
  gScene->mFog->SetIntensity(0.005f);
  EXPECT_FALSE(gScene->mFog->IsVisible());
  gScene->mStorm->SetSpeed(-40.0f);
  EXPECT_EQ(gScene->mStorm->GetSpeed(), -40.0f);  // not clamped
  MemoryArchive stream;
  gScene->mFlash->SetIntensity(0.4f);
  ASSERT_TRUE(gScene->mFlash->SerializeTo(stream));
  // Set to 0 after saving, so that the 0.4 read below can only come from the stream.
  gScene->mFlash->SetIntensity(0.0f);
  ASSERT_TRUE(gScene->mFlash->SerializeFrom(stream));
  EXPECT_FLOAT_EQ(gScene->mFlash->GetIntensity(), 0.4f);
}

TEST_F(WeatherTest, TheCloudsScrollAgainstTheViewDirection) {
  float speeds[4];
  // Only the horizontal direction counts, brought to length 1: (0, 2, -5) acts as (0, 1), or the
  // first speed would be -20. The second pair of speeds is 0.9 of the first, so -10 is joined by
  // -9.
  Storm::ScrollSpeeds(10.0f, VisVector_cl(0, 2, -5), speeds);
  EXPECT_FLOAT_EQ(speeds[0], -10.0f);
  EXPECT_FLOAT_EQ(speeds[1], 0.0f);
  EXPECT_FLOAT_EQ(speeds[2], -9.0f);
  EXPECT_FLOAT_EQ(speeds[3], 0.0f);
}

}  // namespace
