// The dialog editor: its windows, the palette and the shared counter of names, where new
// controls go, Control-clicks into groups (and the refusal of a cycle), captions with hotkeys,
// the geometry boxes, deleting and capturing into groups.
#include "tools/dlgedit.h"

#include <gtest/gtest.h>

#include "tests/tools/toolwindowsfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdialogtags.h"
#include "tools/xgroup.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xselectionframe.h"

namespace {

// Drives the dialog editor by sending it the events its own controls would send, then checks the
// items, frames and boxes that result. A click on a palette button adds an item and selects it.
// The selection sets the container, which decides where the next new control goes. The order of
// Place and Activate calls is therefore part of what each test sets up, and activating the canvas
// is the way back to the top level. The row numbers index the palette and must match the caption
// list in the first test.
enum PaletteRow { kButtonRow = 0, kLabelRow = 4, kMenubarRow = 9, kColumnListRow = 10, kDropListRow = 11, kGroupRow = 14 };

class DlgEditTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the code would go on to use a menu that may not be set.
    if (HasFatalFailure()) return;
    edit = menu->GetDialogEditor();
    ASSERT_NE(edit, nullptr);
    canvas = edit->GetCanvas();
  }
  // Returns the editor's selection, since the click itself yields no item. This works because a
  // new item is selected at once; after a click that adds nothing it would be the previous
  // selection. The editor keeps the item, so a pointer from here should not be used after a Clear
  // or a delete.
  DlgEditItem* Place(int row) {
    EXPECT_TRUE(Send(edit, XEV_CLICK, edit->GetPaletteButton(row)));
    return edit->GetSelection();
  }
  // The event comes from the item's frame, not from its control, as the frame is what the user
  // activates on the canvas.
  void Activate(const DlgEditItem* item) { Send(edit, XEV_ACTIVATED, item->frame); }
  // Measures the control, not its frame, from the client area of the frame's parent. The result
  // does not depend on where the window stands, and for a control in a group it is relative to the
  // group.
  XRect Relative(const DlgEditItem* item) const {
    const XControl* parent = item->frame->GetParent();
    const XRect origin = parent->GetClientRect(), r = item->control->GetRect();
    return XRect(r.x - origin.x, r.y - origin.y, r.w, r.h);
  }
  // Boxes 0 and 1 are x and y, 2 and 3 width and height. The new text takes effect with the select
  // event, so the caption has to be set first.
  void SetBox(int index, const char* text) {
    edit->GetGeometryBox(index)->SetCaption(text);
    Send(edit, XEV_SELECT, edit->GetGeometryBox(index));
  }
  DlgEdit* edit = nullptr;
  XWindow* canvas = nullptr;
};

TEST_F(DlgEditTest, ItsWindowsAndControlsAreBuiltAsLaidOut) {
  XWindow* main = edit->GetMainWindow();
  EXPECT_EQ(main->GetRect(), XRect(5, 20, 600, 400));
  EXPECT_EQ(main->GetFlags(), 15);
  EXPECT_EQ(main->GetColor(), 0xa0203040u);
  EXPECT_FALSE(main->IsVisible());
  const XRect client = main->GetClientRect();
  // The palette is 95 wide and the canvas starts at 100, which leaves a gap of 5 between them.
  EXPECT_EQ(canvas->GetRect(), XRect(client.x + 100, client.y + 21, 320, 240));
  EXPECT_EQ(canvas->GetFlags(), 7);
  EXPECT_EQ(edit->GetPalette()->GetRect(), XRect(client.x, client.y + 21, 95, 385));
  EXPECT_EQ(edit->GetProperties()->GetRect(), XRect(client.x, client.y + client.h - 84, client.w, 84));
  const char* const captions[DlgEdit::kPaletteCount] = {"Button", "ToggleButton", "Checkbox", "Editbox",
                                                        "Label", "Listbox", "Radiobutton", "RadioGroup",
                                                        "Scrollbar", "Menubar", "ColumnList", "DropList",
                                                        "TreeView", "Statebox", "Group"};
  for (int row = 0; row < DlgEdit::kPaletteCount; ++row) {
    EXPECT_STREQ(edit->GetPaletteButton(row)->GetCaption().Text(), captions[row]);
    // The menubar can be seen in the palette but not chosen, so its button is the one that must be
    // inactive.
    EXPECT_EQ(edit->GetPaletteButton(row)->IsActive(), row != kMenubarRow);
  }
  EXPECT_FALSE(edit->GetNameBox()->IsActive());
  EXPECT_FALSE(edit->GetCaptionBox()->IsActive());
  EXPECT_FALSE(edit->GetActiveBox()->IsActive());
  EXPECT_EQ(edit->GetContainer(), canvas);
  EXPECT_STREQ(edit->GetMenuItem()->GetCaption().Text(), "Show &Dialog Editor");
  // The Tools entry and the close button show and hide it.
  EXPECT_TRUE(Send(edit, XEV_CLICK, edit->GetMenuItem()));
  EXPECT_TRUE(main->IsVisible());
  EXPECT_STREQ(edit->GetMenuItem()->GetCaption().Text(), "Hide &Dialog Editor");
  EXPECT_TRUE(Send(edit, XEV_CLOSE, main));
  EXPECT_FALSE(main->IsVisible());
  EXPECT_STREQ(edit->GetMenuItem()->GetCaption().Text(), "Show &Dialog Editor");
  // The property panel follows a resize of the main window.
  main->ResizeBy(40, 30);
  // The client area is read again because the earlier rectangle is a copy from before the resize.
  const XRect after = main->GetClientRect();
  EXPECT_EQ(edit->GetProperties()->GetRect(), XRect(after.x, after.y + after.h - 84, after.w, 84));
}

