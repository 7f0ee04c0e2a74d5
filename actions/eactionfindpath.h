#pragma once
// EActionFindPath: the drive to a point or an object along the route the
// route finder answers; the route is the straight line to the target here.
#include "actions/eaction.h"
#include "actions/movestep.h"

class EActionFindPath : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFindPath";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z, int flags);
  // Arrived within the distance of the point.
  bool Init(EGenericObject* owner, float x, float y, float z, float distance);
  // To the object's target point of the kind.
  bool Init(EGenericObject* owner, EGenericObject* target, int kind, int extra, int retries, float range);
  // Along a prepared route, its points in order.
  bool Init(EGenericObject* owner, const std::vector<VisVector_cl>& route);
  int Update() override;
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The share of the route driven, 0 to 1.
  float GetProgress() const;

  MoveRoute mRoute;
  int32_t mFlags = 0;
  int32_t mTargetId = -1;
  int32_t mTargetKind = 0;
  int32_t mExtra = 0;
};
