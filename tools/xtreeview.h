#pragma once
// XTreeView: a tree of named items with expand boxes, two scroll bars and one selected item. A
// press selects an item (XEV_SELECT) or, on its box, expands or collapses it; a double click sends
// XEV_DOUBLE_CLICK. The value of both is the item's handle (0: none), which ItemFromHandle turns
// back into the item.
#include <cstdint>
#include <vector>

#include "tools/xcontrol.h"

class XScrollBar;
class XTreeItem;

class XTreeView : public XControl {
 public:
  explicit XTreeView(const XRect& rect);
  ~XTreeView() override;

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  virtual void DrawItem(XTreeItem* item, float x);
  // Appended (roots keep the order they came in).
  virtual XTreeItem* AddRootItem(const char* name, int id);
  virtual XTreeItem* FindById(int id);
  virtual XTreeItem* FindByName(const char* name);
  virtual XTreeItem* Contains(XTreeItem* item);
  // Taken out wherever it is and deleted with its children.
  virtual void RemoveItem(XTreeItem* item);
  void Clear();
  // The item on the visible row (0 = the first root), or null.
  XTreeItem* ItemAtRow(int row) const;
  XTreeItem* ItemFromHandle(uint32_t handle) const;

  XTreeItem* GetSelected() const { return mSelected; }
  void SetSelected(XTreeItem* item) { mSelected = item; }
  const std::vector<XTreeItem*>& GetRoots() const { return mRoots; }
  XScrollBar* GetVerticalBar() const { return mVertical; }
  XScrollBar* GetHorizontalBar() const { return mHorizontal; }
  float GetContentWidth() const { return mContentWidth; }
  float GetContentHeight() const { return mContentHeight; }
  float RowPitch() const;

 private:
  std::vector<XTreeItem*> mRoots;
  XScrollBar* mVertical = nullptr;
  XScrollBar* mHorizontal = nullptr;
  float mContentWidth = 0.0f;
  float mContentHeight = 0.0f;
  XTreeItem* mSelected = nullptr;
};
