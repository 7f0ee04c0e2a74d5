/*
 * Puts one picture on the screen through an engine mask that can vanish while the bitmap lives on.
 * Most setters write the bitmap's own fields first and then the mask if it is still alive; most
 * getters ask the live mask and fall back on the fields or a neutral value. Load makes a new mask
 * and replays fields onto it, so a position set while there was no mask takes effect then. These
 * accesses go through Mask(), whose cached answer must be dropped whenever mMask is replaced.
 */
#include "gfx/vbitmap.h"

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/bitmapmanager.h"

namespace {
constexpr int kNameBuffer = 1024;
}  // namespace

// The dot is looked for in the whole name: "hud/icon" becomes "hud/icon.dds", while "hud/icon.tga"
// stays as it is. A second pass changes nothing, so Load can normalise the stored name at each
// call.
BLWString NormaliseBitmapName(const BLWString& name) {
  BLWString normal(name);
  if (normal.Find(u'.') < 0) normal += u".dds";
  return normal;
}

VBitmap::VBitmap() = default;

// Asks the engine whether the mask is live only when the leave count has moved since the last
// check. With 7 stored and 7 now, the earlier answer stands; at 8 some mask has left, perhaps this
// one, and IsLive is called again. A non-null result is mMask itself, which is why callers may
// test Mask() and then use mMask.
VisScreenMask_cl* VBitmap::Mask() const {
  const uint32_t leaves = VisScreenMask_cl::GetLeaveCount();
  if (!mMaskChecked || mMaskLeaves != leaves) {
    mMaskLive = VisScreenMask_cl::IsLive(mMask);
    mMaskLeaves = leaves;
    mMaskChecked = true;
  }
  return mMaskLive ? mMask : nullptr;
}

VisScreenMask_cl* VBitmap::GetScreenMask() const { return Mask(); }

VBitmap::~VBitmap() {
  // The engine may already have freed the mask, so the pointer is tested before Unload.
  if (VisScreenMask_cl::IsLive(mMask)) mMask->Unload();
  mMask = nullptr;
  mMaskChecked = false;
}

void VBitmap::OnFinalRelease() {
  if (BitmapManager* manager = BitmapManager::GetInstance()) manager->ReleaseBitmap(this);
}

bool VBitmap::Load() {
  if (mKind != 0 && mKind != 1) return false;
  if (VisScreenMask_cl::IsLive(mMask)) mMask->Unload();
  mMask = new (std::nothrow) VisScreenMask_cl();
  // The cached answer belongs to the previous pointer, and an unchanged leave count would
  // otherwise let Mask() reuse it for the new one.
  mMaskChecked = false;
  if (mMask == nullptr) return false;
  mName = NormaliseBitmapName(mName);
  mMask->SetTransparency(mTransparencyType, mTransparencyAlpha);
  mMask->SetWrapping(mWrapU, mWrapV);
  mMask->SetFiltering(mFiltering);
  const BLString narrow(mName.Text());
  bool loaded = false;
  // A refused name does not end Load: the mask stays and gets its properties below, and only the
  // result is false.
  if (narrow.Length() >= kNameBuffer)
    LogPrintf("?VBitmap::Load(): name of %d bytes is too long", narrow.Length());
  else
    loaded = mMask->LoadFromFile(narrow.Text());
  // The first load takes the picture's own size, so a 256x64 picture gives target size 256x64 and
  // a range up to 256 and 64, replacing what the fields held. Later loads keep the fields, so a
  // size set by a caller survives a reload.
  if (!mLoadedOnce) {
    int w = 0, h = 0;
    mMask->GetTextureSize(w, h);
    mTargetWidth = static_cast<float>(w);
    mTargetHeight = static_cast<float>(h);
    mRangeRight = static_cast<float>(w);
    mRangeBottom = static_cast<float>(h);
  }
  mMask->SetTargetSize(mTargetWidth, mTargetHeight);
  mMask->SetTextureRange(mRangeLeft, mRangeTop, mRangeRight, mRangeBottom);
  mMask->SetZVal(mZ);
  mMask->SetPos(mX, mY);
  mMask->SetOrder(mOrder);
  mMask->SetColor(VColorRef(mRed, mGreen, mBlue, 255));
  mMask->SetVisibleBitmask(mVisible ? 0xffffffffu : 0u);
  mMask->SetFiltering(mFiltering);
  if (mFrames != nullptr) mMask->SetFrames(mFrames, mFrameCount);
  else mMask->DeleteFrames();
  if (mFrames == nullptr) mFrameCount = 0;
  mLoadedOnce = true;
  return loaded;
}

