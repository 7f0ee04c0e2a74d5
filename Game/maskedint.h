#pragma once
// An integer never kept in plain form in memory: every change draws a fresh mask.
#include <cstdint>

class MaskedInt {
 public:
  MaskedInt() { Set(0); }
  explicit MaskedInt(int32_t value) { Set(value); }
  void Set(int32_t value);
  int32_t Get() const { return static_cast<int32_t>(mMasked ^ mMask); }
  void Add(int32_t amount) { Set(Get() + amount); }

 private:
  uint32_t mMasked = 0;
  uint32_t mMask = 0;
};
