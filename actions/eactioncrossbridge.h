#pragma once
// EActionCrossBridge: the drive over an installed bridge from the bank the
// owner stands on to the target point of the other bank.
#include "actions/eaction.h"
#include "actions/movestep.h"

class EBridgeInstallPoint;

class EActionCrossBridge : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCrossBridge";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without a bridge install point.
  bool Init(EGenericObject* owner, EBridgeInstallPoint* bridge);
  int Update() override;
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mBridgeId = -1;
  EBridgeInstallPoint* mBridge = nullptr;  // the scene's; unset after a read
  MoveRoute mRoute;
};
