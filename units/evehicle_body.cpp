// EVehicle: the door, wheel and superstructure entities, the doors' swings
// and sequences, the wheels' rolling, the ground placement on three samples
// and the rocking after a stop.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <xmmintrin.h>

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehicletype.h"
#include "world/eprototypedoor.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Degrees a wheel turns per unit driven.
constexpr float kRollPerUnit = 1.9f;
// Seconds the body rocks after a stop.
constexpr float kRockDuration = 4.0f;

// Whether a child's mount is the identity (the wheel turns with the body
// only); a mount with a negative zero takes the general product, which gives
// the same.
bool Unturned(const VisMatrix3x3_cl& r) { return r.IsIdentityBits(); }

void DropEntity(VisBaseEntity_cl*& entity) {
  if (entity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(entity, 0);
  entity = nullptr;
}

// The rotation about the local z axis (the steering axis) by degrees.
VisMatrix3x3_cl SteerAboutZ(float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  VisMatrix3x3_cl m;
  m(0, 0) = c;
  m(0, 1) = -s;
  m(1, 0) = s;
  m(1, 1) = c;
  return m;
}

// The rotation about the local y axis (the wheel axis) by degrees.
VisMatrix3x3_cl RollAboutY(float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  VisMatrix3x3_cl m;
  m(0, 0) = c;
  m(0, 2) = s;
  m(2, 0) = -s;
  m(2, 2) = c;
  return m;
}

// Whether the matrix turns about the local y axis only (its middle row and
// column are the identity's, zeros of either sign), as the wheels' rolls do.
bool AboutY(const VisMatrix3x3_cl& r) {
  uint32_t bits[9];
  std::memcpy(bits, r.m, sizeof bits);
  return ((bits[1] | bits[3] | bits[5] | bits[7]) & 0x7fffffffu) == 0 && bits[4] == 0x3f800000u;
}

// out = a * b for a b that turns about the local y axis: the product's terms
// with b's zeros left out, the others summed in the same order (the same
// values, but for the sign of a zero).
void TimesAboutY(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b, VisMatrix3x3_cl& out) {
  const float* m = a.m;
  const float b0 = b.m[0], b2 = b.m[2], b6 = b.m[6], b8 = b.m[8];
  const float m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3], m4 = m[4], m5 = m[5], m6 = m[6], m7 = m[7], m8 = m[8];
  out = VisMatrix3x3_cl(m0 * b0 + m2 * b6, m1, m0 * b2 + m2 * b8, m3 * b0 + m5 * b6, m4, m3 * b2 + m5 * b8,
                        m6 * b0 + m8 * b6, m7, m6 * b2 + m8 * b8);
}

// out = a * b for a b that turns about the local z axis (as SteerAboutZ
// makes it), in the same way.
void TimesAboutZ(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b, VisMatrix3x3_cl& out) {
  const float* m = a.m;
  const float b0 = b.m[0], b1 = b.m[1], b3 = b.m[3], b4 = b.m[4];
  const float m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3], m4 = m[4], m5 = m[5], m6 = m[6], m7 = m[7], m8 = m[8];
  out = VisMatrix3x3_cl(m0 * b0 + m1 * b3, m0 * b1 + m1 * b4, m2, m3 * b0 + m4 * b3, m3 * b1 + m4 * b4, m5,
                        m6 * b0 + m7 * b3, m6 * b1 + m7 * b4, m8);
}

// out = a * roll, the short way when the roll turns about the local y axis.
void TimesRoll(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& roll, VisMatrix3x3_cl& out) {
  if (AboutY(roll))
    TimesAboutY(a, roll, out);
  else
    out = a * roll;
}

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Whether the minus side's roll turns about the local y axis by the plus
// side's angle negated: the same cosines, the sines' signs flipped, bit for
// bit (as the rolls are driven).
bool MirroredRolls(const VisMatrix3x3_cl& plus, const VisMatrix3x3_cl& minus) {
  return Bits(plus.m[0]) == Bits(minus.m[0]) && Bits(plus.m[8]) == Bits(minus.m[8]) &&
         (Bits(plus.m[2]) ^ Bits(minus.m[2])) == 0x80000000u && (Bits(plus.m[6]) ^ Bits(minus.m[6])) == 0x80000000u;
}

