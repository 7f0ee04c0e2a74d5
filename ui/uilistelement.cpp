/*
 * Records the row's item and selection, and picks by testing the row's bounds first and then its
 * children in order: the first selectable hit ends the walk, while the first other hit is kept as
 * the fallback.
 */
#include "ui/uilistelement.h"

void UIListElement::SetItem(UIList*, int item, int, bool selected) {
  mItem = item;
  mSelected = selected;
}

bool UIListElement::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (result == nullptr) return UIContainer::Pick(x, y, parent, result);
  UITransform t = mTransform;
  t.Combine(parent);
  if (!t.Contains(x, y)) return false;
  t.Translate(mContentOffsetX, mContentOffsetY);
  UIElement* plain = nullptr;
  for (UIElement* child : mChildren) {
    UIElement* found = nullptr;
    if (child->IsSleeping() || !child->Pick(x, y, t, &found) || found == nullptr) continue;
    if (found->IsSelectable()) {
      *result = found;
      return true;
    }
    if (plain == nullptr) plain = found;
  }
  if (plain == nullptr) return false;
  *result = plain;
  return true;
}