TEST_F(DlgEditTest, OneCounterNamesControlsOfEveryType) {
  DlgEditItem* button = Place(kButtonRow);
  EXPECT_EQ(button->name, BLString("Button1"));
  EXPECT_STREQ(button->control->GetCaption().Text(), "Button1");
  EXPECT_EQ(button->tag, XTAG_BUTTON);
  EXPECT_EQ(Relative(button), XRect(5, 5, 70, 25));
  EXPECT_EQ(button->frame->GetParent(), canvas);
  EXPECT_EQ(button->control->GetListener(), edit);
  EXPECT_EQ(desktop->GetFocus(), button->frame);
  // The list shows the tag name, not the item's name Button1.
  EXPECT_STREQ(edit->GetItemList()->GetItemText(button->row), "button");
  EXPECT_TRUE(edit->GetNameBox()->IsActive());
  EXPECT_TRUE(edit->GetActiveBox()->IsChecked());
  DlgEditItem* label = Place(kLabelRow);
  EXPECT_EQ(label->name, BLString("Label2"));
  // Column lists and drop lists take fixed names and use no number: after Button1 and Label2 the
  // next numbered control is Button3, although two more were placed between.
  EXPECT_EQ(Place(kColumnListRow)->name, BLString(""));
  EXPECT_EQ(Place(kDropListRow)->name, BLString("Option"));
  // Four items exist here. A click is reported as handled even when it adds nothing, so it is the
  // count that decides: a fifth item would make this fail.
  EXPECT_FALSE(Send(edit, XEV_CLICK, edit->GetPaletteButton(kMenubarRow)) && edit->GetItemCount() == 5);
  edit->Clear();
  EXPECT_EQ(edit->GetItemCount(), 0);
  EXPECT_EQ(edit->GetItemList()->GetCount(), 0);
  EXPECT_EQ(Place(kButtonRow)->name, BLString("Button3")) << "never reset";
  // Every click is reported as handled, whoever sent it.
  EXPECT_TRUE(Send(edit, XEV_CLICK, nullptr));
  EXPECT_TRUE(Send(edit, XEV_CLICK, canvas));
}

TEST_F(DlgEditTest, NewControlsGoIntoTheSelectedGroupOrBesideTheSelection) {
  DlgEditItem* group = Place(kGroupRow);
  EXPECT_EQ(edit->GetContainer(), group->control);
  DlgEditItem* inside = Place(kButtonRow);
  EXPECT_EQ(inside->frame->GetParent(), group->control);
  EXPECT_EQ(Relative(inside), XRect(5, 5, 70, 25));
  Activate(inside);
  EXPECT_EQ(edit->GetContainer(), group->control) << "the parent of the selected frame";
  DlgEditItem* beside = Place(kLabelRow);
  EXPECT_EQ(beside->frame->GetParent(), group->control);
  // The event is reported as not handled, yet it still sets the container back to the canvas.
  EXPECT_FALSE(Send(edit, XEV_ACTIVATED, canvas));
  EXPECT_EQ(edit->GetContainer(), canvas);
  EXPECT_EQ(Place(kButtonRow)->frame->GetParent(), canvas);
}

