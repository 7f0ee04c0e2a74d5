// Rigid-body contacts: surfaces, filters, static and yielding objects,
// capsule bodies of collision objects, and the contact events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "tests/physics/physicsfixture.h"

namespace {

// The callback gets the event by reference, so its fields are copied here. The pointers serve for
// comparing only, since the objects may be gone once the world is cleared.
struct Recorded {
  int type;
  PHObject *physics, *collision, *physicsPartner, *collisionPartner;
};

class Contacts : public PhysicsTest {
 protected:
  // The base set-up runs first because it provides the world and the control. Gravity is turned
  // off so that only contacts set bodies moving; tests that need falling objects turn it on again.
  // The callback's user pointer is the events vector, and the cast inside it has to match that
  // type.
  void SetUp() override {
    PhysicsTest::SetUp();
    world->SetGravity(VisVector_cl(0, 0, 0));
    control->SetContactCallback(
        [](void* user, const PHContactEvent& e) {
          static_cast<std::vector<Recorded>*>(user)->push_back(
              {e.type, e.physicsObject, e.collisionObject, e.physicsPartner, e.collisionPartner});
        },
        &events);
  }
  void TearDown() override {
    // Gravity goes back before the base class tears down, while the world can still be used.
    world->SetGravity(VisVector_cl(0, 0, -9.81f));
    PhysicsTest::TearDown();
  }
  // A step of the world alone, with the control's state handed over as settled.
  void SettledStep() {
    world->SetControlState(100, true);
    world->Step();
  }
  // A null argument is no wildcard: it matches only records whose pointer is null. Count(type,
  // crate, nullptr) therefore counts events of a rigid body, and Count(type, nullptr, post) those
  // of a collision object.
  int Count(int type, PHObject* physics, PHObject* collision) const {
    int n = 0;
    for (const Recorded& r : events) n += r.type == type && r.physics == physics && r.collision == collision;
    return n;
  }

  std::vector<Recorded> events;
};

TEST_F(Contacts, FrictionIsTheHarmonicMeanOfTheGeoms) {
  PHPhysicsObject* a = Box(VisVector_cl(0, 0, 0));
  PHPhysicsObject* b = Box(VisVector_cl(9.9f, 0, 0));
  a->GetBody(0)->GetGeom(0)->SetFriction(20);
  b->GetBody(0)->GetGeom(0)->SetFriction(60);
  // The friction of -1 cannot come from a contact, so a callback that never ran is not taken for a
  // result.
  struct Seen {
    float friction = -1;
    int calls = 0;
  } seen;
  a->SetContactForceCallback(
      [](void* user, PHGeom*, const PHCollisionContact& contact, const PHContactForces&) {
        auto* s = static_cast<Seen*>(user);
        s->friction = contact.friction;
        ++s->calls;
      },
      &seen);
  world->AddPhysicsObject(a);
  world->AddPhysicsObject(b);
  SettledStep();
  ASSERT_GT(seen.calls, 0);
  // The harmonic mean of 20 and 60 is 2 * 20 * 60 / (20 + 60) = 30. The arithmetic mean would give
  // 40, so the value tells the two apart.
  EXPECT_FLOAT_EQ(seen.friction, 30.0f);
  EXPECT_GT(world->GetRigidBodyContacts(), 0);
}

TEST_F(Contacts, FiltersByCollisionMode) {
  // The mode is a set of bits: 4 stops contacts between bodies of one object, 2 those with other
  // objects, and 8 turns on the category filter. An object with bit 8 asks whether its own collide
  // bits share a bit with the other's category. In the fourth row B's collide bits 4 miss A's
  // category 1, yet B does not filter, so the contact stands. The value -9 has every bit set but
  // 8.
  struct Case {
    int modeA, modeB;
    int32_t categoryA, collideA, categoryB, collideB;
    bool contacts;
  } cases[] = {
      {4, 4, -1, -1, -1, -1, true},
      {6, 4, -1, -1, -1, -1, false},   // no external bodies
      {12, 4, 1, 2, 4, 4, false},      // categories that do not meet
      {12, 4, 1, 4, 4, 4, true},       // B's category 4 meets A's collide bits
      {4, 12, 1, 1, 2, 2, false},      // B filters: B's collide 2 and A's category 1
      {-9, 4, -1, -1, -1, -1, false},  // no collision at all
  };
  for (const Case& c : cases) {
    // Clearing the world keeps the pair of the previous row out of this row's contact count.
    world->Clear();
    PHPhysicsObject* a = Box(VisVector_cl(0, 0, 0));
    PHPhysicsObject* b = Box(VisVector_cl(9.9f, 0, 0));
    a->SetCollisionMode(c.modeA);
    b->SetCollisionMode(c.modeB);
    a->SetCategoryBits(c.categoryA);
    a->SetCollideBits(c.collideA);
    b->SetCategoryBits(c.categoryB);
    b->SetCollideBits(c.collideB);
    world->AddPhysicsObject(a);
    world->AddPhysicsObject(b);
    Steps(1);
    EXPECT_EQ(world->GetRigidBodyContacts() > 0, c.contacts) << c.modeA << " " << c.modeB;
  }
}

TEST_F(Contacts, BodiesOfOneObjectMeetOnlyWithoutNoInternalBodies) {
  for (int mode : {4, 0}) {
    world->Clear();
    PHPhysicsObject* pair = Box(VisVector_cl(0, 0, 0));
    PHBody* second = PHWorld::CreateBody();
    PHBoxGeom* geom = PHWorld::CreateBoxGeom();
    geom->SetSize(10, 10, 10);
    second->AddGeom(geom);
    // The second body overlaps the first by a tenth of a unit on one side, and the other object
    // touches the first body on the opposite side. The other object and the second body are 19.8
    // apart and never meet, so contacts above the eight can only come from inside the pair.
    second->SetPosition(VisVector_cl(9.9f, 0, 0));
    pair->AddBody(second);
    pair->SetCollisionMode(mode);
    world->AddPhysicsObject(pair);
    // Another object still collides with the pair.
    world->AddPhysicsObject(Box(VisVector_cl(-9.9f, 0, 0)));
    Steps(1);
    // Four contacts with the other object in each of the two half steps.
    const int withOther = 8;
    if (mode == 4) {
      EXPECT_EQ(world->GetRigidBodyContacts(), withOther);
    } else {
      EXPECT_GT(world->GetRigidBodyContacts(), withOther);
    }
  }
}

TEST_F(Contacts, AStaticObjectIsNotMovedAndKeepsNoPartners) {
  world->SetGravity(VisVector_cl(0, 0, -9.81f));
  PHPhysicsObject* floor = Floor();
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 4.9f));
  world->AddPhysicsObject(crate);
  const VisVector_cl floorAt = floor->GetPosition();
  Steps(20);
  // The position is compared exactly, so even the smallest push on the floor would show. The crate
  // alone hears of the contact; the floor gets neither an event nor an entry in its lists.
  EXPECT_EQ(floor->GetPosition(), floorAt);
  EXPECT_EQ(floor->GetCollisionInfoCount(), 0);
  EXPECT_EQ(floor->GetPreviousCollisionInfoCount(), 0);
  EXPECT_EQ(Count(PHContactEvent::kBegan, crate, nullptr), 1);
  EXPECT_EQ(Count(PHContactEvent::kBegan, floor, nullptr), 0);
}

