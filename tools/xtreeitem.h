#pragma once
// XTreeItem: an item of a tree view: a name, the owner's id, an expanded flag and child items
// kept in name order (without case; equal names in the order they came). Each item has a handle
// of its own, which the tree view's notifications carry.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"

class XTreeItem {
 public:
  explicit XTreeItem(const char* name = "unnamed", int id = 0);
  // Deletes the children.
  virtual ~XTreeItem();
  XTreeItem(const XTreeItem&) = delete;
  XTreeItem& operator=(const XTreeItem&) = delete;

  // This item's name before (after) the other's, without case.
  virtual bool IsBefore(const XTreeItem& other) const { return mName < other.mName; }
  virtual bool IsAfter(const XTreeItem& other) const { return other.mName < mName; }
  // A new child in name order.
  virtual XTreeItem* AddChild(const char* name, int id);
  // The item of the name in the subtree, taken out of this item's own children when it is one of
  // them; not deleted.
  virtual XTreeItem* RemoveChildByName(const char* name);
  // Takes the item out of the subtree (the first list that holds it); not deleted.
  virtual XTreeItem* RemoveChild(XTreeItem* item);
  // As FindByName, at most depth levels deep (0 finds nothing, 1 only this item).
  virtual XTreeItem* FindByNameDepth(const char* name, int depth);
  // This item when it matches, else the first match below, depth first.
  virtual XTreeItem* FindById(int id);
  virtual XTreeItem* FindByName(const char* name);
  virtual XTreeItem* FindByHandle(uint32_t handle);
  // The item when it is this one or lies below.
  virtual XTreeItem* Contains(XTreeItem* item);

  const BLString& GetName() const { return mName; }
  void SetName(const char* name) { mName = name != nullptr ? name : ""; }
  int GetId() const { return mId; }
  void SetId(int id) { mId = id; }
  bool IsExpanded() const { return mExpanded; }
  void SetExpanded(bool expanded) { mExpanded = expanded; }
  float GetX() const { return mX; }
  void SetX(float x) { mX = x; }
  uint32_t GetHandle() const { return mHandle; }
  const std::vector<XTreeItem*>& GetChildren() const { return mChildren; }
  bool HasChildren() const { return !mChildren.empty(); }

 private:
  std::vector<XTreeItem*> mChildren;
  BLString mName;
  int mId;
  bool mExpanded = false;
  float mX = 0.0f;
  uint32_t mHandle;
};
