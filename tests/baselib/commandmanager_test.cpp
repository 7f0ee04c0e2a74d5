/*
 * Checks how a console line becomes command calls. The line is first expanded and cut into
 * statements; each statement's first word then selects a command or an alias, and an alias text is
 * executed as a further line with the rest of the statement added. Commands enter one shared
 * manager when constructed and leave it when destroyed, whereas aliases stay until removed, so the
 * fixture clears them after each test. Handlers are plain functions and report through a shared
 * list of calls, while messages go to a recording console.
 */
#include "baselib/commands/commandmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/commands/commandargs.h"
#include "baselib/console/configvar.h"
#include "baselib/commands/consolecommand.h"
#include "tests/support/recordingconsole.h"

namespace {

// Copies the arguments out, since the parser object ends with this function.
std::vector<std::string> Args(const char* text) {
  const CommandArgs args(text);
  std::vector<std::string> out;
  for (int i = 0; i < args.GetCount(); ++i) out.push_back(args.GetArg(i).c_str());
  return out;
}

// Expansion is part of the splitting, so variables named in the line must be registered before
// this call.
std::vector<std::string> Statements(const char* line) {
  const CommandStatements statements(line);
  std::vector<std::string> out;
  for (int i = 0; i < statements.GetCount(); ++i) out.push_back(statements.GetStatement(i).c_str());
  return out;
}

using Texts = std::vector<std::string>;

TEST(CommandArgsTest, SplitsAtSpacesAndCommasOutsideQuotes) {
  // Quotes stay part of the argument and protect the separators between them; an unclosed quote
  // reaches to the end of the text. Runs of separators produce no empty arguments, so ",,a,," has
  // just one.
  struct Case {
    const char* text;
    Texts args;
  } cases[] = {
      {"a, \"b c\",d", {"a", "\"b c\"", "d"}},
      {"  a   b  ", {"a", "b"}},
      {",,a,,", {"a"}},
      {"\"a, b\" \"unclosed c,d", {"\"a, b\"", "\"unclosed c,d"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Args(c.text), c.args) << c.text;

  const CommandArgs args("a b");
  EXPECT_EQ(args.GetCount(), 2);
  // An index out of range gives the text "Error" instead of failing, so only GetCount tells it
  // from an argument that really reads "Error".
  EXPECT_STREQ(args.GetArg(2).c_str(), "Error");
  EXPECT_STREQ(args.GetArg(-1).c_str(), "Error");
  // The end is the offset just past the argument: "a" occupies offset 0, so its end is 1.
  EXPECT_EQ(args.GetArgEnd(0), 1);

  const CommandArgsW wide(u"x, \"y z\"");
  ASSERT_EQ(wide.GetCount(), 2);
  EXPECT_TRUE(wide.GetArg(1) == u"\"y z\"");
  EXPECT_TRUE(wide.GetArg(2) == u"Error");
}

TEST(CommandStatementsTest, SeparatorsAndVariableExpansion) {
  ConfigVar a("t_a", "alpha");
  ConfigVar empty("t_empty", "");
  // Far too long for a variable name. Such a name ends the splitting, and the rest of the line is
  // dropped, including the second statement.
  const std::string longName(200, 'n');
  // "$" followed by a space separates statements, "$$" stands for one "$", and "$name" inserts a
  // variable's text. A "$" straight after a name only ends the name, so "$t_a$b" gives "alphab".
  // Unknown names insert nothing, which leaves two spaces in "echo  x". Quoted parts are copied
  // without expansion or splitting, and empty statements are dropped.
  struct Case {
    std::string line;
    Texts statements;
  } cases[] = {
      {"echo a $ echo b", {"echo a ", "echo b"}},
      {"echo a$ echo b", {"echo a", "echo b"}},
      {"$ echo a$ $ echo b", {"echo a", "echo b"}},
      {"   echo a", {"echo a"}},
      {"echo $t_a", {"echo alpha"}},
      {"echo $T_A end", {"echo alpha end"}},
      {"echo $t_a$b", {"echo alphab"}},
      {"echo $t_missing x", {"echo  x"}},
      {"echo $t_empty", {"echo "}},
      {"echo 5$$", {"echo 5$"}},
      {"echo \"$t_a$ x\" y", {"echo \"$t_a$ x\" y"}},
      {"echo $t_a\"x y\"", {"echo alpha\"x y\""}},
      {"echo $", {"echo "}},
      {"echo $" + longName + " rest$ echo b", {"echo "}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Statements(c.line.c_str()), c.statements) << c.line;
  const CommandStatements statements("a");
  EXPECT_STREQ(statements.GetStatement(1).c_str(), "Error");
}

// Commands for the tests: a recorder and a failing one.
std::vector<std::string> gCalls;
// Receives the statement without the command's name; returning true lets the rest of the line run.
bool Record(const BLString& args) {
  gCalls.push_back(args.c_str());
  return true;
}
bool RecordOther(const BLString& args) {
  gCalls.push_back(std::string("other:") + args.c_str());
  return true;
}
bool Fail(const BLString&) { return false; }

class ExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  void TearDown() override {
    // The manager outlives the fixture, so an alias left behind would change later tests. A test
    // that uses a new alias name has to add it here.
    for (const char* alias : {"t_go", "t_loop", "t_fail", "t_twice", "t_multi"})
      manager->RemoveAlias(BLString(alias));
  }
  CommandManager* manager = CommandManager::GetInstance();
  RecordingConsole console;
  // The built-in handlers are reachable by name only while command objects like these exist, which
  // is why "echo" and "alias" are set up here as well.
  ConsoleCommand record{"t_rec", Record};
  ConsoleCommand fail{"t_failing", Fail};
  ConsoleCommand echo{"echo", CommandManager::EchoCommand};
  ConsoleCommand alias{"alias", CommandManager::AliasCommand};
};

TEST_F(ExecuteTest, RunsStatementsInOrderAndStopsAtTheFirstFailure) {
  EXPECT_TRUE(manager->Execute("t_rec one$ T_REC  two  $ t_rec"));
  // Exactly one separator after the command's name is removed: "T_REC  two  " passes on " two  ".
  // A command without arguments gets empty text.
  EXPECT_EQ(gCalls, (Texts{"one", " two  ", ""}));
  gCalls.clear();
  EXPECT_FALSE(manager->Execute("t_rec a$ t_failing$ t_rec b"));
  EXPECT_EQ(gCalls, Texts{"a"});
  EXPECT_FALSE(manager->Execute("t_rec a$ nosuch x$ t_rec b"));
  EXPECT_EQ(console.Last(), "?unknown command 'nosuch'");
  // An empty or null line has nothing to run and counts as success.
  EXPECT_TRUE(manager->Execute(""));
  EXPECT_TRUE(manager->Execute(nullptr));
  EXPECT_EQ(CommandManager::GetNestingDepth(), 0);
}

TEST_F(ExecuteTest, OnlyTheFirst8192CharactersAreExecuted) {
  // The command and its space take 6 characters, so 8186 of the 9000 reach the handler. The cut
  // does not make the line fail.
  const std::string line = "t_rec " + std::string(9000, 'x');
  EXPECT_TRUE(manager->Execute(line.c_str()));
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].size(), 8192u - 6);
}

TEST_F(ExecuteTest, AliasesExpandWithTheRestOfTheStatement) {
  manager->DefineAlias("t_go", "echo hi");
  // The alias is found ignoring case, and " there" is put behind its text, so the line that runs
  // is "echo hi there".
  EXPECT_TRUE(manager->Execute("T_GO there"));
  EXPECT_EQ(console.Last(), "hi there");
  // "$$" in a definition gives an alias of several statements.
  EXPECT_TRUE(manager->Execute("alias t_multi t_rec 1$$ t_rec 2"));
  // Splitting the outer line turns "$$" into "$"; a plain "$ " would have ended the alias
  // definition after its first command.
  ASSERT_NE(manager->FindAlias("t_multi"), nullptr);
  EXPECT_STREQ(manager->FindAlias("t_multi")->c_str(), "t_rec 1$ t_rec 2");
  EXPECT_TRUE(manager->Execute("t_multi"));
  EXPECT_EQ(gCalls, (Texts{"1", "2"}));

  manager->DefineAlias("t_fail", "t_failing");
  // A failure inside an alias also stops the line that called it, so the calls recorded so far
  // stay unchanged.
  EXPECT_FALSE(manager->Execute("t_fail$ t_rec after"));
  EXPECT_EQ(gCalls, (Texts{"1", "2"}));
  EXPECT_EQ(CommandManager::GetNestingDepth(), 0);
}

TEST_F(ExecuteTest, SelfReferenceStopsAt128NestedLines) {
  // Each run of the alias records one call and then starts the next level. The outermost line
  // records nothing, so with a limit of 128 the lines at depths 2 to 128 record 127 calls before
  // the next one is refused.
  manager->DefineAlias("t_loop", "t_rec x$ t_loop");
  EXPECT_FALSE(manager->Execute("t_loop"));
  EXPECT_EQ(console.Last(), "?Recursive command sequence");
  EXPECT_EQ(gCalls.size(), static_cast<size_t>(CommandManager::kMaxNestingDepth - 1));
  EXPECT_EQ(CommandManager::GetNestingDepth(), 0);
  // The manager is still usable.
  EXPECT_TRUE(manager->Execute("echo still here"));
  EXPECT_EQ(console.Last(), "still here");
}

TEST_F(ExecuteTest, DefiningAndRemovingAliases) {
  // An alias may not take the name of a registered command; the attempt prints a message and
  // stores nothing.
  manager->DefineAlias("t_rec", "echo no");
  EXPECT_EQ(console.Last(), "?Invalid alias identifier 't_rec'");
  EXPECT_EQ(manager->FindAlias("t_rec"), nullptr);

  manager->DefineAlias("t_twice", "echo 1");
  // Names are matched ignoring case, so this replaces both the text and the spelling of the
  // existing alias.
  manager->DefineAlias("T_TWICE", "echo 2");
  EXPECT_EQ(console.Last(), "Note: alias 'T_TWICE' has been redefined");
  EXPECT_TRUE(manager->Execute("t_twice"));
  EXPECT_EQ(console.Last(), "2");

  // One separator after the alias name is dropped and the remaining text is stored as typed, with
  // its leading and inner spaces.
  EXPECT_TRUE(manager->Execute("alias  t_go   echo  spaced"));
  EXPECT_STREQ(manager->FindAlias("t_go")->c_str(), "  echo  spaced");
  // A name without text removes the alias; repeating that fails because the alias is gone.
  EXPECT_TRUE(manager->Execute("alias t_go"));
  EXPECT_EQ(manager->FindAlias("t_go"), nullptr);
  EXPECT_FALSE(manager->Execute("alias t_go"));
  EXPECT_EQ(console.Last(), "?alias: unknown alias 't_go'");

  console.printed.clear();
  console.refreshes = 0;
  EXPECT_TRUE(manager->Execute("alias"));
  EXPECT_TRUE(console.Printed("T_TWICE: echo 2"));  // the name as last defined
  // The whole listing causes a single refresh, not one for each line.
  EXPECT_EQ(console.refreshes, 1);
}

TEST_F(ExecuteTest, LastRegistrationOfACommandNameWins) {
  {
    // Takes over the name from the fixture's command. That object lives on unregistered, so its
    // own destruction later must cope with finding no entry.
    ConsoleCommand second("T_Rec", RecordOther);
    EXPECT_EQ(manager->Find("t_rec"), &second);
    EXPECT_TRUE(manager->Execute("t_rec x"));
    EXPECT_EQ(gCalls, Texts{"other:x"});
  }
  // Destroying a command takes it out; the one it replaced stays replaced.
  EXPECT_EQ(manager->Find("t_rec"), nullptr);
}

TEST_F(ExecuteTest, EmptySlotsFailUntilFilled) {
  // A command without a handler keeps its name known: running it fails with its own message, not
  // as an unknown command, until SetHandler supplies one.
  ConsoleCommand slot("t_slot", nullptr);
  EXPECT_FALSE(manager->Execute("t_slot x"));
  EXPECT_EQ(console.Last(), "?t_slot: command not available");
  EXPECT_TRUE(manager->SetHandler("T_SLOT", Record));
  EXPECT_TRUE(manager->Execute("t_slot x"));
  EXPECT_EQ(gCalls, Texts{"x"});
  // SetHandler only fills existing commands; it does not create one.
  EXPECT_FALSE(manager->SetHandler("t_no_such_command", Record));
}

TEST_F(ExecuteTest, DisabledCommandsAreSkipped) {
  record.SetEnabled(false);
  EXPECT_FALSE(manager->Execute("t_rec x"));
  EXPECT_EQ(console.Last(), "?unknown command 't_rec'");
  console.printed.clear();
  manager->ListCommands();
  EXPECT_FALSE(console.Printed("t_rec\n"));
  EXPECT_TRUE(console.Printed("t_failing\n"));
  record.SetEnabled(true);
}

TEST_F(ExecuteTest, BuiltInCommands) {
  ConsoleCommand set("set", CommandManager::SetCommand);
  ConsoleCommand clear("clear", CommandManager::ClearCommand);
  ConsoleCommand cmdlist("cmdlist", CommandManager::CmdListCommand);
  ConfigVar debug("s_debug", false, CVF_SAVED);

  EXPECT_TRUE(manager->Execute("echo $s_debug"));
  EXPECT_EQ(console.Last(), "0");
  // Text from the line must not be treated as a format string, or the percent sign would be lost
  // or misread.
  EXPECT_TRUE(manager->Execute("echo 100% done"));
  EXPECT_EQ(console.Last(), "100% done");
  EXPECT_TRUE(manager->Execute("set s_debug on$ echo $s_debug"));
  EXPECT_EQ(console.Last(), "0");  // the whole line is expanded before it runs
  EXPECT_TRUE(debug.GetBool());
  // The space before "$ " stays part of the value: "on " is not on.
  EXPECT_TRUE(manager->Execute("set s_debug on $ echo x"));
  EXPECT_FALSE(debug.GetBool());
  // Setting an unknown variable prints a message but returns true, so it does not stop the line.
  EXPECT_TRUE(manager->Execute("set t_none 1"));
  EXPECT_EQ(console.Last(), "Couldn't find var 't_none'");

  console.printed.clear();
  EXPECT_TRUE(manager->Execute("cmdlist"));
  EXPECT_TRUE(console.Printed("alias\n"));
  // The strict comparison checks the order and also rules out a name listed twice.
  for (size_t i = 1; i < console.printed.size(); ++i)
    EXPECT_LT(BLString(console.printed[i - 1].c_str()), BLString(console.printed[i].c_str()));

  EXPECT_TRUE(manager->Execute("clear"));
  EXPECT_TRUE(console.GetLines()[499].IsEmpty());
}

}  // namespace
