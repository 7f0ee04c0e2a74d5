#pragma once
// XListBox: a scrollable list of text items with single or multiple selection. Items get ids in
// the order they are added (never reused until Clear) and carry a pointer-sized user value; an
// index counts the items in id order. A click sends XEV_SELECT with the selected id; a double
// click on the selected item sends XEV_DOUBLE_CLICK. Scrolling is by pixels; a wheel notch moves
// 15.
#include <cstdint>
#include <map>
#include <vector>

#include "tools/xcontrol.h"

class XScrollArea;

class XListBox : public XControl {
 public:
  // Flags.
  enum Flags {
    kNoScrollBars = 1,
    kPlain = 2,  // no selection highlight, widths in the normal font
    kVerticalBar = 4,
    kHorizontalBar = 8,
    kMultiSelect = 16,
  };
  // The flags of the dialog attribute "scrollbar".
  static int FlagsOfScrollbarAttribute(int value);

  struct Item {
    BLString text;
    intptr_t value = 0;
    int id = 0;
    float width = 0.0f;      // normal font
    float boldWidth = 0.0f;  // bold font
  };

  XListBox(const XRect& rect, int flags);
  ~XListBox() override;

  void UpdateLayout() override;
  XRect GetClientRect() const override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  // Multiple selection only: id -1 clears; mode 0 clears and adds, 1 adds, 2 removes.
  virtual void SetMultiSelect(int id, int mode);
  virtual int AddItem(const char* text, intptr_t value);
  virtual void DeleteItem(int id);
  virtual void SetItemData(int id, intptr_t value);
  virtual void SetItemText(int id, const char* text);
  virtual void SetItemTextByIndex(int index, const char* text);
  virtual intptr_t GetItemData(int id) const;
  virtual intptr_t GetItemDataByIndex(int index) const;
  virtual int GetIdByIndex(int index) const;
  // Null when there is no such item.
  virtual const char* GetItemText(int id) const;
  virtual const char* GetItemTextByIndex(int index) const;
  virtual void SetFlags(int flags);
  virtual int GetFlags() const { return mFlags; }
  virtual void Clear();
  virtual int GetTopLine() const { return mTopLine; }
  virtual int GetVisibleLines() const;
  virtual int GetCount() const { return mItemCount; }
  virtual int GetSelected() const { return mSelectedId; }
  virtual int GetSelectedIndex() const;
  // The first item (by id) whose text equals the text without regard to case; -1 for none.
  virtual int FindItem(const char* text) const;
  // No event and no scrolling.
  virtual void Select(int id, int mode);
  virtual bool SelectByIndex(int index, int mode);
  virtual bool SelectByData(intptr_t value, int mode);
  // By text without regard to case; the ids stay in position order.
  virtual void Sort(bool ascending);
  virtual int GetFirstSelected();
  virtual int GetNextSelected();
  virtual int HasSelection() const;

  const std::vector<int>& GetMultiSelection() const { return mMultiSelection; }
  XScrollArea* GetScrollArea() const {
    EnsureLayout();
    return mScrollArea;
  }
  // The pitch of the lines: the normal font's height + 1.
  float LinePitch() const;

 private:
  void Measure(Item& item);
  // Adding, deleting and renaming items only mark the layout; it is made again before the list is
  // drawn, handles an event or hands out its scroll area.
  void EnsureLayout() const;
  // The counts of the items' widths, so that the widest is known without a walk over them.
  void CountWidths(const Item& item, int change);
  const Item* ItemAt(int index) const;
  Item* ItemAt(int index);
  bool IsSelected(int id) const;
  int ClickedId(float y) const;
  void ShiftRange(int clicked);

  int mTopLine = 0;
  int mItemCount = 0;
  int mSelectedId = -1;
  std::vector<int> mMultiSelection;
  size_t mSelectionIterator = 0;
  uint32_t mSelectionColour;
  std::map<int, Item> mItems;
  std::map<float, int> mWidths, mBoldWidths;
  int mNextId = 0;
  XScrollArea* mScrollArea = nullptr;
  int mFlags = -1;
  mutable bool mLayoutDirty = false;
  // The last text measured, in which fonts, and its widths: lists often repeat a text.
  BLString mMeasuredText;
  const XFont* mMeasuredFont = nullptr;
  const XFont* mMeasuredBold = nullptr;
  float mMeasuredWidth = -1.0f, mMeasuredBoldWidth = -1.0f;
};
