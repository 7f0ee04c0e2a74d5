#pragma once
// EditorToolbar: the bar of buttons and check boxes along the bottom edge of the screen. Each
// control has a mask of the editor modes in which it is active (-1: every mode); the bar lays
// the controls out left to right, in as many rows of kHeight as the screen's width needs, and
// (de)activates them when the mode changes. The controls' listeners handle their clicks; the
// bar itself handles nothing.
#include <vector>

#include "tools/xlistener.h"

class XControl;
class XWindow;

class EditorToolbar : public XListener {
 public:
  // One row's height; the margin at the ends of a row and the gap between controls.
  static constexpr float kHeight = 27.0f;
  static constexpr float kMargin = 2.0f;
  static constexpr float kGap = 5.0f;
  static constexpr const char* kWindowName = "Toolbar";

  // The bar window "Toolbar" at the bottom of the screen, on the desktop, shown.
  EditorToolbar();
  // Every control of the bar, then the window.
  ~EditorToolbar() override;
  EditorToolbar(const EditorToolbar&) = delete;
  EditorToolbar& operator=(const EditorToolbar&) = delete;

  XControl* AddButton(const char* caption, XListener* listener, int modeMask);
  XControl* AddCheckBox(const char* caption, XListener* listener, int modeMask);
  // The button that opens the hide/show menu bar (the caller shows the menu on its click).
  XControl* AddMenuButton(const char* caption, XListener* listener, int modeMask);
  // Each control is active exactly when the mode and its mask share a bit.
  void UpdateModes(int mode);
  // Along the bottom edge of the current screen, its controls in rows that fit its width.
  void Layout();
  // The bar's height: kHeight a row.
  float GetHeight() const;

  XWindow* GetWindow() const { return mWindow; }
  int GetCount() const { return int(mEntries.size()); }
  XControl* GetControl(int index) const;
  int GetModeMask(int index) const;
  // The control of the caption, or null.
  XControl* Find(const char* caption) const;

 private:
  struct Entry {
    XControl* control;
    int modeMask;
  };
  XControl* Add(XControl* control, const char* caption, XListener* listener, int modeMask);

  XWindow* mWindow = nullptr;
  std::vector<Entry> mEntries;
  int mMode = 1;
};
