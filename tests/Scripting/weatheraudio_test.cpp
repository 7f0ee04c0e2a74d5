// The Weather and Audio namespaces of the script API called from scripts on
// a scene: the intensities' clamp and visibility, the fog colour's
// components, the storm's speed, hail and flash; the sample and video
// members' refusals and the music level.
#include <gtest/gtest.h>

#include <string>

#include "Scripting/audio.h"
#include "Scripting/weather.h"
#include "app/registrations/appregistrations.h"
#include "tests/Scripting/scriptworld.h"
#include "world/escene.h"
#include "world/precipitation.h"

namespace {

// Five of the six tests start a small script with Run, check that its pid is positive, and then
// evaluate expressions in that script through Eval, EvalInt and EvalReal. They compare either what
// the script reads back or what gScene, the mission and the configuration variable hold. The sixth
// calls the API directly from C++.
class WeatherAudioTest : public ScriptWorldFixture {
 protected:
  // The counter is raised first, so names run weather1.script, weather2.script and so on. The
  // trailing variable gives the script some source even when globals is empty. Check the returned
  // pid before evaluating.
  int Run(const std::string& globals = "") { return Start("weather" + std::to_string(++mScripts) + ".script", globals + "int unused = 0;\n"); }
  int mScripts = 0;
};

TEST_F(WeatherAudioTest, IntensitiesAreClampedAndSwitchTheEffect) {
  const int pid = Run();
  ASSERT_GT(pid, 0) << console.All();
  struct Case {
    const char* effect;
    float value;
    double stored;
    bool visible;
  };
  // Cases run in order on one scene and overwrite each other's state. The visible switch is
  // bracketed by 0.01 (Flash, hidden) and 0.02 (Fog, shown). Snow's 0.5 must remain its last
  // value, because the end of the test reads it again.
  const Case cases[] = {
      {"Rain", 1.5f, 1.0, true}, {"Rain", 0.005f, 0.005f, false}, {"Rain", -2.0f, 0.0, false},
      {"Snow", 0.5f, 0.5, true}, {"Fog", 0.02f, 0.02f, true},      {"Storm", 3.0f, 1.0, true},
      {"Flash", 0.01f, 0.01f, false},
  };
  for (const Case& c : cases) {
    const std::string effect = c.effect;
    // std::to_string writes six decimals, so 0.005f reaches the script as the literal 0.005000f.
    Eval(pid, "Weather::Set" + effect + "Intensity(" + std::to_string(c.value) + "f)");
    // Both sides are narrowed to float, since 0.005 as a double would differ from the value that
    // went through a float.
    EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "Weather::Get" + effect + "Intensity()")), static_cast<float>(c.stored))
        << effect << " " << c.value;
    EXPECT_EQ(EvalInt(pid, "Weather::Is" + effect + "Visible()"), c.visible ? 1 : 0) << effect << " " << c.value;
  }
  // Not a number counts as none.
  Eval(pid, "Weather::SetRainIntensity(__builtin_nanf(\"\"))");
  // A stored NaN would fail here, because NaN compares unequal to everything, zero included.
  EXPECT_EQ(EvalReal(pid, "Weather::GetRainIntensity()"), 0.0);
  // Visibility alone leaves the intensity.
  Eval(pid, "Weather::SetSnowVisible(false)");
  EXPECT_EQ(EvalInt(pid, "Weather::IsSnowVisible()"), 0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Weather::GetSnowIntensity()"), 0.5);
}

TEST_F(WeatherAudioTest, FogColourTakesOnlyItsThreeComponents) {
  const int pid = Run();
  ASSERT_GT(pid, 0) << console.All();
  Eval(pid, "Weather::SetFogColor(0, 10)");
  Eval(pid, "Weather::SetFogColor(1, 20)");
  Eval(pid, "Weather::SetFogColor(2, 30)");
  // Two components are packed into one number: 10 + 1000 * 20 = 20010. Swapped channels would give
  // 10020.
  EXPECT_EQ(EvalInt(pid, "(int)Weather::GetFogColor(0) + 1000 * (int)Weather::GetFogColor(1)"), 20010);
  EXPECT_EQ(EvalInt(pid, "(int)Weather::GetFogColor(2)"), 30);
  // One past the last component, one below the first, and one far outside.
  for (int component : {3, -1, 1000}) {
    // Emptied for each component, so that a message from an earlier round cannot satisfy the
    // check.
    console.printed.clear();
    Eval(pid, "Weather::SetFogColor(" + std::to_string(component) + ", 99)");
    EXPECT_TRUE(console.Mentions("?Weather::SetFogColor: no colour component " + std::to_string(component)))
        << console.All();
    EXPECT_EQ(EvalInt(pid, "(int)Weather::GetFogColor(" + std::to_string(component) + ")"), 0);
  }
  // The colour was kept.
  EXPECT_EQ(gScene->mFog->GetColorChannel(0), 10);
  EXPECT_EQ(gScene->mFog->GetColorChannel(1), 20);
  EXPECT_EQ(gScene->mFog->GetColorChannel(2), 30);
  // The fourth channel would read 99 here if component 3 had been written through.
  EXPECT_EQ(gScene->mFog->GetColorChannel(3), 255);
}

