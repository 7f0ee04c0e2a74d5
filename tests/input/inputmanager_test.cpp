/*
 * Checks the input manager: its start and end, bindings by context, inversion, modes, device
 * registration and the console commands that use them. A binding joins a control to an action
 * within a named context, and the empty context serves as the fallback. Most tests bind, tap keys,
 * run a frame and compare the handler lines gathered so far; others read the binding back or look
 * for a message on a recording console. Hard handlers sit beside the bindings and follow rules of
 * their own.
 */
#include <gtest/gtest.h>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "input/devicegeneric.h"
#include "tests/input/inputfixture.h"
#include "tests/support/recordingconsole.h"

using inputtest::ActionA;
using inputtest::ActionB;
using inputtest::ActionC;
using inputtest::Hard;

namespace {

class ManagerTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Registered after the base SetUp, which makes the manager. Bind refuses action names it does
    // not know.
    manager->RegisterAction("A", ActionA);
    manager->RegisterAction("B", ActionB);
    manager->RegisterAction("C", ActionC);
  }
  // Runs a console line and answers whether the command succeeded, so bad arguments can be tested
  // as well as effects.
  bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
};

// A device of its own kind that counts the mode changes it hears.
class CountingDevice : public DeviceGeneric {
 public:
  using DeviceGeneric::DeviceGeneric;
  // Counts the call and passes it on, so the device still changes its mode as usual.
  void SetMode(int mode) override {
    ++modeCalls;
    DeviceGeneric::SetMode(mode);
  }
  int modeCalls = 0;
};

}  // namespace

// Uses no fixture, because the start and the end are themselves under test.
TEST(InputStart, StartAndEndAreLoggedAndKeyboardAndMouseAlwaysExist) {
  RegisterAll();
  // In place before the start, so that its line is the first one recorded.
  RecordingConsole console;
  EXPECT_TRUE(Input::Initialize(false));
  InputManager* manager = InputManager::GetExisting();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetDeviceCount(), 2);
  ASSERT_NE(manager->GetSystemKeyboard(), nullptr);
  ASSERT_NE(manager->GetSystemMouse(), nullptr);
  EXPECT_EQ(manager->GetSystemKeyboard()->GetNamePrefix(), "Keyboard0");
  EXPECT_EQ(manager->GetSystemMouse()->GetNamePrefix(), "Mouse0");
  // The manager's list holds the controls of these two devices and nothing else.
  EXPECT_EQ(manager->GetControls().GetCount(),
            manager->GetSystemKeyboard()->GetControlCount() + manager->GetSystemMouse()->GetControlCount());
  EXPECT_NE(manager->FindControl("Mouse0.Button4"), nullptr);
  EXPECT_NE(BLFileSystem::GetInstance()->GetDevice(BLWString(u"save")), nullptr);
  DestroyInput();
  EXPECT_EQ(InputManager::GetExisting(), nullptr);
  // The "save" file device comes with the input and goes with it.
  EXPECT_EQ(BLFileSystem::GetInstance()->GetDevice(BLWString(u"save")), nullptr);
  EXPECT_EQ(console.printed.front(), "Init Input...");
  EXPECT_EQ(console.printed.back(), "Destroy Input...");
  // No fixture cleans up here, so the file system is ended by hand.
  BLFileSystem::Destroy();
}

TEST_F(ManagerTest, ASpecNamesItsContextBeforeThePoint) {
  EXPECT_TRUE(manager->Bind("Keyboard0.PgUp", "ui.A"));
  // Control names match whatever their case, and so do action names, as the "b" below shows.
  EXPECT_TRUE(manager->Bind("keyboard0.f11", "B"));
  InputBinding* ui = manager->GetBinding(Control("Keyboard0.PgUp"), "ui");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->action, "A");
  EXPECT_EQ(manager->GetBinding(Control("Keyboard0.PgUp"), ""), nullptr);
  ASSERT_NE(manager->GetBinding(Control("Keyboard0.F11"), ""), nullptr);
  EXPECT_EQ(manager->FindControlForAction("ui.A"), Control("Keyboard0.PgUp"));
  // An action without a context means the empty context, where A has no binding.
  EXPECT_EQ(manager->FindControlForAction("A"), nullptr);
  EXPECT_TRUE(manager->IsActionBound("b"));
  InputManager::ContextBindings bound;
  manager->CollectContextBindings("ui", bound);
  ASSERT_EQ(bound.GetCount(), 1);
  // The collected entry holds a list of control names, since one action may have several controls.
  EXPECT_EQ(bound.First()->value.GetHead()->value, "Keyboard0.PgUp");
}

