#pragma once
// The registry of HUD items: shown and hidden together by the variable hud_visible, updated per
// frame while visible. Nothing puts items into it yet.
#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"

class UIHudItem {
 public:
  virtual ~UIHudItem() = default;
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Update() {}
  bool IsActive() const { return mActive; }
  void SetActive(bool active) { mActive = active; }

 private:
  bool mActive = true;
};

class UIHudRegistry : public Singleton<UIHudRegistry> {
 public:
  bool Init() { return true; }
  void Add(UIHudItem* item) { mItems.Append(item); }
  void Remove(UIHudItem* item) { mItems.Remove(item); }
  void SetVisible(bool visible);
  bool IsVisible() const { return mVisible; }
  // Per frame while visible: the depth counter starts at -20000 and every active item updates.
  void Update();
  void Clear() { mItems.Clear(); }
  int GetDepth() const { return mDepth; }
  int GetItemCount() const { return mItems.GetCount(); }

 private:
  list<UIHudItem*> mItems;  // not owned
  bool mVisible = false;
  int mDepth = 0;
};
