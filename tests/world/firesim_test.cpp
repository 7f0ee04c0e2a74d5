// The small map's fires, barrel and force fields run through the drivers'
// fire commands in the game's fixed steps: the row's spreading at the run
// its material gives, a fire held at its maximum burning out, the mission
// refusing stops, the barrel's one explosion, the timed field's end, the jet
// over the crate, and a save in the middle that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/eactioncreator.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "tests/world/firesim.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/material.h"

namespace {

// The row of five fires on the small map, 80 apart.
constexpr int kRow[] = {26, 27, 28, 29, 30};
constexpr int kBarrel = 7, kCrate = 8, kTimedField = 31;

class FireSimTiny : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // The map's persons queue actions; a save holds them by class name.
    SetActionClassRegistrar([](const char* name) -> unsigned char { return EActionRegisterClass(name); });
    RegisterActionClasses();
    gScene->InitTerrain();
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    FakeGame::Mode() = 0;
    FakeMission::Run();
    firesim::InstallBurningHooks(GetSceneLink(), false);
    cvar::z4_firesteps().SetInt(5);
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m"))) << console.All();
    commands.Reset();
  }
  void TearDown() override {
    firesim::RefuseStop() = false;
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }

  // One fixed step: the fires' share, the force step, the objects, the clock.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++step;
      commands.BeforeObjects();
      std::vector<EGenericObject*> objects;
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) objects.push_back(n->value);
      for (EGenericObject* object : objects)
        if (!object->mStatic && object->UpdateStep()) gScene->RemoveActor(object);
      gScene->AdvanceTime(1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt())));
    }
  }
  std::string Run(const std::string& line) {
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
      const size_t end = std::min(line.find(' ', at), line.size());
      if (end > at) words.push_back(line.substr(at, end - at));
      at = end + 1;
    }
    std::string out;
    EXPECT_TRUE(commands.Run(words, out)) << line;
    return out;
  }
  EFireObject* Fire(int id) { return gScene->GetFireObject(id); }
  // Steps until the fire burns; the fire's runs then, -1 past the limit.
  int RunsUntilBurning(int id, int limit) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (Fire(id) != nullptr && Fire(id)->mBurning) return commands.Runs(id);
    }
    return -1;
  }
  std::string Report() { return commands.Fires() + Run("forces") + Run("spots"); }

  firesim::FireCommands commands;
  int step = 0;
};

// The run of the heated neighbour at which it ignites, worked out from the
// material: the burning fire climbs by maxtemp / chargetime a run and gives
// its temperature times the weight squared; the neighbour keeps what is
// left after its heat resistance, ignites above the combustion and cools.
int IgnitionRun(const Material& m, float weight, float dt) {
  float source = 0.0f, target = 0.0f;
  for (int run = 1; run < 100000; ++run) {
    source = std::min(m.mMaxTemperature, source + m.mMaxTemperature / m.mChargeTime * dt);
    const float heat = std::max(0.0f, source * weight * weight * dt - m.mHeatResistance * dt);
    target += heat;
    if (target > m.mCombustion) return run;
    if (target > 0.0f) target = std::max(0.0f, target - m.mCooling * dt);
  }
  return -1;
}

TEST_F(FireSimTiny, TheRowCatchesOneFireAfterAnother) {
  const Material* wood = gScene->GetMaterial(BLString("Wood"));
  ASSERT_NE(wood, nullptr);
  const float inner = Fire(kRow[1])->mInnerRadius, outer = Fire(kRow[0])->mOuterRadius;
  const float weight = 1.0f - (80.0f - inner) / outer;
  const int expected = IgnitionRun(*wood, weight, EFireObject::RunSeconds());
  ASSERT_GT(expected, 1);
  EXPECT_EQ(Run("ignite 26"), "ignite 26: burning\n");
  EXPECT_EQ(RunsUntilBurning(kRow[1], 5 * 2000), expected) << commands.Fires();
  EXPECT_FALSE(Fire(kRow[2])->mBurning) << "the third fire is beyond the first one's reach";
  EXPECT_GT(RunsUntilBurning(kRow[2], 5 * 4000), 0) << commands.Fires();
  EXPECT_FALSE(Fire(kRow[3])->mBurning);
  const std::string fires = commands.Fires();
  EXPECT_NE(fires.find("fire 26 (Wood, owner -1): burning"), std::string::npos) << fires;
  EXPECT_NE(fires.find("fire 28 (Wood, owner -1): burning"), std::string::npos) << fires;
}

TEST_F(FireSimTiny, HeldAtMaxtempTheFirstFireBurnsOutAfter480Runs) {
  Run("ignite 26");
  Run("settemp 26 500");
  int runs = -1;
  for (int i = 0; i < 5 * 600 && runs < 0; ++i) {
    Step();
    if (Fire(kRow[0])->IsBurnedOut()) runs = commands.Runs(kRow[0]);
  }
  EXPECT_EQ(runs, 480);
  EXPECT_FALSE(Fire(kRow[0])->mBurning);
  Step(10);
  EXPECT_NE(commands.Fires().find("fire 26 (Wood, owner -1): burned out, temperature 0.000"), std::string::npos)
      << commands.Fires();
}

TEST_F(FireSimTiny, RefusedStopsKeepTheFireUnderWaterButNotAgainstExtinguish) {
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "the mission refuses stops" : "the mission lets fires stop");
    firesim::InstallBurningHooks(GetSceneLink(), refuse);
    Run("ignite 29");
    Step(50);
    ASSERT_TRUE(Fire(29)->mBurning);
    for (int i = 0; i < 4; ++i) {
      Run("water fire 29 5000");
      Step(5);
    }
    EXPECT_EQ(Fire(29)->mBurning, refuse) << commands.Fires();
    EXPECT_EQ(Run("extinguish 29"), "extinguish 29: out\n");
    Step(5);
    EXPECT_FALSE(Fire(29)->mBurning);
  }
}

