/*
 * Checks the router's collision shapes, boxes and areas, both as the router makes them for actors
 * and as built directly in a test. The direct ones take their extents, the owner's position and
 * rotation, then the local offset and rotation, so the expected placements can be worked out by
 * hand. The tests go through ids and saved forms, placement, the box test against areas, outlines,
 * merging and containment. Ids come from one counter shared by all shapes, so tests compare them
 * with one another and not with fixed values. Shapes looked up through the router stay its own and
 * are not deleted here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "baselib/core/gamerandom.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionvobject.h"
#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

class CollisionShapeTest : public RouterTest {
 protected:
  // Gives null both when the actor has no shape and when its shape is not a box, so callers check
  // the result before using it.
  ECollisionBox* FirstBox(FakeActor* actor) {
    ECollisionObject* shape = Router().GetCollisionBox(Obj(actor));
    return shape != nullptr ? shape->AsBox() : nullptr;
  }
};

// Counter-clockwise corners, all at height z, as an area's base.
std::vector<VisVector_cl> Square(float x0, float y0, float x1, float y1, float z = 0.0f) {
  return {VisVector_cl(x0, y0, z), VisVector_cl(x1, y0, z), VisVector_cl(x1, y1, z), VisVector_cl(x0, y1, z)};
}

// A loaded shape keeps its saved id, so the counter must move past it. Otherwise a shape made
// later would sooner or later get an id that is already taken.
TEST_F(CollisionShapeTest, ReadingRaisesTheIdCounter) {
  const VisMatrix3x3_cl identity;
  ECollisionBox box(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  const int32_t first = box.GetId();
  ECollisionBox next(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  EXPECT_EQ(next.GetId(), first + 1);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) {
    // The fields are written by hand in the order in which the area reads them; the id and the
    // kind come first, and the outline stands before the 16 factors. A change to the saved form
    // has to be made here too.
    a.Write(first + 500);  // a shape id of a saved game
    a.Write(0);
    a.Write(-1);
    ConvexPolygon().SerializeTo(a);
    for (int i = 0; i < 16; ++i) a.Write(0.5f);
    a.Write(false);
    a.Write(VisVector_cl(7, 7, 7));
    a.Write(VisVector_cl(8, 8, 8));
  }));
  ECollisionVObject read;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.SerializeFrom(a)); }));
  EXPECT_EQ(read.GetId(), first + 500);
  EXPECT_FLOAT_EQ(read.GetFactor(3), 0.5f);
  ECollisionBox after(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  // The counter goes on from the id that was read, first + 500, and not from first + 1.
  EXPECT_EQ(after.GetId(), first + 501);
}

// Valid ids run from 1 to kMaxShapeId. The last case has a valid id, so that its refusal can only
// come from the kind.
TEST_F(CollisionShapeTest, IdsAndKindsOutOfRangeAreRefused) {
  struct Case {
    int id;
    int kind;
    const char* message;
  };
  const Case cases[] = {
      {0, 0, "shape id 0 out of range"},
      {-4, 0, "shape id -4 out of range"},
      {ECollisionObject::kMaxShapeId + 1, 0, "out of range"},
      {5, 7, "shape kind 7 unknown"},
  };
  for (const Case& c : cases) {
    ArchiveFile file;
    ASSERT_TRUE(file.Write([&](Archive& a) {
      // Only the start of a shape is written, since the read has to stop at the id or the kind
      // before it needs more.
      a.Write(c.id);
      a.Write(c.kind);
      a.Write(-1);
    }));
    ECollisionBox box;
    RecordingConsole record;
    ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(box.SerializeFrom(a)); }));
    EXPECT_TRUE(record.Mentions(c.message)) << record.All();
    EXPECT_TRUE(record.Printed("ECollisionBox::SerializeFrom failed 1"));
  }
  // The refused id above the maximum must not have raised the counter, or no valid id would be
  // left for new shapes.
  EXPECT_LT(ECollisionObject::GetIdCounter(), ECollisionObject::kMaxShapeId);
}

// A box moved after its outline was last built keeps the stale outline and the dirty mark
// through a save; a later move that leaves the mark alone then gives the same outline in both.
TEST_F(CollisionShapeTest, ReadingKeepsADirtyOutlineForLater) {
  const VisMatrix3x3_cl identity;
  ECollisionBox box(VisVector_cl(14, 14, 55), VisVector_cl(1560, -300, 55), identity, VisVector_cl(0, 0, 55), identity,
                    nullptr, false);
  // Asking for the outline builds it, so the placement that follows leaves a stale one behind.
  ASSERT_EQ(box.GetOutline().GetCornerCount(), 4);
  box.SetPlacement(VisVector_cl(1000, -600, 0), identity, true);
  ASSERT_TRUE(box.IsOutlineDirty());
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(box.SerializeTo(a)); }));
  ECollisionBox read;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.SerializeFrom(a)); }));
  EXPECT_TRUE(read.IsOutlineDirty());
  // The last argument false leaves the dirty mark as it is. Had the mark been lost in the save,
  // the box read back would keep its old outline while the live one rebuilt its own.
  for (ECollisionBox* b : {&box, &read}) b->SetPlacement(VisVector_cl(1052, -656, 0), identity, false);
  const ConvexPolygon& live = box.GetOutline();
  const ConvexPolygon& loaded = read.GetOutline();
  ASSERT_EQ(loaded.GetCornerCount(), live.GetCornerCount());
  for (int i = 0; i < live.GetCornerCount(); ++i) EXPECT_EQ(loaded.GetCorner(i), live.GetCorner(i)) << i;
  // The corner lies 14 from the centre in x and in y, hence the tolerance of 15; an outline left
  // near (1560, -300) would be far off. The height 55 comes from the local offset.
  EXPECT_TRUE(live.GetCorner(0).IsEqual(VisVector_cl(1052, -656, 55), 15.0f));
}

// Both get the same turn of 1 radian. The person's box drops it and only moves, so its axes stay
// those of the world, while the car's box takes the turn over. Each centre stands above the given
// position by its own local offset, 55 and 70.
TEST_F(CollisionShapeTest, PersonBoxesKeepTheirAxesVehicleBoxesTurn) {
  FakeActor* person = AddObject(MakePerson(VisVector_cl(), RouterWorld::kRoleCivilian, 0));
  FakeActor* car = AddObject(MakeCar(VisVector_cl(), 0.0f, false));
  ECollisionBox* personBox = FirstBox(person);
  ECollisionBox* carBox = FirstBox(car);
  ASSERT_NE(personBox, nullptr);
  ASSERT_NE(carBox, nullptr);
  personBox->SetPlacement(VisVector_cl(100, 0, 0), HeadingMatrix(1.0f), true);
  EXPECT_TRUE(personBox->GetBox().mRotation.IsEqual(VisMatrix3x3_cl(), 1e-6f));
  EXPECT_TRUE(personBox->GetBox().mCentre.IsEqual(VisVector_cl(100, 0, 55), 1e-4f));
  carBox->SetPlacement(VisVector_cl(100, 0, 0), HeadingMatrix(1.0f), true);
  EXPECT_TRUE(carBox->GetBox().mRotation.IsEqual(HeadingMatrix(1.0f), 1e-6f));
  EXPECT_TRUE(carBox->GetBox().mCentre.IsEqual(VisVector_cl(100, 0, 70), 1e-4f));
  EXPECT_TRUE(carBox->IsOutlineDirty());
  // A quick trial placement leaves the cached bounds and the outline alone.
  const VisVector_cl min = carBox->GetMin();
  carBox->PlaceQuick(VisVector_cl(900, 0, 0), VisMatrix3x3_cl());
  // The bounds still belong to the placement at x = 100 although the box now stands at x = 900.
  // Whoever places quickly can't use GetMin or GetMax for the new place.
  EXPECT_EQ(carBox->GetMin(), min);
  EXPECT_TRUE(carBox->GetBox().mCentre.IsEqual(VisVector_cl(900, 0, 70), 1e-4f));
}

TEST_F(CollisionShapeTest, LocalOffsetsAndRotations) {
  const VisMatrix3x3_cl identity;
  ECollisionBox box(VisVector_cl(10, 10, 10), VisVector_cl(100, 0, 0), HeadingMatrix(0.5f), VisVector_cl(), identity,
                    nullptr, false);
  // The offset is given in the owner's axes and turned by the owner's 0.5: the centre moves from
  // (100, 0) by (17.55, 9.59).
  box.SetLocalOffset(VisVector_cl(20, 0, 0), true);
  EXPECT_TRUE(box.GetBox().mCentre.IsEqual(VisVector_cl(100 + 20 * std::cos(0.5f), 20 * std::sin(0.5f), 0), 1e-4f));
  box.SetLocalRotation(HeadingMatrix(0.25f), true);  // the owner's rotation stays 0.5
  EXPECT_TRUE(box.GetBox().mRotation.IsEqual(HeadingMatrix(0.75f), 1e-5f));
  // Here the offset is turned by the box's full rotation of 0.75 and not by the owner's 0.5, and
  // the given point replaces the owner's position. The centre comes to about (14.63, 13.63).
  box.SetCentreByOffset(VisVector_cl(0, 0, 0), false);
  EXPECT_TRUE(box.GetBox().mCentre.IsEqual(HeadingMatrix(0.75f) * VisVector_cl(20, 0, 0), 1e-4f));
}

// A box whose local rotation is the identity is unturned, and a caller may pass that on to
// PlaceQuick. The flag must not change the result, for turned boxes neither, where it is false.
TEST_F(CollisionShapeTest, QuickPlacementWithTheUnturnedFlagGivenPlacesAsWithoutIt) {
  const VisMatrix3x3_cl identity;
  const VisMatrix3x3_cl turned = HeadingMatrix(0.25f);
  for (const VisMatrix3x3_cl* local : {&identity, &turned}) {
    ECollisionBox box(VisVector_cl(10, 20, 30), VisVector_cl(), identity, VisVector_cl(15, -5, 2), *local, nullptr,
                      false);
    EXPECT_EQ(box.IsUnturned(), local == &identity);
    // A copy, so that both boxes start from the same state and differ only in the flag.
    ECollisionBox flagged = box;
    const VisVector_cl at(300, -40, 7);
    const VisMatrix3x3_cl heading = HeadingMatrix(1.3f);
    box.PlaceQuick(at, heading);
    flagged.PlaceQuick(at, heading, flagged.IsUnturned());
    // Compared exactly and without a tolerance: the two ways must not drift apart even by
    // rounding.
    EXPECT_EQ(flagged.GetBox().mCentre, box.GetBox().mCentre);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(flagged.GetBox().mRotation.m[k], box.GetBox().mRotation.m[k]) << k;
  }
}

// The last constructor argument detaches a shape: it keeps its owner's record out of its kind and
// factors, also when it is refreshed later.
TEST_F(CollisionShapeTest, DetachedShapesStayStaticWithoutFactors) {
  FakeActor record = MakeCar(VisVector_cl(), 0.0f, true);
  // A terrain with the factor 1 throughout, so that a zero factor below can't come from the
  // record.
  record.terrainRecord = UniformTerrain("Everywhere", 1.0f);
  FakeActor* car = world.Add(record);
  const VisMatrix3x3_cl identity;
  ECollisionBox attached(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, Act(car), false);
  ECollisionBox detached(VisVector_cl(1, 1, 1), VisVector_cl(), identity, VisVector_cl(), identity, Act(car), true);
  EXPECT_EQ(attached.GetKind(), ECollisionObject::kMoving);
  EXPECT_FLOAT_EQ(attached.GetFactor(4), 1.0f);
  EXPECT_EQ(detached.GetKind(), ECollisionObject::kStatic);
  // A refresh takes the kind from the owner again, which is moving; the detached shape must not
  // follow it.
  detached.Refresh();
  EXPECT_EQ(detached.GetKind(), ECollisionObject::kStatic);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(detached.GetFactor(i), 0.0f);
  // The attached shape does follow its owner: once the car has stopped, the next refresh turns it
  // from moving to standing.
  car->moving = false;
  attached.Refresh();
  EXPECT_EQ(attached.GetKind(), ECollisionObject::kStanding);
}

TEST_F(CollisionShapeTest, SmallAreasInsideLargeBoxesMeetOnlyInTestMode1) {
  // The area fills 20 to 40 in x and y and 40 to 60 in height.
  FakeActor* area = world.Add(MakeArea(Square(20, 20, 40, 40, 40), 20.0f, BarricadeTerrain()));
  ECollisionVObject shape(Act(area));
  const VisMatrix3x3_cl identity;
  // This box reaches from -100 to 100 and takes in the whole area, yet none of its corners nor its
  // centre (0, 0, 50) lies in it. Mode 0 asks only those nine points and misses.
  ECollisionBox box(VisVector_cl(100, 100, 100), VisVector_cl(0, 0, 50), identity, VisVector_cl(), identity, nullptr,
                    false);
  EXPECT_FALSE(box.Intersects(shape));
  // Mode 1 also asks whether a corner of the area lies in the box, which finds it here. Mode 2
  // below reports no meeting with an area.
  box.SetAreaTestMode(1);
  EXPECT_TRUE(box.Intersects(shape));
  box.SetAreaTestMode(2);
  EXPECT_FALSE(box.Intersects(shape));
  // A box corner in the area meets it in mode 0.
  ECollisionBox small(VisVector_cl(5, 5, 5), VisVector_cl(16, 16, 50), identity, VisVector_cl(), identity, nullptr,
                      false);
  EXPECT_TRUE(small.Intersects(shape));
}

// The box test against an area answers as its eight corners, then its
// centre, asked one by one, for boxes turned and tilted round the outline's
// edges, in every test mode, with the area's cell flags made and without.
TEST_F(CollisionShapeTest, ABoxMeetsAnAreaAsItsCornersAndCentreAskedOneByOne) {
  FakeActor* lake = AddObject(MakeArea({VisVector_cl(-1000, -600, 0), VisVector_cl(1200, -800, 0),
                                        VisVector_cl(900, 1100, 0), VisVector_cl(-300, 400, 0)},
                                       100.0f, WaterTerrain()));
  ECollisionObject* filed = Router().GetEnvironment().FindShapes(Act(lake))->shapes[0];
  ASSERT_NE(filed->AsArea(), nullptr);
  ASSERT_TRUE(filed->AsArea()->GetCellFlags().IsBuilt());
  // Built directly from the actor and never filed with the router, so it has no cell flags and
  // answers by its outline alone. It has the same outline as the filed one.
  ECollisionVObject unfiled(Act(lake));
  ASSERT_FALSE(unfiled.GetCellFlags().IsBuilt());
  auto spread = [](float from, float to) { return from + (to - from) * static_cast<float>(GameRand()) / 32767.0f; };
  GameSRand(17);
  int met[2] = {};
  for (ECollisionObject* area : {filed, static_cast<ECollisionObject*>(&unfiled)}) {
    const ConvexPolygon& outline = area->GetOutline();
    for (int i = 0; i < 3000; ++i) {
      // Round a point of an edge, at heights about the area's range.
      const int k = GameRand() % outline.GetCornerCount();
      const VisVector_cl& a = outline.GetCorner(k);
      const VisVector_cl& b = outline.GetCorner((k + 1) % outline.GetCornerCount());
      // The outline stands at half the area's height, 200 of 400, so the centres come between 60
      // and 460. Boxes near the top thus have some corners in the range and some above it.
      const VisVector_cl centre =
          a + (b - a) * spread(0, 1) + VisVector_cl(spread(-60, 60), spread(-60, 60), spread(-140, 260));
      // Every third box is tilted as well; the others only turn about the vertical, where the
      // lower four corners share one height.
      const float tilt = i % 3 == 0 ? spread(-0.6f, 0.6f) : 0.0f;
      const VisMatrix3x3_cl roll(1, 0, 0, 0, std::cos(tilt), -std::sin(tilt), 0, std::sin(tilt), std::cos(tilt));
      const VisMatrix3x3_cl rotation = HeadingMatrix(spread(-3.2f, 3.2f)) * roll;
      ECollisionBox box(VisVector_cl(spread(1, 80), spread(1, 80), spread(1, 60)), centre, rotation, VisVector_cl(),
                        VisMatrix3x3_cl(), nullptr, false);
      for (int mode = 0; mode < 3; ++mode) {
        box.SetAreaTestMode(mode);
        // The plain answer: mode 1 first asks the outline's corners against the box, then modes 0
        // and 1 ask the eight box corners and, as the ninth point, the centre. In mode 2 nothing
        // is asked and the answer stays false.
        bool expected = false;
        if (mode == 1)
          for (int c = 0; c < outline.GetCornerCount() && !expected; ++c)
            expected = box.GetBox().Contains(outline.GetCorner(c)) != 0;
        if (mode <= 1)
          for (int c = 0; c < 9 && !expected; ++c)
            expected = area->ContainsPoint(c < 8 ? box.GetBox().GetCorner(c) : box.GetBox().mCentre);
        ASSERT_EQ(box.Intersects(*area), expected)
            << "mode " << mode << " at " << centre.x << " " << centre.y << " " << centre.z << " box " << i;
        ++met[expected ? 1 : 0];
      }
    }
  }
  EXPECT_GT(met[0], 2000);
  // Out of 18000 questions, over two areas, 3000 boxes and three modes, a fair share must really
  // meet.
  EXPECT_GT(met[1], 2000);
}

TEST_F(CollisionShapeTest, WaterAreasStand300Higher) {
  FakeActor* land = world.Add(MakeArea(Square(0, 0, 100, 100), 50.0f, GrassTerrain()));
  FakeActor* water = world.Add(MakeArea(Square(0, 0, 100, 100), 50.0f, WaterTerrain()));
  ECollisionVObject landArea(Act(land)), waterArea(Act(water));
  EXPECT_FLOAT_EQ(landArea.GetMax().z, 50.0f);
  // 50 of its own and 300 for water. The outline is laid at half of that range, 175, and not at
  // the base.
  EXPECT_FLOAT_EQ(waterArea.GetMax().z, 350.0f);
  EXPECT_FLOAT_EQ(waterArea.GetOutline().GetCorner(0).z, 175.0f);
  EXPECT_FALSE(landArea.IsWaterArea());
  EXPECT_TRUE(waterArea.IsWaterArea());
  EXPECT_EQ(waterArea.GetKind(), ECollisionObject::kArea);
  // The top still belongs to the area: height 50 is in, 51 is out.
  EXPECT_TRUE(landArea.ContainsPoint(VisVector_cl(50, 50, 50)));
  EXPECT_FALSE(landArea.ContainsPoint(VisVector_cl(50, 50, 51)));
  // A clockwise polygon is turned round.
  FakeActor* clockwise = world.Add(
      MakeArea({VisVector_cl(0, 0, 0), VisVector_cl(0, 10, 0), VisVector_cl(10, 10, 0), VisVector_cl(10, 0, 0)}, 10.0f,
               GrassTerrain()));
  EXPECT_GT(ECollisionVObject(Act(clockwise)).GetOutline().GetArea(), 0.0f);
}

// The outline is the box seen from above, so a tilt about x brings the height into the y width.
TEST_F(CollisionShapeTest, TiltedBoxesHaveAWiderOutline) {
  const VisMatrix3x3_cl identity;
  const float c = std::cos(0.7853982f), s = std::sin(0.7853982f);
  const VisMatrix3x3_cl tilt(1, 0, 0, 0, c, -s, 0, s, c);  // 45 degrees about x
  ECollisionBox upright(VisVector_cl(50, 20, 40), VisVector_cl(), identity, VisVector_cl(), identity, nullptr, false);
  ECollisionBox tilted(VisVector_cl(50, 20, 40), VisVector_cl(), tilt, VisVector_cl(), identity, nullptr, false);
  VisVector_cl min, max;
  ASSERT_TRUE(upright.GetOutline().GetBounds(min, max));
  EXPECT_NEAR(max.y - min.y, 40.0f, 1e-3f);
  ASSERT_TRUE(tilted.GetOutline().GetBounds(min, max));
  // Half the width is 20 * 0.7071 + 40 * 0.7071 = 42.43, so the tilted box is 84.85 wide against
  // 40 upright.
  EXPECT_NEAR(max.y - min.y, 2 * (20 * c + 40 * s), 1e-2f);
  EXPECT_FLOAT_EQ(tilted.GetOutline().GetCorner(0).z, 0.0f);  // at the centre's height
}

// A merged box takes its axes from the two boxes it joins, and which of them leads depends on
// their lengths. The test changes both boxes between its two halves, so the order of the steps
// matters.
TEST_F(CollisionShapeTest, MergedBoxesOfParallelAndCrossingBoxes) {
  FakeActor* a = AddObject(MakeCrate(VisVector_cl(0, 0, 0), 50.0f));
  FakeActor* b = AddObject(MakeCrate(VisVector_cl(100, 0, 0), 50.0f));
  ECollisionBox* boxA = FirstBox(a);
  ECollisionBox* boxB = FirstBox(b);
  boxB->SetRotation(HeadingMatrix(3.1415927f));  // parallel, equal length: b's axes
  VisVector_cl extents;
  // Starts below zero, so that a footprint that was never written can't pass for a result.
  float footprint = -1.0f;
  const float volume = ECollisionBox::MeasureMerged(*boxA, *boxB, extents, footprint);
  // The crates reach from -50 to 50 and from 50 to 150 in x, so together they are 200 long, 100
  // wide and 100 high.
  EXPECT_NEAR(volume, 200.0f * 100 * 100, 1.0f);
  EXPECT_NEAR(footprint, 200.0f * 100, 0.1f);
  // The caller owns the new box. The two it was made from are left as they are and are used again
  // below.
  std::unique_ptr<ECollisionBox> merged(ECollisionBox::CreateMerged(*boxA, *boxB));
  EXPECT_TRUE(merged->GetBox().mRotation.IsEqual(boxB->GetBox().mRotation, 1e-5f));
  EXPECT_TRUE(merged->GetBox().mCentre.IsEqual(VisVector_cl(50, 0, 50), 1e-3f));
  // The first box's owner becomes the owner of the merged one, and both owners are kept in its
  // list.
  EXPECT_EQ(merged->GetOwner(), Act(a));
  EXPECT_GT(merged->GetId(), boxB->GetId());
  ASSERT_EQ(merged->GetMergedOwners().GetCount(), 2);
  // It follows a's owner like the boxes it replaces.
  merged->SetPlacement(a->position + VisVector_cl(0, 10, 0), a->rotation, true);
  EXPECT_TRUE(merged->GetBox().mCentre.IsEqual(VisVector_cl(50, 10, 50), 1e-3f));
  // Long axes across each other: the longer one first, then their cross.
  boxA->SetExtents(VisVector_cl(100, 10, 10), true);
  boxB->SetExtents(VisVector_cl(10, 60, 10), true);
  boxB->SetRotation(VisMatrix3x3_cl());
  std::unique_ptr<ECollisionBox> cross(ECollisionBox::CreateMerged(*boxA, *boxB));
  // Box a's long axis is x with 100, b's is y with 60. So x becomes the first column, and the
  // cross of x and y, which is z, the second.
  EXPECT_TRUE(cross->GetBox().mRotation.GetColumn(0).IsEqual(VisVector_cl(1, 0, 0), 1e-5f));
  EXPECT_TRUE(cross->GetBox().mRotation.GetColumn(1).IsEqual(VisVector_cl(0, 0, 1), 1e-5f));
}

// Each case changes one thing about a plain crate, or two where only both together matter, and
// asks the box made for it.
TEST_F(CollisionShapeTest, MergeableBoxesArePlainUnnamedStaticObjects) {
  struct Case {
    const char* name;
    std::function<void(FakeActor&)> change;
    bool mergeable;
  };
  // The name counts as missing in any case of letters, and a flag outside the listed ones, such as
  // 256, does not matter. Fire alone is allowed as well; it only rules a box out when its terrain
  // records differ.
  const std::vector<Case> cases = {
      {"plain crate", [](FakeActor&) {}, true},
      {"named", [](FakeActor& a) { a.name = u"Crate 1"; }, false},
      {"unnamed in other case", [](FakeActor& a) { a.name = u"UNNAMED"; }, true},
      {"usable", [](FakeActor& a) { a.flags = RouterWorld::kFlagUsable; }, false},
      {"carryable", [](FakeActor& a) { a.flags = RouterWorld::kFlagCarryableByBulldozer; }, false},
      {"another flag", [](FakeActor& a) { a.flags = 256; }, true},
      {"prototype flag 0x4000", [](FakeActor& a) { a.prototypeFlags = 0x4000; }, false},
      {"commandable", [](FakeActor& a) { a.commandable = true; }, false},
      {"fire with varying terrain",
       [](FakeActor& a) {
         a.fireChilds = true;
         a.sameTerrainRecords = false;
       },
       false},
      {"fire with one terrain", [](FakeActor& a) { a.fireChilds = true; }, true},
      {"in an open house", [](FakeActor& a) { a.openHouseId = 4; }, false},
      {"a hydrant", [](FakeActor& a) { a.specialKind = RouterWorld::kSpecialHydrant; }, false},
      {"a house", [](FakeActor& a) { a.type = RouterWorld::kActorHouse; }, true},
      {"a vehicle", [](FakeActor& a) { a.type = RouterWorld::kActorVehicle; }, false},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that the changes of one case never carry over to the next.
    FakeActor record = MakeCrate(VisVector_cl(), 40.0f);
    c.change(record);
    FakeActor* actor = AddObject(record);
    ECollisionBox* box = FirstBox(actor);
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(box->IsMergeable(), c.mergeable) << c.name;
  }
}

TEST_F(CollisionShapeTest, SegmentDistanceAndContainment) {
  FakeActor* crate = AddObject(MakeCrate(VisVector_cl(0, 0, 0), 50.0f));
  ECollisionBox* box = FirstBox(crate);
  ASSERT_NE(box, nullptr);
  // The segment runs along x = 100 past a crate that ends at x = 50. The next one starts inside
  // the crate's footprint and has distance 0.
  EXPECT_FLOAT_EQ(box->GetSegmentDistance(VisVector_cl(100, -200, 0), VisVector_cl(100, 200, 0)), 50.0f);
  EXPECT_FLOAT_EQ(box->GetSegmentDistance(VisVector_cl(0, 0, 0), VisVector_cl(500, 0, 0)), 0.0f);
  // Measured from the outline's side at x = 50 to x = 80.
  EXPECT_FLOAT_EQ(box->GetOutlineDistance(VisVector_cl(80, 0, 50)), 30.0f);
  FakeActor* area = world.Add(MakeArea(Square(-100, -100, 100, 100), 200.0f, BarricadeTerrain()));
  ECollisionVObject around(Act(area));
  // The crate stands from 0 to 100 in height, within the area's 200. The tighter area below is
  // wide enough with 60 against 50 but only 90 high, so the height alone decides.
  EXPECT_TRUE(around.ContainsShape(*box));
  FakeActor* tight = world.Add(MakeArea(Square(-60, -60, 60, 60), 90.0f, BarricadeTerrain()));
  EXPECT_FALSE(ECollisionVObject(Act(tight)).ContainsShape(*box));  // the top corners stick out
}

TEST_F(CollisionShapeTest, SavedBoxesRoundTrip) {
  FakeActor* car = AddObject(MakeCar(VisVector_cl(300, 200, 0), 0.4f, false));
  ECollisionBox* box = FirstBox(car);
  ASSERT_NE(box, nullptr);
  // Set to 1, since the value read back would prove nothing if it were the one a new box starts
  // with.
  box->SetAreaTestMode(1);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { box->SerializeTo(a); }));
  ECollisionBox read;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.SerializeFrom(a)); }));
  EXPECT_EQ(read.GetId(), box->GetId());
  EXPECT_EQ(read.GetOwner(), Act(car));
  // The car was made standing, and the kind has to come back from the file without a refresh.
  EXPECT_EQ(read.GetKind(), ECollisionObject::kStanding);
  EXPECT_EQ(read.GetAreaTestMode(), 1);
  EXPECT_TRUE(read.GetBox().mCentre.IsEqual(box->GetBox().mCentre, 1e-4f));
  EXPECT_TRUE(read.GetLocalOffset().IsEqual(box->GetLocalOffset(), 1e-6f));
  EXPECT_EQ(read.GetOutline().GetCornerCount(), box->GetOutline().GetCornerCount());
  EXPECT_TRUE(read.GetTerrainName().IsEmpty());  // until the terrain is refreshed
  // The terrain name is taken from the actor and not from the file, so a loaded box needs this
  // call before its terrain can be asked for.
  read.RefreshTerrain(Act(car));
  EXPECT_STREQ(read.GetTerrainName().c_str(), "Barricade");
}

}  // namespace
