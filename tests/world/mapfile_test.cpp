// The map file through the map layer: the bundled maps and a world with every
// gated row set read and written back byte for byte; the version gates of
// the scene block as one table; the file's outer layer (magic, version,
// conditions, shadow values); refused and damaged files that leave the
// running world or the old file as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/cameramanager.h"
#include "app/registrations/renderregistrations.h"
#include "app/vcamera.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "gfx/gamecamera.h"
#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "units/evehicle.h"
#include "units/vehicleroletransporter.h"
#include "world/conditions.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/espawnpoint.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"
#include "world/liquid.h"
#include "world/object.h"
#include "world/mapfile.h"
#include "world/prototype.h"

namespace {

// A camera that counts how often it is made anew.
class CountingCamera : public VCamera {
 public:
  void ReInit() override {
    ++reinits;
    VCamera::ReInit();
  }
  int reinits = 0;
};

// An object whose map block cannot be written.
class UnwritableObject : public Object {
 public:
  using Object::Object;
  bool WriteToMap(BLFile*) override { return false; }
};

class MapFileTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    std::filesystem::create_directories(dir.File("base/Maps/default"));
    for (const char* map : {"Maps/default/default.z4m", "Maps/default/default.zft", "Maps/tiny.z4m", "Maps/tiny.zft",
                            "Maps/town.z4m", "Maps/town.zft", "Maps/editorall.z4m", "Maps/freeplay.z4m",
                            "Maps/campaign.z4m", "Maps/multiplayer.z4m", "Maps/m_sample.z4m"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }
  std::string Bytes(const std::string& relative) { return ReadFile(dir.File(relative)); }
  // The running world's save stream.
  std::string WorldStream() {
    {
      Archive out;
      if (!out.OpenWrite(u"world.bin", nullptr, 0, BLFM_WRITE) || !gScene->SerializeTo(out)) return "<failed>";
    }
    return ReadFile("world.bin");
  }
};

TEST_F(MapFileTest, BundledMapsRewriteByteForByte) {
  for (const char* map : {"Maps/default/default.z4m", "Maps/tiny.z4m", "Maps/town.z4m", "Maps/editorall.z4m", "Maps/freeplay.z4m",
                          "Maps/campaign.z4m", "Maps/multiplayer.z4m"}) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString((std::string("base:") + map).c_str())));
    ASSERT_TRUE(MapFile::Save(BLWString(u"base:rewritten.z4m")));
    const std::string original = Bytes(std::string("base/") + map);
    const std::string rewritten = Bytes("base/rewritten.z4m");
    size_t first = 0;
    while (first < original.size() && first < rewritten.size() && original[first] == rewritten[first]) ++first;
    EXPECT_EQ(first, original.size()) << "first difference at byte " << first;
    EXPECT_EQ(original.size(), rewritten.size());
  }
}

// A map that names a shader texture loads it and writes its name back.
// The free-play town gives its short circuits their places: every house has a fire child outside
// it, and the shop, an open house with customers inside, holds a television ("TV..." by its
// prototype's name).
TEST_F(MapFileTest, TheFreeplayTownsHousesMayBurnAndItsShopHoldsATelevision) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  int houses = 0;
  for (auto* n = gScene->mHouses.First(); n != nullptr; n = gScene->mHouses.Next(n)) {
    House* house = n->value;
    int outside = 0;
    for (int i = 0; i < house->mFireChildren.GetCount(); ++i)
      if (EFireObject* fire = house->mFireChildren[i]; fire != nullptr && fire->mActive && !fire->mInside) ++outside;
    EXPECT_GT(outside, 0) << house->GetWideName().ToNarrow().Text();
    ++houses;
  }
  EXPECT_EQ(houses, 12);
  EOpenHouse* shop = nullptr;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
    if (n->value->GetWideName() == BLWString(u"shop")) shop = n->value;
  ASSERT_NE(shop, nullptr);
  int televisions = 0;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (EGenericObject* object = n->value; object->mParentHouseID == shop->mID && object->mPrototype != nullptr &&
                                           object->mPrototype->GetName().Left(2) == u"TV")
      ++televisions;
  EXPECT_EQ(televisions, 1);
}

