// The script interface's members on the in-game interface: each operation a mission or tutorial
// script calls reaches its window (the radar and the navigator put to sleep leave the screen, the
// buttons blink, the command panel and the vehicle browsers take their marks, the base window
// keeps open), and the windows answer the scripts' questions.
#include "Scripting/scriptinterface.h"

#include <set>
#include <string>
#include <vector>

#include "Game/interfacecontrol.h"
#include "Game/screenservices.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/ingameservices.h"
#include "Gui/radar.h"
#include "Gui/scriptinterfacecontrol.h"
#include "Gui/uivi3simplebutton.h"
#include "app/registrations/gameregistrations.h"
#include "tests/Gui/orderingfixture.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uitogglebutton.h"

namespace SI = ScriptApi::ScriptInterface;

namespace {

// Every operation the members sent, on its way to the screens.
std::vector<std::string>* gSentOperations = nullptr;

// Sits in the interfaceControl slot of the screen services, between the script members and the
// windows. It notes the operation's name and then forwards the call unchanged, so the windows
// react as they would without it. Nothing is noted while gSentOperations is null or when the
// operation itself is null, but the call is still passed on in both cases.
void RecordingInterfaceControl(const char* operation, const char* name, int value) {
  if (gSentOperations != nullptr && operation != nullptr) gSentOperations->push_back(operation);
  scriptcontrol::InterfaceControl(operation, name, value);
}

// Fixture for all the tests here: the ordering fixture's world with the in-game windows prepared
// for a mission and the recorder in front of them. A test may therefore check both what a window
// did and, through sent, which operations went out.
class ScriptInterfaceWindowsTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the code would go on to prepare windows on a fixture that is not ready.
    if (HasFatalFailure()) return;
    // Copied before anything is filled in, because TearDown puts this very table back for the
    // tests that follow.
    savedServices = GetScreenServices();
    ScreenServices services = savedServices;
    FillIngameScreenServices(services);
    // Set after the fill, so that the recorder is what stays in the slot whatever the fill put
    // there. The changes are made on a local copy and take effect with SetScreenServices.
    services.interfaceControl = RecordingInterfaceControl;
    SetScreenServices(services);
    gSentOperations = &sent;
    PrepareIngameGuiForMission();
    // Twenty frames is the time these tests allow a window to finish sliding, so each test starts
    // from windows at rest.
    Frames(20);
  }
  void TearDown() override {
    // Cleared first, since sent ends with the fixture and a later call through the recorder must
    // not write to it. The tutorial windows are then closed while the in-game services are still
    // installed and the base fixture still stands.
    gSentOperations = nullptr;
    tutorialwindows::CloseAll();
    screens::HeadlessInterface().clear();
    SetScreenServices(savedServices);
    OrderingTest::TearDown();
  }
  // The window table holds the info bar under a more general type. The cast gives null if the
  // window is missing or of another class, so a caller has to check the result.
  static CVi3Infos* InfoBar() { return dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar); }

  ScreenServices savedServices;
  std::vector<std::string> sent;
};

