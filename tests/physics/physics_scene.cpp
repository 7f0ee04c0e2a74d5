// A headless physics scene on the default map, on simulated time: the map's static geometry is
// the world mesh, its water tank a floating volume. 20 crates dropped onto the grass (with
// --ragdoll, the ragdoll as well), one crate dropped into the water, one thrown fast at a house
// wall; a person walking into a wall, along it, onto a kerb and up to a step; a vehicle driving
// over a ridge of ramps into a crate. Run for 300 steps of the physics control. Prints the
// contact events, the sleep calls, the walk and the drive, and the final poses; exits with 1
// when something does not do what it should, 2 when the bundled data cannot be found.
//
//   physics_scene [--ragdoll] [--data <folder holding Maps/ and Physics/>] [--help]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/vsurfacedata.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/threads/timermanager.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "engine/core/vision.h"
#include "engine/io/visfile.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vissurfacehandle.h"
#include "engine/scene/visphysics.h"
#include "engine/scene/visworld.h"
#include "physics/phbody.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phobjectlistener.h"
#include "physics/phobjectserializer.h"
#include "physics/phphysicsobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace {

struct Crate : PHObjectListener {
  PHPhysicsObject* object = nullptr;
  std::string name;
  int frozen = 0, unfrozen = 0;
  uint32_t* step = nullptr;
  bool asleep = false;
  void OnPhysicsFrozen() override {
    ++frozen;
    asleep = true;
    std::printf("step %3u: %s rests at z %.3f\n", *step, name.c_str(), object->GetPosition().z);
  }
  // Told at every push as well: only a crate that slept wakes up.
  void OnPhysicsUnfrozen() override {
    if (!asleep) return;
    asleep = false;
    ++unfrozen;
    std::printf("step %3u: %s wakes up\n", *step, name.c_str());
  }
};

const char* NameOf(const PHObject* object) {
  if (object == nullptr) return "-";
  if (object->GetKind() == PHObject::kCollisionObject)
    return object->GetTypeName().IsEmpty() ? "collision object" : object->GetTypeName().c_str();
  const auto* physics = static_cast<const PHPhysicsObject*>(object);
  return physics->GetName().IsEmpty() ? "?" : physics->GetName().c_str();
}

uint32_t gStep = 0;

void OnContact(void*, const PHContactEvent& event) {
  std::printf("step %3u: contact %s %s with %s\n", gStep, event.type == PHContactEvent::kBegan ? "began" : "ended",
              NameOf(event.GetObject()), NameOf(event.GetPartner()));
}

// The "PhysicsObject" of a bundled physics file, read into a new object.
PHPhysicsObject* Load(PHWorld* world, const std::string& file, const VisVector_cl* placed) {
  XmlDocument document(file.c_str());
  if (!document.LoadFile() || document.FirstChildElement() == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return nullptr;
  }
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  PHObjectSerializer* serializer = world->GetSerializer();
  serializer->SetElement(document.FirstChildElement()->FirstChildElement("PhysicsObject"));
  if (placed != nullptr)
    serializer->ReadXmlPlaced(object, file.c_str(), *placed, VisMatrix3x3_cl());
  else
    serializer->ReadXml(object, file.c_str());
  serializer->SetElement(nullptr);
  return object;
}

// The largest distance between the two bodies' ends of any joint.
float WorstJointGap(const PHPhysicsObject* object) {
  float worst = 0.0f;
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    const PHBody* body = object->GetBody(b);
    for (int j = 0; j < body->GetNumJoints(); ++j) {
      const PHJoint* joint = body->GetJoint(j);
      if (joint->GetSecondBody() == nullptr) continue;
      const PHBody* first = joint->GetFirstBody();
      const PHBody* second = joint->GetSecondBody();
      const VisVector_cl a = first->GetRotation() * joint->GetLocalAnchor(0) + first->GetPosition();
      const VisVector_cl c = second->GetRotation() * joint->GetLocalAnchor(1) + second->GetPosition();
      worst = std::fmax(worst, (a - c).GetLength());
    }
  }
  return worst;
}

// The map's surfaces by primitive, read from the bundled surface files (the engine layer's
// world does this for the game).
std::map<int, std::pair<PHFaceSurface, int>> gSurfaces;

void ReadSurfaces(const std::string& base) {
  for (int p = 0; p < Vision::World.GetPrimitiveCount(); ++p) {
    VisSurfaceHandle_cl* handle = Vision::World.GetSurfaceHandleByIndex(Vision::World.GetSurfaceIDFromPrimitiveID(p));
    const char* user = handle != nullptr ? handle->GetEditorUserDataString() : nullptr;
    if (user == nullptr || *user == '\0') continue;
    VSurfaceData data;
    const BLString file = BLString::Printf("%sSurfaces/%s.xml", base.c_str(), user);
    if (!data.Parse(file.ToWide())) continue;
    PHFaceSurface surface;
    surface.friction = data.friction * 0.1f;
    surface.bounce = data.bounce;
    surface.bounceVelocity = data.bounceVelocity;
    gSurfaces[p] = {surface, data.collisionMode};
  }
}

