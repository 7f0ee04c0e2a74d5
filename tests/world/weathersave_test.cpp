// The weather's effects through a save: a loaded rain, hail or snow goes on with its splashes'
// particles and run state as the unsaved one does, drawing the particles' generator alike; a
// stream of the version before leaves them out as it did; damaged states refuse the stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "gfx/renderrandom.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/precipitation.h"

namespace {

constexpr float kStep = 0.05f;

// What a run of the weather shows after its frames: the generator and every weather effect's blob.
struct WeatherRun {
  uint32_t generator = 0;
  std::vector<std::string> blobs;
  int particles = 0;
  bool operator==(const WeatherRun&) const = default;
};

std::string Blob(const ParticleEffect* effect) {
  if (effect == nullptr) return "none";
  std::vector<uint8_t> buffer(Archive::kScratchSize);
  const int n = effect->WriteState(buffer.data(), static_cast<int>(buffer.size()));
  return n < 0 ? "too large" : std::string(reinterpret_cast<const char*>(buffer.data()), size_t(n));
}

class WeatherSaveTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Emitters"));
    // The scene's first weather found no emitters and left empty templates.
    for (const char* name : {"rainsplash", "hailsplash", "hailsplash_2emit", "snow"}) {
      std::filesystem::copy_file(SourcePath(std::string("data/base/Emitters/") + name + ".xml"),
                                 dir.File(std::string("base/Emitters/") + name + ".xml"));
      ParticleManager::GetInstance()->ReloadParticleEffect(BLString(name));
    }
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    ParticleManager::GetInstance()->SetFrameStepOverride(kStep);
    gScene->InitTerrain();
    FreshScene();
  }
  void TearDown() override {
    ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }

  // The scene emptied with new weather objects (their effects made anew), as in a new process, and the map.
  void FreshScene() {
    gScene->Clear();
    delete gScene->mRain;
    gScene->mRain = new Rain();
    delete gScene->mSnow;
    gScene->mSnow = new Snow();
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  }
  static void Frames(int n) {
    WeatherView view;
    view.mRotation = VisMatrix3x3_cl();
    view.mFrameTime = kStep;
    for (int i = 0; i < n; ++i) {
      gScene->mRain->Update(view);
      gScene->mSnow->Update(view);
      ParticleManager::GetInstance()->Update();
    }
  }
  static WeatherRun Observe() {
    WeatherRun run;
    run.generator = ParticleRandom().GetState();
    for (const ParticleEffect* e :
         {gScene->mRain->GetSplashEffect(false), gScene->mRain->GetSplashEffect(true), gScene->mSnow->GetEffect()}) {
      run.blobs.push_back(Blob(e));
      run.particles += e != nullptr ? e->GetParticleCount() : 0;
    }
    return run;
  }
  bool SaveAt(const std::string& name, uint32_t version) {
    Archive out;
    if (!out.OpenWrite(BLWString(name.c_str()).c_str(), nullptr, 0, BLFM_WRITE)) return false;
    return gScene->WriteSaveStream(out, version);
  }
  bool Load(const std::string& name) {
    Archive in;
    if (!in.OpenRead(BLWString(name.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
    return gScene->SerializeFrom(in);
  }
  // The weather set, run for a while, saved; then the run the save must give again.
  WeatherRun RunSaveAndGoOn(float rain, float snow, bool hail, uint32_t version) {
    ParticleRandom().Seed(0x2468aceu);
    gScene->SetWeatherIntensity(EScene::kRain, rain);
    gScene->SetWeatherIntensity(EScene::kSnow, snow);
    gScene->mRain->SetHail(hail);
    Frames(40);
    EXPECT_TRUE(SaveAt("weather.bin", version)) << console.All();
    Frames(30);
    return Observe();
  }
  // The save loaded in a fresh scene, with another generator, and run as long.
  WeatherRun LoadAndGoOn() {
    FreshScene();
    ParticleRandom().Seed(99);
    EXPECT_TRUE(Load("weather.bin")) << console.All();
    Frames(30);
    return Observe();
  }
};

TEST_F(WeatherSaveTest, ARunningWeatherGoesOnAfterALoadAsWithoutTheSave) {
  struct Case {
    const char* name;
    float rain, snow;
    bool hail;
  } const cases[] = {{"rain", 0.6f, 0.0f, false}, {"hail and snow", 0.8f, 0.5f, true}, {"snow", 0.0f, 0.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshScene();
    const WeatherRun unsaved = RunSaveAndGoOn(c.rain, c.snow, c.hail, EScene::kSaveStreamVersion);
    const bool hailRunning = gScene->mRain->IsHailSplashRunning(), rainRunning = gScene->mRain->IsRainSplashRunning();
    const float emission = gScene->mRain->GetSplashEmission();
    EXPECT_GT(unsaved.particles, 0) << console.All();
    const WeatherRun loaded = LoadAndGoOn();
    EXPECT_EQ(loaded.generator, unsaved.generator);
    EXPECT_EQ(loaded.particles, unsaved.particles);
    EXPECT_TRUE(loaded.blobs == unsaved.blobs);
    EXPECT_EQ(gScene->mRain->IsHail(), c.hail);
    EXPECT_EQ(gScene->mRain->IsHailSplashRunning(), hailRunning);
    EXPECT_EQ(gScene->mRain->IsRainSplashRunning(), rainRunning);
    EXPECT_EQ(gScene->mRain->GetSplashEmission(), emission);
  }
}

// The last applied intensities go through the save: a change below the threshold since then
// leaves the emission as it was.
TEST_F(WeatherSaveTest, AChangeBelowTheThresholdSinceTheLastApplicationStaysUnapplied) {
  gScene->SetWeatherIntensity(EScene::kRain, 0.5f);
  gScene->SetWeatherIntensity(EScene::kSnow, 0.5f);
  Frames(2);
  gScene->SetWeatherIntensity(EScene::kRain, 0.53f);
  gScene->SetWeatherIntensity(EScene::kSnow, 0.53f);
  ASSERT_TRUE(SaveAt("weather.bin", EScene::kSaveStreamVersion));
  FreshScene();
  ASSERT_TRUE(Load("weather.bin")) << console.All();
  Frames(1);
  EXPECT_FLOAT_EQ(gScene->mRain->GetSplashEmission(), 200.0f);
  EXPECT_FLOAT_EQ(gScene->mSnow->GetEmission(), 75.0f);
  EXPECT_FLOAT_EQ(Rain::LastApplied(), 0.5f);
  EXPECT_FLOAT_EQ(Snow::LastApplied(), 0.5f);
}

// A stream of the version before holds no weather effects: it is written as it was, and a load
// starts the effects anew.
TEST_F(WeatherSaveTest, AStreamOfTheVersionBeforeLeavesTheEffectsOut) {
  const uint32_t before = EScene::kWeatherEffectsVersion - 1;
  const WeatherRun unsaved = RunSaveAndGoOn(0.6f, 0.5f, false, before);
  const std::string older = ReadFile("weather.bin");
  ASSERT_TRUE(SaveAt("now.bin", EScene::kWeatherEffectsVersion));
  EXPECT_GT(ReadFile("now.bin").size(), older.size() + 3 * 100);
  const WeatherRun loaded = LoadAndGoOn();
  EXPECT_FALSE(loaded.blobs == unsaved.blobs);
  EXPECT_TRUE(gScene->mRain->IsRainSplashRunning());
  EXPECT_TRUE(gScene->mSnow->IsRunning());
  // The load reads the older layout whole: saved again at that version it gives the same stream.
  FreshScene();
  ASSERT_TRUE(Load("weather.bin")) << console.All();
  ASSERT_TRUE(SaveAt("again.bin", before));
  EXPECT_TRUE(ReadFile("again.bin") == older);
}

// Damaged weather states refuse the stream with the reason, and the running world goes on.
TEST_F(WeatherSaveTest, DamagedWeatherStatesRefuseTheStream) {
  gScene->SetWeatherIntensity(EScene::kRain, 0.6f);
  Frames(10);
  const std::string blob = Blob(gScene->mRain->GetSplashEffect(false));
  ASSERT_TRUE(SaveAt("good.bin", EScene::kSaveStreamVersion));
  const std::string good = ReadFile("good.bin");
  const size_t at = good.find(blob);
  ASSERT_NE(at, std::string::npos);
  std::string count = good;
  const int32_t layers = 100000;  // the layer count at the blob's start
  count.replace(at, 4, std::string(reinterpret_cast<const char*>(&layers), 4));
  std::string nan = good;
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  const float emission = gScene->mRain->GetSplashEmission();
  // The splash emission is the fourth value of the rain's run state, before its last intensity.
  const size_t emissionAt = good.rfind(std::string(reinterpret_cast<const char*>(&emission), 4), at);
  ASSERT_NE(emissionAt, std::string::npos);
  nan.replace(emissionAt, 4, std::string(reinterpret_cast<const char*>(&notANumber), 4));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } const cases[] = {{"a layer count out of range", count, "the rain's splash: the particle state of"},
                     {"an emission that is not a number", nan, "the splash emission is not a number"},
                     {"cut off in the blob", good.substr(0, at + blob.size() / 2), "Save game"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.printed.clear();
    WriteFile("bad.bin", c.bytes);
    EXPECT_FALSE(Load("bad.bin"));
    EXPECT_TRUE(console.Mentions(c.reason)) << console.All();
    EXPECT_TRUE(console.Mentions("the running game goes on")) << console.All();
    ASSERT_TRUE(SaveAt("again.bin", EScene::kSaveStreamVersion));
    EXPECT_TRUE(ReadFile("again.bin") == good);
  }
}

}  // namespace