TEST_F(Contacts, AYieldingObjectAloneGivesWay) {
  PHPhysicsObject* solid = Box(VisVector_cl(0, 0, 0));
  PHPhysicsObject* yielding = Box(VisVector_cl(9.0f, 0, 0));
  yielding->SetYielding(1);
  world->AddPhysicsObject(solid);
  world->AddPhysicsObject(yielding);
  Steps(3);
  // Only one of the two takes the push. The solid box keeps a velocity of exactly zero, while the
  // yielding one, which lies on its +x side, is driven further that way.
  EXPECT_EQ(solid->GetBody(0)->GetLinearVelocity(), VisVector_cl());
  EXPECT_GT(yielding->GetBody(0)->GetLinearVelocity().x, 0.0f);
}

TEST_F(Contacts, NoResponseNotesTheContactWithoutAJoint) {
  world->SetGravity(VisVector_cl(0, 0, -9.81f));
  Floor();
  PHPhysicsObject* ghost = Box(VisVector_cl(0, 0, 4.9f));
  ghost->SetCollisionMode(PHYSIC_COLLISION_NOINTERNALBODIES | PHYSIC_COLLISION_NORESPONSE);
  world->AddPhysicsObject(ghost);
  Steps(10);
  // The event still comes although nothing holds the box up. The count of rigid-body contacts
  // stays at 0 because it covers only contacts that act on the bodies.
  EXPECT_EQ(Count(PHContactEvent::kBegan, ghost, nullptr), 1);
  EXPECT_LT(ghost->GetPosition().z, 0.0f) << "it sinks through the floor";
  EXPECT_EQ(world->GetRigidBodyContacts(), 0);
}

TEST_F(Contacts, ContactsBeginAndEnd) {
  PHPhysicsObject* a = Box(VisVector_cl(0, 0, 0));
  PHPhysicsObject* b = Box(VisVector_cl(9.9f, 0, 0));
  world->AddPhysicsObject(a);
  world->AddPhysicsObject(b);
  Steps(1);
  EXPECT_EQ(Count(PHContactEvent::kBegan, a, nullptr), 1);
  EXPECT_EQ(Count(PHContactEvent::kBegan, b, nullptr), 1);
  Steps(1);
  EXPECT_EQ(Count(PHContactEvent::kBegan, a, nullptr), 1) << "a lasting contact begins once";
  // Setting the position from outside must end the contact too, at the next step and without the
  // boxes having drifted apart by themselves.
  b->SetPosition(VisVector_cl(100, 0, 0));
  Steps(1);
  EXPECT_EQ(Count(PHContactEvent::kEnded, a, nullptr), 1);
  // Every record about a has to name b, the one for the end included, although the two no longer
  // touch by then.
  for (const Recorded& r : events) {
    if (r.physics == a) {
      EXPECT_EQ(r.physicsPartner, b);
    }
  }
}

