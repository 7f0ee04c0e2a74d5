// Force fields and force volumes: the push by falloff, what a sphere and a
// prism take in, lifetimes, the named fields' queue, the blocks and the
// explosion's one push.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "baselib/streams/memoryarchive.h"
#include "physics/phbody.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phphysicsobject.h"
#include "tests/world/firefixture.h"
#include "units/evehicle.h"
#include "world/forcefield.h"
#include "world/edirtspot.h"
#include "world/forcevolume.h"

namespace {

// With radius 100, force 50 and factor 0.5 a body at 50 takes 18.75 (linear)
// or 9.375 (exponential); the constant force everywhere inside the sphere.
TEST(ForcePush, FalloffByForceType) {
  struct Case {
    int type;
    float factor;
    float distance;
    float magnitude;
  };
  // At half the radius, factor 1 gives 50 * 0.5 = 25 for type 1 and half of that, 12.5, for type
  // 2; factor 0.5 brings both down to three quarters, 18.75 and 9.375. Type 7 gives the same 50 as
  // type 0. The row at distance 100 shows that a body exactly at the radius takes no exponential
  // force.
  const Case cases[] = {
      {1, 0.5f, 50, 18.75f}, {2, 0.5f, 50, 9.375f}, {0, 0.5f, 50, 50.0f},  {0, 0.5f, 99, 50.0f},
      {7, 0.5f, 50, 50.0f},  {1, 1.0f, 50, 25.0f},  {2, 1.0f, 50, 12.5f},
      {1, 0.5f, 0, 0.0f},  // at the centre there is no way away from it
      {1, 0.5f, 101, 0.0f},  {2, 0.5f, 100, 0.0f},
  };
  // The centre is off the origin, so a force computed from the body's position instead of its
  // offset would give wrong numbers.
  const VisVector_cl centre(10, 20, 30);
  for (const Case& c : cases) {
    // The body is shifted along y alone, so the sign of force.y tells whether the push leads away
    // from the centre.
    const VisVector_cl body = centre + VisVector_cl(0, c.distance, 0);
    const VisVector_cl force = PHObject::ComputeExplosionForce(centre, body, 100, 50, c.type, c.factor, nullptr);
    EXPECT_NEAR(force.GetLength(), c.magnitude, 1e-4f) << c.type << " at " << c.distance;
    if (c.magnitude > 0 && c.distance > 0) {
      EXPECT_GT(force.y, 0.0f) << "away from the field";
    }
  }
  // With a direction given, the push follows it instead of the line from centre to body: the body
  // lies along x, yet the force comes out on z. The falloff still goes by distance, so 50 of 100
  // gives the same 18.75 as the first row.
  const VisVector_cl along(0, 0, 1);
  const VisVector_cl directed =
      PHObject::ComputeExplosionForce(centre, centre + VisVector_cl(50, 0, 0), 100, 50, 1, 0.5f, &along);
  EXPECT_NEAR(directed.z, 18.75f, 1e-4f);
}

TEST(ForceReach, TheSphereTakesBoxesByItsTest) {
  ForceField field(VisVector_cl(0, 0, 0), 100, 10);
  struct Case {
    const char* what;
    VisVector_cl low, high;
    bool touches;
  };
  // The corner (50, 50, 50) is about 86.6 from the centre and counts. The edge at x = 80, y = 80
  // comes no nearer than about 113, so that box is refused although it reaches into the cube
  // around the sphere. The last row fixes the comparison as strict: a corner at exactly 100 does
  // not touch.
  const Case cases[] = {
      {"a box holding the centre", {-10, -10, -10}, {10, 10, 10}, true},
      {"wholly outside the cube", {101, -10, -10}, {150, 10, 10}, false},
      {"across the centre's y and z slabs", {50, -10, -10}, {200, 10, 10}, true},
      {"a corner within the radius", {50, 50, 50}, {200, 200, 200}, true},
      {"only an edge near the sphere", {80, 80, -10}, {200, 200, 10}, false},
      {"a corner exactly at the radius", {100, 0.0f, 0.0f}, {200, 50, 50}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(field.Touches(c.low, c.high), c.touches) << c.what;
}

TEST(ForceReach, TheVolumeTakesBoxesByCrossingsOrItsCorner) {
  ForceVolume volume;
  Polygon outline;
  for (const auto& p : {VisVector_cl(0, 0, 0), VisVector_cl(400, 0, 0), VisVector_cl(400, 400, 0),
                        VisVector_cl(0, 400, 0)})
    outline.AddPoint(p);
  volume.mPolygon.Copy(outline);
  // The outline is flat at z 0 and mHeight is not set here, so these two corners supply the height
  // range 0 to 50 that the rows starting at z 51 and 60 fall outside of.
  volume.ExtendBox(0, 0, 0);
  volume.ExtendBox(400, 400, 50);
  struct Case {
    const char* what;
    VisVector_cl low, high;
    bool holds;
  };
  // The test is not symmetric: a box that encloses the whole outline crosses none of its edges and
  // has no corner inside it, so it is not held, although the two overlap.
  const Case cases[] = {
      {"wholly inside the outline", {100, 100, 0}, {200, 200, 30}, true},
      {"across an edge", {-50, 100, 0}, {50, 200, 30}, true},
      {"holding the whole outline", {-100, -100, 0}, {500, 500, 30}, false},
      {"above the height", {100, 100, 60}, {200, 200, 90}, false},
      {"across an edge but above", {-50, 100, 51}, {50, 200, 90}, false},
      {"outside", {500, 500, 0}, {600, 600, 30}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(volume.Holds(c.low, c.high), c.holds) << c.what;
}

class ForceBlocks : public FireFixture {
 protected:
  // A file that cannot be opened gives false just like a refused block, so the tests that expect
  // false also check the console line. The file is closed before the result is returned, whether
  // or not the block was read.
  bool Read(EActor& actor, const std::string& bytes) {
    BLFile* file = OpenBytes("force.bin", bytes);
    if (file == nullptr) return false;
    const bool ok = actor.ReadFromMap(file);
    BLFileSystem::Close(file);
    return ok;
  }
  // The part that each actor block starts with, in reading order: version, type, id, wide name and
  // the box from (0, 0, 0) to (10, 10, 10). The caller appends the element's own version and
  // block.
  static std::string Actor(int type, int id) {
    return U32(259) + I32(type) + I32(id) + Wide16("vol1") + F32(0) + F32(0) + F32(0) + F32(10) + F32(10) + F32(10);
  }
  // Position (1, 2, 3), radius 150, field type 1, four floats, force 75, a float, force type 2, a
  // float and duration 40. The volume's name comes last in the block and is left to the caller,
  // because its encoding depends on the version.
  static std::string FieldBody() {
    return F32(1) + F32(2) + F32(3) + F32(150) + I32(1) + F32(0) + F32(0) + F32(1) + F32(0.5f) + F32(75) +
           F32(0.25f) + I32(2) + F32(0.5f) + U32(40);
  }
};

TEST_F(ForceBlocks, FieldVersionGates) {
  struct Case {
    uint32_t version;
    std::string name;
    bool read;
  };
  // Version 256 stores the name in narrow characters and 257 in wide ones. The body is the same in
  // all rows, so the first two must give equal fields.
  const Case cases[] = {
      {256, Narrow8("vol1"), true},
      {257, Wide16("vol1"), true},
      {258, Wide16("vol1"), false},
  };
  for (const Case& c : cases) {
    ForceField field;
    EXPECT_EQ(Read(field, Actor(ACTOR_FORCEFIELD, 5) + U32(c.version) + FieldBody() + c.name), c.read) << c.version;
    // The 5 in the message is the id passed to Actor. The values of a refused field are not looked
    // at.
    if (!c.read) {
      EXPECT_TRUE(console.Printed("?Force field 5: block version 258 is newer than 257, which this reader knows"));
      continue;
    }
    EXPECT_EQ(field.mPosition, VisVector_cl(1, 2, 3));
    EXPECT_FLOAT_EQ(field.mRadius, 150.0f);
    EXPECT_EQ(field.mFieldType, 1);
    EXPECT_FLOAT_EQ(field.mForce, 75.0f);
    EXPECT_EQ(field.mForceType, 2);
    EXPECT_EQ(field.mDuration, 40u);
    EXPECT_EQ(field.mForceVolume, BLWString(u"vol1")) << c.version;
  }
}

TEST_F(ForceBlocks, VolumeVersionGatesAndSaves) {
  // The count of 3 is followed by the points (0, 0, 0), (100, 0, 0) and (0, 100, 0). The polygon
  // carries its own version, separate from those of the actor part and the volume.
  const std::string polygon = U32(258) + U32(3) + F32(0) + F32(0) + F32(0) + F32(100) + F32(0) + F32(0) + F32(0) +
                              F32(100) + F32(0) + std::string(1, '\1') + std::string(3, '\xff') + F32(0) + F32(0) +
                              F32(0) + F32(100) + F32(100) + F32(0);
  const std::string body = F32(5) + F32(6) + F32(7) + polygon + F32(80) + F32(0) + F32(1) + F32(0) + F32(12);
  ForceVolume volume;
  ASSERT_TRUE(Read(volume, Actor(ACTOR_FORCEVOLUME, 6) + U32(256) + body));
  EXPECT_EQ(volume.mPolygon.GetVertexCount(), 3);
  EXPECT_FLOAT_EQ(volume.mHeight, 80.0f);
  EXPECT_FLOAT_EQ(volume.mForce, 12.0f);
  // The maximum stays at the actor part's 10 although the outline reaches 100 and the height is
  // 80, so reading does not grow the box to fit them.
  EXPECT_EQ(volume.mBox.m_vMax, VisVector_cl(10, 10, 10)) << "a game keeps the box of the map";
  ForceVolume newer;
  EXPECT_FALSE(Read(newer, Actor(ACTOR_FORCEVOLUME, 6) + U32(257) + body));
  EXPECT_TRUE(console.Printed("?Force volume 6: block version 257 is newer than 256, which this reader knows"));

  // The archive is read back straight after writing, and the version set once holds for both
  // directions.
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(volume.SerializeTo(stream));
  ForceVolume loaded;
  ASSERT_TRUE(loaded.SerializeFrom(stream));
  EXPECT_EQ(loaded.mPolygon.GetVertexCount(), 3);
  EXPECT_EQ(loaded.mPosition, VisVector_cl(5, 6, 7));
  EXPECT_FLOAT_EQ(loaded.mHeight, 80.0f);
  EXPECT_EQ(loaded.GetWideName(), BLWString(u"vol1"));
}

TEST_F(ForceBlocks, FieldSavesKeepTheTicks) {
  ForceField field(VisVector_cl(1, 2, 3), 50, 9);
  field.mDuration = 40;
  field.mForceVolume = BLWString(u"vol1");
  // Seven ticks stay below the duration of 40. If the count were lost in a save, a loaded field
  // would start its 40 steps again instead of having 33 left.
  for (int i = 0; i < 7; ++i) field.Tick();
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(field.SerializeTo(stream));
  ForceField loaded;
  ASSERT_TRUE(loaded.SerializeFrom(stream));
  EXPECT_EQ(loaded.mTicks, 7u);
  EXPECT_EQ(loaded.mDuration, 40u);
  EXPECT_FLOAT_EQ(loaded.mRadius, 50.0f);
  EXPECT_EQ(loaded.mForceVolume, BLWString(u"vol1"));
}

// A field lives duration steps: duration 3 acts in 3 steps and is removed in
// the fourth; duration 0 never expires.
TEST_F(ForceBlocks, FieldsExpireAfterTheirDuration) {
  ForceField* limited = gScene->CreateForceField(VisVector_cl(0, 0, 0));
  limited->mDuration = 3;
  ForceField* endless = gScene->CreateForceField(VisVector_cl(1000, 0, 0));
  // The ids are kept because the limited field is removed during the test and its pointer must not
  // be used after that.
  const int limitedId = limited->mID, endlessId = endless->mID;
  for (int step = 1; step <= 3; ++step) {
    gScene->UpdateForces();
    EXPECT_NE(gScene->GetForceField(limitedId), nullptr) << step;
  }
  gScene->UpdateForces();
  EXPECT_EQ(gScene->GetForceField(limitedId), nullptr);
  for (int step = 0; step < 50; ++step) gScene->UpdateForces();
  ASSERT_NE(gScene->GetForceField(endlessId), nullptr);
  // 3 + 1 + 50 updates make 54 ticks: an endless field counts its steps too.
  EXPECT_EQ(gScene->GetForceField(endlessId)->mTicks, 54u);
}

// Pushes on the engine's physics world: the bundled crate that the physics
// moves, a vehicle and a person.
class ForcePushes : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal assertion in the base SetUp leaves that function alone, so this one has to stop by
    // itself before it touches gScene.
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    gScene->InitTerrain();
  }
  // Null stands for a missing object as well as for one without a body, so one assertion on the
  // result covers both.
  static PHPhysicsObject* Body(EGenericObject* object) {
    return object != nullptr ? object->GetRigidBody() : nullptr;
  }

};

TEST_F(ForcePushes, AFieldPushesTheRigidBodiesInItsSphere) {
  // Crate and box lie on opposite sides of the field, each 100 away and well within its radius of
  // 300, so they differ in having a body and not in reach.
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(100, 0, 0));
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(-100, 0, 0));
  ASSERT_NE(Body(crate), nullptr) << "the crate is a simulated body in a game";
  EXPECT_EQ(Body(box), nullptr);
  ForceField* field = gScene->CreateForceField(VisVector_cl(0, 0, 0));
  field->mRadius = 300;
  field->mForce = 1000;
  gScene->UpdateForces();
  EXPECT_GT(Body(crate)->GetLastAppliedForce().x, 0.0f) << "away from the centre";
  // The affected list goes by reach and not by whether an object can be pushed, so code that walks
  // it has to expect objects without a rigid body.
  const auto& found = field->GetAffected();
  bool boxFound = false;
  for (int i = 0; i < found.GetCount(); ++i) boxFound = boxFound || found[i] == box;
  EXPECT_TRUE(boxFound) << "the box is in the sphere, but has no body";
}

// The mended queue: a named field keeps one entry per object it reaches,
// which a volume of its name applies once; the entry goes when the object
// leaves the sphere, persons never collect one.
TEST_F(ForcePushes, NamedFieldsWaitForTheirVolume) {
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(100, 0, 0));
  ASSERT_NE(Body(crate), nullptr);
  ForceField* field = gScene->CreateForceField(VisVector_cl(0, 0, 0));
  field->mRadius = 400;
  field->mForce = 1000;
  field->mForceVolume = BLWString(u"vol1");
  // A field that queued its push anew in each step would leave 30 entries here.
  for (int step = 0; step < 30; ++step) gScene->UpdateForces();
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 1) << "one entry whatever the steps";
  EXPECT_TRUE(Body(crate)->GetLastAppliedForce().IsZero()) << "no volume of that name yet";

  ForceVolume* volume = gScene->CreateForceVolume();
  // The field asks for "vol1" and the volume is called "VOL1": the names are matched without
  // regard to case.
  volume->SetName(BLWString(u"VOL1"));
  for (const auto& p : {VisVector_cl(-500, -500, 0), VisVector_cl(500, -500, 0), VisVector_cl(500, 500, 0),
                        VisVector_cl(-500, 500, 0)})
    volume->mPolygon.AddPoint(p);
  // The points went straight into the polygon, so the box is extended by hand. Outline and box are
  // complete before the volume goes into the scene grid.
  volume->ExtendBox(-500, -500, -100);
  volume->ExtendBox(500, 500, 500);
  gScene->GetSceneGrid().AddActor(volume);
  gScene->UpdateForces();
  EXPECT_GT(Body(crate)->GetLastAppliedForce().x, 0.0f) << "applied by the volume of the name";
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 0) << "the entry leaves the queue";

  // Out of the sphere: the entry goes.
  field->mForceVolume = BLWString(u"other");
  // No volume is called "other", so the new entry stays in the queue and its removal can be
  // watched in the next step.
  gScene->UpdateForces();
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 1);
  // The crate stays at x = 100, far outside the radius of 400 around the new position.
  field->mPosition.Set(5000, 5000, 0);
  gScene->UpdateForces();
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 0);
  // An expiring field takes its entries along.
  field->mPosition.Set(0, 0, 0);
  gScene->UpdateForces();
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 1);
  // The field has run for well over one step by now, so the next update removes it. The pointer
  // must not be used after that.
  field->mDuration = 1;
  gScene->UpdateForces();
  EXPECT_EQ(gScene->mForceQueue.GetCount(), 0);
}