void VBitmap::SetTransparency(int type, float alpha) {
  mTransparencyType = type;
  mTransparencyAlpha = alpha;
  if (VisScreenMask_cl* m = Mask()) m->SetTransparency(type, alpha);
}

void VBitmap::SetWrapping(bool u, bool v) {
  mWrapU = u;
  mWrapV = v;
  if (VisScreenMask_cl* m = Mask()) m->SetWrapping(u, v);
}

void VBitmap::SetFiltering(bool on) {
  mFiltering = on;
  if (VisScreenMask_cl* m = Mask()) m->SetFiltering(on);
}

void VBitmap::SetOrder(int order) {
  mOrder = order;
  if (VisScreenMask_cl* m = Mask()) m->SetOrder(order);
}

void VBitmap::SetTargetSize(float width, float height) {
  mTargetWidth = width;
  mTargetHeight = height;
  if (VisScreenMask_cl* m = Mask()) m->SetTargetSize(width, height);
}

void VBitmap::SetTextureRange(float left, float top, float right, float bottom) {
  mRangeLeft = left, mRangeTop = top, mRangeRight = right, mRangeBottom = bottom;
  VisScreenMask_cl* m = Mask();
  if (m == nullptr) return;
  // The fields keep the range as the caller gave it; only the mask gets the flipped one. At a
  // height of 256, top 0 and bottom 64 become 256 and 192.
  if (m->GetTextureObject() != nullptr && m->GetTextureObject()->IsRenderTarget()) {
    // A picture rendered into the bitmap has its rows from the bottom up.
    int w = 0, h = 0;
    m->GetTextureSize(w, h);
    m->SetTextureRange(left, static_cast<float>(h) - top, right, static_cast<float>(h) - bottom);
    return;
  }
  m->SetTextureRange(left, top, right, bottom);
}

void VBitmap::SetPos(float x, float y) {
  mX = x;
  mY = y;
  if (VisScreenMask_cl* m = Mask()) m->SetPos(x, y);
}

void VBitmap::SetPos(float x, float y, float z) {
  SetPos(x, y);
  SetZVal(z);
}

void VBitmap::SetZVal(float z) {
  mZ = z;
  if (VisScreenMask_cl* m = Mask()) m->SetZVal(z);
}

void VBitmap::SetRotationAngle(float angle) {
  mAngle = angle;
  if (VisScreenMask_cl* m = Mask()) m->SetRotationAngle(angle);
}

// The bitmap keeps the caller's pointer, not a copy, and Load passes it on again. The array must
// therefore stay valid until the frames are replaced or deleted.
void VBitmap::SetFrames(const VisScreenMaskFrameEntry_t* frames, int count) {
  mFrames = frames;
  mFrameCount = count;
  if (VisScreenMask_cl* m = Mask()) m->SetFrames(frames, count);
}

void VBitmap::DeleteFrames() {
  mFrames = nullptr;
  mFrameCount = 0;
  if (VisScreenMask_cl* m = Mask()) m->DeleteFrames();
}

void VBitmap::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  mRed = red, mGreen = green, mBlue = blue;
  if (VisScreenMask_cl* m = Mask()) m->SetColor(VColorRef(red, green, blue, 255));
}

