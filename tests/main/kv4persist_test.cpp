// Runs the program headless on a scratch copy of the bundled data (base/
// copied, not linked): the small map starts as a game, is saved, wiped and
// loaded again, and saved once more; both saves hold the same world stream
// behind their time-stamped headers. The scene's counts come from the
// fixture the map generator writes beside the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/main/kv4fixture.h"
#include "tests/support/files.h"

namespace {

class Kv4Persist : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
    CopyTree(SourcePath("data/base"), dir.File("base"));
  }
};

// The save-game header: 9756 bytes of header behind the archive's flag byte
// and block length, then the stream.
std::string WorldStream(const std::string& file) {
  const std::string bytes = ReadFile(file);
  constexpr size_t kHeader = 1 + 4 + 9756;
  return bytes.size() > kHeader ? bytes.substr(kHeader) : std::string();
}

// The "sceneinfo" line of the bundled small map, without its line feed.
std::string TinySceneInfo() {
  std::string line = ReadFile(SourcePath("tests/main/fixtures/tiny_sceneinfo.txt"));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// The printed lines that follow the line equal to the command, up to the
// next line starting with "idinfo " or "serto ".
std::vector<std::string> IdInfoAnswer(const std::string& out, const std::string& command) {
  std::vector<std::string> lines;
  size_t at = out.find("\n" + command + "\n");
  if (at == std::string::npos) return lines;
  at += command.size() + 2;
  while (at < out.size()) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind("idinfo ", 0) == 0 || line.rfind("serto ", 0) == 0) break;
    lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

TEST_F(Kv4Persist, SceneSurvivesSaveWipeAndLoad) {
  int code = -1;
  const std::string out = Run(
      "quitgame\n"
      "startgame tiny\n"
      "sceneinfo\n"
      "idinfo 1\n"
      "serto rt$ wipescene$ sceneinfo$ serfrom rt$ sceneinfo$ serto rt2\n"
      "quit\n",
      &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> info = Lines(out, "GeneriObjects:");
  ASSERT_EQ(info.size(), 3u) << out;
  EXPECT_EQ(info[0], TinySceneInfo());
  EXPECT_EQ(info[1], "GeneriObjects:0 persons:0 vehicles:0 houses:0 openhouses:0");
  EXPECT_EQ(info[2], TinySceneInfo());
  EXPECT_FALSE(Lines(out, "Object").empty()) << out;
  EXPECT_FALSE(Lines(out, "1: ").empty()) << out;
  EXPECT_NE(out.find("(mod:Prototypes/Objects/Misc/box.z4p)"), std::string::npos) << out;
  const std::string first = WorldStream(dir.File("base/rt.z4s"));
  const std::string second = WorldStream(dir.File("base/rt2.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the world streams differ";
}

// The small map's areas and buildings: each answers "idinfo" with its kind,
// the open houses with their id, name and prototype; they survive a save, a
// wipe and a load with the same world stream.
TEST_F(Kv4Persist, AreasAnswerAndSurviveSaveWipeAndLoad) {
  struct Element {
    int id;
    const char* kind;
    const char* detail;  // the line after the kind, or nullptr for none
  };
  const Element elements[] = {
      {10, "Street", nullptr},
      {11, "Trigger", nullptr},
      {12, "Liquid", nullptr},
      {13, "Liquid", nullptr},
      {14, "Virtual object", nullptr},
      {15, "Waitpoint", nullptr},
      {16, "Waitpoint", nullptr},
      {17, "Waitpoint", nullptr},
      {19, "Stoppingpoint", nullptr},
      {20, "Stoppingpoint", nullptr},
      {21, "Decal", nullptr},
      {22, "Detailpoly", nullptr},
      {23, "Detailpoly", nullptr},
      {24, "Open house", "24:  (mod:Prototypes/OpenHouses/Shop/shop_floor.z4p)"},
      {25, "Open house", "25:  (mod:Prototypes/OpenHouses/Office/office_floor.z4p)"},
  };
  std::string input = "quitgame\nstartgame tiny\nsceneinfo\n";
  for (const Element& e : elements) input += "idinfo " + std::to_string(e.id) + "\n";
  input += "serto rt$ wipescene$ serfrom rt$ sceneinfo$ serto rt2\nquit\n";
  int code = -1;
  const std::string out = Run(input, &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> info = Lines(out, "GeneriObjects:");
  ASSERT_EQ(info.size(), 2u) << out;
  EXPECT_EQ(info[0], TinySceneInfo());
  EXPECT_EQ(info[1], TinySceneInfo());
  for (const Element& e : elements) {
    SCOPED_TRACE(e.id);
    const std::vector<std::string> answer = IdInfoAnswer(out, "idinfo " + std::to_string(e.id));
    ASSERT_FALSE(answer.empty()) << out;
    EXPECT_EQ(answer[0], e.kind);
    if (e.detail != nullptr) {
      ASSERT_EQ(answer.size(), 2u);
      EXPECT_EQ(answer[1], e.detail);
    } else {
      EXPECT_EQ(answer.size(), 1u) << answer.back();
    }
  }
  const std::string first = WorldStream(dir.File("base/rt.z4s"));
  const std::string second = WorldStream(dir.File("base/rt2.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the world streams differ";
}

// The small map's persons and its spawn point answer "idinfo" with their
// kind (persons also with id, name and prototype); in the running game, with
// the roles at work, a save, a wipe and a load give the same world stream
// again.
TEST_F(Kv4Persist, PersonsAndTheSpawnPointAnswerAndSurviveSaveWipeAndLoad) {
  struct Element {
    int id;
    const char* kind;
    const char* detail;  // the line after the kind, or nullptr for none
  };
  const Element elements[] = {
      {34, "Person", "34:  (mod:Prototypes/Persons/Civil/civilian.z4p)"},
      {39, "Person", "39:  (mod:Prototypes/Persons/Civil/civilian.z4p)"},
      {41, "Person", "41:  (mod:Prototypes/Persons/Gangster/gangster.z4p)"},
      {43, "Person", "43:  (mod:Prototypes/Persons/Animals/wolf.z4p)"},
      {45, "Person", "45:  (mod:Prototypes/Persons/Ambulance/doctor.z4p)"},
      {48, "Person", "48:  (mod:Prototypes/Persons/Animals/rescuedog.z4p)"},
      {51, "Person", "51:  (mod:Prototypes/Persons/Animals/seagull.z4p)"},
      {50, "Spawn", nullptr},
  };
  std::string input = "quitgame\nstartgame tiny\nsceneinfo\n";
  for (const Element& e : elements) input += "idinfo " + std::to_string(e.id) + "\n";
  input += "cheat_run\nserto rt$ wipescene$ serfrom rt$ sceneinfo$ serto rt2\nquit\n";
  int code = -1;
  const std::string out = Run(input, &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> info = Lines(out, "GeneriObjects:");
  ASSERT_EQ(info.size(), 2u) << out;
  EXPECT_EQ(info[0], TinySceneInfo());
  EXPECT_NE(info[0].find(" persons:19 "), std::string::npos) << info[0];
  EXPECT_EQ(info[1], TinySceneInfo());
  for (const Element& e : elements) {
    SCOPED_TRACE(e.id);
    const std::vector<std::string> answer = IdInfoAnswer(out, "idinfo " + std::to_string(e.id));
    ASSERT_FALSE(answer.empty()) << out;
    EXPECT_EQ(answer[0], e.kind);
    if (e.detail != nullptr) {
      ASSERT_GE(answer.size(), 2u);
      EXPECT_EQ(answer[1], e.detail);
    }
  }
  const std::string first = WorldStream(dir.File("base/rt.z4s"));
  const std::string second = WorldStream(dir.File("base/rt2.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the world streams differ";
}

// The small map's fires, force field and force volume live in the game and
// go through a save and a load unchanged.
TEST_F(Kv4Persist, FiresAndForcesOfTheSmallMap) {
  int code = -1;
  const std::string out =
      Run("quitgame\n"
          "startgame tiny\n"
          "idinfo 26\n"
          "idinfo 31\n"
          "idinfo 32\n"
          "serto ff$ wipescene$ serfrom ff$ serto ff2$ idinfo 32\n"
          "quit\n",
          &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(Lines(out, "Fire object").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "Force field").size(), 1u) << out;
  EXPECT_EQ(Lines(out, "Force volume").size(), 2u) << out;
  const std::string first = WorldStream(dir.File("base/ff.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == WorldStream(dir.File("base/ff2.z4s"))) << "the world streams differ";
}

// The small map's vehicles in the game: counted, each answering "idinfo"
// with its kind and prototype; the route finder's timing commands find their
// test vehicle, the rtw; a save, a wipe and a load give the same stream.
TEST_F(Kv4Persist, VehiclesOfTheSmallMapAnswerAndSurviveSaveWipeAndLoad) {
  const std::pair<int, const char*> vehicles[] = {
      {56, "mod:Prototypes/Vehicles/Civil/taxi.z4p"},        {57, "mod:Prototypes/Vehicles/Civil/bus.z4p"},
      {58, "mod:Prototypes/Vehicles/Civil/deliverycar.z4p"}, {59, "mod:Prototypes/Vehicles/Ambulance/rtw.z4p"},
      {60, "mod:Prototypes/Vehicles/Police/police.z4p"},     {61, "mod:Prototypes/Vehicles/Train/locomotive.z4p"},
      {62, "mod:Prototypes/Vehicles/Train/waggon.z4p"},      {63, "mod:Prototypes/Vehicles/Train/waggon.z4p"},
      {64, "mod:Prototypes/Vehicles/Fire Department/tlf.z4p"}, {65, "mod:Prototypes/Vehicles/Fire Department/dlk.z4p"},
      {66, "mod:Prototypes/Vehicles/THW/bkf.z4p"},            {67, "mod:Prototypes/Vehicles/Fire Department/gtf.z4p"},
      {68, "mod:Prototypes/Vehicles/Fire Department/rw.z4p"},  {69, "mod:Prototypes/Vehicles/Fire Department/dekonp.z4p"},
      {70, "mod:Prototypes/Vehicles/Ambulance/transevac.z4p"},
      {77, "mod:Prototypes/Vehicles/Fire Department/tfmb.z4p"}, {78, "mod:Prototypes/Vehicles/TEC/trl.z4p"},
      {79, "mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p"}, {80, "mod:Prototypes/Vehicles/Gangster/getaway.z4p"},
      {81, "mod:Prototypes/Vehicles/TEC/blf.z4p"},
  };
  std::string input = "quitgame\nstartgame tiny\nsceneinfo\n";
  for (const auto& [id, file] : vehicles) input += "idinfo " + std::to_string(id) + "\n";
  input += "test_getspeed\nserto v1$ wipescene$ serfrom v1$ serto v2\nquit\n";
  int code = -1;
  const std::string out = Run(input, &code);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> info = Lines(out, "GeneriObjects:");
  ASSERT_EQ(info.size(), 1u) << out;
  EXPECT_EQ(info[0], TinySceneInfo());
  // The map's twenty, the four connectors its hose truck makes and the two models its transporters carry.
  EXPECT_NE(info[0].find(" vehicles:26 "), std::string::npos) << info[0];
  for (const auto& [id, file] : vehicles) {
    SCOPED_TRACE(id);
    const std::vector<std::string> answer = IdInfoAnswer(out, "idinfo " + std::to_string(id));
    ASSERT_GE(answer.size(), 2u) << out;
    EXPECT_EQ(answer[0], "Vehicle");
    EXPECT_EQ(answer[1], std::to_string(id) + ":  (" + file + ")");
  }
  EXPECT_EQ(Lines(out, "test_getspeed: ").size(), 1u) << out;
  EXPECT_TRUE(Lines(out, "?test_getspeed").empty()) << out;
  const std::string first = WorldStream(dir.File("base/v1.z4s"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == WorldStream(dir.File("base/v2.z4s"))) << "the world streams differ";
}

TEST_F(Kv4Persist, SaveNamesOutsideTheBaseFolderAreRefused) {
  int code = -1;
  const std::string out = Run("startgame tiny\nserto ../escape\nserto /tmp/x\nserfrom a.b\nquit\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.z4s")));
  EXPECT_EQ(Lines(out, "serto: \"").size(), 2u) << out;
  EXPECT_EQ(Lines(out, "serfrom: \"").size(), 1u) << out;
}

}  // namespace
