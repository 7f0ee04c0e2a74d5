/*
 * Represents an obstacle as an oriented box that follows its owner through a local offset and
 * rotation, with a flat outline derived from it. The ordinary setters renew the placement stamp
 * and mark the outline dirty, and GetOutline rebuilds it when next asked. The test and quick
 * placements skip part of that bookkeeping. Two boxes can also be measured as one and then merged
 * into a new box that remembers the owners of both.
 */
#include "router/ecollisionbox.h"

#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/scene/visgame.h"
#include "router/ecollisionvobject.h"
#include "router/eroutefinder.h"
#include "router/routergeometry.h"
#include "router/routerworld.h"

namespace {

// A box that is itself a merger passes on its whole list, so repeated merging keeps a flat list of
// owners. A box without an owner object adds nothing.
void AddOwners(ECollisionBox& box, growarray<EGenericObject*>& owners) {
  growarray<EGenericObject*>& merged = box.GetMergedOwners();
  if (merged.GetCount() == 0) {
    if (box.GetOwnerObject() != nullptr) owners.Add(box.GetOwnerObject());
    return;
  }
  for (int i = 0; i < merged.GetCount(); ++i) owners.Add(merged[i]);
}

// The x-y parts of the four corners of each height, bit for bit as
// OrientedBox::GetCorner sums them: the products of each axis and extent
// made once, with their signs flipped (-a + b is -(a - b) exactly).
struct CornerParts {
  // Bit 0 of a corner's index picks the sign along the box's x axis, bit 1 along y and bit 2 along
  // z: corner 5 is +x, -y, +z, that is xy[1] + z.
  VisVector_cl xy[4];
  VisVector_cl z;
  VisVector_cl Corner(const VisVector_cl& centre, int i) const {
    return centre + ((i & 4) ? xy[i & 3] + z : xy[i & 3] - z);
  }
};

CornerParts PartsOf(const OrientedBox& box) {
  const float* m = box.mRotation.m;
  const VisVector_cl& e = box.mExtents;
  // The box's axes are the columns of the rotation, which is stored row by row.
  const VisVector_cl ax(m[0] * e.x, m[3] * e.x, m[6] * e.x);
  const VisVector_cl ay(m[1] * e.y, m[4] * e.y, m[7] * e.y);
  const VisVector_cl pp = ax + ay, pm = ax - ay;
  return CornerParts{{-pp, pm, -pm, pp}, VisVector_cl(m[2] * e.z, m[5] * e.z, m[8] * e.z)};
}

}  // namespace

ECollisionBox::ECollisionBox(const VisVector_cl& extents, const VisVector_cl& centre, const VisMatrix3x3_cl& rotation,
                             const VisVector_cl& localOffset, const VisMatrix3x3_cl& localRotation, EActor* owner,
                             bool detached)
    : ECollisionObject(owner, detached),
      mBox(extents, centre, rotation),
      mLocalOffset(localOffset),
      mLocalRotation(localRotation) {
  Stamp();
  RebuildOutline();
}

// The local rotation starts as zeros, not as the identity, so IsUnturned is false until a real one
// is set or loaded.
ECollisionBox::ECollisionBox() { mLocalRotation.SetZero(); }

ECollisionBox::~ECollisionBox() = default;

void ECollisionBox::Stamp() {
  RouterWorld& world = GetRouterWorld();
  // Without a game there is no step to read, and the stamp is 0.
  mPlacementStamp = world.HasGame() ? world.GetStepCounter() : 0;
}

void ECollisionBox::CopyForTest(const ECollisionBox& other) {
  mId = other.mId;
  mKind = other.mKind;
  mDetached = other.mDetached;
  mOwner = other.mOwner;
  mOwnerObject = other.mOwnerObject;
  mOwnerType = other.mOwnerType;
  mOwnerSpecialKind = other.mOwnerSpecialKind;
  mOwnerVehicleType = other.mOwnerVehicleType;
  std::memcpy(mFactors, other.mFactors, sizeof mFactors);
  mWaterArea = other.mWaterArea;
  mBox = other.mBox;
  mLocalOffset = other.mLocalOffset;
  mLocalRotation = other.mLocalRotation;
  mPlacementStamp = other.mPlacementStamp;
  mAreaTestMode = other.mAreaTestMode;
  // The outline is not copied; it is rebuilt from the copied box if somebody asks for it.
  mOutlineDirty = true;
}

