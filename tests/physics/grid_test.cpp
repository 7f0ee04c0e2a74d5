// The cell grid: ranges, filing, partner registration, events on re-filing,
// the tested-list limit and immediate removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "physics/phprimitives.h"
#include "tests/physics/physicsfixture.h"

namespace {

class Grid : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    const float bounds[6] = {0, 0, 0, 1000, 500, 100};
    world->SetBounds(false, bounds);
    control->SetContactCallback(
        [](void* user, const PHContactEvent& e) { static_cast<std::vector<PHContactEvent>*>(user)->push_back(e); },
        &events);
  }

  // An active collision object with a box around the position.
  PHCollisionObject* Active(const VisVector_cl& at, float size = 20.0f) {
    PHCollisionObject* c = PHWorld::CreateCollisionObject();
    c->SetBox(size, size, size);
    c->SetPosition(at);
    world->AddObject(c);
    c->NotifyMoved();
    return c;
  }

  std::vector<PHContactEvent> events;
};

TEST_F(Grid, CellsAndRanges) {
  int nx, ny;
  world->GetGridSize(nx, ny);
  EXPECT_EQ(nx, 11);
  EXPECT_EQ(ny, 6);
  struct Case {
    float box[6];
    int range[4];
  } cases[] = {
      {{150, 50, 0, 250, 60, 10}, {1, 0, 3, 1}},
      {{-500, -500, 0, -200, -200, 10}, {0, 0, -1, -1}},  // outside on the low side: empty
      {{900, 400, 0, 5000, 5000, 10}, {9, 4, 11, 6}},     // clamped to the border
      {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 1}},
      {{NAN, 0, 0, 10, 10, 10}, {0, 0, 0, 0}},
      {{0, 0, 0, 10, 10, INFINITY}, {0, 0, 0, 0}},                  // any component not finite: empty
      {{0, 0, NAN, 10, 10, 10}, {0, 0, 0, 0}},
      {{-3e38f, -3e38f, 0, 3e38f, 3e38f, 10}, {0, 0, 11, 6}},       // far beyond the int range: clamped
      {{2e38f, 0, 0, 3e38f, 10, 10}, {1000000000, 0, 11, 1}},       // the start held at 1e9 cells
  };
  for (const Case& c : cases) {
    int range[4];
    world->ComputeCellRange(c.box, range);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(range[i], c.range[i]) << c.box[0] << " " << i;
  }
}

TEST_F(Grid, ObjectsAreFiledInEveryCellOfTheirBox) {
  PHCollisionObject* c = Active(VisVector_cl(200, 100, 10), 20);
  EXPECT_EQ(world->GetCollisionCellCount(1, 0), 1);
  EXPECT_EQ(world->GetCollisionCellCount(2, 1), 1);
  EXPECT_EQ(world->GetCollisionCellCount(3, 1), 0);
  c->SetPosition(VisVector_cl(650, 150, 10));
  c->NotifyMoved();
  EXPECT_EQ(world->GetCollisionCellCount(1, 0), 0);
  EXPECT_EQ(world->GetCollisionCellCount(6, 1), 1);
  world->RemoveCollisionObject(c);
  EXPECT_EQ(world->GetCollisionCellCount(6, 1), 0);
  const int* range = c->GetCellRange();
  EXPECT_EQ(range[0], -1);
  delete c;
}