TEST_F(ManagerTest, TheCurrentContextFallsBackToTheEmptyOne) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  ASSERT_TRUE(manager->Bind("Keyboard0.W", "B"));
  ASSERT_TRUE(manager->Bind("Keyboard0.W", "ui.C"));
  manager->SetCurrentContextName("ui");
  Tap(kKeyQ);
  Tap(kKeyW);
  Frame();
  // Q has no binding in "ui" and falls back to A. W has one in both contexts, and the current one
  // wins: C is heard and B is not.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1", "C:1", "C:-1"}));
}

TEST_F(ManagerTest, InversionIsLookedUpInTheCurrentContext) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  manager->SetInverted(Control("Keyboard0.Q"), "", true);
  EXPECT_TRUE(manager->IsInverted(Control("Keyboard0.Q"), ""));
  // The binding of Q is still found through the empty context, but the inversion is looked up in
  // "ui", where none is set. The first tap is therefore heard as 1, -1 and the second, back in the
  // empty context, as -1, 1.
  manager->SetCurrentContextName("ui");
  Tap(kKeyQ);
  Frame();
  manager->SetCurrentContextName("");
  Tap(kKeyQ);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1", "A:-1", "A:1"}));
  // A new binding of the action takes the inversion of an existing one.
  ASSERT_TRUE(manager->Bind("Keyboard0.W", "A"));
  EXPECT_TRUE(manager->IsInverted(Control("Keyboard0.W"), ""));
  // Toggling touches W alone; Q keeps its inversion until SetActionInverted clears it for the
  // action.
  manager->ToggleInverted(Control("Keyboard0.W"), "");
  EXPECT_FALSE(manager->IsInverted(Control("Keyboard0.W"), ""));
  manager->SetActionInverted("", "A", false);
  EXPECT_FALSE(manager->IsInverted(Control("Keyboard0.Q"), ""));
}

TEST_F(ManagerTest, AControlKeepsTheFirstActionOfAContext) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  // Answers true although nothing changes: the second action is not taken, and A stays bound.
  EXPECT_TRUE(manager->Bind("Keyboard0.Q", "B"));
  Tap(kKeyQ);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1"}));
  EXPECT_EQ(manager->GetBinding(Control("Keyboard0.Q"), "")->action, "A");
}

TEST_F(ManagerTest, UnknownControlsAndActionsAreRefusedWithTheirLine) {
  RecordingConsole console;
  EXPECT_FALSE(manager->Bind("Keyboard0.Nothing", "A"));
  EXPECT_TRUE(console.Mentions("?InputManager::Bind(): unknown control \"Keyboard0.Nothing\"")) << console.All();
  EXPECT_FALSE(manager->Bind("Keyboard0.Q", "ui.Nothing"));
  // The message names the action without its context.
  EXPECT_TRUE(console.Mentions("?InputManager::Bind(): unknown action \"Nothing\"")) << console.All();
  EXPECT_FALSE(manager->UnBind("Nothing"));
  EXPECT_TRUE(console.Mentions("?InputManager::UnBind(): unknown action \"Nothing\"")) << console.All();
  // The mouse has buttons 0 to 4, so Button9 does not exist.
  EXPECT_FALSE(manager->HardBind("Mouse0.Button9", Hard));
  EXPECT_TRUE(console.Mentions("?InputManager::HardBind(): unknown control \"Mouse0.Button9\"")) << console.All();
}

