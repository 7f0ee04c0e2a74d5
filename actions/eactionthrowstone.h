#pragma once
// EActionThrowStone: a demonstrator throws a stone at a point; the stone
// lies for its life and is then removed. States: 0 first animation, 1
// second animation, 2 release, 3 the end of the throw's animation.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionThrowStone : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionThrowStone";
  static constexpr const char16_t* kPrototype = u"mod:Prototypes/Objects/Equipment/demonstr_brick01.z4p";
  static constexpr float kLengthCap = 700.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z, float lifeDuration);
  int Update() override;
  // Parameters 0 to 4: the target point, the stone's id and the address of
  // the contact-report flag.
  void GetInfo(ActionCallback* callback) override;
  // The block: the base part, the point, the state, the life, the stone's id
  // and the contact switch. A block of the earlier layout (the point and the
  // life) starts the throw again; a throw loaded after its release keeps its
  // stone and throws no other.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  float mLifeDuration = 0.0f;
  VisVector_cl mTargetPoint{0.0f, 0.0f, 0.0f};
  int32_t mStoneId = -1;
  int8_t mReportContact = 0;
  // Set by a load after the release: the next step looks the stone up.
  bool mFindStone = false;
};