// The free-play town keeps its passers-by coming: incidents take the passers-by the map starts
// with and keep them, so a spawn point at the start of each walkway sends a new one along it,
// past the open houses within the house crimes' reach (150 m), out of the town at the far end.
TEST_F(MapFileTest, TheFreeplayTownsWalkwaysKeepPassersByComing) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  // The prototypes incidents take their offenders and victims from.
  const std::vector<BLWString> passersBy = {BLWString(u"Civil Man 01"), BLWString(u"Civil Woman 03 Red"),
                                            BLWString(u"Civil Worker 01"), BLWString(u"Street Racer 03")};
  std::vector<const EOpenHouse*> crimeHouses;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
    if (n->value->GetWideName() == BLWString(u"hostages") || n->value->GetWideName() == BLWString(u"bank"))
      crimeHouses.push_back(n->value);
  ASSERT_EQ(crimeHouses.size(), 2u);
  // The kerb walkway sends car thieves (below).
  std::vector<ESpawnPoint*> points;
  for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n))
    if (n->value->mSpawnType == ESpawnPoint::kPerson && n->value->GetWideName() != BLWString(u"walkway3"))
      points.push_back(n->value);
  ASSERT_EQ(points.size(), 2u);
  for (ESpawnPoint* point : points) {
    SCOPED_TRACE(point->GetWideName().ToNarrow().Text());
    EXPECT_TRUE(point->IsEnabled());
    ASSERT_EQ(point->Entries().GetCount(), static_cast<int>(passersBy.size()));
    for (int i = 0; i < point->Entries().GetCount(); ++i) {
      const Prototype* prototype = point->Entries()[i].prototype;
      ASSERT_NE(prototype, nullptr);
      EXPECT_NE(std::find(passersBy.begin(), passersBy.end(), prototype->GetName()), passersBy.end())
          << prototype->GetName().ToNarrow().Text();
    }
    EPath* walkway = point->GetStandardPath();
    ASSERT_NE(walkway, nullptr);
    EXPECT_EQ(walkway->mPathType, PATH_FORWARD);
    EXPECT_TRUE(walkway->mOnFinishDeleteObject);
    const list<PolygonVertex*>& nodes = walkway->mPoints.GetVertices();
    ASSERT_GE(nodes.GetCount(), 2);
    EXPECT_LT((PointOf(nodes.GetHead()->value) - point->mPosition).GetLength(), 1.0f);
    for (const PolygonVertex* end : {nodes.GetHead()->value, nodes.GetTail()->value})
      EXPECT_TRUE(gScene->GetAreaPolygon().IsInside(end->x, end->y));
    for (const EOpenHouse* house : crimeHouses) {
      const VisVector_cl at = const_cast<EOpenHouse*>(house)->GetPosition();
      EXPECT_LT(walkway->GetDistance(at, 0), 150.0f * 50.0f) << house->GetWideName().ToNarrow().Text();
    }
    // What it spawns is a civilian on the walkway, named like the point.
    EGenericObject* spawned = point->SpawnEntryAt(0);
    ASSERT_NE(spawned, nullptr);
    ASSERT_EQ(spawned->mType, ACTOR_PERSON);
    auto* person = static_cast<EPerson*>(spawned);
    EXPECT_EQ(person->GetRole(), ROLE_CIVILIAN);
    EXPECT_EQ(person->mStandardPath, walkway->GetWideName());
    EXPECT_EQ(person->GetCurrentPath(), walkway);
    EXPECT_EQ(person->GetWideName(), point->GetWideName());
  }
}