void VBitmap::SetColorRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  if (VisScreenMask_cl* m = Mask()) m->SetColor(VColorRef(red, green, blue, alpha));
}

void VBitmap::SetVisible(bool visible) {
  mVisible = visible;
  if (VisScreenMask_cl* m = Mask()) m->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
}

bool VBitmap::IsVisible() const { return Mask() != nullptr && mMask->GetVisibleBitmask() != 0; }

void VBitmap::SetImageSize(float width, float height) {
  mImageWidth = width;
  mImageHeight = height;
}

// Each axis is overridden on its own, and only by a value above zero: SetImageSize(128, 0) on a
// 256x64 texture gives 128x64.
void VBitmap::GetImageSize(float& width, float& height) const {
  GetTextureSize(width, height);
  if (mImageWidth > 0.0f) width = mImageWidth;
  if (mImageHeight > 0.0f) height = mImageHeight;
}

float VBitmap::GetImageWidth() const {
  float w, h;
  GetImageSize(w, h);
  return w;
}

float VBitmap::GetImageHeight() const {
  float w, h;
  GetImageSize(w, h);
  return h;
}

void VBitmap::GetTextureSize(float& width, float& height) const {
  int w = 0, h = 0;
  if (VisScreenMask_cl* m = Mask()) m->GetTextureSize(w, h);
  width = static_cast<float>(w);
  height = static_cast<float>(h);
}

void VBitmap::GetWrapping(bool& u, bool& v) const {
  u = v = false;
  if (VisScreenMask_cl* m = Mask()) m->GetWrapping(u, v);
}

bool VBitmap::GetFiltering() const { return Mask() != nullptr ? mMask->GetFiltering() : mFiltering; }

void VBitmap::GetColor(uint8_t& red, uint8_t& green, uint8_t& blue) const {
  const VColorRef c = Mask() != nullptr ? mMask->GetColor() : VColorRef(mRed, mGreen, mBlue);
  red = c.r, green = c.g, blue = c.b;
}

int VBitmap::GetKey() const { return Mask() != nullptr ? mMask->GetKey() : 0; }
float VBitmap::GetZVal() const { return Mask() != nullptr ? mMask->GetZVal() : mZ; }

void VBitmap::GetPos(float& x, float& y) const {
  x = mX, y = mY;
  if (VisScreenMask_cl* m = Mask()) m->GetPos(x, y);
}

void VBitmap::GetTargetSize(float& width, float& height) const {
  width = mTargetWidth, height = mTargetHeight;
  if (VisScreenMask_cl* m = Mask()) m->GetTargetSize(width, height);
}

void VBitmap::GetTextureRange(float& left, float& top, float& right, float& bottom) const {
  left = mRangeLeft, top = mRangeTop, right = mRangeRight, bottom = mRangeBottom;
  VisScreenMask_cl* m = Mask();
  // For a render target the mask holds the flipped rows, so the stored range is returned and
  // callers read back what they set.
  if (m == nullptr || (m->GetTextureObject() != nullptr && m->GetTextureObject()->IsRenderTarget())) return;
  m->GetTextureRange(left, top, right, bottom);
}

int VBitmap::GetOrder() const { return Mask() != nullptr ? mMask->GetOrder() : mOrder; }
int VBitmap::GetTransparencyType() const {
  return Mask() != nullptr ? mMask->GetTransparencyType() : mTransparencyType;
}
float VBitmap::GetTransparencyAlpha() const {
  return Mask() != nullptr ? mMask->GetTransparencyAlpha() : mTransparencyAlpha;
}
void* VBitmap::GetUserData() const { return Mask() != nullptr ? mMask->GetUserData() : nullptr; }

// The pointer lives only in the mask: without one it is dropped, and Load does not carry it over
// to a new mask.
void VBitmap::SetUserData(void* data) {
  if (VisScreenMask_cl* m = Mask()) m->SetUserData(data);
}

bool VBitmap::UpdateMask() { return Mask() != nullptr && mMask->UpdateMask(); }
