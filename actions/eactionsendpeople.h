#pragma once
// EActionSendPeople: a unit waves the civilians in front of it within a
// radius away to a target position and leaves a flag there for 5 s.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionSendPeople : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionSendPeople";
  static constexpr const char16_t* kFlag = u"mod:Prototypes/Objects/Equipment/starterflag.z4p";
  // Persons at a wider angle from the unit's facing than this stand in front.
  static constexpr float kFrontAngle = 100.0f;
  static constexpr float kFlagTime = 5.0f;
  static constexpr float kWaveTime = 2.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Persons only.
  bool Init(EGenericObject* owner, float radius, const VisVector_cl& position);
  int Update() override;
  // The owner takes its idle animation again.
  void End(bool aborted) override;
  // Parameter 0: the radius.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mPosition{0.0f, 0.0f, 0.0f};
  float mRadius = 0.0f;
  float mElapsed = 0.0f;
};
