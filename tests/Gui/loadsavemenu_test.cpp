// The load/save menu and the save-game list: entries newest first with their texts, refused and
// damaged files, load and save modes by the game's state, the new row and its free slot, the
// overwrite question, the full list, and the thumbnail's copy into its buffer texture.
#include "Gui/cvi3loadsavemenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3notice.h"
#include "Gui/frontcontroller.h"
#include "Gui/uivi3savegamelist.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/savegame.h"
#include "tests/Gui/guifixture.h"
#include "tests/Gui/listrowpicks.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"

namespace {

// The files given to FakeLoad, in the order of the calls. The fakes are plain functions without an
// object to hold results, so their records live at file scope and SetUp has to empty them for each
// test.
std::vector<std::string> sLoaded;
// File and comment of each attempt to save, recorded before the outcome is known, so failed
// attempts count too.
std::vector<std::pair<std::string, std::string>> sSaved;

bool FakeLoad(const char16_t* file) {
  sLoaded.push_back(Narrow(BLWString(file)));
  return true;
}
// Read by FakeSave at the time of the call, so a test can switch between failing and succeeding
// while the menu is open.
bool sSaveFails = false;
bool FakeSave(const char16_t* file, const char16_t* comment) {
  sSaved.emplace_back(Narrow(BLWString(file)), Narrow(BLWString(comment)));
  return !sSaveFails;
}
// A failing save as the game's: its notice while it writes, then the reason in the notice box.
bool FailingSaveWithNotices(const char16_t* file, const char16_t* comment) {
  sSaved.emplace_back(Narrow(BLWString(file)), Narrow(BLWString(comment)));
  // Uses the same notice box that asks the overwrite question. The box is opened, closed and
  // opened again within one save, and the last text has to be the one left on screen.
  GetMainMenuNotice().Show("ID_GAME_IS_SAVED", false, true, nullptr);
  GetMainMenuNotice().Close();
  GetMainMenuNotice().ShowText(BLWString(u"not saved: the disk is full"), true, nullptr);
  return false;
}
// Writes no world data and reports success, which is enough for files whose header is all the list
// needs.
bool NoWorld(Archive&, void*) { return true; }

// A FILETIME of a local date and time.
uint64_t FileTime(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  // Counts the days of the given calendar date as they stand, with no time zone applied, so the
  // texts made from the result show the same hour that went in.
  const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  const long long seconds = duration_cast<std::chrono::seconds>(date.time_since_epoch()).count() + hour * 3600LL +
                            minute * 60LL;
  // A FILETIME counts steps of 100 nanoseconds from 1601, and 11644473600 seconds lie between that
  // and 1970. Midnight of 1.1.1970 thus gives 116444736000000000.
  return static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL;
}

// Gives each test a save folder of its own, fakes in place of the game's load and save, and a main
// menu. A test first writes its saves, calls StartMission if it needs a running game, and then
// opens the menu, because the list and the mode are settled on opening.
class LoadSaveMenuTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before building on what the base should have set up.
    if (HasFatalFailure()) return;
    // The saves go to a modification of the test's own folder.
    cvar::z4_mod().SetString("testmod");
    // The folder that WriteSave reaches through its mod:Save names and that a test can fill
    // directly by path with Put.
    std::filesystem::create_directories(dir.File("mods/testmod/Save"));
    // The records outlive a test, so without this the counts of one test would include the calls
    // of the one before.
    sLoaded.clear();
    sSaved.clear();
    sSaveFails = false;
    // From here a load or save asked for in the menu ends in the records above.
    CVi3LoadSaveMenu::SetGameFunctions(FakeLoad, FakeSave);
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // A test may leave the menu open, on purpose or after a failed assertion; it is closed while
    // the game it was opened for still exists.
    if (GetLoadSaveMenu().IsOpen()) GetLoadSaveMenu().Close();
    CVi3LoadSaveMenu::SetGameFunctions(nullptr, nullptr);
    // Null in tests that never called StartMission. The raw pointers to the mission and the game
    // are cleared before their owners let go of them below.
    if (game != nullptr) {
      game->SetMission(nullptr);
      gGame = nullptr;
    }
    GuiTest::TearDown();
    cvar::z4_mod().SetString("");
    // Freed after the interface is torn down, and the mission before the game that pointed to it.
    mission.reset();
    game.reset();
  }
  // Puts a game with a mission in progress behind gGame, which makes CanSave true. The fixture
  // owns both objects; gGame and the game itself get plain pointers, which TearDown clears.
  void StartMission() {
    game = std::make_unique<VI3::Game>();
    game->SetGameMode(0);
    gGame = game.get();
    mission = std::make_unique<EMission>();
    game->SetMission(mission.get());
  }
  // Writes a save through the real writer with a header the test controls. The defaults describe a
  // usable thumbnail of 64 x 48 x 3 = 9216 bytes; another byte count per pixel makes a file that
  // is listed but whose picture can't be used.
  void WriteSave(int slot, uint64_t time, int playSeconds, const char16_t* comment, int bytesPerPixel = 3,
                 int width = 64, int height = 48) {
    SaveGameHeader header;
    header.version = SaveGameHeader::kVersion;
    header.SetCreationTime(time);
    header.playSeconds = playSeconds;
    header.SetComment(comment);
    header.thumbnailWidth = width;
    header.thumbnailHeight = height;
    header.thumbnailBytesPerPixel = bytesPerPixel;
    // The bytes repeat 1, 2, 3, so with three bytes a pixel each pixel is the same and its first
    // and third byte differ. A swap of red and blue then shows as 3, 2, 1.
    for (int i = 0; i < SaveGameHeader::kThumbnailBytes; ++i) header.thumbnail[i] = static_cast<uint8_t>(i % 3 + 1);
    // Two digits with a leading zero: slot 2 becomes mod:Save/savegame02.z4s.
    const BLString name = BLString::Printf("mod:Save/savegame%02d.z4s", slot);
    // A failure here leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(WriteSaveGameFile(name.Text(), header, 0, -1, NoWorld, nullptr));
  }
  CVi3LoadSaveMenu& OpenMenu() {
    CVi3LoadSaveMenu& menu = GetLoadSaveMenu();
    menu.OpenAndShow();
    // An EXPECT, because ASSERT returns without a value and can't be used in a function that
    // returns a reference. The console's text is added to show why the menu stayed closed.
    EXPECT_TRUE(menu.IsOpen()) << console.All();
    return menu;
  }
  std::string Comment(CVi3LoadSaveMenu& menu, int item) {
    const SaveGameEntry* entry = menu.GetList()->GetEntry(item);
    return entry != nullptr ? Narrow(BLWString(entry->header.comment)) : std::string("<none>");
  }

  // Stays null until StartMission, and TearDown uses that to tell whether there is a game to
  // detach.
  std::unique_ptr<VI3::Game> game;
  std::unique_ptr<EMission> mission;
};

