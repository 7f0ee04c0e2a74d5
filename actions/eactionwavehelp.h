#pragma once
// EActionWaveHelp: a person waves for help for some seconds.
#include "actions/eaction.h"

class EActionWaveHelp : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionWaveHelp";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float seconds);
  int Update() override;
  // Owner; 0 the time left.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mTimeLeft = 0.0f;
  bool mFirstStep = true;
};
