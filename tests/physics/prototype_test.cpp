// Prototype physics descriptions: the prototype file forms, external physics
// files and their cache, the router-collision table, and the save-game block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <ode/ode.h>

#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/xml/binaryxmlnode.h"
#include "physics/phprototypeobject.h"
#include "tests/physics/descriptionfixture.h"
#include "tests/physics/meshfixture.h"

namespace {

// Adds a cache for external physics files to the common description fixture. Each test gets its
// own, so a description read by one test cannot answer a lookup in another.
class Prototype : public DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    // The cache is registered through a static call and serves all prototypes, so the fixture has
    // to take it back in TearDown.
    PHPrototypeObject::SetFileRefCache(&cache);
  }
  void TearDown() override {
    // Unregistered before its object is deleted; otherwise the class would keep a pointer into a
    // fixture that is about to go away.
    PHPrototypeObject::SetFileRefCache(nullptr);
    delete cache.object;
    DescriptionTest::TearDown();
  }
  // The fixture owns the object that reading a file leaves in here and deletes it in TearDown.
  PHFileRefCache cache;
};

TEST_F(Prototype, RouterCollisionsDefaultToTrueAndTheFirstEntryWins) {
  auto doc = Parse(
      "<Prototype><PhysicsObject><RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody></PhysicsObject>"
      "<RouterCollisions><Collision body=\"0\" geom=\"0\" collision=\"0\"/>"
      "<Collision body=\"0\" geom=\"0\" collision=\"1\"/><Collision body=\"-1\" geom=\"0\" collision=\"0\"/>"
      "</RouterCollisions></Prototype>");
  PHPrototypeObject prototype;
  ASSERT_TRUE(prototype.ReadXml(doc->FirstChildElement()));
  EXPECT_FALSE(prototype.GetRouterCollision(0, 0));
  EXPECT_TRUE(prototype.GetRouterCollision(0, 1));
  // Asking for a body and geom that do not exist is allowed and gives the default, true.
  EXPECT_TRUE(prototype.GetRouterCollision(5, 5));
  // Of three entries one is kept: the second repeats body 0, geom 0, and the third has body -1 and
  // is reported on the console.
  EXPECT_EQ(prototype.GetRouterCollisionCount(), 1);
  EXPECT_TRUE(console.Mentions("out of range"));
  PHPrototypeObject plain;
  // Clone hands over a raw pointer that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<PHPrototypeObject> clone(plain.Clone());
  EXPECT_EQ(clone->GetRouterCollisionCount(), 0) << "a description without entries stays without";
  std::unique_ptr<PHPrototypeObject> copy(prototype.Clone());
  EXPECT_FALSE(copy->GetRouterCollision(0, 0));
  EXPECT_EQ(copy->GetRouterCollisionCount(), 1);
}

TEST_F(Prototype, AbsentFlagsDifferBetweenTheEncodings) {
  auto doc = Parse("<Prototype><PhysicsObject/></Prototype>");
  PHPrototypeObject xml;
  xml.ReadXml(doc->FirstChildElement());
  EXPECT_FALSE(xml.IsEnabled());
  EXPECT_FALSE(xml.GetUseAlwayPhysicsGeometry());
  // The same empty PhysicsObject in the binary form: flags that are absent there read as true,
  // while the XML reader above gives false. A change that shares code between the two readers must
  // keep this difference.
  BinaryXMLNode node(BLWString(u"Prototype"));
  node.LinkEndChild(BinaryXMLNode(BLWString(u"PhysicsObject")));
  PHPrototypeObject binary;
  binary.ReadBinary(&node);
  EXPECT_TRUE(binary.IsEnabled());
  EXPECT_TRUE(binary.GetUseAlwayPhysicsGeometry());
}

TEST_F(Prototype, ExternalFilesAreReadOnceThroughTheCache) {
  BinaryXMLNode node(BLWString(u"Prototype"));
  BinaryXMLNode reference(BLWString(u"PhysicsObject"));
  reference.SetAttribute(BLWString(u"FileRef"), "base:Physics/Crate.xml");
  node.LinkEndChild(reference);
  PHPrototypeObject first;
  ASSERT_TRUE(first.ReadBinary(&node)) << console.All();
  EXPECT_EQ(first.GetNumBodies(), 1);
  // The first read must have filled the cache, or the second prototype below would have nothing to
  // copy from.
  ASSERT_NE(cache.object, nullptr);
  // The cached copy answers the second prototype, even when the file is gone.
  base.reset();
  PHPrototypeObject second;
  EXPECT_TRUE(second.ReadBinary(&node)) << "a copy from the cache is a success";
  EXPECT_EQ(Describe(&second), Describe(&first));
  // The copy also keeps the reference it was read from, not just the bodies.
  EXPECT_EQ(second.GetFileRef(), BLString("base:Physics/Crate.xml"));
}

