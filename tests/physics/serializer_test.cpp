// Physics descriptions in XML and BinaryXML: the bundled ones, round trips,
// the rules of reading, and damaged descriptions.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "baselib/xml/binaryxmlnode.h"
#include "tests/physics/descriptionfixture.h"

namespace {

using Serializer = DescriptionTest;

// Each name is joined with ".xml" or ".bxml", so an entry needs a file in both encodings, and the
// PhysicsObject must sit one level below the root, where the loops look for it.
const char* const kBundled[] = {"crate", "barrel", "door", "door_compact", "ragdoll"};

// The XML and the binary form go into two separate objects that are compared through Describe, so
// only what Describe puts out counts as alike.
TEST_F(Serializer, BundledDescriptionsReadAlikeInBothEncodings) {
  for (const char* name : kBundled) {
    auto xml = Parse(Bundled(std::string(name) + ".xml"));
    XmlElement* root = xml->FirstChildElement();
    ASSERT_NE(root, nullptr) << name;
    std::unique_ptr<PHPhysicsObject> fromXml(ReadXml(root->FirstChildElement("PhysicsObject")));
    auto binary = Binary(Bundled(std::string(name) + ".bxml"));
    const BinaryXMLNode* node = binary->FindChild(BLWString(u"PhysicsObject"));
    ASSERT_NE(node, nullptr) << name;
    // ReadBinary fills an object that must already exist, while the ReadXml helper hands back a
    // new one. Both belong to the test here and are freed at the end of the pass.
    std::unique_ptr<PHPhysicsObject> fromBinary(PHWorld::CreatePhysicsObject());
    EXPECT_TRUE(world->GetSerializer()->ReadBinary(node, fromBinary.get(), name));
    EXPECT_EQ(Describe(fromXml.get()), Describe(fromBinary.get())) << name;
    // Two empty objects would compare equal as well, so at least one body is required for the
    // comparison to mean something.
    EXPECT_GT(fromXml->GetNumBodies(), 0) << name;
    EXPECT_FALSE(console.Mentions("?")) << console.All();
  }
}

TEST_F(Serializer, TheBundledObjectsHaveTheirShapes) {
  auto crateDoc = Parse(Bundled("crate.xml"));
  std::unique_ptr<PHPhysicsObject> crate(ReadXml(crateDoc->FirstChildElement()->FirstChildElement("PhysicsObject")));
  ASSERT_EQ(crate->GetNumBodies(), 1);
  const PHGeom* box = crate->GetBody(0)->GetGeom(0);
  EXPECT_EQ(box->GetClass(), PHGeom::kBox);
  EXPECT_EQ(box->GetSizeParameter(0), 10.0f);
  EXPECT_EQ(box->GetMass(), 10.0f);
  EXPECT_EQ(box->GetFriction(), 20.0f) << "without friction: twice the mass";
  auto doorDoc = Parse(Bundled("door.xml"));
  std::unique_ptr<PHPhysicsObject> door(ReadXml(doorDoc->FirstChildElement()->FirstChildElement("PhysicsObject")));
  ASSERT_EQ(door->GetNumBodies(), 2);
  // The hinge, listed under both bodies, is made once, from the leaf.
  ASSERT_EQ(door->GetBody(0)->GetNumJoints(), 2);
  ASSERT_EQ(door->GetBody(1)->GetNumJoints(), 1);
  // The pointers are compared, not the values: one joint object stands in both lists, at index 1
  // of the first body and index 0 of the second. Two equal hinges, one made per body, would fail
  // here.
  EXPECT_EQ(door->GetBody(1)->GetJoint(0), door->GetBody(0)->GetJoint(1));
  EXPECT_EQ(door->GetBody(0)->GetJoint(0)->GetKind(), PHJoint::kFixed);
  auto ragdollDoc = Parse(Bundled("ragdoll.xml"));
  std::unique_ptr<PHPhysicsObject> ragdoll(
      ReadXml(ragdollDoc->FirstChildElement()->FirstChildElement("PhysicsObject")));
  ASSERT_EQ(ragdoll->GetNumBodies(), 5);
  EXPECT_EQ(ragdoll->GetBody(0)->GetNumJoints(), 3) << "the pelvis holds the torso and both legs";
  // Bone joints are counted apart from the ordinary joints checked above.
  EXPECT_EQ(ragdoll->GetBody(3)->GetNumBoneJoints(), 1);
}

// Writes each object in full and in compact form, by both encodings, and holds each result read
// back against the object it was written from.
TEST_F(Serializer, RoundTripsInBothEncodings) {
  for (const char* name : kBundled) {
    auto source = Parse(Bundled(std::string(name) + ".xml"));
    std::unique_ptr<PHPhysicsObject> object(ReadXml(source->FirstChildElement()->FirstChildElement("PhysicsObject")));
    for (bool compact : {false, true}) {
      XmlElement holder("holder");
      // For writing, SetElement names the parent: WriteXml adds a PhysicsObject element below it.
      // For reading, the element set is the PhysicsObject itself.
      world->GetSerializer()->SetElement(&holder);
      ASSERT_TRUE(world->GetSerializer()->WriteXml(object.get(), compact));
      // The serializer keeps a plain pointer to the holder, which lives only for this pass of the
      // loop, so it is taken back before the holder goes away.
      world->GetSerializer()->SetElement(nullptr);
      std::unique_ptr<PHPhysicsObject> back(ReadXml(holder.FirstChildElement("PhysicsObject")));
      BinaryXMLNode binaryHolder(BLWString(u"holder"));
      // WriteBinary gets its parent node as an argument and does not depend on the element set for
      // XML.
      ASSERT_TRUE(world->GetSerializer()->WriteBinary(&binaryHolder, object.get(), compact));
      std::unique_ptr<PHPhysicsObject> binaryBack(PHWorld::CreatePhysicsObject());
      world->GetSerializer()->ReadBinary(binaryHolder.FindChild(BLWString(u"PhysicsObject")), binaryBack.get(), name);
      // The compact ragdoll is still written and read back, but what comes back is not required to
      // equal the source. The other bundled objects must match in both forms.
      if (!compact || std::string(name) != "ragdoll") {
        EXPECT_EQ(Describe(back.get()), Describe(object.get())) << name << " compact " << compact;
        EXPECT_EQ(Describe(binaryBack.get()), Describe(object.get())) << name << " compact " << compact;
      }
    }
  }
}

// Two attributes have similar names: rollfrict is written but has no effect when read, while
// rollfriction carries the value. The test covers the reading default, both written texts and a
// changed value.
TEST_F(Serializer, TheRollingFrictionSurvivesWritingAndReading) {
  auto doc = Parse(
      "<PhysicsObject><RigidBody rollfrict=\"5\">"
      "<Geom class=\"2\" mass=\"10\" radius=\"1\"/><Geom class=\"2\" mass=\"30\" radius=\"1\"/>"
      "</RigidBody></PhysicsObject>");
  std::unique_ptr<PHPhysicsObject> object(ReadXml(doc->FirstChildElement()));
  // The 5 given as rollfrict does not reach the body. The default stands instead, taken from the
  // mass of both spheres: 0.025 x (10 + 30) = 1.
  EXPECT_FLOAT_EQ(object->GetBody(0)->GetRollingFriction(), 1.0f) << "0.025 x the mass without rollfriction";
  XmlElement holder("holder");
  world->GetSerializer()->SetElement(&holder);
  world->GetSerializer()->WriteXml(object.get(), false);
  world->GetSerializer()->SetElement(nullptr);
  const XmlElement* body = holder.FirstChildElement("PhysicsObject")->FirstChildElement("RigidBody");
  // Compared as text, so the eight decimals are part of what is expected and not just the number.
  EXPECT_EQ(BLWString(body->Attribute("rollfrict")), BLWString(u"1.00000000"));
  EXPECT_EQ(BLWString(body->Attribute("rollfriction")), BLWString(u"1.00000000"));
  // 0.5 differs from the default of 1 that the mass of 40 gives, so a reader that fell back to the
  // default would be noticed.
  object->GetBody(0)->SetRollingFriction(0.5f);
  XmlElement second("holder");
  world->GetSerializer()->SetElement(&second);
  world->GetSerializer()->WriteXml(object.get(), false);
  std::unique_ptr<PHPhysicsObject> back(ReadXml(second.FirstChildElement("PhysicsObject")));
  EXPECT_FLOAT_EQ(back->GetBody(0)->GetRollingFriction(), 0.5f);
}

TEST_F(Serializer, DefaultsOfReading) {
  auto doc = Parse(
      "<PhysicsObject name=\"n\" noMulti=\"0\" freezed=\"0\" static=\"1\">"
      "<RigidBody><Geom class=\"1\" mass=\"3\" width=\"1\" height=\"1\" length=\"1\"/></RigidBody>"
      "</PhysicsObject>");
  std::unique_ptr<PHPhysicsObject> object(ReadXml(doc->FirstChildElement()));
  EXPECT_EQ(object->GetName(), BLString("n"));
  // The attribute is the negation of the flag: noMulti="0" means the multi flag is set. The
  // attributes freezed and static are taken as they stand.
  EXPECT_TRUE(object->GetMultiFlag());
  EXPECT_FALSE(object->IsFreezed());
  EXPECT_TRUE(object->IsStatic());
  EXPECT_EQ(object->GetCollisionMode(), 0) << "collMode absent";
  // Friction is absent, so it is twice the mass: 2 x 3 = 6.
  EXPECT_FLOAT_EQ(object->GetBody(0)->GetGeom(0)->GetFriction(), 6.0f);
  EXPECT_TRUE(object->GetBody(0)->GetGeom(0)->HasAngles()) << "no matrix: the rotation from angles";
  // A description without bodies is valid: reading it succeeds, its own attributes still apply,
  // and the placing has to cope with having no first body to move.
  auto empty = Parse("<PhysicsObject collMode=\"4\"/>");
  std::unique_ptr<PHPhysicsObject> none(PHWorld::CreatePhysicsObject());
  world->GetSerializer()->SetElement(empty->FirstChildElement());
  EXPECT_TRUE(world->GetSerializer()->ReadXmlPlaced(none.get(), "empty", VisVector_cl(1, 2, 3),
                                                     EulerToMatrix3(0, 0, 1)));
  EXPECT_EQ(none->GetNumBodies(), 0);
  EXPECT_EQ(none->GetCollisionMode(), 4);
  world->GetSerializer()->SetElement(nullptr);
  // Without an element or a node, reading reports false instead of leaving an object that looks as
  // if it had been read.
  EXPECT_FALSE(world->GetSerializer()->ReadXml(none.get(), "no element"));
  EXPECT_FALSE(world->GetSerializer()->ReadBinary(nullptr, none.get(), "no node"));
}

// The whole object is shifted by the way the first body has to go: from (5, 5, 0) to (100, 0, 0)
// is (95, -5, 0), which takes the second body from (7, 5, 0) to (102, 0, 0). The distance between
// the bodies stays 2.
TEST_F(Serializer, PlacedReadingMovesTheFirstBodyToThePosition) {
  auto doc = Parse(
      "<PhysicsObject>"
      "<RigidBody x=\"5\" y=\"5\" z=\"0\"><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>"
      "<RigidBody x=\"7\" y=\"5\" z=\"0\"><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>"
      "</PhysicsObject>");
  std::unique_ptr<PHPhysicsObject> object(PHWorld::CreatePhysicsObject());
  world->GetSerializer()->SetElement(doc->FirstChildElement());
  world->GetSerializer()->ReadXmlPlaced(object.get(), "placed", VisVector_cl(100, 0, 0), VisMatrix3x3_cl());
  world->GetSerializer()->SetElement(nullptr);
  EXPECT_EQ(object->GetBody(0)->GetPosition(), VisVector_cl(100, 0, 0));
  EXPECT_EQ(object->GetBody(1)->GetPosition(), VisVector_cl(102, 0, 0));
}

TEST_F(Serializer, CompactJointsAttachAtTheOrigin) {
  auto doc = Parse(Bundled("door_compact.xml"));
  std::unique_ptr<PHPhysicsObject> door(ReadXml(doc->FirstChildElement()->FirstChildElement("PhysicsObject")));
  const PHJoint* hinge = door->GetBody(1)->GetJoint(0);
  // The anchor and the first position are expected to be exactly zero and the second rotation to
  // be the default matrix, so these compare without a tolerance.
  EXPECT_EQ(hinge->GetAnchor(), VisVector_cl());
  EXPECT_EQ(hinge->GetFirstPosition(), VisVector_cl());
  EXPECT_EQ(hinge->GetSecondRotation(), VisMatrix3x3_cl());
}

// Each line of the table holds the bits of a float in hex, a readable form used only in failure
// messages, and the text expected from FormatFloat with 8 decimals. Empty lines and lines starting
// with # are passed over.
TEST_F(Serializer, FloatTexts) {
  std::istringstream table(ReadFile(SourcePath("tests/physics/data/formatfloat.txt")));
  int cases = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string bits, shown, text;
    fields >> bits >> shown >> text;
    // The value comes from its bits, so no decimal parsing can round it first. An unsigned parse
    // is needed because negative floats have the top bit set.
    const uint32_t raw = static_cast<uint32_t>(std::stoul(bits, nullptr, 16));
    float value;
    // Copying the bytes is the defined way to see an integer's bits as a float; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&value, &raw, 4);
    EXPECT_EQ(std::string(FormatFloat(value, 8).c_str()), text) << shown;
    ++cases;
  }
  // A table that is missing or empty would run no comparison at all and pass, so a minimum number
  // of cases is asked for.
  EXPECT_GT(cases, 10);
}

