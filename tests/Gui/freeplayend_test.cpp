// The end of a free play: the finished dialog's texts and its way on (score screen, high-score
// entry or local high scores), the quit dialog's buttons per part of the game and its clicks, the
// menu key while a result is up, the high-score entry's default names, its Return and its
// publish mode, the local high scores' rows, times, title and the one-button rule, and the
// publish question.
#include <gtest/gtest.h>

#include <string>

#include "Game/controlscreens.h"
#include "Game/game.h"
#include "Gui/controlscreenservices.h"
#include "Gui/cvi3freeplayfinished.h"
#include "Gui/cvi3freeplaympscore.h"
#include "Gui/cvi3freeplayquit.h"
#include "Gui/cvi3localhighscore.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/cvi3newhighscore.h"
#include "Gui/cvi3publishscore.h"
#include "Gui/freeplayendlink.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/frontcontroller.h"
#include "Gui/mpscreenservices.h"
#include "Game/screenservices.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "freeplay/ehighscorelist.h"
#include "input/inputmanager.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// The answers the faked link gives and the calls it receives. The fields score, seconds, fair and
// code feed the dialogs; finished, finishTitle, ended and opened record what the dialogs asked
// for. A test changes an answer by assigning the field before it shows a dialog. The counters run
// on within one test, so a later expectation includes the calls of the earlier steps.
struct FreeplayEndRecord {
  int score = 300;
  // 125 s is 2 min 5 s, so both parts of a formatted time are non-zero and differ.
  int seconds = 125;
  bool fair = true;
  std::string code = "abc-DEF_1";
  int finished = 0;
  std::string finishTitle;
  int ended = 0;
  std::string opened;
};
// At namespace scope because the link's lambdas capture nothing and read it at the moment of the
// call. SetUp assigns a fresh record, so no count carries over into the next test.
FreeplayEndRecord sFreeplayEnd;

// Puts recording fakes behind the end-of-game dialogs and sets up a single-player game that may
// publish its score; each test then changes only what it is about. Events go straight to a
// dialog's OnEvent, so no mouse position or focus is involved.
class FreeplayEndTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so without this check the lines
    // below would go on to use gGame after a failed start.
    if (HasFatalFailure()) return;
    sFreeplayEnd = FreeplayEndRecord();
    FreeplayEndLink link;
    link.score = [] { return sFreeplayEnd.score; };
    link.playSeconds = [] { return sFreeplayEnd.seconds; };
    link.fairPlay = [] { return sFreeplayEnd.fair; };
    // An empty code counts as a failure to make one. The name and the number are ignored, so the
    // address expected in a test depends on the code field alone.
    link.rankingCode = [](const BLWString&, int, std::string& code) {
      code = sFreeplayEnd.code;
      return !code.empty();
    };
    link.finishFreeplay = [](const char* title, const char*) {
      ++sFreeplayEnd.finished;
      sFreeplayEnd.finishTitle = title;
    };
    link.endGame = [] { ++sFreeplayEnd.ended; };
    // The address is recorded instead of opened, so a test run starts no browser.
    link.openAddress = [](const BLString& address) { sFreeplayEnd.opened = address.Text(); };
    SetFreeplayEndLink(link);
    // The lobby finish has an end function apart from the link's endGame, so what it ends through
    // this one does not raise sFreeplayEnd.ended.
    CVi3LobbyFinish::SetEndFunction([] {});
    // Kind 1 together with an empty z4_mod, fair play, the passed check, a key and a page is the
    // combination in which the local high scores offer Continue. Removing any one of these brings
    // up btnMainMenu instead.
    gGame->SetFreeplay(true, 1);
    cvar::z4_playername().SetString("");
    cvar::z4_xmlcheckpassed().SetBool(true);
    cvar::z4_rankingkey().SetString("key");
    cvar::z4_rankingpage_addr().SetString("https://rank.example/top");
  }
  // Takes back the link, the services and the settings, including z4_mod, which only a test sets,
  // since they would otherwise outlive the test. It also runs when SetUp stopped early, so it
  // leaves gGame alone. The base fixture goes last because the lobby finish is still asked and
  // closed here.
  void TearDown() override {
    SetControlScreenServices(ControlScreenServices());
    SetFreeplayEndLink(FreeplayEndLink());
    CVi3LobbyFinish::SetEndFunction(nullptr);
    if (GetLobbyFinish().IsOpen()) GetLobbyFinish().Close();
    cvar::z4_rankingkey().SetString("");
    cvar::z4_rankingpage_addr().SetString("");
    cvar::z4_xmlcheckpassed().SetBool(false);
    cvar::z4_mod().SetString("");
    cvar::z4_playername().SetString("");
    IngameTest::TearDown();
  }
  // Open and shown are two things: the finished dialog is open but asleep before its first result,
  // so IsOpen alone would not tell whether the player sees it.
  static bool Up(const UIDialog& dialog) { return dialog.IsOpen() && !dialog.IsSleeping(); }
  // Null counts as not shown, so a missing element that should be up fails its expectation instead
  // of crashing the test.
  static bool Up(const UIElement* element) { return element != nullptr && !element->IsSleeping(); }
  // Writes all four seats, so a smaller count also empties seats that an earlier case had
  // occupied.
  void Players(int count) {
    for (int i = 0; i < 4; ++i) gGame->GetPlayer(i).SetOccupied(i < count);
  }
  // Calls the SwitchMenu handler directly, without a key event. The services are filled in two
  // steps, the general ones first and the free-play ones over them, and are set before the handler
  // runs. The ASSERT leaves only this helper, not the calling test.
  void MenuKey() {
    ControlScreenServices controls;
    FillControlScreenServices(controls);
    freeplayend::FillControlScreenServices(controls);
    SetControlScreenServices(controls);
    gGame->RegisterInputActions();
    ActionHandler handler = InputManager::GetExisting()->GetActionId("SwitchMenu");
    ASSERT_NE(handler, nullptr);
    handler(1.0f);
  }
  // Adds scores that fall by one per entry: a count of 10 from 1000 gives P0 with 1000 down to P9
  // with 991, at 60 to 69 s. Whether a new score reaches such a list can be read from its last
  // entry.
  static void FillList(EHighscoreList& list, int count, int score) {
    for (int i = 0; i < count; ++i) list.Add(BLWString::Printf(u"P%d", i), score - i, 60 + i);
  }
};

