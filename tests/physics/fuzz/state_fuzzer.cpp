// Feeds arbitrary save-game blocks of a physics object to the loader. What
// loads is added to a world and stepped, saved again, and must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include "physics/phcontrol.h"
#include "physics/phprototypeobject.h"
#include "physics/phworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 32768) return 0;
  static PHWorld* world = PHControl::GetInstance()->GetWorld();
  world->Clear();
  const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
  world->SetBounds(false, bounds);
  MemoryArchive in;
  in.SetData(data, static_cast<int>(size * 8));
  PHPrototypeObject description;
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  if (!description.LoadState(object, in)) {
    if (object->GetNumBodies() != 0) std::abort();
    delete object;
    return 0;
  }
  world->AddPhysicsObject(object);
  for (int i = 0; i < 3; ++i) world->Step();
  MemoryArchive out;
  description.SaveState(object, out);
  MemoryArchive again(*out.GetStream());
  PHPhysicsObject* copy = PHWorld::CreatePhysicsObject();
  if (!description.LoadState(copy, again)) std::abort();
  if (copy->GetNumBodies() != object->GetNumBodies()) std::abort();
  world->AddPhysicsObject(copy);
  world->Step();
  world->Clear();
  return 0;
}
