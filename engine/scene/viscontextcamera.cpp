/*
 * Holds a free pose and, while attached, works the pose out from the entity on each query, so the
 * camera follows it without an update step. Each camera enters itself in the core's list for its
 * lifetime; entity removal walks that list to detach.
 */
#include "engine/scene/viscontextcamera.h"

#include <algorithm>

#include "engine/scene/visbaseentity.h"
#include "engine/core/viscore.h"
#include "engine/math/vismath.h"

VisContextCamera_cl::VisContextCamera_cl() { VisCore::Get().m_Cameras.push_back(this); }

VisContextCamera_cl::~VisContextCamera_cl() {
  auto& v = VisCore::Get().m_Cameras;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void VisContextCamera_cl::AttachToEntity(VisBaseEntity_cl* entity, const VisVector_cl& offset,
                                         const VisMatrix3x3_cl* relativeRotation) {
  // Must come before m_pEntity changes, since both getters read the entity through it.
  if (m_pEntity && !entity) {
    // Detaching keeps the last view.
    m_vPosition = GetPosition();
    m_Rotation = GetRotation();
  }
  m_pEntity = entity;
  m_vOffset = offset;
  m_RelRotation = relativeRotation ? *relativeRotation : VisMatrix3x3_cl();
}

VisVector_cl VisContextCamera_cl::GetPosition() const {
  if (!m_pEntity) return m_vPosition;
  return m_pEntity->GetPosition() + m_pEntity->GetRotationMatrix() * m_vOffset;
}

VisMatrix3x3_cl VisContextCamera_cl::GetRotation() const {
  if (!m_pEntity) return m_Rotation;
  return m_pEntity->GetRotationMatrix() * m_RelRotation;
}

void VisContextCamera_cl::SetPosition(const VisVector_cl& pos) {
  // Detaching first stores the whole current view, so setting only the position keeps the rotation
  // the entity gave.
  if (m_pEntity) AttachToEntity(nullptr);
  m_vPosition = pos;
}

void VisContextCamera_cl::SetRotation(const VisMatrix3x3_cl& rot) {
  if (m_pEntity) AttachToEntity(nullptr);
  m_Rotation = rot;
}

void VisContextCamera_cl::SetOrientation(float heading, float pitch, float roll) {
  SetRotation(VisMath_cl::EulerToMatrix(heading, pitch, roll));
}

void VisContextCamera_cl::OnEntityRemoved(VisBaseEntity_cl* entity) {
  if (m_pEntity == entity) AttachToEntity(nullptr);
}
