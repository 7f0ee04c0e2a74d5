// The registration tables of every area as one program sees them: counts,
// listings, read-only refusal, the range handlers, the action class list, and
// the rules of the mechanism applied to the real tables.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/constanttexts.h"
#include "app/registrations/constantvalues.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/freeplaytexts.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/rangehandlers.h"
#include "app/registrations/registerall.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "app/registrations/toolkitcolours.h"
#include "app/registrations/worldregistrations.h"
#include "baselib/core/classcreator.h"
#include "baselib/core/classregistry.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/registration.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// One line of the listing of "set".
struct Listed {
  // The parts of a printed line, cut but not converted: "[i][rp-] r_ds_size = "512"" gives type i,
  // flags rp-, name r_ds_size and the value 512 with its quotes still on.
  std::string type;
  // Three places: r for read-only, p for saved, and a third that stays a dash for the registered
  // variables; a dash means the flag is off.
  std::string flags;
  std::string name;
  std::string value;
};

// Reads the registered variables and commands back from what "set" and "cmdlist" print, so a fault
// in the listing shows up as well as one in the tables. The managers are shared by all tests, so
// changed values and replaced commands must be put back.
class RegistrationTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAll(); }

  std::vector<Listed> ListVariables() {
    // Lines from earlier commands would otherwise be taken for variables.
    console.printed.clear();
    EXPECT_TRUE(commands->Execute("set"));
    std::vector<Listed> listed;
    for (const auto& text : console.printed) {
      // "[t][fff] name = value"
      const size_t equals = text.find(" = ");
      // The type, flags and name start at the fixed places 1, 4 and 9. The length is tested first,
      // so the single characters are read only from a line long enough, and " = " must come after
      // place 9, which rules out an empty name.
      const bool wellFormed = text.size() > 10 && text[0] == '[' && text[2] == ']' && text[3] == '[' &&
                              text[7] == ']' && text[8] == ' ' && equals != std::string::npos && equals > 9;
      EXPECT_TRUE(wellFormed) << text;
      // A malformed line fails the test but is left out of the list, as substr would throw on a
      // line that is too short.
      if (wellFormed)
        listed.push_back({text.substr(1, 1), text.substr(4, 3), text.substr(9, equals - 9), text.substr(equals + 3)});
    }
    return listed;
  }

  std::vector<std::string> ListCommands() {
    console.printed.clear();
    EXPECT_TRUE(commands->Execute("cmdlist"));
    std::vector<std::string> names;
    // An entry may go on after its name on a further line. Only the text up to the first line
    // break is the name; without a break, find returns npos and the whole text is taken.
    for (const auto& text : console.printed) names.push_back(text.substr(0, text.find('\n')));
    return names;
  }

  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  CommandManager* commands = CommandManager::GetInstance();
  RecordingConsole console;
};

TEST_F(RegistrationTablesTest, EveryVariableAndCommandIsListedOnce) {
  const std::vector<Listed> listed = ListVariables();
  // The listing and the manager have to agree on the number. Adding or removing a variable in a
  // table means changing both lines here.
  EXPECT_EQ(listed.size(), 330u);
  EXPECT_EQ(vars->GetCount(), 330);
  std::set<std::string> names;
  for (const Listed& var : listed) {
    // insert reports false for a name that is already in the set, which is how a variable listed
    // twice is caught.
    EXPECT_TRUE(names.insert(var.name).second) << var.name;
    EXPECT_NE(std::string("bifs").find(var.type), std::string::npos) << var.name;
    // No registration sets a flag beyond read-only and saved.
    EXPECT_TRUE((var.flags[0] == 'r' || var.flags[0] == '-') && (var.flags[1] == 'p' || var.flags[1] == '-') &&
                var.flags[2] == '-')
        << var.name;
    // Masking out the two expected flags must leave zero, so a flag that the listing has no letter
    // for is caught too. The braces make the value unsigned before its bits are turned round.
    EXPECT_EQ(vars->Find(var.name.c_str())->GetFlags() & ~unsigned{CVF_READONLY | CVF_SAVED}, 0u) << var.name;
  }

  const std::vector<std::string> commandNames = ListCommands();
  EXPECT_EQ(commandNames.size(), 145u);
  // The set drops repeated names, so the same size as the list means that no command is listed
  // twice.
  EXPECT_EQ(std::set<std::string>(commandNames.begin(), commandNames.end()).size(), 145u);
  for (const char* name : {"set", "profiling", "switchmod", "restartvideo", "createentity", "PrecacheFont",
                           "postprocessor", "serto", "deletetoken", "DestroyInterface", "StartInterface", "rss",
                           "oh", "ch", "ph_step", "controls"})
    EXPECT_NE(commands->Find(name), nullptr) << name;
}

