// The local search on the generated town keeps its answers: the first 200
// start-target pairs of the search benchmark against a stored table of their
// states, path lengths and end points (floats written exactly). A target
// that no path can reach gets an answer of the kind it got before, and it
// did not reach the target before either. Among the searches some read
// blocked sweeps back instead of sweeping them again, so the table holds for
// those too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "router/routerconstants.h"
#include "tests/router/support/searchtown.h"
#include "tests/support/files.h"

namespace {

struct TableRow {
  int index = -1;
  char kind = '?';
  int state = -1;
  int reached = -1;
  float length = 0.0f;
  VisVector_cl end;
};

VisVector_cl EndOf(const ERouterPath& path) {
  return path.GetNodeCount() > 0 ? path.GetNode(path.GetNodeCount() - 1).position : VisVector_cl();
}

std::vector<TableRow> ReadTable(const std::string& file) {
  std::vector<TableRow> rows;
  FILE* in = std::fopen(file.c_str(), "r");
  if (in == nullptr) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (line[0] == '#') continue;
    TableRow row;
    if (std::sscanf(line, "%d %c %d %d %a %a %a %a", &row.index, &row.kind, &row.state, &row.reached, &row.length,
                    &row.end.x, &row.end.y, &row.end.z) == 8)
      rows.push_back(row);
  }
  std::fclose(in);
  return rows;
}

constexpr int kPairs = 200;

TEST(LocalSearchTable, TheTownsFirstPairsKeepTheirStatesLengthsAndEnds) {
  SearchTown t;
  t.MakePairs(kPairs);
  // KV4_WRITE_SEARCH_TABLE=file writes the table anew instead.
  if (const char* out = std::getenv("KV4_WRITE_SEARCH_TABLE")) {
    FILE* file = std::fopen(out, "w");
    ASSERT_NE(file, nullptr) << out;
    std::fprintf(file, "# pair owner state reached length end-x end-y end-z\n");
    for (int i = 0; i < kPairs; ++i) {
      const SearchOutcome o = t.RunLocal(t.pairs[i]);
      const VisVector_cl end = EndOf(o.path);
      std::fprintf(file, "%d %c %d %d %a %a %a %a\n", i, t.pairs[i].person ? 'P' : 'V', o.state, o.reached ? 1 : 0,
                   o.path.GetLength(), end.x, end.y, end.z);
    }
    std::fclose(file);
    GTEST_SKIP() << "table written to " << out;
  }
  const std::vector<TableRow> rows = ReadTable(SourcePath("tests/router/data/localsearch_table.txt"));
  ASSERT_EQ(rows.size(), static_cast<size_t>(kPairs));
  int64_t replays = 0;
  for (int i = 0; i < kPairs; ++i) {
    const TableRow& row = rows[i];
    ASSERT_EQ(row.index, i);
    ASSERT_EQ(row.kind, t.pairs[i].person ? 'P' : 'V') << "pair " << i;
    const SearchOutcome o = t.RunLocal(t.pairs[i]);
    replays += o.replays;
    const VisVector_cl end = EndOf(o.path);
    EXPECT_EQ(o.state, row.state) << "pair " << i;
    EXPECT_EQ(o.reached ? 1 : 0, row.reached) << "pair " << i;
    EXPECT_EQ(o.path.GetLength(), row.length) << "pair " << i;
    EXPECT_EQ(end.x, row.end.x) << "pair " << i;
    EXPECT_EQ(end.y, row.end.y) << "pair " << i;
    EXPECT_EQ(end.z, row.end.z) << "pair " << i;
  }
  EXPECT_GT(replays, 0);
}

}  // namespace