// A body rotation times the plus and the minus side's roll.
struct RolledSides {
  VisMatrix3x3_cl plus, minus;
};

// a * plus and a * minus for mirrored rolls about the local y axis: each
// product taken once, the minus side's terms being the plus side's negated
// where the sines enter (the same values as the two products, bit for bit).
RolledSides TimesMirroredRolls(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& plus) {
  const float* m = a.m;
  const float b0 = plus.m[0], b2 = plus.m[2], b6 = plus.m[6], b8 = plus.m[8];
  const float p00 = m[0] * b0, p02 = m[2] * b6, p20 = m[0] * b2, p22 = m[2] * b8;
  const float p30 = m[3] * b0, p32 = m[5] * b6, p50 = m[3] * b2, p52 = m[5] * b8;
  const float p60 = m[6] * b0, p62 = m[8] * b6, p80 = m[6] * b2, p82 = m[8] * b8;
  return RolledSides{VisMatrix3x3_cl(p00 + p02, m[1], p20 + p22, p30 + p32, m[4], p50 + p52, p60 + p62, m[7], p80 + p82),
                     VisMatrix3x3_cl(p00 + -p02, m[1], -p20 + p22, p30 + -p32, m[4], -p50 + p52, p60 + -p62, m[7],
                                     -p80 + p82)};
}

RolledSides TimesRolls(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& plus, const VisMatrix3x3_cl& minus,
                       bool mirrored) {
  if (mirrored) return TimesMirroredRolls(a, plus);
  RolledSides out;
  TimesRoll(a, plus, out.plus);
  TimesRoll(a, minus, out.minus);
  return out;
}

// The body's rotation with each side's roll, straight and (with a steering
// turn) steered, for the wheels mounted unturned.
struct WheelTurns {
  RolledSides straight;
  std::optional<RolledSides> steered;
};

WheelTurns TurnsOfTheSides(const VisMatrix3x3_cl& rotation, const VisMatrix3x3_cl& plus, const VisMatrix3x3_cl& minus,
                           const VisMatrix3x3_cl* steer) {
  const bool mirrored = AboutY(plus) && AboutY(minus) && MirroredRolls(plus, minus);
  WheelTurns turns{TimesRolls(rotation, plus, minus, mirrored), std::nullopt};
  if (steer != nullptr) {
    VisMatrix3x3_cl steered;
    TimesAboutZ(rotation, *steer, steered);
    turns.steered.emplace(TimesRolls(steered, plus, minus, mirrored));
  }
  return turns;
}

// A pose's rotation by columns and its position, for position + rotation *
// offset with the three rows at once: the same products and sums, in the
// same order, as the rows' terms written out.
struct PoseColumns {
  __m128 c0, c1, c2, p;
};

PoseColumns Columns(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  const float* r = rotation.m;
  return PoseColumns{_mm_setr_ps(r[0], r[3], r[6], 0.0f), _mm_setr_ps(r[1], r[4], r[7], 0.0f),
                     _mm_setr_ps(r[2], r[5], r[8], 0.0f), _mm_setr_ps(position.x, position.y, position.z, 0.0f)};
}

VisVector_cl Placed(const PoseColumns& pose, const VisVector_cl& o) {
  __m128 t = _mm_mul_ps(pose.c0, _mm_set1_ps(o.x));
  t = _mm_add_ps(t, _mm_mul_ps(pose.c1, _mm_set1_ps(o.y)));
  t = _mm_add_ps(t, _mm_mul_ps(pose.c2, _mm_set1_ps(o.z)));
  alignas(16) float at[4];
  _mm_store_ps(at, _mm_add_ps(pose.p, t));
  return VisVector_cl(at[0], at[1], at[2]);
}

