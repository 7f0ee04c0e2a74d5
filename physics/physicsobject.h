#pragma once
// PhysicsObject: the physics description of a prototype, as the prototype
// file stores it: the "PhysicsObject" element (an inline description, or a
// reference "FileRef" to a physics file) with its switches, and the
// "RouterCollisions" element. The inline description and the collision table
// are kept as read, so that a prototype written again keeps them; written in
// the other file form, their attributes are converted (numbers of the text
// form become typed numbers, typed numbers become text).
class BinaryXMLNode;
class XmlElement;

#include "baselib/strings/blstring.h"

class PhysicsObject {
 public:
  // An empty description, enabled.
  PhysicsObject();
  virtual ~PhysicsObject();
  PhysicsObject(const PhysicsObject&) = delete;
  PhysicsObject& operator=(const PhysicsObject&) = delete;

  // A copy with every setting and the kept elements.
  virtual PhysicsObject* Clone() const;

  // Read the "PhysicsObject" child of the prototype's root element or node;
  // false when there is none. An absent "Enabled" or "UseAlwayPhysicsGeometry"
  // keeps the setting in the text form and sets it in the binary form.
  bool ReadXML(const XmlElement* root);
  bool ReadBinaryXML(const BinaryXMLNode* root);
  // Append the "PhysicsObject" element (and "RouterCollisions" when one was
  // read) to the prototype's root.
  void WriteXML(XmlElement* root) const;
  void WriteBinaryXML(BinaryXMLNode* root) const;

  BLString mFileRef;
  bool mEnabled = true;
  bool mFrozen = true;
  bool mUseAlwaysPhysicsGeometry = false;

 private:
  void Forget();

  // The elements as read, in the form they were read in (one form at a time).
  XmlElement* mXmlDescription = nullptr;
  XmlElement* mXmlCollisions = nullptr;
  BinaryXMLNode* mBinaryDescription = nullptr;
  BinaryXMLNode* mBinaryCollisions = nullptr;
};
