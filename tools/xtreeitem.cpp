/*
 * Builds and searches a tree in which each item owns its children. AddChild keeps a list sorted as
 * it grows, the searches visit an item before its children and stop at the first match, and the
 * remove methods unlink without deleting. The destructor frees the whole subtree, so an item must
 * be out of its parent's list before it is deleted.
 */
#include "tools/xtreeitem.h"

#include <algorithm>
#include <new>

namespace {

// Handles are never 0 (0 stands for no item) and never repeat within a run.
uint32_t gNextTreeHandle = 0;

uint32_t NewTreeHandle() {
  // The first handle is 1; when the counter wraps to 0, the second increment skips it.
  if (++gNextTreeHandle == 0) ++gNextTreeHandle;
  return gNextTreeHandle;
}

}  // namespace

XTreeItem::XTreeItem(const char* name, int id)
    : mName(name != nullptr ? name : ""), mId(id), mHandle(NewTreeHandle()) {}

XTreeItem::~XTreeItem() {
  for (XTreeItem* child : mChildren) delete child;
  mChildren.clear();
}

XTreeItem* XTreeItem::AddChild(const char* name, int id) {
  auto* item = new (std::nothrow) XTreeItem(name, id);
  if (item == nullptr) return nullptr;
  // The place is in front of the first child that sorts after the new item: "B" goes between "b"
  // and "C". A later SetName does not move the item.
  auto at = std::find_if(mChildren.begin(), mChildren.end(), [&](const XTreeItem* c) { return item->IsBefore(*c); });
  mChildren.insert(at, item);
  return item;
}

XTreeItem* XTreeItem::RemoveChildByName(const char* name) {
  XTreeItem* found = FindByName(name);
  auto it = std::find(mChildren.begin(), mChildren.end(), found);
  if (found != nullptr && it != mChildren.end()) mChildren.erase(it);
  // The search also covers this item and deeper levels, so the result may still be linked in the
  // tree.
  return found;
}

XTreeItem* XTreeItem::RemoveChild(XTreeItem* item) {
  if (item == nullptr) return nullptr;
  auto it = std::find(mChildren.begin(), mChildren.end(), item);
  if (it != mChildren.end()) {
    mChildren.erase(it);
    return item;
  }
  for (XTreeItem* child : mChildren)
    if (XTreeItem* removed = child->RemoveChild(item)) return removed;
  return nullptr;
}

XTreeItem* XTreeItem::FindByNameDepth(const char* name, int depth) {
  if (depth <= 0) return nullptr;
  if (mName == (name != nullptr ? name : "")) return this;
  for (XTreeItem* child : mChildren)
    if (XTreeItem* found = child->FindByNameDepth(name, depth - 1)) return found;
  return nullptr;
}

XTreeItem* XTreeItem::FindById(int id) {
  if (mId == id) return this;
  for (XTreeItem* child : mChildren)
    if (XTreeItem* found = child->FindById(id)) return found;
  return nullptr;
}

XTreeItem* XTreeItem::FindByName(const char* name) {
  if (mName == (name != nullptr ? name : "")) return this;
  for (XTreeItem* child : mChildren)
    if (XTreeItem* found = child->FindByName(name)) return found;
  return nullptr;
}

XTreeItem* XTreeItem::FindByHandle(uint32_t handle) {
  if (mHandle == handle) return this;
  for (XTreeItem* child : mChildren)
    if (XTreeItem* found = child->FindByHandle(handle)) return found;
  return nullptr;
}

XTreeItem* XTreeItem::Contains(XTreeItem* item) {
  if (item == nullptr) return nullptr;
  // Only addresses are compared; the item passed in is not read.
  if (item == this) return this;
  for (XTreeItem* child : mChildren)
    if (child->Contains(item) != nullptr) return item;
  return nullptr;
}
