#pragma once
// EActionHeliFollow: a helicopter follows an object, 1000 units short of it
// and facing it: searched routes while far, direct steps within reach. It
// ends when the object is destroyed or hurt and fails when it is gone,
// hidden or off the map.
#include "actions/eactionflyto.h"

class EActionHeliFollow : public EActionFlyTo {
 public:
  static constexpr const char* kClassName = "EActionHeliFollow";
  // The distance kept from the followed object.
  static constexpr float kHoldDistance = 1000.0f;

  enum FollowState : int32_t {
    FOLLOW_DIRECT = 13,
    FOLLOW_STOP = 14,
  };

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Only vehicles follow.
  virtual bool Init(EGenericObject* owner, EGenericObject* object);
  int Update() override;
  // Parameter 0: the followed object's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mFollowTargetId = -1;

 private:
  void StartFollowSearch(EGenericObject* object);
  void FollowDirect(EGenericObject* object);
};
