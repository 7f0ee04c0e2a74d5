#include "ui/uidialog.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

bool UIDialog::Validate(const XmlElement& element) {
  if (element.Attribute("version") == nullptr) {
    const char16_t* id = element.Attribute("id");
    LogPrintf("?%s '%S': Version undefined", GetTypeName(), id != nullptr ? id : u"");
    return false;
  }
  return UIWindow::Validate(element);
}

bool UIDialog::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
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

bool UIDialog::LoadFromFile(const char* file) {
  XmlDocument document;
  // The layout's own "if" tags decide about platforms.
  document.SetPlatformSections(false);
  if (!document.LoadFile(file)) {
    LogPrintf("?UIDialog: Could not load '%s'", file);
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr || !UIIsName(root->Value(), "dialog")) {
    LogPrintf("?UIDialog(%s): First XML element is not 'dialog'", file);
    return false;
  }
  return LoadElement(*root);
}

void UIDialog::Open(UIContainer* parent) {
  if (IsOpen()) return;
  if (!LoadLayout()) {
    // What a failed layout left behind goes, so that the next Open starts empty.
    Clear();
    return;
  }
  UIWindow::Open(parent);
  UIManager* manager = UIManager::GetExisting();
  if (manager == nullptr) return;
  manager->PostEvent(UIEvent(UIE_DIALOGOPENED, this));
  manager->ResetFocus();
}

void UIDialog::Close() {
  UIWindow::Close();
  if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_DIALOGCLOSED, this));
  Clear();
}