// ShowResult is given only the two texts; the score and the play time come from the link. While
// the result is up the menu key must not raise the quit dialog.
TEST_F(FreeplayEndTest, TheFinishedDialogShowsScoreAndPlayTimeAndBlocksTheQuitDialog) {
  CVi3FreeplayFinished& finished = GetFreeplayFinished();
  ASSERT_TRUE(finished.IsOpen());
  EXPECT_TRUE(finished.IsSleeping());
  finished.ShowResult(BLWString(u"ID_FREEPLAY_FINISHED_BY_USER"), BLWString(u"ID_CHALLENGE_LOST"));
  EXPECT_TRUE(Up(finished));
  EXPECT_EQ(finished.GetScore(), 300);
  EXPECT_EQ(finished.GetPlayTime(), 125);
  // 300 points in 125 s: the arguments 300, 2 and 5.
  const std::string info = Narrow(finished.GetInfo()->GetText());
  // Only the numbers and the signs around them are compared, so the wording of the labels before
  // them may change.
  EXPECT_NE(info.find(": 300, "), std::string::npos) << info;
  EXPECT_NE(info.find(": 2 min 5 s"), std::string::npos) << info;
  // The text id is compared, not the displayed text, so the check does not depend on the language.
  EXPECT_EQ(Narrow(dynamic_cast<UIStaticText*>(finished.FindElementById("textTitle"))->GetTextID()),
            "ID_FREEPLAY_FINISHED_BY_USER");
  EXPECT_EQ(Narrow(dynamic_cast<UIStaticText*>(finished.FindElementById("textReason"))->GetTextID()),
            "ID_CHALLENGE_LOST");
  EXPECT_TRUE(freeplayend::IsResultShown());
  MenuKey();
  EXPECT_FALSE(Up(GetFreeplayQuit()));
  // Without a result up the menu key asks, and asks no more once the dialog shows.
  finished.Hide();
  MenuKey();
  EXPECT_TRUE(Up(GetFreeplayQuit()));
  MenuKey();
  EXPECT_FALSE(Up(GetFreeplayQuit()));
}

