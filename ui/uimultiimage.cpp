/*
 * Builds a frame from a layout's tags and places its pieces for a size. Loading sorts bone and
 * flesh pieces into four lists and keeps one background and one contents box. Initialize then
 * fills in the background offsets that the layout left out and, when both sizes are positive, runs
 * Layout. Layout raises the size to the minimum, places the lists through LayoutList and insets
 * the background and the contents; SetContentsSize reaches it from the inner size.
 */
#include "ui/uimultiimage.h"

#include <algorithm>

#include "baselib/xml/xmlelement.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uimultiimagebitmap.h"
#include "ui/uimultiimagecenterbitmap.h"
#include "ui/uimultiimagecontents.h"

namespace {

// The index is the List value ListFromName returns, so the order must follow the enum.
const char* const kListNames[UIMultiImage::kListCount] = {"topRow", "bottomRow", "leftColumn", "rightColumn"};

}  // namespace

int UIMultiImage::ListFromName(const char16_t* name) {
  for (int i = 0; i < kListCount; ++i)
    if (UIIsName(name, kListNames[i])) return i;
  return -1;
}

bool UIMultiImage::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "width")) return ReadFloat(name, value, mLayoutWidth);
    if (UIIsName(name, "height")) return ReadFloat(name, value, mLayoutHeight);
  }
  return UIContainer::ProcessAttribute(context, name, value);
}

bool UIMultiImage::AcceptSubNode(UILoadContext& context) {
  if (context.GetDepth() == 1 && ListFromName(context.GetInnermost()) >= 0) return true;
  return UIContainer::AcceptSubNode(context);
}

bool UIMultiImage::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  const char16_t* tag = element.Value();
  if (context.GetDepth() == 0) {
    const bool background = UIIsName(tag, "background"), contents = UIIsName(tag, "contents");
    if (background || contents) {
      if (background) {
        // The present part goes in and the result is read back from the same variable. The class
        // name is virtual, so the cast refuses a class that is no background.
        UIElement* part = mBackground;
        if (!AddPart(BackgroundClass(), element, part)) return false;
        mBackground = dynamic_cast<UIMultiImageCenterBitmap*>(part);
        if (mBackground == nullptr) return false;
      } else {
        UIElement* part = mContents;
        if (!AddPart(ContentsClass(), element, part)) return false;
        mContents = dynamic_cast<UIMultiImageContents*>(part);
        if (mContents == nullptr) return false;
      }
      return true;
    }
    // A list's tag bypasses the container's handling; the bone and flesh tags inside it are
    // matched below, at depth 1 with the list's tag innermost.
    if (ListFromName(tag) >= 0) return UIElement::ProcessSubElement(context, element);
    return UIContainer::ProcessSubElement(context, element);
  }
  const int list = context.GetDepth() == 1 ? ListFromName(context.GetInnermost()) : -1;
  const bool bone = UIIsName(tag, "bone"), flesh = UIIsName(tag, "flesh");
  if (list < 0 || (!bone && !flesh)) return UIContainer::ProcessSubElement(context, element);
  UIBase* created = UIManager::CreateElement(PieceClass());
  UIMultiImageBitmap* piece = dynamic_cast<UIMultiImageBitmap*>(created);
  if (piece == nullptr) {
    delete created;
    return false;
  }
  // The kind must be set before LoadPart, since a piece takes its amount only when it is flesh.
  piece->SetKind(bone ? UIMultiImageBitmap::kBone : UIMultiImageBitmap::kFlesh);
  piece->SetFullSize(flesh);
  piece->SetRoundScreenCoordinates(true);
  AddChild(piece);
  // A piece enters its list only after loading, so a failed one, removed and destroyed here,
  // leaves no pointer behind.
  if (!piece->LoadPart(element)) {
    RemoveChild(piece);
    Destroy(piece);
    return false;
  }
  mLists[list].push_back(piece);
  return true;
}

void UIMultiImage::Clear() {
  // The lists and pointers refer to children, so they are dropped before the base clears those.
  for (auto& list : mLists) list.clear();
  mBackground = nullptr;
  mContents = nullptr;
  mLayoutWidth = mLayoutHeight = -1.0f;
  UIContainer::Clear();
}

bool UIMultiImage::Initialize() {
  if (!UIContainer::Initialize()) return false;
  if (mBackground != nullptr) {
    const auto& top = mLists[kTopRow];
    const auto& bottom = mLists[kBottomRow];
    UIMultiImageCenterBitmap& b = *mBackground;
    // Missing offsets come from the first top piece and the last bottom piece. A width counts only
    // if that piece is a bone, a height for either kind: a first top bone 12 wide and 16 high
    // gives left 12 and top 16.
    if (!UIMultiImageCenterBitmap::IsGiven(b.mTop)) b.mTop = top.empty() ? 0.0f : top.front()->GetHeight();
    if (!UIMultiImageCenterBitmap::IsGiven(b.mLeft))
      b.mLeft = !top.empty() && top.front()->IsBone() ? top.front()->GetWidth() : 0.0f;
    if (!UIMultiImageCenterBitmap::IsGiven(b.mBottom)) b.mBottom = bottom.empty() ? 0.0f : bottom.back()->GetHeight();
    if (!UIMultiImageCenterBitmap::IsGiven(b.mRight))
      b.mRight = !bottom.empty() && bottom.back()->IsBone() ? bottom.back()->GetWidth() : 0.0f;
  }
  if (mLayoutWidth > 0.0f && mLayoutHeight > 0.0f) Layout(mLayoutWidth, mLayoutHeight);
  return true;
}

