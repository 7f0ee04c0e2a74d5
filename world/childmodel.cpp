/*
 * Saves and restores one child record, and lets a controller find and move an object's first
 * child. Write and Read pass the same seven values in the same order, so a change to one needs the
 * same change in the other.
 */
#include "world/childmodel.h"

#include "baselib/streams/archive.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

void ChildModel::Write(Archive& archive) const {
  archive.Write(static_cast<int>(mId));
  archive.Write(0);
  archive.Write(mEnabled);
  archive.Write(mRotation);
  archive.Write(mOffset);
  archive.Write(static_cast<int>(mBurnMask));
  archive.Write(mEmitter);
}

bool ChildModel::Read(Archive& archive) {
  // The locals start from the present values because both are stored back even after a failed
  // read.
  int id = mId, placeholder = 0, mask = mBurnMask;
  bool ok = archive.Read(id) != 0;
  ok = ok && archive.Read(placeholder) != 0;
  ok = ok && archive.Read(mEnabled) != 0;
  ok = ok && archive.Read(mRotation) != 0;
  ok = ok && archive.Read(mOffset) != 0;
  ok = ok && archive.Read(mask) != 0;
  ok = ok && archive.Read(mEmitter) != 0;
  mId = id;
  mBurnMask = mask;
  return ok;
}

namespace ObjectChild {

ChildModel* First(EGenericObject& owner) {
  const Prototype* prototype = owner.mPrototype;
  if (prototype == nullptr || prototype->mChildren.GetCount() == 0 || prototype->mChildren[0] == nullptr)
    return nullptr;
  // The prototype decides which child is first; the owner's record is looked up by that child's id
  // and may be missing.
  auto* node = owner.mChildren.Find(prototype->mChildren[0]->mId);
  return node != nullptr ? &node->value : nullptr;
}

void SetOffset(EGenericObject& owner, ChildModel& record, const VisVector_cl& offset) {
  record.mOffset = offset;
  owner.PlaceChildRecord(record);
}

}  // namespace ObjectChild
