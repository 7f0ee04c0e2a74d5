#pragma once
// The area of a virtual object: its ground polygon with a height range,
// carrying the terrain's speed factors (water, closed areas, slow ground).
#include "router/areacellflags.h"
#include "router/ecollisionobject.h"

class ECollisionVObject : public ECollisionObject {
 public:
  // From the virtual object's polygon and height; a water area reaches 300
  // higher. The outline runs counter-clockwise.
  explicit ECollisionVObject(EActor* virtualObject);
  // For reading.
  ECollisionVObject();
  ~ECollisionVObject() override;

  bool SerializeTo(Archive& archive) const override;
  bool SerializeFrom(Archive& archive) override;
  // Inside the outline in x-y and between the lowest and the highest z.
  bool ContainsPoint(const VisVector_cl& point) override { return Holds(point); }
  // The same without the virtual call.
  bool Holds(const VisVector_cl& point) const {
    if (!(mMin.z <= point.z && point.z <= mMax.z)) return false;
    const uint8_t cell = mCellFlags.At(point.x, point.y);
    if (cell != AreaCellFlags::kBorder) return cell == AreaCellFlags::kInside;
    return mOutline.IsInside(point);
  }
  ECollisionVObject* AsArea() override { return this; }
  // Filled by the obstacle grid when the area is first filed.
  AreaCellFlags& GetCellFlags() { return mCellFlags; }
  const AreaCellFlags& GetCellFlags() const { return mCellFlags; }
  VisVector_cl GetMin() override { return mMin; }
  VisVector_cl GetMax() override { return mMax; }
  void DebugDraw() override;

 private:
  VisVector_cl mMin;
  VisVector_cl mMax;
  AreaCellFlags mCellFlags;
};
