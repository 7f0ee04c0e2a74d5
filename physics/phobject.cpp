/*
 * Keeps an object's collision records in two lists, those of the current round and the touched
 * ones kept from before, and answers whether a partner is in them. Both vectors are used as slot
 * pools: the counts, not the vector sizes, tell how many records are valid. Inside a world, adding
 * a record also links the two objects in both directions, so that a destroyed object can take
 * itself out of its partners' link lists. Mesh matrix, type id and explosion force are separate
 * helpers.
 */
#include "physics/phobject.h"

#include <cmath>

#include "physics/phworld.h"

namespace {
constexpr int kInitialPartners = 5;
}  // namespace

PHObject::PHObject(int kind) : mKind(kind), mTypeName("") {
  mInfos.resize(kInitialPartners);
  mPreviousInfos.resize(kInitialPartners);
}

// Without this, partners would keep pointers to a destroyed object in their link lists.
PHObject::~PHObject() { UnlinkAll(); }

namespace {

// Fills the gap with the last element, so the order of the list is not kept.
void EraseOne(std::vector<PHObject*>& list, const PHObject* object) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == object) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}

bool Names(const std::vector<PHCollisionInfo>& list, int count, const PHObject* object) {
  for (int i = 0; i < count; ++i) {
    const PHCollisionInfo& info = list[static_cast<size_t>(i)];
    if (info.collisionPartner == object || info.physicsPartner == object) return true;
  }
  return false;
}

}  // namespace

// Links come in pairs: a partner in this object's mNamed has this object in its mNamedBy. Pruning
// waits for 16 links and for more than twice the record count: with 7 records it runs at 16 links,
// with 10 records at 21.
void PHObject::LinkPartner(PHObject* partner) {
  if (partner == nullptr || partner == this) return;
  for (const PHObject* named : mNamed)
    if (named == partner) return;
  // Links outlive the records that made them until a prune: one when they far outnumber the records.
  if (mNamed.size() >= 16 && mNamed.size() > 2 * static_cast<size_t>(mInfoCount + mPreviousCount)) PruneLinks();
  mNamed.push_back(partner);
  partner->mNamedBy.push_back(this);
}

// Compacts in place: kept never runs ahead of the element being read, and the list is shortened
// only after the loop, so the iteration stays valid. For a dropped link the partner's side is
// erased as well.
void PHObject::PruneLinks() {
  size_t kept = 0;
  for (PHObject* partner : mNamed) {
    if (Names(mInfos, mInfoCount, partner) || Names(mPreviousInfos, mPreviousCount, partner)) {
      mNamed[kept++] = partner;
      continue;
    }
    EraseOne(partner->mNamedBy, this);
  }
  mNamed.resize(kept);
}

void PHObject::UnlinkAll() {
  for (PHObject* partner : mNamed) EraseOne(partner->mNamedBy, this);
  for (PHObject* holder : mNamedBy) EraseOne(holder->mNamed, this);
  mNamed.clear();
  mNamedBy.clear();
}

void PHObject::SetTypeName(BLString name) {
  mTypeName = name;
  // The id comes from the world, so a name set outside one gets id 0.
  mTypeId = mWorld != nullptr ? mWorld->GetNameId(mTypeName) : 0;
}

void PHObject::SetMeshMatrix(const VisMatrix3x3_cl& rotation, const VisVector_cl& translation) {
  for (int r = 0; r < 3; ++r) {
    // The rotation is stored transposed, with the translation in elements 12 to 14: element 2, for
    // example, holds rotation(2, 0).
    for (int c = 0; c < 3; ++c) mMeshMatrix[r * 4 + c] = rotation(c, r);
    mMeshMatrix[r * 4 + 3] = 0.0f;
  }
  mMeshMatrix[12] = translation.x;
  mMeshMatrix[13] = translation.y;
  mMeshMatrix[14] = translation.z;
  mMeshMatrix[15] = 1.0f;
  mMeshMatrixValid = true;
}

void PHObject::RefileInGrid() {
  if (mWorld != nullptr) mWorld->ObjectMoved(this);
}

// Returns the record's index, or -1 for a static object, which keeps no records. If either
// non-null partner is already recorded, that record's index is returned and the record stays
// unchanged, its mesh included.
int PHObject::AddCollisionInfo(PHObject* collisionPartner, PHObject* physicsPartner, PHCollisionMesh* mesh) {
  if (mStatic) return -1;
  for (int i = 0; i < mInfoCount; ++i) {
    const PHCollisionInfo& info = mInfos[static_cast<size_t>(i)];
    if ((collisionPartner != nullptr && info.collisionPartner == collisionPartner) ||
        (physicsPartner != nullptr && info.physicsPartner == physicsPartner))
      return i;
  }
  if (mInfoCount >= static_cast<int>(mInfos.size())) {
    mInfos.emplace_back();
    // Both lists grow together, so the previous one is never shorter than the current one;
    // KeepTouchedCollisionInfos relies on that.
    mPreviousInfos.emplace_back();
  }
  // Taken after the growth, which may move the records in memory.
  PHCollisionInfo& info = mInfos[static_cast<size_t>(mInfoCount)];
  info.collisionPartner = collisionPartner;
  info.physicsPartner = physicsPartner;
  info.mesh = mesh;
  // The slot may hold an older record, so its marks are reset.
  info.touched = false;
  info.flag = false;
  if (mWorld != nullptr) {
    LinkPartner(collisionPartner);
    LinkPartner(physicsPartner);
  }
  return mInfoCount++;
}

