/*
 * Reads and writes physics objects as a tree of elements: one "PhysicsObject" with its "RigidBody"
 * elements, which hold bone joints, geoms and joints. The tree code reaches an element through
 * Node alone, so one set of functions serves XML and binary XML. Reading goes from ReadObject
 * through ReadBody to ReadGeom and ReadJoint, which share a ReadContext; writing goes from
 * WriteObject to WriteGeom and WriteJoint. Bodies are read in file order, and a joint between two
 * of them waits until the later one is read. A body, geom or joint with values out of range is
 * logged and left out while the rest is still read.
 */
#include "physics/phobjectserializer.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phbody.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phlimits.h"
#include "physics/phphysicsobject.h"
#include "physics/phtext.h"
#include "physics/phworld.h"

namespace {

// One element of a description in either encoding.
class Node {
 public:
  // Virtual because the adapters are held and deleted through std::unique_ptr<Node>.
  virtual ~Node() = default;
  // The getters return false when the element lacks the attribute, which is how the readers tell
  // "absent, use a default" from a written zero.
  virtual bool GetInt(const char* name, int& value) const = 0;
  virtual bool GetFloat(const char* name, float& value) const = 0;
  virtual bool GetText(const char* name, BLString& value) const = 0;
  // FirstChild and Next return null at the end of the run, which ends the loops over same-named
  // children. A returned node is a new wrapper; the element behind it stays with its document,
  // which must outlive the wrapper.
  virtual std::unique_ptr<Node> FirstChild(const char* name) const = 0;
  virtual std::unique_ptr<Node> Next(const char* name) const = 0;
  virtual void SetInt(const char* name, int value) = 0;
  virtual void SetFloat(const char* name, float value) = 0;
  virtual void SetText(const char* name, const BLString& value) = 0;
  // Can return null, so the writers test the result before they fill the new element.
  virtual std::unique_ptr<Node> Append(const char* name) = 0;
};

// Holds a plain pointer to the element and does not delete it. XML attributes are text, so each
// number is converted on the way in and out.
class XmlNodeAdapter : public Node {
 public:
  explicit XmlNodeAdapter(XmlElement* element) : mElement(element) {}
  bool GetInt(const char* name, int& value) const override {
    const char16_t* text = mElement->Attribute(name);
    if (text == nullptr) return false;
    // The presence of the attribute decides the return value, not its text: an attribute that
    // holds no number still counts as given, and the caller's fallback is then not used.
    value = BLLeadingInt(BLString(text).c_str());
    return true;
  }
  bool GetFloat(const char* name, float& value) const override {
    const char16_t* text = mElement->Attribute(name);
    if (text == nullptr) return false;
    const BLString narrow(text);
    value = ParseFloat(narrow.IsEmpty() ? "" : narrow.c_str());
    return true;
  }
  bool GetText(const char* name, BLString& value) const override {
    const char16_t* text = mElement->Attribute(name);
    if (text == nullptr) return false;
    value = BLString(text);
    if (value.IsEmpty()) value = "";
    return true;
  }
  std::unique_ptr<Node> FirstChild(const char* name) const override {
    XmlElement* child = mElement->FirstChildElement(name);
    return child != nullptr ? std::make_unique<XmlNodeAdapter>(child) : nullptr;
  }
  std::unique_ptr<Node> Next(const char* name) const override {
    XmlElement* next = mElement->NextSiblingElement(name);
    return next != nullptr ? std::make_unique<XmlNodeAdapter>(next) : nullptr;
  }
  void SetInt(const char* name, int value) override { mElement->SetAttribute(name, value); }
  // Eight decimals are kept, so 0.000000001 is written as zero; FormatFloat raises the count for
  // large values.
  void SetFloat(const char* name, float value) override { mElement->SetAttribute(name, FormatFloat(value, 8).c_str()); }
  void SetText(const char* name, const BLString& value) override { mElement->SetAttribute(name, PHText(value)); }
  std::unique_ptr<Node> Append(const char* name) override {
    // The new element is linked first and wrapped through the pointer that LinkEndChild returns,
    // so later attributes land in the document's own tree.
    auto* child = static_cast<XmlElement*>(mElement->LinkEndChild(new XmlElement(name)));
    return std::make_unique<XmlNodeAdapter>(child);
  }

