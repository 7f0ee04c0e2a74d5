#pragma once
// Test fixture of the script runtime: a console that records its lines, a
// temporary folder as the base device, the command slots of the script
// runtime and a fresh scheduler per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Scripting/scriptscheduler.h"
#include "baselib/blfilesystem.h"
#include "baselib/commandmanager.h"
#include "baselib/configvar.h"
#include "baselib/console.h"
#include "baselib/consolecommand.h"
#include "baselib/fsdevicebasefolder.h"
#include "baselib/fsdevicelocal.h"

class LineConsole : public Console {
 public:
  LineConsole() : mPrevious(Console::GetCurrent()) { Console::SetCurrent(this); }
  ~LineConsole() override { Console::SetCurrent(mPrevious); }
  void AddLine(const BLString& line) override {
    Console::AddLine(line);
    lines.emplace_back(line.c_str());
  }
  void Refresh() override {}
  void SetInputText(const BLString&) override {}
  BLString GetInputText() override { return BLString(); }
  void ScrollUp(int) override {}
  void ScrollDown(int) override {}
  void EnableInput(bool) override {}
  void BringToFront() override {}

  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // Some line contains the text.
  bool Mentions(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
  std::vector<std::string> lines;

 private:
  Console* mPrevious;
};

class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv4-script-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = std::string(made) + "/";
    UseDataFolder(root);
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
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // The folder whose "base/" the base device reads.
  void UseDataFolder(const std::string& folder) {
    base.reset();
    local.reset();
    execdir.reset();
    local = std::make_unique<FSDeviceLocal>();
    execdir = std::make_unique<ConfigVar>("fs_execdir", BLWString(folder.c_str()).c_str());
    if (ConfigVar* v = ConfigVarManager::GetInstance()->Find("fs_execdir")) v->SetString(folder.c_str());
    base = std::make_unique<FSDeviceBaseFolder>();
  }

  // Writes base:/<name>.
  void Put(const std::string& name, const std::string& text) {
    std::filesystem::path path = root + "base/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string Get(const std::string& name) {
    std::ifstream in(root + "base/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Starts base:/Scripts/<name> with that text.
  int Start(const std::string& name, const std::string& text, int priority = SPP_NORMAL) {
    Put("Scripts/" + name, text);
    return scheduler->RunScript(("base:/Scripts/" + name).c_str(), 1, priority);
  }

  ScriptValue Eval(ScriptProcess* p, const char* expr) {
    ScriptValue v;
    ScriptFaultInfo fault;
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

  LineConsole console;
  std::string root;
  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<ConfigVar> debug;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::vector<std::unique_ptr<ConsoleCommand>> commands;
  Scriptscheduler* scheduler = nullptr;
};
