// The editor's driver: the program started in editor mode, reading one line at a time from
// standard input. A line is a driver line (below) or else a console command. Input goes in as the
// engine's input records, so the toolkit routes it as it routes a hand's: a click on a control
// that is hidden or covered by another fails the line.
//
//   frames N                  wait N frames
//   key NAME                  press and release a key, modifiers joined by "+" ("ctrl+c", "del")
//   hold KEY, release KEY     press a key (a modifier held through the lines between), let it go
//   mouse X Y [left|right|middle|double]   move the cursor to the screen point, then click
//   wheel N                   turn the wheel by N units
//   aim X Y Z [left|right]    move the cursor onto the world point, then click
//   drag X1 Y1 Z1 X2 Y2 Z2 [right]   press on the first world point, release on the second
//   dragon PATH X1 Y1 X2 Y2 [right]  the same on a shown control, the points from its corner
//   click PATH [double]       click a shown control: captions from the outside in, "/" between
//                             ("#NAME": the control of that name in its dialog file; "~LABEL":
//                             the control without a caption beside that label; "%CLASS": a
//                             control of that class)
//   menu TITLE ITEM...        open a menu of the tool layer's bar (else of a shown window's own
//                             bar) and click its items
//   type TEXT                 type the text into the control with the focus
//   choose PATH ITEM [double] click an item of a shown list box, or open a shown drop list and
//                             click the item in its popup (turning the wheel until it shows); a
//                             PATH naming a window takes its list that holds the item (the wheel
//                             turned until its row shows); in a tree
//                             view ITEM names the items from a root down, "/" between, and the
//                             closed ones on the way are opened by their boxes
//   answer yes|no             click a button of the open message box
//   file NAME                 type the name into the open file requester and click "Ok"
//   prototype FILE            the prototype that follows the mouse ("none": stop placing)
//   camera X Y Z [YAW PITCH ROLL]   places the scene's camera
//   location NAME             the scene's camera set to the named camera location
//   controls PATH             the shown controls within the control: captions and classes, and
//                             the items of lists
//   front WINDOW              click a bare point of the window that nothing covers
//   reread FILE               the prototype read anew from its file: placement, flags, commands,
//                             children and their positions; then saved again
//   state                     mode, tool, the camera, selection, undo and redo names, flags, the shown
//                             windows and an open message box's text, element
//                             counts, the streets by type, the paths' names, the objects' names
//                             and burn states, the corners of the light the lights editor shows,
//                             the commands in each undo entry, the gallery's cells and how many
//                             are loaded, mission conditions, materials and message pools
//   height X Y                the terrain vertex nearest the point, a line traced down onto the
//                             height field there, and the count of the field's region updates
//   materials                 the scene's materials read again from their file
//   gallery N                 now and on each of the next N - 1 frames the shown gallery page's
//                             cells and how many of them are loaded
//   hash map|heightmap|file F a hash of the world's objects, the heightmap or a file
//   hash heightmap X0 Y0 X1 Y1   a hash of the height samples under the world rectangle
//   screenshot FILE [REF [X Y W H]]   the last drawn frame (or that area of it) as a PNG file
//                             (window backend only), compared
//                             with the reference PNG: a mean difference per channel under 2 and
//                             under 1 % of the pixels off by more than 24 (KV4_UPDATE_REFERENCE=1
//                             writes the reference instead)
//   expect TEXT               a line printed since the previous expect holds the text
//
// A failed line prints "eddriver: FAILED ..." and the driver exits with 1 after "quit" (the
// program's own exit code otherwise). The end of the input quits.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <iostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/console/terminalconsole.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editor.h"
#include "editor/editortool.h"
#include "editor/firechildeditor.h"
#include "editor/lightseditor.h"
#include "editor/loadprotodialog.h"
#include "editor/materialsdialog.h"
#include "editor/prototypegallery.h"
#include "editor/prototypegalleryitem.h"
#include "editor/prototypesdialog.h"
#include "editor/undogroup.h"
#include "editor/undohistory.h"
#include "engine/input/visinput.h"
#include "gfx/prototypelight.h"
#include "engine/input/viskeytable.h"
#include "engine/core/visglobals.h"
#include "engine/io/visimage.h"
#include "engine/io/vispngwriter.h"
#include "engine/scene/viscamera.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visheightfield.h"
#include "main/programrun.h"
#include "tools/xbutton.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xcontainer.h"
#include "tools/xdroplist.h"
#include "tools/xdroplistpopup.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xlabel.h"
#include "tools/xhotkeynames.h"
#include "tools/xlistbox.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xmessagebox.h"
#include "tools/xmousestate.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"
#include "tools/xscrollarea.h"
#include "tools/xscrollbar.h"
#include "app/vcamera.h"
#include "gfx/gamecamera.h"
#include "world/conditions.h"
#include "world/decal.h"
#include "world/material.h"
#include "world/scenemaprecords.h"
#include "world/egenericobject.h"
#include "world/geometry/orientedbox.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/epath.h"
#include "world/estreet.h"
#include "physics/phbody.h"
#include "physics/phgeom.h"
#include "physics/phprototypeobject.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"
#include "world/prototypevehicle.h"
#include "world/prototypeopenhouse.h"
#include "world/eprototypedoor.h"

namespace {

// ---- the console: standard output, every line kept for "expect"

class DriverConsole : public TerminalConsole {
 public:
  DriverConsole() : TerminalConsole(-1, stdout, false) {}
  void AddLine(const BLString& line) override {
    mLines.emplace_back(line.c_str());
    TerminalConsole::AddLine(line);
  }
  std::vector<std::string> mLines;
};

DriverConsole* gConsole = nullptr;

Console* CreateDriverConsole() {
  gConsole = new DriverConsole();
  return gConsole;
}

// ---- the driver's state

int gFailures = 0;
int gWait = 0;
size_t gExpectFrom = 0, gGroupFrom = 0;
bool gPreviousWasExpect = false;
bool gInputEnded = false;
// The steps of the line being run, one per frame.
std::deque<std::function<bool()>> gSteps;

void Fail(const std::string& what) {
  ++gFailures;
  ConPrintf("?eddriver: FAILED %s", what.c_str());
}

void Say(const std::string& text) { ConPrintf("%s", text.c_str()); }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

bool ToFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str() && *end == 0;
}

// ---- controls

std::string Plain(const BLString& caption) {
  std::string text;
  for (const char* p = caption.c_str(); *p != 0; ++p)
    if (*p != '&') text += *p;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

// "#NAME" is the control of that name in its dialog's file.
bool CaptionIs(const XControl* control, const std::string& name) {
  if (control != nullptr && name.size() > 1 && name[0] == '#') {
    for (const XDialog* dialog : XDialog::GetLiveDialogs())
      if (dialog->GetControl(name.c_str() + 1) == control) return true;
    return false;
  }
  // "%CLASS" is a control of that class (views the editor adds have no caption).
  if (control != nullptr && name.size() > 1 && name[0] == '%') {
    const std::string kind = typeid(*control).name();
    return kind.size() >= name.size() - 1 && kind.compare(kind.size() - (name.size() - 1), name.size() - 1, name, 1) == 0;
  }
  // "~LABEL" is the control without a caption beside the label in the same container (a row's box).
  if (control != nullptr && name.size() > 1 && name[0] == '~') {
    auto* container = dynamic_cast<const XContainer*>(control->GetParent());
    if (container == nullptr || !control->GetCaption().IsEmpty()) return false;
    for (int i = 0; i < container->GetChildCount(); ++i)
      if (container->GetChild(i) != control && CaptionIs(container->GetChild(i), name.substr(1))) return true;
    return false;
  }
  return control != nullptr && (Plain(control->GetCaption()) == name || control->GetCaption().c_str() == name);
}

bool IsWithin(const XControl* control, const XControl* outer) {
  for (const XControl* c = control; c != nullptr; c = c->GetParent())
    if (c == outer) return true;
  return false;
}

// The outer segments of the path name the control's containers (or, for a menu item, the menus
// that hold it), in order from the outside in.
bool PathMatches(const XControl* control, const std::vector<std::string>& path) {
  if (path.empty() || !CaptionIs(control, path.back())) return false;
  size_t next = path.size() - 1;
  for (const XControl* c = control->GetParent(); c != nullptr && next > 0; c = c->GetParent()) {
    const XControl* named = c;
    if (const auto* popup = dynamic_cast<const XMenuPopup*>(c); popup != nullptr && popup->GetOwner() != nullptr &&
                                                               !CaptionIs(c, path[next - 1]))
      named = popup->GetOwner();
    if (CaptionIs(named, path[next - 1])) --next;
  }
  return next == 0;
}

void Collect(XControl* control, std::vector<XControl*>& out) {
  if (control == nullptr || !control->IsShown()) return;
  out.push_back(control);
  auto* container = dynamic_cast<XContainer*>(control);
  if (container == nullptr) return;
  if (XControl* bar = container->GetMenuBar()) Collect(bar, out);
  for (int i = container->GetChildCount(); i-- > 0;) Collect(container->GetChild(i), out);
  // A radio group keeps its buttons in a list of its own, not among its children.
  if (auto* group = dynamic_cast<XRadioGroup*>(control))
    for (XRadioButton* button : group->GetButtons()) Collect(button, out);
}

// Every shown control, the open menus first, then the top windows first.
std::vector<XControl*> ShownControls() {
  std::vector<XControl*> all;
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop == nullptr) return all;
  std::vector<XMenuPopup*> popups;
  for (auto* p = dynamic_cast<XMenuPopup*>(desktop->GetPopup()); p != nullptr; p = p->GetChildPopup())
    popups.push_back(p);
  for (size_t i = popups.size(); i-- > 0;) Collect(popups[i], all);
  for (size_t i = desktop->GetModals().size(); i-- > 0;) Collect(desktop->GetModals()[i], all);
  if (XGUIMenu* menu = XGUIMenu::GetExisting())
    if (menu->GetMenuBar() != nullptr) Collect(menu->GetMenuBar(), all);
  for (int i = desktop->GetChildCount(); i-- > 0;) Collect(desktop->GetChild(i), all);
  return all;
}

