/*
 * Runs an in-program dialog editor: palette buttons create real controls, and each one sits on a
 * canvas or in a group inside a selection frame that is used to move and size it. User actions
 * arrive in OnEvent, which passes them to creation, selection, grouping, deletion or the file
 * requester. The map of items owns each frame and control pair, while containers hold only the
 * frames, so walking up the nesting has to go through the map. The current selection and the
 * current container are shared state: the first fills the property boxes, the second receives the
 * next new control. Deletion must detach a group's frames before the group goes, since they belong
 * to other items.
 */
#include "tools/dlgedit.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "baselib/console/console.h"
#include "input/inputmanager.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xdesktop.h"
#include "tools/xdialogtags.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xgroup.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xscrollbar.h"
#include "tools/xselectionframe.h"
#include "tools/xstatebox.h"
#include "tools/xtogglebutton.h"
#include "tools/xtreeview.h"
#include "tools/xwindow.h"

namespace {

// The menu item's caption names what the next click does, so it has to change wherever the main
// window is shown or hidden: in the click on the item and in the window's close event.
constexpr const char* kDlgEditShowCaption = "Show &Dialog Editor";
constexpr const char* kDlgEditHideCaption = "Hide &Dialog Editor";
constexpr int kDlgEditLeftControl = 0xA2, kDlgEditRightControl = 0xA3;
// The largest coordinate the editor takes from a box (as the dialog loader).
constexpr int kDlgEditMaxCoordinate = 16384;

XLabel* AddLabel(XWindow* window, float x, float y, float w, float h, const char* caption) {
  auto* label = new (std::nothrow) XLabel(XRect(x, y, w, h), caption, 0);
  if (label != nullptr && window != nullptr) window->AddChild(label);
  return label;
}

// Hands the control back so that creating and attaching fit in one expression. A failed nothrow
// allocation passes through as null, which is why later uses of the stored pointers test them.
template <class T>
T* AddTo(XWindow* window, T* control) {
  if (control != nullptr && window != nullptr) window->AddChild(control);
  return control;
}

// The number a geometry box means; false for a text that is no whole number within range (a
// text without digits means 0).
bool BoxNumber(const XEditBox* box, int* value) {
  if (box == nullptr) return false;
  // The text is copied into a local because strtod's start and end pointers must stay valid until
  // they are compared below.
  const BLString text = box->GetCaption();
  const char* start = text.Text();
  char* end = nullptr;
  // Only the leading number counts: "12abc" gives 12, and "12.7" is cut to 12 by the cast further
  // down.
  const double number = std::strtod(start, &end);
  if (end == start) {
    *value = 0;
    return true;
  }
  // Tested before the cast, because converting a double outside the range of int is undefined.
  // "20000", "inf" and "nan" are refused here and leave *value untouched; -16384 and 16384 still
  // pass.
  if (!std::isfinite(number) || std::fabs(number) > kDlgEditMaxCoordinate) return false;
  *value = static_cast<int>(number);
  return true;
}

// Without an input manager the key counts as not held, so Select then never moves an item.
bool ControlHeld() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && (input->IsKeyDown(kDlgEditLeftControl) || input->IsKeyDown(kDlgEditRightControl));
}

}  // namespace

