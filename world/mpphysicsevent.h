/*
 * Each event here supplies an Apply, which the inherited Execute calls once it has accepted the
 * sender and found the object by id. Events with data of their own override Write and Read as a
 * pair; the rest use the inherited ones and send just the object id. The constructors take the id
 * alone, so a sender has to fill the other fields before the event is written. The kType numbers
 * identify the event classes and must stay distinct and equal on host and client.
 */
#pragma once
// The physics events that a host sends its clients: an object's simulation
// switched on (with its pose) or off, its physics object made or removed, its
// pose frozen or let go, a force on the object or on one of its bodies. Each
// names the object by id; a client applies it to its own object.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/mpobjecteffectevent.h"
#include "world/quaternion.h"

// Carries a full pose beside the switch, so that the client's simulation begins where the host's
// did.
class MPEnablePhysicsEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 28;
  explicit MPEnablePhysicsEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPEnablePhysicsEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  // Passed on as the first argument of EnablePhysicsSimulation.
  bool mKeepVelocity = false;
  VisVector_cl mPosition;
  // Sent as a whole matrix, unlike the quaternion of MPFreezePhysicsEvent.
  VisMatrix3x3_cl mRotation;

 protected:
  void Apply(EGenericObject& object) override;
};

// Switches the simulation off without sending a pose; the client's object is not moved by this
// event.
class MPDisablePhysicsEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 29;
  explicit MPDisablePhysicsEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPDisablePhysicsEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  // A flag handed to DisablePhysicsSimulation, not a force vector like the mForce of the force
  // events below.
  bool mForce = false;

 protected:
  void Apply(EGenericObject& object) override;
};

// Concerns the physics object itself through EnablePhysics, whereas MPEnablePhysicsEvent starts
// the simulation.
class MPEnablePhysicsObjectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 30;
  explicit MPEnablePhysicsObjectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPEnablePhysicsObjectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

// Counterpart of MPEnablePhysicsObjectEvent; it too carries nothing beyond the object id.
class MPDisablePhysicsObjectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 31;
  explicit MPDisablePhysicsObjectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPDisablePhysicsObjectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

// Puts the client's object at the pose the host sent, through the same ApplyReplicaTransform call
// that MPEnablePhysicsEvent uses.
class MPFreezePhysicsEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 32;
  explicit MPFreezePhysicsEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPFreezePhysicsEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  VisVector_cl mPosition;
  Quaternion mRotation;

 protected:
  void Apply(EGenericObject& object) override;
};

// Starts the simulation again with the keep-velocity argument set, and needs no data but the id.
class MPUnfreezePhysicsEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 33;
  explicit MPUnfreezePhysicsEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPUnfreezePhysicsEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

class MPApplyForceEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 34;
  explicit MPApplyForceEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPApplyForceEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  VisVector_cl mForce;

 protected:
  void Apply(EGenericObject& object) override;
};

// Unlike MPApplyForceEvent, which acts on the object as a whole, this one names a body and a point
// for the force.
class MPApplyBodyForceEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 35;
  explicit MPApplyBodyForceEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPApplyBodyForceEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mBody = 0;
  VisVector_cl mForce;
  VisVector_cl mPoint;

 protected:
  void Apply(EGenericObject& object) override;
};