TEST_F(Prototype, ExternalFilesStayInsideTheirDevice) {
  // The names climb out of the device with "..", give an absolute path with and without a device,
  // name an unknown device, or point to a file that is not there. Each must fail in the same way.
  const char* names[] = {"base:../kv4.cfg", "base:/../../etc/passwd", "/etc/passwd", "nowhere:crate.xml",
                         "base:Physics/missing.xml"};
  for (const char* name : names) {
    // Cleared for each name so that the message checked at the end belongs to this one.
    console.printed.clear();
    auto doc = Parse(std::string("<Prototype><PhysicsObject FileRef=\"") + name + "\" Enabled=\"1\"/></Prototype>");
    PHPrototypeObject prototype;
    EXPECT_FALSE(prototype.ReadXml(doc->FirstChildElement())) << name;
    EXPECT_EQ(prototype.GetNumBodies(), 0) << name;
    // The file is refused, but the element's own Enabled attribute still takes effect.
    EXPECT_TRUE(prototype.IsEnabled());
    EXPECT_FALSE(console.printed.empty()) << name;
  }
}

TEST_F(Prototype, WritingPutsAOneBodyDescriptionAtTheOrigin) {
  auto doc = Parse(
      "<Prototype><PhysicsObject Enabled=\"1\"><RigidBody x=\"5\" y=\"6\" z=\"7\"><Geom class=\"2\" mass=\"1\" "
      "radius=\"1\"/></RigidBody></PhysicsObject></Prototype>");
  PHPrototypeObject prototype;
  ASSERT_TRUE(prototype.ReadXml(doc->FirstChildElement()));
  prototype.SetRouterCollision(0, 0, false);
  XmlElement out("Prototype");
  ASSERT_TRUE(prototype.WriteXml(&out));
  // Writing changes the prototype itself: its only body was read at (5, 6, 7) and is now at the
  // origin. The comparisons below therefore use the prototype as it stands after the write.
  EXPECT_EQ(prototype.GetBody(0)->GetPosition(), VisVector_cl());
  PHPrototypeObject back;
  ASSERT_TRUE(back.ReadXml(&out));
  EXPECT_TRUE(back.IsEnabled());
  EXPECT_FALSE(back.GetRouterCollision(0, 0));
  EXPECT_EQ(Describe(&back), Describe(&prototype));
  // The same description goes through the binary form, which must carry the bodies and the router
  // table as well.
  BinaryXMLNode binary(BLWString(u"Prototype"));
  ASSERT_TRUE(prototype.WriteBinary(&binary));
  PHPrototypeObject binaryBack;
  ASSERT_TRUE(binaryBack.ReadBinary(&binary));
  EXPECT_EQ(Describe(&binaryBack), Describe(&prototype));
  EXPECT_FALSE(binaryBack.GetRouterCollision(0, 0));
  PHPrototypeObject referring;
  // A prototype with only a reference must write that reference out as the FileRef attribute.
  referring.SetFileRef("base:Physics/crate.xml");
  XmlElement ref("Prototype");
  referring.WriteXml(&ref);
  EXPECT_EQ(BLWString(ref.FirstChildElement("PhysicsObject")->Attribute("FileRef")), BLWString(u"base:Physics/crate.xml"));
}

// A live door: two bodies on a hinge, one of them moving.
PHPhysicsObject* LiveDoor(PHWorld* world) {
  auto doc = DescriptionTest::Parse(DescriptionTest::Bundled("door.xml"));
  PHPhysicsObject* door = PHWorld::CreatePhysicsObject();
  // The serializer is pointed at the PhysicsObject inside the file's root element. The element
  // belongs to doc, which dies at the end of this function, so the pointer is reset right after
  // the read.
  world->GetSerializer()->SetElement(doc->FirstChildElement()->FirstChildElement("PhysicsObject"));
  world->GetSerializer()->ReadXml(door, "door");
  world->GetSerializer()->SetElement(nullptr);
  // From here on the world holds the door; callers use the returned pointer but do not delete it.
  world->AddPhysicsObject(door);
  return door;
}