VisVector_cl Normalised(const VisVector_cl& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0.0f ? v * (1.0f / length) : v;
}

VisVector_cl Cross(const VisVector_cl& a, const VisVector_cl& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// ---------------------------------------------------------------- entities

const EPrototypeDoor* EVehicle::FindPrototypeDoor(int32_t id) const {
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype == nullptr) return nullptr;
  for (int i = 0; i < prototype->mDoors.GetCount(); ++i)
    if (prototype->mDoors[i] != nullptr && prototype->mDoors[i]->mId == id)
      return static_cast<const EPrototypeDoor*>(prototype->mDoors[i]);
  return nullptr;
}

void EVehicle::InitChildren() {
  EGenericObject::InitChildren();
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype != nullptr) {
    CreateChildObjects(prototype->mDoors, mDoors, true);
    CreateChildObjects(prototype->mWheels, mWheels, true);
    if (GetSceneLink().InEditor()) CreateChildObjects(prototype->mSuperstructures, mSuperstructures, true);
  }
  if (EFireObject* fire = GetFireObject()) fire->SetPosition(mPosition, mRotation);
}

void EVehicle::RemoveChildEntities() {
  for (auto* map : {&mDoors, &mWheels, &mSuperstructures})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n)) DropEntity(n->value.mEntity);
  mWheelSides.Clear();
}

void EVehicle::ClearChildEntities() {
  RemoveChildEntities();
  mDoors.Clear();
  mWheels.Clear();
  mSuperstructures.Clear();
}

void EVehicle::RemoveEntity() {
  EGenericObject::RemoveEntity();
  ClearChildEntities();
}

void EVehicle::GetChildPosition(VisVector_cl& out, int childId) {
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype != nullptr) {
    const growarray<PrototypeChild*>* lists[] = {&prototype->mDoors, &prototype->mWheels, &prototype->mSuperstructures};
    const int count = GetSceneLink().InEditor() ? 3 : 2;
    for (int l = 0; l < count; ++l)
      for (int i = 0; i < lists[l]->GetCount(); ++i) {
        const PrototypeChild* entry = (*lists[l])[i];
        if (entry != nullptr && entry->mId == childId) {
          out = mPosition + mRotation * entry->mPosition;
          return;
        }
      }
  }
  EGenericObject::GetChildPosition(out, childId);
}

int EVehicle::GetChildByEntity(VisBaseEntity_cl* entity) {
  const int generic = EGenericObject::GetChildByEntity(entity);
  if (generic != -1 || entity == nullptr) return generic;
  const int count = GetSceneLink().InEditor() ? 3 : 2;
  ChildModelMap* maps[] = {&mDoors, &mWheels, &mSuperstructures};
  for (int m = 0; m < count; ++m)
    for (auto* n = maps[m]->First(); n != nullptr; n = maps[m]->Next(n))
      if (n->value.mEntity == entity) return n->key;
  return -1;
}

void EVehicle::UpdateChildTransforms() {
  EGenericObject::UpdateChildTransforms();
  PlaceDoorsAndWheels(mPosition, mRotation);
  if (EFireObject* fire = GetFireObject()) fire->SetPosition(mPosition, mRotation);
if (mRole != nullptr) mRole->OnOwnerPlaced();
}

