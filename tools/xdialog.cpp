#include "tools/xdialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlsyntax.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xdesktop.h"
#include "tools/xdialogtags.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgroup.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xscrollbar.h"
#include "tools/xstatebox.h"
#include "tools/xtogglebutton.h"
#include "tools/xtreeview.h"
#include "tools/xwindow.h"

namespace {

// The attribute as 8-bit text; empty when absent.
BLString DialogText(const XmlElement& element, const char* name) {
  const char16_t* value = element.Attribute(name);
  return BLString(value != nullptr ? value : u"");
}

}  // namespace

std::vector<XDialog*>& XDialog::Live() {
  // Never destroyed: dialogs held by other statics are deleted after this file's statics.
  static auto* live = new std::vector<XDialog*>();
  return *live;
}

XDialog::XDialog(const char* file, const char* caption, XListener* listener, int windowFlags, int x, int y) {
  Live().push_back(this);
  mWindow = new (std::nothrow)
      XWindow(XRect(static_cast<float>(x), static_cast<float>(y), 320.0f, 240.0f), caption, windowFlags);
  if (mWindow == nullptr) return;
  mWindow->SetListener(listener);
  mWindow->Show(false);
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddChild(mWindow);
  LoadXML(file);
  if (x == -1 && y == -1) {
    const XRect r = mWindow->GetRect();
    const int cx = XGUI::GetScreenWidth() / 2 - static_cast<int>(r.w) / 2;
    const int cy = XGUI::GetScreenHeight() / 2 - static_cast<int>(r.h) / 2;
    mWindow->MoveTo(static_cast<float>(cx), static_cast<float>(cy));
  }
}

XDialog::~XDialog() {
  std::vector<XDialog*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (auto& entry : mControls) {
    XControl* control = entry.second;
    entry.second = nullptr;
    delete control;
  }
  mControls.clear();
  delete mWindow;
  mWindow = nullptr;
}

XControl* XDialog::GetControl(const char* name) const {
  auto it = mControls.find(BLString(name != nullptr ? name : ""));
  return it != mControls.end() ? it->second : nullptr;
}

bool XDialog::HasControl(const char* name) const { return GetControl(name) != nullptr; }

XControl* XDialog::AddNamedControl(const char* name, XControl* control, bool alwaysInsert) {
  const BLString key(name != nullptr ? name : "");
  if (!alwaysInsert) {
    auto it = mControls.find(key);
    if (it != mControls.end()) return it->second;
  }
  mControls.emplace(key, control);
  return control;
}

bool XDialog::ReadNumber(const XmlElement& element, const char* attribute, const BLString& control, int* value) const {
  const char16_t* text = element.Attribute(attribute);
  if (text == nullptr) return true;
  const BLString narrow(text);
  const char* start = narrow.Text();
  char* end = nullptr;
  const double number = std::strtod(start, &end);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  if (end == start || end == nullptr || *end != 0 || !std::isfinite(number) || number > kMaxCoordinate ||
      number < -kMaxCoordinate) {
    LogPrintf("?Dialog \"%s\": control \"%s\" has a bad %s \"%s\"", mFile.Text(), control.Text(), attribute,
              narrow.Text());
    return false;
  }
  *value = static_cast<int>(number);
  return true;
}

bool XDialog::LoadXML(const char* file) {
  mFile = file != nullptr ? file : "";
  if (mWindow == nullptr) return false;
  XmlDocument document(mFile.Text());
  if (!document.LoadFile()) return false;
  const XmlElement* root = document.FirstChildElement("dialog");
  if (root == nullptr) return false;
  int w = 320, h = 240;
  const BLString rootName("dialog");
  if (!ReadNumber(*root, "w", rootName, &w)) w = 320;
  if (!ReadNumber(*root, "h", rootName, &h)) h = 240;
  mWindow->SetHelpText(DialogText(*root, "help").Text());
  if (w + h > 0) mWindow->SetSize(static_cast<float>(w), static_cast<float>(h));
  for (const XmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
    LoadControl(*e, 0.0f, 0.0f, 1);
  return true;
}

void XDialog::LoadControl(const XmlElement& element, float originX, float originY, int depth) {
  const int tag = XDialogTagOf(element.Value());
  if (tag == 0) return;
  if (depth > kXmlMaxDepth) {
    LogPrintf("?Dialog \"%s\": groups are nested deeper than %d levels", mFile.Text(), kXmlMaxDepth);
    return;
  }
  const BLString name = DialogText(element, "name");
  const BLString caption = DialogText(element, "caption");
  int active = 0, x = 0, y = 0, w = 10, h = 15;
  if (!ReadNumber(element, "active", name, &active)) active = 0;
  if (!ReadNumber(element, "x", name, &x)) x = 0;
  if (!ReadNumber(element, "y", name, &y)) y = 0;
  if (!ReadNumber(element, "w", name, &w)) w = 10;
  if (!ReadNumber(element, "h", name, &h)) h = 15;
  if (w < 10) w = 10;
  if (h < 10) h = 10;
  const XRect rect(static_cast<float>(x) + originX, static_cast<float>(y) + originY, static_cast<float>(w),
                   static_cast<float>(h));
  XControl* control = nullptr;
  switch (tag) {
    case XTAG_GROUP: {
      // The group only places the controls inside it; it is not kept.
      XGroup* group = new (std::nothrow) XGroup(rect, caption.Text());
      for (const XmlElement* e = element.FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        LoadControl(*e, originX + static_cast<float>(x), originY + static_cast<float>(y), depth + 1);
      delete group;
      return;
    }
    case XTAG_MENUBAR: return;
    case XTAG_BUTTON: control = new (std::nothrow) XButton(rect, caption.Text()); break;
    case XTAG_TOGGLEBUTTON: control = new (std::nothrow) XToggleButton(rect, caption.Text()); break;
    case XTAG_CHECKBOX: control = new (std::nothrow) XCheckBox(rect, caption.Text()); break;
    case XTAG_STATEBOX: control = new (std::nothrow) XStateBox(rect, caption.Text()); break;
    case XTAG_EDITBOX: control = new (std::nothrow) XEditBox(rect, caption.Text()); break;
    case XTAG_LABEL: control = new (std::nothrow) XLabel(rect, caption.Text(), 0); break;
    case XTAG_LISTBOX: {
      int scrollbar = -1;
      const char16_t* text = element.Attribute("scrollbar");
      if (text != nullptr) scrollbar = std::atoi(BLString(text).Text());
      control = new (std::nothrow) XListBox(rect, XListBox::FlagsOfScrollbarAttribute(scrollbar));
      break;
    }
    case XTAG_RADIOBUTTON: control = new (std::nothrow) XRadioButton(rect, caption.Text()); break;
    case XTAG_RADIOGROUP: control = new (std::nothrow) XRadioGroup(rect, caption.Text()); break;
    case XTAG_SCROLLBAR: control = new (std::nothrow) XScrollBar(rect, 1); break;
    case XTAG_COLUMNLIST: control = new (std::nothrow) XColumnList(rect, caption.Text(), 14.0f); break;
    case XTAG_DROPLIST: control = new (std::nothrow) XDropList(rect, caption.Text()); break;
    case XTAG_TREEVIEW: control = new (std::nothrow) XTreeView(rect); break;
    default: return;
  }
  if (control == nullptr) return;
  control->Activate(active != 0);
  mWindow->AddChild(control);
  AddNamedControl(name.Text(), control, true);
}
