#pragma once
// VehicleRole: the type controller of a vehicle. Every vehicle owns exactly
// one; the vehicle calls it at fixed points of its life (save, map, init,
// step, movement, child entities, destruction, wreck, network delta, object
// path) and the derived controllers carry what is particular to one kind of
// vehicle. The plain controller does nothing and stores its type number.
#include <cstdint>
#include <vector>

#include "baselib/containers/list.h"
#include "baselib/streams/serializable.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/quaternion.h"

class Archive;
class EActor;
class BLFile;
class EGenericObject;
class EVehicle;
class MemoryArchive;

class VehicleRole : public Serializable {
 public:
  VehicleRole(EVehicle& owner, int32_t type) : mType(type), mOwner(&owner) {}
  // Empties mAuxObjects; the objects stay in the scene.
  ~VehicleRole() override;
  VehicleRole(const VehicleRole&) = delete;
  VehicleRole& operator=(const VehicleRole&) = delete;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  virtual void Hook() {}
  virtual bool IsFlying() const { return false; }
  virtual bool WriteToMap(BLFile* file);
  virtual bool ReadFromMap(BLFile* file);
  virtual bool Init() { return true; }
  virtual bool Update() { return true; }
  virtual bool OnOwnerMoved() { return true; }
  // The owner was placed (its position or rotation set).
  virtual void OnOwnerPlaced() {}
  virtual bool UpdateChildEntities(const VisVector_cl& /*moved*/) { return true; }
  virtual void OnDestroyed() {}
  // Cleanup, then the list of auxiliary objects is emptied; the same for
  // every controller.
  void Clear();
  virtual void Cleanup() {}
  // The owner's speed value.
  virtual float GetMaxSpeed();
  // Mode 0 tests (0 none, 1 may wait, 2 must send); modes 1 and 2 write and
  // answer 1 when they wrote a change.
  virtual int WriteNetUpdate(MemoryArchive* stream, int mode);
  // False for a record cut off or damaged.
  virtual bool ReadNetUpdate(MemoryArchive* stream);
  virtual void OnFollowObjectPath() {}

  // The controller of the owner's state twin, when it is of the same type.
  VehicleRole* TwinRole() const;
  // The next shown value of a replicated one on its way to the received
  // value (the game's interpolation; the received value without a game).
  static float InterpolateToward(float shown, float received);
  // The scene grid's actors of the mask within the radius, copied into one
  // buffer that the controllers share (so that the walk may query the grid
  // again); empty without a scene. Main thread only; not reentrant.
  static const std::vector<EActor*>& ActorsInArea(const VisVector_cl& centre, float radius, int typeMask);
  // The scene builds a state twin (its copy skips the side effects), or
  // reads a saved game.
  static bool CopyingState();
  static bool LoadingSave();
  // The rotation about z (rows cos -sin 0, sin cos 0, 0 0 1).
  static VisMatrix3x3_cl RotationZ(float degrees);
  // The owner's stored rotation, or its entity's while a turn is pending.
  const VisMatrix3x3_cl& CurrentRotation() const;

  int32_t mType;
  EVehicle* mOwner;                      // never null, never changed
  list<EGenericObject*> mAuxObjects;     // scene objects, not owned
  VisVector_cl mWorkVector[2];
  Quaternion mWorkRotation[2];
};