void EVehicle::PlaceDoorsAndWheels(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // The editor places the superstructures between the doors and the wheels.
  if (GetSceneLink().InEditor()) {
    PlaceDoorsAndWheelsByRecords(position, rotation);
    return;
  }
  if (mDoors.Changed() || mWheels.Changed()) ReadFrameParts();
  if (mFrameParts.empty()) return;
  const FramePart* part = mFrameParts.data();
  const FramePart* const wheels = part + mFrameDoorParts;
  const FramePart* const end = part + mFrameParts.size();
  const PoseColumns pose = Columns(position, rotation);
  for (; part != wheels; ++part) {
    if (part->emitter) {
      PlaceChildEntity(*part->record, position, rotation);
      continue;
    }
    const VisVector_cl at = Placed(pose, part->offset);
    if (part->unturned)
      part->entity->SetTransform(at, rotation);
    else
      part->entity->SetTransform(at, rotation * part->record->mRotation);
  }
  if (part == end) return;
  // The body's rotation with a side's roll (and the steering of the front
  // wheels) is the same for every wheel of that side mounted unturned: made
  // once a pass, without the products' known zeros, and for both sides at
  // once while the rolls mirror each other about the local y axis.
  const bool steering = std::fabs(mTurnRate) > 1.0f;
  const VisMatrix3x3_cl* steer = steering ? &SteerTurn() : nullptr;
  const WheelTurns turns = TurnsOfTheSides(rotation, mRollPlusSide, mRollMinusSide, steer);
  const int32_t burnStatus = mBurnStatus;
  for (; part != end; ++part) {
    VisBaseEntity_cl* entity = part->entity;
    if ((part->burnMask & burnStatus) == 0) {
      mWheelSides.Remove(entity);
      DropEntity(part->record->mEntity);
      mWheels.MarkChanged();
      continue;
    }
    const bool turning = part->front && steering;
    const VisVector_cl at = Placed(pose, part->offset);
    if (part->unturned) {
      const RolledSides& sides = turning ? *turns.steered : turns.straight;
      entity->SetTransform(at, part->minus ? sides.minus : sides.plus);
    } else {
      const VisMatrix3x3_cl& mount = part->record->mRotation;
      const VisMatrix3x3_cl& roll = part->minus ? mRollMinusSide : mRollPlusSide;
      entity->SetTransform(at, turning ? rotation * mount * *steer * roll : rotation * mount * roll);
    }
  }
}

// The door and wheel records the frame pass places, read from the maps
// without marking them changed; a wheel's side entered once.
void EVehicle::ReadFrameParts() {
  mFrameParts.clear();
  const ChildModelMap& doors = mDoors;
  for (const auto* n = doors.First(); n != nullptr; n = doors.Next(n)) {
    const ChildModel& record = n->value;
    if (record.mEntity == nullptr && !record.mEmitter) continue;
    FramePart part;
    part.entity = record.mEntity;
    part.offset = record.mOffset;
    part.unturned = record.mRotation.IsIdentityBits();
    part.emitter = record.mEmitter;
    part.record = const_cast<ChildModel*>(&record);
    mFrameParts.push_back(part);
  }
  mFrameDoorParts = mFrameParts.size();
  const ChildModelMap& wheels = mWheels;
  for (const auto* n = wheels.First(); n != nullptr; n = wheels.Next(n)) {
    const ChildModel& record = n->value;
    if (record.mEntity == nullptr) continue;
    FramePart part;
    part.entity = record.mEntity;
    part.offset = record.mOffset;
    part.burnMask = record.mEnabled ? record.mBurnMask : 0;
    part.minus = record.mOffset.y < 0.0f;
    part.front = record.mOffset.x > 0.0f;
    part.unturned = record.mRotation.IsIdentityBits();
    part.record = const_cast<ChildModel*>(&record);
    mFrameParts.push_back(part);
    if ((part.burnMask & mBurnStatus) != 0 && mWheelSides.Find(part.entity) == nullptr)
      mWheelSides.Insert(part.entity, part.minus ? (part.front ? 1 : 2) : (part.front ? 3 : 4));
  }
  mDoors.ClearChanged();
  mWheels.ClearChanged();
}

const VisMatrix3x3_cl& EVehicle::SteerTurn() {
  if (!mSteerTurnKnown || Bits(mSteerAngle) != Bits(mSteering)) {
    mSteerTurn = SteerAboutZ(mSteering);
    mSteerAngle = mSteering;
    mSteerTurnKnown = true;
  }
  return mSteerTurn;
}

