/*
 * Edits one particle curve, or three as the red, green and blue of a colour, in a modal window.
 * EditCurve or EditColourCurve copies the keys into working arrays and sets the mode, then Show
 * opens the window. Clicks, drags and the point buttons arrive in OnEvent and change these arrays
 * alone; OK writes them back and notifies the listener, while Cancel and closing drop them. The
 * caller's curves are held by pointer and must live as long as the dialog may write to them.
 */
#include "tools/xcurvedialog.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "baselib/strings/blstring.h"
#include "baselib/strings/textutil.h"
#include "gfx/particlecurve.h"
#include "tools/xbutton.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/ximagebox.h"
#include "tools/xlabel.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xskin.h"
#include "tools/xwindow.h"

namespace {

constexpr uint32_t kCurveBackground = 0xff000000u;
constexpr uint32_t kCurveGrid = 0x99bbbbbbu;
constexpr uint32_t kCurveSingle = 0xffeeeeeeu;
// Indexed by channel in the order R, G, B, like the names and mChannels. The bright set marks the
// channel being edited, the dim and partly transparent one the other two.
constexpr uint32_t kCurveBright[3] = {0xffff6666u, 0xff66ff66u, 0xff7777ffu};
constexpr uint32_t kCurveDim[3] = {0xaabb5555u, 0xaa55bb55u, 0xbb5555ccu};
// These equal the character codes of the capital letters R, G and B.
constexpr int kCurveKeyR = 82, kCurveKeyG = 71, kCurveKeyB = 66;
const char* const kCurveChannelNames[3] = {"R", "G", "B"};

// The curve's values; a record of fewer than two gets its last value again (the dialog keeps two
// to ten).
void FillCurveValues(std::vector<float>& values, const ParticleCurve* curve, int count) {
  values.clear();
  if (curve == nullptr) return;
  // Keeps a count larger than the record's key array from reading past its end.
  if (count > ParticleCurve::kMaxKeys) count = ParticleCurve::kMaxKeys;
  for (int i = 0; i < count; ++i) values.push_back(curve->keys[i]);
  // A single key 0.4 becomes 0.4, 0.4 and an empty record 0, 0, so that there is a line to draw. A
  // null curve has returned above and leaves the array empty.
  while (static_cast<int>(values.size()) < XCurveDialog::kMinPoints)
    values.push_back(values.empty() ? 0.0f : values.back());
}

void CopyCurveValues(ParticleCurve* curve, const std::vector<float>& values, int count) {
  if (curve == nullptr) return;
  // The count follows the working array, so added and removed points reach the record. Keys behind
  // the new count keep their old values.
  curve->count = static_cast<int32_t>(values.size());
  for (int i = 0; i < count && i < static_cast<int>(values.size()) && i < ParticleCurve::kMaxKeys; ++i)
    curve->keys[i] = values[static_cast<size_t>(i)];
}

// Screen y grows downwards, so 0 lies at the bottom and 1 at the top. With r.y = 5 and r.h = 105,
// the value 0.5 gives 110 - 52 = 58.
float CurveY(const XRect& r, float value) { return r.y + r.h - std::floor(value * r.h); }

// The lines of one curve over the view, and the grid line of every point after the first.
void DrawCurveLines(const XSkin& skin, const XRect& r, const std::vector<float>& values, uint32_t colour, bool grid) {
  const int n = static_cast<int>(values.size());
  // Fewer than two points have no line between them, and n - 1 would divide by zero.
  if (n < 2) return;
  // The points are evenly spaced from edge to edge: six points over a width of 305 lie 61 apart.
  const float step = r.w / static_cast<float>(n - 1);
  for (int i = 0; i + 1 < n; ++i) {
    const float px = r.x + step * static_cast<float>(i + 1);
    skin.DrawLine(px - step, CurveY(r, values[static_cast<size_t>(i)]), px, CurveY(r, values[static_cast<size_t>(i) + 1]),
                  colour, colour);
    if (grid) skin.DrawLine(px, r.y, px, r.y + r.h - 1.0f, kCurveGrid, kCurveGrid);
  }
}

uint32_t CurveColourAt(const std::vector<float>& r, const std::vector<float>& g, const std::vector<float>& b, size_t i) {
  auto channel = [](const std::vector<float>& v, size_t k) {
    const float x = k < v.size() ? v[k] * 255.0f : 0.0f;
    // The fraction is cut off, so 0.5 gives 127. The mask keeps a channel from spilling into its
    // neighbours in the packed colour.
    return static_cast<uint32_t>(static_cast<int>(x)) & 0xffu;
  };
  return 0xff000000u | channel(r, i) << 16 | channel(g, i) << 8 | channel(b, i);
}

}  // namespace

