#pragma once
// EFreeplay: the running mission of free play. It owns the parameters, one
// object of every event kind with the scheduler that starts them, the money,
// score and rating, the start history and the time zones; the game drives it
// through the mission's per-step update. Free play measures game time only:
// the clock below advances by the game step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/maskedint.h"
#include "baselib/containers/blringbuffer.h"
#include "baselib/core/randomgenerator.h"
#include "freeplay/candidatechooser.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efpobserver.h"
#include "freeplay/fpparameters.h"

class AStream;
class Archive;
class EActor;
class EFPEvent;
class EGenericObject;
class XmlDocument;
class XmlElement;

enum FreeplayKind : int32_t {
  FREEPLAY_ENDLESS = 0,
  FREEPLAY_CHALLENGE = 1,
  FREEPLAY_CAMPAIGN = 2,
  FREEPLAY_ENDLESS_MP = 3,
  FREEPLAY_CHALLENGE_MP = 4
};

// What a replay records of a run: each start and each booking (the replay driver's trace).
struct FreeplayTrace {
  void (*started)(const EFPEvent& event, const VisVector_cl& position) = nullptr;
  void (*booked)(const EFPEvent& event, bool success, int points) = nullptr;
  // At the end of every step of the free play that runs the incidents.
  void (*stepped)() = nullptr;
};

class EFreeplay : public EMission {
 public:
  // The trace every free play reports to (empty: none).
  static FreeplayTrace& Trace();
  // A seed that replaces the parameter file's "Seed" when nonzero (a replay's own).
  static void SetSeedOverride(int seed);
  // The version of the free-play block this code writes and the newest it reads.
  static constexpr int kBlockVersion = 1;
  // Bounds of the counts a save block may hold.
  static constexpr uint32_t kMaxSavedEvents = 256;
  static constexpr uint32_t kMaxSavedObservers = 4096;
  static constexpr uint32_t kMaxSavedMarkers = 1 << 16;
  static constexpr uint32_t kMaxSavedHistory = 1024;
  static constexpr uint32_t kMaxSavedSpawns = 1 << 16;
  static constexpr uint32_t kMaxSavedQuestTasks = 256;
  static constexpr uint32_t kMaxSavedFireRuns = 1 << 16;
  static constexpr uint32_t kMaxSavedBoughtUnits = 4096;
  static constexpr uint32_t kMaxSavedGates = 4096;
  // The fire objects one statistics recount looks at, and the game seconds between recounts.
  static constexpr int kMaxStatisticsFires = 16384;
  static constexpr float kStatisticsInterval = 5.0f;

  // The nine object counters of the statistics recount.
  enum ObjectCounter : int32_t {
    COUNTER_DESTROYED_OBJECTS = 0,
    COUNTER_DESTROYED_HOUSES = 1,
    COUNTER_DESTROYED_VEHICLES = 2,
    COUNTER_DEAD_PERSONS = 3,
    COUNTER_INJURED_PERSONS = 4,
    COUNTER_CONTAMINATED_PERSONS = 5,
    COUNTER_GANGSTERS = 6,
    COUNTER_OTHER_GANGSTERS = 7,
    COUNTER_HOSTAGES = 8
  };

  // One run's fire objects at the last recount.
  struct FireRunStatistics {
    int32_t runId = -1;
    int32_t burning = 0;
    int32_t partBurnt = 0;
    int32_t total = 0;
  };

  // A map object named "gate..." that opens while the trigger of its name fires.
  struct Gate {
    BLWString name;  // lower-cased, that of its trigger
    bool fired = false;
    bool open = false;
    int32_t objectId = -1;
  };

  EFreeplay();
  ~EFreeplay() override;
  EFreeplay(const EFreeplay&) = delete;
  EFreeplay& operator=(const EFreeplay&) = delete;