 private:
  // Like the C library's conversion: "nan" and "inf" are numbers too (and refused later).
  static float ParseFloat(const char* text) {
    // Only the first two letters after an optional sign are compared, in either case: "-inf" gives
    // minus infinity and "nan" gives NAN. Passing them on as such lets the range checks in
    // ReadGeom, ReadBody and ReadJoint see them. The second letter is read only if the first
    // matched, so the test does not run past the end of a short text.
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* q = (*p == '-' || *p == '+') ? p + 1 : p;
    if ((q[0] == 'n' || q[0] == 'N') && (q[1] == 'a' || q[1] == 'A')) return NAN;
    if ((q[0] == 'i' || q[0] == 'I') && (q[1] == 'n' || q[1] == 'N')) return *p == '-' ? -INFINITY : INFINITY;
    return BLLeadingFloat(text);
  }

  XmlElement* mElement;
};

// The binary nodes have typed getters and setters, so numbers pass through without the text
// conversion of the XML adapter; only the names need widening to BLWString.
class BinaryNodeAdapter : public Node {
 public:
  explicit BinaryNodeAdapter(BinaryXMLNode* node) : mNode(node) {}
  bool GetInt(const char* name, int& value) const override { return mNode->GetInt(BLWString(name), &value); }
  bool GetFloat(const char* name, float& value) const override { return mNode->GetFloat(BLWString(name), &value); }
  bool GetText(const char* name, BLString& value) const override { return mNode->GetString(BLWString(name), &value); }
  std::unique_ptr<Node> FirstChild(const char* name) const override {
    BinaryXMLNode* child = mNode->FindChild(BLWString(name));
    return child != nullptr ? std::make_unique<BinaryNodeAdapter>(child) : nullptr;
  }
  std::unique_ptr<Node> Next(const char* name) const override {
    BinaryXMLNode* next = mNode->NextSiblingElement(BLWString(name));
    return next != nullptr ? std::make_unique<BinaryNodeAdapter>(next) : nullptr;
  }
  void SetInt(const char* name, int value) override { mNode->SetInt(BLWString(name), value); }
  void SetFloat(const char* name, float value) override { mNode->SetFloat(BLWString(name), value); }
  void SetText(const char* name, const BLString& value) override { mNode->SetAttribute(BLWString(name), PHText(value)); }
  std::unique_ptr<Node> Append(const char* name) override {
    BinaryXMLNode child{BLWString(name)};
    // The wrapper must hold the pointer returned by LinkEndChild and not the address of child,
    // because child is a local that ends with this function.
    auto* linked = static_cast<BinaryXMLNode*>(mNode->LinkEndChild(child));
    return linked != nullptr ? std::make_unique<BinaryNodeAdapter>(linked) : nullptr;
  }