// A car thief looks for a parked car whose box overlaps the square of 50 around him. The one
// standing beside the first car is soon frightened away, so the kerb walkway keeps sending persons
// of a gangster prototype along a lane that passes every parked car that close, clear of its box.
TEST_F(MapFileTest, TheFreeplayTownsKerbWalkwayBringsCarThievesPastEveryParkedCar) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  constexpr float kSearch = 50.0f;
  ESpawnPoint* point = nullptr;
  for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n))
    if (n->value->GetWideName() == BLWString(u"walkway3")) point = n->value;
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->IsEnabled());
  ASSERT_GT(point->Entries().GetCount(), 0);
  for (int i = 0; i < point->Entries().GetCount(); ++i) {
    const Prototype* prototype = point->Entries()[i].prototype;
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetName(), BLWString(u"Gangster 02"));
  }
  EGenericObject* spawned = point->SpawnEntryAt(0);
  ASSERT_NE(spawned, nullptr);
  ASSERT_EQ(spawned->mType, ACTOR_PERSON);
  auto* walker = static_cast<EPerson*>(spawned);
  EXPECT_EQ(walker->GetRole(), ROLE_CIVILIAN);
  bool reversed = false, atEnd = false;
  Polygon* lane = walker->GetPathLane(reversed, atEnd);
  ASSERT_NE(lane, nullptr);
  const float half = walker->GetBoundingRadiusXY();
  ASSERT_GT(half, 0.0f);
  int cars = 0;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* car = n->value;
    if (car->GetWideName().Left(6) != u"parked") continue;
    SCOPED_TRACE(car->GetWideName().ToNarrow().Text());
    ++cars;
    // The lane's point nearest to the car.
    VisVector_cl nearest;
    float best = 1e30f;
    const PolygonVertex* last = nullptr;
    for (auto* v = lane->GetVertices().GetHead(); v != nullptr; v = v->next) {
      if (last != nullptr) {
        const VisVector_cl a = PointOf(last), b = PointOf(v->value);
        const VisVector_cl ab(b.x - a.x, b.y - a.y, 0.0f);
        const float length = ab.x * ab.x + ab.y * ab.y;
        float t = length > 0.0f ? ((car->mPosition.x - a.x) * ab.x + (car->mPosition.y - a.y) * ab.y) / length : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const VisVector_cl at(a.x + ab.x * t, a.y + ab.y * t, 0.0f);
        const float d = std::hypot(at.x - car->mPosition.x, at.y - car->mPosition.y);
        if (d < best) {
          best = d;
          nearest = at;
        }
      }
      last = v->value;
    }
    ASSERT_LT(best, 1e30f);
    const VisBoundingBox_cl& box = car->mBox;
    auto within = [&](float margin) {
      return nearest.x > box.m_vMin.x - margin && nearest.x < box.m_vMax.x + margin &&
             nearest.y > box.m_vMin.y - margin && nearest.y < box.m_vMax.y + margin;
    };
    EXPECT_TRUE(within(half + kSearch)) << nearest.x << " " << nearest.y;
    EXPECT_FALSE(within(half)) << nearest.x << " " << nearest.y;
  }
  EXPECT_EQ(cars, 4);
}

TEST_F(MapFileTest, TheShaderTextureTravelsWithTheMap) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  gScene->LoadShaderTexture(BLWString(u"mod:/Textures/highlight.tga"));
  ASSERT_NE(gScene->mShaderTexture.GetTexture(), nullptr);
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:shaded.z4m")));
  gScene->LoadShaderTexture(BLWString(u""));
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:shaded.z4m")));
  EXPECT_EQ(gScene->mShaderTexture.GetFileName(), BLWString(u"mod:/Textures/highlight.tga"));
  EXPECT_NE(gScene->mShaderTexture.GetTexture(), nullptr);
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EXPECT_EQ(gScene->mShaderTexture.GetFileName(), BLWString(u""));
}

