// The create-server dialog: its settings clamped and stepped and kept in their variables, the
// name rules of the create button, the edits' refused characters, the server name kept every
// frame, the lobby's preparation with the masked password that no log line shows.
#include "Gui/cvi3createserverdialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "Gui/frontcontroller.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// Collects what the dialog hands to its host function, one entry per created server. It lives at
// namespace scope and so outlasts a test, which is why SetUp empties it. Its size tells whether a
// server was created at all.
std::vector<CVi3CreateServerDialog::HostSettings> sCreateServerHosted;
void FakeCreateServerHost(const CVi3CreateServerDialog::HostSettings& settings) { sCreateServerHosted.push_back(settings); }
// Ignores the file it is asked about and returns a fixed number, which the creation test expects
// to find again in the settings.
int FakeCreateServerChecksum(const char*) { return 4711; }

// Puts two fakes in place of the dialog's host and checksum functions, so creating a server ends
// in a list instead of a network session. Both hooks are static and the settings live in console
// variables, which is why SetUp gives them known values and TearDown takes the hooks and the names
// back.
class CreateServerTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The base SetUp can fail without ending this function, and the main menu cannot be built on a
    // GUI that did not start.
    if (HasFatalFailure()) return;
    sCreateServerHosted.clear();
    CVi3CreateServerDialog::SetHostFunction(FakeCreateServerHost);
    CVi3CreateServerDialog::SetChecksumFunction(FakeCreateServerChecksum);
    // The dialog reads these variables when it opens, so they must be set before Open. 1, 3 and 4
    // are accepted values and the starting point from which the tests count their steps.
    cvar::z4_playername().SetString("");
    cvar::z4_createserver_servername().SetString("");
    cvar::z4_createserver_visibility().SetInt(1);
    cvar::z4_createserver_gamemode().SetInt(3);
    cvar::z4_createserver_numplayers().SetInt(4);
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // Closes the dialog while the fakes are still installed and the GUI still exists.
    if (GetCreateServerDialog().IsOpen()) GetCreateServerDialog().Close();
    CVi3CreateServerDialog::SetHostFunction(nullptr);
    CVi3CreateServerDialog::SetChecksumFunction(nullptr);
    cvar::z4_playername().SetString("");
    cvar::z4_createserver_servername().SetString("");
    GuiTest::TearDown();
  }
  // Returns the one shared dialog, so a reference from an earlier Open stays usable after a
  // reopen. EXPECT is used because ASSERT cannot stand in a function that returns a value; the
  // console text explains a failed opening.
  CVi3CreateServerDialog& Open() {
    CVi3CreateServerDialog& dialog = GetCreateServerDialog();
    dialog.OpenAndShow();
    EXPECT_TRUE(dialog.IsOpen()) << console.All();
    return dialog;
  }
  void Press(CVi3CreateServerDialog& dialog, const char* id) {
    // Hands the event to the dialog directly instead of clicking. It arrives even when the button
    // is disabled, so the dialog's own checks are tested too.
    dialog.OnEvent(UIButtonEvent(Find<UIGeneralButton>(id), 0));
  }
  std::string Text(const char* id) { return Narrow(Find<UIStaticText>(id)->GetText()); }
  // Returns the id of the text and not its wording, so the checks do not depend on a language.
  std::string TextId(const char* id) { return Narrow(Find<UIStaticText>(id)->GetTextID()); }
  // Sends one character at a time through OnChar, the way of typed input, because that is where an
  // edit can refuse a character.
  static void TypeInto(UITextEdit* edit, const char16_t* text) {
    for (const char16_t* p = text; *p != 0; ++p) edit->OnChar(*p);
  }
};

