/*
 * Holds what the observers share: looking up the observed object by id, saving and loading the
 * common fields, and making an observer from its kind number. The common fields come first in the
 * stream, followed by the block of the kind.
 */
#include "freeplay/efpobserver.h"

#include "baselib/streams/archive.h"
#include "freeplay/fpincidentcatalogue.h"
#include "world/blockreader.h"
#include "world/escene.h"

EGenericObject* EFPObserver::GetObserved() const {
  return gScene != nullptr && mObservedId >= 0 ? gScene->GetObject(mObservedId) : nullptr;
}

bool EFPObserver::SerializeTo(Archive& a) {
  return a.Write(static_cast<int>(mKind)) != 0 && a.Write(static_cast<int>(mObservedId)) != 0 && WriteKindBlock(a);
}

bool EFPObserver::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Free-play observer");
  int32_t kind = -1;
  int32_t observed = -1;
  if (!in.Int(kind, "the observer kind") || !in.Int(observed, "the observed object")) return false;
  // Checked before anything is stored, so a block of the wrong kind leaves the observed id
  // unchanged.
  if (kind != mKind) return in.Fail("an observer block of kind %d where kind %d belongs", kind, mKind);
  mObservedId = observed;
  return ReadKindBlock(in);
}

namespace {

// Makers installed in place of the built-in kinds (tests).
EFPObserver::Maker gObserverMakers[OBSERVER_KIND_COUNT] = {};

}  // namespace

void EFPObserver::SetMaker(int kind, Maker maker) {
  if (kind >= 0 && kind < OBSERVER_KIND_COUNT) gObserverMakers[kind] = maker;
}

// An installed maker goes before the built-in kind, and setting it back to null restores the
// latter.
EFPObserver* EFPObserver::Create(int kind) {
  if (kind < 0 || kind >= OBSERVER_KIND_COUNT) return nullptr;
  if (gObserverMakers[kind] != nullptr) return gObserverMakers[kind]();
  return CreateIncidentObserver(kind);
}
