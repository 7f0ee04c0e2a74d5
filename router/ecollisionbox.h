#pragma once
// An oriented collision box of a world object. It keeps its offset and
// rotation relative to the owner, so that it follows the owner when the route
// finder places it again; its ground outline (the x-y hull of its corners) is
// rebuilt on demand.
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/vismatrix3x3.h"
#include "router/ecollisionobject.h"
#include "world/geometry/orientedbox.h"

class ECollisionBox : public ECollisionObject {
 public:
  // What a saved game keeps of a box: it stays as placed until its owner
  // moves, so a box made anew at a load may differ (an owner whose model
  // changed since it was registered).
  struct Geometry {
    VisVector_cl centre;
    VisMatrix3x3_cl rotation;
    VisVector_cl extents;
    VisVector_cl localOffset;
    VisMatrix3x3_cl localRotation;
    uint32_t placementStamp = 0;
  };

  ECollisionBox(const VisVector_cl& extents, const VisVector_cl& centre, const VisMatrix3x3_cl& rotation,
                const VisVector_cl& localOffset, const VisMatrix3x3_cl& localRotation, EActor* owner, bool detached);
  // For reading: default box, zero offset and local rotation, outline dirty.
  ECollisionBox();
  ECollisionBox(const ECollisionBox&) = default;
  ECollisionBox& operator=(const ECollisionBox&) = default;
  ~ECollisionBox() override;

  bool SerializeTo(Archive& archive) const override;
  bool SerializeFrom(Archive& archive) override;
  ConvexPolygon& GetOutline() override;
  bool ContainsPoint(const VisVector_cl& point) override;
  VisVector_cl GetMin() override;
  VisVector_cl GetMax() override;
  uint32_t GetPlacementStamp() const override { return mPlacementStamp; }
  void DebugDraw() override;
  ECollisionBox* AsBox() override { return this; }

  // Takes the box of another shape for a trial (id, owner, kind, factors,
  // box, offsets, test mode) without its outline, which becomes dirty; the
  // storage of this box is reused.
  void CopyForTest(const ECollisionBox& other);

  // Places the box for its owner: a person's box keeps its axes (centre =
  // position + axes x offset), any other box turns with the owner.
  void SetPlacement(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool setDirty);
  // SetPlacement (the outline made again) of a copy for a query, which is
  // neither saved nor asked for its stamp: the stamp stays the copied one.
  void PlaceForTest(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The same arithmetic straight into the centre and axes: the cached
  // corners, the stamp and the outline stay. For trial placements tested
  // with Intersects only.
  void PlaceQuick(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The same with IsUnturned() worked out once by the caller.
  void PlaceQuick(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool unturned);
  // The box sits unturned on its owner: its local rotation is the identity.
  bool IsUnturned() const;
  void SetLocalOffset(const VisVector_cl& offset, bool setDirty);
  void SetLocalRotation(const VisMatrix3x3_cl& localRotation, bool setDirty);
  void SetExtents(const VisVector_cl& extents, bool setDirty);
  void SetCentre(const VisVector_cl& centre);
  void SetRotation(const VisMatrix3x3_cl& rotation);
  void SetCentreByOffset(const VisVector_cl& position, bool setDirty);
  // The placement stamp only.
  void Touch();
  // The x-y hull of the eight corners at the centre's height.
  void RebuildOutline();
  Geometry GetGeometry() const;
  // Bit for bit the given geometry.
  bool HasGeometry(const Geometry& geometry) const;
  // Takes the geometry, the stamp included; the outline is made again.
  void SetGeometry(const Geometry& geometry);

  // Against a box: separating axes. Against an area, by the test mode:
  // 0 the box's corners, then its centre, in the area; 1 first the area's
  // corners in the box, then as 0; any other mode never.
  bool Intersects(ECollisionObject& other);

  // The merge of two boxes: its volume, half extents and footprint area
  // (written only when an axis is not horizontal).
  static float MeasureMerged(ECollisionBox& a, ECollisionBox& b, VisVector_cl& extents, float& footprint);
  // A new box (next id) that holds both, following a's owner.
  static ECollisionBox* CreateMerged(ECollisionBox& a, ECollisionBox& b);

  OrientedBox& GetBox() { return mBox; }
  const OrientedBox& GetBox() const { return mBox; }
  const VisVector_cl& GetLocalOffset() const { return mLocalOffset; }
  const VisMatrix3x3_cl& GetLocalRotation() const { return mLocalRotation; }
  bool IsOutlineDirty() const { return mOutlineDirty; }
  int GetAreaTestMode() const { return mAreaTestMode; }
  void SetAreaTestMode(int mode) { mAreaTestMode = mode; }

  // The owners a merged box stands for (empty for a box of one object).
  growarray<EGenericObject*>& GetMergedOwners() { return mMergedOwners; }

 private:
  // The centre and axes SetPlacement gives.
  void PlaceBox(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The merged box's axes (columns) of two boxes.
  static VisMatrix3x3_cl MergedAxes(ECollisionBox& a, ECollisionBox& b);
  // Per merged axis the least and greatest projection of the 16 corners.
  static void ProjectCorners(ECollisionBox& a, ECollisionBox& b, const VisMatrix3x3_cl& axes, float min[3],
                             float max[3]);
  void Stamp();
  void UpdateBounds();

  OrientedBox mBox;
  VisVector_cl mLocalOffset;
  VisMatrix3x3_cl mLocalRotation;
  uint32_t mPlacementStamp = 0;
  bool mOutlineDirty = true;
  int mAreaTestMode = 0;
  growarray<EGenericObject*> mMergedOwners;
};
