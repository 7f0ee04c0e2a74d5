/*
 * Checks how console variables and commands come out of their registration tables, first for the
 * base library and then for small test tables. RegisterAll runs once for the suite, and the
 * variable and command managers are shared by all tests, so a test that changes a setting puts it
 * back. A recording console keeps the printed lines; since "set" returns true even when it refuses
 * a value, the tests look at the printed line or the stored value to see what happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configfile.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/logfilewriter.h"
#include "baselib/console/registration.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// --- A table in the form of the real ones ---

int gRefuseCalls = 0;
// A change handler that returns false makes the variable keep its old value; the counter shows
// whether the handler was asked at all.
bool RefuseEverything(ConfigVar&, int, const BLString&) {
  ++gRefuseCalls;
  return false;
}

std::vector<std::string> gEchoed;
bool RecordingEcho(const BLString& args) {
  gEchoed.push_back(args.c_str());
  return true;
}

namespace testcvar {
// The same table is included twice with different meanings of the macros. This first pass defines
// the variables inside testcvar, so its s_debug is an object apart from cvar::s_debug. The macros
// must be undefined after each pass, or the next definition would clash.
#define KV4_CVAR KV4_CVAR_DEFINE
#define KV4_CVAR_SECRET KV4_CVAR_DEFINE_SECRET
#include "testvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}  // namespace testcvar

void RegisterTestVariables() {
  using namespace testcvar;
#define KV4_CVAR KV4_CVAR_REGISTER
// Secret and plain variables register alike, because secrecy was already fixed when the variable
// was defined.
#define KV4_CVAR_SECRET KV4_CVAR_REGISTER
#include "testvariables.def"
#undef KV4_CVAR
#undef KV4_CVAR_SECRET
}

void RegisterTestCommands() {
#define KV4_COMMAND KV4_COMMAND_REGISTER
#define KV4_COMMAND_SLOT KV4_COMMAND_SLOT_REGISTER
#include "testcommands.def"
#undef KV4_COMMAND
#undef KV4_COMMAND_SLOT
}

class RegistrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAll(); }
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  CommandManager* commands = CommandManager::GetInstance();
  RecordingConsole console;
};

TEST_F(RegistrationTest, BaseLibraryVariablesWithTheirDefaultsAndFlags) {
  struct Row {
    const char* name;
    const char* type;
    const char* value;
    unsigned flags;
  } rows[] = {
      {"fs_execdir", "s", "./", CVF_READONLY},
      {"fs_basepath", "s", "base/", CVF_SAVED},
      {"fs_langpath", "s", "lang/", CVF_SAVED},
      {"fs_archiveext", "s", "spk", CVF_READONLY},
      {"fs_savepath", "s", "save/", CVF_SAVED},
      {"fs_archdeviceenabled", "b", "0", CVF_READONLY},
      {"fs_logfile", "s", "logfile.txt", CVF_SAVED},
      {"s_debug", "b", "0", CVF_SAVED},
      {"s_hinstance", "i", "0", CVF_READONLY},
      {"s_modulename", "s", "", CVF_READONLY},
      {"s_debuglevel", "i", "2", CVF_SAVED},
      {"s_username", "s", "unknown", CVF_READONLY},
      {"s_boxname", "s", "unknown", CVF_READONLY},
      {"s_appname", "s", "Unnamed", CVF_READONLY},
      {"s_language", "s", "de", CVF_SAVED},
      {"s_nextlanguage", "s", "", CVF_SAVED},
      {"s_startupconsole", "b", "0", CVF_READONLY | CVF_SAVED},
      {"s_appguid", "s", "00000000-0000-0000-0000-000000000000", CVF_READONLY},
      {"fs_nomissingmsg", "s", ".v3s", CVF_SAVED},
      {"s_hwnd", "i", "0", CVF_READONLY},
  };
  for (const auto& row : rows) {
    const ConfigVar* var = vars->Find(row.name);
    ASSERT_NE(var, nullptr) << row.name;
    EXPECT_STREQ(var->GetTypeText(), row.type) << row.name;
    // GetString gives a boolean as "0" or "1"; the words on and off appear only in printed
    // listings.
    EXPECT_STREQ(var->GetString(), row.value) << row.name;
    EXPECT_EQ(var->GetFlags(), row.flags) << row.name;
  }
  // The accessors reach the registered objects.
  EXPECT_EQ(&cvar::s_debug(), vars->Find("s_debug"));
  // Names are found regardless of case: the table spells this one in small letters.
  EXPECT_EQ(&cvar::fs_logfile(), vars->Find("FS_LOGFILE"));
  // A second call registers nothing new.
  const int count = vars->GetCount();
  RegisterAll();
  EXPECT_EQ(vars->GetCount(), count);
}

TEST_F(RegistrationTest, BaseLibraryCommandsAndTheirSlots) {
  for (const char* name : {"set", "quit", "cmdlist", "clear", "run", "ps", "halt", "resume", "kill", "boost", "echo",
                           "alias", "eval", "listclasses", "listobjects", "reloadstrings"})
    EXPECT_NE(commands->Find(name), nullptr) << name;
  for (const char* name : {"run", "ps", "halt", "resume", "kill", "boost", "eval", "reloadstrings"}) {
    // These names are known but have no handler yet. Execute then returns false, unlike a "set"
    // that is refused.
    EXPECT_FALSE(commands->Execute(name)) << name;
    EXPECT_EQ(console.Last(), std::string("?") + name + ": command not available");
  }
  EXPECT_TRUE(commands->Execute("listclasses"));
  EXPECT_TRUE(commands->Execute("listobjects"));
}

TEST_F(RegistrationTest, ReadOnlyIdentityAndWritableFolders) {
  EXPECT_TRUE(commands->Execute("set fs_execdir /elsewhere/"));
  EXPECT_EQ(console.Last(), "?fs_execdir is read only.");
  EXPECT_STREQ(cvar::fs_execdir().GetString(), "./");
  EXPECT_TRUE(commands->Execute("set fs_basepath mybase/"));
  EXPECT_STREQ(cvar::fs_basepath().GetString(), "mybase/");

  TempDir dir;
  ASSERT_TRUE(vars->SaveFile(dir.File("t.cfg").c_str()));
  ConfigFile file;
  ASSERT_EQ(file.Read(dir.File("t.cfg").c_str()), ConfigFile::kOk);
  bool found = false;
  for (int i = 0; i < file.GetCount(); ++i) {
    // Only variables with the saved flag go into the file: fs_execdir is read-only without it and
    // must be missing, while fs_basepath must carry the value just set.
    EXPECT_FALSE(file.GetEntry(i).name == u"fs_execdir");
    if (file.GetEntry(i).name == u"fs_basepath") found = file.GetEntry(i).value == u"mybase/";
  }
  EXPECT_TRUE(found);
  cvar::fs_basepath().SetString("base/");
}

TEST_F(RegistrationTest, EmptyLogFileNameSwitchesTheLogOff) {
  TempDir dir;
  // Read-only binds the "set" command, not the setters, so the test can move the folder of the log
  // file into its temporary one.
  cvar::fs_execdir().SetString(dir.Path().c_str());
  // "set" with a name and no value prints the variable instead of emptying it, which is why the
  // empty name further down goes through SetString.
  EXPECT_TRUE(commands->Execute("set fs_logfile"));
  EXPECT_EQ(console.Last(), "[s][-p-] fs_logfile = \"logfile.txt\"");
  // A path that leads elsewhere is not taken: the command still returns true, but the old name
  // stays.
  EXPECT_TRUE(commands->Execute("set fs_logfile /tmp/elsewhere.txt"));
  EXPECT_STREQ(cvar::fs_logfile().GetString(), "logfile.txt");
  LogPrintf("logged");
  EXPECT_TRUE(std::filesystem::exists(dir.File("logfile.txt")));
  cvar::fs_logfile().SetString("");
  // The file of the first line has to go, or its mere existence would say nothing about the second
  // LogPrintf.
  std::filesystem::remove(dir.File("logfile.txt"));
  LogPrintf("not logged");
  EXPECT_FALSE(std::filesystem::exists(dir.File("logfile.txt")));
  cvar::fs_logfile().SetString("logfile.txt");
  cvar::fs_execdir().SetString("./");
}

TEST_F(RegistrationTest, TableRulesDefaultsFirstNamesAndSlots) {
  gRefuseCalls = 0;
  RegisterTestVariables();
  RegisterTestCommands();

  // The default was stored before the handler was attached, so the handler,
  // which refuses everything, never saw it.
  EXPECT_EQ(testcvar::t_refusing().GetInt(), 60);
  EXPECT_EQ(gRefuseCalls, 0);
  // The first assignment after registration does reach the handler: the count goes to 1 and the
  // value stays 60.
  EXPECT_TRUE(commands->Execute("set t_refusing 0"));
  EXPECT_EQ(testcvar::t_refusing().GetInt(), 60);
  EXPECT_EQ(gRefuseCalls, 1);

  // The first registration of a variable name wins.
  EXPECT_EQ(vars->Find("s_debug"), &cvar::s_debug());
  EXPECT_FALSE(cvar::s_debug().GetBool());
  // The later object of the same name still works through its own accessor and holds its own
  // value; only the lookup by name passes it by.
  EXPECT_TRUE(testcvar::s_debug().GetBool());

  // A secret keeps its value but is never listed.
  EXPECT_STREQ(testcvar::t_key().GetString(), "built-in key");
  // From here the console holds just the full listing and the direct question for the secret, and
  // neither may contain its value.
  console.printed.clear();
  EXPECT_TRUE(commands->Execute("set"));
  EXPECT_TRUE(commands->Execute("set t_key"));
  for (const auto& line : console.printed) EXPECT_EQ(line.find("built-in key"), std::string::npos) << line;

  // The last registration of a command name wins; a slot fails until filled.
  gEchoed.clear();
  // The test table's echo has taken the place of the base library's, so the text ends up in
  // gEchoed instead of on the console.
  EXPECT_TRUE(commands->Execute("echo replaced"));
  EXPECT_EQ(gEchoed, std::vector<std::string>{"replaced"});
  EXPECT_FALSE(commands->Execute("t_later"));
  EXPECT_EQ(console.Last(), "?t_later: command not available");
}

}  // namespace
