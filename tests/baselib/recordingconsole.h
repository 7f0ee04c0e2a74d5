#pragma once
// Test helpers: a console that records what is printed to it, and a
// temporary folder removed with its contents.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "baselib/console.h"

// Installed as the current console for its lifetime.
class RecordingConsole : public Console {
 public:
  RecordingConsole() : mPrevious(Console::GetCurrent()) { Console::SetCurrent(this); }
  ~RecordingConsole() override { Console::SetCurrent(mPrevious); }

  void AddLine(const BLString& line) override {
    Console::AddLine(line);
    printed.emplace_back(line.c_str());
  }
  void Refresh() override { ++refreshes; }
  void SetInputText(const BLString&) override {}
  BLString GetInputText() override { return BLString(); }
  void ScrollUp(int) override {}
  void ScrollDown(int) override {}
  void EnableInput(bool) override {}
  void BringToFront() override {}

  // The last line printed, or "" when none.
  std::string Last() const { return printed.empty() ? std::string() : printed.back(); }
  // True when some printed line equals the text.
  bool Printed(const std::string& text) const {
    for (const auto& line : printed)
      if (line == text) return true;
    return false;
  }

  std::vector<std::string> printed;
  int refreshes = 0;

 private:
  Console* mPrevious;
};

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/kv4-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
  }
  // The folder, ending with "/".
  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + name; }

 private:
  std::string mPath;
};
