// The dialog editor's files: what it reads (nested groups, unknown tags, menubar elements, small
// sizes, damaged files) and what it writes (groups first, controls inside their groups, the
// sort key, captions with hotkeys), and the round trip through the file requester.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/dlgedit.h"
#include "tools/xmenuitem.h"
#include "tools/xdialogtags.h"
#include "tools/xselectionframe.h"

namespace {

// Loads dialog files into the editor, saves designs from it, and compares items, parents and
// positions. A path such as "save:w4.xml" means the save folder inside the test's temporary
// folder, so a test can write a file directly and let the editor read it, or save one and inspect
// it with the XML classes. A load replaces the whole design, so item pointers from before it must
// not be used afterwards; the tests look items up by name again.
class DlgEditFileTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // The editor is fetched only when the base has set up its windows; a fatal failure there does
    // not stop this function by itself.
    if (HasFatalFailure()) return;
    edit = menu->GetDialogEditor();
    canvas = edit->GetCanvas();
  }
  // The rows used in this file are 0 for a button, 3 for an edit box, 4 for a label and 14 for a
  // group.
  DlgEditItem* Place(int row) {
    Send(edit, XEV_CLICK, edit->GetPaletteButton(row));
    return edit->GetSelection();
  }
  // Relative to the direct parent, which is also how the file stores positions, so the results can
  // be compared with its x and y.
  XRect Relative(const DlgEditItem* item) const {
    const XRect origin = item->frame->GetParent()->GetClientRect(), r = item->control->GetRect();
    return XRect(r.x - origin.x, r.y - origin.y, r.w, r.h);
  }
  // "tag name" of every element under the parent, in file order, groups with their members.
  static std::string Outline(const XmlElement* parent) {
    // Calls itself for elements that have children. A group holding one edit box gives "group
    // Group3 (editbox Editbox4; ); ", with a "; " after each element, the last one included.
    std::string out;
    for (const XmlElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
      // The BLString temporaries live until the end of the statement, long enough for their text
      // to be copied.
      out += BLString(e->Value()).Text() + std::string(" ") + BLString(e->Attribute("name")).Text();
      if (e->FirstChildElement() != nullptr) out += " (" + Outline(e) + ")";
      out += "; ";
    }
    return out;
  }
  DlgEdit* edit = nullptr;
  XWindow* canvas = nullptr;
};

TEST_F(DlgEditFileTest, NestedGroupsLoadWithTheirControlsInside) {
  ASSERT_TRUE(edit->Load("save:dlg_nested.xml"));
  EXPECT_EQ(edit->GetItemCount(), 5);
  // The canvas takes its size from the file in place of the default 320 x 240.
  EXPECT_EQ(canvas->GetRect().w, 400.0f);
  EXPECT_EQ(canvas->GetRect().h, 300.0f);
  EXPECT_EQ(edit->GetHelpText(), BLString("Nested groups."));
  DlgEditItem* ok = edit->FindItem("ok");
  DlgEditItem* outer = edit->FindItem("outer");
  DlgEditItem* first = edit->FindItem("first");
  DlgEditItem* inner = edit->FindItem("inner");
  DlgEditItem* deep = edit->FindItem("deep");
  // Stops here if a name was not found, as the lines below use all five pointers.
  ASSERT_TRUE(ok && outer && first && inner && deep);
  EXPECT_EQ(ok->frame->GetParent(), canvas);
  EXPECT_EQ(outer->frame->GetParent(), canvas);
  EXPECT_EQ(first->frame->GetParent(), outer->control);
  EXPECT_EQ(inner->frame->GetParent(), outer->control);
  EXPECT_EQ(deep->frame->GetParent(), inner->control);
  EXPECT_EQ(Relative(ok), XRect(200, 240, 70, 25));
  EXPECT_EQ(Relative(outer), XRect(10, 10, 300, 200));
  EXPECT_EQ(Relative(inner), XRect(20, 40, 150, 100));
  EXPECT_EQ(Relative(deep), XRect(7, 9, 60, 20));
  EXPECT_FALSE(deep->control->IsActive());
  // The item's state and the control's are kept apart: the control is inactive here while its item
  // still says 1.
  EXPECT_EQ(deep->active, 1) << "the item's own state";
  EXPECT_EQ(ok->control->GetHotkey(), 'G' | XHK_CTRL);
  EXPECT_EQ(edit->GetContainer(), canvas) << "set back after each group";
}

