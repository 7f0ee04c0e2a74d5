// Menus: the bar and its titles, popups with items, separators and submenus, opening with Alt and
// the letter, walking with the keys, closing by a click, placement on the screen and the fade.
#include "tools/xmenubar.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xfont.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xmenutitle.h"
#include "tools/xskin.h"
#include "tools/xwindow.h"

namespace {

// Fixture with a bar of two menus, Game and Tools, and a window with a button. The bar and the
// window have separate listeners, so the button's events do not mix with those of the menus.
class MenuTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(100.0f, 200.0f, 300.0f, 200.0f), "Work", 0);
    window->SetListener(&windowOwner);
    work = new XButton(XRect(10.0f, 10.0f, 80.0f, 22.0f), "Work");
    window->AddChild(work);
    desktop->AddChild(window);
    bar = new XMenuBar();
    // The items end up with this listener too, so owner hears the clicks of titles and items
    // alike.
    bar->SetListener(&owner);
    desktop->SetMenuBar(bar);
    game = bar->AddMenu(new XMenuPopup("&Game"));
    // In a caption the ampersand marks the letter that chooses the entry, "-" alone makes a
    // separator, and text in square brackets names the hotkey.
    start = game->AddItem("&Start");
    game->AddItem("-");
    quit = game->AddItem("&Quit[Ctrl+Q]");
    tools = bar->AddMenu(new XMenuPopup("&Tools"));
    console_ = tools->AddItem("&Console");
    Click(CX(work), CY(work));  // the window holds the focus
    owner.heard.clear();
  }
  static int CX(const XControl* c) { return static_cast<int>(c->GetRect().x + c->GetRect().w / 2); }
  static int CY(const XControl* c) { return static_cast<int>(c->GetRect().y + c->GetRect().h / 2); }
  // Titles are the bar's children in the order in which the menus were added. The result is null
  // if the child is not a menu item.
  XMenuItem* Title(int index) const { return dynamic_cast<XMenuItem*>(bar->GetChild(index)); }
  // Alt must be down while the letter is tapped. The title is then clicked over the next frames,
  // so the menu is not yet open when the keys are released.
  void AltLetter(int letter) {
    Key(kVirtualKeyAlt, true);
    Tap(letter);
    Key(kVirtualKeyAlt, false);
    Frames(2);  // the title's simulated click
  }

  // The clicks of the menu items (titles send their own at a release over them).
  int ItemClicks() const {
    int n = 0;
    for (const auto& h : owner.heard)
      if (h.type == XEV_CLICK && dynamic_cast<const XMenuItem*>(h.sender) != nullptr &&
          !static_cast<const XMenuItem*>(h.sender)->IsTitle())
        ++n;
    return n;
  }

  tooltest::Listener owner, windowOwner;
  XWindow* window = nullptr;
  XButton* work = nullptr;
  XMenuBar* bar = nullptr;
  XMenuPopup* game = nullptr;
  XMenuPopup* tools = nullptr;
  XMenuItem* start = nullptr;
  XMenuItem* quit = nullptr;
  XMenuItem* console_ = nullptr;
};

TEST_F(MenuTest, TheBarHoldsTitlesSideBySideWithAltHotkeys) {
  const float bold = desktop->GetBoldFont()->GetHeight();
  EXPECT_EQ(bar->GetRect(), XRect(0.0f, 0.0f, float(kScreenWidth), bold + 6.0f));
  XMenuItem* first = Title(0);
  XMenuItem* second = Title(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsTitle());
  EXPECT_EQ(first->GetSubmenu(), game);
  EXPECT_EQ(game->GetOwner(), first);
  // A title has no letter of its own for use without Alt; the letter goes into the hotkey with the
  // Alt bit. Quit's hotkey below has the Ctrl bit in the same way.
  EXPECT_EQ(first->GetAccelKey(), 0);
  EXPECT_EQ(first->GetHotkey(), 0x40000 | 'G');
  EXPECT_EQ(first->GetRect().x, 2.0f);
  // The first title starts 2 pixels in and the next begins right where it ends. A title is 20
  // pixels wider than its text.
  EXPECT_EQ(second->GetRect().x, 2.0f + first->GetRect().w);
  EXPECT_EQ(first->GetRect().w, desktop->GetBoldFont()->TextWidth("&Game") + 20.0f);
  EXPECT_FALSE(game->IsVisible());
  EXPECT_EQ(game->GetRect().y, bar->GetRect().y + bar->GetRect().h + 2.0f);
  EXPECT_EQ(quit->GetListener(), &owner);
  EXPECT_EQ(quit->GetHotkey(), 0x20000 | 'Q');
}

