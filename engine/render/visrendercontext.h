#pragma once
// A render context: a camera, clip planes, a field of view and a viewport. The main context
// draws to the screen; further contexts are the application's, drawn to the screen or into a
// render target (a p-buffer texture, colour or depth), each by its render loop.

#include "engine/core/vrefcounter.h"
#include "engine/math/visvector.h"

class IVisRenderLoop_cl;
class VisContextCamera_cl;
class VTextureObject;

class VisRenderContext_cl : public VRefCounter {
 public:
  VisRenderContext_cl();
  // A context on the camera (a new one when null) with its field of view, size, planes and flags.
  VisRenderContext_cl(VisContextCamera_cl* camera, float fovX, float fovY, int width, int height, float nearPlane,
                      float farPlane, int flags);
  ~VisRenderContext_cl() override;

  // The texture drawn into (one reference held); null draws to the screen. A target gives the
  // context its size.
  void SetRenderTarget(int index, VTextureObject* target);
  VTextureObject* GetRenderTarget(int index = 0) const { return index == 0 ? m_pTarget : nullptr; }
  // The loop that draws the context (one reference held); null: the default pass.
  void SetRenderLoop(IVisRenderLoop_cl* loop);
  IVisRenderLoop_cl* GetRenderLoop() const { return m_pLoop; }
  void SetUserData(void* data) { m_pUserData = data; }
  void* GetUserData() const { return m_pUserData; }
  void SetRenderFlags(int flags) { m_iFlags = flags; }
  int GetRenderFlags() const { return m_iFlags; }
  // Two engine settings kept for the application (clear mask and a priority).
  void SetRenderingSettings(unsigned int clearMask, int priority) { m_iClearMask = clearMask; m_iPriority = priority; }
  unsigned int GetClearMask() const { return m_iClearMask; }
  // Renders the scene of the application into this context (its loop, or the default pass).
  void RenderScene();

  static VisRenderContext_cl* GetMainRenderContext();
  static VisRenderContext_cl* GetCurrentContext();
  // Makes this the context later drawing and projection use.
  void Activate();

  VisContextCamera_cl* GetCamera() const { return m_pCamera; }
  void SetCamera(VisContextCamera_cl* camera);

  void SetClipPlanes(float nearPlane, float farPlane);
  // Clip planes; 0 means the renderer's planes.
  void GetClipPlanes(float& nearPlane, float& farPlane) const;
  // Field of view in degrees; 0 derives it from the renderer's perspective and the aspect.
  void SetFOV(float fovX, float fovY);
  void GetFinalFOV(float& fovX, float& fovY) const;
  // Viewport in pixels; a width of 0 means the whole screen.
  void SetViewport(int x, int y, int width, int height);
  void GetViewport(int& x, int& y, int& width, int& height) const;
  // Entities are drawn when their visible mask shares a bit with this mask.
  void SetRenderFilterMask(unsigned int mask) { m_iFilterMask = mask; }
  unsigned int GetRenderFilterMask() const { return m_iFilterMask; }

  // World point -> pixel of this context's viewport (see VisGame_cl::Project2D).
  bool Project2D(const VisVector_cl& pos, float& x, float& y) const;

 private:
  VisContextCamera_cl* m_pCamera = nullptr;  // one reference held
  float m_fNear = 0.0f, m_fFar = 0.0f;
  float m_fFovX = 0.0f, m_fFovY = 0.0f;
  int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
  unsigned int m_iFilterMask = 0xffffffffu;
  VTextureObject* m_pTarget = nullptr;
  IVisRenderLoop_cl* m_pLoop = nullptr;
  void* m_pUserData = nullptr;
  int m_iFlags = 0;
  unsigned int m_iClearMask = 0xffffffffu;
  int m_iPriority = 0;
};
