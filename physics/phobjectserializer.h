#pragma once
// PHObjectSerializer: converts between a "PhysicsObject" description (an XML
// element or a BinaryXML node) and a live physics object: its bodies, geoms,
// bone-joint points and joints and the object-wide settings. The world owns
// one. A damaged element of a description (a size or mass that is not above
// 0, a value that is not finite or lies beyond the world's range, a joint to
// its own body, a body index out of range) is skipped with a log line naming
// the source and the element; the rest is read.
#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"

class BinaryXMLNode;
class PHPhysicsObject;
class PHWorld;
class XmlElement;

class PHObjectSerializer {
 public:
  // Most bodies, geoms of a body and joints of a body a description may hold.
  static constexpr int kMaxBodies = 1024;
  static constexpr int kMaxGeoms = 256;
  static constexpr int kMaxJoints = 64;

  explicit PHObjectSerializer(PHWorld* world) : mWorld(world) {}

  // The XML element the XML operations work on; null clears it.
  void SetElement(XmlElement* element) { mElement = element; }
  bool HasElement() const { return mElement != nullptr; }

  // Appends a "PhysicsObject" element to the current element; false without one.
  // Compact joints leave out the anchor and the body placements.
  bool WriteXml(const PHPhysicsObject* object, bool compact);
  // The same as a BinaryXML node of the parent; nothing for a null parent.
  bool WriteBinary(BinaryXMLNode* parent, const PHPhysicsObject* object, bool compact);
  // Reads the current "PhysicsObject" element into an empty object; name
  // names the source in log lines.
  bool ReadXml(PHPhysicsObject* object, const char* name);
  // The same with the first body placed at position and the others keeping
  // their offsets; a one-body object gets the rotation.
  bool ReadXmlPlaced(PHPhysicsObject* object, const char* name, const VisVector_cl& position,
                     const VisMatrix3x3_cl& rotation);
  bool ReadBinary(const BinaryXMLNode* node, PHPhysicsObject* object, const char* name);

 private:
  PHWorld* mWorld;
  XmlElement* mElement = nullptr;
};

// Fixed-point text of a float: the decimals after the point, or as many as
// the digits before it from 10^8 on.
BLString FormatFloat(float value, int decimals);