TEST_F(RegistrationTablesTest, ListingShowsTypesDefaultsAndFlags) {
  // Each row is a whole printed line, so type, flags, name and value are compared in one go.
  // Booleans print as on or off without quotes, and whole floats end in a bare point, as in
  // "150.".
  struct Row {
    const char* line;
  } rows[] = {
      {"[b][r--] z4_devmode = off"},
      {"[i][-p-] z4_detaillevel = \"2\""},
      {"[i][r--] z4_ver_minor = \"3\""},
      {"[s][r--] z4_ver_type = \"f\""},
      {"[f][-p-] z4_voicevolume = \"-1.\""},
      {"[f][-p-] z4_minfiretemp = \"-30000.\""},
      {"[s][rp-] fs_modpath = \"mods/\""},
      {"[s][r--] z4_mod = \"\""},
      {"[i][-p-] r_fov = \"160\""},
      {"[s][rp-] r_shader_exclusion = \"\""},
      {"[b][rp-] r_obj_shadowing = on"},
      {"[f][---] r_df_exp = \"0.0004\""},
      {"[b][---] r_wireframe = off"},
      {"[f][-p-] fx_bloomBias = \"0.28\""},
      {"[i][rp-] r_ds_size = \"512\""},
      {"[f][---] ds_shiftx = \"0.4995\""},
      {"[s][-p-] s_sshotkey = \"Keyboard0.PrintScreen\""},
      {"[s][-p-] s_guikey = \"Keyboard0.F11\""},
      {"[s][-p-] z4_autosave_filepath = \"mod:/Maps/autosave.z4m\""},
      {"[i][-p-] z4_undomemory = \"32768\""},
      {"[i][-p-] game_server_port = \"58282\""},
      {"[i][r--] z4_tickspersecond = \"20\""},
      {"[i][rp-] z4_maxvideotextures = \"4\""},
      {"[s][---] sv_mcastgroups = \"224.0.1.0:12345,224.0.2.1:54321\""},
      {"[b][r--] net_deviceppp = off"},
      {"[f][---] z4_rf_mad = \"0.05235988\""},
      {"[i][---] z4_rf_mscl = \"3500\""},
      {"[i][---] z4_rf_stepwork = \"60000\""},
      {"[f][-p-] z4_smoothdistance = \"150.\""},
      {"[s][-p-] s_lastDefaultSuccessVideo = \"Unnamed\""},
      {"[s][r--] a_mixspeakercfg = \"unknown\""},
      {"[f][-p-] ph_gravity = \"-9.81\""},
      {"[b][---] hud_visible = off"},
  };
  const std::vector<Listed> listed = ListVariables();
  for (const Row& row : rows) {
    // The printed line is put together again from its four parts, the reverse of ListVariables;
    // the order of the listing does not matter.
    bool found = false;
    for (const Listed& var : listed)
      if (("[" + var.type + "][" + var.flags + "] " + var.name + " = " + var.value) == row.line) found = true;
    EXPECT_TRUE(found) << row.line;
  }
  // Wide-string variables hold UTF-16 text.
  EXPECT_TRUE(BLWString(cvar::fs_sshotpath().GetWString()) == u"base:Screenshots/");
  EXPECT_STREQ(cvar::z4_tagmarker().GetString(), "Objects/Misc/3dcursor.z4p");
}

