#pragma once
// EActionCool: water kept on a coolable object so that it does not catch
// fire, by a firefighter's extinguisher or hose or by a water cannon; it runs
// until the object is no longer coolable or out of reach.
#include <cstdint>

#include "actions/eaction.h"

class EVehicle;
class EPerson;

class EActionCool : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCool";
  // The reaches of the extinguisher and the hose.
  static constexpr float kExtinguisherReach = 300.0f;
  static constexpr float kHoseReach = 750.0f;

  ~EActionCool() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Refused for a target without OF_COOLABLE.
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // The person's jet and extinguisher effect stop.
  void End(bool aborted) override;
  // Owner; 0 the target's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  bool mPrepared = false;
  // Kept for the block; no step sets it.
  int32_t mFireId = -1;
  int32_t mSound = 0;

 private:
  // CoolByCannon's answer while the cannon turns to the target.
  static constexpr int kNotAimed = -1;
  int CoolByCannon(EVehicle& vehicle, EGenericObject& target);
  int CoolByPerson(EPerson& person, EGenericObject& target);
};