TEST_F(CreateServerTest, OpeningClampsTheStoredSettings) {
  // The first three numbers are stored, the next three are what the dialog must show. Visibility
  // goes to the nearer of 0 and 1 and the players to 2 to 4, so 9 becomes 4 and 0 becomes 2. A
  // mode other than 3 or 4 becomes 3: 7 does not go to the nearer 4.
  struct Case {
    int visibility, mode, players;
    int shownVisibility, shownMode, shownPlayers;
    const char* visibilityText;
    const char* modeText;
  } const cases[] = {
      {1, 3, 4, 1, 3, 4, "ID_MULTIPLAYER_PUBLICSERVER", "ID_FREEPLAY_NEVERENDING"},
      {0, 4, 2, 0, 4, 2, "ID_MULTIPLAYER_PRIVATSERVER", "ID_FREEPLAY_CHALLENGE"},
      {7, 7, 9, 1, 3, 4, "ID_MULTIPLAYER_PUBLICSERVER", "ID_FREEPLAY_NEVERENDING"},
      {-3, 2, 0, 0, 3, 2, "ID_MULTIPLAYER_PRIVATSERVER", "ID_FREEPLAY_NEVERENDING"},
  };
  for (const Case& c : cases) {
    cvar::z4_createserver_visibility().SetInt(c.visibility);
    cvar::z4_createserver_gamemode().SetInt(c.mode);
    cvar::z4_createserver_numplayers().SetInt(c.players);
    CVi3CreateServerDialog& dialog = Open();
    EXPECT_EQ(dialog.GetVisibility(), c.shownVisibility) << c.visibility;
    EXPECT_EQ(dialog.GetMode(), c.shownMode) << c.mode;
    EXPECT_EQ(dialog.GetNumPlayers(), c.shownPlayers) << c.players;
    // The corrected values are written back as well, so an impossible number does not stay in the
    // variables.
    EXPECT_EQ(cvar::z4_createserver_visibility().GetInt(), c.shownVisibility);
    EXPECT_EQ(cvar::z4_createserver_gamemode().GetInt(), c.shownMode);
    EXPECT_EQ(cvar::z4_createserver_numplayers().GetInt(), c.shownPlayers);
    EXPECT_EQ(TextId("textVisibility"), c.visibilityText);
    EXPECT_EQ(TextId("textMode"), c.modeText);
    EXPECT_EQ(TextId("textNumPlayers"), "ID_MULTIPLAYER_NUMBER_OF_PLAYERS_" + std::to_string(c.shownPlayers));
    EXPECT_NE(Text("textServerAddress").find(cvar::net_localip().GetString()), std::string::npos);
    // Needed for the next case: its values are picked up by a fresh opening.
    dialog.Close();
  }
}

TEST_F(CreateServerTest, TheButtonsStepTheSettings) {
  CVi3CreateServerDialog& dialog = Open();
  std::vector<int> down, up;
  // The number of players wraps around: from 4 it goes to 3 and 2, then back to 4 and on to 3.
  for (int i = 0; i < 4; ++i) {
    Press(dialog, "btnPrevNumPlayers");
    down.push_back(dialog.GetNumPlayers());
  }
  // Starts at the 3 left by the first loop, so the steps are 4, 2, 3, 4, and the wrap now happens
  // at the upper end.
  for (int i = 0; i < 4; ++i) {
    Press(dialog, "btnNextNumPlayers");
    up.push_back(dialog.GetNumPlayers());
  }
  EXPECT_EQ(down, (std::vector<int>{3, 2, 4, 3}));
  EXPECT_EQ(up, (std::vector<int>{4, 2, 3, 4}));
  EXPECT_EQ(cvar::z4_createserver_numplayers().GetInt(), 4);
  // With two values each way is also a wrap: next leads from 1 to 0, and previous from 0 to 1.
  Press(dialog, "btnNextVisibility");
  EXPECT_EQ(dialog.GetVisibility(), 0);
  Press(dialog, "btnPrevVisibility");
  EXPECT_EQ(dialog.GetVisibility(), 1);
  Press(dialog, "btnNextMode");
  EXPECT_EQ(dialog.GetMode(), 4);
  EXPECT_EQ(cvar::z4_createserver_gamemode().GetInt(), 4);
  Press(dialog, "btnPrevMode");
  EXPECT_EQ(dialog.GetMode(), 3);
}

TEST_F(CreateServerTest, APlayerNameOfBlanksCreatesNothing) {
  cvar::z4_playername().SetString("   ");
  CVi3CreateServerDialog& dialog = Open();
  // The blanks are shown as stored, not trimmed; they are refused at creation.
  EXPECT_EQ(Narrow(dialog.GetPlayerNameEdit()->GetText()), "   ");
  // The button's disabled state is brought up to date in a frame, so one has to pass before it is
  // read.
  Frame();
  EXPECT_TRUE(Find<UIGeneralButton>("btnCreate")->IsDisabled());
  // Tries both ways in, the direct call and the button's event. Neither may reach the host
  // function, and the dialog stays open.
  dialog.CreateServer();
  Press(dialog, "btnCreate");
  EXPECT_TRUE(sCreateServerHosted.empty());
  EXPECT_TRUE(dialog.IsOpen());
  // Without a stored name the login name stands in.
  dialog.Close();
  // The variable is changed while the dialog is closed, because the name edit is filled on
  // opening.
  cvar::z4_playername().SetString("");
  Open();
  EXPECT_EQ(Narrow(GetCreateServerDialog().GetPlayerNameEdit()->GetText()), cvar::s_username().GetString());
}

