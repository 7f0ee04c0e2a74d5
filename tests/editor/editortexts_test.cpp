// The editor in German: every caption it shows at its start (the menus with their submenus, the
// toolbar, every tool window and dialog) has a German text in the bundled string tables; the
// windows show it, while the caption that the code looks things up by stays the English one.
#include <set>
#include <string>

#include "app/registrations/baseregistrations.h"
#include "app/stringsmetalist.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcolumnlist.h"
#include "tools/xdroplist.h"
#include "tools/xguimenu.h"
#include "tools/ximagebox.h"
#include "tools/xlistbox.h"
#include "tools/xmenubar.h"
#include "tools/xmenuiconitem.h"
#include "tools/xprogressbar.h"
#include "tools/xtreeview.h"

namespace {

class EditorTextsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::s_language().SetWString(u"de");
    StringsMetaList::Destroy();
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  }
  void TearDown() override {
    StringsMetaList::Destroy();
    EditorTest::TearDown();
  }

  // A caption the tables know (without the spaces around it).
  static bool Known(const BLString& caption) {
    int first = 0, end = caption.Length();
    while (first < end && caption[first] == ' ') ++first;
    while (end > first && caption[end - 1] == ' ') --end;
    return StringsMetaList::GetInstance()->HasString(caption.Mid(first, end - first).ToWide().Text());
  }
  // A caption made of words: the data a window shows (numbers, file names, the code's own names
  // of hidden parts, starting with "_") aside.
  static bool Worded(const BLString& caption) {
    const char* text = caption.Text();
    if (text[0] == '_') return false;
    for (const char* p = text; *p >= 'a' && *p <= 'z'; ++p)
      if (p[1] == ':') return false;  // "mod:..."
    int letters = 0;
    for (const char* p = caption.Text(); *p != 0; ++p)
      if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) ++letters;
    return letters >= 2;
  }

  void Walk(const XControl* control, std::set<std::string>& missing) {
    if (control == nullptr) return;
    // Typed text and the entries of lists are the player's or the map's, not the editor's.
    if (dynamic_cast<const XEditBox*>(control) != nullptr || dynamic_cast<const XListBox*>(control) != nullptr ||
        dynamic_cast<const XDropList*>(control) != nullptr || dynamic_cast<const XTreeView*>(control) != nullptr ||
        dynamic_cast<const XColumnList*>(control) != nullptr)
      return;
    // Pictures name their files; a progress bar shows no caption.
    if (dynamic_cast<const XImageBox*>(control) != nullptr || dynamic_cast<const XMenuIconItem*>(control) != nullptr ||
        dynamic_cast<const XProgressBar*>(control) != nullptr)
      return;
    const BLString caption = control->GetCaption();
    if (Worded(caption) && !Known(caption)) missing.insert(caption.Text());
    if (const auto* item = dynamic_cast<const XMenuItem*>(control)) WalkMenu(item->GetSubmenu(), missing);
    if (const auto* container = dynamic_cast<const XContainer*>(control))
      for (int i = 0; i < container->GetChildCount(); ++i) Walk(container->GetChild(i), missing);
  }
  void WalkMenu(const XMenuPopup* menu, std::set<std::string>& missing) {
    if (menu == nullptr || !walkedMenus.insert(menu).second) return;
    Walk(menu, missing);
    for (int i = 0; i < menu->GetItemCount(); ++i) Walk(menu->GetItem(i), missing);
  }

  std::set<const XMenuPopup*> walkedMenus;
};

TEST_F(EditorTextsTest, EveryCaptionOfTheEditorHasAGermanText) {
  StartEditor();
  std::set<std::string> missing;
  XMenuBar* bar = XGUIMenu::GetExisting()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  // The scripts' menu lists the script folder's files.
  walkedMenus.insert(gEditor->GetMenu("&Scripts"));
  for (int i = 0; i < bar->GetMenuCount(); ++i) WalkMenu(bar->GetMenu(i), missing);
  WalkMenu(gEditor->GetMenu(" &Hide/Show  "), missing);
  XDesktop* desktop = XGUI::GetDesktop();
  ASSERT_NE(desktop, nullptr);
  for (int i = 0; i < desktop->GetChildCount(); ++i) Walk(desktop->GetChild(i), missing);
  std::string list;
  for (const std::string& caption : missing) list += "  \"" + caption + "\"\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " captions without a German text:\n" << list;
}

TEST_F(EditorTextsTest, TheWindowShowsTheGermanTextAndTheCodeKeepsTheCaption) {
  StartEditor();
  XMenuPopup* map = gEditor->GetMenu("&Map");
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->GetCaption().Text(), "&Map");
  EXPECT_STREQ(map->GetShownCaption().Text(), "Karte");  // no "m" in it: no Alt key shown
  XMenuItem* save = nullptr;
  for (int i = 0; i < map->GetItemCount(); ++i)
    if (map->GetItem(i) != nullptr && map->GetItem(i)->GetCaption() == "&Save map") save = map->GetItem(i);
  ASSERT_NE(save, nullptr);
  EXPECT_STREQ(save->GetShownCaption().Text(), "Karte &speichern");  // Alt+S, as in English
  // English shows the caption itself.
  cvar::s_language().SetWString(u"en");
  StringsMetaList::Destroy();
  StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  EXPECT_STREQ(map->GetShownCaption().Text(), "&Map");
  // The spaces around a caption stay; signs and numbers are shown as they are.
  cvar::s_language().SetWString(u"de");
  StringsMetaList::Destroy();
  StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  EXPECT_STREQ(XControl::ShownText(BLString(" &Hide/Show  ")).Text(), " Ein-/Ausblenden  ");
  EXPECT_STREQ(XControl::ShownText(BLString("+")).Text(), "+");
  EXPECT_STREQ(XControl::ShownText(BLString("12.5")).Text(), "12.5");
}

}  // namespace
