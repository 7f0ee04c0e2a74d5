// Reads the route finder's saved forms from the input: its first byte picks
// the reader (the route finder's block, a path, a target, a box, an area or
// an outline polygon), the rest is an archive file. A read that succeeds is
// put to use (queries, the searches' time slice, writing it again). The
// world is a fake one with a crate, a car, a person and an area.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "baselib/streams/archive.h"
#include "router/convexpolygon.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionvobject.h"
#include "router/eroutefinder.h"
#include "router/erouterhelisearch.h"
#include "router/erouterlocalsearch.h"
#include "router/erouterpath.h"
#include "router/erouterstreetsearch.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

// The route finder is handed this world's address, so a setup has to stay where it was built and
// outlive every later call.
struct Setup {
  FakeRouterWorld world;
  FakeActor* crate = nullptr;
  FakeActor* car = nullptr;
  FakeActor* person = nullptr;
  LocalInputFile input{"input.sav"};
  LocalInputFile output{"output.sav"};

  Setup() {
    SetRouterWorld(&world);
    RegisterLocalSearch();
    RegisterStreetSearch();
    RegisterHeliSearch();
    crate = world.Add(MakeCrate(VisVector_cl(100, 0, 0), 40.0f));    // id 1
    car = world.Add(MakeCar(VisVector_cl(0, 300, 0), 0.5f, false));  // id 2
    person = world.Add(MakePerson(VisVector_cl(), RouterWorld::kRoleCivilian, 0));
    world.Add(MakeArea({{0, 0, 0}, {500, 0, 0}, {500, 500, 0}, {0, 500, 0}}, 100.0f, WaterTerrain()));
    ERouteFinder& router = *ERouteFinder::GetInstance();
    for (FakeActor* a : {crate, car, person}) router.AddObject(FakeRouterWorld::Object(a));
  }
};

// Built on the first input and kept for the others, so what one input changes in the route finder
// can still be there for the next.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Writes the value back, as a save would.
template <class Write>
void WriteBack(Setup& s, Write write) {
  Archive archive;
  // Nothing is written when the output cannot be opened. The bytes are not read again: the write
  // only has to get through with whatever the input held.
  if (archive.OpenWrite(s.output.Path().c_str(), nullptr, 0, BLFM_WRITE)) write(archive);
}

void UsePath(Setup& s, ERouterPath& path) {
  const float length = path.GetLength();
  // Samples before the start, at both ends, in the middle and past the end: a length of 100 gives
  // -10, 0, 50, 100 and 110.
  for (float at : {-10.0f, 0.0f, 0.5f * length, length, length + 10.0f}) {
    VisVector_cl p;
    float heading = 0.0f;
    path.GetPositionAndDirection(at, p, heading);
    path.GetMoveKind(at);
    path.LimitAdvance(at, 25.0f);
  }
  ERouterPath copy;
  copy.Append(path, true);
  path.FindFirstDifference(copy);
  WriteBack(s, [&](Archive& a) { path.SerializeTo(a); });
}

void UseShape(Setup& s, ECollisionObject& shape) {
  shape.GetOutline();
  shape.GetMin();
  shape.GetMax();
  shape.ContainsPoint(VisVector_cl(10, 10, 10));
  shape.GetSegmentDistance(VisVector_cl(), VisVector_cl(100, 100, 0));
  const VisMatrix3x3_cl identity;
  ECollisionBox probe(VisVector_cl(20, 20, 20), VisVector_cl(50, 50, 50), identity, VisVector_cl(), identity, nullptr,
                      false);
  probe.Intersects(shape);
  // Only a box is also tested from its own side. It is moved after the queries have seen it as it
  // was read, so the write below stores the new placement.
  if (ECollisionBox* box = shape.AsBox()) {
    box->Intersects(probe);
    box->SetPlacement(VisVector_cl(1, 2, 3), identity, true);
    box->RebuildOutline();
  }
  WriteBack(s, [&](Archive& a) { shape.SerializeTo(a); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup& s = TheSetup();
  // The size is tested first because size - 1 here and data[0] below need at least one byte. A
  // single byte gives an empty archive file.
  if (size < 1 || size > (1 << 20) || !s.input.Write(data + 1, size - 1)) return 0;
  Archive archive;
  uint8_t* header = nullptr;
  int headerSize = 0;
  const bool opened = archive.OpenRead(s.input.Path().c_str(), &header, &headerSize, BLFM_READ, false);
  // Freed before the result is checked, so a header handed over by a failed open does not leak;
  // deleting null does nothing.
  delete[] header;
  if (!opened) return 0;
  ERouteFinder& router = *ERouteFinder::GetInstance();
  // A byte of 7 picks the path (7 % 6 = 1) and 255 the box (255 % 6 = 3); remainder 5 goes to the
  // polygon under default.
  switch (data[0] % 6) {
    case 0: {
      // Only the time slices depend on a successful read; the queries, the write and the
      // cancelling below run after a failed one too.
      if (router.SerializeFrom(archive)) {
        router.Update();
        router.Update();
      }
      for (FakeActor* a : {s.crate, s.car, s.person}) {
        ERouterPath path;
        router.GetSearchResult(FakeRouterWorld::Object(a), path);
      }
      WriteBack(s, [&](Archive& a) { router.SerializeTo(a); });
      // The route finder outlives this input, so searches left pending for these objects would run
      // on into the next one.
      for (FakeActor* a : {s.crate, s.car, s.person}) router.CancelSearch(FakeRouterWorld::Object(a));
      break;
    }
    case 1: {
      ERouterPath path;
      if (path.SerializeFrom(archive)) UsePath(s, path);
      break;
    }
    case 2: {
      int type = 0;
      if (archive.Read(type) == 0) break;
      std::unique_ptr<ERouterTarget> target(CreateRouterTarget(type));
      if (target == nullptr || !target->SerializeFrom(archive)) break;
      EGenericObject* owner = FakeRouterWorld::Object(s.person);
      target->GetDistance(VisVector_cl(5, 5, 5));
      target->IsReached(owner, VisVector_cl(5, 5, 5), VisMatrix3x3_cl());
      // Runs one index past each end: two points give -1, 0, 1 and 2, so the getters have to cope
      // with -1 and 2.
      for (int i = -1; i <= target->GetNumPoints(); ++i) {
        target->GetPoint(i);
        target->HasDirection(i);
        target->GetDirection(i);
      }
      // The clone is what gets written, so a member that Clone leaves in a bad state shows up
      // here.
      std::unique_ptr<ERouterTarget> clone(target->Clone());
      WriteBack(s, [&](Archive& a) { clone->SerializeTo(a); });
      break;
    }
    case 3: {
      ECollisionBox box;
      if (box.SerializeFrom(archive)) UseShape(s, box);
      break;
    }
    case 4: {
      ECollisionVObject area;
      if (area.SerializeFrom(archive)) UseShape(s, area);
      break;
    }
    default: {
      ConvexPolygon polygon;
      if (!polygon.SerializeFrom(archive)) break;
      polygon.IsInside(VisVector_cl(1, 1, 0));
      polygon.GetDistance(VisVector_cl(1, 1, 0));
      polygon.GetNearestCorner(VisVector_cl(1, 1, 0));
      for (int i = 0; i < polygon.GetCornerCount(); ++i) polygon.GetOffsetCorner(i, 10.0f, true);
      // Growing comes last: the queries above see the polygon as it was read, and the write stores
      // the grown one.
      polygon.Grow(5.0f, true);
      WriteBack(s, [&](Archive& a) { polygon.SerializeTo(a); });
      break;
    }
  }
  return 0;
}