// Mode 6 is the client's part in these tests. The held flag is checked before and after
// ShowResult, which shows that the dialog itself sets it.
TEST_F(FreeplayEndTest, AClientsFinishedDialogHoldsItsNetworkHandling) {
  gGame->SetGameMode(6);
  gGame->SetFreeplay(true, 4);
  EXPECT_FALSE(gGame->IsNetworkHeld());
  GetFreeplayFinished().ShowResult(BLWString(u"ID_FREEPLAY_MISSION_FINISHED"), BLWString(u""));
  EXPECT_TRUE(gGame->IsNetworkHeld());
  // The paused notice went out at once rather than waiting in the queue.
  EXPECT_EQ(gGame->GetServerEventCount(), 0);
  EXPECT_TRUE(Up(GetFreeplayFinished()));
}

// A host first gets the score screen, from where Continue goes on. In single player the list
// decides: with no entries 300 gets in, against ten entries from 1000 to 991 it does not and the
// list is shown, while 5000 gets in again.
TEST_F(FreeplayEndTest, ContinueLeadsToTheScoreScreenTheEntryOrTheLocalHighscores) {
  struct Case {
    int mode;
    int listed;  // entries of 1000 and below already in the list
    int score;
    bool scoreScreen, entry, local;
  } const cases[] = {
      {VI3::Game::kSinglePlayer, 0, 300, false, true, false},
      {VI3::Game::kSinglePlayer, 10, 300, false, false, true},
      {VI3::Game::kSinglePlayer, 10, 5000, false, true, false},
      {VI3::Game::kHostMatch, 0, 300, true, false, false},
  };
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    Players(c.mode == VI3::Game::kSinglePlayer ? 1 : 2);
    sFreeplayEnd.score = c.score;
    CVi3FreeplayFinished& finished = GetFreeplayFinished();
    finished.ShowResult(BLWString(u"ID_FREEPLAY_MISSION_FINISHED"), BLWString(u""));
    // The list is filled between ShowResult and the press because Continue picks the next screen
    // from what the list holds at that moment.
    FillList(finished.GetList(), c.listed, 1000);
    finished.OnEvent(UIButtonEvent(finished.FindElementById("btnContinue"), 0));
    EXPECT_FALSE(Up(finished)) << c.mode << " " << c.listed;
    EXPECT_EQ(Up(GetFreeplayMPScore()), c.scoreScreen) << c.mode << " " << c.listed;
    EXPECT_EQ(Up(GetNewHighscore()), c.entry) << c.mode << " " << c.listed;
    EXPECT_EQ(Up(GetLocalHighscore()), c.local) << c.mode << " " << c.listed;
    if (c.scoreScreen) {
      // The score screen's Continue goes on to the high scores.
      GetFreeplayMPScore().OnEvent(UIButtonEvent(GetFreeplayMPScore().FindElementById("btnContinue"), 0));
      EXPECT_FALSE(Up(GetFreeplayMPScore()));
      EXPECT_TRUE(Up(GetNewHighscore()));
    }
    // Puts away whatever screen this case reached, since the next case would otherwise find it
    // still up. The casts give the three dialogs the one common type that the braced list needs.
    for (UIDialog* d : {static_cast<UIDialog*>(&GetNewHighscore()), static_cast<UIDialog*>(&GetLocalHighscore()),
                        static_cast<UIDialog*>(&GetFreeplayMPScore())})
      d->Hide();
  }
}

// Just one of the three finish buttons is up in each mode. Only the single-player dialog pauses
// the game; in a match it runs on behind the dialog.
TEST_F(FreeplayEndTest, TheQuitDialogShowsTheFinishOfThisMachinesPart) {
  struct Case {
    int mode;
    const char* shown;
    bool pauses;
  } const cases[] = {
      {VI3::Game::kSinglePlayer, "btnFinish", true},
      {VI3::Game::kHostMatch, "btnFinishMPServer", false},
      {6, "btnFinishMPClient", false},
  };
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    // Each case starts from a running game, so a pause seen after ShowQuit comes from the dialog.
    if (gGame->IsPaused()) gGame->Resume();
    CVi3FreeplayQuit& quit = GetFreeplayQuit();
    quit.ShowQuit();
    EXPECT_TRUE(Up(quit));
    for (const char* id : {"btnFinish", "btnFinishMPServer", "btnFinishMPClient"})
      EXPECT_EQ(Up(quit.GetButton(id)), std::string(id) == c.shown) << c.mode << " " << id;
    EXPECT_EQ(gGame->IsPaused(), c.pauses) << c.mode;
    quit.OnEvent(UIButtonEvent(quit.GetButton("btnContinue"), 0));
    EXPECT_FALSE(Up(quit));
    EXPECT_FALSE(gGame->IsPaused()) << c.mode;
  }
}

