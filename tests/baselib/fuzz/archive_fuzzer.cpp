// Reads an archive file: the input is the whole file (tagged byte, header,
// values), and the bytes read from it also choose which read comes next.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "baselib/streams/archive.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/core/colour.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/math/vismatrix4x4.h"
#include "localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the runs of one process share a folder and each run writes its input anew.
  static const LocalInputFile input("input.sav");
  // The shift binds tighter than the comparison: inputs above 1048576 bytes are skipped before
  // anything is written.
  if (size > 1 << 20 || !input.Write(data, size)) return 0;

  Archive archive;
  uint8_t* header = nullptr;
  int headerSize = 0;
  // The parity of the size picks the last argument, so inputs of odd and even length cover both of
  // its values.
  const bool opened = archive.OpenRead(input.Path().c_str(), &header, &headerSize, BLFM_READ, (size & 1) != 0);
  std::remove(input.Path().c_str());  // the open file stays readable
  if (!opened) return 0;
  // The header array belongs to the caller after a successful open. It starts as null, which
  // delete[] accepts.
  delete[] header;
  // Made outside the loop, so one dictionary serves all the steps and what an early step leaves in
  // it meets the later ones.
  StreamStringDictionary dictionary;
  for (int step = 0; step < 4096; ++step) {
    unsigned char op;
    if (archive.Read(op) == 0) break;
    // A byte above 19 wraps round, so no value is wasted: 45 % 20 is 5 and reads a long.
    switch (op % 20) {
      case 0: { bool v; archive.Read(v); break; }
      case 1: { char v; archive.Read(v); break; }
      case 2: { short v; archive.Read(v); break; }
      case 3: { unsigned short v; archive.Read(v); break; }
      case 4: { int v; archive.Read(v); break; }
      case 5: { long v; archive.Read(v); break; }
      case 6: { float v; archive.Read(v); break; }
      case 7: { VisVector_cl v; archive.Read(v); break; }
      case 8: { VisMatrix3x3_cl m; archive.Read(m); break; }
      case 9: { VisMatrix4x4_cl m; archive.Read(m); break; }
      case 10: { Colour c; archive.Read(c); break; }
      case 11: { float f[4]; archive.Read(f); break; }
      case 12: { BLString s; archive.Read(s); break; }
      case 13: { BLWString s; archive.Read(s); break; }
      case 14: {
        // Null at first, so the delete[] below is harmless when the read allocates nothing.
        char* text = nullptr;
        archive.ReadAlloc(&text);
        delete[] text;
        break;
      }
      case 15: {
        uint8_t* bytes = nullptr;
        archive.ReadAlloc(&bytes);
        delete[] bytes;
        break;
      }
      case 16: {
        uint8_t buffer[64];
        // The cast to void* selects the read of raw bytes with a length, which is the buffer's own
        // size.
        archive.Read(static_cast<void*>(buffer), static_cast<int>(sizeof buffer));
        break;
      }
      case 17: { BLString s; dictionary.Read(archive, s); break; }
      case 18: { VisVector_cl v; archive.ReadCompactPosition(v); break; }
      case 19: { RandomGenerator g; archive.ReadRandomState(g); break; }
    }
  }
  return 0;
}
