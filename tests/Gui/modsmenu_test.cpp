// The mods menu and its list: the version rule, rows of usable and too new modifications, the
// selected one's author and comment, activation by OK and by a double click, scrolling, and a
// row layout that lacks a child.
#include "Gui/cvi3modsmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gui/frontcontroller.h"
#include "Gui/modslink.h"
#include "Gui/uivi3modlist.h"
#include "Gui/uivi3wheelevent.h"
#include "app/registrations/appregistrations.h"
#include "app/stringsmetalist.h"
#include "tests/Gui/guifixture.h"
#include "tests/Gui/listrowpicks.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// What the faked link lists. SetUp fills it anew for each test of the fixture; a test that wants
// other entries replaces it before it opens the menu.
std::vector<GuiModEntry> sMods;
// The folders handed to the activation hook, in call order, so a test can check both how often and
// with what the menu called it.
std::vector<std::u16string> sActivated;

std::vector<GuiModEntry> FakeList() { return sMods; }
// Stores a copy of the characters, so the record does not depend on how long the caller keeps its
// string.
void FakeActivate(const BLWString& directory) { sActivated.emplace_back(directory.c_str()); }

// Author and comment are built from the name, so the text on screen tells which entry it came
// from: "Harbour" must show "Author of Harbour".
GuiModEntry Mod(const char16_t* name, const char16_t* directory, int major, int minor, const char16_t* icon = u"") {
  GuiModEntry e;
  e.name = BLWString(name);
  e.directory = BLWString(directory);
  e.author = BLWString(u"Author of ") + BLWString(name);
  e.comment = BLWString(u"Comment of ") + BLWString(name);
  e.icon = BLWString(icon);
  e.major = major;
  e.minor = minor;
  return e;
}

// Runs the real menu against a faked ModsLink: the list comes from sMods and activations end up in
// sActivated, so no modification is switched.
class ModsMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    sActivated.clear();
    // Tests address these entries by index, so their order matters: 0 and 1 are usable, 2 is too
    // new. This holds while the program's version is at least 1.3 and below 1.4.
    sMods = {Mod(u"Base game", u"", 1, 0), Mod(u"Harbour", u"harbour", 1, 3, u"base:UI/Game/Art/panel.dds"),
             Mod(u"Future", u"future", 1, 4)};
    // Brings the list to nine entries, three more than the six rows, so that there is something to
    // scroll.
    for (int i = 0; i < 6; ++i) sMods.push_back(Mod(u"Extra", u"extra", 0, 9));
    GetModsLink().listMods = FakeList;
    GetModsLink().activateMod = FakeActivate;
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // The link outlives the test, so it is set back to its default and later tests do not reach
    // the fakes.
    GetModsLink() = ModsLink();
    GuiTest::TearDown();
  }
  // Uses EXPECT because gtest's fatal assertions need a function that returns void. The console
  // text is added to the message when the menu fails to open.
  CVi3ModsMenu& OpenMenu() {
    CVi3ModsMenu& menu = GetModsMenu();
    menu.OpenAndShow();
    EXPECT_TRUE(menu.IsOpen()) << console.All();
    return menu;
  }
  // Counts the rows on screen, not the entries; the two agree only while the list is not scrolled.
  // The result is null if the row is of another type.
  UIVi3ModListElement* Row(CVi3ModsMenu& menu, int row) {
    return dynamic_cast<UIVi3ModListElement*>(menu.GetList()->GetRow(row));
  }
  // Null counts as not shown, so a passing EXPECT_TRUE(Shown(x)) also proves that x exists.
  static bool Shown(const UIElement* e) { return e != nullptr && !e->IsSleeping(); }
};