// The row number ties this table to mPaletteButtons and CreateFromPalette, and BuildWindows
// switches off the Menubar button by its index 9, so a row inserted above it must change that
// index too. The name is a format for the running counter; a null one lets the item take its
// control's own caption as its name. The two numbers are the starting width and height.
const DlgEdit::PaletteEntry DlgEdit::kPalette[kPaletteCount] = {
    {"Button", XTAG_BUTTON, "Button%i", 70, 25},
    {"ToggleButton", XTAG_TOGGLEBUTTON, "ToggleButton%i", 70, 25},
    {"Checkbox", XTAG_CHECKBOX, "Checkbox%i", 70, 25},
    {"Editbox", XTAG_EDITBOX, "Editbox%i", 70, 20},
    {"Label", XTAG_LABEL, "Label%i", 100, 20},
    {"Listbox", XTAG_LISTBOX, "Listbox%i", 100, 100},
    {"Radiobutton", XTAG_RADIOBUTTON, "Radiobutton%i", 70, 25},
    {"RadioGroup", XTAG_RADIOGROUP, "Radiogroup%i", 100, 100},
    {"Scrollbar", XTAG_SCROLLBAR, "Scrollbar%i", 100, 100},
    {"Menubar", XTAG_MENUBAR, "Menubar%i", 0, 0},
    {"ColumnList", XTAG_COLUMNLIST, nullptr, 100, 100},
    {"DropList", XTAG_DROPLIST, nullptr, 100, 100},
    {"TreeView", XTAG_TREEVIEW, nullptr, 100, 100},
    {"Statebox", XTAG_STATEBOX, "Statebox%i", 70, 25},
    {"Group", XTAG_GROUP, "Group%i", 100, 100},
};

// The windows are built first, then the main one is hidden to agree with the "Show" caption.
// Without a tools menu no item is made to open the editor. Starting with the canvas as container
// gives the first created control somewhere to go.
DlgEdit::DlgEdit() {
  BuildWindows();
  if (XGUIMenu* menu = XGUIMenu::GetExisting())
    if (XMenuPopup* tools = menu->GetToolsMenu()) {
      mItem = tools->AddItem(kDlgEditShowCaption);
      if (mItem != nullptr) mItem->SetListener(this);
    }
  if (mMain != nullptr) mMain->Show(false);
  mContainer = mCanvas;
}

// If the main window cannot be allocated nothing else is built. BuildProperties relies on this, as
// it reads mMain without a test.
void DlgEdit::BuildWindows() {
  const int mainFlags = XWindow::kTitle | XWindow::kMovable | XWindow::kResizable | XWindow::kCloseButton;
  mMain = new (std::nothrow) XWindow(XRect(5.0f, 20.0f, 600.0f, 400.0f), "DlgEdit", mainFlags);
  if (mMain == nullptr) return;
  mMain->SetColor(0xa0203040u);
  mMain->SetListener(this);
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddChild(mMain);
  mPaletteWindow = AddTo(mMain, new (std::nothrow) XWindow(XRect(0.0f, 21.0f, 95.0f, 385.0f), "Controls", 0));
  mCanvas = AddTo(mMain, new (std::nothrow) XWindow(XRect(100.0f, 21.0f, 320.0f, 240.0f), "Dialog",
                                                    XWindow::kTitle | XWindow::kMovable | XWindow::kResizable));
  for (int row = 0; row < kPaletteCount; ++row) {
    // Rows are 25 apart: the last one, 14, starts at 355 and ends at 375, inside the 385 high
    // palette window. Further rows need a taller window.
    const XRect rect(5.0f, 5.0f + 25.0f * static_cast<float>(row), 80.0f, 20.0f);
    mPaletteButtons[row] = AddTo(mPaletteWindow, new (std::nothrow) XButton(rect, kPalette[row].caption));
  }
  // Row 9 is the Menubar entry, which CreateFromPalette refuses as well.
  if (mPaletteButtons[9] != nullptr) mPaletteButtons[9]->Activate(false);
  BuildProperties();
  mMenuBar = new (std::nothrow) XMenuBar();
  if (mMenuBar != nullptr) {
    mEditMenu = mMenuBar->AddMenu(new (std::nothrow) XMenuPopup("&Edit"));
    mMain->SetMenuBar(mMenuBar);
  }
  if (mEditMenu != nullptr) {
    mClearItem = mEditMenu->AddItem("&Clear");
    mEditMenu->AddItem("-");
    mLoadItem = mEditMenu->AddItem("&Load");
    mSaveItem = mEditMenu->AddItem("&Save");
    // The listener is set on the menu, and OnEvent tells Clear, Load and Save apart by comparing
    // the sender with the stored items.
    mEditMenu->SetListener(this);
  }
}