// The single player's button ends the play through finishFreeplay, which takes the title text, and
// not through endGame. The client's button does the reverse, so finished stays at 1 while ended
// rises to 1. The game must also be running again after the first press.
TEST_F(FreeplayEndTest, TheQuitDialogsFinishButtonsFinishOrLeave) {
  CVi3FreeplayQuit& quit = GetFreeplayQuit();
  quit.ShowQuit();
  quit.OnEvent(UIButtonEvent(quit.GetButton("btnFinish"), 0));
  EXPECT_FALSE(Up(quit));
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_EQ(sFreeplayEnd.finished, 1);
  EXPECT_EQ(sFreeplayEnd.finishTitle, "ID_FREEPLAY_FINISHED_BY_USER");
  EXPECT_EQ(sFreeplayEnd.ended, 0);
  gGame->SetGameMode(6);
  quit.ShowQuit();
  quit.OnEvent(UIButtonEvent(quit.GetButton("btnFinishMPClient"), 0));
  EXPECT_FALSE(Up(quit));
  EXPECT_EQ(sFreeplayEnd.finished, 1);
  EXPECT_EQ(sFreeplayEnd.ended, 1);
}

// A name left in the field survives the next opening, while an empty field is filled with the
// default: z4_playername, or the system user's name if that is empty. A change between single
// player and a match replaces the name with that kind's own default.
TEST_F(FreeplayEndTest, TheEntryKeepsATypedNameUntilTheKindOfGameChanges) {
  CVi3NewHighscore& entry = GetNewHighscore();
  EHighscoreList list;
  UITextEdit* edit = nullptr;
  // Without z4_playername the system user's name.
  entry.OpenEntry(&list, 300, 125, false);
  edit = entry.GetNameEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(Narrow(edit->GetText()), cvar::s_username().GetString());
  EXPECT_EQ(Narrow(entry.GetMessage()->GetTextID()), "ID_CHALLENGE_NEWHIGHSCORE_MESSAGE");
  EXPECT_EQ(Narrow(entry.GetEnterName()->GetTextID()), "ID_CHALLENGE_NEWHIGHSCORE_ENTERNAME");
  // Emptying the field lets the next opening choose a default again, so the new z4_playername can
  // show.
  edit->SetText(BLWString(u""));
  cvar::z4_playername().SetString("Zoe");
  entry.OpenEntry(&list, 300, 125, false);
  EXPECT_EQ(Narrow(edit->GetText()), "Zoe");
  // A typed double quote is refused.
  edit->SetText(BLWString(u""));
  // The characters go in one by one through OnChar, the path on which the quote is refused. Only
  // the absence of the quote is checked.
  for (char16_t c : std::u16string(u"M\"ax")) edit->OnChar(c);
  EXPECT_EQ(Narrow(edit->GetText()).find('"'), std::string::npos);
  edit->SetText(BLWString(u"Max"));
  entry.OpenEntry(&list, 300, 125, false);
  EXPECT_EQ(Narrow(edit->GetText()), "Max");
  // The caret stands behind the last letter, at 3 for "Max", so typing continues the kept name.
  EXPECT_EQ(edit->GetCaret(), 3);
  // A multiplayer game takes the local player's name.
  gGame->SetGameMode(VI3::Game::kHostMatch);
  gGame->SetLocalPlayerName(BLWString(u"Anna"));
  entry.OpenEntry(&list, 300, 125, false);
  EXPECT_EQ(Narrow(edit->GetText()), "Anna");
  EXPECT_EQ(Narrow(entry.GetMessage()->GetTextID()), "ID_MULTIPLAYER_NEWHIGHSCORE_MESSAGE");
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  entry.OpenEntry(&list, 300, 125, false);
  // The default "Zoe" comes back, not the typed "Max": the change to the match had already dropped
  // the typed name.
  EXPECT_EQ(Narrow(edit->GetText()), "Zoe");
}

