// Path tests: selection, moving and deleting points, the map record and the
// run with its shared test vehicle.
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "router/pathtest.h"
#include "router/routerconstants.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

class PathTestTest : public RouterTest {
 protected:
  // A file of the bytes, opened for reading (the caller closes it).
  BLFile* Open(const std::string& bytes) {
    file.SetBytes(bytes);
    return BLFileSystem::GetInstance()->Open(BLWString(file.Path().c_str()), BLFM_READ);
  }
  BLFile* Create() { return BLFileSystem::GetInstance()->Open(BLWString(file.Path().c_str()), BLFM_WRITE); }

  static std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
  static std::string F32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
  static std::string Point(float x, float y, float z) { return F32(x) + F32(y) + F32(z) + F32(0); }

  ArchiveFile file;
};

TEST_F(PathTestTest, SelectionWithin40) {
  PathTest test;
  test.AddPointTarget(VisVector_cl(100, 0, 0));
  EXPECT_FALSE(test.SetSelectedPoint(VisVector_cl(140, 0, 0)));
  EXPECT_EQ(test.GetSelected(), PathTest::kNone);
  EXPECT_TRUE(test.SetSelectedPoint(VisVector_cl(139.9f, 0, 0)));
  EXPECT_EQ(test.GetSelected(), 0);
  // The start wins a tie, then the earlier target.
  test.SetStart(VisVector_cl(0, 0, 0));
  test.AddPointTarget(VisVector_cl(20, 0, 0));
  test.AddPointTarget(VisVector_cl(0, 20, 0));
  EXPECT_TRUE(test.SetSelectedPoint(VisVector_cl(10, 0, 0)));
  EXPECT_EQ(test.GetSelected(), PathTest::kStart);
  EXPECT_TRUE(test.SetSelectedPoint(VisVector_cl(10, 20, 0)));
  EXPECT_EQ(test.GetSelected(), 2);
}

TEST_F(PathTestTest, FindNearestLowersTheSharedMaximum) {
  PathTest first, second, empty;
  first.SetStart(VisVector_cl(0, 0, 0));
  first.AddPointTarget(VisVector_cl(60, 0, 0));
  second.SetStart(VisVector_cl(200, 0, 0));
  second.AddPointTarget(VisVector_cl(90, 0, 0));
  // Shift-pick at x = 80 among the tests within 100: each test is asked with
  // the maximum the earlier ones left; the last improvement wins.
  const VisVector_cl at(80, 0, 0);
  float maximum = 100.0f;
  EXPECT_EQ(first.FindNearest(at, maximum), 0);
  EXPECT_FLOAT_EQ(maximum, 20.0f);
  EXPECT_EQ(second.FindNearest(at, maximum), 0);
  EXPECT_FLOAT_EQ(maximum, 10.0f);
  EXPECT_EQ(empty.FindNearest(at, maximum), PathTest::kNone);
  // Nothing closer than the lowered maximum: kNone and the maximum kept.
  EXPECT_EQ(first.FindNearest(at, maximum), PathTest::kNone);
  EXPECT_FLOAT_EQ(maximum, 10.0f);
  // Only strictly closer items count; the start before the targets.
  float exact = 20.0f;
  EXPECT_EQ(first.FindNearest(at, exact), PathTest::kNone);
  float wide = 1000.0f;
  EXPECT_EQ(first.FindNearest(VisVector_cl(30, 0, 0), wide), PathTest::kStart);
  EXPECT_FLOAT_EQ(wide, 30.0f);
  // Asking selects nothing.
  EXPECT_EQ(first.GetSelected(), 0);
  // Losing the current-test flag drops the selection; gaining it keeps what there is.
  first.SetHighlighted(true);
  EXPECT_EQ(first.GetSelected(), 0);
  first.SetHighlighted(false);
  EXPECT_EQ(first.GetSelected(), PathTest::kNone);
}

TEST_F(PathTestTest, MovingAndDeletingPoints) {
  PathTest test;
  test.SetStart(VisVector_cl(0, 0, 0));
  test.AddPointTarget(VisVector_cl(100, 0, 0));
  test.AddPointTarget(VisVector_cl(200, 0, 0));
  test.AddPointTarget(VisVector_cl(300, 0, 0));
  test.SetSelectedPoint(VisVector_cl(200, 0, 0));
  test.MoveSelectedPoint(VisVector_cl(250, 50, 0));
  EXPECT_EQ(test.GetTarget(1).GetPoint(0).x, 250.0f);
  test.DeleteSelectedPoint();
  ASSERT_EQ(test.GetNrTargets(), 2);
  EXPECT_EQ(test.GetTarget(1).GetPoint(0).x, 300.0f);
  // The index named the deleted target.
  EXPECT_EQ(test.GetSelected(), PathTest::kNone);
  test.DeleteSelectedPoint();  // nothing selected: nothing happens
  EXPECT_EQ(test.GetNrTargets(), 2);
  // Deleting the start deletes every target.
  test.SetSelectedPoint(VisVector_cl(0, 0, 0));
  test.DeleteSelectedPoint();
  EXPECT_FALSE(test.HasStart());
  EXPECT_EQ(test.GetNrTargets(), 0);
}

