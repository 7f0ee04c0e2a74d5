// The tutorial windows: the instruction's place and height, the message's size, fade and voice
// (stopped by the game's pause, started again on resume), the notice's answer and its modal
// pick, the overlay's two forms, the windows going with the in-game interface, and the scripts'
// operations that reach them (the instruction at the script's place, the notice as the tutorial's).
#include <memory>
#include <string>
#include <vector>

#include "Game/interfacecontrol.h"
#include "Game/localtext.h"
#include "Game/screenservices.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/ingameservices.h"
#include "Scripting/scriptgame.h"
#include "Scripting/scriptinterface.h"
#include "tests/Gui/ingamefixture.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// A voice that plays until the test ends it, and records what it was asked.
struct TutorialVoiceRecord {
  // Holds one entry per Play, Pause and Resume in the order they came, such as "play
  // lang:tutorial/hint.wav", so a test can compare the whole sequence at once.
  std::vector<std::string> calls;
  // The tests clear this by hand to act out a voice that reached its end.
  bool playing = false;
};

// Keeps no state of its own: all goes to the record, which the test can still read after the
// message has taken ownership of the fake.
class FakeTutorialVoice : public TutorialVoice {
 public:
  explicit FakeTutorialVoice(TutorialVoiceRecord& record) : mRecord(record) {}
  // Starting succeeds whatever the file, so no sound file has to exist. The second argument is not
  // recorded.
  bool Play(const BLWString& file, int) override {
    mRecord.calls.push_back("play " + std::string(file.ToNarrow().Text()));
    mRecord.playing = true;
    return true;
  }
  bool IsPlaying() const override { return mRecord.playing; }
  // Pausing makes IsPlaying false, just as an ended voice does. The message therefore can't tell
  // the two apart by asking the voice and has to remember the pause itself.
  void Pause() override {
    mRecord.calls.push_back("pause");
    mRecord.playing = false;
  }
  void Resume() override {
    mRecord.calls.push_back("resume");
    mRecord.playing = true;
  }
  // Leaves no entry in the calls, so the exact comparisons of the list don't depend on when a
  // voice is freed. Tests see the freeing through the playing flag.
  void Free() override { mRecord.playing = false; }

 private:
  // A reference into the fixture: the fake must be gone before the fixture is.
  TutorialVoiceRecord& mRecord;
};

}  // namespace

// Puts the in-game screen services and a recording voice under the tutorial windows for each test,
// and takes both away afterwards. The windows are reached through the tutorialwindows functions
// and outlive a single test, so what a test leaves on them would show in the next one.
class TutorialWindowsTest : public IngameTest {
 protected:
  void SetUp() override {
    IngameTest::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function, so the failure has to be asked
    // for here before its results are used.
    if (HasFatalFailure()) return;
    // The old services are kept for TearDown, and the in-game entries are filled into a copy of
    // them, so entries that the filling does not touch stay as they were.
    savedServices = GetScreenServices();
    ScreenServices services = savedServices;
    FillIngameScreenServices(services);
    SetScreenServices(services);
    Message().SetVoice(std::make_unique<FakeTutorialVoice>(voice));
  }
  void TearDown() override {
    // The windows close first, while the message still has its voice. Then the fake is dropped,
    // because it refers to the record in this fixture, which is about to be destroyed.
    tutorialwindows::CloseAll();
    Message().SetVoice(nullptr);
    // The headless side remembers operations, so a value left here could answer a query in a later
    // test.
    screens::HeadlessInterface().clear();
    SetScreenServices(savedServices);
    IngameTest::TearDown();
  }
  static CVi3TutorialMessage& Message() { return tutorialwindows::Message(); }
  // Picks from the root as a mouse position would, so windows above and below each other compete
  // for the point. Gives null when nothing takes it.
  UIElement* Picked(float x, float y) {
    UIElement* picked = nullptr;
    ui->GetRoot().Pick(x, y, ui->GetRootTransform(), &picked);
    return picked;
  }
  // Climbs from the element through its parents, so a hit on a nested child counts for its window.
  // The window itself counts as inside, and a null element gives false.
  static bool Inside(const UIElement* element, const UIElement* window) {
    for (; element != nullptr; element = element->GetParent())
      if (element == window) return true;
    return false;
  }

