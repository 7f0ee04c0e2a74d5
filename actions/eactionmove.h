#pragma once
// EActionMove: a straight drive without route search, to a point or along
// the lane of an object path from one of its nodes to its end.
#include "actions/eaction.h"
#include "actions/movestep.h"

class EPath;

class EActionMove : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMove";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z, int flags);
  // Along the lane the owner follows, from the node with the id on.
  bool Init(EGenericObject* owner, EPath* path, int nodeId);
  int Update() override;
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  MoveRoute mRoute;
  int32_t mFlags = 0;
  int32_t mPathId = -1;
};
