// Prototype: the soot-patch file, the animation set-up against the model and
// the persistent model.
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/visglobals.h"
#include "engine/core/vision.h"
#include "gfx/particlemanager.h"
#include "world/animationinfo.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypefirechild.h"

namespace {

// The largest soot patch one fire child may have.
constexpr int64_t kMaxSootCells = 1 << 20;

// Where CreatePersistentModel puts its entity, which exists to keep a model loaded and is also
// made invisible there.
const VisVector_cl kFarAway(-65500.0f, 65500.0f, -65500.0f);

// The model name as narrow text of at most 1024 bytes.
BLString ModelFile(const BLWString& name) {
  // The cut to 1023 characters leaves one byte of the 1024 for the terminating zero: a name of
  // 1030 characters loses its last seven.
  BLString narrow = name.ToNarrow();
  if (narrow.Length() > 1023) narrow = narrow.Left(1023);
  return narrow;
}

// Takes the soot from every fire child, so a failed load never leaves some patches filled and
// others not.
void ClearSoot(growarray<PrototypeFireChild*>& fires) {
  for (int i = 0; i < fires.GetCount(); ++i) fires[i]->SetSmutGrid(nullptr, 0, 0);
}

}  // namespace

// The file is the cell bytes of the fire children one after another, with no header or separators.
// LoadSmutPatches splits it again by the order of mFireChildren and their sizes, so the order here
// and there must stay the same.
void Prototype::WriteSmutPatches() {
  if (mFireChildren.GetCount() == 0) return;
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr) return;
  const BLWString name = SootFileName(mFileName);
  // The flag is set by LoadSmutPatches. Writing now would replace a file whose contents were never
  // taken into memory.
  if (mSootFileDamaged) {
    LogPrintf("!Prototype %S: the soot file %S did not fit the soot patches and is left as it is", mFileName.c_str(),
              name.c_str());
    return;
  }
  int withSoot = 0;
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i]->HasSootData()) ++withSoot;
  // Without any soot an existing file has to go, or the next load would meet old cells. If it
  // cannot be deleted, it is opened for writing and closed with nothing written; a file of zero
  // length loads as no soot.
  if (withSoot == 0 && files->Exists(name)) {
    if (files->Delete(name)) return;
    if (BLFile* file = files->Open(name, BLFM_WRITE)) BLFileSystem::Close(file);
    return;
  }
  BLFile* file = files->Open(name, BLFM_WRITE);
  if (file == nullptr) {
    LogPrintf("?Prototype %S: the soot file %S cannot be written", mFileName.c_str(), name.c_str());
    return;
  }
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    const std::vector<uint8_t>& cells = mFireChildren[i]->mSootData;
    if (!cells.empty()) file->Write(cells.data(), static_cast<int32_t>(cells.size()));
  }
  BLFileSystem::Close(file);
}

