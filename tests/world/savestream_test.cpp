// The world's save stream: a loaded map saved, wiped and read back gives the
// same world and the same stream; the checks that refuse a stream before the
// running world is touched (version, modification) and damaged streams that
// give the running world back; the scoring order of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "audio/audio.h"
#include "audio/musicmanager.h"
#include "gfx/renderrandom.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "physics/phphysicsobject.h"
#include "router/ecollisionbox.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "tests/world/objectfixture.h"
#include "tests/world/simrouter.h"
#include "units/evehicle.h"
#include "units/vehicleroletransporter.h"
#include "world/conditions.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/egroundprint.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/scenegrid.h"

namespace {

// The offset of the first byte in which the two differ, -1 for none.
long FirstDifference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return long(i);
  return a.size() == b.size() ? -1 : long(n);
}

class SaveStreamTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }

  bool Save(const std::string& name) {
    Archive out;
    if (!out.OpenWrite(BLWString(name.c_str()).c_str(), nullptr, 0, BLFM_WRITE)) return false;
    return gScene->SerializeTo(out);
  }
  // The stream as a game of the version wrote it.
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
};

TEST_F(SaveStreamTest, SavedWorldReadsBackAndSavesTheSameStream) {
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("one.bin"));
  EXPECT_EQ(gScene->mObjects.GetCount(), 47);
  EXPECT_EQ(gScene->mHouses.GetCount(), 1);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

// The stream's version and modification are checked before the world is
// touched; a stream damaged behind them, a string length among them, is
// refused with a line naming the file and what was wrong, and the running
// world comes back whole: it saves the same stream as before.
TEST_F(SaveStreamTest, RefusedStreamsLeaveTheRunningWorldAsItWas) {
  ASSERT_TRUE(Save("good.bin"));
  const std::string good = ReadFile("good.bin");
  WriteArchive("newer.bin", false, 280, [](Archive& a) { a.WriteUInt(EScene::kSaveStreamVersion + 1); });
  WriteArchive("othermod.bin", false, 280, [](Archive& a) {
    a.WriteUInt(280);
    a.Write(BLString("othermod"));
  });
  // The floor texture's name, a wide string, with its stored length replaced.
  const std::string texture = Wide16("mod:/maps/tiny.zft").substr(4, 36);
  const size_t at = good.find(texture);
  ASSERT_NE(at, std::string::npos);
  const int32_t pastTheEnd = int32_t((good.size() - at) / 2 + 1);
  const std::string newer = "stream version " + std::to_string(EScene::kSaveStreamVersion + 1) +
                            " is newer than " + std::to_string(EScene::kSaveStreamVersion);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"newer", ReadFile("newer.bin"), newer.c_str()},
      {"othermod", ReadFile("othermod.bin"), "it was saved with the modification \"othermod\""},
      {"half", good.substr(0, good.size() / 2), nullptr},
      {"cut", good.substr(0, good.size() - 5), nullptr},
      {"huge string", good.substr(0, at - 4) + I32(0x7fffffff) + good.substr(at),
       "cut off or damaged in the floor texture (Save game)"},
      {"string past the end", good.substr(0, at - 4) + I32(pastTheEnd) + good.substr(at),
       "cut off or damaged in the floor texture (Save game)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("bad.bin", c.bytes);
    console.printed.clear();
    EXPECT_FALSE(Load("bad.bin"));
    const std::string line = console.Last();
    EXPECT_EQ(line.rfind("?Save game \"bad.bin\" (device \"local\") is refused: ", 0), 0u) << line;
    EXPECT_NE(line.find("; the running game goes on"), std::string::npos) << line;
    if (c.why != nullptr) {
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    EXPECT_FALSE(console.Mentions("Prototype not found")) << console.All();
    EXPECT_EQ(gScene->mObjects.GetCount(), 47);
    ASSERT_TRUE(Save("after.bin"));
    EXPECT_EQ(FirstDifference(ReadFile("after.bin"), good), -1);
  }
}

