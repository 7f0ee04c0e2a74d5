/*
 * Drives a TerminalConsole from end to end: bytes go into a pipe in place of a keyboard, Poll
 * turns them into command lines, and the text written to a temporary file is compared byte for
 * byte. The fixture owns both channels and the echo command, so a typed line leaves two traces,
 * its own echo and the output of the command. Commands print to the current console, so a test
 * that runs them has one installed first. The last test puts a second console in front and follows
 * a line through both.
 */
#include "baselib/console/terminalconsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "baselib/commands/commandmanager.h"
#include "baselib/commands/consolecommand.h"
#include "tests/support/recordingconsole.h"

namespace {

// Makes a console the current one for a scope, so commands print to it.
struct Installed {
  explicit Installed(Console* console) { Console::SetCurrent(console); }
  // Resets to no console, not to the previous one, so two of these cannot be nested. The tests
  // declare it after the console, so it goes first and the current pointer never outlives its
  // console.
  ~Installed() { Console::SetCurrent(nullptr); }
};

// A terminal console writing to a temporary file, reading from a pipe.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(mPipe), 0);
    mOutput = std::tmpfile();
    ASSERT_NE(mOutput, nullptr);
  }
  void TearDown() override {
    if (mPipe[0] >= 0) close(mPipe[0]);
    // CloseInput leaves -1 here, which keeps the write end from being closed twice.
    if (mPipe[1] >= 0) close(mPipe[1]);
    std::fclose(mOutput);
  }
  // Nothing reads while this writes, so the text has to fit into the pipe's buffer; a longer one
  // would block the test.
  void Type(const std::string& text) { ASSERT_EQ(write(mPipe[1], text.data(), text.size()), (ssize_t)text.size()); }
  void CloseInput() {
    // With the only write end closed the reader sees end of file, not just an empty pipe.
    close(mPipe[1]);
    mPipe[1] = -1;
  }
  // Everything written so far.
  std::string Output() {
    std::fflush(mOutput);
    std::rewind(mOutput);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, mOutput)) > 0) text.append(buffer, n);
    // The console goes on writing to this same stream, so it is left at its end and the next
    // output is appended.
    std::fseek(mOutput, 0, SEEK_END);
    return text;
  }

  int mPipe[2] = {-1, -1};
  std::FILE* mOutput = nullptr;
  ConsoleCommand mEcho{"echo", CommandManager::EchoCommand};
};

TEST_F(TerminalConsoleTest, MarkersChooseTheColourAndAreNotShown) {
  // The console adds one line feed itself and first drops the line ends the text already has, here
  // \r\n\n. The reset sequence comes before that line feed, and a line without a marker gets no
  // sequence at all.
  struct Case {
    const char* line;
    const char* plain;
    const char* coloured;
  } cases[] = {
      {"?error", "error\n", "\x1b[31merror\x1b[0m\n"},
      {"!warning", "warning\n", "\x1b[33mwarning\x1b[0m\n"},
      {"&notice", "notice\n", "\x1b[32mnotice\x1b[0m\n"},
      {">echo", "echo\n", "\x1b[38;5;29mecho\x1b[0m\n"},
      {"|candidate", "candidate\n", "\x1b[36mcandidate\x1b[0m\n"},
      {"plain text", "plain text\n", "plain text\n"},
      {"trailing\r\n\n", "trailing\n", "trailing\n"},
  };
  for (bool colours : {false, true}) {
    for (const auto& c : cases) {
      std::FILE* out = std::tmpfile();
      {
        TerminalConsole console(mPipe[0], out, colours);
        console.Print("%s", c.line);
        // The ring keeps the whole text, marker included.
        EXPECT_STREQ(console.GetLines()[499].c_str(), c.line);
      }
      std::rewind(out);
      char buffer[256] = {};
      // One byte less than the zeroed buffer holds, so the text stays terminated.
      std::fread(buffer, 1, sizeof buffer - 1, out);
      std::fclose(out);
      EXPECT_STREQ(buffer, colours ? c.coloured : c.plain) << c.line;
    }
  }
}

TEST_F(TerminalConsoleTest, ControlCharactersCannotReachTheTerminal) {
  TerminalConsole console(mPipe[0], mOutput, true);
  Installed installed(&console);
  // ESC [2J would clear the screen. With ESC turned into a question mark the rest is harmless
  // text; tab and the inner line feed pass unchanged.
  console.Print("a\x1b[2Jb\tc\nd\x07");
  EXPECT_EQ(Output(), "a?[2Jb\tc\nd?\n");
}

TEST_F(TerminalConsoleTest, EightBitControlsAreShownAsQuestionMarks) {
  // U+009B can act like ESC [, so replacing ESC alone is not enough. A control in two bytes gives
  // one mark, not two. The byte 0x82 lies in the range but stays as part of a whole three-byte
  // character. The literals are split because a hex escape takes in every hex digit after it, here
  // the 2.
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"a\xc2\x9b" "2Jb", "a?2Jb"},           // U+009B as UTF-8
      {"a\x9b" "2Jb", "a?2Jb"},                // a raw 0x9B byte
      {"\xc2\x80\xc2\x9f\x80\x9f", "????"},  // both ends of the range
      {"\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\x92", "\xc2\xa0\xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\x92"},  // other characters stay
      {"\xe2\x82" "x\xa0", "\xe2?x\xa0"},  // of a broken sequence only bytes in the range go
  };
  for (const auto& c : cases) {
    std::FILE* out = std::tmpfile();
    {
      TerminalConsole console(mPipe[0], out, false);
      console.Print("%s", c.line);
    }
    std::rewind(out);
    char buffer[256] = {};
    std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer), std::string(c.shown) + "\n") << c.line;
  }
}

