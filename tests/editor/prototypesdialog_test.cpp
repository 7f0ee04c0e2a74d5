// The prototype list dialog with its gallery pages and thumbnails: groups by kind, the special
// groups, loading a page a few cells per frame, the plain group names, the modification guard
// of every prototype write, the preview mode, sorting and the pending selection.
#include "editor/prototypesdialog.h"

#include <filesystem>
#include <string>

#include "editor/loadprotodialog.h"
#include "editor/previewcache.h"
#include "editor/previewcolours.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypegallery.h"
#include "editor/prototypegalleryitem.h"
#include "editor/prototypethumbnail.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xlistbox.h"
#include "tools/xscrollbar.h"
#include "tools/xtogglebutton.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

namespace {

// Checks the dialog along the path a user takes: a kind button fills the group list, selecting a
// group shows its page and hands the page to the load dialog, and frame events then give the cells
// their prototypes. Tests that need prototypes in a page's cells run LoadPage first, since before
// that a cell may have only a file name. The dialog pointer is borrowed from gEditor and fetched
// again for each test. Some tests build a gallery page or thumbnails on their own, outside the
// dialog, to check layout, mouse presses and cache use.
class PrototypesDialogTest : public EditorTest {
 protected:
  // The check stops the set-up when the base has failed, as its ASSERT leaves only its own
  // function. A fatal failure here also keeps the test body from running.
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    dialog = gEditor->GetPrototypesDialog();
    ASSERT_NE(dialog, nullptr);
  }
  // z4_devmode is global and one test turns it on. Without the reset the next test would start
  // with writing allowed and its guard checks would mean nothing.
  void TearDown() override {
    cvar::z4_devmode().SetBool(false);
    EditorTest::TearDown();
  }
  // The texts are copied, so a result stays usable after a kind button has refilled the list.
  std::vector<std::string> Groups() const {
    std::vector<std::string> names;
    XListBox* list = dialog->GetGroupList();
    for (int i = 0; i < list->GetCount(); ++i) names.emplace_back(list->GetItemTextByIndex(i));
    return names;
  }
  // The comparison is exact, case included: "misc" does not find "Misc".
  bool HasGroup(const char* name) const {
    for (const std::string& group : Groups())
      if (group == name) return true;
    return false;
  }
  // Frame ticks until the loading window is done (at most 100).
  int LoadPage() {
    LoadProtoDialog* loader = dialog->GetLoadDialog();
    int frames = 0;
    // Returns 0 when nothing was waiting to load. A result of 100 may mean that the loader never
    // finished.
    while (loader->GetList() != nullptr && frames < 100) {
      loader->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0));
      ++frames;
    }
    return frames;
  }
  // Goes through the dialog's own controls and checks nothing itself. A refused name leaves the
  // message box open, and the caller has to answer it before going on.
  void NewGroup(const char* name) {
    Send(dialog->GetNewGroupButton());
    dialog->GetNameBox()->SetCaption(name);
    Send(dialog->GetNewGroupDialog()->GetControl("Ok"));
  }

  PrototypesDialog* dialog = nullptr;
};

TEST_F(PrototypesDialogTest, TheDialogOpensAtTheTopRightWithTheObjectGroups) {
  XWindow* window = dialog->GetDialog()->GetWindow();
  ASSERT_NE(window, nullptr);
  // The window keeps 2 pixels to the right edge: on a desktop 1024 wide, a window 200 wide starts
  // at 822.
  EXPECT_FLOAT_EQ(window->GetRect().x, XGUI::GetDesktop()->GetRect().w - (window->GetRect().w + 2.0f));
  EXPECT_FLOAT_EQ(window->GetRect().y, 22.0f);
  EXPECT_EQ(dialog->GetKind(), 0);
  EXPECT_EQ(dialog->GetKindButton(0)->GetDown(), 1);
  EXPECT_TRUE(HasGroup("Misc"));
  EXPECT_TRUE(HasGroup("_VehicleParts_wheels"));
  EXPECT_TRUE(HasGroup("_HouseParts_walls"));
  EXPECT_FALSE(HasGroup("_OpenHouses")) << "a Houses group";
  Send(dialog->GetKindButton(1));
  EXPECT_EQ(dialog->GetKind(), 1);
  EXPECT_EQ(dialog->GetKindButton(0)->GetDown(), 0);
  EXPECT_TRUE(HasGroup("_OpenHouses"));
  // The groups are in name order without regard to case.
  Send(dialog->GetKindButton(0));
  const std::vector<std::string> groups = Groups();
  // Each name must be strictly less than the next, so this also rules out two groups that differ
  // only in case.
  for (size_t i = 1; i < groups.size(); ++i)
    EXPECT_TRUE(PrototypesDialog::LessNoCase()(BLString(groups[i - 1].c_str()), BLString(groups[i].c_str())))
        << groups[i - 1] << " " << groups[i];
}

