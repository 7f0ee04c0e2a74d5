/*
 * Keeps a view's settings and resolves them when they are read: planes, angles and sizes that are
 * not positive fall back to the renderer's or the screen's current values. Drawing and projection
 * go through the same getters, so later changes to those defaults reach existing contexts. The
 * core holds plain pointers to the main and the current context; RenderScene swaps the current one
 * for the duration of a pass, and the destructor removes its own address from both.
 */
#include "engine/render/visrendercontext.h"

#include <cmath>

#include "engine/scene/viscontextcamera.h"
#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/render/visrenderer.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/visshaders.h"
#include "engine/render/vistextureobject.h"

VisRenderContext_cl::VisRenderContext_cl() {
  m_pCamera = new VisContextCamera_cl();
  m_pCamera->AddRef();
}

VisRenderContext_cl::VisRenderContext_cl(VisContextCamera_cl* camera, float fovX, float fovY, int width, int height,
                                         float nearPlane, float farPlane, int flags) {
  // A null camera is replaced, so a context starts with one; SetCamera can still set null later,
  // which Project2D checks for.
  if (!camera) camera = new VisContextCamera_cl();
  VAssignRef(m_pCamera, camera);
  SetFOV(fovX, fovY);
  SetViewport(0, 0, width, height);
  SetClipPlanes(nearPlane, farPlane);
  m_iFlags = flags;
}

void VisRenderContext_cl::SetRenderTarget(int index, VTextureObject* target) {
  // Slot 0 is the only one; other indices are ignored.
  if (index != 0) return;
  VAssignRef(m_pTarget, target);
  // Going back to null keeps the viewport as it is, so the caller sets a new one if the size
  // should change.
  if (target) SetViewport(0, 0, target->GetTextureWidth(), target->GetTextureHeight());
}

void VisRenderContext_cl::SetRenderLoop(IVisRenderLoop_cl* loop) { VAssignRef(m_pLoop, loop); }

void VisRenderContext_cl::RenderScene() {
  VisCore& core = VisCore::Get();
  // Remembered so that a context rendered from within another one's pass hands back to it at the
  // end.
  VisRenderContext_cl* previous = core.m_pCurrentContext;
  Activate();
  VisBackend* b = core.Backend();
  if (b && m_pTarget) b->BeginRenderTarget(m_pTarget);
  Vision::Shaders.RunPerSceneCallbacks(this);
  if (m_pLoop) {
    m_pLoop->OnDoRenderLoop(m_pUserData);
  } else {
    // The default loop lives on the stack for this one pass.
    VisionRenderLoop_cl loop;
    loop.OnDoRenderLoop(m_pUserData);
  }
  if (b && m_pTarget) {
    b->EndRenderTarget(m_pTarget);
    // Counts the passes drawn into the texture; without a backend nothing is drawn and the count
    // stays.
    ++m_pTarget->m_iRenderedCount;
  }
  core.m_pCurrentContext = previous;
}

VisRenderContext_cl::~VisRenderContext_cl() {
  if (m_pTarget) m_pTarget->Release();
  if (m_pLoop) m_pLoop->Release();
  VisCore& core = VisCore::Get();
  // A current context that goes away falls back to the main one, or to none if it is the main one
  // itself, so the core keeps no dangling pointer.
  if (core.m_pCurrentContext == this) core.m_pCurrentContext = core.m_pMainContext != this ? core.m_pMainContext : nullptr;
  if (core.m_pMainContext == this) core.m_pMainContext = nullptr;
  if (m_pCamera) m_pCamera->Release();
}

VisRenderContext_cl* VisRenderContext_cl::GetMainRenderContext() { return VisCore::Get().m_pMainContext; }

VisRenderContext_cl* VisRenderContext_cl::GetCurrentContext() {
  VisCore& core = VisCore::Get();
  return core.m_pCurrentContext ? core.m_pCurrentContext : core.m_pMainContext;
}

void VisRenderContext_cl::Activate() { VisCore::Get().m_pCurrentContext = this; }