// The list holds 1000, 999 and 998, so 500 is placed fourth, at index 3. That row alone is
// highlighted in the list that opens after the entry.
TEST_F(FreeplayEndTest, ReturnConfirmsTheEntryIntoTheListWhichThenShows) {
  CVi3NewHighscore& entry = GetNewHighscore();
  EHighscoreList list;
  FillList(list, 3, 1000);
  entry.OpenEntry(&list, 500, 359, false);
  entry.GetNameEdit()->SetText(BLWString(u"Max"));
  entry.OnEvent(UIEvent(UIE_ENTER, entry.GetNameEdit()));
  EXPECT_FALSE(Up(entry));
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(Narrow(list.GetEntry(3).name), "Max");
  CVi3LocalHighscore& local = GetLocalHighscore();
  EXPECT_TRUE(Up(local));
  for (int i = 0; i < CVi3LocalHighscore::kRows; ++i) EXPECT_EQ(Up(local.GetRow(i).box), i < 4) << i;
  EXPECT_EQ(Narrow(local.GetRow(3).name->GetText()), "Max");
  EXPECT_EQ(Narrow(local.GetRow(3).time->GetText()), "5:59");
  EXPECT_EQ(local.GetRow(3).name->GetColour(), local.GetHighlightColour());
  EXPECT_EQ(local.GetRow(2).name->GetColour(), local.GetNormalColour());
  // Without this the two colour checks above could both hold with a single colour and prove
  // nothing.
  EXPECT_NE(local.GetHighlightColour(), local.GetNormalColour());
  // Cancel shows the list without a new rank.
  local.Hide();
  // Row 3 still belongs to "Max" after Cancel, but it is no longer the new entry and returns to
  // the normal colour.
  entry.OpenEntry(&list, 10, 30, false);
  entry.OnEvent(UIButtonEvent(entry.FindElementById("btnCancel"), 0));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_TRUE(Up(local));
  EXPECT_EQ(local.GetRow(3).name->GetColour(), local.GetNormalColour());
}

// The last argument of OpenEntry turns on the publish mode, which works without a list, hence the
// null pointer. Ok then asks the link for a code, opens the page with it and ends the game.
TEST_F(FreeplayEndTest, ThePublishModeCutsTheNameAndOpensTheRankingPage) {
  CVi3NewHighscore& entry = GetNewHighscore();
  // 70 letters are ten more than the 60 that the publish mode keeps.
  cvar::z4_playername().SetString(std::string(70, 'n').c_str());
  entry.OpenEntry(nullptr, 300, 125, true);
  EXPECT_TRUE(entry.IsPublishMode());
  EXPECT_FALSE(Up(entry.GetCongratulation()));
  EXPECT_FALSE(Up(entry.GetMessage()));
  EXPECT_EQ(entry.GetNameEdit()->GetText().Length(), 60);
  entry.OnEvent(UIButtonEvent(entry.FindElementById("btnOk"), 0));
  // The address is the page setting, then "?highscore=", then the code exactly as the link
  // returned it.
  EXPECT_EQ(sFreeplayEnd.opened, "https://rank.example/top?highscore=abc-DEF_1");
  EXPECT_EQ(sFreeplayEnd.ended, 1);
  // A code outside the plain form opens nothing; the game still ends.
  sFreeplayEnd.opened.clear();
  // The space and the ampersand are what this code has beyond letters. The count of ended games
  // must rise to 2 even though no page opens.
  sFreeplayEnd.code = "a b&c";
  entry.OpenEntry(nullptr, 300, 125, true);
  entry.OnEvent(UIButtonEvent(entry.FindElementById("btnOk"), 0));
  EXPECT_EQ(sFreeplayEnd.opened, "");
  EXPECT_EQ(sFreeplayEnd.ended, 2);
  // In a match the code goes to the lobby finish, which opens the same page.
  const ScreenServices savedScreens = GetScreenServices();
  ScreenServices screens;
  FillMultiplayerScreenServices(screens);
  SetScreenServices(screens);
  gGame->SetGameMode(VI3::Game::kHostMatch);
  sFreeplayEnd.code = "abc";
  entry.OpenEntry(nullptr, 300, 125, true);
  entry.OnEvent(UIButtonEvent(entry.FindElementById("btnOk"), 0));
  SetScreenServices(savedScreens);
  ASSERT_TRUE(GetLobbyFinish().IsOpen());
  EXPECT_EQ(Narrow(GetLobbyFinish().GetMessage()->GetTextID()), "ID_MULTIPLAYER_SCORE_PUBLISHED");
  EXPECT_EQ(sFreeplayEnd.opened, "https://rank.example/top?highscore=abc");
  // The count stays at 2, since in a match the entry hands over to the lobby finish and does not
  // call endGame.
  EXPECT_EQ(sFreeplayEnd.ended, 2);
}

