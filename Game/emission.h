#pragma once
// The running mission. The game and the world ask it at fixed points (a
// trigger is entered, an action starts, a command is given, the countdown
// ends ...): each virtual operation is a hook that runs the script's method
// of the same name through the mission's MissionHooks when the script
// defines it, and otherwise answers the default. Besides the hooks the
// mission owns the mission-wide state: the state (running, won, lost),
// money, the countdown, the named counters, the objectives, the timers, the
// video textures, a queue of samples, the cutscene controller and the
// campaign mission index. Free play's controller derives from it, so the
// slot order of the virtual operations is shared.
#include <cstdint>
#include <memory>

#include "Game/missionhooks.h"
#include "Game/missionobjective.h"
#include "Game/missiontimer.h"
#include "actions/actioncallback.h"
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ConfigVar;
class EActor;
class ECutScene;
class EGenericObject;
class EPath;
class ETrigger;
class VisVector_cl;
class VVideoTexture;

enum MissionState : int32_t { MISSION_RUNNING = 0, MISSION_SUCCEEDED = 1, MISSION_FAILED = 2 };
enum PathFinishedAction : int32_t { PATH_DEFAULT = 0, PATH_DELETE = 1, PATH_RESTART = 2, PATH_STOP = 3 };

class EMission {
 public:
  static constexpr int kDefaultMoney = 999999;
  // Bounds of the counters a save block may hold.
  static constexpr uint32_t kMaxCounters = 1 << 16;

  // A mission without a script: every hook answers its default.
  EMission();
  // A mission of a script: the hooks (owned) call the script's methods.
  explicit EMission(std::unique_ptr<MissionHooks> hooks);