TEST_F(RegistrationTablesTest, SetRefusesEveryReadOnlyVariable) {
  int readOnly = 0;
  for (const Listed& var : ListVariables()) {
    if (var.flags[0] != 'r') continue;
    ++readOnly;
    ConfigVar* config = vars->Find(var.name.c_str());
    // A copy of the text, not the pointer, so that the comparison after the command is with the
    // old value even if the variable's own text changes.
    const std::string before = config->GetString();
    EXPECT_TRUE(commands->Execute(("set " + var.name + " 7").c_str()));
    EXPECT_EQ(console.Last(), "?" + var.name + " is read only.");
    EXPECT_EQ(config->GetString(), before) << var.name;
  }
  // Guards the loop itself: if no variable were listed as read-only, every check in it would be
  // skipped and the test would pass on nothing.
  EXPECT_GT(readOnly, 30);
  EXPECT_EQ(cvar::z4_ver_major().GetInt(), 1);
  EXPECT_EQ(cvar::z4_ver_minor().GetInt(), 3);
  EXPECT_STREQ(cvar::z4_ver_type().GetString(), "f");

  // The configuration file assigns through the setters, which do not look at
  // the read-only flag.
  TempDir dir;
  std::ofstream(dir.File("t.cfg"), std::ios::binary)
      << "<config><var name='r_ds_size' value='1024'/><var name='fs_modpath' value='othermods/'/></config>";
  vars->LoadFile(dir.File("t.cfg").c_str());
  EXPECT_EQ(cvar::r_ds_size().GetInt(), 1024);
  EXPECT_STREQ(cvar::fs_modpath().GetString(), "othermods/");
  // Both variables are read-only for "set", so the defaults go back the way the file's values
  // came, through the setters.
  cvar::r_ds_size().SetInt(512);
  cvar::fs_modpath().SetString("mods/");
}