XCurveDialog::XCurveDialog() {
  const int flags = XWindow::kTitle | XWindow::kMovable | XWindow::kCloseButton;
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Edit Curve", this, flags, -1, -1);
  // Without a dialog the control pointers are not looked up; the other methods test the pointers
  // before they use them.
  if (mDialog == nullptr) return;
  XWindow* window = mDialog->GetWindow();
  if (window != nullptr) window->Show(false);
  // A control that the dialog file lacks, or holds as another type, comes out as null, so each of
  // these pointers needs a test before use.
  mOk = dynamic_cast<XButton*>(mDialog->GetControl("OK"));
  mCancel = dynamic_cast<XButton*>(mDialog->GetControl("Cancel"));
  mMinus = dynamic_cast<XButton*>(mDialog->GetControl("numM"));
  mPlus = dynamic_cast<XButton*>(mDialog->GetControl("numP"));
  mCount = dynamic_cast<XLabel*>(mDialog->GetControl("numV"));
  mScale = dynamic_cast<XEditBox*>(mDialog->GetControl("Scale"));
  mSelection = dynamic_cast<XRadioGroup*>(mDialog->GetControl("ColorSelection"));
  if (window != nullptr) {
    mView = new (std::nothrow) XImageBox(XRect(5.0f, 5.0f, 305.0f, 105.0f), kViewImage);
    // The window becomes the parent and hands its listener to the view, which has none yet. The
    // destructor relies on this parent link.
    if (mView != nullptr) window->AddChild(mView);
    mStrip = new (std::nothrow) XImageBox(XRect(5.0f, 117.0f, 305.0f, 20.0f), kViewImage);
    if (mStrip != nullptr) window->AddChild(mStrip);
  }
  if (mCount != nullptr) mCount->SetAlignment(XLabel::kCentreHorizontally);
  if (mSelection != nullptr)
    for (int c = 0; c < 3; ++c) {
      // The buttons are matched by caption, so their order in the group does not matter; mChannels
      // follows the R, G, B order of the tables above.
      for (XRadioButton* b : mSelection->GetButtons())
        if (b != nullptr && b->GetCaption() == kCurveChannelNames[c]) mChannels[c] = b;
      // A dialog file cannot hold a group's buttons: the missing ones are added.
      if (mChannels[c] == nullptr) mChannels[c] = mSelection->AddButton(kCurveChannelNames[c]);
    }
}

XCurveDialog::~XCurveDialog() {
  mValues.clear();
  mRed.clear();
  mGreen.clear();
  mBlue.clear();
  // Takes the window off the desktop while the dialog still exists.
  if (mOpen) Hide();
  // Both images go before the dialog: ~XControl takes them out of the window's slots, so that the
  // window does not delete them a second time.
  delete mView;
  mView = nullptr;
  delete mStrip;
  mStrip = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

void XCurveDialog::ShowCount(int count) {
  if (mCount == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  mCount->SetCaption(text);
}

void XCurveDialog::EditCurve(ParticleCurve* target, bool fixedCount, bool fixedScale) {
  mColourMode = false;
  mTarget = target;
  // A null target leaves no points; the drawing and the mouse handling then do nothing.
  FillCurveValues(mValues, target, target != nullptr ? target->count : 0);
  ShowCount(static_cast<int>(mValues.size()));
  if (mScale != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", target != nullptr ? static_cast<double>(target->scale) : 0.0);
    mScale->SetCaption(text);
    mScale->Activate(!fixedScale);
  }
  if (mMinus != nullptr) mMinus->Activate(!fixedCount);
  if (mPlus != nullptr) mPlus->Activate(!fixedCount);
  if (mSelection != nullptr) mSelection->Show(false);
  if (mStrip != nullptr) mStrip->Show(false);
}

void XCurveDialog::EditColourCurve(ParticleCurve* red, ParticleCurve* green, ParticleCurve* blue, bool fixedCount) {
  mColourMode = true;
  mTargets[0] = red;
  mTargets[1] = green;
  mTargets[2] = blue;
  // The red curve's count is used for all three, because drawing and the point buttons expect
  // arrays of equal length.
  const int count = red != nullptr ? red->count : 0;
  FillCurveValues(mRed, red, count);
  FillCurveValues(mGreen, green, count);
  FillCurveValues(mBlue, blue, count);
  ShowCount(static_cast<int>(mRed.size()));
  if (mScale != nullptr) {
    mScale->SetCaption("255");
    // The scale box is only for show here: CopyBack leaves the scales alone in colour mode.
    mScale->Activate(false);
  }
  if (mMinus != nullptr) mMinus->Activate(!fixedCount);
  if (mPlus != nullptr) mPlus->Activate(!fixedCount);
  if (mSelection != nullptr) {
    mSelection->Show(true);
    // Editing starts with red, which is also what EditedValues falls back to without a selection.
    if (mChannels[0] != nullptr) mSelection->Select(mChannels[0]);
  }
  if (mStrip != nullptr) mStrip->Show(true);
}

void XCurveDialog::Show(XListener* listener, XControl* userData) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window != nullptr) {
    window->Show(true);
    if (XDesktop* desktop = XGUI::GetDesktop()) {
      desktop->BringToFront(window);
      desktop->AddModal(window);
    }
  }
  mOpen = true;
  // Kept for the OK button: the listener gets a click that names userData as its sender. If either
  // is null, OK still writes the curve but tells nobody.
  mListener = listener;
  mUserData = userData;
}

