#pragma once
// XMenuBar: the bar of menu titles across the top of its parent, at most 32 menus. Alt and a
// title's letter open its menu; Left and Right move between the titles.
#include "tools/xcontainer.h"

class XMenuPopup;

class XMenuBar : public XContainer {
 public:
  static constexpr int kMaxMenus = 32;

  XMenuBar();
  // Deletes its menus, then the titles.
  ~XMenuBar() override;

  // The bar spans the parent's client width.
  void OnParentResized() override;
  void SetParent(XContainer* parent) override;
  // Hidden, it makes the desktop forget its menus.
  void Show(bool shown) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // Menus without a listener take it too.
  void SetListener(XListener* listener) override;
  // Refused: menus come through AddMenu.
  XControl* AddChild(XControl* control) override { return control; }

  virtual void RemoveMenu(XMenuPopup* popup);
  // A title for the popup (caption "&Game" gives Alt+G); a 33rd menu is not added.
  virtual XMenuPopup* AddMenu(XMenuPopup* popup);
  virtual void SetRightText(const char* text) { mRightText = text != nullptr ? text : ""; }

  XMenuPopup* GetMenu(int index) const { return index >= 0 && index < kMaxMenus ? mMenus[index] : nullptr; }
  int GetMenuCount() const;

 private:
  void Fit();
  void ArrangeTitles();

  float mNextTitleX = 2.0f;
  unsigned mMeasuredRevision = 0;  // the string tables' revision the titles were measured at
  XMenuPopup* mMenus[kMaxMenus] = {};
  BLString mRightText;
};
