/*
 * Runs scripts against a scheduler that lives for one test, with a temporary folder as the data
 * the scripts are read from. SetUp puts the folder, the devices, the commands and the debug
 * variable in place before it asks for the scheduler, and TearDown destroys the scheduler first,
 * while they all still exist. A test passes script text to Start, keeps the process id it returns,
 * and hands that id to EvalInt to evaluate an expression in the namespace of that process.
 */
#pragma once
// Test fixture of the script runtime: a console that records its lines, a
// temporary folder as the base device, the command slots of the script
// runtime and a fresh scheduler per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripting/scriptscheduler.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    UseDataFolder(dir.Path());
    for (const char* name : {"run", "ps", "halt", "resume", "kill", "boost", "eval", "quit"})
      commands.push_back(std::make_unique<ConsoleCommand>(name, nullptr));
    debug = std::make_unique<ConfigVar>("s_debug", false);
    scheduler = Scriptscheduler::GetInstance();
    ASSERT_NE(scheduler, nullptr);
  }

  void TearDown() override {
    Scriptscheduler::Destroy();
    scheduler = nullptr;
    base.reset();
    local.reset();
    execdir.reset();
    commands.clear();
    debug.reset();
  }

  // The folder whose "base/" the base device reads.
  void UseDataFolder(const std::string& folder) {
    // A repeated call in one test replaces the folder. The old objects go first, in reverse order
    // of creation, because assigning to a unique_ptr alone would build the new object while the
    // old one still exists.
    base.reset();
    local.reset();
    execdir.reset();
    local = std::make_unique<FSDeviceLocal>();
    execdir = std::make_unique<ConfigVar>("fs_execdir", BLWString(folder.c_str()).c_str());
    if (ConfigVar* v = ConfigVarManager::GetInstance()->Find("fs_execdir")) v->SetString(folder.c_str());
    base = std::make_unique<FSDeviceBaseFolder>();
  }

  // Writes base:/<name>.
  void Put(const std::string& name, const std::string& text) { WriteFile(dir.File("base/" + name), text); }
  std::string Get(const std::string& name) { return ReadFile(dir.File("base/" + name)); }

  // Starts base:/Scripts/<name> with that text.
  int Start(const std::string& name, const std::string& text, int priority = SPP_NORMAL) {
    Put("Scripts/" + name, text);
    return scheduler->RunScript(("base:/Scripts/" + name).c_str(), 1, priority);
  }

  ScriptValue Eval(ScriptProcess* p, const char* expr) {
    ScriptValue v;
    ScriptFaultInfo fault;
    // A failed evaluation marks the test as failed but does not stop it; the caller then gets
    // whatever v holds.
    EXPECT_TRUE(scheduler->GetInterpreter().Evaluate(p->mNamespaceName.c_str(), expr, &v, &fault)) << expr;
    return v;
  }
  int EvalInt(int pid, const char* expr) {
    ScriptProcess* p = scheduler->FindProcess(pid);
    EXPECT_NE(p, nullptr);
    return p ? static_cast<int>(Eval(p, expr).integer) : -1;
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) scheduler->Tick();
  }

  RecordingConsole console;
  // Declared before the devices, so the folder is destroyed after them.
  TempDir dir;
  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<ConfigVar> debug;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::vector<std::unique_ptr<ConsoleCommand>> commands;
  Scriptscheduler* scheduler = nullptr;
};
