/*
 * Turns mouse, wheel and arrow input into an orbit camera, renders the world through it into an
 * off-screen target and draws the middle band of that picture in the control. OnInput only changes
 * the orbit values and the held-arrow mask; UpdateCamera, run by both render calls, derives
 * position and rotation from them. The ray, plane and projection queries use that derived pose, so
 * they follow new input only after the next update. Picture and queries agree because they share
 * one focal length, based on the control's width and mProjectionDistance.
 */
#include "editor/previewview.h"

#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/viscontextcamera.h"
#include "gfx/vtexture.h"
#include "gfx/vtexturecache.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"

namespace {

constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// Zero for any other key, which leaves the arrow mask unchanged and lets OnInput report the key as
// unused.
uint32_t ArrowBit(int key) {
  switch (key) {
    case kKeyLeft: return PreviewView::kArrowLeft;
    case kKeyUp: return PreviewView::kArrowUp;
    case kKeyRight: return PreviewView::kArrowRight;
    case kKeyDown: return PreviewView::kArrowDown;
    default: return 0;
  }
}

}  // namespace

PreviewView::PreviewView(const XRect& rect, const char* name, const char* textureFile)
    : XControl(rect, name), mTextureFile(textureFile != nullptr ? textureFile : "") {
  mColour = 0xffd8e0e8u;
  int width = kDefaultTargetSize, height = kDefaultTargetSize;
  VTextureCache* cache = VTextureCache::GetExisting();
  mTexture = cache != nullptr && !mTextureFile.IsEmpty() ? cache->GetTexture(mTextureFile) : nullptr;
  VTextureObject* file = mTexture != nullptr ? mTexture->GetTextureObject() : nullptr;
  if (file != nullptr && file->GetTextureWidth() > 0 && file->GetTextureHeight() > 0) {
    width = file->GetTextureWidth();
    height = file->GetTextureHeight();
  } else {
    LogPrintf("!Preview '%s': no texture %s; the picture is made at %i x %i", mCaption.Text(), mTextureFile.Text(),
              width, height);
  }
  // Without an engine or a target, context and camera both stay null. They are made together, so
  // Render needs to test only the context.
  if (!Vision::IsInitialized()) return;
  VisPBufferConfig_t config;
  config.m_iWidth = width;
  config.m_iHeight = height;
  VTextureObject* target = Vision::TextureManager.CreatePBuffer(mTextureFile.Text(), config, nullptr);
  if (target == nullptr) return;
  mCamera = new VisContextCamera_cl();
  mCamera->AddRef();
  mContext = new VisRenderContext_cl(mCamera, 0.0f, 0.0f, width, height, 0.0f, 0.0f, 0);
  mContext->AddRef();
  mContext->SetRenderTarget(0, target);
}

PreviewView::~PreviewView() {
  if (mContext != nullptr) mContext->Release();
  if (mCamera != nullptr) mCamera->Release();
  if (mTexture != nullptr)
    if (VTextureCache* cache = VTextureCache::GetExisting()) cache->Release(mTexture);
}

VTextureObject* PreviewView::GetRenderTarget() const {
  return mContext != nullptr ? mContext->GetRenderTarget(0) : nullptr;
}

// The target is kept and the pan dropped. Camera position and rotation change only at the next
// UpdateCamera.
void PreviewView::ResetCamera() {
  mYaw = kDefaultYaw;
  mPitch = kDefaultPitch;
  mBaseDistance = kDefaultDistance;
  mZoom = kDefaultZoom;
  mProjectionDistance = 600;
  mPan = VisVector_cl(0.0f, 0.0f, 0.0f);
  mLookAt = mTarget;
}

void PreviewView::UpdateCamera() {
  float a = 0.0f, b = 0.0f;
  const float s = std::sin(mYaw), c = std::cos(mYaw);
  // Up moves along the horizontal view direction (-c, -s), and left is that direction turned a
  // quarter to the left. Opposite arrows cancel out. A step is 1% of the camera's distance, 3
  // units at the defaults, so panning feels alike at every zoom.
  if (mArrows & kArrowLeft) { a += s; b -= c; }
  if (mArrows & kArrowRight) { a -= s; b += c; }
  if (mArrows & kArrowUp) { a -= c; b -= s; }
  if (mArrows & kArrowDown) { a += c; b += s; }
  mPan.x += mBaseDistance * a * mZoom * 0.01f;
  mPan.y += mBaseDistance * b * mZoom * 0.01f;
  // The pan is stored apart from the target, so an owner can move the target without losing it.
  mLookAt = mTarget + mPan;
  const float d = mBaseDistance * mZoom;
  // Pitch is measured from the upward z axis. With the defaults the distance is 100 x 3 = 300 and
  // the camera stands at about (150, -150, 212) from the look-at point.
  mCameraPosition =
      mLookAt + VisVector_cl(std::cos(mYaw) * std::sin(mPitch), std::sin(mYaw) * std::sin(mPitch), std::cos(mPitch)) * d;
  mCameraRotation = VisMath_cl::MatrixLookAt(mCameraPosition, mLookAt);
}