TEST_F(DlgEditTest, AControlClickMovesTheControlIntoTheGroup) {
  DlgEditItem* group = Place(kGroupRow);
  // Moves the group away from the canvas origin, so that keeping the offset and keeping the place
  // on screen give different results.
  group->frame->MoveBy(100, 50);
  // Without this the button would be created inside the group and there would be nothing to move.
  Send(edit, XEV_ACTIVATED, canvas);
  DlgEditItem* button = Place(kButtonRow);
  // The offset from the old parent's bounds is kept from the new one's.
  const XRect before = button->frame->GetBounds();
  const XRect canvasBounds = canvas->GetBounds();
  // The target of a Control-click is the current container, so the group has to be selected before
  // the key goes down.
  Activate(group);
  EXPECT_EQ(edit->GetContainer(), group->control);
  InjectVirtualKey(kVirtualKeyControl, true);
  Frame();
  // Drops earlier output so that the line looked for below can only come from this click.
  console.printed.clear();
  Activate(button);
  InjectVirtualKey(kVirtualKeyControl, false);
  Frame();
  EXPECT_EQ(button->frame->GetParent(), group->control);
  const XRect after = button->frame->GetBounds();
  const XRect groupBounds = group->control->GetBounds();
  EXPECT_EQ(after.x - groupBounds.x, before.x - canvasBounds.x);
  EXPECT_EQ(after.y - groupBounds.y, before.y - canvasBounds.y);
  const XRect f = button->frame->GetBounds();
  EXPECT_TRUE(console.Printed(BLString::Printf("%.f %.f\n", f.x, f.y).Text())) << console.All();
  // Without Control a click only selects.
  Activate(group);
  Activate(button);
  EXPECT_EQ(button->frame->GetParent(), group->control);
  EXPECT_EQ(edit->GetSelection(), button);
}

TEST_F(DlgEditTest, AGroupCannotGoIntoAGroupInsideItself) {
  DlgEditItem* outer = Place(kGroupRow);
  DlgEditItem* inner = Place(kGroupRow);
  ASSERT_EQ(inner->frame->GetParent(), outer->control);
  // With the inner group as container, a Control-click on the outer one asks for a parent that is
  // its own descendant.
  Activate(inner);
  InjectVirtualKey(kVirtualKeyControl, true);
  Frame();
  Activate(outer);
  InjectVirtualKey(kVirtualKeyControl, false);
  Frame();
  // Both parents must be as before; a move done halfway would leave the two groups holding each
  // other.
  EXPECT_EQ(outer->frame->GetParent(), canvas);
  EXPECT_EQ(inner->frame->GetParent(), outer->control);
  EXPECT_TRUE(console.Mentions("cannot go into a group inside itself")) << console.All();
  // Capturing the outer group into the inner one (whose bounds hold the outer frame's bottom-right
  // corner) is refused as well.
  console.printed.clear();
  Activate(inner);
  Send(edit, XEV_CLICK, edit->GetCaptureButton());
  EXPECT_EQ(outer->frame->GetParent(), canvas);
  EXPECT_TRUE(console.Mentions("cannot go into a group inside itself")) << console.All();
}

TEST_F(DlgEditTest, AHotkeyTypedInParenthesesBecomesTheCaptionsHotkey) {
  DlgEditItem* button = Place(kButtonRow);
  edit->GetNameBox()->SetCaption("go");
  edit->GetCaptionBox()->SetCaption("&Go(Ctrl+G)");
  // Typing in the boxes changes nothing by itself. The button applies both boxes and splits the
  // text: "&Go" stays as the caption and "(Ctrl+G)" becomes the key.
  EXPECT_TRUE(Send(edit, XEV_CLICK, edit->GetAssignButton()));
  EXPECT_STREQ(button->control->GetCaption().Text(), "&Go");
  EXPECT_EQ(button->control->GetHotkey(), 'G' | XHK_CTRL);
  EXPECT_EQ(button->name, BLString("go"));
  // Names are found without regard to case: "GO" finds "go".
  EXPECT_EQ(edit->FindItem("GO"), button);
  EXPECT_EQ(edit->FindItem("Button1"), nullptr);
  // Selecting another item refills the boxes, so the text checked after the return to the button
  // must have been put together again from its caption and hotkey.
  Place(kLabelRow);
  Activate(button);
  EXPECT_STREQ(edit->GetCaptionBox()->GetCaption().Text(), "&Go(Ctrl+G)");
  EXPECT_STREQ(edit->GetNameBox()->GetCaption().Text(), "go");
}