TEST_F(PrototypesDialogTest, APageLoadsFivePrototypesPerFrameAndShowsTheirNames) {
  Send(dialog->GetKindButton(0));
  PrototypeGallery* misc = dialog->FindPage(0, "Misc");
  ASSERT_NE(misc, nullptr);
  // The cells exist before any prototype is loaded, so the number of frames needed can be worked
  // out beforehand.
  const int cells = misc->GetItemCount();
  ASSERT_GE(cells, 2);
  EXPECT_TRUE(misc->NeedsLoading(0));
  // rfind with position 0 can match only at the start, which makes this a test for the prefix
  // "mod:".
  EXPECT_EQ(std::string(misc->GetItemText(0).Text()).rfind("mod:", 0), 0u) << "a file name before loading";
  XListBox* list = dialog->GetGroupList();
  const int id = list->GetIdByIndex(list->FindItem("Misc"));
  ASSERT_GE(id, 0);
  ASSERT_TRUE(dialog->OnEvent(XEvent::Ints(XEV_SELECT, list, id, 0)));
  EXPECT_EQ(dialog->GetCurrentPage(), misc);
  EXPECT_TRUE(misc->IsVisible());
  const int frames = LoadPage();
  // Rounds up, as a last frame may load fewer than five: 5 cells give 9 / 5 = 1 frame, 7 cells
  // give 11 / 5 = 2.
  EXPECT_EQ(frames, (cells + 4) / 5);
  for (int i = 0; i < cells; ++i) {
    ASSERT_FALSE(misc->NeedsLoading(i)) << i << " of " << cells;
    EXPECT_EQ(misc->GetItemText(i), misc->GetItem(i)->GetPrototype()->GetName().ToNarrow());
  }
  // Asks only that no name is less than the one before it, so two prototypes may share a name,
  // unlike the groups.
  for (int i = 1; i < cells; ++i)
    EXPECT_FALSE(PrototypesDialog::LessNoCase()(misc->GetItemText(i), misc->GetItemText(i - 1))) << "sorted";
  // Showing the page again loads nothing more.
  dialog->ShowPage(misc);
  EXPECT_EQ(dialog->GetLoadDialog()->GetList(), nullptr);
}

TEST_F(PrototypesDialogTest, ShowPrototypeFindsItsKindGroupAndCell) {
  Prototype* box = BoxPrototype();
  ASSERT_NE(box, nullptr);
  // Another kind is shown first, so that ShowPrototype has to switch back to kind 0 by itself.
  Send(dialog->GetKindButton(2));
  dialog->ShowPrototype(box);
  EXPECT_EQ(dialog->GetKind(), 0);
  PrototypeGallery* misc = dialog->FindPage(0, "Misc");
  ASSERT_EQ(dialog->GetCurrentPage(), misc);
  // Before loading no cell holds the box: the selection waits for the next layout.
  EXPECT_EQ(misc->GetPendingSelection(), box->GetFileName().ToNarrow());
  // Loading gives a cell the box and lays the page out again, which turns the pending file name
  // into a real selection and clears it.
  LoadPage();
  EXPECT_EQ(misc->GetSelectedPrototype(), box);
  EXPECT_TRUE(misc->GetPendingSelection().IsEmpty());
  // Part groups take their special names.
  Prototype wheel(Prototype::kVehicleParts, BLWString(u"wheels"), BLWString(u"w"), BLWString(u"mod:w.z4p"));
  Prototype room(Prototype::kOpenHouses, BLWString(u""), BLWString(u"r"), BLWString(u"mod:r.z4p"));
  Prototype wall(Prototype::kOpenHouseParts, BLWString(u"Walls"), BLWString(u"x"), BLWString(u"mod:x.z4p"));
  EXPECT_STREQ(PrototypesDialog::GroupNameOf(wheel).Text(), "_VehicleParts_wheels");
  EXPECT_STREQ(PrototypesDialog::GroupNameOf(room).Text(), "_OpenHouses");
  // The folder "Walls" comes out in lower case, while the open house above has an empty folder and
  // gets the bare group name.
  EXPECT_STREQ(PrototypesDialog::GroupNameOf(wall).Text(), "_HouseParts_walls");
  EXPECT_STREQ(PrototypesDialog::GroupNameOf(*box).Text(), "Misc");
}

