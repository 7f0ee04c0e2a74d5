// The payload coder's decoder on any bits: it never reads past the message,
// and whatever decodes comes back the same through the coder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/nethuffmancoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NetHuffmanCoder coder;
  if (size == 0 || size > 65536) return 0;
  // The first byte cuts the last byte's bits short.
  BitMessage message;
  message.WriteBytes(data + 1, static_cast<int>(size - 1));
  const int drop = data[0] % 8;
  if (message.GetLength() >= drop && drop > 0) {
    BitMessage cut;
    message.SetReadPosition(0);
    message.CopyUnreadTo(cut, message.GetLength() - drop);
    std::unique_ptr<BitMessage> plain(coder.Decompress(cut));
    if (!plain) return 0;
    std::unique_ptr<BitMessage> again(coder.Compress(*plain));
    std::unique_ptr<BitMessage> back(coder.Decompress(*again));
    if (!back || back->GetLength() != plain->GetLength()) std::abort();
    for (int i = 0; i < (plain->GetLength() + 7) / 8; ++i)
      if (back->GetByte(i) != plain->GetByte(i)) std::abort();
    return 0;
  }
  std::unique_ptr<BitMessage> plain(coder.Decompress(message));
  if (!plain) return 0;
  std::unique_ptr<BitMessage> again(coder.Compress(*plain));
  std::unique_ptr<BitMessage> back(coder.Decompress(*again));
  if (!back || back->GetLength() != plain->GetLength()) std::abort();
  for (int i = 0; i < (plain->GetLength() + 7) / 8; ++i)
    if (back->GetByte(i) != plain->GetByte(i)) std::abort();
  return 0;
}
