#pragma once
// EActionStopPulling: the person lets go of the pulled object and sets it
// down at a free place.
#include "actions/eaction.h"

class EActionStopPulling : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionStopPulling";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Takes the owner's pulled object as the one to let go.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Parameter 0: the object's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  bool mFirstStep = true;
  int32_t mObjectId = -1;
};