ConvexPolygon& ECollisionBox::GetOutline() {
  if (mOutlineDirty) RebuildOutline();
  return mOutline;
}

bool ECollisionBox::ContainsPoint(const VisVector_cl& point) { return mBox.Contains(point) != 0; }

// The bounds of the eight corners, from the centre and the axes' reach along
// each world axis.
void ECollisionBox::UpdateBounds() {
  const float* r = mBox.mRotation.m;
  const VisVector_cl& e = mBox.mExtents;
  for (int i = 0; i < 3; ++i) {
    // With extents 2 and 1 and a turn of 45 degrees about z, the reach along x is 0.707 * 2 +
    // 0.707 * 1, about 2.12.
    const float reach = std::fabs(r[3 * i]) * e.x + std::fabs(r[3 * i + 1]) * e.y + std::fabs(r[3 * i + 2]) * e.z;
    mBox.mWorldBoxMin[i] = mBox.mCentre[i] - reach;
    mBox.mWorldBoxMax[i] = mBox.mCentre[i] + reach;
  }
  mBox.mWorldBoxValid = true;
}

VisVector_cl ECollisionBox::GetMin() {
  if (!mBox.mWorldBoxValid) UpdateBounds();
  return mBox.mWorldBoxMin;
}

VisVector_cl ECollisionBox::GetMax() {
  if (!mBox.mWorldBoxValid) UpdateBounds();
  return mBox.mWorldBoxMax;
}

// A person's box keeps its own axes and takes only the position, ignoring the rotation passed in.
// Other boxes turn with their owner: at (10,0,0) with offset (2,0,0), a quarter turn taking x to y
// puts the centre at (10,2,0).
void ECollisionBox::PlaceBox(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (mOwnerType == RouterWorld::kActorPerson) {
    mBox.SetCentre(position + mBox.mRotation * mLocalOffset);
  } else {
    const VisMatrix3x3_cl axes = rotation * mLocalRotation;
    mBox.SetCentreAndRotation(position + rotation * mLocalOffset, axes);
  }
}

void ECollisionBox::SetPlacement(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool setDirty) {
  PlaceBox(position, rotation);
  Stamp();
  // With setDirty false the outline goes on describing the earlier placement until something else
  // marks it.
  if (setDirty) mOutlineDirty = true;
}

// Leaves the placement stamp alone, unlike SetPlacement.
void ECollisionBox::PlaceForTest(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  PlaceBox(position, rotation);
  mOutlineDirty = true;
}

bool ECollisionBox::IsUnturned() const {
  const float* l = mLocalRotation.m;
  // Compared exactly, because PlaceQuick skips the product on this answer; a nearly unturned box
  // must still take the full product.
  return l[0] == 1.0f && l[4] == 1.0f && l[8] == 1.0f && l[1] == 0.0f && l[2] == 0.0f && l[3] == 0.0f && l[5] == 0.0f &&
         l[6] == 0.0f && l[7] == 0.0f;
}

void ECollisionBox::PlaceQuick(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  PlaceQuick(position, rotation, mOwnerType != RouterWorld::kActorPerson && IsUnturned());
}

// Writes centre and rotation straight into the box. Stamp, dirty mark and the valid flag of the
// world bounds are not touched here, so use it where only the box's own centre, rotation and
// extents are read afterwards. The caller may work out unturned once for many placements, but it
// must agree with IsUnturned; for a person it is not read.
void ECollisionBox::PlaceQuick(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool unturned) {
  if (mOwnerType == RouterWorld::kActorPerson) {
    mBox.mCentre = position + mBox.mRotation * mLocalOffset;
    return;
  }
  // Most boxes sit unturned on their owner: the product would give the
  // owner's rotation again.
  mBox.mRotation = unturned ? rotation : rotation * mLocalRotation;
  mBox.mCentre = position + rotation * mLocalOffset;
}

void ECollisionBox::SetLocalOffset(const VisVector_cl& offset, bool setDirty) {
  // Moves the centre by the change of offset turned into world axes, so it needs the old
  // mLocalOffset and must come before the assignment. Going from (1,0,0) to (3,0,0) moves the box
  // 2 along its own x axis.
  mBox.SetCentre(mBox.mCentre + mBox.mRotation * (offset - mLocalOffset));
  mLocalOffset = offset;
  Stamp();
  if (setDirty) mOutlineDirty = true;
}

