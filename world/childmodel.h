#pragma once
// ChildModel: an object's record of one child entry of its prototype: whether
// the child is switched on for this object, the engine entity that shows it
// while its burn state allows, the placement copied from the entry at the last
// refresh and the child's own collision object (houses and open houses).
#include <cstdint>

#include "engine/math/vismatrix3x3.h"

class Archive;
class EGenericObject;
class PHObject;
class VisBaseEntity_cl;

struct ChildModel {
  ChildModel() { mRotation.SetZero(); }
  ChildModel(int32_t id, bool enabled) : mId(id), mEnabled(enabled) { mRotation.SetZero(); }

  // Save data: id, a placeholder int32 (0), enabled, rotation, offset, burn
  // mask, emitter flag. The entity, collision object and state are not saved.
  void Write(Archive& archive) const;
  // False when the stream ends inside the record.
  bool Read(Archive& archive);

  int32_t mId = 0;
  bool mEnabled = false;
  bool mEmitter = false;
  VisBaseEntity_cl* mEntity = nullptr;
  VisMatrix3x3_cl mRotation;
  VisVector_cl mOffset;
  int32_t mBurnMask = 0;
  PHObject* mCollision = nullptr;
  bool mState = false;
  // Set by the route finder once it boxed the child (not saved).
  bool mRouterFlag = false;
  // The look given to the entity (see EGenericObject::mLookNumber).
  int32_t mLookNumber = 0;
  uint32_t mLookKey = 0;
};

// ObjectChild: a controller's changes to one child record of an object.
namespace ObjectChild {

// The record of the object's first child entry; null when it has none.
ChildModel* First(EGenericObject& owner);
// Sets the record's local offset and places its entity (or effect) there
// again from the owner's transform.
void SetOffset(EGenericObject& owner, ChildModel& record, const VisVector_cl& offset);

}  // namespace ObjectChild