TEST_F(WeatherAudioTest, StormSpeedHailAndFlash) {
  const int pid = Run();
  ASSERT_GT(pid, 0) << console.All();
  Eval(pid, "Weather::SetStormSpeed(-3.5f)");
  // A negative speed comes back unchanged, unlike the intensities, which are clamped at zero.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Weather::GetStormSpeed()"), -3.5);
  EXPECT_EQ(EvalInt(pid, "Weather::GetHail()"), 0);
  Eval(pid, "Weather::SetHail(true)");
  EXPECT_EQ(EvalInt(pid, "Weather::GetHail()"), 1);
  EXPECT_TRUE(gScene->mRain->IsHail());
  EXPECT_EQ(EvalInt(pid, "Weather::IsFlashing()"), 0);
  Eval(pid, "Weather::SetFlashNow()");
  EXPECT_EQ(EvalInt(pid, "Weather::IsFlashing()"), 1);
  EXPECT_EQ(gScene->mFlash->GetLength(), 250);
}

TEST_F(WeatherAudioTest, WithoutASceneTheWeatherIsNeutral) {
  // The scene is set aside by hand and must be put back before the test ends. The checks in
  // between are EXPECT, not ASSERT, so a failure still reaches the line that restores it.
  EScene* scene = gScene;
  gScene = nullptr;
  ScriptApi::Weather::SetRainIntensity(1.0f);
  ScriptApi::Weather::SetFogColor(0, 1);
  ScriptApi::Weather::SetFlashNow();
  EXPECT_EQ(ScriptApi::Weather::GetRainIntensity(), 0.0f);
  EXPECT_EQ(ScriptApi::Weather::GetFogColor(0), 0);
  EXPECT_FALSE(ScriptApi::Weather::IsFlashing());
  EXPECT_FALSE(ScriptApi::Weather::GetHail());
  EXPECT_EQ(ScriptApi::Weather::GetStormSpeed(), 0.0f);
  gScene = scene;
  EXPECT_EQ(ScriptApi::Weather::GetRainIntensity(), 0.0f) << "the scene's rain was not touched";
}

TEST_F(WeatherAudioTest, SamplesAndVideosRefuseWhatCannotPlay) {
  const int pid = Run();
  ASSERT_GT(pid, 0) << console.All();
  struct Case {
    const char* expression;
    long long result;
  };
  // The third entry has two usable names and is still refused, because no mission has been set up
  // at this point.
  const Case cases[] = {
      // No name, no mission: nothing asked, false.
      {"Audio::PlayTextureVideo(nullptr, \"mod:Video/a.ogv\")", 0},
      {"Audio::PlayTextureVideo(\"tv\", nullptr)", 0},
      {"Audio::PlayTextureVideo(\"tv\", \"mod:Video/a.ogv\")", 0},
      {"Audio::IsTextureVideoPlaying(\"tv\")", 0},
      {"Audio::StopTextureVideo(nullptr)", 0},
      {"Audio::PlaySample(nullptr)", 0},
      {"Audio::PlaySample(\"\")", 0},
      {"Audio::PlaySample3D(\"mod:Audio/none.wav\", Vector(__builtin_nanf(\"\"), 0, 0))", 0},
      {"Audio::PlaySample3DAndReplace(nullptr, nullptr, Vector(1, 2, 3))", 0},
      {"Audio::IsPlaying(0)", 0},
      {"Audio::IsPlaying(12345)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EvalInt(pid, c.expression), c.result) << c.expression;
  // Handles that play nothing and a video that does not exist return at once.
  Eval(pid, "Audio::StopSample(12345)");
  Eval(pid, "Audio::SetVolume(0, 0.5f)");
  Eval(pid, "Audio::UpdatePos(7, Vector(1, 2, 3))");
  Eval(pid, "Audio::PlaySample3D(7, Vector(1, 2, 3))");
  Eval(pid, "Audio::PlayVideo(\"mod:Video/none.ogv\")");
  Eval(pid, "Audio::PlayVideo(nullptr)");
  // With a mission, a video that does not open is refused as well.
  Mission();
  EXPECT_EQ(EvalInt(pid, "Audio::PlayTextureVideo(\"tv\", \"mod:Video/none.ogv\")"), 0);
  // The refused video must leave no texture entry behind in the mission.
  EXPECT_EQ(mission->GetVideoTextureCount(), 0);
}

TEST_F(WeatherAudioTest, MusicLevelIsTheConfigurationVariable) {
  const int pid = Run();
  ASSERT_GT(pid, 0) << console.All();
  // The variable outlives the script, so its old level is kept here and written back at the end;
  // the EXPECT checks in between do not cut the test short.
  const float saved = cvar::z4_musiclevel().GetFloat();
  Eval(pid, "Audio::SetMusicLevel(2.5f)");
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 2.5f);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "Audio::GetMusicLevel()"), 2.5);
  Eval(pid, "Audio::SetMusicLevel(__builtin_inff())");
  EXPECT_FLOAT_EQ(cvar::z4_musiclevel().GetFloat(), 2.5f) << "a level that is not finite is refused";
  cvar::z4_musiclevel().SetFloat(saved);
}

}  // namespace