// Each damaged part is left out with a line; the rest of the description is read.
TEST_F(Serializer, DamagedPartsAreSkippedWithALine) {
  // This intact body comes first in each description and so has index 0. The damaged one after it
  // has index 1, which is why a joint with body="1" there names its own body and body="0" names
  // the intact one.
  const std::string good = "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>";
  // bodies says how many bodies the damaged text leaves, 0 or 1. geoms and joints are counted on
  // that body and are not looked at when it is dropped. line is a piece of the expected console
  // line.
  struct Case {
    const char* what;
    std::string text;
    int bodies, geoms, joints;
    const char* line;
  } cases[] = {
      {"zero size", "<RigidBody><Geom class=\"1\" mass=\"1\" width=\"0\" height=\"1\" length=\"1\"/></RigidBody>", 1, 0,
       0, "out of range"},
      {"NaN mass", "<RigidBody><Geom class=\"2\" mass=\"nan\" radius=\"1\"/></RigidBody>", 1, 0, 0, "out of range"},
      {"negative radius", "<RigidBody><Geom class=\"4\" mass=\"1\" radius=\"-2\" length=\"1\"/></RigidBody>", 1, 0, 0,
       "out of range"},
      {"unknown geom class", "<RigidBody><Geom class=\"9\" mass=\"1\"/></RigidBody>", 1, 0, 0, "unknown class 9"},
      {"NaN body position", "<RigidBody x=\"nan\"><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>", 0, 0, 0,
       "out of range"},
      {"joint to itself", "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/><Joint class=\"1\" body=\"1\"/></RigidBody>",
       1, 1, 0, "names the body 1"},
      {"body out of range", "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/><Joint class=\"1\" body=\"7\"/></RigidBody>",
       1, 1, 0, "names the body 7"},
      {"unknown joint class", "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/><Joint class=\"3\" body=\"0\"/></RigidBody>",
       1, 1, 0, "unknown class 3"},
      {"a body beyond the world", "<RigidBody x=\"1e30\"><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>", 0, 0,
       0, "out of range"},
      {"a placement beyond the world",
       "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/><Joint class=\"2\" body=\"0\" x=\"0\" "
       "body1X=\"-1.7e38\"/></RigidBody>",
       1, 1, 0, "out of range"},
      {"NaN anchor", "<RigidBody><Geom class=\"2\" mass=\"1\" radius=\"1\"/><Joint class=\"1\" body=\"0\" x=\"inf\"/></RigidBody>",
       1, 1, 0, "out of range"},
      {"a ninth bone joint", "<RigidBody><BoneJoint/><BoneJoint/><BoneJoint/><BoneJoint/><BoneJoint/><BoneJoint/>"
                             "<BoneJoint/><BoneJoint/><BoneJoint/><Geom class=\"2\" mass=\"1\" radius=\"1\"/></RigidBody>",
       1, 1, 0, "bone joint 8"},
  };
  for (const Case& c : cases) {
    // Many cases expect the same words, so a line left over from an earlier case would satisfy the
    // check of a later one.
    console.printed.clear();
    auto doc = Parse("<PhysicsObject>" + good + c.text + "</PhysicsObject>");
    std::unique_ptr<PHPhysicsObject> object(ReadXml(doc->FirstChildElement()));
    // The count has to hold before going on, since the next line takes the body at index 1.
    ASSERT_EQ(object->GetNumBodies(), 1 + c.bodies) << c.what;
    PHBody* damaged = c.bodies > 0 ? object->GetBody(1) : nullptr;
    if (damaged != nullptr) {
      EXPECT_EQ(damaged->GetNumGeoms(), c.geoms) << c.what;
      EXPECT_EQ(damaged->GetNumJoints(), c.joints) << c.what;
    }
    EXPECT_TRUE(console.Mentions(c.line)) << c.what << "\n" << console.All();
    EXPECT_TRUE(console.Mentions("\"test\"")) << "the line names the source";
    // What remains of each description goes into the world, which takes over the object, so that
    // the steps after the loop show that the remains can be simulated.
    world->AddPhysicsObject(object.release());
  }
  Steps(2);
}

