#include "input/inputmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/blfilesystem.h"
#include "baselib/blfsdevicebase.h"
#include "baselib/console.h"
#include "input/input.h"

namespace {

std::vector<std::string> gLines;
void RememberLine(const BLString& line) { gLines.emplace_back(line.c_str() ? line.c_str() : ""); }

void First(float) {}
void Second(float) {}

TEST(Input, StartAndEndAreLoggedInPairsAndOwnTheSaveDeviceAndTheManager) {
  Console::GetCurrent()->SetLineCallback(RememberLine);
  gLines.clear();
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
  Console::GetCurrent()->SetLineCallback(nullptr);
  EXPECT_TRUE(InputManager::IsDestroyed());
  EXPECT_EQ(Input::GetSaveDevice(), nullptr);
  EXPECT_EQ(BLFileSystem::GetInstance()->GetDevice(BLWString(u"save")), nullptr);
  ASSERT_EQ(gLines.size(), 3u);
  EXPECT_EQ(gLines[0], "Init Input...");
  EXPECT_EQ(gLines[1], "Registered FS device \"save\"");
  EXPECT_EQ(gLines[2], "Destroy Input...");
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