  // ---- life cycle
  // Reads the parameter files of the kind (players: of a multiplayer game)
  // and prepares every event; the score starts at 100.
  void Setup(int kind, int players = 1);
  // The per-step update (host and single player), and the display part of a client.
  void Update() override;
  void ClientUpdate();
  void EndFreeplay(const char* resultId, const char* reasonId);
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // ---- events and scheduler
  // The catalogue's events in list order (clients hold none).
  void CreateEvents();
  // The listed events of the catalogue, new, in list order (a client makes none).
  std::vector<std::unique_ptr<EFPEvent>> MakeListedEvents() const;
  // An event object joins the end of the list (owned); for tests and the catalogue.
  void AddEvent(std::unique_ptr<EFPEvent> event);
  int GetEventCount() const { return static_cast<int>(mEvents.size()); }
  EFPEvent* GetEvent(int i) const { return mEvents[static_cast<size_t>(i)].get(); }
  EFPEvent* FindEventByClass(const char16_t* className) const;
  // An event of the list or of the second catalogue by its class (the controller's direct pointers).
  EFPEvent* FindDirectEvent(const char16_t* className) const;
  int GetSecondEventCount() const { return static_cast<int>(mSecondEvents.size()); }
  bool IsHomicideEventRunning() const;
  EFPEvent* FindEvent(int runId) const;
  void UpdateEvents();
  void RunScheduler();
  bool StartEvent(EFPEvent* event, const VisVector_cl& position);
  void ReportEventStarted(EFPEvent* event, const VisVector_cl& position);
  bool IsInHistory(const BLWString& name) const;
  const BLRingBuffer<BLWString>& GetHistory() const { return mHistory; }
  int TakeRunId() { return mRunCounter++; }
  int GetRunCounter() const { return mRunCounter; }
  int GetEventsStarted() const { return mEventsStarted; }
  int GetStartAttempts() const { return mStartAttempts; }
  int GetConcurrency() const { return mConcurrency; }
  int GetCampaignAllowance() const { return mCampaignAllowance; }
  bool IsInEventZones(const VisVector_cl& position) const;
  // The lightning's frequency factor: the campaign mission's in kind 2, else the weather's.
  float GetFlashFrequencyFactor() const;

  // ---- observers (the list owns them)
  void AddObserver(EFPObserver* observer);
  // Unlinks and destroys the observer; false when it is not in the list.
  bool RemoveObserver(EFPObserver* observer);
  // The first observer of the kind is removed; nothing when none has it.
  void RemoveObserverFor(int kind);
  bool HasObserverFor(int kind) const;
  // Whether an observer of the kind watches the thing of the id.
  bool IsObserving(int kind, int observedId) const;
  int GetObserverCount() const { return static_cast<int>(mObservers.size()); }
  EFPObserver* GetObserver(int i) const { return mObservers[static_cast<size_t>(i)].get(); }
  // Every observer's step; one that answers 1 is destroyed.
  void PurgeFinishedObservers();
  // One train observer per train of the map (vehicles named "train<suffix>"); the count made.
  // One observer for every "industry_contam" house with its emitter object and trigger; the count.
  int CreateContaminationObservers();
  int CreateTrainObservers();
  // Clears the active flag of every trigger whose name begins with "traffic": a junction's trigger is
  // active only while its traffic light is broken. Returns how many were cleared.
  int ClearTrafficTriggers();
  // A train drawn at random breaks one of its free crossings: its gate, or null.
  EGenericObject* GetRandomTrain();
  // The warning lights of the broken crossing sides of every train.
  std::vector<int> GetRailwayCrossingObjects() const;
  int GetTrainCount() const { return mTrainCount; }

  // ---- destruction markers (the ring owns them, oldest first)
  void AddDestructionMarker(EFPDestructionMarker* marker);
  static constexpr const char16_t* kGasCloudPrototype = u"mod:Prototypes/Objects/Particles/gas01.z4p";
  // A destroyed "vehicle_contam": a contaminating gas cloud follows it 50 above.
  void MakeGasCloud(EVehicle& vehicle);
  // Oldest first, up to the first marker not yet due.
  void UpdateDestructionMarkers();
  int GetMarkerCount() const { return static_cast<int>(mMarkers.size()); }
  EFPDestructionMarker* GetMarker(int i) const { return mMarkers[static_cast<size_t>(i)].get(); }

