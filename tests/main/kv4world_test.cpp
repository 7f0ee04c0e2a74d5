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
    CopyTree(SourcePath("data/base"), dir.File("base"));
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
  // The standard animations are the bundled table's entries.
  const std::string table = ReadFile(SourcePath("data/base/Specs/animationinfo.xml"));
  int animations = 0;
  for (size_t at = table.find("<animation "); at != std::string::npos; at = table.find("<animation ", at + 1)) ++animations;
  // The materials are the bundled material table's entries.
  const std::string materialTable = ReadFile(SourcePath("data/base/Specs/materials.xml"));
  int materials = 0;
  for (size_t at = materialTable.find("<material "); at != std::string::npos; at = materialTable.find("<material ", at + 1))
    ++materials;
  EXPECT_EQ(materials, 8);
  EXPECT_NE(log.find("Scene: " + std::to_string(animations) + " standard animations, " + std::to_string(materials) +
                     " materials, 3 mission infos"),
            std::string::npos)
      << log;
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
  EXPECT_NE(output.find("Shader Library: base:Shaders/kv4.fxlib\nNumber of effects: 99\n- Light_Default\n"),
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

// A map with a wrong magic, a missing map and a save with a damaged string
// are each refused with one line naming the file; nothing is started, and the
// world that was running goes on.
TEST_F(Kv4World, RefusedMapsAndSavesLeaveTheRunningWorld) {
  int code = -1;
  Run("quitgame\nstartgame tiny\nserto keep\nquit\n", &code);
  ASSERT_EQ(code, 0);
  const std::string save = ReadFile(dir.File("base/keep.z4s"));
  std::string texture;
  for (char c : std::string("mod:/maps/tiny.zft")) texture += std::string{c, '\0'};
  const size_t at = save.find(texture);
  ASSERT_NE(at, std::string::npos);
  WriteFile(dir.File("base/damaged.z4s"), save.substr(0, at - 4) + std::string("\xff\xff\xff\x7f") + save.substr(at));
  const std::string tiny = ReadFile(dir.File("base/Maps/tiny.z4m"));
  WriteFile(dir.File("base/Maps/wrong.z4m"), "VI4M" + tiny.substr(4));

  const std::string output =
      Run("quitgame\nstartgame tiny\nquitgame\nstartgame wrong\nsceneinfo\nstartgame missing\nsceneinfo\n"
          "startgame tiny\nserfrom damaged\nsceneinfo\nquit\n",
          &code);
  EXPECT_EQ(code, 0);
  // The small map's counts, as the map generator writes them beside the map.
  const std::string counts = ReadFile(SourcePath("tests/main/fixtures/tiny_sceneinfo.txt"));
  // A game must end before another map starts, and its end empties the world: the refused maps
  // leave that world as it was.
  const std::string ended = "GeneriObjects:0 persons:0 vehicles:0 houses:0 openhouses:0\n";
  // Every game start reads the campaign again and says how many missions it holds.
  EXPECT_NE(output.find("startgame wrong\nCampaign: 3 entries loaded\nPrecaching prototypes\nMap "
                        "\"mod:/maps/wrong.z4m\" (device \"mod\", file " +
                        dir.Path() +
                        "base/Maps/wrong.z4m) is refused: its first four bytes are not \"VI3M\"; the running world "
                        "goes on\nsceneinfo\n" +
                        ended),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("startgame missing\nCampaign: 3 entries loaded\nPrecaching prototypes\nCould not open map "
                        "mod:/maps/missing.z4m\nsceneinfo\n" +
                        ended),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("\nSave game \"base:damaged.z4s\" (device \"base\", file " + dir.Path() +
                        "base/damaged.z4s) is refused: "),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("cut off or damaged in the floor texture (Save game); the running game goes on\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("serfrom damaged\n"), std::string::npos) << output;
  EXPECT_EQ(output.rfind(counts), output.find("quit\n", output.find("serfrom damaged")) - counts.size()) << output;
  EXPECT_EQ(output.find("Game already started"), std::string::npos) << output;
  EXPECT_EQ(output.find("Prototype not found"), std::string::npos) << output;
}

}  // namespace
