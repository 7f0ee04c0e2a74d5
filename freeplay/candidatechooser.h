#pragma once
// The scheduler's draw among the candidates of one step: a generator of its
// own and a ring of candidates that keeps its storage between steps.
#include "baselib/containers/blringbuffer.h"
#include "baselib/core/randomgenerator.h"

class EFPEvent;

class CandidateChooser {
 public:
  void Seed(uint32_t seed) { mRandom.Seed(seed); }
  void Clear() { mCandidates.Clear(); }
  void Add(EFPEvent* event) { mCandidates.PushBack(event); }
  bool IsEmpty() const { return mCandidates.GetCount() == 0; }
  int GetCount() const { return mCandidates.GetCount(); }
  // A uniform pick; the last candidate takes the chosen one's place.
  EFPEvent* Take();

 private:
  RandomGenerator mRandom;
  BLRingBuffer<EFPEvent*> mCandidates;
};