std::vector<uint8_t> Bytes(MemoryArchive& archive) {
  // The archive counts its size in bits, and a last partial byte needs a whole one: 13 bits give
  // (13 + 7) / 8 = 2 bytes.
  std::vector<uint8_t> bytes(static_cast<size_t>((archive.GetSize() + 7) / 8));
  archive.GetData(bytes.data());
  return bytes;
}

TEST_F(Prototype, TheSaveBlockRestoresTheLiveState) {
  PHPhysicsObject* door = LiveDoor(world);
  Steps(3);
  // Set after the steps, so the simulation cannot change the value before it is saved and it can
  // be compared exactly.
  door->GetBody(1)->SetLinearVelocity(VisVector_cl(1, 2, 3));
  door->SetYielding(1);
  // The block always carries bone-joint point 0.
  for (int b = 0; b < 2; ++b) door->GetBody(b)->SetBoneJoint(0, VisVector_cl(0, 0, 1.5f * b));
  PHPrototypeObject description;
  MemoryArchive out;
  ASSERT_TRUE(description.SaveState(door, out));
  MemoryArchive in(*out.GetStream());
  std::unique_ptr<PHPhysicsObject> restored(PHWorld::CreatePhysicsObject());
  ASSERT_TRUE(description.LoadState(restored.get(), in)) << console.All();
  EXPECT_EQ(Describe(restored.get()), Describe(door));
  EXPECT_EQ(restored->GetYielding(), 1);
  EXPECT_EQ(restored->GetBody(1)->GetLinearVelocity(), VisVector_cl(1, 2, 3));
  // One hinge, attached while the leaf was read.
  ASSERT_EQ(restored->GetBody(1)->GetNumJoints(), 1);
  // The same pointer from both bodies shows that one joint was built and attached to both, not one
  // for each.
  EXPECT_EQ(restored->GetBody(0)->GetJoint(1), restored->GetBody(1)->GetJoint(0));
  // Nothing may be left over: the reader has to take exactly what the writer put in, or whatever
  // follows the block in a save would be read from the wrong place.
  EXPECT_EQ(in.GetStream()->GetRemaining(), 0);
  // Ownership moves to the world. The steps after it run the restored hinge in the solver beside
  // the original door.
  world->AddPhysicsObject(restored.release());
  Steps(3);
}

TEST_F(Prototype, AJointToAnotherObjectIsSavedButNotRestored) {
  PHPhysicsObject* a = Box(VisVector_cl(0, 0, 100));
  PHPhysicsObject* b = Box(VisVector_cl(20, 0, 100));
  world->AddPhysicsObject(a);
  world->AddPhysicsObject(b);
  PHJoint* link = PHWorld::CreateBallJoint();
  // The joint ties the two objects together, anchored halfway between them. Only object a is saved
  // below, so the other end lies outside the block.
  link->SetBodies(b->GetBody(0), a->GetBody(0));
  link->SetAnchor(VisVector_cl(10, 0, 100));
  world->AddJoint(link);
  PHPrototypeObject description;
  MemoryArchive out;
  ASSERT_TRUE(description.SaveState(a, out));
  MemoryArchive in(*out.GetStream());
  std::unique_ptr<PHPhysicsObject> restored(PHWorld::CreatePhysicsObject());
  ASSERT_TRUE(description.LoadState(restored.get(), in));
  // The joint's record is read past without failing the load, but no joint is made, since the
  // second body is not part of the restored object.
  EXPECT_EQ(restored->GetBody(0)->GetNumJoints(), 0);
  // Once the other object has left the world the joint is left out, and so is its count.
  world->RemovePhysicsObject(b);
  MemoryArchive without;
  ASSERT_TRUE(description.SaveState(a, without));
  // The block gets smaller because the joint's record is no longer written. The load that follows
  // works only if the stored count went down with it.
  EXPECT_LT(without.GetSize(), out.GetSize());
  MemoryArchive again(*without.GetStream());
  std::unique_ptr<PHPhysicsObject> second(PHWorld::CreatePhysicsObject());
  EXPECT_TRUE(description.LoadState(second.get(), again));
  EXPECT_TRUE(console.Mentions("does not exist"));
  // Taken out of the world, b belongs to the test again. Object a is still in the world and is not
  // deleted here.
  delete b;
}