XControl* FindShown(const std::vector<std::string>& path) {
  for (XControl* control : ShownControls())
    if (PathMatches(control, path)) return control;
  return nullptr;
}

std::vector<std::string> SplitPath(const std::string& text) {
  std::vector<std::string> path;
  for (size_t start = 0;;) {
    const size_t slash = text.find('/', start);
    path.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

std::string Joined(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& part : path) text += (text.empty() ? "" : "/") + part;
  return text;
}

// ---- input

void MoveCursorTo(int x, int y) {
  XMouseState* mouse = XGUI::GetMouseState();
  if (mouse == nullptr) return;
  VisInput_cl::InjectMouseMotion(x - mouse->GetX(), y - mouse->GetY());
}

int ButtonOf(const std::string& name) {
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return 0;
}

// A press or a release of the engine's mouse button in a frame of its own.
void QueueButton(int button, bool down) {
  gSteps.push_back([button, down] {
    VisInput_cl::InjectMouseButton(button, down);
    return true;
  });
}

void QueueClick(int button) {
  QueueButton(button, true);
  QueueButton(button, false);
}

// The point of a list's or tree's row to click instead of the control's middle (below 0: none).
float gRowX = -1.0f, gRowY = -1.0f;

// Moves onto the control found by the path when the step runs, checking that it receives the
// point; a hidden or covered control fails.
// Frames a control may take to be shown and uncovered (a popup opens on the frame after the
// click that opens it, later on a slow machine).
constexpr int kShowFrames = 100;

void MoveOntoStep(const std::function<XControl*()>& find, const std::string& what, int framesLeft) {
  XControl* control = find();
  std::string problem;
  float cx = 0.0f, cy = 0.0f;
  if (control == nullptr) {
    // The windows shown, to tell a wrong path from a closed window.
    std::string windows;
    if (XDesktop* desktop = XGUI::GetDesktop()) {
      for (XControl* modal : desktop->GetModals())
        if (modal != nullptr && modal->IsShown()) windows += " \"" + Plain(modal->GetCaption()) + "\"";
      for (int i = 0; i < desktop->GetChildCount(); ++i)
        if (desktop->GetChild(i) != nullptr && desktop->GetChild(i)->IsShown())
          windows += " \"" + Plain(desktop->GetChild(i)->GetCaption()) + "\"";
    }
    problem = "no shown control " + what + " (shown windows:" + windows + ")";
  } else {
    const XRect r = control->GetRect();
    cx = gRowX >= 0.0f ? gRowX : r.x + r.w * 0.5f;
    cy = gRowY >= 0.0f ? gRowY : r.y + r.h * 0.5f;
    XDesktop* desktop = XGUI::GetDesktop();
    XControl* hit = desktop != nullptr ? desktop->HitTest(cx, cy) : nullptr;
    // The point must reach the control itself: its window's frame or title does not (only a radio
    // group, which keeps its buttons apart from its children, answers for them, and a column list
    // for its rows' labels).
    const bool reaches = hit != nullptr && (IsWithin(hit, control) ||
                                            (IsWithin(control, hit) && (dynamic_cast<XRadioGroup*>(hit) != nullptr ||
                                                                        dynamic_cast<XColumnList*>(hit) != nullptr)));
    if (!reaches || !control->IsActive())
      problem = "control " + what + (control->IsActive() ? " is covered by \"" : " is inactive under \"") +
                (hit != nullptr ? Plain(hit->GetCaption()) : std::string("nothing")) + "\" at " +
                std::to_string(static_cast<int>(cx)) + " " + std::to_string(static_cast<int>(cy));
  }
  if (problem.empty()) {
    gRowX = gRowY = -1.0f;
    MoveCursorTo(static_cast<int>(cx), static_cast<int>(cy));
    return;
  }
  if (framesLeft <= 0) {
    gRowX = gRowY = -1.0f;
    Fail(problem);
    gSteps.clear();
    return;
  }
  // Not there yet: look again on the next frame, before the steps that follow.
  gRowX = gRowY = -1.0f;
  gSteps.push_front([find, what, framesLeft] {
    MoveOntoStep(find, what, framesLeft - 1);
    return true;
  });
}

void QueueMoveOnto(const std::function<XControl*()>& find, const std::string& what) {
  gSteps.push_back([find, what] {
    MoveOntoStep(find, what, kShowFrames);
    return true;
  });
}

void QueueDoubleClick();

// A caption that holds "/" itself is also tried whole.
void QueueClickOn(const std::vector<std::string>& path, bool twice = false) {
  QueueMoveOnto(
      [path] {
        XControl* control = FindShown(path);
        return control != nullptr ? control : FindShown({Joined(path)});
      },
      Joined(path));
  if (twice)
    QueueDoubleClick();
  else
    QueueClick(0);
}

// Steps queued while a step runs go before the steps already waiting.
void RunFirst(const std::function<void()>& queue) {
  std::deque<std::function<bool()>> waiting;
  std::swap(waiting, gSteps);
  queue();
  for (auto& step : waiting) gSteps.push_back(step);
}

// A press of the left button after a release; with `last` the time of the press before it: a
// press later than the toolkit's double-click time after that one starts a new pair (as a player
// clicks again when his double click was too slow), up to `tries` times.
void QueueSecondPress(std::shared_ptr<uint32_t> last, int tries) {
  QueueButton(0, false);
  gSteps.push_back([last, tries] {
    const uint32_t now = XGUI::GetTickCount();
    VisInput_cl::InjectMouseButton(0, true);
    if (now - *last >= XGUI::GetDoubleClickTime() && tries > 1) {
      std::cout << "double click: the second press came " << now - *last << " ms after the first; pressed again\n";
      *last = now;
      RunFirst([&] { QueueSecondPress(last, tries - 1); });
    }
    return true;
  });
}

// A second press soon after the first on the same point: the toolkit takes it for a double click.
// On a loaded machine the frames between the presses may take longer than the double-click time;
// the late press then counts as the first of a new pair.
void QueueDoubleClick() {
  auto last = std::make_shared<uint32_t>(0);
  gSteps.push_back([last] {
    *last = XGUI::GetTickCount();
    VisInput_cl::InjectMouseButton(0, true);
    return true;
  });
  QueueSecondPress(last, 5);
  QueueButton(0, false);
}

int VirtualKeyOf(const std::string& name) {
  static const struct {
    const char* name;
    int code;
  } kNames[] = {{"del", 0x2E},   {"delete", 0x2E},  {"home", 0x24},  {"end", 0x23},     {"left", 0x25},
                {"up", 0x26},    {"right", 0x27},   {"down", 0x28},  {"space", 0x20},   {"backspace", 0x08},
                {"tab", 0x09},   {"return", 0x0D},  {"escape", 0x1B}, {"shift", 0xA0},  {"ctrl", 0xA2},
                {"alt", 0xA4},   {"rshift", 0xA1},  {"rctrl", 0xA3}, {"ralt", 0xA5},    {"pageup", 0x21},
                {"pagedown", 0x22}};
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const auto& entry : kNames)
    if (lower == entry.name) return entry.code;
  return XHotkeyNames::Get().Find(lower.c_str());
}

int ScancodeOf(int virtualKey) {
  for (int i = 0; i < VisKeyTable_GetCount(); ++i)
    if (VisKeyTable_GetEntry(i).virtualKey == virtualKey) return VisKeyTable_GetEntry(i).scancode;
  return 0;
}

