// The load-time report: its frame lines, and the walk over nested nodes.
#include "app/loadtimeprofiler.h"

#include "tests/support/recordingconsole.h"
#include <gtest/gtest.h>

namespace {

TEST(LoadTimeProfilerTest, EmptyReportIsItsTwoFrameLines) {
  RecordingConsole console;
  LoadTimeProfiler profiler;
  // A Begin and End pair adds no line of its own: the report walks the nodes under GetRoots, and
  // none shows up there.
  profiler.Begin("CreateEntity");
  profiler.End("CreateEntity");
  profiler.Report();
  const std::vector<std::string> expected = {"--- load time profile begin ---", "--- load time profile end ---"};
  EXPECT_EQ(console.printed, expected);
}

TEST(LoadTimeProfilerTest, NodesAreReportedDepthFirstWithIndentation) {
  RecordingConsole console;
  LoadTimeProfiler profiler;
  // The report prints seconds as whole milliseconds, cut and not rounded: 1.5 gives 1500, and the
  // child's 0.0126 gives 12, not 13. The child follows its parent before the next root, its name
  // set in by four spaces.
  auto* root = new LoadTimeProfiler::Node{"Load", {}, 1, 1.5, 0};
  root->children.Append(new LoadTimeProfiler::Node{"Child", {}, 3, 0.0126, 1});
  profiler.GetRoots().Append(root);
  profiler.GetRoots().Append(new LoadTimeProfiler::Node{"Other", {}, 2, 0.0, 0});
  profiler.Report();
  const std::vector<std::string> expected = {"--- load time profile begin ---", "  1500 \tLoad\t1",
                                             "    12 \t    Child\t3", "     0 \tOther\t2",
                                             "--- load time profile end ---"};
  EXPECT_EQ(console.printed, expected);
}

}  // namespace
