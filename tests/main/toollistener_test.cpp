// The program is the listener of the tool windows' desktop: what reaches no window arrives at
// GameApplication::OnToolEvent (the wheel is printed).
#include <gtest/gtest.h>

#include "app/commandline.h"
#include "main/gameapplication.h"
#include "tests/tools/toolkitfixture.h"

namespace {

class ToolListenerTest : public ToolkitTest {};

TEST_F(ToolListenerTest, AWheelNotchOverTheEmptyDesktopReachesTheApplication) {
  CommandLine line;
  GameApplication application(line);
  application.InstallToolListener();
  EXPECT_NE(desktop->GetListener(), &view);
  PointAt(400, 300);
  Wheel(120);
  EXPECT_TRUE(console.Printed("Wheel 120")) << console.All();
  // Other notifications are not the application's: a click on the empty desktop is not taken.
  EXPECT_FALSE(application.OnToolEvent(desktop, XEV_CLICK, 10.0f));
  EXPECT_TRUE(application.OnToolEvent(desktop, XEV_WHEEL, 240.0f));
  EXPECT_TRUE(console.Printed("Wheel 240"));
}

TEST_F(ToolListenerTest, TheApplicationLeavesTheDesktopWhenItGoes) {
  {
    CommandLine line;
    GameApplication application(line);
    application.InstallToolListener();
  }
  EXPECT_EQ(desktop->GetListener(), nullptr);
  Wheel(120);  // nobody listens: nothing happens
  EXPECT_FALSE(console.Mentions("Wheel"));
}

}  // namespace
