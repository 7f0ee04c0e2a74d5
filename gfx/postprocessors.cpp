/*
 * Draws three full-screen effects with bitmaps from the BitmapManager and with screen masks. Each
 * effect follows the same path: OnLoad obtains the objects, OnActivate shows them and copies
 * variables into members, OnUpdate sets their look for the frame, OnDeactivate hides them and
 * OnUnload gives them back. The two mask effects also count frames in OnPostRender and refresh the
 * mask once per period. OnUnload copes with a half-finished OnLoad, because its helpers accept
 * null pointers.
 */
#include "gfx/postprocessors.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/engineregistrations.h"
#include "app/vgeometryhelper.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/bitmapmanager.h"
#include "gfx/vbitmap.h"

namespace {

constexpr int kTransparencyAlpha = 2;
constexpr int kTransparencyAdditive = 3;
constexpr int kTransparencyBright = 5;
constexpr int kMaxLightSteps = 16;

float ScreenW() { return static_cast<float>(cvar::r_xres().GetInt()); }
float ScreenH() { return static_cast<float>(cvar::r_yres().GetInt()); }

// Compares only the first three characters, so any vendor string that begins with "ATI" matches,
// and an empty one does not.
bool IsAti() {
  VisScreenInfo_t info;
  Vision::Video.GetGLScreenInfo(info);
  return info.m_sVendor.compare(0, 3, "ATI") == 0;
}

// Nulls the caller's pointer, so a second call does nothing. The pointer is cleared even when the
// BitmapManager no longer exists.
void GiveBack(VBitmap*& bitmap) {
  if (bitmap == nullptr) return;
  bitmap->SetVisible(false);
  if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->ReleaseBitmap(bitmap);
  bitmap = nullptr;
}

// Asks IsLive instead of testing for null, so that Unload is not called through a pointer whose
// mask is already gone.
void UnloadMask(VisScreenMask_cl*& mask) {
  if (VisScreenMask_cl::IsLive(mask)) mask->Unload();
  mask = nullptr;
}

}  // namespace

// The strength halves with each half-life, whatever the frame rate: with 0.05, a frame of 0.05 s
// gives 0.5 and one of 0.025 s about 0.71. The maximum matters for short frames, where the result
// nears 1: with 0.6 and a frame of 0.02 s, 0.977 is cut to 0.95. A half-life of 0 or less gives 0
// and avoids the division.
float PostProcessorFade(float halfLife, float maximum) {
  const float dt = Vision::Timer.GetTimeDifference();
  const float f = halfLife > 0.0f ? std::pow(0.5f, dt / halfLife) : 0.0f;
  return std::min(f, maximum);
}

// --- PerceptionCore ---

VPPPerceptionCore::VPPPerceptionCore() : VPostProcessor("PerceptionCore", u"base:PostProcessors/PerceptionCore/pcore.xml") {}

void VPPPerceptionCore::InitVariables() {
  SetVariable("texture1", "");
  SetVariable("alpha", "1");
}

bool VPPPerceptionCore::OnLoad() {
  const BLString name = GetVariable("texture1");
  BitmapManager* bitmaps = BitmapManager::GetInstance();
  mBitmap = bitmaps != nullptr ? bitmaps->GetBitmap(name.ToWide(), 1, kTransparencyAlpha) : nullptr;
  if (mBitmap == nullptr) {
    LogPrintf("?VPPPerceptionCore::OnLoad(): failed to load bitmap '%s'", name.Text());
    return false;
  }
  return true;
}

void VPPPerceptionCore::OnActivate() {
  mAlpha = GetVariableFloat("alpha");
  if (mBitmap == nullptr) return;
  mBitmap->SetVisible(true);
  mBitmap->SetOrder(-25000);
  mBitmap->SetPos(0.0f, 0.0f);
  mBitmap->SetTargetSize(ScreenW(), ScreenH());
  mBitmap->SetTransparency(kTransparencyAlpha, mAlpha);
}

void VPPPerceptionCore::OnUpdate() {
  if (mBitmap != nullptr) mBitmap->SetTransparency(kTransparencyAlpha, mAlpha);
}

// Only alpha acts at once, through the next OnUpdate; texture1 is read in OnLoad, so a new picture
// needs a fresh load.
void VPPPerceptionCore::OnVariableChanged(const BLString& name) {
  if (name == "alpha") mAlpha = GetVariableFloat("alpha");
}

void VPPPerceptionCore::OnDeactivate() {
  if (mBitmap != nullptr) mBitmap->SetVisible(false);
}

void VPPPerceptionCore::OnUnload() { GiveBack(mBitmap); }

// --- MotionBlur ---

MotionBlur::MotionBlur() : VPostProcessor("MotionBlur", u"base:PostProcessors/MotionBlur/mblur.xml") {}

