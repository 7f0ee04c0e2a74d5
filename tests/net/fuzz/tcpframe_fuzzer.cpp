// The frame receiver fed a stream in random pieces: the frames and events are
// those of the whole stream fed at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/tcpframereader.h"

namespace {

struct Event {
  int kind;
  uint32_t sequence;
  // Kept beside the bytes because the last byte may be partly used: 9 and 16 bits both fill two
  // bytes.
  int bits;
  std::vector<uint8_t> bytes;
  bool operator==(const Event& o) const {
    return kind == o.kind && sequence == o.sequence && bits == o.bits && bytes == o.bytes;
  }
};

// Feeds the stream in pieces whose sizes come from the split bytes (0: all).
std::vector<Event> Read(const uint8_t* stream, size_t size, const uint8_t* splits, size_t splitCount) {
  TcpFrameReader reader;
  std::vector<Event> events;
  size_t at = 0, split = 0;
  while (at < size) {
    // The 1 added keeps a split byte of 0 from giving an empty piece, which would never advance;
    // pieces are 1 to 256 bytes and the split bytes repeat in a circle.
    size_t piece = splitCount > 0 ? 1 + splits[split++ % splitCount] : size - at;
    if (piece > size - at) piece = size - at;
    size_t used = 0;
    while (used < piece) {
      size_t taken = 0;
      BitMessage* message = nullptr;
      const TcpFrameReader::Event e = reader.Feed(stream + at + used, piece - used, &taken, &message);
      used += taken;
      if (e == TcpFrameReader::kData) {
        Event ev{1, reader.GetSequence(), message->GetLength(), {}};
        for (int i = 0; i < (message->GetLength() + 7) / 8; ++i) ev.bytes.push_back(message->GetByte(i));
        events.push_back(ev);
        // The reader hands the message over, so it is deleted once its bits are copied.
        delete message;
      } else if (e == TcpFrameReader::kControl) {
        events.push_back({2, reader.GetSequence(), 0, {}});
      } else if (e == TcpFrameReader::kTooLong || e == TcpFrameReader::kNoMemory) {
        // Reading ends for good here, with no sequence recorded; both errors compare as the same
        // kind.
        events.push_back({3, 0, 0, {}});
        return events;
      }
      // A reader that wants more but takes nothing would otherwise keep this loop running forever.
      if (e == TcpFrameReader::kNeedMore && taken == 0) break;
    }
    at += piece;
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  const size_t splitCount = data[0] % 16;
  if (size < 1 + splitCount) return 0;
  const uint8_t* splits = data + 1;
  const uint8_t* stream = data + 1 + splitCount;
  const size_t length = size - 1 - splitCount;
  // Without split bytes the second run gets the whole stream as one piece.
  if (!(Read(stream, length, splits, splitCount) == Read(stream, length, nullptr, 0))) std::abort();
  return 0;
}