TEST_F(ManagerTest, UnbindingRemovesOneContextAndClearingAllButHardHandlers) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  ASSERT_TRUE(manager->Bind("Keyboard0.W", "A"));
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "ui.A"));
  // Removes the action from both controls of the empty context and leaves the one in "ui".
  EXPECT_TRUE(manager->UnBind("A"));
  EXPECT_EQ(manager->GetBinding(Control("Keyboard0.Q"), ""), nullptr);
  EXPECT_EQ(manager->GetBinding(Control("Keyboard0.W"), ""), nullptr);
  EXPECT_NE(manager->GetBinding(Control("Keyboard0.Q"), "ui"), nullptr);
  EXPECT_TRUE(manager->UnBind("B"));  // registered, bound nowhere

  ASSERT_TRUE(manager->HardBind("Keyboard0.W", Hard));
  manager->ClearBindings();
  EXPECT_FALSE(manager->IsActionBound("A"));
  // Q was bound in "ui", so its silence in this context shows that ClearBindings emptied the other
  // contexts too. W is still heard through its hard handler.
  manager->SetCurrentContextName("ui");
  Tap(kKeyQ);
  Tap(kKeyW);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"hard:1", "hard:-1"}));
  manager->HardUnbind("Keyboard0.W");
  Tap(kKeyW);
  Frame();
  // Still the two lines from before: after HardUnbind the tap reaches nobody.
  EXPECT_EQ(Heard().size(), 2u);
}

TEST_F(ManagerTest, ModeOneReachesOnlyHardHandlersAndEachModeChangeReachesTheDevicesOnce) {
  VisInputDeviceInfo_t info;
  // Shares the engine id of the real mouse; the device is there only to count.
  info.id = VisInput_cl::kMouse;
  info.kind = VIS_INPUTDEVICE_MOUSE;
  info.name = "Counter";
  CountingDevice* counter = new CountingDevice(*manager);
  ASSERT_TRUE(counter->Init(info));
  // The registered device is left to the manager; the test does not delete it.
  manager->RegisterDevice(counter);
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  ASSERT_TRUE(manager->HardBind("Keyboard0.Q", Hard));
  manager->SetMode(1);
  manager->SetMode(1);
  // The second SetMode(1) changes nothing and is not passed on to the devices.
  EXPECT_EQ(counter->modeCalls, 1);
  Tap(kKeyQ);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"hard:1", "hard:-1"}));
  manager->SetMode(0);
  Tap(kKeyQ);
  Frame();
  // In mode 0 both are called for each transition, the bound action before the hard handler.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"hard:1", "hard:-1", "A:1", "hard:1", "A:-1", "hard:-1"}));
}

TEST_F(ManagerTest, ASecondKeyboardIsKeyboard1AndNotTheSystemKeyboard) {
  VisInputDeviceInfo_t info;
  std::vector<VisInputDeviceInfo_t> devices;
  VisInput_cl::EnumDevices(devices, false);
  DeviceKeyboard* second = new DeviceKeyboard(*manager);
  // The first enumerated device is the keyboard, so this is a second device on the same engine
  // keyboard.
  ASSERT_TRUE(second->Init(devices[0]));
  manager->RegisterDevice(second);
  EXPECT_EQ(second->GetNamePrefix(), "Keyboard1");
  // Ids go on from the keyboard, 0, and the mouse, 1, while the number in the name counts
  // keyboards only.
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_NE(manager->GetSystemKeyboard(), second);
  EXPECT_NE(manager->FindControl("Keyboard1.F11"), nullptr);
}

TEST_F(ManagerTest, ADeviceThatFailsLeavesNoControlBehind) {
  const int before = manager->GetControls().GetCount();
  VisInputDeviceInfo_t info;
  info.id = 99;  // no such engine device
  DeviceKeyboard* broken = new DeviceKeyboard(*manager);
  EXPECT_FALSE(broken->Init(info));
  // A device that was never registered still belongs to the test.
  delete broken;
  // An initialised device joins the list only when it registers.
  std::vector<VisInputDeviceInfo_t> devices;
  VisInput_cl::EnumDevices(devices, false);
  DeviceKeyboard* unregistered = new DeviceKeyboard(*manager);
  ASSERT_TRUE(unregistered->Init(devices[0]));
  // Init makes the controls, but they join the manager's list only with RegisterDevice. The count
  // is the same before and after the deletion.
  EXPECT_EQ(manager->GetControls().GetCount(), before);
  delete unregistered;
  EXPECT_EQ(manager->GetControls().GetCount(), before);
}