void XCurveDialog::Hide() {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window != nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop())
      if (window->GetParent() == desktop) desktop->RemoveChild(window);
  }
  mOpen = false;
}

std::vector<float>& XCurveDialog::EditedValues() {
  if (!mColourMode) return mValues;
  // Returns the member itself and no copy: SetPointAt writes through the reference, and Draw
  // compares addresses to find the edited channel.
  if (mSelection != nullptr && mSelection->GetSelected() != nullptr) {
    if (mSelection->GetSelected() == mChannels[1]) return mGreen;
    if (mSelection->GetSelected() == mChannels[2]) return mBlue;
  }
  return mRed;
}

void XCurveDialog::SetPointAt(float x, float y) {
  if (mView == nullptr) return;
  const XRect client = mView->GetClientRect();
  const float px = x - client.x, py = y - client.y;
  const float w = client.w, h = client.h;
  std::vector<float>& values = EditedValues();
  const int n = static_cast<int>(values.size());
  // Both are divisors below: n - 1 for the spacing and h for the value.
  if (n < 2 || h <= 0.0f) return;
  int nearest = 0;
  float best = 0.0f;
  for (int i = 0; i < n; ++i) {
    // Only the height of a point can change, so the nearest one in x is taken. With w = 300 and
    // four points at 0, 100, 200 and 300, px = 160 is 40 from the third and 60 from the second. A
    // tie goes to the left one.
    const float distance = std::fabs(static_cast<float>(i) * w / static_cast<float>(n - 1) - px);
    if (i == 0 || distance < best) {
      best = distance;
      nearest = i;
    }
  }
  // The reverse of CurveY: with h = 105 and py = 21 the value is 84 / 105 = 0.8. A drag beyond the
  // view is held at 0 or 1.
  float value = (h - py) / h;
  // Written as a negation so that a NaN, which fails every comparison, becomes 0 too.
  if (!(value >= 0.0f)) value = 0.0f;
  if (value > 1.0f) value = 1.0f;
  values[static_cast<size_t>(nearest)] = value;
}

void XCurveDialog::CopyBack() {
  if (!mColourMode) {
    if (mTarget == nullptr) return;
    CopyCurveValues(mTarget, mValues, static_cast<int>(mValues.size()));
    if (mScale != nullptr) {
      const float scale = BLLeadingFloat(mScale->GetCaption().Text());
      // A number that is no finite value keeps the scale as it was.
      if (std::isfinite(scale)) mTarget->scale = scale;
    }
    return;
  }
  // All three or none: a colour with a missing channel is not written in part.
  if (mTargets[0] == nullptr || mTargets[1] == nullptr || mTargets[2] == nullptr) return;
  const int count = static_cast<int>(mBlue.size());
  CopyCurveValues(mTargets[0], mRed, count);
  CopyCurveValues(mTargets[1], mGreen, count);
  CopyCurveValues(mTargets[2], mBlue, count);
}

void XCurveDialog::RemovePoint() {
  // Takes out the last but one, so that the curve keeps its end value: 0.1, 0.5, 0.9 becomes 0.1,
  // 0.9. At least two points are required; OnEvent asks for three, which leaves two.
  auto remove = [](std::vector<float>& v) { v.erase(v.end() - 2); };
  if (!mColourMode) {
    remove(mValues);
    ShowCount(static_cast<int>(mValues.size()));
    return;
  }
  remove(mRed);
  remove(mGreen);
  remove(mBlue);
  ShowCount(static_cast<int>(mRed.size()));
}