// The music row: the soundtrack that plays is saved, and a load starts it
// again at the saved level.
TEST_F(SaveStreamTest, TheSoundtrackThatPlaysIsSavedAndStartsAgain) {
  ASSERT_TRUE(Audio::InitializeLoopback(22050));
  MusicManager* music = MusicManager::GetInstance();
  music->LoadSoundtracks();
  music->PlaySoundtrack("freeplay", 0.5f);
  ASSERT_EQ(MusicManager::CurrentSoundtrackName(), "freeplay");
  ASSERT_TRUE(Save("music.bin"));
  EXPECT_NE(ReadFile("music.bin").find(std::string("\x08\0\0\0freeplay", 12)), std::string::npos);
  music->StopSoundtrack();
  cvar::z4_musiclevel().SetFloat(0.0f);
  ASSERT_TRUE(Load("music.bin"));
  EXPECT_EQ(MusicManager::CurrentSoundtrackName(), "freeplay");
  EXPECT_FLOAT_EQ(music->GetCurrentLevel(), 0.5f);
  MusicManager::Destroy();
  DestroyAudio();
}

TEST_F(SaveStreamTest, TheModificationIsComparedWithoutCase) {
  ASSERT_TRUE(cvar::z4_mod().SetString("Harbour"));
  if (BLString(cvar::z4_mod().GetString()) != BLString("Harbour")) GTEST_SKIP() << "z4_mod cannot be set here";
  WriteArchive("mod.bin", false, 280, [&](Archive& a) {
    cvar::z4_mod().SetString("HARBOUR");
    EXPECT_TRUE(gScene->SerializeTo(a));
  });
  cvar::z4_mod().SetString("harbour");
  EXPECT_TRUE(Load("mod.bin"));
  cvar::z4_mod().SetString("");
}

TEST_F(SaveStreamTest, ScoringAndTablesComeBackInTheirPlaces) {
  for (int i = 0; i < 23; ++i) gScene->mScoring[i] = 100 + i;
  gScene->AddVoiceLocation(BLString("alpha"), VisVector_cl(1, 2, 3), 9);
  gScene->AddMessageGroup(BLString("radio"))->mTexts.Append(BLWString(u"Help!"));
  gScene->mGroups[2].Append(42);  // group members are kept without a look-up
  gScene->mMapWaypoints[1].emplace_back(5.0f, 6.0f);
  gScene->Select(gScene->GetObject(1));
  ASSERT_TRUE(Save("tables.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("tables.bin"));
  for (int i = 0; i < 23; ++i) EXPECT_EQ(gScene->mScoring[i], 100 + i) << i;
  ASSERT_NE(gScene->GetVoiceLocationByNumber(9), nullptr);
  EXPECT_EQ(gScene->GetVoiceLocationByNumber(9)->mPosition.z, 3.0f);
  ASSERT_NE(gScene->mMessageGroups.Find(BLString("radio")), nullptr);
  EXPECT_NE(gScene->mGroups[2].Find(42), nullptr);
  ASSERT_EQ(gScene->mMapWaypoints[1].size(), 1u);
  EXPECT_EQ(gScene->mSelections[0].GetCount(), 1);
  EXPECT_NE(gScene->FindCameraLocation(BLString("start")), nullptr);
  EXPECT_EQ(gScene->mEntryExitPoints.GetCount(), 1);
  // The path, the street loop, the railway, the driver's walk, the getaway loop.
  EXPECT_EQ(gScene->mPaths.GetCount(), 5);
  EXPECT_EQ(gScene->mBridgeInstallPoints.GetCount(), 1);
  EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), 1);
}

