// The save fuzzer's seed files are the forms the readers accept (or, where
// a seed is damaged on purpose, refuse as they should).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "router/convexpolygon.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionvobject.h"
#include "router/erouterpath.h"
#include "router/eroutertarget.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"
#include "tests/support/files.h"

namespace {

class SaveCorpusTest : public RouterTest {
 protected:
  // The actors go into the world alone: unlike the fixture's AddObject, nothing here registers
  // them with the route finder.
  SaveCorpusTest() {
    world.Add(MakeCrate(VisVector_cl(100, 0, 0), 40.0f));
    world.Add(MakeCar(VisVector_cl(0, 300, 0), 0.5f, false));
    world.Add(MakePerson(VisVector_cl(), RouterWorld::kRoleCivilian, 0));
    world.Add(MakeArea({{0, 0, 0}, {500, 0, 0}, {500, 500, 0}, {0, 500, 0}}, 100.0f, WaterTerrain()));
  }
  // Runs before the fixture's destructor, which calls Destroy again, so Destroy has to bear a
  // second call.
  ~SaveCorpusTest() override { ERouteFinder::Destroy(); }

  // The seed without its reader byte, as an archive file.
  bool Open(const char* name, ArchiveFile& file, int& reader) {
    // An empty result ends the attempt with file and reader untouched. The first byte is taken as
    // unsigned, so 0xFF gives 255 and not -1.
    const std::string bytes = ReadFile(SourcePath(std::string("tests/router/fuzz/save/") + name));
    if (bytes.empty()) return false;
    reader = static_cast<unsigned char>(bytes[0]);
    file.SetBytes(bytes.substr(1));
    return true;
  }
};

TEST_F(SaveCorpusTest, EverySeedReadsAsItShould) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"router_empty.bin", true},
      {"router_searches.bin", true},
      {"router_missing_owner.bin", true},
      {"path_curves.bin", true},
      {"path_polyline.bin", true},
      {"target_point.bin", true},
      {"target_multi.bin", true},
      {"target_visible.bin", true},
      {"box.bin", true},
      {"area.bin", true},
      {"polygon.bin", true},
      {"polygon_limits.bin", false},
      {"router_local_computing.bin", true},
      {"router_local_moves.bin", true},
      {"router_street_heli.bin", true},
  };
  // Seeds for reader 0 all load into the one shared Router, and what they leave there is counted
  // after the loop. The other readers fill temporaries that are gone once the case is read.
  for (const Case& c : cases) {
    ArchiveFile file;
    int reader = -1;
    ASSERT_TRUE(Open(c.name, file, reader)) << c.name;
    bool accepted = false;
    // Read must succeed even for a seed that is refused; the refusal shows only in accepted.
    ASSERT_TRUE(file.Read([&](Archive& a) {
      switch (reader) {
        case 0: accepted = Router().SerializeFrom(a); break;
        case 1: accepted = ERouterPath().SerializeFrom(a); break;
        // The target's type stands before its data and picks the class to create. A null target
        // counts as refused.
        case 2: {
          int type = 0;
          a.Read(type);
          std::unique_ptr<ERouterTarget> target(CreateRouterTarget(type));
          accepted = target != nullptr && target->SerializeFrom(a);
          break;
        }
        case 3: accepted = ECollisionBox().SerializeFrom(a); break;
        case 4: accepted = ECollisionVObject().SerializeFrom(a); break;
        default: accepted = ConvexPolygon().SerializeFrom(a); break;
      }
      // A refused read may stop partway, so leftover bytes matter only after an accepted one.
      if (accepted) {
        EXPECT_EQ(a.GetBytesLeft(), 0) << c.name << ": read whole";
      }
    })) << c.name;
    EXPECT_EQ(accepted, c.accepted) << c.name << ": " << console.All();
  }
  // The searches of the seeds: the car's and the crate's, then the car's and
  // the person's; the search of object 77 is dropped.
  EXPECT_EQ(Router().GetSearchCount(), 3);
  EXPECT_TRUE(console.Mentions("the search of object 77 is dropped"));
}

}  // namespace