void PreviewView::Render(float fovX, float fovY) {
  if (mContext == nullptr) return;
  mCamera->SetPosition(mCameraPosition);
  mCamera->SetRotation(mCameraRotation);
  mContext->SetFOV(fovX, fovY);
  mContext->RenderScene();
}

float PreviewView::GetFieldOfView() const {
  // The rays' focal length is W x 0.003125 x the projection distance: half the width over it.
  return VisMath_cl::RadToDeg(2.0f * std::atan(160.0f / float(mProjectionDistance)));
}

void PreviewView::RenderScene() {
  UpdateCamera();
  // The square target holds the picture whose middle band the control draws: the same focal
  // length across and up, the one the view rays use.
  Render(GetFieldOfView(), GetFieldOfView());
}

void PreviewView::RenderToTexture() {
  UpdateCamera();
  const bool occlusion = Vision::Renderer.GetUseHardwareOcclusion();
  Vision::Renderer.SetUseHardwareOcclusion(false);
  Render(GetFieldOfView(), GetFieldOfView());
  Vision::Renderer.SetUseHardwareOcclusion(occlusion);
}

void PreviewView::Draw() {
  VTextureObject* target = GetRenderTarget();
  XPainter* painter = XGUI::GetPainter();
  if (target == nullptr || painter == nullptr || mRect.w <= 0.0f) return;
  // k is the share cut off at the top and at the bottom. A control of 400 x 300 gives 0.125, so v
  // runs from 0.875 at its upper edge down to 0.125 at its lower one.
  const float k = (1.0f - mRect.h / mRect.w) * 0.5f;
  painter->UnbindTexture();
  painter->BindTexture(target);
  painter->DrawTexturedQuad(mRect.x, mRect.y, mRect.x + mRect.w, mRect.y + mRect.h, 0.0f, 1.0f - k, 1.0f, k,
                            0xffffffffu);
  painter->UnbindTexture();
}

bool PreviewView::OnInput(const XEvent& event) {
  switch (event.type) {
    case XIN_MOUSE_MOVE: {
      // Moves outside a middle-button drag are reported as unused, so the owner can handle them.
      if ((mButtons & kMiddle) == 0) return false;
      const float px = event.GetFloat() - mRect.x, py = event.GetFloat2() - mRect.y;
      mYaw += (px - mLastX) * 0.01f;
      mPitch += (py - mLastY) * 0.01f;
      mLastX = px;
      mLastY = py;
      // One correction is enough for steps below about 628 pixels. The default yaw of -0.785
      // becomes about 5.498 on the first drag, which is the same angle.
      if (mYaw < 0.0f)
        mYaw += kTwoPi;
      else if (mYaw > kTwoPi)
        mYaw -= kTwoPi;
      // Keeps the camera 1.8 degrees off the vertical, where the view would run along z and yaw
      // would no longer give a heading.
      mPitch = std::clamp(mPitch, kMinPitch, kMaxPitch);
      return true;
    }
    case XIN_LEFT_DOWN: mButtons |= kLeft; return false;
    case XIN_LEFT_UP: mButtons &= ~uint32_t(kLeft); return false;
    case XIN_RIGHT_DOWN: mButtons |= kRight; return false;
    case XIN_RIGHT_UP: mButtons &= ~uint32_t(kRight); return false;
    case XIN_MIDDLE_DOWN:
      mButtons |= kMiddle;
      // Records the start of the drag; otherwise the first move would turn the camera by the
      // distance from an old position.
      mLastX = event.GetFloat() - mRect.x;
      mLastY = event.GetFloat2() - mRect.y;
      return true;
    case XIN_MIDDLE_UP: mButtons &= ~uint32_t(kMiddle); return true;
    case XIN_WHEEL:
      // A wheel value of 120 lowers the zoom by 0.25, from 3 to 2.75, and brings the camera
      // closer.
      mZoom = std::clamp(mZoom - float(event.GetInt2()) * 0.0020833334f, 0.1f, 100.0f);
      return true;
    case XIN_KEY_DOWN: {
      const uint32_t bit = ArrowBit(event.GetInt());
      mArrows |= bit;
      return bit != 0;
    }
    case XIN_KEY_UP: {
      const uint32_t bit = ArrowBit(event.GetInt());
      mArrows &= ~bit;
      return bit != 0;
    }
    default: return false;
  }
}

