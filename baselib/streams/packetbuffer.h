#pragma once
// PacketBuffer: a cursor over a block of memory that the caller owns. Values
// are little-endian; an operation that does not fit writes or reads nothing
// and records an overflow (unless the buffer is quiet) instead of passing the
// end. PacketWriter and PacketReader add the value encodings.
#include <cstdint>

class PacketBuffer {
 public:
  PacketBuffer() = default;
  // True (and the overflow recorded unless quiet) when n more bytes do not
  // fit between the position and the end.
  virtual bool CheckOverflow(int n);
  virtual ~PacketBuffer();
  virtual void Attach(void* pointer, int length, bool quiet);
  // Detaches the block; returns 0.
  virtual int Clear();
  // Back to the start; the overflow is cleared.
  virtual void Rewind();

  bool HasOverflowed() const { return mOverflow; }
  bool IsQuiet() const { return mQuiet; }
  int GetSize() const { return mSize; }
  // Bytes between the start and the position.
  int GetOffset() const { return static_cast<int>(mPosition - mStart); }
  int GetRemaining() const { return static_cast<int>(mEnd - mPosition); }
  uint8_t* GetStart() const { return mStart; }

 protected:
  uint8_t* mStart = nullptr;
  uint8_t* mPosition = nullptr;
  uint8_t* mEnd = nullptr;
  int32_t mSize = 0;
  bool mOverflow = false;
  bool mQuiet = false;
};