TEST_F(MenuTest, AltAndTheLetterOpenTheMenuAndTheKeysChooseAnItem) {
  AltLetter('G');
  EXPECT_EQ(desktop->GetPopup(), game);
  EXPECT_TRUE(game->IsVisible());
  // A title with its menu open is marked differently from one that is only hovered.
  EXPECT_EQ(Title(0)->GetHighlight(), XMenuItem::kSubmenuOpen);
  EXPECT_EQ(desktop->GetFocus(), game);
  EXPECT_TRUE(XGUIMenu::GetExisting()->IsOpen());
  Tap(40);  // Down: the first item
  EXPECT_EQ(start->GetHighlight(), XMenuItem::kHovered);
  // Index 1 is the separator, so one step goes from index 0 to index 2.
  Tap(40);  // Down: over the separator to Quit
  EXPECT_EQ(start->GetHighlight(), XMenuItem::kNormal);
  EXPECT_EQ(quit->GetHighlight(), XMenuItem::kHovered);
  // The first Up goes from Quit back to Start, the second passes the top and lands on Quit again.
  Tap(38);  // Up
  Tap(38);  // Up, wrapping to the last
  EXPECT_EQ(quit->GetHighlight(), XMenuItem::kHovered);
  Tap(13);  // Return: a simulated click on the item
  // The click on a shown item is spread over frames, so the menu is still open right after the
  // key.
  Frames(2);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
  EXPECT_FALSE(game->IsVisible());
  ASSERT_EQ(ItemClicks(), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, quit);
  EXPECT_EQ(desktop->GetFocus(), work);  // the focus came back
  EXPECT_EQ(Title(0)->GetHighlight(), XMenuItem::kNormal);
  EXPECT_FALSE(XGUIMenu::GetExisting()->IsOpen());
}

TEST_F(MenuTest, AnItemsLetterClicksItWhileItsMenuIsOpen) {
  AltLetter('G');
  // No Alt here: an open menu takes the plain letter.
  Tap('S');
  Frames(2);
  ASSERT_EQ(ItemClicks(), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, start);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
}

TEST_F(MenuTest, AnItemsHotkeyClicksItWhileItsMenuIsClosed) {
  Key(kVirtualKeyControl, true);
  // The click is expected without any frames in between, unlike in the tests with an open menu.
  Tap('Q');
  Key(kVirtualKeyControl, false);
  ASSERT_EQ(owner.Count(XEV_CLICK), 1);  // sent at once: the item is not shown
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, quit);
  EXPECT_EQ(owner.Last(XEV_CLICK)->Float(), 0.0f);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
}

TEST_F(MenuTest, ReleasingOnAnItemClosesTheMenusThenDeliversTheClick) {
  Click(CX(Title(0)), CY(Title(0)));
  ASSERT_EQ(desktop->GetPopup(), game);
  // Press and release are sent separately from here on, to check the menu between them.
  PointAt(CX(start), CY(start));
  EXPECT_EQ(start->GetHighlight(), XMenuItem::kHovered);
  Button(0, true);
  EXPECT_EQ(desktop->GetPopup(), game);  // a press on an item keeps the menu
  Button(0, false);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
  // Counts items only, because the title clicked at the start has sent a click as well.
  ASSERT_EQ(ItemClicks(), 1);
  EXPECT_EQ(owner.Last(XEV_CLICK)->sender, start);
  EXPECT_EQ(desktop->GetFocus(), work);
}