bool QueueKeys(const std::string& chord) {
  std::vector<int> codes;
  size_t start = 0;
  while (start <= chord.size()) {
    size_t plus = chord.find('+', start + 1);
    if (plus == std::string::npos) plus = chord.size();
    const std::string part = chord.substr(start, plus - start);
    const int scancode = ScancodeOf(VirtualKeyOf(part));
    if (scancode == 0) {
      Fail("unknown key " + part);
      return false;
    }
    codes.push_back(scancode);
    start = plus + 1;
  }
  // Modifiers first, each key in a frame of its own, released in the reverse order.
  for (int code : codes)
    gSteps.push_back([code] {
      VisInput_cl::InjectKey(code, true);
      return true;
    });
  for (size_t i = codes.size(); i-- > 0;) {
    const int code = codes[i];
    gSteps.push_back([code] {
      VisInput_cl::InjectKey(code, false);
      return true;
    });
  }
  return true;
}

void QueueText(const std::string& text) {
  for (char c : text) {
    const std::string one(1, c);
    gSteps.push_back([one] {
      VisInput_cl::InjectText(one.c_str());
      return true;
    });
  }
}

bool ScreenPointOf(float x, float y, float z, int& sx, int& sy) {
  float px = 0, py = 0;
  if (!Vision::Game.Project2D(VisVector_cl(x, y, z), px, py)) return false;
  sx = static_cast<int>(px + 0.5f);
  sy = static_cast<int>(py + 0.5f);
  return true;
}

// A click on the 3-D view needs the point free of windows.
bool OnOpenView(int x, int y) {
  XDesktop* desktop = XGUI::GetDesktop();
  XControl* hit = desktop != nullptr ? desktop->HitTest(float(x), float(y)) : nullptr;
  if (hit == desktop && hit != nullptr) return true;
  Fail("the screen point " + std::to_string(x) + " " + std::to_string(y) + " is covered by \"" +
       (hit != nullptr ? Plain(hit->GetCaption()) : std::string("nothing")) + "\"");
  return false;
}

void QueueAim(float x, float y, float z, bool click) {
  gSteps.push_back([x, y, z, click] {
    int sx = 0, sy = 0;
    if (!ScreenPointOf(x, y, z, sx, sy) || sx < 0 || sy < 0 || sx >= XGUI::GetScreenWidth() ||
        sy >= XGUI::GetScreenHeight()) {
      Fail("the world point is not on the screen");
      return false;
    }
    if (click && !OnOpenView(sx, sy)) return false;
    MoveCursorTo(sx, sy);
    return true;
  });
}

// The list box or drop list the path names, else the first within the named control that holds
// the item.
XControl* ListHolding(const std::vector<std::string>& path, const std::string& item) {
  XControl* named = FindShown(path);
  if (dynamic_cast<XListBox*>(named) != nullptr || dynamic_cast<XDropList*>(named) != nullptr) return named;
  std::vector<XControl*> inside;
  Collect(named, inside);
  for (XControl* control : inside) {
    if (auto* list = dynamic_cast<XListBox*>(control); list != nullptr && list->FindItem(item.c_str()) >= 0) return list;
    if (auto* drop = dynamic_cast<XDropList*>(control); drop != nullptr && drop->FindItem(item.c_str()) >= 0) return drop;
  }
  return nullptr;
}

// A click on the drop list opens its popup; the wheel over the popup brings the item's row into
// view, then a click on the row chooses it.
void QueueChooseInDropList(XDropList* drop, const std::string& name, const std::string& item) {
  QueueMoveOnto([drop] { return drop->IsShown() && !drop->IsPopupOpen() ? drop : nullptr; }, "drop list " + name);
  QueueClick(0);
  QueueMoveOnto(
      [drop, item]() -> XControl* {
        XDropListPopup* popup = drop->GetPopup();
        const int id = drop->FindItem(item.c_str());
        if (popup == nullptr || !drop->IsPopupOpen() || id < 0) return nullptr;
        int index = 0;
        while (index < drop->GetCount() && drop->GetIdByIndex(index) != id) ++index;
        const XRect client = popup->GetClientRect();
        const float scroll = popup->GetScrollBar() != nullptr ? float(popup->GetScrollBar()->GetValue()) : 0.0f;
        const float top = client.y + float(index) * popup->LinePitch() - scroll;
        if (top >= client.y && top + popup->LinePitch() <= client.y + client.h) {
          gRowY = top + popup->LinePitch() * 0.5f;
          return popup;
        }
        MoveCursorTo(int(client.x + client.w * 0.5f), int(client.y + client.h * 0.5f));
        VisInput_cl::InjectWheel(top < client.y ? 120 : -120);
        return nullptr;
      },
      "item " + item + " in the popup of a drop list");
  QueueClick(0);
}

// The visible row of the item among the items and their open children, counted on from row.
bool TreeRowOf(const std::vector<XTreeItem*>& items, const XTreeItem* target, int& row) {
  for (XTreeItem* item : items) {
    if (item == target) return true;
    ++row;
    if (item->IsExpanded() && TreeRowOf(item->GetChildren(), target, row)) return true;
  }
  return false;
}

// The item the names lead to, each a child of the one before (the first a root).
XTreeItem* TreeItemOf(XTreeView* tree, const std::vector<std::string>& names, size_t count) {
  const std::vector<XTreeItem*>* items = &tree->GetRoots();
  XTreeItem* found = nullptr;
  for (size_t k = 0; k < count && k < names.size(); ++k) {
    found = nullptr;
    for (XTreeItem* item : *items)
      if (std::string(item->GetName().c_str()) == names[k]) found = item;
    if (found == nullptr) return nullptr;
    items = &found->GetChildren();
  }
  return found;
}

XTreeView* TreeHolding(const std::vector<std::string>& path, const std::string& first) {
  XControl* named = FindShown(path);
  if (auto* tree = dynamic_cast<XTreeView*>(named)) return tree;
  std::vector<XControl*> inside;
  Collect(named, inside);
  for (XControl* control : inside)
    if (auto* tree = dynamic_cast<XTreeView*>(control); tree != nullptr && tree->FindByName(first.c_str()) != nullptr)
      return tree;
  return nullptr;
}

// Opens the closed items on the way by a click on their boxes, then clicks the last item's name
// (twice for a double click), turning the wheel until each row shows.
void QueueChooseInTree(const std::vector<std::string>& path, const std::vector<std::string>& names, bool twice) {
  for (size_t k = 0; k < names.size(); ++k) {
    const bool last = k + 1 == names.size();
    gSteps.push_back([path, names, k, last, twice] {
      XTreeView* tree = TreeHolding(path, names[0]);
      XTreeItem* item = tree != nullptr ? TreeItemOf(tree, names, k + 1) : nullptr;
      if (item == nullptr) {
        Fail("choose: no tree item " + names[k] + " in " + Joined(path));
        return false;
      }
      if (!last && item->IsExpanded()) return true;
      RunFirst([&] {
        QueueMoveOnto(
            [path, names, k, last]() -> XControl* {
              XTreeView* tree = TreeHolding(path, names[0]);
              XTreeItem* item = tree != nullptr ? TreeItemOf(tree, names, k + 1) : nullptr;
              int row = 0, depth = int(k);
              if (item == nullptr || !TreeRowOf(tree->GetRoots(), item, row)) return nullptr;
              const XRect client = tree->GetClientRect();
              const float pitch = tree->RowPitch();
              const float scroll = tree->GetVerticalBar() != nullptr ? float(tree->GetVerticalBar()->GetValue()) : 0.0f;
              const float across = tree->GetHorizontalBar() != nullptr ? float(tree->GetHorizontalBar()->GetValue()) : 0.0f;
              const float top = client.y + float(row) * pitch - scroll;
              if (top < client.y || top + pitch > client.y + client.h) {
                MoveCursorTo(int(client.x + client.w * 0.5f), int(client.y + client.h * 0.5f));
                VisInput_cl::InjectWheel(top < client.y ? 120 : -120);
                return nullptr;
              }
              gRowX = client.x + float(depth) * 16.0f - across + (last ? 24.0f : 8.0f);
              gRowY = top + pitch * 0.5f;
              return tree;
            },
            "tree item " + names[k]);
        if (last && twice)
          QueueDoubleClick();
        else
          QueueClick(0);
      });
      return true;
    });
  }
}

// ---- reports

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}
constexpr uint64_t kFnvStart = 1469598103934665603ull;

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