  // ---- the damage hooks: the script's hook, then a marker (not on a client)
  void OnPersonKilled(EPerson* person) override;
  void OnTreeLogCreated(EGenericObject* object) override;
  void OnStretcherCreated(EGenericObject* object) override;
  void OnVehicleDestroyed(EVehicle* vehicle) override;
  void OnPersonInjured(EPerson* person) override;
  // A police helicopter over a getaway car: both stop and the gangsters leave the car.
  void OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target) override;
  void OnObjectFullburned(EGenericObject* object) override;
  void OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) override;
  void OnTreeChopped(EGenericObject* tree) override;
  void OnVehicleStolen(EVehicle* vehicle) override;
  void OnLoadUp(EGenericObject* object) override;
  void OnStartPhysicsMovement(EGenericObject* object) override;
  void OnStartPull(EGenericObject* object) override;
  void OnStartLiftWithCrane(EGenericObject* object) override;
  // An injured civilian of no run or a bought vehicle leaving the map pays back.
  void OnMissionLeft(EGenericObject* object) override;
  // A marker of kind 5 for the object, or one that reports itself pending.
  bool HasRestoreMarker(int objectId) const;
  bool HasPendingMarker(int objectId) const;
  // Whether a running event holds the person as its own.
  bool IsRunPerson(int personId) const;

  // ---- the mission hooks relayed to the observers
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  // The tag is remembered for the observers that hear the tag's end next.
  int OnActionTag(const char* tag) override;
  const BLString& GetLastActionTag() const { return mLastActionTag; }
  int OnAbortAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  int OnCheckMoveCollision(EGenericObject* object, EActor* other) override;
  void OnCollision(EGenericObject* a, EGenericObject* b) override;
  bool OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl* position) override;
  void OnTrigger(const char* trigger, EActor* actor) override;

  // ---- gates (efreeplay_gates.cpp)
  void CollectGates();
  void UpdateGates();
  // A trigger named "gate..." marks the first gate of its name as fired in this step.
  void NoteGateTrigger(const char* trigger);
  int GetGateCount() const { return static_cast<int>(mGates.size()); }
  const Gate& GetGate(int i) const { return mGates[static_cast<size_t>(i)]; }

  // ---- statistics (efreeplay_statistics.cpp)
  // Every step; recounts at most every 5 game seconds (at once after an event start).
  void UpdateStatistics();
  // The recount itself: the nine counters and the fire statistics of every run.
  void RecountStatistics();
  int GetObjectCounter(int counter) const { return counter >= 0 && counter < 9 ? mObjectCounters[counter] : 0; }
  // The run's burning fires (0 without an entry); the outcome is good without an entry,
  // bad while one burns or when none of its fires is part-burnt.
  int GetBurningFires(int runId) const;
  bool IsFireOutcomeGood(int runId) const;
  const FireRunStatistics* FindFireStatistics(int runId) const;
  int GetFireStatisticsCount() const { return static_cast<int>(mFireStatistics.size()); }
  // The run id of the running event that lit the fire, -1 when none did.
  int GetFireRunId(int fireId) const;
  // Counts over the persons and vehicles of one run (those its event holds as its own).
  int CountHurtPersons(int runId) const;
  int CountDeadPersons(int runId) const;
  int CountRunPersons(int runId) const;
  int CountRunContaminatedPersons(int runId) const;
  int CountRunSmokingVehicles(int runId) const;
  int CountRunDestroyedVehicles(int runId) const;
  // Every removable person of the run deletes itself: one in a civil vehicle, or one in no
  // vehicle, carried by nobody, not hidden and not under treatment. False when some person of
  // the run could not be removed.
  bool RemoveRunPersons(int runId);
  // The first running event that holds the person as its own; null for none.
  EFPEvent* FindRunEventOfPerson(int personId) const;

  // ---- parameters
  // One file: with defaults the global file, every value first at its default.
  // False when the file does not load (nothing changed).
  bool LoadParameters(bool defaults, const char* file);
  // The game's table of orderable prototypes for this free play (not the campaign's): every vehicle
  // unit of the catalogue with a current variant may be bought (0), and the starting vehicles of the
  // kind stand in the base with their counts. A host and its clients start with the same table.
  void OfferBaseUnits() const;
  // The same over a document's root (the file's reader and the tests).
  void LoadParameterRoot(const XmlElement& root, bool defaults);
  // The events' own values from the kind's files, read as Setup reads them, into a list of
  // events (a load's new list); the controller's values stay. Files that do not load are skipped.
  void LoadEventParameters(const std::vector<std::unique_ptr<EFPEvent>>& events) const;
  // A parameter file's document, kept by its name; read again when asked to or when not kept yet.
  const XmlDocument& ParameterFile(const char* file, bool again) const;
  // The block of the campaign's next mission in a parameter file's root, if any.
  const XmlElement* MissionOfRoot(const XmlElement& root) const;
  const FreeplayParameters& GetParameters() const { return mParameters; }
  FreeplayParameters& Parameters() { return mParameters; }
  int GetParameterLoadCount() const { return mParameterLoads; }
  const FreeplayTimeZone* GetCurrentTimeZone() const;
  const FreeplayTimeZone* GetTimeZoneAt(int hour, int minute) const;
  int GetAppliedTimeZoneIndex() const { return mAppliedTimeZone; }
  // The traffic factors of the zone (index into the ring; none: 1) become the
  // rates of the scene's spawn points: "PersonTraffic" for the person points,
  // "VehicleTraffic" for the vehicle points; object points keep theirs.
  void ApplyTimeZoneFactors(int zone);

  // ---- money, score and rating
  void FinishEvent(EFPEvent* event, bool success);
  int GetScore() const { return mScore.Get(); }
  void SetScore(int value) { mScore.Set(value); }
  void ApplyCivilInjuredPenalty();
  // One permanent penalty of the percent (the three innocent-victim rules).
  void ApplyPermanentPenalty(float percent);
  // A squad member's shot (cause 2) killed or wounded an innocent person, or hit a
  // vehicle without gangsters: the permanent penalty of its parameter.
  void PenalizeInnocentKilled(EGenericObject* victim, EActor* killer, int cause);
  void PenalizeInnocentWounded(EGenericObject* victim, EActor* shooter, int cause);
  void PenalizeVehicleShot(EGenericObject* vehicle, EActor* shooter, int cause);
  float GetPermanentPenaltyFactor() const { return mPermanentPenalty; }
  void RecordBlockedSpawn();
  int GetBlockedSpawnCount() const { return static_cast<int>(mBlockedSpawns.size()); }
  void UpdateRating();
  // Kinds 1 and 4: lost when the level state runs away from the limit.
  void CheckChallengeLost();
  // Noon: the day's earnings up to the ceiling.
  void PayDailyEarnings();
  void ShowEventFailed(const BLWString& textId);
  // A level from 0.1 to 0.9 waits for the music; z4_musiclevel takes it at once while it is 0.
  void RandomizeMusicLevel();
  float GetPendingMusicLevel() const { return mPendingMusicLevel; }
  // Every step: a pending level becomes "z4_musiclevel" once the music has faded to 0.3 or less.
  void ApplyPendingMusicLevel();
  // In a multiplayer game: some player is near the object; otherwise it projects onto the
  // screen enlarged by a fifth on each side.
  bool IsOnScreen(EActor* object) const;
  // The point projects onto the local screen enlarged by a fifth on each side.
  static bool IsPointOnScreen(const VisVector_cl& position);
  void PlayResultSound(int runId, bool success, int points);
  float GetCurrentLevelState() const { return mCurrentLevelState; }
  float GetUpperRatingLimit() const { return mUpperRatingLimit; }
  void SetUpperRatingLimit(float limit) { mUpperRatingLimit = limit; }
  bool IsHighscoreEligible() const { return mHighscoreEligible; }
  // The end screen offers online ranking (instead of the local high-score entry) for a
  // challenge still eligible, without a modification, with checked Specs files and a ranking key.
  bool OffersOnlineRanking() const;
  // The ranking code of this free play; false (nothing made) while no key is set.
  bool BuildRankingCode(const BLString& name, int playTime, std::string& code) const;
  bool IsEnded() const { return mEnded; }
  bool IsQuestSolved() const { return mQuestSolved; }
  void SetQuestSolved(bool solved) { mQuestSolved = solved; }
  std::vector<QuestTask>& QuestTasks() { return mQuest; }
  int GetKind() const { return mKind; }
  int GetContentCheckValue() const { return mContentCheck; }

  // ---- clock (game time only)
  // Seconds of game time since free play began: the ticks times the step.
  double GetGameTime() const { return static_cast<double>(mTicks) * StepSeconds(); }
  int GetTickCount() const { return mTicks; }
  // The world clock is the scene's (00:00 without a scene); free play sets its speed.
  int GetClockHour() const;
  int GetClockMinute() const;
  void SetClock(int hour, int minute);
  // Seconds of one game step.
  static float StepSeconds();

  // The bought counts read from a save game, by prototype name, until the next tick hands them
  // back to the table of orderable prototypes.
  const std::vector<FreeplayBaseVehicle>& GetSavedBoughtUnits() const { return mBoughtUnits; }
  // What the save game's block holds as bought: every vehicle unit of the catalogue with a current
  // variant, its prototype with the table's count (0 without an entry); then the table's other
  // entries (starting vehicles outside the catalogue). Counts read and not yet handed back are
  // written as read.
  std::vector<FreeplayBaseVehicle> GetBoughtUnitsToSave() const;
  // The counts read from a save game into the table of orderable prototypes (not in the
  // campaign's free play, not in a multiplayer game).
  void HandBackBoughtUnits();

  // Kind 2, every step: the mission's fog, rain and storm, and its weather sounds (restarted
  // when their names change).
  void ApplyMissionWeather();
  // The two weather sounds: started for their names, stopped, paused with the game.
  void StartWeatherSounds();
  void StopWeatherSounds();
  void PauseWeatherSounds(bool pause);
  const BLWString& GetWeatherSoundName(int i) const { return mWeatherSoundNames[i & 1]; }

 private:
  void InitWorldClock();
  // The scene's clock runs 24 times game time by day, 48 at night, times "TimeSpeedFactor".
  void SetClockSpeed();
  void UpdateTimeZone();
  void RaiseConcurrency(int runId);
  // Kind 2 on the first step: the mission's intro comment unless the campaign counts it solved.
  void PlayCampaignIntro();
  // Kind 2: the quest's progress, its special messages and its solution.
  void UpdateQuest();
  // Kind 2: the vehicles of the type-1 tasks (the open ones only, when asked) in the vehicle lists.
  void SetQuestVehiclesState(int state, bool openOnly);
  void ShowQuestIndicator(int state, float seconds);
  // Host of a running multiplayer game: money and music level to the clients when they changed.
  void SendStateToClients();
  bool IsHost() const;
  bool IsClient() const;
  bool ReadBlock(Archive& archive);

  int mKind = 0;
  int mPlayers = 1;
  int mTicks = 0;
  int mParameterLoads = 0;
  bool mHighscoreEligible = true;
  bool mQuestSolved = false;
  bool mScoreDisplayRequested = false;
  int mQuestIndicator = 0;
  bool mEnded = false;
  int mRunCounter = 0;
  int mContentCheck = 0;

  void NoteMapObservers();
  int mTrainCount = 0;
  BLString mLastActionTag;

  std::vector<std::unique_ptr<EFPEvent>> mEvents;
  std::vector<std::unique_ptr<EFPEvent>> mSecondEvents;  // the second catalogue, idle
  std::vector<std::unique_ptr<EFPObserver>> mObservers;
  std::vector<std::unique_ptr<EFPDestructionMarker>> mMarkers;
  RandomGenerator mMaster;
  CandidateChooser mChooser;
  BLRingBuffer<BLWString> mHistory;
  int mEventsStarted = 0;
  int mStartAttempts = 0;
  float mLastEventStart = -1.0e30f;
  float mLastEventFinish = 0.0f;
  float mExtraPause = 0.0f;
  int mConcurrency = 1;
  int mCampaignAllowance = 2;
  int mCampaignFinalAllowance = 2;
  float mLastStatistics = -10.0f;

  FreeplayParameters mParameters;
  std::vector<QuestTask> mQuest;
  int mTimeZone = -1;
  int mAppliedTimeZone = -1;
  int mTimeZoneTick = 0;
  bool mBeforeNoon = true;

  MaskedInt mScore;
  float mCurrentLevelState = 0.0f;
  float mUpperRatingLimit = 200.0f;
  float mPermanentPenalty = 1.0f;
  float mAccumulatedPenalty = 0.0f;
  std::vector<float> mBlockedSpawns;
  std::vector<FreeplayBaseVehicle> mBoughtUnits;
  bool mBoughtUnitsPending = false;

  int mObjectCounters[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<FireRunStatistics> mFireStatistics;  // by run id
  // Fire id to run id of the running events' fires, rebuilt at each recount.
  std::vector<std::pair<int32_t, int32_t>> mFireRuns;
  std::vector<Gate> mGates;
  float mPendingMusicLevel = 0.0f;
  float mMusicLevelTime = 0.0f;
  BLWString mWeatherSoundNames[2];
  AStream* mWeatherStreams[2] = {nullptr, nullptr};  // owned by the audio manager
  int mReservedInt = 0;
  int mSentMoney = -1;
  float mSentMusicLevel = -1.0f;
  const MissionHooks* mStartedHooks = nullptr;  // the script hooks whose Start ran
  // The parameter files as last read, by name (a file that did not load kept with its error): a
  // load gives its new events their values from these instead of opening the files again.
  mutable std::vector<std::pair<std::string, std::shared_ptr<XmlDocument>>> mParameterFiles;
};

// The running free play, or null.
extern EFreeplay* gFreeplay;
