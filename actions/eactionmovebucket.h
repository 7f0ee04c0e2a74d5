#pragma once
// EActionMoveBucket: the wheel loader raises or lowers its bucket.
#include <cstdint>

#include "actions/eaction.h"

class EActionMoveBucket : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMoveBucket";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Refused for any owner but a wheel loader, and when the bucket already
  // stands where asked and does not move.
  bool Init(EGenericObject* owner, EGenericObject* target, bool up);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  uint32_t mState = 0;
  float mReserved = 0.0f;
  bool mUp = true;
};
