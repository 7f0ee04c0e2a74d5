// Reads scene events from the input as a network stream and executes them on
// a client from its host, against a scene that is cleared now and then.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "baselib/streams/memoryarchive.h"
#include "world/escene.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/mpupdatescenetimeevent.h"
#include "world/scenelink.h"

namespace {

// Only the remainder by four counts, so consecutive kinds cycle through the four events. The
// caller's cast to a byte may wrap from 255 to 0 without breaking the cycle, as 256 is a multiple
// of four.
std::unique_ptr<MPEvent> MakeSceneEvent(uint8_t kind) {
  switch (kind % 4) {
    case 0: return std::make_unique<MPCreateObjectEvent>();
    case 1: return std::make_unique<MPCreateActorEvent>();
    case 2: return std::make_unique<MPRemoveObjectEvent>();
    default: return std::make_unique<MPUpdateSceneTimeEvent>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 6; };
    link.isMultiplayerMode = [](int) { return true; };
    link.isServerMode = [](int) { return false; };
    link.isServerSessionMode = [](int) { return false; };
    link.isClientMode = [](int) { return true; };
    link.isClientMatchMode = [](int) { return true; };
    gScene = new EScene();
    return true;
  }();
  (void)ready;
  static int runs = 0;
  if (++runs % 64 == 0) gScene->Clear();
  if (size < 1) return 0;
  MemoryArchive stream;
  // The length is given in bits: an input of 11 bytes leaves 10 for the stream, hence 80.
  stream.SetData(data + 1, static_cast<int>((size - 1) * 8));
  for (int i = 0; i < 32; ++i) {
    std::unique_ptr<MPEvent> event = MakeSceneEvent(static_cast<uint8_t>(data[0] + i));
    if (!event->Read(stream)) break;
    // Rounds 4, 9, 14 and so on name sender 1 instead of the host. Since 5 and 4 share no factor,
    // a long enough input sends each kind of event from both.
    event->Execute(i % 5 == 4 ? 1 : MPEvent::kHost);
  }
  return 0;
}
