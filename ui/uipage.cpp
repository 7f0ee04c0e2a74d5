#include "ui/uipage.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uiwindowhandler.h"

bool UIPage::Validate(const XmlElement& element) {
  if (element.Attribute("version") == nullptr) {
    const char16_t* id = element.Attribute("id");
    LogPrintf("?%s '%S': Version undefined", GetTypeName(), id != nullptr ? id : u"");
    return false;
  }
  return UIWindow::Validate(element);
}

bool UIPage::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0 && UIIsName(name, "version")) {
    int version = 0;
    if (!ReadInt(name, value, version)) return false;
    if (version != 1) {
      LogPrintf("?%s '%s': Invalid version %d", GetTypeName(), GetId().Text(), version);
      return false;
    }
    return true;
  }
  return UIWindow::ProcessAttribute(context, name, value);
}

bool UIPage::LoadFromFile(const char* file) {
  XmlDocument document;
  // The layout's own "if" tags decide about platforms.
  document.SetPlatformSections(false);
  if (!document.LoadFile(file)) {
    LogPrintf("?UIPage: Could not load '%s'", file);
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) {
    LogPrintf("?UIPage(%s): missing child element", file);
    return false;
  }
  if (!UIIsName(root->Value(), "page")) {
    LogPrintf("?UIPage(%s): First XML element is not 'page'", file);
    return false;
  }
  return LoadElement(*root);
}

void UIPage::Open(UIContainer* parent) {
  if (IsOpen()) return;
  if (!LoadLayout()) {
    Clear();
    return;
  }
  UIWindow::Open(parent);
  if (UIManager* manager = UIManager::GetExisting()) manager->ResetFocus();
}

void UIPage::Close() {
  UIWindow::Close();
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_PAGECLOSED, this));
  Clear();
}

void UIPage::RequestClose() {
  if (mHandler != nullptr)
    mHandler->OnCommand(2, 0);
  else
    Close();
}

void UIPage::NotifyHandler(int code) {
  if (mHandler != nullptr) mHandler->OnCommand(code, 1);
}
