/*
 * Registers the base classes, delivers messages and keeps an object's angles and rotation matrix
 * in step. The angles are a cache, worked out from the matrix only when read while marked stale.
 */
#include "engine/core/visbase.h"

#include "engine/core/viscore.h"
#include "engine/math/vismath.h"
#include "engine/scene/visobject3d.h"
#include "engine/internal/visstringutil.h"

V_REGISTER_CLASS(VisBase_cl, VTypedObject, &g_VisionEngineModule)
V_REGISTER_CLASS(VisObject3D_cl, VisBase_cl, &g_VisionEngineModule)

void VisBase_cl::MessageFunction(int, intptr_t, intptr_t) {}

void VisBase_cl::SendMsg(VisBase_cl* target, int id, intptr_t paramA, intptr_t paramB) {
  if (target) target->MessageFunction(id, paramA, paramB);
}

void VisObject3D_cl::SetOrientation(const VisVector_cl& hpr) {
  m_vOrientation = hpr;
  // Cleared before the change is announced, so a handler that reads the orientation gets these
  // angles.
  m_bOrientationStale = false;
  m_Rotation = VisMath_cl::EulerToMatrix(hpr);
  OnObject3DChanged();
}

const VisVector_cl& VisObject3D_cl::GetOrientation() const {
  if (m_bOrientationStale) {
    m_vOrientation = VisMath_cl::MatrixToEuler(m_Rotation);
    m_bOrientationStale = false;
  }
  return m_vOrientation;
}

// A null key is compared as an empty one.
bool VisObject3D_cl::HasObjectKey(const char* key) const { return VisStrEqualNoCase(m_sObjectKey.c_str(), key ? key : ""); }
