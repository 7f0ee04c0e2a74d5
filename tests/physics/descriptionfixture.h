/*
 * Turns a description, given as XML text or binary bytes, into a document, and a physics object
 * into plain text, so that two objects can be compared as strings. An element from a parsed
 * document goes through ReadXml, which borrows the world's serializer, and the resulting object
 * through Describe. The file devices live only between SetUp and TearDown, nested inside the base
 * fixture's own set-up.
 */
#pragma once
// The fixture of the description tests: the physics fixture with the file
// devices local and base over the bundled data, and helpers that parse
// descriptions and summarise objects as text for comparisons.
#include <cstdio>
#include <memory>
#include <string>

#include "baselib/console/configvar.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phjoint.h"
#include "physics/phobjectserializer.h"
#include "tests/physics/physicsfixture.h"
#include "tests/support/files.h"

class DescriptionTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The variable exists before either device is constructed, and TearDown destroys it after
    // both.
    execdir = std::make_unique<ConfigVar>("fs_execdir", BLWString(SourcePath("data/").c_str()).c_str());
    local = std::make_unique<FSDeviceLocal>();
    base = std::make_unique<FSDeviceBaseFolder>();
  }
  void TearDown() override {
    base.reset();
    local.reset();
    execdir.reset();
    PhysicsTest::TearDown();
  }

  // A document parsed from the text.
 public:
  static std::unique_ptr<XmlDocument> Parse(const std::string& text) {
    auto doc = std::make_unique<XmlDocument>();
    // The result of parsing is not checked here, so a caller that expects damaged text must look
    // at the document itself. Text ends at its first zero byte, because it passes through c_str().
    doc->Parse(BLWString(text.c_str()).c_str());
    return doc;
  }

  static std::unique_ptr<BinaryXMLDocument> Binary(const std::string& bytes) {
    auto doc = std::make_unique<BinaryXMLDocument>();
    // The length is passed along, so zero bytes inside the data are kept.
    doc->ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    return doc;
  }

  static std::string Bundled(const std::string& name) { return ReadFile(SourcePath("data/base/Physics/" + name)); }

 protected:
  // Reads an XML "PhysicsObject" element into a new object.
  PHPhysicsObject* ReadXml(XmlElement* element) {
    // The caller receives this object even if reading fails, since EXPECT_TRUE records the failure
    // and continues. It is not added to the world here.
    PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
    world->GetSerializer()->SetElement(element);
    EXPECT_TRUE(world->GetSerializer()->ReadXml(object, "test"));
    // Leaves the serializer without a pointer into the caller's document, which may be destroyed
    // before the world.
    world->GetSerializer()->SetElement(nullptr);
    return object;
  }

  // Everything a description holds, one line per part.
  static std::string Describe(const PHPhysicsObject* o) {
    std::string s;
    auto add = [&s](const char* format, auto... values) {
      char line[512];
      // Output is cut at 511 characters, newline included. %g keeps six significant digits, so
      // 0.1234567 and 0.1234568 both print as 0.123457.
      std::snprintf(line, sizeof(line), format, values...);
      s += line;
    };
    VisVector_cl offset;
    // A separate statement, because the offset must be filled before it is read as an argument
    // below.
    const int main = o->GetMainBody(&offset);
    add("object %s mode %d static %d frozen %d multi %d main %d %g %g %g trans %g %g %g\n", o->GetName().c_str(),
        o->GetCollisionMode(), o->IsStatic(), o->IsFreezed(), o->GetMultiFlag(), main, offset.x, offset.y, offset.z,
        o->GetModelTranslation().x, o->GetModelTranslation().y, o->GetModelTranslation().z);
    for (int b = 0; b < o->GetNumBodies(); ++b) {
      const PHBody* body = o->GetBody(b);
      const VisVector_cl& p = body->GetPosition();
      const VisMatrix3x3_cl& r = body->GetRotation();
      // Four of the nine rotation entries are printed, so equal text does not prove equal
      // rotations: turns of 30 and -30 degrees about x print alike.
      add(" body %s mode %d at %g %g %g rot %g %g %g %g roll %g\n", body->GetName().c_str(), body->GetCollisionMode(),
          p.x, p.y, p.z, r.m[0], r.m[1], r.m[4], r.m[8], body->GetRollingFriction());
      for (int i = 0; i < body->GetNumBoneJoints(); ++i) {
        const VisVector_cl bj = body->GetBoneJoint(i);
        add("  bone %d %g %g %g\n", i, bj.x, bj.y, bj.z);
      }
      for (int g = 0; g < body->GetNumGeoms(); ++g) {
        const PHGeom* geom = body->GetGeom(g);
        const VisVector_cl& lp = geom->GetLocalPosition();
        // The line is built in pieces, as the number of sizes varies; only the last piece ends it.
        add("  geom %d size", geom->GetClass());
        for (int i = 0; i < geom->GetSizeCount(); ++i) add(" %g", geom->GetSizeParameter(i));
        add(" mass %g density %g friction %g bounce %g %g at %g %g %g angles %d\n", geom->GetMass(),
            geom->GetDensity(), geom->GetFriction(), geom->GetBounce(), geom->GetBounceVelocity(), lp.x, lp.y, lp.z,
            geom->HasAngles());
      }
      for (int j = 0; j < body->GetNumJoints(); ++j) {
        const PHJoint* joint = body->GetJoint(j);
        const VisVector_cl& a = joint->GetAnchor();
        // Bodies appear as indices within the object, not addresses, so separately created objects
        // can match; -1 means no second body.
        add("  joint %d first %d second %d anchor %g %g %g stops %g %g axis %g %g %g axis2 %g %g %g\n",
            joint->GetKind(), o->GetBodyIndex(joint->GetFirstBody()),
            joint->GetSecondBody() != nullptr ? o->GetBodyIndex(joint->GetSecondBody()) : -1, a.x, a.y, a.z,
            joint->stopLo, joint->stopHi, joint->GetAxis().x, joint->GetAxis().y, joint->GetAxis().z,
            joint->GetAxis2().x, joint->GetAxis2().y, joint->GetAxis2().z);
      }
    }
    return s;
  }

  std::unique_ptr<ConfigVar> execdir;
  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
};