// The steps share the same windows and run in order, each one undoing the step before it. The info
// bar mixes the two spellings on purpose: DisableInfoBar(true) is undone by ShowInfoBar, and
// HideInfoBar by DisableInfoBar(false), which holds only if both pairs work on one and the same
// sleep state.
TEST_F(ScriptInterfaceWindowsTest, WindowsPutToSleepLeaveTheScreenAndComeBack) {
  UIElement* radar = GetIngameWindows().radar;
  UIElement* navigator = GetIngameWindows().navigator;
  UIElement* infoBar = GetIngameWindows().infoBar;
  UIElement* panel = GetIngameWindows().commandPanel;
  ASSERT_TRUE(radar && navigator && infoBar && panel);
  // Lambdas without captures convert to plain function pointers, so members with and without
  // arguments fit in one table.
  const struct {
    void (*member)();
    const char* what;
    UIElement* window;
    bool asleep;
  } steps[] = {
      {[] { SI::DisableRadar(true); }, "DisableRadar(true)", radar, true},
      {[] { SI::DisableRadar(false); }, "DisableRadar(false)", radar, false},
      {[] { SI::HideRadar(); }, "HideRadar", radar, true},
      {[] { SI::ShowRadar(); }, "ShowRadar", radar, false},
      {[] { SI::DisableNavigator(true); }, "DisableNavigator(true)", navigator, true},
      {[] { SI::DisableNavigator(false); }, "DisableNavigator(false)", navigator, false},
      {[] { SI::HideNavigator(); }, "HideNavigator", navigator, true},
      {[] { SI::ShowNavigator(); }, "ShowNavigator", navigator, false},
      {[] { SI::DisableInfoBar(true); }, "DisableInfoBar(true)", infoBar, true},
      {[] { SI::ShowInfoBar(); }, "ShowInfoBar", infoBar, false},
      {[] { SI::HideInfoBar(); }, "HideInfoBar", infoBar, true},
      {[] { SI::DisableInfoBar(false); }, "DisableInfoBar(false)", infoBar, false},
      {[] { SI::HideActionBar(); }, "HideActionBar", panel, true},
      {[] { SI::ShowActionBar(); }, "ShowActionBar", panel, false},
  };
  for (const auto& s : steps) {
    s.member();
    Frame();
    EXPECT_EQ(s.window->IsSleeping(), s.asleep) << s.what;
    // What is asleep takes no click either.
    float x = 0, y = 0;
    s.window->GetScreenPosition(x, y);
    UIElement* picked = nullptr;
    // The probe lies at the middle of the width and 5 above the lower edge. A window at (100, 50)
    // that is 200 wide and 80 high is probed at (200, 125).
    ui->GetRoot().Pick(x + s.window->GetWidth() / 2, y + s.window->GetHeight() - 5, ui->GetRootTransform(), &picked);
    bool inside = false;
    // The pick may give a child of the window, so the loop climbs through the parents until it
    // meets the window or runs out. A pick that finds nothing leaves inside false.
    for (UIElement* e = picked; e != nullptr && !inside; e = e->GetParent()) inside = e == s.window;
    // The result counts for sleeping windows alone. An awake window is not required to answer at
    // this one point.
    if (s.asleep) {
      EXPECT_FALSE(inside) << s.what;
    }
  }
  // The navigator asked by the scripts: open only while awake and slid in.
  EXPECT_TRUE(SI::IsNavigatorWindowOpen());
  // The table's last navigator step was ShowNavigator, so the navigator is awake here, and the
  // false answer that follows comes from this call.
  SI::HideNavigator();
  EXPECT_FALSE(SI::IsNavigatorWindowOpen());
  SI::OpenNavigator();
  EXPECT_FALSE(SI::IsNavigatorWindowOpen()) << "asleep: it stays away";
  SI::ShowNavigator();
  // ToggleOpen flips the state instead of setting it, so it slides the navigator out because it
  // stood open before. OpenNavigator then has to bring it back in, this time with the navigator
  // awake.
  ingame::Navigator()->ToggleOpen();
  EXPECT_FALSE(SI::IsNavigatorWindowOpen()) << "slid out";
  SI::OpenNavigator();
  EXPECT_TRUE(SI::IsNavigatorWindowOpen());
  EXPECT_TRUE(ingame::Navigator()->GetOpenButton()->IsSleeping());
}

// Makes the same open call twice on each window, once asleep and once after Show, so that sleep is
// the one thing that differs between the two results.
TEST_F(ScriptInterfaceWindowsTest, OpeningSlidesAWindowInUnlessItSleeps) {
  const struct {
    const char* what;
    void (*open)();
    // The three windows are of different classes; this common base supplies the hiding, showing
    // and animation calls the loop needs.
    UITransitionDialog* window;
  } windows[] = {
      {"radar", [] { SI::OpenRadar(); }, ingame::Radar()},
      {"navigator", [] { SI::OpenNavigator(); }, ingame::Navigator()},
      {"info bar", [] { SI::OpenInfoBar(); }, InfoBar()},
  };
  for (const auto& w : windows) {
    ASSERT_NE(w.window, nullptr) << w.what;
    // Ends a hide at once instead of waiting for it over frames, and Hide then puts the window to
    // sleep, so each round begins with the window fully away.
    w.window->FinishHide();
    w.window->Hide();
    w.open();
    EXPECT_FALSE(w.window->IsVisible()) << w.what << " asleep";
    w.window->Show();
    w.open();
    EXPECT_TRUE(w.window->IsVisible()) << w.what;
    // The window counts as visible from the moment it is opened, while the slide goes on. After
    // these frames the animation must have come to its end.
    Frames(20);
    EXPECT_FALSE(w.window->IsAnimating()) << w.what;
  }
}

