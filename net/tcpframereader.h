#pragma once
// TcpFrameReader: collects the frames of one TCP stream from the bytes as they
// arrive, in pieces of any size. A frame is an 8-byte header (sequence and
// payload length in bits, both unsigned 32-bit big-endian) and then the
// payload's ceil(bits / 8) bytes, the last one holding the final bits in its
// high positions. A frame of length 0 is a control frame (sequence 0 a ping,
// all bits set a pong); every other frame carries data.
//
// The payload goes into a bit message as it arrives, so memory follows the
// bytes received, never the length a peer announces. A header announcing more
// than kMaxFrameBits stops the reader for good.
#include <cstddef>
#include <cstdint>

#include "net/bitmessage.h"

class TcpFrameReader {
 public:
  // 1 MiB of payload.
  static constexpr uint32_t kMaxFrameBits = 8u * 1024u * 1024u;
  static constexpr uint32_t kPingSequence = 0;
  static constexpr uint32_t kPongSequence = 0xFFFFFFFFu;

  enum Event {
    kNeedMore,  // every byte given was taken; no frame is complete
    kData,      // a data frame: its message is handed over
    kControl,   // a control frame
    kTooLong,   // a header announced too long a frame; the reader stops
    kNoMemory,  // no block for the payload; the reader stops
  };

  TcpFrameReader();
  ~TcpFrameReader();
  TcpFrameReader(const TcpFrameReader&) = delete;
  TcpFrameReader& operator=(const TcpFrameReader&) = delete;

  // Takes bytes until a frame completes or they run out; *taken tells how
  // many. On kData the caller owns the message (*message). After kTooLong or
  // kNoMemory every later call answers the same and takes nothing.
  Event Feed(const uint8_t* data, size_t length, size_t* taken, BitMessage** message);

  uint32_t GetSequence() const { return mSequence; }
  // The bit length of the last header read.
  uint32_t GetBits() const { return mBits; }
  // Drops a frame in progress and starts again with a header.
  void Reset();

  // The 8 header bytes of a frame.
  static void WriteHeader(uint32_t sequence, uint32_t bits, uint8_t out[8]);

 private:
  uint8_t mHeader[8];
  int mHeaderBytes = 0;
  uint32_t mSequence = 0;
  uint32_t mBits = 0;
  uint32_t mBytesLeft = 0;  // payload bytes still to come
  BitMessage* mMessage = nullptr;
  Event mStopped = kNeedMore;
};
