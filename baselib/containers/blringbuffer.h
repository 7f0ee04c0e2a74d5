#pragma once
// BLRingBuffer: an array used as a circular queue that grows in steps of 16
// elements and may have a maximum size; adding at one end of a full buffer
// with a maximum drops elements at the other end. Element 0 is the front.
#include <utility>

#include "baselib/containers/array.h"

// Prints the warning of SetMaxSize on a buffer that is not empty.
void BLRingBufferWarnNotEmpty();

template <class T>
class BLRingBuffer : public array<T> {
 public:
  BLRingBuffer() = default;

  int GetCount() const { return mCount; }
  int GetMaxSize() const { return mMaxSize; }
  T& operator[](int i) { return this->mData[Slot(i)]; }
  const T& operator[](int i) const { return this->mData[Slot(i)]; }

  // Returns false when the storage cannot grow.
  bool PushBack(const T& value) {
    if (mMaxSize > 0)
      while (mCount >= mMaxSize) {
        this->mData[mStart] = T();
        mStart = Wrap(mStart + 1);
        --mCount;
      }
    T copy(value);  // the value may live in the storage that is replaced
    if (!MakeRoom()) return false;
    this->mData[mEnd] = std::move(copy);
    mEnd = Wrap(mEnd + 1);
    ++mCount;
    return true;
  }

  bool PushFront(const T& value) {
    if (mMaxSize > 0)
      while (mCount >= mMaxSize) {
        mEnd = Wrap(mEnd - 1);
        this->mData[mEnd] = T();
        --mCount;
      }
    T copy(value);
    if (!MakeRoom()) return false;
    mStart = Wrap(mStart - 1);
    this->mData[mStart] = std::move(copy);
    ++mCount;
    return true;
  }

  // Inserts the value as element i (0 to count), moving the shorter side.
  // Returns false when the buffer is full at its maximum or cannot grow.
  bool InsertAt(int i, const T& value) {
    if (i < 0) i = 0;
    if (i > mCount) i = mCount;
    T copy(value);
    if (!MakeRoom()) return false;
    if (i > mCount / 2) {
      for (int k = mCount - 1; k >= i; --k) this->mData[Slot(k + 1)] = std::move(this->mData[Slot(k)]);
      mEnd = Wrap(mEnd + 1);
    } else {
      mStart = Wrap(mStart - 1);
      for (int k = 0; k < i; ++k) this->mData[Slot(k)] = std::move(this->mData[Slot(k + 1)]);
    }
    this->mData[Slot(i)] = std::move(copy);
    ++mCount;
    return true;
  }

  // Removes element i, moving the shorter side. False when i is out of range.
  bool RemoveAt(int i) {
    if (i < 0 || i >= mCount) return false;
    if (i > mCount / 2) {
      for (int k = i; k < mCount - 1; ++k) this->mData[Slot(k)] = std::move(this->mData[Slot(k + 1)]);
      this->mData[Slot(mCount - 1)] = T();
      mEnd = Wrap(mEnd - 1);
    } else {
      for (int k = i; k > 0; --k) this->mData[Slot(k)] = std::move(this->mData[Slot(k - 1)]);
      this->mData[mStart] = T();
      mStart = Wrap(mStart + 1);
    }
    --mCount;
    return true;
  }

  // Enlarges the storage to n elements (at most the maximum size), keeping
  // every element where the indices expect it.
  bool Grow(int n) {
    if (mMaxSize > 0 && n > mMaxSize) n = mMaxSize;
    const int oldSize = this->mSize;
    if (oldSize >= n) return true;
    if (!this->SetSize(n)) return false;
    const int added = n - oldSize;
    if (mCount == 0) {
      mStart = mEnd = 0;
    } else if (mStart >= mEnd) {  // wrapped, or full
      if (mStart == 0) {
        mEnd = mCount;
      } else {
        for (int k = oldSize - 1; k >= mStart; --k) this->mData[k + added] = std::move(this->mData[k]);
        mStart += added;
      }
    }
    return true;
  }

  // Makes the elements contiguous from index 0 of the storage.
  void Linearize() {
    if (mCount == 0 || mStart == 0 || mStart < mEnd) return;
    Reverse(0, mStart);
    Reverse(mStart, this->mSize);
    Reverse(0, this->mSize);
    mStart = 0;
    mEnd = mCount % this->mSize;
  }

  // 0: unlimited. A buffer holding more than n loses elements at the front.
  void SetMaxSize(int n) {
    mMaxSize = n;
    if (mCount > 0) {
      BLRingBufferWarnNotEmpty();
      if (n > 0)
        while (mCount > n) RemoveAt(0);
    }
  }

  // Empty, keeping the storage; the elements held are reset to T().
  void Clear() {
    for (int i = 0; i < mCount; ++i) this->mData[Slot(i)] = T();
    mStart = mEnd = mCount = 0;
  }

  // Index of the first element equal to the value, or -1.
  bool Find(const T& value, int& index) const {
    for (int i = 0; i < mCount; ++i)
      if (this->mData[Slot(i)] == value) {
        index = i;
        return true;
      }
    index = -1;
    return false;
  }

  bool Remove(const T& value) {
    int index;
    return Find(value, index) && RemoveAt(index);
  }

 private:
  int Wrap(int i) const {
    const int size = this->mSize;
    if (size == 0) return 0;
    i %= size;
    return i < 0 ? i + size : i;
  }
  int Slot(int i) const { return Wrap(mStart + i); }

  bool MakeRoom() {
    if (mCount == this->mSize && !Grow(this->mSize + mGrowStep)) return false;
    return mCount < this->mSize;
  }

  void Reverse(int from, int to) {
    for (--to; from < to; ++from, --to) std::swap(this->mData[from], this->mData[to]);
  }

  int mGrowStep = 16;
  int mStart = 0;
  int mEnd = 0;
  int mCount = 0;
  int mMaxSize = 0;
};
