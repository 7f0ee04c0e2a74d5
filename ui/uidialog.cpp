/*
 * Open runs the derived LoadLayout before the window is opened, so a failed layout is never shown.
 * LoadFromFile checks the root tag, loads the root element and notes a layout fault when either
 * step fails. Close closes the window first, posts its event and clears last, so the next opening
 * starts from an empty dialog.
 */
#include "ui/uidialog.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uievent.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"

bool UIDialog::Validate(const XmlElement& element) {
  return HasLayoutVersion(element) && UIWindow::Validate(element);
}

bool UIDialog::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  bool ok = true;
  // When ProcessLayoutVersion takes the attribute, ok carries its outcome; other attributes go on
  // to the window.
  if (ProcessLayoutVersion(context, name, value, ok)) return ok;
  return UIWindow::ProcessAttribute(context, name, value);
}

bool UIDialog::LoadFromFile(const char* file) {
  XmlDocument document;
  if (!LoadLayoutFile(document, file, "UIDialog")) return false;
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr || !UIIsName(root->Value(), "dialog")) {
    LogPrintf("?UIDialog(%s): First XML element is not 'dialog'", file);
    NoteLayoutFault(file, BLWString(u"the first element is not 'dialog'"), 0, 0);
    return false;
  }
  if (LoadElement(*root)) return true;
  NoteLayoutFault(file, BLWString(u"its elements could not be read (see the log)"), 0, 0);
  return false;
}

void UIDialog::Open(UIContainer* parent) {
  // Having a parent counts as open, so a repeated Open neither reloads the layout nor posts again.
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
