#pragma once
// UIPreviewable: what a model preview needs of the object it shows. The world's objects, persons
// and vehicles give adapters that act on their engine entity.
class VisBoundingBox_cl;
class VisMatrix3x3_cl;
class VisVector_cl;

class UIPreviewable {
 public:
  virtual ~UIPreviewable() = default;
  virtual void SetRotation(const VisMatrix3x3_cl& rotation) = 0;
  virtual void SetPosition(const VisVector_cl& position) = 0;
  virtual void SetVisibleBitmask(unsigned int mask) = 0;
  // Minimum and maximum corner in world units.
  virtual void GetBoundingBox(VisBoundingBox_cl& box) = 0;
};
