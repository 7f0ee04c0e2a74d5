#pragma once
// UIStaticVideo: a video file played into a target bitmap and shown over the element, for the
// menus' animated backgrounds; it plays between opening and closing. ui_novideostream switches
// every static video off.
#include "baselib/strings/blwstring.h"
#include "ui/uielement.h"

class VBitmap;
class VVideoTexture;

class UIStaticVideo : public UIElement {
 public:
  UIStaticVideo();
  ~UIStaticVideo() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool OnLoad() override;
  const char* GetTypeName() const override { return "UIStaticVideo"; }
  void Update() override;
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;
  void OnOpen() override;
  void OnClose() override;

  // Replaces the video; the source field keeps its loaded value.
  void SetSource(const char16_t* file);
  VVideoTexture* GetVideo() const { return mVideo; }
  VBitmap* GetTarget() const { return mTarget; }
  const BLWString& GetSource() const { return mSource; }

 private:
  void DeleteVideo();

  BLWString mSource, mBuffer, mAlternativeImage;
  VBitmap* mTarget = nullptr;       // one reference held
  VVideoTexture* mVideo = nullptr;  // owned
};
