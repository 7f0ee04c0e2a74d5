#include "input/inputmanager.h"

#include <gtest/gtest.h>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevicebase.h"
#include "input/input.h"
#include "tests/support/recordingconsole.h"

namespace {

void First(float) {}
void Second(float) {}

TEST(Input, StartAndEndAreLoggedInPairsAndOwnTheSaveDeviceAndTheManager) {
  RecordingConsole console;
  EXPECT_TRUE(Input::Initialize(0));
  ASSERT_NE(Input::GetSaveDevice(), nullptr);
  EXPECT_EQ(BLFileSystem::GetInstance()->GetDevice(BLWString(u"save")), Input::GetSaveDevice());
  InputManager* manager = InputManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  manager->AcquireDevices();
  EXPECT_TRUE(manager->AreDevicesAcquired());
  manager->UnacquireDevices();
  EXPECT_FALSE(manager->AreDevicesAcquired());
  DestroyInput();
  EXPECT_TRUE(InputManager::IsDestroyed());
  EXPECT_EQ(Input::GetSaveDevice(), nullptr);
  EXPECT_EQ(BLFileSystem::GetInstance()->GetDevice(BLWString(u"save")), nullptr);
  ASSERT_EQ(console.printed.size(), 3u);
  EXPECT_EQ(console.printed[0], "Init Input...");
  EXPECT_EQ(console.printed[1], "Registered FS device \"save\"");
  EXPECT_EQ(console.printed[2], "Destroy Input...");
}

TEST(InputManager, RegisteringANameAgainReplacesItsHandler) {
  InputManager manager;
  EXPECT_EQ(manager.GetActionId("Forward"), nullptr);
  manager.RegisterAction("Forward", First);
  manager.RegisterAction("Backward", First);
  manager.RegisterAction("FORWARD", Second);
  EXPECT_EQ(manager.GetActionId("forward"), Second);
  EXPECT_EQ(manager.GetActionId("Backward"), First);
  EXPECT_EQ(manager.GetActionId(nullptr), nullptr);
  // Without devices no control exists.
  EXPECT_FALSE(manager.Bind("Forward", "Keyboard0.W"));
}

}  // namespace
