/*
 * Stores render settings that contexts and drawing code read back later; the polygon offset is
 * also passed straight to the backend when there is one. Screen copies and the field of view query
 * work through the core's backend and the main context.
 */
#include "engine/render/visrenderer.h"

#include <algorithm>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visvideo.h"

void VisRenderer_cl::SetPolygonZOffset(float factor, float units) {
  m_fZOffsetFactor = factor;
  m_fZOffsetUnits = units;
  if (VisBackend* b = VisCore::Get().Backend()) b->SetPolygonOffset(factor, units);
}

bool VisRenderer_cl::CopyToTexture(VTextureObject* texture, int x, int y, int width, int height) {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  if (!b || !texture || !Vision::Video.IsModeSet() || width <= 0 || height <= 0) return false;
  const int sw = core.ScreenWidth(), sh = core.ScreenHeight();
  // Rejects only rectangles entirely off the screen; a partial overlap goes on to the backend.
  if (x >= sw || y >= sh || x + width <= 0 || y + height <= 0) return false;
  // A plain texture is turned into a copy target first; one that already is a render target keeps
  // its kind.
  if (!texture->IsRenderTarget()) texture->SetRenderTargetKind(VTextureObject::TARGET_COPY);
  ++core.m_Stats.copies;
  ++texture->m_iRenderedCount;
  return b->CopyToTexture(texture, x, y, width, height);
}

void VisRenderer_cl::SetPerspective(int perspective) {
  // Values of 0 or less are ignored and the previous one stays, as the perspective is used as a
  // divisor.
  if (perspective > 0) m_iPerspective = perspective;
}

void VisRenderer_cl::GetFinalFOV(float& fovX, float& fovY) const {
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetMainRenderContext();
  if (ctx) {
    ctx->GetFinalFOV(fovX, fovY);
    return;
  }
  // A fresh context has no angles or size of its own, so it resolves to the renderer's perspective
  // and the screen's aspect.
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
