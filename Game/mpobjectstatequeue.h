#pragma once
// MPObjectStateQueue: the host's state packing takes the actors by priority, the smallest
// first: a binary min-heap of (priority, actor) whose storage grows 16 entries at a time and
// is kept from tick to tick. Equal priorities keep no particular order.
#include <cstdint>
#include <vector>

class EActor;

class MPObjectStateQueue {
 public:
  static constexpr int kGrowStep = 16;

  void Push(int32_t priority, EActor* object);
  // False when empty; otherwise the entry of the smallest priority.
  bool Pop(int32_t& priority, EActor*& object);
  bool IsEmpty() const { return mCount == 0; }
  int GetCount() const { return mCount; }
  void Clear() { mCount = 0; }

 private:
  struct Entry {
    int32_t priority;
    EActor* object;
  };
  std::vector<Entry> mEntries;
  int mCount = 0;
};
