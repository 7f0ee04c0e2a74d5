#pragma once
// EActionHalt: the owner stops the traffic or the people in front of it:
// every step each vehicle or person within the radius ahead receives the
// police block's energy. It runs until the list is replaced or cleared.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

// What a halt stops, as the scripts see it.
enum HaltType : int32_t { HALT_PERSONS = 0, HALT_VEHICLES = 1, HALT_BOTH = 2 };

class EActionHalt : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionHalt";
  static constexpr float kFrontAngle = 100.0f;
  static constexpr float kOncomingAngle = 120.0f;
  static constexpr float kBlockEnergy = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float radius, int type);
  int Update() override;
  // Aborted, a person owner puts the sign away and takes its idle animation.
  void End(bool aborted) override;
  // Parameter 0: the radius.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The owner faces along the path nearest to where it stood at Init.
  void FaceNearestPath();

  float mRadius = 0.0f;
  VisVector_cl mPosition{0.0f, 0.0f, 0.0f};
  bool mAnimate = false;
  int32_t mHaltType = HALT_BOTH;

 private:
  // False when the mission refuses the stop (the step's walk ends).
  bool MissionAllows(EGenericObject* halted) const;
  bool HaltsVehicle(EGenericObject* vehicle, const VisVector_cl& forward) const;
};