TEST_F(PrototypesDialogTest, OnlyOnePlainNameBecomesAGroup) {
  // Covers climbing out of the folder, an empty name, both kinds of separator, a control
  // character, and a name that differs from the existing "Misc" only in case.
  const char* const refused[] = {"../x", "", "a/b", "a\\b", "..", "tab\there", "misc"};
  for (const char* name : refused) {
    const int before = int(Groups().size());
    NewGroup(name);
    ASSERT_TRUE(box->IsOpen()) << name;
    EXPECT_EQ(BoxText(), "Could not create group!") << name;
    AnswerBox(true);
    EXPECT_EQ(int(Groups().size()), before) << name;
  }
  // "../x" taken from Prototypes/Objects would have landed here.
  EXPECT_FALSE(std::filesystem::exists(ModFile("Prototypes/x"))) << "nothing outside the category";
  // Every character is a plain letter, so only the length can be the reason for the refusal.
  const std::string tooLong(260, 'a');
  NewGroup(tooLong.c_str());
  EXPECT_TRUE(box->IsOpen());
  AnswerBox(true);
  NewGroup("Test");
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(HasGroup("Test"));
  EXPECT_TRUE(std::filesystem::is_directory(ModFile("Prototypes/Objects/Test")));
  // The kind is the one of the first opening.
  Send(dialog->GetNewGroupButton());
  // The name dialog is already open for kind 0 when the kind changes. Pressing New group again
  // must not move it to kind 2, so "Second" ends up under Objects and not under Vehicles.
  Send(dialog->GetKindButton(2));
  Send(dialog->GetNewGroupButton());
  dialog->GetNameBox()->SetCaption("Second");
  Send(dialog->GetNewGroupDialog()->GetControl("Ok"));
  EXPECT_TRUE(std::filesystem::is_directory(ModFile("Prototypes/Objects/Second")));
  EXPECT_FALSE(std::filesystem::exists(ModFile("Prototypes/Vehicles/Second")));
}

TEST_F(PrototypesDialogTest, ANewPrototypeIsMadeInTheShownGroupAndOpened) {
  // A fresh group is empty, so the count of 1 further down can only be the new prototype.
  NewGroup("Test");
  PrototypeGallery* page = dialog->FindPage(0, "Test");
  ASSERT_NE(page, nullptr);
  dialog->ShowPage(page);
  LoadPage();
  Send(page->GetNewButton());
  ASSERT_TRUE(requester->IsOpen());
  AnswerFile("mod:Prototypes/Objects/Test/made.z4p");
  EXPECT_FALSE(requester->IsOpen());
  ASSERT_EQ(page->GetItemCount(), 1);
  Prototype* made = page->GetItem(0)->GetPrototype();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(page->GetSelectedPrototype(), made);
  EXPECT_TRUE(std::filesystem::exists(ModFile("Prototypes/Objects/Test/made.z4p")));
  // The cell, the page's selection and the object editor must all hold the same instance; a second
  // one loaded from the file would let edits drift apart.
  EXPECT_EQ(dialog->GetObjectEditor()->GetPrototype(), made);
  EXPECT_TRUE(dialog->GetObjectEditor()->IsShown());
  // The same file again makes nothing.
  EXPECT_EQ(dialog->CreatePrototype(made->GetFileName()), nullptr);
  EXPECT_EQ(page->GetItemCount(), 1);
}

