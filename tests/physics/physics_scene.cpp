// A headless physics scene on simulated time: a static floor and 20 crates
// dropped from z = 200 (with --ragdoll, the ragdoll as well), run for 300
// steps of the physics control. Prints the contact events, the sleep calls
// and the final poses; exits with 1 when a crate does not rest on the floor,
// does not fall asleep exactly once, or a ragdoll joint comes apart.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/threads/timermanager.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phbody.h"
#include "physics/phcontactevent.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phobjectlistener.h"
#include "physics/phobjectserializer.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "platform/clock.h"

namespace {

struct Crate : PHObjectListener {
  PHPhysicsObject* object = nullptr;
  std::string name;
  int frozen = 0, unfrozen = 0;
  uint32_t* step = nullptr;
  void OnPhysicsFrozen() override {
    ++frozen;
    std::printf("step %3u: %s rests at z %.3f\n", *step, name.c_str(), object->GetPosition().z);
  }
  void OnPhysicsUnfrozen() override {
    ++unfrozen;
    std::printf("step %3u: %s wakes up\n", *step, name.c_str());
  }
};

const char* NameOf(const PHObject* object) {
  if (object == nullptr) return "-";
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

PHPhysicsObject* Floor() {
  PHPhysicsObject* floor = PHWorld::CreatePhysicsObject();
  PHBody* body = PHWorld::CreateBody();
  PHBoxGeom* slab = PHWorld::CreateBoxGeom();
  slab->SetSize(1800, 1800, 20);
  slab->SetMass(1000);
  body->AddGeom(slab);
  body->SetPosition(VisVector_cl(0, 0, -10));
  body->SetName("floor");
  floor->AddBody(body);
  floor->SetName("floor");
  floor->SetStatic(true);
  return floor;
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

}  // namespace

int main(int argc, char** argv) {
  bool ragdoll = false;
  const char* root = std::getenv("KV4_SOURCE_DIR");
  std::string data = std::string(root != nullptr ? root : ".") + "/data/base/Physics/";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ragdoll") == 0) ragdoll = true;
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) data = std::string(argv[++i]) + "/";
  }
  platform::ManualTimeSource clock(1000000000);
  platform::SetTimeSource(&clock);
  FSDeviceLocal local;
  InitPhysics();
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control->GetWorld();
  const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
  world->SetBounds(false, bounds);
  control->SetContactCallback(OnContact, nullptr);
  world->AddPhysicsObject(Floor());

  PHPhysicsObject* crate = Load(world, data + "crate.xml", nullptr);
  if (crate == nullptr) return 2;
  std::vector<std::unique_ptr<Crate>> crates;
  for (int i = 0; i < 20; ++i) {
    auto c = std::make_unique<Crate>();
    c->object = crate->CloneInto(nullptr);
    char name[16];
    std::snprintf(name, sizeof(name), "crate%02d", i);
    c->name = name;
    c->step = &gStep;
    c->object->SetName(name);
    c->object->SetPosition(VisVector_cl(-200.0f + 100.0f * (i % 5), -150.0f + 100.0f * (i / 5), 200.0f));
    c->object->SetSleepListener(c.get());
    world->AddPhysicsObject(c->object);
    crates.push_back(std::move(c));
  }
  delete crate;
  PHPhysicsObject* doll = nullptr;
  if (ragdoll) {
    const VisVector_cl at(300, 300, 200);
    doll = Load(world, data + "ragdoll.xml", &at);
    if (doll == nullptr) return 2;
    world->AddPhysicsObject(doll);
  }

  control->Reset();
  // Frames of 30 ms of simulated time until 300 steps have run.
  while (control->GetStepCounter() < 300) {
    clock.Advance(30 * 1000000LL);
    TimerManager::GetInstance()->Tick();
    gStep = control->GetStepCounter();
    control->AutoUpdate();
  }

  int failures = 0;
  for (const auto& c : crates) {
    const VisVector_cl p = c->object->GetPosition();
    const bool rests = std::fabs(p.z - 5.0f) <= 0.1f && c->frozen == 1 && c->unfrozen == 0;
    std::printf("%s at %.3f %.3f %.3f, rest steps %u, asleep %d times%s\n", c->name.c_str(), p.x, p.y, p.z,
                c->object->GetRestSteps(), c->frozen, rests ? "" : "  FAIL");
    failures += rests ? 0 : 1;
  }
  if (doll != nullptr) {
    const float gap = WorstJointGap(doll);
    const VisVector_cl p = doll->GetPosition();
    std::printf("ragdoll at %.3f %.3f %.3f, worst joint gap %.3f%s\n", p.x, p.y, p.z, gap, gap < 1.0f ? "" : "  FAIL");
    failures += gap < 1.0f && p.z < 100.0f ? 0 : 1;
  }
  std::printf("%d steps, %d failures\n", control->GetStepCounter(), failures);
  for (const auto& c : crates) c->object->SetSleepListener(nullptr);
  DestroyPhysics();
  platform::SetTimeSource(nullptr);
  return failures == 0 ? 0 : 1;
}
