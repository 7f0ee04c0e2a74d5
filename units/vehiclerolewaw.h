#pragma once
// VehicleRoleWAW: the water-cannon truck (type 18) used against persons.
// While its water is on and it stands idle it sprays the nearest person it
// may spray, turning its cannon 5 degrees a step and hurting the person a
// little every step; without a target the cannon points ahead.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EGenericObject;
class EPerson;
class EWaterJet;

class VehicleRoleWAW : public VehicleRole {
 public:
  static constexpr int32_t kType = 18;
  static constexpr int kPartRotationVersion = 278;
  static constexpr const char* kSpraySound = "mod:Audio/FX/vehicles/extinguish01.wav";

  VehicleRoleWAW(EVehicle& owner, int32_t type);
  ~VehicleRoleWAW() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  void SetWaterOn(bool on) { mWaterOn = on; }
  void PlaceCannon();
  void FindTarget();
  // True when the cannon points at the point within 2.5 degrees (always
  // without a part).
  bool TurnTowards(const VisVector_cl& point);
  void SprayAt(EPerson* target);
  // The stream's elevation for a target seen e degrees above the nozzle.
  static float StreamElevation(float e);

  EPerson* GetTarget() const;
  EGenericObject* GetPart() const { return mPart; }
  EWaterJet* GetWaterJet() const { return mJet; }

  bool mWaterOn = false;
  int32_t mTargetId = 0;  // 0 before the first search, -1 when it found none
  float mRange = 750.0f;
  float mStrength = 2.5f;
  VisVector_cl mCannonOffset;
  VisMatrix3x3_cl mChildRotation;
  VisVector_cl mNozzle;
  int32_t mSound = 0;

 private:
  float PartLength() const;
  void StopSound();
  int StartSound();

  EGenericObject* mPart = nullptr;  // owned, out of the scene
  EWaterJet* mJet = nullptr;        // owned
};
