#pragma once
// A console that records the lines printed to it, installed as the current
// console for its lifetime.
#include <string>
#include <vector>

#include "baselib/console/nullconsole.h"

class RecordingConsole : public NullConsole {
 public:
  RecordingConsole() : mPrevious(Console::GetCurrent()) { Console::SetCurrent(this); }
  ~RecordingConsole() override { Console::SetCurrent(mPrevious); }
  RecordingConsole(const RecordingConsole&) = delete;
  RecordingConsole& operator=(const RecordingConsole&) = delete;

  void AddLine(const BLString& line) override {
    Console::AddLine(line);
    printed.emplace_back(line.c_str());
  }
  void Refresh() override { ++refreshes; }

  // The last line printed, or "" when none.
  std::string Last() const { return printed.empty() ? std::string() : printed.back(); }
  // True when some printed line equals the text.
  bool Printed(const std::string& text) const {
    for (const auto& line : printed)
      if (line == text) return true;
    return false;
  }
  // True when some printed line contains the text.
  bool Mentions(const std::string& text) const {
    for (const auto& line : printed)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Every line printed, each ended by "\n", for failure messages.
  std::string All() const {
    std::string text;
    for (const auto& line : printed) text += line + "\n";
    return text;
  }

  std::vector<std::string> printed;
  int refreshes = 0;

 private:
  Console* mPrevious;
};
