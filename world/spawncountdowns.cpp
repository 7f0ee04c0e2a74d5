#include "world/spawncountdowns.h"

#include <cmath>

#include "world/espawnpoint.h"

SpawnCountdowns::SpawnCountdowns() = default;

SpawnCountdowns::~SpawnCountdowns() {
  for (auto& block : mBlocks)
    for (ESpawnPoint* holder : block->holder)
      if (holder != nullptr) holder->UseCountdownLane(nullptr);
}

int SpawnCountdowns::Take(ESpawnPoint* holder) {
  if (mFree.empty()) {
    const int first = static_cast<int>(mBlocks.size()) * kBlockLanes;
    auto block = std::make_unique<Block>();
    for (int i = 0; i < kBlockLanes; ++i) {
      block->countdown[i] = 0.0f;
      block->counting[i] = 0.0f;
      block->holder[i] = nullptr;
    }
    mBlocks.push_back(std::move(block));
    for (int i = kBlockLanes - 1; i >= 0; --i) mFree.push_back(first + i);
  }
  const int lane = mFree.back();
  mFree.pop_back();
  *CountdownSlot(lane) = 0.0f;
  *CountingSlot(lane) = 0.0f;
  mBlocks[lane / kBlockLanes]->holder[lane % kBlockLanes] = holder;
  return lane;
}

void SpawnCountdowns::Release(int lane) {
  if (lane < 0 || lane >= static_cast<int>(mBlocks.size()) * kBlockLanes) return;
  *CountdownSlot(lane) = 0.0f;
  *CountingSlot(lane) = 0.0f;
  mBlocks[lane / kBlockLanes]->holder[lane % kBlockLanes] = nullptr;
  mFree.push_back(lane);
}

float* SpawnCountdowns::CountdownSlot(int lane) {
  return &mBlocks[lane / kBlockLanes]->countdown[lane % kBlockLanes];
}

float* SpawnCountdowns::CountingSlot(int lane) { return &mBlocks[lane / kBlockLanes]->counting[lane % kBlockLanes]; }

// The lanes hold their point's rate, or 0 while it does not count, so a step
// is the rate times the step length, the product the point's own step takes
// (nothing for a lane at 0), and the passes below compile to packed float
// operations.
bool SpawnCountdowns::AnyDueAfter(float stepLength) const {
  if (!std::isfinite(stepLength)) return true;
  for (const auto& owned : mBlocks) {
    const Block* block = owned.get();
    // A lane is due when it counts and what is left is not above zero.
    int due = 0;
    for (int i = 0; i < kBlockLanes; ++i) {
      const float left = block->countdown[i] - block->counting[i] * stepLength;
      due |= static_cast<int>(!(left > 0.0f)) & static_cast<int>(block->counting[i] != 0.0f);
    }
    if (due != 0) return true;
  }
  return false;
}

void SpawnCountdowns::CountDown(float stepLength) {
  for (auto& owned : mBlocks) {
    Block* block = owned.get();  // held apart from the lanes it writes
    for (int i = 0; i < kBlockLanes; ++i) block->countdown[i] -= block->counting[i] * stepLength;
  }
}