// Ties each member to the exact button it must reach, which the names do not always tell: the
// navigator's objectives button is the base window's open button, and the objectives open and
// close button is the briefing page's tab. Department 0 is the fire department and 2 the
// ambulance.
TEST_F(ScriptInterfaceWindowsTest, ButtonsBlinkAndLock) {
  CVi3Navigator* navigator = ingame::Navigator();
  CVi3BaseWindow* base = ingame::BaseWindow();
  // Checked before the tables, because building them already calls through these pointers.
  ASSERT_TRUE(navigator && base && Info());
  ASSERT_NE(base->GetPageTab(CVi3BaseWindow::kBriefing), nullptr);
  const struct {
    const char* what;
    void (*member)(bool);
    UIGeneralButton* button;
  } blinks[] = {
      {"BlinkNavigatorOpenCloseButton", SI::BlinkNavigatorOpenCloseButton, navigator->GetOpenButton()},
      {"BlinkNavigatorObjectivesButton", SI::BlinkNavigatorObjectivesButton, base->GetOpenButton()},
      {"BlinkObjectivesOpenCloseButton", SI::BlinkObjectivesOpenCloseButton,
       base->GetPageTab(CVi3BaseWindow::kBriefing)},
      {"BlinkNavigatorFireDepartmentButton", SI::BlinkNavigatorFireDepartmentButton, navigator->GetDepartmentButton(0)},
      {"BlinkNavigatorAmbulanceButton", SI::BlinkNavigatorAmbulanceButton, navigator->GetDepartmentButton(2)},
      {"BlinkSendVehicleButton", SI::BlinkSendVehicleButton, Info()->GetOk()},
      {"BlinkSendVehicleTargetButton", SI::BlinkSendVehicleTargetButton, Info()->GetTargetOk()},
  };
  for (const auto& b : blinks) {
    ASSERT_NE(b.button, nullptr) << b.what;
    // No frame passes between the call and the check: these buttons take the blink within the
    // call, unlike the command panel's buttons, which wait for a refresh.
    b.member(true);
    EXPECT_TRUE(b.button->IsBlinking()) << b.what;
    b.member(false);
    EXPECT_FALSE(b.button->IsBlinking()) << b.what;
  }
  // The loop left this button dark, so the true answer below can come from this call alone.
  SI::BlinkSendVehicleTargetButton(true);
  EXPECT_TRUE(SI::IsTargetOkButtonBlinking());
  const struct {
    const char* what;
    void (*member)(bool);
    UIGeneralButton* button;
  } locks[] = {
      {"EnableNavigatorFireDepartmentButton", SI::EnableNavigatorFireDepartmentButton,
       navigator->GetDepartmentButton(0)},
      {"EnableNavigatorAmbulanceButton", SI::EnableNavigatorAmbulanceButton, navigator->GetDepartmentButton(2)},
  };
  for (const auto& l : locks) {
    // Locked first and freed second, so the loop leaves both buttons usable. The member's argument
    // is the opposite of what IsDisabled returns.
    l.member(false);
    EXPECT_TRUE(l.button->IsDisabled()) << l.what;
    l.member(true);
    EXPECT_FALSE(l.button->IsDisabled()) << l.what;
  }
  // The objectives window locked and unlocked for the tutorial; the open and close buttons.
  SI::UnlockObjectivesWindow();
  EXPECT_TRUE(base->GetPageTab(CVi3BaseWindow::kObjectives)->IsTutorialEnabled());
  SI::LockObjectivesWindow();
  EXPECT_FALSE(base->GetPageTab(CVi3BaseWindow::kObjectives)->IsTutorialEnabled());
  // Looked at before the next call so that the close button is seen to change from locked to
  // unlocked. UnlockObjectivesWindow and LockObjectivesWindow are checked on the objectives tab,
  // EnableOpenCloseBaseWindow on the window's own two buttons.
  EXPECT_FALSE(base->GetCloseButton()->IsTutorialEnabled());
  SI::EnableOpenCloseBaseWindow();
  EXPECT_TRUE(base->GetOpenButton()->IsTutorialEnabled());
  EXPECT_TRUE(base->GetCloseButton()->IsTutorialEnabled());
}