// The strip takes the bottom 84 units of the client area. The resize branch of OnEvent repeats
// this rectangle, so a new height must be changed in both places.
void DlgEdit::BuildProperties() {
  const XRect client = mMain->GetClientRect();
  mProperties =
      AddTo(mMain, new (std::nothrow) XWindow(XRect(0.0f, client.h - 84.0f, client.w, 84.0f), "Properties", 0));
  XWindow* p = mProperties;
  if (p == nullptr) return;
  AddLabel(p, 5, 7, 50, 20, "Name:");
  mNameBox = AddTo(p, new (std::nothrow) XEditBox(XRect(60, 5, 300, 20), ""));
  AddLabel(p, 5, 32, 50, 20, "Caption:");
  mCaptionBox = AddTo(p, new (std::nothrow) XEditBox(XRect(60, 30, 300, 20), ""));
  if (mCaptionBox != nullptr) mCaptionBox->SetFreeInput(true);
  mActiveBox = AddTo(p, new (std::nothrow) XCheckBox(XRect(5, 57, 50, 20), "Active"));
  // The order X, Y, W, H is fixed by index: RefreshProperties writes the boxes by it and the
  // switch in OnEvent reads them by it. For W, i = 2, the label stands at 160 and the box at 175.
  const char* const names[4] = {"X:", "Y:", "W:", "H:"};
  for (int i = 0; i < 4; ++i) {
    const float x = 60.0f + 50.0f * static_cast<float>(i);
    AddLabel(p, x, 57, 20, 20, names[i]);
    mGeometry[i] = AddTo(p, new (std::nothrow) XEditBox(XRect(x + 15.0f, 57, 30, 16), ""));
  }
  mCapture = AddTo(p, new (std::nothrow) XButton(XRect(360, 56, 90, 22), "Capture2grp"));
  mAssign = AddTo(p, new (std::nothrow) XButton(XRect(400, 5, 50, 20), "Assign"));
  mDeleteButton = AddTo(p, new (std::nothrow) XButton(XRect(400, 30, 50, 20), "Delete"));
  mItemList = AddTo(p, new (std::nothrow) XListBox(XRect(460, 3, 120, 75), XListBox::kVerticalBar));
  // These stay off until ShowSelection has an item to show in them.
  if (mNameBox != nullptr) mNameBox->Activate(false);
  if (mCaptionBox != nullptr) mCaptionBox->Activate(false);
  if (mActiveBox != nullptr) mActiveBox->Activate(false);
}

// Clear has to run while the canvas and the item list still exist. It also takes the items' frames
// away first, which deleting the main window would otherwise reach through the canvas.
DlgEdit::~DlgEdit() {
  Clear();
  delete mItem;
  mItem = nullptr;
  delete mMain;  // with every window and control in it
  mMain = nullptr;
}

// A copy of the pointers only: the editor keeps ownership, and a pointer is dead once its item is
// deleted or the editor cleared.
std::vector<DlgEditItem*> DlgEdit::GetItems() const {
  std::vector<DlgEditItem*> items;
  for (const auto& entry : mItems) items.push_back(entry.second);
  return items;
}

// A null name is looked up as the empty name.
DlgEditItem* DlgEdit::FindItem(const char* name) const {
  auto it = mItems.find(BLString(name != nullptr ? name : ""));
  return it != mItems.end() ? it->second : nullptr;
}

// The handle is what AddItem stores as the list row's data, so this leads from a picked row back
// to its item.
DlgEditItem* DlgEdit::ItemOfHandle(int handle) const {
  for (const auto& entry : mItems)
    if (entry.second->handle == handle) return entry.second;
  return nullptr;
}

// Matches frames only; passing the framed control itself finds nothing.
DlgEditItem* DlgEdit::ItemOfFrame(const XControl* frame) const {
  if (frame == nullptr) return nullptr;
  for (const auto& entry : mItems)
    if (entry.second->frame == frame) return entry.second;
  return nullptr;
}