// Collision objects of many sizes, some across many cells, one moved about:
// after each filing its partners are exactly the active objects whose bounds
// meet its own, each once.
TEST_F(Grid, AMovedObjectPairsWithEveryOverlappingObjectOnce) {
  std::vector<PHCollisionObject*> others;
  const float sizes[] = {15, 40, 90, 130, 260, 420};
  for (int i = 0; i < 36; ++i)
    others.push_back(
        Active(VisVector_cl(60.0f + float(i % 9) * 110.0f, 50.0f + float(i / 9) * 120.0f, 10), sizes[i % 6]));
  PHCollisionObject* mover = Active(VisVector_cl(10, 10, 10), 120);
  auto overlap = [](const float* a, const float* b) {
    return a[0] <= b[3] && b[0] <= a[3] && a[1] <= b[4] && b[1] <= a[4] && a[2] <= b[5] && b[2] <= a[5];
  };
  int paired = 0, filings = 0;
  for (float y = 0.0f; y <= 500.0f; y += 37.0f)
    for (float x = 0.0f; x <= 1000.0f; x += 53.0f) {
      mover->SetPosition(VisVector_cl(x, y, 10));
      mover->NotifyMoved();
      ++filings;
      std::vector<PHObject*> expected, found;
      for (PHCollisionObject* other : others)
        if (overlap(other->GetBounds(), mover->GetBounds())) expected.push_back(other);
      for (int i = 0; i < mover->GetCollisionInfoCount(); ++i)
        found.push_back(mover->GetCollisionInfo(i).collisionPartner);
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(found, expected) << "at " << x << ", " << y;
      paired += static_cast<int>(found.size());
    }
  EXPECT_GT(paired, filings * 2);
  for (PHCollisionObject* c : others) {
    world->RemoveCollisionObject(c);
    delete c;
  }
  world->RemoveCollisionObject(mover);
  delete mover;
}

// A mover refiled in the same cells while a second object comes into those
// cells, shares them and leaves or is taken out: each refile pairs the mover
// with exactly the objects whose bounds meet its own, whether the cells it
// keeps hold it alone or not.
TEST_F(Grid, ARefileInTheSameCellsPairsWithWhatCameIntoThem) {
  PHCollisionObject* mover = Active(VisVector_cl(450, 250, 10), 60);
  PHCollisionObject* other = Active(VisVector_cl(900, 50, 10), 30);
  const int* kept = mover->GetCellRange();
  const int cells[4] = {kept[0], kept[1], kept[2], kept[3]};
  struct Case {
    float otherX, otherY;  // where the other object is filed before the mover's refile
    bool removeOther;
    bool partner;
  } cases[] = {
      {900, 50, false, false},   // far away: the mover's cells hold it alone
      {470, 260, false, true},   // in the mover's cells, overlapping it
      {470, 260, false, true},   // the same again, nothing refiled but the mover
      {530, 230, false, false},  // in a shared cell without touching
      {440, 270, true, false},   // overlapping, then taken out of the world
      {460, 240, false, true},   // back in
      {80, 450, false, false},   // gone again
  };
  float nudge = 0.0f;
  for (const Case& c : cases) {
    if (other->GetWorld() == nullptr) {
      other->SetPosition(VisVector_cl(c.otherX, c.otherY, 10));
      world->AddObject(other);
    } else {
      other->SetPosition(VisVector_cl(c.otherX, c.otherY, 10));
    }
    other->NotifyMoved();
    if (c.removeOther) world->RemoveCollisionObject(other);
    nudge = nudge > 0.0f ? 0.0f : 0.5f;
    mover->SetPosition(VisVector_cl(450 + nudge, 250, 10));
    mover->NotifyMoved();
    const int* range = mover->GetCellRange();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(range[i], cells[i]) << "the mover keeps its cells";
    std::vector<PHObject*> found;
    for (int i = 0; i < mover->GetCollisionInfoCount(); ++i) found.push_back(mover->GetCollisionInfo(i).collisionPartner);
    const std::vector<PHObject*> expected = c.partner ? std::vector<PHObject*>{other} : std::vector<PHObject*>{};
    EXPECT_EQ(found, expected) << c.otherX << ", " << c.otherY;
  }
  if (other->GetWorld() != nullptr) world->RemoveCollisionObject(other);
  world->RemoveCollisionObject(mover);
  delete other;
  delete mover;
}

