#pragma once
// EActionPickpocketing: a person sneaks up to a victim, robs it, turns
// gangster and flees along the nearest path of a name prefix; the victim
// protests and cries out. It may not be displaced while it runs.
#include "actions/eaction.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EActionPickpocketing : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPickpocketing";
  static constexpr float kDirectDistance = 200.0f;
  static constexpr float kRobDistance = 80.0f;
  static constexpr float kRunSpeed = 4.0f;
  // The victim protests this long.
  static constexpr float kProtest = 20.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Owner and victim are persons.
  bool Init(EGenericObject* owner, EGenericObject* victim, const char* pathPrefix, bool arm);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  int32_t mTargetId = -1;
  VisVector_cl mStartPoint{0.0f, 0.0f, 0.0f};
  BLWString mPathPrefix;
  bool mArm = false;
};