// The stream holds the scoring values in the order 21, 20, 19, 9, 8, 7, 15,
// 14, 13, 12, 11, 10, 6, 5, 4, 3, 2, 1, 23, 18, 17, 16, 22 of the members.
TEST_F(SaveStreamTest, ScoringGoesInItsStreamOrder) {
  for (int i = 0; i < 23; ++i) gScene->mScoring[i] = 9000 + i + 1;
  ASSERT_TRUE(Save("scoring.bin"));
  std::string expected;
  for (int member : {21, 20, 19, 9, 8, 7, 15, 14, 13, 12, 11, 10, 6, 5, 4, 3, 2, 1, 23, 18, 17, 16, 22})
    expected += I32(9000 + member);
  EXPECT_NE(ReadFile("scoring.bin").find(expected), std::string::npos);
}

}  // namespace
namespace {

// In a game: rigid bodies, a burning fire row, prints and spots come back and
// save the same stream again.
TEST_F(SaveStreamTest, AGameWithFiresBodiesAndMarksReadsBack) {
  FakeGame::Mode() = 0;
  FakeMission::Run();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_EQ(gScene->mFireObjects.GetCount(), 5 + 3 + 18 + 20 + 2 + 1 + 4)
      << "the row, the fire children of boxes and barrel, the fires of the eighteen persons, of the twenty vehicles, "
         "of the transporters' two loaded models, of the delivery car's driver and of the hose truck's four "
         "connectors";
  EFireObject* fire = gScene->GetFireObject(26);
  ASSERT_NE(fire, nullptr);
  fire->Burn();
  for (int run = 0; run < 200; ++run) gScene->RunFires(run % 5, 5);
  ASSERT_GT(gScene->GetFireObject(27)->mTemperature, 0.0f) << "the neighbour is heated";
  auto* print = new EGroundPrint();
  print->Build(VisVector_cl(0, 0, 0), VisVector_cl(0, 128, 0), 10, BLString("footsteps.tga"), 10.0f, true);
  gScene->AddPrint(print);
  auto* blood = new EBloodSpot();
  blood->Place(nullptr, VisVector_cl(50, 50, 0), 32, 60, true);
  gScene->AddBloodSpot(blood);
  auto* dirt = new EDirtSpot();
  dirt->Place(nullptr, VisVector_cl(-50, 50, 0), 40, 60, nullptr);
  gScene->AddDirtSpot(dirt);
  ASSERT_TRUE(gScene->GetObject(7)->IsPhysicsObject()) << "the barrel is a rigid body in a game";
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("one.bin")) << console.All();
  EXPECT_TRUE(gScene->GetObject(7)->IsPhysicsObject());
  EXPECT_TRUE(gScene->GetFireObject(26)->mBurning);
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 2) << "the burning fire and its heated neighbour";
  EXPECT_EQ(gScene->mPrints.GetCount(), 1);
  EXPECT_EQ(gScene->mBloodSpots.GetCount(), 1);
  EXPECT_EQ(gScene->mDirtSpots.GetCount(), 1);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

}  // namespace
namespace {

// A rigid body goes on counting its steps at rest (or in motion) and keeps the pose of its last
// placement through a save: the loaded world saves the same stream.
TEST_F(SaveStreamTest, ARigidBodyKeepsItsRestCountAndPoseThroughASave) {
  FakeGame::Mode() = 0;
  FakeMission::Run();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EGenericObject* barrel = gScene->GetObject(7);
  ASSERT_NE(barrel, nullptr);
  ASSERT_TRUE(barrel->IsPhysicsObject());
  struct Case {
    const char* what;
    int32_t modeA, modeB;
  };
  const Case cases[] = {{"at rest", 0, 37}, {"moving", 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    barrel = gScene->GetObject(7);
    barrel->mPhysicsModeA = c.modeA;
    barrel->mPhysicsModeB = c.modeB;
    const VisVector_cl pose = barrel->mPosition + VisVector_cl(0, 0, 25);
    barrel->mPhysicsPosePosition = pose;
    ASSERT_TRUE(Save("one.bin"));
    gScene->Clear();
    ASSERT_TRUE(Load("one.bin")) << console.All();
    barrel = gScene->GetObject(7);
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->IsPhysicsObject());
    EXPECT_EQ(barrel->mPhysicsModeA, c.modeA);
    EXPECT_EQ(barrel->mPhysicsModeB, c.modeB);
    EXPECT_EQ(barrel->mPhysicsPosePosition, pose);
    ASSERT_TRUE(Save("two.bin"));
    EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
  }
  FakeGame::Mode() = -1;
}

}  // namespace
namespace {

// Whether the body's rest put the object asleep comes back as it was, whatever the body's frozen
// flag says (a body that came to rest unfrozen, as one fallen out of the world, left its object
// asleep, and an awake object moved its pose on after a load); a stream of the version before
// takes it from the frozen flag.
TEST_F(SaveStreamTest, ARigidBodysObjectStaysAsleepOrAwakeThroughASave) {
  FakeGame::Mode() = 0;
  FakeMission::Run();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  struct Case {
    const char* what;
    bool frozenFlag, asleep;
    uint32_t version;
    bool loaded;
  };
  const Case cases[] = {{"at rest unfrozen", false, true, EScene::kSaveStreamVersion, true},
                        {"frozen and awake", true, false, EScene::kSaveStreamVersion, false},
                        {"older stream, at rest unfrozen", false, true, EScene::kPhysicsAsleepVersion - 1, false},
                        {"older stream, frozen and awake", true, false, EScene::kPhysicsAsleepVersion - 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EGenericObject* barrel = gScene->GetObject(7);
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->IsPhysicsObject());
    barrel->GetRigidBody()->SetFreezed(c.frozenFlag);
    barrel->mPhysicsFrozen = c.asleep;
    ASSERT_TRUE(SaveAt("one.bin", c.version));
    gScene->Clear();
    ASSERT_TRUE(Load("one.bin")) << console.All();
    barrel = gScene->GetObject(7);
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->IsPhysicsObject());
    EXPECT_EQ(barrel->GetRigidBody()->IsFreezed(), c.frozenFlag);
    EXPECT_EQ(barrel->IsPhysicsFreezed(), c.loaded);
    if (c.version == EScene::kSaveStreamVersion) {
      ASSERT_TRUE(Save("two.bin"));
      EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
    }
  }
  FakeGame::Mode() = -1;
}

}  // namespace
namespace {

// A saved game gives each transporter its own model back (the model's block
// comes after the transporter's), not a second one, and saves the same stream.
TEST_F(SaveStreamTest, TransportersFindTheirModelsAgainAfterALoad) {
  FakeGame::Mode() = 0;
  FakeMission::Run();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  std::vector<std::pair<int, int>> carried;  // transporter, model
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (auto* role = dynamic_cast<VehicleRoleTransporter*>(n->value->GetRole())) {
      ASSERT_NE(role->GetModel(), nullptr) << n->key;
      carried.emplace_back(n->key, role->GetModel()->mID);
    }
  ASSERT_EQ(carried.size(), 2u);
  const int vehicles = gScene->mVehicles.GetCount();
  ASSERT_TRUE(Save("carried.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("carried.bin")) << console.All();
  EXPECT_EQ(gScene->mVehicles.GetCount(), vehicles) << "no model made twice";
  ASSERT_TRUE(Save("carried2.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("carried.bin"), ReadFile("carried2.bin")), -1);
  for (const auto& [transporter, model] : carried) {
    EVehicle* vehicle = gScene->GetVehicle(transporter);
    ASSERT_NE(vehicle, nullptr);
    auto& role = *static_cast<VehicleRoleTransporter*>(vehicle->GetRole());
    role.Update();
    EXPECT_TRUE(role.IsLoaded()) << transporter;
    ASSERT_NE(role.GetModel(), nullptr) << "transporter " << transporter << " lost its model";
    EXPECT_EQ(role.GetModel()->mID, model);
    EXPECT_EQ(role.GetModel(), gScene->GetVehicle(model));
  }
  FakeGame::Mode() = -1;
}

}  // namespace

namespace {

// The stream's last part: the physics clock's three counts, its settling and the solver's state,
// then the particles' generator.
constexpr size_t kPhysicsClockBytes = 3 * 4 + 1 + 4 + 4;

std::vector<int> UpdateOrder() {
  std::vector<int> ids;
  for (int i = 0; i < gScene->mUpdateObjects.GetCount(); ++i) ids.push_back(gScene->mUpdateObjects[i]->mID);
  return ids;
}

// The objects are updated in the order the running game had them in (a removal moves the last
// one forward), not in the order of their ids, after a load as before the save; a stream of the
// version before the order was saved loads in the order of the ids.
TEST_F(SaveStreamTest, TheUpdatedObjectsKeepTheirOrderThroughASave) {
  // The older stream below is this one cut; the open houses' blocks grew after its version.
  std::vector<EActor*> houses;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
    if (n->value->mType == ACTOR_OPEN_HOUSE) houses.push_back(n->value);
  for (EActor* house : houses) gScene->RemoveActor(house);
  ASSERT_GE(gScene->mUpdateObjects.GetCount(), 3);
  gScene->RemoveActor(gScene->mUpdateObjects[0]);
  const std::vector<int> before = UpdateOrder();
  ASSERT_FALSE(std::is_sorted(before.begin(), before.end()));
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("one.bin")) << console.All();
  EXPECT_EQ(UpdateOrder(), before);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);

  // The older stream: of the version before, without the order (and the physics clock).
  ASSERT_TRUE(SaveAt("older.bin", EScene::kUpdateOrderVersion - 1));
  const std::string older = ReadFile("older.bin");
  ASSERT_LT(older.size(), ReadFile("one.bin").size() - 4 * (before.size() + 1) - kPhysicsClockBytes);
  gScene->Clear();
  ASSERT_TRUE(Load("older.bin")) << console.All();
  std::vector<int> sorted = before;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(UpdateOrder(), sorted);
}

// The physics clock goes on through a save: its steps, the ticks not yet stepped, its settling and
// the solver's random state come back, so that the bodies step at the frames they would have
// stepped at and their contacts are solved alike; a stream of the version before the clock starts
// it anew, one of the version before the solver's state leaves that as it is, and a clock that
// counts more steps since its reset than steps at all is refused.
TEST_F(SaveStreamTest, ThePhysicsClockGoesOnThroughASave) {
  PHControl* physics = PHControl::GetCurrent();
  ASSERT_NE(physics, nullptr);
  PHControl::ClockState clock;
  clock.stepCounter = 1234;
  clock.tickRemainder = 17;
  clock.stepsSinceReset = 40;
  clock.settled = true;
  clock.solverSeed = 0x9e3779b9u;
  physics->RestoreClockState(clock);
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  physics->Reset();
  PHWorld::SetSolverSeed(5);
  ASSERT_TRUE(Load("one.bin")) << console.All();
  const PHControl::ClockState loaded = physics->GetClockState();
  EXPECT_EQ(loaded.stepCounter, 1234u);
  EXPECT_EQ(loaded.tickRemainder, 17u);
  EXPECT_EQ(loaded.stepsSinceReset, 40u);
  EXPECT_TRUE(loaded.settled);
  EXPECT_EQ(loaded.solverSeed, 0x9e3779b9u);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);

  ASSERT_TRUE(SaveAt("noseed.bin", EScene::kPhysicsSolverSeedVersion - 1));
  PHWorld::SetSolverSeed(5);
  ASSERT_TRUE(Load("noseed.bin")) << console.All();
  EXPECT_EQ(physics->GetClockState().stepCounter, 1234u);
  EXPECT_EQ(PHWorld::GetSolverSeed(), 5u);

  ASSERT_TRUE(SaveAt("older.bin", EScene::kPhysicsClockVersion - 1));
  ASSERT_TRUE(Load("older.bin")) << console.All();
  const PHControl::ClockState anew = physics->GetClockState();
  EXPECT_EQ(anew.stepCounter, 0u);
  EXPECT_EQ(anew.tickRemainder, 0u);
  EXPECT_FALSE(anew.settled);

  // The clock's counts end a stream of the version before the particles' order.
  physics->RestoreClockState(clock);
  ASSERT_TRUE(SaveAt("one.bin", EScene::kParticleOrderVersion - 1));
  std::string wrong = ReadFile("one.bin");
  const uint32_t tooMany = 1235;
  wrong.replace(wrong.size() - 13, 4, std::string(reinterpret_cast<const char*>(&tooMany), 4));
  WriteFile("wrong.bin", wrong);
  EXPECT_FALSE(Load("wrong.bin"));
  EXPECT_TRUE(console.Mentions("1235 physics steps since the reset are more than the 1234 steps run")) << console.All();
}

// The particles' generator goes on through a save: an effect's lifetime draws from it, and actions
// end with their effects. A stream of the version before leaves it as it is.
TEST_F(SaveStreamTest, TheParticlesGeneratorGoesOnThroughASave) {
  ParticleRandom().Seed(0x1234567u);
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ParticleRandom().Seed(6);
  ASSERT_TRUE(Load("one.bin")) << console.All();
  EXPECT_EQ(ParticleRandom().GetState(), 0x1234567u);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);

  ASSERT_TRUE(SaveAt("older.bin", EScene::kParticleRandomVersion - 1));
  ASSERT_TRUE(SaveAt("generator.bin", EScene::kParticleRandomVersion));
  EXPECT_EQ(ReadFile("older.bin").size() + 8, ReadFile("generator.bin").size())
      << "the solver's state and the generator";
  ParticleRandom().Seed(6);
  ASSERT_TRUE(Load("older.bin")) << console.All();
  EXPECT_EQ(ParticleRandom().GetState(), 6u);
}

// A damaged order (cut short) refuses the stream and the running world stays.
TEST_F(SaveStreamTest, ACutUpdateOrderRefusesTheStream) {
  const int count = gScene->mUpdateObjects.GetCount();
  // The clock's counts end a stream of the version before the particles' order.
  ASSERT_TRUE(SaveAt("one.bin", EScene::kParticleOrderVersion - 1));
  std::string cut = ReadFile("one.bin");
  cut.resize(cut.size() - kPhysicsClockBytes - 2);
  WriteFile("cut.bin", cut);
  EXPECT_FALSE(Load("cut.bin"));
  EXPECT_EQ(gScene->mUpdateObjects.GetCount(), count);
  ASSERT_TRUE(SaveAt("two.bin", EScene::kParticleOrderVersion - 1));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

// The route finder's boxes of an object: centre and extents of each, in order.
std::vector<std::vector<float>> RouterBoxes(EGenericObject* object) {
  std::vector<std::vector<float>> boxes;
  ERouteFinder* router = ERouteFinder::GetInstance();
  RouterShapeList* list = router != nullptr ? router->GetEnvironment().FindShapes(object) : nullptr;
  if (list == nullptr) return boxes;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    const ECollisionBox* box = list->shapes[i]->AsBox();
    if (box == nullptr) continue;
    const OrientedBox& b = box->GetBox();
    boxes.push_back({b.mCentre.x, b.mCentre.y, b.mCentre.z, b.mExtents.x, b.mExtents.y, b.mExtents.z});
  }
  return boxes;
}

// A house's opened doors come back as they were saved, fully open or still
// moving: the loaded world saves the same stream.
// A half-burnt object makes its lights afresh with its model when it is loaded: they keep the
// switches and the blinking they were saved with.
TEST_F(SaveStreamTest, AHalfBurntObjectsLightsKeepTheirSwitchesAndBlinkingThroughASave) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(300, -200, 0));
  ASSERT_NE(box, nullptr);
  box->SetModelVariant(OBS_HALFBURNED, false);
  ASSERT_EQ(box->mLights.GetCount(), 1);
  const int id = box->mID;
  ObjectLight& light = box->mLights[0];
  light.mGroups[1] = true;
  light.mPattern = 2;
  light.mBlink = 1;
  light.mPhases[0] = 11;
  light.mPhases[1] = 47;
  light.mCounters[0] = 3;
  light.mCounters[1] = 5;
  light.mFraction = 0.25f;
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  // Other draws than the saved run's.
  for (int i = 0; i < 7; ++i) GameRand();
  ASSERT_TRUE(Load("one.bin")) << console.All();
  EGenericObject* loaded = gScene->GetObject(id);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->mBurnStatus, OBS_HALFBURNED);
  ASSERT_EQ(loaded->mLights.GetCount(), 1);
  const ObjectLight& back = loaded->mLights[0];
  EXPECT_TRUE(back.mGroups[1]);
  EXPECT_EQ(back.mPattern, 2);
  EXPECT_EQ(back.mBlink, 1);
  EXPECT_EQ(back.mPhases[0], 11);
  EXPECT_EQ(back.mPhases[1], 47);
  EXPECT_EQ(back.mCounters[0], 3);
  EXPECT_EQ(back.mCounters[1], 5);
  EXPECT_EQ(back.mFraction, 0.25f);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