// The file's outer layer around the bundled default map's scene block.
TEST_F(MapFileTest, OuterLayerGatesAndShadowValues) {
  const std::string file = Bytes("base/Maps/default/default.z4m");
  const std::string scene = file.substr(8, file.size() - 8 - 8 - 8);  // magic, version / conditions, shadows
  const std::string conditions = U32(256) + U32(1) + U32(260) + Narrow8("c") + I32(1) + Wide16("t") + I32(0) +
                                 I32(0) + I32(1) + Narrow8("") + std::string(1, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    int conditions;
    const char* shadowObject;
    const char* message;
  };
  const Case cases[] = {
      {"257: no conditions, no shadows", "VI3M" + U32(257) + scene, true, 0, "64", nullptr},
      {"258: conditions only", "VI3M" + U32(258) + scene + conditions, true, 1, "64", nullptr},
      {"259", "VI3M" + U32(259) + scene + conditions + I32(40) + I32(90), true, 1, "40", nullptr},
      {"a wrong magic", "ABCD" + U32(259) + scene + conditions + I32(40) + I32(90), false, 0, "64",
       "its first four bytes are not \"VI3M\""},
      {"260 refused", "VI3M" + U32(260) + scene, false, 0, "64", "?Invalid map version"},
      {"FFFFFFFF refused", "VI3M" + U32(0xFFFFFFFFu) + scene, false, 0, "64", "?Invalid map version"},
      {"damaged conditions", "VI3M" + U32(259) + scene + U32(257), false, 0, "64", "?Load conditions failed"},
      {"cut before the shadows", "VI3M" + U32(259) + scene + conditions + I32(40), false, 0, "64", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cvar::z4_shadow_object().SetString("64");
    Conditions::GetInstance()->Clear();
    Put("base/case.z4m", c.bytes);
    EXPECT_EQ(MapFile::Load(BLWString(u"base:case.z4m")), c.loads);
    EXPECT_EQ(Conditions::GetInstance()->GetCount(), c.conditions);
    EXPECT_EQ(std::string(cvar::z4_shadow_object().GetString()), c.shadowObject);
    if (c.message != nullptr) {
      EXPECT_TRUE(console.Mentions(c.message)) << c.message;
    }
  }
}

// A missing map, a wrong magic and a map damaged anywhere are refused with
// one line naming the file, its device and what was wrong; the running world
// goes on as it was: it saves the same stream as before.
TEST_F(MapFileTest, RefusedLoadsLeaveTheRunningWorldAsItWas) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_EQ(gScene->mObjects.GetCount(), 47);  // nine objects, eighteen persons and twenty vehicles
  const std::string before = WorldStream();
  const std::string tiny = Bytes("base/Maps/tiny.z4m");
  struct Case {
    const char* name;
    const char* file;  // null: none written
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"missing", nullptr, "", "there is no such file"},
      {"wrong magic", "bad.z4m", "VI4M" + tiny.substr(4), "its first four bytes are not \"VI3M\""},
      {"cut in the header", "bad.z4m", tiny.substr(0, 6), "it is too short for a map header"},
      {"cut in the terrain", "bad.z4m", tiny.substr(0, 5000), "the terrain samples are cut short"},
      {"cut near the end", "bad.z4m", tiny.substr(0, tiny.size() - 100), "the region map is cut off"},
      {"damaged conditions", "bad.z4m", tiny.substr(0, tiny.size() - 8 - 8) + U32(257),
       "version 257 is newer than 256 (Conditions)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.File("base/bad.z4m"));
    if (c.file != nullptr) Put(std::string("base/") + c.file, c.bytes);
    console.printed.clear();
    EXPECT_FALSE(MapFile::Load(BLWString(u"base:bad.z4m")));
    const std::string line = console.Last();
    EXPECT_EQ(line.rfind("?Map \"base:bad.z4m\" (device \"base\"", 0), 0u) << line;
    EXPECT_NE(line.find(" is refused: "), std::string::npos) << line;
    EXPECT_NE(line.find("; the running world goes on"), std::string::npos) << line;
    if (c.why != nullptr) {
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    EXPECT_EQ(gScene->mObjects.GetCount(), 47);
    EXPECT_EQ(WorldStream(), before);
  }
}

// A map that loads makes every camera anew; one refused before the world is
// cleared leaves them as they are.
TEST_F(MapFileTest, ALoadedMapResetsTheCamerasAndARefusedOneDoesNot) {
  struct CamerasGo {
    ~CamerasGo() { CameraManager::Destroy(); }
  } camerasGo;
  auto* camera = new CountingCamera();
  ASSERT_TRUE(CameraManager::GetInstance()->AddCamera("counting", camera));
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EXPECT_EQ(camera->reinits, 1);
  EXPECT_NE(camera->GetEntity(), nullptr);
  Put("base/bad.z4m", "VI4M" + Bytes("base/Maps/tiny.z4m").substr(4));
  EXPECT_FALSE(MapFile::Load(BLWString(u"base:bad.z4m")));
  EXPECT_EQ(camera->reinits, 1);
}

// The strategy camera takes the map's start as a move: over the ground by its heights, the engine's
// camera where its height says, so that the first scroll goes on from there; the sample mission's
// start looks east at the road's west end, where the player's fire engine comes in.
TEST_F(MapFileTest, TheStrategyCameraStartsWhereTheMapSaysWithinItsHeights) {
  GameCamera camera;
  gScene->mSceneCamera = &camera;
  struct CameraGoes {
    ~CameraGoes() {
      if (gScene != nullptr) gScene->mSceneCamera = nullptr;
    }
  } cameraGoes;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/m_sample.z4m")));
  EXPECT_EQ(gScene->mCameraStartPosition, VisVector_cl(-3700, 450, 2000));
  EXPECT_EQ(gScene->mCameraStartOrientation, VisVector_cl(0, 50, 0));
  VisVector_cl at;
  camera.GetPosition(at);
  EXPECT_EQ(at, VisVector_cl(-3700, 450, 2000));
  EXPECT_EQ(camera.GetPosition(), at) << "the engine's camera stands there too";
  EXPECT_FLOAT_EQ(camera.GetCurrentHeight(), 2000.0f);
  EXPECT_FLOAT_EQ(camera.GetPositionRef().z, 0.0f) << "the lowest zoom";
  camera.MoveRelative(100.0f, 0.0f, 0.0f, true);
  camera.GetPosition(at);
  EXPECT_FLOAT_EQ(at.z, 2000.0f);
  // A start below the floor is lifted onto it (the bundled maps but the sample start at 1800).
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EXPECT_FLOAT_EQ(gScene->mCameraStartPosition.z, 1800.0f);
  camera.GetPosition(at);
  EXPECT_FLOAT_EQ(at.z, camera.GetGroundHeight() + 2000.0f);
  EXPECT_FLOAT_EQ(camera.GetCurrentHeight(), at.z);
}

// In a game the stopping points make their waiting points and the hose-connector truck its
// connectors as they are read; a map written then reads back with each of them once.
TEST_F(MapFileTest, AMapWrittenInAGameReadsBack) {
  FakeGame::Mode() = 0;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  const int waitingPoints = gScene->mWaitingPoints.GetCount();
  const int stoppingPoints = gScene->mStoppingPoints.GetCount();
  // What vehicles make in a game: the hose truck's four connectors and the
  // two transporters' loaded models.
  auto connectors = [] {
    int count = 0;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      count += n->value->mMadeByVehicle ? 1 : 0;
    return count;
  };
  ASSERT_GT(stoppingPoints, 0);
  ASSERT_EQ(connectors(), 6);
  const int objects = gScene->mObjects.GetCount();
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:ingame.z4m")));
  EXPECT_TRUE(MapFile::Load(BLWString(u"base:ingame.z4m"))) << console.All();
  EXPECT_EQ(gScene->mWaitingPoints.GetCount(), waitingPoints);
  EXPECT_EQ(gScene->mStoppingPoints.GetCount(), stoppingPoints);
  EXPECT_EQ(connectors(), 6);
  EXPECT_EQ(gScene->mObjects.GetCount(), objects);
  for (auto* n = gScene->mStoppingPoints.First(); n != nullptr; n = gScene->mStoppingPoints.Next(n))
    if (n->value->mKind != EStoppingPoint::kCarHalt) {
      EXPECT_NE(n->value->GetWaitingPoint(), nullptr);
    }
  FakeGame::Mode() = -1;
}

// Each transporter of the small map carries one model of its own, made anew
// when a map written in a game is read: never a second one from the file, none
// lost, and the map read and written again is the same file.
TEST_F(MapFileTest, TransportersKeepOneModelEachThroughAMapWrittenInAGame) {
  FakeGame::Mode() = 0;
  // The transporters by id, each with its model's prototype; the number of
  // vehicles of each model prototype in the scene.
  struct Carried {
    int transporter;
    const Prototype* model;
  };
  auto transporters = [] {
    std::vector<Carried> out;
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
      auto* role = dynamic_cast<VehicleRoleTransporter*>(n->value->GetRole());
      if (role == nullptr) continue;
      out.push_back({n->key, role->GetModel() != nullptr ? role->GetModel()->mPrototype : nullptr});
    }
    return out;
  };
  auto vehiclesOf = [](const Prototype* prototype) {
    int count = 0;
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
      count += n->value->mPrototype == prototype ? 1 : 0;
    return count;
  };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<Carried> all = transporters();
    ASSERT_EQ(all.size(), 2u);
    for (const Carried& carried : all) {
      auto* vehicle = gScene->GetVehicle(carried.transporter);
      ASSERT_NE(vehicle, nullptr);
      auto& role = *static_cast<VehicleRoleTransporter*>(vehicle->GetRole());
      EVehicle* model = role.GetModel();
      ASSERT_NE(model, nullptr) << "transporter " << carried.transporter << " lost its model";
      EXPECT_TRUE(role.IsLoaded());
      EXPECT_EQ(gScene->GetVehicle(role.mModelId), model);
      EXPECT_TRUE(model->mMadeByVehicle);
      EXPECT_EQ(vehiclesOf(model->mPrototype), 1) << "one model of transporter " << carried.transporter;
      role.Update();
      VisVector_cl position;
      VisMatrix3x3_cl rotation;
      role.MountPose(0, position, rotation);
      EXPECT_LT((model->mPosition - position).GetLength(), 0.01f) << "the model stands at mount 0";
    }
    EXPECT_NE(all[0].model, all[1].model);
  };
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  check("the bundled map");
  const int vehicles = gScene->mVehicles.GetCount();
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:carried.z4m"))) << console.All();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:carried.z4m"))) << console.All();
  check("written in a game and read");
  EXPECT_EQ(gScene->mVehicles.GetCount(), vehicles);
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:carried2.z4m"))) << console.All();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:carried2.z4m"))) << console.All();
  check("written and read twice");
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:carried3.z4m")));
  EXPECT_TRUE(Bytes("base/carried3.z4m") == Bytes("base/carried2.z4m"));
  FakeGame::Mode() = -1;
}