TEST_F(Prototype, ADamagedSaveBlockFailsCleanly) {
  PHPhysicsObject* door = LiveDoor(world);
  PHPrototypeObject description;
  MemoryArchive out;
  description.SaveState(door, out);
  const std::vector<uint8_t> whole = Bytes(out);
  // Every cut of the block fails and leaves the object empty.
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    MemoryArchive in;
    in.SetData(whole.data(), static_cast<int>(cut * 8));
    std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
    EXPECT_FALSE(description.LoadState(object.get(), in)) << cut;
    EXPECT_EQ(object->GetNumBodies(), 0) << cut;
  }
  // Values that no writer makes.
  struct Case {
    const char* what;
    int kind, bodies;
    // Write chooses the format by the argument's type, so this has to stay a short to take up the
    // width the reader expects.
    short geomClass;
    float x;
    // The default 1 is the value the identity has there, so the other cases carry a proper
    // rotation and fail only for their own reason. 4.3e37 is still finite, so a test for infinity
    // alone would let it through, but its square no longer fits a float.
    float rotation = 1;  // the rotation's middle element
  } cases[] = {{"another kind", 0, 1, 1, 0},
               {"too many bodies", 1, 100000, 1, 0},
               {"negative count", 1, -1, 1, 0},
               {"unknown geom class", 1, 1, 9, 0},
               {"NaN position", 1, 1, 1, NAN},
               {"rotation far beyond a rotation", 1, 1, 1, 0, 4.3e37f},
               {"infinite rotation", 1, 1, 1, 0, INFINITY}};
  // The block is written by hand, field by field, in the order LoadState reads it. Each case
  // changes one value, so a change to the save format has to be repeated here or the cases will
  // fail for the wrong reason.
  for (const Case& c : cases) {
    MemoryArchive in;
    in.Write(c.kind);
    in.Write(BLString("x"));
    in.Write(true);
    in.Write(0);
    in.Write(VisVector_cl());
    in.Write(0u);
    in.Write(0u);
    in.Write(false);
    in.Write(0u);
    in.Write(0);
    in.Write(true);
    in.Write(0);
    in.Write(4);
    in.Write(1.0f);
    in.Write(false);
    in.Write(VisVector_cl());
    in.Write(false);
    // The count is read before any body, so a huge or negative one has to be refused here, before
    // it is used.
    in.Write(c.bodies);
    // The body's record starts here, followed further down by its single geom.
    in.Write(BLString("body"));
    in.Write(4);
    in.Write(0.1f);
    in.Write(1.0f);
    in.Write(0u);
    in.Write(0u);
    in.Write(VisVector_cl(c.x, 0, 0));
    VisMatrix3x3_cl rotation;
    // Element 4 of 9 is the centre of the matrix.
    rotation.m[4] = c.rotation;
    in.Write(rotation);
    for (int i = 0; i < 3; ++i) in.Write(VisVector_cl());
    in.Write(false);
    in.Write(1);
    in.Write(0);
    in.Write(c.geomClass);
    for (int i = 0; i < 3; ++i) in.Write(1.0f);
    in.Write(false);
    in.Write(VisMatrix3x3_cl());
    in.Write(VisVector_cl());
    for (int i = 0; i < 5; ++i) in.Write(1.0f);
    in.Write(VisVector_cl());
    MemoryArchive read(*in.GetStream());
    std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
    console.printed.clear();
    EXPECT_FALSE(description.LoadState(object.get(), read)) << c.what;
    EXPECT_EQ(object->GetNumBodies(), 0) << c.what;
    // The message matters as well as the failure: it shows that the reader recognised the bad
    // value.
    EXPECT_TRUE(console.Mentions("damaged")) << c.what;
  }
}

// ODE's motion of the body and its rest counts after each step.
struct Sample {
  PHBodyMotion motion;
  PHBodyRestState rest;
};

// Steps the simulation and records the body after every step, so that two runs can be compared
// step by step and the first difference found.
std::vector<Sample> Flight(PHControl* control, const PHBody* body, int steps) {
  std::vector<Sample> samples;
  for (int i = 0; i < steps; ++i) {
    control->StepOnce();
    Sample s;
    // An EXPECT, because a gtest ASSERT leaves with a plain return and does not compile in a
    // function that returns a value.
    EXPECT_TRUE(PHWorld::GetBodyMotion(body, s.motion));
    s.rest = body->GetRestState();
    samples.push_back(s);
  }
  return samples;
}