 private:
  BinaryXMLNode* mNode;
};

// Range tests by PHInRange, overloaded so that ReadJoint can check vectors and matrices alike.
bool Finite(const VisVector_cl& v) { return PHInRange(v); }
bool Finite(const VisMatrix3x3_cl& m) { return PHInRange(m); }

float Float(const Node& node, const char* name, float fallback = 0.0f) {
  float v = fallback;
  // The fallback is returned explicitly on failure, so the result does not depend on whether a
  // getter touched v before it returned false.
  return node.GetFloat(name, v) ? v : fallback;
}

int Int(const Node& node, const char* name, int fallback = 0) {
  int v = fallback;
  return node.GetInt(name, v) ? v : fallback;
}

// A missing component reads as 0 on its own, unlike Matrix, where one missing element discards all
// nine.
VisVector_cl Vector(const Node& node, const char* x, const char* y, const char* z) {
  return VisVector_cl(Float(node, x), Float(node, y), Float(node, z));
}

// Nine floats named prefix0 .. prefix8; the identity when one is missing.
VisMatrix3x3_cl Matrix(const Node& node, const char* prefix) {
  VisMatrix3x3_cl m;
  for (int i = 0; i < 9; ++i) {
    // Room for a prefix of up to six characters, the digit and the terminator; a longer one would
    // be cut and the names would collide. "R" gives R0 to R8, while the joint prefixes "R0" and
    // "R1" give R00 to R08 and R10 to R18.
    char name[8];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    float v;
    if (!node.GetFloat(name, v)) return VisMatrix3x3_cl();
    m.m[i] = v;
  }
  return m;
}

void SetVector(Node& node, const char* x, const char* y, const char* z, const VisVector_cl& v) {
  node.SetFloat(x, v.x);
  node.SetFloat(y, v.y);
  node.SetFloat(z, v.z);
}

// Must build the same names as Matrix, or what is written reads back as the identity.
void SetMatrix(Node& node, const char* prefix, const VisMatrix3x3_cl& m) {
  for (int i = 0; i < 9; ++i) {
    char name[8];
    std::snprintf(name, sizeof(name), "%s%d", prefix, i);
    node.SetFloat(name, m.m[i]);
  }
}

// Counts only children with this name, so other elements between them do not shift the body
// indices that joints refer to.
int CountChildren(const Node& node, const char* name) {
  int n = 0;
  for (auto child = node.FirstChild(name); child != nullptr; child = child->Next(name)) ++n;
  return n;
}

// State of one read, shared by the bodies and their joints. When placed is set, the object is
// moved so that body 0 lands on position: everything in world coordinates shifts by position - p0.
// With p0 at x = 1 and position at x = 10, a body at x = 3 in the file ends at x = 12.
struct ReadContext {
  PHWorld* world;
  PHPhysicsObject* object;
  const char* source;
  bool placed;
  VisVector_cl position;
  VisVector_cl p0;
  // With three bodies of which the second is skipped, this ends as 0, -1, 1. Joints name file
  // indices and must go through it to reach a body in the object.
  std::vector<int> bodyIndex;  // file index -> index in the object, -1 for a skipped body
  int fileBodies;
};

// Returns a new geom that the caller must hand to a body, or null if the class is unknown or a
// value is out of range. The body and index arguments serve the log messages only.
PHGeom* ReadGeom(const Node& node, const ReadContext& c, int body, int index) {
  const int geomClass = Int(node, "class");
  PHGeom* geom = PHWorld::CreateGeom(geomClass);
  if (geom == nullptr) {
    LogPrintf("?PHObjectSerializer: \"%s\": geom %d of body %d has the unknown class %d, skipped", c.source, index,
              body, geomClass);
    return nullptr;
  }
  float v;
  if (node.GetFloat("mass", v)) geom->SetMass(v);
  if (node.GetFloat("density", v)) geom->SetDensity(v);
  // The default friction is twice the mass, so it must be read after mass and density have been
  // applied: a mass of 5 without a "friction" attribute gives 10.
  geom->SetFriction(node.GetFloat("friction", v) ? v : 2.0f * geom->GetMass());
  if (node.GetFloat("bounce", v)) geom->SetBounce(v);
  if (node.GetFloat("bounceVel", v)) geom->SetBounceVelocity(v);
  geom->SetLocalPosition(Vector(node, "x", "y", "z"));
  // A geom stores its rotation either as a matrix or as three angles, and the presence of "R0"
  // decides which is read. WriteGeom writes just one of the two forms.
  if (node.GetFloat("R0", v))
    geom->SetLocalRotation(Matrix(node, "R"));
  else
    geom->SetAngles(Float(node, "Yaw"), Float(node, "Pitch"), Float(node, "Roll"));
  // The casts rely on geomClass being the class CreateGeom was given. The default branch treats
  // every class not listed as a capsule, so a new geom class needs its own case here.
  switch (geomClass) {
    case PHGeom::kBox:
      static_cast<PHBoxGeom*>(geom)->SetSize(Float(node, "width"), Float(node, "height"), Float(node, "length"));
      break;
    case PHGeom::kSphere: static_cast<PHSphereGeom*>(geom)->SetRadius(Float(node, "radius")); break;
    case PHGeom::kCylinder:
      static_cast<PHCylinderGeom*>(geom)->SetSize(Float(node, "radius"), Float(node, "length"));
      break;
    default: static_cast<PHCapsuleGeom*>(geom)->SetSize(Float(node, "radius"), Float(node, "length")); break;
  }
  // Tested only now because the size is set last. The geom belongs to no body yet, so it is
  // deleted here.
  if (!geom->IsUsable() || !std::isfinite(geom->GetFriction()) || !std::isfinite(geom->GetBounce()) ||
      !std::isfinite(geom->GetBounceVelocity())) {
    LogPrintf("?PHObjectSerializer: \"%s\": geom %d of body %d has a size, mass or value out of range, skipped",
              c.source, index, body);
    delete geom;
    return nullptr;
  }
  return geom;
}

// Makes one joint of body k, which is not in the object yet and is therefore passed as current.
// Joints that carry an "object" attribute lead to another object and are passed over without a
// message, as are those whose partner comes later in the file or was skipped.
void ReadJoint(const Node& node, ReadContext& c, PHBody* current, int k, int index) {
  int link = -1;
  if (node.GetInt("object", link)) return;
  const int jointClass = Int(node, "class");
  link = Int(node, "body", -1);
  // -1, also the value when "body" is absent, stands for a joint to the world. With three bodies
  // and k = 1, the links -1, 0 and 2 pass, while -2, 1 and 3 are logged.
  if (link < -1 || link >= c.fileBodies || link == k) {
    LogPrintf("?PHObjectSerializer: \"%s\": joint %d of body %d names the body %d, skipped", c.source, index, k, link);
    return;
  }
  // A joint between two bodies is listed under both; it is made from the later one.
  if (link > k || (link >= 0 && c.bodyIndex[static_cast<size_t>(link)] < 0)) return;
  PHJoint* joint = PHWorld::CreateJoint(jointClass);
  if (joint == nullptr) {
    LogPrintf("?PHObjectSerializer: \"%s\": joint %d of body %d has the unknown class %d, skipped", c.source, index,
              k, jointClass);
    return;
  }
  // The axes go into the joint before the range test below, which reads them back through GetAxis
  // and GetAxis2.
  if (jointClass == PHJoint::kHinge) joint->SetAxis(Vector(node, "ax", "ay", "az"));
  if (jointClass == PHJoint::kHinge2) {
    joint->SetAxis(Vector(node, "ax1", "ay1", "az1"));
    joint->SetAxis2(Vector(node, "ax2", "ay2", "az2"));
    joint->stopLo2 = Float(node, "stopLo2");
    joint->stopHi2 = Float(node, "stopHi2");
  }
  PHBody* other = link >= 0 ? c.object->GetBody(c.bodyIndex[static_cast<size_t>(link)]) : nullptr;
  float v;
  // The presence of "x" stands for the whole set of anchor and body poses. A joint written in
  // compact form has none of them, so the values declared below keep their defaults.
  const bool full = node.GetFloat("x", v);
  VisVector_cl anchor, firstPosition, secondPosition;
  VisMatrix3x3_cl firstRotation, secondRotation;
  if (full) {
    anchor = Vector(node, "x", "y", "z");
    firstPosition = Vector(node, "body0X", "body0Y", "body0Z");
    firstRotation = Matrix(node, "R0");
    // A joint to the world is tied to a fixed place, so the body's stored pose moves along with
    // the placed object; the anchor follows further down. Between two bodies only their relative
    // pose counts, so those values stay in file coordinates.
    if (c.placed && other == nullptr) firstPosition += c.position - c.p0;
    if (other != nullptr) {
      secondPosition = Vector(node, "body1X", "body1Y", "body1Z");
      secondRotation = Matrix(node, "R1");
    }
  }
  joint->stopLo = Float(node, "stopLo");
  joint->stopHi = Float(node, "stopHi");
  if (!Finite(anchor) || !Finite(firstPosition) || !Finite(secondPosition) || !Finite(firstRotation) ||
      !Finite(secondRotation) || !Finite(joint->GetAxis()) || !Finite(joint->GetAxis2()) ||
      !PHInRange(joint->stopLo) || !PHInRange(joint->stopHi) || !PHInRange(joint->stopLo2) ||
      !PHInRange(joint->stopHi2)) {
    LogPrintf("?PHObjectSerializer: \"%s\": joint %d of body %d has a value out of range, skipped", c.source,
              index, k);
    // Not attached to a body or added to a world yet, so deleting it is all the cleanup needed; no
    // body has been moved at this point either.
    delete joint;
    return;
  }
  // ODE works out a joint's anchor relative to where the bodies stand when it is set. The bodies
  // are therefore moved to the poses stored with the joint, connected, and put back afterwards, so
  // that an object saved while bent keeps its joints' original reference.
  const VisVector_cl currentPosition = current->GetPosition();
  const VisMatrix3x3_cl currentRotation = current->GetRotation();
  VisVector_cl otherPosition;
  VisMatrix3x3_cl otherRotation;
  bool connected;
  if (other == nullptr) {
    current->SetPosition(firstPosition);
    current->SetRotation(firstRotation);
    connected = joint->SetBodies(current, nullptr);
    // Shifted by the same amount as firstPosition: with p0 at x = 1 and position at x = 10, an
    // anchor at x = 2 becomes 11. Shifting only one of them would change the distance between body
    // and anchor.
    if (c.placed) anchor += c.position - c.p0;
  } else {
    otherPosition = other->GetPosition();
    otherRotation = other->GetRotation();
    current->SetPosition(secondPosition);
    current->SetRotation(secondRotation);
    other->SetPosition(firstPosition);
    other->SetRotation(firstRotation);
    // The earlier body goes in first and takes the "body0" pose, the current one second with the
    // "body1" pose; the order must match the poses set above.
    connected = joint->SetBodies(other, current);
  }
  // The anchor is set only once the bodies are attached and still in their stored poses. If either
  // step fails, the joint is deleted without being registered.
  if (connected && joint->SetAnchor(anchor)) {
    if (c.world != nullptr) {
      c.world->AddJoint(joint);
    } else {
      // Without a world the joint is entered in the lists of its bodies directly, the second one
      // only if the joint is not to the world.
      joint->GetFirstBody()->AddJoint(joint);
      if (joint->GetSecondBody() != nullptr) joint->GetSecondBody()->AddJoint(joint);
    }
  } else {
    delete joint;
  }
  // Reached whether or not the joint was made, so the bodies return to their own poses in both
  // cases. An early return added above would leave them in the joint's poses.
  current->SetPosition(currentPosition);
  current->SetRotation(currentRotation);
  if (other != nullptr) {
    other->SetPosition(otherPosition);
    other->SetRotation(otherRotation);
  }
}

// Reads file body k and adds it to the object. A body that is skipped leaves its bodyIndex entry
// at -1, which later makes the joints to it drop out.
void ReadBody(const Node& node, ReadContext& c, int k) {
  PHBody* body = PHWorld::CreateBody();
  BLString name;
  if (node.GetText("name", name)) body->SetName(name);
  body->SetCollisionMode(Int(node, "collMode"));
  const VisVector_cl p = Vector(node, "x", "y", "z");
  // Body 0 of the file is the reference for placing; it must be noted before any position is
  // worked out, its own included.
  if (k == 0) c.p0 = p;
  const VisMatrix3x3_cl r = Matrix(node, "R");
  if (!Finite(p) || !Finite(r)) {
    LogPrintf("?PHObjectSerializer: \"%s\": body %d has a position or rotation out of range, skipped",
              c.source, k);
    delete body;
    return;
  }
  body->SetPosition(c.placed ? c.position + (p - c.p0) : p);
  body->SetRotation(r);
  int i = 0;
  for (auto bone = node.FirstChild("BoneJoint"); bone != nullptr; bone = bone->Next("BoneJoint"), ++i) {
    const VisVector_cl point = Vector(*bone, "boneJointX", "boneJointY", "boneJointZ");
    if (i >= PHBody::kMaxBoneJoints || !Finite(point)) {
      LogPrintf("?PHObjectSerializer: \"%s\": bone joint %d of body %d is out of range, skipped", c.source, i, k);
      // The loop still advances i, so the bone joints after a skipped one keep their file index.
      continue;
    }
    body->SetBoneJoint(i, point);
  }
  i = 0;
  for (auto g = node.FirstChild("Geom"); g != nullptr; g = g->Next("Geom"), ++i) {
    if (i >= PHObjectSerializer::kMaxGeoms) {
      LogPrintf("?PHObjectSerializer: \"%s\": body %d has more than %d geoms; the rest is skipped", c.source, k,
                PHObjectSerializer::kMaxGeoms);
      break;
    }
    if (PHGeom* geom = ReadGeom(*g, c, k, i)) body->AddGeom(geom);
  }
  float v;
  // Read after the geoms have been added because the default depends on the body's mass: 40 gives
  // a rolling friction of 1.
  body->SetRollingFriction(node.GetFloat("rollfriction", v) ? v : 0.025f * body->GetMass());
  // The joints are read while the body has its final pose, which ReadJoint saves and restores, but
  // before it has an index in the object.
  i = 0;
  for (auto j = node.FirstChild("Joint"); j != nullptr; j = j->Next("Joint"), ++i) {
    if (i >= PHObjectSerializer::kMaxJoints) {
      LogPrintf("?PHObjectSerializer: \"%s\": body %d has more than %d joints; the rest is skipped", c.source, k,
                PHObjectSerializer::kMaxJoints);
      break;
    }
    ReadJoint(*j, c, body, k, i);
  }
  // The index the body is about to get, so it must be taken before AddBody raises the count.
  c.bodyIndex[static_cast<size_t>(k)] = c.object->GetNumBodies();
  c.object->AddBody(body);
}

// Fills the object from its element, in either encoding. With placed set, position is where body 0
// goes; rotation may be null. The result is true even if parts were skipped; what was left out
// shows only in the log.
bool ReadObject(PHWorld* world, const Node& root, PHPhysicsObject* object, const char* source, bool placed,
                const VisVector_cl& position, const VisMatrix3x3_cl* rotation) {
  ReadContext c{world, object, source != nullptr ? source : "", placed, position, VisVector_cl(), {}, 0};
  BLString name;
  if (root.GetText("name", name)) object->SetName(name);
  object->SetCollisionMode(Int(root, "collMode"));
  int v;
  // "noMulti" is the flag inverted: 0 switches the multi flag on. An absent attribute leaves the
  // object's present setting alone, as with "freezed" and "static".
  if (root.GetInt("noMulti", v)) object->SetMultiFlag(v == 0);
  if (root.GetInt("freezed", v)) object->SetFreezed(v != 0);
  if (root.GetInt("static", v)) object->SetStatic(v != 0);
  const VisVector_cl offset = Vector(root, "x", "y", "z");
  const VisVector_cl translation = Vector(root, "modelTransX", "modelTransY", "modelTransZ");
  // The reference body is stored before any body exists and can only be checked after the loop
  // below. An offset out of range is replaced as a whole, not per component.
  object->SetMainBody(Int(root, "refBody"), Finite(offset) ? offset : VisVector_cl());
  object->SetModelTranslation(Finite(translation) ? translation : VisVector_cl());
  if (!Finite(offset) || !Finite(translation))
    LogPrintf("?PHObjectSerializer: \"%s\": the object's offset or model translation is out of range", c.source);
  // Counted ahead of reading so that bodyIndex has its full size and ReadJoint can tell a link to
  // a later body from one to a body that does not exist. Bodies beyond the limit count as not
  // existing.
  c.fileBodies = CountChildren(root, "RigidBody");
  if (c.fileBodies > PHObjectSerializer::kMaxBodies) {
    LogPrintf("?PHObjectSerializer: \"%s\": %d bodies, only the first %d are read", c.source, c.fileBodies,
              PHObjectSerializer::kMaxBodies);
    c.fileBodies = PHObjectSerializer::kMaxBodies;
  }
  c.bodyIndex.assign(static_cast<size_t>(c.fileBodies), -1);
  int k = 0;
  for (auto body = root.FirstChild("RigidBody"); body != nullptr && k < c.fileBodies;
       body = body->Next("RigidBody"), ++k)
    ReadBody(*body, c, k);
  // Takes the offset back out so that falling back to body 0 does not lose it. An object without
  // bodies is left as it is.
  VisVector_cl kept;
  const int main = object->GetMainBody(&kept);
  if (object->GetNumBodies() > 0 && (main < 0 || main >= object->GetNumBodies())) {
    LogPrintf("?PHObjectSerializer: \"%s\": the reference body %d does not exist, body 0 is used", c.source, main);
    object->SetMainBody(0, kept);
  }
  // The given rotation is applied only to an object of exactly one body; with several, each keeps
  // its rotation from the file.
  if (placed && rotation != nullptr && object->GetNumBodies() == 1) object->SetRotation(*rotation);
  return true;
}

// The index of the object holding the body among the world's objects, and the body's index in it.
bool FindLink(PHWorld* world, const PHPhysicsObject* object, const PHBody* other, int& objectIndex, int& bodyIndex) {
  // An objectIndex of -1 means the body is in this same object. Only otherwise is the world
  // searched, and without a world the search fails.
  bodyIndex = object->GetBodyIndex(other);
  if (bodyIndex >= 0) {
    objectIndex = -1;
    return true;
  }
  return world != nullptr && world->FindBodyOwner(other, objectIndex, bodyIndex);
}

void WriteJoint(Node& parent, PHWorld* world, const PHPhysicsObject* object, const PHBody* current,
                const PHJoint* joint, bool compact) {
  // The partner is whichever body is not current, since a joint is written from both of its sides.
  // For a joint to the world it is null, and the test of toWorld below keeps it from being looked
  // up.
  PHBody* other = joint->GetFirstBody() != current ? joint->GetFirstBody() : joint->GetSecondBody();
  int objectIndex = -1, bodyIndex = -1;
  const bool toWorld = joint->GetSecondBody() == nullptr;
  if (!toWorld && !FindLink(world, object, other, objectIndex, bodyIndex)) {
    LogPrintf("?PHObjectSerializer: a joint of \"%s\" is not written: The body where the physics object body is "
              "connected to, does not exist.",
              PHText(object->GetName()));
    return;
  }
  auto node = parent.Append("Joint");
  if (node == nullptr) return;
  node->SetInt("class", joint->GetKind());
  if (joint->GetKind() == PHJoint::kHinge) SetVector(*node, "ax", "ay", "az", joint->GetAxis());
  if (joint->GetKind() == PHJoint::kHinge2) {
    SetVector(*node, "ax1", "ay1", "az1", joint->GetAxis());
    SetVector(*node, "ax2", "ay2", "az2", joint->GetAxis2());
    node->SetFloat("stopLo2", joint->stopLo2);
    node->SetFloat("stopHi2", joint->stopHi2);
  }
  // The compact form leaves out the anchor and the poses but keeps class, axes, stops and links.
  if (!compact) SetVector(*node, "x", "y", "z", joint->GetAnchor());
  node->SetFloat("stopLo", joint->stopLo);
  node->SetFloat("stopHi", joint->stopHi);
  if (!toWorld) {
    // Written only for a partner in another object; ReadJoint takes the mere presence of this
    // attribute as the sign to pass the joint over. A joint to the world gets neither "object" nor
    // "body".
    if (objectIndex >= 0) node->SetInt("object", objectIndex);
    node->SetInt("body", bodyIndex);
  }
  if (!compact) {
    SetVector(*node, "body0X", "body0Y", "body0Z", joint->GetFirstPosition());
    SetMatrix(*node, "R0", joint->GetFirstRotation());
    if (!toWorld) {
      SetVector(*node, "body1X", "body1Y", "body1Z", joint->GetSecondPosition());
      SetMatrix(*node, "R1", joint->GetSecondRotation());
    }
  }
}

void WriteGeom(Node& parent, const PHGeom* geom) {
  auto node = parent.Append("Geom");
  if (node == nullptr) return;
  node->SetInt("class", geom->GetClass());
  node->SetFloat("mass", geom->GetMass());
  node->SetFloat("density", geom->GetDensity());
  node->SetFloat("friction", geom->GetFriction());
  node->SetFloat("bounce", geom->GetBounce());
  node->SetFloat("bounceVel", geom->GetBounceVelocity());
  SetVector(*node, "x", "y", "z", geom->GetLocalPosition());
  // Either the angles or the matrix is written, never both, because ReadGeom prefers the matrix as
  // soon as it finds "R0".
  if (geom->HasAngles()) {
    float yaw, pitch, roll;
    geom->GetAngles(yaw, pitch, roll);
    node->SetFloat("Yaw", yaw);
    node->SetFloat("Pitch", pitch);
    node->SetFloat("Roll", roll);
  } else {
    SetMatrix(*node, "R", geom->GetLocalRotation());
  }
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      float w, h, l;
      static_cast<const PHBoxGeom*>(geom)->GetSize(w, h, l);
      node->SetFloat("width", w);
      node->SetFloat("height", h);
      node->SetFloat("length", l);
      break;
    }
    case PHGeom::kSphere: node->SetFloat("radius", static_cast<const PHSphereGeom*>(geom)->GetRadius()); break;
    // Cylinders and capsules share this branch: size parameter 0 is the radius, 1 the length.
    default:
      node->SetFloat("radius", geom->GetSizeParameter(0));
      node->SetFloat("length", geom->GetSizeParameter(1));
      break;
  }
}

