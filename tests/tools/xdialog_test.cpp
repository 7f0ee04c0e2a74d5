// Dialogs from XML files: the tags and their controls, the common attributes and their defaults,
// groups, names, centring, and damaged files.
#include "tools/xdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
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

// Puts one XML text into the save folder and builds a dialog from it, so a test can look at the
// finished window and controls at once. The dialogs are locals of the test bodies and are
// destroyed before the fixture's members, so the listener they point to outlives them.
class DialogTest : public ToolkitTest {
 protected:
  // A dialog of the text, from the save folder.
  std::unique_ptr<XDialog> Load(const std::string& xml, int x = 10, int y = 20, int flags = 3) {
    // The file must exist before the dialog is made, because the constructor reads it: the tests
    // inspect controls without any further call. The name is the same for each text, which is why
    // the expected console lines can quote "save:dialog.xml".
    Put("save/dialog.xml", xml);
    return std::make_unique<XDialog>("save:dialog.xml", "Test", &owner, flags, x, y);
  }
  // Its address goes into each dialog. The tests compare it with the listener of the window and of
  // a control.
  tooltest::Listener owner;
};

// Fifteen elements, named a to o, in mixed upper and lower case. A tag counts as understood only
// if the control found under its name has the right class, so a tag mapped to the wrong kind fails
// as surely as a missing one.
TEST_F(DialogTest, EveryTagMakesItsControlWithoutRegardToCase) {
  auto dialog = Load(
      "<dialog w='400' h='300'>"
      "<button name='a'/><TOGGLEBUTTON name='b'/><CheckBox name='c'/><statebox name='d'/>"
      "<editbox name='e'/><label name='f'/><listbox name='g'/><radiobutton name='h'/>"
      "<radiogroup name='i'/><scrollbar name='j'/><menubar name='k'/><columnlist name='l'/>"
      "<droplist name='m'/><treeview name='n'/><picture name='o'/></dialog>");
  // dynamic_cast gives null both for a name that was not found and for a control of another class,
  // so this one check covers both.
  EXPECT_NE(dynamic_cast<XButton*>(dialog->GetControl("a")), nullptr);
  EXPECT_NE(dynamic_cast<XToggleButton*>(dialog->GetControl("b")), nullptr);
  EXPECT_NE(dynamic_cast<XCheckBox*>(dialog->GetControl("c")), nullptr);
  EXPECT_NE(dynamic_cast<XStateBox*>(dialog->GetControl("d")), nullptr);
  EXPECT_NE(dynamic_cast<XEditBox*>(dialog->GetControl("e")), nullptr);
  EXPECT_NE(dynamic_cast<XLabel*>(dialog->GetControl("f")), nullptr);
  EXPECT_NE(dynamic_cast<XListBox*>(dialog->GetControl("g")), nullptr);
  EXPECT_NE(dynamic_cast<XRadioButton*>(dialog->GetControl("h")), nullptr);
  EXPECT_NE(dynamic_cast<XRadioGroup*>(dialog->GetControl("i")), nullptr);
  auto* bar = dynamic_cast<XScrollBar*>(dialog->GetControl("j"));
  // ASSERT rather than EXPECT, because the next two lines go through the pointer.
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetOrientation(), 1);
  EXPECT_EQ(bar->GetMaximum(), 0);
  EXPECT_EQ(dialog->GetControl("k"), nullptr);  // a menu bar creates nothing
  EXPECT_NE(dynamic_cast<XColumnList*>(dialog->GetControl("l")), nullptr);
  EXPECT_NE(dynamic_cast<XDropList*>(dialog->GetControl("m")), nullptr);
  EXPECT_NE(dynamic_cast<XTreeView*>(dialog->GetControl("n")), nullptr);
  EXPECT_EQ(dialog->GetControl("o"), nullptr);  // unknown tags are skipped
  // Fifteen elements less the menu bar and the unknown picture leave 13.
  EXPECT_EQ(dialog->GetControlCount(), 13);
  EXPECT_EQ(dialog->GetControl("A"), dialog->GetControl("a"));  // names ignore case
  EXPECT_FALSE(dialog->HasControl("zz"));
  // The dialog's complaints start with "?", as the lines for bad sizes further down show. Neither
  // the menu bar nor the unknown tag may cause one: both are passed over silently.
  EXPECT_FALSE(console.Mentions("?")) << console.All();
}

