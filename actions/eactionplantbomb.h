#pragma once
// EActionPlantBomb: a person runs to a hidden bomb, uncovers and arms it,
// turns gangster and flees along the nearest path of a name prefix. It may
// not be displaced while it runs.
#include "actions/eaction.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EActionPlantBomb : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPlantBomb";
  // Within this the person walks straight to the bomb; within the second it
  // arms it.
  static constexpr float kDirectDistance = 200.0f;
  static constexpr float kArmDistance = 80.0f;
  static constexpr float kRunSpeed = 4.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* bomb, const char* pathPrefix, float bombDuration, bool arm,
            int causeId);
  int Update() override;
  // Parameter 0: the bomb's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  int32_t mBombId = -1;
  VisVector_cl mStartPoint{0.0f, 0.0f, 0.0f};
  VisVector_cl mBombPoint{0.0f, 0.0f, 0.0f};
  BLWString mPathPrefix;
  bool mArm = false;
  float mBombDuration = 0.0f;
  int32_t mCauseId = -1;
};
