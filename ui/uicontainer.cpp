/*
 * Keeps an ordered list of child elements and passes loading, updates, events, drawing and picking
 * down to them. Loading turns each sub-tag into a child, a define or a style sheet, and a child
 * that fails to load is dropped without failing the container. List changes raise
 * mChildListChanges, which tells Update that its kept copy is stale, and call Invalidate so that
 * Render places the children again. Render and the pick methods combine the container's transform
 * with the parent's before they visit the children, and they visit them from front to back of the
 * list.
 */
#include "ui/uicontainer.h"

#include <algorithm>
#include <typeinfo>

#include "baselib/console/console.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uibutton.h"
#include "ui/uidefine.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uipage.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uistylesheet.h"
#include "ui/uitogglebutton.h"

UIContainer::~UIContainer() { DestroyChildren(); }

// Elements go through the manager while there is one, so that an element still in use by a running
// walk is not freed under it; without a manager they are deleted at once.
void UIContainer::Destroy(UIBase* element) {
  if (UIManager* manager = UIManager::GetExisting())
    manager->DestroyElement(element);
  else
    delete element;
}

// Replaces the part only after the new one has loaded: on failure the new element is removed again
// and the old part stays in place. The new element is added first so that it has its parent while
// it loads.
bool UIContainer::AddPart(const char* type, const XmlElement& element, UIElement*& part) {
  UIBase* created = UIManager::CreateElement(type);
  UIElement* e = created != nullptr ? created->AsElement() : nullptr;
  if (e == nullptr) {
    delete created;
    return false;
  }
  AddChild(e);
  if (!e->LoadPart(element)) {
    RemoveChild(e);
    Destroy(e);
    return false;
  }
  if (part != nullptr) {
    RemoveChild(part);
    Destroy(part);
  }
  part = e;
  return true;
}

void UIContainer::DestroyChildren() {
  while (!mChildren.empty()) {
    // The child leaves the list and loses its parent before it is destroyed, so nothing reached
    // through the list meets a dying child. Taking the front anew each time also holds up if the
    // list changes meanwhile.
    UIElement* child = mChildren.front();
    mChildren.pop_front();
    ++mChildListChanges;
    child->SetParent(nullptr);
    Destroy(child);
  }
  Invalidate();
  while (!mDefines.empty()) {
    UIDefine* define = mDefines.front();
    mDefines.pop_front();
    Destroy(define);
  }
}

void UIContainer::Clear() {
  DestroyChildren();
  UIElement::Clear();
}

// --- the child list ---

// A change of the child list changes the orders the children draw at.
void UIContainer::AddChild(UIElement* element) {
  if (element == nullptr) return;
  mChildren.push_back(element);
  ++mChildListChanges;
  element->SetParent(this);
  element->Invalidate();
  Invalidate();
}

void UIContainer::AddChildFront(UIElement* element) {
  if (element == nullptr) return;
  mChildren.push_front(element);
  ++mChildListChanges;
  element->SetParent(this);
  element->Invalidate();
  Invalidate();
}

// Only unlinks the element; the caller then owns it and must destroy it or add it elsewhere. The
// parent is cleared even when the element was not in this list.
void UIContainer::RemoveChild(UIElement* element) {
  if (element == nullptr) return;
  auto it = std::find(mChildren.begin(), mChildren.end(), element);
  if (it != mChildren.end()) mChildren.erase(it);
  ++mChildListChanges;
  element->SetParent(nullptr);
  Invalidate();
}

void UIContainer::BringChildToFront(UIElement* element) {
  auto it = std::find(mChildren.begin(), mChildren.end(), element);
  if (it == mChildren.end() || it == mChildren.begin()) return;
  // Splicing relinks the existing node, so no element is copied and other iterators stay valid.
  // Front means first in the list: first asked in Pick and first given an order number in Render.
  mChildren.splice(mChildren.begin(), mChildren, it);
  ++mChildListChanges;
  Invalidate();
}

void UIContainer::MoveChildBefore(UIElement* element, UIElement* reference) {
  auto it = std::find(mChildren.begin(), mChildren.end(), element);
  auto ref = std::find(mChildren.begin(), mChildren.end(), reference);
  if (it == mChildren.end() || ref == mChildren.end() || it == ref) return;
  mChildren.splice(ref, mChildren, it);
  ++mChildListChanges;
  Invalidate();
}

void UIContainer::MoveChildAfter(UIElement* element, UIElement* reference) {
  auto it = std::find(mChildren.begin(), mChildren.end(), element);
  auto ref = std::find(mChildren.begin(), mChildren.end(), reference);
  if (it == mChildren.end() || ref == mChildren.end() || it == ref) return;
  // If the reference is last, std::next gives the end and the element becomes the last child. If
  // the element already follows the reference, the splice changes nothing.
  mChildren.splice(std::next(ref), mChildren, it);
  ++mChildListChanges;
  Invalidate();
}