TEST_F(MapFileTest, FailedSaveKeepsTheOldFile) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:kept.z4m")));
  const std::string before = Bytes("base/kept.z4m");
  // An object whose block cannot be written fails the save.
  ASSERT_NE(gScene->AddActor(new UnwritableObject(EPrototypeManager::GetInstance()->GetPrototype(
                                 BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"))),
                             false),
            nullptr);
  EXPECT_FALSE(MapFile::Save(BLWString(u"base:kept.z4m")));
  EXPECT_EQ(Bytes("base/kept.z4m"), before);
}

// Vehicles travel with the map: in a game each one makes its own fire as it
// is read, yet every actor of the map keeps its id, the vehicle keeps its
// enclosed person (seated inside again), and the map reads back byte for byte.
TEST_F(MapFileTest, VehiclesWithTheirOccupantsTravelWithTheMapInAGame) {
  FakeGame::Mode() = 0;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EPerson* trapped = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr && trapped == nullptr; n = gScene->mPersons.Next(n))
    trapped = n->value;
  ASSERT_NE(trapped, nullptr);
  trapped->SetName(BLWString(u"Trapped"));
  const VisVector_cl position = trapped->mPosition;
  Prototype* car = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  auto* first = static_cast<EVehicle*>(gScene->CreateObject(car, -1));
  auto* second = static_cast<EVehicle*>(gScene->CreateObject(car, -1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetPosition(VisVector_cl(-1500, -1500, 0));
  second->SetPosition(VisVector_cl(-1800, -1500, 0));
  first->mEnclosedPerson = BLWString(u"Trapped");
  first->mFlags |= OF_PERSON_ENCLOSED;
  second->mStandardPath = BLWString(u"path");
  const int firstId = first->mID, secondId = second->mID, trappedId = trapped->mID;
  // The ids of the map's own actors: not the fires that objects, persons and
  // vehicles make for themselves, in id order.
  auto ids = [] {
    std::vector<int> out;
    for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
      if (n->value->mType != ACTOR_FIREOBJECT || static_cast<EFireObject*>(n->value)->mOwner == nullptr)
        out.push_back(n->key);
    // Nor the connectors the hose truck makes, nor the waiting points the stopping points make.
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value->mMadeByVehicle) out.erase(std::remove(out.begin(), out.end(), n->key), out.end());
    for (auto* n = gScene->mStoppingPoints.First(); n != nullptr; n = gScene->mStoppingPoints.Next(n))
      out.erase(std::remove(out.begin(), out.end(), n->value->mWaitingPointId), out.end());
    return out;
  };
  const std::vector<int> before = ids();
  const int vehicles = gScene->mVehicles.GetCount();
  const int persons = gScene->mPersons.GetCount();
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:cars.z4m"))) << console.All();
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:cars.z4m"))) << console.All();
  const std::vector<int> after = ids();
  std::vector<int> lost, gained;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(gained));
  EXPECT_TRUE(lost.empty() && gained.empty()) << lost.size() << " ids lost, first " << (lost.empty() ? 0 : lost[0])
                                              << "; " << gained.size() << " gained, first "
                                              << (gained.empty() ? 0 : gained[0]);
  // The map's own vehicles and the two; the delivery car's driver is seated
  // again, not made anew.
  EXPECT_EQ(gScene->mVehicles.GetCount(), vehicles);
  EXPECT_EQ(gScene->mPersons.GetCount(), persons);
  auto* readFirst = dynamic_cast<EVehicle*>(gScene->GetActor(firstId));
  auto* readSecond = dynamic_cast<EVehicle*>(gScene->GetActor(secondId));
  ASSERT_NE(readFirst, nullptr);
  ASSERT_NE(readSecond, nullptr);
  EXPECT_EQ(readFirst->mPrototype, car);
  EXPECT_EQ(readSecond->mStandardPath, BLWString(u"path"));
  EXPECT_EQ(readFirst->mEnclosedPerson, BLWString(u"Trapped"));
  EXPECT_TRUE(readFirst->HasEnclosedPerson());
  EPerson* inside = readFirst->GetEnclosedPerson();
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->mID, trappedId);
  EXPECT_TRUE(inside->mHidden);
  EXPECT_EQ(inside->GetEnteredCar(), readFirst);
  // Each vehicle has its own fire again, under an id none of the map's holds.
  for (EVehicle* vehicle : {readFirst, readSecond}) {
    EFireObject* fire = vehicle->GetFireObject();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->mHost, vehicle);
    EXPECT_EQ(std::count(before.begin(), before.end(), fire->mID), 0);
  }
  EXPECT_FALSE(console.Mentions("Enclosed Person missing")) << console.All();
  // Written again and read, the map writes the same file (the hidden person's
  // box lies where a hidden object stands, the map keeps its position).
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:cars2.z4m")));
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:cars2.z4m"))) << console.All();
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:cars3.z4m")));
  EXPECT_EQ(Bytes("base/cars3.z4m"), Bytes("base/cars2.z4m"));
  inside = static_cast<EVehicle*>(gScene->GetActor(firstId))->GetEnclosedPerson();
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->mHiddenPosition.x, position.x);
  EXPECT_EQ(inside->mHiddenPosition.y, position.y);
  FakeGame::Mode() = -1;
}