void XCurveDialog::AddPoint() {
  // Repeats the end value, so 0.1, 0.9 becomes 0.1, 0.9, 0.9. RemovePoint directly afterwards
  // restores the old curve. The spacing is even, so the earlier points move closer together.
  auto add = [](std::vector<float>& v) { v.push_back(v.empty() ? 0.0f : v.back()); };
  if (!mColourMode) {
    add(mValues);
    ShowCount(static_cast<int>(mValues.size()));
    return;
  }
  add(mRed);
  add(mGreen);
  add(mBlue);
  ShowCount(static_cast<int>(mRed.size()));
}

void XCurveDialog::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr || mView == nullptr) return;
  const XRect r = mView->GetClientRect();
  skin->FillRect(r, kCurveBackground);
  // The grid line of the first point, which DrawCurveLines leaves out.
  skin->DrawLine(r.x, r.y, r.x, r.y + r.h - 1.0f, kCurveGrid, kCurveGrid);
  if (!mColourMode) {
    DrawCurveLines(*skin, r, mValues, kCurveSingle, true);
    return;
  }
  const std::vector<float>* channels[3] = {&mRed, &mGreen, &mBlue};
  const std::vector<float>& edited = EditedValues();
  for (int c = 0; c < 3; ++c) {
    const uint32_t colour = channels[c] == &edited ? kCurveBright[c] : kCurveDim[c];
    // The grid is the same for the three channels and is drawn once, with the last.
    DrawCurveLines(*skin, r, *channels[c], colour, c == 2);
  }
  if (mStrip == nullptr) return;
  const XRect s = mStrip->GetClientRect();
  skin->FillRect(s, kCurveBackground);
  const int n = static_cast<int>(mRed.size());
  if (n < 2) return;
  // The step comes from the view's width, so that the colours line up with the points above; the
  // strip is created with the same width of 305.
  const float step = r.w / static_cast<float>(n - 1);
  for (int i = 0; i + 1 < n; ++i) {
    // Two pixels of background stay free above and below. Each part blends from one point's colour
    // to the next, so n points give n - 1 parts.
    const XRect part(s.x + step * static_cast<float>(i), s.y + 2.0f, step, s.h - 4.0f);
    skin->FillGradient(part, CurveColourAt(mRed, mGreen, mBlue, static_cast<size_t>(i)),
                       CurveColourAt(mRed, mGreen, mBlue, static_cast<size_t>(i) + 1), 0);
  }
}

bool XCurveDialog::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  switch (event.type) {
    case XEV_CLICK:
    case XEV_DRAG_LEFT:
      // The null test matters when the view could not be created: a null sender would otherwise
      // equal it.
      if (sender != nullptr && sender == mView) {
        SetPointAt(event.GetFloat(), event.GetFloat2());
        return true;
      }
      if (event.type != XEV_CLICK || sender == nullptr) return false;
      if (sender == mOk) {
        // The curve is written before the listener hears of it, and the window is closed by then,
        // so a listener that opens the dialog again is not undone by this Hide.
        CopyBack();
        Hide();
        if (mListener != nullptr && mUserData != nullptr) mListener->OnEvent(XEvent::Ints(XEV_CLICK, mUserData, 0, 0));
        return true;
      }
      if (sender == mCancel) {
        Hide();
        return true;
      }
      if (sender == mMinus) {
        // From three points upwards one can go, which keeps the minimum of two.
        const bool can = mColourMode ? mRed.size() >= 3 && mGreen.size() >= 3 && mBlue.size() >= 3 : mValues.size() > 2;
        if (!can) return false;
        RemovePoint();
        return true;
      }
      if (sender == mPlus) {
        // Both forms stop at ten points.
        const bool can = mColourMode ? mRed.size() <= 9 && mGreen.size() <= 9 && mBlue.size() <= 9 : mValues.size() < 10;
        if (!can) return false;
        AddPoint();
        return true;
      }
      return false;
    case XEV_PAINT:
      // Draw paints the view and the strip together, so a request from either refreshes both.
      if (sender != nullptr && (sender == mView || sender == mStrip)) {
        Draw();
        return true;
      }
      return false;
    case XEV_KEY_DOWN: {
      // The letter keys pick a channel and mean nothing for a single curve, where the event stays
      // unused.
      if (!mColourMode || mSelection == nullptr) return false;
      const int key = event.GetInt();
      const int channel = key == kCurveKeyR ? 0 : key == kCurveKeyG ? 1 : key == kCurveKeyB ? 2 : -1;
      if (channel < 0 || mChannels[channel] == nullptr) return false;
      mSelection->Select(mChannels[channel]);
      return true;
    }
    case XEV_CLOSE: Hide(); return true;
    default: return false;
  }
}