// The X and Y boxes count from this rectangle's corner. With the parent's client area at x 105 and
// the control at 110, the box shows 5. A frame without a parent is measured from the canvas, and
// without a canvas from an empty rectangle.
XRect DlgEdit::ReferenceClient(const DlgEditItem& item) const {
  XControl* parent = item.frame != nullptr ? item.frame->GetParent() : nullptr;
  if (parent == nullptr) parent = mCanvas;
  return parent != nullptr ? parent->GetClientRect() : XRect();
}

// Takes ownership of the control even on failure: if the item or the frame cannot be allocated,
// the control is deleted too and the caller must not touch it again.
DlgEditItem* DlgEdit::AddItem(int tag, XContainer* container, XControl* control, const char* name) {
  if (control == nullptr) return nullptr;
  auto* item = new (std::nothrow) DlgEditItem();
  auto* frame = new (std::nothrow) XSelectionFrame(control->GetRect());
  if (item == nullptr || frame == nullptr) {
    delete item;
    delete frame;
    delete control;
    return nullptr;
  }
  item->handle = mNextHandle++;
  item->control = control;
  item->frame = frame;
  frame->SetListener(this);
  frame->SetTarget(control);
  control->SetListener(this);
  item->tag = tag;
  item->written = 0;
  item->name = name != nullptr ? BLString(name) : control->GetCaption();
  // The frame is what enters the container. The control is reached only through the frame's target
  // and the item, which is why Contains needs the item map to climb out of a group.
  if (container != nullptr) container->AddChild(frame);
  // Entered before the focus call below, since ItemOfFrame finds only items in the map and an
  // activation of the frame has to be resolved through it.
  mItems.emplace(item->name, item);
  item->active = 1;
  if (mItemList != nullptr) {
    item->row = mItemList->AddItem(XDialogTagName(tag), item->handle);
    mItemList->Select(item->row, 0);
  }
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->SetFocus(frame);
  mSelection = item;
  RefreshProperties();
  ShowSelection(item);
  // A new group becomes the container, so the next palette click fills it; after another kind of
  // control the next one lands beside it.
  mContainer = tag == XTAG_GROUP ? static_cast<XGroup*>(control) : container;
  return item;
}

// Needs an item with a control; only the boxes are tested for null.
void DlgEdit::ShowSelection(DlgEditItem* item) {
  if (mNameBox != nullptr) {
    mNameBox->SetCaption(item->name.Text());
    mNameBox->Activate(true);
  }
  if (mCaptionBox != nullptr) {
    BLString caption = item->control->GetCaption();
    // A hotkey is appended in parentheses: caption "Save" with hotkey text "S" shows as "Save(S)".
    // Assign turns such parentheses into square brackets before setting the caption.
    if (!item->control->GetHotkeyText().IsEmpty()) caption += BLString("(") + item->control->GetHotkeyText() + ")";
    mCaptionBox->SetCaption(caption.Text());
    mCaptionBox->Activate(true);
  }
  if (mActiveBox != nullptr) {
    mActiveBox->Activate(true);
    mActiveBox->SetChecked(item->active != 0);
  }
}

// True when the container is the control itself or lies inside it at any depth. For group B framed
// in group A, the walk goes from B's control to B's item, to B's frame, and then to its parent,
// A's control. From the canvas it climbs through the main window until no parent and no owning
// item is left, and answers false.
bool DlgEdit::Contains(const XControl* control, const XContainer* container) const {
  for (const XControl* c = container; c != nullptr;) {
    if (c == control) return true;
    // Up through the frames: a frame's parent is a group control, which no parent holds; the
    // item whose control it is has the frame to go on with.
    const XContainer* parent = c->GetParent();
    if (parent != nullptr) {
      c = parent;
      continue;
    }
    const DlgEditItem* owner = nullptr;
    for (const auto& entry : mItems)
      if (entry.second->control == c) owner = entry.second;
    c = owner != nullptr ? owner->frame : nullptr;
  }
  return false;
}