TEST_F(PathTestTest, RecordRoundTripAndDamagedRecords) {
  PathTest* a = Router().AddPathTest();
  a->SetName("Bridge");
  a->SetStart(VisVector_cl(1, 2, 3));
  a->AddPointTarget(VisVector_cl(4, 5, 6));
  a->AddPointTarget(VisVector_cl(7, 8, 9));
  a->SetSelectedPoint(VisVector_cl(4, 5, 6));
  Router().AddPathTest()->SetName("empty");
  BLFile* out = Create();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(Router().WritePathTests(out));
  BLFileSystem::Close(out);
  const std::string bytes = file.Bytes();
  Router().ClearPathTests();
  BLFile* in = Open(bytes);
  ASSERT_TRUE(Router().ReadPathTests(in));
  BLFileSystem::Close(in);
  ASSERT_EQ(Router().GetPathTestCount(), 2);
  PathTest* b = Router().FindPathTest("BRIDGE");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->HasStart());
  EXPECT_EQ(b->GetStartPosition().z, 3.0f);
  ASSERT_EQ(b->GetNrTargets(), 2);
  EXPECT_EQ(b->GetTarget(1).GetPoint(0).y, 8.0f);
  EXPECT_EQ(b->GetSelected(), 0);
  EXPECT_EQ(b->GetResult(0).GetNodeCount(), 0);
  EXPECT_NE(Router().FindPathTest("empty"), nullptr);

  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    int selected;
  };
  const std::string head = I32(1) + I32(1) + "x" + std::string(1, '\0') + std::string(1, '\0');
  const Case cases[] = {
      {"selected out of range", head + I32(1) + Point(1, 2, 3) + I32(5), true, PathTest::kNone},
      {"selected below -2", head + I32(1) + Point(1, 2, 3) + I32(-7), true, PathTest::kNone},
      {"target count beyond the bytes", head + I32(1000000) + Point(1, 2, 3) + I32(0), false, 0},
      {"negative target count", head + I32(-1) + I32(0), false, 0},
      {"name longer than the record", I32(1) + I32(100000) + "x", false, 0},
      {"test count beyond the bytes", I32(50000) + I32(0), false, 0},
      {"ends early", head + I32(2) + Point(1, 2, 3), false, 0},
  };
  for (const Case& c : cases) {
    BLFile* damaged = Open(c.bytes);
    console.printed.clear();
    EXPECT_EQ(Router().ReadPathTests(damaged), c.read) << c.name;
    BLFileSystem::Close(damaged);
    if (c.read) {
      ASSERT_EQ(Router().GetPathTestCount(), 1) << c.name;
      EXPECT_EQ(Router().GetPathTests().GetHead()->value->GetSelected(), c.selected) << c.name;
    } else {
      EXPECT_FALSE(console.printed.empty()) << c.name;
    }
  }
  // A damaged block leaves the tests as they were.
  EXPECT_EQ(Router().GetPathTestCount(), 1);
}

TEST_F(PathTestTest, RunFindsPathsAndRemovesItsVehicle) {
  world.hasLadderVehicle = true;
  world.ladderVehicle = MakeCar(VisVector_cl(0, 5000, 0), 0.0f, false);
  AddObject(MakeBoxObject(RouterWorld::kActorObject, VisVector_cl(1000, 0, 0), VisVector_cl(100, 300, 100), 0.0f,
                          BarricadeTerrain()));
  PathTest* test = Router().AddPathTest();
  test->SetStart(VisVector_cl(0, 0, 0));
  test->AddPointTarget(VisVector_cl(2000, 0, 0));
  test->AddPointTarget(VisVector_cl(0, 1500, 0));
  Router().AddPathTest()->AddPointTarget(VisVector_cl(10, 10, 0));  // no start: the run still ends
  Router().RunPathTests();
  EXPECT_GT(test->GetResult(0).GetNodeCount(), 1);
  EXPECT_GT(test->GetResult(1).GetNodeCount(), 1);
  EXPECT_EQ(world.testVehiclesMade, 2);
  EXPECT_EQ(world.testVehiclesDeleted, 2);
  EXPECT_EQ(Router().GetSearchCount(), 0);
  // Without the prototype the run says so and keeps the results.
  world.hasLadderVehicle = false;
  test->Recalculate();
  EXPECT_TRUE(console.Mentions("no prototype found"));
  EXPECT_GT(test->GetResult(0).GetNodeCount(), 1);
}

}  // namespace
