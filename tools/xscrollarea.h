#pragma once
// XScrollArea: up to two scroll bars of a scrollable control, made on demand: it reserves room
// for them beside the content and routes the wheel and the events over the bars to them.
#include "tools/xevent.h"
#include "tools/xrect.h"

class XScrollBar;

class XScrollArea {
 public:
  XScrollArea(bool horizontalWanted, bool verticalWanted);
  virtual ~XScrollArea();
  XScrollArea(const XScrollArea&) = delete;
  XScrollArea& operator=(const XScrollArea&) = delete;

  // Always also makes the side wanted and creates its bar.
  virtual void SetHorizontalAlways(bool always);
  virtual void SetVerticalAlways(bool always);
  virtual void SetVerticalOnRight(bool right);
  virtual void SetHorizontalAtBottom(bool bottom);
  // 0 without a bar.
  virtual int GetHorizontalValue() const;
  virtual int GetVerticalValue() const;
  // A side no longer wanted loses "always" and its bar.
  virtual void SetWanted(bool horizontal, bool vertical);
  virtual bool HasHorizontal() const { return mHorizontal != nullptr; }
  virtual bool HasVertical() const { return mVertical != nullptr; }
  virtual void SetHorizontalValue(int value);
  virtual void SetVerticalValue(int value);
  // The value is lowered to a smaller maximum.
  virtual void SetHorizontalMaximum(int maximum);
  virtual void SetVerticalMaximum(int maximum);
  virtual int GetHorizontalMaximum() const;
  virtual int GetVerticalMaximum() const;
  // Horizontal offset, top, extra length of the vertical bar.
  virtual void SetVerticalMargins(float offset, float top, float extra);
  // Left, vertical offset, extra length of the horizontal bar.
  virtual void SetHorizontalMargins(float left, float offset, float extra);
  virtual void Draw();
  // The wheel and events over the vertical bar go to it, those over the horizontal bar to that.
  virtual bool HandleEvent(const XEvent& event);
  virtual bool IsOverBars(const XEvent& event) const;
  // A new bar of the side (when wanted) with the maximum (-1 keeps it).
  virtual void CreateHorizontal(int maximum);
  virtual void CreateVertical(int maximum);
  // A side that is "always" keeps its bar, emptied to 0.
  virtual void RemoveHorizontal();
  virtual void RemoveVertical();
  // Takes the bars' room from the content rectangle and places them; whether any took room.
  virtual bool Layout(XRect& content);

  XScrollBar* GetHorizontalBar() const { return mHorizontal; }
  XScrollBar* GetVerticalBar() const { return mVertical; }

 private:
  static bool CursorEvent(uint32_t type);

  bool mHorizontalWanted, mVerticalWanted;
  bool mHorizontalAlways = false, mVerticalAlways = false;
  XScrollBar* mVertical = nullptr;
  XScrollBar* mHorizontal = nullptr;
  bool mVerticalOnRight = true;
  bool mHorizontalAtBottom = true;
  float mHorizontalMargins[3] = {0.0f, 0.0f, 0.0f};  // left, vertical offset, extra length
  float mVerticalMargins[3] = {0.0f, 0.0f, 0.0f};    // horizontal offset, top, extra length
};