TEST_F(RegistrationTablesTest, RangeHandlersRefuseAndKeepTheOldValue) {
  struct Row {
    const char* name;
    const char* refused;
    std::vector<std::string> lines;
    const char* accepted;  // a bound of the range
  };
  // A row gives a value just outside the range, or no number at all, the exact lines it must
  // print, and a bound that must pass. The text "abc" is refused for r_fov with the same line as
  // 0. Some messages carry their own line break and some do not, and the comparison sees the
  // difference.
  const Row rows[] = {
      {"s_mousespeed", "0", {"?s_mousespeed: valid range 1..100\n"}, "1"},
      {"s_mousespeed", "101", {"?s_mousespeed: valid range 1..100\n"}, "100"},
      {"r_fov", "0", {"?r_fov: allowed values are > 0"}, "1"},
      {"r_fov", "-1", {"?r_fov: allowed values are > 0"}, "1"},
      {"r_fov", "abc", {"?r_fov: allowed values are > 0"}, "1"},
      {"r_tex_bits", "24", {"?r_tex_bits: allowed values are 16, 32 or 0 = desktop colordepth\n"}, "0"},
      {"r_tex_bits", "8", {"?r_tex_bits: allowed values are 16, 32 or 0 = desktop colordepth\n"}, "16"},
      {"r_tex_detail", "3", {"?r_texdetail: allowed values are in range 0 to 2\n"}, "0"},
      {"r_tex_mipbias", "8.01", {"?r_tex_mipbias: allowed values are in range -8.0 to 8.0"}, "8"},
      {"r_tex_mipbias", "-8.5", {"?r_tex_mipbias: allowed values are in range -8.0 to 8.0"}, "-8.0"},
      {"r_tex_anisotropic", "0.5",
       {"?r_tex_anisotropic: allowed values are in range 1.0f = disabled to 256.0f"}, "256"},
      {"r_obj_detail", "5", {"?r_objdetail: allowed values are in range 0 to 4"}, "0"},
      {"r_modellight_detail", "-1", {"?r_modellight_detail: allowed values are in range 0 to 4\n"}, "4"},
      {"r_cs_lightingdetail", "3", {"?r_cs_lightingdetail: allowed values are in range 0 to 2"}, "2"},
      {"r_cs_detail", "5", {"?r_cs_detail: allowed values are in range 0 to 4"}, "4"},
      {"r_cs_collisionaccuracy", "3", {"?r_cs_collisionaccuracy: allowed values are in range 0 to 2"}, "0"},
      {"r_hf_detail", "-1", {"?r_hf_detail: allowed values are in range 0 to 4"}, "4"},
      {"r_hf_collisionaccuracy", "5", {"?r_hf_collisionaccuracy: allowed values are in range 0 to 4"}, "0"},
      {"r_light_specdetail", "3", {"?r_light_specdetail: allowed values are in range 0 to 2"}, "0"},
      {"r_df_type",
       "4",
       {"?r_df_type: allowed values are in range 0 to 3", "?\t\t\t 0 = no depth fog", "?\t\t\t 1 = linear depth fog",
        "?\t\t\t 2 = exponential depth fog", "?\t\t\t 3 = exponential^2 depth fog"},
       "3"},
      {"r_df_start", "-1", {"?r_df_start: allowed values are in range 0 to ..."}, "0"},
      {"r_df_end", "-5", {"?r_df_end: allowed values are in range 0 to ..."}, "0"},
      {"r_df_exp", "-0.001", {"?r_df_exp: allowed values are in range 0 to ..."}, "0"},
      {"r_df_red", "256", {"?r_df_red: allowed values are in range 0 to 255"}, "255"},
      {"r_df_green", "-1", {"?r_df_green: allowed values are in range 0 to 255"}, "0"},
      {"r_df_blue", "300", {"?r_df_blue: allowed values are in range 0 to 255"}, "255"},
      {"r_geomem_loc",
       "3",
       {"?r_geomem_loc: allowed values are in range 0 to 2", "?\t\t\t 0 = system memory", "?\t\t\t 1 = AGP memory",
        "?\t\t\t 2 = video memory"},
       "0"},
      {"r_geomem_size", "65", {"?r_geomem_size: allowed values are in range 1 to 64"}, "64"},
      {"r_geomem_size", "0", {"?r_geomem_size: allowed values are in range 1 to 64"}, "1"},
  };
  for (const Row& row : rows) {
    ConfigVar* var = vars->Find(row.name);
    ASSERT_NE(var, nullptr) << row.name;
    const std::string before = var->GetString();
    console.printed.clear();
    EXPECT_TRUE(commands->Execute((std::string("set ") + row.name + " " + row.refused).c_str()));
    // Comparing the whole list checks the number and order of the lines as well; r_df_type, for
    // one, explains its values in four lines after the first.
    EXPECT_EQ(console.printed, row.lines) << row.name << " " << row.refused;
    EXPECT_EQ(var->GetString(), before) << row.name;

    console.printed.clear();
    EXPECT_TRUE(commands->Execute((std::string("set ") + row.name + " " + row.accepted).c_str()));
    // An accepted value prints nothing, so a handler that complains but lets the value through
    // fails here.
    EXPECT_TRUE(console.printed.empty()) << row.name << " " << row.accepted;
    // The variable keeps the text as it was typed: "-8.0" comes back as "-8.0" and "8" as "8", not
    // in the listing's form "8.".
    EXPECT_EQ(var->GetString(), std::string(row.accepted)) << row.name;
    // The old value passes through the handler again on its way back, so this works only as long
    // as that value is itself in range; the next line checks it.
    var->SetString(before.c_str());
    EXPECT_EQ(var->GetString(), before) << row.name;
  }
  // Setters other than "set" are checked too: a script or the options screen
  // cannot pass an out-of-range value either.
  EXPECT_FALSE(cvar::s_mousespeed().SetInt(0));
  EXPECT_FALSE(cvar::r_tex_mipbias().SetFloat(8.5f));
  EXPECT_TRUE(cvar::r_tex_mipbias().SetFloat(-8.0f));
  cvar::r_tex_mipbias().SetFloat(0.0f);
  // Still the default of 60: the refused 0 left no trace, and the loop above put the value back
  // after trying 1 and 100.
  EXPECT_EQ(cvar::s_mousespeed().GetInt(), 60);
}

TEST_F(RegistrationTablesTest, RefusalsReachTheLogOnlyWhereTheyShould) {
  TempDir dir;
  // The log file is written in this folder, so moving it to an empty temporary one leaves only the
  // lines of the four commands below in the log.
  cvar::fs_execdir().SetString(dir.Path().c_str());
  commands->Execute("set r_fov 0");             // console and log
  commands->Execute("set s_mousespeed 0");      // console only
  commands->Execute("set r_obj_detail 9");      // console and log
  commands->Execute("set r_geomem_size 99");    // console only
  cvar::fs_execdir().SetString("./");
  // Exactly the first and third refusal, in order. Each ends in a line break in the log, though
  // the console text of these two has none.
  EXPECT_EQ(ReadFile(dir.File("logfile.txt")),
            "?r_fov: allowed values are > 0\n?r_objdetail: allowed values are in range 0 to 4\n");
}

