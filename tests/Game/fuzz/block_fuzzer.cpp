// The game's parts of a save stream from one input: the first byte picks the stream version
// (264, 265, 271, 272, 280, then the start money's, the fire phase's and the camera shake's;
// the clock record leads from 272 on), the rest is the archive file with the clock record and
// the game block. Whatever it holds, the reader fails with a line or reads, and the game goes
// on.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Game/emission.h"
#include "Game/game.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/archive.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/conditions.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    RegisterAll();
    Conditions::Create();
    gScene = new EScene();
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 1 << 20) return 0;
  // Newer versions are appended, so that a stored input keeps its version.
  static const int kVersions[] = {264,
                                  265,
                                  271,
                                  272,
                                  280,
                                  EMission::kStartMoneyVersion,
                                  VI3::Game::kFirePhaseVersion,
                                  VI3::Game::kCameraShakeVersion};
  constexpr int kCount = sizeof(kVersions) / sizeof(kVersions[0]);
  const int version = kVersions[data[0] % kCount];
  static const LocalInputFile input("block.sav");
  if (!input.Write(data + 1, size - 1)) return 0;
  Archive archive;
  uint8_t* header = nullptr;
  int headerSize = 0;
  const bool opened = archive.OpenRead(input.Path().c_str(), &header, &headerSize, BLFM_READ, false);
  std::remove(input.Path().c_str());
  if (!opened) return 0;
  delete[] header;
  archive.SetVersion(version);
  gGame = new VI3::Game();
  if (gGame->ReadClock(archive)) gGame->SerializeFrom(archive);
  delete gGame;
  gGame = nullptr;
  return 0;
}
