// The file requester: its lists (patterns, sub-directories, "..", devices), the flags that keep
// it to a device, directory changes, the default extension and "*", the overwrite question, a
// missing file, the next number, names that leave their device, and new directories.
#include "tools/xfilerequester.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/toolwindowsfixture.h"
#include "tools/xlistbox.h"

namespace {

// Fills the save folder with known files and folders and drives the requester as a user would:
// OpenIn opens it, then the inherited Answer, Send and Cancel type names and press buttons. The
// results are read from three places: the requester's own state, the message box, and the events
// that reached the asker.
class FileRequesterTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function. Without this check the lines
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // "b.XML" shows that patterns ignore case, and "notes.txt" is the file that "*.xml" must leave
    // out.
    for (const char* name : {"shot.xml", "b.XML", "a.xml", "notes.txt"}) WriteFile(dir.File(std::string("save/") + name), "x");
    // Capital Z and small a: by plain character codes "Zeta" would come before "alpha", so their
    // order in the list shows that sorting ignores case.
    std::filesystem::create_directories(dir.File("save/Zeta"));
    std::filesystem::create_directories(dir.File("save/alpha/inner"));
  }
  // Reads by position, not by item id, so the result has the order shown on screen and the tests
  // can compare sorting too.
  static std::vector<std::string> Texts(const XListBox* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetItemTextByIndex(i));
    return texts;
  }
  void OpenIn(const char* directory, int flags, const char* patterns = "*.xml") {
    // Open takes no directory, so the starting place has to be set before it.
    requester->SetPath(directory);
    requester->Open(&asker, "Choose", ".xml", patterns, flags, &request);
  }
  tooltest::Listener asker;
  // Only its address matters: it is passed to Open as user data and must come back unchanged from
  // GetUserData.
  int request = 3;
};

// Walks from the root of a device into a folder and back, then to other places. The six matching
// files are sorted without regard to case, and the three dlg_ files were in the folder besides
// those this fixture writes.
TEST_F(FileRequesterTest, TheListsShowMatchingFilesFoldersAndDevices) {
  OpenIn("save:", XFileRequester::kOpen);
  EXPECT_TRUE(requester->IsOpen());
  EXPECT_STREQ(requester->GetNameLine()->GetCaption().Text(), "save:");
  EXPECT_EQ(desktop->GetFocus(), requester->GetNameLine());
  EXPECT_EQ(Texts(requester->GetFileList()), (std::vector<std::string>{"a.xml", "b.XML", "dlg_menubar.xml",
                                                                      "dlg_nested.xml", "dlg_unknown.xml", "shot.xml"}));
  // A device's root has no ".."; the devices follow "--" in name order, without archive and local,
  // and there are no drives here.
  EXPECT_EQ(Texts(requester->GetDirectoryList()),
            (std::vector<std::string>{"alpha", "Zeta", "--", "base:", "lang:", "mod:", "save:"}));
  // A folder name is added to the current directory and gets a closing slash: "save:" and "alpha"
  // make "save:alpha/". Going back with ".." drops that last part again.
  EXPECT_TRUE(requester->ChangeDirectory("alpha"));
  EXPECT_EQ(requester->GetDirectory(), BLString("save:alpha/"));
  EXPECT_STREQ(requester->GetNameLine()->GetCaption().Text(), "save:alpha/");
  EXPECT_EQ(Texts(requester->GetDirectoryList()),
            (std::vector<std::string>{"..", "inner", "--", "base:", "lang:", "mod:", "save:"}));
  EXPECT_TRUE(requester->ChangeDirectory(".."));
  EXPECT_EQ(requester->GetDirectory(), BLString("save:"));
  EXPECT_FALSE(requester->ChangeDirectory("..")) << "nothing above a device's root";
  // The separator is an entry like the others and can be picked. That is accepted, but the
  // directory stays the same.
  EXPECT_TRUE(requester->ChangeDirectory("--"));
  EXPECT_EQ(requester->GetDirectory(), BLString("save:"));
  EXPECT_TRUE(requester->ChangeDirectory("mod:"));
  EXPECT_EQ(requester->GetDirectory(), BLString("mod:"));
  // A drive gets a slash, "C:/", while a device such as "mod:" stands for its root without one.
  EXPECT_TRUE(requester->ChangeDirectory("C:"));
  EXPECT_EQ(requester->GetDirectory(), BLString("C:/"));
  // Several patterns, an empty one among them.
  OpenIn("save:", XFileRequester::kOpen, "*.txt;;*.xml");
  // The text is split at each ";", and the empty piece in the middle counts as a pattern, hence 3.
  // The six .xml files from above and notes.txt make the 7, each listed once.
  EXPECT_EQ(requester->GetPatterns().size(), 3u);
  EXPECT_EQ(requester->GetFileList()->GetCount(), 7);
}