// The first pass adds up bone lengths and flesh amounts, the second sizes the flesh and puts the
// pieces end to end. With length 200, a bone of 20, flesh of amounts 100 and 300 and a bone of 20,
// 160 is free: the flesh gets 40 and 120, and the positions from 0 are 0, 20, 60 and 180.
void UIMultiImage::LayoutList(int list, bool alongX, float start, float length) {
  float bones = 0.0f, amounts = 0.0f;
  for (const UIMultiImageBitmap* p : mLists[list]) {
    if (p->IsBone())
      bones += alongX ? p->GetWidth() : p->GetHeight();
    else if (p->GetAmount() > 0.0f)
      amounts += p->GetAmount();
  }
  // Bones longer than the length leave the flesh a share of zero, not a negative one.
  const float free = std::max(0.0f, length - bones);
  float position = start;
  for (UIMultiImageBitmap* p : mLists[list]) {
    if (!p->IsBone() && p->GetAmount() > 0.0f && amounts > 0.0f) {
      const float share = p->GetAmount() / amounts * free;
      if (alongX)
        p->SetWidth(share);
      else
        p->SetHeight(share);
    }
    if (alongX) {
      p->SetX(position);
      position += p->GetWidth();
    } else {
      p->SetY(position);
      position += p->GetHeight();
    }
  }
}

void UIMultiImage::Layout(float width, float height) {
  auto sumBones = [&](int list, bool widths) {
    float sum = 0.0f;
    for (const UIMultiImageBitmap* p : mLists[list])
      if (p->IsBone()) sum += widths ? p->GetWidth() : p->GetHeight();
    return sum;
  };
  auto maxBone = [&](int list, bool widths) {
    float most = 0.0f;
    for (const UIMultiImageBitmap* p : mLists[list])
      if (p->IsBone()) most = std::max(most, widths ? p->GetWidth() : p->GetHeight());
    return most;
  };
  auto height0 = [](const std::vector<UIMultiImageBitmap*>& list, bool first) {
    return list.empty() ? 0.0f : (first ? list.front() : list.back())->GetHeight();
  };
  const auto& top = mLists[kTopRow];
  const auto& bottom = mLists[kBottomRow];
  const float minWidth = std::max(
      {sumBones(kTopRow, true), sumBones(kBottomRow, true), maxBone(kLeftColumn, true), maxBone(kRightColumn, true)});
  // A column also needs the corner pieces at its ends, the first of each row on the left and the
  // last on the right. Corners 16 high and 10 of left bones need 42, so a height of 30 is raised
  // to at least 42.
  const float minHeight = std::max({maxBone(kTopRow, false), maxBone(kBottomRow, false),
                                    sumBones(kLeftColumn, false) + height0(top, true) + height0(bottom, true),
                                    sumBones(kRightColumn, false) + height0(top, false) + height0(bottom, false)});
  width = std::max(width, minWidth);
  height = std::max(height, minHeight);
  mLayoutWidth = width;
  mLayoutHeight = height;

  LayoutList(kTopRow, true, 0.0f, width);
  for (UIMultiImageBitmap* p : mLists[kTopRow]) p->SetY(0.0f);
  LayoutList(kBottomRow, true, 0.0f, width);
  for (UIMultiImageBitmap* p : mLists[kBottomRow]) p->SetY(height - p->GetHeight());
  // Each column runs between its own corner pieces, so the two may start at different heights.
  const float leftStart = height0(top, true);
  LayoutList(kLeftColumn, false, leftStart, height - leftStart - height0(bottom, true));
  for (UIMultiImageBitmap* p : mLists[kLeftColumn]) p->SetX(0.0f);
  const float rightStart = height0(top, false);
  LayoutList(kRightColumn, false, rightStart, height - rightStart - height0(bottom, false));
  for (UIMultiImageBitmap* p : mLists[kRightColumn]) p->SetX(width - p->GetWidth());
  if (mBackground != nullptr) {
    // The offsets are used as they stand, so Initialize must have replaced those not given;
    // otherwise -1e12 would go into the position and size.
    const UIMultiImageCenterBitmap& b = *mBackground;
    mBackground->SetPosition(b.mLeft, b.mTop);
    mBackground->SetSize(width - b.mLeft - b.mRight, height - b.mTop - b.mBottom);
  }
  if (mContents != nullptr) {
    const UIMultiImageContents& c = *mContents;
    mContents->SetPosition(c.mLeft, c.mTop);
    mContents->SetSize(width - c.mLeft - c.mRight, height - c.mTop - c.mBottom);
  }
}

// Layout may raise the sum to the bones' minimum, so the contents can end up larger than asked.
void UIMultiImage::SetContentsSize(float width, float height) {
  const float h = mContents != nullptr ? mContents->mLeft + mContents->mRight : 0.0f;
  const float v = mContents != nullptr ? mContents->mTop + mContents->mBottom : 0.0f;
  Layout(width + h, height + v);
}

// Counts from the layout width, which is -1 until a size is loaded or laid out.
float UIMultiImage::GetContentsWidth() const {
  return mLayoutWidth - (mContents != nullptr ? mContents->mLeft + mContents->mRight : 0.0f);
}

float UIMultiImage::GetContentsHeight() const {
  return mLayoutHeight - (mContents != nullptr ? mContents->mTop + mContents->mBottom : 0.0f);
}
