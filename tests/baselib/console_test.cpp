/*
 * Drives the console through a RecordingConsole, which stores printed texts and counts refreshes,
 * and checks line storage, command history, text limits and the log file. Constructing a
 * RecordingConsole makes it the current console, so ConPrintf and LogPrintf reach the local object
 * without being handed it; destroying it brings back the static null console. Settings such as
 * s_debug take effect through ConfigVar objects that live inside the test. The log tests share a
 * fixture that points the writer at a temporary folder and read the file back from disk.
 */
#include "baselib/console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "baselib/console/configvar.h"
#include "baselib/console/logfilewriter.h"
#include "baselib/console/nullconsole.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

TEST(ConsoleLines, StartEmptyAndKeepTheNewest500) {
  RecordingConsole console;
  for (int i = 0; i < Console::kLineCount; ++i) EXPECT_TRUE(console.GetLines()[i].IsEmpty());
  EXPECT_EQ(console.GetHistoryCount(), 0);
  EXPECT_EQ(console.GetHistoryCursor(), -1);
  EXPECT_EQ(console.GetScrollPos(), 0);

  // The inclusive bound gives 501 prints for 500 slots, so line n ends up at index n - 1.
  for (int i = 0; i <= 500; ++i) console.Print("line %d", i);
  // The 501st line pushed line 0 out; 499 is always the newest.
  EXPECT_STREQ(console.GetLines()[0].c_str(), "line 1");
  EXPECT_STREQ(console.GetLines()[498].c_str(), "line 499");
  EXPECT_STREQ(console.GetLines()[499].c_str(), "line 500");
}

TEST(ConsoleHistory, EqualEntryMovesToTheEndKeepingItsLetters) {
  RecordingConsole console;
  console.AddHistory("set a");
  console.AddHistory("echo b");
  // Matching ignores case, so "SET A" finds "set a" at index 0 and moves it behind "echo b". The
  // stored spelling wins over the new one.
  console.AddHistory("SET A");
  ASSERT_EQ(console.GetHistoryCount(), 2);
  EXPECT_STREQ(console.GetHistory()[0].c_str(), "echo b");
  EXPECT_STREQ(console.GetHistory()[1].c_str(), "set a");
  // Equal to the last entry: nothing changes.
  console.AddHistory("Set a");
  ASSERT_EQ(console.GetHistoryCount(), 2);
  EXPECT_STREQ(console.GetHistory()[1].c_str(), "set a");
}

TEST(ConsoleHistory, KeepsTheLast50) {
  RecordingConsole console;
  // Fifty-one different commands overflow the history by one: cmd 0 falls off the front and cmd n
  // sits at index n - 1.
  for (int i = 0; i < 51; ++i) console.AddHistory(BLString::Printf("cmd %d", i));
  ASSERT_EQ(console.GetHistoryCount(), Console::kHistorySize);
  EXPECT_STREQ(console.GetHistory()[0].c_str(), "cmd 1");
  EXPECT_STREQ(console.GetHistory()[49].c_str(), "cmd 50");
  // The oldest entry moved to the end when typed again; the count stays.
  console.AddHistory("cmd 1");
  EXPECT_EQ(console.GetHistoryCount(), Console::kHistorySize);
  EXPECT_STREQ(console.GetHistory()[0].c_str(), "cmd 2");
  EXPECT_STREQ(console.GetHistory()[49].c_str(), "cmd 1");
}

TEST(ConsolePrint, ConsoleKeeps2048CharactersAndTheFrontEnds1023) {
  RecordingConsole console;
  const std::string text(3000, 'x');
  // 3000 characters exceed both limits, so the console's own cut and the shorter one of the front
  // ends each become visible.
  console.Print("%s", text.c_str());
  EXPECT_EQ(console.Last().size(), 2048u);
  ConPrintf("%s", text.c_str());
  EXPECT_EQ(console.Last().size(), 1023u);
  LogPrintf("%s", text.c_str());
  EXPECT_EQ(console.Last().size(), 1023u);
}

TEST(ConsolePrint, PrintLogDropsOneTrailingLineFeedPrintKeepsIt) {
  RecordingConsole console;
  console.PrintLog("abc\n");
  EXPECT_EQ(console.Last(), "abc");
  console.PrintLog("abc\n\n");
  EXPECT_EQ(console.Last(), "abc\n");
  console.Print("abc\n");
  EXPECT_EQ(console.Last(), "abc\n");
}