// The low four bits of the flags are the mode; 0x10 keeps the requester to base: and 0x20 to mod:.
// A start on the permitted device is kept, as "base:UI/" with 0x10; any other is replaced by that
// device's root, as "mod:Maps/" with 0x10, which becomes "base:". With both bits set, base: wins.
TEST_F(FileRequesterTest, TheFlagsKeepItToBaseOrMod) {
  struct Case {
    const char* start;
    int flags;
    const char* directory;
    bool restricted;
  };
  const Case cases[] = {{"mod:Maps/", 0x10 | 1, "base:", true},    {"base:UI/", 0x10 | 1, "base:UI/", true},
                        {"base:UI/", 0x20 | 1, "mod:", true},      {"mod:Emitters/", 0x20 | 2, "mod:Emitters/", true},
                        {"save:", 0x30 | 1, "base:", true},        {"save:", 1, "save:", false}};
  for (const Case& c : cases) {
    OpenIn(c.start, c.flags);
    EXPECT_EQ(requester->GetDirectory(), BLString(c.directory)) << c.start << " " << c.flags;
    EXPECT_EQ(requester->IsRestricted(), c.restricted);
    const std::vector<std::string> entries = Texts(requester->GetDirectoryList());
    // The separator introduces the devices. A restricted requester must not offer them, so "--"
    // has to be missing exactly when the case is restricted.
    EXPECT_EQ(std::find(entries.begin(), entries.end(), "--") != entries.end(), !c.restricted);
    // The restriction bits are not part of the mode: 0x20 | 2 reports 2.
    EXPECT_EQ(requester->GetMode(), c.flags & 0x0F);
    Cancel();
  }
  OpenIn("base:UI/", XFileRequester::kOpen | XFileRequester::kKeepToBase);
  // The restriction is to the device, not to the starting folder, so from "base:UI/" the way up is
  // still offered.
  EXPECT_EQ(Texts(requester->GetDirectoryList()).front(), "..");
}

// The three names do not exist yet, so they are accepted at once. "save:level" has no extension
// and gets the default one. "save:le*v*el.dat" loses its stars and keeps .dat. In "save:x." the
// final dot already counts as an extension, so nothing is added.
TEST_F(FileRequesterTest, SavingAddsTheExtensionRemovesStarsAndAsksBeforeReplacing) {
  struct Case {
    const char* typed;
    const char* chosen;
  };
  const Case cases[] = {{"save:level", "save:level.xml"}, {"save:le*v*el.dat", "save:level.dat"}, {"save:x.", "save:x."}};
  for (const Case& c : cases) {
    OpenIn("save:", XFileRequester::kSave);
    // Forgets the events of the round before, so that the count of 1 below belongs to this name
    // alone.
    asker.heard.clear();
    EXPECT_TRUE(Answer(c.typed)) << c.typed;
    EXPECT_EQ(requester->GetFileName(), BLString(c.chosen));
    ASSERT_EQ(asker.Count(XEV_FILE_OK), 1);
    EXPECT_EQ(asker.Last(XEV_FILE_OK)->sender, requester->GetOkButton());
    EXPECT_EQ(requester->GetUserData(), &request);
  }
  OpenIn("save:", XFileRequester::kSave);
  asker.heard.clear();
  // The file exists since SetUp, so the answer is held back: Answer returns false and the asker
  // hears nothing until the question is decided.
  EXPECT_FALSE(Answer("save:shot.xml"));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "File already exists. Overwrite?");
  EXPECT_EQ(BoxCaption(), "Replace file?");
  EXPECT_TRUE(box->GetSecondButton()->IsVisible());
  // No closes only the question. The requester stays with the typed name in its line, so the user
  // can change it.
  Send(box, XEV_CLICK, box->GetSecondButton());  // No
  EXPECT_TRUE(requester->IsOpen());
  EXPECT_STREQ(requester->GetNameLine()->GetCaption().Text(), "save:shot.xml");
  EXPECT_TRUE(asker.heard.empty());
  // The name is still in the line, so pressing OK again asks the same question again.
  Send(requester, XEV_CLICK, requester->GetOkButton());
  Send(box, XEV_CLICK, box->GetFirstButton());  // Yes
  EXPECT_FALSE(requester->IsOpen());
  EXPECT_EQ(asker.Count(XEV_FILE_OK), 1);
  EXPECT_EQ(requester->GetFileName(), BLString("save:shot.xml"));
}

