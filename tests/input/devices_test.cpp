/*
 * Drives the keyboard and the mouse with injected window-system records and checks the action
 * calls, the key states, the character queue and the press count that come out. A test binds
 * actions, injects records and calls Frame, which pumps the records to the window and then polls
 * the devices. What the handlers heard is compared as "name:value" text and gathers over the whole
 * test, so later expectations build on earlier frames. A hand-driven clock replaces the time
 * source, because mouse movement depends on the time between polls.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/input/inputfixture.h"

using inputtest::ActionA;
using inputtest::ActionB;

namespace {

class DeviceTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The clock is swapped only after the fixture has made the manager; the old source is kept so
    // that TearDown can put it back.
    mPrevious = platform::SetTimeSource(&clock);
    manager->RegisterAction("A", ActionA);
    manager->RegisterAction("B", ActionB);
  }
  void TearDown() override {
    // Restored first: the clock is a member of this fixture, and the global time source must not
    // point to it once the fixture is gone.
    platform::SetTimeSource(mPrevious);
    InputTest::TearDown();
  }
  // Mouse frames 20 ms apart.
  void MouseFrame(int dx, int dy = 0) {
    // At this spacing movement counts once: 10 in, 10 times the scale out.
    clock.AdvanceSeconds(0.02);
    if (dx != 0 || dy != 0) VisInput_cl::InjectMouseMotion(dx, dy);
    Frame();
  }

  platform::ManualTimeSource clock{1000000000};

 private:
  platform::TimeSource* mPrevious = nullptr;
};

// The mouse scale at s_mousespeed 60, which the fixture sets. A movement of 10 is heard as 10 /
// 8.2, about 1.21951.
constexpr float kScale60 = 1.0f / 8.2f;

// Formats as Hear does, with %g and its six significant digits, so computed and heard values can
// be compared as text.
std::string Line(const char* action, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s:%g", action, static_cast<double>(value));
  return text;
}

}  // namespace

TEST_F(DeviceTest, KeysDeliverTransitionsOnlyAndEveryPressOfAFrame) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  Key(kKeyQ, true);
  // The two repeats add no action call. The press, the release and both taps fall into one frame
  // and still give three full pairs; comparing only the state at the end of the frame would lose
  // the taps.
  Key(kKeyQ, true, true);
  Key(kKeyQ, true, true);
  Key(kKeyQ, false);
  Tap(kKeyQ);
  Tap(kKeyQ);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1", "A:1", "A:-1", "A:1", "A:-1"}));
}

TEST_F(DeviceTest, AKeyHeldAcrossTheFocusLossIsReleasedThenNeedsAFreshPress) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  Key(kKeyQ, true);
  Frame();
  EXPECT_EQ(Input::GetAnyPressedControl(), Control("Keyboard0.Q"));
  // No release of Q is injected; the A:-1 comes from the focus loss alone.
  VisInput_cl::InjectFocus(false);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1"}));
  EXPECT_FALSE(Keyboard()->IsKeyDown(kKeyQ));
  EXPECT_TRUE(Input::NoControlPressed());
  VisInput_cl::InjectFocus(true);
  Frame();
  // Getting the focus back delivers nothing, even though Q was never released by a record.
  EXPECT_EQ(Heard().size(), 2u);
  Key(kKeyQ, true);
  Frame();
  EXPECT_EQ(Heard().back(), "A:1");
}

TEST_F(DeviceTest, ABufferOverflowReleasesWhatIsHeldAndDropsThePoll) {
  ASSERT_TRUE(manager->Bind("Keyboard0.Q", "A"));
  Key(kKeyQ, true);
  Frame();
  // 600 taps are 1200 records for a single poll, more than the buffer takes. Q, still held, gets
  // its release from the overflow. The tapped key has no binding, so it could not add a line here.
  for (int i = 0; i < 600; ++i) Tap(kKeyA);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1"}));
  EXPECT_FALSE(Keyboard()->IsKeyDown(kKeyQ));
}

TEST_F(DeviceTest, RightShiftIsRShiftAndItsOwnKeyCode) {
  ASSERT_TRUE(manager->Bind("Keyboard0.RShift", "A"));
  ASSERT_TRUE(manager->Bind("Keyboard0.LShift", "B"));
  Key(kKeyRShift, true);
  Frame();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1"}));
  // Windows virtual key codes: 0xA1 is right Shift, 0xA0 left Shift and 0x10 Shift of either side.
  EXPECT_TRUE(manager->IsKeyDown(0xA1));
  EXPECT_TRUE(manager->IsKeyDown(0x10));
  EXPECT_FALSE(manager->IsKeyDown(0xA0));
  Key(kKeyRShift, false);
  Frame();
  EXPECT_FALSE(manager->IsKeyDown(0x10));
}

TEST_F(DeviceTest, AKeyIsDownUntilItsOwnReleaseWhateverElseIsPressedRepeatedOrReleasedTwice) {
  Key(kKeyLShift, true);
  Key(kKeyQ, true);
  Key(kKeyQ, true, true);
  Frame();
  // 0x51 and 0x57 are the virtual key codes of Q and W, the same as their ASCII capitals.
  EXPECT_TRUE(VisInput_cl::IsKeyDown(0x51));
  EXPECT_TRUE(VisInput_cl::IsKeyDown(0x10));
  // Shift released twice: Q stays down, Shift is up.
  Key(kKeyLShift, false);
  Key(kKeyLShift, false);
  Frame();
  EXPECT_TRUE(VisInput_cl::IsKeyDown(0x51));
  EXPECT_FALSE(VisInput_cl::IsKeyDown(0x10));
  EXPECT_FALSE(VisInput_cl::IsKeyDown(0x57));
  Key(kKeyQ, false);
  Frame();
  EXPECT_FALSE(VisInput_cl::IsKeyDown(0x51));
  // Pressed again after the double release, then dropped by the focus loss.
  Key(kKeyW, true);
  Frame();
  EXPECT_TRUE(VisInput_cl::IsKeyDown(0x57));
  VisInput_cl::InjectFocus(false);
  Frame();
  EXPECT_FALSE(VisInput_cl::IsKeyDown(0x57));
  VisInput_cl::InjectFocus(true);
  Key(kKeyW, true);
  Frame();
  EXPECT_TRUE(VisInput_cl::IsKeyDown(0x57));
  Key(kKeyW, false);
  Frame();
  EXPECT_FALSE(VisInput_cl::IsKeyDown(0x57));
}

TEST_F(DeviceTest, TheTextQueueFillsOnlyOutsideModeZero) {
  VisInput_cl::InjectText("ab");
  Tap(kKeyW);
  Frame();
  // In mode 0 neither the text nor the key tap leaves an entry.
  EXPECT_EQ(Keyboard()->QueueCount(), 0);
  Keyboard()->SetMode(1);
  VisInput_cl::InjectText("é");
  Tap(kKeyBackspace);
  Frame();
  // The character, Backspace down (with its own character 8) and Backspace up.
  ASSERT_EQ(Keyboard()->QueueCount(), 4);
  EXPECT_TRUE(Keyboard()->QueueFrontIsChar());
  // One character, not the bytes of its UTF-8 form: é is U+00E9.
  EXPECT_EQ(Keyboard()->PopChar(), 0xE9u);
  EXPECT_TRUE(Keyboard()->QueueFrontIsKey());
  // The top bit marks a key going down and the low bits hold the virtual key code, so Backspace is
  // 0x80000008 down and 0x00000008 up.
  EXPECT_EQ(Keyboard()->PopEntry(), 0x80000008u);
  EXPECT_EQ(Keyboard()->PopChar(), 8u);
  EXPECT_EQ(Keyboard()->PopEntry(), 0x00000008u);
  // An empty queue answers 0.
  EXPECT_EQ(Keyboard()->PopEntry(), 0u);
  for (int i = 0; i < 20; ++i) Keyboard()->PushChar(static_cast<unsigned>('a' + i));
  // The queue holds 15 entries and gives up the oldest: of 20 characters the first five are lost,
  // so the front is 'f'.
  EXPECT_EQ(Keyboard()->QueueCount(), 15);
  EXPECT_EQ(Keyboard()->PopChar(), static_cast<unsigned>('a' + 5));
}

TEST_F(DeviceTest, ALetterTypedWithAltIsAMenuKeyAndNoText) {
  constexpr int kKeyLCtrl = 29, kKeyLAlt = 56;
  Keyboard()->SetMode(1);
  Key(kKeyLAlt, true);
  Frame();
  VisInput_cl::InjectText("g");
  Frame();
  // The Alt key leaves key entries of its own, so only the characters are counted while the queue
  // is drained.
  int characters = 0;
  while (Keyboard()->QueueCount() > 0) characters += Keyboard()->QueueFrontIsChar() ? 1 : 0, Keyboard()->PopEntry();
  EXPECT_EQ(characters, 0);
  // With Ctrl as well (AltGr) it is text again.
  Key(kKeyLCtrl, true);
  Frame();
  VisInput_cl::InjectText("@");
  Frame();
  bool typed = false;
  while (Keyboard()->QueueCount() > 0) {
    // PopChar stands left of the "or" so that it runs even when typed is already true; otherwise
    // the entry would stay in front and the loop would not end.
    if (Keyboard()->QueueFrontIsChar())
      typed = Keyboard()->PopChar() == '@' || typed;
    else
      Keyboard()->PopEntry();
  }
  EXPECT_TRUE(typed);
  Key(kKeyLCtrl, false);
  Key(kKeyLAlt, false);
}

TEST_F(DeviceTest, WindowKeyMessagesRepeatAndNameShiftWithoutItsSide) {
  Keyboard()->SetMode(1);
  Key(kKeyRShift, true);
  Key(kKeyRShift, true, true);
  Key(kKeyRShift, false);
  Frame();
  // Unlike the actions, the queue takes the repeat as a second key-down, and all three entries
  // carry 0x10 rather than the code of right Shift.
  ASSERT_EQ(Keyboard()->QueueCount(), 3);
  EXPECT_EQ(Keyboard()->PopEntry(), 0x80000010u);
  EXPECT_EQ(Keyboard()->PopEntry(), 0x80000010u);
  EXPECT_EQ(Keyboard()->PopEntry(), 0x00000010u);
}

TEST_F(DeviceTest, MouseAxesDeliverTheChangeOfThePerPollMovement) {
  ASSERT_TRUE(manager->Bind("Mouse0.X0+", "A"));
  ASSERT_TRUE(manager->Bind("Mouse0.X0-", "B"));
  // The first poll sees no movement, so the 10 of the next frame is a change from 0.
  MouseFrame(0);
  MouseFrame(10);
  EXPECT_EQ(Heard(), (std::vector<std::string>{Line("A", 10 * kScale60)}));
  MouseFrame(10);
  MouseFrame(10);
  // Moving on at 10 per poll is no change and is not heard. Stopping is a change of -10, which the
  // minus half reports as a positive 10.
  EXPECT_EQ(Heard().size(), 1u);
  MouseFrame(0);
  EXPECT_EQ(Heard().back(), Line("B", 10 * kScale60));
  // An action bound to both halves, one inverted, hears the signed change.
  manager->SetInverted(Control("Mouse0.X0-"), "", true);
  // B now calls the handler that writes "A", so both halves report under one name.
  manager->RegisterAction("B", ActionA);
  manager->ClearBindings();
  ASSERT_TRUE(manager->Bind("Mouse0.X0+", "A"));
  ASSERT_TRUE(manager->Bind("Mouse0.X0-", "B"));
  manager->SetInverted(Control("Mouse0.X0-"), "", true);
  MouseFrame(-5);
  // The minus half hears 5, and the inversion turns it into -5: -5 / 8.2, about -0.609756.
  EXPECT_EQ(Heard().back(), Line("A", -5 * kScale60));
}

TEST_F(DeviceTest, TheWheelDeliversEachPollsMovementUnscaledByTime) {
  ASSERT_TRUE(manager->Bind("Mouse0.Z0+", "A"));
  ASSERT_TRUE(manager->Bind("Mouse0.Z0-", "B"));
  ASSERT_TRUE(manager->Bind("Mouse0.Y0+", "A"));
  MouseFrame(0);
  VisInput_cl::InjectWheel(120);
  MouseFrame(0);
  EXPECT_EQ(Heard(), (std::vector<std::string>{Line("A", 120 * kScale60)}));
  // After two seconds without a poll, motion counts twice; the wheel does not.
  clock.AdvanceSeconds(2.0);
  VisInput_cl::InjectWheel(-120);
  VisInput_cl::InjectMouseMotion(0, 10);
  Frame();
  EXPECT_EQ(Mouse()->GetElapsedMilliseconds(), 2000);
  ASSERT_EQ(Heard().size(), 3u);
  EXPECT_EQ(Heard()[1], Line("A", 20 * kScale60));  // Y comes before the wheel
  // The wheel reports the movement itself: going from 120 to -120 gives 120 on the minus half,
  // where a change would have given 240.
  EXPECT_EQ(Heard()[2], Line("B", 120 * kScale60));
}

TEST_F(DeviceTest, MouseButtonsAreZeroToFourAndReleasedWithTheDevice) {
  ASSERT_TRUE(manager->Bind("Mouse0.Button1", "A"));
  VisInput_cl::InjectMouseButton(1, true);
  VisInput_cl::InjectMouseMotion(3, 0);
  Frame();
  EXPECT_TRUE(Mouse()->IsButtonDown(1));
  // 0x02 is the virtual key code of the right mouse button.
  EXPECT_TRUE(manager->IsKeyDown(0x02));
  EXPECT_EQ(Input::GetAnyPressedControl(), Control("Mouse0.Button1"));
  // The release is delivered by the reset itself, without another frame, and the last movement is
  // cleared too.
  manager->ResetDevices();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1"}));
  EXPECT_FALSE(Mouse()->IsButtonDown(1));
  EXPECT_EQ(Mouse()->GetLastX(), 0);
}

TEST_F(DeviceTest, PressesAreCountedForTheVideoPlayerInEveryMode) {
  const unsigned start = Input::GetPressCount();
  EXPECT_FALSE(Input::PressedSince(start));
  // In mode 1 bound actions are not called, yet the press still counts.
  manager->SetMode(1);
  Tap(kKeyEscape);
  Frame();
  EXPECT_TRUE(Input::PressedSince(start));
  const unsigned later = Input::GetPressCount();
  MouseFrame(50);  // movement is no press
  EXPECT_FALSE(Input::PressedSince(later));
  VisInput_cl::InjectMouseButton(0, true);
  Frame();
  EXPECT_EQ(Input::GetPressCount(), later + 1);
}
