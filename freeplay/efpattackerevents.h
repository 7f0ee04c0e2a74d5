#pragma once
// The attackers and the searched-for: a saboteur who puts the squad's
// vehicles out of action, a sniper who shoots from a designated place, a
// missing person to be found and the homicide a found body may start. Each
// hands its run to an observer.
#include <vector>

#include "freeplay/efpincidentevent.h"
#include "freeplay/efpobserver.h"

class EPerson;

class EFPSaboteur : public EFPIncidentEvent {
 public:
  static constexpr int kDestroyedToFail = 3;

  EFPSaboteur();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  int GetSaboteur() const { return mSaboteur; }
  // The fuse for the draw r in [0, 1): the average times 0.75 to 1.25.
  float FuseTime(float r) const { return mAverageTimeTillExplode * (0.75f + 0.5f * r); }

  float mSaboteurTime = 15.0f;
  float mWaitTime = 20.0f;
  float mAverageTimeTillExplode = 60.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int32_t mSaboteur = -1;
};

class EFPSniper : public EFPIncidentEvent {
 public:
  EFPSniper();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetSniper() const { return mSniper; }
  const std::vector<int>& GetPositions() const { return mPositions; }

  float mActionRange = 30.0f;
  float mShootRange = 35.0f;
  float mCivilsFleeRange = 12.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<int> mPositions;
  int32_t mSniper = -1;
};

// A missing person to be found: made from a hidden template, hurt or dead, and hidden until a
// rescue dog finds him; a dead one classified in time starts the homicide.
class EFPMissingPerson : public EFPIncidentEvent {
 public:
  static constexpr int kDeadInTen = 3;

  EFPMissingPerson();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  BLWString GetSupervisorStartText() override { return mOwnSupervisorStart; }
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetVictim() const { return mVictim; }
  const std::vector<int>& GetTemplates() const { return mTemplates; }

  float mInjureFactor = 0.5f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void EndRun(bool success);
  std::vector<int> mTemplates;
  std::vector<int> mSearchAreas;
  int32_t mVictim = -1;
  BLWString mOwnSupervisorStart;
};

// The murder investigation of a found body: a murderer heads for a "homicide" place and
// recruits accomplices; examining the body exposes them. Never scheduled by itself.
class EFPHomicide : public EFPIncidentEvent {
 public:
  static constexpr uint32_t kMaxAccomplices = 256;

  EFPHomicide();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void SetVictim(int victimId) { mVictim = victimId; }
  int GetVictim() const { return mVictim; }
  int GetMurderer() const { return mMurderer; }
  // The accomplices stand for the run's hurt-by marks: examining the body exposes them.
  void AddAccomplice(int personId);
  const std::vector<int>& GetAccomplices() const { return mAccomplices; }

  float mAttractorRadius = 1000.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<int> mPlaces;
  std::vector<int> mAccomplices;
  int32_t mMurderer = -1;
  int32_t mVictim = -1;
};

// Sends the saboteur from squad vehicle to squad vehicle to put them out of action.
class EFPObserverSaboteur : public EFPObserver {
 public:
  EFPObserverSaboteur();
  EFPObserverSaboteur(int personId, float workTime, float waitTime, float fuseTime);
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  int GetTarget() const { return mTarget; }
  float GetStepTimer() const { return mStepTimer; }
  bool IsReportPending() const { return mReportPending; }

 private:
  void ChooseTarget(EPerson& saboteur);
  void DropTarget(EPerson& saboteur);
  bool mFinished = false;
  float mWorkTime = 15.0f;
  float mWaitTime = 20.0f;
  float mStepTimer = 0.1f;
  int32_t mTarget = -1;
  float mFuseTime = 60.0f;
  bool mReportPending = true;
};

// Reports the sniper and arms him once he becomes a gangster; sets how badly his hits wound.
class EFPObserverSniper : public EFPObserver {
 public:
  EFPObserverSniper();
  EFPObserverSniper(int personId, float actionRange, float shootRange, float civilsFleeRange);
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool OnHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl* position) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;

 private:
  bool mFinished = false;
  float mActionRange = 30.0f;
  float mShootRange = 35.0f;
  float mCivilsFleeRange = 12.0f;
};

// The missing person stays hidden until a rescue dog turns to him.
class EFPObserverMissingPerson : public EFPObserver {
 public:
  explicit EFPObserverMissingPerson(int personId = -1) : EFPObserver(OBSERVER_MISSING_PERSON, personId) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }

 private:
  bool mFinished = false;
};

// Lets the murderer recruit passers-by and exposes them when the victim is examined.
class EFPObserverHomicide : public EFPObserver {
 public:
  EFPObserverHomicide() : EFPObserver(OBSERVER_HOMICIDE, -1) {}
  EFPObserverHomicide(int murdererId, int victimId, float radius)
      : EFPObserver(OBSERVER_HOMICIDE, murdererId), mVictim(victimId), mAttractorRadius(radius) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  // The tag's recruits for a count drawn in 0 .. 3.
  int Recruit(int count);

 private:
  bool mFinished = false;
  int32_t mVictim = -1;
  float mAttractorRadius = 1000.0f;
};

// The four classes by name; null for another.
EFPEvent* CreateAttackerEvent(const char16_t* className);
// The empty observer of kind 22, 24, 25 or 26 for the save-game loader; null for another kind.
EFPObserver* CreateAttackerObserver(int kind);
