// Calls the object families' members as the input says (see
// membersfuzzinput.h) on a scene of bare objects made once. Bad arguments
// give the fallbacks; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Game/game.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "tests/Scripting/fuzz/membersfuzzinput.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/escene.h"

namespace {

struct MembersFuzzWorld {
  MembersFuzzWorld() {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    scene = ScriptApi::MembersFuzzPrepare();
  }
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  ScriptApi::MembersFuzzScene scene;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MembersFuzzWorld* world = new MembersFuzzWorld();
  if (size > 4096) return 0;
  ScriptApi::MembersFuzzRun(world->scene, data, size);
  return 0;
}