TEST_F(RegistrationTablesTest, DefaultsReachNoHandler) {
  // Variables whose defaults their handlers refuse: the defaults stay, and
  // nothing is printed when they are built.
  console.printed.clear();
  // Zero lies outside the handler's range 1..100, yet the constructor stores it unasked. The
  // handler only judges later changes.
  ConfigVar t_mouse("t_mouse", 0, CVF_SAVED, range::s_mousespeed);
  ConfigVar t_fog("t_fog", -5.0f, 0, range::r_df_exp);
  ConfigVar* mouse = &t_mouse;
  ConfigVar* fog = &t_fog;
  EXPECT_TRUE(console.printed.empty());
  EXPECT_EQ(mouse->GetInt(), 0);
  EXPECT_EQ(fog->GetFloat(), -5.0f);
  // Setting the value it already holds is refused as well: the handler is asked even when nothing
  // would change.
  EXPECT_FALSE(mouse->SetInt(0));
  // The name in the message belongs to the handler's fixed text, not to the variable, which is
  // called t_mouse here.
  EXPECT_EQ(console.Last(), "?s_mousespeed: valid range 1..100\n");
  EXPECT_TRUE(mouse->SetInt(5));
  EXPECT_FALSE(mouse->SetInt(0));
  // A refusal keeps the last accepted value, 5, and does not fall back to the default 0.
  EXPECT_EQ(mouse->GetInt(), 5);

  // A saved value that the configuration file gives is checked as well.
  TempDir dir;
  std::ofstream(dir.File("t.cfg"), std::ios::binary)
      << "<config><var name='s_mousespeed' value='0'/><var name='r_fov' value='90'/></config>";
  console.printed.clear();
  vars->LoadFile(dir.File("t.cfg").c_str());
  // One bad entry prints one line and does not stop the loading: s_mousespeed keeps 60, and r_fov,
  // which follows it in the file, still becomes 90.
  EXPECT_EQ(console.printed, std::vector<std::string>{"?s_mousespeed: valid range 1..100\n"});
  EXPECT_EQ(cvar::s_mousespeed().GetInt(), 60);
  EXPECT_EQ(cvar::r_fov().GetInt(), 90);
  cvar::r_fov().SetInt(160);
}

bool gRestartCalled = false;
bool RestartVideo(const BLString&) {
  gRestartCalled = true;
  return true;
}

TEST_F(RegistrationTablesTest, NameRulesOnTheRealTables) {
  // The first registration of a variable name wins.
  const int count = vars->GetCount();
  // The second object can be built, but the manager goes on pointing to the first and counts no
  // new variable. It matters here, as this object is gone when the test ends.
  ConfigVar again("r_fov", 5, CVF_READONLY);
  EXPECT_EQ(vars->Find("r_fov"), &cvar::r_fov());
  EXPECT_EQ(cvar::r_fov().GetInt(), 160);
  EXPECT_EQ(vars->GetCount(), count);

  // An empty command slot fails with a line; the last registration of a
  // command name wins, which is how a later owner may replace a slot.
  EXPECT_FALSE(commands->Execute("restartvideo"));
  EXPECT_EQ(console.Last(), "?restartvideo: command not available");
  // Kept because the name will lead to the replacement below, and the first command could then no
  // longer be found by it.
  ConsoleCommand* slot = commands->Find("restartvideo");
  {
    gRestartCalled = false;
    ConsoleCommand replacement("restartvideo", RestartVideo);
    EXPECT_EQ(commands->Find("restartvideo"), &replacement);
    EXPECT_TRUE(commands->Execute("restartvideo"));
    EXPECT_TRUE(gRestartCalled);
    // The replacement takes over the entry of its name and adds none, so the number of commands
    // stays at 145.
    EXPECT_EQ(ListCommands().size(), 145u);
  }
  // The replacement ended with its block, so the first command is registered again; as the last
  // registration wins, the name leads to it once more.
  commands->Register(slot);

  // A slot filled by its owner.
  EXPECT_TRUE(commands->SetHandler("switchmod", RestartVideo));
  gRestartCalled = false;
  EXPECT_TRUE(commands->Execute("switchmod other"));
  EXPECT_TRUE(gRestartCalled);
  commands->SetHandler("switchmod", nullptr);
  EXPECT_FALSE(commands->Execute("switchmod other"));
}

std::vector<std::string> gRegistered;

