#pragma once
// EActionJump: a person jumps along a curve from where it stands to a target
// point, 875 units per second along the straight line; into water it splashes
// and, unable to dive, starts drowning.
#include <cstdint>

#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EPerson;

class EActionJump : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionJump";
  // Units per second along the straight line to the target.
  static constexpr float kSpeed = 875.0f;
  // A jump of less ground distance lands on the target at once.
  static constexpr float kMinGroundDistance = 1.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without an owner and for an owner that is not a person.
  bool Init(EGenericObject* owner, float x, float y, float z, bool useFreePosition);
  int Update() override;
  // Lowers the jump and protection counts this jump raised and did not
  // lower (an exit into water, an abort).
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The height of the jump's curve at the share f done, for the start and
  // target heights: the Bezier curve through (0, 1), (200 / D, 100 / drop + 1)
  // and (1, 0) scaled by the drop, written so that no drop divides.
  static float CurveHeight(float f, float startZ, float targetZ);

  int32_t mPhase = 0;
  VisVector_cl mStartPosition{0.0f, 0.0f, 0.0f};
  VisVector_cl mTargetPosition{0.0f, 0.0f, 0.0f};
  int32_t mSavedPlacement = 0;
  bool mUseFreePosition = false;
  // The landing lowered the counts (not saved: a saved jump in flight has
  // them raised).
  bool mCountsLowered = false;

 private:
  void LowerCounts(EPerson* person);
  void PlaceFree(EPerson* person);
};
