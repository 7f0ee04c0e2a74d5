// The dialog editor's files: reading a dialog file into the canvas and writing the design, groups
// first and every control inside its group.
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>

#include "baselib/console/console.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/xml/xmlsyntax.h"
#include "tools/dlgedit.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xdialogtags.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgroup.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xscrollbar.h"
#include "tools/xselectionframe.h"
#include "tools/xstatebox.h"
#include "tools/xtogglebutton.h"
#include "tools/xtreeview.h"
#include "tools/xwindow.h"

namespace {

// Limits attributes in both directions with the limit itself allowed: 16384 and -16384 pass, 16385
// is refused. The check stands before the conversion to int, because casting a double that does
// not fit an int is undefined.
constexpr int kDlgFileMaxCoordinate = 16384;

// An integer attribute; the default for one that is absent, no finite number or out of range
// (with a line).
int DlgFileNumber(const XmlElement& element, const char* attribute, int fallback, const char* file) {
  const char16_t* text = element.Attribute(attribute);
  if (text == nullptr) return fallback;
  const BLString narrow(text);
  const char* start = narrow.Text();
  char* end = nullptr;
  const double number = std::strtod(start, &end);
  // strtod moves end only when it has read a number, so text that starts with none, such as "abc"
  // or "", gives 0 and not the fallback. Text behind a number is ignored: "12px" gives 12.
  if (end == start) return 0;
  if (!std::isfinite(number) || std::fabs(number) > kDlgFileMaxCoordinate) {
    LogPrintf("?DlgEdit::Load(\"%s\"): %s \"%s\" is out of range", file, attribute, narrow.Text());
    return fallback;
  }
  // The fraction is cut toward zero: "12.9" gives 12 and "-12.9" gives -12.
  return static_cast<int>(number);
}

}  // namespace

bool DlgEdit::Load(const char* fileName) {
  const BLString file(fileName != nullptr ? fileName : "");
  mSelection = nullptr;
  mLoadFile = file;
  XmlDocument document(file.Text());
  // The whole file is parsed before Clear runs, so a file that fails here costs the design none of
  // its items.
  if (!document.LoadFile()) {
    LogPrintf("?DlgEdit::Load(\"%s\"): %s; the design stays as it was", file.Text(),
              BLString(document.ErrorDesc()).Text());
    XMessageBox::Tell(BLString::Printf("\"%s\" cannot be read as a dialog file.", file.Text()).Text(), "Load error");
    return false;
  }
  Clear();
  const XmlElement* root = document.FirstChildElement("dialog");
  if (root == nullptr) return true;
  const int w = DlgFileNumber(*root, "w", 320, file.Text());
  const int h = DlgFileNumber(*root, "h", 240, file.Text());
  const char16_t* help = root->Attribute("help");
  mHelpText = help != nullptr ? BLString(help) : BLString("");
  if (w + h > 0 && mCanvas != nullptr) mCanvas->SetSize(static_cast<float>(w), static_cast<float>(h));
  // Top-level controls count as depth 1; LoadControl descends into groups by itself and adds one
  // for each level.
  for (const XmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) LoadControl(*e, 1);
  return true;
}

