#pragma once
// UIModalDialog: a dialog that takes every click and the keyboard's Tab cycle while it is open,
// and may cover the screen behind it with a background image in a colour.
#include "ui/uidialog.h"

class VBitmap;

class UIModalDialog : public UIDialog {
 public:
  UIModalDialog() = default;
  // Gives the background image back.
  ~UIModalDialog() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIModalDialog"; }
  void Clear() override;
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;
  // Always hit: a click anywhere lands in the dialog (with a null result outside its elements).
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  // Always hit: outside its sensitive areas the result is the modal blocker.
  bool PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                         UISensitiveAreaBase*& result) override;
  // The search ends inside the dialog.
  int FindNextInTabOrder(int current, int& best, UISelectable*& result) override;
  int FindPrevInTabOrder(int current, int& best, UISelectable*& result) override;

  VBitmap* GetBackground() const { return mBackground; }
  const Colour& GetBackgroundColour() const { return mBackgroundColour; }

 private:
  void ReleaseBackground();

  VBitmap* mBackground = nullptr;
  Colour mBackgroundColour = UIRgba(255, 255, 255);
};
