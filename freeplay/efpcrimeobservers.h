#pragma once
// The observers of the crimes: the pickpocket, the bomber and the bomb he
// plants (defused by 10 seconds of use), the hostage taker, who holds the
// others of his building until a negotiation brings him a getaway car, and
// the bank robber, who holds the bank for a while and then flees.
#include <vector>

#include "freeplay/efpoffenderobservers.h"

class EOpenHouse;

class EFPObserverPickpocket : public EFPOffenderObserver {
 public:
  explicit EFPObserverPickpocket(int personId = -1) : EFPOffenderObserver(OBSERVER_PICKPOCKET, personId) {}
  int Update() override { return CommonEndTest(true); }
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
};

class EFPObserverBomber : public EFPOffenderObserver {
 public:
  explicit EFPObserverBomber(int personId = -1) : EFPOffenderObserver(OBSERVER_BOMBER, personId) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
};

class EFPObserverBomb : public EFPOffenderObserver {
 public:
  static constexpr float kDefuseSeconds = 10.0f;

  explicit EFPObserverBomb(int bombId = -1) : EFPOffenderObserver(OBSERVER_BOMB, bombId) {}
  int Update() override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
};

// Kinds 7 and 14: the hostages of the offender's building.
class EFPHostageHolder : public EFPObserver {
 public:
  EFPHostageHolder(int kind, int offenderId) : EFPObserver(kind, offenderId) {}
  int GetHouseId() const override { return mHouseId; }
  const std::vector<int32_t>& GetDisabledSpawnPoints() const { return mDisabledSpawns; }

 protected:
  // The tag after entering: true when hostages were taken (and the event reported).
  bool TakeHostages(EPerson& offender, bool hostageTaker);
  // The spawn points enabled again; with hostages, the hostages of the house back to normal.
  void ReleaseHouse(int exceptId, bool hostages);
  bool WriteSpawnPoints(Archive& archive) const;
  bool ReadSpawnPoints(ArchiveBlockReader& in);
  EPerson* GetOffender() const;

  int32_t mHouseId = 0;
  std::vector<int32_t> mDisabledSpawns;
};

class EFPObserverHostageTaking : public EFPHostageHolder {
 public:
  static constexpr float kGetawaySearch = 1250.0f;

  explicit EFPObserverHostageTaking(int offenderId = -1) : EFPHostageHolder(OBSERVER_HOSTAGE_TAKING, offenderId) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }
  float GetFlightTimer() const { return mFlightTimer; }
  int GetGetawayCar() const { return mCar; }

 private:
  void SendToCar(EPerson& offender);
  bool mFinished = false;
  int32_t mCar = 0;
  float mFlightTimer = 300.0f;
};

class EFPObserverBankRobbery : public EFPHostageHolder {
 public:
  explicit EFPObserverBankRobbery(int robberId = -1) : EFPHostageHolder(OBSERVER_BANK_ROBBERY, robberId) {}
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsLeaving() const { return mLeave; }
  float GetBankTimer() const { return mBankTimer; }

 private:
  bool mLeave = false;
  float mBankTimer = 0.0f;
};

// The empty observer of one of these kinds for the save-game loader; null for another kind.
EFPObserver* CreateCrimeObserver(int kind);