// Appends the object under parent. The attribute names must stay equal to those in ReadObject and
// ReadBody; a name changed on one side reads as absent.
void WriteObject(Node& parent, PHWorld* world, const PHPhysicsObject* object, bool compact) {
  auto root = parent.Append("PhysicsObject");
  if (root == nullptr) return;
  root->SetText("version", "0.1");
  root->SetText("name", object->GetName());
  root->SetInt("collMode", object->GetCollisionMode());
  root->SetInt("noMulti", object->GetMultiFlag() ? 0 : 1);
  root->SetInt("freezed", object->IsFreezed() ? 1 : 0);
  root->SetInt("static", object->IsStatic() ? 1 : 0);
  VisVector_cl offset;
  root->SetInt("refBody", object->GetMainBody(&offset));
  SetVector(*root, "x", "y", "z", offset);
  SetVector(*root, "modelTransX", "modelTransY", "modelTransZ", object->GetModelTranslation());
  // Bodies go out in index order, so that the body numbers written by WriteJoint match the
  // positions of the "RigidBody" elements.
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    const PHBody* body = object->GetBody(b);
    auto node = root->Append("RigidBody");
    if (node == nullptr) continue;
    node->SetText("name", body->GetName());
    node->SetInt("collMode", body->GetCollisionMode());
    SetVector(*node, "x", "y", "z", body->GetPosition());
    SetMatrix(*node, "R", body->GetRotation());
    // "rollfriction" is the one read; "rollfrict" stays for older readers.
    node->SetFloat("rollfrict", body->GetRollingFriction());
    node->SetFloat("rollfriction", body->GetRollingFriction());
    for (int i = 0; i < body->GetNumBoneJoints(); ++i) {
      auto bone = node->Append("BoneJoint");
      if (bone != nullptr) SetVector(*bone, "boneJointX", "boneJointY", "boneJointZ", body->GetBoneJoint(i));
    }
    for (int g = 0; g < body->GetNumGeoms(); ++g) WriteGeom(*node, body->GetGeom(g));
    for (int j = 0; j < body->GetNumJoints(); ++j) WriteJoint(*node, world, object, body, body->GetJoint(j), compact);
  }
}

}  // namespace