// The played time is whole minutes, rounded down and never turned into hours: 3599 seconds give 59
// min, 3600 give 60 min. The date has no leading zeros, while the clock has two digits for hour
// and minute.
TEST(SaveGameEntryTexts, DateTimeAndPlayedMinutes) {
  struct Case {
    uint64_t time;
    int seconds;
    const char *date, *clock, *played;
  } const cases[] = {
      {FileTime(2026, 12, 16, 10, 5), 3599, "16.12.2026", "10:05", "59 min"},
      {FileTime(2001, 1, 2, 0, 0), 3600, "2.1.2001", "00:00", "60 min"},
      {FileTime(1999, 7, 30, 23, 59), 0, "30.7.1999", "23:59", "0 min"},
  };
  for (const Case& c : cases) {
    SaveGameEntry entry;
    entry.header.SetCreationTime(c.time);
    entry.header.playSeconds = c.seconds;
    // Builds the three texts from the header, so the time and the seconds must be set first.
    entry.MakeTexts();
    EXPECT_EQ(Narrow(entry.dateText), c.date);
    EXPECT_EQ(Narrow(entry.timeText), c.clock);
    EXPECT_EQ(Narrow(entry.playTimeText), c.played);
  }
}

// Depth and size are tested apart. 64 x 48 x 3 and 48 x 48 x 4 both need 9216 bytes and fit; 64 x
// 48 x 4 needs 12288 and does not; 64 x 48 x 2 would fit but has the wrong depth. The last row
// multiplies to 3 * 2^40, whose low 32 bits are zero, so a product cut to 32 bits would look small
// enough.
TEST(SaveGameEntryThumbnail, OnlyThreeOrFourBytesAPixelWithinTheHeader) {
  struct Case {
    int width, height, bytes;
    bool usable;
  } const cases[] = {
      {64, 48, 3, true}, {48, 48, 4, true},  {64, 48, 4, false}, {64, 48, 2, false},
      {0, 48, 3, false}, {64, -1, 3, false}, {1 << 20, 1 << 20, 3, false},
  };
  for (const Case& c : cases) {
    SaveGameEntry entry;
    entry.header.thumbnailWidth = c.width;
    entry.header.thumbnailHeight = c.height;
    entry.header.thumbnailBytesPerPixel = c.bytes;
    EXPECT_EQ(entry.HasUsableThumbnail(), c.usable) << c.width << " x " << c.height << " x " << c.bytes;
  }
}

