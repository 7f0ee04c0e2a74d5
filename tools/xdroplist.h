#pragma once
// XDropList: the selected item in a box with a down arrow; a click opens the list of its items
// below it (a modal window of the desktop, so a click outside closes it), and choosing one sends
// XEV_SELECT with its id. Ids keep counting up across Clear.
#include <cstdint>
#include <map>

#include "tools/xcontrol.h"
#include "tools/xlistener.h"

class XDropListPopup;

class XDropList : public XControl, public XListener {
 public:
  static constexpr int kPopupLineLimit = 8;

  struct Item {
    int key = 0;
    int id = 0;
    BLString text;
    intptr_t value = 0;
  };

  // Every "|"-separated part of the caption becomes an item, in order.
  XDropList(const XRect& rect, const char* caption);
  ~XDropList() override;

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // The popup's choice (XEV_CLICK with the item's id).
  bool OnEvent(const XEvent& event) override;

  virtual int AddItem(const char* text, intptr_t value);
  virtual void DeleteItem(int id);
  virtual void SetItemData(int id, intptr_t value);
  virtual void SetItemText(int id, const char* text);
  virtual void SetItemTextByIndex(int index, const char* text);
  virtual intptr_t GetItemData(int id) const;
  virtual intptr_t GetItemDataByIndex(int index) const;
  virtual const char* GetItemText(int id) const;
  virtual const char* GetItemTextByIndex(int index) const;
  // The items go; the next id keeps counting.
  virtual void Clear();
  virtual int GetCount() const { return mItemCount; }
  virtual int FindItem(const char* text) const;
  virtual int GetSelected() const { return mSelectedId; }
  // -1 when the id does not exist; no event.
  virtual void Select(int id);
  virtual bool SelectByIndex(int index);
  // By text without regard to case; the selection stays with its text.
  virtual void Sort(bool ascending);
  int GetIdByIndex(int index) const;
  // The first item holding the value becomes selected; false (none selected) when none holds it.
  bool SelectByData(intptr_t value);

  void OpenPopup();
  void ClosePopup();
  bool IsPopupOpen() const { return mPopupOpen; }
  XDropListPopup* GetPopup() const { return mPopup; }
  // The popup is being deleted by someone else (the desktop at shutdown).
  void ForgetPopup() {
    mPopup = nullptr;
    mPopupOpen = false;
  }

 private:
  const Item* ItemAt(int index) const;

  std::map<int, Item> mItems;
  int mItemCount = 0;
  int mSelectedId = -1;
  int mNextId = 0;
  XDropListPopup* mPopup = nullptr;
  int mPopupLineLimit = kPopupLineLimit;
  bool mPopupOpen = false;
};
