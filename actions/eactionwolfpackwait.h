#pragma once
// EActionWolfpackWait: a wolf walks into a gathering area and waits there
// until the pack is complete; then it sets off along its own path.
#include "actions/eaction.h"

class EActionWolfpackWait : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionWolfpackWait";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EActor* area, int packSize);
  int Update() override;
  // Parameters 0 and 1: the area's id, the pack size.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mAreaId = -1;
  int32_t mPackSize = 0;
  bool mDone = false;
  bool mFirstStep = true;
};
