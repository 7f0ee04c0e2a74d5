/*
 * Stores the bytes as a start index and a count over a circular buffer, so neither end has to
 * shift the contents. Append writes behind the last byte and wraps to index 0; Peek copies the
 * same one or two pieces out without consuming them, and Drop then moves the start.
 */
#include "net/bytequeue.h"

#include <cstring>
#include <new>

bool ByteQueue::Grow(int needed) {
  // Starts at 256 and doubles: a need of 600 gives 1024.
  size_t size = mData.empty() ? 256 : mData.size();
  while (size < static_cast<size_t>(needed)) size *= 2;
  if (size == mData.size()) return true;
  std::vector<uint8_t> grown;
  try {
    grown.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Peek reads the old layout, so it must run before the swap and the reset of the start.
  Peek(grown.data(), mCount);
  mData.swap(grown);
  mStart = 0;
  return true;
}

bool ByteQueue::Append(const void* data, int count) {
  if (count <= 0) return true;
  if (static_cast<size_t>(mCount) + static_cast<size_t>(count) > mData.size() && !Grow(mCount + count)) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const size_t size = mData.size();
  // With size 256, start 250 and count 4, end is 254: five new bytes go two to index 254 and three
  // to index 0.
  size_t end = (static_cast<size_t>(mStart) + static_cast<size_t>(mCount)) % size;
  const size_t first = static_cast<size_t>(count) < size - end ? static_cast<size_t>(count) : size - end;
  std::memcpy(mData.data() + end, bytes, first);
  if (first < static_cast<size_t>(count)) std::memcpy(mData.data(), bytes + first, static_cast<size_t>(count) - first);
  mCount += count;
  return true;
}

int ByteQueue::FrontSpan() const {
  if (mCount == 0) return 0;
  const int toEnd = static_cast<int>(mData.size()) - mStart;
  return mCount < toEnd ? mCount : toEnd;
}

void ByteQueue::Peek(void* target, int count) const {
  if (count <= 0) return;
  auto* out = static_cast<uint8_t*>(target);
  const int first = count < FrontSpan() ? count : FrontSpan();
  std::memcpy(out, mData.data() + mStart, static_cast<size_t>(first));
  if (first < count) std::memcpy(out + first, mData.data(), static_cast<size_t>(count - first));
}

void ByteQueue::Drop(int count) {
  if (count >= mCount) {
    // Empty storage ends here or at the next check, so the modulo below never divides by zero.
    Clear();
    return;
  }
  if (count <= 0) return;
  mStart = static_cast<int>((static_cast<size_t>(mStart) + static_cast<size_t>(count)) % mData.size());
  mCount -= count;
}

const uint8_t* ByteQueue::Linearize() {
  if (mCount == 0) return mData.empty() ? nullptr : mData.data();
  if (FrontSpan() == mCount) return mData.data() + mStart;
  // Sized like the storage, not the count, so the capacity is kept.
  std::vector<uint8_t> flat(mData.size());
  Peek(flat.data(), mCount);
  mData.swap(flat);
  mStart = 0;
  return mData.data();
}
