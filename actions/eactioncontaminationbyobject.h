#pragma once
// EActionContaminationByObject: a plain object becomes a source of
// contamination; riding on a parent object it keeps 50 above it. While the
// source or its parent is carried, its effect is off and nobody is exposed.
// Ends (and the source leaves the world) only when the parent is gone.
#include "actions/eaction.h"

class EActionContaminationByObject : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionContaminationByObject";
  static constexpr float kAbove = 50.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* parent, int kind, float range);
  int Update() override;
  // Parameters 0 to 3: the parent, the kind, the range and the effect switch.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mParentId = -1;
  int32_t mKind = 0;
  float mRange = 0.0f;
  bool mEffectOn = false;
};

// The source's place 50 above the parent; false when the parent moved away
// in the ground plane (the source then follows it there).
void FollowContaminationParent(EGenericObject& source, const EGenericObject& parent);
// The shared info parameters and block of both contamination classes.
void ContaminationInfo(ActionCallback* callback, int32_t parent, int32_t kind, float range, bool effect);
bool WriteContaminationBlock(Archive& archive, int32_t parent, int32_t kind, float range, bool effect);
bool ReadContaminationBlock(Archive& archive, const char* block, int32_t& parent, int32_t& kind, float& range,
                            bool& effect);
