/*
 * Draws static text whose colour swings between its own and a blink colour, for a set time or
 * without end. Switching on saves the current colour, each render mixes from that saved colour,
 * and switching off or running out of time puts it back.
 */
#include "Gui/uivi3blinktext.h"

#include <cmath>

#include "baselib/strings/blstring.h"
#include "ui/uimanager.h"

bool UIVi3BlinkText::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (UIIsName(name, "blinkcolor")) {
    mBlinkColour = Colour(value);
    return true;
  }
  if (UIIsName(name, "blinking")) {
    mBlinking = ParseBool(value);
    return true;
  }
  return UIStaticText::ProcessAttribute(context, name, value);
}

void UIVi3BlinkText::SetBlinking(bool on, float seconds) {
  // Without this return, a second switch-on would save a mixed colour as the text's own. It also
  // means that a repeated call does not renew the time.
  if (on == mBlinking) return;
  mBlinking = on;
  if (!on) {
    SetColour(mSavedColour);
    return;
  }
  mSavedColour = GetColour();
  // Zero or less means no time limit, because Render counts down only a positive value.
  mRemaining = seconds;
}

Colour UIVi3BlinkText::Mix(const Colour& saved, const Colour& blink, float g) {
  auto channel = [g](uint8_t s, uint8_t b) {
    const float c = s / 255.0f + (b / 255.0f - s / 255.0f) * g;
    // The factor just under 256 keeps truncation from losing a step: 200 / 255 * 255.999 is about
    // 200.8 and stays 200.
    return static_cast<uint8_t>(static_cast<int>(c * 255.999f));
  };
  return Colour(channel(saved.GetRed(), blink.GetRed()), channel(saved.GetGreen(), blink.GetGreen()),
                channel(saved.GetBlue(), blink.GetBlue()), channel(saved.GetAlpha(), blink.GetAlpha()));
}

int UIVi3BlinkText::Render(const UITransform& parent, int order) {
  const UIManager* manager = UIManager::GetExisting();
  if (mBlinking && mRemaining > 0.0f) {
    mRemaining -= manager != nullptr ? manager->GetFrameTime() : 0.0f;
    if (mRemaining <= 0.0f) {
      mBlinking = false;
      // The saved colour returns before this frame is drawn, so no mixed colour remains.
      SetColour(mSavedColour);
      return UIStaticText::Render(parent, order);
    }
  }
  if (mBlinking) {
    const float t = manager != nullptr ? manager->GetTime() : 0.0f;
    // Moves the sine from -1 .. 1 to 0 .. 1; one full pulse takes 2 pi / 5, about 1.26 units of
    // the manager's time.
    const float g = (std::sin(5.0f * t) + 1.0f) * 0.5f;
    SetColour(Mix(mSavedColour, mBlinkColour, g));
  }
  const int end = UIStaticText::Render(parent, order);
  // The pulse and its time go on every frame.
  if (mBlinking) mDirty = true;
  return end;
}
