#include "ui/uimodelpreview.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/bitmapmanager.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uipreviewable.h"

namespace {

constexpr unsigned int kFirstBit = 256;
unsigned int sUsedBits = 0;

// The lowest free bit from 256 on, or 0 when all 24 are in use.
unsigned int TakeBit() {
  for (unsigned int bit = kFirstBit; bit != 0; bit <<= 1)
    if ((sUsedBits & bit) == 0) {
      sUsedBits |= bit;
      return bit;
    }
  return 0;
}

void GiveBack(unsigned int bit) { sUsedBits &= ~bit; }

VisCompiledEffect_cl* PreviewEffect() { return Vision::Shaders.CreateEffect("PreviewModel", nullptr, 1, nullptr); }

}  // namespace

unsigned int UIModelPreview::GetUsedBits() { return sUsedBits; }

UIModelPreview::UIModelPreview() : mPlaneFile(u"") {}

UIModelPreview::~UIModelPreview() {
  if (mContext != nullptr) {
    if (mPlane != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(mPlane);
    mPlane = nullptr;
    UIReleaseBitmap(mTarget);
    mContext->Release();
    mContext = nullptr;
  }
  UIReleaseBitmap(mTarget);
  if (mCamera != nullptr) mCamera->Release();
  mCamera = nullptr;
  if (mBit != 0) GiveBack(mBit);
}

bool UIModelPreview::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "plane")) {
      mPlaneFile = BLWString(value != nullptr ? value : u"");
      return true;
    }
    if (UIIsName(name, "renderwidth")) return ReadIntInRange(name, value, 1, kMaxRenderSize, mRenderWidth);
    if (UIIsName(name, "renderheight")) return ReadIntInRange(name, value, 1, kMaxRenderSize, mRenderHeight);
  }
  return UIElement::ProcessAttribute(context, name, value);
}

bool UIModelPreview::Initialize() {
  if (mRenderWidth == -1) mRenderWidth = 256;
  if (mRenderHeight == -1) mRenderHeight = 256;
  return UIElement::Initialize();
}

float UIModelPreview::Depth() const { return -100.0f * static_cast<float>(mBit); }

void UIModelPreview::OnOpen() {
  if (mContext == nullptr) CreateScene();
}

void UIModelPreview::CreateScene() {
  BitmapManager* bitmaps = BitmapManager::GetInstance();
  VBitmap* target = bitmaps != nullptr && Vision::IsInitialized()
                        ? bitmaps->CreatePBufferBitmap(mRenderWidth, mRenderHeight)
                        : nullptr;
  if (target == nullptr) {
    LogPrintf("?Unable to create PBufferBitmap for UIModelPreview");
    return;
  }
  UIHoldBitmap(target);
  mBit = TakeBit();
  if (mBit == 0) {
    LogPrintf("?UIModelPreview '%s': every visibility bit is in use (24 previews); the preview stays empty",
              GetId().Text());
    UIReleaseBitmap(target);
    return;
  }
  mTarget = target;
  mCamera = new (std::nothrow) VisContextCamera_cl();
  if (mCamera == nullptr) return;
  mCamera->AddRef();
  mCamera->SetPosition(VisVector_cl(0.0f, 0.0f, Depth()));
  mContext =
      new (std::nothrow) VisRenderContext_cl(mCamera, 32.0f, 24.0f, mRenderWidth, mRenderHeight, 5.0f, 10000.0f, 0);
  if (mContext == nullptr) return;
  mContext->AddRef();
  VisScreenMask_cl* mask = mTarget->GetScreenMask();
  if (mask != nullptr) mContext->SetRenderTarget(0, mask->GetTextureObject());
  mContext->SetRenderFilterMask(mBit);
  if (!mPlaneFile.IsEmpty()) {
    const BLString model(mPlaneFile.Text());
    mPlane = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0.0f, 0.0f, 0.0f), nullptr, model.Text());
    if (mPlane != nullptr) {
      mPlane->SetEffect(PreviewEffect());
      mPlane->SetVisibleBitmask(0);
    }
  }
}

void UIModelPreview::RenderContext(int times) {
  if (mContext == nullptr) return;
  for (int i = 0; i < times; ++i) mContext->RenderScene();
}

void UIModelPreview::TurnTo(float angle) {
  const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(angle, 0.0f, 0.0f);
  if (mObject != nullptr) mObject->SetRotation(rotation);
  if (mPlane != nullptr) mPlane->SetRotationMatrix(rotation);
}

void UIModelPreview::SetPreviewObject(UIPreviewable* object, float distance, float height, float drop,
                                      float startAngle) {
  mObject = object;
  mStartAngle = startAngle;
  if (mContext == nullptr || object == nullptr) return;
  VisBoundingBox_cl box;
  object->GetBoundingBox(box);
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  if (box.IsValid()) {
    sx = box.m_vMax.x - box.m_vMin.x;
    sy = box.m_vMax.y - box.m_vMin.y;
    sz = box.m_vMax.z - box.m_vMin.z;
  }
  const float s = std::max(sx, sy);
  const float size = std::max(s, sz) > 0.0f ? std::max(s, sz) : 1.0f;
  const float d = Depth();
  const VisVector_cl eye(0.0f, -size * distance, sz * height + d), at(0.0f, 0.0f, d);
  mCamera->SetPosition(eye);
  mCamera->SetRotation(VisMath_cl::MatrixLookAt(eye, at));
  const VisVector_cl position(0.0f, 0.0f, d - sz * drop);
  const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(startAngle, 0.0f, 0.0f);
  UIManager* manager = UIManager::GetExisting();
  mStartTime = manager != nullptr ? manager->GetTime() : 0.0f;
  mLastAngle = 0.0f;
  object->SetVisibleBitmask(mBit);
  object->SetPosition(position);
  object->SetRotation(rotation);
  if (mPlane != nullptr) {
    // The engine's entities have no scale: the plane keeps its model's size.
    mPlane->SetRotationMatrix(rotation);
    mPlane->SetVisibleBitmask(mBit);
    mPlane->SetPosition(position);
  }
  RenderContext(1);
}

void UIModelPreview::ClearPreviewObject() {
  mObject = nullptr;
  if (mPlane != nullptr) mPlane->SetVisibleBitmask(0);
  RenderContext(3);
}

void UIModelPreview::ReapplyEffect() {
  if (mPlane == nullptr) return;
  mPlane->SetEffect(nullptr);
  mPlane->SetEffect(PreviewEffect());
}

int UIModelPreview::Render(const UITransform& parent, int order) {
  if (mSleeping || mContext == nullptr || mTarget == nullptr) return order;
  if (!mTarget->IsVisible()) mContext->SetRenderFilterMask(mBit);
  if (mObject != nullptr && !mPaused) {
    UIManager* manager = UIManager::GetExisting();
    const float now = manager != nullptr ? manager->GetTime() : 0.0f;
    const float angle = (now - mStartTime) * kTurnSpeed + mStartAngle;
    if (std::fabs(angle - mLastAngle) > 0.5f) {
      mLastAngle = angle;
      TurnTo(angle);
      RenderContext(1);
    }
  }
  UITransform t = mTransform;
  t.Combine(parent);
  mTarget->SetOrder(order);
  t.DrawBitmap(mTarget, 0.0f, 0.0f, GetWidth(), GetHeight(), UIRgba(255, 255, 255), false);
  return order + 1;
}

void UIModelPreview::HideVisuals() {
  if (mContext != nullptr) {
    mContext->SetRenderFilterMask(0);
    if (mTarget != nullptr) mTarget->SetVisible(false);
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
  }
}
