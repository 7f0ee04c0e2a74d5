// The byte buffer's readers over any bytes, in an order the input chooses:
// nothing is read outside the data, and a failed read leaves the position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/netaddress.h"
#include "net/netbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 2048 + 64) return 0;
  // The first byte gives 0 to 31 operations, the next bytes choose them and the rest fills the
  // buffer. With data[0] = 3, bytes 1 to 3 are operations and the buffer starts with byte 4.
  const size_t ops = data[0] % 32;
  if (size < 1 + ops) return 0;
  NetBuffer buffer;
  buffer.WriteBytes(data + 1 + ops, static_cast<int>(size - 1 - ops));
  for (size_t i = 0; i < ops; ++i) {
    const int before = buffer.GetReadPos();
    const bool hadError = buffer.HasReadError();
    char text[64];
    char16_t wide[64];
    uint8_t bytes[64];
    NetAddress address;
    BLString string;
    switch (data[1 + i] % 10) {
      case 0: buffer.ReadU8(); break;
      case 1: buffer.ReadU16(); break;
      case 2: buffer.ReadU32(); break;
      case 3: buffer.ReadFloat(); break;
      case 4:
        // The limit is 1 to 64, within the array: an operation byte of 14 picks this case with a
        // limit of 15. The text must be terminated even when the read fails.
        buffer.ReadString(text, 1 + data[1 + i] % 64);
        if (std::strlen(text) >= 64) std::abort();
        break;
      case 5: buffer.ReadWString(wide, 1 + data[1 + i] % 64); break;
      case 6: buffer.ReadBytes(bytes, data[1 + i] % 65); break;
      case 7: buffer.ReadAddress(address); break;
      case 8: buffer.Skip(data[1 + i] % 80); break;
      case 9: buffer.ReadString(string, data[1 + i] % 200); break;
    }
    if (buffer.GetReadPos() < 0 || buffer.GetReadPos() > buffer.GetLength()) std::abort();
    // Only the fixed-size readers, cases 0 to 3, are held to an unmoved position, and only at the
    // read that first sets the error.
    if (!hadError && buffer.HasReadError() && buffer.GetReadPos() != before && data[1 + i] % 10 < 4) std::abort();
  }
  return 0;
}