// Outside a game (the editor) a vehicle makes no fire and reads back alike. Its id
// raises the map's counter, so that the fire children the objects make while the
// map is read reach the id of the map's spawn point, read later: they move aside.
TEST_F(MapFileTest, VehiclesTravelWithTheMapOutsideAGame) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  Prototype* car = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  auto* vehicle = static_cast<EVehicle*>(gScene->CreateObject(car, -1));
  ASSERT_NE(vehicle, nullptr);
  vehicle->SetPosition(VisVector_cl(-1500, -1500, 0));
  vehicle->mEnergy = 1234.0f;
  const int id = vehicle->mID;
  const int objects = gScene->mObjects.GetCount();
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:cars.z4m")));
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:cars.z4m"))) << console.All();
  EXPECT_EQ(gScene->mObjects.GetCount(), objects);
  auto* read = dynamic_cast<EVehicle*>(gScene->GetActor(id));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->mEnergy, 1234.0f);
  EXPECT_EQ(read->GetFireObject(), nullptr);
  ASSERT_TRUE(MapFile::Save(BLWString(u"base:cars2.z4m")));
  EXPECT_EQ(Bytes("base/cars2.z4m"), Bytes("base/cars.z4m"));
}

}  // namespace

// The scene block's parts read one after another onto a cleared world take the whole block, each
// its own bytes, and give the map's actors again.
TEST_F(MapFileTest, TheSceneBlockReadPartByPartTakesTheWholeBlock) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/editorall.z4m")));
  const int actors = gScene->GetActorCount();
  ASSERT_GT(actors, 20);
  const int32_t terrain = 2 * gScene->mColorMapWidth * gScene->mColorMapHeight;
  gScene->Clear();
  ASSERT_EQ(gScene->GetActorCount(), 0);
  BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(u"base:Maps/editorall.z4m"), BLFM_READ);
  ASSERT_NE(file, nullptr);
  // Past the file's head, the scene block's version, flag, last id, terrain and floor texture name.
  int32_t floorName = 0;
  file->Seek(4 + 4 + 4 + 1 + 4 + 4 + 4 + terrain, 0);
  file->Read(&floorName, 4);
  file->Seek(floorName + 1, 2);
  for (int part = 0; part < EScene::kMapPartCount; ++part)
    ASSERT_TRUE(gScene->ReadMapPart(part, file, EScene::kMapBlockVersion)) << "part " << part << console.All();
  // Behind the block: the conditions (their version and no records) and the two shadow values.
  EXPECT_EQ(file->GetPosition(), file->GetSize() - 16);
  BLFileSystem::Close(file);
  EXPECT_EQ(gScene->GetActorCount(), actors);
}

