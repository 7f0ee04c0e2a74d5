#include "tools/xguimenu.h"

#include <gtest/gtest.h>

#include "tests/support/recordingconsole.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"

namespace {

TEST(XGUIMenu, StartAndEndAreLoggedInPairsAndOwnTheDesktop) {
  RecordingConsole console;
  InitXGUI();
  XGUIMenu* menu = XGUIMenu::GetInstance();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetDesktop(), nullptr);
  EXPECT_FALSE(menu->GetDesktop()->IsShown());
  menu->SetActive(false);  // the game start switches the tool layer off
  EXPECT_FALSE(menu->IsActive());
  DestroyXGUI();
  EXPECT_TRUE(XGUIMenu::IsDestroyed());
  ASSERT_EQ(console.printed.size(), 2u);
  EXPECT_EQ(console.printed[0], "Init XGUI...");
  EXPECT_EQ(console.printed[1], "Destroy XGUI...");
}

TEST(XControl, StyleEntriesTakeAtMostTheirCount) {
  uint32_t values[XControl::kStyleEntryCount + 3];
  for (int i = 0; i < XControl::kStyleEntryCount + 3; ++i) values[i] = 0xFF000000u + i;
  XControl::SetStyleEntries(values, XControl::kStyleEntryCount + 3);
  EXPECT_EQ(XControl::GetStyleEntry(0), 0xFF000000u);
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleEntryCount - 1),
            0xFF000000u + XControl::kStyleEntryCount - 1);
  EXPECT_EQ(XControl::GetStyleEntry(XControl::kStyleEntryCount), 0u);
  EXPECT_EQ(XControl::GetStyleEntry(-1), 0u);
}

}  // namespace