// Opening needs an existing file, so the check is the reverse of the one for saving. There is
// nothing to decide, so the box has one button, and closing it leads back to the requester.
TEST_F(FileRequesterTest, OpeningAMissingFileSaysSoAndStaysOpen) {
  OpenIn("save:", XFileRequester::kOpen);
  EXPECT_FALSE(Answer("save:nothere.xml"));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "File does not exist.");
  EXPECT_EQ(BoxCaption(), "File error");
  EXPECT_FALSE(box->GetSecondButton()->IsVisible());
  Send(box, XEV_CLICK, box->GetFirstButton());
  EXPECT_TRUE(requester->IsOpen());
  EXPECT_TRUE(asker.heard.empty());
  // A double click on a file takes it; Enter in the name line too.
  const int id = requester->GetFileList()->FindItem("a.xml");
  // A single click only copies the full name, with device, into the name line; the requester is
  // still open for the double click that follows.
  EXPECT_TRUE(Send(requester, XEV_SELECT, requester->GetFileList(), id));
  EXPECT_STREQ(requester->GetNameLine()->GetCaption().Text(), "save:a.xml");
  EXPECT_TRUE(Send(requester, XEV_DOUBLE_CLICK, requester->GetFileList(), id));
  EXPECT_FALSE(requester->IsOpen());
  EXPECT_EQ(requester->GetFileName(), BLString("save:a.xml"));
  OpenIn("save:", XFileRequester::kOpen);
  requester->GetNameLine()->SetCaption("save:b.XML");
  EXPECT_TRUE(Send(requester, XEV_KEY_DOWN, requester->GetNameLine(), 13));
  // The list of events was not cleared in between: one OK from the double click and one from
  // Enter.
  EXPECT_EQ(asker.Count(XEV_FILE_OK), 2);
  OpenIn("save:", XFileRequester::kOpen);
  EXPECT_TRUE(Cancel());
  EXPECT_EQ(asker.Last(XEV_FILE_CANCEL)->sender, requester->GetCancelButton());
}

// Only the digits directly before the default extension are raised. Without any, 1 is appended; 09
// becomes 10, and 99 grows to 100. The 1 in the folder name "a1/" stays. The extension is matched
// without regard to case and keeps its spelling, and a name with another extension comes back
// unchanged.
TEST_F(FileRequesterTest, TheNextNumberRaisesTheDigitsBeforeTheExtension) {
  struct Case {
    const char* name;
    const char* next;
  };
  const Case cases[] = {{"shot.xml", "shot1.xml"}, {"shot7.xml", "shot8.xml"}, {"shot09.xml", "shot10.xml"},
                        {"save:a1/99.XML", "save:a1/100.XML"}, {"shot.txt", "shot.txt"}, {".xml", "1.xml"}};
  for (const Case& c : cases)
    EXPECT_EQ(XFileRequester::NextNumberedName(BLString(c.name), BLString(".xml")), BLString(c.next)) << c.name;
  OpenIn("save:", XFileRequester::kSave);
  requester->GetNameLine()->SetCaption("save:shot.xml");
  // One click both raises the number and accepts the name. As shot1.xml does not exist, no
  // overwrite question comes between.
  EXPECT_TRUE(Send(requester, XEV_CLICK, requester->GetIncrementButton()));
  EXPECT_FALSE(requester->IsOpen()) << "shot1.xml is free";
  EXPECT_EQ(requester->GetFileName(), BLString("save:shot1.xml"));
  OpenIn("save:", XFileRequester::kSave);
  requester->GetNameLine()->SetCaption("save:notes.txt");
  // The name would stay the same, so it is not accepted either. Otherwise this click would amount
  // to saving over notes.txt.
  Send(requester, XEV_CLICK, requester->GetIncrementButton());
  EXPECT_TRUE(requester->IsOpen()) << "no default extension: nothing";
  Cancel();
  OpenIn("save:", XFileRequester::kOpen);
  requester->GetNameLine()->SetCaption("save:shot.xml");
  EXPECT_FALSE(Send(requester, XEV_CLICK, requester->GetIncrementButton()));
  EXPECT_TRUE(requester->IsOpen()) << "open mode: nothing";
}

