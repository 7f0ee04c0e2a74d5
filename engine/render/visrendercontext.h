#pragma once
// A render context: a camera, clip planes, a field of view and a viewport. The main context
// draws to the screen; further contexts are the application's.

#include "engine/core/vrefcounter.h"
#include "engine/math/visvector.h"

class VisContextCamera_cl;

class VisRenderContext_cl : public VRefCounter {
 public:
  VisRenderContext_cl();
  ~VisRenderContext_cl() override;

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
};