bool PHObject::HasContacts() const {
  // The two functions below copy only touched records into this list, so the count is enough.
  if (mPreviousCount > 0) return true;
  for (int i = 0; i < mInfoCount; ++i)
    if (mInfos[static_cast<size_t>(i)].touched) return true;
  return false;
}

// Replaces the previous records with the touched current ones. The current list and its count are
// left alone.
void PHObject::KeepTouchedCollisionInfos() {
  mPreviousCount = 0;
  for (int i = 0; i < mInfoCount; ++i) {
    const PHCollisionInfo& info = mInfos[static_cast<size_t>(i)];
    if (!info.touched || (info.collisionPartner == nullptr && info.physicsPartner == nullptr)) continue;
    // Needs no size check: at most one record is written per current record, and this list has at
    // least as many slots.
    PHCollisionInfo& kept = mPreviousInfos[static_cast<size_t>(mPreviousCount++)];
    kept = info;
    kept.flag = false;
  }
}

// Adds to the previous records instead of replacing them, and skips partners that are already
// there.
void PHObject::AddTouchedToPreviousCollisionInfos() {
  for (int i = 0; i < mInfoCount; ++i) {
    const PHCollisionInfo& info = mInfos[static_cast<size_t>(i)];
    if (!info.touched || (info.collisionPartner == nullptr && info.physicsPartner == nullptr)) continue;
    if (FindIn(mPreviousInfos, mPreviousCount, info) >= 0) continue;
    // Here the list can outgrow the current one: 4 kept records in 5 slots plus 3 new ones need 7
    // slots.
    if (mPreviousCount >= static_cast<int>(mPreviousInfos.size())) mPreviousInfos.emplace_back();
    PHCollisionInfo& kept = mPreviousInfos[static_cast<size_t>(mPreviousCount++)];
    kept = info;
    kept.flag = false;
  }
}

int PHObject::FindIn(const std::vector<PHCollisionInfo>& list, int count, const PHCollisionInfo& info) {
  for (int i = 0; i < count; ++i) {
    const PHCollisionInfo& entry = list[static_cast<size_t>(i)];
    // One matching partner is enough. Null partners are left out, or two records without a physics
    // partner would count as the same.
    if ((info.collisionPartner != nullptr && entry.collisionPartner == info.collisionPartner) ||
        (info.physicsPartner != nullptr && entry.physicsPartner == info.physicsPartner))
      return i;
  }
  return -1;
}

bool PHObject::FindCollisionInfo(const PHCollisionInfo& info) const {
  const int i = FindIn(mInfos, mInfoCount, info);
  // Being listed is not enough; the matching record must also be touched.
  return i >= 0 && mInfos[static_cast<size_t>(i)].touched;
}

bool PHObject::FindPreviousCollisionInfo(const PHCollisionInfo& info) const {
  const int i = FindIn(mPreviousInfos, mPreviousCount, info);
  return i >= 0 && mPreviousInfos[static_cast<size_t>(i)].touched;
}

// Takes at most one record out of each list. The links stay until a prune or UnlinkAll.
void PHObject::RemoveCollisionInfos(const PHObject* object) {
  auto removeFirst = [object](std::vector<PHCollisionInfo>& list, int& count) {
    for (int i = 0; i < count; ++i) {
      if (list[static_cast<size_t>(i)].collisionPartner != object && list[static_cast<size_t>(i)].physicsPartner != object)
        continue;
      // Shifting keeps the order, but records behind the gap move down by one, so indices handed
      // out by AddCollisionInfo change.
      for (int j = i; j + 1 < count; ++j) list[static_cast<size_t>(j)] = list[static_cast<size_t>(j + 1)];
      --count;
      return;
    }
  };
  removeFirst(mInfos, mInfoCount);
  removeFirst(mPreviousInfos, mPreviousCount);
}

// Beyond the radius the force is zero. With strength 100, radius 10, distance 5 and minimum factor
// 0.5, q is 0.5: falloff 1 gives 100 * 0.5 * 0.75 = 37.5, falloff 2 gives 18.75, and other values
// give the full 100. Falloffs 1 and 2 reach zero at the radius whatever the minimum factor.
VisVector_cl PHObject::ComputeExplosionForce(const VisVector_cl& centre, const VisVector_cl& position, float radius,
                                       float strength, int falloff, float minimumFactor,
                                       const VisVector_cl* direction) {
  const VisVector_cl offset = position - centre;
  const float distance = offset.GetLength();
  if (distance > radius) return VisVector_cl();
  const float q = distance / radius;
  float s = strength;
  if (falloff == 1)
    s = strength * (1.0f - q) * (1.0f - q * (1.0f - minimumFactor));
  else if (falloff == 2)
    s = strength * (1.0f - q) * (1.0f - q) * (1.0f - q * (1.0f - minimumFactor));
  // A given direction is used as it is, so its length scales the force; otherwise the force points
  // away from the centre.
  const VisVector_cl d = direction != nullptr ? *direction : offset.GetNormalized();
  return d * s;
}