void MotionBlur::InitVariables() {
  SetVariable("feedback", "0.05");
  SetVariable("updatefreq", "2");
}

bool MotionBlur::OnLoad() {
  mWidth = VGeometryHelper::NextPowerOfTwo(cvar::r_xres().GetInt());
  mHeight = VGeometryHelper::NextPowerOfTwo(cvar::r_yres().GetInt());
  // The branches differ in the mask's position and in how strong it may get. Here mY plus the mask
  // height equals the screen height: a 768-line screen with a mask height of 1024 gives -256.
  if (IsAti()) {
    mMaxAlpha = 0.75f;
    mX = 0.0f;
    mY = ScreenH() - static_cast<float>(mHeight);
  } else {
    mMaxAlpha = 0.95f;
    mX = -1.0f;
    mY = 1.0f;
  }
  mMask = new VisScreenMask_cl(0, 0, mWidth, mHeight, 24);
  mMask->SetOrder(-25000);
  mMask->SetTransparency(kTransparencyAlpha, 0.5f);
  mMask->SetFiltering(false);
  mMask->SetPos(mX, mY);
  // No bits set keeps the new mask hidden until OnActivate sets them all.
  mMask->SetVisibleBitmask(0);
  return true;
}

void MotionBlur::OnActivate() {
  if (mMask != nullptr) mMask->SetVisibleBitmask(0xffffffffu);
  mHalfLife = GetVariableFloat("feedback");
  mPeriod = GetVariableInt("updatefreq");
  mCounter = 0;
}

void MotionBlur::OnUpdate() {
  if (mMask != nullptr) mMask->SetTransparency(kTransparencyAlpha, PostProcessorFade(mHalfLife, mMaxAlpha));
}

void MotionBlur::OnPostRender() {
  // With a period of 2 the mask is refreshed on every second frame. A period of 1 or less
  // refreshes it on every frame, because the counter is raised before the comparison.
  if (++mCounter >= mPeriod) {
    if (mMask != nullptr) mMask->UpdateMask();
    mCounter = 0;
  }
}

void MotionBlur::OnVariableChanged(const BLString& name) {
  if (name == "feedback") mHalfLife = GetVariableFloat("feedback");
  else if (name == "updatefreq") mPeriod = GetVariableInt("updatefreq");
}

void MotionBlur::OnDeactivate() {
  if (VisScreenMask_cl::IsLive(mMask)) mMask->SetVisibleBitmask(0);
}

void MotionBlur::OnUnload() { UnloadMask(mMask); }

// --- Nightvision ---

VPPNightvision::VPPNightvision() : VPostProcessor("Nightvision", u"base:PostProcessors/Nightvision/nvision.xml") {
  mBright.assign(2, nullptr);
}

void VPPNightvision::InitVariables() {
  SetVariable("brightmask", "bright.dds");
  SetVariable("interlacemask", "interlace.dds");
  SetVariable("lightsteps", "2");
  SetVariable("colorred", "0");
  SetVariable("colorgreen", "128");
  SetVariable("colorblue", "0");
}

bool VPPNightvision::OnLoad() {
  mWidth = VGeometryHelper::NextPowerOfTwo(cvar::r_xres().GetInt());
  mHeight = VGeometryHelper::NextPowerOfTwo(cvar::r_yres().GetInt());
  mMaxAlpha = 0.95f;
  mX = -1.0f;
  mY = 1.0f;
  mTrail = new VisScreenMask_cl(0, 0, mWidth, mHeight, 24);
  // The layers take consecutive orders: the trail -10000, the line pattern -9999 and the bright
  // bitmaps from -9998 upward, so two light steps use -9998 and -9997.
  mTrail->SetOrder(-10000);
  mTrail->SetVisibleBitmask(0);
  mTrail->SetTransparency(kTransparencyAlpha, 0.5f);
  mTrail->SetFiltering(false);
  mTrail->SetPos(mX, mY);
  BitmapManager* bitmaps = BitmapManager::GetInstance();
  const BLString interlace = GetVariable("interlacemask");
  mInterlace = bitmaps != nullptr ? bitmaps->GetBitmap(interlace.ToWide(), 1, kTransparencyAlpha) : nullptr;
  // The trail mask exists already at this point; ActivateProcessor answers the false with
  // OnUnload, which unloads it.
  if (mInterlace == nullptr) {
    LogPrintf("?VPPNightvision::OnLoad(): failed to load interlacemask '%s'", interlace.Text());
    return false;
  }
  mInterlace->SetOrder(-9999);
  mInterlace->SetTransparency(kTransparencyAlpha, 0.5f);
  mInterlace->SetVisible(false);
  mLightSteps = GetVariableInt("lightsteps");
  // A value out of range is clamped, not refused: 20 becomes 16 and -3 becomes 0, which also keeps
  // the cast to size_t below from wrapping. Zero is valid and loads without bright layers.
  if (mLightSteps < 0 || mLightSteps > kMaxLightSteps) {
    LogPrintf("?VPPNightvision::OnLoad(): lightsteps %d is not 0 to %d", mLightSteps, kMaxLightSteps);
    mLightSteps = std::clamp(mLightSteps, 0, kMaxLightSteps);
  }
  // The slots start as null, so when a bitmap fails midway OnUnload gives back just those obtained
  // so far.
  mBright.assign(static_cast<size_t>(mLightSteps), nullptr);
  const BLString bright = GetVariable("brightmask");
  for (int i = 0; i < mLightSteps; ++i) {
    VBitmap* b = bitmaps != nullptr ? bitmaps->GetBitmap(bright.ToWide(), 1, kTransparencyAlpha) : nullptr;
    if (b == nullptr) {
      LogPrintf("?VPPNightvision::OnLoad(): failed to load brightmask(%d) '%s'", i, bright.Text());
      return false;
    }
    b->SetOrder(i - 9998);
    b->SetTransparency(kTransparencyBright, 1.0f);
    b->SetVisible(false);
    mBright[static_cast<size_t>(i)] = b;
  }
  return true;
}