void HashMap() {
  uint64_t hash = kFnvStart;
  int count = 0;
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      if (object == nullptr || (gEditor != nullptr && object == gEditor->GetMouseObject())) continue;
      ++count;
      const BLString name = object->mPrototype != nullptr ? object->mPrototype->GetFileName().ToNarrow() : BLString("");
      hash = Fnv(hash, name.c_str(), static_cast<size_t>(name.Length()));
      const VisVector_cl& p = object->GetPosition();
      const int32_t cells[3] = {static_cast<int32_t>(p.x * 100.0f), static_cast<int32_t>(p.y * 100.0f),
                                static_cast<int32_t>(p.z * 100.0f)};
      hash = Fnv(hash, cells, sizeof cells);
    }
  Say("hash map: " + Hex(hash) + " objects " + std::to_string(count));
}

// The whole height map, or with a world rectangle (x0 y0 x1 y1) the samples under it.
void HashHeightmap(const float* rect) {
  uint64_t hash = kFnvStart;
  size_t count = 0;
  if (gScene != nullptr && rect == nullptr) {
    count = gScene->mColorMap.size();
    hash = Fnv(hash, gScene->mColorMap.data(), count * sizeof(gScene->mColorMap[0]));
  } else if (gScene != nullptr && gScene->mColorMapWidth > 0 && gScene->mColorMapHeight > 0 &&
             gScene->mColorMap.size() >= size_t(gScene->mColorMapWidth) * size_t(gScene->mColorMapHeight)) {
    // Column 0 at x -16384, row 0 at y +16384, as the terrain tool maps them.
    const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
    auto column = [W](float x) { return std::clamp(int((x + 16384.0f) / 32768.0f * float(W)), 0, W - 1); };
    auto row = [H](float y) { return std::clamp(int((1.0f - (y + 16384.0f) / 32768.0f) * float(H)), 0, H - 1); };
    const int c0 = column(std::min(rect[0], rect[2])), c1 = column(std::max(rect[0], rect[2]));
    const int r0 = row(std::max(rect[1], rect[3])), r1 = row(std::min(rect[1], rect[3]));
    for (int r = r0; r <= r1; ++r) {
      hash = Fnv(hash, gScene->mColorMap.data() + size_t(r) * size_t(W) + size_t(c0),
                 size_t(c1 - c0 + 1) * sizeof(gScene->mColorMap[0]));
      count += size_t(c1 - c0 + 1);
    }
  }
  Say("hash heightmap: " + Hex(hash) + " samples " + std::to_string(count));
}

void HashFile(const std::string& name) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLFile* file = fs != nullptr ? fs->Open(BLString(name.c_str()).ToWide(), BLFM_READ, true) : nullptr;
  if (file == nullptr) {
    Fail("no file " + name);
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(file->GetSize()));
  const bool read = bytes.empty() || file->Read(bytes.data(), static_cast<int32_t>(bytes.size())) ==
                                         static_cast<int32_t>(bytes.size());
  BLFileSystem::Close(file);
  if (!read) {
    Fail("file " + name + " could not be read");
    return;
  }
  Say("hash file " + name + ": " + Hex(Fnv(kFnvStart, bytes.data(), bytes.size())) + " bytes " +
      std::to_string(bytes.size()));
}

std::string ListOf(const std::vector<BLString>& names) {
  std::string text;
  for (const BLString& name : names) text += (text.empty() ? "" : "|") + std::string(name.c_str());
  return text.empty() ? "-" : text;
}

// The mission conditions, the materials (and the colours of the shown name cells) and the
// message pools.
void PrintMapSettings() {
  std::string conditions;
  if (Conditions* all = Conditions::GetInstance()) {
    for (int positive = 1; positive >= 0; --positive) {
      std::string names;
      for (auto* n = (positive ? all->GetPositives() : all->GetNegatives()).GetHead(); n != nullptr; n = n->next)
        if (n->value != nullptr) names += (names.empty() ? "" : "|") + std::string(n->value->mConditionName.Text());
      conditions += std::string(positive ? "positive " : " negative ") + (names.empty() ? "-" : names);
    }
  }
  Say("state conditions: " + conditions);
  std::string materials;
  for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n))
    if (const Material* m = n->value) {
      char one[256];
      std::snprintf(one, sizeof one, "%s %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %d", m->mName.Text(),
                    double(m->mCombustion), double(m->mBurnTime), double(m->mMaxTemperature), double(m->mChargeTime),
                    double(m->mCooling), double(m->mHeatResistance), double(m->mForce), double(m->mForceRadius),
                    m->mExplodes ? 1 : 0);
      materials += (materials.empty() ? "" : "|") + std::string(one);
    }
  Say("state materials: " + (materials.empty() ? std::string("-") : materials));
  if (auto* dialog = dynamic_cast<MaterialsDialog*>(gEditor->FindTool("material.xml"));
      dialog != nullptr && dialog->IsShown() && dialog->GetList() != nullptr) {
    std::string cells;
    for (int i = 0; i < dialog->GetList()->GetRowCount(); ++i)
      if (XColumnListRow* row = dialog->GetList()->GetDataRow(i))
        if (XControl* cell = row->GetCell(0)) {
          const uint32_t c = cell->GetTextColor();
          const char* colour = c == 0xFFFF0000u ? "red" : (c & 0x00FFFFFFu) == 0 ? "black" : "other";
          cells += (cells.empty() ? "" : "|") + std::string(cell->GetCaption().c_str()) + " " + colour;
        }
    Say("state material cells: " + (cells.empty() ? std::string("-") : cells));
  }
  std::string pools;
  for (auto* n = gScene->mMessageGroups.First(); n != nullptr; n = gScene->mMessageGroups.Next(n))
    if (const MessageGroup* pool = n->value) {
      std::string texts;
      for (auto* t = pool->mTexts.GetHead(); t != nullptr; t = t->next)
        texts += (texts.empty() ? "" : "|") + std::string(t->value.ToNarrow().Text());
      pools += (pools.empty() ? "" : " ") + std::string(pool->mName.Text()) + " (" + texts + ")";
    }
  Say("state pools: " + (pools.empty() ? std::string("-") : pools) + " default " +
      (gScene->mDefaultMessageGroup.Length() > 0 ? gScene->mDefaultMessageGroup.Text() : "-"));
}

// The terrain at the world point's nearest grid corner: the scene's vertex, a line traced down
// onto the engine's height field there, and how many rectangle updates reached that field.
void PrintHeight(float x, float y) {
  const int column = std::clamp(int(std::lround(x / 128.0f)) + 128, 0, 256);
  const int row = std::clamp(int(std::lround(y / 128.0f)) + 128, 0, 256);
  const float cx = float(column - 128) * 128.0f, cy = float(row - 128) * 128.0f;
  const float vertex = gScene != nullptr ? gScene->GetTerrainVertexHeight(column, row) : 0.0f;
  VisTraceLineInfo_t hit;
  const bool free = Vision::CollisionToolkit.TraceLine(VisVector_cl(cx, cy, 60000.0f), VisVector_cl(cx, cy, -60000.0f),
                                                       1u, 0u, nullptr, nullptr, &hit) != 0;
  char trace[32] = "none";
  if (!free && hit.detected) std::snprintf(trace, sizeof trace, "%.2f", double(hit.touchPoint.z));
  char text[200];
  std::snprintf(text, sizeof text, "height: vertex %.2f trace %s updates %d", double(vertex), trace,
                Vision::HeightField.GetRegionUpdateCount());
  Say(text);
}

// The shown gallery page: its folder, its cells, how many have their prototype, and whether the
// loading window is up; empty while no page shows.
std::string GalleryText() {
  auto* prototypes = gEditor != nullptr ? dynamic_cast<PrototypesDialog*>(gEditor->FindTool("prototypes.xml")) : nullptr;
  PrototypeGallery* page = prototypes != nullptr && prototypes->IsShown() ? prototypes->GetCurrentPage() : nullptr;
  if (page == nullptr) return std::string();
  int loaded = 0;
  for (int i = 0; i < page->GetItemCount(); ++i)
    if (page->GetItem(i) != nullptr && page->GetItem(i)->GetPrototype() != nullptr) ++loaded;
  const LoadProtoDialog* loader = prototypes->GetLoadDialog();
  return std::string(page->GetFolder().ToNarrow().Text()) + " cells " + std::to_string(page->GetItemCount()) +
         " loaded " + std::to_string(loaded) + " loading " + (loader != nullptr && loader->IsShown() ? "1" : "0");
}

