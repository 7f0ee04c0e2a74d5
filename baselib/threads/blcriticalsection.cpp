/*
 * Pairs a recursive lock with an atomic count; mLock alone synchronises, so the count's relaxed
 * ordering suffices.
 */
#include "baselib/threads/blcriticalsection.h"

BLCriticalSection::BLCriticalSection() = default;

BLCriticalSection::~BLCriticalSection() = default;

void BLCriticalSection::Enter() {
  mLockCount.fetch_add(1, std::memory_order_relaxed);
  mLock.Lock();
}

void BLCriticalSection::Leave() {
  if (!mLock.HeldByCurrentThread()) return;
  int count = mLockCount.load(std::memory_order_relaxed);
  // A failed exchange reloads count, so each retry tests a fresh value.
  while (count > 0 && !mLockCount.compare_exchange_weak(count, count - 1, std::memory_order_relaxed)) {
  }
  mLock.Unlock();
}