void ECollisionBox::SetLocalRotation(const VisMatrix3x3_cl& localRotation, bool setDirty) {
  // The box's rotation is owner times local, and the transpose undoes a rotation, so this recovers
  // the owner's part. It has to be done while the old local rotation is still there.
  const VisMatrix3x3_cl owner = mBox.mRotation * mLocalRotation.GetTransposed();
  mLocalRotation = localRotation;
  mBox.SetRotation(owner * localRotation);
  Stamp();
  if (setDirty) mOutlineDirty = true;
}

void ECollisionBox::SetExtents(const VisVector_cl& extents, bool setDirty) {
  Stamp();
  mBox.SetExtents(extents);
  if (setDirty) mOutlineDirty = true;
}

// Moves only the box; the local offset stays, so the next SetPlacement puts the centre back where
// the owner and offset say.
void ECollisionBox::SetCentre(const VisVector_cl& centre) {
  Stamp();
  mBox.SetCentre(centre);
  mOutlineDirty = true;
}

void ECollisionBox::SetRotation(const VisMatrix3x3_cl& rotation) {
  Stamp();
  mBox.SetRotation(rotation);
  mOutlineDirty = true;
}

void ECollisionBox::SetCentreByOffset(const VisVector_cl& position, bool setDirty) {
  // Uses the box's present rotation for every type of owner, as PlaceBox does for persons only.
  mBox.SetCentre(position + mBox.mRotation * mLocalOffset);
  Stamp();
  if (setDirty) mOutlineDirty = true;
}

void ECollisionBox::Touch() { Stamp(); }

ECollisionBox::Geometry ECollisionBox::GetGeometry() const {
  Geometry g;
  g.centre = mBox.mCentre;
  g.rotation = mBox.mRotation;
  g.extents = mBox.mExtents;
  g.localOffset = mLocalOffset;
  g.localRotation = mLocalRotation;
  g.placementStamp = mPlacementStamp;
  return g;
}

bool ECollisionBox::HasGeometry(const Geometry& g) const {
  const Geometry own = GetGeometry();
  // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals the same NaN.
  // Equal means nothing at all has changed.
  auto same = [](const float* a, const float* b, size_t n) { return std::memcmp(a, b, n * sizeof(float)) == 0; };
  auto sameVector = [&](const VisVector_cl& a, const VisVector_cl& b) {
    const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
    return same(fa, fb, 3);
  };
  return own.placementStamp == g.placementStamp && sameVector(own.centre, g.centre) &&
         same(own.rotation.m, g.rotation.m, 9) && sameVector(own.extents, g.extents) &&
         sameVector(own.localOffset, g.localOffset) && same(own.localRotation.m, g.localRotation.m, 9);
}

void ECollisionBox::SetGeometry(const Geometry& g) {
  mBox.SetExtents(g.extents);
  mBox.SetCentreAndRotation(g.centre, g.rotation);
  mLocalOffset = g.localOffset;
  mLocalRotation = g.localRotation;
  // The saved stamp is put back instead of a new one, so that HasGeometry can recognise the
  // restored state.
  mPlacementStamp = g.placementStamp;
  RebuildOutline();
}

void ECollisionBox::RebuildOutline() {
  VisVector_cl corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = mBox.GetCorner(i);
    // All corners are brought to the centre's height, giving a level outline. An upright box's
    // eight corners fall on four points in x-y, while a tilted one can give a hull of more
    // corners.
    corners[i].z = mBox.mCentre.z;
  }
  VisVector_cl hull[8];
  const int n = ConvexHullXY(corners, 8, hull);
  mOutline.SetCorners(hull, n);
  mOutlineDirty = false;
}

