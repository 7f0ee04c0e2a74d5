/*
 * Draws a scrollable tree of items and turns clicks on its rows into selection, expansion and
 * notifications. Draw walks the expanded items through DrawItem, which places each row, measures
 * the content and stores the item's x position; the bars then get their ranges from those sizes.
 * HandleEvent finds the row from the same pitch and scroll value and uses the stored x to tell the
 * box from the name, so it depends on an earlier Draw. The view owns its roots and both bars; a
 * bar that could not be allocated is null and skipped.
 */
#include "tools/xtreeview.h"

#include <algorithm>
#include <new>

#include "baselib/core/colour.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xscrollbar.h"
#include "tools/xskin.h"
#include "tools/xtreeitem.h"

namespace {

// The visible rows in drawing order up to row; the item on it or null.
XTreeItem* TreeRowItem(const std::vector<XTreeItem*>& items, int& row) {
  // The row counter is shared by the whole recursion and drops by one for each item passed. With A
  // expanded over B and C, followed by D, row 3 is 2 after A, 1 after B and 0 after C, so D is
  // returned.
  for (XTreeItem* item : items) {
    if (row == 0) return item;
    --row;
    if (item->IsExpanded())
      if (XTreeItem* found = TreeRowItem(item->GetChildren(), row)) return found;
  }
  return nullptr;
}

}  // namespace

XTreeView::XTreeView(const XRect& rect) : XControl(rect, "") {
  mColour = GetStyleEntry(kStyleTreeView);
  mTextColour = 0xff000000u;
  mVertical = new (std::nothrow) XScrollBar(XRect(0.0f, 0.0f, 14.0f, 14.0f), 1);
  mHorizontal = new (std::nothrow) XScrollBar(XRect(0.0f, 0.0f, 14.0f, 14.0f), 0);
  if (mHorizontal != nullptr) mHorizontal->SetMaximum(0);
  UpdateLayout();
}

XTreeView::~XTreeView() {
  for (XTreeItem* root : mRoots) delete root;
  mRoots.clear();
  delete mVertical;
  delete mHorizontal;
}

float XTreeView::RowPitch() const { return LineHeight(GetFont()) + 1.0f; }

void XTreeView::UpdateLayout() {
  // There are 4 units of border on each side and 14 for a bar: a 200 x 100 view at the origin has
  // the client area (4, 4, 178, 78), the vertical bar from x 184 to 198 and the horizontal one
  // from y 84 to 98.
  mClientRect = XRect(mRect.x + 4.0f, mRect.y + 4.0f, mRect.w - 8.0f - 14.0f, mRect.h - 8.0f - 14.0f);
  if (mVertical != nullptr) {
    mVertical->SetRect(XRect(mClientRect.x + mClientRect.w + 2.0f, mClientRect.y + 1.0f, 14.0f, mClientRect.h));
    mVertical->SetKnobLength(static_cast<int>(mClientRect.h));
  }
  if (mHorizontal != nullptr) {
    mHorizontal->SetRect(XRect(mClientRect.x + 1.0f, mClientRect.y + mClientRect.h + 2.0f, mClientRect.w, 14.0f));
    mHorizontal->SetKnobLength(static_cast<int>(mClientRect.w));
  }
}

void XTreeView::Draw() {
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr) return;
  skin->FillGradient(mRect, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
  // DrawItem adds to these sizes, so they start from 0 in each Draw.
  mContentWidth = mContentHeight = 0.0f;
  painter->PushClip(mClientRect);
  for (XTreeItem* root : mRoots) DrawItem(root, 0.0f);
  painter->PopClip();
  if (mHorizontal != nullptr) {
    // The range is what does not fit: a content width of 300 in a client width of 178 gives 122.
    // The items are already drawn at this point, so a value cut back here shows in the next Draw.
    const int maximum = mContentWidth > mClientRect.w ? static_cast<int>(mContentWidth - mClientRect.w) : 0;
    mHorizontal->SetMaximum(maximum);
    if (mHorizontal->GetValue() > maximum) mHorizontal->SetValue(maximum);
    mHorizontal->Draw();
  }
  if (mVertical != nullptr) {
    const int maximum = mContentHeight > mClientRect.h ? static_cast<int>(mContentHeight - mClientRect.h) : 0;
    mVertical->SetMaximum(maximum);
    if (mVertical->GetValue() > maximum) mVertical->SetValue(maximum);
    mVertical->Draw();
  }
}