// Slot 1 is the later save and so becomes row 0, which means that loading row 0 must name
// savegame01. Row numbers and slots differ here on purpose of the check.
TEST_F(LoadSaveMenuTest, WithoutAGameTheMenuLoadsTheNewestSaveFirst) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"early");
  WriteSave(1, FileTime(2026, 12, 16, 10, 5), 3599, u"late");
  // Ends like a save but has no valid header; the count of 2 below shows that it is left out
  // without disturbing the others.
  Put("mods/testmod/Save/broken.z4s", "not a save game");
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 2) << console.All();
  EXPECT_EQ(Comment(menu, 0), "late");
  EXPECT_EQ(Comment(menu, 1), "early");
  EXPECT_EQ(Narrow(list->GetEntry(0)->playTimeText), "59 min");
  // Load mode: saving is off, OK waits for a selection.
  EXPECT_TRUE(menu.IsLoadMode());
  EXPECT_TRUE(Find<UIToggleButton>("btnSelectSave")->IsDisabled());
  EXPECT_FALSE(list->IsSaveMode());
  // The button's state is read after a frame, in which the menu brings it in line with the
  // selection.
  Frame();
  EXPECT_TRUE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // The rows show the comments and dates.
  auto* row = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Narrow(row->GetText(false, UIVi3SaveGameListElement::kName)->GetText()), "late");
  EXPECT_EQ(Narrow(row->GetText(false, UIVi3SaveGameListElement::kDate)->GetText()), "16.12.2026");
  EXPECT_EQ(Narrow(row->GetText(false, UIVi3SaveGameListElement::kTime)->GetText()), "10:05");
  // The thumbnail went into the row's buffer, red and blue swapped.
  ASSERT_NE(row->GetTexture(), nullptr);
  ASSERT_FALSE(row->GetTexture()->GetPixels().empty());
  EXPECT_EQ(row->GetTexture()->GetPixels()[0], 3);
  EXPECT_EQ(row->GetTexture()->GetPixels()[2], 1);
  // A click selects; OK loads it and the menu closes.
  row->OnEvent(UIEvent(UIE_PRESSED, Find<UIGeneralButton>("btnSelect")));
  EXPECT_EQ(list->GetSelection(), 0);
  Frame();
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  // Hands the event straight to the menu with the button as its sender, so neither the mouse nor
  // the button's own handling takes part.
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  ASSERT_EQ(sLoaded.size(), 1u);
  EXPECT_EQ(sLoaded[0], "mod:Save/savegame01.z4s");
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(sSaved.empty());
}

TEST_F(LoadSaveMenuTest, ADamagedThumbnailKeepsTheSaveListedWithTheDummyPicture) {
  // Seven bytes a pixel is neither three nor four, so the picture is refused while the rest of the
  // header stays good.
  WriteSave(0, FileTime(2026, 1, 1, 12, 0), 60, u"odd", 7);
  CVi3LoadSaveMenu& menu = OpenMenu();
  ASSERT_EQ(menu.GetList()->GetItemCount(), 1);
  EXPECT_TRUE(console.Mentions("is not usable")) << console.All();
  auto* row = dynamic_cast<UIVi3SaveGameListElement*>(menu.GetList()->GetRow(0));
  ASSERT_NE(row->GetTexture(), nullptr);
  EXPECT_FALSE(row->GetTexture()->GetPixels().empty());
  menu.GetList()->SetSelection(0);
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  EXPECT_EQ(sLoaded.size(), 1u) << "still loadable";
}

