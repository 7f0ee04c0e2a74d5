#pragma once
// EActionScout: a scout sits down, sets up its laptop and either opens the
// view into an open house (kept open while the action stays at the head) or
// runs the area scan effect and then packs up.
#include <cstdint>

#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EOpenHouse;
class EPerson;

class EActionScout : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionScout";
  static constexpr const char* kEffectName = "minescan";
  static constexpr const char16_t* kLaptopPrototype = u"mod:Prototypes/Objects/Equipment/scoutlaptop01.z4p";
  // The house id of an area scan.
  static constexpr int32_t kAreaScan = -2;
  // The farthest the scout may be from the house it scouts.
  static constexpr float kMaxHouseDistance = 750.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // The area scan's binding: persons only; the scan effect is made stopped.
  bool SetOwner(EGenericObject* owner) override;
  // Scouting a house: false without a house and for an owner that is not a
  // person.
  bool Init(EGenericObject* owner, EOpenHouse* house);
  int Update() override;
  // The house view released, the laptop object removed and given back as
  // equipment, and the scout stands up when it sat.
  void End(bool aborted) override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  ParticleEffect* GetEffect() const { return mEffect.Get(); }

  int32_t mHouseId = -1;
  int32_t mPhase = 0;
  int32_t mLaptopId = -1;
  float mElapsed = 0.0f;
  int32_t mSoundHandle = 0;

 private:
  void PlaceLaptop(EPerson* scout);
  void RemoveLaptop();

  ActionParticleEffect mEffect;
};
