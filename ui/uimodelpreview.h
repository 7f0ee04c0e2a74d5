#pragma once
// UIModelPreview: a slowly turning model inside the interface. A private scene (a camera looking
// at the object and an optional base model, the "plane") is rendered into a render-target bitmap
// that the element draws. Each preview has a visibility bit of its own (256, 512, ...), so that
// its render context draws only its own model; the bits of destroyed previews are used again.
#include "baselib/strings/blwstring.h"
#include "ui/uielement.h"

class UIPreviewable;
class VBitmap;
class VisBaseEntity_cl;
class VisContextCamera_cl;
class VisRenderContext_cl;

class UIModelPreview : public UIElement {
 public:
  // Largest render-target side.
  static constexpr int kMaxRenderSize = 4096;
  // Degrees per second of turning.
  static constexpr float kTurnSpeed = 12.0f;

  UIModelPreview();
  // Removes the scene and gives the bit back.
  ~UIModelPreview() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIModelPreview"; }
  bool Initialize() override;
  void Clear() override { UIBase::Clear(); }
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;
  // Creates the scene once.
  void OnOpen() override;
  void OnClose() override {}

  // Shows the object (not owned): the camera at distance x its size, raised by height x its
  // height, the object dropped by drop x its height, turned to the start angle.
  void SetPreviewObject(UIPreviewable* object, float distance, float height, float drop, float startAngle);
  void ClearPreviewObject();
  void Pause() { mPaused = true; }
  void Resume() { mPaused = false; }
  bool IsPaused() const { return mPaused; }
  void ReapplyEffect();

  unsigned int GetVisibilityBit() const { return mBit; }
  VisRenderContext_cl* GetRenderContext() const { return mContext; }
  VisContextCamera_cl* GetCamera() const { return mCamera; }
  VisBaseEntity_cl* GetPlaneEntity() const { return mPlane; }
  VBitmap* GetTarget() const { return mTarget; }
  UIPreviewable* GetPreviewObject() const { return mObject; }
  int GetRenderWidth() const { return mRenderWidth; }
  int GetRenderHeight() const { return mRenderHeight; }
  float GetLastAngle() const { return mLastAngle; }
  // The bits in use by previews (tests).
  static unsigned int GetUsedBits();

 private:
  void CreateScene();
  void RenderContext(int times);
  void TurnTo(float angle);
  float Depth() const;

  VisBaseEntity_cl* mPlane = nullptr;
  VisContextCamera_cl* mCamera = nullptr;   // one reference held
  VisRenderContext_cl* mContext = nullptr;  // one reference held
  UIPreviewable* mObject = nullptr;         // not owned
  VBitmap* mTarget = nullptr;               // one reference held
  unsigned int mBit = 0;
  int mRenderWidth = -1, mRenderHeight = -1;
  BLWString mPlaneFile;
  float mStartTime = 0.0f;
  float mStartAngle = 0.0f, mLastAngle = 0.0f;
  bool mPaused = false;
};