void EVehicle::PlaceDoorsAndWheelsByRecords(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  for (auto* n = mDoors.First(); n != nullptr; n = mDoors.Next(n)) PlaceChildEntity(n->value, position, rotation);
  for (auto* n = mSuperstructures.First(); n != nullptr; n = mSuperstructures.Next(n))
    PlaceChildEntity(n->value, position, rotation);
  if (mWheels.GetCount() == 0) return;
  // The body's rotation with a side's roll (and the steering of the front
  // wheels) is the same for every wheel of that side mounted unturned: made
  // once a pass, without the products' known zeros, and for both sides at
  // once while the rolls mirror each other about the local y axis.
  const bool steering = std::fabs(mTurnRate) > 1.0f;
  const VisMatrix3x3_cl* steer = steering ? &SteerTurn() : nullptr;
  const WheelTurns turns = TurnsOfTheSides(rotation, mRollPlusSide, mRollMinusSide, steer);
  // Every wheel entity entered in the sides map already: no look-ups.
  const bool sidesKnown = mWheelSides.GetCount() >= mWheels.GetCount();
  // The body's pose in locals: the entities' calls below cannot change them.
  const float* r = rotation.m;
  const float r0 = r[0], r1 = r[1], r2 = r[2], r3 = r[3], r4 = r[4], r5 = r[5], r6 = r[6], r7 = r[7], r8 = r[8];
  const float px = position.x, py = position.y, pz = position.z;
  for (auto* n = mWheels.First(); n != nullptr; n = mWheels.Next(n)) {
    ChildModel& record = n->value;
    VisBaseEntity_cl* entity = record.mEntity;
    if (entity == nullptr) continue;
    if (!record.mEnabled || (record.mBurnMask & mBurnStatus) == 0) {
      mWheelSides.Remove(entity);
      DropEntity(record.mEntity);
      continue;
    }
    const VisVector_cl& o = record.mOffset;
    const bool minus = o.y < 0.0f;
    const bool front = o.x > 0.0f;
    const bool turning = front && steering;
    // position + rotation * offset, term for term.
    const VisVector_cl at(px + (r0 * o.x + r1 * o.y + r2 * o.z), py + (r3 * o.x + r4 * o.y + r5 * o.z),
                          pz + (r6 * o.x + r7 * o.y + r8 * o.z));
    if (Unturned(record.mRotation)) {
      const RolledSides& sides = turning ? *turns.steered : turns.straight;
      entity->SetTransform(at, minus ? sides.minus : sides.plus);
    } else {
      const VisMatrix3x3_cl& roll = minus ? mRollMinusSide : mRollPlusSide;
      entity->SetTransform(at, turning ? rotation * record.mRotation * *steer * roll
                                       : rotation * record.mRotation * roll);
    }
    if (!sidesKnown && mWheelSides.Find(entity) == nullptr)
      mWheelSides.Insert(entity, minus ? (front ? 1 : 2) : (front ? 3 : 4));
  }
}

float EVehicle::SteeringAngle() const {
  const float angle = 8.0f * mTurnRate;
  return angle < -45.0f ? -45.0f : (angle > 45.0f ? 45.0f : angle);
}

void EVehicle::UpdateTurnRate() {
  // Not turned since the last step (a parked vehicle): no turn.
  if (mHeadingKnown && mRotation(0, 0) == mLastForwardX && mRotation(1, 0) == mLastForwardY) {
    mTurnRate = 0.0f;
    return;
  }
  mLastForwardX = mRotation(0, 0);
  mLastForwardY = mRotation(1, 0);
  const float heading = std::atan2(mRotation(1, 0), mRotation(0, 0)) * 180.0f / kPi;
  if (mHeadingKnown) {
    float turn = heading - mLastHeading;
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    mTurnRate = turn;
  }
  mLastHeading = heading;
  mHeadingKnown = true;
}

