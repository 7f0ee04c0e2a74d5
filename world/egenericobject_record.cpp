#include <cmath>
#include <cstring>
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
  // Every step reads this for each recorded object: the block's name is only made for a fault.
  auto fail = [&](const char* format, const char* detail = "") {
    ArchiveBlockReader in(a, BLString::Printf("the recorded pose of object %d", mID));
    return in.Fail(format, detail);
  };
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  char kind[16] = {};
  if (a.IsDamaged() || a.Read(position) == 0) return fail("cut off in %s", "the position");
  if (a.IsDamaged() || a.Read(rotation) == 0) return fail("cut off in the rotation");
  // The kind is stored as a text; an empty one, or one too long for the buffer (the archive
  // skips it with a line), reads nothing.
  if (a.Read(kind, static_cast<int>(sizeof kind) - 1) == 0) {
    if (a.IsDamaged() || a.GetBytesLeft() <= 0) return fail("cut off or damaged in %s", "the pose kind");
    return fail("an empty or overlong pose kind");
  }
  if (!Finite(position) || !Finite(rotation)) return fail("a position or rotation that is not finite");
  PHPhysicsObject* physics = nullptr;
  std::vector<BodyPose> bodies;
  if (std::strcmp(kind, "phy") == 0) {
    physics = GetRigidBody();
    if (physics == nullptr) return fail("body poses for an object without rigid bodies");
    bodies.resize(static_cast<size_t>(physics->GetNumBodies()));
    for (BodyPose& body : bodies) {
      if (a.IsDamaged() || a.Read(body.position) == 0) return fail("cut off in %s", "a body's position");
      if (a.IsDamaged() || a.Read(body.rotation) == 0) return fail("cut off in a body's rotation");
      if (!Finite(body.position) || !Finite(body.rotation)) return fail("a body pose that is not finite");
    }
  } else if (std::strcmp(kind, "---") != 0) {
    return fail("the unknown pose kind \"%s\"", kind);
  }
  SetPositionAndRotation(position, rotation);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (PHBody* body = physics->GetBody(static_cast<int>(i))) {
      body->SetPosition(bodies[i].position);
      body->SetRotation(bodies[i].rotation);
    }
  return true;
}