bool SameBits(const Sample& a, const Sample& b) {
  // The motion is compared byte by byte, so a difference in the last bit counts, and so does 0
  // against -0. The rest counts are compared by value.
  return std::memcmp(&a.motion, &b.motion, sizeof a.motion) == 0 && a.rest.speedSum == b.rest.speedSum &&
         a.rest.spinSum == b.rest.spinSum && a.rest.averageSpeed == b.rest.averageSpeed &&
         a.rest.averageSpin == b.rest.averageSpin && a.rest.sampleCount == b.rest.sampleCount &&
         a.rest.dampingSteps == b.rest.dampingSteps;
}

// A box in free flight, a few steps after its throw.
PHPhysicsObject* ThrownBox(PHWorld* world, const VisVector_cl& velocity, const VisVector_cl& spin) {
  // Numbers such as 3.1 and -7.3 have no exact binary form, so the motion uses its low bits and a
  // loss of precision on the way through the save shows up.
  PHPhysicsObject* box = PhysicsTest::Box(VisVector_cl(3.1f, -7.3f, 200.0f), 0.4f, 0.7f);
  world->AddPhysicsObject(box);
  box->GetBody(0)->SetLinearVelocity(velocity);
  box->GetBody(0)->SetAngularVelocity(spin);
  return box;
}

TEST_F(Prototype, ABodySavedInFlightStepsOnExactlyAfterALoad) {
  // Kept to be put back at the end, since each case sets its own gravity.
  const VisVector_cl gravity = world->GetGravity();
  struct Case {
    const char* what;
    VisVector_cl velocity, spin;
    float gravity;
    bool counting;  // the rest test's counts run at the save
  } cases[] = {// slow enough for the rest test's counts and damping all along
               {"slow drift", VisVector_cl(1.3f, 0.4f, 2.2f), VisVector_cl(0.03f, 0.07f, 0.01f), -0.2f, true},
               {"fast spinning throw", VisVector_cl(17.0f, -9.0f, 11.0f), VisVector_cl(0.9f, -1.3f, 0.6f), gravity.z, false}};
  for (const Case& c : cases) {
    // Each case starts from an empty world and a reset clock, so nothing of the case before it can
    // influence the steps.
    world->Clear();
    control->Reset();
    world->SetGravity(VisVector_cl(0, 0, c.gravity));
    PHPhysicsObject* box = ThrownBox(world, c.velocity, c.spin);
    Steps(4);
    // Checks that the case is what it claims to be: the drift must be saved while the rest counts
    // run, the throw while they do not. Otherwise a change in the thresholds would quietly leave
    // one of them untested.
    EXPECT_EQ(box->GetBody(0)->GetRestState().sampleCount > 0, c.counting) << c.what;
    PHPrototypeObject description;
    MemoryArchive out;
    // The archive's version decides whether the exact motion record is part of the block, so the
    // reading archive below needs the same one.
    out.SetVersion(PHPrototypeObject::kExactMotionVersion);
    ASSERT_TRUE(description.SaveState(box, out)) << c.what;
    // Taken at the moment of the save. The flight on the next line moves the clock on, and a state
    // read after it would not match the saved body.
    const PHControl::ClockState clock = control->GetClockState();
    const std::vector<Sample> kept = Flight(control, box->GetBody(0), 24);

    // The original is removed before the load, so the loaded body flies alone, just as the first
    // one did.
    world->Clear();
    control->Reset();
    control->RestoreClockState(clock);
    MemoryArchive in(*out.GetStream());
    in.SetVersion(PHPrototypeObject::kExactMotionVersion);
    PHPhysicsObject* loaded = PHWorld::CreatePhysicsObject();
    ASSERT_TRUE(description.LoadState(loaded, in)) << c.what << console.All();
    EXPECT_EQ(in.GetStream()->GetRemaining(), 0) << c.what;
    world->AddPhysicsObject(loaded);
    const std::vector<Sample> again = Flight(control, loaded->GetBody(0), 24);
    // Stops at the first step that differs; the steps after it would differ as a consequence and
    // add nothing.
    for (size_t i = 0; i < kept.size(); ++i)
      ASSERT_TRUE(SameBits(kept[i], again[i])) << c.what << ": parts at step " << i << ": z "
                                               << kept[i].motion.position[2] << " / " << again[i].motion.position[2] << ", samples "
                                               << kept[i].rest.sampleCount << " / " << again[i].rest.sampleCount;
  }
  world->SetGravity(gravity);
}