// The wheels roll by the distance driven since the last call: 1.9 degrees
// per unit, forward on the plus side, backward on the minus side; the front
// wheels steer along the turn, against it when driving backwards.
void EVehicle::RollWheels(const VisVector_cl& moved) {
  const float d = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
  const float steering = SteeringAngle();
  if (d <= 0.0f) {
    // Standing, the wheels keep the sense of the last drive.
    mSteering = mSteeringBackward ? -steering : steering;
    return;
  }
  const VisVector_cl forward = mRotation.GetColumn(0);
  const bool ahead = moved.x * forward.x + moved.y * forward.y + moved.z * forward.z > 0.0f;
  mSteeringBackward = !ahead;
  mSteering = ahead ? steering : -steering;
  const float plus = ahead ? kRollPerUnit * d : -kRollPerUnit * d;
  // The minus side turns by the opposite angle: the same cosine, the sine negated.
  const VisMatrix3x3_cl forwardRoll = RollAboutY(plus);
  VisMatrix3x3_cl backwardRoll = forwardRoll;
  backwardRoll(0, 2) = -forwardRoll(0, 2);
  backwardRoll(2, 0) = -forwardRoll(2, 0);
  if (!MirroredRolls(mRollPlusSide, mRollMinusSide)) {
    TimesAboutY(mRollPlusSide, forwardRoll, mRollPlusSide);
    TimesAboutY(mRollMinusSide, backwardRoll, mRollMinusSide);
    return;
  }
  // Mirrored rolls stay mirrored: the minus side's corner terms are the plus
  // side's products, negated where one sine enters (the product of the two
  // sides' own terms, bit for bit); its middle row is its own.
  // Both are written in place, their middle columns kept.
  float* p = mRollPlusSide.m;
  float* q = mRollMinusSide.m;
  const float f0 = forwardRoll.m[0], f2 = forwardRoll.m[2], f6 = forwardRoll.m[6], f8 = forwardRoll.m[8];
  const float b2 = backwardRoll.m[2], b6 = backwardRoll.m[6];
  const float p00 = p[0] * f0, p26 = p[2] * f6, p02 = p[0] * f2, p28 = p[2] * f8;
  const float p60 = p[6] * f0, p86 = p[8] * f6, p62 = p[6] * f2, p88 = p[8] * f8;
  const float plus3 = p[3] * f0 + p[5] * f6, plus5 = p[3] * f2 + p[5] * f8;
  const float minus3 = q[3] * f0 + q[5] * b6, minus5 = q[3] * b2 + q[5] * f8;
  const float c0 = p00 + p26, c8 = p62 + p88;
  const float plus2 = p02 + p28, plus6 = p60 + p86, minus2 = -p02 + -p28, minus6 = -p60 + -p86;
  p[0] = c0;
  p[2] = plus2;
  p[3] = plus3;
  p[5] = plus5;
  p[6] = plus6;
  p[8] = c8;
  q[0] = c0;
  q[2] = minus2;
  q[3] = minus3;
  q[5] = minus5;
  q[6] = minus6;
  q[8] = c8;
}

void EVehicle::UpdateChildEntities(const VisVector_cl& point) {
  if (IsPhysicsObject()) {
    EGenericObject::UpdateChildEntities(point);
    PlaceDoorsAndWheels(mPhysicsPosePosition, mPhysicsPoseRotation);
  } else {
    PlaceChildEntitiesOnEntity();
    if (GetSceneLink().HasGame()) RollWheels(point);
    // On the body as drawn: between two steps it is still on its way to the
    // vehicle's pose, and the controllers' parts follow it as well.
    if (mEntity != nullptr)
      PlaceDoorsAndWheels(mEntity->GetPosition(), mEntity->GetRotationMatrix());
    else
      PlaceDoorsAndWheels(mPosition, mRotation);
  }
  if (mRole != nullptr) mRole->UpdateChildEntities(point);
}

// ---------------------------------------------------------------- doors