// Fixed notation, without an exponent. The number of decimals grows with the size of the value:
// with 8 asked for, 12.5 gives "12.50000000", while 123456789 has nine integer digits and so gets
// nine decimals.
BLString FormatFloat(float value, int decimals) {
  const double v = value;
  int digits = 1;
  // Counts the integer digits by dividing by ten. The limit of 40 is above the 39 digits of the
  // largest float and also ends the loop for infinity, which division never makes smaller.
  for (double m = std::fabs(v); m >= 10.0 && digits < 40; m /= 10.0) ++digits;
  if (digits >= 9 && digits > decimals) decimals = digits;
  char text[128];
  std::snprintf(text, sizeof(text), "%.*f", decimals, v);
  return BLString(text);
}

// Here mElement is the parent that receives a new "PhysicsObject" child, whereas the XML read
// methods expect it to be the "PhysicsObject" element itself.
bool PHObjectSerializer::WriteXml(const PHPhysicsObject* object, bool compact) {
  if (mElement == nullptr || object == nullptr) return false;
  XmlNodeAdapter parent(mElement);
  WriteObject(parent, mWorld, object, compact);
  return true;
}

bool PHObjectSerializer::WriteBinary(BinaryXMLNode* parent, const PHPhysicsObject* object, bool compact) {
  if (parent == nullptr || object == nullptr) return false;
  BinaryNodeAdapter node(parent);
  WriteObject(node, mWorld, object, compact);
  return true;
}

