#pragma once
// VehicleRoleGTF: the hose-connector vehicle (type 200). Up to four hose
// connectors, scene objects made from the prototype's children "connector0"
// to "connector3", ride on the vehicle; firefighters attach their hoses to
// them as to a hydrant. A connector is used while a hose is attached.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EGenericObject;
class PrototypeChild;

class VehicleRoleGTF : public VehicleRole {
 public:
  static constexpr int32_t kType = 200;
  static constexpr int kSlots = 4;

  VehicleRoleGTF(EVehicle& owner, int32_t type);
  ~VehicleRoleGTF() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  // The connectors of a vehicle read with a map, made once every actor of
  // the map holds its id.
  void MakePendingConnectors();
  bool Update() override;
  bool OnOwnerMoved() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  // The slot's connector, null for an empty slot or another index.
  EGenericObject* GetConnector(int index) const;
  bool IsConnectorUsed(int index) const;
  // False only when all four connectors exist and are used.
  bool HasFreeConnector() const;
  // The nearest existing connector without a hose, the first of equal
  // distances; -1 when there is none.
  int GetNearestFreeConnector(const VisVector_cl& position) const;
  // Existing connectors without a hose, and with one.
  int GetNumFreeConnectors() const;
  int GetNumUsedConnectors() const;
  // The slot takes the object's id, the child's offset and rotation (zero
  // without a child); the object is listed with the vehicle.
  void SetupConnector(const PrototypeChild* child, int index);
  // The prototype's child "connector<index>" (case folded), or null.
  const PrototypeChild* FindConnectorChild(int index) const;
  // Every used connector's hose is taken off.
  void RemoveHoses();
  void PlaceConnectors(bool userData);

  int32_t mConnectorIds[kSlots] = {-1, -1, -1, -1};
  VisVector_cl mOffsets[kSlots];
  VisMatrix3x3_cl mRotations[kSlots];
  bool mIdsSent = false;
  bool mConnectorsPending = false;

 private:
  void MakeConnectors();
};
