#pragma once
// EActionUsePath: its owner takes an object path (by the path's direction
// flag and speed) at its first step and the action ends.
#include <cstdint>

#include "actions/eaction.h"

class EPath;

class EActionUsePath : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUsePath";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or path, or for a speed that is not finite.
  bool Init(EGenericObject* owner, EPath* path, bool forward, float speed);
  int Update() override;
  // The path by id, the flag and the speed.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPathId = -1;
  bool mForward = true;
  float mSpeed = 0.0f;
};
