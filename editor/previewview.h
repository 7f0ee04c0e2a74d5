#pragma once
// PreviewView: a control of the tool windows that shows a 3-D view of something (a prototype, a
// part, a light) rendered into a texture of its own. It owns an orbit camera: the middle mouse
// button turns it, the wheel zooms, the arrow keys pan. Its owners set the target and the base
// distance, place their preview objects and call RenderScene every frame; the view also answers
// the geometry they edit with: view rays, points on planes and the projection into the control.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "tools/xcontrol.h"

class VisContextCamera_cl;
class VisRenderContext_cl;
class VTexture;
class VTextureObject;

class PreviewView : public XControl {
 public:
  static constexpr float kDefaultYaw = -0.7853982f;
  static constexpr float kDefaultPitch = 0.7853982f;
  static constexpr float kDefaultDistance = 100.0f;
  static constexpr float kDefaultZoom = 3.0f;
  static constexpr float kTwoPi = 6.2831855f;
  static constexpr float kMinPitch = 0.03141593f;
  static constexpr float kMaxPitch = 3.1101768f;
  static constexpr float kRayLength = 32000.0f;
  static constexpr int kDefaultTargetSize = 512;

  enum Button : uint32_t { kLeft = 1, kRight = 2, kMiddle = 4 };
  enum Arrow : uint32_t { kArrowLeft = 1, kArrowRight = 2, kArrowUp = 4, kArrowDown = 8 };

  // The texture file gives the render target its size; a missing file is reported and the
  // target made at 512 x 512.
  PreviewView(const XRect& rect, const char* name, const char* textureFile);
  ~PreviewView() override;

  void ResetCamera();
  // Applies the arrow-key pan (once per call) and computes the camera.
  void UpdateCamera();
  // Renders the world from the orbit camera into the target.
  void RenderScene();
  // The same picture; the renderer's hardware occlusion is off meanwhile.
  void RenderToTexture();
  // The picture's field of view in degrees, across and up.
  float GetFieldOfView() const;

  void Draw() override;
  bool HandleEvent(const XEvent& event) final { return OnInput(event); }
  // Camera handling; true when the input was used. Clicks are left to the owner.
  virtual bool OnInput(const XEvent& event);

  // The point kRayLength from the camera along the ray through a control point.
  VisVector_cl GetViewRayEnd(float x, float y) const;
  // The unit direction of the ray through a point in screen pixels.
  VisVector_cl GetViewDirection(float screenX, float screenY) const;
  // The ray meets the horizontal plane at the look-at point's height.
  bool PointOnHorizontalPlane(float x, float y, VisVector_cl& out) const;
  // The ray meets the plane through planePoint that faces the camera.
  bool PointOnViewPlane(float x, float y, const VisVector_cl& planePoint, VisVector_cl& out) const;
  // The control point at which a world point is seen; false behind the camera.
  bool Project(const VisVector_cl& point, float& x, float& y) const;

  void SetTarget(const VisVector_cl& target) { mTarget = target; }
  const VisVector_cl& GetTarget() const { return mTarget; }
  void SetBaseDistance(float distance) { mBaseDistance = distance; }
  float GetBaseDistance() const { return mBaseDistance; }
  float GetYaw() const { return mYaw; }
  float GetPitch() const { return mPitch; }
  float GetZoom() const { return mZoom; }
  void SetOrbit(float yaw, float pitch, float zoom) {
    mYaw = yaw;
    mPitch = pitch;
    mZoom = zoom;
  }
  const VisVector_cl& GetPan() const { return mPan; }
  const VisVector_cl& GetLookAt() const { return mLookAt; }
  const VisVector_cl& GetCameraPosition() const { return mCameraPosition; }
  const VisMatrix3x3_cl& GetCameraRotation() const { return mCameraRotation; }
  uint32_t GetButtons() const { return mButtons; }
  const BLString& GetTextureFile() const { return mTextureFile; }
  // The texture the picture is rendered into (null when the engine made none).
  VTextureObject* GetRenderTarget() const;
  VisRenderContext_cl* GetRenderContext() const { return mContext; }

 private:
  // The direction (not normalised) of the ray through a control point.
  VisVector_cl RayDirection(float x, float y) const;
  void Render(float fovX, float fovY);

  uint32_t mButtons = 0;
  BLString mTextureFile;
  VTexture* mTexture = nullptr;  // the named file, from the texture cache
  VisRenderContext_cl* mContext = nullptr;  // one reference held
  VisContextCamera_cl* mCamera = nullptr;   // one reference held
  float mYaw = kDefaultYaw;
  float mPitch = kDefaultPitch;
  float mBaseDistance = kDefaultDistance;
  float mZoom = kDefaultZoom;
  VisVector_cl mTarget{0.0f, 0.0f, 0.0f};
  VisVector_cl mLookAt{0.0f, 0.0f, 0.0f};
  VisVector_cl mCameraPosition{0.0f, 0.0f, 0.0f};
  VisMatrix3x3_cl mCameraRotation;
  int mProjectionDistance = 600;
  VisVector_cl mPan{0.0f, 0.0f, 0.0f};
  uint32_t mArrows = 0;
  float mLastX = 0.0f, mLastY = 0.0f;
};