TEST_F(FireSimTiny, TheBarrelExplodesOncePushesTheCrateAndLeavesABurnedSpot) {
  EGenericObject* barrel = gScene->GetObject(kBarrel);
  ASSERT_NE(barrel, nullptr);
  ASSERT_EQ(barrel->mFireChildren.GetCount(), 1);
  ASSERT_NE(gScene->GetObject(kCrate)->GetRigidBody(), nullptr);
  const int child = barrel->mFireChildren[0]->mID;
  EXPECT_EQ(Run("spots"), "spots: 0 blood, 0 dirt, 0 prints\n");
  Run("ignite " + std::to_string(child));
  Step(200);
  EXPECT_EQ(FakeMission::Get().exploded.size(), 1u);
  EXPECT_EQ(barrel->mBurnStatus, OBS_FULLBURNED);
  const std::string crate = Run("object 8");
  EXPECT_EQ(crate.find("last push (0.0, 0.0, 0.0)"), std::string::npos) << crate;
  EXPECT_GT(gScene->GetObject(kCrate)->GetRigidBody()->GetLastAppliedForce().x, 0.0f) << "away from the barrel";
  EXPECT_EQ(Run("spots"), "spots: 0 blood, 1 dirt, 0 prints\n");
}

TEST_F(FireSimTiny, TheTimedFieldLeavesAtItsFortyFirstStep) {
  EXPECT_NE(Run("forces").find("field 31: ticks 0 of 40"), std::string::npos) << Run("forces");
  Step(40);
  EXPECT_NE(Run("forces").find("field 31: ticks 40 of 40"), std::string::npos) << Run("forces");
  Step();
  EXPECT_EQ(gScene->GetForceField(kTimedField), nullptr);
  const std::string forces = Run("forces");
  EXPECT_EQ(forces.find("field 31"), std::string::npos) << forces;
  EXPECT_NE(forces.find("field 33: ticks 41 of 0, volume \"vol1\""), std::string::npos) << forces;
}

TEST_F(FireSimTiny, TheJetArcsOverTheCrateOrStopsOnIt) {
  // Low, it runs into the crate; steep, it passes over and comes down
  // beyond it.
  const std::string low = Run("jet -2600 -3000 40 -2960 -3000 0 5");
  EXPECT_NE(low.find("hit 8"), std::string::npos) << low;
  const std::string high = Run("jet -2600 -3000 40 -2960 -3000 0 75");
  EXPECT_NE(high.find("hit -1"), std::string::npos) << high;
  EXPECT_NE(high.find("end (-2950, -3000,"), std::string::npos) << high;
}

// The water one firefighter's extinguisher gives each step (the squad's 12.5) puts out a small
// fire of wood or a car's fire at its hottest well before it burns out; two do it in less than
// half the time. Each case on the map as loaded, the first fire of the row its material's.
TEST_F(FireSimTiny, OneExtinguisherPutsOutAWoodOrCarFireAtItsHottest) {
  const float step = 1.0f / float(std::max(1, cvar::z4_tickspersecond().GetInt()));
  for (const char* name : {"Wood", "Car"}) {
    const Material* material = gScene->GetMaterial(BLString(name));
    ASSERT_NE(material, nullptr) << name;
    int steps[3] = {-1, -1, -1};
    for (int crew = 1; crew <= 2; ++crew) {
      SCOPED_TRACE(std::string(name) + (crew == 1 ? ", one extinguisher" : ", two extinguishers"));
      ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m"))) << console.All();
      commands.Reset();
      EFireObject* fire = Fire(kRow[0]);
      ASSERT_NE(fire, nullptr);
      fire->SetMaterial(BLString(name));
      Run("ignite 26");
      Run("settemp 26 " + std::to_string(material->mMaxTemperature));
      for (int i = 1; i <= 5 * 4000 && steps[crew] < 0; ++i) {
        for (int n = 0; n < crew; ++n) fire->AddEnergy(-12.5f, step, nullptr);
        Step();
        if (!fire->mBurning) steps[crew] = i;
      }
      ASSERT_GT(steps[crew], 0) << commands.Fires();
      EXPECT_FALSE(fire->IsBurnedOut()) << "burnt out under the water: " << commands.Fires();
      EXPECT_LT(steps[crew] * step, 0.8f * material->mBurnTime) << commands.Fires();
    }
    EXPECT_LT(steps[2] * 2, steps[1]) << name;
  }
}

TEST_F(FireSimTiny, ASaveInTheMiddleChangesNothing) {
  Run("ignite 26");
  Run("ignite " + std::to_string(gScene->GetObject(kBarrel)->mFireChildren[0]->mID));
  Step(1200);
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite(u"middle.z4s", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(gScene->SerializeTo(out));
  }
  // The map's persons draw from the game generator too: it goes with the save.
  const unsigned generator = GameRandState();
  commands.Remember();
  Step(1200);
  const std::string straight = Report();
  {
    Archive in;
    ASSERT_TRUE(in.OpenRead(u"middle.z4s", nullptr, nullptr, BLFM_READ, false));
    ASSERT_TRUE(gScene->SerializeFrom(in)) << console.All();
  }
  GameSRand(generator);
  commands.Recall();
  Step(1200);
  EXPECT_EQ(Report(), straight);
  EXPECT_NE(straight.find("burned out"), std::string::npos) << straight;
}

}  // namespace