void Prototype::LoadSmutPatches() {
  if (mFireChildren.GetCount() == 0) return;
  mSootFileDamaged = false;
  BLFileSystem* files = BLFileSystem::GetExisting();
  const BLWString name = SootFileName(mFileName);
  BLFile* file = files != nullptr && files->Exists(name) ? files->Open(name, BLFM_READ) : nullptr;
  const int64_t size = file != nullptr ? file->GetSize() : 0;
  // A missing, unopenable or empty file means no soot and is not damage, so mSootFileDamaged stays
  // false and a later save may write the file.
  if (size <= 0) {
    if (file != nullptr) BLFileSystem::Close(file);
    ClearSoot(mFireChildren);
    return;
  }
  // The sizes come from the prototype file: they must fit the soot file exactly.
  int64_t total = 0;
  bool valid = true;
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild* fire = mFireChildren[i];
    // The factors are widened before multiplying, so large sizes from the file cannot overflow 32
    // bits. A patch of 1024 by 1024 is exactly the limit and passes; 1024 by 1025 does not. The
    // signs are tested separately because -4 by -4 would give a harmless-looking 16.
    const int64_t cells = int64_t(fire->mSootWidth) * int64_t(fire->mSootHeight);
    if (fire->mSootWidth < 0 || fire->mSootHeight < 0 || cells > kMaxSootCells) valid = false;
    // Once one size is bad nothing more is added, and the message below shows -1 as the needed
    // size.
    total += valid ? cells * PrototypeFireChild::kSootCellBytes : 0;
  }
  // All sizes are checked before the first grid is set. One wrong size would shift the start of
  // every later patch, so a mismatch drops the soot of all fire children.
  if (!valid || total != size) {
    LogPrintf("?Prototype %S: the soot file %S holds %ld bytes, its soot patches need %ld: no soot",
              mFileName.c_str(), name.c_str(), static_cast<long>(size), static_cast<long>(valid ? total : -1));
    BLFileSystem::Close(file);
    ClearSoot(mFireChildren);
    mSootFileDamaged = true;
    return;
  }
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    PrototypeFireChild* fire = mFireChildren[i];
    const size_t bytes = size_t(fire->mSootWidth) * size_t(fire->mSootHeight) * PrototypeFireChild::kSootCellBytes;
    std::vector<uint8_t> cells(bytes, 0);
    // A short read also clears the patches already set in earlier rounds, and the flag keeps the
    // next save from overwriting the file.
    if (bytes > 0 && file->Read(cells.data(), static_cast<int32_t>(bytes)) != static_cast<int32_t>(bytes)) {
      LogPrintf("?Prototype %S: the soot file %S cannot be read: no soot", mFileName.c_str(), name.c_str());
      BLFileSystem::Close(file);
      ClearSoot(mFireChildren);
      mSootFileDamaged = true;
      return;
    }
    fire->SetSmutGrid(bytes > 0 ? cells.data() : nullptr, fire->mSootWidth, fire->mSootHeight);
  }
  BLFileSystem::Close(file);
}

// Rebuilds mAnimations from the model's sequences in four steps: clear the found marks, put in a
// new entry per sequence, drop entries without a sequence, then register the rest under sequence
// ids. Mode and speed of an entry with the same effective name are carried over.
Prototype* Prototype::PrototypeAnimations(VisBaseEntity_cl* entity, bool force) {
  if (!force && mAnimationsReady) return this;
  VisBaseEntity_cl* temporary = nullptr;
  // Without a given entity, a temporary one is made just to reach the model; it is removed again
  // at the end.
  if (entity == nullptr && Vision::IsInitialized()) {
    const BLString file = ModelFile(mModelName);
    temporary = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), Vision::Game.GetContainerEntity(),
                                          file.Text());
    entity = temporary;
  }
  VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model != nullptr) {
    bool setAdded = false;
    VisSkeletalAnimationSet_cl* set = gScene != nullptr ? gScene->mAdultAnimationSet : nullptr;
    // Only persons get the scene's animation set, and it is added before the sequences are listed.
    // While setAdded is false, no entry is linked to a standard animation below.
    if (mCategory == kPersons && set != nullptr && set->EnsureLoaded()) {
      if (!set->IsCompatibleWith(model))
        LogPrintf("?Cannot add default animation set to %s: incompatible bone structure?", GetNarrowName().Text());
      else if (!model->AddSkeletalAnimationSet(set))
        LogPrintf("?AddSkeletalAnimationSet() failed (unknown error)");
      else
        setAdded = true;
    }
    // The marks are cleared first so that, after the loop over the sequences, a false mark means
    // the model no longer has that animation.
    for (auto* n = mAnimations.First(); n != nullptr; n = mAnimations.Next(n)) n->value->mFound = false;
    for (int kind : {VIS_MODELANIM_SKELETAL, VIS_MODELANIM_MUSCLE}) {
      for (int i = 0; i < model->GetSequenceCount(kind); ++i) {
        PrototypeAnimation* entry = new PrototypeAnimation();
        entry->mName = model->GetSequenceName(kind, i);
        entry->mSequenceIndex = i;
        entry->mKind = kind;
        entry->mMode = 1;
        entry->mSpeed = 1.0f;
        entry->mFound = true;
        DebugLogPrintf(kind == VIS_MODELANIM_SKELETAL ? "Adding skeletal animation %s" : "Adding muscle animation %s",
                       entry->GetEffectiveName().Text());
        if (setAdded && gScene != nullptr) {
          // The own name can be emptied because GetEffectiveName now finds the name through
          // mStandardId. The link must be made before the key is taken below.
          if (const AnimationInfo* standard = gScene->FindAnimationInfo(entry->mName)) {
            entry->mStandardId = standard->mNumber;
            entry->mMode = standard->mMode;
            entry->mSpeed = standard->mSpeed;
            entry->mName = "";
          }
        }
        const BLString key = entry->GetEffectiveName();
        // The old entry's mode and speed win over the defaults and the standard animation's
        // values: if the file gives "walk" speed 1.5, the new entry has 1.5, not 1.0. If a
        // skeletal and a muscle sequence share a name, the muscle one replaces the skeletal one,
        // as it comes later.
        if (auto* old = mAnimations.Find(key)) {
          entry->mMode = old->value->mMode;
          entry->mSpeed = old->value->mSpeed;
          delete old->value;
          mAnimations.RemoveAt(old);
        }
        // The map owns an entry only after a successful insert, so a refused one is deleted here.
        if (mAnimations.Find(key) != nullptr || mAnimations.Insert(key, entry) == nullptr) delete entry;
      }
    }
    for (auto* n = mAnimations.First(); n != nullptr;) {
      // The next node is fetched before the current one may be removed.
      auto* next = mAnimations.Next(n);
      if (!n->value->mFound) {
        LogPrintf("!Animation %s is no longer valid", n->value->GetEffectiveName().Text());
        delete n->value;
        mAnimations.RemoveAt(n);
      }
      n = next;
    }
    for (auto* n = mAnimations.First(); n != nullptr; n = mAnimations.Next(n)) {
      PrototypeAnimation* entry = n->value;
      // Ids are handed out after the stale entries are gone, and each is registered before the
      // next is requested. Id 0 counts as failure; the entry then stays in the map and the error
      // is only logged.
      const int id = model->GetAvailableSequenceID();
      entry->mSequenceId = id;
      DebugLogPrintf("Animation %s has sequence id %i", entry->GetEffectiveName().Text(), id);
      if (id == 0 || !model->RegisterSequence(id, entry->GetEffectiveName().Text(), entry->mKind))
        LogPrintf("?Sequence error in animation %s", entry->GetEffectiveName().Text());
    }
  }
  if (temporary != nullptr) Vision::Game.RemoveEntityAndFreeModel(temporary, 0);
  // Set even when there was no model, so a later call does the work again only when forced.
  mAnimationsReady = true;
  return this;
}

