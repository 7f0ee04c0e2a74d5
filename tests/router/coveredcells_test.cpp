// The covered-cell bitmap answers as the rectangles it was given: whole
// coverage, single cells and the covered and open stretches of rows, also
// at word edges, beyond its window and after it grew or was cleared.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/core/gamerandom.h"
#include "router/coveredcells.h"

namespace {

// Both ends belong to the rectangle, so {64, 64, 64, 64} is one cell, and x1 = x0 - 1 makes it
// empty.
struct Rect {
  int x0, y0, x1, y1;
};

// The plain answer from the rectangles.
class PlainCells {
 public:
  // Overlapping and repeated rectangles are simply kept; a cell counts as covered when one of them
  // holds it.
  void Add(const Rect& r) { mRects.push_back(r); }
  bool IsCovered(int x, int y) const {
    for (const Rect& r : mRects)
      if (r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1) return true;
    return false;
  }
  // An empty rectangle never enters the loops and so counts as covered, which is also what the
  // bitmap has to answer.
  bool Covers(const Rect& q) const {
    for (int y = q.y0; y <= q.y1; ++y)
      for (int x = q.x0; x <= q.x1; ++x)
        if (!IsCovered(x, y)) return false;
    return true;
  }
  // Gives the first cell from x to x1 in the wanted state, or x1 + 1 if there is none. An empty
  // stretch gives x1 + 1 as well, without a look at any cell.
  int Next(int y, int x, int x1, bool covered) const {
    for (; x <= x1; ++x)
      if (IsCovered(x, y) == covered) return x;
    return x1 + 1;
  }

 private:
  std::vector<Rect> mRects;
};

// Both ends can come up: Pick(-1, 70) takes a remainder of 72 and yields -1 to 70. The upper end
// must not lie below the lower one, since the modulus could then be zero.
int Pick(int from, int to) { return from + GameRand() % (to - from + 1); }

// An ASSERT that fails here leaves only this function; the test is marked as failed but its caller
// goes on with the next step.
void ExpectSameAnswers(const CoveredCells& cells, const PlainCells& plain, const char* name) {
  // Questions near the word edges 63/64 and 127/128 and round the rectangles.
  for (int q = 0; q < 400; ++q) {
    const int x0 = Pick(0, 200), y0 = Pick(0, 120);
    // Widths run from 0 to 71 cells and heights from 0 to 13, so empty questions come up, and the
    // widest ones reach over more than a whole word of 64 cells.
    const Rect r{x0, y0, x0 + Pick(-1, 70), y0 + Pick(-1, 12)};
    ASSERT_EQ(cells.Covers(r.x0, r.y0, r.x1, r.y1), plain.Covers(r))
        << name << " " << r.x0 << " " << r.y0 << " " << r.x1 << " " << r.y1;
    ASSERT_EQ(cells.IsCovered(r.x0, r.y0), plain.IsCovered(r.x0, r.y0)) << name << " " << r.x0 << " " << r.y0;
    ASSERT_EQ(cells.NextCovered(r.y0, r.x0, r.x1), plain.Next(r.y0, r.x0, r.x1, true))
        << name << " row " << r.y0 << " from " << r.x0 << " to " << r.x1;
    ASSERT_EQ(cells.NextUncovered(r.y0, r.x0, r.x1), plain.Next(r.y0, r.x0, r.x1, false))
        << name << " row " << r.y0 << " from " << r.x0 << " to " << r.x1;
  }
}

TEST(CoveredCells, AnswersAsTheRectanglesGiven) {
  const struct {
    const char* name;
    std::vector<Rect> rects;
  } cases[] = {
      {"none", {}},
      {"one within a word", {{10, 10, 40, 30}}},
      {"one ending on a word's last cell", {{20, 5, 63, 9}}},
      {"one starting on a word's first cell", {{64, 5, 100, 9}}},
      {"one over three words", {{60, 40, 130, 44}}},
      {"two side by side across a word edge", {{30, 20, 63, 50}, {64, 20, 90, 50}}},
      {"an L with a gap", {{0, 0, 50, 50}, {51, 0, 120, 20}, {0, 51, 20, 110}}},
      {"the window grown below, above and to the left", {{130, 60, 150, 70}, {140, 0, 160, 5}, {0, 110, 10, 119}}},
      {"a single cell", {{64, 64, 64, 64}}},
  };
  GameSRand(13);
  for (const auto& c : cases) {
    CoveredCells cells;
    PlainCells plain;
    for (const Rect& r : c.rects) {
      cells.Add(r.x0, r.y0, r.x1, r.y1);
      plain.Add(r);
      // Asked after every single rectangle, so that a window that grew wrongly shows at the step
      // that did it.
      ExpectSameAnswers(cells, plain, c.name);
    }
    // For the case without rectangles the loop above never runs, and this is its only comparison.
    ExpectSameAnswers(cells, plain, c.name);
  }
}

// The rectangles pile up in one bitmap, so later ones overlap earlier ones and their cells must
// survive each addition. Ends reach x = 220 and y = 130, past where the questions start.
TEST(CoveredCells, RandomRectanglesAnswerAsPlainOnes) {
  GameSRand(21);
  CoveredCells cells;
  PlainCells plain;
  for (int i = 0; i < 30; ++i) {
    const int x0 = Pick(0, 180), y0 = Pick(0, 110);
    const Rect r{x0, y0, x0 + Pick(0, 40), y0 + Pick(0, 20)};
    cells.Add(r.x0, r.y0, r.x1, r.y1);
    plain.Add(r);
    ExpectSameAnswers(cells, plain, "random");
  }
}

TEST(CoveredCells, AnEmptyRectangleIsCoveredAndClearingForgetsEveryCell) {
  CoveredCells cells;
  EXPECT_TRUE(cells.Covers(5, 5, 4, 5));
  EXPECT_TRUE(cells.Covers(5, 5, 5, 4));
  EXPECT_FALSE(cells.Covers(5, 5, 5, 5));
  // With no cell covered, the first open cell is the start itself, and the search for a covered
  // one ends at x1 + 1 = 11.
  EXPECT_EQ(cells.NextUncovered(5, 0, 10), 0);
  EXPECT_EQ(cells.NextCovered(5, 0, 10), 11);
  cells.Add(0, 0, 100, 100);
  EXPECT_TRUE(cells.Covers(0, 0, 100, 100));
  EXPECT_FALSE(cells.Covers(0, 0, 101, 100));
  cells.Clear();
  EXPECT_FALSE(cells.IsCovered(50, 50));
  EXPECT_EQ(cells.NextCovered(50, 0, 100), 101);
  cells.Add(3, 3, 3, 3);
  EXPECT_TRUE(cells.Covers(3, 3, 3, 3));
  // Release forgets the cells as Clear does, and the bitmap must take new rectangles afterwards.
  cells.Release();
  EXPECT_FALSE(cells.IsCovered(3, 3));
  cells.Add(7, 7, 8, 8);
  EXPECT_TRUE(cells.Covers(7, 7, 8, 8));
  // The cell given before the release must not come back when the bitmap is built up again.
  EXPECT_FALSE(cells.IsCovered(3, 3));
}

}  // namespace
