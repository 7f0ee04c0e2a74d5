#pragma once
// UIVi3BlinkText: a static text that pulses its colour towards a blink colour, for a time or
// until switched off, and then shows its saved colour again.
#include "ui/uistatictext.h"

class UIVi3BlinkText : public UIStaticText {
 public:
  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIVi3BlinkText"; }
  int Render(const UITransform& parent, int order) override;

  // Seconds of 0 or less: until switched off. A call that does not change the flag does nothing.
  void SetBlinking(bool on, float seconds);
  bool IsBlinking() const { return mBlinking; }
  float GetRemainingTime() const { return mRemaining; }
  const Colour& GetBlinkColour() const { return mBlinkColour; }
  // The colour at the pulse's phase g (0 the saved colour, 1 the blink colour).
  static Colour Mix(const Colour& saved, const Colour& blink, float g);

 private:
  Colour mBlinkColour = UIRgba(255, 255, 255, 255);
  Colour mSavedColour = UIRgba(255, 255, 255, 255);
  bool mBlinking = false;
  float mRemaining = 0.0f;
};