TEST(ConsolePrint, FrontEndsPassTheirTextLiterally) {
  RecordingConsole console;
  // The percent signs sit in the argument and must arrive unexpanded. If a front end passed its
  // finished text on as a format, %d and %s would be read as conversions with no arguments behind
  // them.
  ConPrintf("%s", "100%d %s");
  EXPECT_EQ(console.Last(), "100%d %s");
  LogPrintf("%i%%", 5);
  EXPECT_EQ(console.Last(), "5%");
}

TEST(ConsolePrint, DebugOperationsPrintOnlyWhileSDebugIsSet) {
  RecordingConsole console;
  // The variable is not handed to the console; declaring it under this name is enough for the
  // debug functions to follow it.
  ConfigVar debug("s_debug", false, CVF_SAVED);
  console.DebugPrint("one");
  console.DebugPrintLog("two");
  DebugLogPrintf("three");
  EXPECT_TRUE(console.printed.empty());
  EXPECT_EQ(console.refreshes, 0);

  debug.SetBool(true);
  console.DebugPrint("one");
  DebugLogPrintf("three");
  DebugLogOnlyPrintf("log only");
  // Three calls leave two entries, because DebugLogOnlyPrintf bypasses the console even while the
  // switch is on.
  ASSERT_EQ(console.printed.size(), 2u);
  EXPECT_EQ(console.printed[0], "one");
  EXPECT_EQ(console.printed[1], "three");
}

TEST(ConsolePrint, HoldDefersTheRefreshToItsRelease) {
  RecordingConsole console;
  console.Print("a");
  EXPECT_EQ(console.refreshes, 1);
  console.SetHold(true);
  console.Print("b");
  console.Print("c");
  EXPECT_EQ(console.refreshes, 1);
  console.SetHold(false);
  // Two prints were held back, yet the release adds a single refresh: 1 becomes 2, not 3.
  EXPECT_EQ(console.refreshes, 2);
  console.LogOnly("not shown");
  EXPECT_EQ(console.refreshes, 2);
  EXPECT_EQ(console.Last(), "c");
}

TEST(ConsoleCurrent, StaticNullConsoleWhenNoneIsInstalled) {
  // Removes whatever console is installed, so that GetCurrent has to fall back. Callers get a
  // usable object instead of null.
  Console::SetCurrent(nullptr);
  Console* current = Console::GetCurrent();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(dynamic_cast<NullConsole*>(current), nullptr);
  {
    RecordingConsole console;
    EXPECT_EQ(Console::GetCurrent(), &console);
  }
  // The same pointer as before the block shows that the fallback is one lasting object and that
  // the recording console uninstalled itself.
  EXPECT_EQ(Console::GetCurrent(), current);
}

// The line callback is a plain function without user data, so the line it receives has to go into
// a global.
std::string gCallbackLine;
void RememberLine(const BLString& line) { gCallbackLine = line.c_str(); }

TEST(NullConsoleTest, KeepsNoLinesButCallsTheLineCallback) {
  NullConsole console;
  console.SetLineCallback(RememberLine);
  console.Print("hello %d", 1);
  EXPECT_EQ(gCallbackLine, "hello 1");
  EXPECT_TRUE(console.GetLines()[499].IsEmpty());
}

TEST(ConsoleCopy, CopiesLinesHistoryAndCallbackButNotTheScrollPosition) {
  RecordingConsole from;
  from.Print("first");
  from.Print("second");
  from.AddHistory("echo x");
  // Cursor 0 and scroll position 7 differ from the starting values -1 and 0, so the checks can
  // tell a copied field from an untouched one.
  from.SetHistoryCursor(0);
  from.SetScrollPos(7);
  from.SetLineCallback(RememberLine);

  RecordingConsole to;
  to.CopyFrom(from);
  EXPECT_STREQ(to.GetLines()[498].c_str(), "first");
  EXPECT_STREQ(to.GetLines()[499].c_str(), "second");
  ASSERT_EQ(to.GetHistoryCount(), 1);
  EXPECT_STREQ(to.GetHistory()[0].c_str(), "echo x");
  EXPECT_EQ(to.GetHistoryCursor(), 0);
  EXPECT_EQ(to.GetScrollPos(), 0);
  EXPECT_EQ(to.GetLineCallback(), &RememberLine);
  EXPECT_EQ(to.refreshes, 1);
}

TEST(ConsoleClear, EmptiesTheLinesAndKeepsTheHistory) {
  RecordingConsole console;
  console.Print("a");
  console.AddHistory("echo a");
  console.Clear();
  EXPECT_TRUE(console.GetLines()[499].IsEmpty());
  EXPECT_EQ(console.GetHistoryCount(), 1);
}

