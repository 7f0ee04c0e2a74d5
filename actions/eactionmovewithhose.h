#pragma once
// EActionMoveWithHose: a firefighter who drags a laid hose walks back round
// the hose's bends before he walks to the point. Done in its first step: the
// walks are the path searches it queues behind itself.
#include "actions/eaction.h"

class EActionFindPath;

class EActionMoveWithHose : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMoveWithHose";
  // The path search's init flags: a leg along the hose, the final leg.
  static constexpr int kAlongHose = 1;
  static constexpr int kFinalLeg = 2;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  // Owner; 0 to 2 the point.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // A path search on the object, through the standard push.
  static EActionFindPath* PushFindPath(EGenericObject* object, int mode, const VisVector_cl& point, int flags);

  VisVector_cl mTarget{0.0f, 0.0f, 0.0f};
};