// The quaternion a step leaves is normalised already; normalising it again on the way in can
// move its last bits, and the next step would start from another rotation.
TEST_F(Prototype, ALoadedBodyHoldsTheSavedOrientationBitForBit) {
  PHPhysicsObject* box = ThrownBox(world, VisVector_cl(17.0f, -9.0f, 11.0f), VisVector_cl(0.9f, -1.3f, 0.6f));
  PHPrototypeObject description;
  // Every one of the 40 steps is saved and loaded, because whether a second normalising changes
  // the bits depends on the particular quaternion.
  for (int step = 0; step < 40; ++step) {
    control->StepOnce();
    PHBodyMotion saved;
    ASSERT_TRUE(PHWorld::GetBodyMotion(box->GetBody(0), saved));
    MemoryArchive out;
    out.SetVersion(PHPrototypeObject::kExactMotionVersion);
    ASSERT_TRUE(description.SaveState(box, out));
    MemoryArchive in(*out.GetStream());
    in.SetVersion(PHPrototypeObject::kExactMotionVersion);
    PHPhysicsObject* loaded = PHWorld::CreatePhysicsObject();
    ASSERT_TRUE(description.LoadState(loaded, in)) << console.All();
    world->AddPhysicsObject(loaded);
    PHBodyMotion motion;
    ASSERT_TRUE(PHWorld::GetBodyMotion(loaded->GetBody(0), motion));
    EXPECT_EQ(std::memcmp(saved.quaternion, motion.quaternion, sizeof motion.quaternion), 0) << "step " << step;
    // ODE keeps a rotation matrix beside the quaternion, and the next step uses it too, so it must
    // match to the bit as well.
    const dReal* before = dBodyGetRotation(box->GetBody(0)->GetOdeBody());
    const dReal* after = dBodyGetRotation(loaded->GetBody(0)->GetOdeBody());
    EXPECT_EQ(std::memcmp(before, after, sizeof(dMatrix3)), 0) << "step " << step;
    // The loaded box sits exactly where the original is. Left in the world, it would take part in
    // the next step and could push the original off its path.
    world->RemovePhysicsObject(loaded);
    delete loaded;
  }
}

// The solver reorders a step's contact rows by its random state, so a landing depends on it: the
// clock's state carries it over a load into a process that has its own.
TEST_F(Prototype, ABodyLandingAfterALoadStepsAsTheUnsavedOne) {
  struct Case {
    const char* what;
    float height;
    VisVector_cl velocity, spin;
    // One save is made while the box is still falling, the other after six steps at a higher speed
    // from a lower start.
    int before;  // steps before the save
  } cases[] = {{"falls onto the ground after the save", 14.0f, VisVector_cl(2.0f, -1.0f, -10.0f),
                VisVector_cl(0.7f, 0.4f, -0.2f), 2},
               {"saved while it bounces", 8.0f, VisVector_cl(4.0f, 3.0f, -20.0f), VisVector_cl(-0.5f, 0.9f, 0.3f), 6}};
  for (const Case& c : cases) {
    world->Clear();
    control->Reset();
    world->SetWorldCollisionMesh(MakeMesh(Ground()), true);
    // A game that has run a while: the solver's state is not the fresh one.
    PHWorld::SetSolverSeed(0x2545f491u);
    // Set above the ground, with speed and spin, so that it lands turning and its contacts depend
    // on the order in which the solver handles them.
    PHPhysicsObject* box = PhysicsTest::Box(VisVector_cl(3.1f, -7.3f, c.height), 10.0f, 10.0f);
    world->AddPhysicsObject(box);
    box->GetBody(0)->SetLinearVelocity(c.velocity);
    box->GetBody(0)->SetAngularVelocity(c.spin);
    Steps(c.before);
    PHPrototypeObject description;
    MemoryArchive out;
    out.SetVersion(PHPrototypeObject::kExactMotionVersion);
    ASSERT_TRUE(description.SaveState(box, out)) << c.what;
    // The clock state also carries the solver's seed, and it has to be read before the next steps
    // use up random numbers.
    const PHControl::ClockState clock = control->GetClockState();
    std::vector<Sample> kept;
    bool landed = false;
    // Stepped one at a time, because the contact depth tells only about the latest step and has to
    // be looked at after each. A depth of 0 or more counts as touching.
    for (int i = 0; i < 24; ++i) {
      std::vector<Sample> step = Flight(control, box->GetBody(0), 1);
      kept.push_back(step[0]);
      landed = landed || box->GetBody(0)->GetGeom(0)->GetContactDepth() >= 0.0f;
    }
    // Without a landing the solver's order would not matter, and the comparison would pass without
    // testing anything.
    ASSERT_TRUE(landed) << c.what << ": the box never met the ground";

    world->Clear();
    control->Reset();
    // Clearing the world calls for setting the ground again before the loaded box can land on it.
    world->SetWorldCollisionMesh(MakeMesh(Ground()), true);
    // A fresh process starts the solver from its own state.
    PHWorld::SetSolverSeed(0);
    // Has to come after the seed is set to 0: the check below then shows that the restored state,
    // and not a leftover, brought the saved seed back.
    control->RestoreClockState(clock);
    EXPECT_EQ(PHWorld::GetSolverSeed(), clock.solverSeed) << c.what;
    MemoryArchive in(*out.GetStream());
    in.SetVersion(PHPrototypeObject::kExactMotionVersion);
    PHPhysicsObject* loaded = PHWorld::CreatePhysicsObject();
    ASSERT_TRUE(description.LoadState(loaded, in)) << c.what << console.All();
    world->AddPhysicsObject(loaded);
    const std::vector<Sample> again = Flight(control, loaded->GetBody(0), 24);
    for (size_t i = 0; i < kept.size(); ++i)
      ASSERT_TRUE(SameBits(kept[i], again[i])) << c.what << ": parts at step " << i << ": z "
                                               << kept[i].motion.position[2] << " / " << again[i].motion.position[2];
  }
}