// Slots 0 and 1 are taken, so the new row on top gets slot 2, is selected and is ready for typing.
// The two old saves follow it, which makes three rows.
TEST_F(LoadSaveMenuTest, ARunningMissionOpensInSaveModeWithANewRowInTheFreeSlot) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"slot0");
  WriteSave(1, FileTime(2026, 12, 16, 10, 5), 120, u"slot1");
  StartMission();
  ASSERT_TRUE(CVi3LoadSaveMenu::CanSave());
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  EXPECT_FALSE(menu.IsLoadMode());
  EXPECT_TRUE(Find<UIToggleButton>("btnSelectSave")->IsChecked());
  EXPECT_TRUE(list->IsSaveMode());
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_TRUE(list->GetEntry(0)->isNew);
  EXPECT_EQ(Narrow(list->GetEntry(0)->fileName), "mod:Save/savegame02.z4s");
  // Its date is today's, not that of time zero.
  SaveGameEntry today;
  // The expected date is made by the same MakeTexts from the present local time, so only the
  // choice of the time is tested here.
  today.header.SetCreationTime(LocalFileTimeNow());
  today.MakeTexts();
  EXPECT_EQ(Narrow(list->GetEntry(0)->dateText), Narrow(today.dateText));
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(list->IsEditing());
  // The free slot stays until the next refresh, also when it is taken meanwhile.
  WriteSave(2, FileTime(2026, 12, 16, 11, 0), 1, u"slot2");
  EXPECT_EQ(list->FindFreeSlot(), 2);
  // The edited row shows the edit box, no comment and no date or time.
  Frame();
  // Looked at after a frame, once the row has been updated for the selection and the edit state.
  auto* row = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(0));
  EXPECT_FALSE(row->GetEdit()->IsSleeping());
  EXPECT_TRUE(row->GetText(true, UIVi3SaveGameListElement::kName)->IsSleeping());
  EXPECT_TRUE(row->GetText(true, UIVi3SaveGameListElement::kDate)->IsSleeping());
  EXPECT_TRUE(row->GetText(true, UIVi3SaveGameListElement::kTime)->IsSleeping());
  // Enter in the new row writes it without a question, with the typed comment.
  list->GetEditState().text = BLWString(u"my save");
  // The event names the row's edit box as its sender, as if Enter had been pressed in it.
  EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_ENTER, row->GetEdit())));
  ASSERT_EQ(sSaved.size(), 1u);
  EXPECT_EQ(sSaved[0].first, "mod:Save/savegame02.z4s");
  EXPECT_EQ(sSaved[0].second, "my save");
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(GetMainMenuNotice().IsOpen());
}

TEST_F(LoadSaveMenuTest, OverwritingAsksAndCancelLeavesTheMenuOpen) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"old");
  StartMission();
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  // Row 0 is the new row of save mode, so the existing save is row 1.
  list->SetSelection(1);
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  CVi3Notice& notice = GetMainMenuNotice();
  ASSERT_TRUE(notice.IsOpen());
  EXPECT_EQ(notice.GetListener(), &menu);
  // The test plays both sides: the notice gets the click on its button first, then the menu gets
  // the closed event, from which it learns that the question has been answered.
  notice.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnCancel"), 0));
  EXPECT_FALSE(notice.IsOpen());
  menu.OnEvent(UIEvent(UIE_DIALOGCLOSED, &notice));
  EXPECT_TRUE(sSaved.empty());
  EXPECT_TRUE(menu.IsOpen());
  // Asked again and accepted, the old slot is written.
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  ASSERT_TRUE(notice.IsOpen());
  notice.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  menu.OnEvent(UIEvent(UIE_DIALOGCLOSED, &notice));
  // The save runs once the question box has gone, at the menu's next update.
  EXPECT_TRUE(sSaved.empty());
  // Runs the menu's update, in which the accepted overwrite is carried out; the empty record just
  // before shows that it was not done inside the event.
  Frame();
  ASSERT_EQ(sSaved.size(), 1u);
  EXPECT_EQ(sSaved[0].first, "mod:Save/savegame00.z4s");
  EXPECT_FALSE(menu.IsOpen());
}

