#pragma once
// XMenuPopup: a menu that drops from a title or opens beside an item; its children are its items,
// stacked one under the other. It fades in over 240 ms, is placed to fit the screen (flipped
// above its title or to the other side of its item, else pushed inside with a pixel to spare)
// and returns to its place when hidden. While it holds the focus, Up, Down, Return, Left and
// Right walk it.
#include <cstdint>

#include "tools/xcontainer.h"

class XMenuItem;

class XMenuPopup : public XContainer {
 public:
  // How a control relates to the popup chain.
  enum Relation { kOutside = 0, kPopup = 1, kPlainItem = 2, kSubmenuItem = 3, kSeparator = 4 };
  static constexpr uint32_t kFadeInMilliseconds = 240;

  // 100 x 4 pixels, hidden; the caption is the menu's name ("&Tools").
  explicit XMenuPopup(const char* caption);
  // Deletes the submenus it holds, then its items.
  ~XMenuPopup() override;

  void UpdateLayout() override;
  void Show(bool shown) override;
  // Also the owner item's.
  void Activate(bool active) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // Refused: only AddItem and its kind add items.
  XControl* AddChild(XControl* control) override { return control; }

  // The visible items one under the other; the popup takes their size.
  virtual void Arrange();
  // Whether the rectangle (the popup's own by default) lies within the desktop.
  virtual bool FitsVertically(const XRect* rect = nullptr) const;
  virtual bool FitsHorizontally(const XRect* rect = nullptr) const;
  virtual bool FlipVertically();
  virtual bool FlipHorizontally();
  virtual void RestorePosition();
  virtual XMenuItem* AddItem(const char* caption);
  virtual XMenuItem* AddIconItem(const char* file);
  // An item opening the popup, which becomes this popup's submenu; returns the popup.
  virtual XMenuPopup* AddSubmenu(XMenuPopup* popup);
  // A key press of one of its items' letters.
  virtual bool AcceptsKey(const XEvent& event) const;
  virtual void SetOwner(XMenuItem* owner) { mOwner = owner; }
  virtual void FitToScreen();
  virtual void SetChildPopup(XMenuPopup* popup) { mChildPopup = popup; }
  virtual int Classify(const XControl* control) const;

  XMenuItem* GetOwner() const { return mOwner; }
  XMenuPopup* GetChildPopup() const { return mChildPopup; }
  bool OpensDownwards() const { return mOpensDown; }
  bool OpensLeftwards() const { return mOpensLeft; }
  XMenuItem* GetItem(int index) const;
  int GetItemCount() const;

 private:
  XMenuItem* PutItem(XMenuItem* item);
  XRect DesktopRect() const;
  // The next item (by step) from n that is active and no separator; -1 after one pass.
  int NextSelectable(int n, int step) const;
  int HighlightedItem() const;

  uint32_t mShowTime = 0;
  XMenuItem* mOwner = nullptr;
  XMenuPopup* mChildPopup = nullptr;
  bool mOpensDown = true;
  bool mOpensLeft = false;
  float mSavedX = -1.0f, mSavedY = -1.0f;
  unsigned mMeasuredRevision = 0;  // the string tables' revision the items were measured at
};
