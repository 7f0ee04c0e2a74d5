#pragma once
// UIPage: a window whose contents come from a layout file (root tag "page", "version" 1).
// Opening a page through the manager closes the other pages of the root.
#include "ui/uiwindow.h"

class UIPage : public UIWindow {
 public:
  UIPage() = default;

  bool Validate(const XmlElement& element) override;
  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIPage"; }
  UIPage* AsPage() override { return this; }
  // Loads the layout, opens and resets the focus; a layout that fails leaves the page closed and
  // empty.
  void Open(UIContainer* parent) override;
  // Closes, posts event 14, then clears the contents.
  void Close() override;

  virtual bool LoadLayout() = 0;
  // Through the handler when there is one, else Close.
  virtual void RequestClose();
  virtual void NotifyHandler(int code);
  bool LoadFromFile(const char* file);
  bool IsOpen() const { return mParent != nullptr; }
};
