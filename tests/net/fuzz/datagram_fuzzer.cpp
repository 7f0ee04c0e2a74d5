// The datagram reader and the key/value parser behind it on any datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/keyvaluemessage.h"
#include "net/udpdatagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  UdpDatagram datagram;
  if (UdpDatagram::Read(data, size, datagram) != UdpDatagram::kOk) return 0;
  // An accepted datagram is exactly its header and its text, so a text even one byte longer or
  // shorter than the rest of the input aborts.
  if (datagram.text.size() > static_cast<size_t>(UdpDatagram::kMaxPayload) ||
      datagram.text.size() + UdpDatagram::kHeaderBytes != size)
    std::abort();
  KeyValueMessage* message = CreateKeyValueMessage();
  // The result is ignored: a text may be no valid message.
  message->Parse(datagram.text);
  ReleaseKeyValueMessage(message);
  return 0;
}