// Beyond the grid's high side, far off it or inside one row only: refiled
// in the same (empty or edge) cells again and again, with partners only
// where the bounds meet.
TEST_F(Grid, RefilesAtAndBeyondTheGridsEdgeStayInItsCells) {
  PHCollisionObject* edge = Active(VisVector_cl(990, 495, 10), 30);
  struct Case {
    VisVector_cl at;
    bool meetsEdge;
  } cases[] = {{VisVector_cl(5000, 5000, 10), false}, {VisVector_cl(1e12f, 1e12f, 10), false},
               {VisVector_cl(995, 499, 10), true}, {VisVector_cl(500, 2000, 10), false}};
  for (const Case& c : cases) {
    PHCollisionObject* far = Active(c.at, 20);
    for (int k = 0; k < 3; ++k) {
      far->SetPosition(c.at + VisVector_cl(0.25f * float(k), 0, 0));
      far->NotifyMoved();
      EXPECT_EQ(far->GetCollisionInfoCount(), c.meetsEdge ? 1 : 0) << c.at.x << " refile " << k;
    }
    world->RemoveCollisionObject(far);
    delete far;
  }
  EXPECT_EQ(world->GetCollisionCellCount(10, 5), 1);
  world->RemoveCollisionObject(edge);
  delete edge;
}

TEST_F(Grid, AnObjectAtRestInTheSameCellsIsNotVisitedAgain) {
  PHCollisionObject* c = Active(VisVector_cl(500, 250, 50), 40);
  PHPhysicsObject* crate = Box(VisVector_cl(500, 250, 50));
  world->AddPhysicsObject(crate);
  world->FilePhysicsObject(crate, true, nullptr);
  EXPECT_EQ(crate->GetCollisionInfoCount(), 1) << "awake: the collision object is its partner";
  EXPECT_EQ(crate->GetCollisionInfo(0).collisionPartner, c);
  crate->Freeze();
  crate->SetRestSteps(1);
  world->FilePhysicsObject(crate, true, nullptr);
  EXPECT_EQ(crate->GetCollisionInfoCount(), 0) << "asleep and in the same cells: no pass";
  EXPECT_EQ(world->GetPhysicsCellCount(5, 2), 1);
}

TEST_F(Grid, FilingWithEventsEndsWhatWasNotTouchedAgain) {
  PHPhysicsObject* a = Box(VisVector_cl(100, 100, 50));
  PHPhysicsObject* b = Box(VisVector_cl(300, 100, 50));
  world->AddPhysicsObject(a);
  world->AddPhysicsObject(b);
  world->RegisterContactPair(a, b);
  world->FilePhysicsObject(a, true, nullptr);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PHContactEvent::kBegan);
  EXPECT_EQ(a->GetPreviousCollisionInfoCount(), 1);
  // No contact pass since: the contact was not tested again and lasts.
  world->FilePhysicsObject(a, true, nullptr);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(a->GetPreviousCollisionInfoCount(), 1);
  // A step's passes test it again and find it gone.
  world->Step();
  std::vector<PHContactEvent> ofA;
  for (const PHContactEvent& e : events)
    if (e.physicsObject == a) ofA.push_back(e);
  ASSERT_EQ(ofA.size(), 2u);
  EXPECT_EQ(ofA[1].type, PHContactEvent::kEnded);
  EXPECT_EQ(ofA[1].physicsPartner, b);
  EXPECT_EQ(a->GetCollisionInfoCount(), 0);
  EXPECT_EQ(a->GetPreviousCollisionInfoCount(), 0);
}