void VPPNightvision::OnActivate() {
  mPeriod = 2;
  mCounter = 0;
  mHalfLife = 0.6f;
  mPhase = 0;
  // The casts keep the low 8 bits, so 300 becomes 44 and -1 becomes 255.
  mRed = static_cast<uint8_t>(GetVariableInt("colorred"));
  mGreen = static_cast<uint8_t>(GetVariableInt("colorgreen"));
  mBlue = static_cast<uint8_t>(GetVariableInt("colorblue"));
  for (VBitmap* b : mBright)
    if (b != nullptr) b->SetVisible(true);
  if (mInterlace != nullptr) mInterlace->SetVisible(true);
  if (mTrail != nullptr) mTrail->SetVisibleBitmask(0xffffffffu);
}

void VPPNightvision::OnUpdate() {
  for (VBitmap* b : mBright) {
    if (b == nullptr) continue;
    b->SetPos(0.0f, 0.0f);
    b->SetTargetSize(ScreenW(), ScreenH());
    b->SetColor(mRed, mGreen, mBlue);
  }
  if (mInterlace != nullptr) {
    mInterlace->SetPos(0.0f, 0.0f);
    mInterlace->SetTargetSize(ScreenW(), ScreenH());
    mInterlace->SetColor(mRed, mGreen, mBlue);
    // Steps before use, so the first update after activation uses 1, and the phase then runs up to
    // 7 and back to 0. It moves once per update, so the scrolling speed follows the frame rate.
    mPhase = (mPhase + 1) % 8;
    mInterlace->SetTextureRange(0.0f, static_cast<float>(mPhase), 512.0f, 384.0f);
  }
  if (mTrail != nullptr) {
    // From the first update on, this replaces the alpha mode and the 0.5 that OnLoad set.
    mTrail->SetTransparency(kTransparencyAdditive, PostProcessorFade(mHalfLife, mMaxAlpha));
    mTrail->SetColor(VColorRef(128, 128, 128, 255));
  }
}

void VPPNightvision::OnPostRender() {
  if (++mCounter >= mPeriod) {
    if (mTrail != nullptr) mTrail->UpdateMask();
    mCounter = 0;
  }
}

// New colours show at the next OnUpdate, which sets them on the bitmaps each time. The two mask
// names and lightsteps are read in OnLoad and wait for the next load.
void VPPNightvision::OnVariableChanged(const BLString& name) {
  if (name == "colorred") mRed = static_cast<uint8_t>(GetVariableInt("colorred"));
  else if (name == "colorgreen") mGreen = static_cast<uint8_t>(GetVariableInt("colorgreen"));
  else if (name == "colorblue") mBlue = static_cast<uint8_t>(GetVariableInt("colorblue"));
}

void VPPNightvision::OnDeactivate() {
  for (VBitmap* b : mBright)
    if (b != nullptr) b->SetVisible(false);
  if (mInterlace != nullptr) mInterlace->SetVisible(false);
  if (VisScreenMask_cl::IsLive(mTrail)) mTrail->SetVisibleBitmask(0);
}

void VPPNightvision::OnUnload() {
  // The loop variable is a reference so that the slots themselves become null; the vector keeps
  // its size, and the other methods skip null entries.
  for (VBitmap*& b : mBright) GiveBack(b);
  GiveBack(mInterlace);
  UnloadMask(mTrail);
}
