#pragma once
// The camera of a render context: a position and rotation of its own, or those of the entity
// it is attached to (plus an offset in the entity's frame).

#include "engine/math/vismatrix3x3.h"
#include "engine/core/vrefcounter.h"

class VisBaseEntity_cl;

class VisContextCamera_cl : public VRefCounter {
 public:
  VisContextCamera_cl();
  ~VisContextCamera_cl() override;

  // Null detaches; the camera then keeps the last position and rotation.
  void AttachToEntity(VisBaseEntity_cl* entity, const VisVector_cl& offset = VisVector_cl(),
                      const VisMatrix3x3_cl* relativeRotation = nullptr);
  VisBaseEntity_cl* GetAttachedEntity() const { return m_pEntity; }

  VisVector_cl GetPosition() const;
  VisMatrix3x3_cl GetRotation() const;
  void SetPosition(const VisVector_cl& pos);
  void SetRotation(const VisMatrix3x3_cl& rot);
  void SetOrientation(float heading, float pitch, float roll);

  // Engine internals: an entity that goes away detaches its cameras.
  void OnEntityRemoved(VisBaseEntity_cl* entity);

 private:
  VisBaseEntity_cl* m_pEntity = nullptr;
  VisVector_cl m_vOffset;
  VisMatrix3x3_cl m_RelRotation;
  VisVector_cl m_vPosition;
  VisMatrix3x3_cl m_Rotation;
};
