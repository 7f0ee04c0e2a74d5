#pragma once
// The demonstration: a leader gathers a crowd before a "demotarget_" object
// in its "demoarea_" area; the observer recruits, lets the crowd curse, chant
// and throw cocktails, turns it to fist fights when the squad hits or arrests
// it, calms it after a negotiation and sends everybody home at the end.
#include <map>
#include <vector>

#include "freeplay/efpincidentevent.h"
#include "freeplay/efpobserver.h"

class EPerson;
class EGenericObject;
class EVirtualObject;

class EFPDemonstration : public EFPIncidentEvent {
 public:
  struct Entry {
    int32_t target = -1;
    int32_t area = -1;
    bool used = false;
  };

  EFPDemonstration();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // A leader near the entry's target, drawn at random; null for none.
  EPerson* FindLeader(const Entry& entry);
  // Frees the entry of the run's target for later runs.
  void ReleaseTarget();
  const std::vector<Entry>& GetEntries() const { return mEntries; }
  int GetLeader() const { return mLeader; }
  int GetTarget() const { return mTarget; }

  float mMaxDistance = 50.0f;
  float mMaxAttractRadius = 100.0f;
  int32_t mMaxDemonstrants = 20;
  float mMaxMolCockTime = 30.0f;
  float mMolCockBurnChance = 0.25f;
  float mCalmDownTime = 60.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<Entry> mEntries;
  int32_t mLeader = -1;
  int32_t mTarget = -1;
};

class EFPObserverDemonstration : public EFPObserver {
 public:
  static constexpr int32_t kNoThrow = 268435455;
  static constexpr uint32_t kMaxRecords = 4096;
  static constexpr int kThrowingCrowd = 10;

  struct Record {
    int32_t person = -1;
    int32_t throwCountdown = kNoThrow;
    int32_t calmCountdown = -1;
    int32_t hitIndex = -1;
    bool fistfight = false;
    int32_t pathId = 0;
    BLWString pathName;
  };

  EFPObserverDemonstration() : EFPObserver(OBSERVER_DEMONSTRATION, -1) {}
  EFPObserverDemonstration(int leaderId, int targetId, int areaId);
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnAbortAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;

  void Demonstrate(EPerson& person);
  void Dissolve();
  const std::map<int, Record>& GetRecords() const { return mRecords; }
  bool Lists(int personId) const { return mRecords.count(personId) != 0; }
  bool IsEnded() const { return mEnded; }
  bool IsReported() const { return mReported; }
  bool IsRecruiting() const { return mRecruiting; }
  bool IsFull() const { return mFull; }
  int GetCrowdCalmCountdown() const { return mCrowdCalm; }

 private:
  // The first new squad hit on the person after the index; true when one was found.
  static bool NewSquadHit(EPerson& person, int32_t& index);
  void ReleaseDemonstrator(int personId);
  void UpdateChants();
  void StopVoice(int32_t& handle);
  void PlayVoice(int32_t& handle, const char16_t* file, EPerson& at);
  bool IsVoicePlaying(int32_t handle) const;

  bool mEnded = false;
  bool mReported = false;
  bool mRecruiting = false;
  bool mFull = false;
  int32_t mLeaderHit = -1;
  int32_t mCrowdCalm = -1;
  std::map<int, Record> mRecords;
  int32_t mTarget = -1;
  int32_t mArea = -1;
  int32_t mMaleVoice = -1;
  int32_t mFemaleVoice = -1;
  int32_t mChorus = -1;
};

EFPEvent* CreateDemonstrationEvent(const char16_t* className);
// The empty observer of kind 11 for the save-game loader; null for another kind.
EFPObserver* CreateDemonstrationObserver(int kind);
