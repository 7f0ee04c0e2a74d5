// The order stack's save block and the order event from one input, picked by its first byte:
// 0 the block in an archive file (the rest of the input), anything else the event's bits as the
// host reads them from a client. A damaged block fails with a line; a received order without a
// unit catalogue that offers it never goes on its way and costs nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Game/emission.h"
#include "Game/eorderstack.h"
#include "Game/game.h"
#include "Game/mporderevents.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static EMission* mission = nullptr;
  static const bool ready = [] {
    RegisterAll();
    gScene = new EScene();
    gGame = new VI3::Game();
    mission = new EMission();
    gGame->SetMission(mission);
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 1 << 20) return 0;
  mission->SetMoney(100000);
  gGame->GetOrderStack().Clear();
  if (data[0] == 0) {
    static const LocalInputFile input("orders.sav");
    if (!input.Write(data + 1, size - 1)) return 0;
    Archive archive;
    uint8_t* header = nullptr;
    int headerSize = 0;
    const bool opened = archive.OpenRead(input.Path().c_str(), &header, &headerSize, BLFM_READ, false);
    std::remove(input.Path().c_str());
    if (!opened) return 0;
    delete[] header;
    EOrderStack stack;
    if (stack.SerializeFrom(archive)) {
      // What was read writes back.
      MemoryArchive again;
      if (!stack.SerializeTo(again)) std::abort();
    }
    stack.Clear();
    return 0;
  }
  gGame->SetGameMode(VI3::Game::kHostLobby);
  MemoryArchive wire;
  wire.SetData(data + 1, static_cast<int>((size - 1) * 8));
  MPOrderEvent event;
  event.Read(wire);
  event.Execute(1 + data[0] % 3);
  if (gGame->GetOrderStack().HasOrders() || mission->GetMoney() != 100000) std::abort();
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  return 0;
}