TEST_F(MenuTest, TheSeparatorTakesNoHoverAndAClickOutsideCloses) {
  Click(CX(Title(0)), CY(Title(0)));
  XMenuItem* separator = game->GetItem(1);
  ASSERT_TRUE(separator->IsSeparator());
  // An inactive item takes no highlight, so the pointer resting on it changes nothing.
  EXPECT_FALSE(separator->IsActive());
  EXPECT_EQ(separator->GetRect().h, 4.0f);
  PointAt(CX(separator), CY(separator));
  EXPECT_EQ(separator->GetHighlight(), XMenuItem::kNormal);
  // The click on the button closes the menu, and no item is chosen by it.
  Click(CX(work), CY(work));
  EXPECT_EQ(desktop->GetPopup(), nullptr);
  EXPECT_EQ(ItemClicks(), 0);
}

TEST_F(MenuTest, MovingAlongTheBarSwitchesOnlyAnOpenMenu) {
  // With no menu open the highlight just follows the pointer, and no popup opens.
  PointAt(CX(Title(0)), CY(Title(0)));
  EXPECT_EQ(Title(0)->GetHighlight(), XMenuItem::kHovered);
  PointAt(CX(Title(1)), CY(Title(1)));
  EXPECT_EQ(Title(0)->GetHighlight(), XMenuItem::kNormal);
  EXPECT_EQ(Title(1)->GetHighlight(), XMenuItem::kHovered);
  EXPECT_EQ(desktop->GetPopup(), nullptr);
  Click(CX(Title(0)), CY(Title(0)));
  ASSERT_EQ(desktop->GetPopup(), game);
  // Once a menu is open, moving the pointer is enough to switch: the old popup is hidden, and the
  // new one gets the focus without a click.
  PointAt(CX(Title(1)), CY(Title(1)));
  EXPECT_EQ(desktop->GetPopup(), tools);
  EXPECT_FALSE(game->IsVisible());
  EXPECT_EQ(Title(1)->GetHighlight(), XMenuItem::kSubmenuOpen);
  EXPECT_EQ(desktop->GetFocus(), tools);
  // Left and Right move between the open menus too.
  Tap(37);
  EXPECT_EQ(desktop->GetPopup(), game);
  Tap(39);
  EXPECT_EQ(desktop->GetPopup(), tools);
}

TEST_F(MenuTest, A33rdMenuIsNotAdded) {
  // SetUp has already added two menus, so the loop adds 30 to reach the limit of 32.
  for (int i = 2; i < XMenuBar::kMaxMenus; ++i) bar->AddMenu(new XMenuPopup("M"));
  EXPECT_EQ(bar->GetMenuCount(), 32);
  auto* extra = new XMenuPopup("&Extra");
  // AddMenu gives the popup back even when it refuses it, so the return value does not tell
  // whether it was added; the count and the missing owner do. A refused popup stays with the
  // caller, which is why it is deleted here.
  EXPECT_EQ(bar->AddMenu(extra), extra);
  EXPECT_EQ(bar->GetMenuCount(), 32);
  EXPECT_EQ(extra->GetOwner(), nullptr);
  delete extra;
}

