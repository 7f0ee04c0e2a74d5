#pragma once
// The load context of one root element: the tags of the sub-elements being read, outermost
// first (a ring buffer that grows in steps of 16). Depth 0 means the element's own tag is being
// read.
#include "baselib/containers/blringbuffer.h"

class UILoadContext {
 public:
  UILoadContext() = default;

  int GetDepth() const { return mTags.GetCount(); }
  // The tag at depth i + 1 (0 the outermost).
  const char16_t* GetTag(int i) const { return mTags[i]; }
  const char16_t* GetInnermost() const { return GetDepth() > 0 ? mTags[GetDepth() - 1] : u""; }
  // The tag one level below the innermost (the enclosing sub-tag), or "".
  const char16_t* GetOuter() const { return GetDepth() > 1 ? mTags[GetDepth() - 2] : u""; }
  bool Push(const char16_t* tag) { return mTags.PushBack(tag != nullptr ? tag : u""); }
  void Pop() {
    if (GetDepth() > 0) mTags.RemoveAt(GetDepth() - 1);
  }

 private:
  BLRingBuffer<const char16_t*> mTags;  // not owned: the XML document's texts
};