UIPage* UIContainer::FirstPage() const {
  for (UIElement* child : mChildren)
    if (UIPage* page = child->AsPage()) return page;
  return nullptr;
}

void UIContainer::CloseAllPages() {
  // Closing a page may change the child list, so the loop runs over a copy. IsChild compares
  // pointers only and must come before AsPage, as a page closed earlier may have taken others with
  // it.
  const std::vector<UIElement*> snapshot(mChildren.begin(), mChildren.end());
  for (UIElement* child : snapshot)
    if (IsChild(child))
      if (UIPage* page = child->AsPage()) page->RequestClose();
}

bool UIContainer::IsChild(const UIElement* element) const {
  return element != nullptr && std::find(mChildren.begin(), mChildren.end(), element) != mChildren.end();
}

// Searches the whole subtree by address and never reads through the given pointer. The container
// does not count as its own descendant.
bool UIContainer::IsDescendant(const UIBase* element) const {
  if (element == nullptr) return false;
  for (UIElement* child : mChildren) {
    if (child == element) return true;
    if (const UIContainer* container = child->AsContainer())
      if (container->IsDescendant(element)) return true;
  }
  return false;
}

bool UIContainer::LoadChildren(const XmlElement& element) {
  // A new context has depth 0, so the tags inside are created as children and not read as sub-tags
  // of this container.
  UILoadContext context;
  return ProcessSubElements(context, element);
}

// --- loading ---

bool UIContainer::ProcessIf(UILoadContext& context, const XmlElement& element) {
  const char16_t* platform = element.Attribute("platform");
  if (platform == nullptr) {
    LogPrintf("?%s '%s': Missing attribute 'platform' in tag 'if'", GetTypeName(), GetId().Text());
    return false;
  }
  // The contents of an "xbox" block are skipped without an error, while those of a "win" block are
  // read as if they stood directly in the container. An unknown platform is logged and skipped;
  // only a missing attribute fails the load.
  if (UIIsName(platform, "xbox")) return true;
  if (UIIsName(platform, "win")) return ProcessSubElements(context, element);
  LogPrintf("?%s '%s': Invalid platform '%S' in tag 'if'", GetTypeName(), GetId().Text(), platform);
  return true;
}

// Looks at the style sheets of this container and of each ancestor up to the root, so a file
// loaded further out is not loaded again.
bool UIContainer::HasStyleSheetInChain(const BLString& file) const {
  for (const UIContainer* c = this; c != nullptr; c = c->GetParent())
    for (UIElement* child : c->mChildren)
      if (const UIStyleSheet* sheet = child->AsStyleSheet())
        if (sheet->GetFileName() == file) return true;
  return false;
}

bool UIContainer::AddStyleSheet(UIStyleSheet* sheet, const XmlElement& element) {
  sheet->SetParent(this);
  const char16_t* file = element.Attribute("file");
  if (file == nullptr) {
    LogPrintf("?UIStyleSheet: Missing attribute 'file'");
    sheet->SetParent(nullptr);
    Destroy(sheet);
    return true;
  }
  sheet->SetFileName(BLString(file));
  sheet->SetParent(nullptr);
  // This test has to precede AddChild: once in the list, the sheet would find itself and count as
  // a duplicate.
  if (HasStyleSheetInChain(sheet->GetFileName())) {
    Destroy(sheet);
    return true;
  }
  AddChild(sheet);
  if (!sheet->LoadElement(element)) {
    RemoveChild(sheet);
    Destroy(sheet);
  }
  return true;
}

// Only tags at depth 0 create elements; deeper ones belong to a sub-tag that the element itself is
// reading. A tag "Button" asks the manager for "UIButton", and a name it cannot create goes to the
// base class. Defines are kept in their own list and are neither drawn nor updated as children.
bool UIContainer::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  if (context.GetDepth() >= 1) return UIElement::ProcessSubElement(context, element);
  if (UIIsName(element.Value(), "if")) return ProcessIf(context, element);
  const BLString type = BLString("UI") + BLString(element.Value());
  UIBase* created = UIManager::CreateElement(type.Text(), true);
  if (created == nullptr) return UIElement::ProcessSubElement(context, element);
  if (UIDefine* define = created->AsDefine()) {
    if (define->LoadElement(element))
      mDefines.push_back(define);
    else
      Destroy(define);
    return true;
  }
  if (UIStyleSheet* sheet = created->AsStyleSheet()) return AddStyleSheet(sheet, element);
  if (UIElement* child = created->AsElement()) {
    // Added before loading so that the child can reach its parent during the load. The failure
    // branch must undo this before destroying the child.
    AddChild(child);
    if (!child->LoadElement(element)) {
      RemoveChild(child);
      Destroy(child);
    }
    return true;
  }
  LogPrintf("?%s '%s': Subelement %S not allowed", GetTypeName(), GetId().Text(), element.Value());
  Destroy(created);
  return true;
}

