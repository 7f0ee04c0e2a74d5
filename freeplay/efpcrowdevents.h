#pragma once
// The crowds: a riot mob that gathers on a "MOB" place and throws cocktails,
// and a brawl that gathers on a "PUNCHFEST" place and pairs off to fight. The
// events choose the first member and the place; the observers grow the crowd.
#include <vector>

#include "freeplay/efpincidentevent.h"
#include "freeplay/efpobserver.h"

class EPerson;
class EVirtualObject;

// The riot and the brawl share their start and their end rule.
class EFPCrowdEvent : public EFPIncidentEvent {
 public:
  EFPCrowdEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, int observerKind,
                const char* placeName);
  void Reset() override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetPlaces() const { return mPlaces; }
  // Free, unobserved, a civilian candidate of either gender in the area.
  bool IsRecruit(const EPerson& person) const;
  // Normal, free, male or female, in the area.
  bool IsBystander(const EPerson& person) const;

  float mInfectRadius = 200.0f;
  int32_t mMinSize = 3;
  int32_t mMaxSize = 15;

 protected:
  virtual EFPObserver* MakeObserver(int leaderId, int placeId) = 0;
  virtual bool EndsWithoutFires() const { return false; }
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mObserverKind;
  const char* mPlaceName;
  std::vector<int> mPlaces;
};

class EFPRiotMob : public EFPCrowdEvent {
 public:
  EFPRiotMob();
  bool LoadParameters(const XmlElement& element, bool defaults) override;

  float mMolotovChance = 25.0f;
  int32_t mMolotovPause = 30;

 protected:
  EFPObserver* MakeObserver(int leaderId, int placeId) override;
  bool EndsWithoutFires() const override { return true; }
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
};

class EFPPunchFest : public EFPCrowdEvent {
 public:
  EFPPunchFest();
  bool LoadParameters(const XmlElement& element, bool defaults) override;

 protected:
  EFPObserver* MakeObserver(int leaderId, int placeId) override;
};

// Grows the riot, turns its members into fighters on the place and lets them throw cocktails.
class EFPObserverRiotMob : public EFPObserver {
 public:
  static constexpr uint32_t kMaxMembers = 1024;
  static constexpr float kTargetRange = 1500.0f;

  EFPObserverRiotMob() : EFPObserver(OBSERVER_RIOT_MOB, -1) {}
  EFPObserverRiotMob(int leaderId, int placeId);
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  // A squad vehicle near him, else a house drawn among those near him; null for none.
  EGenericObject* FindMolotovTarget(EPerson& person);
  const std::vector<int>& GetMembers() const { return mMembers; }
  bool Lists(int personId) const;
  bool HasArrived() const { return mArrived; }
  bool IsReported() const { return mReported; }
  float GetMolotovTimer() const { return mMolotovTimer; }
  void SetMolotovTimer(float seconds) { mMolotovTimer = seconds; }

 private:
  bool mFinished = false;
  int32_t mPlace = -1;
  bool mArrived = false;
  bool mReported = false;
  std::vector<int> mMembers;
  float mMolotovTimer = -1.0f;
};

// Grows the brawl and pairs its members off against opponents, squad members first.
class EFPObserverPunchFest : public EFPObserver {
 public:
  static constexpr uint32_t kMaxBrawlers = 1024;
  static constexpr float kOpponentRange = 1500.0f;
  static constexpr float kFightDistance = 20.0f;
  static constexpr float kNegotiatedPause = 60.0f;
  static constexpr float kGiveUpWaiting = -6000.0f;

  struct Brawler {
    int32_t person = -1;
    float pause = 0.0f;
    int32_t opponent = -1;
  };

  EFPObserverPunchFest() : EFPObserver(OBSERVER_PUNCH_FEST, -1) {}
  EFPObserverPunchFest(int leaderId, int placeId);
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  EPerson* FindOpponent(EPerson& person);
  bool IsOpponentOfAnyone(int personId) const;
  const std::vector<Brawler>& GetBrawlers() const { return mBrawlers; }
  bool Lists(int personId) const;
  bool HasArrived() const { return mArrived; }
  bool IsReported() const { return mReported; }
  float GetWaitingTime() const { return mWaitingTime; }

 private:
  bool mDone = false;
  int32_t mPlace = -1;
  bool mArrived = false;
  bool mReported = false;
  std::vector<Brawler> mBrawlers;
  float mWaitingTime = 0.0f;
};

// True when an observer follows the person: it is observed or listed in a crowd.
bool FPIsPersonObserved(int personId);

// The two classes by name; null for another.
EFPEvent* CreateCrowdEvent(const char16_t* className);
// The empty observer of kind 12 or 13 for the save-game loader; null for another kind.
EFPObserver* CreateCrowdObserver(int kind);
