/*
 * Forwards placing, visibility and bounds requests to a person, and does nothing while there is
 * none. After both moving and turning, a shared helper clears the pending placement, attaches the
 * equipment again and takes the person out of the grid, so each new placement needs that helper
 * too.
 */
#include "units/epersonpreviewable.h"

#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "world/escene.h"

namespace {

void KeepOutOfGrid(EPerson* person) {
  person->mPlacementDirty = false;
  person->AttachEquipment();
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(person, true);
}

}  // namespace

void EPersonPreviewable::SetRotation(const VisMatrix3x3_cl& rotation) {
  if (mPerson == nullptr) return;
  mPerson->SetRotation(rotation);
  KeepOutOfGrid(mPerson);
}

void EPersonPreviewable::SetPosition(const VisVector_cl& position) {
  if (mPerson == nullptr) return;
  mPerson->SetPosition(position);
  KeepOutOfGrid(mPerson);
}

void EPersonPreviewable::SetVisibleBitmask(unsigned int mask) {
  if (mPerson == nullptr) return;
  for (VisBaseEntity_cl* entity : {mPerson->mRightHandEntity, mPerson->mEquipmentEntity, mPerson->mEntity})
    if (entity != nullptr) entity->SetVisibleBitmask(mask);
  for (auto* n = mPerson->mChildren.First(); n != nullptr; n = mPerson->mChildren.Next(n))
    if (n->value.mEntity != nullptr) n->value.mEntity->SetVisibleBitmask(mask);
}

// Without a person the caller's box keeps its contents.
void EPersonPreviewable::GetBoundingBox(VisBoundingBox_cl& box) {
  if (mPerson != nullptr) box = mPerson->mBox;
}
