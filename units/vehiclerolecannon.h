#pragma once
// VehicleRoleCannon: the roof water cannon that the fire engines and the
// fire boat share. The cannon part turns and pitches a few degrees a step
// towards the target the extinguishing action gives it, its jet flows once
// it points there, the arc rises while the stream hits something else, and
// an idle vehicle may pick the nearest burning target by itself. The types
// differ only in their constants (VehicleRoleTLF, VehicleRoleFLB,
// VehicleRoleLPF).
#include <cstdint>
#include <vector>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EActor;
class EGenericObject;
class EWaterJet;
class PrototypeChild;

class VehicleRoleCannon : public VehicleRole {
 public:
  // What the automatic search looks at (objects, houses, vehicles, open houses).
  static constexpr int kTargetMask = 8206;
  // The save stream version from which the part's rotation is read.
  static constexpr int kPartRotationVersion = 278;
  static constexpr float kStartElevation = 25.0f;
  static constexpr float kTopElevation = 60.0f;

  // The nozzle lies at the part model's height times the factor and its
  // length less the cut.
  VehicleRoleCannon(EVehicle& owner, int32_t type, float nozzleHeightFactor, float nozzleLengthCut);
  ~VehicleRoleCannon() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Update() override;
  bool OnOwnerMoved() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;
  void OnFollowObjectPath() override;

  // The part from every child named "cannon" (the last one stays the part);
  // true when a part exists.
  bool SetupCannon();
  void UpdateCannon();
  // True when the cannon points at the point (always without a part).
  bool TurnTowards(const VisVector_cl& point);
  void SetCannonAngles(float heading, float pitch);
  void FindTarget();
  // A new target starts aiming again at the start elevation.
  void SetTarget(EActor* actor, int32_t hitId);
  // The arc after a jet update that hit the actor (null: nothing).
  void AdaptArc(const EActor* hit);
  // The point the stream aims at on the target.
  VisVector_cl AimPoint(EActor* target) const;

  EActor* GetTarget() const;
  EGenericObject* GetPart() const { return mPart; }
  EWaterJet* GetWaterJet() const { return mJet; }

  int32_t mCannonTargetId = -1;
  float mRange = 0.0f;
  float mPower = 0.0f;
  VisVector_cl mCannonOffset;
  VisMatrix3x3_cl mChildRotation;
  VisVector_cl mNozzle;
  bool mAutoTarget = true;
  bool mAimed = true;
  int32_t mIgnoredUserData = -1;
  float mElevation = kStartElevation;
  int32_t mTargetHitId = -1;

 protected:
  EWaterJet* mJet = nullptr;  // owned

 private:
  void ReleaseParts();

  float mNozzleHeightFactor;
  float mNozzleLengthCut;
  EGenericObject* mPart = nullptr;       // the last of mParts
  std::vector<EGenericObject*> mParts;   // owned, out of the scene
};
