// The particle editor's parameter panel: the controls of the current layer's fields, their steps
// and typed values, the refresh that writes the layer into them, and the four curve views.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "baselib/core/colour.h"
#include "gfx/particlecurve.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "tools/particleeditor.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcurvedialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/ximagebox.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xskin.h"

namespace {

// The key value on which ParameterEvent takes over a typed texture or shader name; other keys are
// returned as not the panel's.
constexpr int kPanelKeyEnter = 13;

// Gives the text a box shows for a field. The result is cut at 63 characters, and the conversion
// in field.format has to fit the argument type chosen here.
BLString FormatField(const particlefields::Numeric& field, float value) {
  char text[64];
  // A variadic call needs the exact type, so kFloat fields go as double and the rest as int. The
  // int cast drops the fraction: 2.9 is shown as 2.
  if (field.kind == particlefields::kFloat)
    std::snprintf(text, sizeof text, field.format, static_cast<double>(value));
  else
    std::snprintf(text, sizeof text, field.format, static_cast<int>(value));
  return BLString(text);
}

}  // namespace

// Corrects the layer in place. RefreshControls calls this before it reads the fields, so a typed
// start delay of -3 is stored as 0 and then shown as 0.
void ParticleEditor::ClampLayer(EmitterLayerDesc& d) {
  auto atLeast = [](float& v, float low) {
    if (v < low) v = low;
  };
  auto within = [](float& v) {
    if (v < -1.0f) v = -1.0f;
    if (v > 1.0f) v = 1.0f;
  };
  for (float& r : d.radius) atLeast(r, 0.0f);
  atLeast(d.startSize, 0.0f);
  atLeast(d.endSize, 0.0f);
  atLeast(d.startSizeVariation, 0.0f);
  atLeast(d.endSizeVariation, 0.0f);
  atLeast(d.lifetimeVariation, 0.0f);
  atLeast(d.startDelay, 0.0f);
  atLeast(d.birthRate, 0.0f);
  atLeast(d.speedVariation, 0.0f);
  atLeast(d.rotStartVariation, 0.0f);
  atLeast(d.rotEndVariation, 0.0f);
  atLeast(d.restartDelay, 0.0f);
  atLeast(d.restartDelayVariation, 0.0f);
  // The lifetime has a floor above zero, unlike the other times, so a layer keeps a positive
  // lifetime.
  atLeast(d.lifetime, 0.1f);
  // Each component is limited by itself and the vector is not normalised: (2, 1, 0) becomes (1, 1,
  // 0).
  for (float& v : d.direction) within(v);
  for (float& v : d.directionVariation) within(v);
  if (d.maxParticles <= 0) d.maxParticles = 1;
}

