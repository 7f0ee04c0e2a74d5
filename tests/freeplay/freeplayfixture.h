#pragma once
// Free play over a temporary data folder ("base/" is "base:" and "mod:"),
// with the settings registered and a console that records the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registrations/registerall.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/filesystem/modfsdevice.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

class FreeplayFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    cvar::fs_execdir().SetString(dir.Path().c_str());
    cvar::fs_basepath().SetString("base/");
    cvar::z4_mod().SetString("");
    cvar::z4_difficulty().SetInt(1);
    cvar::z4_tickspersecond().SetInt(20);
    BLFileSystem::GetInstance();
    mLocal = std::make_unique<FSDeviceLocal>();
    mBase = std::make_unique<FSDeviceBaseFolder>();
    mMod = std::make_unique<ModFSDevice>();
  }

  void TearDown() override {
    mMod.reset();
    mBase.reset();
    mLocal.reset();
    BLFileSystem::Destroy();
  }

  // A file of the data folder by its name below "base/" (such as "Specs/x.xml").
  void Put(const std::string& name, const std::string& bytes) { WriteFile(dir.File("base/" + name), bytes); }
  std::string Get(const std::string& name) { return ReadFile(dir.File("base/" + name), "<missing>"); }
  bool Has(const std::string& name) { return std::filesystem::exists(dir.File("base/" + name)); }

  TempDir dir;
  RecordingConsole console;

 private:
  std::unique_ptr<FSDeviceLocal> mLocal;
  std::unique_ptr<FSDeviceBaseFolder> mBase;
  std::unique_ptr<ModFSDevice> mMod;
};

// An event whose Start answers what the test sets and that counts its calls.
class ScriptedFreeplayEvent : public EFPEvent {
 public:
  ScriptedFreeplayEvent(const char16_t* name, int result, float worth = 10.0f, int score = 100)
      : EFPEvent(name, u"ID_FREEPLAY_EVENT_TEST"), startResult(result), points(score) {
    mEnabled = true;
    mWorth = worth;
  }
  int Start(VisVector_cl& position, bool overLimit) override {
    ++starts;
    if (overLimit) ++overLimitStarts;
    position = VisVector_cl(100.0f, 200.0f, 0.0f);
    return overLimit ? kNotStarted : startResult;
  }
  int GetScore() override { return points; }
  void SetFrequency(float f) { mAverageFrequency = f; }
  void SetSupervisorStart(const BLWString& text) { mSupervisorStart = text; }
  void MakeRunning(int runId) {
    mRunning = true;
    mRunId = runId;
  }

  int startResult;
  int points;
  int starts = 0;
  int overLimitStarts = 0;
};