  TutorialVoiceRecord voice;
  ScreenServices savedServices;
};

TEST_F(TutorialWindowsTest, TheInstructionTakesTheScriptsPlaceAndTheTextsHeight) {
  CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
  // A negative coordinate asks for the window's own: 692 across, 120 down. The second case follows
  // a show at x 100 and the third a show at y 200, so they also prove that an earlier place does
  // not stick.
  const struct {
    float x, y;
    float expectX, expectY;
  } cases[] = {{100.0f, 50.0f, 100.0f, 50.0f}, {-1.0f, 200.0f, 692.0f, 200.0f}, {-1.0f, -1.0f, 692.0f, 120.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    instruction.Show(BLWString(u"ID_STATIC_OK"), c.x, c.y);
    ASSERT_TRUE(instruction.IsOpen());
    EXPECT_TRUE(instruction.IsShownFlag());
    EXPECT_EQ(instruction.GetText()->GetTextID(), BLWString(u"ID_STATIC_OK"));
    EXPECT_FLOAT_EQ(instruction.GetX(), c.expectX);
    EXPECT_FLOAT_EQ(instruction.GetY(), c.expectY);
    // The window grows with its text: a text 30 high makes a window 50 high.
    EXPECT_FLOAT_EQ(instruction.GetHeight(), instruction.GetText()->GetTextHeight() + 20.0f);
    instruction.Close();
    EXPECT_FALSE(instruction.IsOpen());
    EXPECT_FALSE(instruction.IsShownFlag());
  }
  // Closing a closed instruction changes nothing.
  instruction.Close();
  EXPECT_FALSE(instruction.IsOpen());
}

TEST_F(TutorialWindowsTest, TheMessageIsCentredOrAtTheScriptsHeightWithItsBackgroundAroundTheText) {
  // The negative height asks for the centre, 100 is taken as it stands. The horizontal place is
  // centred in both cases.
  for (float y : {-1.0f, 100.0f}) {
    SCOPED_TRACE(y);
    Message().Show(BLWString(u"ID_STATIC_OK"), BLWString(u""), y);
    ASSERT_TRUE(Message().IsOpen());
    UIStaticText* text = Message().GetText();
    // The text's offset in the window serves as the margin on both sides. With a text 20 high at y
    // 10 the height is 40, and the centred window starts at (768 - 40) / 2 = 364.
    const float height = 2.0f * text->GetY() + text->GetTextHeight();
    const float width = 2.0f * text->GetX() + text->GetTextWidth();
    EXPECT_FLOAT_EQ(Message().GetContents()->GetX(), (1024.0f - width) / 2.0f);
    EXPECT_FLOAT_EQ(Message().GetContents()->GetY(), y >= 0.0f ? y : (768.0f - height) / 2.0f);
    EXPECT_FLOAT_EQ(Message().GetBackground()->GetWidth(), width);
    EXPECT_FLOAT_EQ(Message().GetBackground()->GetHeight(), height);
    EXPECT_TRUE(Message().GetAbort()->IsTutorialEnabled());
    Message().Close();
  }
}

TEST_F(TutorialWindowsTest, AMessageWithoutSoundFadesAtOnceAndIsGoneAfterHalfASecond) {
  Message().Show(BLWString(u"ID_STATIC_OK"), BLWString(u""), -1.0f);
  EXPECT_TRUE(voice.calls.empty());
  EXPECT_FLOAT_EQ(Message().GetFade(), 1.0f);
  // The fade falls from 1 to 0 in half a second, so after 0.24 s it is 1 - 0.24 / 0.5 = 0.52.
  Frames(12);  // 0.24 s
  ASSERT_TRUE(Message().IsOpen());
  EXPECT_NEAR(Message().GetFade(), 0.52f, 0.01f);
  // The fade reaches the drawn colour as well: 0.52 x 255 is about 133, with some room for
  // rounding.
  EXPECT_NEAR(Message().GetTransform().GetColor().GetAlpha(), 133, 2);
  // Now at 0.48 s, just short of the end, so the window must still be there.
  Frames(12);
  EXPECT_TRUE(Message().IsOpen());
  Frames(2);  // past 0.5 s
  EXPECT_FALSE(Message().IsOpen());
}

TEST_F(TutorialWindowsTest, ThePausedGameStopsTheVoiceAndResumingStartsItAgain) {
  Message().Show(BLWString(u"ID_STATIC_OK"), BLWString(u"lang:tutorial/hint.wav"), -1.0f);
  ASSERT_EQ(voice.calls, std::vector<std::string>{"play lang:tutorial/hint.wav"});
  // One second is twice the fade time. The fade standing at 1 shows that it waits for the voice to
  // end.
  Frames(50);
  EXPECT_FLOAT_EQ(Message().GetFade(), 1.0f);
  // The game's pause reaches the message through the session's paused entry.
  GetScreenServices().setIngamePaused(true);
  // The message's own flag is what separates this silence from an ended voice.
  EXPECT_TRUE(Message().IsSoundPaused());
  EXPECT_FALSE(voice.playing);
  // A stopped voice is no ended one: nothing fades while the game waits.
  Frames(50);
  EXPECT_TRUE(Message().IsOpen());
  EXPECT_FLOAT_EQ(Message().GetFade(), 1.0f);
  GetScreenServices().setIngamePaused(false);
  // The exact list shows that the pause and the resume were each passed on once, and that the file
  // was not played again from its start.
  EXPECT_EQ(voice.calls, (std::vector<std::string>{"play lang:tutorial/hint.wav", "pause", "resume"}));
  EXPECT_TRUE(voice.playing);
  // The voice ends: the message fades out.
  voice.playing = false;
  // 0.6 s, longer than the half second the fade needs.
  Frames(30);
  EXPECT_FALSE(Message().IsOpen());
}

TEST_F(TutorialWindowsTest, APressOnAbortWithEitherButtonHidesTheMessage) {
  for (int type : {static_cast<int>(UIE_PRESSED), static_cast<int>(UIE_RIGHTPRESSED)}) {
    SCOPED_TRACE(type);
    Message().Show(BLWString(u"ID_STATIC_OK"), BLWString(u"lang:tutorial/hint.wav"), -1.0f);
    ASSERT_TRUE(Message().IsOpen());
    EXPECT_TRUE(Message().OnEvent(UIEvent(type, Message().GetAbort())));
    // The window is looked at after a frame, so the test does not demand that it closes inside its
    // own event handler.
    Frame();
    EXPECT_FALSE(Message().IsOpen());
    // Hiding the message must also free the voice, or it would talk on without its window.
    EXPECT_FALSE(voice.playing);
  }
}

// The answer is OK only after a release on OK; every other way out leaves it false.
TEST_F(TutorialWindowsTest, TheNoticeReportsOkOnlyAfterAReleaseOnOk) {
  // Unlike the other tutorial windows, the notice comes as a pointer, which is null while there is
  // no in-game interface.
  CVi3TutorialNotice* notice = tutorialwindows::Notice();
  ASSERT_NE(notice, nullptr);
  // The ways to treat the open notice. A press alone is among them because the buttons answer on
  // release.
  enum Way { kReleaseOk, kPressOk, kReleaseCancel, kHidden };
  const struct {
    const char* name;
    Way way;
    // Being answered and being confirmed are separate: Cancel answers without confirming, while
    // hiding by script does neither.
    bool ok;
    bool answered;
  } cases[] = {{"release on OK", kReleaseOk, true, true},
               {"press on OK", kPressOk, false, false},
               {"release on Cancel", kReleaseCancel, false, true},
               {"hidden by the script", kHidden, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A previous answer does not carry over.
    notice->Show(BLWString(u"ID_STATIC_OK"), true);
    ASSERT_TRUE(notice->IsOpen());
    // The order of the cases matters here: the first one ends with OK, so the second would see a
    // stale true if Show did not reset it.
    EXPECT_FALSE(notice->DidUserHitOK());
    EXPECT_TRUE(notice->GetOk()->IsTutorialEnabled());
    EXPECT_TRUE(notice->GetCancel()->IsTutorialEnabled());
    EXPECT_FALSE(notice->GetCancel()->IsSleeping());
    EXPECT_FALSE(notice->GetModalBackground()->IsSleeping());
    switch (c.way) {
      case kReleaseOk: notice->OnEvent(UIEvent(UIE_RELEASED, notice->GetOk())); break;
      case kPressOk: notice->OnEvent(UIEvent(UIE_PRESSED, notice->GetOk())); break;
      case kReleaseCancel: notice->OnEvent(UIEvent(UIE_RELEASED, notice->GetCancel())); break;
      case kHidden: notice->HideNotice(); break;
    }
    Frame();
    EXPECT_EQ(notice->DidUserHitOK(), c.ok);
    EXPECT_EQ(notice->IsAnswered(), c.answered);
    // The press is the one case that leaves the notice standing; the release on either button and
    // the script's hiding take it away.
    EXPECT_EQ(notice->IsOpen(), c.way == kPressOk);
    // Puts away the notice that the press case leaves open, so the next Show starts from a hidden
    // one.
    notice->HideNotice();
  }
  notice->Show(BLWString(u"ID_STATIC_OK"), false);
  EXPECT_TRUE(notice->GetModalBackground()->IsSleeping());
  notice->HideNotice();
}

TEST_F(TutorialWindowsTest, AModalNoticeTakesEveryPickAndAPlainOneOnlyItsOwn) {
  // A dialog filling the corner from 0,0 to 200,100 with a button, to have something that would
  // take the pick at 100,50 if the notice let it through.
  TestTransitionDialog below(Layout("under.xml", "<dialog id=\"under\" version=\"1\" x=\"0\" y=\"0\" width=\"200\""
                                                 " height=\"100\"><Button id=\"btnUnder\" x=\"0\" y=\"0\""
                                                 " width=\"200\" height=\"100\"/></dialog>"));
  below.OpenAndShow();
  Frame();
  CVi3TutorialNotice* notice = tutorialwindows::Notice();
  ASSERT_NE(notice, nullptr);
  notice->Show(BLWString(u"ID_STATIC_OK"), true);
  Frame();
  EXPECT_TRUE(Inside(Picked(100, 50), notice));
  // This point lies outside the dialog below, so here the notice takes a pick that has no rival.
  EXPECT_TRUE(Inside(Picked(1000, 700), notice));
  notice->HideNotice();
  Frame();
  // Once hidden, the notice must let go of the screen; otherwise it would go on swallowing picks
  // meant for the windows below.
  EXPECT_TRUE(Inside(Picked(100, 50), &below));
  below.Close();
}

TEST_F(TutorialWindowsTest, TheOverlayShowsItsLayerOnlyInTheVisibleForm) {
  CVi3TutorialOverlay& overlay = tutorialwindows::Overlay();
  overlay.ShowVisible();
  ASSERT_TRUE(overlay.IsOpen());
  EXPECT_FALSE(overlay.GetVisibleOverlay()->IsSleeping());
  // The invisible form puts the layer to sleep but keeps the window open, so being open says
  // nothing about which form is shown.
  overlay.ShowInvisible();
  EXPECT_TRUE(overlay.IsOpen());
  EXPECT_TRUE(overlay.GetVisibleOverlay()->IsSleeping());
  overlay.ShowVisible();
  EXPECT_FALSE(overlay.GetVisibleOverlay()->IsSleeping());
}

TEST_F(TutorialWindowsTest, TheWindowsGoWithTheInGameInterface) {
  tutorialwindows::Instruction().Show(BLWString(u"ID_STATIC_OK"), -1.0f, -1.0f);
  Message().Show(BLWString(u"ID_STATIC_OK"), BLWString(u"lang:tutorial/hint.wav"), -1.0f);
  tutorialwindows::Overlay().ShowInvisible();
  ASSERT_NE(tutorialwindows::Notice(), nullptr);
  tutorialwindows::Notice()->Show(BLWString(u"ID_STATIC_OK"), true);
  // The notice is destroyed along with the interface, so its pointer becomes null. The other three
  // can still be asked afterwards and are simply closed.
  DestroyIngameGui();
  EXPECT_EQ(tutorialwindows::Notice(), nullptr);
  EXPECT_FALSE(tutorialwindows::Instruction().IsOpen());
  EXPECT_FALSE(Message().IsOpen());
  EXPECT_FALSE(tutorialwindows::Overlay().IsOpen());
  // The message was closed with its voice still running, so the voice has to stop with it.
  EXPECT_FALSE(voice.playing);
  ASSERT_TRUE(CreateIngameGui());
  EXPECT_NE(tutorialwindows::Notice(), nullptr);
}

// The scripts' interface operations reach the windows; the headless side keeps them too and
// answers what no window is asked.
TEST_F(TutorialWindowsTest, TheScriptsOperationsReachTheWindowsAndTheRestStaysHeadless) {
  CVi3Objectives* objectives = ingame::Objectives();
  ASSERT_NE(objectives, nullptr);
  // Made usable first, so that the lock set by the message further down shows as a change.
  screens::InterfaceControl("ObjectivesWindow.SetEnabled", nullptr, 1);
  EXPECT_TRUE(objectives->IsTutorialUsable());
  screens::InterfaceControl("TutorialInstruction.Show", "ID_STATIC_OK", -1);
  EXPECT_TRUE(tutorialwindows::Instruction().IsOpen());
  // A message closes the instruction, shows the overlay's visible form and locks the objectives.
  screens::InterfaceControl("TutorialMessage.Show", "ID_STATIC_CANCEL", 100);
  // The voice comes in an operation of its own after the message is shown, and must start on the
  // message that is already open.
  screens::InterfaceControl("TutorialMessage.SetVoice", "lang:tutorial/hint.wav", 0);
  EXPECT_FALSE(tutorialwindows::Instruction().IsOpen());
  ASSERT_TRUE(Message().IsOpen());
  EXPECT_EQ(Message().GetText()->GetTextID(), BLWString(u"ID_STATIC_CANCEL"));
  EXPECT_FLOAT_EQ(Message().GetContents()->GetY(), 100.0f);
  EXPECT_EQ(voice.calls, std::vector<std::string>{"play lang:tutorial/hint.wav"});
  EXPECT_EQ(screens::InterfaceQuery("TutorialMessage.IsVisible"), 1);
  ASSERT_TRUE(tutorialwindows::Overlay().IsOpen());
  EXPECT_FALSE(tutorialwindows::Overlay().GetVisibleOverlay()->IsSleeping());
  EXPECT_FALSE(objectives->IsTutorialUsable());
  // Zero selects the invisible form: the layer goes to sleep and the objectives become usable
  // again, with the overlay still open.
  screens::InterfaceControl("TutorialOverlay.Show", nullptr, 0);
  EXPECT_TRUE(tutorialwindows::Overlay().GetVisibleOverlay()->IsSleeping());
  EXPECT_TRUE(objectives->IsTutorialUsable());
  screens::InterfaceControl("TutorialOverlay.Close");
  EXPECT_FALSE(tutorialwindows::Overlay().IsOpen());
  // The notice's answer.
  screens::InterfaceControl("Notice.WakeUp", "ID_STATIC_OK", 0);
  ASSERT_NE(tutorialwindows::Notice(), nullptr);
  EXPECT_EQ(screens::InterfaceQuery("Notice.IsVisible"), 1);
  EXPECT_EQ(screens::InterfaceQuery("Notice.WasConfirmed"), 0);
  // The answer is given on the real window and read back through the query, which proves that the
  // query asks the window and not a remembered value.
  tutorialwindows::Notice()->OnEvent(UIEvent(UIE_RELEASED, tutorialwindows::Notice()->GetOk()));
  EXPECT_EQ(screens::InterfaceQuery("Notice.IsVisible"), 0);
  EXPECT_EQ(screens::InterfaceQuery("Notice.WasConfirmed"), 1);
  // Another window's operation reaches it too; what no window answers stays headless.
  screens::InterfaceControl("Radar.Sleep");
  EXPECT_TRUE(GetIngameWindows().radar->IsSleeping());
  EXPECT_EQ(screens::InterfaceQuery("Radar.IsAsleep"), 1);
  // The blink is stored under its name and argument, so the query has to name the same crew to get
  // the 1 back.
  screens::InterfaceControl("CrewButton.Blink", "FIREFIGHTER", 1);
  EXPECT_EQ(screens::InterfaceQuery("CrewButton.Blink", "FIREFIGHTER"), 1);
}

TEST_F(TutorialWindowsTest, TheMainMenuHidesAnActiveInstructionAndShowsItAgainOnClosing) {
  ASSERT_TRUE(CreateMainMenu());
  CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
  instruction.Show(BLWString(u"ID_STATIC_OK"), -1.0f, -1.0f);
  gMainMenu->OpenAndShow();
  Frame();
  EXPECT_TRUE(instruction.IsOpen());
  // The menu puts the instruction to sleep without closing it, which lets closing the menu wake it
  // again.
  EXPECT_TRUE(instruction.IsSleeping());
  gMainMenu->Close();
  Frame();
  EXPECT_FALSE(instruction.IsSleeping());
  // A closed instruction stays closed.
  instruction.Close();
  // With nothing to hide on opening, the menu must not open the instruction when it closes.
  gMainMenu->OpenAndShow();
  gMainMenu->Close();
  EXPECT_FALSE(instruction.IsOpen());
  DestroyMainMenu();
}

// A script's instruction goes where the script puts it (negative: the window's own place), and
// gives 0 when neither the hint's voice nor the tutorial's file plays; its notice is the
// tutorial's modal notice with OK, never the menus' notice box.
TEST_F(TutorialWindowsTest, AScriptsInstructionTakesItsPlaceAndItsNoticeIsTheTutorials) {
  CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
  struct Case {
    float x, y;
    float expectX, expectY;
  };
  // A show with both coordinates negative reveals the window's own place, which the cases below
  // use as the expected value.
  instruction.Show(BLWString(u"ID_STATIC_OK"), -1.0f, -1.0f);
  const float ownX = instruction.GetX(), ownY = instruction.GetY();
  instruction.Close();
  // Each coordinate is decided on its own: one may come from the script while the other stays the
  // window's.
  const Case cases[] = {{300.0f, 200.0f, 300.0f, 200.0f}, {-1.0f, 120.0f, ownX, 120.0f}, {40.0f, -1.0f, 40.0f, ownY}};
  for (const Case& c : cases) {
    // The window keeps the place of a previous show; start from its own.
    instruction.SetX(ownX);
    instruction.SetY(ownY);
    EXPECT_EQ(ScriptApi::ScriptInterface::ShowTutorialInstruction("ID_STATIC_OK", -1, c.x, c.y), 0) << "no voice file";
    ASSERT_TRUE(instruction.IsOpen());
    EXPECT_FLOAT_EQ(instruction.GetX(), c.expectX) << c.x;
    EXPECT_FLOAT_EQ(instruction.GetY(), c.expectY) << c.y;
    EXPECT_EQ(instruction.GetText()->GetTextID(), BLWString(u"ID_STATIC_OK"));
  }
  // A y given once is not kept for the next show.
  instruction.SetY(ownY);
  screens::InterfaceControl("TutorialInstruction.Show", "ID_STATIC_OK", -1);
  EXPECT_FLOAT_EQ(instruction.GetY(), ownY);
  ScriptApi::ScriptInterface::CloseTutorialInstruction(-1);
  EXPECT_FALSE(instruction.IsOpen());

  // Static because the lambda below captures nothing and could not reach a local variable.
  static int menuNotices = 0;
  // The static keeps its value if the test runs again in the same process, so it is set back by
  // hand.
  menuNotices = 0;
  ScreenServices services = GetScreenServices();
  // Replaces a single entry of the copied services with a counter; TearDown brings the saved ones
  // back.
  services.showNotice = [](const char*) { ++menuNotices; };
  SetScreenServices(services);
  ScriptApi::ScriptInterface::ShowNotice("ID_STATIC_OK");
  EXPECT_EQ(menuNotices, 0);
  CVi3TutorialNotice* notice = tutorialwindows::Notice();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->IsOpen());
  EXPECT_TRUE(notice->IsModal());
  EXPECT_FALSE(ScriptApi::ScriptInterface::NoticeIsHidden());
  EXPECT_FALSE(ScriptApi::ScriptInterface::DidUserHitOK());
  notice->OnEvent(UIEvent(UIE_RELEASED, notice->GetOk()));
  EXPECT_TRUE(ScriptApi::ScriptInterface::NoticeIsHidden());
  EXPECT_TRUE(ScriptApi::ScriptInterface::DidUserHitOK());
}


// A script's help text opens the help-text window until a time of the game's
// clock (by default from the localised text's length); a close while the
// window swaps texts leaves it closed.
TEST_F(TutorialWindowsTest, TheScriptsHelpTextOpensAndClosesTheHelpTextWindow) {
  CVi3HelptextWindow* help = ingame::HelptextWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetText(), nullptr);
  // Read before the call, since the closing time is an absolute time on this clock and not a
  // duration.
  const float now = CVi3HelptextWindow::GameTime();
  ScriptApi::Game::ShowHelpTextWindow("ID_HELP_ONE", 2.0f);
  EXPECT_TRUE(help->IsVisible());
  EXPECT_EQ(help->GetText()->GetTextID(), BLWString(u"ID_HELP_ONE"));
  EXPECT_NEAR(help->GetCloseTime(), now + 2.0f, 1e-3f);
  ScriptApi::Game::ShowHelpTextWindow("ID_HELP_TWO");
  const float length = static_cast<float>(localtext::Lookup("ID_HELP_TWO").Length());
  // Without a duration the window stays 5 s plus 0.2 s for each character of the localised text:
  // 10 characters give 7 s.
  EXPECT_NEAR(help->GetCloseTime(), now + 5.0f + 0.2f * length, 1e-3f);
  // The first text is still up, so the second waits as pending while its closing time already
  // counts.
  EXPECT_EQ(help->GetPendingId(), BLWString(u"ID_HELP_TWO"));
  ScriptApi::Game::CloseHelpTextWindow();
  // 1.2 s, time enough for a swap to finish if the close had not cancelled it.
  Frames(60);
  EXPECT_FALSE(help->IsVisible());
  EXPECT_EQ(help->GetText()->GetTextID(), BLWString(u"ID_HELP_ONE")) << "the second text never showed";
  // Shown again, a close fades it out.
  ScriptApi::Game::ShowHelpTextWindow("ID_HELP_THREE", 0.0f);
  Frames(30);
  ASSERT_TRUE(help->IsVisible());
  // A duration of zero sets no closing time. The window is still up 30 frames later, so zero does
  // not mean closing at once.
  EXPECT_FLOAT_EQ(help->GetCloseTime(), 0.0f);
  ScriptApi::Game::CloseHelpTextWindow();
  Frames(30);
  EXPECT_FALSE(help->IsVisible());
}
