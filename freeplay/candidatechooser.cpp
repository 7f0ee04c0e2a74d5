/*
 * Draws a random candidate and fills its gap with the last one, so removal shifts nothing.
 */
#include "freeplay/candidatechooser.h"

EFPEvent* CandidateChooser::Take() {
  const int count = mCandidates.GetCount();
  if (count == 0) return nullptr;
  const int index = static_cast<int>(mRandom.NextBelow(static_cast<uint32_t>(count)));
  EFPEvent* chosen = mCandidates[index];
  mCandidates[index] = mCandidates[count - 1];
  mCandidates.RemoveAt(count - 1);
  return chosen;
}
