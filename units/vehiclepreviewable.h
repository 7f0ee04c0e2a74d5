#pragma once
// VehiclePreviewable: what a user-interface model preview needs of a vehicle:
// placing and turning it (its controller told, out of the scene grid), showing
// or hiding it with its doors, wheels, superstructures and children, and its
// bounding box. Making one marks the vehicle as moving.
#include "ui/uipreviewable.h"

class EVehicle;

class VehiclePreviewable : public UIPreviewable {
 public:
  explicit VehiclePreviewable(EVehicle* vehicle);
  ~VehiclePreviewable() override = default;

  void SetRotation(const VisMatrix3x3_cl& rotation) override;
  void SetPosition(const VisVector_cl& position) override;
  void SetVisibleBitmask(unsigned int mask) override;
  void GetBoundingBox(VisBoundingBox_cl& box) override;

 private:
  EVehicle* mVehicle;  // not owned
};