// A part that does not read says why; a part its version does not hold reads nothing.
TEST_F(MapFileTest, AScenePartThatDoesNotReadSaysWhy) {
  auto i32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  struct Case {
    int part;
    uint32_t version;
    std::string bytes;
    bool read;
    int32_t consumed;
    const char* line;  // a line that mentions it, "" for none
  };
  const Case cases[] = {
      {EScene::kMapPartTriggers, 292, i32(5), false, 4, "?Scene: "},
      {EScene::kMapPartTimeOfDay, 292, i32(25) + i32(0) + i32(0), false, 12, "25:0:0 is no time of day"},
      {EScene::kMapPartOuterBoundaries, 292, i32(259) + i32(0), false, 4, "?Invalid polygon version 259"},
      {EScene::kMapPartCount, 292, i32(0), false, 0, "map part"},
      {EScene::kMapPartDecals, 292 + 1, i32(0), false, 0, "?Invalid scene version"},
      {EScene::kMapPartDecals, 285, i32(7), true, 0, ""},
      {EScene::kMapPartDecals, 286, i32(0), true, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ASSERT_TRUE(WriteFile(dir.File("part.bin"), c.bytes));
    console.printed.clear();
    BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(dir.File("part.bin").c_str()), BLFM_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(gScene->ReadMapPart(c.part, file, c.version), c.read) << console.All();
    EXPECT_EQ(file->GetPosition(), c.consumed);
    BLFileSystem::Close(file);
    if (*c.line != 0) {
      EXPECT_TRUE(console.Mentions(c.line)) << console.All();
    }
  }
  EXPECT_EQ(gScene->GetActorCount(), 0);
}
