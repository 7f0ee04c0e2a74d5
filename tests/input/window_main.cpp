// The input devices on the window backend under Xvfb: xdotool types into the engine's window,
// and the keys, the right Shift (as "Keyboard0.RShift" and key code 0xA1), a click and text
// arrive through the window's event pump. Skipped without xdotool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/vision.h"
#include "platform/clock.h"
#include "tests/input/inputfixture.h"

namespace {

int gShift = 0, gA = 0, gClick = 0;
void OnShift(float v) { gShift += v > 0 ? 1 : 0; }
void OnA(float v) { gA += v > 0 ? 1 : 0; }
void OnClick(float v) { gClick += v > 0 ? 1 : 0; }

constexpr char kTitle[] = "kv4-input-window";

class InputWindowTest : public InputTest {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(Vision::Init());
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    ASSERT_EQ(Vision::Video.Init(kTitle, kTitle, nullptr), VIS_VIDEO_OK);
    ASSERT_EQ(Vision::Video.SetMode(320, 240, 32, 24, false), VIS_VIDEO_OK);
    VisInput_cl::SetWindowTitle(kTitle);
    Vision::Video.UpdateScreen();
    InputTest::SetUp();
    ASSERT_EQ(Xdo(std::string("search --sync --onlyvisible --name ") + kTitle + " windowfocus --sync"), 0);
    Pump(0.3);
  }
  void TearDown() override {
    if (manager != nullptr) InputTest::TearDown();
    Vision::Video.DeInit();
    Vision::DeInit();
  }

  static int Xdo(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()); }
  // Frames for the seconds, as the program runs them.
  void Pump(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      Vision::Video.UpdateScreen();
      Frame();
      platform::SleepMilliseconds(20);
    }
  }
};

}  // namespace

TEST_F(InputWindowTest, KeysClicksAndTextArriveThroughTheWindow) {
  ASSERT_TRUE(manager->HardBind("Keyboard0.RShift", OnShift));
  ASSERT_TRUE(manager->HardBind("Keyboard0.A", OnA));
  ASSERT_TRUE(manager->HardBind("Mouse0.Button0", OnClick));
  Keyboard()->SetMode(2);  // actions and the text queue both

  ASSERT_EQ(Xdo("keydown Shift_R"), 0);
  Pump(0.3);
  EXPECT_EQ(gShift, 1);
  EXPECT_TRUE(manager->IsKeyDown(0xA1));
  EXPECT_TRUE(manager->IsKeyDown(0x10));
  // xdotool holds the left Shift too while it presses the right one: both arrive apart.
  ASSERT_EQ(Xdo("keyup Shift_R"), 0);
  Pump(0.3);
  EXPECT_FALSE(manager->IsKeyDown(0xA1));

  ASSERT_EQ(Xdo("key a"), 0);
  ASSERT_EQ(Xdo(std::string("search --name ") + kTitle + " mousemove --window %1 50 50 click 1"), 0);
  Pump(0.5);
  EXPECT_EQ(gA, 1);
  EXPECT_EQ(gClick, 1);

  // The queue holds Shift down and up, then "a" as a key and as text.
  std::u16string text;
  while (Keyboard()->QueueCount() > 0) {
    if (Keyboard()->QueueFrontIsChar())
      text += static_cast<char16_t>(Keyboard()->PopChar());
    else
      Keyboard()->PopEntry();
  }
  EXPECT_EQ(text, u"a");
}
