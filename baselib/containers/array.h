#pragma once
// array: a block of elements of an explicitly set size.
// growarray: an array with a count of elements in use that grows by half.
//
// Storage is either a raw block of the small-block pool (the pooled flag; for
// plain element types only: elements are neither constructed nor destroyed
// there) or a heap array of constructed elements. Failures build a BLError
// and return false; nothing throws.
#include <new>
#include <type_traits>
#include <utility>

#include "baselib/core/blerror.h"
#include "baselib/containers/blpool.h"

template <class T>
class array {
 public:
  array() = default;
  explicit array(int n) { Reallocate(n); }
  array(const array& other) {
    if (Reallocate(other.mSize))
      for (int i = 0; i < mSize; ++i) mData[i] = other.mData[i];
  }
  array(array&& other) noexcept : mData(other.mData), mSize(other.mSize), mPooled(other.mPooled) {
    other.mData = nullptr;
    other.mSize = 0;
  }
  // The target keeps its own pooled flag.
  array& operator=(const array& other) {
    if (this != &other && SetSize(other.mSize, true))
      for (int i = 0; i < mSize; ++i) mData[i] = other.mData[i];
    return *this;
  }
  array& operator=(array&& other) noexcept {
    if (this != &other) {
      Free();
      mData = other.mData;
      mSize = other.mSize;
      mPooled = other.mPooled;
      other.mData = nullptr;
      other.mSize = 0;
    }
    return *this;
  }
  ~array() { Free(); }

  // Releases the old storage, then allocates n elements; the contents are lost.
  bool Reallocate(int n) {
    Free();
    if (n < 0) {
      BLError("Invalid array size", 2, "baselib/array", 134);
      return false;
    }
    if (n == 0) return true;
    T* data = Allocate(n);
    if (data == nullptr) {
      BLError("Out of memory", 1, "baselib/array", 103);
      return false;
    }
    mData = data;
    mSize = n;
    return true;
  }

  // Resizes to n elements, keeping the first min(old, n) unless discarding.
  // On failure the array is unchanged.
  bool SetSize(int n, bool discard = false) {
    if (n == mSize) return true;
    if (n < 0) {
      BLError("Invalid array size", 2, "baselib/array", 134);
      return false;
    }
    T* data = nullptr;
    if (n > 0) {
      data = Allocate(n);
      if (data == nullptr) {
        BLError("Out of memory", 1, "baselib/array", 145);
        return false;
      }
    }
    if (!discard) {
      const int keep = n < mSize ? n : mSize;
      for (int i = 0; i < keep; ++i) data[i] = std::move(mData[i]);
    }
    Free();
    mData = data;
    mSize = n;
    return true;
  }

  void Free() {
    if (mData == nullptr) return;
    if (UsesPool())
      BLPoolFree(mData, sizeof(T) * static_cast<size_t>(mSize));
    else
      delete[] mData;
    mData = nullptr;
    mSize = 0;
  }

  T& operator[](int i) { return mData[i]; }
  const T& operator[](int i) const { return mData[i]; }
  T* GetData() { return mData; }
  const T* GetData() const { return mData; }
  int GetSize() const { return mSize; }

  bool IsPooled() const { return mPooled; }
  // Takes effect with the next allocation; set it while the array is empty.
  void SetPooled(bool pooled) {
    if (mData == nullptr) mPooled = pooled;
  }

  // Exchanges storage and flags with another array.
  void Swap(array& other) noexcept {
    std::swap(mData, other.mData);
    std::swap(mSize, other.mSize);
    std::swap(mPooled, other.mPooled);
  }

 protected:
  // Element types that need construction always live on the heap.
  static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
  bool UsesPool() const { return kPlain && mPooled; }

  T* Allocate(int n) const {
    if (UsesPool()) return static_cast<T*>(BLPoolAlloc(sizeof(T) * static_cast<size_t>(n)));
    return new (std::nothrow) T[static_cast<size_t>(n)];
  }

  T* mData = nullptr;
  int mSize = 0;
  bool mPooled = false;
};

template <class T>
class growarray : public array<T> {
 public:
  growarray() = default;
  growarray(const growarray& other) : array<T>(other), mCount(this->mData != nullptr ? other.mCount : 0) {}
  growarray(growarray&& other) noexcept : array<T>(std::move(other)), mCount(other.mCount) { other.mCount = 0; }
  growarray& operator=(const growarray& other) {
    if (this != &other) {
      array<T>::operator=(other);
      mCount = this->mSize == other.mSize ? other.mCount : 0;
    }
    return *this;
  }
  growarray& operator=(growarray&& other) noexcept {
    if (this != &other) {
      array<T>::operator=(std::move(other));
      mCount = other.mCount;
      other.mCount = 0;
    }
    return *this;
  }

  // Appends the value; returns its index, or -1 when the storage cannot grow.
  int Add(const T& value) {
    if (mCount >= this->mSize) {
      // Copy first: the value may live in the storage that is replaced.
      T copy(value);
      if (!this->SetSize(mCount + mCount / 2 + 1)) return -1;
      this->mData[mCount] = std::move(copy);
    } else {
      this->mData[mCount] = value;
    }
    return mCount++;
  }

  // Moves the later elements down by one; the storage is kept.
  void RemoveAt(int i) {
    if (i < 0 || i >= mCount) return;
    for (int k = i + 1; k < mCount; ++k) this->mData[k - 1] = std::move(this->mData[k]);
    --mCount;
  }

  int GetCount() const { return mCount; }
  // Count 0; the storage is kept.
  void Clear() { mCount = 0; }
  // Count n, growing the storage to exactly n when it is smaller; the
  // elements below the old count are kept. False (nothing changed) for a
  // negative n or when the storage cannot grow.
  bool SetCount(int n) {
    if (n < 0) return false;
    if (n > this->mSize && !this->SetSize(n)) return false;
    mCount = n;
    return true;
  }

 private:
  int mCount = 0;
};