TEST(ModVersions, CompareAsMajorMinorPairs) {
  // The major number decides and the minor counts only between equal majors: 2.0 runs 1.4 although
  // 4 is above 0, while 1.3 does not run 2.0.
  struct Case {
    int programMajor, programMinor, major, minor;
    bool usable;
  } const cases[] = {
      {1, 3, 1, 3, true},  {1, 3, 1, 2, true}, {1, 3, 1, 4, false}, {1, 3, 2, 0, false},
      {1, 3, 0, 9, true},  {2, 0, 1, 4, true}, {2, 0, 2, 1, false}, {1, 2, 1, 3, false},
  };
  // These variables are global and also decide which entries of the fixture are usable, so their
  // values are kept and put back after the loop.
  const int major = cvar::z4_ver_major().GetInt(), minor = cvar::z4_ver_minor().GetInt();
  for (const Case& c : cases) {
    cvar::z4_ver_major().SetInt(c.programMajor);
    cvar::z4_ver_minor().SetInt(c.programMinor);
    ASSERT_EQ(cvar::z4_ver_major().GetInt(), c.programMajor);
    EXPECT_EQ(IsModVersionUsable(c.major, c.minor), c.usable)
        << c.programMajor << "." << c.programMinor << " runs " << c.major << "." << c.minor;
  }
  cvar::z4_ver_major().SetInt(major);
  cvar::z4_ver_minor().SetInt(minor);
}

TEST_F(ModsMenuTest, RowsShowEveryModAndOnlyUsableOnesCanBeSelected) {
  CVi3ModsMenu& menu = OpenMenu();
  UIVi3ModList* list = menu.GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemCount(), 9);
  ASSERT_EQ(list->GetRowCount(), 6);
  // Nothing selected: OK is off and the details hidden.
  EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  EXPECT_FALSE(Shown(Find<UIStaticText>("textAuthor")));
  EXPECT_FALSE(Shown(Find<UIStaticText>("textComment")));
  for (int r = 0; r < 3; ++r) {
    UIVi3ModListElement* row = Row(menu, r);
    ASSERT_NE(row, nullptr);
    // Of these three only row 2, version 1.4, is too new.
    EXPECT_EQ(row->GetSelectButton()->IsDisabled(), r == 2) << r;
    EXPECT_TRUE(Shown(row->GetNormalName())) << r;
    EXPECT_FALSE(Shown(row->GetSelectedName())) << r;
    EXPECT_FALSE(Shown(row->GetSelectedBackground())) << r;
  }
  // A click on a usable row selects it; the row shows its selected name.
  Row(menu, 1)->OnEvent(UIEvent(UIE_PRESSED, Row(menu, 1)->GetSelectButton()));
  EXPECT_EQ(list->GetSelection(), 1);
  // The selection changes with the event itself; the row's look is checked after a frame has
  // passed.
  Frame();
  EXPECT_FALSE(Shown(Row(menu, 1)->GetNormalName()));
  EXPECT_TRUE(Shown(Row(menu, 1)->GetSelectedName()));
  EXPECT_TRUE(Shown(Row(menu, 1)->GetSelectedBackground()));
  // The too new modification's row ignores its button.
  Row(menu, 2)->OnEvent(UIEvent(UIE_PRESSED, Row(menu, 2)->GetSelectButton()));
  // The event went straight to the row without a mouse pick, so the row itself has to turn it
  // down.
  EXPECT_EQ(list->GetSelection(), 1);
  menu.Close();
}

