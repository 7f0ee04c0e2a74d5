#pragma once
// The main camera (Vision::Camera): the camera of the main render context.

#include "engine/math/vismatrix3x3.h"

class VisBaseEntity_cl;
class VisContextCamera_cl;

class VisCamera_cl {
 public:
  void AttachToEntity(VisBaseEntity_cl* entity, const VisVector_cl& offset = VisVector_cl(),
                      const VisMatrix3x3_cl* relativeRotation = nullptr);
  VisBaseEntity_cl* GetAttachedEntity() const;
  VisVector_cl GetPosition() const;
  VisMatrix3x3_cl GetRotationMatrix() const;
  void SetPosition(const VisVector_cl& pos);
  void SetRotationMatrix(const VisMatrix3x3_cl& rot);
  void SetOrientation(float heading, float pitch, float roll);
  // The context camera behind (null before Vision::Init).
  VisContextCamera_cl* GetMainCamera() const;
};