TEST_F(Grid, RemovingAnObjectEndsItsContactsAndLeavesNoReference) {
  PHPhysicsObject* a = Box(VisVector_cl(100, 100, 50));
  PHPhysicsObject* b = Box(VisVector_cl(300, 100, 50));
  PHPhysicsObject* c = Box(VisVector_cl(500, 100, 50));
  for (PHPhysicsObject* o : {a, b, c}) world->AddPhysicsObject(o);
  world->RegisterContactPair(a, b);
  world->RegisterContactPair(a, c);
  world->FilePhysicsObject(a, true, nullptr);
  world->RegisterContactPair(b, a);
  world->RegisterContactPair(c, a);
  events.clear();
  world->RemovePhysicsObject(a);
  int ended = 0;
  for (const PHContactEvent& e : events) ended += e.type == PHContactEvent::kEnded && e.physicsObject == a;
  EXPECT_EQ(ended, 2);
  for (PHPhysicsObject* o : {b, c}) {
    for (int i = 0; i < o->GetCollisionInfoCount(); ++i) EXPECT_NE(o->GetCollisionInfo(i).physicsPartner, a);
    for (int i = 0; i < o->GetPreviousCollisionInfoCount(); ++i)
      EXPECT_NE(o->GetPreviousCollisionInfo(i).physicsPartner, a);
  }
  EXPECT_EQ(world->GetNumPhysicsObjects(), 2);
  delete a;
}

// A removal visits the objects linked to the removed one, not the whole world: each record made
// links its two sides, a removal ends every link of the object, and links whose records are gone
// are dropped before they pile up.
TEST_F(Grid, ARemovalVisitsOnlyTheObjectsWhoseRecordsNamedIt) {
  PHPhysicsObject* a = Box(VisVector_cl(100, 100, 50));
  PHPhysicsObject* b = Box(VisVector_cl(300, 100, 50));
  PHPhysicsObject* c = Box(VisVector_cl(500, 100, 50));
  for (PHPhysicsObject* o : {a, b, c}) world->AddPhysicsObject(o);
  world->RegisterContactPair(a, b);
  world->RegisterContactPair(a, c);
  EXPECT_EQ(a->GetNamedByCount(), 2);
  EXPECT_EQ(b->GetNamedByCount(), 1);
  world->RemovePhysicsObject(b);
  EXPECT_EQ(b->GetNamedByCount(), 0);
  EXPECT_EQ(a->GetNamedByCount(), 1) << "only c still names a";
  ASSERT_EQ(a->GetCollisionInfoCount(), 1);
  EXPECT_EQ(a->GetCollisionInfo(0).physicsPartner, c);
  // A record gained again after its list was cleared is still found by the partner's removal.
  a->ClearCollisionInfos();
  world->RegisterContactPair(a, c);
  world->RemovePhysicsObject(c);
  EXPECT_EQ(a->GetCollisionInfoCount(), 0);
  EXPECT_EQ(a->GetNamedByCount(), 0);
  // Many partners met one after another, the list cleared between: the links stay near the records.
  std::vector<PHPhysicsObject*> met;
  for (int i = 0; i < 100; ++i) {
    met.push_back(Box(VisVector_cl(float(10 * i), 300, 50)));
    world->AddPhysicsObject(met.back());
    a->ClearCollisionInfos();
    a->ClearPreviousCollisionInfos();
    world->RegisterContactPair(a, met.back());
  }
  EXPECT_LE(a->GetNamedCount(), 17);
  EXPECT_EQ(a->GetNamedByCount(), 100) << "each of them still names a";
  world->RemovePhysicsObject(met.back());
  EXPECT_EQ(a->GetCollisionInfoCount(), 0);
  EXPECT_EQ(a->GetNamedByCount(), 99);
  for (PHPhysicsObject* o : {b, c, met.back()}) delete o;
}

TEST_F(Grid, TheTestedListLimitIsReportedFromItsThreeHundredthEntry) {
  for (int count : {299, 300}) {
    world->Clear();
    const float bounds[6] = {0, 0, 0, 1000, 500, 100};
    world->SetBounds(false, bounds);
    for (int i = 0; i < count; ++i) Active(VisVector_cl(50, 50, 50), 20);
    console.printed.clear();
    PHCollisionObject* mover = PHWorld::CreateCollisionObject();
    mover->SetBox(20, 20, 20);
    mover->SetPosition(VisVector_cl(850, 450, 50));
    world->AddObject(mover);
    mover->SetPosition(VisVector_cl(50, 50, 50));
    mover->NotifyMoved();
    EXPECT_EQ(console.Mentions("exceeding collisioninfoobject limit 1"), count == 300) << count;
    EXPECT_EQ(mover->GetCollisionInfoCount(), count) << "no partner is lost";
    console.printed.clear();
    mover->NotifyMoved();
    EXPECT_EQ(console.Mentions("exceeding collisioninfoobject limit 3"), count == 300) << count;
  }
}

