/*
 * Names the undo entry and swaps a fire's stored and current edit state; the constructor reads the
 * fire, so it must run before the edit changes it.
 */
#include "world/fireobjecteditcommand.h"

#include <cstdio>

#include "world/efireobject.h"

namespace fireobjecteditcommand {

BLString EditName(const char* label) {
  // A long label is cut so that the whole name fits in 127 characters.
  char name[128];
  const bool named = label != nullptr && label[0] != '\0';
  std::snprintf(name, sizeof name, "Edit Fire-Object%s%s", named ? ": " : "", named ? label : "");
  return BLString(name);
}

}  // namespace fireobjecteditcommand

FireObjectEditCommand::FireObjectEditCommand(EFireObject* fire, const char* label)
    : UndoCommand(fireobjecteditcommand::EditName(label), fire),
      mFire(fire),
      mPosition(fire->GetFirePosition()),
      mInnerRadius(fire->mInnerRadius),
      mOuterRadius(fire->mOuterRadius),
      mMaterialName(fire->GetMaterialName()) {}

bool FireObjectEditCommand::Undo() {
  // Copied first, because TakeEditState replaces these values in the fire.
  const VisVector_cl position = mFire->GetFirePosition();
  const float inner = mFire->mInnerRadius, outer = mFire->mOuterRadius;
  const BLString material = mFire->GetMaterialName();
  mFire->TakeEditState(mPosition, mInnerRadius, mOuterRadius, mMaterialName);
  mPosition = position;
  mInnerRadius = inner;
  mOuterRadius = outer;
  mMaterialName = material;
  return true;
}