// Depth first, the container before its children: with duplicate ids the first one in list order
// wins.
UIBase* UIContainer::FindElementById(const BLString& id) {
  if (GetId() == id) return this;
  for (UIElement* child : mChildren)
    if (UIBase* found = child->FindElementById(id)) return found;
  return nullptr;
}

// The container's own defines hide those of its style sheets, and both hide whatever the base
// class finds. The sheets are asked without their parents, because this container is the parent
// and would be searched again.
UIDefine* UIContainer::FindDefine(const BLString& name, bool searchParents) {
  for (UIDefine* define : mDefines)
    if (define->GetId() == name) return define;
  for (UIElement* child : mChildren)
    if (UIStyleSheet* sheet = child->AsStyleSheet())
      if (UIDefine* define = sheet->FindDefine(name, false)) return define;
  return UIElement::FindDefine(name, searchParents);
}

// --- per frame ---

namespace {

// Elements of these very classes (not of classes made from them) have nothing to update.
bool HasNoUpdate(const UIElement* element) {
  // Dereferencing gives the dynamic type, so a class derived from UIButton does not match and
  // keeps its Update call.
  const std::type_info& type = typeid(*element);
  return type == typeid(UIStaticBitmap) || type == typeid(UIStaticText) || type == typeid(UIButton) ||
         type == typeid(UIGeneralButton) || type == typeid(UIToggleButton);
}

}  // namespace

void UIContainer::Update() {
  // Children may add or remove children meanwhile: the walk goes over the children as they were
  // when it began; destroyed ones are freed after the frame. The walk takes the kept copy of
  // those with something to update (an update within it makes its own) and gives it back while
  // it still matches the list.
  std::vector<UIElement*> list;
  list.swap(mUpdateList);
  if (mUpdateListChanges != mChildListChanges) {
    list.clear();
    for (UIElement* child : mChildren)
      if (!HasNoUpdate(child)) list.push_back(child);
    mUpdateListChanges = mChildListChanges;
  }
  const uint32_t walked = mUpdateListChanges;
  for (UIElement* child : list) child->Update();
  if (mUpdateList.empty()) {
    mUpdateList.swap(list);
    // The children changed during the walk, so this list is old even if an inner update has stored
    // the newer count. The complement of a number never equals it, which forces the next update to
    // rebuild.
    if (walked != mChildListChanges) mUpdateListChanges = ~mChildListChanges;
  }
}

bool UIContainer::OnEvent(const UIEvent& event) {
  const std::vector<UIElement*> snapshot(mChildren.begin(), mChildren.end());
  // A handler may remove siblings, so each child is checked against the live list before it is
  // called. The first child that returns true ends the walk.
  for (UIElement* child : snapshot)
    if (IsChild(child) && child->OnEvent(event)) return true;
  return false;
}

void UIContainer::OnSizeChanged() {
  for (UIElement* child : mChildren)
    if (!child->IsSleeping()) child->AdjustToParent();
}

void UIContainer::Reset() {
  UIElement::Reset();
  for (UIElement* child : mChildren) child->Reset();
}

int UIContainer::FindNextInTabOrder(int current, int& best, UISelectable*& result) {
  // A result of 1 ends the search at once. Otherwise best and result carry the best candidate so
  // far from one child to the next, so the children compete in one search; sleeping children are
  // left out with all they contain.
  if (UIElement::FindNextInTabOrder(current, best, result) == 1) return 1;
  for (UIElement* child : mChildren)
    if (!child->IsSleeping() && child->FindNextInTabOrder(current, best, result) == 1) return 1;
  return 0;
}

int UIContainer::FindPrevInTabOrder(int current, int& best, UISelectable*& result) {
  if (UIElement::FindPrevInTabOrder(current, best, result) == 1) return 1;
  for (UIElement* child : mChildren)
    if (!child->IsSleeping() && child->FindPrevInTabOrder(current, best, result) == 1) return 1;
  return 0;
}