void PrintState() {
  Editor* editor = gEditor;
  if (editor == nullptr) {
    Fail("state: no editor runs");
    return;
  }
  std::string tool = "scene";
  if (editor->GetActiveTool() != editor)
    if (auto* active = dynamic_cast<EditorTool*>(editor->GetActiveTool())) tool = active->GetFile().c_str();
  const int selected = gScene != nullptr ? gScene->GetSelection().GetCount() : 0;
  int objects = 0;
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value != nullptr && n->value != editor->GetMouseObject()) ++objects;
  char flags[200];
  std::snprintf(flags, sizeof flags, "hidden %08X paused %d snap %d autosave %d lights %d placing %d",
                editor->GetHiddenFlags(), editor->GetPauseCount(), editor->GetSnapAngles() ? 1 : 0,
                editor->IsAutoSaveOn() ? 1 : 0, editor->GetLightsMode(), editor->GetMousePrototype() != nullptr ? 1 : 0);
  Say("state: mode " + std::to_string(editor->GetMode()) + " tool " + tool + " objects " + std::to_string(objects) +
      " selected " + std::to_string(selected));
  if (VCamera* camera = gScene != nullptr ? gScene->GetCamera() : nullptr) {
    // Where the engine's camera stands, and the kind of the scene's camera.
    const VisVector_cl p = Vision::Camera.GetPosition();
    const VisVector_cl a = camera->GetOrientation();
    char text[200];
    std::snprintf(text, sizeof text, "state camera: %s %.0f %.0f %.0f turned %.0f %.0f %.0f",
                  dynamic_cast<GameCamera*>(camera) != nullptr ? "strategy" : "free", double(p.x), double(p.y),
                  double(p.z), double(a.x), double(a.y), double(a.z));
    Say(text);
  }
  Say("state undo: " + ListOf(editor->GetUndoHistory().GetNames()));
  Say("state redo: " + ListOf(editor->GetUndoHistory().GetRedoNames()));
  // How many commands each undo entry holds (a plain command counts one).
  std::string parts;
  for (int i = 0; i < editor->GetUndoHistory().GetUndoCount(); ++i) {
    auto* group = dynamic_cast<UndoGroup*>(editor->GetUndoHistory().GetUndoCommand(i));
    parts += (parts.empty() ? "" : "|") + std::to_string(group != nullptr ? group->GetPartCount() : 1);
  }
  Say("state undo parts: " + (parts.empty() ? std::string("-") : parts));
  Say(std::string("state flags: ") + flags);
  std::string windows;
  if (XDesktop* desktop = XGUI::GetDesktop()) {
    for (XControl* modal : desktop->GetModals())
      if (modal != nullptr && modal->IsShown()) windows += (windows.empty() ? "" : "|") + Plain(modal->GetCaption());
    for (int i = 0; i < desktop->GetChildCount(); ++i)
      if (XControl* child = desktop->GetChild(i); child != nullptr && child->IsShown() &&
                                                  child->GetCaption().c_str()[0] != '_')
        windows += (windows.empty() ? "" : "|") + Plain(child->GetCaption());
  }
  Say("state windows: " + (windows.empty() ? std::string("-") : windows));
  if (auto* fires = dynamic_cast<FireChildEditor*>(editor->FindTool("FireChildEditor.xml")))
    if (const PrototypeFireChild* fire = fires->IsShown() ? fires->GetSelected() : nullptr) {
      char soot[200];
      std::snprintf(soot, sizeof soot, "state fire child: centre %.0f %.0f %.0f target %.0f %.0f %.0f radius %.0f",
                    double(fire->mSootCentre.x), double(fire->mSootCentre.y), double(fire->mSootCentre.z),
                    double(fire->mSootTarget.x), double(fire->mSootTarget.y), double(fire->mSootTarget.z),
                    double(fire->mSootRayRadius));
      Say(soot);
    }
  if (auto* lights = dynamic_cast<LightsEditor*>(editor->FindTool("lights.xml")))
    if (const PrototypeLight* light = lights->IsShown() ? lights->GetSelectedLight() : nullptr) {
      std::string corners = "state light: corners";
      for (const VisVector_cl& c : light->mCorners) {
        char one[64];
        std::snprintf(one, sizeof one, " %.2f %.2f %.2f", double(c.x), double(c.y), double(c.z));
        corners += one;
      }
      Say(corners);
    }
  if (const std::string gallery = GalleryText(); !gallery.empty()) Say("state gallery: " + gallery);
  if (XMessageBox* box = XGUI::GetMessageBox(); box != nullptr && box->IsOpen() && box->GetMessage() != nullptr)
    Say("state message: " + std::string(box->GetMessage()->GetCaption().c_str()));
  if (gScene != nullptr) {
    char elements[400];
    std::snprintf(elements, sizeof elements,
                  "triggers %d waiting %d liquids %d detail %d virtual %d ambient %d fires %d bridges %d paths %d "
                  "streets %d decals %d stops %d spawns %d",
                  gScene->mTriggers.GetCount(), gScene->mWaitingPoints.GetCount(), gScene->mLiquids.GetCount(),
                  gScene->mDetailPolygons.GetCount(), gScene->mVirtualObjects.GetCount(),
                  gScene->mAmbientPolygons.GetCount(), gScene->mFireObjects.GetCount(),
                  gScene->mBridgeInstallPoints.GetCount(), gScene->mPaths.GetCount(), gScene->mStreets.GetCount(),
                  gScene->mDecals.GetCount(), gScene->mStoppingPoints.GetCount(), gScene->mSpawnPoints.GetCount());
    Say(std::string("state elements: ") + elements);
    int streets[2] = {0, 0};
    for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n))
      if (n->value != nullptr) ++streets[n->value->GetStreetType() == EStreet::kWaterStreet ? 1 : 0];
    Say("state streets: car " + std::to_string(streets[0]) + " water " + std::to_string(streets[1]));
    std::string paths;
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
      if (n->value != nullptr) paths += (paths.empty() ? "" : "|") + std::string(n->value->GetName().Text());
    Say("state paths: " + (paths.empty() ? std::string("-") : paths));
    std::string names;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value != nullptr && n->value != editor->GetMouseObject())
        names += (names.empty() ? "" : "|") + std::string(n->value->GetWideName().ToNarrow().Text()) + " " +
                 std::to_string(n->value->mBurnStatus);
    Say("state names: " + (names.empty() ? std::string("-") : names));
    std::string decals;
    for (auto* n = gScene->mDecals.First(); n != nullptr; n = gScene->mDecals.Next(n))
      if (Decal* decal = n->value) {
        char one[160];
        std::snprintf(one, sizeof one, "%s %.0fx%.0f %.0f", decal->GetTextureName().ToNarrow().Text(),
                      double(decal->GetWidth()), double(decal->GetHeight()),
                      double(decal->GetRotation() * 180.0f / 3.14159265f));
        decals += (decals.empty() ? "" : "|") + std::string(one);
      }
    Say("state decals: " + (decals.empty() ? std::string("-") : decals));
    PrintMapSettings();
  }
}

