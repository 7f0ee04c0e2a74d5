#pragma once
// XMenuItem: an entry of a menu popup: a caption (with its "&" letter and "[Ctrl+Q]" hotkey), a
// separator for the caption "-", or an entry that opens a submenu. Releasing the button on it,
// or its hotkey, sends XEV_CLICK to its listener.
#include "tools/xcontrol.h"

class XMenuPopup;

class XMenuItem : public XControl {
 public:
  // Highlight states.
  enum Highlight { kNormal = 0, kHovered = 1, kSubmenuOpen = 2 };

  explicit XMenuItem(const char* caption);
  // Its submenu forgets it.
  ~XMenuItem() override;

  void UpdateLayout() override;
  // Then the parent popup re-arranges.
  void Show(bool shown) override;
  // "-" makes a separator; otherwise the size follows the caption and the hotkey text.
  void SetCaption(const char* text) override;
  // The size for the shown caption and the hotkey text (again after the string tables changed).
  virtual void Measure();
  // The submenu follows: beside an item, below a title.
  void MoveBy(float dx, float dy) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  virtual void SetSubmenu(XMenuPopup* submenu);
  virtual XMenuPopup* GetSubmenu() const { return mSubmenu; }
  virtual int GetHighlight() const { return mHighlight; }
  virtual void SetHighlight(int highlight) { mHighlight = highlight; }
  virtual void SetSeparator(bool separator) { mSeparator = separator; }
  virtual bool IsSeparator() const { return mSeparator; }
  virtual bool IsIconItem() const { return false; }
  virtual bool IsTitle() const { return mTitle; }

 protected:
  XMenuPopup* ParentPopup() const;
  // The item's own input (shared by titles for what they do not handle themselves).
  bool HandleItemEvent(const XEvent& event);
  // A click at the client's corner for a shown control.
  void ClickAtClient();

  bool mSeparator = false;
  XMenuPopup* mSubmenu = nullptr;
  int mHighlight = kNormal;
  bool mTitle = false;
};
