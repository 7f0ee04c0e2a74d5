/*
 * Follows the markers that the controller files when the map is damaged, from the hook that
 * creates them to the save block that carries them. Test objects get their meaning from their
 * names and flags, the hooks are called directly, and the marker list is then inspected. The save
 * tests compare bytes after a round trip and feed in damaged blocks, which must leave the list
 * empty. The remaining tests cover other effects of the same controller: score for people leaving,
 * campaign weather, the gas cloud of a contaminating vehicle and the squad statistics a host
 * keeps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/gameplayer.h"
#include "actions/eactioncontaminationbyvehicle.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efprestoremarkers.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/precipitation.h"
#include "world/prototype.h"

namespace {

class RestoreMarkerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
  void TearDown() override {
    // The controller goes first, while the scene it was set up in still exists.
    freeplay.reset();
    GameFixture::TearDown();
  }
  // The name and the parked flag are what the hooks judge a vehicle by, so both are set before a
  // hook is called. The scene takes the vehicle over.
  EVehicle* Vehicle(const char16_t* name, bool parked) {
    auto* vehicle = new EVehicle();
    EXPECT_NE(gScene->AddActor(vehicle, false), nullptr);
    vehicle->SetName(BLWString(name));
    vehicle->mParking = parked;
    return vehicle;
  }
  Object* Thing(const char16_t* name) {
    auto* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->SetName(BLWString(name));
    return object;
  }
  std::unique_ptr<EFreeplay> freeplay;
};

}  // namespace

TEST_F(RestoreMarkerTest, TheDamageHooksFileTheirKinds) {
  struct Case {
    const char* what;
    std::function<void()> hook;
    int kind;  // -1: no marker
  };
  EVehicle* squad = Vehicle(u"fw_lf", true);
  EVehicle* civil = Vehicle(u"ccar_blue", true);
  // The civil prefix "ccar_" is also recognised one character into the name, as here after the
  // "x".
  EVehicle* civilSecond = Vehicle(u"xccar_red", true);
  EVehicle* contam = Vehicle(u"vehicle_contam", true);
  EVehicle* driving = Vehicle(u"car_driving", false);
  Object* tree = Thing(u"tree01");
  Object* stone = Thing(u"stone");
  Object* crate = Thing(u"crate");
  // The cases share one controller and build on each other, so their order matters. The crate gets
  // its marker when thrown, and pulling it afterwards files none; the civil car lifted at the end
  // already has its wreck marker.
  const Case cases[] = {
      {"a parked squad vehicle destroyed", [&] { freeplay->OnVehicleDestroyed(squad); }, MARKER_RESTORE_POSITION},
      {"a civil car destroyed", [&] { freeplay->OnVehicleDestroyed(civil); }, MARKER_WRECK},
      {"a civil car by its second character", [&] { freeplay->OnVehicleDestroyed(civilSecond); }, MARKER_WRECK},
      {"the contaminating vehicle", [&] { freeplay->OnVehicleDestroyed(contam); }, -1},
      {"a parked vehicle stolen", [&] { freeplay->OnVehicleStolen(squad); }, MARKER_RESTORE_POSITION},
      {"a driving vehicle stolen", [&] { freeplay->OnVehicleStolen(driving); }, -1},
      {"a tree chopped", [&] { freeplay->OnTreeChopped(tree); }, MARKER_TREE},
      {"a stone thrown", [&] { freeplay->OnStartPhysicsMovement(stone); }, -1},
      {"a crate thrown", [&] { freeplay->OnStartPhysicsMovement(crate); }, MARKER_RESTORE_POSITION},
      {"the crate pulled after", [&] { freeplay->OnStartPull(crate); }, -1},
      {"a driving vehicle loaded up", [&] { freeplay->OnLoadUp(driving); }, -1},
      {"a civil car lifted", [&] { freeplay->OnStartLiftWithCrane(civil); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = freeplay->GetMarkerCount();
    c.hook();
    if (c.kind < 0) {
      EXPECT_EQ(freeplay->GetMarkerCount(), before);
      continue;
    }
    ASSERT_EQ(freeplay->GetMarkerCount(), before + 1);
    EXPECT_EQ(freeplay->GetMarker(before)->GetKind(), c.kind);
  }
  // A stolen vehicle's marker names no object.
  EXPECT_EQ(freeplay->GetMarker(3)->GetObjectId(), -1);
}

TEST_F(RestoreMarkerTest, ASecondBurnOfAnObjectWithAPendingMarkerFilesNone) {
  Object* log = Thing(u"log");
  // Any pending marker for the object counts, whichever hook filed it: here the stretcher's marker
  // stops the one for the burn.
  freeplay->OnStretcherCreated(log);
  ASSERT_EQ(freeplay->GetMarkerCount(), 1);
  freeplay->OnObjectFullburned(log);
  EXPECT_EQ(freeplay->GetMarkerCount(), 1);
  Object* other = Thing(u"bench");
  freeplay->OnObjectFullburned(other);
  EXPECT_EQ(freeplay->GetMarkerCount(), 2);
}

TEST_F(RestoreMarkerTest, AMovedObjectIsPutBackWhereItStood) {
  Object* crate = Thing(u"crate");
  crate->SetPositionAndRotation(VisVector_cl(100.0f, 200.0f, 0.0f), VisMatrix3x3_cl());
  // The marker takes the position when it is constructed, so it must be made before the object
  // moves.
  EFPRestorePositionMarker marker(crate);
  crate->SetPositionAndRotation(VisVector_cl(900.0f, 900.0f, 0.0f), VisMatrix3x3_cl());
  marker.Execute();
  EXPECT_FLOAT_EQ(crate->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(crate->GetPosition().y, 200.0f);
}

TEST_F(RestoreMarkerTest, TreesMovedObjectsAndAccidentCarsSurviveTheSaveBlock) {
  Object* tree = Thing(u"tree01");
  tree->mRadius = 42.0f;
  freeplay->OnTreeChopped(tree);
  freeplay->OnStartPull(Thing(u"barrel"));
  // This marker belongs to no object, which tests that a load copes with one that was only created
  // by kind.
  freeplay->AddDestructionMarker(EFPDestructionMarker::Create(MARKER_ACCIDENT_CAR));
  ASSERT_EQ(freeplay->GetMarkerCount(), 3);
  const std::string bytes = BlockOf(*freeplay);
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(ReadBlock(second, bytes)) << console.All();
  ASSERT_EQ(second.GetMarkerCount(), 3);
  EXPECT_EQ(second.GetMarker(0)->GetKind(), MARKER_TREE);
  EXPECT_EQ(second.GetMarker(0)->GetObjectId(), tree->mID);
  EXPECT_EQ(second.GetMarker(1)->GetKind(), MARKER_RESTORE_POSITION);
  EXPECT_EQ(second.GetMarker(2)->GetKind(), MARKER_ACCIDENT_CAR);
  // Equal bytes cover the fields that have no check of their own above.
  EXPECT_EQ(BlockOf(second), bytes);
  // Every cut of the block is refused, the ring as it was.
  for (size_t cut = bytes.size() - 200; cut < bytes.size(); cut += 7) {
    // A new controller for each cut, so that nothing read from an earlier one can hide a failure.
    EFreeplay target;
    SetupSeeded(target, 0);
    EXPECT_FALSE(ReadBlock(target, bytes.substr(0, cut))) << cut;
    EXPECT_EQ(target.GetMarkerCount(), 0) << cut;
  }
}

// A save file is read ahead into memory when the game loads: the markers read from there as through
// the archive's checked reads, whole or refused with the same line.
TEST_F(RestoreMarkerTest, MarkersReadFromAFileHeldInMemoryAsThroughTheArchivesReads) {
  // Writes the block to a file and loads it from there; ahead chooses between reading from memory
  // and the archive's own reads.
  const auto read = [this](EFreeplay& into, const std::string& bytes, bool ahead) {
    WriteFile(dir.File("save/read.sav"), bytes);
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:read.sav", &header, &size, BLFM_READ, ahead)) return false;
    delete[] header;
    // The file holds the bare block without a save's version, so the version has to be set by hand
    // before reading.
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    return into.SerializeFrom(in);
  };
  // Must be taken before the first marker is filed, as it serves below to find where the list
  // starts.
  const std::string none = BlockOf(*freeplay);
  Object* tree = Thing(u"tree01");
  tree->mRadius = 42.0f;
  freeplay->OnTreeChopped(tree);
  Object* barrel = Thing(u"barrel");
  // These fractions are exact in binary, so a correct round trip returns the very same floats.
  barrel->SetPositionAndRotation(VisVector_cl(-120.5f, 3300.25f, 17.0f), VisMatrix3x3_cl());
  freeplay->OnStartPull(barrel);
  freeplay->AddDestructionMarker(EFPDestructionMarker::Create(MARKER_ACCIDENT_CAR));
  freeplay->AddDestructionMarker(new EFPKilledPersonMarker(Thing(u"person")));
  freeplay->AddDestructionMarker(new EFPDeleteObjectMarker(Thing(u"bin")));
  freeplay->AddDestructionMarker(new EFPWreckMarker(Vehicle(u"ccar_blue", false)));
  freeplay->AddDestructionMarker(new EFPUnburnMarker(Thing(u"shed")));
  freeplay->AddDestructionMarker(new EFPHideObjectMarker(Thing(u"crate")));
  ASSERT_EQ(freeplay->GetMarkerCount(), 8);
  const std::string bytes = BlockOf(*freeplay);
  // The list's count is the first byte that differs from the block without markers.
  size_t list = 0;
  while (list < none.size() && none[list] == bytes[list]) ++list;
  ASSERT_LT(list, none.size());
  for (bool ahead : {false, true}) {
    EFreeplay second;
    SetupSeeded(second, 0);
    ASSERT_TRUE(read(second, bytes, ahead)) << ahead << console.All();
    ASSERT_EQ(second.GetMarkerCount(), 8) << ahead;
    EXPECT_EQ(second.GetMarker(1)->GetObjectId(), barrel->mID) << ahead;
    EXPECT_FLOAT_EQ(second.GetMarker(1)->GetPosition().y, 3300.25f) << ahead;
    EXPECT_EQ(BlockOf(second), bytes) << ahead;
  }
  // Cut anywhere in the list, or a marker's own kind not the list's: refused with the same lines.
  std::vector<std::string> damaged;
  // Covers up to 320 bytes from the count onwards, cutting at every third.
  for (size_t cut = list; cut < list + 8 * 40 && cut < bytes.size(); cut += 3) damaged.push_back(bytes.substr(0, cut));
  std::string otherKind = bytes;
  // Overwrites the low byte of the first marker's own kind, 36 bytes after the start of the list.
  // The tree's kind 0 becomes 3 there, while the list still announces 0, which leads to the
  // message expected at the end.
  otherKind[list + 4 + 4 + 28] = static_cast<char>(MARKER_WRECK);
  damaged.push_back(otherKind);
  for (const std::string& block : damaged) {
    std::vector<std::string> lines[2];
    for (bool ahead : {false, true}) {
      EFreeplay target;
      SetupSeeded(target, 0);
      // Remembers how much was printed before, so that only this load's lines are collected.
      const size_t before = console.printed.size();
      EXPECT_FALSE(read(target, block, ahead)) << block.size() << " " << ahead;
      EXPECT_EQ(target.GetMarkerCount(), 0) << block.size();
      lines[ahead].assign(console.printed.begin() + static_cast<std::ptrdiff_t>(before), console.printed.end());
    }
    // Index 0 holds the lines of the archive's reads and index 1 those from memory; a player must
    // not get a different message depending on how the file was read.
    EXPECT_EQ(lines[1], lines[0]) << block.size();
  }
  EXPECT_TRUE(console.Mentions("a marker block of kind 3 where kind 0 belongs")) << console.All();
}

TEST_F(RestoreMarkerTest, AnInjuredCivilianOfNoRunLeavingTheMapEarnsTheReward) {
  freeplay->Parameters().injuredSavedReward = 15;
  auto* person = new EPerson();
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  person->SetRole(ROLE_CIVILIAN, false);
  struct Case {
    int state;
    // Only someone hurt but alive earns the 15 points; a healthy or a dead person leaves the score
    // as it was.
    int gain;
  } cases[] = {{EPerson::PERSONSTATE_NORMAL, 0}, {EPerson::PERSONSTATE_INJURED, 15}, {EPerson::PERSONSTATE_COMATOSE, 15},
               {EPerson::PERSONSTATE_DEAD, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    person->mState = c.state;
    // The score adds up over the cases, so the gain is measured from here.
    const int before = freeplay->GetScore();
    freeplay->OnMissionLeft(person);
    EXPECT_EQ(freeplay->GetScore() - before, c.gain);
  }
}

TEST_F(RestoreMarkerTest, ACampaignMissionsWeatherReachesTheSceneAndItsSoundsFollowTheirNames) {
  EFreeplay campaign;
  SetupSeeded(campaign, 2);
  // A reference into the controller's own parameters: changes made through it later are seen by
  // the next Update.
  FreeplayMissionParameters& m = campaign.Parameters().mission;
  m.fogIntensity = 0.5f;
  m.fogColour = 0x102030;
  m.rainIntensity = 0.005f;
  m.stormIntensity = 0.3f;
  m.stormSpeed = 2.0f;
  m.sounds[0].name = BLWString(u"mod:Audio/FX/weather/none.ogg");
  campaign.Update();
  EXPECT_TRUE(campaign.GetWeatherSoundName(0) == m.sounds[0].name);
  EXPECT_TRUE(campaign.GetWeatherSoundName(1).IsEmpty());
  // Fog, rain and storm are compared only if the scene has them; without one, its checks are
  // skipped.
  if (gScene->mFog != nullptr) {
    EXPECT_FLOAT_EQ(gScene->mFog->GetIntensity(), 0.5f);
    // Channel 0 is the highest byte of 0x102030 and channel 2 the lowest.
    EXPECT_EQ(gScene->mFog->GetColorChannel(0), 0x10);
    EXPECT_EQ(gScene->mFog->GetColorChannel(2), 0x30);
  }
  if (gScene->mRain != nullptr) {
    EXPECT_FLOAT_EQ(gScene->mRain->GetIntensity(), 0.005f);
  }
  if (gScene->mStorm != nullptr) {
    EXPECT_FLOAT_EQ(gScene->mStorm->GetIntensity(), 0.3f);
  }
  // The second name is set after the first update, which shows that names are compared on later
  // updates too and not just at set-up.
  m.sounds[1].name = BLWString(u"mod:Audio/FX/weather/wind.ogg");
  campaign.Update();
  EXPECT_TRUE(campaign.GetWeatherSoundName(1) == m.sounds[1].name);
  // A pause and its end leave the names; a new set-up forgets them.
  campaign.PauseWeatherSounds(true);
  campaign.PauseWeatherSounds(false);
  SetupSeeded(campaign, 2);
  EXPECT_TRUE(campaign.GetWeatherSoundName(0).IsEmpty());
}

TEST_F(RestoreMarkerTest, WithoutItsPrototypeTheGasCloudIsLoggedAndNothingIsMade) {
  EVehicle* contam = Vehicle(u"vehicle_contam", true);
  // Counted after the vehicle was added, so that a cloud would be the only difference.
  const int actors = gScene->GetActorCount();
  freeplay->OnVehicleDestroyed(contam);
  EXPECT_EQ(gScene->GetActorCount(), actors);
  EXPECT_NE(console.All().find("?Free play: no gas cloud"), std::string::npos);
  EXPECT_EQ(freeplay->GetMarkerCount(), 0);
}

TEST_F(RestoreMarkerTest, ADestroyedContaminatingVehicleLeavesAGasCloudThatFollowsIt) {
  EVehicle* contam = Vehicle(u"vehicle_contam", true);
  contam->SetPosition(VisVector_cl(700.0f, -300.0f, 10.0f));
  std::filesystem::create_directories(dir.File("base/Prototypes/Objects/Particles"));
  // The test's folder has no prototypes of its own, so the real gas file is copied in; without it
  // no cloud would be made.
  WriteFile(dir.File("base/Prototypes/Objects/Particles/gas01.z4p"),
            ReadFile(SourcePath("data/base/Prototypes/Objects/Particles/gas01.z4p")));
  // Loaded before the vehicle is destroyed, so that the cloud can be recognised by this prototype
  // pointer.
  Prototype* gas =
      EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kObjects, BLWString(EFreeplay::kGasCloudPrototype));
  ASSERT_NE(gas, nullptr);
  freeplay->OnVehicleDestroyed(contam);
  EGenericObject* cloud = nullptr;
  // The type is tested before the cast, because the list holds other actors too, such as the
  // vehicle.
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
    if (n->value->mType == ACTOR_OBJECT && static_cast<EGenericObject*>(n->value)->mPrototype == gas)
      cloud = static_cast<EGenericObject*>(n->value);
  ASSERT_NE(cloud, nullptr) << console.All();
  // The vehicle stands at height 10 and the cloud is placed 50 above it.
  EXPECT_FLOAT_EQ(cloud->mPosition.z, 60.0f);
  EXPECT_EQ(cloud->mPlacement, static_cast<int>(PLACEMENT_NONE));
  auto* action = dynamic_cast<EActionContaminationByVehicle*>(cloud->mActions.GetHead());
  ASSERT_NE(action, nullptr);
  // The action holds the vehicle's id, which is how the cloud finds what it follows.
  EXPECT_EQ(action->mParentId, contam->mID);
  EXPECT_FLOAT_EQ(action->mRange, freeplay->GetParameters().contaminationRange);
  EXPECT_EQ(freeplay->GetMarkerCount(), 0) << "no wreck marker";
}

TEST_F(RestoreMarkerTest, AHostCountsASquadMembersInjuryAndDeathForItsPlayer) {
  struct Case {
    int mode;
    int role;
    bool counts;
  };
  // Modes 3 and 12 count, modes 0 and 6 do not, and a civilian is left out even in mode 3.
  const Case cases[] = {{3, ROLE_SQUAD, true},   {12, ROLE_SQUAD, true}, {0, ROLE_SQUAD, false},
                        {6, ROLE_SQUAD, false},  {3, ROLE_CIVILIAN, false}};
  gGame->SetFreeplay(true, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    gGame->SetGameMode(c.mode);
    GamePlayer& owner = gGame->GetPlayer(2);
    // The player's numbers carry over from case to case, so both are read before the hooks and
    // compared as differences.
    const int injured = owner.GetStatistic(ECS_SQUAD_INJURED);
    const int killed = owner.GetStatistic(ECS_SQUAD_DEAD);
    auto* person = new EPerson();
    ASSERT_NE(gScene->AddActor(person, false), nullptr);
    person->SetRole(c.role, false);
    person->SetPlayerMP(2);
    // If the role did not take effect, the counts below would prove nothing, so the case stops
    // here.
    ASSERT_EQ(person->IsSquadMember(), c.role == ROLE_SQUAD);
    freeplay->OnPersonInjured(person);
    freeplay->OnPersonKilled(person);
    EXPECT_EQ(owner.GetStatistic(ECS_SQUAD_INJURED), injured + (c.counts ? 1 : 0));
    EXPECT_EQ(owner.GetStatistic(ECS_SQUAD_DEAD), killed + (c.counts ? 1 : 0));
  }
  // The last case leaves mode 3 behind.
  gGame->SetGameMode(0);
}
