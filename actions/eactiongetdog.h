#pragma once
// EActionGetDog: a dog leader takes the first rescue dog out of a vehicle's
// transports and on the lead: the rear door opens (0.6 s), the dog is put
// at a free place beside the leader, the door closes (0.3 s) and leader and
// vehicle may be commanded again. A vehicle without a dog aborts; without a
// free place the dog stays aboard (logged) and the action ends normally.
#include "actions/eaction.h"

class EVehicle;

class EActionGetDog : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionGetDog";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or vehicle.
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  // Aborted, the leader and the vehicle may be commanded again.
  void End(bool aborted) override;
  // Owner; 0 the vehicle.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = 0;
  float mElapsed = 0.0f;
  int32_t mState = 0;
  bool mFirstStep = true;

 private:
  void TakeDogOut(EVehicle& vehicle);
};