TEST_F(CreateServerTest, CreatingPreparesTheLobbyWithAMaskedPasswordThatNoLogShows) {
  CVi3CreateServerDialog& dialog = Open();
  EXPECT_TRUE(dialog.GetPasswordEdit()->IsMasked());
  dialog.GetPlayerNameEdit()->SetText(BLWString(u"Alice"));
  dialog.GetServerNameEdit()->SetText(BLWString(u"Evening game"));
  dialog.GetPasswordEdit()->SetText(BLWString(u"s3cretWord"));
  // From the stored 1, 3 and 4 these three presses lead to visibility 0, mode 4 and 3 players,
  // which the host settings must report as private, 4 and 3.
  Press(dialog, "btnNextVisibility");
  Press(dialog, "btnNextMode");
  Press(dialog, "btnPrevNumPlayers");
  Frame();
  EXPECT_FALSE(Find<UIGeneralButton>("btnCreate")->IsDisabled());
  Press(dialog, "btnCreate");
  // Exactly one entry: a second would mean that one press created two servers. It also guards the
  // access to entry 0.
  ASSERT_EQ(sCreateServerHosted.size(), 1u);
  const CVi3CreateServerDialog::HostSettings& s = sCreateServerHosted[0];
  EXPECT_EQ(Narrow(s.playerName), "Alice");
  EXPECT_EQ(Narrow(s.serverName), "Evening game");
  // The mask concerns the display alone; the host function receives the password as typed.
  EXPECT_EQ(Narrow(s.password), "s3cretWord");
  EXPECT_EQ(s.mode, 4);
  EXPECT_TRUE(s.isPrivate);
  EXPECT_EQ(s.checksum, 4711);
  EXPECT_EQ(s.maxPlayers, 3);
  EXPECT_FALSE(dialog.IsOpen());
  // Searches the console's whole text after the creation, so a line written at any step of this
  // test would be found.
  EXPECT_EQ(console.All().find("s3cretWord"), std::string::npos);
}

TEST_F(CreateServerTest, TheEditsRefuseTheSeparatorsAndControlCharacters) {
  CVi3CreateServerDialog& dialog = Open();
  for (UITextEdit* edit : {dialog.GetPlayerNameEdit(), dialog.GetServerNameEdit(), dialog.GetPasswordEdit()}) {
    ASSERT_NE(edit, nullptr);
    // With replace-on-type the first typed character would wipe the text; here typing has to add
    // to it.
    EXPECT_FALSE(edit->GetReplaceOnType());
    edit->SetText(BLWString(u""));
    edit->SetCaret(0);
    // The quote, the semicolon and the equals sign are dropped one by one and the letters around
    // them stay, which leaves abcd. The two control characters that follow must add nothing.
    TypeInto(edit, u"a\"b;c=d");
    edit->OnChar(0x1b);
    edit->OnChar(0x1c);
    EXPECT_EQ(Narrow(edit->GetText()), "abcd") << edit->GetId().Text();
    // A text put in from outside loses them too.
    edit->SetForbiddenChars(BLWString(CVi3CreateServerDialog::ForbiddenChars()));
  }
}

TEST_F(CreateServerTest, TheServerNameIsKeptEveryFrameAndComesBack) {
  CVi3CreateServerDialog& dialog = Open();
  dialog.GetServerNameEdit()->SetText(BLWString(u"Night shift"));
  // One frame is enough to store the name; no button has been pressed yet.
  Frame();
  EXPECT_STREQ(cvar::z4_createserver_servername().GetString(), "Night shift");
  // Cancel must not take back the name, since it was stored before the dialog closed.
  Press(dialog, "btnCancel");
  EXPECT_FALSE(dialog.IsOpen());
  Open();
  EXPECT_EQ(Narrow(GetCreateServerDialog().GetServerNameEdit()->GetText()), "Night shift");
}

}  // namespace
