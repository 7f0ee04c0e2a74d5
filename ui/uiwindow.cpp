#include "ui/uiwindow.h"

#include "ui/uiwindowhandler.h"

UIWindow::~UIWindow() { delete mHandler; }

void UIWindow::SetHandler(UIWindowHandler* handler) {
  if (handler == mHandler) return;
  delete mHandler;
  mHandler = handler;
}

void UIWindow::Update() {
  if (mHandler != nullptr) mHandler->Update();
  UIContainer::Update();
}

bool UIWindow::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (mHandler != nullptr && mHandler->BlocksPicking()) return false;
  return UIContainer::Pick(x, y, parent, result);
}

void UIWindow::OnCloseRequest(int code) {
  if (code == 2) Close();
}
