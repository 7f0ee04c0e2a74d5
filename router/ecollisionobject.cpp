/*
 * Gives a collision shape its identity, its owner's lasting facts, a kind and sixteen speed
 * factors, and answers the outline, merging and saving questions derived shapes share. A new shape
 * caches the owner facts first; the factors, the water mark and the kind are then worked out from
 * them. Reading from an archive takes kind and factors as saved, and looks up only the owner and
 * its facts again. The static id counter is shared by all shapes and advances both on construction
 * and on reading.
 */
#include "router/ecollisionobject.h"

#include <cstring>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/ecollisionbox.h"
#include "router/routerconstants.h"
#include "router/routergeometry.h"
#include "router/routerworld.h"

int32_t ECollisionObject::sIdCounter = 0;

namespace {

bool IsObjectKind(int type) {
  return type == RouterWorld::kActorObject || type == RouterWorld::kActorHouse || type == RouterWorld::kActorVehicle ||
         type == RouterWorld::kActorPerson;
}

// One of these bits on the owner is enough to keep its box out of a merge.
constexpr uint32_t kUnmergeableFlags =
    RouterWorld::kFlagPersonEnclosed | RouterWorld::kFlagUsable | RouterWorld::kFlagBulldozable |
    RouterWorld::kFlagTransportable | RouterWorld::kFlagPullable | RouterWorld::kFlagCutable |
    RouterWorld::kFlagRecoverable | RouterWorld::kFlagFlotsam | RouterWorld::kFlagCarryableByBulldozer;

}  // namespace

// The increment comes before the use, so with the counter at 0 the first shape gets id 1, and 0
// stays the id of a shape not yet read. CacheOwnerFacts must run first: RefreshTerrain ends in
// UpdateWaterArea, which needs mOwnerType, and UpdateKind needs the type and the object.
ECollisionObject::ECollisionObject(EActor* owner, bool detached)
    : mId(++sIdCounter), mDetached(detached), mOwner(owner) {
  CacheOwnerFacts();
  RefreshTerrain(owner);
  UpdateKind();
}

ECollisionObject::ECollisionObject() = default;

ECollisionObject::~ECollisionObject() = default;

void ECollisionObject::CacheOwnerFacts() {
  RouterWorld& world = GetRouterWorld();
  mOwnerType = mOwner != nullptr ? world.GetActorType(mOwner) : 0;
  mOwnerObject = mOwner != nullptr ? world.ObjectOf(mOwner) : nullptr;
  mOwnerSpecialKind = mOwnerObject != nullptr ? world.GetSpecialKind(mOwnerObject) : RouterWorld::kSpecialNone;
  mOwnerVehicleType =
      mOwnerObject != nullptr && mOwnerType == RouterWorld::kActorVehicle ? world.GetVehicleType(mOwnerObject) : -1;
}

// Derived from mOwnerType and mFactors, so it must run again after either changes. A car factor of
// 0 with a boat factor of 0.5 on a virtual object gives true; a car factor of 0.1 gives false
// whatever the others are.
void ECollisionObject::UpdateWaterArea() {
  mWaterArea = mOwnerType == RouterWorld::kActorVirtualObject && !(mFactors[router::TERRAIN_CAR] > 0.0f) &&
               (mFactors[router::TERRAIN_BOAT] > 0.0f || mFactors[router::TERRAIN_SHIP] > 0.0f ||
                mFactors[router::TERRAIN_DIVER] > 0.0f);
}

// The water mark is worked out from this shape's own owner type, not copied, so the owner facts
// must already be set.
void ECollisionObject::CopyFactorsFrom(const ECollisionObject& other) {
  std::memcpy(mFactors, other.mFactors, sizeof mFactors);
  mTerrainName = other.mTerrainName;
  UpdateWaterArea();
}

void ECollisionObject::RefreshTerrain(EActor* owner) {
  // Cleared first, so a detached shape, an owner of another type or a missing terrain record ends
  // with zeros and not with old factors.
  for (float& f : mFactors) f = 0.0f;
  mTerrainName = "";
  if (owner != nullptr && !mDetached) {
    RouterWorld& world = GetRouterWorld();
    const int type = world.GetActorType(owner);
    if (IsObjectKind(type) || type == RouterWorld::kActorOpenHouse || type == RouterWorld::kActorVirtualObject) {
      RouterTerrain terrain;
      if (world.GetTerrainRecord(owner, terrain)) {
        std::memcpy(mFactors, terrain.factors, sizeof mFactors);
        mTerrainName = terrain.name;
      }
    }
  }
  UpdateWaterArea();
}

void ECollisionObject::UpdateKind() {
  if (mOwner == nullptr || mDetached) {
    mKind = kStatic;
    return;
  }
  if (mOwnerType == RouterWorld::kActorVehicle || mOwnerType == RouterWorld::kActorPerson) {
    mKind = mOwnerObject != nullptr && GetRouterWorld().IsMoving(mOwnerObject) ? kMoving : kStanding;
  } else if (mOwnerType == RouterWorld::kActorVirtualObject) {
    mKind = kArea;
  } else {
    mKind = kStatic;
  }
}

