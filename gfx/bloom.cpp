/*
 * Adds a glow to the finished picture by drawing on the screen and copying the result back into
 * textures. Render saves the picture, draws a half-size glow version, blurs it in alternating
 * horizontal and vertical steps, and then lays it additively over the restored picture. The sizes
 * must be computed before the textures and masks, and the masks must exist before shader
 * parameters can be assigned. Each parameter is stored in its clamped range, and new masks need
 * the parameters assigned again.
 */
#include "gfx/bloom.h"

#include <algorithm>
#include <cmath>

#include "app/gfxfeatureflags.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/vgeometryhelper.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"

Bloom* gBloom = nullptr;

Bloom::Bloom() {
  ComputeSizes();
  if (IsAvailable()) {
    CreateResources();
    mEnabled = cvar::z4_bloom().GetBool();
    SetPasses(cvar::fx_bloomPasses().GetInt());
    // These values are only stored here; the shaders receive them through ApplyParameters or one
    // of the setters.
    mBias = std::clamp(cvar::fx_bloomBias().GetFloat(), -1.0f, 1.0f);
    mExponent = std::clamp(cvar::fx_bloomExp().GetFloat(), 0.0f, 16.0f);
    mScale = std::clamp(cvar::fx_bloomScale().GetFloat(), 0.0f, 16.0f);
    mOffset = std::clamp(cvar::fx_bloomOffset().GetFloat(), 0.0f, 4.0f);
  } else {
    mEnabled = false;
    mPasses = 0;
    mBias = mExponent = mScale = mOffset = 0.0f;
  }
  // The first instance becomes the global one, and the destructor clears the pointer only if it is
  // that instance.
  if (gBloom == nullptr) gBloom = this;
}

Bloom::~Bloom() {
  ReleaseMasks();
  if (gBloom == this) gBloom = nullptr;
}

// The settings are read on each call, so a change of detail level counts from the next check on.
bool Bloom::IsAvailable() { return cvar::z4_detaillevel().GetInt() > 1 && GfxFeatureFlags::Get("Bloom"); }

void Bloom::ComputeSizes() {
  mW = std::max(cvar::r_xres().GetInt(), 1);
  mH = std::max(cvar::r_yres().GetInt(), 1);
  // At 1280x720 the full-size textures are 2048x1024, the half picture is 640x360 and the blur
  // texture is 1024x512.
  mTW = VGeometryHelper::NextPowerOfTwo(mW);
  mTH = VGeometryHelper::NextPowerOfTwo(mH);
  mW2 = mW / 2;
  mH2 = mH / 2;
  mBW = VGeometryHelper::NextPowerOfTwo(mW2);
  mBH = VGeometryHelper::NextPowerOfTwo(mH2);
}

VisScreenMask_cl* Bloom::MakeMask(int w, int h, VTextureObject* texture, float top, float right, float bottom) {
  auto* m = new VisScreenMask_cl();
  m->SetTextureObject(texture);
  m->SetPos(0.0f, 0.0f);
  m->SetTargetSize(static_cast<float>(w), static_cast<float>(h));
  m->SetTextureRange(0.0f, top, right, bottom);
  m->SetTransparency(VIS_TRANSP_NONE);
  m->SetUseOpenGLTexelShift(false);
  m->SetDepthWrite(false);
  m->SetWrapping(false, false);
  m->SetFiltering(true);
  // Drawn by Render only, not with the other masks.
  m->SetVisibleBitmask(0);
  return m;
}