// The unit's four commands give three command buttons: 0 is the get button that stands for the
// equipment group, 1 is Drive and 2 is Extinguish. Hose and Saw become equipment buttons 0 and 1.
// The numbers expected in this test rest on that layout.
TEST_F(ScriptInterfaceWindowsTest, TheCommandPanelTakesItsMarks) {
  CVi3Actions* panel = ingame::CommandPanel();
  ASSERT_NE(panel, nullptr);
  // The order of creation matters: Extinguish is made second and is looked up as commands[1] at
  // the end of the test.
  Command("Drive");
  Command("Extinguish");
  Command("Hose", CGROUP_GETEQUIPMENT);
  Command("Saw", CGROUP_GETEQUIPMENT);
  Unit("ff", {"Drive", "Extinguish", "Hose", "Saw"});
  panel->RefreshCommands(-1, -1, false, false);
  // Stops the test if the get button is not in front, since the blink table below would then be
  // off by one.
  ASSERT_EQ(panel->GetGetButton(), panel->GetCommandButton(0));
  // A script's number counts the commands without the get button, so 0 means Drive and lands on
  // button 0 + 1 = 1. A name is matched without regard to case, "GetEquipment" means the get
  // button itself, and -1 takes the mark away; it comes last so that there is a mark to remove.
  const struct {
    const char* what;
    void (*member)();
    int button;  // the command button that blinks after the next refresh
  } blinks[] = {
      {"BlinkActionButton(0)", [] { SI::BlinkActionButton(0); }, 1},
      {"BlinkActionButton(\"extinguish\")", [] { SI::BlinkActionButton("extinguish"); }, 2},
      {"BlinkActionButton(\"GetEquipment\")", [] { SI::BlinkActionButton("GetEquipment"); }, 0},
      {"BlinkActionButton(-1)", [] { SI::BlinkActionButton(-1); }, -1},
  };
  for (const auto& b : blinks) {
    b.member();
    // The index is stored by the call itself, but the buttons pick it up at the refresh, hence one
    // check before it and one after.
    EXPECT_EQ(panel->GetBlinkCommandIndex(), b.button) << b.what;
    panel->RefreshCommands(-1, -1, false, false);
    // Looks at all three buttons, so a mark left over from the previous row would show. For -1 no
    // button matches, and all must be dark.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(panel->GetCommandButton(i)->IsBlinking(), i == b.button) << b.what << " " << i;
  }
  // Saw is the second equipment command, so its index is 1. The next call replaces that mark with
  // Hose at 0 before any refresh has shown it.
  SI::BlinkEquipmentButton("saw");
  EXPECT_EQ(panel->GetBlinkEquipmentIndex(), 1);
  SI::BlinkEquipmentButton(0);
  panel->RefreshCommands(-1, -1, false, false);
  EXPECT_TRUE(panel->GetEquipmentButton(0)->IsBlinking());
  EXPECT_FALSE(SI::IsEquipmentMenuOpen());
  panel->EnterEquipmentMode();
  EXPECT_TRUE(SI::IsEquipmentMenuOpen());
  panel->LeaveEquipmentMode();
  // Unlocked for the tutorial mode: that button alone takes the player's click.
  EXPECT_FALSE(panel->GetCommandButton(1)->IsTutorialEnabled());
  // This number is the panel's own button position, without the shift that BlinkActionButton
  // applies: 1 unlocks Drive here, while BlinkActionButton(1) would mark button 2.
  SI::UnlockActionButton(1);
  EXPECT_TRUE(panel->GetCommandButton(1)->IsTutorialEnabled());
  EXPECT_FALSE(panel->GetCommandButton(2)->IsTutorialEnabled());
  // The current command.
  SI::SetCurrentCommand("Extinguish");
  EXPECT_TRUE(SI::IsCurrentCommand("Extinguish"));
  // Compares the command object itself, so the script's answer and the panel's armed command are
  // shown to agree.
  EXPECT_EQ(panel->GetArmedCommand(), commands[1].get());
}