// A collision object carrying a capsule body, the form that meets rigid bodies in ODE.
PHCollisionObject* Capsule(const VisVector_cl& position) {
  PHCollisionObject* c = PHWorld::CreateCollisionObject();
  c->SetCapsule(0, 5.0f, 30.0f, 0);
  c->GetCapsule(0).type = PHCapsuleRecord::kCapsule;
  c->SetPosition(position);
  return c;
}

TEST_F(Contacts, AStaticCollisionObjectHearsThroughTheMirroredEvent) {
  PHCollisionObject* post = Capsule(VisVector_cl(0, 0, 0));
  post->SetStatic(true);
  world->AddObject(post);
  // The capsule body is expected only after this call, so a test that skipped it could have no
  // body for the crate to meet.
  post->NotifyMoved();
  ASSERT_NE(post->GetCapsuleBody(), nullptr);
  PHPhysicsObject* crate = Box(VisVector_cl(9.0f, 0, 0));
  world->AddPhysicsObject(crate);
  Steps(1);
  EXPECT_EQ(Count(PHContactEvent::kBegan, crate, nullptr), 1);
  // The post keeps no list of its own; the crate's event is mirrored to it.
  EXPECT_EQ(post->GetCollisionInfoCount(), 0);
  EXPECT_EQ(Count(PHContactEvent::kBegan, nullptr, post), 1);
  for (const Recorded& r : events) {
    if (r.collision == post) {
      EXPECT_EQ(r.physicsPartner, crate);
    }
  }
}

// A contact that lasts begins once and ends once, however often its object
// is re-filed between steps.
TEST_F(Contacts, ALastingContactBeginsOnceWhateverTheRefilesPerStep) {
  enum Partner { kCapsule, kCrate };
  for (Partner partner : {kCapsule, kCrate}) {
    // Each count of refiles starts with a fresh world and an empty record, so a contact left over
    // from the round before cannot be counted as a second beginning.
    for (int refiles : {0, 1, 2, 3}) {
      world->Clear();
      events.clear();
      PHCollisionObject* mover = Capsule(VisVector_cl(0, 0, 0));
      world->AddObject(mover);
      mover->NotifyMoved();
      if (partner == kCapsule) {
        PHCollisionObject* post = Capsule(VisVector_cl(8.0f, 0, 0));
        world->AddObject(post);
        post->NotifyMoved();
      } else {
        world->AddPhysicsObject(Box(VisVector_cl(9.0f, 0, 0)));
      }
      for (int step = 0; step < 6; ++step) {
        for (int r = 0; r < refiles; ++r) mover->RefileInGrid();
        Steps(1);
      }
      const int began = Count(PHContactEvent::kBegan, nullptr, mover);
      EXPECT_EQ(began, 1) << partner << " " << refiles;
      EXPECT_EQ(Count(PHContactEvent::kEnded, nullptr, mover), 0) << partner << " " << refiles;
      // Moved away: the contact ends once.
      mover->SetPosition(VisVector_cl(300, 0, 0));
      for (int step = 0; step < 4; ++step) {
        // At least one refile is made even in the round with none, so that the new position
        // reaches the grid. Four steps follow, so an end reported a second time would be caught as
        // well.
        for (int r = 0; r < std::max(refiles, 1); ++r) mover->RefileInGrid();
        Steps(1);
      }
      EXPECT_EQ(Count(PHContactEvent::kBegan, nullptr, mover), began) << partner << " " << refiles;
      EXPECT_EQ(Count(PHContactEvent::kEnded, nullptr, mover), began) << partner << " " << refiles;
    }
  }
}

TEST_F(Contacts, AMeshCollidingCapsuleCountsBoundsAsOneContact) {
  for (bool mesh : {false, true}) {
    world->Clear();
    events.clear();
    PHCollisionObject* person = Capsule(VisVector_cl(0, 0, 0));
    PHCollisionMesh* shape = PHWorld::CreateCollisionMesh("person", 1, false, nullptr);
    const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The triangle is there only so that the mesh can be switched on. Its shape plays no part in
    // the expected result, which rests on the bounding box.
    shape->AddTriangle(triangle, 0);
    person->SetCollisionMesh(shape);
    ASSERT_TRUE(person->SetMeshCollision(mesh));
    world->AddObject(person);
    person->NotifyMoved();
    // Diagonally beyond the capsule, but inside its bounding box.
    PHPhysicsObject* crate = Box(VisVector_cl(7.0f, 7.0f, 0.0f), 6.0f);
    world->AddPhysicsObject(crate);
    Steps(1);
    EXPECT_EQ(Count(PHContactEvent::kBegan, crate, nullptr), mesh ? 1 : 0) << mesh;
  }
}

}  // namespace