bool ECollisionBox::Intersects(ECollisionObject& other) {
  // Two boxes are tested exactly, whatever mAreaTestMode says.
  if (ECollisionBox* box = other.AsBox()) return mBox.Intersects(box->mBox);
  // Mode 1 first looks for the other's outline corners inside this box and then goes on to the
  // test of mode 0, this box's points inside the other. Any other mode meets nothing but boxes.
  if (mAreaTestMode == 1) {
    const ConvexPolygon& outline = other.GetOutline();
    for (int i = 0; i < outline.GetCornerCount(); ++i)
      if (mBox.Contains(outline.GetCorner(i))) return true;
  } else if (mAreaTestMode != 0) {
    return false;
  }
  ECollisionVObject* area = other.AsArea();
  if (area == nullptr) {
    for (int i = 0; i < 8; ++i)
      if (other.ContainsPoint(mBox.GetCorner(i))) return true;
    // The centre catches a shape that lies around the middle of the box without reaching a corner.
    return other.ContainsPoint(mBox.mCentre);
  }
  const CornerParts parts = PartsOf(mBox);
  for (int i = 0; i < 8; ++i)
    if (area->Holds(parts.Corner(mBox.mCentre, i))) return true;
  return area->Holds(mBox.mCentre);
}

// Chooses the axes for a box round both a and b from the longest axis of each. MeasureMerged and
// CreateMerged both call it, so the measured size is that of the box later created.
VisMatrix3x3_cl ECollisionBox::MergedAxes(ECollisionBox& a, ECollisionBox& b) {
  auto longAxis = [](const OrientedBox& box) {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (box.mExtents[i] > box.mExtents[axis]) axis = i;
    return box.mRotation.GetColumn(axis) * (2.0f * box.mExtents[axis]);
  };
  const VisVector_cl va = longAxis(a.mBox);
  const VisVector_cl vb = longAxis(b.mBox);
  const float la = va.GetLength(), lb = vb.GetLength();
  // Nearly parallel long axes, within about a quarter of a degree and in either direction, would
  // give a cross product too short to rely on. The box with the longer axis lends its whole
  // rotation instead.
  if (std::fabs(va.GetNormalized().Dot(vb.GetNormalized())) > 0.99999f)
    return la > lb ? a.mBox.mRotation : b.mBox.mRotation;
  const VisVector_cl u = (la >= lb ? va : vb).GetNormalized();
  // Perpendicular to both long axes. For long axes along x and y this is the vertical, so up can
  // end up in column 1 rather than column 2.
  const VisVector_cl w = va.Cross(vb).GetNormalized();
  VisMatrix3x3_cl axes;
  axes.SetColumn(0, u);
  axes.SetColumn(1, w);
  axes.SetColumn(2, u.Cross(w));
  return axes;
}

void ECollisionBox::ProjectCorners(ECollisionBox& a, ECollisionBox& b, const VisMatrix3x3_cl& axes, float min[3],
                                   float max[3]) {
  for (int k = 0; k < 3; ++k) {
    const VisVector_cl axis = axes.GetColumn(k);
    for (int i = 0; i < 16; ++i) {
      const VisVector_cl corner = i < 8 ? a.mBox.GetCorner(i) : b.mBox.GetCorner(i - 8);
      const float p = corner.Dot(axis);
      // The first corner seeds both ends, so the caller need not set min and max beforehand.
      if (i == 0 || p < min[k]) min[k] = p;
      if (i == 0 || p > max[k]) max[k] = p;
    }
  }
}

// Returns the volume of the merged box and sets its half sizes and ground area without creating
// anything.
float ECollisionBox::MeasureMerged(ECollisionBox& a, ECollisionBox& b, VisVector_cl& extents, float& footprint) {
  const VisMatrix3x3_cl axes = MergedAxes(a, b);
  float min[3], max[3];
  ProjectCorners(a, b, axes, min, max);
  extents.Set((max[0] - min[0]) * 0.5f, (max[1] - min[1]) * 0.5f, (max[2] - min[2]) * 0.5f);
  int vertical = -1;
  float best = 0.0f;
  for (int k = 0; k < 3; ++k) {
    // Entry 6 + k is the z part of axis k; the axis with the largest one counts as vertical.
    const float z = std::fabs(axes.m[6 + k]);
    if (z > best) {
      best = z;
      vertical = k;
    }
  }
  // The area spanned by the other two axes: extents (4,1,3) with axis 1 vertical give 4 * 3 * 4 =
  // 48. With no z part in any axis, footprint stays as the caller passed it.
  if (vertical >= 0) footprint = 4.0f * extents[(vertical + 1) % 3] * extents[(vertical + 2) % 3];
  return 8.0f * extents.x * extents.y * extents.z;
}