bool ECollisionObject::ContainsPoint(const VisVector_cl&) { return false; }

float ECollisionObject::GetSpeedFactor(EGenericObject* object) const {
  if (object == nullptr) return 0.0f;
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  if (actor == nullptr || !IsObjectKind(world.GetActorType(actor))) return 0.0f;
  return GetFactor(world.GetTerrain(object));
}

bool ECollisionObject::HasSameSpeedFactors(const ECollisionObject& other) const {
  for (int i = 0; i < 16; ++i)
    if (mFactors[i] != other.mFactors[i]) return false;
  return true;
}

// Testing corners is enough for a convex shape, since a box lies inside it when all its corners
// do. With the base ContainsPoint the answer is false at the first corner.
bool ECollisionObject::ContainsShape(ECollisionBox& box) {
  for (int i = 0; i < 8; ++i)
    if (!ContainsPoint(box.GetBox().GetCorner(i))) return false;
  return true;
}

float ECollisionObject::GetOutlineDistance(const VisVector_cl& point) { return GetOutline().GetDistance(point); }

float ECollisionObject::GetSegmentDistance(const VisVector_cl& a, const VisVector_cl& b) {
  // Fetched through the virtual call, not from mOutline, so that a dirty box outline is rebuilt
  // before it is measured.
  const ConvexPolygon& outline = GetOutline();
  const int n = outline.GetCornerCount();
  if (n == 0) return 1e30f;
  if (outline.IsInside(a) || outline.IsInside(b)) return 0.0f;
  float best = 1e30f;
  for (int i = 0; i < n; ++i) {
    // The modulo closes the polygon: with four corners, the last edge runs from corner 3 back to
    // corner 0.
    const float d = SegmentDistanceXY(a, b, outline.GetCorner(i), outline.GetCorner((i + 1) % n));
    if (d < best) best = d;
  }
  return best;
}

bool ECollisionObject::IsMergeable() {
  // The null test must stay ahead of the world queries below, which all take the owner's object.
  if (mKind != kStatic || mOwnerObject == nullptr) return false;
  if (mOwnerType != RouterWorld::kActorObject && mOwnerType != RouterWorld::kActorHouse) return false;
  RouterWorld& world = GetRouterWorld();
  EGenericObject* o = mOwnerObject;
  if ((world.GetObjectFlags(o) & kUnmergeableFlags) != 0) return false;
  if ((world.GetPrototypeFlags(o) & 0x4000) != 0) return false;
  if (world.IsCommandable(o)) return false;
  // An owner with fire children passes only if its terrain records are the same.
  if (world.HasFireChilds(o) && !world.HasSameTerrainRecords(o)) return false;
  if (world.GetOpenHouseId(o) != -1) return false;
  if (mOwnerSpecialKind != RouterWorld::kSpecialNone) return false;
  return world.GetName(mOwner) == u"unnamed";
}

// The order and types written here must match SerializeFrom. The terrain name is not saved.
bool ECollisionObject::SerializeTo(Archive& archive) const {
  archive.Write(static_cast<int>(mId));
  archive.Write(mKind);
  archive.Write(mOwner != nullptr ? GetRouterWorld().GetId(mOwner) : -1);
  mOutline.SerializeTo(archive);
  for (float f : mFactors) archive.Write(f);
  archive.Write(mDetached);
  return true;
}

bool ECollisionObject::SerializeFrom(Archive& archive) {
  int id = 0, kind = 0, ownerId = -1;
  if (archive.Read(id) == 0 || archive.Read(kind) == 0 || archive.Read(ownerId) == 0) return false;
  if (id <= 0 || id > kMaxShapeId) {
    LogPrintf("?ECollisionObject::SerializeFrom: shape id %d out of range", id);
    return false;
  }
  if (kind != kStatic && kind != kStanding && kind != kMoving && kind != kArea) {
    LogPrintf("?ECollisionObject::SerializeFrom: shape kind %d unknown", kind);
    return false;
  }
  if (!mOutline.SerializeFrom(archive)) {
    LogPrintf("ECollisionObject::SerializeFrom failed");
    return false;
  }
  // Read into locals, so that a short archive leaves id, kind, factors and owner as they were.
  float factors[16];
  for (float& f : factors)
    if (archive.Read(f) == 0) return false;
  bool detached = false;
  if (archive.Read(detached) == 0) return false;
  mId = id;
  // Keeps later ids unique: with the counter at 10, reading id 25 raises it to 25 and the next new
  // shape gets 26, while reading id 7 changes nothing.
  if (id > sIdCounter) sIdCounter = id;
  mKind = kind;
  std::memcpy(mFactors, factors, sizeof mFactors);
  mDetached = detached;
  mOwner = ownerId != -1 ? GetRouterWorld().GetActor(ownerId) : nullptr;
  mTerrainName = "";
  // Needs the owner just looked up, and must precede UpdateWaterArea, which reads the owner type
  // and the factors.
  CacheOwnerFacts();
  UpdateWaterArea();
  return true;
}
