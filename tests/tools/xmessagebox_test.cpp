#include "tools/xmessagebox.h"

#include <gtest/gtest.h>

#include "tests/support/recordingconsole.h"

namespace {

TEST(XMessageBox, WithoutToolWindowsTheTextIsAnErrorLine) {
  RecordingConsole console;
  EXPECT_EQ(XMessageBox(nullptr, "Failed to open floor texture \"x.zft\".", "Map load error", 0),
            kXMessageBoxFirstButton);
  EXPECT_TRUE(console.Printed("?Map load error: Failed to open floor texture \"x.zft\"."));
  XMessageBox(nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(console.Printed("?: "));
}

}  // namespace
