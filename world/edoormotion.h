#pragma once
// EDoorMotion: turns one door of an object between its closed and its open
// pose over a time of game time, by the smooth step s(t) = (3 - 2t) t^2 of
// the door's opening angle about its weighted axes. Open houses keep one per
// revolving door, vehicles one per swinging door. It owns no geometry: it
// rotates the entity its owner made.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"

class Archive;
class EGenericObject;
class EPrototypeDoor;
class VisBaseEntity_cl;

class EDoorMotion {
 public:
  enum State : int32_t { kClosed = 0, kOpening = 1, kClosing = 2, kOpen = 3 };

  EDoorMotion() = default;
  EDoorMotion(EGenericObject* owner, const EPrototypeDoor* door, VisBaseEntity_cl* entity)
      : mOwner(owner), mDoor(door), mEntity(entity) {}

  // The state before the call; unless opening or open, starts opening over
  // the duration (0 or less: at the next update).
  int Open(float duration);
  void Close(float duration);
  bool IsMoving() const { return mEntity != nullptr && (mState == kOpening || mState == kClosing); }
  // One fixed step: the time advances by the step length times the game
  // speed, the pose follows. Nothing without a game, closed or without
  // entity.
  void Update();
  // The pose of the current state and time, without advancing.
  void ApplyPose();

  // Durations, elapsed time, state.
  virtual bool SerializeTo(Archive& archive) const;
  // False (the motion as it was) when the state is cut off; then the pose.
  virtual bool SerializeFrom(Archive& archive);

  // The angle in the door's units for the state and time.
  float GetAngle() const;
  // The rotation of the door at an angle.
  VisMatrix3x3_cl RotationAt(float angle) const;

  int GetState() const { return mState; }
  float GetElapsed() const { return mElapsed; }
  VisBaseEntity_cl* GetEntity() const { return mEntity; }
  void SetEntity(VisBaseEntity_cl* entity) { mEntity = entity; }
  const EPrototypeDoor* GetDoor() const { return mDoor; }

 private:
  // The progress of the current opening or closing, clamped to 1.
  float Progress() const;
  VisMatrix3x3_cl Turn(float angle) const;

  EGenericObject* mOwner = nullptr;
  const EPrototypeDoor* mDoor = nullptr;
  VisBaseEntity_cl* mEntity = nullptr;
  float mOpenDuration = 1.0f;
  float mCloseDuration = 1.0f;
  float mElapsed = 0.0f;
  int32_t mState = kClosed;
  // The owner's rotation times the door's rest rotation, and the owner's
  // rotation it was made from.
  mutable VisMatrix3x3_cl mBase;
  mutable VisMatrix3x3_cl mBaseOwner;
  mutable bool mBaseReady = false;
};