// Both refusals come before any change, so false means the frame is still where it was.
bool DlgEdit::MoveFrameInto(DlgEditItem& item, XContainer* container, bool keepScreenPosition) {
  XSelectionFrame* frame = item.frame;
  if (frame == nullptr || container == nullptr) return false;
  if (Contains(item.control, container)) {
    ConPrintf("?DlgEdit: \"%s\" cannot go into a group inside itself", item.name.Text());
    return false;
  }
  XContainer* old = frame->GetParent();
  // Position and old origin are read before the frame is detached, as both are needed once it has
  // its new parent.
  const XRect before = frame->GetBounds();
  const XRect oldOrigin = old != nullptr ? old->GetBounds() : XRect();
  if (old != nullptr) old->RemoveChild(frame);
  container->AddChild(frame);
  // With a frame at x 130, an old container at 100 and a new one at 200, keeping the screen
  // position leaves it at 130; otherwise it keeps its offset of 30 and goes to 230.
  if (keepScreenPosition) {
    frame->MoveTo(before.x, before.y);
  } else {
    const XRect newOrigin = container->GetBounds();
    frame->MoveTo(newOrigin.x + (before.x - oldOrigin.x), newOrigin.y + (before.y - oldOrigin.y));
  }
  return true;
}

void DlgEdit::Select(DlgEditItem* item) {
  if (item == nullptr || item->frame == nullptr) return;
  // With Ctrl held, selecting also moves the item into the current container, which is still the
  // one left by the previous selection because mContainer changes only at the end. Selecting a
  // group and then Ctrl-selecting a button puts the button into the group. This applies to picks
  // from the item list too.
  if (ControlHeld() && mContainer != nullptr && mContainer != item->control) {
    if (MoveFrameInto(*item, mContainer, false)) {
      const XRect r = item->frame->GetBounds();
      ConPrintf("%.f %.f\n", static_cast<double>(r.x), static_cast<double>(r.y));
    }
  }
  if (mItemList != nullptr) mItemList->Select(item->row, 0);
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->SetFocus(item->frame);
  mSelection = item;
  RefreshProperties();
  ShowSelection(item);
  if (item->tag == XTAG_GROUP)
    mContainer = static_cast<XGroup*>(item->control);
  else
    mContainer = item->frame->GetParent();
}

void DlgEdit::SetBoxNumber(XEditBox* box, int value) {
  if (box == nullptr) return;
  int shown = 0;
  // A box that already means the value is left alone, so a refresh does not rewrite text being
  // typed, such as "007" for 7. An empty box also reads as 0, hence the extra test that lets a
  // real 0 be written.
  if (BoxNumber(box, &shown) && shown == value && !box->GetCaption().IsEmpty()) return;
  box->SetCaption(BLString::Printf("%d", value).Text());
}

// With nothing selected the geometry boxes are blanked; with a selection but no container they
// keep their text. Width and height are the control's own, without the frame's margin.
void DlgEdit::RefreshProperties() {
  if (mSelection == nullptr || mSelection->control == nullptr || mContainer == nullptr) {
    if (mSelection == nullptr)
      for (XEditBox* box : mGeometry)
        if (box != nullptr) box->SetCaption("");
    return;
  }
  const XRect ref = ReferenceClient(*mSelection);
  const XRect r = mSelection->control->GetRect();
  // Each coordinate is cut to an int before subtracting: 110.6 against 105.4 gives 110 - 105 = 5.
  SetBoxNumber(mGeometry[0], static_cast<int>(r.x) - static_cast<int>(ref.x));
  SetBoxNumber(mGeometry[1], static_cast<int>(r.y) - static_cast<int>(ref.y));
  SetBoxNumber(mGeometry[2], static_cast<int>(r.w));
  SetBoxNumber(mGeometry[3], static_cast<int>(r.h));
}

