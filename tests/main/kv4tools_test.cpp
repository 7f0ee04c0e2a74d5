// The program's tool layer, headless: the layer key set from the console (a control that binds,
// the same control in other letters, a control that does not exist), kept in the configuration,
// and the console lines on standard output while the console window is the program's console.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/main/kv4fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Kv4ToolsTest : public Kv4ProgramTest {};

TEST_F(Kv4ToolsTest, TheLayerKeyChangesOnlyToAnotherControlThatExists) {
  int code = -1;
  const std::string output = Run(
      "set s_guikey Keyboard0.F9\n"
      "echo key $s_guikey\n"
      "set s_guikey keyboard0.f9\n"
      "echo key $s_guikey\n"
      "set s_guikey Keyboard0.NoSuchKey\n"
      "echo key $s_guikey\n"
      "quit\n",
      &code);
  EXPECT_EQ(code, 0) << output;
  const std::vector<std::string> lines = Lines(output);
  std::vector<std::string> keys;
  for (const std::string& line : lines)
    if (line.rfind("key ", 0) == 0) keys.push_back(line);
  EXPECT_EQ(keys, (std::vector<std::string>{"key Keyboard0.F9", "key Keyboard0.F9", "key Keyboard0.F9"})) << output;
  EXPECT_NE(output.find("unknown control \"Keyboard0.NoSuchKey\""), std::string::npos) << output;
  EXPECT_EQ(Saved("s_guikey"), "Keyboard0.F9");
  // The lines printed while the console window was the program's console reached standard output
  // through the terminal console behind it: the echoes of the typed lines, the answers, the
  // input manager's error and the toolkit's end.
  for (const char* line : {"set s_guikey Keyboard0.F9", "echo key $s_guikey", "set s_guikey Keyboard0.NoSuchKey",
                           "Destroy XGUI..."})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " in\n" << output;
  const std::string log = Log();
  EXPECT_NE(log.find("\n?InputManager::HardBind(): unknown control \"Keyboard0.NoSuchKey\""), std::string::npos);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Destroy XGUI...")), 1) << "each line once";
}

}  // namespace
