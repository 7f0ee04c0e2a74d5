// The script API headless, as a new user tries it: the program on a scratch
// game folder (the bundled data linked, a script of the user's own beside
// it) answers "eval" with the constants scripts see, and a script with a
// misspelt member is reported with its file and line while the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/main/kv4fixture.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"

namespace {

class Kv4Script : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("save"));
    // The Scripts folder is a scratch one, with the bundled scripts linked and the user's script.
    ASSERT_TRUE(LinkBundledBase(dir.File("base"), {"Scripts/Tests"}));
    fs::copy_file(SourcePath("tests/main/fixtures/misspelt.script"), dir.File("base/Scripts/Tests/misspelt.script"));
  }
};

// The first line of the output that holds the text, without its line end.
std::string LineWith(const std::string& out, const std::string& text) {
  const size_t at = out.find(text);
  if (at == std::string::npos) return "";
  const size_t begin = out.rfind('\n', at);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  const size_t end = out.find('\n', at);
  return out.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

TEST_F(Kv4Script, EvalAnswersTheConstantsAndAMisspeltMemberIsReportedWithItsLine) {
  int code = -1;
  const std::string out = Run(
      "startgame tiny\n"
      "eval ACTOR_OBJECT|ACTOR_PERSON|ACTOR_VEHICLE|ACTOR_HOUSE|ACTOR_OPEN_HOUSE\n"
      "eval OF_BLOCKED\n"
      "eval Math::RANDMAX\n"
      "eval ACTOR_UNKNOWN==ACTOR_FLOOR\n"
      "run base:/Scripts/Tests/misspelt.script\n"
      "eval Math::RANDMAX - 32766\n"
      "quit\n",
      &code, "");
  EXPECT_EQ(code, 0) << out;
  struct Case {
    const char* expression;
    const char* value;
  };
  const Case cases[] = {
      {"ACTOR_OBJECT|ACTOR_PERSON|ACTOR_VEHICLE|ACTOR_HOUSE|ACTOR_OPEN_HOUSE", "8222.000000"},
      {"OF_BLOCKED", "-2147483648.000000"},
      {"Math::RANDMAX", "32767.000000"},
      {"ACTOR_UNKNOWN==ACTOR_FLOOR", "1.000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineWith(out, std::string("eval: ") + c.expression + "=="),
              std::string("eval: ") + c.expression + "==" + c.value)
        << out;
  // The misspelt member, with the file and the line of the call.
  const std::string error = LineWith(out, "base:/Scripts/Tests/misspelt.script:7: error:");
  EXPECT_NE(error.find("SetPositon"), std::string::npos) << out;
  EXPECT_NE(out.find("RUN failed for script base:/Scripts/Tests/misspelt.script"), std::string::npos) << out;
  EXPECT_NE(Log().find("misspelt.script:7: error: no member named 'SetPositon'"), std::string::npos) << Log();
  // The game went on: the interpreter still answers after the refused script.
  EXPECT_EQ(LineWith(out, "eval: Math::RANDMAX - 32766=="), "eval: Math::RANDMAX - 32766==1.000000") << out;
}

}  // namespace
