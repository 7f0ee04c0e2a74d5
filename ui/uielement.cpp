/*
 * Turns layout attributes into a transform and flags, completes them in Initialize, and lets
 * setters change them later. A setter that changes the look calls Invalidate, which tells the next
 * frame what to draw anew. Positions are relative to the parent, so hit tests and screen queries
 * combine the own transform with those above it. The parent link also serves marking, define
 * lookup and alignment. Opening joins a parent container or the manager's windows, and closing
 * goes through the manager.
 */
#include "ui/uielement.h"

#include "baselib/console/console.h"
#include "ui/uicontainer.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

// Starts above the 0 that a new element has in mPlacedGeneration, so nothing counts as placed
// before its first Render; raising it by one outdates every recorded placement at once.
uint32_t UIElement::sPlacementGeneration = 1;

void UIElement::Invalidate() {
  mDirty = true;
  // A sleeping element is not drawn; showing it marks it again.
  if (mSleeping) return;
  // Ancestors get only the child flag: their own look is the same, but the walk down must reach
  // this element.
  for (UIElement* p = mParent; p != nullptr; p = p->mParent) p->mChildDirty = true;
}

UIElement::~UIElement() {
  if (mParent != nullptr) mParent->RemoveChild(this);
  UIManager::ForgetElement(this);
}

int UIElement::ParseAlignment(const char16_t* text) {
  if (UIIsName(text, "min") || UIIsName(text, "left") || UIIsName(text, "top")) return 0;
  if (UIIsName(text, "center") || UIIsName(text, "middle")) return 1;
  if (UIIsName(text, "max") || UIIsName(text, "right") || UIIsName(text, "bottom")) return 2;
  if (UIIsName(text, "fit")) return 3;
  return 1;
}

bool UIElement::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() != 0) return UIBase::ProcessAttribute(context, name, value);
  float v = 0.0f;
  UITransform& t = mTransform;
  if (UIIsName(name, "x")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetX(v);
  } else if (UIIsName(name, "y")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetY(v);
  } else if (UIIsName(name, "left")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetClip(v, t.GetClipY(), t.GetClipWidth(), t.GetClipHeight());
  } else if (UIIsName(name, "top")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetClip(t.GetClipX(), v, t.GetClipWidth(), t.GetClipHeight());
  } else if (UIIsName(name, "width")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetClip(t.GetClipX(), t.GetClipY(), v, t.GetClipHeight());
  } else if (UIIsName(name, "height")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetClip(t.GetClipX(), t.GetClipY(), t.GetClipWidth(), v);
  } else if (UIIsName(name, "xend")) {
    if (!ReadFloat(name, value, v)) return false;
    // The end is measured from the offset read so far, so x has to stand before xend: x 100 and
    // then xend 350 give width 250, while an x that comes later no longer changes the width.
    t.SetClip(t.GetClipX(), t.GetClipY(), v - t.GetOffsetX(), t.GetClipHeight());
  } else if (UIIsName(name, "yend")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetClip(t.GetClipX(), t.GetClipY(), t.GetClipWidth(), v - t.GetOffsetY());
  } else if (UIIsName(name, "rotation")) {
    if (!ReadFloat(name, value, v)) return false;
    t.SetRotation(v);
  } else if (UIIsName(name, "modulationcolor")) {
    t.SetColor(Colour(value != nullptr ? value : u""));
  } else if (UIIsName(name, "sleeping")) {
    mSleeping = ParseBool(value);
  } else if (UIIsName(name, "canbepicked")) {
    mCanBePicked = ParseBool(value);
  } else if (UIIsName(name, "adjustToParent")) {
    mAdjustToParent = ParseBool(value);
  } else if (UIIsName(name, "alignH")) {
    mAlignH = ParseAlignment(value);
  } else if (UIIsName(name, "alignV")) {
    mAlignV = ParseAlignment(value);
  } else if (UIIsName(name, "pickmask")) {
    // Only the name is kept; the mask is loaded in Initialize, once the position and size
    // attributes have been read in whatever order they stand.
    mPickMaskFile = BLString(value != nullptr ? value : u"");
  } else {
    return UIBase::ProcessAttribute(context, name, value);
  }
  return true;
}

bool UIElement::Initialize() {
  UITransform& t = mTransform;
  // A negative width or height is replaced before the pick mask loads, since the mask is given
  // both sizes.
  if (t.GetClipWidth() < 0.0f) t.SetClip(t.GetClipX(), t.GetClipY(), 3024.0f, t.GetClipHeight());
  if (t.GetClipHeight() < 0.0f) t.SetClip(t.GetClipX(), t.GetClipY(), t.GetClipWidth(), 2768.0f);
  if (!mPickMaskFile.IsEmpty()) {
    mPickMask = UIActivationMask();
    if (!mPickMask.Load(mPickMaskFile.Text(), t.GetClipWidth(), t.GetClipHeight(), t.GetClipX(), t.GetClipY(),
                        t.GetClipWidth(), t.GetClipHeight())) {
      LogPrintf("?Could not load pick mask '%s'", mPickMaskFile.Text());
      // A failed load falls back to a default mask and does not make Initialize fail.
      mPickMask = UIActivationMask();
    }
  }
  if (mAdjustToParent) AdjustToParent();
  return true;
}

UIDefine* UIElement::FindDefine(const BLString& name, bool searchParents) {
  return searchParents && mParent != nullptr ? mParent->FindDefine(name, true) : nullptr;
}

