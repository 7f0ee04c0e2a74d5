#include "engine/render/visrenderer.h"

#include "engine/render/visrendercontext.h"

void VisRenderer_cl::SetPerspective(int perspective) {
  if (perspective > 0) m_iPerspective = perspective;
}

void VisRenderer_cl::GetFinalFOV(float& fovX, float& fovY) const {
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetMainRenderContext();
  if (ctx) {
    ctx->GetFinalFOV(fovX, fovY);
    return;
  }
  VisRenderContext_cl tmp;
  tmp.GetFinalFOV(fovX, fovY);
}

void VisRenderer_cl::SetNearPlane(float d) {
  if (d > 0.0f) m_fNear = d;
}

void VisRenderer_cl::SetFarPlane(float d) {
  if (d > 0.0f) m_fFar = d;
}

void VisRenderer_cl::SetScreenBlanking(bool clearColor, bool clearDepth, const VColorRef& color) {
  (void)clearDepth;
  m_bClearColor = clearColor;
  m_ClearColor = color;
}