DlgEditItem* DlgEdit::CreateFromPalette(int row) {
  if (row < 0 || row >= kPaletteCount) return nullptr;
  const PaletteEntry& entry = kPalette[row];
  if (entry.tag == XTAG_MENUBAR) return nullptr;
  BLString name("");
  // One counter serves all kinds, so a first button and then a label become Button1 and Label2.
  // Kinds without a name format do not use up a number.
  if (entry.name != nullptr) name = BLString::Printf(entry.name, ++mCounter);
  const XRect rect(5.0f, 5.0f, entry.w, entry.h);
  XControl* control = nullptr;
  switch (entry.tag) {
    case XTAG_BUTTON: control = new (std::nothrow) XButton(rect, name.Text()); break;
    case XTAG_TOGGLEBUTTON: control = new (std::nothrow) XToggleButton(rect, name.Text()); break;
    case XTAG_CHECKBOX: control = new (std::nothrow) XCheckBox(rect, name.Text()); break;
    case XTAG_EDITBOX: control = new (std::nothrow) XEditBox(rect, name.Text()); break;
    case XTAG_LABEL: control = new (std::nothrow) XLabel(rect, name.Text(), 0); break;
    case XTAG_LISTBOX: control = new (std::nothrow) XListBox(rect, -1); break;
    case XTAG_RADIOBUTTON: control = new (std::nothrow) XRadioButton(rect, name.Text()); break;
    case XTAG_RADIOGROUP: control = new (std::nothrow) XRadioGroup(rect, name.Text()); break;
    case XTAG_SCROLLBAR: control = new (std::nothrow) XScrollBar(rect, 1); break;
    case XTAG_COLUMNLIST: control = new (std::nothrow) XColumnList(rect, 2, 14.0f); break;
    case XTAG_DROPLIST: control = new (std::nothrow) XDropList(rect, "Option"); break;
    case XTAG_TREEVIEW: control = new (std::nothrow) XTreeView(rect); break;
    case XTAG_STATEBOX: control = new (std::nothrow) XStateBox(rect, name.Text()); break;
    case XTAG_GROUP: control = new (std::nothrow) XGroup(rect, name.Text()); break;
    default: return nullptr;
  }
  if (control == nullptr) return nullptr;
  // These two constructors receive no caption, so the generated name is set afterwards.
  if (entry.tag == XTAG_LISTBOX || entry.tag == XTAG_SCROLLBAR) control->SetCaption(name.Text());
  return AddItem(entry.tag, mContainer, control, entry.name != nullptr ? name.Text() : nullptr);
}

// The map, the list row, the selection and the container let go of the item before its memory is
// freed, so none of them keeps a pointer to it. The map is searched by pointer because the name
// alone does not identify the item.
void DlgEdit::DestroyItem(DlgEditItem* item) {
  if (item == nullptr) return;
  for (auto it = mItems.begin(); it != mItems.end(); ++it)
    if (it->second == item) {
      mItems.erase(it);
      break;
    }
  if (mItemList != nullptr && item->row >= 0) mItemList->DeleteItem(item->row);
  if (mSelection == item) mSelection = nullptr;
  if (mContainer == item->control) mContainer = mCanvas;
  // A group gives up what is left in it: those frames are their own items'.
  if (item->tag == XTAG_GROUP)
    if (auto* group = dynamic_cast<XContainer*>(item->control))
      for (int i = 0; i < group->GetChildCount(); ++i)
        if (XControl* child = group->GetChild(i)) group->RemoveChild(child);
  // The frame goes first, while the control it targets still exists.
  delete item->frame;
  delete item->control;
  delete item;
}

void DlgEdit::Delete() {
  DlgEditItem* selection = mSelection;
  if (selection == nullptr) return;
  if (selection->tag == XTAG_GROUP) {
    auto* group = static_cast<XContainer*>(selection->control);
    if (mContainer == group) mContainer = mCanvas;
    // Every item inside the group, in groups within it too (a group gives up its frames before it
    // goes, so the order does not matter).
    std::vector<DlgEditItem*> inside;
    // Collected before anything is destroyed: DestroyItem erases from the map being walked, and
    // Contains needs the intermediate groups still present to recognise deeper items.
    for (const auto& entry : mItems)
      if (entry.second != selection && entry.second->frame != nullptr && entry.second->frame->GetParent() != nullptr &&
          Contains(group, entry.second->frame->GetParent()))
        inside.push_back(entry.second);
    for (DlgEditItem* item : inside) DestroyItem(item);
  }
  DestroyItem(selection);
  mSelection = nullptr;
  RefreshProperties();
}

