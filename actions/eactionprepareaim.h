#pragma once
// EActionPrepareAim: the sharpshooter kneels and follows the point under its
// player's cursor until the action is replaced or cleared. Moving, entering
// cars and houses are disabled meanwhile.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionPrepareAim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPrepareAim";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Persons only.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Enables the disabled commands again.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The point the owner's player aims at; false for none.
  bool GetAimPoint(VisVector_cl& point) const;
  // Turns the owner towards a point at least 50 units away in the ground
  // plane; the turn is taken back when the owner finds no free place.
  void TurnToPoint(const VisVector_cl& point);

  int32_t mState = 0;
};