bool MapSurface(int primitive, PHFaceSurface& surface, int& mode) {
  auto it = gSurfaces.find(primitive);
  if (it == gSurfaces.end()) return false;
  surface = it->second.first;
  mode = it->second.second;
  return true;
}

// The map's water tank as a floating volume: its faces in a mesh buffer, made a collision
// object of water faces.
PHCollisionObject* WaterVolume(PHWorld* world) {
  std::vector<float> corners;
  for (int p = 0; p < Vision::Physics.GetNumOfPrimitives(); ++p) {
    auto it = gSurfaces.find(p);
    VisColMeshTriArray_t array;
    if (it == gSurfaces.end() || it->second.second != PHCollisionManager::kModeWater ||
        !Vision::Physics.GetCollisionMeshTriangleArray(p, array))
      continue;
    corners.insert(corners.end(), array.m_pTriangles, array.m_pTriangles + 9 * array.m_iTriangleCount);
  }
  if (corners.empty()) return nullptr;
  VisMBVertexDescriptor_t desc;
  desc.m_iStride = 3 * sizeof(float);
  desc.m_iPosOfs = 0;
  auto* buffer = new VisMeshBuffer_cl(desc, static_cast<int>(corners.size() / 3), VIS_MB_TRIANGLELIST);
  std::memcpy(buffer->LockVertices(), corners.data(), corners.size() * sizeof(float));
  buffer->UnLockVertices();
  auto* object = new VisMeshBufferObject_cl(buffer);
  PHCollisionObject* volume = nullptr;
  CreateCollisionObjectFromMeshBuffer(object, nullptr, PHCollisionManager::kModeWater, &volume);
  object->Release();
  if (volume == nullptr) return nullptr;
  volume->SetFloatageFactor(8.0f);
  volume->SetStatic(true);
  volume->SetTypeName("water");
  world->AddObject(volume);
  volume->SetTypeName("water");
  volume->NotifyMoved();
  return volume;
}

// A person: an upright capsule of radius 15 and height 170, walking under gravity.
PHCollisionObject* Person(PHWorld* world, const VisVector_cl& at) {
  PHCollisionObject* person = PHWorld::CreateCollisionObject();
  person->SetCapsuleShape(0, 15.0f, 170.0f, 0);
  person->SetGravity(true);
  person->SetPosition(at);
  world->AddObject(person);
  person->SetTypeName("person");
  person->NotifyMoved();
  return person;
}

// A vehicle: a capsule of radius 40 and length 360 lying along its heading and following the
// ground's pitch.
PHCollisionObject* Vehicle(PHWorld* world, const VisVector_cl& at) {
  PHCollisionObject* car = PHWorld::CreateCollisionObject();
  car->SetCapsuleShape(0, 40.0f, 360.0f, 1);
  car->SetGravity(true);
  car->SetPosition(at);
  car->SetRotation(VisMatrix3x3_cl());
  world->AddObject(car);
  car->SetTypeName("vehicle");
  car->NotifyMoved();
  return car;
}

// Moves the object at the speed (units per second) along x and y, keeping its fall. With a
// hold height the object stops falling while a trace finds ground within that distance below
// its centre (a vehicle's controller keeps it on the ground so).
void Drive(PHWorld* world, PHCollisionObject* object, float vx, float vy, float hold = 0.0f) {
  VisVector_cl v = object->GetStepVelocity();
  if (hold > 0.0f && v.z < 0.0f) {
    PHTraceResult ground;
    const VisVector_cl p = object->GetPosition();
    if (world->TraceLine(p, p - VisVector_cl(0, 0, hold), false, ground, object)) v.z = 0.0f;
  }
  v.x = vx * world->GetStepSize();
  v.y = vy * world->GetStepSize();
  object->AssignStepVelocity(v);
  object->SetVelocityPerSecond(VisVector_cl(vx, vy, 0));
}

// The bundled data, first found of: --data, $KV4_SOURCE_DIR/data/base, the build tree's game
// folder beside this program (build/game/base) and the source tree it was built from.
std::string FindData(const std::string& given, std::vector<std::string>& tried) {
  std::vector<std::string> candidates;
  if (!given.empty()) {
    candidates.push_back(given);
  } else {
    if (const char* root = std::getenv("KV4_SOURCE_DIR"); root != nullptr && *root != '\0')
      candidates.push_back(std::string(root) + "/data/base");
    const std::string here = platform::ExecutableFolder();
    if (!here.empty()) candidates.push_back(here + "../../game/base");
    candidates.push_back(KV4_SOURCE_TREE "/data/base");
  }
  for (const std::string& folder : candidates) {
    tried.push_back(folder);
    if (std::FILE* f = std::fopen((folder + "/Maps/default/default.v3d").c_str(), "rb")) {
      std::fclose(f);
      return folder + "/";
    }
  }
  return "";
}