// Hands out order numbers and returns the next free one: starting at 10 with children that take 2,
// 1 and 3 numbers, it returns 16. When nothing changed and the parent and starting order are the
// same, the children are not visited; the placed texts are drawn again and the recorded end is
// returned.
int UIContainer::Render(const UITransform& parent, int order) {
  if (mSleeping) return order;
  if (!mChildDirty && IsPlaced(parent, order)) {
    Redraw();
    return mPlacedEnd;
  }
  UITransform t = mTransform;
  t.Combine(parent);
  if (t.IsClipEmpty()) {
    // The visuals are hidden once on the way out of view, not on each call. An empty clip uses no
    // order numbers, so start and end are both order.
    if (mVisualsShown) HideVisuals();
    // Nothing inside is drawn while nothing of it shows.
    BeginPlacing();
    mPlacedTexts.clear();
    mChildDirty = false;
    Placed(parent, order, order);
    return order;
  }
  mVisualsShown = true;
  // The content offset comes after the clip test and reaches the children only, so scrolling does
  // not affect whether the container itself shows.
  t.Translate(mContentOffsetX, mContentOffsetY);
  BeginPlacing();
  const int first = order;
  bool childDirty = false;
  mPlacedTexts.clear();
  for (UIElement* child : mChildren)
    if (!child->IsSleeping()) {
      order = child->Render(t, order);
      // Asked after the child has rendered: one that still needs rendering keeps mChildDirty set,
      // so the next call walks the children again.
      childDirty = childDirty || child->NeedsRender();
      child->AppendPlacedTexts(mPlacedTexts);
    }
  mChildDirty = childDirty;
  Placed(parent, first, order);
  return order;
}

void UIContainer::Redraw() {
  // These pointers lead to texts owned by the elements below and are collected anew at each full
  // Render, nested containers included.
  for (const UIPlacedText* text : mPlacedTexts) text->Draw();
}

void UIContainer::AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const {
  out.insert(out.end(), mPlacedTexts.begin(), mPlacedTexts.end());
}

void UIContainer::HideVisuals() {
  // Sleeping children are hidden as well, unlike in Render, which passes over them.
  for (UIElement* child : mChildren) child->HideVisuals();
  mVisualsShown = false;
  Invalidate();
}

// With a null result this only tells whether the point lies in the container. Otherwise the first
// child that is hit wins, and a point between the children returns false, as the container never
// reports itself.
bool UIContainer::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  UITransform t = mTransform;
  t.Combine(parent);
  if (!t.Contains(x, y)) return false;
  if (result == nullptr) return true;
  t.Translate(mContentOffsetX, mContentOffsetY);
  for (UIElement* child : mChildren)
    if (!child->IsSleeping() && child->Pick(x, y, t, result)) return true;
  return false;
}

bool UIContainer::PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                                    UISensitiveAreaBase*& result) {
  UITransform t = mTransform;
  t.Combine(parent);
  if (!t.Contains(x, y)) return false;
  t.Translate(mContentOffsetX, mContentOffsetY);
  bool hit = false;
  for (UIElement* child : mChildren) {
    if (child->IsSleeping()) continue;
    UISensitiveAreaBase* found = nullptr;
    // A child can be hit without yielding an area; it then covers what comes after it, and later
    // children are asked with covered set. They may still return an area, which ends the search.
    // If none does, the return value reports the hit and result stays untouched.
    if (child->PickSensitiveArea(x, y, t, covered || hit, found)) {
      if (found != nullptr) {
        result = found;
        return true;
      }
      hit = true;
    }
  }
  return hit;
}

void UIContainer::OnOpen() {
  for (UIElement* child : mChildren) child->OnOpen();
}

void UIContainer::OnClose() {
  for (UIElement* child : mChildren) child->OnClose();
}

// Joins the clip boxes of all children, sleeping ones included, in the container's content
// coordinates. Clips from 10 to 30 and from 25 to 55 give x 10 and width 45. Without children the
// position is 1e8 and the size 0, so callers must not take the position as a real place.
void UIContainer::GetChildrenBounds(float& x, float& y, float& width, float& height) const {
  float left = 1e8f, top = 1e8f, right = -1e8f, bottom = -1e8f;
  for (const UIElement* child : mChildren) {
    const UITransform& t = child->GetTransform();
    const float l = t.GetOffsetX() + t.GetClipX(), tp = t.GetOffsetY() + t.GetClipY();
    left = std::min(left, l);
    top = std::min(top, tp);
    right = std::max(right, l + t.GetClipWidth());
    bottom = std::max(bottom, tp + t.GetClipHeight());
  }
  if (mChildren.empty()) {
    x = y = 1e8f;
    width = height = 0.0f;
    return;
  }
  x = left;
  y = top;
  width = std::max(0.0f, right - left);
  height = std::max(0.0f, bottom - top);
}