// One button with nothing but a name shows the defaults, the other sets every attribute tested
// here. XML turns "&amp;Go[F5]" into "&Go[F5]"; the dialog then takes the bracketed part off as
// the hotkey and keeps "&Go" as the caption, whose "&" marks G as the accelerator key.
TEST_F(DialogTest, ControlsTakeTheAttributesAndTheirDefaults) {
  auto dialog = Load(
      "<dialog w='400' h='300' help='Press the button.'>"
      "<button name='plain'/>"
      "<button name='placed' caption='&amp;Go[F5]' active='1' x='30' y='40' w='5' h='60'/>"
      "</dialog>");
  XWindow* window = dialog->GetWindow();
  // The position is Load's default 10, 20; the size comes from the root's w and h.
  EXPECT_EQ(window->GetRect(), XRect(10.0f, 20.0f, 400.0f, 300.0f));
  EXPECT_EQ(std::string(window->GetHelpText().Text()), "Press the button.");
  EXPECT_EQ(window->GetListener(), &owner);
  EXPECT_FALSE(window->IsVisible());  // until the owner shows it
  // Controls are placed from the corner of the client area, not of the window. Asking the window
  // for it keeps the expected values right whatever its frame and title take up.
  const XRect client = window->GetClientRect();
  XControl* plain = dialog->GetControl("plain");
  // Without x, y, w and h a control sits at the client corner and is 10 wide and 15 high.
  EXPECT_EQ(plain->GetRect(), XRect(client.x, client.y, 10.0f, 15.0f));
  EXPECT_FALSE(plain->IsActive());  // without "active"
  EXPECT_EQ(plain->GetListener(), &owner);
  XControl* placed = dialog->GetControl("placed");
  EXPECT_EQ(placed->GetRect(), XRect(client.x + 30.0f, client.y + 40.0f, 10.0f, 60.0f));  // w 5 becomes 10
  EXPECT_TRUE(placed->IsActive());
  // The "[F5]" is gone from the caption, but the "&" stays in it, since the text drawing uses it
  // for the underline.
  EXPECT_EQ(std::string(placed->GetCaption().Text()), "&Go");
  EXPECT_EQ(placed->GetAccelKey(), 'G');
  EXPECT_EQ(placed->GetHotkey(), 116);
}

// Only a root called "dialog" can give the size. Without usable numbers, or under another root
// name, the window falls back to 320 by 240, so the 150 by 90 of <other> has no effect. The
// position comes from the constructor in every case.
TEST_F(DialogTest, TheRootGivesTheWindowItsSize) {
  struct Case {
    const char* root;
    XRect rect;
  };
  const Case cases[] = {
      {"<dialog/>", XRect(10.0f, 20.0f, 320.0f, 240.0f)},
      {"<dialog w='0' h='0'/>", XRect(10.0f, 20.0f, 320.0f, 240.0f)},  // the sum is not positive
      {"<dialog w='150' h='90'/>", XRect(10.0f, 20.0f, 150.0f, 90.0f)},
      {"<other w='150' h='90'/>", XRect(10.0f, 20.0f, 320.0f, 240.0f)},
  };
  for (const Case& c : cases) {
    auto dialog = Load(c.root);
    EXPECT_EQ(dialog->GetWindow()->GetRect(), c.rect) << c.root;
  }
}

