/*
 * Ties a page's contents to the time it is open. Open fills the page through the subclass's
 * LoadLayout, which can use LoadFromFile, and Close empties it again, so each opening loads the
 * layout afresh.
 */
#include "ui/uipage.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uiwindowhandler.h"

bool UIPage::Validate(const XmlElement& element) {
  return HasLayoutVersion(element) && UIWindow::Validate(element);
}

bool UIPage::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  bool ok = true;
  if (ProcessLayoutVersion(context, name, value, ok)) return ok;
  return UIWindow::ProcessAttribute(context, name, value);
}

bool UIPage::LoadFromFile(const char* file) {
  XmlDocument document;
  if (!LoadLayoutFile(document, file, "UIPage")) return false;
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
    // Loading can fail half-way, so whatever was already read is cleared.
    Clear();
    return;
  }
  UIWindow::Open(parent);
  if (UIManager* manager = UIManager::GetExisting()) manager->ResetFocus();
}

void UIPage::Close() {
  UIWindow::Close();
  // Posted before Clear, with the page as the sender, and skipped when no manager exists.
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
  // The second argument is 1 here but 0 for a close request.
  if (mHandler != nullptr) mHandler->OnCommand(code, 1);
}
