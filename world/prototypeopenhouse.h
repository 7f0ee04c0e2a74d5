#pragma once
// PrototypeOpenHouse: the prototype of houses that persons enter: ceiling,
// walls and doors as child entries, and the jump-pad target.
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "world/prototype.h"

class EPrototypeDoor;

class PrototypeOpenHouse : public Prototype {
 public:
  PrototypeOpenHouse(const BLWString& folder, const BLWString& fileName);
  // A new open house without a file yet, with its display name.
  PrototypeOpenHouse(const BLWString& folder, const BLWString& name, const BLWString& fileName);
  PrototypeOpenHouse(const PrototypeOpenHouse& other);
  ~PrototypeOpenHouse() override;

  // The base's copy, then plain copies of the ceiling and walls, copies of
  // the doors and the jump-pad target.
  using Prototype::CopyFrom;
  void CopyFrom(const PrototypeOpenHouse& other);
  // The base's children first, then the ceiling, the doors, the walls.
  PrototypeChild* FindChild(int id) const override;
  void RemoveUnresolvedChildren() override;
  bool CollectChildPrototypes(growarray<BLWString>& names) override;
  // The part elements; the ceiling's and the walls' prototypes are saved too.
  void WriteXML(XmlElement* root) override;
  void ReadXML(XmlElement* root) override;
  void WriteBinaryXML(BinaryXMLNode* root) override;
  void ReadBinaryXML(BinaryXMLNode* root) override;

  void SetCeiling(Prototype* prototype);
  PrototypeChild* AddWall(Prototype* prototype);
  void RemoveWall(PrototypeChild* entry);
  EPrototypeDoor* AddDoor(Prototype* prototype);
  void RemoveDoor(PrototypeChild* entry);
  EPrototypeDoor* FindDoor(int id) const;
  // The first door whose entrance flag is set, or null.
  EPrototypeDoor* GetEntranceDoor() const;
  void SetJumppadTarget(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);

  PrototypeChild* mCeiling = nullptr;  // owned
  growarray<PrototypeChild*> mWalls;   // owned
  growarray<PrototypeChild*> mDoors;   // owned
  bool mJumppadUsed = false;
  VisVector_cl mJumppadPosition;
  VisMatrix3x3_cl mJumppadRotation;

 private:
  void CopyHouseFields(const PrototypeOpenHouse& other);
  void DeleteParts();
  void ReadHouse(const PrototypeNode& root);
  void WriteHouse(const PrototypeNode& root);
};
