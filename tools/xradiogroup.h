#pragma once
// XRadioGroup: a captioned group of radio buttons kept in its own list (it takes no container
// children). Pressing one of them checks it, unchecks the one selected before and sends
// XEV_CLICK from the group.
#include <vector>

#include "tools/xcontainer.h"

class XRadioButton;

class XRadioGroup : public XContainer {
 public:
  XRadioGroup(const XRect& rect, const char* caption);
  // Deletes its buttons.
  ~XRadioGroup() override;

  void Activate(bool active) override;
  void MoveBy(float dx, float dy) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // Refused: returns null and adds nothing.
  XControl* AddChild(XControl* control) override;
  void RemoveChild(XControl*) override {}

  // The visible buttons in columns below the caption.
  virtual void Arrange();
  // Every checked button other than the selection becomes it; the one before is unchecked.
  virtual void UpdateSelection();
  virtual XRadioButton* AddButton(const char* caption);
  XRadioButton* GetSelected() const { return mSelected; }
  // Checks the button (not null) and updates the selection.
  void Select(XRadioButton* button);
  const std::vector<XRadioButton*>& GetButtons() const { return mButtons; }

 private:
  XRadioButton* mSelected = nullptr;
  std::vector<XRadioButton*> mButtons;
};
