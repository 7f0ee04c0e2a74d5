#pragma once
// The sweeps of one local search that found their move blocked, by the
// move's exact geometry: its kind and direction, its start pose, the node it
// heads for and its curves, compared bit for bit. With each the shapes the
// box overlapped where it first hit, in the order the sweep met them. A
// sweep of the same move while the shapes have not changed meets the same
// shapes at the same place: its answer is read here instead of swept again.
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "router/searchitem.h"

class ECollisionObject;

class FailedSweeps {
 public:
  // Forgets every sweep when the shapes may have changed since: a new
  // sorting of the shapes, or another filing serial of the grid.
  void Begin(uint32_t sorting, uint32_t filings);
  // The shapes the blocked sweep of the item hit (none for a strict sweep or
  // a move too long to sweep); false when no such sweep is known. The item
  // stays the current one for Add.
  bool Find(const SearchItem& item, growarray<ECollisionObject*>& hits);
  // The current item's sweep was blocked at the shapes.
  void Add(const growarray<ECollisionObject*>& hits);
  void Clear();
  int GetCount() const { return static_cast<int>(mRecords.size()); }

 private:
  // The words of an item's key: kind, direction and degrees, the start
  // pose, the node's position, the control points of the curves it drives.
  static constexpr int kMaxWords = 1 + 4 + 3 + 2 * 15;
  struct Key {
    uint32_t words[kMaxWords];
    int count = 0;
    uint64_t hash = 0;
  };
  struct Record {
    uint64_t hash;
    int firstWord;
    int wordCount;
    int firstHit;
    int hitCount;
  };
  static void MakeKey(const SearchItem& item, Key& key);
  // The record of the key, -1 for none.
  int Lookup(const Key& key) const;
  void Grow();

  // The key of the item Find was last asked about (count 0: none), and
  // whether Find found its record.
  Key mCurrent;
  bool mCurrentFound = false;
  std::vector<Record> mRecords;
  std::vector<uint32_t> mWords;
  std::vector<ECollisionObject*> mHits;
  // Open addressing over record indices + 1 (0: empty); a power of two.
  std::vector<int32_t> mTable;
  uint32_t mSorting = 0;
  uint32_t mFilings = 0;
  bool mStarted = false;
};