// Tries a failing save from the new row and then over an old one, and finally lets one succeed.
// The menu may close only after the last, and the list must not take over a comment that was never
// written.
TEST_F(LoadSaveMenuTest, AFailedSaveKeepsTheMenuOpenWithTheRowsAsTheyWere) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"old");
  StartMission();
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  sSaveFails = true;
  // The new row: it stays new and in its edit box with the typed comment.
  list->GetEditState().text = BLWString(u"typed");
  auto* row = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(0));
  EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_ENTER, row->GetEdit())));
  // The failed attempt is recorded too, so the sizes in this test grow 1, 2, 3 although only the
  // third save succeeds.
  ASSERT_EQ(sSaved.size(), 1u);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(list->GetEntry(0)->isNew);
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(list->IsEditing());
  Frame();
  EXPECT_FALSE(row->GetEdit()->IsSleeping());
  EXPECT_EQ(Narrow(list->GetEditState().text), "typed");
  // The old save, overwritten in vain, keeps its comment in the list.
  list->SetSelection(1);
  menu.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  CVi3Notice& notice = GetMainMenuNotice();
  ASSERT_TRUE(notice.IsOpen());
  notice.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnOk"), 0));
  menu.OnEvent(UIEvent(UIE_DIALOGCLOSED, &notice));
  Frame();
  ASSERT_EQ(sSaved.size(), 2u);
  EXPECT_EQ(sSaved[1].first, "mod:Save/savegame00.z4s");
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_EQ(Comment(menu, 1), "old");
  EXPECT_FALSE(list->GetEntry(1)->isNew);
  // Once the save goes through, the menu closes.
  sSaveFails = false;
  // The selection moved to row 1 in between, so the new row is selected and its text entered
  // again.
  list->SetSelection(0);
  list->GetEditState().text = BLWString(u"typed");
  EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_ENTER, row->GetEdit())));
  ASSERT_EQ(sSaved.size(), 3u);
  EXPECT_EQ(sSaved[2].second, "typed");
  EXPECT_FALSE(menu.IsOpen());
}

// Uses real clicks, so the notice and the menu pass their own events to each other. This shows
// whether the box with the reason survives the closing of the question, which used the same box.
TEST_F(LoadSaveMenuTest, AnOverwriteThatFailsLeavesItsReasonOnScreenOverTheMenu) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"old");
  StartMission();
  CVi3LoadSaveMenu::SetGameFunctions(FakeLoad, FailingSaveWithNotices);
  CVi3LoadSaveMenu& menu = OpenMenu();
  menu.GetList()->SetSelection(1);
  Frame();
  const listrows::Point ok = listrows::Middle(*Find<UIGeneralButton>("btnOk"));
  Click(ok.x, ok.y);
  CVi3Notice& notice = GetMainMenuNotice();
  ASSERT_TRUE(notice.IsOpen());
  // Looked up inside the notice, because the menu below has a btnOk of its own.
  const listrows::Point yes = listrows::Middle(*notice.FindElementById("btnOk")->AsElement());
  Click(yes.x, yes.y);  // overwrite
  // The postponed save runs in this frame and opens the notice again with its reason.
  Frame();
  ASSERT_EQ(sSaved.size(), 1u);
  EXPECT_TRUE(menu.IsOpen());
  ASSERT_TRUE(notice.IsOpen());
  EXPECT_FALSE(notice.IsSleeping());
  auto* text = dynamic_cast<UIStaticText*>(notice.FindElementById("textMessage"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Narrow(text->GetText()), "not saved: the disk is full");
  Click(yes.x, yes.y);  // the reason read
  EXPECT_FALSE(notice.IsOpen());
  EXPECT_TRUE(menu.IsOpen());
}