TEST_F(DlgEditTest, TheGeometryBoxesMoveAndSizeTheFrame) {
  DlgEditItem* button = Place(kButtonRow);
  EXPECT_STREQ(edit->GetGeometryBox(0)->GetCaption().Text(), "5");
  EXPECT_STREQ(edit->GetGeometryBox(2)->GetCaption().Text(), "70");
  SetBox(0, "40");
  SetBox(1, "30");
  EXPECT_EQ(Relative(button), XRect(40, 30, 70, 25));
  SetBox(2, "0");
  SetBox(3, "0");
  // The frame is 6 larger than the control in each direction, so a control of size 0 still has a
  // frame of 6 x 6 to take hold of.
  EXPECT_EQ(button->frame->GetRect().w, 6.0f);
  EXPECT_EQ(button->frame->GetRect().h, 6.0f);
  EXPECT_EQ(button->control->GetRect().w, 0.0f);
  EXPECT_EQ(button->control->GetRect().h, 0.0f);
  SetBox(2, "abc");
  EXPECT_EQ(button->control->GetRect().w, 0.0f) << "no number reads as 0";
  SetBox(0, "99999");
  SetBox(1, "inf");
  EXPECT_EQ(Relative(button).x, 40.0f) << "a number out of range keeps the frame";
  EXPECT_EQ(Relative(button).y, 30.0f);
  // The active box switches the control.
  edit->GetActiveBox()->SetChecked(false);
  // SetChecked changes the box alone; the click is what makes the editor carry the state over to
  // the control and the item.
  EXPECT_TRUE(Send(edit, XEV_CLICK, edit->GetActiveBox()));
  EXPECT_FALSE(button->control->IsActive());
  EXPECT_EQ(button->active, 0);
}

TEST_F(DlgEditTest, DeletingAGroupDeletesTheControlsInsideIt) {
  DlgEditItem* keep = Place(kButtonRow);
  Send(edit, XEV_ACTIVATED, canvas);
  DlgEditItem* outer = Place(kGroupRow);
  Place(kButtonRow);
  // The new button is selected now. Selecting the outer group again puts the inner group directly
  // into it.
  Activate(outer);
  Place(kGroupRow);
  Place(kLabelRow);  // inside the inner group
  ASSERT_EQ(edit->GetItemCount(), 5);
  Activate(outer);
  // Takes the outer group, its button, the inner group and the label inside that: 5 items less 4
  // leaves one.
  EXPECT_TRUE(Send(edit, XEV_CLICK, edit->GetDeleteButton()));
  EXPECT_EQ(edit->GetItemCount(), 1);
  EXPECT_EQ(edit->GetItems()[0], keep);
  EXPECT_EQ(edit->GetItemList()->GetCount(), 1);
  EXPECT_EQ(edit->GetSelection(), nullptr);
  EXPECT_EQ(edit->GetContainer(), canvas);
  EXPECT_STREQ(edit->GetGeometryBox(0)->GetCaption().Text(), "");
  Activate(keep);
  Send(edit, XEV_CLICK, edit->GetDeleteButton());
  EXPECT_EQ(edit->GetItemCount(), 0);
}

TEST_F(DlgEditTest, CaptureTakesEveryControlWithACornerInTheGroup) {
  // Frame positions are on screen, so the places below are given from the canvas's client origin.
  const XRect c = canvas->GetClientRect();
  DlgEditItem* group = Place(kGroupRow);  // at (5, 5), 100 x 100
  Send(edit, XEV_ACTIVATED, canvas);
  DlgEditItem* corner = Place(kButtonRow);
  // Only its bottom-left corner lies inside the group.
  corner->frame->MoveTo(c.x + 60, c.y - 20);
  // The frame measures 76 x 31. Moved to (60, -20) it reaches from x 60 to 136 and down to y 11.
  // The group covers 5 to 105 both ways, so (60, 11) is inside and (136, 11) is not.
  const XRect corners = corner->frame->GetRect();
  DlgEditItem* outside = Place(kButtonRow);
  outside->frame->MoveTo(c.x + 200, c.y + 150);
  Activate(corner);
  Send(edit, XEV_CLICK, edit->GetCaptureButton());
  EXPECT_EQ(corner->frame->GetParent(), canvas) << "a selection that is no group captures nothing";
  Activate(group);
  Send(edit, XEV_CLICK, edit->GetCaptureButton());
  EXPECT_EQ(corner->frame->GetParent(), group->control);
  // Capturing changes the parent but not the place on screen, unlike a Control-click, which keeps
  // the offset and so moves the frame.
  EXPECT_EQ(corner->frame->GetRect(), corners) << "kept on screen";
  EXPECT_EQ(outside->frame->GetParent(), canvas);
  // The group has corners within its own area too and must not capture itself.
  EXPECT_EQ(group->frame->GetParent(), canvas);
}

}  // namespace