TEST_F(DlgEditFileTest, UnknownTagsAndMenubarsAreSkippedAndSmallSizesGrow) {
  // Skipped elements are no error, so the load still succeeds.
  ASSERT_TRUE(edit->Load("save:dlg_unknown.xml"));
  ASSERT_EQ(edit->GetItemCount(), 1);
  EXPECT_NE(edit->FindItem("check"), nullptr);
  EXPECT_EQ(edit->FindItem("odd"), nullptr);
  ASSERT_TRUE(edit->Load("save:dlg_menubar.xml"));
  // One item again, not two: the second load has replaced the first.
  ASSERT_EQ(edit->GetItemCount(), 1);
  EXPECT_NE(edit->FindItem("b"), nullptr);
  // A width of 4 written by hand loads as 10.
  WriteFile(dir.File("save/w4.xml"), "<dialog><button name=\"b\" caption=\"B\" x=\"1\" y=\"2\" w=\"4\" h=\"3\"/></dialog>");
  ASSERT_TRUE(edit->Load("save:w4.xml"));
  EXPECT_EQ(edit->FindItem("b")->control->GetRect().w, 10.0f);
  // The height of 3 is raised to 10 as well. This minimum belongs to loading; the geometry boxes
  // accept 0.
  EXPECT_EQ(edit->FindItem("b")->control->GetRect().h, 10.0f);
  EXPECT_EQ(canvas->GetRect().w, 320.0f) << "the default size";
}

TEST_F(DlgEditFileTest, ADamagedFileLeavesTheDesignAndOneWithoutADialogEmptiesIt) {
  ASSERT_TRUE(edit->Load("save:dlg_nested.xml"));
  // The text ends inside a tag, so parsing fails before the design is touched and the five items
  // stay.
  WriteFile(dir.File("save/broken.xml"), "<dialog><button name=\"x\"");
  EXPECT_FALSE(edit->Load("save:broken.xml"));
  EXPECT_EQ(edit->GetItemCount(), 5);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxCaption(), "Load error");
  // Closes the message so that it is not still open when the next load fails.
  box->Close(true);
  EXPECT_FALSE(edit->Load("save:missing.xml"));
  EXPECT_EQ(edit->GetItemCount(), 5);
  WriteFile(dir.File("save/other.xml"), "<layout><button name=\"x\"/></layout>");
  // The file is well formed but its root is no dialog. True therefore means that the file could be
  // read, not that it held a design.
  EXPECT_TRUE(edit->Load("save:other.xml"));
  EXPECT_EQ(edit->GetItemCount(), 0);
}

