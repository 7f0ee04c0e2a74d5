/*
 * Keeps a binary heap in an array, the children of entry i at 2i+1 and 2i+2. Push and Pop shift
 * entries into a gap instead of swapping. mCount, not the vector's size, tells how many entries
 * are live.
 */
#include "Game/mpobjectstatequeue.h"

void MPObjectStateQueue::Push(int32_t priority, EActor* object) {
  if (mCount == static_cast<int>(mEntries.size())) mEntries.resize(mEntries.size() + kGrowStep);
  int at = mCount++;
  // Up while smaller than the parent; an equal priority stops.
  while (at > 0) {
    const int parent = (at - 1) / 2;
    if (!(priority < mEntries[parent].priority)) break;
    mEntries[at] = mEntries[parent];
    at = parent;
  }
  mEntries[at] = Entry{priority, object};
}

bool MPObjectStateQueue::Pop(int32_t& priority, EActor*& object) {
  if (mCount == 0) return false;
  priority = mEntries[0].priority;
  object = mEntries[0].object;
  // The last entry fills the gap at the root: from 1, 3, 2, 5 the 1 is taken, 2 moves up, and 5
  // lands in its place, leaving 2, 3, 5.
  const Entry last = mEntries[--mCount];
  int at = 0;
  for (;;) {
    const int left = 2 * at + 1;
    if (left >= mCount) break;
    const int right = left + 1;
    // The right child only when strictly smaller than the left.
    const int child = right < mCount && mEntries[right].priority < mEntries[left].priority ? right : left;
    if (!(mEntries[child].priority < last.priority)) break;
    mEntries[at] = mEntries[child];
    at = child;
  }
  if (mCount > 0) mEntries[at] = last;
  return true;
}
