#pragma once
// EActionTreatPerson: a doctor or a stretcher team treats a patient. The
// doctor puts his case down, kneels and treats an injured person (and, with
// the heal-next flag, goes on to the next one), revives a comatose one with
// the defibrillator (giving up a dead one after 20 s) or restores a squad
// member's health; the stretcher team keeps a patient stable and calls for
// a doctor when its life falls to half. The patient counts as being healed
// while the action lives.
#include "actions/eaction.h"

class EPerson;

class EActionTreatPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTreatPerson";
  static constexpr const char* kCasePrototype = "mod:Prototypes/Objects/Equipment/kvcase.z4p";
  static constexpr float kReach = 50.0f;
  static constexpr float kReanimateTime = 20.0f;
  static constexpr float kReanimateGain = 3.0f;
  static constexpr int32_t kMaxState = 14;
  // Streams before 276 are the earlier game's: its block has no reanimation time before 258 and
  // no flags before 264. From 276 to the care block's version the block was the patient and the
  // two flags alone.
  static constexpr int kEarlierGameVersion = 276;
  static constexpr int kReanimateTimeVersion = 258;
  static constexpr int kTreatFlagsVersion = 264;

  ~EActionTreatPerson() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without patient or for an owner that is no person.
  bool Init(EGenericObject* owner, EGenericObject* patient, bool justStabilize, bool healNext);
  int Update() override;
  // Clears the patient's flags and the medic's target; the doctor takes his
  // case back (the case on the ground goes) and stands up.
  void End(bool aborted) override;
  // Owner; 0 the patient, 1 the state.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mState = 0;
  int32_t mCaseId = -1;
  float mReanimateTimeLeft = kReanimateTime;
  bool mJustStabilize = false;
  bool mHealNext = false;

 private:
  int UpdateDoctor(EPerson& doctor, EPerson* patient);
  int UpdateParamedics(EPerson& team, EPerson* patient);
  int DoctorTreats(EPerson& doctor, EPerson& patient);
  int DoctorStarts(EPerson& doctor, EPerson& patient);
  void PlaceCase(EPerson& doctor);
  void RemoveCase();
  void SetCaseAnimation(const char* name);
  void ShowDefibrillator(EPerson& doctor, bool show);
  // Out of reach: farther than 50, hidden or carried.
  bool OutOfReach(EPerson& patient) const;
};
