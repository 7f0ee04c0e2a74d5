// The mission driver's clicks (tests/main/missiondriver.cpp) on the bundled data: a click it cannot
// make says why in an error line and makes no click (the house fire's win path shows its clicks
// reaching their units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/missionprogramrun.h"

namespace {

class MissionDriverTest : public MissionProgramRun {};

TEST_F(MissionDriverTest, AClickThatCannotBeMadeSaysWhyAndMakesNoClick) {
  std::filesystem::copy_file(MISSIONDRIVER_PATH, dir.File("missiondriver"));
  std::filesystem::copy_file(dir.File("kv4.cfg"), dir.File("missiondriver.cfg"));
  // The fire engine waits at the road's west end, out of the opening's view.
  const TypedRun run = RunTyped(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./missiondriver -game",
                                {{"Campaign: ", "click 12"},
                                 {"usage: click X Y [right]", "clickon"},
                                 {"usage: clickon NAME [right]", "clickon Nobody"},
                                 {"no unit named Nobody", "mission 2"},
                                 {"m_housefire: opening done", "clickon Engine1"},
                                 {"Engine1 is off the screen", "quit"}},
                                180.0);
  ASSERT_EQ(run.failedStep, -1) << run.output;
  EXPECT_EQ(run.code, 0) << run.output;
  const std::vector<std::string> errors = LinesStarting(Log(), "?missiondriver: ");
  ASSERT_EQ(errors.size(), 4u) << Log();
  EXPECT_EQ(errors[0], "?missiondriver: usage: click X Y [right]");
  EXPECT_EQ(errors[1], "?missiondriver: usage: clickon NAME [right]");
  EXPECT_EQ(errors[2], "?missiondriver: no unit named Nobody");
  EXPECT_EQ(errors[3], "?missiondriver: Engine1 is off the screen");
  EXPECT_TRUE(LinesStarting(run.output, "missiondriver: clicked").empty()) << run.output;
}

}  // namespace