TEST_F(ForcePushes, AnExplosionPushesOnceWithItsMaterial) {
  EGenericObject* barrel = Prop(u"mod:Prototypes/Objects/Misc/barrel.z4p", VisVector_cl(0, 0, 0));
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(0, 150, 0));
  ASSERT_TRUE(barrel != nullptr && Body(crate) != nullptr);
  // The explosion below relies on the one fire child that the barrel's prototype brings along.
  ASSERT_EQ(barrel->mFireChildren.GetCount(), 1);
  EXPECT_TRUE(barrel->Explode());
  // No UpdateForces runs in between, so the push was applied within Explode itself. The crate lies
  // at y = 150 from the barrel, hence the positive y.
  const VisVector_cl push = Body(crate)->GetLastAppliedForce();
  EXPECT_GT(push.y, 0.0f);
  EXPECT_EQ(gScene->mForceFields.GetCount(), 0) << "the explosion's field never enters the scene";
  EXPECT_EQ(barrel->mBurnStatus, OBS_FULLBURNED);
  // This check is fatal because the lines below index the first spot.
  ASSERT_EQ(gScene->mDirtSpots.GetCount(), 1) << "a burned spot of the destroyed barrel";
  EXPECT_EQ(gScene->mDirtSpots[0]->mTextureName, BLWString(u"DirtSpots\\oil01.dds"));
  EXPECT_FLOAT_EQ(gScene->mDirtSpots[0]->mDuration, 180.0f);
}

}  // namespace
