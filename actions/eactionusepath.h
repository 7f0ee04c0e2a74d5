#pragma once
// EActionUsePath: hands its owner an object path (by id, direction, speed)
// or takes the owner's path away, and ends in its first step.
#include <cstdint>

#include "actions/eaction.h"

class EPath;

class EActionUsePath : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUsePath";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // The path (none: the owner's path is taken away); false for a speed that
  // is not finite.
  bool Init(EGenericObject* owner, EPath* path, bool forward, float speed, bool forceRouter = false);
  // By the path's name; a name no path has ends without effect, no name
  // takes the path away.
  bool InitWithName(EGenericObject* owner, const char* name, float speed, bool forward);
  int Update() override;
  // Parameters 0: the path id; 1: forward; 2: clear.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPathId = -1;
  bool mForward = true;
  float mSpeed = 5.0f;
  bool mClear = true;
  bool mForceRouter = false;
};
