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
  const float width = (font != nullptr ? font->TextWidth(shown.Text()) : 7.0f * float(shown.Length())) + 20.0f;
  const float height = XControl::LineHeight(font) + 6.0f;
  float x = 2.0f;
  for (const Entry& entry : mEntries) x += entry.control->GetRect().w + 5.0f;
  control->SetCaption(caption);
  control->SetListener(listener != nullptr ? listener : this);
  if (mWindow != nullptr) {
    mWindow->AddChild(control);
    const XRect bar = mWindow->GetRect();
    control->SetRectRaw(XRect(bar.x + x, bar.y + kHeight / 2.0f - height / 2.0f, width, height));
    control->UpdateLayout();
  }
  mEntries.push_back(Entry{control, modeMask});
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
  for (Entry& entry : mEntries) entry.control->Activate((mode & entry.modeMask) != 0);
}

void EditorToolbar::Layout() {
  if (mWindow == nullptr) return;
  const float w = float(XGUI::GetScreenWidth()), h = float(XGUI::GetScreenHeight());
  mWindow->MoveTo(0.0f, h - kHeight);
  mWindow->SetSize(w, kHeight);
}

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
