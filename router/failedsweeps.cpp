/*
 * Caches blocked sweeps in flat arrays, with a hash table on top that finds a record by its key.
 * The calls go in order: Begin drops outdated records, Find builds the item's key and keeps it as
 * the current one, and Add files the hits under that key after a miss.
 */
#include "router/failedsweeps.h"

#include <cstring>

#include "router/searchnode.h"

namespace {

// Copies the raw bits, so 0.0 and -0.0 make different keys although they compare equal as floats.
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void FailedSweeps::Begin(uint32_t sorting, uint32_t filings) {
  if (mStarted && sorting == mSorting && filings == mFilings) return;
  // Clear also resets mStarted, so the flag has to be set after it.
  Clear();
  mStarted = true;
  mSorting = sorting;
  mFilings = filings;
}

void FailedSweeps::Clear() {
  mRecords.clear();
  mWords.clear();
  mHits.clear();
  mTable.clear();
  mCurrent.count = 0;
  mStarted = false;
}

void FailedSweeps::MakeKey(const SearchItem& item, Key& key) {
  // A curve that this kind of move does not drive gets degree -1, so leftover data in it cannot
  // affect the key.
  const bool curves = item.kind == SearchItem::kCurve || item.kind == SearchItem::kShunting;
  const int degree1 = curves ? item.curve1.mDegree : -1;
  const int degree2 = item.kind == SearchItem::kShunting ? item.curve2.mDegree : -1;
  int n = 0;
  // One byte each: kind 2, direction 1 and degrees 3 and -1 pack to 0xff030102.
  key.words[n++] = static_cast<uint32_t>(item.kind & 0xff) | static_cast<uint32_t>(item.direction) << 8 |
                   static_cast<uint32_t>(degree1 & 0xff) << 16 | static_cast<uint32_t>(degree2 & 0xff) << 24;
  key.words[n++] = FloatBits(item.start.position.x);
  key.words[n++] = FloatBits(item.start.position.y);
  key.words[n++] = FloatBits(item.start.position.z);
  key.words[n++] = FloatBits(item.start.heading);
  const VisVector_cl to = item.mTarget != nullptr ? item.mTarget->position : VisVector_cl();
  key.words[n++] = FloatBits(to.x);
  key.words[n++] = FloatBits(to.y);
  key.words[n++] = FloatBits(to.z);
  const Bezier* pieces[2] = {degree1 >= 0 ? &item.curve1 : nullptr, degree2 >= 0 ? &item.curve2 : nullptr};
  for (const Bezier* curve : pieces) {
    if (curve == nullptr) continue;
    // At most 5 points of 3 words per curve, the 15 that kMaxWords allows for; a degree outside 0
    // to 4 adds none.
    const int points = curve->mDegree >= 0 && curve->mDegree <= 4 ? curve->mDegree + 1 : 0;
    for (int i = 0; i < points; ++i) {
      key.words[n++] = FloatBits(curve->mPoints[i].x);
      key.words[n++] = FloatBits(curve->mPoints[i].y);
      key.words[n++] = FloatBits(curve->mPoints[i].z);
    }
  }
  key.count = n;
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) {
    hash ^= key.words[i];
    hash *= 1099511628211ull;
  }
  // Folds high bits into the low ones, which alone choose the table slot.
  key.hash = hash ^ (hash >> 29);
}

int FailedSweeps::Lookup(const Key& key) const {
  if (mTable.empty()) return -1;
  const size_t mask = mTable.size() - 1;
  // Probes slot by slot and wraps from the last to the first. An empty slot ends the loop, and
  // there is one because Add keeps the table at most half full.
  for (size_t at = static_cast<size_t>(key.hash) & mask;; at = (at + 1) & mask) {
    const int32_t slot = mTable[at];
    if (slot == 0) return -1;
    const Record& record = mRecords[static_cast<size_t>(slot - 1)];
    if (record.hash == key.hash && record.wordCount == key.count &&
        std::memcmp(&mWords[static_cast<size_t>(record.firstWord)], key.words,
                    sizeof(uint32_t) * static_cast<size_t>(key.count)) == 0)
      return slot - 1;
  }
}

bool FailedSweeps::Find(const SearchItem& item, growarray<ECollisionObject*>& hits) {
  hits.Clear();
  // Cleared first, so that an Add after a Find before Begin has no key to file.
  mCurrent.count = 0;
  if (!mStarted) return false;
  MakeKey(item, mCurrent);
  const int found = Lookup(mCurrent);
  mCurrentFound = found >= 0;
  if (found < 0) return false;
  const Record& record = mRecords[static_cast<size_t>(found)];
  for (int i = 0; i < record.hitCount; ++i) hits.Add(mHits[static_cast<size_t>(record.firstHit + i)]);
  return true;
}

// Refills the table from the stored hashes; the records themselves do not move. Sizes start at
// 1024 and double, as the mask needs a power of two.
void FailedSweeps::Grow() {
  const size_t size = mTable.empty() ? 1024 : 2 * mTable.size();
  mTable.assign(size, 0);
  const size_t mask = size - 1;
  for (size_t i = 0; i < mRecords.size(); ++i) {
    size_t at = static_cast<size_t>(mRecords[i].hash) & mask;
    while (mTable[at] != 0) at = (at + 1) & mask;
    mTable[at] = static_cast<int32_t>(i + 1);
  }
}

void FailedSweeps::Add(const growarray<ECollisionObject*>& hits) {
  if (!mStarted || mCurrent.count == 0) return;
  const Key& key = mCurrent;
  // Find looked the key up, and no record came since (one that comes
  // forgets the current key).
  if (mCurrentFound) return;
  Record record;
  record.hash = key.hash;
  record.firstWord = static_cast<int>(mWords.size());
  record.wordCount = key.count;
  record.firstHit = static_cast<int>(mHits.size());
  record.hitCount = hits.GetCount();
  mWords.insert(mWords.end(), key.words, key.words + key.count);
  for (int i = 0; i < hits.GetCount(); ++i) mHits.push_back(hits[i]);
  mRecords.push_back(record);
  // A second Add for the same item is ignored from here on.
  mCurrent.count = 0;
  // At most half full.
  if (2 * mRecords.size() > mTable.size()) {
    Grow();
  } else {
    const size_t mask = mTable.size() - 1;
    size_t at = static_cast<size_t>(record.hash) & mask;
    while (mTable[at] != 0) at = (at + 1) & mask;
    mTable[at] = static_cast<int32_t>(mRecords.size());
  }
}