TEST_F(PrototypesDialogTest, WithoutAModificationNoPrototypeIsWritten) {
  // The group is made while a modification is still selected, because creating it writes a folder.
  // Only then are both variables cleared, as either one would allow writing.
  NewGroup("Test");
  PrototypeGallery* page = dialog->FindPage(0, "Test");
  ASSERT_NE(page, nullptr);
  dialog->ShowPage(page);
  LoadPage();
  cvar::z4_mod().SetString("");
  cvar::z4_devmode().SetBool(false);
  Send(page->GetNewButton());
  EXPECT_FALSE(requester->IsOpen());
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Please select a modification package first.");
  AnswerBox(true);
  // Called directly, without the New button, to show that the guard also sits in CreatePrototype
  // and not just in front of the file requester.
  EXPECT_EQ(dialog->CreatePrototype(BLWString(u"mod:Prototypes/Objects/Test/sneak.z4p")), nullptr);
  EXPECT_TRUE(box->IsOpen());
  AnswerBox(true);
  EXPECT_EQ(page->GetItemCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(ModFile("Prototypes/Objects/Test/sneak.z4p")));
  // Edit is refused too, although it only opens the editor. Each message box is answered before
  // the next step, so a later IsOpen can only mean a new message.
  PrototypeGallery::Edit(BoxPrototype());
  EXPECT_TRUE(box->IsOpen());
  AnswerBox(true);
  EXPECT_FALSE(dialog->GetObjectEditor()->IsShown());
  // z4_devmode lets the editors write without a modification.
  cvar::z4_devmode().SetBool(true);
  // z4_mod is still empty here, so z4_devmode alone lets the editor open.
  PrototypeGallery::Edit(BoxPrototype());
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(dialog->GetObjectEditor()->IsShown());
}

TEST_F(PrototypesDialogTest, ThePreviewsSwitchSortingAndThePendingSelection) {
  PrototypeGallery page(XRect(0.0f, 0.0f, 300.0f, 200.0f), "Page", BLWString(u"mod:Prototypes/Objects/Page"));
  const char* const names[] = {"Banana", "apple", "cherry"};
  // Cells without a prototype are enough for layout and sorting, which go by the text.
  for (const char* name : names) page.AddItem(name, nullptr);
  EXPECT_FALSE(page.IsPreviewMode());
  // List rows are 26 pixels high, so the third starts at 2 * 26 = 52 and three of them end at 78.
  EXPECT_FLOAT_EQ(page.GetItem(2)->GetRect().y, 52.0f);
  EXPECT_EQ(page.GetScrollBar()->GetMaximum(), 0) << "78 pixels fit in 200";
  page.GetPreviewsBox()->SetChecked(true);
  page.OnEvent(XEvent::Ints(XEV_CLICK, page.GetPreviewsBox(), 0, 0));
  // Preview cells are 120 high and 122 apart: the third starts at 2 * 122 = 244, and all three
  // take 366. The page shows 200 of that, so the scroll bar runs to 166.
  EXPECT_FLOAT_EQ(page.GetItem(2)->GetRect().y, 244.0f);
  EXPECT_FLOAT_EQ(page.GetItem(2)->GetRect().h, 120.0f);
  EXPECT_EQ(page.GetScrollBar()->GetMaximum(), 366 - 200);
  EXPECT_FALSE(page.GetItem(0)->IsListMode());
  // A comparison by character code would put "Banana" before "apple", since capitals come first;
  // the order here shows that case is ignored.
  page.Sort(true);
  EXPECT_STREQ(page.GetItemText(0).Text(), "apple");
  EXPECT_STREQ(page.GetItemText(1).Text(), "Banana");
  page.Sort(false);
  EXPECT_STREQ(page.GetItemText(0).Text(), "cherry");
  EXPECT_STREQ(page.GetItemText(2).Text(), "apple");
  // The name is matched without regard to case as well. This leaves "cherry" at 0 and "apple" at
  // 1, the cell that is given the box below.
  page.RemoveItem("BANANA");
  EXPECT_EQ(page.GetItemCount(), 2);
  // A prototype without a cell waits; the scroll event after the loader selects it.
  Prototype* box = BoxPrototype();
  // No cell holds the box yet, so Select can only remember it: nothing is selected, but the
  // pending name is set.
  page.Select(box);
  EXPECT_EQ(page.GetSelectedPrototype(), nullptr);
  EXPECT_FALSE(page.GetPendingSelection().IsEmpty());
  page.SetItemPrototype(1, box);
  page.OnEvent(XEvent::Ints(XEV_SELECT, page.GetScrollBar(), 0, 0));
  EXPECT_EQ(page.GetSelectedPrototype(), box);
  // Selecting null must also drop a waiting name, or a later layout could select something no
  // longer wanted.
  page.Select(nullptr);
  EXPECT_TRUE(page.GetPendingSelection().IsEmpty());
}

