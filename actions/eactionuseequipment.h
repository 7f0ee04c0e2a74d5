#pragma once
// EActionUseEquipment: a person works with the equipment it carries on a
// target or at a position: the shears free a person trapped in a wreck, the
// chainsaw and the axe fell trees (the axe also breaks doors), the road block
// is set up across the nearest road, the jump pad is laid before a house, the
// hose is coupled to a hydrant or a connector or uncoupled; the extinguisher
// and the flash grenade only wait out the time.
#include <cstdint>

#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EOpenHouse;
class EPerson;

class EActionUseEquipment : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUseEquipment";
  static constexpr const char* kAxeSplinters = "axsplints01";
  static constexpr const char* kSawSplinters = "sawssplints01";
  static constexpr const char16_t* kShearsSound = u"mod:Audio/FX/equipment/Shears01.wav";
  static constexpr const char16_t* kSawStart = u"mod:Audio/FX/equipment/chainsaw01.wav";
  static constexpr const char16_t* kSawLoop = u"mod:Audio/FX/equipment/chainsaw02.wav";
  static constexpr const char16_t* kAxeSound = u"mod:Audio/FX/equipment/axe01.wav";
  static constexpr const char16_t* kRoadblock = u"mod:Prototypes/Objects/Equipment/roadblock02.z4p";
  static constexpr const char16_t* kRollout = u"mod:Prototypes/Objects/Equipment/roadblock.z4p";
  static constexpr const char16_t* kJumppadTest = u"mod:Prototypes/Objects/Equipment/jumppad02.z4p";
  static constexpr const char16_t* kJumppad = u"mod:Prototypes/Objects/Equipment/jumppad01.z4p";
  // The reach of the tools.
  static constexpr float kToolReach = 100.0f;

  ~EActionUseEquipment() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target, int param, float seconds);
  bool Init(EGenericObject* owner, const VisVector_cl& position, float seconds);
  int Update() override;
  // Owner; 0 the target, 1 the parameter, 2 the equipment, 3 the freed person.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  EGenericObject* GetRoadblock() const;
  EGenericObject* GetRollout() const;
  ParticleEffect* GetAxeSplinters() const { return mAxeSplinters.Get(); }
  ParticleEffect* GetSawSplinters() const { return mSawSplinters.Get(); }

  float mDuration = 0.0f;
  float mElapsed = 0.0f;
  bool mFirstStep = true;
  bool mAxeHitNext = true;
  int32_t mTargetId = -1;
  int32_t mParam = 0;
  int32_t mSoundHandle = 0;
  int32_t mEnclosedPersonId = 0;
  int32_t mEquipment = 0;
  // The road block's objects while it is set up, by id.
  int32_t mRolloutId = -1;
  int32_t mRoadblockId = -1;
  int32_t mRoadblockState = 0;
  VisVector_cl mPosition;
  bool mHasPosition = false;

 private:
  bool Bind(EGenericObject* owner, float seconds);
  int FirstStep(EPerson* person, EGenericObject* target);
  int FirstAxe(EPerson* person, EGenericObject& target);
  int Finish(EPerson* person, EGenericObject* target);
  void Swing(EPerson* person, EGenericObject& target);
  // The shortest vector from the owner to the target's shapes.
  VisVector_cl ReachTo(EGenericObject& target) const;
  bool JumppadFits(EOpenHouse& house);
  void LayJumppad(EPerson* person, EGenericObject* target);
  void StartRoadblock();
  int StepRoadblock(EPerson* person);
  bool RoadblockSpotFree(EGenericObject& roadblock) const;
  int CoupleHose(EPerson* person);
  void FreeEnclosedPerson(EGenericObject& vehicle);
  void PushFall(EGenericObject& target);
  void Statistic(int statistic) const;
  void StopSound();
  void RemoveRoadblockObjects();

  ActionParticleEffect mAxeSplinters;
  ActionParticleEffect mSawSplinters;
};