// Builds one control from its element and files it in the container that mContainer names at that
// moment. For a group it calls itself for each child first, so the members are filed before the
// group is. An element whose tag gives no control, or a menu bar, is skipped with everything
// inside it.
void DlgEdit::LoadControl(const XmlElement& element, int depth) {
  const int tag = XDialogTagOf(element.Value());
  if (tag == XTAG_NONE || tag == XTAG_MENUBAR) return;
  // This bounds the recursion. An element below the limit is dropped with its contents, while the
  // rest of the file still loads.
  if (depth > kXmlMaxDepth) {
    LogPrintf("?DlgEdit::Load: groups are nested deeper than %d levels", kXmlMaxDepth);
    return;
  }
  const char16_t* nameText = element.Attribute("name");
  const char16_t* captionText = element.Attribute("caption");
  const BLString name(nameText != nullptr ? nameText : u"");
  const BLString caption(captionText != nullptr ? captionText : u"");
  const char* file = mLoadFile.Text();
  const int active = DlgFileNumber(element, "active", 0, file);
  const int x = DlgFileNumber(element, "x", 0, file);
  const int y = DlgFileNumber(element, "y", 0, file);
  int w = DlgFileNumber(element, "w", 10, file);
  int h = DlgFileNumber(element, "h", 15, file);
  // Neither side goes below 10: a w of "4" or "-30" becomes 10, while an absent h starts at 15 and
  // stays there.
  if (w < 10) w = 10;
  if (h < 10) h = 10;
  const XRect rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  XControl* control = nullptr;
  switch (tag) {
    case XTAG_BUTTON: control = new (std::nothrow) XButton(rect, caption.Text()); break;
    case XTAG_TOGGLEBUTTON: control = new (std::nothrow) XToggleButton(rect, caption.Text()); break;
    case XTAG_CHECKBOX: control = new (std::nothrow) XCheckBox(rect, caption.Text()); break;
    case XTAG_STATEBOX: control = new (std::nothrow) XStateBox(rect, caption.Text()); break;
    case XTAG_EDITBOX: control = new (std::nothrow) XEditBox(rect, caption.Text()); break;
    case XTAG_LABEL: control = new (std::nothrow) XLabel(rect, caption.Text(), 0); break;
    case XTAG_LISTBOX: control = new (std::nothrow) XListBox(rect, -1); break;
    case XTAG_RADIOBUTTON: control = new (std::nothrow) XRadioButton(rect, caption.Text()); break;
    case XTAG_RADIOGROUP: control = new (std::nothrow) XRadioGroup(rect, caption.Text()); break;
    case XTAG_SCROLLBAR: control = new (std::nothrow) XScrollBar(rect, 1); break;
    case XTAG_COLUMNLIST: control = new (std::nothrow) XColumnList(rect, caption.Text(), 14.0f); break;
    case XTAG_DROPLIST: control = new (std::nothrow) XDropList(rect, caption.Text()); break;
    case XTAG_TREEVIEW: control = new (std::nothrow) XTreeView(rect); break;
    case XTAG_GROUP: {
      auto* group = new (std::nothrow) XGroup(rect, caption.Text());
      control = group;
      if (group == nullptr) break;
      // The children have to land in this group, so mContainer points at it while they load and
      // then goes back for the group's own siblings. Each call keeps its own outer, so nested
      // groups unwind in the right order.
      XContainer* outer = mContainer;
      mContainer = group;
      for (const XmlElement* e = element.FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        LoadControl(*e, depth + 1);
      mContainer = outer;
      break;
    }
    default: return;
  }
  if (control == nullptr) return;
  control->Activate(active != 0);
  // AddItem also selects the new item; putting the container back keeps the next sibling in the
  // same place whatever the selection did to it. A missing name is passed as null, an empty one as
  // "".
  XContainer* outer = mContainer;
  AddItem(tag, mContainer, control, nameText != nullptr ? name.Text() : nullptr);
  mContainer = outer;
}

// With a canvas height of 240, a control at (5, 10) gets 240 * 5 + 10 = 1210 and one at (6, 0)
// gets 1440, so x counts before y. Short positions are padded, 45 to "0045". A group's key starts
// with ".", which comes before the digits in character order.
BLString DlgEdit::SortKey(const DlgEditItem& item, int number) const {
  const float canvasHeight = mCanvas != nullptr ? mCanvas->GetRect().h : 0.0f;
  const XRect r = item.control->GetRect();
  const double position = static_cast<double>(canvasHeight * r.x + r.y);
  return BLString::Printf("%s%04.f%s%s%i", item.tag == XTAG_GROUP ? "." : "", position, XDialogTagName(item.tag),
                          item.name.Text(), number);
}

void DlgEdit::WriteControl(XmlElement& parent, DlgEditItem& item) {
  auto* element = new (std::nothrow) XmlElement(XDialogTagName(item.tag));
  if (element == nullptr) return;
  XControl* control = item.control;
  BLString caption = control->GetCaption();
  // The hotkey goes behind the caption in square brackets: "Save" with the hotkey "S" is written
  // as "Save[S]".
  if (!control->GetHotkeyText().IsEmpty()) caption += BLString("[") + control->GetHotkeyText() + "]";
  const XRect ref = ReferenceClient(item);
  const XRect r = control->GetRect();
  element->SetAttribute("name", item.name.Text());
  element->SetAttribute("caption", caption.Text());
  element->SetAttribute("active", control->IsActive() ? 1 : 0);
  // Positions are written relative to the item's reference rectangle: a control at x 130 with a
  // reference at x 100 gives 10.
  element->SetAttribute("x", static_cast<int>(r.x - ref.x));
  element->SetAttribute("y", static_cast<int>(r.y - ref.y));
  element->SetAttribute("w", static_cast<int>(r.w));
  element->SetAttribute("h", static_cast<int>(r.h));
  if (item.tag == XTAG_GROUP)
    if (auto* group = dynamic_cast<XContainer*>(control))
      for (int i = 0; i < group->GetChildCount(); ++i) {
        // A group's children are selection frames, so each one is traced back to its item; a child
        // that is no item's frame gives null and is passed over.
        DlgEditItem* member = ItemOfFrame(group->GetChild(i));
        if (member == nullptr || member->written != 0) continue;
        WriteControl(*element, *member);
        member->written = 1;
      }
  item.written = 1;
  parent.LinkEndChild(element);
}

bool DlgEdit::Save(const char* fileName) {
  const BLString file(fileName != nullptr ? fileName : "");
  std::map<BLString, DlgEditItem*> ordered;
  int number = 0;
  // emplace drops an entry whose key is already there; the running number keeps items of the same
  // place, tag and name apart.
  for (DlgEditItem* item : GetItems()) ordered.emplace(SortKey(*item, number++), item);
  XmlDocument document(file.Text());
  document.LinkEndChild(new (std::nothrow) XmlDeclaration("1.0", "", ""));
  auto* root = new (std::nothrow) XmlElement("dialog");
  if (root == nullptr) return false;
  root->SetAttribute("version", "0.1");
  root->SetAttribute("w", mCanvas != nullptr ? static_cast<int>(mCanvas->GetRect().w) : 320);
  root->SetAttribute("h", mCanvas != nullptr ? static_cast<int>(mCanvas->GetRect().h) : 240);
  root->SetAttribute("help", mHelpText.Text());
  for (auto& entry : ordered) {
    DlgEditItem* item = entry.second;
    // Only items whose frame sits directly on the canvas start here. Members of a group are
    // reached through WriteControl, which nests them in the group's element.
    if (item->frame == nullptr || item->frame->GetParent() != mCanvas || item->written != 0) continue;
    WriteControl(*root, *item);
  }
  document.LinkEndChild(root);
  const bool saved = document.SaveFile();
  // The flags are cleared whether or not the file was written, since the next save would otherwise
  // skip these items.
  for (DlgEditItem* item : GetItems()) item->written = 0;
  if (!saved) {
    LogPrintf("?DlgEdit::Save(\"%s\"): the file could not be written; the old one stays", file.Text());
    XMessageBox::Tell(BLString::Printf("The dialog could not be saved as \"%s\".", file.Text()).Text(), "Save error");
  }
  return saved;
}