VisBaseEntity_cl* Prototype::CreatePersistentModel() {
  if (mPersistentModel != nullptr) return mPersistentModel;
  // A particle prototype has no entity: the effect is loaded instead and the answer is null, so
  // callers must expect null here.
  if (mIsParticle) {
    if (ParticleManager* particles = ParticleManager::GetInstance())
      particles->LoadParticleEffect(mModelName.ToNarrow().Text());
    return nullptr;
  }
  if (!Vision::IsInitialized()) return nullptr;
  const BLString file = ModelFile(mModelName);
  VisBaseEntity_cl* entity =
      Vision::Game.CreateEntity("VisBaseEntity_cl", kFarAway, Vision::Game.GetContainerEntity(), file.Text());
  if (entity == nullptr) {
    LogPrintf("!Model not found: %S", mModelName.c_str());
    entity = Vision::Game.CreateEntity("VisBaseEntity_cl", kFarAway, Vision::Game.GetContainerEntity(),
                                       "mod:Models/Objects/Misc/empty.v3o");
  }
  if (entity != nullptr) {
    entity->SetVisibleBitmask(0);
    entity->SetPreThinkFunctionStatus(false);
    entity->SetThinkFunctionStatus(false);
    entity->SetUserData(this);
  }
  mPersistentModel = entity;
  // Persons are set up at once on this entity, which spares PrototypeAnimations a temporary one.
  // The call is forced, so an earlier set-up is redone for this model.
  if (entity != nullptr && mCategory == kPersons) PrototypeAnimations(entity, true);
  return entity;
}

void Prototype::RemovePersistentModel() {
  if (mPersistentModel == nullptr) return;
  // Once the engine is down the entity is not touched; the pointer is cleared in either case, so a
  // second call does nothing.
  if (Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(mPersistentModel, 0);
  mPersistentModel = nullptr;
}
