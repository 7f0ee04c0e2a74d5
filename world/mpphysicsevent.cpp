// The physics events: a client applies them to its own object.
#include "world/mpphysicsevent.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"

namespace {

// A pose or force that is no number is refused: the client would place its object nowhere.
bool Finite(const MPEvent& event, const float* values, int count) {
  // Stops at the first NaN or infinity, so one refused event logs one line. The event is passed in
  // for its name in that line.
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) {
      LogPrintf("?%s refused: a value that is no number", event.GetName());
      return false;
    }
  return true;
}

// Copies the vector into an array so that positions, forces and points share the check above.
bool Finite(const MPEvent& event, const VisVector_cl& v) {
  const float values[3] = {v.x, v.y, v.z};
  return Finite(event, values, 3);
}

}  // namespace

// The host's pose is set first, so the simulation starts from the host's position and not from
// where the client's object happened to be.
void MPEnablePhysicsEvent::Apply(EGenericObject& object) {
  object.ApplyReplicaTransform(mPosition, mRotation);
  object.EnablePhysicsSimulation(mKeepVelocity, false);
}

bool MPEnablePhysicsEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mKeepVelocity) != 0 && stream.Write(mPosition) != 0 &&
         stream.Write(mRotation) != 0;
}

// The finite checks come last in the && chain, so they run on values that were fully read. All
// nine matrix elements are checked; one bad element makes the whole event fail.
bool MPEnablePhysicsEvent::Read(Archive& stream) {
  return MPObjectEffectEvent::Read(stream) && stream.Read(mKeepVelocity) != 0 && stream.Read(mPosition) != 0 &&
         stream.Read(mRotation) != 0 && Finite(*this, mPosition) && Finite(*this, mRotation.m, 9);
}

void MPDisablePhysicsEvent::Apply(EGenericObject& object) { object.DisablePhysicsSimulation(mForce); }

bool MPDisablePhysicsEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mForce) != 0;
}

bool MPDisablePhysicsEvent::Read(Archive& stream) { return MPObjectEffectEvent::Read(stream) && stream.Read(mForce) != 0; }

void MPEnablePhysicsObjectEvent::Apply(EGenericObject& object) { object.EnablePhysics(true); }
void MPDisablePhysicsObjectEvent::Apply(EGenericObject& object) { object.DisablePhysics(true); }

// The rotation is sent as a quaternion, four floats against the nine of a matrix, and is turned
// back into a matrix here because ApplyReplicaTransform takes one.
void MPFreezePhysicsEvent::Apply(EGenericObject& object) {
  object.ApplyReplicaTransform(mPosition, QuaternionToMatrix(mRotation));
}

bool MPFreezePhysicsEvent::Write(Archive& stream) {
  // Fixes the order x, y, z, w in the stream; Read unpacks by the same indices.
  const float four[4] = {mRotation.x, mRotation.y, mRotation.z, mRotation.w};
  return MPObjectEffectEvent::Write(stream) && stream.Write(mPosition) != 0 && stream.Write(four) != 0;
}

bool MPFreezePhysicsEvent::Read(Archive& stream) {
  float four[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!MPObjectEffectEvent::Read(stream) || stream.Read(mPosition) == 0 || stream.Read(four) == 0) return false;
  // Checked on the local array, so mRotation is assigned once all four components are known to be
  // finite. mPosition was read in place and may already have changed when this returns false.
  if (!Finite(*this, mPosition) || !Finite(*this, four, 4)) return false;
  mRotation.x = four[0], mRotation.y = four[1], mRotation.z = four[2], mRotation.w = four[3];
  return true;
}

// The first argument is the one MPEnablePhysicsEvent fills from mKeepVelocity, here fixed to true.
// No pose is sent, so the object goes on from where it stands.
void MPUnfreezePhysicsEvent::Apply(EGenericObject& object) { object.EnablePhysicsSimulation(true, false); }

void MPApplyForceEvent::Apply(EGenericObject& object) { object.ApplyForceToObject(mForce); }

bool MPApplyForceEvent::Write(Archive& stream) { return MPObjectEffectEvent::Write(stream) && stream.Write(mForce) != 0; }

// Fails on a short stream as well as on a force that is not finite; the log line comes from the
// second case.
bool MPApplyForceEvent::Read(Archive& stream) {
  return MPObjectEffectEvent::Read(stream) && stream.Read(mForce) != 0 && Finite(*this, mForce);
}

void MPApplyBodyForceEvent::Apply(EGenericObject& object) { object.ApplyForce(mBody, mForce, mPoint); }

bool MPApplyBodyForceEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mBody) != 0 && stream.Write(mForce) != 0 &&
         stream.Write(mPoint) != 0;
}

// The body number, force and point are read in the order Write put them, and both vectors must be
// finite before the event is accepted.
bool MPApplyBodyForceEvent::Read(Archive& stream) {
  return MPObjectEffectEvent::Read(stream) && stream.Read(mBody) != 0 && stream.Read(mForce) != 0 &&
         stream.Read(mPoint) != 0 && Finite(*this, mForce) && Finite(*this, mPoint);
}