void VisRenderContext_cl::SetCamera(VisContextCamera_cl* camera) {
  VAssignRef(m_pCamera, camera);
}

void VisRenderContext_cl::SetClipPlanes(float nearPlane, float farPlane) {
  m_fNear = nearPlane;
  m_fFar = farPlane;
}

void VisRenderContext_cl::GetClipPlanes(float& nearPlane, float& farPlane) const {
  nearPlane = m_fNear > 0.0f ? m_fNear : Vision::Renderer.GetNearPlane();
  farPlane = m_fFar > 0.0f ? m_fFar : Vision::Renderer.GetFarPlane();
}

void VisRenderContext_cl::SetFOV(float fovX, float fovY) {
  m_fFovX = fovX;
  m_fFovY = fovY;
}

void VisRenderContext_cl::GetFinalFOV(float& fovX, float& fovY) const {
  int x, y, w, h;
  GetViewport(x, y, w, h);
  // Height over width; 0.75, a 4:3 shape, stands in when the width is 0.
  const float aspect = w > 0 ? float(h) / float(w) : 0.75f;
  if (m_fFovX > 0.0f) {
    fovX = m_fFovX;
  } else {
    const int p = Vision::Renderer.GetPerspective();
    fovX = VisMath_cl::RadToDeg(2.0f * std::atan(160.0f / float(p > 0 ? p : 160)));
  }
  // The tangent of the half angle scales with the aspect, not the angle itself: 90 degrees across
  // at 800x600 gives 2 * atan(1 * 0.75), about 73.7 degrees.
  if (m_fFovY > 0.0f) fovY = m_fFovY;
  else fovY = VisMath_cl::RadToDeg(2.0f * std::atan(std::tan(VisMath_cl::DegToRad(fovX) * 0.5f) * aspect));
}

void VisRenderContext_cl::SetViewport(int x, int y, int width, int height) {
  m_iX = x;
  m_iY = y;
  m_iWidth = width;
  m_iHeight = height;
}

void VisRenderContext_cl::GetViewport(int& x, int& y, int& width, int& height) const {
  // Both sizes must be positive; otherwise the stored offset is ignored as well and the whole
  // screen is used.
  if (m_iWidth > 0 && m_iHeight > 0) {
    x = m_iX;
    y = m_iY;
    width = m_iWidth;
    height = m_iHeight;
    return;
  }
  x = y = 0;
  width = VisCore::Get().ScreenWidth();
  height = VisCore::Get().ScreenHeight();
}

bool VisRenderContext_cl::Project2D(const VisVector_cl& pos, float& x, float& y) const {
  if (!m_pCamera) return false;
  const VisMatrix3x3_cl rot = m_pCamera->GetRotation();
  const VisVector_cl d = pos - m_pCamera->GetPosition();
  // Column 0 of the rotation is the viewing direction; columns 1 and 2 point left and up, which is
  // why u and v are subtracted below.
  const float depth = rot.GetColumn(0).Dot(d);
  float nearPlane, farPlane;
  GetClipPlanes(nearPlane, farPlane);
  // The negated test also rejects a NaN depth, and the 0.001 floor keeps the divisions below away
  // from zero when the near plane is tiny.
  if (!(depth >= nearPlane) || depth < 0.001f) return false;
  const float u = rot.GetColumn(1).Dot(d);
  const float v = rot.GetColumn(2).Dot(d);
  float fx, fy;
  GetFinalFOV(fx, fy);
  const float tx = std::tan(VisMath_cl::DegToRad(fx) * 0.5f), ty = std::tan(VisMath_cl::DegToRad(fy) * 0.5f);
  int vx, vy, w, h;
  GetViewport(vx, vy, w, h);
  // With a width of 800, tx = 1, depth 10 and u = 5 this gives (0.5 - 0.25) * 800 = 200. Points
  // beyond the edges still return true, with coordinates outside the viewport.
  x = float(vx) + (0.5f - 0.5f * u / (depth * tx)) * float(w);
  y = float(vy) + (0.5f - 0.5f * v / (depth * ty)) * float(h);
  return true;
}
