/*
 * Splits the two hit tests: the ordinary one misses a transparent area, the sensitive one reports
 * the area itself.
 */
#include "ui/uisensitiveareabase.h"

bool UISensitiveAreaBase::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (IsTransparentForPick()) return false;
  return UIElement::Pick(x, y, parent, result);
}

bool UISensitiveAreaBase::PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                                            UISensitiveAreaBase*& result) {
  // Passing false down keeps elements drawn above from hiding an area that ignores cover.
  if (!UIElement::PickSensitiveArea(x, y, parent, IgnoreCovered() ? false : covered, result)) return false;
  result = this;
  return true;
}
