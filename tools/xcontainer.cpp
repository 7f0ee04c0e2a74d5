/*
 * Keeps the child slots of a container and passes moves, resizes, listener changes, hit tests and
 * drawing on to the children in them. Positions are stored in screen pixels, so a container that
 * moves or changes its parent shifts its children by the same amount, and nested containers hand
 * the shift further down. Slot order is drawing order, and hit tests walk it backwards. AddChild
 * takes ownership, RemoveChild gives it back, and the destructor deletes what the slots still
 * hold.
 */
#include "tools/xcontainer.h"

#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

XContainer::XContainer() : mChildren(kSlotGrowth, nullptr) {}

XContainer::XContainer(const XRect& rect, const char* caption)
    : XControl(rect, caption), mChildren(kSlotGrowth, nullptr) {}

XContainer::~XContainer() {
  XListener* own = this;
  for (XControl*& child : mChildren) {
    XControl* c = child;
    if (c == nullptr) continue;
    // The slot is emptied and the parent cleared before the delete, so that ~XControl does not
    // call RemoveChild on a container that is being destroyed.
    child = nullptr;
    // Every other slot of the same child is emptied too, so that it is deleted once.
    for (XControl*& other : mChildren)
      if (other == c) other = nullptr;
    c->SetParent(nullptr);
    if (c->GetListener() == own) c->SetListener(nullptr);
    delete c;
  }
  mChildren.clear();
}

void XContainer::ForgetChildren() {
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop == nullptr) return;
  for (XControl* child : mChildren) {
    if (child == nullptr) continue;
    desktop->ForgetControl(child);
    if (auto* container = dynamic_cast<XContainer*>(child)) container->ForgetChildren();
  }
}

void XContainer::Show(bool shown) {
  if (shown == mVisible) return;
  mVisible = shown;
  // The children keep their own visibility flags, since IsShown asks the parents too. The desktop
  // is told about each descendant because it is not told through the children's own Show.
  if (!shown) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->ForgetControl(this);
    ForgetChildren();
  }
  if (mMenuBar != nullptr) mMenuBar->Show(shown);
}

void XContainer::MoveBy(float dx, float dy) {
  XControl::MoveBy(dx, dy);
  for (XControl* child : mChildren)
    if (child != nullptr) child->MoveBy(dx, dy);
}

void XContainer::SetRect(const XRect& rect) {
  const float oldX = mRect.x, oldY = mRect.y;
  XControl::SetRect(rect);
  // Measured on the stored rectangle, because the argument lacks the parent's origin: with the
  // origin at 100, going from 110 to SetRect x = 20 stores 120, and the children move by 10.
  const float dx = mRect.x - oldX, dy = mRect.y - oldY;
  for (XControl* child : mChildren)
    if (child != nullptr) child->MoveBy(dx, dy);
}

void XContainer::SetParent(XContainer* parent) {
  // The children keep their place relative to this container's origin.
  const XRect before = GetClientOrigin();
  XControl::SetParent(parent);
  const XRect after = GetClientOrigin();
  const float dx = after.x - before.x, dy = after.y - before.y;
  if (dx != 0.0f || dy != 0.0f)
    for (XControl* child : mChildren)
      if (child != nullptr) child->MoveBy(dx, dy);
}

void XContainer::ResizeBy(float dw, float dh) {
  XControl::ResizeBy(dw, dh);
  for (XControl* child : mChildren)
    if (child != nullptr) child->OnParentResized();
}

void XContainer::SetListener(XListener* listener) {
  XListener* old = mListener;
  // Children with a listener of their own keep it. The comparison needs the old listener, so the
  // base is called last.
  for (XControl* child : mChildren)
    if (child != nullptr && child->GetListener() == old) child->SetListener(listener);
  XControl::SetListener(listener);
}

void XContainer::OnScreenResize() {
  for (size_t i = mChildren.size(); i-- > 0;)
    if (mChildren[i] != nullptr) mChildren[i]->OnScreenResize();
}

