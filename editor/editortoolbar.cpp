/*
 * Keeps a row of controls in a window at the bottom of the screen and enables each one by the
 * current mode. Every control added goes through one path that sizes it from its caption, records
 * it with its mask, lays the whole bar out again and reapplies the mode. The bar deletes the
 * controls it recorded, so callers must not delete them.
 */
#include "editor/editortoolbar.h"

#include <new>

#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"

EditorToolbar::EditorToolbar() {
  const float w = float(XGUI::GetScreenWidth()), h = float(XGUI::GetScreenHeight());
  mWindow = new (std::nothrow) XWindow(XRect(0.0f, h - kHeight, w, kHeight), kWindowName, 0);
  if (mWindow == nullptr) return;
  mWindow->SetListener(this);
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddChild(mWindow);
  mWindow->Show(true);
}

EditorToolbar::~EditorToolbar() {
  for (Entry& entry : mEntries) delete entry.control;
  mEntries.clear();
  delete mWindow;
  mWindow = nullptr;
}

XControl* EditorToolbar::Add(XControl* control, const char* caption, XListener* listener, int modeMask) {
  if (control == nullptr) return nullptr;
  const XFont* font = XControl::GetFont();
  const BLString shown = XControl::ShownText(BLString(caption));
  // Without a font a character counts as 7 units: a caption shown with 4 characters gives 4 * 7 +
  // 20 = 48.
  const float width = (font != nullptr ? font->TextWidth(shown.Text()) : 7.0f * float(shown.Length())) + 20.0f;
  const float height = XControl::LineHeight(font) + 6.0f;
  control->SetCaption(caption);
  control->SetListener(listener != nullptr ? listener : this);
  control->SetRectRaw(XRect(0.0f, 0.0f, width, height));
  if (mWindow != nullptr) mWindow->AddChild(control);
  mEntries.push_back(Entry{control, modeMask});
  // The new control may need another row, which moves all the others. Reapplying the stored mode
  // then gives it the right active state at once.
  Layout();
  UpdateModes(mMode);
  return control;
}

XControl* EditorToolbar::AddButton(const char* caption, XListener* listener, int modeMask) {
  return Add(new (std::nothrow) XButton(), caption, listener, modeMask);
}

XControl* EditorToolbar::AddCheckBox(const char* caption, XListener* listener, int modeMask) {
  return Add(new (std::nothrow) XCheckBox(), caption, listener, modeMask);
}

XControl* EditorToolbar::AddMenuButton(const char* caption, XListener* listener, int modeMask) {
  return Add(new (std::nothrow) XButton(), caption, listener, modeMask);
}

void EditorToolbar::UpdateModes(int mode) {
  mMode = mode;
  // Mode 4 with mask 6 shares bit 4 and activates; with mask 3 it shares none. Mode 0 deactivates
  // everything, even mask -1.
  for (Entry& entry : mEntries) entry.control->Activate((mode & entry.modeMask) != 0);
}

void EditorToolbar::Layout() {
  if (mWindow == nullptr) return;
  const float w = float(XGUI::GetScreenWidth()), h = float(XGUI::GetScreenHeight());
  // Left to right; a control that would pass the right edge begins the next row.
  std::vector<XRect> places;
  float x = kMargin;
  int rows = 1;
  for (const Entry& entry : mEntries) {
    const XRect rect = entry.control->GetRect();
    // On a screen 800 wide, a control of width 120 at x = 700 would end at 820, beyond 798, and
    // wraps. The test on x keeps a control wider than the screen from leaving an empty row before
    // it.
    if (x > kMargin && x + rect.w > w - kMargin) {
      x = kMargin;
      ++rows;
    }
    // Centred in its row and measured from the bar's top, since the number of rows is not known
    // yet. In the second row a height of 21 gives 27 + 13.5 - 10.5 = 30.
    places.push_back(XRect(x, float(rows - 1) * kHeight + kHeight / 2.0f - rect.h / 2.0f, rect.w, rect.h));
    x += rect.w + kGap;
  }
  const float height = float(rows) * kHeight;
  mWindow->MoveTo(0.0f, h - height);
  mWindow->SetSize(w, height);
  for (size_t i = 0; i < mEntries.size(); ++i) {
    XRect& place = places[i];
    // Turns the place into a screen position: with two rows on a screen 600 high the bar starts at
    // 546, so 30 becomes 576.
    place.y += h - height;
    mEntries[i].control->SetRectRaw(place);
    mEntries[i].control->UpdateLayout();
  }
}

float EditorToolbar::GetHeight() const { return mWindow != nullptr ? mWindow->GetRect().h : kHeight; }

XControl* EditorToolbar::GetControl(int index) const {
  return index >= 0 && index < int(mEntries.size()) ? mEntries[size_t(index)].control : nullptr;
}

int EditorToolbar::GetModeMask(int index) const {
  return index >= 0 && index < int(mEntries.size()) ? mEntries[size_t(index)].modeMask : 0;
}

XControl* EditorToolbar::Find(const char* caption) const {
  for (const Entry& entry : mEntries)
    if (entry.control->GetCaption() == caption) return entry.control;
  return nullptr;
}