// The mesh checks sweep a body from the pose they last saw: a move that crossed a wall in the second
// half of the step before the save is set back in the next step after a load too.
TEST_F(Prototype, AFastBodyLoadedBesideAWallMeetsItAsTheUnsavedOne) {
  const VisVector_cl gravity = world->GetGravity();
  // The save is tried before the first step and after each of the first five, so it falls at
  // different distances from the wall.
  for (int before = 0; before < 6; ++before) {
    world->Clear();
    control->Reset();
    world->SetWorldCollisionMesh(MakeMesh(Wall(60.0f, 100.0f, 100.0f)), true);
    // Without gravity the box flies straight along x, and the wall is what can change its course.
    world->SetGravity(VisVector_cl());
    PHPhysicsObject* box = PhysicsTest::Box(VisVector_cl(-40.0f, 0.0f, 50.0f), 10.0f, 10.0f);
    world->AddPhysicsObject(box);
    box->GetBody(0)->SetLinearVelocity(VisVector_cl(700.0f, 0.0f, 0.0f));
    Steps(before);
    PHPrototypeObject description;
    MemoryArchive out;
    // This version also stores the pose the mesh checks last saw. The two tests above use the
    // exact motion version instead.
    out.SetVersion(PHPrototypeObject::kStoredPoseVersion);
    ASSERT_TRUE(description.SaveState(box, out)) << before;
    // This can differ from the body's current position, so it is saved and compared on its own.
    const VisVector_cl checked = box->GetBody(0)->GetStoredPosition();
    const PHControl::ClockState clock = control->GetClockState();
    const std::vector<Sample> kept = Flight(control, box->GetBody(0), 6);

    world->Clear();
    control->Reset();
    world->SetWorldCollisionMesh(MakeMesh(Wall(60.0f, 100.0f, 100.0f)), true);
    control->RestoreClockState(clock);
    MemoryArchive in(*out.GetStream());
    in.SetVersion(PHPrototypeObject::kStoredPoseVersion);
    PHPhysicsObject* loaded = PHWorld::CreatePhysicsObject();
    ASSERT_TRUE(description.LoadState(loaded, in)) << before << console.All();
    EXPECT_EQ(in.GetStream()->GetRemaining(), 0) << before;
    world->AddPhysicsObject(loaded);
    // Checked after the object has joined the world: adding it must not replace the stored pose
    // with the current one, or the sweep would start too late and miss the wall.
    EXPECT_EQ(loaded->GetBody(0)->GetStoredPosition(), checked) << before;
    const std::vector<Sample> again = Flight(control, loaded->GetBody(0), 6);
    for (size_t i = 0; i < kept.size(); ++i)
      ASSERT_TRUE(SameBits(kept[i], again[i])) << "saved after " << before << " steps: parts at step " << i
                                               << ": x " << kept[i].motion.position[0] << " / "
                                               << again[i].motion.position[0];
  }
  // The gravity from before the loop goes back in.
  world->SetGravity(gravity);
}