// Column 0 of the rotation points forward, column 1 left and column 2 up. In a control 400 wide
// the focal length is 750: the centre gives column 0 alone, and the left edge adds 200 of column
// 1.
VisVector_cl PreviewView::RayDirection(float x, float y) const {
  const float w = mRect.w, h = mRect.h;
  return mCameraRotation.GetColumn(0) * (w * 0.003125f * float(mProjectionDistance)) +
         mCameraRotation.GetColumn(1) * (w * 0.5f - x) + mCameraRotation.GetColumn(2) * (h * 0.5f - y);
}

VisVector_cl PreviewView::GetViewRayEnd(float x, float y) const {
  return mCameraPosition + RayDirection(x, y).GetNormalized() * kRayLength;
}

VisVector_cl PreviewView::GetViewDirection(float screenX, float screenY) const {
  return (GetViewRayEnd(screenX - mRect.x, screenY - mRect.y) - mCameraPosition).GetNormalized();
}

bool PreviewView::PointOnHorizontalPlane(float x, float y, VisVector_cl& out) const {
  const VisVector_cl d = RayDirection(x, y).GetNormalized();
  // A ray almost parallel to the plane has no usable meeting point, and the division below would
  // blow up.
  if (std::fabs(d.z) < 0.0001f) return false;
  // From a height of 212.1 above the look-at point with d.z = -0.7071 the factor is 300, the orbit
  // distance.
  out = mCameraPosition + d * ((mLookAt.z - mCameraPosition.z) / d.z);
  return true;
}

bool PreviewView::PointOnViewPlane(float x, float y, const VisVector_cl& planePoint, VisVector_cl& out) const {
  const VisVector_cl e = GetViewRayEnd(x, y);
  const double cx = mCameraPosition.x, cy = mCameraPosition.y, cz = mCameraPosition.z;
  // The normal runs from planePoint to the camera and is not normalised; its length cancels out in
  // s0 / s1. For a plane ahead s1 is negative, hence the subtraction at the end. Camera (0, 0,
  // 300), planePoint at the origin and a ray straight down give s0 = 90000, s1 = -9600000, t =
  // -0.009375 and z = 0.
  const double nx = cx - planePoint.x, ny = cy - planePoint.y, nz = cz - planePoint.z;
  const double dist = nx * planePoint.x + ny * planePoint.y + nz * planePoint.z;
  const double s0 = nx * cx + ny * cy + nz * cz - dist;
  const double lx = double(e.x) - cx, ly = double(e.y) - cy, lz = double(e.z) - cz;
  const double s1 = nx * lx + ny * ly + nz * lz;
  if (s1 == 0.0) return false;
  if (s0 == 0.0) {
    out = mCameraPosition;
    return true;
  }
  const double t = s0 / s1;
  out = VisVector_cl(float(cx - lx * t), float(cy - ly * t), float(cz - lz * t));
  return true;
}

// The inverse of RayDirection, with the same focal length and axes. The result is not clipped and
// can lie outside the control.
bool PreviewView::Project(const VisVector_cl& point, float& x, float& y) const {
  const VisVector_cl d = point - mCameraPosition;
  const float depth = mCameraRotation.GetColumn(0).Dot(d);
  if (depth < 0.001f) return false;
  const float focal = mRect.w * 0.003125f * float(mProjectionDistance);
  // Subtracted because column 1 points left while x grows to the right: with width 400, a point
  // 100 to the left at depth 750 lands at x = 100.
  x = mRect.w * 0.5f - focal * mCameraRotation.GetColumn(1).Dot(d) / depth;
  y = mRect.h * 0.5f - focal * mCameraRotation.GetColumn(2).Dot(d) / depth;
  return true;
}