  // ---- the virtual operations, in slot order
  virtual void BindHooks();                                                                              // 0
  virtual ~EMission();                                                                                   // 1
  virtual void Cleanup();                                                                                // 2
  virtual void CheckTriggers();                                                                          // 3
  virtual void Update();                                                                                 // 4
  virtual void UpdateExtra() {}                                                                          // 5
  virtual int GetMissionState();                                                                         // 6
  virtual BLWString GetFailReason();                                                                     // 7
  virtual BLWString GetFailComment();                                                                    // 8
  virtual BLWString GetSuccessComment(const MissionScoring& scoring);                                    // 9
  virtual float GetRating();                                                                             // 10
  virtual void OnTrigger(const char* trigger, EActor* actor);                                            // 11
  virtual void OnCollision(EGenericObject* a, EGenericObject* b);                                        // 12
  virtual void OnContact(EGenericObject* a, EGenericObject* b, const VisVector_cl& point, float value);  // 13
  virtual void OnPhysicsEvent(EGenericObject* object);                                                   // 14
  virtual int OnCheckMoveCollision(EGenericObject* object, EActor* other);                               // 15
  virtual int OnPathFinished(EPath* path, EGenericObject* object);                                       // 16
  virtual void OnCameraTransitionFinished();                                                             // 17
  virtual int OnPreAction(const char* action, const MissionActionInfo& info);                            // 18
  virtual int OnPostAction(const char* action, const MissionActionInfo& info);                           // 19
  virtual int OnAbortAction(const char* action, const MissionActionInfo& info);                          // 20
  virtual int OnActionTag(const char* tag);                                                              // 21
  virtual void UpdateCutScene();                                                                         // 22
  virtual void OnCountDownEnded();                                                                       // 23
  virtual void OnPreCommand(const char* command, EGenericObject* caller, EActor* target);                // 24
  virtual void OnPostCommand(const char* command, EGenericObject* caller, EActor* target);               // 25
  virtual bool OnCheckCommand(const char* command, EGenericObject* caller, EActor* target);              // 26
  virtual bool OnCheckSendToTarget(const VisVector_cl* point);                                           // 27
  virtual void OnTimer(const char* timer, float timeout);                                                // 28
  virtual void OnMissionLeft(EGenericObject* object);                                                    // 29
  virtual void OnSquadVehicleArrived(EVehicle* vehicle);                                                 // 30
  virtual void OnSquadArrived(EPerson* person);                                                          // 31
  virtual void OnPersonArrived(EPerson* person, const char* name);                                       // 32
  virtual void OnVehicleArrived(EVehicle* vehicle, const char* name);                                    // 33
  virtual bool OnRedirectVehicle(EPerson* person, EVehicle* vehicle);                                    // 34
  virtual bool OnHalt(EPerson* person, EGenericObject* object);                                          // 35
  virtual bool OnGangsterWarning(EPerson* person);                                                       // 36
  virtual bool OnCommandPopup(bool open, EActor* actor);                                                 // 37
  virtual bool OnLFExtinguish(const VisVector_cl& position, float value);                                // 38
  virtual bool OnExplode(EGenericObject* object);                                                        // 39
  virtual bool OnStartBurning(EGenericObject* object);                                                   // 40
  virtual bool OnStopBurning(EGenericObject* object);                                                    // 41
  virtual void OnJumpToEntryPoint();                                                                     // 42
  virtual bool OnUnitSelected(EGenericObject* object);                                                   // 43
  virtual void OnVehicleBrowserOpened(int orderGroup);                                                   // 44
  virtual void OnVehicleBrowserClicked(int vehicleType);                                                 // 45
  virtual bool OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl* position);                // 46
  virtual bool OnDummyRifleShoot(EGenericObject* a, EGenericObject* b);                                  // 47
  virtual void OnClickedElement(const char* dialog, const char* element);                                // 48
  virtual void OnTextEditFinished(const char* dialog, const char* element);                              // 49
  virtual void OnTreeChopped(EGenericObject* object);                                                    // 50
  virtual void OnTreeLogCreated(EGenericObject* object);                                                 // 51
  virtual void OnPersonKilled(EPerson* person);                                                          // 52
  virtual void OnPersonInjured(EPerson* person);                                                         // 53
  virtual void OnStretcherCreated(EGenericObject* object);                                               // 54
  virtual void OnVehicleDestroyed(EVehicle* vehicle);                                                    // 55
  virtual void OnVehicleStolen(EVehicle* vehicle);                                                       // 56
  virtual void OnObjectFullburned(EGenericObject* object);                                               // 57
  virtual void OnLoadUp(EGenericObject* object);                                                         // 58
  virtual void OnStartPhysicsMovement(EGenericObject* object);                                           // 59
  virtual void OnStartPull(EGenericObject* object);                                                      // 60
  virtual void OnStartLiftWithCrane(EGenericObject* object);                                             // 61
  virtual void OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target);               // 62
  virtual void OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car);                               // 63
  virtual bool IsTutorial();                                                                             // 64
  virtual void Start();                                                                                  // 65
  // The save block: counters, objectives, timers, the mission's values and
  // the script's own state. A failed load leaves the mission as it was.
  virtual bool SerializeTo(Archive& archive);    // 66
  virtual bool SerializeFrom(Archive& archive);  // 67

  // The keys 7, 8, 9 and 0 (key 0 as 10).
  void OnKey(int key, bool down, bool repeat);

  // ---- state, money and the countdown
  // The state as last stored (the script is not asked).
  int GetStoredState() const { return mState; }
  void SetSucceeded() { mState = MISSION_SUCCEEDED; }
  void SetFailed() { mState = MISSION_FAILED; }
  int GetMoney() const { return mMoney; }
  void SetMoney(int money);
  // The money the mission had when its start was done (the script's Start run); what the result
  // screen counts as spent when no campaign budget applies.
  int GetStartMoney() const { return mStartMoney; }
  void KeepStartMoney() { mStartMoney = mMoney; }
  // From this save version on the mission's block holds its start money.
  static constexpr int kStartMoneyVersion = 336;
  // Nothing while cheat_endlessmoney is set.
  void SpendMoney(int amount);
  void StartCountDown(int seconds);
  void PauseCountDown() { mCountDownRunning = false; }
  void ResumeCountDown() { mCountDownRunning = true; }
  void StopCountDown();
  int GetCountDownSeconds() const;
  int GetCountDownTicks() const { return mCountDownTicks; }
  bool IsCountDownRunning() const { return mCountDownRunning; }
  void SetCountDownColor(float red, float green, float blue);
  // The campaign mission index, -1 for none.
  int GetIndex() const { return mCampaignIndex; }
  void SetIndex(int index) { mCampaignIndex = index; }

  // ---- counters, told apart by the hash of their names
  int GetCounter(const BLString& name) const;
  // The new value; a new name is created with the amount.
  int IncCounter(const BLString& name, int amount);
  int DecCounter(const BLString& name, int amount) { return IncCounter(name, -amount); }
  int SetCounter(const BLString& name, int value);
  // The same with the name's hash at hand.
  int SetCounter(const BLString& name, uint32_t hash, int value);
  void ResetCounters();
  // "name: value" to the log for each counter.
  void PrintCounters() const;
  int GetCounterNameCount() const { return mCounterNames.GetCount(); }

  // ---- objectives, timers, cutscene
  MissionObjectiveList& GetObjectives() { return mObjectives; }
  MissionTimerSet& GetTimers() { return mTimers; }
  // Null after Cleanup.
  ECutScene* GetCutScene() const { return mCutScene; }
  bool IsCutSceneRunning() const;

  // ---- scoring
  void ComputeScoring(MissionScoring& out);

  // ---- video textures and samples
  // At most z4_maxvideotextures; false (logged) beyond it and when the video
  // cannot be opened. A name present is replaced.
  bool AddVideoTexture(const BLWString& texture, const BLWString& video, int a, int b);
  bool PlayVideoTexture(const BLWString& texture);
  bool StopVideoTexture(const BLWString& texture);
  bool IsVideoTexturePlaying(const BLWString& texture) const;
  bool RemoveVideoTexture(const BLWString& texture);
  int GetVideoTextureCount() const { return mVideoTextures.GetCount(); }
  void QueueSample(const BLWString& name);
  void UpdateSampleQueue();
  int GetQueuedSampleCount() const { return mSamples.GetCount(); }

  // ---- the script behind the mission
  MissionHooks* GetHooks() const { return mHooks.get(); }
  // A running mission that takes a script's hooks (free play); the hooks held before go.
  void SetHooks(std::unique_ptr<MissionHooks> hooks) { mHooks = std::move(hooks); }
  // The texts the script read from a save game; they go with the mission.
  ScriptTextStore& GetScriptTexts() { return mScriptTexts; }
  // The session deletes only the missions it made itself (a mission without
  // a script, a free play); a mission script's object owns its mission.
  bool IsOwnedByGame() const { return mOwnedByGame; }
  void SetOwnedByGame(bool owned) { mOwnedByGame = owned; }

  // The handler of cheat_endlessmoney and the console command printcounters.
  static bool OnEndlessMoneyChanged(ConfigVar& var, int phase, const BLString& text);
  static bool PrintCountersCommand(const BLString& args);

 private:
  // Runs the trigger check of one trigger.
  void CheckTrigger(ETrigger* trigger);

  maptree<BLString, int32_t> mCounterNames;
  maptree<uint32_t, int32_t> mCounterValues;
  MissionObjectiveList mObjectives;
  MissionTimerSet mTimers;
  int32_t mCampaignIndex = -1;
  int32_t mState = MISSION_RUNNING;
  std::unique_ptr<MissionHooks> mHooks;
  maptree<BLWString, VVideoTexture*> mVideoTextures;  // owned
  ECutScene* mCutScene = nullptr;                     // owned
  int32_t mMoney = kDefaultMoney;
  int32_t mStartMoney = kDefaultMoney;
  int32_t mCountDownTicks = 0;
  bool mCountDownRunning = false;
  list<BLWString*> mSamples;  // owned
  int32_t mSampleHandle = 0;
  ScriptTextStore mScriptTexts;
  bool mOwnedByGame = false;
};

// The running mission of the game; null without a game or a mission.
EMission* GetRunningMission();
