/*
 * Opens a video file, plays it into a bitmap and draws that bitmap over the element's area. OnLoad
 * fetches the target bitmap by the buffer name and initialises the video with the same name,
 * normalised, which ties the two together. After that Update advances the video, Render draws the
 * target, and OnOpen and OnClose start and stop playback. A null mVideo is a normal state, and
 * those four methods then do nothing.
 */
#include "ui/uistaticvideo.h"

#include <new>

#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "gfx/vvideotexture.h"
#include "ui/uibitmaps.h"
#include "ui/uiloadcontext.h"

UIStaticVideo::UIStaticVideo() : mSource(u""), mBuffer(u""), mAlternativeImage(u"") {}

UIStaticVideo::~UIStaticVideo() {
  DeleteVideo();
  UIReleaseBitmap(mTarget);
}

void UIStaticVideo::DeleteVideo() {
  // Returning early without a video lets callers use this before a load, after a failure and on
  // destruction alike.
  if (mVideo == nullptr) return;
  mVideo->StopPlayback();
  delete mVideo;
  mVideo = nullptr;
}

bool UIStaticVideo::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    const char16_t* text = value != nullptr ? value : u"";
    if (UIIsName(name, "source")) {
      mSource = BLWString(text);
      return true;
    }
    if (UIIsName(name, "buffer")) {
      mBuffer = BLWString(text);
      return true;
    }
    if (UIIsName(name, "altimg")) {
      mAlternativeImage = BLWString(text);
      return true;
    }
  }
  return UIElement::ProcessAttribute(context, name, value);
}

bool UIStaticVideo::OnLoad() {
  DeleteVideo();
  mVideo = new (std::nothrow) VVideoTexture();
  if (mVideo == nullptr) return false;
  int width = 0, height = 0, stride = 0;
  // The size is read before the target is touched, because the target's image size and texture
  // range are set from it.
  if (!mVideo->GetVideoSize(mSource, width, height, stride)) {
    LogPrintf("?UIStaticVideo::OnLoad(): failed to open video '%S' of '%s'", mSource.Text(), GetId().Text());
    DeleteVideo();
    return false;
  }
  UIReleaseBitmap(mTarget);
  mTarget = UIGetBitmap(mBuffer);
  if (mTarget == nullptr) {
    LogPrintf("?UIStaticVideo::OnLoad(): failed to create target buffer from '%S'", mBuffer.Text());
    DeleteVideo();
    return false;
  }
  mTarget->SetImageSize(static_cast<float>(width), static_cast<float>(height));
  mTarget->SetTextureRange(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  mTarget->SetWrapping(false, false);
  // With video streaming off the load still succeeds: the target stays sized and held, but without
  // mVideo nothing is drawn or played.
  if (cvar::ui_novideostream().GetBool()) {
    DeleteVideo();
    return true;
  }
  if (!mVideo->Initialize(mSource, NormaliseBitmapName(mBuffer), false, true)) {
    UIReleaseBitmap(mTarget);
    DeleteVideo();
    return false;
  }
  return true;
}

void UIStaticVideo::SetSource(const char16_t* file) {
  if (file == nullptr) return;
  // The old video goes first, even when streaming is off, so the former file does not keep playing
  // after the switch.
  DeleteVideo();
  if (cvar::ui_novideostream().GetBool()) return;
  mVideo = new (std::nothrow) VVideoTexture();
  if (mVideo == nullptr || !mVideo->Initialize(BLWString(file), NormaliseBitmapName(mBuffer), false, true)) {
    LogPrintf("?UIStaticVideo::OnLoad(): failed to create video texture from '%S'", file);
    DeleteVideo();
    UIReleaseBitmap(mTarget);
  }
}

void UIStaticVideo::Update() {
  // The video advances only while its target is visible, so hiding the target in HideVisuals also
  // halts these updates.
  if (mVideo != nullptr && mTarget != nullptr && mTarget->IsVisible()) mVideo->Update();
}

int UIStaticVideo::Render(const UITransform& parent, int order) {
  if (mSleeping || mVideo == nullptr || mTarget == nullptr) return order;
  UITransform t = mTransform;
  t.Combine(parent);
  t.DrawBitmap(mTarget, 0.0f, 0.0f, GetWidth(), GetHeight(), UIRgba(255, 255, 255), false);
  mTarget->SetOrder(order);
  return order + 1;
}

void UIStaticVideo::HideVisuals() {
  if (mTarget != nullptr) mTarget->SetVisible(false);
}

void UIStaticVideo::OnOpen() {
  if (mVideo != nullptr) mVideo->StartPlayback();
}

void UIStaticVideo::OnClose() {
  if (mVideo != nullptr) mVideo->StopPlayback();
}
