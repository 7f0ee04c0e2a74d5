#pragma once
// UIWindow: a container that can carry a handler object.
#include "ui/uicontainer.h"

class UIWindowHandler;

class UIWindow : public UIContainer {
 public:
  UIWindow() = default;
  ~UIWindow() override;

  const char* GetTypeName() const override { return "UIWindow"; }
  UIWindow* AsWindow() override { return this; }
  void Update() override;
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;

  // Takes the handler over; the previous one is deleted.
  virtual void SetHandler(UIWindowHandler* handler);
  // Code 2 closes the window.
  virtual void OnCloseRequest(int code);
  UIWindowHandler* GetHandler() const { return mHandler; }

 protected:
  UIWindowHandler* mHandler = nullptr;  // owned
};