namespace {

// The name must match exactly, including case. source is used for the message only and may be
// null.
bool IsPhysicsElement(const XmlElement* element, const char* source) {
  if (BLWString(element->Value()) == u"PhysicsObject") return true;
  LogPrintf("?PHObjectSerializer: \"%s\": the element is not a \"PhysicsObject\"", source != nullptr ? source : "");
  return false;
}

}  // namespace

bool PHObjectSerializer::ReadXml(PHPhysicsObject* object, const char* name) {
  if (mElement == nullptr || object == nullptr || !IsPhysicsElement(mElement, name)) return false;
  XmlNodeAdapter root(mElement);
  return ReadObject(mWorld, root, object, name, false, VisVector_cl(), nullptr);
}

// As ReadXml, but body 0 is put at position and the others keep their offsets from it; the
// rotation takes effect only for an object with a single body.
bool PHObjectSerializer::ReadXmlPlaced(PHPhysicsObject* object, const char* name, const VisVector_cl& position,
                                       const VisMatrix3x3_cl& rotation) {
  if (mElement == nullptr || object == nullptr || !IsPhysicsElement(mElement, name)) return false;
  XmlNodeAdapter root(mElement);
  return ReadObject(mWorld, root, object, name, true, position, &rotation);
}

bool PHObjectSerializer::ReadBinary(const BinaryXMLNode* node, PHPhysicsObject* object, const char* name) {
  if (node == nullptr || object == nullptr) return false;
  // The adapter also serves writing and so wants a non-const node; ReadObject takes it as a const
  // Node and calls only its getters and searches. The element's name is not checked here, unlike
  // in the XML methods.
  BinaryNodeAdapter root(const_cast<BinaryXMLNode*>(node));
  return ReadObject(mWorld, root, object, name, false, VisVector_cl(), nullptr);
}
