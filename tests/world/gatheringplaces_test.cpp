// Waiting points and stopping points: the waiting point's box, its list of
// persons and what switching off does in and outside a game, the seat it
// binds, the catchment ring, undo and redo of every edit with the command's
// size, and its blocks; the stop's layout, the waiting point it makes in a
// game, its path by name, and its blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/world/areafixture.h"
#include "world/epath.h"
#include "world/estoppingpoint.h"
#include "world/waitingpoint.h"

namespace gatheringplacestest {

// Measures along x only, which is enough for a cube; the box test checks one corner in all three
// axes as well.
float HalfSize(const EActor* actor) { return (actor->mBox.m_vMax.x - actor->mBox.m_vMin.x) / 2.0f; }

class WaitingPointTest : public AreaFixture {
 protected:
  // The setters bring the box up to date, while the kind is a plain field. The catchment radius
  // stays at its default of 100, so a point made with a smaller radius still has a box of half
  // size 100.
  WaitingPoint* Make(const VisVector_cl& position, float radius, int kind = WaitingPoint::kCivilWait) {
    WaitingPoint* point = gScene->CreateWaitingPoint();
    point->SetPosition(position);
    point->SetRadius(radius);
    point->mKind = kind;
    return point;
  }
  EGenericObject* Box(const VisVector_cl& at) { return Create(u"mod:Prototypes/Objects/Misc/box.z4p", at); }
  // Builds a map block by hand: the common actor part, the version, then direction (0, 1, 0),
  // position (100, 200, 0) and radius 80. Each later version only appends: 257 the active flag and
  // the kind, 258 probability and duration, 259 the variation, 260 the catchment radius. A new
  // version must keep this order, or the older blocks no longer line up.
  static std::string Block(uint32_t version) {
    std::string s = AreaActorPart(ACTOR_WAITINGPOINT, 15, "corner") + U32(version);
    s += F32(0) + F32(1) + F32(0) + F32(100) + F32(200) + F32(0) + F32(80);
    if (version >= 257) s += std::string(1, '\0') + I32(WaitingPoint::kGazerLocation);
    if (version >= 258) s += F32(0.5f) + F32(9);
    if (version >= 259) s += F32(2);
    if (version >= 260) s += F32(600);
    return s;
  }
};

// Setting the position or the radius rebuilds the box at once, setting the catchment radius does
// not. That is why the half size stays 100 after the catchment radius becomes 500 and follows only
// with the next move.
TEST_F(WaitingPointTest, TheBoxIsTheCubeOfTheLargerRadius) {
  WaitingPoint* point = gScene->CreateWaitingPoint();
  point->Rebuild();
  EXPECT_EQ(HalfSize(point), 100.0f);
  point->SetCatchmentRadius(500.0f);
  EXPECT_EQ(HalfSize(point), 100.0f);  // until the next rebuild
  point->SetPosition(VisVector_cl(1000, 0, 0));
  EXPECT_EQ(HalfSize(point), 500.0f);
  EXPECT_EQ(point->mBox.m_vMin, VisVector_cl(500, -500, -500));
  point->SetRadius(700.0f);
  EXPECT_EQ(HalfSize(point), 700.0f);
  // Found through the grid from anywhere in its reach.
  SceneGrid& grid = gScene->GetSceneGrid();
  // The point stands at x 1000 with a half size of 700, so its box ends at 1700 and a small search
  // around 1600 must meet it.
  ASSERT_TRUE(grid.GetActorsInArea(1600, 0, 0, 10, ACTOR_WAITINGPOINT));
  EXPECT_EQ(grid.GetResults()[0], point);
  // The constructor uses the one radius for the catchment too and builds the box itself, without a
  // call to Rebuild.
  WaitingPoint made(VisVector_cl(0, 0, 0), 250.0f);
  EXPECT_EQ(made.GetCatchmentRadius(), 250.0f);
  EXPECT_EQ(HalfSize(&made), 250.0f);
}

TEST_F(WaitingPointTest, ThePersonsListAndSwitchingOff) {
  EGenericObject* a = Box({0, 0, 0});
  EGenericObject* b = Box({100, 0, 0});
  struct Case {
    int kind;
    int mode;  // -1 no game
    bool emptied;
  };
  // The first three rows show that the kind makes no difference in a game; the last repeats the
  // first kind without a game, where the list must survive.
  const Case cases[] = {{WaitingPoint::kGazerLocation, 0, true},
                        {WaitingPoint::kBusStop, 0, true},
                        {WaitingPoint::kCivilWait, 0, true},
                        {WaitingPoint::kGazerLocation, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    FakeGame::Mode() = c.mode;
    WaitingPoint* point = Make({0, 0, 0}, 100, c.kind);
    point->AddPerson(a);
    point->AddPerson(b);
    point->AddPerson(a);  // no duplicate check
    EXPECT_EQ(point->GetPersonCount(), 3);
    // Switching off is what empties the list. Switching on again must neither bring the persons
    // back nor clear a list that was kept.
    point->SetActive(false);
    EXPECT_FALSE(point->IsActive());
    EXPECT_EQ(point->GetPersonCount(), c.emptied ? 0 : 3);
    point->SetActive(true);
    EXPECT_EQ(point->GetPersonCount(), c.emptied ? 0 : 3);
  }
  // The mode is shared by everything that asks the fake game, so it is set back before the checks
  // that need no game.
  FakeGame::Mode() = -1;
  WaitingPoint* point = Make({0, 0, 0}, 100);
  EXPECT_EQ(point->PopFirst(), nullptr);
  point->AddPerson(a);
  point->AddPerson(b);
  // One call removes one person, and a second call for the same one reports false. The list is
  // then b, and after the next line b followed by a.
  EXPECT_TRUE(point->RemovePerson(a));
  EXPECT_FALSE(point->RemovePerson(a));
  point->AddPerson(a);
  gScene->RemoveActor(b);  // gone from the scene: skipped
  // The entry for b comes first but no longer names an object, so it is dropped on the way to a.
  // Both entries are used up, which is why the next call returns null and the count is 0.
  EXPECT_EQ(point->PopFirst(), a);
  EXPECT_EQ(point->PopFirst(), nullptr);
  EXPECT_EQ(point->GetPersonCount(), 0);
  // A value outside 0 to 1 is not stored. The probability starts at 1.0, and clamping -0.1 would
  // have given 0, so the 1.0 read back shows that the negative value was ignored.
  point->SetProbability(1.5f);
  point->SetProbability(-0.1f);
  EXPECT_EQ(point->GetProbability(), 1.0f);
  point->SetProbability(0.25f);
  EXPECT_EQ(point->GetProbability(), 0.25f);
}

TEST_F(WaitingPointTest, ASeatIsAnObjectWhosePrototypeEndsInSeat) {
  // Two more prototypes of the bench: "_seat" elsewhere in the name, and a
  // longer name after it.
  const std::string folder = dir.File("base/Prototypes/Objects/Misc/");
  std::filesystem::copy_file(folder + "bench_seat.z4p", folder + "seat_bench.z4p");
  std::filesystem::copy_file(folder + "bench_seat.z4p", folder + "bench_seats.z4p");
  // The copied files become prototypes only through a new scan, so it has to come before the first
  // Create that names them.
  manager()->Scan();
  struct Case {
    const char16_t* prototype;
    bool bound;
  };
  const Case cases[] = {{u"mod:Prototypes/Objects/Misc/bench_seat.z4p", true},
                        {u"mod:Prototypes/Objects/Misc/seat_bench.z4p", false},
                        {u"mod:Prototypes/Objects/Misc/bench_seats.z4p", false},
                        {u"mod:Prototypes/Objects/Misc/box.z4p", false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << BLWString(c.prototype).ToNarrow().Text());
    EGenericObject* seat = Create(c.prototype, VisVector_cl(x, 0, 0));
    ASSERT_NE(seat, nullptr);
    WaitingPoint* point = Make({x, 0, 0}, 100, WaitingPoint::kSeating);
    point->BindSeat();
    // The refused rows each miss the rule in another way: the word at the front, a letter after
    // it, and no such word at all. Refusal leaves the owner null.
    EXPECT_EQ(point->GetOwner(), c.bound ? seat : nullptr);
    // The objects of earlier rows stay in the scene. With a radius of 100, a step of 5000 keeps
    // each point away from the seat of the row before.
    x += 5000;
  }
}

TEST_F(WaitingPointTest, TheCatchmentRingOverLand) {
  WaitingPoint* point = Make({0, 0, 0}, 100, WaitingPoint::kFmbLandingStage);
  point->SetCatchmentRadius(400.0f);
  point->ShowCatchmentRing(true, false);
  EXPECT_TRUE(point->IsRingShown());
  ASSERT_NE(point->GetRingObject(), nullptr);
  // Both ends of the circle are counted: 0, 10, 20 up to 360 makes 37 steps, not 36.
  EXPECT_EQ(point->GetRingQuadCount(), 37);  // every tenth of 0 .. 360 degrees
  point->ShowCatchmentRing(true, true);      // on water: nothing is water here
  EXPECT_EQ(point->GetRingQuadCount(), 0);
  // Hiding also gives up the ring object, so a pointer taken from GetRingObject earlier must not
  // be kept across this call.
  point->ShowCatchmentRing(false, false);
  EXPECT_FALSE(point->IsRingShown());
  EXPECT_EQ(point->GetRingObject(), nullptr);
}

TEST_F(WaitingPointTest, EveryEditUndoesAndRedoes) {
  // Edits are recorded only while the editor flag is set. It is shared state, so the test also has
  // to turn it off again at the end.
  FakeGame::Editor() = true;
  struct Case {
    const char* name;
    std::function<void(WaitingPoint&)> edit;
  };
  const Case cases[] = {
      {"Position", [](WaitingPoint& p) { p.SetPosition(VisVector_cl(500, 0, 0)); }},
      {"Radius", [](WaitingPoint& p) { p.SetRadius(300); }},
      {"CatchmentRadius", [](WaitingPoint& p) { p.SetCatchmentRadius(900); }},
      {"Direction", [](WaitingPoint& p) { p.SetDirection(VisVector_cl(0, 2, 0)); }},
      {"Move", [](WaitingPoint& p) { p.Move(VisVector_cl(10, 20, 30)); }},
      {"MoveToFloor", [](WaitingPoint& p) { p.MoveToFloor(); }},
      {"MoveCenterToFloor", [](WaitingPoint& p) { p.MoveCenterToFloor(); }},
  };
  // A sample of what the edits can change. The box's far x is included so that an undo which
  // restores the fields but forgets the box is noticed.
  auto state = [](const WaitingPoint& p) {
    return std::vector<float>{p.GetPointPosition().x, p.GetPointPosition().y, p.GetPointPosition().z, p.GetRadius(),
                              p.GetCatchmentRadius(), p.GetDirection().y,     p.mBox.m_vMax.x};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The height of 200 gives the two floor edits something to change; the check that the state
    // differs would fail for a point already on the floor.
    WaitingPoint* point = Make({0, 0, 200}, 100);
    // Make has already used recording setters, so their commands are thrown away before the one
    // edit under test.
    FakeUndoHistory::Clear();
    const std::vector<float> before = state(*point);
    c.edit(*point);
    // The catchment radius edit leaves the box behind, so the box is brought up to date before the
    // state is taken. No rebuild follows Undo or Redo below, so these must bring the box along
    // themselves.
    point->Rebuild();
    const std::vector<float> after = state(*point);
    EXPECT_NE(after, before);
    // Exactly one command for each edit: a move that works through another setter must not record
    // a second one, and the rebuild must record none.
    ASSERT_EQ(FakeUndoHistory::Commands().size(), 1u);
    UndoCommand* command = FakeUndoHistory::Last();
    EXPECT_EQ(std::string(command->GetName().Text()), std::string("Edit WaitingPoint : ") + c.name);
    EXPECT_EQ(command->GetSize(), 252);
    EXPECT_EQ(command->GetTarget(), point);
    command->Undo();
    EXPECT_EQ(state(*point), before);
    command->Redo();
    EXPECT_EQ(state(*point), after);
    EXPECT_EQ(FakeUndoHistory::Commands().size(), 1u);  // undo records nothing
    // Deleted (outside the editor, which keeps removed actors for its own
    // undo): the point's commands go with it.
    FakeGame::Editor() = false;
    gScene->RemoveActor(point);
    FakeGame::Editor() = true;
    EXPECT_TRUE(FakeUndoHistory::Commands().empty());
  }
  // Outside the editor nothing is recorded.
  FakeGame::Editor() = false;
  WaitingPoint* point = Make({0, 0, 0}, 100);
  point->SetRadius(10);
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
}

TEST_F(WaitingPointTest, MapBlockByVersion) {
  struct Case {
    uint32_t version;
    bool active;
    int kind;
    float probability, duration, variation, catchment;
  };
  // Each row adds the fields its version brings; what a version lacks comes out at its default:
  // active, kind 0, probability 1, duration 5, variation 3, catchment radius 100. Version 258, for
  // example, reads 0.5 and 9 but keeps the variation of 3.
  const Case cases[] = {
      {256, true, 0, 1.0f, 5.0f, 3.0f, 100.0f},  {257, false, 1, 1.0f, 5.0f, 3.0f, 100.0f},
      {258, false, 1, 0.5f, 9.0f, 3.0f, 100.0f}, {259, false, 1, 0.5f, 9.0f, 2.0f, 100.0f},
      {260, false, 1, 0.5f, 9.0f, 2.0f, 600.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    WaitingPoint point;
    ASSERT_TRUE(ReadBytes(Block(c.version), [&](BLFile* f) { return point.ReadFromMap(f); }));
    EXPECT_EQ(point.GetDirection(), VisVector_cl(0, 1, 0));
    EXPECT_EQ(point.GetPointPosition(), VisVector_cl(100, 200, 0));
    EXPECT_EQ(point.GetRadius(), 80.0f);
    EXPECT_EQ(point.IsActive(), c.active);
    EXPECT_EQ(point.mKind, c.kind);
    EXPECT_EQ(point.GetProbability(), c.probability);
    EXPECT_EQ(point.mDuration, c.duration);
    EXPECT_EQ(point.mDurationVariation, c.variation);
    EXPECT_EQ(point.GetCatchmentRadius(), c.catchment);
    // The block's radius of 80 is below the default catchment radius, so the half size is 100 up
    // to version 259 and 600 for version 260. Reading rebuilds the box without a further call.
    EXPECT_EQ(HalfSize(&point), std::max(80.0f, c.catchment));
  }
  WaitingPoint newer;
  std::string newerBytes = Block(260);
  // The version follows directly on the common actor part, so its four bytes are swapped in place.
  // Everything else is still a valid block of version 260, which leaves the version as the only
  // reason to refuse it.
  newerBytes.replace(AreaActorPart(ACTOR_WAITINGPOINT, 15, "corner").size(), 4, U32(261));
  EXPECT_FALSE(ReadBytes(newerBytes, [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Invalid waiting point version 261")) << console.All();
  EXPECT_EQ(newer.GetRadius(), 100.0f);
  WaitingPoint cut;
  // The cut falls into the last value, the catchment radius. Radius 80 and kind 1 were readable
  // before it, yet the point keeps 100 and 0: a failed read must not leave a half-filled point.
  EXPECT_FALSE(ReadBytes(Block(260).substr(0, Block(260).size() - 2), [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.GetRadius(), 100.0f);
  EXPECT_EQ(cut.mKind, 0);
}

TEST_F(WaitingPointTest, SaveStateKeepsThePersonsThatStillExist) {
  EGenericObject* a = Box({0, 0, 0});
  EGenericObject* b = Box({100, 0, 0});
  WaitingPoint* point = Make({0, 0, 0}, 150, WaitingPoint::kGazerTarget);
  point->SetCatchmentRadius(450);
  // Without this the box would still have the half size 150, and the copy, which takes the box as
  // saved, could not show 450.
  point->Rebuild();
  point->mDuration = 12;
  point->AddPerson(b);
  point->AddPerson(a);
  WaitingPoint copy;
  ASSERT_TRUE(CopyState(point, &copy));
  EXPECT_TRUE(StateOf(&copy) == StateOf(point));
  ASSERT_EQ(copy.GetPersonCount(), 2);
  EXPECT_EQ(copy.GetPersonId(0), b->mID);
  EXPECT_EQ(HalfSize(&copy), 450.0f);
  // An id that names no object is skipped.
  const std::string state = StateOf(point);
  // Persons are saved as ids and looked up in the scene on reading, so the removal of b shows up
  // only in the next copy. The read still succeeds, with a alone in the list.
  gScene->RemoveActor(b);
  WaitingPoint later;
  ASSERT_TRUE(CopyState(point, &later));
  ASSERT_EQ(later.GetPersonCount(), 1);
  EXPECT_EQ(later.GetPersonId(0), a->mID);
  WaitingPoint kept;
  // One byte short at the end is enough to fail, and the defaults, radius 100 and no persons, must
  // then be untouched.
  EXPECT_FALSE(ReadCutState(point, &kept, StateBits(point) - 8));
  EXPECT_EQ(kept.GetRadius(), 100.0f);
  EXPECT_EQ(kept.GetPersonCount(), 0);
  // CopyFrom takes the edited fields and the persons, not the variation.
  WaitingPoint target;
  // The value 7 differs from the default 3, so the target would give it away if CopyFrom took the
  // variation.
  point->mDurationVariation = 7;
  target.CopyFrom(*point, true);
  EXPECT_EQ(target.GetRadius(), 150.0f);
  EXPECT_EQ(target.mDuration, 12.0f);
  EXPECT_EQ(target.mDurationVariation, 3.0f);
  EXPECT_EQ(target.GetPersonCount(), point->GetPersonCount());
  EXPECT_EQ(HalfSize(&target), 450.0f);
}

// A catchment radius set alone leaves the box until the next rebuild; a read of the save state
// keeps the box as it was saved (and the grid finds the point where it found it before).
TEST_F(WaitingPointTest, ASaveStateReadKeepsTheBoxASetCatchmentRadiusLeft) {
  WaitingPoint* point = Make({1000, 0, 0}, 100);
  point->SetCatchmentRadius(500.0f);
  ASSERT_EQ(HalfSize(point), 100.0f);
  WaitingPoint* loaded = gScene->CreateWaitingPoint();
  ASSERT_TRUE(CopyState(point, loaded));
  EXPECT_EQ(loaded->mBox.m_vMin, point->mBox.m_vMin);
  EXPECT_EQ(loaded->mBox.m_vMax, point->mBox.m_vMax);
  EXPECT_TRUE(StateOf(loaded) == StateOf(point));
  SceneGrid& grid = gScene->GetSceneGrid();
  // The saved box reaches from 900 to 1100, so a search at 1400 misses both points. After the
  // rebuild of the loaded one its box reaches from 500 to 1500, and the same search finds that
  // point alone.
  EXPECT_FALSE(grid.GetActorsInArea(1400, 0, 0, 10, ACTOR_WAITINGPOINT)) << "outside both boxes";
  loaded->Rebuild();
  EXPECT_EQ(HalfSize(loaded), 500.0f);
  ASSERT_TRUE(grid.GetActorsInArea(1400, 0, 0, 10, ACTOR_WAITINGPOINT));
  EXPECT_EQ(grid.GetResults()[0], loaded);
}

// ---------------------------------------------------------------- stopping points

class StoppingPointTest : public AreaFixture {
 protected:
  // The block holds the position, the centre of the trigger area, the rotation as nine floats, the
  // area's polygon, the path's name and the kind. The name is in the narrow form in version 256
  // and wide from 257 on; version 258 adds the random halt flag at the end, here off.
  static std::string Block(uint32_t version, int kind, const std::string& path) {
    std::string s = AreaActorPart(ACTOR_STOPPINGPOINT, 19, "stop") + U32(version);
    s += F32(0) + F32(0) + F32(0) + F32(0) + F32(-250) + F32(0);
    for (float m : {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}) s += F32(m);
    s += AreaPolygonBlock(SquarePoints(-500, -375, 500, -125));
    s += version >= 257 ? Wide16(path) : Narrow8(path);
    s += I32(kind);
    if (version >= 258) s += std::string(1, '\0');
    return s;
  }
};

TEST_F(StoppingPointTest, TheLayoutAroundThePositionAndTurn) {
  FakeGame::Editor() = true;  // the area's points are not recorded
  EStoppingPoint* stop = gScene->CreateStoppingPoint();
  stop->mRotation.Identity();
  // With no turn and the position at the origin, the area is 1000 long in x and 250 deep in y, its
  // centre 250 towards negative y. The stop's own position therefore lies outside it.
  stop->RebuildTriggerArea();
  EXPECT_TRUE(FakeUndoHistory::Commands().empty());
  EXPECT_EQ(stop->mTriggerCentre, VisVector_cl(0, -250, 0));
  const Polygon& area = stop->GetTriggerArea();
  ASSERT_EQ(area.GetVertexCount(), 4);
  const VisVector_cl corners[] = {{-500, -375, 0}, {-500, -125, 0}, {500, -125, 0}, {500, -375, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(area.GetPoint(i)->Position(), corners[i]) << i;
  EXPECT_TRUE(stop->IsInTriggerArea(VisVector_cl(0, -250, 0)));
  EXPECT_FALSE(stop->IsInTriggerArea(VisVector_cl(0, 0, 0)));
  // Turned a quarter: along y.
  stop->mRotation.Identity();
  // A quarter turn that takes the x axis to (0, 1, 0) and the y axis to (-1, 0, 0). The centre
  // lies 250 against the y axis, so from x 1000 it comes to 1250.
  stop->mRotation(0, 0) = 0;
  stop->mRotation(0, 1) = -1;
  stop->mRotation(1, 0) = 1;
  stop->mRotation(1, 1) = 0;
  stop->mPointPosition = VisVector_cl(1000, 0, 0);
  // Rotation and position were written as plain fields, so the area follows only with this call.
  // It now covers x 1125 to 1375 and y -500 to 500, which is why 400 is inside and 600 is not.
  stop->RebuildTriggerArea();
  EXPECT_EQ(stop->GetAxisX(), VisVector_cl(0, 1, 0));
  EXPECT_EQ(stop->mTriggerCentre, VisVector_cl(1250, 0, 0));
  EXPECT_TRUE(stop->IsInTriggerArea(VisVector_cl(1250, 400, 0)));
  EXPECT_FALSE(stop->IsInTriggerArea(VisVector_cl(1250, 600, 0)));
}

TEST_F(StoppingPointTest, InAGameBusStopsAndTaxiStandsMakeTheirWaitingPoint) {
  struct Case {
    int mode, kind;
    bool made;
    int waitingKind;
  };
  // Both conditions are needed, a running game and one of the two kinds; the last two rows each
  // take one of them away.
  const Case cases[] = {{0, EStoppingPoint::kBusStop, true, WaitingPoint::kBusStop},
                        {0, EStoppingPoint::kTaxiStand, true, WaitingPoint::kTaxiStation},
                        {0, EStoppingPoint::kCarHalt, false, 0},
                        {-1, EStoppingPoint::kBusStop, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
    FakeGame::Mode() = c.mode;
    EStoppingPoint stop;
    ASSERT_TRUE(ReadBytes(Block(258, c.kind, "none"), [&](BLFile* f) { return stop.ReadFromMap(f); }));
    WaitingPoint* point = stop.GetWaitingPoint();
    ASSERT_EQ(point != nullptr, c.made);
    if (point == nullptr) continue;
    // The waiting point lies opposite the trigger area, whose centre is at y -250, and faces back
    // towards the stop.
    EXPECT_EQ(point->GetPointPosition(), VisVector_cl(0, 250, 0));
    EXPECT_EQ(point->GetDirection(), VisVector_cl(0, -1, 0));
    EXPECT_EQ(point->GetRadius(), 125.0f);
    EXPECT_EQ(point->GetCatchmentRadius(), 100.0f);
    EXPECT_TRUE(point->IsActive());
    EXPECT_EQ(point->mKind, c.waitingKind);
  }
  FakeGame::Mode() = -1;
}

TEST_F(StoppingPointTest, MapBlockByVersionAndThePathByName) {
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"Main road"));
  struct Case {
    uint32_t version;
    const char* path;
    bool randomHalt;
    bool hasPath;
  };
  // Before version 258 the flag is not in the block and comes out as true. A name that no path
  // bears leaves the path null, but it does not make the read fail.
  const Case cases[] = {{256, "Main road", true, true},
                        {257, "Main road", true, true},
                        {258, "Main road", false, true},
                        {258, "NONE", false, false},
                        {258, "Side road", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.path);
    EStoppingPoint stop;
    ASSERT_TRUE(ReadBytes(Block(c.version, EStoppingPoint::kTaxiStand, c.path),
                          [&](BLFile* f) { return stop.ReadFromMap(f); }));
    EXPECT_EQ(stop.mRandomHalt, c.randomHalt);
    EXPECT_EQ(stop.GetPath(), c.hasPath ? road : nullptr);
    EXPECT_EQ(stop.mKind, EStoppingPoint::kTaxiStand);
    EXPECT_EQ(stop.GetTriggerArea().GetVertexCount(), 4);
    EXPECT_EQ(stop.mTriggerCentre, VisVector_cl(0, -250, 0));
  }
  EStoppingPoint newer;
  EXPECT_FALSE(ReadBytes(Block(259, 0, "none"), [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Invalid stopping point version 259")) << console.All();
  EXPECT_EQ(newer.GetTriggerArea().GetVertexCount(), 0);
  EStoppingPoint cut;
  const std::string bytes = Block(258, 1, "none");
  // The three bytes cut are the flag and part of the kind. The polygon was complete before that
  // point, yet the stop has no area afterwards, so nothing is taken over until the whole block is
  // read.
  EXPECT_FALSE(ReadBytes(bytes.substr(0, bytes.size() - 3), [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.mKind, EStoppingPoint::kBusStop);
  EXPECT_EQ(cut.GetTriggerArea().GetVertexCount(), 0);
}

TEST_F(StoppingPointTest, MapBlockAndSaveStateRoundTrip) {
  // Reading in a game makes the waiting point, and the save state below needs one to refer to.
  FakeGame::Mode() = 0;
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"Main road"));
  EStoppingPoint read;
  EStoppingPoint* stop = &read;
  ASSERT_TRUE(
      ReadBytes(Block(258, EStoppingPoint::kBusStop, "Main road"), [&](BLFile* f) { return stop->ReadFromMap(f); }));
  ASSERT_NE(stop->GetWaitingPoint(), nullptr);
  // The default is true, so false in the copy can only have come through the save state.
  stop->mFree = false;
  const std::string block = MapBlockOf(stop);
  // The map block is compared outside a game, where reading it makes no second waiting point.
  FakeGame::Mode() = -1;
  EStoppingPoint reread;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return reread.ReadFromMap(f); }));
  EXPECT_TRUE(MapBlockOf(&reread) == block);
  EXPECT_EQ(reread.GetPath(), road);
  FakeGame::Mode() = 0;
  EStoppingPoint copy;
  ASSERT_TRUE(CopyState(stop, &copy));
  EXPECT_TRUE(StateOf(&copy) == StateOf(stop));
  // The copy finds the existing waiting point by its id instead of making its own, so the two
  // stops share one.
  EXPECT_EQ(copy.GetWaitingPoint(), stop->GetWaitingPoint());
  EXPECT_EQ(copy.GetPath(), road);
  EXPECT_FALSE(copy.mFree);
  // Ids that name nothing give none.
  gScene->RemoveActor(stop->GetWaitingPoint());
  gScene->RemoveActor(road);
  EStoppingPoint later;
  ASSERT_TRUE(CopyState(stop, &later));
  EXPECT_EQ(later.GetWaitingPoint(), nullptr);
  EXPECT_EQ(later.GetPath(), nullptr);
  EStoppingPoint kept;
  EXPECT_FALSE(ReadCutState(stop, &kept, StateBits(stop) - 8));
  EXPECT_TRUE(kept.mFree);
  EXPECT_EQ(kept.GetTriggerArea().GetVertexCount(), 0);
  FakeGame::Mode() = -1;
}

}  // namespace gatheringplacestest