// Takes only items lying directly on the canvas, so the contents of other groups stay put.
// MoveFrameInto refuses a group that already encloses the selected one.
void DlgEdit::CaptureIntoGroup() {
  if (mSelection == nullptr || mSelection->tag != XTAG_GROUP) return;
  auto* group = static_cast<XContainer*>(mSelection->control);
  const XRect g = group->GetBounds();
  for (DlgEditItem* item : GetItems()) {
    if (item == mSelection || item->frame == nullptr || item->frame->GetParent() != mCanvas) continue;
    const XRect f = item->frame->GetRect();
    const float xs[4] = {f.x, f.x + f.w, f.x + f.w, f.x};
    const float ys[4] = {f.y, f.y, f.y + f.h, f.y + f.h};
    bool inside = false;
    // One corner inside is enough: with a group spanning 100 to 200 both ways, a frame starting at
    // 190, 190 is taken. A frame that covers the group completely has no corner in it and stays
    // out.
    for (int c = 0; c < 4 && !inside; ++c) inside = g.Contains(xs[c], ys[c]);
    if (inside) MoveFrameInto(*item, group, true);
  }
}

// Works in two passes: each group gives up its frames before the first deletion, so that deleting
// a group does not take frames that other items own. The name counter and the handles run on, so
// new items do not restart at 1.
void DlgEdit::Clear() {
  for (const auto& entry : mItems)
    if (entry.second->tag == XTAG_GROUP)
      if (auto* group = dynamic_cast<XContainer*>(entry.second->control))
        for (int i = 0; i < group->GetChildCount(); ++i)
          if (XControl* child = group->GetChild(i)) group->RemoveChild(child);
  for (auto& entry : mItems) {
    DlgEditItem* item = entry.second;
    delete item->frame;
    delete item->control;
    delete item;
  }
  mItems.clear();
  if (mItemList != nullptr) mItemList->Clear();
  mSelection = nullptr;
  mContainer = mCanvas;
}