void Bloom::CreateResources() {
  // Without a running engine no masks are made; Render and the parameter calls skip their work
  // when a mask is null.
  if (!Vision::IsInitialized()) return;
  mScreenTex = Vision::TextureManager.CreateEmpty2DTextureObject("ScreenTex", mTW, mTH);
  mGlowTex = Vision::TextureManager.CreateEmpty2DTextureObject("GlowTex", mTW, mTH);
  mBlurTex = Vision::TextureManager.CreateEmpty2DTextureObject("BlurTex", mBW, mBH);
  for (VTextureObject* t : {mScreenTex, mGlowTex, mBlurTex})
    if (t != nullptr) t->SetRenderTargetKind(VTextureObject::TARGET_COPY);
  const float th = static_cast<float>(mTH), bh = static_cast<float>(mBH);
  // The vertical range runs down from the texture's height: at 720 rows in a 1024-row texture from
  // 1024 to 304, which leaves the unused rows out.
  mMasks[MASK_SCREEN] = MakeMask(mW, mH, mScreenTex, th, static_cast<float>(mW), th - static_cast<float>(mH));
  // The target is one pixel wider and higher than the half picture, so a border of glow lies just
  // past the area that the blur reads.
  mMasks[MASK_GLOW] = MakeMask(mW2 + 1, mH2 + 1, mGlowTex, th, static_cast<float>(mW), th - static_cast<float>(mH));
  mMasks[MASK_HBLUR] = MakeMask(mW2, mH2, mBlurTex, bh, static_cast<float>(mW2), bh - static_cast<float>(mH2));
  // The geometry equals that of the horizontal mask, but each mask carries its own shader step, so
  // there must be two.
  mMasks[MASK_VBLUR] = MakeMask(mW2, mH2, mBlurTex, bh, static_cast<float>(mW2), bh - static_cast<float>(mH2));
  // This mask stretches the half-size blur over the whole screen, and the additive mode below
  // makes it brighten the picture instead of covering it.
  mMasks[MASK_COMPOSITE] = MakeMask(mW, mH, mBlurTex, bh, static_cast<float>(mW2), bh - static_cast<float>(mH2));
  mMasks[MASK_COMPOSITE]->SetTransparency(VIS_TRANSP_ADDITIVE);
}

void Bloom::ReleaseMasks() {
  for (VisScreenMask_cl*& m : mMasks) {
    // The engine may already have dropped a mask, so only live ones are unloaded. Clearing the
    // pointer makes a second call harmless.
    if (VisScreenMask_cl::IsLive(m)) m->Unload();
    m = nullptr;
  }
}

// A request to switch on has no effect while bloom is unavailable.
void Bloom::SetEnabled(bool on) { mEnabled = IsAvailable() && on; }

void Bloom::Reinitialize() {
  // The old masks must go before new ones take their places. If bloom is no longer available, the
  // pointers stay null and Render returns at once.
  ReleaseMasks();
  ComputeSizes();
  if (IsAvailable()) {
    CreateResources();
    ApplyParameters();
  }
}

void Bloom::ApplyParameters() {
  SetGlowParameters(mBias, mExponent, mScale);
  SetBlurParameters(mOffset);
}

// Each pass costs two draws and two copies, and at least one is made.
void Bloom::SetPasses(int passes) { mPasses = std::clamp(passes, 1, 8); }

void Bloom::SetBias(float bias) {
  mBias = std::clamp(bias, -1.0f, 1.0f);
  SetGlowParameters(mBias, mExponent, mScale);
}

void Bloom::SetExponent(float exponent) {
  mExponent = std::clamp(exponent, 0.0f, 16.0f);
  SetGlowParameters(mBias, mExponent, mScale);
}

void Bloom::SetScale(float scale) {
  mScale = std::clamp(scale, 0.0f, 16.0f);
  SetGlowParameters(mBias, mExponent, mScale);
}

void Bloom::SetOffset(float offset) {
  mOffset = std::clamp(offset, 0.0f, 4.0f);
  SetBlurParameters(mOffset);
}

void Bloom::SetGlowParameters(float bias, float exponent, float scale) {
  if (!IsAvailable() || mMasks[MASK_GLOW] == nullptr) return;
  const BLString params = BLString::Printf("GlowParams=%f,%f,%f,0.0;", static_cast<double>(bias),
                                           static_cast<double>(exponent), static_cast<double>(scale));
  Vision::Shaders.AssignFXToScreenMask("Glow", params.Text(), mMasks[MASK_GLOW], nullptr);
}

