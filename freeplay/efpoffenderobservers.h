#pragma once
// The observers that follow one offender each: the amok runner, the
// murderer, the rowdy, the arsonist and the rabid dog. They give him his next
// step, report the event when the crime shows and let it fail when he gets
// away at the end of his path.
#include "freeplay/efpobserver.h"

class EPerson;

// The end test most offender observers share: done when finished or the
// offender is no longer free (and, with busy, when he has nothing left to do).
class EFPOffenderObserver : public EFPObserver {
 public:
  EFPOffenderObserver(int kind, int observedId) : EFPObserver(kind, observedId) {}
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }

 protected:
  EPerson* GetOffender() const;
  int CommonEndTest(bool busy) const;
  bool mFinished = false;
};

class EFPObserverRunningAmok : public EFPOffenderObserver {
 public:
  explicit EFPObserverRunningAmok(int personId = -1) : EFPOffenderObserver(OBSERVER_RUNNING_AMOK, personId) {}
  int Update() override { return CommonEndTest(true); }
  int OnPathFinished(EPath* path, EGenericObject* object) override;
};

class EFPObserverMurderer : public EFPOffenderObserver {
 public:
  explicit EFPObserverMurderer(int personId = -1) : EFPOffenderObserver(OBSERVER_MURDERER, personId) {}
  int Update() override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnAbortAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
};

class EFPObserverRowdy : public EFPOffenderObserver {
 public:
  static constexpr int kRetrySteps = 20;

  explicit EFPObserverRowdy(int personId = -1) : EFPOffenderObserver(OBSERVER_ROWDY, personId) {}
  int Update() override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsNextVictimWanted() const { return mNextVictim; }
  bool IsReportPending() const { return mReportPending; }
  int GetRetryCountdown() const { return mRetry; }

 private:
  bool mNextVictim = false;
  bool mReportPending = true;
  int32_t mRetry = 0;
};

class EFPObserverArsonist : public EFPOffenderObserver {
 public:
  explicit EFPObserverArsonist(int personId = -1) : EFPOffenderObserver(OBSERVER_ARSONIST, personId) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  int GetCurrentFire() const { return mFire; }
  float GetArsonTimer() const { return mTimer; }
  bool IsReportPending() const { return mReportPending; }

 private:
  int32_t mFire = 0;
  float mTimer = 1.0f;
  bool mReportPending = true;
};

class EFPObserverRabidDog : public EFPOffenderObserver {
 public:
  static constexpr int kRetrySteps = 20;
  static constexpr float kRemovalSeconds = 60.0f;

  explicit EFPObserverRabidDog(int dogId = -1);
  int Update() override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnAbortAction(const char* action, const MissionActionInfo& info) override;
  bool OnHit(EGenericObject* shooter, EGenericObject* hit, const VisVector_cl* position) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsAttacking() const { return mAttacking; }
  bool IsNextVictimWanted() const { return mNextVictim; }
  bool IsReportPending() const { return mReportPending; }

 private:
  bool mNextVictim = false;
  float mRemovalTimer = 0.0f;
  int32_t mRetry = 0;
  bool mReportPending = true;
  bool mAttacking = false;
};

// The empty observer of one of these kinds for the save-game loader; null for another kind.
EFPObserver* CreateOffenderObserver(int kind);
