#pragma once
// EActionRepair: an engineer with the tool case repairs a damaged vehicle:
// he puts his tool bag down beside himself, works while the vehicle's
// energy rises and takes the bag up again.
// States: 0 the start (the vehicle taken from the player), 1 the bag goes
// down, 2, 3 working until the energy is above its maximum, 4 the bag comes
// up, 5 the last animation.
#include "actions/eaction.h"

class EVehicle;
class Object;

class EActionRepair : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRepair";
  static constexpr float kReach = 100.0f;
  static constexpr const char16_t* kBagPrototype = u"mod:Prototypes/Objects/Equipment/thwbag.z4p";

  ~EActionRepair() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  // Aborted or not: the vehicle back to the player, the engineer's case
  // back to him. The bag stays until the action is deleted.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The bag beside the engineer (out of the scene's lists); none when its
  // prototype cannot be loaded.
  void PlaceBag();
  void RemoveBag();
  Object* GetBag() const { return mBag; }

  int32_t mState = 0;
  int32_t mOwnerId = -1;
  int32_t mTargetId = -1;
  int32_t mSoundHandle = 0;

 private:
  EVehicle* Vehicle() const;

  Object* mBag = nullptr;  // owned
};