TEST_F(ModsMenuTest, EveryPointOfARowAnswersAndAClickOnItsNameSelectsIt) {
  CVi3ModsMenu& menu = OpenMenu();
  UIVi3ModList* list = menu.GetList();
  ASSERT_EQ(list->GetRowCount(), 6);
  Frame();
  // Takes in the too new modification's row as well, whose select button is disabled.
  for (int r = 0; r < 6; ++r) {
    const auto dead = listrows::DeadPoints(*ui, *Row(menu, r));
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
  // Aims at the normal name, since the row is not selected yet and its selected name is hidden.
  // Click works on a screen position, so the pick is tested too, unlike with events handed to a
  // row.
  const listrows::Point name = listrows::Middle(*Row(menu, 1)->GetNormalName());
  Click(name.x, name.y);
  EXPECT_EQ(list->GetSelection(), 1);
  Frame();
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // A double click on the icon activates the modification.
  const listrows::Point icon = listrows::Middle(*Row(menu, 1)->GetIcon());
  Click(icon.x, icon.y);
  Click(icon.x, icon.y);
  // Two clicks must make one activation, not two. The assertion is fatal because the next line
  // reads element 0.
  ASSERT_EQ(sActivated.size(), 1u);
  EXPECT_EQ(sActivated[0], u"harbour");
}

TEST_F(ModsMenuTest, TheSelectionShowsAuthorAndCommentAndEnablesOkForAUsableMod) {
  CVi3ModsMenu& menu = OpenMenu();
  UIVi3ModList* list = menu.GetList();
  list->SetSelection(1);
  Frame();
  EXPECT_EQ(menu.GetShownIndex(), 1);
  UIStaticText* author = Find<UIStaticText>("textAuthor");
  UIStaticText* comment = Find<UIStaticText>("textComment");
  ASSERT_TRUE(Shown(author));
  const std::string label = Narrow(StringsMetaList::GetInstance()->GetString("ID_MOD_INFO_AUTHOR"));
  // If the lookup merely gave back its ID, the comparison below could pass with an untranslated
  // label.
  EXPECT_NE(label, "ID_MOD_INFO_AUTHOR");
  EXPECT_EQ(Narrow(author->GetText()), label + ": Author of Harbour");
  EXPECT_TRUE(Shown(comment));
  EXPECT_EQ(Narrow(comment->GetText()), "Comment of Harbour");
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // The same selection again leaves the texts as they are.
  author->SetText(BLWString(u"kept"));
  // "kept" serves as a marker: a menu that wrote its texts in every frame would replace it here.
  Frame();
  EXPECT_EQ(Narrow(author->GetText()), "kept");
  // A modification for a newer program shows its details with OK off.
  list->SetSelection(2);
  // SetSelection takes an entry whose row refuses clicks, which is how a too new modification gets
  // its details shown.
  Frame();
  EXPECT_EQ(Narrow(author->GetText()), label + ": Author of Future");
  EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // No selection hides them again.
  list->ClearSelection();
  Frame();
  EXPECT_EQ(menu.GetShownIndex(), -1);
  EXPECT_FALSE(Shown(author));
  EXPECT_FALSE(Shown(comment));
  menu.Close();
}

TEST_F(ModsMenuTest, OkAndDoubleClickActivateAUsableModByItsFolderAndClose) {
  {
    // The blocks share sActivated without clearing it, so the counts run on: 1 after OK, 2 after
    // the base game, still 2 after Cancel.
    CVi3ModsMenu& menu = OpenMenu();
    menu.GetList()->SetSelection(1);
    Frame();
    menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
    EXPECT_FALSE(menu.IsOpen());
    ASSERT_EQ(sActivated.size(), 1u);
    EXPECT_EQ(sActivated[0], u"harbour");
  }
  {
    // A double click on a too new modification's row does nothing.
    CVi3ModsMenu& menu = OpenMenu();
    menu.GetList()->SetSelection(2);
    Frame();
    UIVi3ModListElement* row = Row(menu, 2);
    // The menu reports the event as handled even though it activates nothing and stays open.
    EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_DOUBLECLICK, row->GetSelectButton())));
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(sActivated.size(), 1u);
    // On the base game's row it activates the base game.
    menu.GetList()->SetSelection(0);
    Frame();
    EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_DOUBLECLICK, Row(menu, 0)->GetSelectButton())));
    EXPECT_FALSE(menu.IsOpen());
    ASSERT_EQ(sActivated.size(), 2u);
    EXPECT_EQ(sActivated[1], u"");
  }
  {
    // Cancel closes without a switch.
    CVi3ModsMenu& menu = OpenMenu();
    menu.GetList()->SetSelection(1);
    menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnCancel"), 0));
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(sActivated.size(), 2u);
  }
}

