#include <algorithm>
#include <bit>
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

// The 32-bit word at p, stored little-endian.
uint32_t WordAt(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap32(word);
  return word;
}

float FloatAt(const uint8_t* p) { return std::bit_cast<float>(WordAt(p)); }

// Whether every number of the pose at p is finite: no word has an exponent of all ones, the
// only exponent that carries into the sign bit when raised by one.
bool PoseIsFinite(const uint8_t* p) {
  uint32_t overflow = 0;
  for (int i = 0; i < 12; ++i) overflow |= (WordAt(p + 4 * i) & 0x7f800000u) + 0x00800000u;
  return (overflow & 0x80000000u) == 0;
}

void PoseAt(const uint8_t* p, VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  position.Set(FloatAt(p), FloatAt(p + 4), FloatAt(p + 8));
  if constexpr (std::endian::native == std::endian::little) {
    static_assert(sizeof rotation.m == 36);
    std::memcpy(rotation.m, p + 12, sizeof rotation.m);
  } else {
    for (int i = 0; i < 9; ++i) rotation.m[i] = FloatAt(p + 12 + 4 * i);
  }
}

// The number of rigid bodies whose poses follow at p, whole and finite among count bytes; -1
// for an object without bodies or poses cut off or not finite. It and the bodies' application
// stay out of line, leaving the pose of a record without bodies a short path.
[[gnu::noinline]] int SoundBodyPoses(PHPhysicsObject* physics, const uint8_t* p, int count) {
  if (physics == nullptr) return -1;
  const int bodies = physics->GetNumBodies();
  if (bodies < 0 || bodies > count / kPoseBytes) return -1;
  for (int i = 0; i < bodies; ++i)
    if (!PoseIsFinite(p + i * kPoseBytes)) return -1;
  return bodies;
}

[[gnu::noinline]] void ApplyBodyPoses(PHPhysicsObject* physics, const uint8_t* p, int bodies) {
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  for (int i = 0; i < bodies; ++i)
    if (PHBody* body = physics->GetBody(i)) {
      PoseAt(p + i * kPoseBytes, position, rotation);
      body->SetPosition(position);
      body->SetRotation(rotation);
    }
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

int EGenericObject::PlayRecordStep(const uint8_t* bytes, int count) {
  // The pose, the kind's length (3) and its three characters.
  constexpr int kHead = kPoseBytes + 4 + 3;
  static constexpr uint8_t kNoBodies[7] = {3, 0, 0, 0, '-', '-', '-'};
  static constexpr uint8_t kBodies[7] = {3, 0, 0, 0, 'p', 'h', 'y'};
  if (bytes == nullptr || count < kHead || !PoseIsFinite(bytes)) return 0;
  const uint8_t* kind = bytes + kPoseBytes;
  PHPhysicsObject* physics = nullptr;
  int bodies = 0;
  if (std::memcmp(kind, kNoBodies, sizeof kNoBodies) != 0) {
    if (std::memcmp(kind, kBodies, sizeof kBodies) != 0) return 0;
    physics = GetRigidBody();
    bodies = SoundBodyPoses(physics, bytes + kHead, count - kHead);
    if (bodies < 0) return 0;
  }
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  PoseAt(bytes, position, rotation);
  SetPositionAndRotation(position, rotation);
  if (bodies > 0) ApplyBodyPoses(physics, bytes + kHead, bodies);
  return kHead + bodies * kPoseBytes;
}

