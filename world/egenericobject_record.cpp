#include <algorithm>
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

// The pose of an untagged record: a vector and a 3x3 matrix, twelve little-endian floats.
constexpr int kPoseBytes = 48;

float FloatAt(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// Whether every number of the pose at p is finite.
bool PoseIsFinite(const uint8_t* p) {
  bool finite = true;
  for (int i = 0; i < 12; ++i) finite = std::isfinite(FloatAt(p + 4 * i)) && finite;
  return finite;
}

void PoseAt(const uint8_t* p, VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  position.Set(FloatAt(p), FloatAt(p + 4), FloatAt(p + 8));
  for (int i = 0; i < 9; ++i) rotation.m[i] = FloatAt(p + 12 + 4 * i);
}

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

int EGenericObject::CheckRecordStep(const uint8_t* bytes, int count) {
  // The pose, the kind's length (3) and its three characters.
  constexpr int kHead = kPoseBytes + 4 + 3;
  if (bytes == nullptr || count < kHead || !PoseIsFinite(bytes)) return 0;
  const uint8_t* kind = bytes + kPoseBytes;
  if (kind[0] != 3 || kind[1] != 0 || kind[2] != 0 || kind[3] != 0) return 0;
  if (kind[4] == '-' && kind[5] == '-' && kind[6] == '-') return kHead;
  if (kind[4] != 'p' || kind[5] != 'h' || kind[6] != 'y') return 0;
  PHPhysicsObject* physics = GetRigidBody();
  if (physics == nullptr) return 0;
  const int bodies = physics->GetNumBodies();
  if (bodies < 0 || bodies > (count - kHead) / kPoseBytes) return 0;
  for (int i = 0; i < bodies; ++i)
    if (!PoseIsFinite(bytes + kHead + i * kPoseBytes)) return 0;
  return kHead + bodies * kPoseBytes;
}

void EGenericObject::ApplyRecordStep(const uint8_t* bytes, int size) {
  constexpr int kHead = kPoseBytes + 4 + 3;
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  PoseAt(bytes, position, rotation);
  SetPositionAndRotation(position, rotation);
  // The bodies the check found, never more than the record holds.
  PHPhysicsObject* physics = size > kHead ? GetRigidBody() : nullptr;
  const int bodies = physics != nullptr ? std::min(physics->GetNumBodies(), (size - kHead) / kPoseBytes) : 0;
  for (int i = 0; i < bodies; ++i)
    if (PHBody* body = physics->GetBody(i)) {
      PoseAt(bytes + kHead + i * kPoseBytes, position, rotation);
      body->SetPosition(position);
      body->SetRotation(rotation);
    }
}
