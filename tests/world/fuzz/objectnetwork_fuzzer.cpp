// Applies the input as an object's network change record on a client object
// with its state twin, in a scene of a client game, and writes the object's
// own record back.
#include <cstddef>
#include <cstdint>

#include "baselib/streams/memoryarchive.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 6; };
    link.isMultiplayerMode = [](int) { return true; };
    link.isClientMode = [](int) { return true; };
    link.isClientMatchMode = [](int) { return true; };
    gScene = new EScene();
    return true;
  }();
  (void)ready;
  EGenericObject object(ACTOR_OBJECT);
  EGenericObject twin(ACTOR_OBJECT);
  twin.mIsTwin = true;
  object.mStateTwin = &twin;
  MemoryArchive stream;
  stream.SetData(data, static_cast<int>(size * 8));
  object.ReadNetUpdate(&stream);
  MemoryArchive out;
  object.WriteNetUpdate(&out, 1);
  object.mStateTwin = nullptr;
  return 0;
}