TEST_F(MenuTest, PopupsStackTheirItemsAndFadeIn) {
  float height = 0.0f, widest = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Each item takes its height and one pixel of space; the popup adds 3 pixels to the sum.
    height += game->GetItem(i)->GetRect().h + 1.0f;
    if (i != 1) widest = std::max(widest, game->GetItem(i)->GetRect().w);
  }
  EXPECT_EQ(game->GetRect().h, height + 3.0f);
  EXPECT_EQ(game->GetItem(2)->GetRect().w, game->GetClientRect().w);
  // The quit item is wide enough for its caption and its hotkey text.
  XFont* bold = desktop->GetBoldFont();
  // The caption and the hotkey text stand side by side with at least 30 pixels to spare.
  EXPECT_GE(game->GetRect().w, bold->TextWidth("&Quit") + 30.0f + bold->TextWidth("Ctrl+Q"));
  PointAt(CX(Title(0)), CY(Title(0)));
  Button(0, true);  // shown at this press
  clock.AdvanceSeconds(0.1);
  painter->Clear();
  game->Draw();
  // The top byte of the colour is the alpha. The fade gains one step per millisecond: after 0.1
  // seconds it is at 100, and 255 * 100 / 256 gives 99 in whole numbers.
  EXPECT_EQ(painter->calls[0].c[0] >> 24, 0xffu * 100 / 256);
  // The popup draws with a lowered skin alpha and must put it back, or whatever is drawn next
  // would be faded too.
  EXPECT_EQ(XGUI::GetSkin()->GetAlpha(), 255);
  clock.AdvanceSeconds(1.0);
  painter->Clear();
  game->Draw();
  // After 1.1 seconds the fade has reached its limit of 240, so the colour's alpha is 255 * 240 /
  // 256 = 239.
  EXPECT_EQ(painter->calls[0].c[0] >> 24, 0xffu * 240 / 256);  // at most 240
}

TEST_F(MenuTest, APopupBelowTheScreenFlipsAboveItsTitleAndReturnsWhenHidden) {
  XMenuTitle title("&Low");
  title.MoveTo(10.0f, 580.0f);
  XMenuPopup popup("&Low");
  for (const char* caption : {"One", "Two", "Three"}) popup.AddItem(caption);
  title.SetSubmenu(&popup);
  // One pixel below the title, at a place where the popup would run off the bottom of the screen.
  popup.MoveTo(10.0f, 580.0f + title.GetRect().h + 1.0f);
  const float below = popup.GetRect().y;
  popup.Show(true);
  // The popup's bottom edge lands at 579, one pixel above the title's top at 580: the gap is the
  // same on either side.
  EXPECT_EQ(popup.GetRect().y, below - popup.GetRect().h - title.GetRect().h - 2.0f);
  EXPECT_FALSE(popup.OpensDownwards());
  EXPECT_TRUE(popup.FitsVertically());
  popup.Show(false);
  // Hiding restores the position from before the flip, so the next Show decides afresh from the
  // same place.
  EXPECT_EQ(popup.GetRect().y, below);
  EXPECT_TRUE(popup.OpensDownwards());
}

TEST_F(MenuTest, APopupThatFitsNeitherWayIsPushedInsideWithAPixelToSpare) {
  XMenuTitle title("&Tall");
  title.MoveTo(700.0f, 300.0f);
  XMenuPopup popup("&Tall");
  for (int i = 0; i < 18; ++i) popup.AddItem("A long entry");
  title.SetSubmenu(&popup);
  const float x = 700.0f, y = 300.0f + title.GetRect().h + 1.0f;
  popup.MoveTo(x, y);
  // Guards the setup: with a much smaller font the 18 items would fit, and the checks below would
  // prove nothing.
  ASSERT_GT(popup.GetRect().h, 300.0f - title.GetRect().h);
  popup.Show(true);
  EXPECT_EQ(popup.GetRect().y + popup.GetRect().h, float(kScreenHeight) - 1.0f);
  EXPECT_LE(popup.GetRect().x + popup.GetRect().w, float(kScreenWidth));
  popup.Show(false);
  EXPECT_EQ(popup.GetRect().x, x);
  EXPECT_EQ(popup.GetRect().y, y);
}

