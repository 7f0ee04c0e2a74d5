#pragma once
// The preview adapter of the interface tests and tools: a plain engine entity as the object a
// model preview shows.
#include "engine/core/vision.h"
#include "ui/uipreviewable.h"

class EntityPreviewable : public UIPreviewable {
 public:
  explicit EntityPreviewable(VisBaseEntity_cl* entity) : mEntity(entity) {}
  void SetRotation(const VisMatrix3x3_cl& rotation) override { mEntity->SetRotationMatrix(rotation); }
  void SetPosition(const VisVector_cl& position) override { mEntity->SetPosition(position); }
  void SetVisibleBitmask(unsigned int mask) override { mEntity->SetVisibleBitmask(mask); }
  void GetBoundingBox(VisBoundingBox_cl& box) override { mEntity->GetCurrentVisBoundingBox(box); }
  VisBaseEntity_cl* Entity() const { return mEntity; }

 private:
  VisBaseEntity_cl* mEntity;
};
