// A recording from one input: its first four bytes (little endian) give the length of the state
// file (".rec"), the rest after it is the action file (".reca"). Playback starts and replays up
// to 32 steps; at the first fault it stops with a line naming the file and the step, and the
// world goes on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/game.h"
#include "Game/gamerecorder.h"
#include "app/registrations/registerall.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/support/files.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile state("fuzzrec.rec");
  static const LocalInputFile actions("fuzzrec.reca");
  static const bool ready = [] {
    RegisterAll();
    // The recording's base name is a plain name of the local device's current folder.
    std::filesystem::current_path(std::filesystem::path(state.Path()).parent_path());
    gScene = new EScene();
    gGame = new VI3::Game();
    return true;
  }();
  (void)ready;
  if (size < 4 || size > 1 << 20) return 0;
  uint32_t length = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
  if (length > size - 4) length = static_cast<uint32_t>(size - 4);
  if (!state.Write(data + 4, length) || !actions.Write(data + 4 + length, size - 4 - length)) return 0;
  {
    GameRecorder recorder;
    if (recorder.StartPlayback(BLString("local:fuzzrec"))) {
      for (int step = 0; step < 32 && recorder.IsPlaying(); ++step) recorder.ReplayStep();
    }
    if (recorder.IsRecording()) std::abort();
  }
  gScene->Clear();
  return 0;
}