// Offsets of nested groups add up: "one" lies at 5+1, 6+2 = 6, 8 and "two" at 5+10+3, 6+20+4 = 18,
// 30. Leaving a group must take its offset off again, or "three" would not be back at 7. A group
// makes no control, so its name finds nothing.
TEST_F(DialogTest, GroupsOnlyShiftTheControlsInsideThem) {
  auto dialog = Load(
      "<dialog><group name='outer' x='5' y='6'><label name='one' x='1' y='2'/>"
      "<group name='inner' x='10' y='20'><button name='two' x='3' y='4'/></group></group>"
      "<button name='three' x='7' y='8'/></dialog>");
  const XRect client = dialog->GetWindow()->GetClientRect();
  EXPECT_EQ(dialog->GetControl("one")->GetRect().x, client.x + 6.0f);
  EXPECT_EQ(dialog->GetControl("one")->GetRect().y, client.y + 8.0f);
  EXPECT_EQ(dialog->GetControl("two")->GetRect().x, client.x + 18.0f);
  EXPECT_EQ(dialog->GetControl("two")->GetRect().y, client.y + 30.0f);
  EXPECT_EQ(dialog->GetControl("three")->GetRect().x, client.x + 7.0f);  // the origin is back
  EXPECT_EQ(dialog->GetControl("outer"), nullptr);
  EXPECT_EQ(dialog->GetControl("inner"), nullptr);
  // Slots in the child list can be null, so the loop counts the filled ones instead of trusting
  // GetChildCount. Three means that the controls hang directly on the window and the groups added
  // no child of their own.
  int children = 0;
  for (int i = 0; i < dialog->GetWindow()->GetChildCount(); ++i)
    children += dialog->GetWindow()->GetChild(i) != nullptr ? 1 : 0;
  EXPECT_EQ(children, 3);
}

// Names are compared without case, so "twin" and "Twin" collide. Both controls are still created
// and counted, but a search ends at the first, whose caption is "first".
TEST_F(DialogTest, TwoControlsOfOneNameBothLiveAndTheFirstIsFound) {
  auto dialog = Load("<dialog><button name='twin' caption='first'/><label name='Twin' caption='second'/></dialog>");
  EXPECT_EQ(dialog->GetControlCount(), 2);
  EXPECT_EQ(std::string(dialog->GetControl("twin")->GetCaption().Text()), "first");
  XButton extra(XRect(), "extra");
  // The name is taken, whatever its case, so the call returns the control already there instead of
  // the new button. The count stays at 2, which shows that "extra" was not entered.
  EXPECT_EQ(std::string(dialog->AddNamedControl("TWIN", &extra, false)->GetCaption().Text()), "first");
  EXPECT_EQ(dialog->GetControlCount(), 2);
  // Counted after "extra" was made. That button lives until the end of the test, so anything it
  // adds to the desktop is in both counts and cancels out.
  const int before = [&] {
    int n = 0;
    for (int i = 0; i < desktop->GetChildCount(); ++i) n += desktop->GetChild(i) != nullptr ? 1 : 0;
    return n;
  }();
  dialog.reset();  // both controls and the window go (the sanitizer build checks for leaks)
  int after = 0;
  for (int i = 0; i < desktop->GetChildCount(); ++i) after += desktop->GetChild(i) != nullptr ? 1 : 0;
  // Exactly one desktop child fewer: the dialog's window. The two controls belong to the window
  // and never were children of the desktop.
  EXPECT_EQ(after, before - 1);
}