bool EVehicle::OpenOrCloseDoor(const EPrototypeDoor* chosen, float duration, bool open) {
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (chosen == nullptr || prototype == nullptr) return false;
  bool result = false;
  for (int i = 0; i < prototype->mDoors.GetCount(); ++i) {
    const auto* door = static_cast<const EPrototypeDoor*>(prototype->mDoors[i]);
    if (door == nullptr) continue;
    if (door != chosen && (chosen->mGroupId == 0 || door->mGroupId != chosen->mGroupId)) continue;
    auto* record = mDoors.Find(door->mId);
    if (record == nullptr) continue;
    if (door->mDoorType == 0) {
      auto* motion = mDoorMotions.Find(door->mId);
      if (motion == nullptr) motion = mDoorMotions.Insert(door->mId, EDoorMotion(this, door, record->value.mEntity));
      if (motion == nullptr) continue;
      if (open)
        motion->value.Open(duration);
      else
        motion->value.Close(duration);
      result = true;
    } else {
      SetChildAnimation(record->value, BLString(open ? "open" : "close"));
      result = true;
    }
  }
  return result;
}

const EPrototypeDoor* EVehicle::ChooseDoor(int actionType, const char16_t* name, EGenericObject* initiator) const {
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype == nullptr) return nullptr;
  const EPrototypeDoor* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < prototype->mDoors.GetCount(); ++i) {
    const auto* door = static_cast<const EPrototypeDoor*>(prototype->mDoors[i]);
    if (door == nullptr) continue;
    if (name != nullptr ? !(door->mName == BLWString(name)) : door->mActionType != actionType) continue;
    if (initiator == nullptr) return door;
    const auto* record = mDoors.Find(door->mId);
    const VisVector_cl at = record != nullptr && record->value.mEntity != nullptr
                                ? record->value.mEntity->GetPosition()
                                : mPosition + mRotation * door->mPosition;
    const VisVector_cl d = at - initiator->mPosition;
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    if (best == nullptr || distance < bestDistance) {
      best = door;
      bestDistance = distance;
    }
  }
  return best;
}

bool EVehicle::PlayAnimOpenDoor(int actionType, float duration, EGenericObject* initiator) {
  const EPrototypeDoor* door = ChooseDoor(actionType, nullptr, initiator);
  if (door == nullptr) {
    LogPrintf("?no door found for animation with door-type %d", actionType);
    return false;
  }
  return OpenOrCloseDoor(door, duration, true);
}

bool EVehicle::PlayAnimCloseDoor(int actionType, float duration, EGenericObject* initiator) {
  const EPrototypeDoor* door = ChooseDoor(actionType, nullptr, initiator);
  if (door == nullptr) {
    LogPrintf("?no door found for animation with door-type %d", actionType);
    return false;
  }
  return OpenOrCloseDoor(door, duration, false);
}

bool EVehicle::PlayAnimOpenDoorNamed(const BLWString& name, float duration, EGenericObject* initiator) {
  const EPrototypeDoor* door = ChooseDoor(0, name.c_str(), initiator);
  if (door == nullptr) {
    LogPrintf("?no door found for animation with name %S", name.c_str());
    return false;
  }
  return OpenOrCloseDoor(door, duration, true);
}

bool EVehicle::PlayAnimCloseDoorNamed(const BLWString& name, float duration, EGenericObject* initiator) {
  const EPrototypeDoor* door = ChooseDoor(0, name.c_str(), initiator);
  if (door == nullptr) {
    LogPrintf("?no door found for animation with name %S", name.c_str());
    return false;
  }
  return OpenOrCloseDoor(door, duration, false);
}

void EVehicle::PlayDoorsAnimation(const BLString& name) {
  for (auto* n = mDoors.First(); n != nullptr; n = mDoors.Next(n))
    if (n->value.mEntity != nullptr) SetChildAnimation(n->value, name);
}

bool EVehicle::IsAnyDoorOpen() const {
  for (auto* n = mDoorMotions.First(); n != nullptr; n = mDoorMotions.Next(n))
    if (n->value.GetState() != EDoorMotion::kClosed) return true;
  return false;
}

// ---------------------------------------------------------------- ground placement

