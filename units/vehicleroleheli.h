#pragma once
// VehicleRoleHeli: the controller of the helicopters (types 16, 22, 29 and,
// through VehicleRoleBH, 102). The flight belongs to the movement actions;
// the controller gives the helicopter its ground test, the hover wobble of
// its model, the rotor sound, the dust under the rotor, the rescue rope with
// its stretcher (rescue helicopter and 102), the landing and rope-drop tests,
// and its save and network blocks.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "units/ropestrip.h"
#include "units/vehiclerole.h"

class EGenericObject;
class EPerson;
class ParticleEffect;
class VisBaseEntity_cl;

class VehicleRoleHeli : public VehicleRole {
 public:
  static constexpr int32_t kPolice = 16;
  static constexpr int32_t kRescue = 22;
  static constexpr int32_t kTelevision = 29;
  static constexpr const char* kDust = "helidust01";
  static constexpr const char* kRotor = "mod:Audio/FX/Vehicles/Rotor01.wav";
  static constexpr const char* kLiftRotor = "mod:Audio/FX/Vehicles/Thwrotor01.wav";
  // Rope winding per second, the tolerance at which it stops, and at which
  // the rope counts as arrived.
  static constexpr float kWindSpeed = 200.0f;
  static constexpr float kWindTolerance = 20.0f;
  static constexpr float kArrivedTolerance = 40.0f;
  // The highest bottom above the floor that still stands on the ground.
  static constexpr float kGroundClearance = 15.0f;
  // The dust emitter's largest jump per step and its look-ahead.
  static constexpr float kDustStep = 75.0f;
  static constexpr float kDustAhead = 500.0f;

  VehicleRoleHeli(EVehicle& owner, int32_t type);
  ~VehicleRoleHeli() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool IsFlying() const override { return true; }
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;
  void OnFollowObjectPath() override;
  virtual const char* GetEmptyStretcherModel() const;
  virtual const char* GetFullStretcherModel() const;

  // The helicopter's bottom is at most 15 above the floor under it.
  bool IsOnGround() const;
  void PlaySound(const BLString& name, bool loop);
  void StartDust();
  void ShowRopeTo(const VisVector_cl& point);
  void RetractRope();
  void RaiseRope();
  void HideRope();
  bool IsRopeAtTarget() const;
  bool HasStretcherPerson() const { return mStretcherPerson > 0; }
  EPerson* GetStretcherPerson() const;
  void SetStretcherPerson(EPerson* person);
  void RebuildStretcher();
  // The first of 0, 45, 90 and 135 degrees at which the helicopter lands at
  // p without a collision; -1 on ground that allows no landing or when all
  // four collide.
  float GetValidLandingAngle(EGenericObject* object, const VisVector_cl& p);
  bool IsValidRopeDropPosition(EGenericObject* object, const VisVector_cl& p);
  // The squad terrain allows the person at p (of the object, or of the route
  // finder there) and a box 45 wider than the person is free at p.
  static bool IsFreeDropPlace(EPerson* person, EGenericObject* object, const VisVector_cl& p);
  // |a - b| in radians folded into 0 .. pi.
  static float AngleDifference(float a, float b);

  // The steps of the update, also for the derived helicopter.
  void UpdateWobble();
  void UpdateDustTarget();
  void MoveDust();
  void FollowDust();
  void UpdateRotorSound();
  void UpdateRope();
  void TurnStretcher();
  // Winds the rope toward its target by 200 per second when its end lies
  // more than 20 off.
  void WindRope();
  bool SoundPlaying() const;
  // The rope's upper end where the helicopter stands now.
  virtual VisVector_cl RopeTop() const;
  const RopeStrip& GetRopeStrip() const { return mRope; }
  VisBaseEntity_cl* GetStretcherEntity() const { return mStretcher; }

  // ---- the state, in the order of the fields
  int32_t mSoundHandle = 0;
  int32_t mStretcherPerson = -1;
  ParticleEffect* mDust = nullptr;  // owned
  float mWobblePitch = 0.0f;
  float mWobblePitchStep = 0.07f;
  float mWobbleRoll = 0.0f;
  float mWobbleRollStep = 0.1f;
  VisVector_cl mDustPosition;
  VisVector_cl mDustTarget;
  float mRopeLength = 0.0f;
  VisVector_cl mRopeTop;
  VisVector_cl mRopeEnd;
  VisVector_cl mRopeNormal;
  VisVector_cl mCameraOffset;
  bool mRopeShown = false;
  VisVector_cl mRopeTarget;
  BLString mSoundName;
  bool mSoundAttached = false;

 protected:
  // The stretcher entity of the model under the container entity, hidden.
  void CreateStretcher(const char* model);
  void RemoveStretcher();
  void ShowStretcher(bool shown);
  bool ReadHeliBlock(Archive& archive);
  int WriteHeliNet(MemoryArchive* stream, int mode);
  bool ReadHeliNet(MemoryArchive* stream);

  VisBaseEntity_cl* mStretcher = nullptr;  // engine entity, owned
  RopeStrip mRope;
};
