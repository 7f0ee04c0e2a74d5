#pragma once
// SpawnCountdowns: the countdowns of a scene's spawn points side by side, with
// each point's rate (0 while it does not count down), so that a step in which no
// point falls due is one pass over a few floats instead of a call per point.
// The lanes are the points' own countdowns (a point reads and writes its lane
// through a pointer that stays valid while it holds the lane).
#include <memory>
#include <vector>

class ESpawnPoint;

class SpawnCountdowns {
 public:
  static constexpr int kBlockLanes = 64;

  SpawnCountdowns();
  ~SpawnCountdowns();
  SpawnCountdowns(const SpawnCountdowns&) = delete;
  SpawnCountdowns& operator=(const SpawnCountdowns&) = delete;

  // A free lane (countdown 0, not counting) for the point; its slots stay
  // where they are until it is released. Points still holding lanes when the
  // table goes get their countdowns back.
  int Take(ESpawnPoint* holder);
  void Release(int lane);
  float* CountdownSlot(int lane);
  // The point's rate factor while it counts down, 0 otherwise.
  float* CountingSlot(int lane);

  // Whether a step of this length leaves a counting lane at or below zero
  // (or not a number), without changing anything.
  bool AnyDueAfter(float stepLength) const;
  // Every counting lane counts down by its rate times the step length (the
  // same float operations the point's own step makes).
  void CountDown(float stepLength);

 private:
  struct Block {
    float countdown[kBlockLanes];
    float counting[kBlockLanes];
    ESpawnPoint* holder[kBlockLanes];
  };
  std::vector<std::unique_ptr<Block>> mBlocks;
  std::vector<int> mFree;
};
