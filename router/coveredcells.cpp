/*
 * Stores covered cells as bits in a window of rows and 64-bit words. Add has Reach enlarge the
 * window when needed and then sets bits one word column at a time; the queries treat whatever lies
 * beyond the window as uncovered. Clear keeps the window and zeroes its bits, while Release gives
 * it up.
 */
#include "router/coveredcells.h"

#include <algorithm>

namespace {

// Rows added round a window that must grow, so that it grows seldom.
constexpr int kRowSlack = 16;

// The bits of word w that lie within x0..x1.
uint64_t WordMask(int w, int x0, int x1) {
  // For cells 70..130, word 1 gets bits 6..63 and word 2 gets bits 0..2. The full word is a case
  // of its own below, because a shift by 64 is undefined.
  const int from = std::max(x0 - w * 64, 0);
  const int to = std::min(x1 - w * 64, 63);
  const uint64_t high = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
  return high & (~uint64_t{0} << from);
}

}  // namespace

void CoveredCells::Reach(int y0, int y1, int w0, int w1) {
  if (mRows > 0 && y0 >= mRow0 && y1 < mRow0 + mRows && w0 >= mWord0 && w1 < mWord0 + mWordsPerRow) return;
  int row0 = std::max(0, y0 - kRowSlack), row1 = y1 + kRowSlack;
  int word0 = w0, word1 = w1;
  // The new window also spans the old one, so no covered cell is dropped.
  if (mRows > 0) {
    row0 = std::min(row0, mRow0);
    row1 = std::max(row1, mRow0 + mRows - 1);
    word0 = std::min(word0, mWord0);
    word1 = std::max(word1, mWord0 + mWordsPerRow - 1);
  }
  const int rows = row1 - row0 + 1, words = word1 - word0 + 1;
  std::vector<uint64_t> bits(static_cast<size_t>(rows) * static_cast<size_t>(words), 0);
  // Each old row is copied to its new place, since both the first row and the row length may have
  // changed.
  for (int y = 0; y < mRows; ++y)
    std::copy_n(Row(mRow0 + y), mWordsPerRow,
                bits.begin() + static_cast<std::ptrdiff_t>(y + mRow0 - row0) * words + (mWord0 - word0));
  mBits.swap(bits);
  mRow0 = row0;
  mRows = rows;
  mWord0 = word0;
  mWordsPerRow = words;
}

void CoveredCells::Add(int x0, int y0, int x1, int y1) {
  // A rectangle with a negative start is ignored whole, not clipped.
  if (x1 < x0 || y1 < y0 || x0 < 0 || y0 < 0) return;
  const int w0 = x0 >> 6, w1 = x1 >> 6;
  Reach(y0, y1, w0, w1);
  for (int w = w0; w <= w1; ++w) {
    const uint64_t mask = WordMask(w, x0, x1);
    uint64_t* bits = mBits.data() + static_cast<size_t>(y0 - mRow0) * static_cast<size_t>(mWordsPerRow) + (w - mWord0);
    for (int y = y0; y <= y1; ++y, bits += mWordsPerRow) *bits |= mask;
  }
}

bool CoveredCells::Covers(int x0, int y0, int x1, int y1) const {
  if (x1 < x0 || y1 < y0) return true;
  if (x0 < 0 || y0 < mRow0 || y1 >= mRow0 + mRows || (x0 >> 6) < mWord0 || (x1 >> 6) >= mWord0 + mWordsPerRow)
    return false;
  for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
    const uint64_t mask = WordMask(w, x0, x1);
    const uint64_t* bits = Row(y0) + (w - mWord0);
    for (int y = y0; y <= y1; ++y, bits += mWordsPerRow)
      if ((*bits & mask) != mask) return false;
  }
  return true;
}

bool CoveredCells::IsCovered(int x, int y) const {
  if (x < 0 || y < mRow0 || y >= mRow0 + mRows || (x >> 6) < mWord0 || (x >> 6) >= mWord0 + mWordsPerRow) return false;
  return (Row(y)[(x >> 6) - mWord0] >> (x & 63) & 1) != 0;
}

int CoveredCells::Next(int y, int x, int x1, bool covered) const {
  if (x < 0) x = 0;
  const bool inRows = y >= mRow0 && y < mRow0 + mRows;
  while (x <= x1) {
    const int w = x >> 6;
    const bool inWindow = inRows && w >= mWord0 && w < mWord0 + mWordsPerRow;
    // Cells beyond the window are not covered.
    if (!inWindow) {
      if (!covered) return x;
      if (!inRows || w >= mWord0 + mWordsPerRow) return x1 + 1;
      // Left of the window nothing is covered, so the search skips to its first cell.
      x = mWord0 * 64;
      continue;
    }
    uint64_t bits = Row(y)[w - mWord0];
    if (!covered) bits = ~bits;
    // Drops the cells before x. A bit found may still lie past x1, hence the min below.
    bits &= ~uint64_t{0} << (x & 63);
    if (bits != 0) return std::min(x1 + 1, w * 64 + __builtin_ctzll(bits));
    x = (w + 1) * 64;
  }
  return x1 + 1;
}

void CoveredCells::Clear() { std::fill(mBits.begin(), mBits.end(), 0); }

void CoveredCells::Release() {
  mBits.clear();
  mBits.shrink_to_fit();
  mRow0 = mRows = mWord0 = mWordsPerRow = 0;
}
