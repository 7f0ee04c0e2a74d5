#pragma once
// EActionThrowMolotov: a gangster throws a burning bottle at a point; the
// bottle bursts at its first contact through EActionCheckMolotov. States: 0
// first animation, 1 second animation, 2 release, 3 the end of the throw's
// animation.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionThrowMolotov : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionThrowMolotov";
  static constexpr const char16_t* kPrototype = u"mod:Prototypes/Objects/Equipment/bottle.z4p";
  static constexpr float kLengthCap = 1200.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const VisVector_cl& point, float power, float radius, int causeId);
  // At an object: the point follows it until the bottle leaves the hand.
  bool Init(EGenericObject* owner, EGenericObject* target, float power, float radius, int causeId);
  int Update() override;
  // Parameters 0 to 2: the target point.
  void GetInfo(ActionCallback* callback) override;
  // The block keeps the layout it had before the throw was built: the point,
  // the state (a word that held an object id before), the power, the radius
  // and the cause id, without the base part.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  float mPower = 0.0f;
  float mRadius = 250.0f;
  VisVector_cl mTargetPoint{0.0f, 0.0f, 0.0f};
  int32_t mCauseId = -1;
  // The object aimed at, -1 for a point; not in the block (a loaded throw
  // aims at the point last taken from it).
  int32_t mTargetId = -1;
};