void XTreeView::DrawItem(XTreeItem* item, float x) {
  if (item == nullptr) return;
  XSkin* skin = XGUI::GetSkin();
  XFont* normal = GetFont();
  XFont* bold = GetBoldFont();
  const float h = LineHeight(normal);
  const float drawnX = x - static_cast<float>(mHorizontal != nullptr ? mHorizontal->GetValue() : 0);
  // mContentHeight holds the height of the rows passed so far, which is the top of this row before
  // scrolling.
  const float drawnY = mContentHeight - static_cast<float>(mVertical != nullptr ? mVertical->GetValue() : 0);
  XFont* font = item->HasChildren() ? bold : normal;
  // A row that is partly above or below the client area is still drawn and left to the clip.
  if (drawnY > -h - 1.0f && drawnY < mClientRect.h && skin != nullptr) {
    uint32_t text = 0xff000000u;
    if (item == mSelected) {
      skin->FillRect(XRect(mClientRect.x, mClientRect.y + drawnY, mClientRect.w, h + 1.0f),
                     GetStyleEntry(kStyleSelection));
      text = GetStyleEntry(kStyleSelectedText);
    }
    if (item->HasChildren()) {
      if (item->IsExpanded())
        skin->DrawTreeOpen(mClientRect.x + drawnX, mClientRect.y + drawnY + 1.0f, text);
      else
        skin->DrawTreeClosed(mClientRect.x + drawnX, mClientRect.y + drawnY + 1.0f, text);
    }
    if (font != nullptr) {
      font->SetColor(text);
      font->Draw(mClientRect.x + drawnX + 16.0f, mClientRect.y + drawnY, item->GetName().Text(), 0);
    }
  }
  // Rows out of view are counted too; otherwise the scroll range would shrink to what is visible.
  // The step must equal RowPitch, by which HandleEvent divides.
  mContentHeight += h + 1.0f;
  item->SetX(drawnX);
  // The name starts 16 units in, which leaves 14 of the 30 to its right.
  const float extent = x + (font != nullptr ? font->TextWidth(item->GetName().Text()) : 0.0f) + 30.0f;
  if (extent > mContentWidth) mContentWidth = extent;
  if (item->IsExpanded())
    for (XTreeItem* child : item->GetChildren()) DrawItem(child, x + 16.0f);
}

XTreeItem* XTreeView::AddRootItem(const char* name, int id) {
  auto* item = new (std::nothrow) XTreeItem(name, id);
  if (item != nullptr) mRoots.push_back(item);
  return item;
}

XTreeItem* XTreeView::FindById(int id) {
  for (XTreeItem* root : mRoots)
    if (XTreeItem* found = root->FindById(id)) return found;
  return nullptr;
}

XTreeItem* XTreeView::FindByName(const char* name) {
  for (XTreeItem* root : mRoots)
    if (XTreeItem* found = root->FindByName(name)) return found;
  return nullptr;
}

XTreeItem* XTreeView::Contains(XTreeItem* item) {
  for (XTreeItem* root : mRoots)
    if (XTreeItem* found = root->Contains(item)) return found;
  return nullptr;
}

XTreeItem* XTreeView::ItemFromHandle(uint32_t handle) const {
  if (handle == 0) return nullptr;
  for (XTreeItem* root : mRoots)
    if (XTreeItem* found = root->FindByHandle(handle)) return found;
  return nullptr;
}

void XTreeView::RemoveItem(XTreeItem* item) {
  if (item == nullptr || Contains(item) == nullptr) return;
  auto it = std::find(mRoots.begin(), mRoots.end(), item);
  if (it != mRoots.end()) {
    mRoots.erase(it);
  } else {
    for (XTreeItem* root : mRoots)
      if (root->RemoveChild(item) != nullptr) break;
  }
  // This must come before the delete, because it walks the item's subtree to see whether the
  // selection goes with it.
  if (mSelected != nullptr && item->Contains(mSelected) != nullptr) mSelected = nullptr;
  delete item;
}

void XTreeView::Clear() {
  for (XTreeItem* root : mRoots) delete root;
  mRoots.clear();
  mSelected = nullptr;
  for (XScrollBar* bar : {mVertical, mHorizontal}) {
    if (bar == nullptr) continue;
    bar->SetMinimum(0);
    bar->SetMaximum(0);
    bar->SetValue(0);
  }
}

XTreeItem* XTreeView::ItemAtRow(int row) const {
  if (row < 0) return nullptr;
  int left = row;
  return TreeRowItem(mRoots, left);
}

bool XTreeView::HandleEvent(const XEvent& event) {
  if (event.type == XIN_WHEEL) return mVertical != nullptr && mVertical->HandleEvent(event);
  const bool cursorEvent =
      (event.type >= XIN_MOUSE_ENTER && event.type <= XIN_MIDDLE_UP) || event.type == XIN_DOUBLE_CLICK;
  if (!cursorEvent) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (mVertical != nullptr && mVertical->GetRect().Contains(x, y)) return mVertical->HandleEvent(event);
  if (mHorizontal != nullptr && mHorizontal->GetRect().Contains(x, y)) return mHorizontal->HandleEvent(event);
  if (!mClientRect.Contains(x, y)) return false;
  const float scroll = static_cast<float>(mVertical != nullptr ? mVertical->GetValue() : 0);
  // With a pitch of 15 and a scroll value of 20, a press 30 units below the top gives 50 / 15 =
  // 3.33, row 3.
  const float line = (y - mClientRect.y + scroll) / RowPitch();
  XTreeItem* item = line >= 0.0f ? ItemAtRow(static_cast<int>(line)) : nullptr;
  if (event.type == XIN_LEFT_DOWN) {
    if (item == nullptr) return true;
    const float relative = x - mClientRect.x;
    // GetX already has the horizontal scroll taken off, so it compares directly with the cursor's
    // distance from the client edge. A press on the box neither selects nor notifies.
    if (item->HasChildren() && relative >= item->GetX() && relative < item->GetX() + 16.0f) {
      item->SetExpanded(!item->IsExpanded());
      return true;
    }
    mSelected = item;
    NotifyInts(XEV_SELECT, static_cast<int>(item->GetHandle()), 0);
    return true;
  }
  if (event.type == XIN_DOUBLE_CLICK) {
    // Unlike a press, a double click below the last row clears the selection and reports handle 0.
    mSelected = item;
    NotifyInts(XEV_DOUBLE_CLICK, item != nullptr ? static_cast<int>(item->GetHandle()) : 0, 0);
    return true;
  }
  return false;
}
