#include "tools/xdroplist.h"

#include <new>
#include <vector>

#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xdroplistpopup.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

XDropList::XDropList(const XRect& rect, const char* caption) : XControl(rect, "") {
  mColour = GetStyleEntry(kStyleDropList);
  mTextColour = 0xff000000u;
  mCaption = caption != nullptr ? caption : "";
  const float pitch = LineHeight(GetFont()) + 1.0f;
  mPopup = new (std::nothrow) XDropListPopup(XRect(mRect.x, mRect.y + mRect.h, mRect.w, pitch * 5.0f), this);
  if (mPopup != nullptr) {
    mPopup->SetColor(mColour);
    mPopup->SetListener(this);
  }
  const char* text = mCaption.Text();
  const int n = mCaption.Length();
  int start = 0;
  for (int i = 0; i <= n; ++i)
    if (i == n || text[i] == '|') {
      AddItem(mCaption.Mid(start, i - start).Text(), 0);
      start = i + 1;
    }
}

XDropList::~XDropList() {
  if (mPopup != nullptr) {
    ClosePopup();
    mPopup->SetListener(nullptr);
    mPopup->SetOwner(nullptr);
    delete mPopup;
  }
}

void XDropList::Draw() {
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr) return;
  const XRect& r = mRect;
  skin->FillGradient(r, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
  skin->DrawBevel(r, LightenColor(mColour, 64), DarkenColor(mColour, 128), 2);
  XFont* font = GetFont();
  if (const char* text = GetItemText(mSelectedId); text != nullptr && font != nullptr) {
    painter->PushClip(XRect(r.x, r.y, r.w - 18.0f, r.h));
    font->SetColor(mActive ? mTextColour : WithAlpha(mTextColour, 0x40));
    font->Draw(r.x + 5.0f, r.y + r.h / 2.0f - font->GetHeight() / 2.0f, text);
    painter->PopClip();
  }
  const XRect button(r.x + r.w - 18.0f, r.y + 2.0f, 16.0f, r.h - 4.0f);
  skin->DrawBevel(button, LightenColor(mColour, 64), DarkenColor(mColour, 128), 2);
  skin->DrawArrowDown(button.x + button.w / 2.0f - 2.0f, button.y + button.h / 2.0f - 2.0f, 0xff000000u);
  // An open popup is a window of the desktop and drawn there, above everything else.
  if (mPopupOpen && mPopup != nullptr && mPopup->GetParent() == nullptr) mPopup->Draw();
}

bool XDropList::HandleEvent(const XEvent& event) {
  if (event.type != XIN_LEFT_DOWN) return false;
  if (mPopupOpen)
    ClosePopup();
  else if (mItemCount > 0)
    OpenPopup();
  return true;
}

bool XDropList::OnEvent(const XEvent& event) {
  if (event.type != XEV_CLICK || event.sender != mPopup) return false;
  Select(event.GetInt());
  ClosePopup();
  NotifyInts(XEV_SELECT, mSelectedId, 0);
  return true;
}

void XDropList::OpenPopup() {
  if (mPopup == nullptr || mPopupOpen) return;
  mPopup->MoveTo(mRect.x, mRect.y + mRect.h);
  mPopup->Show(true);
  mPopupOpen = true;
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(mPopup);
}

void XDropList::ClosePopup() {
  if (mPopup == nullptr || !mPopupOpen) return;
  mPopupOpen = false;
  mPopup->Show(false);
  if (XDesktop* desktop = XGUI::GetDesktop())
    if (mPopup->GetParent() == desktop) desktop->RemoveChild(mPopup);
}

int XDropList::AddItem(const char* text, intptr_t value) {
  Item item;
  item.key = item.id = mNextId++;
  item.text = text != nullptr ? text : "";
  item.value = value;
  mItems[item.key] = item;
  ++mItemCount;
  if (mPopup != nullptr) {
    const XRect pr = mPopup->GetRect();
    float w = pr.w, h = pr.h;
    if (mItemCount <= mPopupLineLimit) h = (LineHeight(GetFont()) + 1.0f) * static_cast<float>(mItemCount) + 8.0f;
    if (XFont* bold = GetBoldFont()) {
      const float wanted = bold->TextWidth(item.text.Text()) + 25.0f;
      if (wanted > w) w = wanted;
    }
    mPopup->SetSize(w, h);
  }
  return item.id;
}

void XDropList::DeleteItem(int id) {
  if (mItems.erase(id) == 0) return;
  --mItemCount;
  if (mSelectedId == id) mSelectedId = -1;
}

void XDropList::SetItemData(int id, intptr_t value) {
  auto it = mItems.find(id);
  if (it != mItems.end()) it->second.value = value;
}

void XDropList::SetItemText(int id, const char* text) {
  auto it = mItems.find(id);
  if (it != mItems.end()) it->second.text = text != nullptr ? text : "";
}

const XDropList::Item* XDropList::ItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mItems.size())) return nullptr;
  auto it = mItems.begin();
  std::advance(it, index);
  return &it->second;
}

void XDropList::SetItemTextByIndex(int index, const char* text) {
  if (const Item* item = ItemAt(index)) SetItemText(item->key, text);
}

intptr_t XDropList::GetItemData(int id) const {
  auto it = mItems.find(id);
  return it != mItems.end() ? it->second.value : 0;
}

intptr_t XDropList::GetItemDataByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->value : 0;
}

const char* XDropList::GetItemText(int id) const {
  auto it = mItems.find(id);
  return it != mItems.end() ? it->second.text.Text() : nullptr;
}

const char* XDropList::GetItemTextByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->text.Text() : nullptr;
}

int XDropList::GetIdByIndex(int index) const {
  const Item* item = ItemAt(index);
  return item != nullptr ? item->id : -1;
}

void XDropList::Clear() {
  ClosePopup();
  mItems.clear();
  mItemCount = 0;
  mSelectedId = -1;
}

int XDropList::FindItem(const char* text) const {
  const BLString wanted(text != nullptr ? text : "");
  for (const auto& entry : mItems)
    if (entry.second.text == wanted) return entry.second.id;
  return -1;
}

void XDropList::Select(int id) { mSelectedId = mItems.count(id) != 0 ? id : -1; }

bool XDropList::SelectByIndex(int index) {
  const Item* item = ItemAt(index);
  mSelectedId = item != nullptr ? item->id : -1;
  return item != nullptr;
}

bool XDropList::SelectByData(intptr_t value) {
  mSelectedId = -1;
  for (const auto& entry : mItems)
    if (entry.second.value == value) {
      mSelectedId = entry.second.id;
      return true;
    }
  return false;
}

void XDropList::Sort(bool ascending) {
  const bool wasOpen = mPopupOpen;
  ClosePopup();
  std::vector<Item*> items;
  for (auto& entry : mItems) items.push_back(&entry.second);
  bool swapped = true;
  for (size_t pass = 0; swapped && pass <= items.size(); ++pass) {
    swapped = false;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      Item& a = *items[i];
      Item& b = *items[i + 1];
      if (!(ascending ? a.text > b.text : a.text < b.text)) continue;
      std::swap(a.text, b.text);
      std::swap(a.value, b.value);
      if (mSelectedId == a.id)
        mSelectedId = b.id;
      else if (mSelectedId == b.id)
        mSelectedId = a.id;
      swapped = true;
    }
  }
  if (wasOpen) OpenPopup();
}
