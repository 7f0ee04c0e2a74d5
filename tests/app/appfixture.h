#pragma once
// Test fixture of the application frame: every registration, a temporary
// folder as the program's folder with the base, language, save and mod
// devices over it, and a console that records what is printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/blfile.h"
#include "baselib/blfilesystem.h"
#include "baselib/blfsdevicebase.h"
#include "baselib/fsdevicebasefolder.h"
#include "baselib/fsdevicelanguage.h"
#include "baselib/fsdevicelocal.h"
#include "baselib/modfsdevice.h"
#include "tests/baselib/recordingconsole.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    ASSERT_FALSE(dir.Path().empty());
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mPreviousFolder = cwd;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    local = std::make_unique<FSDeviceLocal>();
    base = std::make_unique<FSDeviceBaseFolder>();
    lang = std::make_unique<FSDeviceLanguage>();
    save = std::make_unique<BLFSDeviceBase>();
    fs()->AddMapping(u"base:", u"lang:");
    mod = std::make_unique<ModFSDevice>();
  }

  void TearDown() override {
    mod.reset();
    save.reset();
    lang.reset();
    base.reset();
    local.reset();
    cvar::z4_mod().SetString("");
    if (!mPreviousFolder.empty()) {
      EXPECT_EQ(chdir(mPreviousFolder.c_str()), 0);
    }
  }

  static BLFileSystem* fs() { return BLFileSystem::GetInstance(); }

  // Writes a file below the temporary folder, making its folders.
  void Put(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir.File(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string Get(const std::string& name) {
    std::ifstream in(dir.File(name), std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  bool Has(const std::string& name) { return std::filesystem::exists(dir.File(name)); }

  // True when some printed line contains the text.
  bool PrintedPart(const std::string& text) const {
    for (const auto& line : console.printed)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  RecordingConsole console;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::unique_ptr<FSDeviceLanguage> lang;
  std::unique_ptr<BLFSDeviceBase> save;
  std::unique_ptr<ModFSDevice> mod;

 private:
  std::string mPreviousFolder;
};

// A narrow copy of a wide text, for comparisons.
inline std::string Narrow(const BLWString& text) { return text.c_str() != nullptr ? BLString(text.c_str()).c_str() : ""; }
