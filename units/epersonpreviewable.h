#pragma once
// EPersonPreviewable: what a user-interface model preview needs of a person:
// placing and turning it (its equipment held again, out of the scene grid),
// showing or hiding it with what it carries, and its bounding box.
#include "ui/uipreviewable.h"

class EPerson;

class EPersonPreviewable : public UIPreviewable {
 public:
  explicit EPersonPreviewable(EPerson* person) : mPerson(person) {}
  ~EPersonPreviewable() override = default;

  void SetRotation(const VisMatrix3x3_cl& rotation) override;
  void SetPosition(const VisVector_cl& position) override;
  void SetVisibleBitmask(unsigned int mask) override;
  void GetBoundingBox(VisBoundingBox_cl& box) override;

 private:
  EPerson* mPerson;  // not owned
};