namespace {

// Lets the refresh treat a control that was not found like one that exists.
void ActivateControl(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

// Packs key i of the three colour curves into an opaque colour with red in bits 16 to 23. A
// channel of 0.5 gives 127.5 and is cut to 127. The caller keeps i within the keys.
uint32_t CurveColour(const EmitterLayerDesc& d, int i) {
  auto byte = [](float v) {
    const float x = v * 255.0f;
    // Written as a negated test so that NaN also ends here; converting NaN to int would be
    // undefined.
    if (!(x > 0.0f)) return 0u;
    if (x >= 255.0f) return 255u;
    return static_cast<uint32_t>(static_cast<int>(x));
  };
  return 0xff000000u | byte(d.red.keys[i]) << 16 | byte(d.green.keys[i]) << 8 | byte(d.blue.keys[i]);
}

// Limits the stored count to 0..kMaxKeys, so loops over the result stay inside the key array even
// if the count is out of range.
int CurvePoints(const ParticleCurve& c) {
  return c.count < 0 ? 0 : c.count > ParticleCurve::kMaxKeys ? ParticleCurve::kMaxKeys : c.count;
}

// Draws the curve as black line segments over the view. The keys are spread evenly, so n keys make
// n - 1 segments; fewer than two keys draw nothing and the division by n - 1 is never by zero.
void DrawCurveOverView(const XSkin& skin, const XRect& inner, const ParticleCurve& curve) {
  const int n = CurvePoints(curve);
  if (n < 2) return;
  const float s = inner.w / static_cast<float>(n - 1);
  // Turns the value upside down, since y grows downwards: 0 lies on the bottom edge and 1 on the
  // top. The offset is cut to whole pixels: with h = 40, a value of 0.33 gives 13.2, so the point
  // lies 13 above the bottom.
  auto y = [&inner](float v) { return inner.y + inner.h - static_cast<float>(static_cast<int>(v * inner.h)); };
  for (int i = 1; i < n; ++i)
    skin.DrawLine(inner.x + static_cast<float>(i - 1) * s, y(curve.keys[i - 1]), inner.x + static_cast<float>(i) * s,
                  y(curve.keys[i]), 0xff000000u, 0xff000000u);
}

}  // namespace

// Finds the control that sent the event and carries its value into the current layer. The result
// tells whether the event belonged to the panel; *handled is the separate answer for the sender
// and is written just when the result is true.
bool ParticleEditor::ParameterEvent(const XEvent& event, bool* handled) {
  using namespace particlefields;
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  // A button sends a click on release and a value change while it is held, and both step the
  // field.
  const bool click = event.type == XEV_CLICK || event.type == XEV_VALUE_CHANGED;
  for (int i = 0; i < kNumericCount; ++i) {
    const Numeric& field = kNumerics[i];
    const bool plus = sender == mPlus[i] && mPlus[i] != nullptr;
    const bool minus = sender == mMinus[i] && mMinus[i] != nullptr;
    if (click && (plus || minus)) {
      // Without a layer or a box there is nothing to step. The event still counts as the panel's
      // but is answered as not handled.
      if (mCurrent == nullptr || mBoxes[i] == nullptr) {
        *handled = false;
        return true;
      }
      // For a repeat, XButton sends the milliseconds since the press as the first integer, which
      // is what Step receives here.
      const double step = Step(event.type == XEV_VALUE_CHANGED, event.GetInt());
      // The step starts from the text in the box, so a number typed but not yet taken over counts:
      // with 5 in the layer and 8 in the box, plus goes up from 8. Text without a finite value
      // falls back to the layer's own.
      const float current = Parse(field, mBoxes[i]->GetCaption().Text());
      const float value = Stepped(field, std::isfinite(current) ? current : field.get(*mCurrent), plus, step);
      if (std::isfinite(value)) field.set(*mCurrent, value);
      *handled = Tail(field.rebuild);
      return true;
    }
    // The edit box reports typed text with these two events, and the text then replaces the
    // field's value.
    if (sender == mBoxes[i] && mBoxes[i] != nullptr && (event.type == XEV_SELECT || event.type == XEV_ACTIVATED)) {
      if (mCurrent == nullptr) {
        *handled = false;
        return true;
      }
      const float value = Parse(field, mBoxes[i]->GetCaption().Text());
      // A number that is no finite value keeps the field as it was.
      if (std::isfinite(value)) field.set(*mCurrent, value);
      *handled = Tail(field.rebuild);
      return true;
    }
  }
  // Names are taken over on the enter key alone, so a half-typed texture or shader name does not
  // reach the layer.
  if (event.type == XEV_KEY_DOWN) {
    if (event.GetInt() != kPanelKeyEnter || (sender != mTextureName && sender != mShaderName)) return false;
    if (mCurrent == nullptr || sender == nullptr) {
      *handled = false;
      return true;
    }
    if (sender == mTextureName) {
      mCurrent->texture = mTextureName->GetCaption();
      *handled = Tail(false);
    } else {
      mCurrent->shader = mShaderName->GetCaption();
      *handled = Tail(true);
    }
    return true;
  }
  // From here on a click is needed; the check boxes and radio groups do not react to other events.
  if (event.type != XEV_CLICK) return false;
  for (int i = 0; i < kCheckCount; ++i) {
    // The box mEmitEmitter is passed over, so its click leaves this method unanswered and the
    // caller can deal with it.
    if (sender != mChecks[i] || mChecks[i] == nullptr || sender == mEmitEmitter) continue;
    if (mCurrent == nullptr) {
      *handled = false;
      return true;
    }
    // XCheckBox flips its state before it sends the click, so this is already the new state.
    const bool on = mChecks[i]->IsChecked();
    if (std::strcmp(kChecks[i].box, "fullinit") == 0 && mTemplate != nullptr) {
      // Full initialisation goes for every layer of the effect.
      for (int l = 0; l < mTemplate->GetLayerCount(); ++l)
        if (EmitterLayerDesc* layer = mTemplate->GetLayer(l)) kChecks[i].set(*layer, on);
    }
    // Also needed for "fullinit", because the loop above does not run without a template.
    kChecks[i].set(*mCurrent, on);
    *handled = Tail(kChecks[i].rebuild);
    return true;
  }
  for (int r = 0; r < kRadioCount; ++r) {
    if (sender != mRadioGroups[r] || mRadioGroups[r] == nullptr) continue;
    if (mCurrent == nullptr) {
      *handled = false;
      return true;
    }
    // Button c of a group stands for choices[c] of the same group, so both have to be in the same
    // order. With no button selected the field keeps its value.
    XRadioButton* selected = mRadioGroups[r]->GetSelected();
    for (size_t c = 0; c < mRadioButtons[r].size(); ++c)
      if (selected != nullptr && mRadioButtons[r][c] == selected) kRadios[r].set(*mCurrent, kRadios[r].choices[c].value);
    *handled = Tail(kRadios[r].rebuild);
    return true;
  }
  return false;
}

// Opens the curve dialog for the view that was clicked and returns false if nothing was opened.
// The dialog receives pointers into *mCurrent, so the layer has to stay in place for as long as
// they are used.
bool ParticleEditor::CurveViewClick(XControl* sender) {
  if (mCurrent == nullptr || mCurveDialog == nullptr) return false;
  const bool sub = mCurrent->subEffectEnabled;
  if (sender == mCurveViews[kColourView]) {
    // A layer that emits a sub-effect has no colour, alpha or size curve to edit, matching the
    // blank views in PaintCurveViews; its speed curve stays available.
    if (sub) return false;
    mCurveDialog->EditColourCurve(&mCurrent->red, &mCurrent->green, &mCurrent->blue, false);
  } else if (sender == mCurveViews[kAlphaView]) {
    if (sub) return false;
    mCurveDialog->EditCurve(&mCurrent->alpha, false, true);
  } else if (sender == mCurveViews[kSizeView]) {
    if (sub) return false;
    mCurveDialog->EditCurve(&mCurrent->size, false, false);
  } else if (sender == mCurveViews[kSpeedView]) {
    mCurveDialog->EditCurve(&mCurrent->speed, false, false);
  } else {
    return false;
  }
  mCurveDialog->Show(this, mRestart);
  return true;
}

// Brings the controls in line with the current layer. It also changes the layer, since the
// clamping comes first so that the corrected values are shown.
void ParticleEditor::RefreshControls() {
  using namespace particlefields;
  if (mCurrent == nullptr) return;
  EmitterLayerDesc& d = *mCurrent;
  ClampLayer(d);
  for (int i = 0; i < kNumericCount; ++i) {
    const Numeric& field = kNumerics[i];
    const bool active = IsActive(field.rule, d);
    ActivateControl(mPlus[i], active);
    ActivateControl(mMinus[i], active);
    XEditBox* box = mBoxes[i];
    if (box == nullptr) continue;
    box->Activate(active);
    const float value = field.get(d);
    // The caption is replaced just when its number differs from the field, so "1.50" typed for 1.5
    // keeps its spelling. Text that parses to NaN compares unequal and is replaced as well.
    if (Parse(field, box->GetCaption().Text()) != value) box->SetCaption(FormatField(field, value).Text());
  }
  if (mTextureName != nullptr) mTextureName->SetCaption(d.texture.IsEmpty() ? "" : d.texture.Text());
  if (mShaderName != nullptr) {
    mShaderName->SetCaption(d.shader.Text());
    mShaderName->Activate(IsActive(kShader, d));
  }
  for (int i = 0; i < kCheckCount; ++i) {
    if (mChecks[i] == nullptr) continue;
    // Setting the state sends no event, so the refresh does not come back through ParameterEvent.
    mChecks[i]->SetChecked(kChecks[i].get(d));
    mChecks[i]->Activate(IsActive(kChecks[i].rule, d));
  }
  for (int r = 0; r < kRadioCount; ++r) {
    XRadioGroup* group = mRadioGroups[r];
    if (group == nullptr) continue;
    // The stored value is turned into a button index first; if there is no button for it, the
    // group's selection is left alone.
    const int choice = ChoiceOf(kRadios[r], kRadios[r].get(d));
    if (XRadioButton* button = GetChoice(r, choice)) group->Select(button);
    group->Activate(IsActive(kRadios[r].rule, d));
  }
  ActivateControl(mDelayLabel, IsActive(kRestart, d));
  ActivateControl(mDelayVarianceLabel, IsActive(kRestart, d));
  if (mEmitterName != nullptr) mEmitterName->SetCaption(d.subEffect.Text());
  ActivateControl(mLoadEmitter, d.subEffectEnabled);
  // Editing the sub-effect needs it enabled and named, and this effect needs a file name of its
  // own.
  ActivateControl(mEditEmitter, d.subEffectEnabled && !d.subEffect.IsEmpty() && !mFileName.IsEmpty());
  // Going back is possible while something lies on mStack.
  ActivateControl(mBackEmitter, mStack.GetHead() != nullptr);
  if (mPreview != nullptr) UpdateParticleCount();
}

// Paints the background and bevel of the four views, then the current layer's curves over them.
// Without a layer the views stay empty but are still painted.
void ParticleEditor::PaintCurveViews() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  // The shades derive from the layer list's colour so the views match it; grey stands in when
  // there is no list.
  const uint32_t c = mLayerList != nullptr ? mLayerList->GetColor() : 0xff808080u;
  const uint32_t fill1 = DarkenColor(c, 16), fill2 = LightenColor(c, 16);
  const uint32_t light = LightenColor(fill2, 64), dark = DarkenColor(fill1, 128);
  for (int v = 0; v < kCurveViewCount; ++v) {
    if (mCurveViews[v] == nullptr) continue;
    const XRect r = mCurveViews[v]->GetRect();
    skin->FillGradient(r, fill1, fill2, 2);
    skin->DrawBevel(r, light, dark, 2);
    if (mCurrent == nullptr) continue;
    const EmitterLayerDesc& d = *mCurrent;
    // Moves the left and top edges in by one pixel while right and bottom stay: x = 10, w = 100
    // becomes x = 11, w = 99, both ending at 110.
    const XRect inner(r.x + 1.0f, r.y + 1.0f, r.w - 1.0f, r.h - 1.0f);
    switch (v) {
      case kColourView: {
        if (d.subEffectEnabled) break;
        // The red curve's count stands for all three channels, so green and blue are read at the
        // same indices.
        const int n = CurvePoints(d.red);
        if (n < 2) break;
        const float s = inner.w / static_cast<float>(n - 1);
        // One strip per pair of neighbouring keys, running from one key's colour to the next: 5
        // keys over 200 pixels give 4 strips of 50.
        for (int i = 1; i < n; ++i)
          skin->FillGradient(XRect(inner.x + static_cast<float>(i - 1) * s, inner.y + 2.0f, s, inner.h - 4.0f),
                             CurveColour(d, i - 1), CurveColour(d, i), 0);
        break;
      }
      case kAlphaView:
        if (!d.subEffectEnabled) DrawCurveOverView(*skin, inner, d.alpha);
        break;
      case kSizeView:
        if (!d.subEffectEnabled) DrawCurveOverView(*skin, inner, d.size);
        break;
      // Drawn for sub-effect layers too, as this curve can still be edited there.
      case kSpeedView: DrawCurveOverView(*skin, inner, d.speed); break;
      default: break;
    }
  }
}
