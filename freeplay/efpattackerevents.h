#pragma once
// The attackers of the second catalogue: a saboteur who puts the squad's
// vehicles out of action, and a sniper who shoots from a designated place.
// Each hands its run to an observer, which reports it once the attack shows.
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

// The two classes by name; null for another.
EFPEvent* CreateAttackerEvent(const char16_t* className);
// The empty observer of kind 22 or 24 for the save-game loader; null for another kind.
EFPObserver* CreateAttackerObserver(int kind);