void Bloom::SetBlurParameters(float offset) {
  if (!IsAvailable() || mMasks[MASK_HBLUR] == nullptr) return;
  // The offset is divided by the texture's size, not the picture's, to give a step in texture
  // coordinates: 2 texels of 1024 become 0.001953.
  const BLString h = BLString::Printf("BlurStep=%f,0,0,0;", static_cast<double>(offset / static_cast<float>(mBW)));
  const BLString v = BLString::Printf("BlurStep=0,%f,0,0;", static_cast<double>(offset / static_cast<float>(mBH)));
  Vision::Shaders.AssignFXToScreenMask("Blur", h.Text(), mMasks[MASK_HBLUR], nullptr);
  Vision::Shaders.AssignFXToScreenMask("Blur", v.Text(), mMasks[MASK_VBLUR], nullptr);
}

void Bloom::Render() {
  if (!mEnabled || mMasks[MASK_GLOW] == nullptr) return;
  auto draw = [this](std::initializer_list<VisScreenMask_cl*> masks) {
    mDraw.Clear();
    for (VisScreenMask_cl* m : masks) mDraw.AppendEntry(m);
    Vision::RenderLoopHelper.RenderScreenMasks(&mDraw);
  };
  const bool glowOnly = cvar::fx_glowonly().GetBool();
  // The glow and blur are drawn over the picture itself, so it must be saved first. The glow-only
  // mode never draws it back and needs no copy.
  if (!glowOnly) Vision::Renderer.CopyToTexture(mScreenTex, 0, 0, mW, mH);
  Vision::Renderer.CopyToTexture(mGlowTex, 0, 0, mW, mH);
  draw({mMasks[MASK_GLOW]});
  // At 720 rows with a 512-row texture the copy starts at row 208 and ends at 720, so the
  // picture's edge lands on texture row 512, where the blur masks start reading.
  Vision::Renderer.CopyToTexture(mBlurTex, 0, mH - mBH, mBW, mBH);
  for (int i = 0; i < mPasses; ++i) {
    draw({mMasks[MASK_HBLUR]});
    // The next draw reads the blur texture, so each result must be copied back first; the vertical
    // step thus works on the horizontal one's output.
    Vision::Renderer.CopyToTexture(mBlurTex, 0, mH - mBH, mBW, mBH);
    draw({mMasks[MASK_VBLUR]});
    Vision::Renderer.CopyToTexture(mBlurTex, 0, mH - mBH, mBW, mBH);
  }
  if (glowOnly) draw({mMasks[MASK_COMPOSITE]});
  else draw({mMasks[MASK_SCREEN], mMasks[MASK_COMPOSITE]});
}

void Bloom::Write(Archive& ar) const {
  // The order and types written here are the block's format and must match Read.
  ar.Write(static_cast<unsigned char>(mEnabled ? 1 : 0));
  ar.Write(static_cast<int>(mPasses));
  ar.Write(mBias);
  ar.Write(mExponent);
  ar.Write(mScale);
  ar.Write(mOffset);
}

bool Bloom::Read(Archive& ar) {
  unsigned char enabled = 0;
  int passes = 0;
  float bias = 0, exponent = 0, scale = 0, offset = 0;
  // Everything is read into locals first, so a short or damaged block changes no member.
  const bool ok = ar.Read(enabled) > 0 && ar.Read(passes) > 0 && ar.Read(bias) > 0 && ar.Read(exponent) > 0 &&
                  ar.Read(scale) > 0 && ar.Read(offset) > 0;
  // Clamping would let a NaN through, so values that are not finite are refused here.
  if (!ok || !std::isfinite(bias) || !std::isfinite(exponent) || !std::isfinite(scale) || !std::isfinite(offset)) {
    LogPrintf("?Bloom::Read(): damaged bloom block; the bloom stays as it was");
    return false;
  }
  // Going through SetEnabled keeps bloom off when the save had it on but the present settings
  // don't allow it.
  SetEnabled(enabled != 0);
  mPasses = std::clamp(passes, 1, 8);
  // As in the constructor, the values are only stored; the masks take them with the next
  // ApplyParameters or setter call.
  mBias = std::clamp(bias, -1.0f, 1.0f);
  mExponent = std::clamp(exponent, 0.0f, 16.0f);
  mScale = std::clamp(scale, 0.0f, 16.0f);
  mOffset = std::clamp(offset, 0.0f, 4.0f);
  return true;
}
