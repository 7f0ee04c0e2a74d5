// Reads map blocks from the input as a file: an actor's, a plain object's
// (whose block follows the actor part with its own version) and an oriented
// box's, then writes the actor back.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/eactor.h"
#include "world/geometry/orientedbox.h"
#include "world/object.h"

namespace {

// An actor with no block of its own.
class PlainActor : public EActor {
 public:
  PlainActor() : EActor(ACTOR_FORCEFIELD) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  if (!input.Write(data, size)) return 0;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString name(input.Path().c_str());
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    PlainActor actor;
    actor.ReadFromMap(file);
    OrientedBox box;
    box.ReadFromMap(file);
    fs->Close(file);
  }
  if (BLFile* file = fs->Open(name, BLFM_READ, false)) {
    Object object;  // no scene: a block read whole is refused at its end
    object.ReadFromMap(file);
    fs->Close(file);
  }
  return 0;
}
