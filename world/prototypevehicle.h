#pragma once
// PrototypeVehicle: the prototype of vehicles: vehicle type, sounds, wheels,
// doors and superstructures, wreck, fire material, driver, shot resistance,
// passenger and transport places, smoke-level duration.
#include "baselib/strings/blwstring.h"
#include "world/prototype.h"

class EPrototypeDoor;
class PrototypeVehicleWheel;
class VehicleSuperstructure;

class PrototypeVehicle : public Prototype {
 public:
  PrototypeVehicle(const BLWString& folder, const BLWString& fileName);
  PrototypeVehicle(const BLWString& folder, const BLWString& name, const BLWString& fileName);
  PrototypeVehicle(const PrototypeVehicle& other);
  ~PrototypeVehicle() override;

  // The base's copy, then copies of the parts and the vehicle's fields.
  using Prototype::CopyFrom;
  void CopyFrom(const PrototypeVehicle& other);
  // The base's children first, then the doors, the wheels, the superstructures.
  PrototypeChild* FindChild(int id) const override;
  void RemoveUnresolvedChildren() override;
  bool CollectChildPrototypes(growarray<BLWString>& names) override;
  void WriteXML(XmlElement* root) override;
  void ReadXML(XmlElement* root) override;
  void WriteBinaryXML(BinaryXMLNode* root) override;
  void ReadBinaryXML(BinaryXMLNode* root) override;

  PrototypeVehicleWheel* AddWheel(Prototype* prototype);
  void RemoveWheel(PrototypeChild* entry);
  EPrototypeDoor* AddDoor(Prototype* prototype);
  void RemoveDoor(PrototypeChild* entry);
  VehicleSuperstructure* AddSuperstructure(Prototype* prototype);
  void RemoveSuperstructure(PrototypeChild* entry);
  // The driver's person prototype, or none.
  void SetDriver(Prototype* person);

  growarray<PrototypeChild*> mWheels;           // owned
  growarray<PrototypeChild*> mDoors;            // owned
  growarray<PrototypeChild*> mSuperstructures;  // owned
  int32_t mTaskType = 0;
  int32_t mSound = -1;
  int32_t mGender = 0;
  BLWString mWreck;
  BLString mMaterial;
  BLWString mDriver;
  float mResistanceShot = 0.0f;
  int32_t mNumPassengers = 0;
  int32_t mNumTransports = 0;
  float mSmokeLevelDuration = 1.5f;

 private:
  void CopyVehicleFields(const PrototypeVehicle& other);
  void DeleteParts();
  void ReadVehicle(const PrototypeNode& root);
  void WriteVehicle(const PrototypeNode& root) const;
};

// Resolves every entry, deletes those whose prototype cannot be found and
// keeps the others in their order.
void RemoveUnresolvedEntries(growarray<PrototypeChild*>& entries);
// Deletes every entry and empties the array.
void DeleteEntries(growarray<PrototypeChild*>& entries);
