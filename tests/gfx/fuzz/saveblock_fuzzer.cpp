// libFuzzer target: the save-game blocks of the lighting, a light object, the bloom and the game
// camera, each edited from a valid block (see edits.h); the first input byte picks the block. A
// block that is refused leaves its object as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "gfx/bloom.h"
#include "gfx/gamecamera.h"
#include "gfx/lightingmanager.h"
#include "gfx/lightobject.h"
#include "tests/gfx/fuzz/edits.h"
#include "tests/gfx/gfxbenchenv.h"

namespace {

// The archive counts its size in bits, so the byte count is rounded up: 13 bits give (13 + 7) / 8
// = 2 bytes.
template <class T>
std::vector<uint8_t> Bytes(const T& object) {
  MemoryArchive a;
  object.Write(a);
  std::vector<uint8_t> b((a.GetSize() + 7) / 8);
  a.GetData(b.data());
  return b;
}

// Takes the object's bytes before the read and compares them only when Read refuses the block. An
// accepted block may change the object freely.
template <class T>
void Check(T& object, const std::vector<uint8_t>& valid, const uint8_t* data, size_t size) {
  const std::vector<uint8_t> block = EditedBlock(valid, data, size);
  const std::vector<uint8_t> before = Bytes(object);
  MemoryArchive a;
  // SetData takes its length in bits, hence the factor 8.
  a.SetData(block.data(), static_cast<int>(block.size() * 8));
  if (!object.Read(a) && Bytes(object) != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)GfxBench();
  // This object lives across inputs, so a block accepted for one input is the starting state of
  // the next.
  static LightingManager lighting;
  static PrototypeLight definition = [] {
    PrototypeLight d;
    d.mLightVisibility = 1;
    auto* polygon = new LightPolygon();
    polygon->mPoints = {VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0), VisVector_cl(0, 10, 0)};
    d.mLitPolygons.push_back(polygon);
    d.mPolygon = true;
    return d;
  }();
  // Without this an empty input would have no selector byte to read below.
  if (size < 1) return 0;
  // A first byte of 6 gives 6 % 4 = 2, the bloom. The byte is then skipped, so the 0xff marker of
  // EditedBlock is looked for in the second input byte.
  const uint8_t which = data[0] % 4;
  ++data, --size;
  if (which == 0) {
    static std::vector<uint8_t> valid = [] {
      lighting.SetTime(VSceneClock{18, 0, 0});
      return Bytes(lighting);
    }();
    Check(lighting, valid, data, size);
  } else if (which == 1) {
    static std::vector<uint8_t> valid = [] {
      LightObject lamp(&definition);
      lamp.Update();
      return Bytes(lamp);
    }();
    // The valid block comes from a lamp that has a definition, while the light that reads it is
    // built without one. Its Update runs whether or not the block was accepted.
    LightObject light;
    Check(light, valid, data, size);
    light.Update();
  } else if (which == 2) {
    static Bloom bloom;
    static std::vector<uint8_t> valid = Bytes(bloom);
    Check(bloom, valid, data, size);
  } else {
    static GameCamera camera;
    static std::vector<uint8_t> valid = [] {
      camera.MoveToZoom(10, 20, 500, false);
      MemoryArchive a;
      camera.Write(a);
      std::vector<uint8_t> b((a.GetSize() + 7) / 8);
      a.GetData(b.data());
      return b;
    }();
    const std::vector<uint8_t> block = EditedBlock(valid, data, size);
    MemoryArchive a;
    // The size goes in as bits here too, and the Update after the read works on the camera as the
    // read left it.
    a.SetData(block.data(), static_cast<int>(block.size() * 8));
    camera.Read(a);
    camera.Update();
  }
  return 0;
}