// Members are destroyed in reverse order, so the temporary folder outlives the console and the
// variables that name it.
class LogFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  ConfigVar execdir{"fs_execdir", u"", CVF_READONLY};
  ConfigVar logfile{"fs_logfile", u"", CVF_SAVED, LogFileWriter::OnLogFileChange};
  RecordingConsole console;

  void SetUp() override {
    // The folder is set before the name, because setting fs_logfile runs OnLogFileChange.
    execdir.SetString(dir.Path().c_str());
    logfile.SetString("test.log");
  }
  // Reads the file afresh on each call, so the checks hold only if a line has reached the disk by
  // the time its print returns.
  std::string Log() const { return ReadFile(dir.File("test.log")); }
};

TEST_F(LogFileTest, LogPrintsAppendOneLinePerPrint) {
  console.PrintLog("first %d", 1);
  console.LogOnly("second");
  console.Print("console only");
  LogPrintf("third\n");
  // The writer adds the line end itself. The line feed in "third\n" is dropped first, or an empty
  // line would follow.
  EXPECT_EQ(Log(), "first 1\nsecond\nthird\n");
  EXPECT_EQ(console.Last(), "third");
}

TEST_F(LogFileTest, LogLinesAreCutTo1023Characters) {
  const std::string text(3000, 'y');
  console.PrintLog("%s", text.c_str());
  EXPECT_EQ(console.Last().size(), 2048u);
  // The line feed comes on top of the 1023 characters, so the longest line takes 1024 bytes.
  EXPECT_EQ(Log(), std::string(1023, 'y') + "\n");
}

TEST_F(LogFileTest, EmptyNameSwitchesTheLogOff) {
  logfile.SetString("");
  console.PrintLog("nothing");
  EXPECT_TRUE(LogFileWriter::GetPath().IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("test.log")));
}

TEST_F(LogFileTest, NamesOutsideTheProgramFolderAreRefused) {
  // A name is refused if it starts with a slash of either kind or if one of its parts is exactly
  // "..". Dots inside a longer part are fine, as in "a..b.txt", while "logs\..\x" is refused
  // although it would stay inside the folder.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"log.txt", true},       {"logs/run.txt", true}, {"a..b.txt", true},  {"/etc/x", false},
               {"\\x", false},          {"../x", false},        {"a/../../x", false}, {"logs\\..\\x", false},
               {"..", false}};
  for (const auto& c : cases) EXPECT_EQ(LogFileWriter::IsValidFileName(c.name), c.valid) << c.name;

  // A refused name leaves the former value in place and reports on the current console.
  EXPECT_FALSE(logfile.SetString("../escaped.log"));
  EXPECT_STREQ(logfile.GetString(), "test.log");
  EXPECT_EQ(console.Last(), "?fs_logfile: '../escaped.log' is not a file name inside the program's folder");
}

TEST_F(LogFileTest, ALogPastItsBoundBecomesItsOneOldCopy) {
  ConfigVar limit{"fs_logfilemax", 1, CVF_SAVED};  // kilobytes
  const std::string text(98, 'z');
  for (int i = 0; i < 35; ++i) console.PrintLog("%02d%s", i, text.c_str());
  // 101 bytes a line: the eleventh line takes the log past 1024 bytes.
  const std::string log = Log(), old = ReadFile(dir.File("test.log.old"));
  // Eleven lines make 1111 bytes. Of the 35 lines, 0 to 32 leave in three such groups, each
  // replacing the old copy before it, so the log keeps 33 and 34 and the old copy ends with 32.
  EXPECT_LE(log.size(), 1024u);
  EXPECT_GT(old.size(), 1024u);
  EXPECT_LE(old.size(), 1024u + 101u);
  EXPECT_EQ(log.substr(log.size() - 101), "34" + text + "\n");
  // The old copy holds the lines just before the log's first one.
  const int first = std::stoi(log.substr(0, 2));
  EXPECT_EQ(old.substr(old.size() - 101), (first < 11 ? "0" : "") + std::to_string(first - 1) + text + "\n");
  EXPECT_EQ(LogFileWriter::GetOldPath(), BLString((dir.Path() + "test.log.old").c_str()));

  limit.SetInt(0);  // no bound
  for (int i = 0; i < 35; ++i) console.PrintLog("%s", text.c_str());
  // The new lines alone are 35 times 99 bytes, or 3465; the log is larger still because the
  // earlier lines stay in it.
  EXPECT_GT(Log().size(), 35u * 99u);
}

TEST_F(LogFileTest, ALaterWriterKeepsTheLogOfThisRun) {
  console.PrintLog("before");
  // The next print has to create a new writer, which must append to the file and not start it
  // over.
  LogFileWriter::Destroy();
  console.PrintLog("after");
  EXPECT_EQ(Log(), "before\nafter\n");
}

}  // namespace
