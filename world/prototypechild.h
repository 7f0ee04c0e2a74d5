#pragma once
// PrototypeChild: a child entry of a prototype, which places another
// prototype at a position and rotation relative to the parent (an attached
// model, a child object, or a part of a vehicle or open house). The kinds
// derive from it: wheels, doors and superstructures.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/prototypenode.h"

class BinaryXMLNode;
class Prototype;
class XmlElement;

class PrototypeChild {
 public:
  enum Kind : int32_t { kPlain = 0, kObsolete = 1, kWheel = 2, kDoor = 3, kSuperstructure = 4 };

  // The kind's defaults, id -1, no prototype.
  explicit PrototypeChild(int type = kPlain);
  // For the prototype: the next child id, its file name and the pointer.
  PrototypeChild(int type, Prototype* prototype);
  PrototypeChild(const PrototypeChild& other) = default;
  PrototypeChild& operator=(const PrototypeChild& other) = default;
  virtual ~PrototypeChild();

  // A copy of the same kind.
  virtual PrototypeChild* Clone() const;
  // Appends the "Child" element to the parent and answers it.
  virtual PrototypeNode Write(const PrototypeNode& parent) const;
  virtual void Read(const PrototypeNode& element);

  XmlElement* WriteXML(XmlElement* parent) const { return Write(PrototypeNode(parent)).Xml(); }
  void ReadXML(XmlElement* element) { Read(PrototypeNode(element)); }
  BinaryXMLNode* WriteBinaryXML(BinaryXMLNode* parent) const { return Write(PrototypeNode(parent)).Binary(); }
  void ReadBinaryXML(BinaryXMLNode* node) { Read(PrototypeNode(node)); }

  void SetPrototype(Prototype* prototype);
  void SetPosition(const VisVector_cl& position) { mPosition = position; }
  void SetRotation(const VisMatrix3x3_cl& rotation) { mRotation = rotation; }
  // Asks the prototype manager for mFileName when there is no prototype yet;
  // true when the entry has one.
  bool Resolve();

  // The program-wide counter of child ids (starts at 1, never saved).
  static int TakeNextId();
  static void RaiseNextId(int pastId);
  static int PeekNextId();

  int32_t mType;
  int32_t mId = -1;
  BLWString mFileName;
  BLWString mName;
  Prototype* mPrototype = nullptr;  // owned by the prototype manager
  VisVector_cl mPosition;
  VisMatrix3x3_cl mRotation;
  bool mInstantiate = false;
  int32_t mBurnStatus = 7;
};

// The kind dispatch of a "Child" element: a new entry of its "Type", which
// has read the element. Type 1 (obsolete) is reported and read as a door; a
// type without a kind is reported and read as a plain child that keeps its
// number.
PrototypeChild* CreateChildFromXML(XmlElement* element);
PrototypeChild* CreateChildFromBinaryXML(BinaryXMLNode* node);
PrototypeChild* CreateChildFromNode(const PrototypeNode& node);
