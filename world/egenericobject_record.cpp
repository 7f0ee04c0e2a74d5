#include <cmath>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"

namespace {

bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const VisMatrix3x3_cl& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!std::isfinite(m(r, c))) return false;
  return true;
}

struct BodyPose {
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
};

}  // namespace

void EGenericObject::SetRecording(bool on, Archive* stream) {
  mRecording = on;
  mRecordStream = on ? stream : nullptr;
}

bool EGenericObject::WriteRecordStep(Archive& a) {
  a.Write(mPosition);
  a.Write(mRotation);
  PHPhysicsObject* physics = GetRigidBody();
  if (physics == nullptr) {
    a.Write("---");
    return !a.IsDamaged();
  }
  // The models carry no bones: the bodies' poses follow the text at once.
  a.Write("phy");
  for (int i = 0; i < physics->GetNumBodies(); ++i) {
    const PHBody* body = physics->GetBody(i);
    a.Write(body != nullptr ? body->GetPosition() : VisVector_cl());
    a.Write(body != nullptr ? body->GetRotation() : VisMatrix3x3_cl());
  }
  return !a.IsDamaged();
}

bool EGenericObject::ReadRecordStep(Archive& a) {
  ArchiveBlockReader in(a, BLString::Printf("the recorded pose of object %d", mID));
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  BLString kind;
  if (!in.Vector(position, "the position")) return false;
  if (a.IsDamaged() || a.Read(rotation) == 0) return in.Fail("cut off in the rotation");
  if (!in.Narrow(kind, "the pose kind")) return false;
  if (!Finite(position) || !Finite(rotation)) return in.Fail("a position or rotation that is not finite");
  PHPhysicsObject* physics = GetRigidBody();
  std::vector<BodyPose> bodies;
  if (kind == "phy") {
    if (physics == nullptr) return in.Fail("body poses for an object without rigid bodies");
    bodies.resize(static_cast<size_t>(physics->GetNumBodies()));
    for (BodyPose& body : bodies) {
      if (!in.Vector(body.position, "a body's position")) return false;
      if (a.IsDamaged() || a.Read(body.rotation) == 0) return in.Fail("cut off in a body's rotation");
      if (!Finite(body.position) || !Finite(body.rotation)) return in.Fail("a body pose that is not finite");
    }
  } else if (kind != "---") {
    return in.Fail("the unknown pose kind \"%s\"", kind.Text());
  }
  SetPositionAndRotation(position, rotation);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (PHBody* body = physics->GetBody(static_cast<int>(i))) {
      body->SetPosition(bodies[i].position);
      body->SetRotation(bodies[i].rotation);
    }
  return true;
}