TEST_F(TerminalConsoleTest, PollExecutesWholeLinesAndWaitsForTheRest) {
  TerminalConsole console(mPipe[0], mOutput, false);
  Installed installed(&console);
  // The write end is open and the pipe empty, so a plain blocking read would hang here.
  console.Poll();  // nothing waiting: returns at once
  EXPECT_EQ(Output(), "");
  Type("echo one\necho two\r\necho thr");
  console.Poll();
  EXPECT_EQ(Output(), "echo one\none\necho two\ntwo\n");
  EXPECT_TRUE(console.IsInputOpen());
  ASSERT_EQ(console.GetHistoryCount(), 2);
  EXPECT_STREQ(console.GetHistory()[1].c_str(), "echo two");

  // Completes the kept "echo thr" to "echo three"; the second line feed ends an empty line.
  Type("ee\n\n");
  console.Poll();
  EXPECT_EQ(Output(), "echo one\none\necho two\ntwo\necho three\nthree\n");
  EXPECT_EQ(console.GetHistoryCount(), 3);  // the empty line did nothing
}

TEST_F(TerminalConsoleTest, EndOfInputRunsTheLastLineAndStopsReading) {
  TerminalConsole console(mPipe[0], mOutput, false);
  Installed installed(&console);
  Type("echo last");
  // End of file takes the place of the missing line feed, so the pending text still runs.
  CloseInput();
  console.Poll();
  EXPECT_FALSE(console.IsInputOpen());
  EXPECT_EQ(Output(), "echo last\nlast\n");
  // The last line must not run a second time.
  console.Poll();
  EXPECT_EQ(Output(), "echo last\nlast\n");
}

TEST_F(TerminalConsoleTest, OverlongLinesAreCutWithAWarning) {
  TerminalConsole console(mPipe[0], mOutput, false);
  Installed installed(&console);
  const std::string text(300, 'x');
  Type("echo " + text + "\n");
  console.Poll();
  // The limit covers the whole line, so the five bytes of "echo " come off it: of the 300 x, 250
  // remain.
  const std::string kept(TerminalConsole::kMaxInputLength - 5, 'x');
  EXPECT_EQ(Output(), "Input line cut to 255 characters\necho " + kept + "\n" + kept + "\n");
}

TEST_F(TerminalConsoleTest, CutNeverSplitsACharacter) {
  TerminalConsole console(mPipe[0], mOutput, false);
  Installed installed(&console);
  // "echo a" and two-byte characters: byte 255 is the second byte of one.
  std::string letters;
  for (int i = 0; i < 126; ++i) letters += "\xC3\xA4";
  Type("echo a" + letters + "\n");
  console.Poll();
  // "echo a" and 124 characters make 6 + 248 = 254 bytes. The next character would need byte 256,
  // so the cut falls back to 254.
  const std::string kept = "a" + letters.substr(0, 124 * 2);
  EXPECT_EQ(Output(), "Input line cut to 255 characters\necho " + kept + "\n" + kept + "\n");
}

TEST_F(TerminalConsoleTest, DisabledInputKeepsItsLinesForLater) {
  TerminalConsole console(mPipe[0], mOutput, false);
  Installed installed(&console);
  console.EnableInput(false);
  Type("echo later\n");
  console.Poll();
  EXPECT_EQ(Output(), "");
  console.EnableInput(true);
  console.Poll();
  EXPECT_EQ(Output(), "echo later\nlater\n");
}

// A console that passes every line on to the terminal, as the tool layer's console window does.
class PassingConsole : public RecordingConsole {
 public:
  explicit PassingConsole(Console* next) : mNext(next) {}
  void AddLine(const BLString& line) override {
    RecordingConsole::AddLine(line);
    // TakeLine and not Print, because the line is finished text and Print would read a % in it as
    // a format.
    mNext->TakeLine(line);
  }

 private:
  // Not owned; it has to outlive this console.
  Console* mNext;
};

TEST_F(TerminalConsoleTest, TypedLinesEchoOnTheProgramsConsoleWhichPassesThemOn) {
  TerminalConsole terminal(mPipe[0], mOutput, false);
  PassingConsole front(&terminal);  // installed as the current console
  Type("echo through\n");
  terminal.Poll();
  // The echo goes to the current console with its marker, and AddLine hands it to the terminal,
  // which shows it without. If the terminal also wrote the line itself, it would appear twice.
  EXPECT_EQ(front.printed, (std::vector<std::string>{">echo through", "through"}));
  EXPECT_EQ(Output(), "echo through\nthrough\n") << "each line once";
  EXPECT_STREQ(terminal.GetHistory()[0].c_str(), "echo through");
  // Taking a line refreshes the terminal unless its hold is set.
  terminal.SetHold(true);
  terminal.TakeLine(BLString("held"));
  EXPECT_STREQ(terminal.GetLines()[Console::kLineCount - 1].c_str(), "held");
  terminal.SetHold(false);
}

}  // namespace