TEST_F(PrototypesDialogTest, APressInThePictureArmsPlacingAPressOnTheNameOnlySelects) {
  PrototypeGallery page(XRect(0.0f, 0.0f, 300.0f, 400.0f), "Page", BLWString(u"mod:Prototypes/Objects/Page"));
  page.GetPreviewsBox()->SetChecked(true);
  page.SetPreviewMode(true);
  page.AddItem("Box", BoxPrototype());
  PrototypeGalleryItem* cell = page.GetItem(0);
  const XRect r = cell->GetRect();
  // 5 pixels down is still inside the name strip, 40 is in the picture. The strip is pressed first
  // because the picture leaves the prototype armed in gEditor, which would spoil the check for
  // null.
  EXPECT_TRUE(cell->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, cell, r.x + 10.0f, r.y + 5.0f)));
  EXPECT_TRUE(cell->IsSelected());
  EXPECT_EQ(gEditor->GetMousePrototype(), nullptr) << "the name strip";
  EXPECT_TRUE(cell->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, cell, r.x + 10.0f, r.y + 40.0f)));
  EXPECT_EQ(gEditor->GetMousePrototype(), BoxPrototype());
}

TEST_F(PrototypesDialogTest, ThumbnailsShareCacheEntriesAndLetThemGo) {
  PreviewCache* cache = gEditor->GetPreviewCache();
  // Counts are compared with this value rather than with 0, as the cache may already hold entries
  // of the editor's own.
  const int before = cache->GetEntryCount();
  Prototype* box = BoxPrototype();
  Prototype* barrel = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/barrel.z4p"));
  ASSERT_NE(barrel, nullptr);
  auto a = std::make_unique<PrototypeThumbnail>(XRect(0.0f, 0.0f, 128.0f, 96.0f), "");
  auto b = std::make_unique<PrototypeThumbnail>(XRect(0.0f, 100.0f, 128.0f, 96.0f), "");
  a->SetPrototype(box);
  b->SetPrototype(box);
  EXPECT_EQ(a->GetEntry(), nullptr) << "taken by the first draw";
  a->Draw();
  b->Draw();
  ASSERT_NE(a->GetEntry(), nullptr);
  EXPECT_EQ(a->GetEntry(), b->GetEntry());
  // Both thumbnails show the box, so they share one entry that counts two users. The picture is
  // drawn later by Render, which gives the entry its slot.
  EXPECT_EQ(a->GetEntry()->users, 2);
  EXPECT_TRUE(a->GetEntry()->needsPicture);
  cache->Render();
  EXPECT_NE(b->GetEntry()->slot, nullptr);
  // Destroying a thumbnail gives up its use, but the entry lives on while b still counts as a
  // user.
  a.reset();
  EXPECT_EQ(b->GetEntry()->users, 1);
  b->SetPrototype(barrel);
  EXPECT_EQ(b->GetEntry()->prototype, box) << "swapped at the next draw";
  b->Draw();
  EXPECT_EQ(b->GetEntry()->prototype, barrel);
  // The swap took b's last use off the box entry, which went away, and added one for the barrel.
  // The count is therefore one above the start, not two.
  EXPECT_EQ(cache->GetEntryCount(), before + 1);
  // Unlike a change to another prototype, null lets the entry go at once, without waiting for a
  // draw.
  b->SetPrototype(nullptr);
  EXPECT_EQ(b->GetEntry(), nullptr);
  EXPECT_EQ(cache->GetEntryCount(), before);
  // Shades keep the channels' differences.
  EXPECT_EQ(PreviewColours::Lighten(0xff000000u | (250u << 16) | (200u << 8) | 100u, 32),
            0xff000000u | (255u << 16) | (205u << 8) | 105u);
  // The step is cut to what the outermost channel has left, and all channels move by the same
  // amount. Here the lowest is 10, so each drops by 10 instead of 32; above, the highest is 250,
  // so each rises by 5.
  EXPECT_EQ(PreviewColours::Darken(0xff000000u | (10u << 16) | (60u << 8) | 200u, 32),
            0xff000000u | (0u << 16) | (50u << 8) | 190u);
  EXPECT_EQ(PreviewColours::Lighten(PreviewColours::kBase, 32), 0xffefF7ffu);
}

}  // namespace