// The window is centred only if x and y are both -1. With -5 and -1 the -1 is an ordinary
// coordinate and the window starts above the desktop's upper edge.
TEST_F(DialogTest, MinusOneTwiceCentresTheWindow) {
  struct Case {
    int x, y;
    const char* root;
    XRect rect;
  };
  // The values fit a desktop of 800 by 600, with desktop and window halved separately: 800/2 -
  // 200/2 = 300. For the odd width 400 - 201/2 = 400 - 100 is again 300, where halving the
  // difference, 599/2, would give 299. The height goes the same way: 300 - 101/2 = 250.
  const Case cases[] = {
      {-1, -1, "<dialog w='200' h='100'/>", XRect(300.0f, 250.0f, 200.0f, 100.0f)},
      {-1, -1, "<dialog w='201' h='101'/>", XRect(300.0f, 250.0f, 201.0f, 101.0f)},  // integer halves
      {-5, -1, "<dialog w='200' h='100'/>", XRect(-5.0f, -1.0f, 200.0f, 100.0f)},
  };
  for (const Case& c : cases) {
    auto dialog = Load(c.root, c.x, c.y);
    EXPECT_EQ(dialog->GetWindow()->GetRect(), c.rect) << c.x << " " << c.y << " " << c.root;
  }
}

// A "|" in the caption separates entries: items in a drop list, column headings in a column list.
// "Red|Green|Blue" gives three items numbered from 0, so 2 is "Blue"; a caption without "|" is a
// single item.
TEST_F(DialogTest, ControlsReadTheirOwnCaptionsAndTheListBoxItsScrollBars) {
  auto dialog = Load(
      "<dialog><droplist name='drop' caption='Red|Green|Blue'/><droplist name='one' caption='Only'/>"
      "<columnlist name='table' caption='Name|Kind|Size' w='300' h='100'/>"
      "<listbox name='l0' scrollbar='0'/><listbox name='l1' scrollbar='1'/><listbox name='l2' scrollbar='2'/>"
      "<listbox name='l3' scrollbar='3'/><listbox name='l7' scrollbar='7'/><listbox name='ln'/></dialog>");
  auto* drop = dynamic_cast<XDropList*>(dialog->GetControl("drop"));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetCount(), 3);
  EXPECT_STREQ(drop->GetItemText(2), "Blue");
  EXPECT_EQ(dynamic_cast<XDropList*>(dialog->GetControl("one"))->GetCount(), 1);
  auto* table = dynamic_cast<XColumnList*>(dialog->GetControl("table"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetDataLayout().count, 3);
  EXPECT_EQ(std::string(table->GetHeaderRow()->GetCell(1)->GetCaption().Text()), "Kind");
  // The attribute's number is translated, not stored as it is: 1 gives 4, 2 gives 8 and 3 gives
  // both, 4 + 8 = 12. An explicit 0 gives 1 and so differs from leaving the attribute out, which
  // gives 0. The 7 has no meaning here and ends like a missing attribute.
  const std::pair<const char*, int> flags[] = {{"l0", 1}, {"l1", 4}, {"l2", 8}, {"l3", 12}, {"l7", 0}, {"ln", 0}};
  for (const auto& f : flags) EXPECT_EQ(dynamic_cast<XListBox*>(dialog->GetControl(f.first))->GetFlags(), f.second) << f.first;
}

