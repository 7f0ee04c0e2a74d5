#pragma once
// UISlider: a horizontal or vertical slider with a value from 0 to 1. The button records give
// the knob; a track of up to four pieces per state (first end, middle, last end, background) is
// drawn around it. A left press jumps the knob to the point or grabs it, dragging moves it, and
// every change of the value posts event 4.
#include "ui/uigeneralbutton.h"

class UISlider : public UIGeneralButton {
 public:
  using Piece = UIFramePiece;
  struct Track {
    VBitmap* background = nullptr;  // one reference held
    Piece first, middle, last;
    Colour colour;
  };

  UISlider();
  ~UISlider() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  const char* GetTypeName() const override { return "UISlider"; }
  bool Initialize() override;
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;
  void OnStateChanging() override;
  void OnLeftButtonDown(float x, float y) override;
  void OnDrag(float x, float y) override;

  // Clamped to [0, 1]; a change posts event 4.
  void SetValue(float value);
  float GetValue() const { return mValue; }
  // The knob's length along the axis: the extent times the fraction, at least the minimum.
  void SetKnobSize(float fraction);
  bool IsVertical() const { return mOrientation == 1; }
  float GetExtent() const { return mExtent; }
  float GetKnobWidth() const { return mKnobWidth; }
  float GetKnobHeight() const { return mKnobHeight; }
  void GetKnobCentre(float& x, float& y) const;
  const Track& GetTrack(int state) const { return mTracks[state]; }

 protected:
  bool IsOwnStateSubTag(const char16_t* tag) const override;

 private:
  // The piece named by a sub-tag inside a state tag, or null.
  Piece* PieceOf(int state, const char16_t* tag);
  void SetValueFromPoint(float x, float y);
  void HideTrack();

  Track mTracks[4];
  float mExtent = -1.0f;
  int mOrientation = 0;
  float mKnobWidth = -1.0f, mKnobHeight = -1.0f;
  float mGivenKnobWidth = -1.0f, mGivenKnobHeight = -1.0f;
  float mMinKnobSize = 8.0f;
  float mValue = 0.0f;
  float mGrabX = 0.0f, mGrabY = 0.0f;
};