namespace {

// Clone copies the selected prototype into the new file, its child ids included, saves and opens
// the copy; the source and its file stay as they were.
TEST_F(PrototypesDialogTest, ACloneCopiesTheSelectedPrototypeWithItsChildIdsIntoItsOwnFile) {
  PrototypeGallery* misc = dialog->FindPage(0, "Misc");
  ASSERT_NE(misc, nullptr);
  dialog->ShowPage(misc);
  LoadPage();
  Prototype* source = BoxPrototype();
  ASSERT_NE(source, nullptr);
  // The child is added to the source in memory and not saved, so the copy can get it only from the
  // live prototype, not from the source's file.
  PrototypeChild* child = source->AddChild(source);
  ASSERT_NE(child, nullptr);
  child->mName = BLWString(u"lid");
  child->SetPosition(VisVector_cl(12.0f, 0.0f, 30.0f));
  const int childId = child->mId;
  const int itemsBefore = misc->GetItemCount();
  // Clone works on the page's selection, and the cell can be selected only because the page has
  // been loaded.
  misc->Select(source);
  Send(misc->GetCloneButton());
  ASSERT_TRUE(requester->IsOpen());
  AnswerFile("mod:Prototypes/Objects/Misc/boxcopy.z4p");
  ASSERT_EQ(misc->GetItemCount(), itemsBefore + 1);
  Prototype* copy = misc->GetSelectedPrototype();
  ASSERT_NE(copy, nullptr);
  // Were both the same object, the comparisons of copy and source below would pass without proving
  // anything.
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->GetFileName(), BLWString(u"mod:Prototypes/Objects/Misc/boxcopy.z4p"));
  EXPECT_EQ(source->GetFileName(), BLWString(kBox));
  EXPECT_EQ(dialog->GetObjectEditor()->GetPrototype(), copy);
  EXPECT_TRUE(dialog->GetObjectEditor()->IsShown());
  EXPECT_EQ(copy->mModelName, source->mModelName);
  ASSERT_NE(copy->FindChild(childId), nullptr);
  EXPECT_EQ(copy->FindChild(childId)->mName, BLWString(u"lid"));

  // The copy's file holds the copied child under its id.
  ASSERT_TRUE(std::filesystem::exists(ModFile("Prototypes/Objects/Misc/boxcopy.z4p")));
  // Read from disk into a separate instance, so the child and its position must really have been
  // written.
  Prototype reloaded(copy->mCategory, copy->mFolder, copy->GetFileName(), true);
  const PrototypeChild* read = reloaded.FindChild(childId);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->mName, BLWString(u"lid"));
  EXPECT_FLOAT_EQ(read->mPosition.x, 12.0f);
  EXPECT_EQ(reloaded.mModelName, source->mModelName);
}

TEST_F(PrototypesDialogTest, WithoutAModificationCloneOpensNoRequester) {
  PrototypeGallery* misc = dialog->FindPage(0, "Misc");
  ASSERT_NE(misc, nullptr);
  dialog->ShowPage(misc);
  LoadPage();
  // The box is selected before the modification is taken away, so the refusal comes from the guard
  // and not from an empty selection.
  misc->Select(BoxPrototype());
  const int itemsBefore = misc->GetItemCount();
  cvar::z4_mod().SetString("");
  cvar::z4_devmode().SetBool(false);
  Send(misc->GetCloneButton());
  EXPECT_FALSE(requester->IsOpen());
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Please select a modification package first.");
  AnswerBox(true);
  EXPECT_EQ(misc->GetItemCount(), itemsBefore);
}

}  // namespace