// Below 360 s a time shows as minutes and seconds, and from 360 s on with hours and two-digit
// minutes: 359 is 5:59, 360 is 0:06:00, and 3725 = 3600 + 2 * 60 + 5 is 1:02:05.
TEST_F(FreeplayEndTest, TheLocalHighscoresFormatTimesAndTitles) {
  EHighscoreList list;
  list.Add(BLWString(u"A"), 900, 359);
  list.Add(BLWString(u"B"), 800, 360);
  list.Add(BLWString(u"C"), 700, 3725);
  CVi3LocalHighscore& local = GetLocalHighscore();
  // Rank 0 means that no entry is new, so all three names keep the normal colour.
  local.Show(&list, 0, 900, 359);
  const char* times[3] = {"5:59", "0:06:00", "1:02:05"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Narrow(local.GetRow(i).time->GetText()), times[i]);
    EXPECT_EQ(local.GetRow(i).name->GetColour(), local.GetNormalColour());
    // The rank's text id holds the literal "1.", "2." or "3.", not the name of a translated text.
    EXPECT_EQ(Narrow(local.GetRow(i).rank->GetTextID()), std::to_string(i + 1) + ".");
  }
  for (int i = 3; i < CVi3LocalHighscore::kRows; ++i) EXPECT_FALSE(Up(local.GetRow(i).box)) << i;
  // The title follows the kind and, for kinds 3 and 4, the number of occupied seats. Kind 4 with a
  // single player still gives the title for 2, and kind 2 gives the one for 4 although one seat is
  // taken.
  struct Case {
    int kind, players;
    const char* title;
  } const cases[] = {
      {0, 1, "ID_SINGLEPLAYER_RANKING_FREEPLAY"},   {1, 1, "ID_SINGLEPLAYER_RANKING_CHALLENGE"},
      {3, 3, "ID_MULTIPLAYER_RANKING_FREEPLAY_3"},  {4, 1, "ID_MULTIPLAYER_RANKING_CHALLENGE_2"},
      {4, 4, "ID_MULTIPLAYER_RANKING_CHALLENGE_4"}, {2, 1, "ID_MULTIPLAYER_RANKING_CHALLENGE_4"},
  };
  for (const Case& c : cases) {
    gGame->SetFreeplay(true, c.kind);
    Players(c.players);
    local.Show(&list, 1, 0, 0);
    EXPECT_EQ(Narrow(local.GetTitle()->GetTextID()), c.title) << c.kind << " " << c.players;
  }
}