// Names are given in another case than the units have, "lf" for LF and "engine" for ENGINE,
// because scripts may write them either way.
TEST_F(ScriptInterfaceWindowsTest, TheVehicleBrowsersAndTheVehicleInformation) {
  CVi3VehicleBrowser* fire = FireBrowser();
  ASSERT_NE(fire, nullptr);
  // Blinking an entry by its unit's name, in the fire department's browser.
  SI::BlinkFireDepartmentVehicle("lf", true);
  // The mark is read from the browser's entry, so it is seen without drawing a frame.
  EXPECT_TRUE(Entry(u"LF")->blink);
  SI::BlinkFireDepartmentVehicle("LF", false);
  EXPECT_FALSE(Entry(u"LF")->blink);
  // Selected and open as the scripts ask.
  OpenInfo(u"ENGINE");
  // OpenInfo leaves the fire department's browser open with ENGINE selected. The ambulance
  // questions below use the same name and must still answer no, as each browser answers for
  // itself.
  EXPECT_TRUE(SI::IsFireDepartmentWindowOpen());
  EXPECT_TRUE(SI::IsFireDepartmentVehicleSelected("engine"));
  EXPECT_FALSE(SI::IsFireDepartmentVehicleSelected("LF"));
  EXPECT_FALSE(SI::IsAmbulanceWindowOpen());
  EXPECT_FALSE(SI::IsAmbulanceVehicleSelected("ENGINE"));
  // The crew of the information window.
  EXPECT_EQ(SI::GetNumVehicleCrewMembersAdded(), Info()->CountChosenCrew());
  // Set under one spelling and cleared under the other, so both must find the same crew button.
  SI::BlinkCrewButton("crew", true);
  EXPECT_TRUE(Info()->GetOfferedCrew(0)->IsBlinking());
  SI::BlinkCrewButton("CREW", false);
  EXPECT_FALSE(Info()->GetOfferedCrew(0)->IsBlinking());
  // Auto-hide off on all four; closing them all; the disabled flag.
  SI::SetVehicleBrowserAutohide(false);
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(ingame::VehicleBrowser(slot)->GetAutoHide()) << slot;
  SI::SetVehicleBrowserAutohide(true);
  EXPECT_TRUE(fire->GetAutoHide());
  // The browser was reported open above, so the answer that follows shows the effect of this call.
  SI::CloseAllVehicleBrowsers();
  EXPECT_FALSE(SI::IsFireDepartmentWindowOpen());
  const struct {
    const char* what;
    void (*member)();
    bool disabled;
  } steps[] = {
      {"HideVehicleBrowser", [] { SI::HideVehicleBrowser(); }, true},
      {"ShowVehicleBrowser", [] { SI::ShowVehicleBrowser(); }, false},
      {"DisableVehicleBrowser(true)", [] { SI::DisableVehicleBrowser(true); }, true},
      {"DisableVehicleBrowser(false)", [] { SI::DisableVehicleBrowser(false); }, false},
  };
  for (const auto& s : steps) {
    // Opened anew for each step. Without this the third step would find the browser already closed
    // by the first and would pass without closing anything.
    fire->ShowAnimated();
    s.member();
    EXPECT_EQ(IsVehicleBrowserDisabled(), s.disabled) << s.what;
    // An enabling step is checked by the flag alone; it is not asked to open or close a browser.
    if (s.disabled) {
      EXPECT_FALSE(fire->IsVisible()) << s.what << " closes the browsers";
    }
  }
}

