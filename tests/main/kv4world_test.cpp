// Runs the program headless on a copy of the bundled data, as a user would:
// the start-up builds the scene with its animation table, "loadsaveprototypes"
// rewrites the prototypes in binary and, with z4_loadbinary 0, in XML, and
// "genprototypes" makes a prototype for a model that has none; the rendering helpers answer
// their console commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/main/kv4fixture.h"
#include "tests/support/files.h"

namespace {

class Kv4World : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
    std::filesystem::copy(SourcePath("data/base"), dir.File("base"), std::filesystem::copy_options::recursive);
  }
  // A prototype file of the copy starts as XML text (UTF-16 or 8-bit).
  bool IsText(const std::string& relative) {
    const std::string bytes = ReadFile(dir.File("base/Prototypes/" + relative));
    return !bytes.empty() && (bytes[0] == '<' || static_cast<unsigned char>(bytes[0]) == 0xFF);
  }
};

TEST_F(Kv4World, StartUpLogsTheSceneAndItsAnimationTable) {
  int code = -1;
  Run("quit\n", &code);
  EXPECT_EQ(code, 0);
  const std::string log = Log();
  EXPECT_NE(log.find("Init Scene..."), std::string::npos) << log;
  EXPECT_NE(log.find("Scene: 6 standard animations, 5 materials, 3 mission infos"), std::string::npos) << log;
  EXPECT_NE(log.find("Standard animation 2: run (skeletal, mode 1, speed 1.50)"), std::string::npos) << log;
  EXPECT_NE(log.find("Prototype mod:Prototypes/Vehicles/Civil/car.z4p precached"), std::string::npos) << log;
  EXPECT_NE(log.find("Destroy Scene..."), std::string::npos) << log;
  EXPECT_EQ(log.find("\n?"), std::string::npos) << log;
}

TEST_F(Kv4World, RenderingCommandsAnswerOnTheConsole) {
  int code = -1;
  const std::string output =
      Run("postprocessor list\n"
          "postprocessor activate Nightvision\n"
          "postprocessor list\n"
          "precachebitmap\n"
          "printshadercounters\n"
          "shader_info base:Shaders/kv4.fxlib\n"
          "quit\n",
          &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(output.find("postprocessor list\npostprocessor: available processors\n - MotionBlur\n - Nightvision\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("postprocessor activate Nightvision\npostprocessor: activating processor 'Nightvision'\n"
                        "postprocessor list\npostprocessor: available processors\n - MotionBlur\n + Nightvision\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("precachebitmap\nUsage: precachebitmap [bitmapname]\n"), std::string::npos) << output;
  EXPECT_NE(output.find("printshadercounters\nShader Light_Default : "), std::string::npos) << output;
  EXPECT_NE(output.find("Shader Library: base:Shaders/kv4.fxlib\nNumber of effects: 83\n- Light_Default\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("- PreviewModel\n"), std::string::npos) << output;
  EXPECT_NE(output.find("loaded: yes\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("\n?"), std::string::npos) << output;
}

TEST_F(Kv4World, PrototypesAreRewrittenInBinaryThenInXml) {
  ASSERT_TRUE(IsText("Objects/Misc/box.z4p"));
  ASSERT_FALSE(IsText("Vehicles/Civil/car.z4p"));
  int code = -1;
  Run("loadsaveprototypes\nquit\n", &code);
  EXPECT_EQ(code, 0);
  for (const char* file : {"Objects/Misc/box.z4p", "Vehicles/Civil/car.z4p", "Persons/Civil/civilian.z4p"})
    EXPECT_FALSE(IsText(file)) << file;
  const std::string soot = ReadFile(dir.File("base/Prototypes/Objects/Misc/box.smu"));
  EXPECT_EQ(soot, ReadFile(SourcePath("data/base/Prototypes/Objects/Misc/box.smu")));
  Run("set z4_loadbinary 0\nloadsaveprototypes\nquit\n", &code);
  EXPECT_EQ(code, 0);
  for (const char* file : {"Objects/Misc/box.z4p", "Vehicles/Civil/car.z4p", "Persons/Civil/civilian.z4p"})
    EXPECT_TRUE(IsText(file)) << file;
  std::string car;
  for (char c : ReadFile(dir.File("base/Prototypes/Vehicles/Civil/car.z4p")))
    if (c != 0) car += c;
  EXPECT_NE(car.find("Name=\"Car\""), std::string::npos) << car;
  EXPECT_NE(car.find("<Wheels>"), std::string::npos) << car;
  EXPECT_EQ(Log().find("\n?"), std::string::npos) << Log();
}

TEST_F(Kv4World, GeneratedPrototypeForAnUnusedModel) {
  int code = -1;
  Run("genprototypes\nquit\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(Log().find("Created prototype for model mod:Models/Objects/Misc/park_bench.v3o"), std::string::npos);
  const std::string bench = ReadFile(dir.File("base/Prototypes/Objects/Misc/park_bench.z4p"));
  std::string text;
  for (char c : bench)
    if (c >= 32 && c < 127) text += c;
  EXPECT_NE(text.find("_new_ park bench"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("base/Prototypes/Houses/Residential/house_hbrnd.z4p")));
}

}  // namespace