// A joint is written with the index of the object it leads to. Once that object is out of the
// world there is no index to write, so the joint is left out with a console line while the writing
// itself still succeeds.
TEST_F(Serializer, AJointToABodyThatLeftTheWorldIsNotWritten) {
  PHPhysicsObject* a = Box(VisVector_cl(0, 0, 100));
  PHPhysicsObject* b = Box(VisVector_cl(20, 0, 100));
  world->AddPhysicsObject(a);
  world->AddPhysicsObject(b);
  PHJoint* link = PHWorld::CreateBallJoint();
  link->SetBodies(b->GetBody(0), a->GetBody(0));
  link->SetAnchor(VisVector_cl(10, 0, 100));
  // The joint goes straight into the body's list and not through the world's AddJoint, so the test
  // takes it out and deletes it itself at the end.
  a->GetBody(0)->AddJoint(link);
  XmlElement holder("holder");
  world->GetSerializer()->SetElement(&holder);
  world->GetSerializer()->WriteXml(a, false);
  const XmlElement* joint =
      holder.FirstChildElement("PhysicsObject")->FirstChildElement("RigidBody")->FirstChildElement("Joint");
  ASSERT_NE(joint, nullptr);
  int index = -1;
  EXPECT_NE(joint->Attribute("object", &index), nullptr);
  // The index follows the order of adding: a is 0 and b is 1.
  EXPECT_EQ(index, 1);
  // Removing takes b out of the world but does not delete it, so the joint still points to a
  // living body during the second writing.
  world->RemovePhysicsObject(b);
  XmlElement after("holder");
  world->GetSerializer()->SetElement(&after);
  EXPECT_TRUE(world->GetSerializer()->WriteXml(a, false));
  world->GetSerializer()->SetElement(nullptr);
  EXPECT_EQ(after.FirstChildElement("PhysicsObject")->FirstChildElement("RigidBody")->FirstChildElement("Joint"),
            nullptr);
  EXPECT_TRUE(console.Mentions("does not exist"));
  // The object a stays in the world, so its body must drop the joint before the joint is deleted,
  // or the list would keep a dead pointer. b goes last because the joint names its body.
  a->GetBody(0)->RemoveJoint(link);
  delete link;
  delete b;
}

}  // namespace