TEST_F(ScriptInterfaceWindowsTest, TheBaseWindowTheTickerAndTheSession) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  ASSERT_NE(base, nullptr);
  SI::ShowBriefing();
  EXPECT_EQ(base->GetPage(), CVi3BaseWindow::kBriefing);
  EXPECT_FALSE(SI::IsObjectivesWindowOpen());
  // The question about the objectives depends on the page shown, not just on the window being up:
  // it answers no on the briefing and yes as soon as the page changes, before the slide has ended.
  base->ShowPage(CVi3BaseWindow::kObjectives);
  EXPECT_TRUE(SI::IsObjectivesWindowOpen());
  Frames(20);
  ASSERT_EQ(base->GetState(), CVi3BaseWindow::kOpen);
  // Kept open, the close button leaves it open; freed, the button closes it.
  SI::SetBaseWindowKeepOpen(true);
  // A real click on the button, so that the keep-open mark is tested on the player's way of
  // closing. The frames after it give a wrongly started slide time to show in the state.
  ClickOn("btnClose", 0, base);
  Frames(20);
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kOpen);
  SI::SetBaseWindowKeepOpen(false);
  ClickOn("btnClose", 0, base);
  Frames(20);
  EXPECT_EQ(base->GetState(), CVi3BaseWindow::kCollapsed);
  EXPECT_FALSE(SI::IsObjectivesWindowOpen());
  // The ticker's speed, the session's switch.
  SI::SetMessageTickerSpeed(2.5f);
  ASSERT_NE(ingame::MessageTicker(), nullptr);
  EXPECT_FLOAT_EQ(ingame::MessageTicker()->GetSpeed(), 2.5f);
  // Both values are set and read back, so the check does not depend on how the session's switch
  // stood before.
  SI::SetShowVehiclePageAfterOrder(true);
  EXPECT_TRUE(gGame->GetShowVehiclePageAfterOrder());
  SI::SetShowVehiclePageAfterOrder(false);
  EXPECT_FALSE(gGame->GetShowVehiclePageAfterOrder());
  // The popup menu holds no commands: the request only says so.
  console.printed.clear();
  // The console was emptied just before, so the message found must come from this request.
  SI::BlinkPopupMenuCommand("Extinguish", true);
  EXPECT_TRUE(console.Mentions("BlinkCommand: Command name not found")) << console.All();
}

TEST_F(ScriptInterfaceWindowsTest, TheTutorialModeHidesAndGivesBack) {
  // Switched on first, because the mode turns it off and gives it back: starting from false,
  // neither step could be seen.
  cvar::ui_showvehicleaddinfo().SetBool(true);
  SI::EnableTutorialMode();
  EXPECT_TRUE(ui->IsTutorialMode());
  EXPECT_TRUE(GetIngameWindows().radar->IsSleeping());
  EXPECT_TRUE(GetIngameWindows().infoBar->IsSleeping());
  EXPECT_FALSE(cvar::ui_showvehicleaddinfo().GetBool());
  SI::EnableTutorialMode();  // twice: the first value is kept
  // One call ends the mode although it was entered twice, so the calls are not counted against
  // each other.
  SI::DisableTutorialMode();
  EXPECT_FALSE(ui->IsTutorialMode());
  EXPECT_FALSE(GetIngameWindows().radar->IsSleeping());
  // The first enable had already made this false. Had the second one saved it again, false would
  // come back here.
  EXPECT_TRUE(cvar::ui_showvehicleaddinfo().GetBool());
  // The variable outlives this test, so it is left switched off for the next one.
  cvar::ui_showvehicleaddinfo().SetBool(false);
}

