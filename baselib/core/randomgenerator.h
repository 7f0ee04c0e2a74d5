#pragma once
// The base library's pseudo-random generator and hash: four 32-bit state words
// mixed over a table of nine parameters (addend, four multipliers, four masks).
#include <cstddef>
#include <cstdint>

class RandomGenerator {
 public:
  // The table is not owned; null selects the built-in default table.
  explicit RandomGenerator(const uint32_t* table = nullptr);

  void Seed(uint32_t value);
  void SeedFromClock();

  // One mixing step; returns the new last state word.
  uint32_t Next();
  // Adds the value to the first state word, then one step.
  uint32_t Feed(uint32_t value);
  // In [0, 1).
  float NextFloat();
  // Next modulo n; 0 for n of 0 (a value is drawn all the same).
  uint32_t NextBelow(uint32_t n);
  uint32_t NextInt(uint32_t n) { return NextBelow(n); }
  // True with probability p; p >= 1 is true without drawing.
  bool Chance(float p);

  // Mix data into the state; read the result with a following Next.
  void Hash(const void* bytes, size_t length);
  void HashString(const char* text);     // characters as signed bytes
  void HashWString(const char16_t* text);  // units as unsigned 16-bit values

  uint32_t GetState(int i) const { return mState[i & 3]; }
  void SetState(int i, uint32_t value) { mState[i & 3] = value; }
  const uint32_t* GetTable() const { return mTable; }

  static const uint32_t* DefaultTable();

 private:
  uint32_t mState[4] = {0, 0, 0, 0};
  const uint32_t* mTable;
};