TEST_F(Prototype, ADamagedMotionRecordFailsCleanly) {
  PHPhysicsObject* box = ThrownBox(world, VisVector_cl(17.0f, -9.0f, 11.0f), VisVector_cl(0.9f, -1.3f, 0.6f));
  Steps(3);
  PHPrototypeObject description;
  MemoryArchive out;
  out.SetVersion(PHPrototypeObject::kExactMotionVersion);
  ASSERT_TRUE(description.SaveState(box, out));
  const std::vector<uint8_t> whole = Bytes(out);
  // Every cut fails and leaves the object empty.
  for (size_t cut = 0; cut < whole.size(); cut += 5) {
    MemoryArchive in;
    in.SetVersion(PHPrototypeObject::kExactMotionVersion);
    in.SetData(whole.data(), static_cast<int>(cut * 8));
    std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
    EXPECT_FALSE(description.LoadState(object.get(), in)) << cut;
    EXPECT_EQ(object->GetNumBodies(), 0) << cut;
  }
  // A torque no step makes, put into ODE behind the body's back: only the exact record holds it.
  for (double bad : {double(NAN), double(INFINITY), 1e300}) {
    PHPhysicsObject* odd = ThrownBox(world, VisVector_cl(1, 2, 3), VisVector_cl());
    dBodySetTorque(odd->GetBody(0)->GetOdeBody(), bad, 0, 0);
    MemoryArchive written;
    written.SetVersion(PHPrototypeObject::kExactMotionVersion);
    // Saving succeeds even with the bad torque; it is the load that has to refuse it.
    ASSERT_TRUE(description.SaveState(odd, written));
    MemoryArchive in(*written.GetStream());
    in.SetVersion(PHPrototypeObject::kExactMotionVersion);
    std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
    console.printed.clear();
    EXPECT_FALSE(description.LoadState(object.get(), in)) << bad;
    EXPECT_EQ(object->GetNumBodies(), 0) << bad;
    EXPECT_TRUE(console.Mentions("not finite or out of range")) << bad << console.All();
    // The odd box leaves the world before the next value is tried and is deleted here, since the
    // world no longer holds it.
    world->RemovePhysicsObject(odd);
    delete odd;
  }
}

}  // namespace

namespace {

// The save-game blocks written by the data script load as the game's own.
TEST_F(Prototype, TheScriptWrittenBlocksLoad) {
  struct Case {
    const char* file;
    // Joints are counted per body, so one that connects two bodies counts twice: in the pair, 1
    // fixed joint and 2 times the hinge make 3.
    int bodies, geoms, joints;
  } cases[] = {{"crate", 1, 1, 0}, {"pair", 2, 4, 3}};
  for (const Case& c : cases) {
    // The blocks come from the fuzzing inputs, so this test also shows that those are valid blocks
    // which reach deep into the reader.
    const std::string bytes = ReadFile(SourcePath(std::string("tests/physics/fuzz/state/") + c.file));
    ASSERT_FALSE(bytes.empty()) << c.file;
    MemoryArchive in;
    // The file's length is turned into bits. No version is set here, unlike in the exact motion
    // tests.
    in.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size() * 8));
    PHPrototypeObject description;
    std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
    ASSERT_TRUE(description.LoadState(object.get(), in)) << c.file << "\n" << console.All();
    ASSERT_EQ(object->GetNumBodies(), c.bodies) << c.file;
    int geoms = 0, joints = 0;
    for (int b = 0; b < object->GetNumBodies(); ++b) {
      geoms += object->GetBody(b)->GetNumGeoms();
      joints += object->GetBody(b)->GetNumJoints();
    }
    EXPECT_EQ(geoms, c.geoms) << c.file;
    EXPECT_EQ(joints, c.joints) << c.file << ": the fixed joint under one body, the hinge under both";
    // One known value from the block: if the fields were read out of step, it would hardly come
    // out as exactly -3.
    EXPECT_EQ(object->GetBody(0)->GetLinearVelocity(), VisVector_cl(0, 0, -3));
  }
}

}  // namespace
