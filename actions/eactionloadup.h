#pragma once
// EActionLoadUp: a tow truck lifts an object onto itself (door open 2 s,
// the object taken up, door closed 2 s); a boat or wheel-loader transporter
// takes its vehicle aboard through its role's transfer. A wheel loader given
// its transporter as target loads itself onto it.
#include "actions/eaction.h"

class EVehicle;

class EActionLoadUp : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLoadUp";
  // The farthest gap a tow truck lifts from.
  static constexpr float kReach = 250.0f;
  static constexpr float kDoorTime = 2.0f;

  EActionLoadUp() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False unless the owner carries nothing yet.
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Frees the object the target's release name names, cancels a running
  // transfer and, aborted, closes the door at once.
  void End(bool aborted) override;
  // The owner and parameter 0: the target id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The model file with its four-character extension replaced by "2".
  static BLWString LoadedModelName(const BLWString& model);

  int32_t mTargetId = 0;
  int32_t mState = 0;
  float mElapsed = 0.0f;
  bool mUploadStarted = false;

 private:
  int UpdateTransporter(EVehicle* transporter, EGenericObject* load);
};
