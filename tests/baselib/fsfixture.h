#pragma once
// Test fixture of the file system: a temporary folder as the program's folder
// (and current folder), the settings the devices read, and the local, base and
// language devices registered as the start-up registers them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "baselib/blfile.h"
#include "baselib/blfilesystem.h"
#include "baselib/configvar.h"
#include "baselib/fsdevicebasefolder.h"
#include "baselib/fsdevicelanguage.h"
#include "baselib/fsdevicelocal.h"
#include "recordingconsole.h"

class FSFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mPreviousFolder = cwd;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    execdir = std::make_unique<ConfigVar>("fs_execdir", BLWString(dir.Path().c_str()).c_str());
    local = std::make_unique<FSDeviceLocal>();
    base = std::make_unique<FSDeviceBaseFolder>();
    lang = std::make_unique<FSDeviceLanguage>();
    fs()->AddMapping(u"base:", u"lang:");
  }

  void TearDown() override {
    lang.reset();
    base.reset();
    local.reset();
    execdir.reset();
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

  // The whole content of a file of the file system, or "<null>".
  std::string ReadAllOf(const BLWString& name, bool fallback = true) {
    BLFile* file = fs()->Open(name, BLFM_READ, fallback);
    if (file == nullptr) return "<null>";
    std::string text;
    char buffer[257];
    for (;;) {
      const int32_t got = file->Read(buffer, 256);
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    fs()->Close(file);
    return text;
  }

  bool WriteThrough(const BLWString& name, const std::string& bytes, int mode = BLFM_WRITE, uint32_t kind = 0) {
    BLFile* file = fs()->Open(name, mode, true, kind);
    if (file == nullptr) return false;
    const bool ok = file->Write(bytes.data(), static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size());
    fs()->Close(file);
    return ok;
  }

  TempDir dir;
  RecordingConsole console;
  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::unique_ptr<FSDeviceLanguage> lang;

 private:
  std::string mPreviousFolder;
};
