#pragma once
// EActionDropWithCrane: the crane truck swings its load to a position,
// lowers it until it is down, lets it go and folds up.
// States: 0 the checks, 1 carrying over the point, 2 lowering, 3 a pause,
// 4 the rope in, 5 the boom parked.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionDropWithCrane : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDropWithCrane";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  // Parameters 0 to 2: the point.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  VisVector_cl mPosition{0.0f, 0.0f, 0.0f};
};
