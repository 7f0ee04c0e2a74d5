#pragma once
// The load context of one root element: the tags of the sub-elements being read, outermost
// first (a ring buffer that grows in steps of 16). Depth 0 means the element's own tag is being
// read. It also counts the attributes that defines apply, so that defines calling each other
// cannot make one load take minutes, and names the layout file for the error lines.
#include "baselib/containers/blringbuffer.h"
#include "baselib/strings/blstring.h"

class UILoadContext {
 public:
  // Attributes that the defines of one element's load may apply.
  static constexpr int kMaxDefineApplications = 65536;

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

  // The layout file of the element ("" when it came from no file).
  const BLString& GetLayout() const { return mLayout; }
  void SetLayout(const BLString& layout) { mLayout = layout; }
  // One attribute applied from a define; false once the load passes the maximum.
  bool CountDefineApplication() { return ++mDefineApplications <= kMaxDefineApplications; }
  // True for the one application that passed the maximum, so that it is reported once.
  bool JustPassedTheMaximum() const { return mDefineApplications == kMaxDefineApplications + 1; }
  // The define that the element itself called, outermost of those being applied.
  const BLString& GetCalledDefine() const { return mCalledDefine; }
  // Entered and left around every define applied; the outermost gives its name.
  void EnterDefine(const BLString& name) {
    if (mDefineNesting++ == 0) mCalledDefine = name;
  }
  void LeaveDefine() { --mDefineNesting; }

 private:
  BLRingBuffer<const char16_t*> mTags;  // not owned: the XML document's texts
  BLString mLayout;
  BLString mCalledDefine;
  int mDefineApplications = 0;
  int mDefineNesting = 0;
};