// Small differences of rasterisation pass, a wrong picture does not.
void CompareWithReference(const std::vector<uint8_t>& rgb, int w, int h, const std::string& reference) {
  const char* update = std::getenv("KV4_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    if (VisPNGWriter::WriteFile(reference.c_str(), rgb.data(), w, h, 3))
      Say("screenshot: reference written to " + reference);
    else
      Fail("screenshot: the reference " + reference + " could not be written");
    return;
  }
  std::ifstream in(reference, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  VisImage_cl image;
  std::string error;
  if (bytes.empty() || !image.Decode(bytes.data(), bytes.size(), reference.c_str(), error)) {
    Fail("screenshot: no reference " + reference + " " + error);
    return;
  }
  if (image.m_iWidth != w || image.m_iHeight != h) {
    Fail("screenshot: the reference is " + std::to_string(image.m_iWidth) + "x" + std::to_string(image.m_iHeight));
    return;
  }
  long sum = 0;
  int off = 0;
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int(rgb[i * 3 + c]) - int(image.m_Pixels[i * 4 + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    if (worst > 24) ++off;
  }
  const double mean = double(sum) / (double(w) * double(h) * 3.0);
  char text[160];
  std::snprintf(text, sizeof text, "screenshot: mean difference %.3f, %d pixels off", mean, off);
  Say(text);
  if (mean >= 2.0 || off >= int(double(w) * double(h) * 0.01 + 0.5)) Fail("screenshot: the picture differs from " + reference);
}

// The picture is read when the next frame is drawn and not yet shown.
std::string gShotFile, gShotReference;
bool gShotPending = false;
int gShotArea[4] = {0, 0, 0, 0};  // x, y, w, h; w 0: the whole screen

void ReadDrawnFrame() {
  if (!gShotPending) return;
  gShotPending = false;
  const std::string file = gShotFile, reference = gShotReference;
  int w = XGUI::GetScreenWidth(), h = XGUI::GetScreenHeight();
  std::vector<uint8_t> bottomUp(size_t(w) * size_t(h) * 3), rows(bottomUp.size());
  if (w <= 0 || h <= 0 || !Vision::Game.WriteScreenToBuffer(0, 0, w, h, bottomUp.data())) {
    Fail("screenshot: no screen to read (the window backend draws one)");
    return;
  }
  for (int row = 0; row < h; ++row)
    std::copy(&bottomUp[size_t(h - 1 - row) * size_t(w) * 3], &bottomUp[size_t(h - row) * size_t(w) * 3],
              &rows[size_t(row) * size_t(w) * 3]);
  if (gShotArea[2] > 0) {
    const int x0 = gShotArea[0], y0 = gShotArea[1], aw = gShotArea[2], ah = gShotArea[3];
    if (x0 < 0 || y0 < 0 || ah <= 0 || x0 + aw > w || y0 + ah > h) {
      Fail("screenshot: the area lies outside the " + std::to_string(w) + "x" + std::to_string(h) + " screen");
      return;
    }
    std::vector<uint8_t> area(size_t(aw) * size_t(ah) * 3);
    for (int row = 0; row < ah; ++row)
      std::copy(&rows[(size_t(y0 + row) * size_t(w) + size_t(x0)) * 3],
                &rows[(size_t(y0 + row) * size_t(w) + size_t(x0 + aw)) * 3], &area[size_t(row) * size_t(aw) * 3]);
    rows.swap(area);
    w = aw;
    h = ah;
  }
  if (!VisPNGWriter::WriteFile(file.c_str(), rows.data(), w, h, 3)) {
    Fail("screenshot: " + file + " could not be written");
    return;
  }
  Say("screenshot: " + file + " " + std::to_string(w) + "x" + std::to_string(h));
  if (!reference.empty()) CompareWithReference(rows, w, h, reference);
}

void Screenshot(const std::string& file, const std::string& reference, const int* area) {
  gShotFile = file;
  gShotReference = reference;
  for (int k = 0; k < 4; ++k) gShotArea[k] = area != nullptr ? area[k] : 0;
  gShotPending = true;
  gWait = 1;
}

// ---- lines

bool Need(const std::vector<std::string>& words, size_t count, const char* usage) {
  if (words.size() >= count) return true;
  Fail(std::string("usage: ") + usage);
  return false;
}

void RunLine(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  if (w.empty() || w[0][0] == '#') return;
  const std::string verb = w[0];
  struct Mark {
    bool expect;
    ~Mark() { gPreviousWasExpect = expect; }
  } mark{verb == "expect"};
  static const char* const kVerbs[] = {"frames", "key",   "mouse", "wheel",     "aim",        "drag",
                                       "click",  "menu",  "type",  "choose",    "answer",     "file",
                                       "prototype", "state", "hash", "screenshot", "expect", "camera", "controls", "front", "reread", "dragon", "hold", "release", "location", "height", "materials", "gallery"};
  bool driverLine = false;
  for (const char* known : kVerbs) driverLine = driverLine || verb == known;
  // The echo of a console command is the console's own.
  if (driverLine) ConPrintf(">%s", line.c_str());
  if (verb == "frames") {
    gWait = w.size() > 1 ? std::atoi(w[1].c_str()) : 1;
  } else if (verb == "key") {
    if (Need(w, 2, "key NAME")) QueueKeys(w[1]);
  } else if (verb == "hold" || verb == "release") {
    if (!Need(w, 2, "hold|release NAME")) return;
    const int code = ScancodeOf(VirtualKeyOf(w[1]));
    if (code == 0) return Fail("unknown key " + w[1]);
    const bool down = verb == "hold";
    gSteps.push_back([code, down] {
      VisInput_cl::InjectKey(code, down);
      return true;
    });
  } else if (verb == "mouse") {
    float x = 0, y = 0;
    if (!Need(w, 3, "mouse X Y [left|right|middle]")) return;
    if (!ToFloat(w[1], x) || !ToFloat(w[2], y)) return Fail("mouse: no point " + line);
    const bool click = w.size() > 3;
    gSteps.push_back([x, y, click] {
      if (click && !OnOpenView(static_cast<int>(x), static_cast<int>(y))) return false;
      MoveCursorTo(static_cast<int>(x), static_cast<int>(y));
      return true;
    });
    if (w.size() > 3 && w[3] == "double")
      QueueDoubleClick();
    else if (w.size() > 3)
      QueueClick(ButtonOf(w[3]));
  } else if (verb == "wheel") {
    if (!Need(w, 2, "wheel N")) return;
    const int delta = std::atoi(w[1].c_str());
    gSteps.push_back([delta] {
      VisInput_cl::InjectWheel(delta);
      return true;
    });
  } else if (verb == "aim") {
    float x = 0, y = 0, z = 0;
    if (!Need(w, 4, "aim X Y Z [left|right]")) return;
    if (!ToFloat(w[1], x) || !ToFloat(w[2], y) || !ToFloat(w[3], z)) return Fail("aim: no point " + line);
    QueueAim(x, y, z, w.size() > 4);
    if (w.size() > 4) QueueClick(ButtonOf(w[4]));
    if (w.size() <= 4) {
      int sx = 0, sy = 0;
      if (ScreenPointOf(x, y, z, sx, sy)) Say("aim: screen " + std::to_string(sx) + " " + std::to_string(sy));
    }
  } else if (verb == "drag") {
    float v[6] = {};
    if (!Need(w, 7, "drag X1 Y1 Z1 X2 Y2 Z2 [right]")) return;
    for (int i = 0; i < 6; ++i)
      if (!ToFloat(w[size_t(i) + 1], v[i])) return Fail("drag: no points " + line);
    const int button = w.size() > 7 ? ButtonOf(w[7]) : 0;
    QueueAim(v[0], v[1], v[2], true);
    QueueButton(button, true);
    // The way in small steps, as a hand moves.
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      QueueAim(v[0] + (v[3] - v[0]) * t, v[1] + (v[4] - v[1]) * t, v[2] + (v[5] - v[2]) * t, false);
    }
    QueueButton(button, false);
  } else if (verb == "click") {
    if (!Need(w, 2, "click PATH")) return;
    QueueClickOn(SplitPath(w[1]), w.size() > 2 && w[2] == "double");
  } else if (verb == "menu") {
    if (!Need(w, 3, "menu TITLE ITEM...")) return;
    XGUIMenu* layer = XGUIMenu::GetExisting();
    XMenuBar* bar = layer != nullptr ? layer->GetMenuBar() : nullptr;
    const std::string title = w[1];
    QueueMoveOnto(
        [bar, title]() -> XControl* {
          if (bar != nullptr && bar->IsShown())
            for (int i = 0; i < bar->GetChildCount(); ++i)
              if (CaptionIs(bar->GetChild(i), title)) return bar->GetChild(i);
          // Else the menu bar of a shown window (the terrain dialog's).
          for (XControl* control : ShownControls())
            if (auto* own = dynamic_cast<XMenuBar*>(control); own != nullptr && own != bar)
              for (int i = 0; i < own->GetChildCount(); ++i)
                if (CaptionIs(own->GetChild(i), title)) return own->GetChild(i);
          return nullptr;
        },
        "menu title " + title);
    QueueClick(0);
    for (size_t i = 2; i < w.size(); ++i) {
      const std::string item = w[i];
      const bool last = i + 1 == w.size();
      QueueMoveOnto(
          [item]() -> XControl* {
            XDesktop* desktop = XGUI::GetDesktop();
            for (auto* p = desktop != nullptr ? dynamic_cast<XMenuPopup*>(desktop->GetPopup()) : nullptr; p != nullptr;
                 p = p->GetChildPopup()) {
              XMenuPopup* deepest = p;
              while (deepest->GetChildPopup() != nullptr && deepest->GetChildPopup()->IsShown())
                deepest = deepest->GetChildPopup();
              for (int k = 0; k < deepest->GetItemCount(); ++k)
                if (CaptionIs(deepest->GetItem(k), item)) return deepest->GetItem(k);
              break;
            }
            return nullptr;
          },
          "menu item " + item);
      // A submenu opens on its item's hover; a plain item takes the click.
      if (last)
        QueueClick(0);
      else
        gSteps.push_back([] { return true; });
    }
  } else if (verb == "type") {
    if (!Need(w, 2, "type TEXT")) return;
    std::string text = line.substr(line.find("type") + 4);
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    QueueText(text);
  } else if (verb == "choose") {
    if (!Need(w, 3, "choose PATH ITEM [double]")) return;
    std::vector<std::string> path{w[1]};
    const std::string item = w[2];
    const bool twice = w.size() > 3 && w[3] == "double";
    const std::vector<std::string> names = SplitPath(item);
    if (TreeHolding(path, names[0]) != nullptr) {
      QueueChooseInTree(path, names, twice);
      return;
    }
    if (auto* drop = dynamic_cast<XDropList*>(ListHolding(path, item))) {
      QueueChooseInDropList(drop, path[0], item);
      return;
    }
    // A click on the item's row, as a hand chooses.
    QueueMoveOnto(
        [path, item]() -> XControl* {
          auto* list = dynamic_cast<XListBox*>(ListHolding(path, item));
          if (list == nullptr) return nullptr;
          const int id = list->FindItem(item.c_str());
          for (int index = 0; id >= 0 && index < list->GetCount(); ++index)
            if (list->GetIdByIndex(index) == id) {
              // The rows scroll by pixels.
              const XRect client = list->GetClientRect();
              const float scroll =
                  list->GetScrollArea() != nullptr ? float(list->GetScrollArea()->GetVerticalValue()) : 0.0f;
              const float top = client.y + float(index) * list->LinePitch() - scroll;
              if (top < client.y || top + list->LinePitch() > client.y + client.h) {
                // The wheel over the list brings the row into view.
                MoveCursorTo(int(client.x + client.w * 0.5f), int(client.y + client.h * 0.5f));
                VisInput_cl::InjectWheel(top < client.y ? 120 : -120);
                return nullptr;
              }
              gRowY = top + list->LinePitch() * 0.5f;
              return list;
            }
          return nullptr;
        },
        "list " + path[0] + " with a visible item " + item);
    if (twice)
      QueueDoubleClick();
    else
      QueueClick(0);
  } else if (verb == "answer") {
    if (!Need(w, 2, "answer yes|no")) return;
    const bool yes = w[1] == "yes";
    QueueMoveOnto(
        [yes]() -> XControl* {
          XMessageBox* box = XGUI::GetMessageBox();
          if (box == nullptr || !box->IsOpen()) return nullptr;
          return yes ? static_cast<XControl*>(box->GetFirstButton()) : static_cast<XControl*>(box->GetSecondButton());
        },
        "button of the message box");
    QueueClick(0);
  } else if (verb == "file") {
    if (!Need(w, 2, "file NAME")) return;
    const std::string name = w[1];
    QueueMoveOnto(
        []() -> XControl* {
          XFileRequester* requester = XGUI::GetFileRequester();
          return requester != nullptr && requester->IsOpen() ? requester->GetNameLine() : nullptr;
        },
        "name line of the file requester");
    QueueClick(0);
    // The line's text goes as a hand takes it away: End, then a backspace per character.
    gSteps.push_back([] {
      XFileRequester* requester = XGUI::GetFileRequester();
      if (requester == nullptr || !requester->IsOpen()) return false;
      const int length = requester->GetNameLine()->GetCaption().Length();
      std::deque<std::function<bool()>> erase;
      std::swap(erase, gSteps);
      QueueKeys("end");
      for (int i = 0; i < length; ++i) QueueKeys("backspace");
      for (auto& step : erase) gSteps.push_back(step);
      return true;
    });
    QueueText(name);
    QueueMoveOnto(
        []() -> XControl* {
          XFileRequester* requester = XGUI::GetFileRequester();
          return requester != nullptr && requester->IsOpen() ? requester->GetOkButton() : nullptr;
        },
        "Ok of the file requester");
    QueueClick(0);
  } else if (verb == "prototype") {
    if (!Need(w, 2, "prototype FILE")) return;
    if (gEditor == nullptr) return Fail("prototype: no editor runs");
    if (w[1] == "none") {
      gEditor->SetMousePrototype(nullptr);
      return;
    }
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLString(w[1].c_str()).ToWide()) : nullptr;
    if (prototype == nullptr) return Fail("no prototype " + w[1]);
    gEditor->SetMousePrototype(prototype);
  } else if (verb == "location") {
    // The scene's camera set to the named location, as the script call does.
    if (!Need(w, 2, "location NAME")) return;
    const std::string name = line.substr(line.find("location") + 8 + 1);
    const bool found = gScene != nullptr && gScene->SetCameraToLocation(BLString(name.c_str()));
    Say("location " + name + (found ? ": found" : ": not found"));
  } else if (verb == "camera") {
    float v[6] = {0, 0, 0, 0, 50, 0};
    if (!Need(w, 4, "camera X Y Z [YAW PITCH ROLL]")) return;
    for (size_t i = 1; i < w.size() && i <= 6; ++i)
      if (!ToFloat(w[i], v[i - 1])) return Fail("camera: no numbers " + line);
    VCamera* camera = gScene != nullptr ? gScene->GetCamera() : nullptr;
    if (camera == nullptr) return Fail("camera: the scene has no camera");
    camera->SetOrientation(v[3], v[4], v[5]);
    camera->SetPosition(v[0], v[1], v[2]);
  } else if (verb == "dragon") {
    // A press, a way in five steps and a release, the points relative to the control's corner.
    float v[4] = {};
    if (!Need(w, 6, "dragon PATH X1 Y1 X2 Y2 [right]")) return;
    for (int i = 0; i < 4; ++i)
      if (!ToFloat(w[size_t(i) + 2], v[i])) return Fail("dragon: no points " + line);
    const int button = w.size() > 6 ? ButtonOf(w[6]) : 0;
    const std::vector<std::string> path = SplitPath(w[1]);
    for (int i = 0; i <= 5; ++i) {
      const float t = float(i) / 5.0f;
      const float x = v[0] + (v[2] - v[0]) * t, y = v[1] + (v[3] - v[1]) * t;
      QueueMoveOnto(
          [path, x, y]() -> XControl* {
            XControl* control = FindShown(path);
            if (control == nullptr) return nullptr;
            gRowX = control->GetRect().x + x;
            gRowY = control->GetRect().y + y;
            return control;
          },
          Joined(path));
      if (i == 0) QueueButton(button, true);
    }
    QueueButton(button, false);
  } else if (verb == "front") {
    // A click on a bare, uncovered point of the window brings it to the front, as a hand does.
    if (!Need(w, 2, "front WINDOW")) return;
    const std::string name = w[1];
    QueueMoveOnto(
        [name]() -> XControl* {
          XControl* window = FindShown({name});
          XDesktop* desktop = XGUI::GetDesktop();
          if (window == nullptr || desktop == nullptr) return nullptr;
          const XRect r = window->GetRect();
          for (float y = r.y + 2.0f; y < r.y + r.h; y += 4.0f)
            for (float x = r.x + 2.0f; x < r.x + r.w; x += 4.0f)
              if (desktop->HitTest(x, y) == window) {
                gRowX = x;
                gRowY = y;
                return window;
              }
          return nullptr;
        },
        "bare point of the window " + name);
    QueueClick(0);
  } else if (verb == "reread") {
    // The prototype read anew from its file (as the next start reads it) and saved again.
    if (!Need(w, 2, "reread FILE")) return;
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    Prototype* known = prototypes != nullptr ? prototypes->GetPrototype(BLString(w[1].c_str()).ToWide()) : nullptr;
    if (known == nullptr) return Fail("reread: no prototype " + w[1]);
    // The class of its kind, as the manager makes it.
    std::unique_ptr<Prototype> made(prototypes->CreatePrototype(known->mCategory, known->mFolder, known->GetFileName()));
    if (made == nullptr) return Fail("reread: " + w[1] + " could not be made");
    Prototype& fresh = *made;
    char flags[16];
    std::snprintf(flags, sizeof flags, "%08X", static_cast<unsigned>(fresh.mFlags));
    std::string text = "reread: placement " + std::to_string(fresh.mPlacement) + " flags " + flags + " commands ";
    std::string commands;
    for (auto* n = fresh.mCommands.GetHead(); n != nullptr; n = n->next)
      commands += (commands.empty() ? "" : "|") + std::string(n->value.Text());
    text += (commands.empty() ? "-" : commands) + " children ";
    std::string children;
    for (int i = 0; i < fresh.mChildren.GetCount(); ++i) {
      const PrototypeChild* child = fresh.mChildren[i];
      char one[200];
      std::snprintf(one, sizeof one, "%s %.1f %.1f %.1f", child->mName.ToNarrow().Text(), double(child->mPosition.x),
                    double(child->mPosition.y), double(child->mPosition.z));
      children += (children.empty() ? "" : "|") + std::string(one);
    }
    std::string fires;
    for (int i = 0; i < fresh.mFireChildren.GetCount(); ++i) {
      const PrototypeFireChild* fire = fresh.mFireChildren[i];
      char soot[160];
      std::snprintf(soot, sizeof soot, " centre %.0f %.0f %.0f target %.0f %.0f %.0f radius %.0f",
                    double(fire->mSootCentre.x), double(fire->mSootCentre.y), double(fire->mSootCentre.z),
                    double(fire->mSootTarget.x), double(fire->mSootTarget.y), double(fire->mSootTarget.z),
                    double(fire->mSootRayRadius));
      fires += (fires.empty() ? "" : "|") + std::to_string(fire->mSootWidth) + "x" + std::to_string(fire->mSootHeight) +
               " records " + std::to_string(fire->mSootData.size()) + soot;
    }
    if (const auto* house = dynamic_cast<const PrototypeOpenHouse*>(&fresh)) {
      std::string doors;
      for (int i = 0; i < house->mDoors.GetCount(); ++i)
        if (const auto* door = dynamic_cast<const EPrototypeDoor*>(house->mDoors[i])) {
          char one[80];
          std::snprintf(one, sizeof one, "angle %.0f action %d", double(door->mOpenAngle), door->mActionType);
          doors += (doors.empty() ? "" : "|") + std::string(one);
        }
      char pad[120];
      std::snprintf(pad, sizeof pad, " jumppad %d %.0f %.0f %.0f", house->mJumppadUsed ? 1 : 0,
                    double(house->mJumppadPosition.x), double(house->mJumppadPosition.y),
                    double(house->mJumppadPosition.z));
      text = "reread: doors " + std::to_string(house->mDoors.GetCount()) + " " + (doors.empty() ? "-" : doors) + pad +
             " " + text.substr(8);
    }
    if (const auto* vehicle = dynamic_cast<const PrototypeVehicle*>(&fresh))
      text = "reread: wheels " + std::to_string(vehicle->mWheels.GetCount()) + " " + text.substr(8);
    std::string bridge;
    if (const OrientedBox* box = fresh.mContainerVolume) {
      char one[160];
      std::snprintf(one, sizeof one, " bridge centre %.1f %.1f %.1f extents %.1f %.1f %.1f", double(box->mCentre.x),
                    double(box->mCentre.y), double(box->mCentre.z), double(box->mExtents.x), double(box->mExtents.y),
                    double(box->mExtents.z));
      bridge = one;
    }
    Say(text + (children.empty() ? "-" : children) + " fires " + (fires.empty() ? "-" : fires) + bridge);
    // The physics description: per geom its box size and its rotation.
    if (PHPrototypeObject* physics = fresh.mPhysicsTemplate) {
      std::string geoms;
      int count = 0;
      for (int b = 0; b < physics->GetNumBodies(); ++b)
        for (int g = 0; physics->GetBody(b) != nullptr && g < physics->GetBody(b)->GetNumGeoms(); ++g) {
          const PHGeom* geom = physics->GetBody(b)->GetGeom(g);
          if (geom == nullptr) continue;
          ++count;
          char one[400];
          int used = 0;
          if (const auto* box = dynamic_cast<const PHBoxGeom*>(geom)) {
            float sx = 0, sy = 0, sz = 0;
            box->GetSize(sx, sy, sz);
            used = std::snprintf(one, sizeof one, "box %.2f %.2f %.2f", double(sx), double(sy), double(sz));
          } else {
            used = std::snprintf(one, sizeof one, "geom");
          }
          for (int k = 0; k < 9 && used > 0 && size_t(used) < sizeof one; ++k)
            used += std::snprintf(one + used, sizeof one - size_t(used), " %.5f", double(geom->GetLocalRotation().m[k]));
          geoms += (geoms.empty() ? "" : "|") + std::string(one);
        }
      Say("reread geoms " + std::to_string(count) + ": " + geoms);
    }
    if (!fresh.SaveXML()) Fail("reread: " + w[1] + " could not be saved");
  } else if (verb == "controls") {
    if (!Need(w, 2, "controls PATH")) return;
    std::vector<XControl*> inside;
    Collect(FindShown({w[1]}), inside);
    for (XControl* control : inside) {
      Say("control \"" + std::string(control->GetCaption().c_str()) + "\" " + typeid(*control).name());
      if (auto* list = dynamic_cast<XListBox*>(control))
        for (int i = 0; i < list->GetCount(); ++i)
          Say("  item \"" + std::string(list->GetItemTextByIndex(i)) + "\"");
    }
  } else if (verb == "height") {
    float x = 0, y = 0;
    if (!Need(w, 3, "height X Y")) return;
    if (!ToFloat(w[1], x) || !ToFloat(w[2], y)) return Fail("height: no point " + line);
    PrintHeight(x, y);
  } else if (verb == "gallery") {
    // One line a frame.
    int count = 0;
    if (w.size() > 1) count = std::atoi(w[1].c_str());
    if (count < 1 || count > 1000) return Fail("usage: gallery FRAMES");
    if (GalleryText().empty()) return Fail("gallery: no page shows");
    Say("gallery: " + GalleryText());
    for (int i = 1; i < count; ++i)
      gSteps.push_back([] {
        const std::string gallery = GalleryText();
        if (gallery.empty()) {
          Fail("gallery: no page shows");
          return false;
        }
        Say("gallery: " + gallery);
        return true;
      });
  } else if (verb == "materials") {
    // The scene's materials read again from the modification's file.
    if (gScene == nullptr) return Fail("materials: no scene");
    gScene->ReadMaterials();
    Say("materials: read");
  } else if (verb == "state") {
    PrintState();
  } else if (verb == "hash") {
    if (!Need(w, 2, "hash map|heightmap|file NAME")) return;
    if (w[1] == "map")
      HashMap();
    else if (w[1] == "heightmap" && w.size() == 6) {
      float rect[4];
      for (int k = 0; k < 4; ++k)
        if (!ToFloat(w[size_t(k) + 2], rect[k])) return Fail("hash heightmap X0 Y0 X1 Y1: not a number " + w[size_t(k) + 2]);
      HashHeightmap(rect);
    } else if (w[1] == "heightmap")
      HashHeightmap(nullptr);
    else if (w[1] == "file" && w.size() > 2)
      HashFile(w[2]);
    else
      Fail("usage: hash map|heightmap|file NAME");
  } else if (verb == "screenshot") {
    if (!Need(w, 2, "screenshot FILE [REFERENCE [X Y W H]]")) return;
    int area[4] = {0, 0, 0, 0};
    if (w.size() == 7) {
      for (int k = 0; k < 4; ++k) area[k] = std::atoi(w[size_t(k) + 3].c_str());
      if (area[2] <= 0 || area[3] <= 0) return Fail("screenshot: an empty area " + line);
    } else if (w.size() > 3) {
      return Fail("usage: screenshot FILE [REFERENCE [X Y W H]]");
    }
    Screenshot(w[1], w.size() > 2 ? w[2] : std::string(), w.size() == 7 ? area : nullptr);
  } else if (verb == "expect") {
    if (!Need(w, 2, "expect TEXT")) return;
    std::string wanted = line.substr(line.find("expect") + 6);
    while (!wanted.empty() && wanted.front() == ' ') wanted.erase(wanted.begin());
    if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"') wanted = wanted.substr(1, wanted.size() - 2);
    // Expects in a row look at the same lines: those printed since the previous row.
    if (!gPreviousWasExpect) {
      gGroupFrom = gExpectFrom;
      gExpectFrom = gConsole->mLines.size();
    }
    bool found = false;
    const size_t end = gExpectFrom;
    for (size_t i = gGroupFrom; i < end && !found; ++i)
      found = gConsole->mLines[i].find(wanted) != std::string::npos &&
              gConsole->mLines[i].rfind(">expect", 0) != 0;
    if (!found) Fail("expected a line with \"" + wanted + "\"");
  } else if (TerminalConsole* terminal = ProgramTerminal()) {
    terminal->Submit(BLString(line.c_str()));
  }
}

// Once per frame: a queued step, a wait, or the next lines up to one that needs frames.
int DriverFrame() {
  while (!gSteps.empty()) {
    std::function<bool()> step = gSteps.front();
    gSteps.pop_front();
    if (!step()) {
      gSteps.clear();
      break;
    }
    return 0;
  }
  if (gWait > 0) {
    --gWait;
    return 0;
  }
  std::string line;
  while (gSteps.empty() && gWait == 0) {
    if (gInputEnded || !std::getline(std::cin, line)) {
      if (!gInputEnded) ConPrintf("!eddriver: the input ended; quitting");
      gInputEnded = true;
      if (TerminalConsole* terminal = ProgramTerminal()) terminal->Submit(BLString("quit"));
      return 0;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    RunLine(line);
    if (line.rfind("quit", 0) == 0) return 0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramHooks hooks;
  hooks.frame = DriverFrame;
  hooks.createConsole = CreateDriverConsole;
  hooks.frameDrawn = ReadDrawnFrame;
  const int code = RunProgram(argc, argv, hooks);
  if (gFailures > 0) {
    std::printf("eddriver: %d lines failed\n", gFailures);
    return 1;
  }
  return code;
}
