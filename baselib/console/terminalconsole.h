#pragma once
// The console on a terminal: it writes every line to standard output, in the
// colour of its marker ("?" dark red, "!" olive, "&" green, ">" dark
// green-blue, "|" teal; the marker itself is not shown; colours only when the
// output is a terminal; control characters other than tab and line feed, the
// 8-bit ones too, are shown as "?"), and reads command lines from standard input.
//
// Poll never blocks: it reads the whole lines that are waiting and executes
// each as a typed command (history, the echo ">" and CommandManager::Execute).
// The end of the input stops the reading; it does not end the program.
#include <cstdio>
#include <deque>
#include <string>

#include "baselib/console/console.h"

class TerminalConsole : public Console {
 public:
  // The longest command line; a longer line is cut with a warning.
  static constexpr int kMaxInputLength = 255;

  // Standard input and output; colours when the output is a terminal.
  TerminalConsole();
  // For tests: the input file descriptor, the output and whether to colour.
  TerminalConsole(int inputFd, std::FILE* output, bool colours);
  ~TerminalConsole() override;

  void AddLine(const BLString& line) override;
  void Refresh() override;
  void SetInputText(const BLString& text) override;
  BLString GetInputText() override { return mInputText; }
  void ScrollUp(int lines) override;
  void ScrollDown(int lines) override;
  void EnableInput(bool enabled) override { SetInputEnabledFlag(enabled); }
  void BringToFront() override {}

  // Reads and executes the complete lines waiting on the input.
  void Poll();
  // Executes one typed line as Enter in an input line does; an empty line does nothing.
  void Submit(const BLString& line);
  // False once the input has ended.
  bool IsInputOpen() const { return mInputOpen; }
  // How many lines Submit has executed.
  unsigned long GetSubmittedCount() const { return mSubmitted; }

  // The escape sequence that starts the colour of a marker; null for a line
  // without a marker.
  static const char* ColourOf(char marker);

 private:
  struct InputLine {
    std::string text;
    bool cut;  // the line was longer than kMaxInputLength
  };
  void Feed(const char* data, int size);
  void EndLine();
  void WriteLine(const char* text);

  int mInputFd;
  std::FILE* mOutput;
  bool mColours;
  bool mInputOpen = true;
  std::deque<InputLine> mWaiting;  // whole lines read, not yet executed
  std::string mPartial;            // the start of the next line
  bool mPartialCut = false;
  BLString mInputText;
  unsigned long mSubmitted = 0;
};
