#pragma once
// The gallery dialog ("base:UI/Dialogs/gallery.xml") on the desktop as the viewer, the window
// test and the benchmark show it: centred, with the list, the tree, the table and the radio
// group filled, and a menu bar with "&Game" (New, a separator, Quit) and "&View" (a submenu).
// A listener logs what the controls tell, by their names.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xlistener.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xradiogroup.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"
#include "tools/xwindow.h"

namespace toolgallery {

// What the controls of the gallery tell, one line each: the type, the sender's name, the values
// as integers.
class EventLog : public XListener {
 public:
  bool OnEvent(const XEvent& event) override {
    if (event.type == XEV_FRAME || event.type == XEV_PAINT) return false;
    char line[160];
    // Positions and sizes travel as floats, the rest as integers.
    const bool floats = event.type == XEV_LEFT_UP || event.type == XEV_RIGHT_UP || event.type == XEV_MIDDLE_UP ||
                        event.type == XEV_CLICK || event.type == XEV_RIGHT_CLICK || event.type == XEV_MIDDLE_CLICK ||
                        event.type == XEV_RESIZED ||
                        (event.type >= XEV_DRAG_LEFT && event.type <= XEV_DRAG_MIDDLE);
    if (floats)
      std::snprintf(line, sizeof line, "event %u %s %g %g", event.type, NameOf(event.sender).c_str(),
                    event.GetFloat(), event.GetFloat2());
    else
      std::snprintf(line, sizeof line, "event %u %s %d %d", event.type, NameOf(event.sender).c_str(),
                    event.GetInt(), event.GetInt2());
    lines.push_back(line);
    if (echo) std::printf("%s\n", line);
    return false;
  }
  std::string NameOf(const XControl* control) const {
    if (control == nullptr) return "-";
    auto it = names.find(control);
    if (it != names.end()) return it->second;
    std::string caption = control->GetCaption().Text();
    return caption.empty() ? "?" : caption;
  }
  std::map<const XControl*, std::string> names;
  std::vector<std::string> lines;
  bool echo = false;
};

struct Stage {
  std::unique_ptr<XDialog> dialog;
  XMenuBar* bar = nullptr;
  XMenuPopup* game = nullptr;
  XMenuItem* newItem = nullptr;
  XMenuItem* quitItem = nullptr;
  EventLog log;

  XControl* Control(const char* name) const { return dialog != nullptr ? dialog->GetControl(name) : nullptr; }
};

inline const char* const kGalleryNames[] = {
    "title", "ok", "toggle", "repeat", "check", "state", "radio", "inactive", "choice", "namelabel", "name",
    "pathlabel", "path", "hint", "list", "drop", "bar", "table", "tree", "close"};

// Opens and fills the gallery; the stage's log hears its controls and the menus.
inline void Open(Stage& stage, const char* file = "base:UI/Dialogs/gallery.xml") {
  XDesktop* desktop = XGUI::GetDesktop();
  stage.bar = new XMenuBar();
  stage.bar->SetListener(&stage.log);
  desktop->SetMenuBar(stage.bar);
  stage.game = stage.bar->AddMenu(new XMenuPopup("&Game"));
  stage.newItem = stage.game->AddItem("&New[Ctrl+N]");
  stage.game->AddItem("-");
  stage.quitItem = stage.game->AddItem("&Quit[Ctrl+Q]");
  XMenuPopup* view = stage.bar->AddMenu(new XMenuPopup("&View"));
  view->AddItem("&Grid");
  auto* zoom = new XMenuPopup("&Zoom");
  zoom->AddItem("&In");
  zoom->AddItem("&Out");
  view->AddSubmenu(zoom);
  stage.bar->SetRightText("Tool windows");

  stage.dialog = std::make_unique<XDialog>(file, "Gallery", &stage.log,
                                           XWindow::kTitle | XWindow::kMovable | XWindow::kCloseButton |
                                               XWindow::kHelpButton,
                                           -1, -1);
  for (const char* name : kGalleryNames)
    if (XControl* c = stage.dialog->GetControl(name)) stage.log.names[c] = name;
  stage.log.names[stage.dialog->GetWindow()] = "window";
  stage.log.names[desktop] = "desktop";

  if (auto* list = dynamic_cast<XListBox*>(stage.Control("list")))
    for (int i = 1; i <= 20; ++i) list->AddItem(BLString::Printf("Entry %02d", i).Text(), i);
  if (auto* group = dynamic_cast<XRadioGroup*>(stage.Control("choice"))) {
    for (const char* caption : {"&Fire", "&Police", "&Ambulance"}) group->AddButton(caption);
    group->Select(group->GetButtons()[0]);
  }
  if (auto* table = dynamic_cast<XColumnList*>(stage.Control("table"))) {
    const char* rows[][3] = {{"engine", "vehicle", "12"}, {"ladder", "vehicle", "9"}, {"medic", "person", "1"},
                             {"hose", "equipment", "4"}, {"crane", "vehicle", "30"}, {"dog", "animal", "1"}};
    for (const auto& row : rows) {
      const int id = table->AddItem(row[0]);
      XColumnListRow* r = table->FindRow(id);
      r->GetCell(1)->SetCaption(row[1]);
      r->GetCell(2)->SetCaption(row[2]);
    }
  }
  if (auto* tree = dynamic_cast<XTreeView*>(stage.Control("tree"))) {
    XTreeItem* units = tree->AddRootItem("Units", 1);
    XTreeItem* fire = units->AddChild("Fire brigade", 2);
    fire->AddChild("Engine", 3);
    fire->AddChild("Ladder", 4);
    units->AddChild("Police", 5)->AddChild("Patrol car", 6);
    units->SetExpanded(true);
    fire->SetExpanded(true);
    tree->AddRootItem("Objects", 7)->AddChild("Hydrant", 8);
    tree->AddRootItem("Persons", 9);
  }
  stage.dialog->GetWindow()->Show(true);
}

// Removes the menus and the dialog.
inline void Close(Stage& stage) {
  stage.dialog.reset();
  if (stage.bar != nullptr) {
    delete stage.bar;
    stage.bar = nullptr;
  }
}

// The centre of a control on the screen.
inline int CentreX(const XControl* c) { return static_cast<int>(c->GetRect().x + c->GetRect().w / 2); }
inline int CentreY(const XControl* c) { return static_cast<int>(c->GetRect().y + c->GetRect().h / 2); }

}  // namespace toolgallery