// Row 0 meets every condition for Continue, and rows 1 to 6 each break one: the kind, the mod,
// fair play, the check, the key and the page. Row 7 is a host who may publish. Rows 8 and 9 break
// the mod and fair play for the host, and row 10 is a client; these three get the lobby button.
TEST_F(FreeplayEndTest, ExactlyOneWayOnShows) {
  struct Case {
    int mode, kind;
    const char* mod;
    bool fair, checked;
    const char* key;
    const char* page;
    const char* shown;
  } const cases[] = {
      {VI3::Game::kSinglePlayer, 1, "", true, true, "key", "https://r.example", "btnContinue"},
      {VI3::Game::kSinglePlayer, 0, "", true, true, "key", "https://r.example", "btnMainMenu"},
      {VI3::Game::kSinglePlayer, 1, "mymod", true, true, "key", "https://r.example", "btnMainMenu"},
      {VI3::Game::kSinglePlayer, 1, "", false, true, "key", "https://r.example", "btnMainMenu"},
      {VI3::Game::kSinglePlayer, 1, "", true, false, "key", "https://r.example", "btnMainMenu"},
      {VI3::Game::kSinglePlayer, 1, "", true, true, "", "https://r.example", "btnMainMenu"},
      {VI3::Game::kSinglePlayer, 1, "", true, true, "key", "", "btnMainMenu"},
      {VI3::Game::kHostMatch, 4, "", true, true, "key", "https://r.example", "btnContinue"},
      {VI3::Game::kHostMatch, 4, "mymod", true, true, "key", "https://r.example", "btnLobby"},
      {VI3::Game::kHostMatch, 4, "", false, true, "key", "https://r.example", "btnLobby"},
      {6, 4, "", true, true, "key", "https://r.example", "btnLobby"},
  };
  CVi3LocalHighscore& local = GetLocalHighscore();
  EHighscoreList list;
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    gGame->SetFreeplay(true, c.kind);
    cvar::z4_mod().SetString(c.mod);
    sFreeplayEnd.fair = c.fair;
    cvar::z4_xmlcheckpassed().SetBool(c.checked);
    cvar::z4_rankingkey().SetString(c.key);
    cvar::z4_rankingpage_addr().SetString(c.page);
    // Show runs after all the settings of the row are in place, and the buttons are looked at
    // right after it.
    local.Show(&list, 0, 1, 2);
    // The loop variable refers into the array, so its distance from the start is the row number,
    // which names the failing case.
    const std::string row = std::to_string(&c - cases);
    EXPECT_EQ(Up(local.GetMainMenuButton()), std::string(c.shown) == "btnMainMenu") << row;
    EXPECT_EQ(Up(local.GetLobbyButton()), std::string(c.shown) == "btnLobby") << row;
    EXPECT_EQ(Up(local.GetContinueButton()), std::string(c.shown) == "btnContinue") << row;
  }
}

// Follows each button of the local high scores to its end. The 777 points and 321 s differ from
// the link's 300 and 125, so the checks in the publish question show that the values given to Show
// are passed on.
TEST_F(FreeplayEndTest, TheWaysOnLeadToTheMenusTheLobbyFinishOrThePublishQuestion) {
  CVi3LocalHighscore& local = GetLocalHighscore();
  EHighscoreList list;
  local.Show(&list, 0, 777, 321);
  ASSERT_TRUE(Up(local.GetContinueButton()));
  local.OnEvent(UIButtonEvent(local.GetContinueButton(), 0));
  CVi3PublishScore& publish = GetPublishScore();
  EXPECT_FALSE(Up(local));
  ASSERT_TRUE(Up(publish));
  EXPECT_EQ(publish.GetScore(), 777);
  EXPECT_EQ(publish.GetPlayTime(), 321);
  // The answer comes with the press.
  publish.OnEvent(UIEvent(UIE_PRESSED, publish.FindElementById("btnYes")));
  EXPECT_FALSE(Up(publish));
  EXPECT_TRUE(Up(GetNewHighscore()));
  EXPECT_TRUE(GetNewHighscore().IsPublishMode());
  GetNewHighscore().Hide();
  // The question is asked again directly, without the way over the list. One ended game after this
  // No also proves that the earlier Yes had ended none.
  publish.AskPublish(777, 321);
  publish.OnEvent(UIEvent(UIE_PRESSED, publish.FindElementById("btnNo")));
  EXPECT_EQ(sFreeplayEnd.ended, 1);
  // The main menu ends the game; a host's lobby button reports the score not published.
  cvar::z4_rankingkey().SetString("");
  local.Show(&list, 0, 1, 2);
  local.OnEvent(UIButtonEvent(local.GetMainMenuButton(), 0));
  EXPECT_EQ(sFreeplayEnd.ended, 2);
  gGame->SetGameMode(VI3::Game::kHostMatch);
  gGame->SetFreeplay(true, 4);
  local.Show(&list, 0, 1, 2);
  local.OnEvent(UIButtonEvent(local.GetLobbyButton(), 0));
  ASSERT_TRUE(GetLobbyFinish().IsOpen());
  EXPECT_EQ(Narrow(GetLobbyFinish().GetMessage()->GetTextID()), "ID_MULTIPLAYER_SCORE_NOT_PUBLISHED");
}

}  // namespace
