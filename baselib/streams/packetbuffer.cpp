/*
 * Moves one cursor through a caller's block, keeping it between start and end, and leaves a
 * recorded overflow standing until Rewind.
 */
#include "baselib/streams/packetbuffer.h"

bool PacketBuffer::CheckOverflow(int n) {
  // Comparing n with the bytes left avoids forming a pointer past the end; a negative n counts as
  // not fitting.
  if (n >= 0 && n <= mEnd - mPosition) return false;
  if (!mQuiet) mOverflow = true;
  return true;
}

PacketBuffer::~PacketBuffer() = default;

void PacketBuffer::Attach(void* pointer, int length, bool quiet) {
  if (pointer == nullptr || length < 0) length = 0;
  mStart = static_cast<uint8_t*>(pointer);
  mPosition = mStart;
  mEnd = mStart + length;
  mSize = length;
  mQuiet = quiet;
}

int PacketBuffer::Clear() {
  mStart = mPosition = mEnd = nullptr;
  mSize = 0;
  mQuiet = false;
  return 0;
}

void PacketBuffer::Rewind() {
  mPosition = mStart;
  mOverflow = false;
}