// With a mission and no saves the list holds just the new row, so its count shows the mode: 1 in
// save mode, 0 in load mode, 1 again after switching back.
TEST_F(LoadSaveMenuTest, ModeSwitchesDropTheNewRowAndEscapeCloses) {
  StartMission();
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  ASSERT_EQ(list->GetItemCount(), 1);
  menu.OnEvent(UIButtonEvent(Find<UIToggleButton>("btnSelectLoad"), 0));
  EXPECT_TRUE(menu.IsLoadMode());
  EXPECT_FALSE(list->IsSaveMode());
  EXPECT_EQ(list->GetItemCount(), 0);
  menu.OnEvent(UIButtonEvent(Find<UIToggleButton>("btnSelectSave"), 0));
  EXPECT_EQ(list->GetItemCount(), 1);
  // A double click in save mode does nothing.
  auto* row = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(0));
  menu.OnEvent(UIEvent(UIE_DOUBLECLICK, Find<UIGeneralButton>("btnSelect")));
  EXPECT_TRUE(sLoaded.empty());
  // Escape comes from the row's edit box, and the menu closes without saving.
  EXPECT_TRUE(menu.OnEvent(UIEvent(UIE_ESCAPE, row->GetEdit())));
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(sSaved.empty());
}

// Twenty files fill the slots 0 to 19. The list then has no new row and selects nothing, given as
// -1. FindFreeSlot answers 0 in this case, so 0 alone does not tell that slot 0 is free.
TEST_F(LoadSaveMenuTest, TwentySavesGetNoNewRow) {
  for (int i = 0; i < 20; ++i) WriteSave(i, FileTime(2026, 1, 1 + i, 8, 0), 60, u"full");
  StartMission();
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  EXPECT_TRUE(list->IsSaveMode());
  EXPECT_EQ(list->GetItemCount(), 20);
  EXPECT_FALSE(list->GetEntry(0)->isNew);
  EXPECT_EQ(list->GetSelection(), -1);
  EXPECT_EQ(list->FindFreeSlot(), 0);
}

TEST_F(LoadSaveMenuTest, AFinishedMissionCannotBeSaved) {
  StartMission();
  mission->SetSucceeded();
  EXPECT_FALSE(CVi3LoadSaveMenu::CanSave());
  CVi3LoadSaveMenu& menu = OpenMenu();
  EXPECT_TRUE(menu.IsLoadMode());
  EXPECT_TRUE(Find<UIToggleButton>("btnSelectSave")->IsDisabled());
  // Sent past the disabled button directly to the menu, which has to refuse the change to save
  // mode by itself.
  menu.OnEvent(UIButtonEvent(Find<UIToggleButton>("btnSelectSave"), 0));
  EXPECT_TRUE(menu.IsLoadMode());
}

// Tests the rows with the mouse's own pick instead of made-up events, so a child that covers a row
// without passing the click on would be found.
TEST_F(LoadSaveMenuTest, EveryPointOfARowSelectsItAndADoubleClickLoadsIt) {
  WriteSave(0, FileTime(2026, 12, 16, 9, 30), 120, u"older");
  WriteSave(1, FileTime(2026, 12, 16, 10, 5), 60, u"newer");
  CVi3LoadSaveMenu& menu = OpenMenu();
  UIVi3SaveGameList* list = menu.GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  // Lets the rows be laid out before their positions are read.
  Frame();
  for (int r = 0; r < 2; ++r) {
    auto* row = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(r));
    ASSERT_NE(row, nullptr);
    // Tries a point every 4 units in both directions; the message names the first few that do not
    // lead to the row.
    const auto dead = listrows::DeadPoints(*ui, *row);
    EXPECT_TRUE(dead.empty()) << "row " << r << ": " << listrows::Describe(dead);
  }
  // A click on the second row's comment selects it, and OK can load.
  auto* second = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(1));
  const listrows::Point name = listrows::Middle(*second->GetText(false, UIVi3SaveGameListElement::kName));
  Click(name.x, name.y);
  EXPECT_EQ(list->GetSelection(), 1);
  Frame();
  EXPECT_FALSE(Find<UIGeneralButton>("btnOk")->IsDisabled());
  EXPECT_TRUE(sLoaded.empty());
  // A double click on the first row's thumbnail loads that save.
  auto* first = dynamic_cast<UIVi3SaveGameListElement*>(list->GetRow(0));
  const listrows::Point picture = listrows::Middle(*first->GetScreenshot());
  Click(picture.x, picture.y);
  // The second click on the same point makes the pair a double click, which loads without OK. Row
  // 0 is the newer save, in slot 1.
  Click(picture.x, picture.y);
  ASSERT_EQ(sLoaded.size(), 1u) << console.All();
  EXPECT_EQ(sLoaded[0], "mod:Save/savegame01.z4s");
  EXPECT_FALSE(menu.IsOpen());
}

}  // namespace
