#pragma once
// The script's side of the running mission: one typed hook per place where
// the game and the world ask the mission, in the mission's slot order, and
// the four key hooks. Each answers whether the script's method ran and gave
// its result; false (the class has no such method, the script has ended,
// the call faulted) leaves the mission's default to the caller. The script
// runtime implements it for a mission script's object; a mission without a
// script has none. The mission owns its hooks.
#include <cstdint>
#include <memory>
#include <vector>

class Archive;
class EActor;
class EGenericObject;
class EPerson;
class EVehicle;
class VisVector_cl;

// What the action hooks receive of an action: its owner and its eight
// pointer-sized parameter words.
struct MissionActionInfo {
  EGenericObject* owner = nullptr;
  uintptr_t parameters[8] = {};
};

// A finished mission's partial results, in the order the scripts see them.
struct MissionScoring {
  float PersonResult = 0.0f;
  float ThingsResult = 0.0f;
  float BudgetResult = 0.0f;
  float TimeResult = 0.0f;
  float Efficiency = 0.0f;
};

// The texts a mission script read from a save game: the mission keeps them,
// and they go with it.
class ScriptTextStore {
 public:
  // A zero-terminated buffer of length + 1 bytes, owned by the store.
  char* Allocate(int length);
  int GetCount() const { return static_cast<int>(mTexts.size()); }
  void Clear() { mTexts.clear(); }

 private:
  std::vector<std::unique_ptr<char[]>> mTexts;
};

class MissionHooks {
 public:
  virtual ~MissionHooks() = default;

  // The script instance behind the hooks, null for none: the session ends
  // its process with the mission.
  virtual const void* GetScriptInstance() const { return nullptr; }