TEST_F(SaveStreamTest, AnOpenHousesDoorsSaveTheSameStreamAfterALoad) {
  constexpr int kEntrance = 203;
  auto* house = static_cast<EOpenHouse*>(Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p",
                                                VisVector_cl(300, -200, 0)));
  ASSERT_NE(house, nullptr);
  house->OpenDoor(kEntrance);
  ASSERT_TRUE(house->IsDoorOpen(kEntrance));
  for (const char* moment : {"opening", "open"}) {
    SCOPED_TRACE(moment);
    ASSERT_TRUE(Save("one.bin"));
    gScene->Clear();
    ASSERT_TRUE(Load("one.bin")) << console.All();
    ASSERT_TRUE(Save("two.bin"));
    EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
    // Long enough for the door to stand open.
    for (int i = 0; i < 100; ++i) gScene->Update();
  }
}

// An opened door keeps its box until the house registers again; a loaded
// house registers with the boxes the saved one had, right after the load.
TEST_F(SaveStreamTest, AnOpenHouseComesBackWithTheRouterBoxesItWasSavedWith) {
  constexpr int kEntrance = 203, kSliding = 207;
  // The map again with the route finder, so that all it holds is registered.
  InstallSimRouter();
  gScene->Clear();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  struct Case {
    const char* name;
    bool breakDoor;  // a broken door registers the house again
    int extraBoxes;  // the boxes beyond those of the doors shut now
  } const cases[] = {{"opened since the registration", false, 1}, {"registered again once opened", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.printed.clear();
    auto* house = static_cast<EOpenHouse*>(Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p",
                                                  VisVector_cl(300, -200, 0)));
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(house->mRouterRegistered);
    const size_t closed = RouterBoxes(house).size();
    house->OpenDoor(kEntrance);
    if (c.breakDoor) house->BreakDoor(kSliding);
    ASSERT_TRUE(house->IsDoorOpen(kEntrance));
    const std::vector<std::vector<float>> before = RouterBoxes(house);
    const size_t shutNow = c.breakDoor ? closed - 2 : closed - 1;  // the shop's doors each have one box
    EXPECT_EQ(before.size(), shutNow + size_t(c.extraBoxes));
    const int id = house->mID;
    ASSERT_TRUE(Save("house.bin"));
    gScene->Clear();
    ASSERT_TRUE(Load("house.bin")) << console.All();
    auto* loaded = static_cast<EOpenHouse*>(gScene->GetObject(id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsDoorOpen(kEntrance));
    EXPECT_EQ(RouterBoxes(loaded), before);
    EXPECT_FALSE(console.Mentions("shapes differ")) << console.All();
    // The loaded house saves what it was loaded with.
    ASSERT_TRUE(Save("again.bin"));
    gScene->Clear();
    ASSERT_TRUE(Load("again.bin")) << console.All();
    loaded = static_cast<EOpenHouse*>(gScene->GetObject(id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(RouterBoxes(loaded), before);
    // Registered again, the house has no box for its open doors.
    ERouteFinder::GetInstance()->RemoveObject(loaded);
    ERouteFinder::GetInstance()->AddObject(loaded);
    EXPECT_EQ(RouterBoxes(loaded).size(), shutNow);
    gScene->RemoveActor(loaded);
  }
  RemoveSimRouter();
}

// The load's own queries (a game's set-up looking over the loaded world) leave the grid as it was
// saved: its query counter and every actor's stamp come back.
TEST_F(SaveStreamTest, TheLoadsOwnQueriesLeaveTheGridsCounterAndStampsAsSaved) {
  SceneLink& link = GetSceneLink();
  const SceneLink kept = link;
  FakeGame::Mode() = 0;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  link.writeGameBlock = [](Archive& a) { return a.WriteUInt(7u) != 0; };
  link.readGameBlock = [](Archive& a) {
    unsigned int value = 0;
    // The game's set-up asks the grid about the whole map, as the free play's does.
    for (int i = 0; i < 3; ++i) gScene->GetSceneGrid().GetActorsInArea(0.0f, 0.0f, 0.0f, 1.0e5f, ~0);
    return a.Read(value) != 0 && value == 7u;
  };
  SceneGrid& grid = gScene->GetSceneGrid();
  ASSERT_TRUE(grid.GetActorsInArea(0.0f, 0.0f, 0.0f, 1.0e5f, ~0));
  std::vector<std::pair<int, int>> saved;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
    saved.emplace_back(n->key, n->value->mQueryStamp);
  const int32_t counter = grid.GetQueryCounter();
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  const bool loaded = Load("one.bin");
  FakeGame::Mode() = -1;
  link = kept;
  ASSERT_TRUE(loaded) << console.All();
  EXPECT_EQ(grid.GetQueryCounter(), counter);
  int stamped = 0;
  for (const auto& [id, stamp] : saved) {
    EActor* actor = gScene->GetActor(id);
    ASSERT_NE(actor, nullptr) << id;
    EXPECT_EQ(actor->mQueryStamp, stamp) << id;
    stamped += stamp == counter;
  }
  EXPECT_GT(stamped, 0);
}

}  // namespace
