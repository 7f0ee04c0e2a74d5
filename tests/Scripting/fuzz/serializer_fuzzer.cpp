// Reads a mission script's saved values from a file (the input) through a
// ScriptSerializer, in an order the input chooses: each read's kind is a
// byte of the stream. A read that fails changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Game/missionhooks.h"
#include "Scripting/scriptserializer.h"
#include "baselib/streams/archive.h"
#include "tests/baselib/fuzz/localinput.h"

using namespace ScriptApi;

// Writes the input to a file, opens it as an Archive and lets a ScriptSerializer read values from
// it until the stream ends or 4096 steps are done. A byte read through the same serializer picks
// the type of the next read, so data and control share one stream. Targets start from a known
// value, and where a read reports 0 while its target has changed, the run aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("script.sav");
  // Inputs above 1 << 20 bytes (1048576) are skipped before anything is written.
  if (size > 1 << 20 || !input.Write(data, size)) return 0;

  Archive archive;
  uint8_t* header = nullptr;
  int headerSize = 0;
  const bool opened = archive.OpenRead(input.Path().c_str(), &header, &headerSize, BLFM_READ, false);
  // The file is removed before the result is checked, so a failed open leaves none behind either.
  std::remove(input.Path().c_str());
  if (!opened) return 0;
  // The header buffer comes back through the pointer and is freed here; its contents are not used.
  delete[] header;
  // Declared before the serializer that holds its address, so it is destroyed after it.
  ScriptTextStore texts;
  ScriptSerializer s(&archive, &texts);
  for (int step = 0; step < 4096; ++step) {
    unsigned char op = 0;
    // A kind byte that cannot be read ends the loop; a failed value read further down does not.
    if (s.Read(op) == 0) break;
    // Remainders 0 to 23 have their own case and 24 falls to the default: 26 reads an unsigned
    // int, 49 a VehicleList.
    switch (op % 25) {
      case 0: {
        int v = 7;
        // The 7 is a marker. A successful read may well give another value, or 7 again, so the
        // comparison counts only when the read returned 0.
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 1: {
        unsigned int v = 7;
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 2: {
        long v = 7;
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 3: {
        float v = 7;
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 4: {
        char v = 7;
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 5: {
        unsigned short v = 7;
        if (s.Read(v) == 0 && v != 7) std::abort();
        break;
      }
      case 6: {
        bool v = true;
        // Starts from true, so a failed read that wrote false would show.
        if (s.Read(v) == 0 && !v) std::abort();
        break;
      }
      // Returns its value directly, so there is no target to compare.
      case 7: (void)s.ReadBool(); break;
      case 8: {
        char* text = nullptr;
        if (s.Read(text) == 0 && text != nullptr) std::abort();
        break;
      }
      case 9: {
        Vector v(1, 2, 3);
        if (s.Read(v) == 0 && v.z != 3) std::abort();
        break;
      }
      case 10: {
        Actor a;
        s.Read(a);
        break;
      }
      case 11: {
        GameObject o;
        s.Read(o);
        break;
      }
      case 12: {
        Person p;
        s.Read(p);
        break;
      }
      case 13: {
        Vehicle v;
        s.Read(v);
        break;
      }
      case 14: {
        OpenHouse h;
        s.Read(h);
        break;
      }
      case 15: {
        FireObject f;
        s.Read(f);
        break;
      }
      case 16: {
        ActorList l;
        // The list starts empty, so a failed read must not leave entries in it.
        if (s.Read(l) == 0 && l.GetNumActors() != 0) std::abort();
        break;
      }
      case 17: {
        GameObjectList l;
        s.Read(l);
        break;
      }
      case 18: {
        PathList l;
        s.Read(l);
        break;
      }
      case 19: {
        SpawnPoint p;
        s.Read(p);
        break;
      }
      case 20: {
        Path p;
        s.Read(p);
        break;
      }
      case 21: {
        PersonList l;
        if (s.Read(l) == 0 && l.GetNumPersons() != 0) std::abort();
        break;
      }
      case 22: {
        FireObjectList l;
        s.Read(l);
        break;
      }
      case 23: {
        OpenHouseList l;
        s.Read(l);
        break;
      }
      default: {
        VehicleList l;
        s.Read(l);
        break;
      }
    }
  }
  return 0;
}