bool UIElement::OnEvent(const UIEvent&) { return false; }

int UIElement::FindNextInTabOrder(int, int&, UISelectable*&) { return 0; }

int UIElement::FindPrevInTabOrder(int, int&, UISelectable*&) { return 0; }

bool UIElement::HitTest(float x, float y, const UITransform& parent) const {
  UITransform t = mTransform;
  t.Combine(parent);
  if (!t.Contains(x, y)) return false;
  // The mask is asked with the point relative to the combined offset: with that offset at 200, 100
  // a point at 230, 140 becomes 30, 40.
  return mPickMask.Hit(x - t.GetOffsetX(), y - t.GetOffsetY());
}

bool UIElement::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (!mCanBePicked || mSleeping) return false;
  if (!HitTest(x, y, parent)) return false;
  if (result != nullptr) *result = this;
  return true;
}

bool UIElement::PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                                  UISensitiveAreaBase*& result) {
  if (covered || !HitTest(x, y, parent)) return false;
  result = nullptr;
  return true;
}

void UIElement::Open(UIContainer* parent) {
  // OnOpen runs before the element is attached, so mParent is still the former one, or null, at
  // that moment.
  OnOpen();
  if (parent != nullptr) {
    // Leaving the former parent first keeps the element out of two child lists; opening it again
    // under the same parent moves it to the head.
    if (mParent != nullptr) mParent->RemoveChild(this);
    parent->AddChildFront(this);
  } else if (UIManager* manager = UIManager::GetExisting()) {
    manager->OpenWindow(this);
  }
}

void UIElement::Close() {
  OnClose();
  if (UIManager* manager = UIManager::GetExisting()) manager->CloseWindow(this);
}

void UIElement::Hide() {
  // A sleeping element's masks were hidden as it went to sleep, and it draws nothing since.
  if (mSleeping) return;
  mSleeping = true;
  HideVisuals();
  // Invalidate would stop at the sleeping flag just set, so the marking is done here by hand.
  mDirty = true;
  // The parent hands the orders on without it.
  for (UIElement* p = mParent; p != nullptr; p = p->mParent) p->mChildDirty = true;
}

void UIElement::Show() {
  if (!mSleeping) return;
  // Cleared before Invalidate, which would otherwise return without marking the ancestors, and the
  // next frame might not reach the element.
  mSleeping = false;
  Invalidate();
}

void UIElement::SetX(float x) {
  if (x == mTransform.GetOffsetX()) return;
  mTransform.SetX(x);
  Invalidate();
}

void UIElement::SetY(float y) {
  if (y == mTransform.GetOffsetY()) return;
  mTransform.SetY(y);
  Invalidate();
}

void UIElement::SetPosition(float x, float y) {
  if (x == mTransform.GetOffsetX() && y == mTransform.GetOffsetY()) return;
  mTransform.SetPosition(x, y);
  Invalidate();
}

void UIElement::SetRotation(float degrees) {
  if (degrees == mTransform.GetRotation()) return;
  mTransform.SetRotation(degrees);
  Invalidate();
}

void UIElement::SetModulationColor(const Colour& colour) {
  if (colour == mTransform.GetColor()) return;
  mTransform.SetColor(colour);
  Invalidate();
}

void UIElement::AdjustToParent() {
  if (!mAdjustToParent || mParent == nullptr) return;
  // The current position does not enter the alignment: x and y start at 0 and replace it below,
  // while the current size is passed in.
  float x = 0.0f, y = 0.0f, w = GetWidth(), h = GetHeight();
  UIAlign(x, y, w, h, mParent->GetWidth(), mParent->GetHeight(), mAlignH, mAlignV);
  mTransform.SetPosition(x, y);
  mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), w, h);
  Invalidate();
  OnSizeChanged();
}

void UIElement::SetRect(float left, float top, float width, float height) {
  const UITransform& t = mTransform;
  if (left != t.GetClipX() || top != t.GetClipY() || width != t.GetClipWidth() || height != t.GetClipHeight()) {
    mTransform.SetClip(left, top, width, height);
    Invalidate();
  }
  // Runs even when the rectangle is unchanged, so SetWidth, SetHeight and SetSize reach it on
  // every call too.
  OnSizeChanged();
}

void UIElement::SetWidth(float width) {
  SetRect(GetTransform().GetClipX(), GetTransform().GetClipY(), width, GetHeight());
}

void UIElement::SetHeight(float height) {
  SetRect(GetTransform().GetClipX(), GetTransform().GetClipY(), GetWidth(), height);
}

void UIElement::SetSize(float width, float height) {
  SetRect(GetTransform().GetClipX(), GetTransform().GetClipY(), width, height);
}

void UIElement::BringToFront() {
  if (mParent != nullptr) mParent->BringChildToFront(this);
}

void UIElement::GetScreenTransform(UITransform& out) const {
  out = mTransform;
  if (mParent != nullptr) {
    // The parent answers with its own ancestors already combined, so one Combine here covers the
    // whole chain.
    UITransform parent;
    mParent->GetScreenTransform(parent);
    out.Combine(parent);
  }
}

void UIElement::GetScreenPosition(float& x, float& y) const {
  UITransform t;
  GetScreenTransform(t);
  t.TransformPoint(0.0f, 0.0f, x, y);
}