void PrintHelp() {
  std::printf(
      "physics_scene: the physics layer headless on the default map for 300 steps of simulated time\n"
      "  --ragdoll        drop the ragdoll as well\n"
      "  --data <folder>  the bundled data (the folder holding Maps/ and Physics/); by default\n"
      "                   $KV4_SOURCE_DIR/data/base, the build tree's game/base or the source tree's\n"
      "                   data/base, the first that holds the default map\n"
      "  --help           this text\n"
      "Exits with 0 when everything did what it should, 1 when something did not, 2 when the data\n"
      "cannot be read.\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool ragdoll = false;
  std::string given;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ragdoll") == 0) {
      ragdoll = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      given = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    } else {
      std::fprintf(stderr, "physics_scene: unknown option '%s' (--help lists them)\n", argv[i]);
      return 2;
    }
  }
  std::vector<std::string> tried;
  const std::string base = FindData(given, tried);
  if (base.empty()) {
    std::fprintf(stderr, "physics_scene: no bundled data with Maps/default/default.v3d in:\n");
    for (const std::string& folder : tried) std::fprintf(stderr, "  %s\n", folder.c_str());
    std::fprintf(stderr, "give the folder with --data (--help lists the options)\n");
    return 2;
  }
  const std::string physics = base + "Physics/";
  setenv("KV4_VIDEO", "null", 1);
  platform::ManualTimeSource clock(1000000000);
  platform::SetTimeSource(&clock);
  FSDeviceLocal local;
  VFileSystemManager::Init(base.c_str());
  if (!Vision::Init() || !Vision::LoadWorld("Maps/default/default.v3d")) {
    std::fprintf(stderr, "cannot load the default map from %s\n", base.c_str());
    return 2;
  }
  ReadSurfaces(base);
  InitPhysics();
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control->GetWorld();
  world->GetCollisionManager()->SetSurfaceLookup(MapSurface);
  float bounds[6];
  Vision::World.GetWorldExtensions(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
  world->SetBounds(true, bounds);
  std::printf("world mesh: %d triangles\n", world->GetWorldCollisionMesh()->GetNumTriangles());
  control->SetContactCallback(OnContact, nullptr);
  PHCollisionObject* water = WaterVolume(world);

  PHPhysicsObject* crate = Load(world, physics + "crate.xml", nullptr);
  if (crate == nullptr || water == nullptr) return 2;
  std::vector<std::unique_ptr<Crate>> crates;
  auto drop = [&](const char* name, const VisVector_cl& at) {
    auto c = std::make_unique<Crate>();
    c->object = crate->CloneInto(nullptr);
    c->name = name;
    c->step = &gStep;
    c->object->SetName(name);
    c->object->SetPosition(at);
    c->object->SetSleepListener(c.get());
    world->AddPhysicsObject(c->object);
    crates.push_back(std::move(c));
    return crates.back().get();
  };
  for (int i = 0; i < 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), "crate%02d", i);
    drop(name, VisVector_cl(-2450.0f + 100.0f * (i % 5), 500.0f + 100.0f * (i / 5), 200.0f));
  }
  Crate* swimmer = drop("swimmer", VisVector_cl(-1200, -1800, 200));
  Crate* thrown = drop("thrown", VisVector_cl(250, 500, 100));
  Crate* obstacle = drop("obstacle", VisVector_cl(900, -1790, 352));
  delete crate;
  PHPhysicsObject* doll = nullptr;
  if (ragdoll) {
    const VisVector_cl at(-2200, 1200, 200);
    doll = Load(world, physics + "ragdoll.xml", &at);
    if (doll == nullptr) return 2;
    world->AddPhysicsObject(doll);
  }
  PHCollisionObject* person = Person(world, VisVector_cl(-700, -450, 86));
  PHCollisionObject* car = Vehicle(world, VisVector_cl(-600, -1800, 41));

  control->Reset();
  float personMaxY = -1e9f, carMaxPitch = 0.0f, carLowest = 1e9f, carHighest = -1e9f, wallX = -1e9f;
  bool personClimbed = false;
  const VisVector_cl obstacleStart = obstacle->object->GetPosition();
  // Frames of 30 ms of simulated time until 300 steps have run.
  while (control->GetStepCounter() < 300) {
    const uint32_t step = control->GetStepCounter();
    if (step == 10) thrown->object->GetBody(0)->SetLinearVelocity(VisVector_cl(3000, 0, 0));
    Drive(world, person, 100.0f, step < 100 ? 40.0f : 0.0f);
    Drive(world, car, 300.0f, 0.0f, 60.0f);
    clock.Advance(30 * 1000000LL);
    TimerManager::GetInstance()->Tick();
    gStep = step;
    control->AutoUpdate();
    const VisVector_cl p = person->GetPosition();
    if (p.x < -520.0f) personMaxY = std::fmax(personMaxY, p.y);
    if (p.x > -250.0f && p.x < -30.0f && std::fabs(p.z - 95.0f) < 2.0f) personClimbed = true;
    carMaxPitch = std::fmax(carMaxPitch, std::fabs(car->GetPitchAngle()));
    // The car's lowest point against the ground under it (the ridge, else 0).
    const VisVector_cl c = car->GetPosition();
    float ground = 0.0f;
    if (c.x > 0.0f && c.x < 600.0f) ground = c.x * 0.57735f;
    if (c.x >= 600.0f && c.x <= 1200.0f) ground = 346.41f;
    if (c.x > 1200.0f && c.x < 1800.0f) ground = (1800.0f - c.x) * 0.57735f;
    carLowest = std::fmin(carLowest, c.z - ground);
    if ((c.x > 150.0f && c.x < 500.0f) || (c.x > 700.0f && c.x < 850.0f))
      carHighest = std::fmax(carHighest, c.z - ground);
    wallX = std::fmax(wallX, thrown->object->GetPosition().x);
    if (step % 50 == 49)
      std::printf("step %3u: person at %.1f %.1f %.1f, vehicle at %.1f %.1f %.1f pitch %.3f\n", step, p.x, p.y, p.z,
                  c.x, c.y, c.z, car->GetPitchAngle());
  }

  int failures = 0;
  auto check = [&failures](bool ok) {
    failures += ok ? 0 : 1;
    return ok ? "" : "  FAIL";
  };
  for (const auto& c : crates) {
    if (c.get() == swimmer || c.get() == thrown || c.get() == obstacle) continue;
    const VisVector_cl p = c->object->GetPosition();
    const bool rests = std::fabs(p.z - 5.0f) <= 0.1f && c->frozen == 1 && c->unfrozen == 0;
    std::printf("%s at %.3f %.3f %.3f, rest steps %u, asleep %d times%s\n", c->name.c_str(), p.x, p.y, p.z,
                c->object->GetRestSteps(), c->frozen, check(rests));
  }
  const VisVector_cl s = swimmer->object->GetPosition();
  std::printf("swimmer at %.3f %.3f %.3f, immersed %.2f%s\n", s.x, s.y, s.z,
              swimmer->object->GetBody(0)->GetGeom(0)->GetImmersionRatio(), check(s.z > 100.0f && s.z < 160.0f));
  std::printf("thrown crate got as far as x %.3f before the wall at 400%s\n", wallX, check(wallX < 395.5f));
  const VisVector_cl p = person->GetPosition();
  std::printf("person kept to y %.3f along the wall at -400, climbed the kerb: %s, stopped at %.3f %.3f %.3f%s\n",
              personMaxY, personClimbed ? "yes" : "no", p.x, p.y, p.z,
              check(personMaxY < -414.0f && personClimbed && p.x < -14.0f && p.x > -40.0f));
  const VisVector_cl c = car->GetPosition();
  const VisVector_cl o = obstacle->object->GetPosition();
  std::printf("vehicle at %.3f %.3f %.3f, tilted up to %.3f, %.3f to %.3f above the ramp and the top%s\n", c.x, c.y,
              c.z, carMaxPitch, carLowest, carHighest,
              check(carMaxPitch > 0.4f && carLowest > 0.0f && carHighest < 75.0f && c.x > 1800.0f));
  std::printf("obstacle pushed from %.1f %.1f to %.1f %.1f%s\n", obstacleStart.x, obstacleStart.y, o.x, o.y,
              check(std::fabs(o.y - obstacleStart.y) > 20.0f));
  if (doll != nullptr) {
    const float gap = WorstJointGap(doll);
    const VisVector_cl d = doll->GetPosition();
    std::printf("ragdoll at %.3f %.3f %.3f, worst joint gap %.3f%s\n", d.x, d.y, d.z, gap,
                check(gap < 1.0f && d.z < 100.0f));
  }
  std::printf("%d steps, %d failures\n", control->GetStepCounter(), failures);
  for (const auto& c : crates) c->object->SetSleepListener(nullptr);
  DestroyPhysics();
  Vision::DeInit();
  platform::SetTimeSource(nullptr);
  return failures == 0 ? 0 : 1;
}