TEST_F(MenuTest, ASubmenuOpensBesideItsItemAndToTheLeftWhenItsPopupDid) {
  auto* recent = new XMenuPopup("&Recent");
  recent->AddItem("first.z4m");
  // Adds an item for the submenu behind Console, at index 1, and takes its letter R from the
  // popup's caption.
  tools->AddSubmenu(recent);
  XMenuItem* item = tools->GetItem(1);
  ASSERT_EQ(item->GetSubmenu(), recent);
  EXPECT_EQ(item->GetAccelKey(), 'R');
  EXPECT_EQ(recent->GetRect().x, item->GetRect().x + item->GetRect().w);
  EXPECT_EQ(recent->GetRect().y, item->GetRect().y);
  Click(CX(Title(1)), CY(Title(1)));
  PointAt(CX(item), CY(item));
  EXPECT_TRUE(recent->IsVisible());
  EXPECT_EQ(tools->GetChildPopup(), recent);
  EXPECT_EQ(item->GetHighlight(), XMenuItem::kSubmenuOpen);
  EXPECT_EQ(game->Classify(nullptr), XMenuPopup::kOutside);
  // The question is passed on to the open submenu: an entry of Recent counts as a plain item for
  // Tools as well. The submenu's own surface counts as a popup, and only controls in neither are
  // outside.
  EXPECT_EQ(tools->Classify(recent->GetItem(0)), XMenuPopup::kPlainItem);
  EXPECT_EQ(tools->Classify(item), XMenuPopup::kSubmenuItem);
  EXPECT_EQ(tools->Classify(recent), XMenuPopup::kPopup);
  EXPECT_EQ(tools->Classify(work), XMenuPopup::kOutside);
  // Moving onto another item closes the submenu again.
  PointAt(CX(console_), CY(console_));
  EXPECT_FALSE(recent->IsVisible());
  EXPECT_EQ(tools->GetChildPopup(), nullptr);
  // Closes the Tools menu before the second half, which uses popups of its own.
  Click(CX(work), CY(work));

  // A popup at the right edge opens to the left, and so does its submenu.
  XMenuItem owner2("&Edge");
  owner2.MoveTo(760.0f, 100.0f);
  XMenuPopup edge("&Edge");
  auto* inner = new XMenuPopup("&Inner");
  inner->AddItem("Deep entry");
  edge.AddItem("Entry one");
  edge.AddSubmenu(inner);
  owner2.SetSubmenu(&edge);
  // Placed to the right of its item, where a popup near the screen's edge has no room.
  edge.MoveTo(760.0f + owner2.GetRect().w, 100.0f);
  edge.Show(true);
  EXPECT_TRUE(edge.OpensLeftwards());
  // Turned to the left, the popup ends where its item begins, at 760.
  EXPECT_EQ(edge.GetRect().x + edge.GetRect().w, 760.0f);
  XMenuItem* innerItem = edge.GetItem(1);
  // The enter event is handed to the item directly, without moving the pointer.
  innerItem->HandleEvent(XEvent::Floats(XIN_MOUSE_ENTER, desktop, 0.0f, 0.0f));
  // The submenu follows the direction of its parent popup and ends at the left edge of the item
  // that opened it.
  EXPECT_TRUE(inner->OpensLeftwards());
  EXPECT_EQ(inner->GetRect().x + inner->GetRect().w, innerItem->GetRect().x);
  // Hiding a popup takes its open submenu with it.
  edge.Show(false);
  EXPECT_FALSE(inner->IsVisible());
}

TEST_F(MenuTest, UpAndDownOverNothingToStopOnKeepTheHighlight) {
  XMenuPopup popup("&Dead");
  XMenuItem* a = popup.AddItem("A");
  XMenuItem* b = popup.AddItem("-");
  // One item is inactive and the other a separator, so the search for the next item must end after
  // going round once. The arrow keys still count as handled, while Return with nothing highlighted
  // does not.
  a->Activate(false);
  EXPECT_TRUE(popup.HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 40, 0)));
  EXPECT_TRUE(popup.HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 38, 0)));
  EXPECT_EQ(a->GetHighlight(), 0);
  EXPECT_EQ(b->GetHighlight(), 0);
  EXPECT_FALSE(popup.HandleEvent(XEvent::Ints(XIN_KEY_DOWN, desktop, 13, 0)));  // Return with nothing
}

}  // namespace
