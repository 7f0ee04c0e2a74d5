#pragma once
// Test fixture of the file system: a temporary folder as the program's folder
// (and current folder), the settings the devices read, and the local, base and
// language devices registered as the start-up registers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/configvar.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelanguage.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/narrow.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"

class FSFixture : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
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
    TempFolderTest::TearDown();
  }

  static BLFileSystem* fs() { return BLFileSystem::GetInstance(); }

  // The names a search of the file system finds, folders with a "/" after
  // them. A search that has ended stays ended.
  std::vector<std::string> Find(const BLWString& pattern, bool fallback = true) {
    std::vector<std::string> names;
    BLFSFindHandle* handle = fs()->FindFirst(pattern, fallback);
    if (handle == nullptr) return names;
    do {
      names.push_back(Narrow(handle->GetName()) + (handle->IsDirectory() ? "/" : ""));
    } while (fs()->FindNext(handle));
    EXPECT_FALSE(fs()->FindNext(handle));
    fs()->FindClose(handle);
    return names;
  }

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

  RecordingConsole console;
  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::unique_ptr<FSDeviceLanguage> lang;
};