void EVehicle::CustomPlacement(VisVector_cl& position, VisMatrix3x3_cl& rotation) {
  const VisBoundingBox_cl box = LocalBox();
  const float b = 0.3f * (box.m_vMax.x - box.m_vMin.x);
  const float h = 0.2f * (box.m_vMax.y - box.m_vMin.y);
  const VisVector_cl forward = rotation.GetColumn(0);
  const VisVector_cl lateral = rotation.GetColumn(1);
  VisVector_cl front = position + forward * b;
  VisVector_cl rearPlus = position - forward * b + lateral * h;
  VisVector_cl rearMinus = position - forward * b - lateral * h;
  for (VisVector_cl* p : {&front, &rearPlus, &rearMinus}) {
    p->z += 100.0f;
    p->z = GetFloorHeight(*p);
  }
  const VisVector_cl rear = (rearPlus + rearMinus) * 0.5f;
  const VisVector_cl x = Normalised(front - rear);
  const VisVector_cl y = Normalised(rearPlus - rearMinus);
  const VisVector_cl z = Normalised(Cross(x, y));
  const VisVector_cl yy = Cross(z, x);
  for (int r = 0; r < 3; ++r) {
    rotation(r, 0) = x[r];
    rotation(r, 1) = yy[r];
    rotation(r, 2) = z[r];
  }
  position.z = 0.5f * (front.z + rear.z);
}

// The body model's own box; the object's box about its position without a model.
VisBoundingBox_cl EVehicle::LocalBox() const {
  VisBoundingBox_cl box;
  VisModelInterface_cl* model = mEntity != nullptr ? mEntity->GetModel() : nullptr;
  if (model != nullptr && model->GetModelBoundingBox(box)) return box;
  box = mBox;
  box.m_vMin -= mPosition;
  box.m_vMax -= mPosition;
  return box;
}

// ---------------------------------------------------------------- rocking

void EVehicle::OnStop() {
  if (!GetSceneLink().HasGame()) return;
  if (mPlacementDirty) UpdatePlacement();
  if (IsFlying() || vehicletype::IsBoat(GetVehicleType())) return;
  mRockTime = 0.0f;
  if (mRocking) return;
  if (mTerrain == 5 || mTerrain == 6) return;
  mRocking = true;
}

void EVehicle::CommitRotation() {
  if (!mRocking) return;
  mRocking = false;
  mRockTime = 0.0f;
  if (mEntity != nullptr) mEntity->SetRotationMatrix(mRotation);
  mRotationPending = true;
}

// The rocking advances with the game step, so that it saves and replays alike;
// the frames only draw it.
void EVehicle::UpdateRocking() {
  if (!mRocking || !GetSceneLink().HasGame()) return;
  mRockTime += GetSceneLink().StepLength();
  if (mRockTime > kRockDuration) CommitRotation();
}

float EVehicle::RockPitch() const {
  const float e = 0.01f * (mBox.m_vMax.z - mBox.m_vMin.z);
  const float t = mRockTime;
  return -std::sin((3.0f * t - 1.5f) * kPi / 2.0f) * e / (e * t * t + 1.0f);
}

void EVehicle::OnMoveStart() {
  EGenericObject::OnMoveStart();
  CommitRotation();
}

void EVehicle::OnMoveStop() {
  EGenericObject::OnMoveStop();
  OnStop();
}

void EVehicle::InterpolateEntityTransform(float elapsed) {
  EGenericObject::InterpolateEntityTransform(elapsed);
  if (!GetSceneLink().HasGame() || mEntity == nullptr) return;
  if (mJumping && !IsPhysicsObject()) {
    const float a = JumpHeightFactor();
    VisVector_cl at = mEntity->GetPosition();
    at.z = mJumpBaseZ + 128.0f * (a > 0.0f ? a : 0.0f);
    mEntity->SetPosition(at);
  }
  if (mRocking) {
    const VisMatrix3x3_cl pitched = mRotation * RollAboutY(RockPitch());
    mEntity->SetRotationMatrix(pitched);
    for (auto* n = mDoors.First(); n != nullptr; n = mDoors.Next(n))
      PlaceChildEntity(n->value, mEntity->GetPosition(), pitched);
  }
  for (auto* n = mDoorMotions.First(); n != nullptr; n = mDoorMotions.Next(n)) n->value.ApplyPose();
}