TEST_F(Grid, ARepositionedStaticMeshTouchesSleepingObjects) {
  PHPhysicsObject* crate = Box(VisVector_cl(500, 250, 50));
  world->AddPhysicsObject(crate);
  crate->Freeze();
  crate->SetRestSteps(5);
  PHCollisionObject* wall = PHWorld::CreateCollisionObject();
  wall->SetBox(40, 40, 40);
  wall->SetStatic(true);
  wall->SetPosition(VisVector_cl(400, 250, 50));
  wall->SetCollisionMesh(PHWorld::CreateCollisionMesh("wall", 1, false, nullptr));
  world->AddObject(wall);
  wall->SetPosition(VisVector_cl(480, 250, 50));  // the game moves the static wall
  EXPECT_EQ(wall->GetRepositioned(), 2);
  wall->NotifyMoved();
  EXPECT_TRUE(crate->IsPushed());
  EXPECT_TRUE(crate->NeedsSimulation());
  ASSERT_EQ(crate->GetCollisionInfoCount(), 1);
  EXPECT_EQ(crate->GetCollisionInfo(0).mesh, wall->GetCollisionMesh());
}

// A pose set with its refile leaves an object as SetPosition, SetRotation
// and the refile do: in the world, suspended, static and outside any world.
TEST_F(Grid, APoseSetWithItsRefileIsTheSettersAndTheRefile) {
  struct Snapshot {
    float bounds[6];
    VisVector_cl corners[8];
    int range[4];
    bool suspended;
  };
  enum Kind { kInWorld, kSuspended, kStatic, kOutside };
  const VisVector_cl to(640.0f, 180.0f, 12.0f);
  const VisMatrix3x3_cl turned = EulerToMatrix3(0.7f, 0.0f, 0.0f);
  auto run = [&](Kind kind, bool together) {
    PHCollisionObject* c = PHWorld::CreateCollisionObject();
    c->SetBox(60.0f, 20.0f, 30.0f);
    c->SetModelOffset(VisVector_cl(5.0f, 0.0f, 3.0f));
    c->SetPosition(VisVector_cl(200.0f, 100.0f, 10.0f));
    if (kind != kOutside) {
      world->AddObject(c);
      c->NotifyMoved();
    }
    if (kind == kSuspended) c->SetSuspended(true);
    if (kind == kStatic) c->SetStatic(true);
    if (together) {
      c->SetPoseAndRefile(to, turned);
    } else {
      c->SetPosition(to);
      c->SetRotation(turned);
      c->RefileInGrid();
    }
    Snapshot shot{};
    for (int i = 0; i < 6; ++i) shot.bounds[i] = c->GetBounds()[i];
    for (int i = 0; i < 8; ++i) shot.corners[i] = c->GetWorldBoxCorners()[i];
    for (int i = 0; i < 4; ++i) shot.range[i] = c->GetCellRange()[i];
    shot.suspended = c->IsSuspended();
    if (kind != kOutside) world->RemoveCollisionObject(c);
    delete c;
    return shot;
  };
  for (Kind kind : {kInWorld, kSuspended, kStatic, kOutside}) {
    const Snapshot apart = run(kind, false), together = run(kind, true);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(together.bounds[i], apart.bounds[i]) << kind << " " << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(together.corners[i], apart.corners[i]) << kind << " " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(together.range[i], apart.range[i]) << kind << " " << i;
    EXPECT_EQ(together.suspended, apart.suspended) << kind;
  }
}

}  // namespace
