/*
 * Cuts a TCP byte stream into frames and keeps its place between calls, so a frame may arrive in
 * pieces. Feed first fills the 8 header bytes, then streams the payload into a bit message and
 * hands that over once the last bit is in. It returns at each finished frame, so the caller feeds
 * the bytes after *taken again.
 */
#include "net/tcpframereader.h"

TcpFrameReader::TcpFrameReader() = default;

TcpFrameReader::~TcpFrameReader() { delete mMessage; }

void TcpFrameReader::Reset() {
  delete mMessage;
  mMessage = nullptr;
  mHeaderBytes = 0;
  mBytesLeft = 0;
  mStopped = kNeedMore;
}

void TcpFrameReader::WriteHeader(uint32_t sequence, uint32_t bits, uint8_t out[8]) {
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(sequence >> (24 - 8 * i));
    out[4 + i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
  }
}

TcpFrameReader::Event TcpFrameReader::Feed(const uint8_t* data, size_t length, size_t* taken, BitMessage** message) {
  size_t used = 0;
  Event event = kNeedMore;
  if (mStopped != kNeedMore) {
    event = mStopped;
  } else {
    while (used < length) {
      if (mMessage == nullptr) {
        // The header.
        while (mHeaderBytes < 8 && used < length) mHeader[mHeaderBytes++] = data[used++];
        if (mHeaderBytes < 8) break;
        mHeaderBytes = 0;
        mSequence = static_cast<uint32_t>(mHeader[0]) << 24 | static_cast<uint32_t>(mHeader[1]) << 16 |
                    static_cast<uint32_t>(mHeader[2]) << 8 | mHeader[3];
        mBits = static_cast<uint32_t>(mHeader[4]) << 24 | static_cast<uint32_t>(mHeader[5]) << 16 |
                static_cast<uint32_t>(mHeader[6]) << 8 | mHeader[7];
        // No message is made for a control frame; the header count is already back at 0, so the
        // next Feed starts with a new header.
        if (mBits == 0) {
          event = kControl;
          break;
        }
        if (mBits > kMaxFrameBits) {
          event = mStopped = kTooLong;
          break;
        }
        mMessage = new BitMessage();
        mBytesLeft = (mBits + 7) / 8;
        continue;
      }
      // The payload: whole bytes as they come, the last partial byte by its
      // high bits.
      const uint32_t partial = mBits % 8;
      // With 12 bits, mBytesLeft starts at 2 and partial is 4: one whole byte is written here, and
      // the second goes to the branch below, which shifts it right by 4 and writes 4 bits.
      const size_t whole = partial != 0 ? mBytesLeft - 1 : mBytesLeft;
      size_t part = length - used < whole ? length - used : whole;
      if (part > 0 && !mMessage->WriteBytes(data + used, static_cast<int>(part))) {
        event = mStopped = kNoMemory;
        break;
      }
      used += part;
      mBytesLeft -= static_cast<uint32_t>(part);
      if (mBytesLeft == 1 && partial != 0 && used < length) {
        if (!mMessage->WriteBits(static_cast<uint32_t>(data[used] >> (8 - partial)), static_cast<int>(partial))) {
          event = mStopped = kNoMemory;
          break;
        }
        ++used;
        mBytesLeft = 0;
      }
      if (mBytesLeft == 0) {
        *message = mMessage;
        // Without the null, Reset or the destructor would delete a message the caller now owns.
        mMessage = nullptr;
        event = kData;
        break;
      }
    }
  }
  if (taken != nullptr) *taken = used;
  return event;
}
