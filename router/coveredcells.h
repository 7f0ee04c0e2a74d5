#pragma once
// A set of grid cells as one bit per cell, over a window of rows and 64-cell
// words that grows with the rectangles added. Answers whether a rectangle
// is covered whole and where the covered stretches of a row begin and end.
#include <cstdint>
#include <vector>

class CoveredCells {
 public:
  // Covers the cells x0..x1, y0..y1 (inclusive, not negative).
  void Add(int x0, int y0, int x1, int y1);
  // Every cell of the rectangle is covered; an empty rectangle always is.
  bool Covers(int x0, int y0, int x1, int y1) const;
  bool IsCovered(int x, int y) const;
  // The first cell from x to x1 of row y that is not covered (covered
  // when wanted); x1 + 1 for none.
  int NextUncovered(int y, int x, int x1) const { return Next(y, x, x1, false); }
  int NextCovered(int y, int x, int x1) const { return Next(y, x, x1, true); }
  // Forgets every cell; the storage stays.
  void Clear();
  // Forgets every cell and frees the storage.
  void Release();

 private:
  int Next(int y, int x, int x1, bool covered) const;
  // Makes the window hold the rows y0..y1 and the words w0..w1.
  void Reach(int y0, int y1, int w0, int w1);
  const uint64_t* Row(int y) const {
    return mBits.data() + static_cast<size_t>(y - mRow0) * static_cast<size_t>(mWordsPerRow);
  }

  int mRow0 = 0;
  int mRows = 0;
  int mWord0 = 0;
  int mWordsPerRow = 0;
  std::vector<uint64_t> mBits;
};