// Answers the list position, except for the 47th class.
unsigned char FakeRegistrar(const char* className) {
  // The name is stored before the size is read, so ids start at 1: the first class gets 1 and the
  // 128th gets 128. The 47th gets 99 to provoke the report.
  gRegistered.push_back(className);
  return gRegistered.size() == 47 ? 99 : static_cast<unsigned char>(gRegistered.size());
}

TEST_F(RegistrationTablesTest, ActionClassesGoThroughTheRegistrarInListOrder) {
  console.printed.clear();
  gRegistered.clear();
  // The registrar is shared state that RegisterActionClasses reads when called. It is taken away
  // right after the run, which the last part of the test relies on.
  SetActionClassRegistrar(FakeRegistrar);
  RegisterActionClasses();
  SetActionClassRegistrar(nullptr);
  ASSERT_EQ(gRegistered.size(), 128u);
  EXPECT_EQ(gRegistered[0], "EActionPrepareAim");
  EXPECT_EQ(gRegistered[24], "EActionRemoveEquipment");
  // The list counts from 0 and the ids from 1, so place 46 belongs to id 47, the value of the
  // constant EActionFindPath.
  EXPECT_EQ(gRegistered[46], "EActionFindPath");
  EXPECT_EQ(gRegistered[127], "EActionZombieBite");
  EXPECT_EQ(actionclass::EActionFindPath, 47);
  EXPECT_EQ(actionclass::kCount, 128);
  // 128 different names among 128 calls, so no class was registered twice under two ids.
  EXPECT_EQ(std::set<std::string>(gRegistered.begin(), gRegistered.end()).size(), 128u);
  // A class that gets another id than its position is reported.
  EXPECT_EQ(console.printed, std::vector<std::string>{"?action class EActionFindPath registered with id 99 instead of 47"});

  // Without a registrar nothing is registered.
  gRegistered.clear();
  RegisterActionClasses();
  EXPECT_TRUE(gRegistered.empty());
}

TEST(ConstantTextsTest, SharedTextsAndValues) {
  EXPECT_STREQ(constanttexts::GenderName(0), "Man");
  EXPECT_STREQ(constanttexts::GenderName(3), "Animal");
  EXPECT_STREQ(constanttexts::GenderName(4), "noGender");
  // An index from a damaged prototype never reads past the table.
  EXPECT_STREQ(constanttexts::GenderName(5), "noGender");
  // Indices on either side of the table's 0..4 give the same text as its last entry, so callers
  // always get a readable name.
  EXPECT_STREQ(constanttexts::GenderName(-1), "noGender");
  EXPECT_STREQ(constanttexts::VersionCheckServer(3), "");
  // No version-check server is built in by default: the check is off.
  for (int i = 0; i < constanttexts::kVersionCheckServerCount; ++i)
    EXPECT_STREQ(constanttexts::VersionCheckServer(i), "") << i;
  EXPECT_TRUE(constanttexts::GfxVendorString().IsEmpty());

  EXPECT_EQ(constantvalues::kSceneGridSide, 256);
  EXPECT_EQ(constantvalues::kSceneGridCells, 256 * 256);
  // The text that opens a script process's namespace.
  char wrapped[128];
  // The text is a printf format that takes the namespace's name and then the process id as a
  // number. It leaves the brace open, so whoever uses it has to close the namespace after the
  // script.
  std::snprintf(wrapped, sizeof wrapped, constantvalues::kScriptWrapBegin, "p7", 7);
  EXPECT_STREQ(wrapped, "namespace p7 { const int PROCESS_ID=7;\n");

  // Every free-play event class has a name of its own.
  std::set<std::string> classes, names;
  for (const auto& event : freeplaytexts::kEventNames) {
    // Class and name are checked apart, so two classes sharing one name fail just like a class
    // entered twice.
    EXPECT_TRUE(classes.insert(event.eventClass).second) << event.eventClass;
    EXPECT_TRUE(names.insert(event.name).second) << event.name;
  }
  EXPECT_EQ(classes.size(), 38u);

  // The index and the value are separate constants. An entry put into the table ahead of this one
  // would shift the place, and the index would then lead to something other than the double-click
  // time.
  EXPECT_EQ(toolkitcolours::kDefaultEntries[toolkitcolours::kDoubleClickEntry],
            toolkitcolours::kDefaultDoubleClickMilliseconds);
}

}  // namespace
