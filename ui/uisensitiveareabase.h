#pragma once
// UISensitiveAreaBase: an invisible area that the ordinary pick passes through but the manager's
// hover update finds, with enter, move and leave hooks.
#include "ui/uielement.h"

class UISensitiveAreaBase : public UIElement {
 public:
  const char* GetTypeName() const override { return "UISensitiveArea"; }
  UISensitiveAreaBase* AsSensitiveArea() override { return this; }
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  bool PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                         UISensitiveAreaBase*& result) override;

  // Whether an element drawn above may cover the area.
  virtual bool IgnoreCovered() { return false; }
  virtual bool IsTransparentForPick() { return true; }
  virtual void OnMouseEnter(float, float) {}
  virtual void OnMouseLeave() {}
  virtual void OnMouseMove(float, float) {}
};