// Covers the ways out of a device: paths without a device, "..", a drive, an unknown device, and
// backslashes. In "save:a/../../outside.xml" the first ".." only undoes "a" and the second goes
// above the root, so looking at the start of the path is not enough.
TEST_F(FileRequesterTest, ANameThatLeavesItsDeviceIsRefused) {
  for (const char* name : {"/etc/passwd", "save:../outside.xml", "save:a/../../outside.xml", "notes.xml",
                           "C:/x.xml", "nodevice:x.xml", "save:\\\\server\\x.xml"}) {
    OpenIn("save:", XFileRequester::kSave);
    // Closes the box the previous name left open. Otherwise the check that the box is open would
    // pass for this name without its having done anything.
    box->Close(false);
    asker.heard.clear();
    EXPECT_FALSE(Answer(name)) << name;
    EXPECT_TRUE(box->IsOpen()) << name;
    EXPECT_EQ(BoxCaption(), "File error") << name;
    EXPECT_TRUE(asker.heard.empty()) << name;
    // This is where "save:../outside.xml" would end up, next to the save folder, so the disk is
    // checked and not only the message.
    EXPECT_FALSE(std::filesystem::exists(dir.File("outside.xml")));
    Cancel();
  }
  // Sub-folders within the device are fine, and they need not exist for this question: the fixture
  // never makes "save:a/b".
  EXPECT_TRUE(XFileRequester::StaysInsideItsDevice(BLString("save:a/b/c.xml")));
  EXPECT_TRUE(XFileRequester::StaysInsideItsDevice(BLString("mod:Emitters/t.xml")));
}

// The create button opens a second dialog on top of the requester. Its OK makes the folder below
// the current directory and closes only that small dialog.
TEST_F(FileRequesterTest, NewDirectoriesAreMadeInTheCurrentOneWithoutEnteringIt) {
  OpenIn("save:", XFileRequester::kSave);
  Send(requester, XEV_CLICK, requester->GetCreateButton());
  XWindow* create = requester->GetCreateDialog()->GetWindow();
  EXPECT_TRUE(create->IsVisible());
  // The last modal is the topmost one, so input goes to the small dialog while the requester waits
  // beneath it.
  EXPECT_EQ(desktop->GetModals().back(), create);
  EXPECT_STREQ(requester->GetDirectoryNameLine()->GetCaption().Text(), "DirName");
  requester->GetDirectoryNameLine()->SetCaption("made");
  Send(requester, XEV_CLICK, requester->GetCreateOkButton());
  EXPECT_FALSE(create->IsVisible());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("save/made")));
  EXPECT_EQ(requester->GetDirectory(), BLString("save:"));
  // The list is read afresh after the folder is made, so the new entry appears without leaving the
  // directory.
  const std::vector<std::string> entries = Texts(requester->GetDirectoryList());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "made"), entries.end());
  // A name that leaves the device makes nothing.
  Send(requester, XEV_CLICK, requester->GetCreateButton());
  // Relative to "save:" this would be a folder beside the save folder. It is refused with a
  // message, and the disk shows that nothing was made.
  requester->GetDirectoryNameLine()->SetCaption("../escaped");
  Send(requester, XEV_CLICK, requester->GetCreateOkButton());
  EXPECT_FALSE(std::filesystem::exists(dir.File("escaped")));
  EXPECT_EQ(BoxText(), "Could not create directory!");
  EXPECT_EQ(BoxCaption(), "Vi3: Error");
  box->Close(true);
  Send(requester, XEV_CLICK, requester->GetCreateButton());
  // Cancel ends only the small dialog; the requester beneath stays open.
  Send(requester, XEV_CLICK, requester->GetCreateCancelButton());
  EXPECT_FALSE(create->IsVisible());
  EXPECT_TRUE(requester->IsOpen());
}

// Works without opening the requester. The directory is everything up to the last slash, while the
// file name keeps the whole path: "save:alpha/inner/file.xml" gives "save:alpha/inner/". An empty
// path changes nothing, so "mod:" from the call before remains for both.
TEST_F(FileRequesterTest, SetPathPresetsTheDirectoryAndTheName) {
  requester->SetPath("save:alpha/inner/file.xml");
  EXPECT_EQ(requester->GetDirectory(), BLString("save:alpha/inner/"));
  EXPECT_EQ(requester->GetFileName(), BLString("save:alpha/inner/file.xml"));
  requester->SetPath("mod:");
  EXPECT_EQ(requester->GetDirectory(), BLString("mod:"));
  requester->SetPath("");
  EXPECT_EQ(requester->GetDirectory(), BLString("mod:"));
  EXPECT_EQ(requester->GetFileName(), BLString("mod:"));
}

}  // namespace