TEST_F(ManagerTest, TheConsoleCommandsBindListAndExplain) {
  RecordingConsole console;
  // Several controls are given in one argument, separated by commas.
  EXPECT_TRUE(Run("bind A Keyboard0.F11,Keyboard0.Q"));
  EXPECT_NE(manager->GetBinding(Control("Keyboard0.Q"), ""), nullptr);
  EXPECT_FALSE(Run("bind A Keyboard0.Nothing"));
  EXPECT_TRUE(console.Mentions("?Could not bind action A to Keyboard0.Nothing")) << console.All();
  EXPECT_FALSE(Run("bind A"));
  EXPECT_TRUE(console.Mentions("Usage: bind <action> <control> [more controls]")) << console.All();
  // The listing is compared as a whole, so earlier output has to go first.
  console.printed.clear();
  EXPECT_TRUE(Run("bind"));
  // Q is listed before F11 although it was bound after it. Actions without a control follow in a
  // second block.
  EXPECT_EQ(console.printed, (std::vector<std::string>{"!Actions bound:\n", "A: Keyboard0.Q", "A: Keyboard0.F11",
                                                       "--------", "!Actions unbound:\n", "B", "C", "--------"}))
      << console.All();
  EXPECT_TRUE(Run("unbind A"));
  EXPECT_TRUE(console.Mentions("A unbound")) << console.All();
  EXPECT_FALSE(manager->IsActionBound("A"));

  EXPECT_TRUE(Run("bind ui.A Keyboard0.Q"));
  EXPECT_TRUE(Run("invertcontrol ui Keyboard0.Q on"));
  EXPECT_TRUE(manager->IsInverted(Control("Keyboard0.Q"), "ui"));
  EXPECT_TRUE(Run("invertaction ui A off"));
  EXPECT_FALSE(manager->IsInverted(Control("Keyboard0.Q"), "ui"));
  EXPECT_TRUE(Run("invertcontrol Keyboard0.Nothing on"));  // quietly nothing
  // A single argument is too few, and the four of the invertaction line below are too many; both
  // answer with the usage.
  EXPECT_FALSE(Run("invertcontrol on"));
  EXPECT_TRUE(console.Mentions("?Usage: invertcontrol [context] <control> <on|off>")) << console.All();
  EXPECT_FALSE(Run("invertaction a b c d"));
  EXPECT_TRUE(console.Mentions("?Usage: invertaction [context] <action> <on|off>")) << console.All();

  console.printed.clear();
  EXPECT_TRUE(Run("devices"));
  EXPECT_TRUE(console.Mentions("Input devices:")) << console.All();
  EXPECT_TRUE(console.Mentions("0: Keyboard (")) << console.All();
  // Five buttons and three axes of two halves each: 5 + 6 = 11.
  EXPECT_TRUE(console.Mentions("1: Mouse (11 controls)")) << console.All();
  EXPECT_TRUE(Run("controls 1"));
  EXPECT_TRUE(console.Mentions("Controls available on device \"Mouse\":")) << console.All();
  EXPECT_TRUE(console.Mentions("Mouse0.X0-:\t\"X-axis\"")) << console.All();
  EXPECT_FALSE(Run("controls 9"));
  EXPECT_TRUE(console.Mentions("?Unknown device 9")) << console.All();
  EXPECT_FALSE(Run("controls"));
  EXPECT_TRUE(console.Mentions("Usage: controls <device>")) << console.All();
}

TEST_F(ManagerTest, TheMouseSpeedStaysWithinOneToAHundred) {
  RecordingConsole console;
  ConfigVarManager::GetInstance()->SetCommand("s_mousespeed 101");
  EXPECT_TRUE(console.Mentions("?s_mousespeed: valid range 1..100")) << console.All();
  // A value out of range is refused, not clamped: 101 leaves 60 and not 100, and 0 does not become
  // 1.
  EXPECT_EQ(cvar::s_mousespeed().GetInt(), 60);
  ConfigVarManager::GetInstance()->SetCommand("s_mousespeed 0");
  EXPECT_EQ(cvar::s_mousespeed().GetInt(), 60);
  ConfigVarManager::GetInstance()->SetCommand("s_mousespeed 100");
  EXPECT_EQ(cvar::s_mousespeed().GetInt(), 100);
  // The upper limit itself is accepted and gives a scale of 5.
  EXPECT_FLOAT_EQ(DeviceMouse::Scale(), 5.0f);
}
