#pragma once
// Little-endian byte writer and reader of the particle state blobs. The writer stops at its
// capacity and the reader at its length; both then only report the failure.
#include <cmath>
#include <cstdint>
#include <cstring>

class StateBlobWriter {
 public:
  StateBlobWriter(uint8_t* buffer, int capacity) : mBuffer(buffer), mCapacity(capacity) {}
  void Bytes(const void* data, int n) {
    if (mFull || n < 0 || mPos > mCapacity - n) {
      mFull = true;
      return;
    }
    std::memcpy(mBuffer + mPos, data, static_cast<size_t>(n));
    mPos += n;
  }
  void U8(uint8_t v) { Bytes(&v, 1); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    Bytes(b, 4);
  }
  void U32(uint32_t v) { I32(static_cast<int32_t>(v)); }
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  void F32s(const float* f, int n) {
    for (int i = 0; i < n; ++i) F32(f[i]);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) U8(0);
  }
  int GetSize() const { return mPos; }
  bool Failed() const { return mFull; }

 private:
  uint8_t* mBuffer;
  int mCapacity;
  int mPos = 0;
  bool mFull = false;
};

class StateBlobReader {
 public:
  StateBlobReader(const uint8_t* data, int length) : mData(data), mLength(length) {}
  bool Bytes(void* out, int n) {
    if (mBad || n < 0 || mPos > mLength - n) {
      mBad = true;
      if (out != nullptr && n > 0) std::memset(out, 0, static_cast<size_t>(n));
      return false;
    }
    if (out != nullptr) std::memcpy(out, mData + mPos, static_cast<size_t>(n));
    mPos += n;
    return true;
  }
  uint8_t U8() {
    uint8_t v = 0;
    Bytes(&v, 1);
    return v;
  }
  bool Bool() { return U8() != 0; }
  int32_t I32() {
    uint8_t b[4] = {0, 0, 0, 0};
    Bytes(b, 4);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }
  uint32_t U32() { return static_cast<uint32_t>(I32()); }
  // No writer stores a value that is not finite: one is damage.
  float F32() {
    const uint32_t u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    if (!std::isfinite(f)) {
      mBad = true;
      return 0.0f;
    }
    return f;
  }
  void F32s(float* f, int n) {
    for (int i = 0; i < n; ++i) f[i] = F32();
  }
  void Skip(int n) { Bytes(nullptr, n); }
  // Marks the blob damaged (a value out of range).
  void Fail() { mBad = true; }
  int GetPos() const { return mPos; }
  int GetRemaining() const { return mLength - mPos; }
  bool Failed() const { return mBad; }

 private:
  const uint8_t* mData;
  int mLength;
  int mPos = 0;
  bool mBad = false;
};
