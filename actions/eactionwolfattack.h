#pragma once
// EActionWolfAttack: a wolf (or a rabid dog) bites a person every five
// seconds, holding it down between the bites, until the person is injured
// or gets away (a gap above 100, or a place the animal cannot enter).
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionWolfAttack : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionWolfAttack";
  static constexpr float kEscape = 100.0f;
  static constexpr float kBiteInterval = 5.0f;
  // The share of the maximum health a bite takes: a wolf's, a dog's.
  static constexpr float kWolfBite = 0.25f;
  static constexpr float kDogBite = 0.0625f;
  static constexpr float kLeap = 100.0f;

  EActionWolfAttack();
  ~EActionWolfAttack() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Both persons; a dog bites less.
  bool Init(EGenericObject* owner, EGenericObject* target, int dog);
  int Update() override;
  // Both take their idle animations again; a held squad member is
  // commandable again.
  void End(bool aborted) override;
  // Parameters 0 to 2: the target id, the timer, whether the target is a
  // squad member.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mTimer = 0.0f;
  bool mHolding = false;
  bool mReleased = false;
  ActionParticleEffect mBite;
  bool mDog = false;
  bool mFirstBite = true;
};