// Every attribute is judged alone, so one bad value does not spoil its neighbours: "word" loses
// its w but keeps h = 20. Text, "nan", 1e99 and 20000 are refused. A sign is allowed, and a
// fraction is cut off, so 40.7 becomes 40.
TEST_F(DialogTest, SizesThatAreNoNumbersAreRefusedWithALineAndKeepTheirDefaults) {
  auto dialog = Load(
      "<dialog w='abc' h='1e99'>"
      "<button name='word' w='wide' h='20'/><button name='huge' x='20000' w='30'/>"
      "<button name='nan' h='nan'/><button name='sign' x='-12' y='+3'/><button name='decimal' w='40.7'/>"
      "</dialog>");
  EXPECT_EQ(dialog->GetWindow()->GetRect(), XRect(10.0f, 20.0f, 320.0f, 240.0f));
  const XRect client = dialog->GetWindow()->GetClientRect();
  EXPECT_EQ(dialog->GetControl("word")->GetRect(), XRect(client.x, client.y, 10.0f, 20.0f));
  // The refused x counts as 0, the good w = 30 is still taken, and h was not given, so it is 15.
  EXPECT_EQ(dialog->GetControl("huge")->GetRect(), XRect(client.x, client.y, 30.0f, 15.0f));
  EXPECT_EQ(dialog->GetControl("nan")->GetRect().h, 15.0f);
  EXPECT_EQ(dialog->GetControl("sign")->GetRect().x, client.x - 12.0f);
  EXPECT_EQ(dialog->GetControl("sign")->GetRect().y, client.y + 3.0f);
  EXPECT_EQ(dialog->GetControl("decimal")->GetRect().w, 40.0f);
  // The line names the file, the control, the attribute and the text as written, so a mistake can
  // be found in the XML. The root has no name attribute here and is reported as "dialog".
  EXPECT_TRUE(console.Printed("?Dialog \"save:dialog.xml\": control \"word\" has a bad w \"wide\"")) << console.All();
  EXPECT_TRUE(console.Printed("?Dialog \"save:dialog.xml\": control \"huge\" has a bad x \"20000\""));
  EXPECT_TRUE(console.Printed("?Dialog \"save:dialog.xml\": control \"nan\" has a bad h \"nan\""));
  EXPECT_TRUE(console.Printed("?Dialog \"save:dialog.xml\": control \"dialog\" has a bad w \"abc\""));
  EXPECT_TRUE(console.Printed("?Dialog \"save:dialog.xml\": control \"dialog\" has a bad h \"1e99\""));
}

// Even without a readable file the dialog has a window of the default size, so its owner need not
// handle a null window. Damage is all or nothing: no part of a broken file is used.
TEST_F(DialogTest, AFileThatDoesNotLoadGivesAnEmptyWindow) {
  XDialog missing("save:none.xml", "Missing", &owner, 3, 0, 0);
  EXPECT_EQ(missing.GetWindow()->GetRect(), XRect(0.0f, 0.0f, 320.0f, 240.0f));
  EXPECT_EQ(missing.GetControlCount(), 0);
  // The text ends inside the button's tag. The w='100' before it was complete, yet the width stays
  // 320, because nothing is applied until the whole file has been read.
  auto broken = Load("<dialog w='100'><button name='b'");
  EXPECT_EQ(broken->GetControlCount(), 0);
  EXPECT_EQ(broken->GetWindow()->GetRect().w, 320.0f);
  // Groups nested past the XML reader's depth: the file is refused whole.
  std::string deep = "<dialog>";
  // 300 groups, closed again by the second loop, make a well-formed file whose only trouble is its
  // depth. The button in the middle would raise the count to 1 if anything were kept.
  for (int i = 0; i < 300; ++i) deep += "<group x='1'>";
  deep += "<button name='b'/>";
  for (int i = 0; i < 300; ++i) deep += "</group>";
  deep += "</dialog>";
  auto nested = Load(deep);
  EXPECT_EQ(nested->GetControlCount(), 0);
  EXPECT_TRUE(console.Mentions("nested deeper")) << console.All();
}

// Runs the shipped file through the real loader, so a mistyped attribute in it shows up here as a
// "?" line. The position -1, -1 centres the window.
TEST_F(DialogTest, TheBundledGalleryHoldsEveryKindWithoutAComplaint) {
  XDialog gallery("base:UI/Dialogs/gallery.xml", "Gallery", &owner, 27, -1, -1);
  EXPECT_FALSE(console.Mentions("?")) << console.All();
  // A lower bound, so the gallery can gain controls without breaking the test. The names listed
  // below are the ones that must not go.
  EXPECT_GE(gallery.GetControlCount(), 20);
  const char* names[] = {"ok", "toggle", "check", "state", "radio", "choice", "name", "path", "hint",
                         "list", "drop", "bar", "table", "tree", "close"};
  for (const char* name : names) EXPECT_TRUE(gallery.HasControl(name)) << name;
  EXPECT_FALSE(gallery.GetControl("inactive")->IsActive());
}

}  // namespace
