#include "tools/xcolumnlistrow.h"

#include <new>

#include "baselib/core/colour.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

XColumnListRow::XColumnListRow(int id, XColumnLayout* layout) : mId(id), mLayout(layout), mHeader(id == 0) {
  mColour = GetStyleEntry(kStyleColumnList);
  mTextColour = GetStyleEntry(kStyleColumnListText);
  const int columns = layout != nullptr ? layout->count : 0;
  for (int i = 0; i < columns; ++i) {
    XControl* cell = nullptr;
    switch (layout->types[static_cast<size_t>(i)]) {
      case XColumnLayout::kButton: cell = new (std::nothrow) XButton(); break;
      case XColumnLayout::kCheckBox: cell = new (std::nothrow) XCheckBox(); break;
      case XColumnLayout::kEditBox: cell = new (std::nothrow) XEditBox(XRect(), ""); break;
      default: cell = new (std::nothrow) XLabel(XRect(), "", 7); break;
    }
    if (cell == nullptr) continue;
    AddChild(cell);
    cell->SetColor(mColour);
    cell->SetTextColor(mTextColour);
  }
  UpdateLayout();
}

void XColumnListRow::UpdateLayout() {
  mClientRect = mRect;
  if (mLayout == nullptr) return;
  for (int i = 0; i < mLayout->count; ++i) {
    XControl* cell = GetCell(i);
    if (cell == nullptr) continue;
    const float left = mLayout->positions[static_cast<size_t>(i)];
    cell->SetRect(XRect(left, 0.0f, mLayout->RightEdge(i) - left - 1.0f, mLayout->rowHeight - 1.0f));
  }
}

XControl* XColumnListRow::GetCell(int column) const {
  if (column < 0 || column >= static_cast<int>(mChildren.size())) return nullptr;
  return mChildren[static_cast<size_t>(column)];
}

void XColumnListRow::Select(int) { mSelected = true; }

void XColumnListRow::Draw() {
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr || mLayout == nullptr) return;
  UpdateLayout();
  for (int i = 0; i < mLayout->count; ++i) {
    XControl* cell = GetCell(i);
    if (cell == nullptr) continue;
    const XRect r = cell->GetRect();
    if (mHeader) {
      skin->FillGradient(r, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
      skin->DrawBevel(r, LightenColor(mColour, 80), DarkenColor(mColour, 80), 2);
    }
    if (!cell->IsVisible()) continue;
    painter->PushClip(r);
    cell->Draw();
    painter->PopClip();
  }
  if (mSelected) skin->FillRect(mRect, GetStyleEntry(kStyleRowSelection));
}

bool XColumnListRow::HandleEvent(const XEvent& event) {
  if (event.type == XIN_HOTKEY) {
    for (size_t i = 0; i < mChildren.size(); ++i)
      if (mChildren[i] != nullptr && mChildren[i]->HandleEvent(event)) return true;
    return false;
  }
  return mParent != nullptr && mParent->HandleEvent(event);
}