// Every operation a member sends is one that acts on a window; the members the scripts may call
// and that do nothing send none.
TEST_F(ScriptInterfaceWindowsTest, EveryOperationTheMembersSendReachesAWindow) {
  // The calls below are made for what they send; their answers are dropped. The list is kept by
  // hand, so a new member is covered here once it is added to it.
  float x = 0, y = 0;
  SI::DisableMap(true), SI::DisableMap(false), SI::ShowMap(), SI::HideMap();
  SI::DisableRadar(true), SI::DisableRadar(false), SI::ShowRadar(), SI::OpenRadar(), SI::HideRadar();
  SI::DisableNavigator(true), SI::DisableNavigator(false), SI::ShowNavigator(), SI::OpenNavigator(),
      SI::HideNavigator();
  SI::DisableInfoBar(true), SI::DisableInfoBar(false), SI::ShowInfoBar(), SI::OpenInfoBar(), SI::HideInfoBar();
  SI::DisableVehicleBrowser(true), SI::DisableVehicleBrowser(false), SI::ShowVehicleBrowser(), SI::HideVehicleBrowser();
  SI::ShowBriefing(), SI::ShowActionBar(), SI::OpenActionBar(), SI::HideActionBar();
  SI::EnableTutorialMode(), SI::DisableTutorialMode(), SI::ShowVisibleTutorialOverlay();
  SI::ShowInvisibleTutorialOverlay(), SI::HideTutorialOverlay();
  SI::ShowTutorialMessage("ID_STATIC_OK", "lang:tutorial/none.wav", 100.0f), SI::IsTutorialMessageOpen();
  SI::ShowTutorialInstruction("ID_STATIC_OK"), SI::CloseTutorialInstruction();
  SI::ShowNotice("ID_STATIC_OK"), SI::NoticeIsHidden(), SI::DidUserHitOK(), SI::HideNotice();
  // One value is enough, as the recorder keeps the operation's name and not its argument.
  for (void (*blink)(bool) :
       {SI::BlinkNavigatorOpenCloseButton, SI::BlinkNavigatorObjectivesButton, SI::BlinkObjectivesOpenCloseButton,
        SI::BlinkNavigatorFireDepartmentButton, SI::EnableNavigatorFireDepartmentButton,
        SI::BlinkNavigatorAmbulanceButton, SI::EnableNavigatorAmbulanceButton, SI::BlinkSendVehicleButton,
        SI::BlinkSendVehicleTargetButton, SI::SetVehicleBrowserAutohide, SI::SetBaseWindowKeepOpen})
    blink(true);
  SI::BlinkFireDepartmentVehicle("LF", true), SI::BlinkAmbulanceVehicle("LF", true), SI::BlinkCrewButton("CREW", true);
  SI::IsNavigatorWindowOpen(), SI::IsObjectivesWindowOpen(), SI::IsFireDepartmentWindowOpen();
  SI::IsAmbulanceWindowOpen(), SI::SetMessageTickerSpeed(1.0f), SI::IsFireDepartmentVehicleSelected("LF");
  SI::IsAmbulanceVehicleSelected("LF"), SI::IsTargetOkButtonBlinking(), SI::UnlockActionButton(0);
  SI::LockObjectivesWindow(), SI::BlinkActionButton(0), SI::BlinkActionButton("Drive"), SI::IsEquipmentMenuOpen();
  SI::BlinkEquipmentButton(0), SI::BlinkEquipmentButton("Hose"), SI::SetShowVehiclePageAfterOrder(true);
  SI::EnableOpenCloseBaseWindow(), SI::UnlockObjectivesWindow(), SI::BlinkPopupMenuCommand("Drive", true);
  SI::GetNumVehicleCrewMembersAdded(), SI::CloseAllVehicleBrowsers(), SI::GetMousePos(x, y);
  // Each name is kept once, so an operation sent by several members is checked and reported a
  // single time.
  const std::set<std::string> distinct(sent.begin(), sent.end());
  // Guards the loop below: if the recorder were not in place, sent would be empty and the loop
  // would pass without checking anything.
  EXPECT_GE(distinct.size(), 40u) << "the members sent their operations";
  for (const std::string& operation : distinct)
    EXPECT_TRUE(scriptcontrol::IsWindowOperation(operation.c_str())) << operation << " reaches no window";
  // The members that do nothing.
  sent.clear();
  // The record was emptied just before, so one operation from any of these members fails the test.
  // A member that gains an effect belongs in the list above instead.
  SI::CloseObjectives(), SI::HideBriefing(), SI::ShowTips(), SI::OpenTips(), SI::HideTips(), SI::ShowObjectives();
  SI::HideObjectives(), SI::OpenObjectives(), SI::SetEnableActionButtonsBlinking(true), SI::UnlockExit();
  EXPECT_TRUE(sent.empty());
}

}  // namespace
