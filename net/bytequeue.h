#pragma once
// ByteQueue: a growable ring of bytes for the peer-to-peer connections' send,
// receive and message buffers: bytes go in at the back and come out at the
// front, in bulk; the storage doubles when it runs out.
#include <cstddef>
#include <cstdint>
#include <vector>

class ByteQueue {
 public:
  int GetCount() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }
  void Clear() {
    mStart = 0;
    mCount = 0;
  }
  // False when the storage cannot grow.
  bool Append(const void* data, int count);
  bool AppendByte(uint8_t value) { return Append(&value, 1); }
  // Byte i from the front.
  uint8_t At(int i) const { return mData[(mStart + i) % mData.size()]; }
  // The bytes that lie in one piece from the front.
  const uint8_t* Front() const { return mData.empty() ? nullptr : mData.data() + mStart; }
  int FrontSpan() const;
  // Copies count bytes from the front (count must not exceed the count).
  void Peek(void* target, int count) const;
  void Drop(int count);
  // The bytes in one piece from index 0 of the storage.
  const uint8_t* Linearize();

 private:
  bool Grow(int needed);

  std::vector<uint8_t> mData;
  int mStart = 0;
  int mCount = 0;
};
