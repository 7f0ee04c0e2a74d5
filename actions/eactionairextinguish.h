#pragma once
// EActionAirExtinguish: the firefighting plane drops its water at a point. In one step every
// vehicle within 1000 of the point takes 50 damage, every person there is hurt by 50 and every
// fire object there loses 1000 energy.
#include <cstdint>

#include "actions/eaction.h"

class EActionAirExtinguish : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionAirExtinguish";
  static constexpr float kRadius = 1000.0f;
  static constexpr float kDamage = 50.0f;
  static constexpr float kFireEnergy = -1000.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or for a point that is not finite.
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  EActionInfo GetPlanInfo() const override;
  // The drop point in the words 0 to 2.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTarget{0.0f, 0.0f, 0.0f};
  int32_t mReserved = 0;  // kept in the save block
};