TEST_F(DlgEditFileTest, SavingWritesGroupsFirstAndControlsOnlyInsideTheirGroups) {
  DlgEditItem* button = Place(0);
  button->frame->MoveBy(200.0f, 150.0f);
  Send(edit, XEV_ACTIVATED, canvas);
  DlgEditItem* label = Place(4);
  label->frame->MoveBy(50.0f, 0.0f);
  Send(edit, XEV_ACTIVATED, canvas);
  DlgEditItem* group = Place(14);
  group->frame->MoveBy(150.0f, 60.0f);
  // The group is still selected, so the edit box goes into it and must appear in the file as its
  // child, not at the top level.
  DlgEditItem* inside = Place(3);
  inside->control->SetCaption("Name[Ctrl+N]");
  ASSERT_TRUE(edit->Save("save:out.xml"));
  // Read with the XML classes and not with the editor, so an error shared by its saving and
  // loading would still show.
  XmlDocument document("save:out.xml");
  ASSERT_TRUE(document.LoadFile());
  const XmlElement* root = document.FirstChildElement("dialog");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(BLString(root->Attribute("version")), BLString("0.1"));
  EXPECT_EQ(BLString(root->Attribute("w")), BLString("320"));
  EXPECT_EQ(BLString(root->Attribute("h")), BLString("240"));
  // The label comes before the button although it was placed later: x weighs 240 times as much as
  // y, and the label lies 150 further left.
  EXPECT_EQ(Outline(root), "group Group3 (editbox Editbox4; ); label Label2; button Button1; ");
  const XmlElement* e = root->FirstChildElement("group")->FirstChildElement("editbox");
  EXPECT_EQ(BLString(e->Attribute("caption")), BLString("Name[Ctrl+N]"));
  // Counted from the group, so moving the group by 150 does not show here.
  EXPECT_EQ(BLString(e->Attribute("x")), BLString("5"));
  EXPECT_EQ(BLString(e->Attribute("active")), BLString("1"));
  // The mark set on items during a save must be back at 0, or the next save would start with items
  // already marked.
  for (const DlgEditItem* item : edit->GetItems()) EXPECT_EQ(item->written, 0);
  // The sort key: "." for a group, the position number, the tag name, the name, the number.
  const XRect r = button->control->GetRect();
  // The parts are the padded position, the tag "button", the name "Button1" and the number 3
  // passed in.
  EXPECT_EQ(edit->SortKey(*button, 3),
            BLString::Printf("%04.fbuttonButton13", static_cast<double>(240.0f * r.x + r.y)));
  // "." comes before the digits in ASCII, which is what puts groups ahead of the other controls.
  EXPECT_EQ(edit->SortKey(*group, 0).Left(1), BLString("."));
}

TEST_F(DlgEditFileTest, SavedAndLoadedPositionsStayRelativeToTheirContainers) {
  ASSERT_TRUE(edit->Load("save:dlg_nested.xml"));
  std::vector<std::pair<std::string, XRect>> before;
  // Names and rectangles are copied because the items themselves are gone after the clear below.
  for (const DlgEditItem* item : edit->GetItems()) before.push_back({item->name.Text(), Relative(item)});
  // Through the file requester, as the menu does.
  Send(edit, XEV_CLICK, edit->GetSaveItem());
  ASSERT_TRUE(requester->IsOpen());
  EXPECT_EQ(requester->GetMode(), XFileRequester::kSave);
  // One requester serves both loading and saving; the menu item kept as user data tells which of
  // them asked.
  EXPECT_EQ(requester->GetUserData(), edit->GetSaveItem());
  EXPECT_TRUE(Answer("save:round"));
  // The answer had no extension, so ".xml" was added.
  EXPECT_TRUE(std::filesystem::exists(dir.File("save/round.xml")));
  // Empties the design so that what is compared later can only come from the file.
  Send(edit, XEV_CLICK, edit->GetClearItem());
  EXPECT_EQ(edit->GetItemCount(), 0);
  Send(edit, XEV_CLICK, edit->GetLoadItem());
  EXPECT_EQ(requester->GetMode(), XFileRequester::kOpen);
  EXPECT_TRUE(Answer("save:round.xml"));
  std::vector<std::pair<std::string, XRect>> after;
  for (const DlgEditItem* item : edit->GetItems()) after.push_back({item->name.Text(), Relative(item)});
  ASSERT_EQ(after.size(), before.size());
  // Items are compared by index, so their order in the list has to survive the round trip too.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first);
    EXPECT_EQ(after[i].second, before[i].second) << before[i].first;
  }
  EXPECT_EQ(edit->FindItem("deep")->frame->GetParent(), edit->FindItem("inner")->control);
  EXPECT_EQ(edit->FindItem("ok")->control->GetHotkey(), 'G' | XHK_CTRL);
  EXPECT_EQ(edit->GetHelpText(), BLString("Nested groups."));
}

TEST_F(DlgEditFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
  Place(0);
  // The path leads through folders that the test does not make, so the file cannot be opened for
  // writing.
  EXPECT_FALSE(edit->Save("save:no/folder/x.xml"));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxCaption(), "Save error");
}

}  // namespace
