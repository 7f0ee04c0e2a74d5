/*
 * Builds inward-facing planes from a context's camera, field of view and near distance, and tests
 * boxes against them; there is no far plane.
 */
#include "engine/scene/visfrustum.h"

#include <cmath>

#include "engine/math/vismath.h"
#include "engine/render/visrendercontext.h"
#include "engine/scene/viscontextcamera.h"

void VisFrustum_cl::Set(const VisRenderContext_cl& context) {
  float fovX = 90.0f, fovY = 73.74f, nearPlane = 0.5f, farPlane = 32000.0f;
  context.GetFinalFOV(fovX, fovY);
  context.GetClipPlanes(nearPlane, farPlane);
  VisVector_cl pos;
  VisMatrix3x3_cl rot;
  if (VisContextCamera_cl* camera = context.GetCamera()) {
    pos = camera->GetPosition();
    rot = camera->GetRotation();
  }
  const VisVector_cl fw = rot.GetColumn(0), left = rot.GetColumn(1), up = rot.GetColumn(2);
  const float tx = std::tan(VisMath_cl::DegToRad(fovX) * 0.5f), ty = std::tan(VisMath_cl::DegToRad(fovY) * 0.5f);
  // A side plane runs through the camera position. With fovX 90, tx is 1: the point 10 forward and
  // 10 left gives 10 - 10 = 0, just on the left plane.
  const VisVector_cl planes[4] = {(fw * tx - left).GetNormalized(), (fw * tx + left).GetNormalized(),
                                  (fw * ty - up).GetNormalized(), (fw * ty + up).GetNormalized()};
  for (int i = 0; i < 4; ++i) {
    m_Normals[i] = planes[i];
    m_Distances[i] = -planes[i].Dot(pos);
  }
  m_Normals[4] = fw;
  m_Distances[4] = -fw.Dot(pos) - nearPlane;
}

// Errs towards true: a box outside near a frustum edge passes when no single plane has all eight
// corners outside.
bool VisFrustum_cl::Touches(const VisBoundingBox_cl& box) const {
  if (!box.IsValid()) return false;
  for (int i = 0; i < kPlanes; ++i) {
    bool allOutside = true;
    for (int c = 0; c < 8 && allOutside; ++c) allOutside = m_Normals[i].Dot(box.GetCorner(c)) + m_Distances[i] < 0.0f;
    if (allOutside) return false;
  }
  return true;
}
