// The readers of fire and energy: the first byte picks the element and the
// form (map block, save state, network stream; tests/world/fuzz/fireinput.h),
// bit 6 whether a single-player game runs and bit 7 whether this machine is
// a client of a match (which takes the host's blood spots); the rest is the
// block. An element that read its block writes it back.
#include <cstddef>
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/fireinput.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

int gMode = -1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  if (size == 0 || !input.Write(data + 1, size - 1)) return 0;
  static const bool ready = [] {
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return gMode; };
    link.isMultiplayerMode = [](int mode) { return mode >= 1 && mode <= 12; };
    link.isServerMode = [](int mode) { return mode == 3; };
    link.isServerSessionMode = [](int mode) { return mode == 3; };
    link.isClientMode = [](int mode) { return mode == 6; };
    link.isClientMatchMode = [](int mode) { return mode == 6; };
    gScene = new EScene();
    return true;
  }();
  (void)ready;
  gMode = (data[0] & 128) != 0 ? 6 : (data[0] & 64) != 0 ? 0 : -1;
  firefuzz::ReadFireInput(data, size, BLWString(input.Path().c_str()), BLWString(output.Path().c_str()));
  return 0;
}