XControl* XContainer::HitTest(float x, float y) {
  if (!mRect.Contains(x, y)) return nullptr;
  if (!mClientRect.Contains(x, y)) return this;
  // The last slot is drawn on top and is therefore asked first. A hit that is inactive or hidden
  // is passed over, and the child below it gets its turn.
  for (size_t i = mChildren.size(); i-- > 0;) {
    XControl* child = mChildren[i];
    if (child == nullptr) continue;
    XControl* hit = child->HitTest(x, y);
    if (hit != nullptr && hit->IsActive() && hit->IsShown()) return hit;
  }
  return this;
}

void XContainer::DrawChildren() {
  XPainter* painter = XGUI::GetPainter();
  if (painter == nullptr) return;
  painter->PushClip(mClientRect);
  // A child may remove itself or others while it draws: walk by index over the current slots.
  for (size_t i = 0; i < mChildren.size(); ++i) {
    XControl* child = mChildren[i];
    if (child == nullptr || !child->IsShown()) continue;
    painter->PushClip(child->GetBounds());
    child->Draw();
    painter->PopClip();
    // Drawn after the child's clip is popped, so that the frame is cut at the client rectangle and
    // not at the child's bounds.
    if (child->IsHighlighted())
      if (XSkin* skin = XGUI::GetSkin()) skin->DrawFocusFrame(child->GetBounds(), 6);
  }
  painter->PopClip();
}

XControl* XContainer::AddChild(XControl* control) {
  if (control == nullptr) return nullptr;
  // A child already here keeps its slot (a second slot would draw and hit it twice).
  if (control->GetParent() == this && IndexOf(control) >= 0) return control;
  // A control that sits in another container must leave it through RemoveChild first; this call
  // changes the parent but not the old slots.
  control->SetParent(this);
  if (control->GetListener() == nullptr) control->SetListener(mListener);
  for (XControl*& slot : mChildren) {
    if (slot == nullptr) {
      slot = control;
      return control;
    }
  }
  // With 32 slots taken, first is 32, the array grows to 64 and the control lands in slot 32. The
  // growth can move the array, which invalidates iterators and references into it.
  const size_t first = mChildren.size();
  mChildren.resize(first + kSlotGrowth, nullptr);
  mChildren[first] = control;
  return control;
}

void XContainer::RemoveChild(XControl* control) {
  if (control == nullptr) return;
  bool found = false;
  for (XControl*& slot : mChildren)
    if (slot == control) {
      slot = nullptr;
      found = true;
    }
  // Turns the position back into one relative to the old parent. A control that was not found
  // keeps its parent.
  if (found) control->SetParent(nullptr);
  if (mMenuBar == control) mMenuBar = nullptr;
}

void XContainer::SetMenuBar(XControl* bar) {
  mMenuBar = bar;
  AddChild(bar);
}

int XContainer::IndexOf(const XControl* control) const {
  if (control == nullptr) return -1;
  for (size_t i = 0; i < mChildren.size(); ++i)
    if (mChildren[i] == control) return static_cast<int>(i);
  return -1;
}

XControl* XContainer::NextFocusable(XControl* from) {
  const int n = static_cast<int>(mChildren.size());
  if (n == 0) return nullptr;
  const int start = IndexOf(from);
  for (int step = 1; step <= n; ++step) {
    // An unknown start counts as -1, so step 1 gives slot 0. With 32 slots and start 31, step 1
    // also wraps to 0.
    const int i = ((start < 0 ? -1 : start) + step) % n;
    if (i == start) break;
    XControl* c = mChildren[static_cast<size_t>(i)];
    if (c != nullptr && c->CanFocus() && c->IsActive() && c->IsVisible()) return c;
  }
  return nullptr;
}

XControl* XContainer::PrevFocusable(XControl* from) {
  const int n = static_cast<int>(mChildren.size());
  if (n == 0) return nullptr;
  const int start = IndexOf(from);
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added n: from slot 0 of 32,
    // step 1 gives -1 and then 31. An unknown start begins at the last slot.
    const int i = (((start < 0 ? n : start) - step) % n + n) % n;
    if (i == start) break;
    XControl* c = mChildren[static_cast<size_t>(i)];
    if (c != nullptr && c->CanFocus() && c->IsActive() && c->IsVisible()) return c;
  }
  return nullptr;
}

XControl* XContainer::FindChildByCaption(const char* text) const {
  const BLString wanted(text != nullptr ? text : "");
  for (XControl* child : mChildren)
    if (child != nullptr && child->GetCaption() == wanted) return child;
  return nullptr;
}