  virtual bool Update() { return false; }                                                                        // 4
  virtual bool GetMissionState(int& /*state*/) { return false; }                                                 // 6
  virtual bool GetFailReason(const char*& /*textId*/) { return false; }                                          // 7
  virtual bool GetFailComment(const char*& /*text*/) { return false; }                                           // 8
  virtual bool GetSuccessComment(const MissionScoring&, const char*& /*text*/) { return false; }                 // 9
  virtual bool GetRating(float& /*rating*/) { return false; }                                                    // 10
  virtual bool OnTrigger(const char* /*trigger*/, EActor*) { return false; }                                     // 11
  virtual bool OnCollision(EGenericObject*, EGenericObject*) { return false; }                                   // 12
  virtual bool OnContact(EGenericObject*, EGenericObject*, float, float, float, float) { return false; }         // 13
  virtual bool OnPhysicsEvent(EGenericObject*) { return false; }                                                 // 14
  virtual bool OnCheckMoveCollision(EGenericObject*, EActor*, int& /*result*/) { return false; }                 // 15
  virtual bool OnPathFinished(const char* /*path*/, EGenericObject*, int& /*result*/) { return false; }          // 16
  virtual bool OnCameraTransitionFinished() { return false; }                                                    // 17
  virtual bool OnPreAction(const char*, const MissionActionInfo&, int& /*result*/) { return false; }             // 18
  virtual bool OnPostAction(const char*, const MissionActionInfo&, int& /*result*/) { return false; }            // 19
  virtual bool OnAbortAction(const char*, const MissionActionInfo&, int& /*result*/) { return false; }           // 20
  virtual bool OnActionTag(const char*, int& /*result*/) { return false; }                                       // 21
  virtual bool UpdateCutScene() { return false; }                                                                // 22
  virtual bool OnCountDownEnded() { return false; }                                                              // 23
  virtual bool OnPreCommand(const char*, EGenericObject*, EActor*) { return false; }                             // 24
  virtual bool OnPostCommand(const char*, EGenericObject*, EActor*) { return false; }                            // 25
  virtual bool OnCheckCommand(const char*, EGenericObject*, EActor*, bool& /*result*/) { return false; }         // 26
  virtual bool OnCheckSendToTarget(const VisVector_cl* /*point*/, bool& /*result*/) { return false; }            // 27
  virtual bool OnTimer(const char*, float) { return false; }                                                     // 28
  virtual bool OnMissionLeft(EGenericObject*) { return false; }                                                  // 29
  virtual bool OnSquadVehicleArrived(EVehicle*) { return false; }                                                // 30
  virtual bool OnSquadArrived(EPerson*) { return false; }                                                        // 31
  virtual bool OnPersonArrived(EPerson*, const char*) { return false; }                                          // 32
  virtual bool OnVehicleArrived(EVehicle*, const char*) { return false; }                                        // 33
  virtual bool OnRedirectVehicle(EPerson*, EVehicle*, bool& /*result*/) { return false; }                        // 34
  virtual bool OnHalt(EPerson*, EGenericObject*, bool& /*result*/) { return false; }                             // 35
  virtual bool OnGangsterWarning(EPerson*, bool& /*result*/) { return false; }                                   // 36
  virtual bool OnCommandPopup(bool, EActor*, bool& /*result*/) { return false; }                                 // 37
  virtual bool OnLFExtinguish(float, float, float, float, bool& /*result*/) { return false; }                    // 38
  virtual bool OnExplode(EGenericObject*, bool& /*result*/) { return false; }                                    // 39
  virtual bool OnStartBurning(EGenericObject*, bool& /*result*/) { return false; }                               // 40
  virtual bool OnStopBurning(EGenericObject*, bool& /*result*/) { return false; }                                // 41
  virtual bool OnJumpToEntryPoint() { return false; }                                                            // 42
  virtual bool OnUnitSelected(EGenericObject*, bool& /*result*/) { return false; }                               // 43
  virtual bool OnVehicleBrowserOpened(int /*group*/) { return false; }                                           // 44
  virtual bool OnVehicleBrowserClicked(int /*type*/) { return false; }                                           // 45
  virtual bool OnHit(EGenericObject*, EGenericObject*, const VisVector_cl&, bool& /*result*/) { return false; }  // 46
  virtual bool OnDummyRifleShoot(EGenericObject*, EGenericObject*, bool& /*result*/) { return false; }           // 47
  virtual bool OnClickedElement(const char*, const char*) { return false; }                                      // 48
  virtual bool OnTextEditFinished(const char*, const char*) { return false; }                                    // 49
  virtual bool OnTreeChopped(EGenericObject*) { return false; }                                                  // 50
  virtual bool OnTreeLogCreated(EGenericObject*) { return false; }                                               // 51
  virtual bool OnPersonKilled(EPerson*) { return false; }                                                        // 52
  virtual bool OnPersonInjured(EPerson*) { return false; }                                                       // 53
  virtual bool OnStretcherCreated(EGenericObject*) { return false; }                                             // 54
  virtual bool OnVehicleDestroyed(EVehicle*) { return false; }                                                   // 55
  virtual bool OnVehicleStolen(EVehicle*) { return false; }                                                      // 56
  virtual bool OnObjectFullburned(EGenericObject*) { return false; }                                             // 57
  virtual bool OnLoadUp(EGenericObject*) { return false; }                                                       // 58
  virtual bool OnStartPhysicsMovement(EGenericObject*) { return false; }                                         // 59
  virtual bool OnStartPull(EGenericObject*) { return false; }                                                    // 60
  virtual bool OnStartLiftWithCrane(EGenericObject*) { return false; }                                           // 61
  virtual bool OnHeliHasReachedFollowTarget(EGenericObject*, EGenericObject*) { return false; }                  // 62
  virtual bool OnGangsterLeaveGetwayCar(EPerson*, EVehicle*) { return false; }                                   // 63
  virtual bool IsTutorial(bool& /*result*/) { return false; }                                                    // 64
  virtual bool Start() { return false; }                                                                         // 65
  // The save and load hooks get a serializer over the stream; texts read go
  // to the store.
  virtual bool SerializeTo(Archive&, ScriptTextStore&, bool& /*result*/) { return false; }    // 66
  virtual bool SerializeFrom(Archive&, ScriptTextStore&, bool& /*result*/) { return false; }  // 67
  // The keys 7, 8, 9 and 0 (key 0 as 10).
  virtual bool OnKey(int /*key*/, bool, bool) { return false; }
};
