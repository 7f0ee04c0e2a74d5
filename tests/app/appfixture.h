#pragma once
// Test fixture of the application frame: every registration, a temporary
// folder as the program's folder with the base, language, save and mod
// devices over it, and a console that records what is printed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "tests/app/appdevices.h"
#include "tests/support/narrow.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"

class AppFixture : public TempFolderTest {
 protected:
  void SetUp() override {
    RegisterAll();
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    devices = std::make_unique<AppDevices>(true);
  }

  void TearDown() override {
    devices.reset();
    cvar::z4_mod().SetString("");
    TempFolderTest::TearDown();
  }

  static BLFileSystem* fs() { return BLFileSystem::GetInstance(); }

  RecordingConsole console;
  std::unique_ptr<AppDevices> devices;
};
