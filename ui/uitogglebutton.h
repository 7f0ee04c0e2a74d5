#pragma once
// UIToggleButton: a button with a checked flag, inverted on each left press, and two check
// records ("false" shown while unchecked, "true" while checked) drawn over the button's state.
#include "ui/uigeneralbutton.h"

class UIToggleButton : public UIGeneralButton {
 public:
  UIToggleButton() = default;
  ~UIToggleButton() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  const char* GetTypeName() const override { return "UIToggleButton"; }
  UIToggleButton* AsToggleButton() override { return this; }
  bool Initialize() override;
  void ResetState() override;
  int Render(const UITransform& parent, int order) override;
  void Redraw() override;
  void AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const override;
  void HideVisuals() override;
  void OnButtonDown(int button) override;

  // Sets the flag without an event.
  void SetChecked(bool checked);
  bool IsChecked() const { return mChecked; }
  // A record taken to be changed: the button is drawn anew.
  UICheckRecord& GetCheckRecord(bool checked) {
    Invalidate();
    return checked ? mTrue : mFalse;
  }
  const UICheckRecord& GetCheckRecord(bool checked) const { return checked ? mTrue : mFalse; }
  // Replaces a record's image (nothing when it shows that file already; none for an empty name).
  void SetCheckImage(UICheckRecord& record, const BLWString& file);

 private:
  void ResetCheckRecord(UICheckRecord& record);
  void HideCheckImage();

  bool mChecked = false;
  UICheckRecord mFalse, mTrue;
  // What the last Render drew of the check record: its text and the order after it.
  UIPlacedText mPlacedCheckText;
  int mPlacedCheckEnd = 0;
};
