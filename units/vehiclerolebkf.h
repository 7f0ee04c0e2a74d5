#pragma once
// VehicleRoleBKF: the crane truck (type 1). Six part objects made from the
// prototype's children (the main boom, three telescopic sections, the
// turntable and the hook) hang off the vehicle as a chain driven by four
// joints: turntable heading, boom pitch, extension and hook rope. Each step
// operation moves one joint by a bounded amount and answers whether its goal
// is reached; the crane actions repeat them once a step. The controller
// places the chain and the load every step, draws the two rope strands and
// runs the motor sound. The load handling is in vehiclerolebkf_load.cpp, the
// reach tests in vehiclerolebkf_reach.cpp.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/cranepose.h"
#include "units/vehiclerole.h"
#include "world/quaternion.h"

class EGenericObject;
class PrototypeChild;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class VehicleRoleBKF : public VehicleRole {
 public:
  static constexpr int32_t kType = 1;
  // The parts, in the order of their children's names.
  enum Part { kArm = 0, kArm2, kArm3, kArm4, kBase, kHook, kPartCount };
  static const char* const kPartNames[kPartCount];
  static constexpr float kMinPitch = -60.0f;
  static constexpr float kMinRope = -2000.0f;
  static constexpr const char* kMotorSound = "mod:Audio/FX/Vehicles/Basket01.wav";
  static constexpr const char* kDropSound = "mod:Audio/FX/Vehicles/Dropdown01.wav";

  VehicleRoleBKF(EVehicle& owner, int32_t type);
  ~VehicleRoleBKF() override;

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
  void OnFollowObjectPath() override;

  // ---- joint steps
  void ChangeYaw(float delta);
  bool TurnTowards(const VisVector_cl& point);
  void ChangePitch(float delta);
  // Below 0 for points above the turntable.
  float GetElevationTo(const VisVector_cl& point) const;
  bool PitchTowards(const VisVector_cl& point);
  void ChangeExtension(float delta);
  bool ExtendTowards(const VisVector_cl& point);
  bool LowerHookTo(float z);
  bool PrepareStow();
  bool Stow();

  // ---- the chain
  void ComputePose(CranePose& pose) const;
  void PlaceParts();
  void UpdateRopeStrand(int index, const VisVector_cl& top);
  float GetMaxExtension() const { return 0.7f * mLength[1] + 0.9f * (mLength[2] + mLength[3]); }
  float GetMaxReach() const { return mLength[0] + GetMaxExtension(); }
  float GetMinReach() const;

  // ---- loads (vehiclerolebkf_load.cpp)
  EGenericObject* GetCarriedObject() const;
  void SetCarriedObject(EGenericObject* object);
  void UpdateLoad();
  bool AimAt(EGenericObject* object, bool inWater);
  void GetHookTarget(int kind, EGenericObject* object, VisVector_cl& out) const;
  bool LiftLoad(float height);
  bool CarryTowards(VisVector_cl& point);
  bool LowerLoad();
  bool TestLoadContact(const VisVector_cl& position);
  static float GetHighestFloorAround(float radius, const VisVector_cl& point);
  float GetGroundUnder(float radius, const VisVector_cl& point) const;
  static float GetLowestShapeBottom(EGenericObject* object);

  // ---- reach (vehiclerolebkf_reach.cpp)
  bool IsReachable(const VisVector_cl& vehiclePosition, const VisVector_cl& point) const;
  bool CanTake(const VisVector_cl& vehiclePosition, EGenericObject* object) const;
  bool CanDropAt(const VisVector_cl& point);
  bool FindReachablePosition(VisVector_cl& start, EGenericObject* object);
  bool IsReady() const;
  // Forgets the last search (the memo of every crane).
  static void ForgetReachMemo();
  // The searches run so far (for tests of the memo).
  static int ReachSearchCount();

  EGenericObject* GetPart(int part) const { return part >= 0 && part < kPartCount ? mParts[part] : nullptr; }
  // Lengths of arm, arm2, arm3, arm4 and hook.
  float GetLength(int index) const { return index >= 0 && index < 5 ? mLength[index] : 0.0f; }
  VisMeshBufferObject_cl* GetStrandObject(int index) const {
    return index >= 0 && index < 2 ? mStrandObject[index] : nullptr;
  }
  VisMeshBuffer_cl* GetStrandBuffer(int index) const { return index >= 0 && index < 2 ? mStrand[index] : nullptr; }

  // ---- the state
  VisVector_cl mRest[kPartCount];
  VisMatrix3x3_cl mRotation[kPartCount];
  float mLength[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  VisVector_cl mPivotOffset;
  VisVector_cl mSectionOffset[3];  // arm2, arm3, arm4 from the arm
  VisVector_cl mHookOffset;        // the hook from arm2
  float mRope = 0.0f;
  float mPitch = 0.0f;
  float mExtension = 0.0f;
  float mYaw = 0.0f;
  bool mSupportsOut = false;
  int32_t mCarriedId = -1;
  bool mLoadRigid = false;
  int32_t mLoadPlacement = 0;
  bool mBusy = false;
  int32_t mMotorSound = 0;
  VisMatrix3x3_cl mLoadRotation;
  VisVector_cl mLoadOffset;
  bool mAborted = false;
  bool mLongTurnStarted = false;
  Quaternion mLongTarget;
  Quaternion mLongStart;
  float mTurnWeight = 0.0f;

 private:
  // The pose from a vehicle position and rotation.
  void ComputePoseFrom(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, CranePose& pose) const;
  // The parts and strands set to the pose.
  void ApplyPose(const CranePose& pose, const VisMatrix3x3_cl& rotation);
  void PlaceStrands(const CranePose& pose, const VisMatrix3x3_cl& rotation);
  void ReleaseParts();
  void ReleaseStrands();
  void ResetOffsets();
  void UpdateMotorSound();
  bool ReadBlock(Archive& archive);
  // Placed there, would the load touch nothing but passable ground?
  bool DropPlaceFree(EGenericObject* load, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  // The load's contacts where it hangs next (the carrying step).
  bool WalkCarryContacts(EGenericObject* load, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void KnockLoose(EGenericObject* load, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);

  EGenericObject* mParts[kPartCount] = {};  // owned
  float mStrandBottom = 0.0f;                     // the hook's height for the strands
  VisMeshBuffer_cl* mStrand[2] = {};              // one reference held
  VisMeshBufferObject_cl* mStrandObject[2] = {};  // one reference held
};
