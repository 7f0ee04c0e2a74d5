/*
 * Common part of the actions: identity, owner, the hook record and the base save block. The owner
 * is saved as an object id and looked up again on loading, and derived classes put their own
 * fields behind this block, so both directions must keep the same order.
 */
#include "actions/eaction.h"

#include "actions/actioncallback.h"
#include "actions/mprunparticleeffectevent.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {
int sLastId = 0;
}  // namespace

// The id is not saved, so a loaded action carries a new one.
EAction::EAction() : mId(++sLastId) {}

EAction::~EAction() = default;

bool EAction::SetOwner(EGenericObject* owner) {
  mOwner = owner;
  return true;
}

void EAction::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Clear();
  callback->Owner = mOwner;
}

bool EAction::SerializeTo(Archive& archive) {
  // -1 stands for no owner or no scene; loading turns a negative id into a null owner.
  const int ownerId = mOwner != nullptr && gScene != nullptr ? gScene->GetObjectId(mOwner) : -1;
  archive.Write(mTag);
  archive.Write(ownerId);
  archive.Write(mInterruptible);
  return archive.Write(mStarted) != 0;
}

bool EAction::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, GetClassName());
  int32_t ownerId = -1;
  if (!in.Narrow(mTag, "the tag")) return false;
  // Bounds the tag before the remaining fields are read.
  if (mTag.Length() > static_cast<int>(kMaxTagLength))
    return in.Fail("a tag of %d bytes exceeds the bound of %u", mTag.Length(), kMaxTagLength);
  if (!in.Int(ownerId, "the owner") || !in.Bool(mInterruptible, "the interruptible flag") ||
      !in.Bool(mStarted, "the started flag"))
    return false;
  // The scene must already hold the owner at this point for the link to be restored.
  mOwner = ownerId >= 0 && gScene != nullptr ? gScene->GetObject(ownerId) : nullptr;
  return true;
}

void EAction::SendEffectToClients(ParticleEffect* effect) {
  SceneLink& link = GetSceneLink();
  if (effect == nullptr || !link.IsServerSession() || link.queueEventForClients == nullptr) return;
  // The event is handed to the hook and not deleted here.
  link.queueEventForClients(new MPRunParticleEffectEvent(*effect));
}
