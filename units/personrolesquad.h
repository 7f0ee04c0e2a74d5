#pragma once
// PersonRoleSquad: the role of the player's units (firefighters, police,
// paramedics, engineers, divers, rescue dogs): a behaviour number, the rescue
// dog's search state, automatic extinguishing, and the hand equipment that
// actions switch on and off (the water jet's aim, the extinguisher's effect,
// the defibrillator's paddles), with its part of the network record.
#include <memory>

#include "engine/math/vismatrix3x3.h"
#include "units/personroleinfo.h"

class EWaterJet;
class ParticleEffect;
class VisBaseEntity_cl;

// The squad behaviour numbers, as the scripts see them.
enum SquadBehaviour : int32_t {
  BEHAVIOUR_SQUAD_UNKNOWN = 0,
  BEHAVIOUR_SQUAD_FIREFIGHTER = 1,
  BEHAVIOUR_SQUAD_POLICE = 2,
  BEHAVIOUR_SQUAD_RESCUE = 3,
  BEHAVIOUR_SQUAD_THW = 4,
};

class PersonRoleSquad : public PersonRoleInfo {
 public:
  static constexpr int32_t kMaxBehaviour = 4;
  static constexpr const char* kDefibrillatorModel = "mod:/Models/Objects/Equipment/defib.v3o";

  explicit PersonRoleSquad(EPerson* owner);
  // Hides the paddles and drops the jet's aim and the effect.
  ~PersonRoleSquad() override;

  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file, int blockVersion) override;
  bool UpdateReplica() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;
  int GetBehaviour() const override { return mBehaviour; }
  // The rescue dog's search and bark, or a firefighter's own extinguishing;
  // then the hand equipment follows the hands. Always true.
  bool Think() override;
  // Returning fire at a shooter that is no squad member.
  bool OnShotAt(EPerson* shooter) override;
  // The nearest find within the search radius (height counted twice): the
  // dog walks there, digs and barks; 4, or 3 when nothing is found.
  int DogSearch();
  // A leg of its own when nothing is found (or along the direction given).
  void DogWander();
  // The nearest burning object within reach (275 with the extinguisher, 700
  // with a hose) is attacked.
  void AutoExtinguish();

  // The hand-held water jet: made on the first start (the person its
  // owner), re-aimed when the target changes (the launch angle back to 20),
  // deleted by the stop.
  void StartWaterJet(const VisVector_cl& target, int targetId);
  void StopWaterJet();
  bool IsWaterJetOn() const { return mWaterJetOn; }
  EWaterJet* GetWaterJet() const { return mWaterJet.get(); }
  // The jet from the nozzle to its target, the person turned to it; a stream
  // that ends on another object lifts the arc by a degree a step up to 60,
  // and at 60 starts the stream anew.
  void UpdateWaterJet();
  // The "useextinguish" effect at the person's hand.
  void StartExtinguisherEffect();
  void StopExtinguisherEffect();
  bool IsExtinguisherEffectOn() const { return mExtinguisherEffectOn; }
  // The two defibrillator paddles in the person's hands.
  void ShowDefibrillator();
  void HideDefibrillator();
  // Keeps the effect and the paddles at the hands.
  void UpdateExtinguisherEffect();
  void UpdateDefibrillator();

  int32_t mBehaviour = BEHAVIOUR_SQUAD_UNKNOWN;
  int32_t mDogState = 0;
  bool mDogFollowDirection = false;
  int32_t mDogTargetID = -1;
  float mBarkTimer = 0.0f;
  VisMatrix3x3_cl mDogDirection{0, 0, 0, 0, 0, 0, 0, 0, 0};
  int32_t mBarkSound = -1;
  bool mAutoTarget = true;
  bool mWaterJetOn = false;
  std::unique_ptr<EWaterJet> mWaterJet;
  VisVector_cl mWaterJetTarget{0.0f, 0.0f, 0.0f};
  int32_t mWaterJetTargetID = -1;
  ParticleEffect* mExtinguisherEffect = nullptr;  // owned through the particle manager
  bool mExtinguisherEffectOn = false;
  float mWaterJetAngle = 20.0f;
  bool mDefibrillatorShown = false;
  VisBaseEntity_cl* mDefibrillatorRight = nullptr;
  VisBaseEntity_cl* mDefibrillatorLeft = nullptr;
  int32_t mDefibrillatorSound = 0;
  float mDogSearchRadius = 1000.0f;

 protected:
  bool WriteOwnState(Archive& archive) override;
  bool ReadOwnState(Archive& archive) override;

 private:
  // The source point of the hand equipment: the nozzle of the carried model,
  // else the right hand.
  VisVector_cl HandSource() const;
  // The jet's active flag written without switching it (no new stream).
  void SetWaterJetActiveFlag(bool active);
  void ThinkDog();
  // An injured person not yet found and within reach of a dog, or a vehicle
  // that holds a trapped person.
  bool IsDogFind(const EActor* actor) const;
};
