#pragma once
// UIDialog: a window whose contents come from a layout file (root tag "dialog", "version" 1),
// loaded when it opens and destroyed when it closes; the game's screens derive from it.
#include "ui/uiwindow.h"

class UIDialog : public UIWindow {
 public:
  UIDialog() = default;

  bool Validate(const XmlElement& element) override;
  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIDialog"; }
  // Loads the layout, opens, posts event 5 and resets the focus; a layout that fails leaves the
  // dialog closed and empty.
  void Open(UIContainer* parent) override;
  // Closes, posts event 6 (the children still there), then clears the contents.
  void Close() override;

  // The concrete dialog's layout, usually through LoadFromFile.
  virtual bool LoadLayout() = 0;
  bool LoadFromFile(const char* file);
  bool IsOpen() const { return mParent != nullptr; }
};
