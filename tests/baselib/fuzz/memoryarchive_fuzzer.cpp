// Reads a received message: the input is the message's bits, and the bytes
// read from it also choose which read comes next.
#include <cstddef>
#include <cstdint>

#include "baselib/streams/bitstream.h"
#include "baselib/core/colour.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/math/vismatrix4x4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The limit also keeps the bit count below in range of an int: 65536 * 8 is 524288.
  if (size > 65536) return 0;
  MemoryArchive message;
  // SetData counts in bits, not bytes, hence the factor of 8.
  message.SetData(data, static_cast<int>(size * 8));
  StreamStringDictionary dictionary;
  // The steps are bounded, and a read of the next choice that returns 0 ends the loop earlier.
  for (int step = 0; step < 4096; ++step) {
    unsigned char op;
    if (message.Read(op) == 0) break;
    switch (op % 22) {
      case 0: { bool v; message.Read(v); break; }
      case 1: { char v; message.Read(v); break; }
      case 2: { short v; message.Read(v); break; }
      case 3: { unsigned short v; message.Read(v); break; }
      case 4: { int v; message.Read(v); break; }
      case 5: { long v; message.Read(v); break; }
      case 6: { float v; message.Read(v); break; }
      case 7: { VisVector_cl v; message.Read(v); break; }
      case 8: { VisMatrix3x3_cl m; message.Read(m); break; }
      case 9: { VisMatrix4x4_cl m; message.Read(m); break; }
      case 10: { Colour c; message.Read(c); break; }
      case 11: { float f[4]; message.Read(f); break; }
      case 12: { BLString s; message.Read(s); break; }
      case 13: { BLWString s; message.Read(s); break; }
      case 14: {
        char* text = nullptr;
        // The array is freed unless the result is negative; a result of zero or more with text
        // still null is harmless to delete[].
        if (message.ReadAlloc(&text) >= 0) delete[] text;
        break;
      }
      case 15: {
        uint8_t* bytes = nullptr;
        const int bits = message.ReadAlloc(&bytes);
        // The length is in bits, as SetData takes it, and a payload without bits is not opened.
        if (bits > 0) {
          MemoryArchive nested;  // a payload inside the message
          nested.SetData(bytes, bits);
          int v;
          while (nested.Read(v) != 0) {
          }
        }
        // Freed after nested has left its scope, so its reads are over before the bytes go away.
        // This runs for an empty or failed read too, where bytes may still be null.
        delete[] bytes;
        break;
      }
      case 16: {
        // A new target for each step, so the copied stream starts from an empty archive.
        MemoryArchive target;
        message.ReadStream(&target);
        break;
      }
      // The quotient, otherwise unused, varies the second argument. The bytes that get here are
      // 17, 39 and so on up to 237, which gives 1 to 11: 39 / 22 + 1 is 2. It is never 0.
      case 17: { int v; message.ReadIndex(v, op / 22 + 1); break; }
      // The dictionary lives as long as the message, so strings read in earlier steps can affect
      // this one.
      case 18: { BLString s; dictionary.Read(message, s); break; }
      case 19: { VisVector_cl v; message.ReadCompactPosition(v); break; }
      case 20: { uint64_t v; message.ReadPair(v); break; }
      case 21: {
        char16_t* text = nullptr;
        if (message.ReadAlloc(&text) >= 0) delete[] text;
        break;
      }
    }
  }
  return 0;
}
