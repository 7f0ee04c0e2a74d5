#pragma once
// VehicleRoleDLK: the turntable ladder (type 6). Seven part objects made from
// the prototype's children (turntable, four telescopic segments, the rescue
// basket and its cannon) hang off the vehicle as a kinematic chain driven by
// three motion values: elevation, turn and extension. The ladder actions
// step them; the controller places the chain every step (and every frame
// from the engine entity), carries the person in the basket, aims the basket
// cannon's jet and may pick burning targets by itself. The chain is in
// vehicleroledlk_chain.cpp.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EActor;
class EGenericObject;
class EPerson;
class EWaterJet;
class Object;
class PrototypeChild;

class VehicleRoleDLK : public VehicleRole {
 public:
  static constexpr int32_t kType = 6;
  // The parts, in the order of their children's names.
  enum Part { kBasket = 0, kSegment1, kSegment2, kSegment3, kSegment4, kTurntable, kCannon, kPartCount };
  static const char* const kPartNames[kPartCount];
  // The save stream version from which the animation times are always read.
  static constexpr int kAnimationTimeVersion = 278;
  // What the cannon search looks at (objects, houses, vehicles, open houses).
  static constexpr int kTargetMask = 8206;
  static constexpr float kSearchRange = 750.0f;

  VehicleRoleDLK(EVehicle& owner, int32_t type);
  ~VehicleRoleDLK() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  // Until its first step the ladder's parts follow each placing of the
  // vehicle, so that they never stand where they were built.
  void OnOwnerPlaced() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;
  void OnFollowObjectPath() override;

  // ---- the motion steps the ladder actions call
  void Extend(float d);
  float GetMaxExtension() const { return 0.8f * (mLength[0] + mLength[1] + mLength[2]); }
  void Elevate(float degrees);
  void Turn(float degrees);
  void SetInstalled(bool installed) { mInstalled = installed; }
  // The jet tests hits exactly when the ladder stands free (no target object).
  void SetTargetObject(EGenericObject* object);
  // The cannon aim matrix as it stands.
  void SetCannonRotation(const VisMatrix3x3_cl& rotation) { mCannonAim = rotation; }

  // ---- the chain (vehicleroledlk_chain.cpp)
  // The four segments' positions into out; answers the tip segment's.
  VisVector_cl SegmentPositions(const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                VisVector_cl (&out)[4]) const;
  void UpdateLadder();
  void AimCannon(const VisVector_cl& direction);
  void FindCannonTarget();
  // The occupant, the person it leads and the one it carries leave the
  // basket for free places on the ground, injured.
  void PutOccupantDown();

  EGenericObject* GetPart(int part) const { return part >= 0 && part < kPartCount ? mParts[part] : nullptr; }
  EWaterJet* GetWaterJet() const { return mJet; }
  EPerson* GetOccupant() const;
  EActor* GetCannonTarget() const;
  EGenericObject* GetTargetObject() const;
  void SetOccupant(EPerson* person);
  void SetCannonTarget(EActor* target);
  // The segment lengths L1..L4.
  float GetLength(int segment) const { return segment >= 0 && segment < 4 ? mLength[segment] : 0.0f; }

  // ---- the state, in the order of the save block's groups
  VisVector_cl mBasketTipOffset;
  VisVector_cl mBasketOffset;
  VisVector_cl mSegmentOffset[3];  // segments 2, 3 and 4, each from the one before
  VisVector_cl mTurntableOffset;
  VisVector_cl mCannonOffset;
  VisVector_cl mPivotOffset;
  VisMatrix3x3_cl mBasketRotation;
  VisMatrix3x3_cl mElevationMatrix;
  VisMatrix3x3_cl mTurnMatrix;
  VisMatrix3x3_cl mCannonAim;
  float mLength[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float mElevation = 0.0f;
  float mTurn = 0.0f;
  float mExtension = 0.0f;
  bool mInstalled = false;
  bool mRaised = false;
  bool mMoving = false;
  bool mCannonInUse = false;
  VisVector_cl mNozzle;
  bool mAutoTarget = true;
  // By id: the scene may delete them at any time.
  int32_t mTargetObjectId = -1;
  int32_t mCannonTargetId = -1;
  int32_t mOccupantId = -1;

 private:
  void BuildPart(int part, const PrototypeChild& child);
  void ReleaseParts();
  // The child of the part's name in the owner's prototype, or null.
  const PrototypeChild* FindChild(int part) const;
  // The model's extent along x (0 without a model).
  static float ModelLengthX(const EGenericObject* object);
  // The chain from a position and rotation; entity: the frame variant.
  void PlaceChain(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool entity);
  bool ReadBlock(Archive& archive);

  EGenericObject* mParts[kPartCount] = {};  // owned, out of the scene
  EWaterJet* mJet = nullptr;                // owned
  float mCannonLength = 0.0f;               // the cannon model's x extent
  bool mMissingLogged = false;
  bool mPartsPlaced = false;  // the step has placed the chain since the parts were built
};