ECollisionBox* ECollisionBox::CreateMerged(ECollisionBox& a, ECollisionBox& b) {
  const VisMatrix3x3_cl axes = MergedAxes(a, b);
  float min[3], max[3];
  ProjectCorners(a, b, axes, min, max);
  const VisVector_cl extents((max[0] - min[0]) * 0.5f, (max[1] - min[1]) * 0.5f, (max[2] - min[2]) * 0.5f);
  VisVector_cl centre;
  // The middle of the range on each axis, turned back into world coordinates.
  for (int k = 0; k < 3; ++k) centre += axes.GetColumn(k) * ((min[k] + max[k]) * 0.5f);
  RouterWorld& world = GetRouterWorld();
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  if (a.mOwnerObject != nullptr) {
    position = world.GetPosition(a.mOwnerObject);
    rotation = world.GetRotation(a.mOwnerObject);
  }
  // Undoes the rotation of a's owner, so the merged box is stored relative to that owner and later
  // placements carry it along.
  const VisMatrix3x3_cl back = rotation.GetTransposed();
  // Allocated with new and handed to the caller; a and b are left as they are. Owner and factors
  // come from a, so the order of the arguments matters.
  auto* merged = new ECollisionBox(extents, centre, axes, back * (centre - position), back * axes, a.mOwner, false);
  merged->CopyFactorsFrom(a);
  merged->UpdateKind();
  AddOwners(a, merged->mMergedOwners);
  AddOwners(b, merged->mMergedOwners);
  return merged;
}

void ECollisionBox::DebugDraw() {
  const int level = mKind == kStatic ? 255 : 128;
  bool inHouse = false;
  if (mOwnerType != RouterWorld::kActorVirtualObject)
    if (ERouteFinder* router = ERouteFinder::GetInstance()) inHouse = router->FindOpenHouseAt(mBox.mCentre) != nullptr;
  if (inHouse)
    mBox.Draw(0, 0, level);
  else
    mBox.Draw(level, level, level);
  // Draws the stored outline without rebuilding it: red marks one that is out of date, yellow a
  // current one.
  const VColorRef edge = mOutlineDirty ? VColorRef(255, 0, 0, 255) : VColorRef(255, 255, 0, 255);
  const int n = mOutline.GetCornerCount();
  for (int i = 0; i < n; ++i) Vision::Game.DrawSingleLine(mOutline.GetCorner(i), mOutline.GetCorner((i + 1) % n), edge);
  if (!mTerrainName.IsEmpty()) Vision::Game.DrawMessage3D(mTerrainName.c_str(), mBox.mCentre);
}

bool ECollisionBox::SerializeTo(Archive& archive) const {
  ECollisionObject::SerializeTo(archive);
  // Writes from a copy, which leaves the member itself untouched in this const method.
  OrientedBox box = mBox;
  box.SerializeTo(archive);
  // SerializeFrom reads these values in the same order and types, so the two must change together.
  archive.Write(mLocalOffset);
  archive.Write(mLocalRotation);
  archive.Write(static_cast<unsigned int>(mPlacementStamp));
  archive.Write(mOutlineDirty);
  archive.Write(mAreaTestMode);
  return true;
}

bool ECollisionBox::SerializeFrom(Archive& archive) {
  if (!ECollisionObject::SerializeFrom(archive)) {
    LogPrintf("ECollisionBox::SerializeFrom failed 1");
    return false;
  }
  if (!mBox.SerializeFrom(archive)) {
    LogPrintf("ECollisionBox::SerializeFrom failed 2");
    return false;
  }
  // Stamp, dirty mark and mode go through locals and are set only once everything has been read.
  // The box and the local offset and rotation are read in place, so after a failure the object may
  // be partly overwritten.
  unsigned int stamp = 0;
  bool dirty = false;
  int mode = 0;
  if (archive.Read(mLocalOffset) == 0 || archive.Read(mLocalRotation) == 0 || archive.Read(stamp) == 0 ||
      archive.Read(dirty) == 0 || archive.Read(mode) == 0) {
    LogPrintf("ECollisionBox::SerializeFrom failed 3");
    return false;
  }
  mPlacementStamp = stamp;
  mAreaTestMode = mode;
  // The outline as saved: a dirty one is rebuilt when next asked for, from the box as it stands then.
  mOutlineDirty = dirty;
  return true;
}