bool DlgEdit::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  switch (event.type) {
    case XEV_CLICK: {
      // With a null sender ruled out here, members that were never created cannot match in the
      // comparisons below.
      if (sender == nullptr) return true;
      if (sender == mCapture) {
        CaptureIntoGroup();
      } else if (sender == mClearItem) {
        Clear();
      } else if (sender == mLoadItem || sender == mSaveItem) {
        if (XFileRequester* requester = XFileRequester::GetExisting()) {
          const bool load = sender == mLoadItem;
          // The clicked menu item travels along as user data; XEV_FILE_OK compares it to tell a
          // load from a save.
          requester->Open(this, load ? "Load dialog" : "Save dialog", ".xml", "*.xml",
                          load ? XFileRequester::kOpen : XFileRequester::kSave, sender);
        }
      } else if (sender == mActiveBox) {
        if (mSelection != nullptr) {
          // The item's record and the live control are switched together, since ShowSelection
          // later reads the record.
          mSelection->active = mActiveBox->IsChecked() ? 1 : 0;
          mSelection->control->Activate(mSelection->active != 0);
        }
      } else if (sender == mItem) {
        const bool show = mMain != nullptr && !mMain->IsVisible();
        if (mMain != nullptr) mMain->Show(show);
        mItem->SetCaption(show ? kDlgEditHideCaption : kDlgEditShowCaption);
      } else if (sender == mAssign) {
        if (mSelection != nullptr) {
          BLString caption = mCaptionBox != nullptr ? mCaptionBox->GetCaption() : BLString("");
          caption.Replace('(', '[');
          caption.Replace(')', ']');
          DlgEditItem* item = mSelection;
          // The name is the map's key, so renaming means taking the entry out and inserting the
          // item again under the new one.
          for (auto it = mItems.begin(); it != mItems.end(); ++it)
            if (it->second == item) {
              mItems.erase(it);
              break;
            }
          item->name = mNameBox != nullptr ? mNameBox->GetCaption() : BLString("");
          item->control->SetCaption(caption.Text());
          mItems.emplace(item->name, item);
        }
      } else if (sender == mDeleteButton) {
        Delete();
      } else {
        for (int row = 0; row < kPaletteCount; ++row)
          if (sender == mPaletteButtons[row]) CreateFromPalette(row);
      }
      return true;
    }
    case XEV_DOUBLE_CLICK:
    case XEV_SELECT: {
      if (sender != nullptr && sender == mItemList) {
        // The event carries the row, the row's data is the handle, and the handle leads to the
        // item. If none matches, the selection becomes null and the refresh blanks the geometry
        // boxes.
        mSelection = ItemOfHandle(static_cast<int>(mItemList->GetItemData(event.GetInt())));
        RefreshProperties();
        if (mSelection != nullptr) Select(mSelection);
        return true;
      }
      for (int i = 0; i < 4; ++i) {
        if (sender == nullptr || sender != mGeometry[i]) continue;
        if (mSelection == nullptr || mSelection->frame == nullptr) return false;
        int value = 0;
        if (!BoxNumber(mGeometry[i], &value)) return true;  // a number out of range keeps the frame
        // A typed number describes the control, but the frame is what gets moved, so the margin is
        // converted here: X 5 with the parent at 105 puts the frame at 110 - m, and a width of 70
        // makes it 70 + 2m wide. The other coordinate is taken from the control and stays as it
        // was.
        const XRect ref = ReferenceClient(*mSelection);
        const XRect c = mSelection->control->GetRect();
        XSelectionFrame* frame = mSelection->frame;
        const float m = XSelectionFrame::kMargin;
        switch (i) {
          case 0: frame->MoveTo(ref.x + static_cast<float>(value) - m, c.y - m); break;
          case 1: frame->MoveTo(c.x - m, ref.y + static_cast<float>(value) - m); break;
          case 2: frame->SetSize(static_cast<float>(value) + 2.0f * m, c.h + 2.0f * m); break;
          default: frame->SetSize(c.w + 2.0f * m, static_cast<float>(value) + 2.0f * m); break;
        }
        return true;
      }
      RefreshProperties();
      return false;
    }
    case XEV_RESIZED:
      if (sender != nullptr && sender == mMain && mProperties != nullptr) {
        // Keeps the strip at the bottom edge: a client height of 400 puts its top at 316.
        const XRect client = mMain->GetClientRect();
        mProperties->SetRect(XRect(0.0f, client.h - 84.0f, client.w, 84.0f));
        return true;
      }
      RefreshProperties();
      return false;
    case XEV_ACTIVATED: {
      if (DlgEditItem* item = ItemOfFrame(sender)) {
        RefreshProperties();
        Select(item);
        return true;
      }
      // Activating the empty canvas makes it the container again, so new controls land outside the
      // groups and a Ctrl selection moves an item back out. The selected item stays selected.
      if (sender != nullptr && sender == mCanvas) mContainer = mCanvas;
      RefreshProperties();
      return false;
    }
    case XEV_CLOSE:
      if (sender != nullptr && sender == mMain) {
        if (mItem != nullptr) mItem->SetCaption(kDlgEditShowCaption);
        // Closing only hides the window; the items remain and return when it is shown again.
        mMain->Show(false);
        return true;
      }
      RefreshProperties();
      return false;
    case XEV_FILE_OK: {
      XFileRequester* requester = XFileRequester::GetExisting();
      if (requester == nullptr) return false;
      void* asked = requester->GetUserData();
      if (asked == mLoadItem) {
        Load(requester->GetFileName().Text());
        return true;
      }
      if (asked == mSaveItem) {
        Save(requester->GetFileName().Text());
        return true;
      }
      return false;
    }
    // Other events still refresh the boxes, so the numbers follow changes made directly on a
    // frame.
    default: RefreshProperties(); return false;
  }
}
