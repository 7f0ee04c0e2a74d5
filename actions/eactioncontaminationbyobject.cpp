/*
 * Keeps an object acting as a contamination source: each step places it above its parent, if it
 * has one, and then exposes the surroundings or switches the effect off. mEffectOn remembers the
 * state of the particle effect, so starting and stopping happen on a change and not in each step.
 * The free functions hold the placing, the info parameters and the save block apart from the
 * class, so that another action can share them.
 */
#include "actions/eactioncontaminationbyobject.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/contaminationexposure.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/escene.h"

void FollowContaminationParent(EGenericObject& source, const EGenericObject& parent) {
  const float above = parent.mPosition.z + EActionContaminationByObject::kAbove;
  // The ground position is set just when it differs from the parent's; the height is set in both
  // cases. A parent at height 120 puts the source at 170.
  if (source.mPosition.x != parent.mPosition.x || source.mPosition.y != parent.mPosition.y)
    source.SetPositionXYZ(parent.mPosition.x, parent.mPosition.y, above);
  source.SetHeight(above);
}

void ContaminationInfo(ActionCallback* callback, int32_t parent, int32_t kind, float range, bool effect) {
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = parent;
  callback->Parameters[1].iValue = kind;
  callback->Parameters[2].fValue = range;
  callback->Parameters[3].iValue = effect ? 1 : 0;
}

// The order parent, kind, range, effect is the one ReadContaminationBlock reads.
bool WriteContaminationBlock(Archive& archive, int32_t parent, int32_t kind, float range, bool effect) {
  archive.Write(static_cast<int>(parent));
  archive.Write(static_cast<int>(kind));
  archive.Write(range);
  return archive.Write(effect) != 0;
}

bool ReadContaminationBlock(Archive& archive, const char* block, int32_t& parent, int32_t& kind, float& range,
                            bool& effect) {
  ArchiveBlockReader in(archive, block);
  // Values go into locals first and reach the caller's references after the checks, so a failed
  // read leaves the caller's members unchanged.
  int32_t p = -1, k = 0;
  float r = 0.0f;
  bool e = false;
  if (!in.Int(p, "the parent") || !in.Int(k, "the kind") || !in.Float(r, "the range") || !in.Bool(e, "the effect"))
    return false;
  if (k < 0 || k > 2) return in.Fail("the kind %d lies outside 0 and 2", k);
  // NaN is caught by the finite test; the two comparisons alone would let it through.
  if (!std::isfinite(r) || r < 0.0f || r > 100000.0f) return in.Fail("the range %g is out of bounds", double(r));
  parent = p;
  kind = k;
  range = r;
  effect = e;
  return true;
}

unsigned char EActionContaminationByObject::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionContaminationByObject::Init(EGenericObject* owner, EGenericObject* parent, int kind, float range) {
  if (!SetOwner(owner) || owner->mType != ACTOR_OBJECT) return false;
  if (parent != nullptr && parent->mType != ACTOR_OBJECT) return false;
  if (kind < 0 || kind > 2 || !std::isfinite(range)) return false;
  // -1 stands for a source without a parent, and Update then skips the following altogether.
  mParentId = parent != nullptr ? parent->mID : -1;
  mKind = kind;
  mRange = range;
  // Counts the effect as already running, so the first step does not start it a second time.
  mEffectOn = true;
  return true;
}

int EActionContaminationByObject::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_ABORT;
  bool parentFree = true;
  if (mParentId != -1) {
    EGenericObject* parent = gScene->GetObject(mParentId);
    // With a parent id set, a missing parent means it has left the scene, and the source ends with
    // it.
    if (parent == nullptr) return UPDATE_DONE_FINAL;
    FollowContaminationParent(*mOwner, *parent);
    parentFree = parent->mCarrierID == -1;
  }
  // -1 means carried by nobody, and both source and parent must be free. When the parent is picked
  // up, the effect stops once and later steps do nothing; when it is put down, the effect starts
  // once and the exposure resumes.
  if (mOwner->mCarrierID == -1 && parentFree) {
    if (!mEffectOn) mOwner->StartParticleEffect();
    mEffectOn = true;
    // Runs in each free step, not just when the effect comes on.
    ExposeAroundSource(*mOwner, mKind, mRange);
  } else if (mEffectOn) {
    mOwner->StopParticleEffect();
    mEffectOn = false;
  }
  return UPDATE_RUNNING;
}

void EActionContaminationByObject::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  ContaminationInfo(callback, mParentId, mKind, mRange, mEffectOn);
}

bool EActionContaminationByObject::SerializeTo(Archive& archive) {
  return EAction::SerializeTo(archive) && WriteContaminationBlock(archive, mParentId, mKind, mRange, mEffectOn);
}

bool EActionContaminationByObject::SerializeFrom(Archive& archive) {
  // The base part is read first, as it was written; if it fails, the block is not touched.
  return EAction::SerializeFrom(archive) &&
         ReadContaminationBlock(archive, kClassName, mParentId, mKind, mRange, mEffectOn);
}

EActionContaminationByObject* EGenericObject::PushActionContaminationByObject(int mode, EGenericObject* parent,
                                                                              int kind, float range) {
  return PushAction<EActionContaminationByObject>(mode, parent, kind, range);
}