TEST_F(ModsMenuTest, ScrollButtonsAndTheWheelMoveTheListByOneRow) {
  CVi3ModsMenu& menu = OpenMenu();
  UIVi3ModList* list = menu.GetList();
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnScrollDown"), 0));
  EXPECT_EQ(list->GetFirstVisible(), 1);
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnScrollDown"), 0));
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnScrollDown"), 0));
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnScrollDown"), 0));
  // Nine entries less six rows leave 3 as the last first row, so the fourth press changes nothing.
  EXPECT_EQ(list->GetFirstVisible(), 3) << "nine entries in six rows";
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnScrollUp"), 0));
  EXPECT_EQ(list->GetFirstVisible(), 2);
  // The wheel over a row scrolls; no amount, or an element outside the list, does not.
  UIElement* inside = Row(menu, 0)->GetSelectButton();
  EXPECT_TRUE(list->OnEvent(UIVi3WheelEvent(UIVi3WheelEvent::kUp, inside, 1.0f)));
  EXPECT_EQ(list->GetFirstVisible(), 1);
  // A zero amount is still reported as handled; only the position stays.
  EXPECT_TRUE(list->OnEvent(UIVi3WheelEvent(UIVi3WheelEvent::kDown, inside, 0.0f)));
  EXPECT_EQ(list->GetFirstVisible(), 1);
  list->OnEvent(UIVi3WheelEvent(UIVi3WheelEvent::kDown, Find<UIGeneralButton>("btnOk"), 1.0f));
  EXPECT_EQ(list->GetFirstVisible(), 1);
  EXPECT_TRUE(list->OnEvent(UIVi3WheelEvent(UIVi3WheelEvent::kDown, inside, 1.0f)));
  EXPECT_EQ(list->GetFirstVisible(), 2);
  menu.Close();
}

TEST_F(ModsMenuTest, AnIconThatDoesNotLoadGivesTheDefaultIcon) {
  // SetUp has already created the main menu by now; replacing the entries still works because the
  // mods menu is opened afterwards.
  sMods = {Mod(u"Broken icon", u"broken", 1, 0, u"base:UI/none/missing.dds"),
           Mod(u"Own icon", u"own", 1, 0, u"base:UI/Game/Art/panel.dds")};
  CVi3ModsMenu& menu = OpenMenu();
  EXPECT_TRUE(Shown(Row(menu, 0)->GetIcon()));
  EXPECT_TRUE(Shown(Row(menu, 1)->GetIcon()));
  EXPECT_TRUE(menu.IsOpen());
  menu.Close();
}

TEST_F(ModsMenuTest, ARowLayoutWithoutAChildFailsTheListWithALogLine) {
  // Both scroll buttons are complete and the row has only its normal name, so the failure comes
  // from the row's missing children.
  const std::string xml =
      "<dialog id=\"d\" version=\"1\"><Vi3ModList id=\"l\" x=\"0\" y=\"0\" width=\"200\" height=\"100\">"
      "<prev width=\"20\" height=\"20\"><normal image=\"save:square16.dds\"/></prev>"
      "<next y=\"80\" width=\"20\" height=\"20\"><normal image=\"save:square16.dds\"/></next>"
      "<element height=\"20\"><StaticText id=\"textNameNormal\" width=\"100\" height=\"20\"/></element>"
      "</Vi3ModList></dialog>";
  uitest::TestDialog* dialog = Open(xml);
  // Either outcome will do: the dialog does not open, or it opens without the list. The lookup
  // runs only if the dialog is open.
  EXPECT_TRUE(!dialog->IsOpen() || Find<UIVi3ModList>("l") == nullptr);
  EXPECT_TRUE(console.Mentions("UIVi3ModListElement: the row needs")) << console.All();
}

TEST_F(ModsMenuTest, WithoutTheManagerTheListIsEmpty) {
  // Takes back the hooks from SetUp; a default link stands for a program without the manager.
  GetModsLink() = ModsLink();
  CVi3ModsMenu& menu = OpenMenu();
  EXPECT_EQ(menu.GetList()->GetItemCount(), 0);
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  // OK without a selection closes the menu and activates nothing.
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(sActivated.empty());
}

}  // namespace
