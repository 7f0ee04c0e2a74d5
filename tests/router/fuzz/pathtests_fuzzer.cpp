// Reads the path-test block of a map from the input (raw bytes, as
// ERouteFinder::ReadPathTests reads it). Tests that are read are put to use
// (selection, moving and deleting points, drawing, writing them again) and,
// when few targets came, run. The world is a fake one with a crate and the
// path tests' vehicle.
#include <cstddef>
#include <cstdint>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/pathtest.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

struct PathTestsSetup {
  FakeRouterWorld world;
  LocalInputFile input{"input.map"};
  LocalInputFile output{"output.map"};

  PathTestsSetup() {
    SetRouterWorld(&world);
    RegisterLocalSearch();
    world.hasLadderVehicle = true;
    world.ladderVehicle = MakeCar(VisVector_cl(0, 5000, 0), 0.0f, false);
    FakeActor* crate = world.Add(MakeCrate(VisVector_cl(300, 0, 0), 60.0f));
    ERouteFinder::GetInstance()->AddObject(FakeRouterWorld::Object(crate));
  }
};

PathTestsSetup& ThePathTestsSetup() {
  static PathTestsSetup setup;
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PathTestsSetup& s = ThePathTestsSetup();
  if (size > (1 << 20) || !s.input.Write(data, size)) return 0;
  BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(s.input.Path().c_str()), BLFM_READ);
  if (file == nullptr) return 0;
  ERouteFinder& router = *ERouteFinder::GetInstance();
  const bool read = router.ReadPathTests(file);
  BLFileSystem::Close(file);
  if (!read) return 0;
  int targets = 0;
  for (auto* node = router.GetPathTests().GetHead(); node != nullptr; node = node->next) {
    PathTest* test = node->value;
    targets += test->GetNrTargets();
    test->ShowTest();
    test->ShowResults();
    if (test->GetNrTargets() > 0) test->SetSelectedPoint(test->GetTarget(0).GetPoint(0));
    test->MoveSelectedPoint(VisVector_cl(10, 20, 0));
  }
  if (targets <= 4) router.RunPathTests();
  BLFile* out = BLFileSystem::GetInstance()->Open(BLWString(s.output.Path().c_str()), BLFM_WRITE);
  if (out != nullptr) {
    router.WritePathTests(out);
    BLFileSystem::Close(out);
  }
  for (auto* node = router.GetPathTests().GetHead(); node != nullptr; node = node->next)
    node->value->DeleteSelectedPoint();
  router.ClearPathTests();
  return 0;
}
