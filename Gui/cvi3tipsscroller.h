#pragma once
// CVi3TipsScroller: the tips text of the running kind of game in the base window's tips page; the
// page's scrollbar picture shows only while the text is longer than the page.
class UIContainer;
class UIElement;
class UIVi3ScrollText;

class CVi3TipsScroller {
 public:
  virtual ~CVi3TipsScroller();
  // Finds "scrollTipps" and "bmpScrollbar" in the window; true.
  virtual bool Bind(UIContainer* window);
  void SetTips(const char* textId);

  UIVi3ScrollText* GetText() const { return mText; }
  UIElement* GetScrollbar() const { return mScrollbar; }

 private:
  UIVi3ScrollText* mText = nullptr;
  UIElement* mScrollbar = nullptr;
};
