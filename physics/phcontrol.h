#pragma once
// PHControl: the entry point of the physics layer. It owns the physics world
// and drives it from the update chain on a clock of its own: fixed physics
// steps, independent of the game's steps and of the frame rate, scaled by
// the game speed. It hands the world's contact events on to the game and to
// engine entities, places the entities of physics and collision objects after
// each update, and draws the physics debug views. Created on first use (also
// by a ph_ setting that the configuration file assigns at start-up).
#include <cstdint>
#include <vector>

#include "baselib/core/singleton.h"
#include "physics/phdebugline.h"

class PHCollisionMesh;
class PHWorld;
class Timer;
struct PHContactEvent;

class PHControl : public Singleton<PHControl> {
 public:
  using ContactCallback = void (*)(void* user, const PHContactEvent& event);
  using StepCallback = void (*)(void* user);
  static constexpr int kResolution = 1000;
  static constexpr int kContactMessage = -9999;
  static constexpr int kSettleSteps = 30;
  static constexpr int kMaxPermanentLines = 2500;

  PHControl();  // starts the physics library and creates the world
  ~PHControl() override;
  PHControl(const PHControl&) = delete;
  PHControl& operator=(const PHControl&) = delete;

  // The control when one exists; never creates it.
  static PHControl* GetCurrent() { return sCurrent; }

  PHWorld* GetWorld() const { return mWorld; }

  // Hooks the update onto the update chain and creates the clock, stopped.
  void Init();
  void Shutdown();
  // A new scene, map or saved game: runs again from step 0.
  void Reset();
  // What a saved game keeps of the stepping: the step count, the clock's ticks not yet stepped,
  // the steps since the last reset, whether the settling after it is over and the solver's
  // random state.
  struct ClockState {
    uint32_t stepCounter = 0;
    uint32_t tickRemainder = 0;
    uint32_t stepsSinceReset = 0;
    bool settled = false;
    uint32_t solverSeed = 0;
  };
  ClockState GetClockState() const;
  // After the reset of a load: the steps go on as the saved game's would have.
  void RestoreClockState(const ClockState& state);
  // Puts the objects flagged frozen to rest again.
  void RefreezeObjects();
  // ph_stop: no step runs until Reset.
  void Stop();
  // ph_step: exactly one step, whatever the clock says (settling as the clocked steps do).
  void StepOnce();

  void SetContactCallback(ContactCallback callback, void* user) {
    mContactCallback = callback;
    mContactUser = user;
  }
  void SetStepCallback(StepCallback callback, void* user) {
    mStepCallback = callback;
    mStepUser = user;
  }
  // The overlay for a level other than 0; the world's debug drawing for 2.
  bool SetDebugMode(int level);
  // The game speed: the clock runs faster or slower with it. False (nothing
  // changed) for a scale that is not finite and above 0.
  bool SetTimeScale(float scale);
  float GetTimeScale() const { return mTimeScale; }

  // One update of the clock: the steps that are due.
  void Step();
  // The update-chain callback: the steps, then the entities.
  void AutoUpdate();
  static int UpdateCallback();

  bool IsStopped() const { return mStopped; }
  bool IsSettled() const { return mSettled; }
  uint32_t GetStepCounter() const { return mStepCounter; }
  int GetStepsPerSecond() const { return mStepsPerSecond; }
  int GetStepsThisUpdate() const { return mStepsThisUpdate; }
  int GetStepLimit() const { return mStepLimit; }
  uint32_t GetTickRemainder() const { return mTickRemainder; }
  float GetInterpolation() const { return mInterpolation; }
  bool IsOverlayOn() const { return mOverlay; }
  Timer* GetClock() const { return mClock; }

  std::vector<PHDebugLine>& GetStepLines() { return mStepLines; }
  std::vector<PHDebugLine>& GetPermanentLines() { return mPermanentLines; }

  // The world's callbacks.
  static void OnContact(void* user, const PHContactEvent& event);
  static void CollectStaticGeometry(void* user, const float* box, PHCollisionMesh* mesh);
  static int CountStaticGeometry(void* user);

  // Every entity of a physics or collision object placed from its current pose.
  void PlaceAllEntities();

 private:
  uint32_t ReadClock() const;
  void RunWorldStep();
  // Once more than kSettleSteps steps ran since the reset: the flagged objects frozen again and
  // the contact forces collected from then on.
  void SettleWhenDue();
  void DrawOverlay();

  PHWorld* mWorld = nullptr;
  bool mStopped = true;
  uint32_t mStepCounter = 0;
  int mStepsPerSecond = 0;
  int mStepsInSecond = 0;
  int mStepLimit = 4;
  float mInterpolation = 0.0f;
  Timer* mClock = nullptr;
  int mResolution = kResolution;
  uint32_t mLastTick = 0;
  uint32_t mTickRemainder = 0;
  uint32_t mLastRateSample = 0;
  ContactCallback mContactCallback = nullptr;
  void* mContactUser = nullptr;
  StepCallback mStepCallback = nullptr;
  void* mStepUser = nullptr;
  bool mOverlay = false;
  bool mSettled = false;
  uint32_t mStepCounterAtReset = 0;
  int mStepsThisUpdate = 0;
  float mTimeScale = 1.0f;
  uint32_t mLastStepTick = 0;
  std::vector<PHDebugLine> mStepLines;
  std::vector<PHDebugLine> mPermanentLines;
  bool mHooked = false;

  static inline PHControl* sCurrent = nullptr;
};

// The physics start-up: creates the control, hooks it up and registers the
// profiling rows. True.
bool InitPhysics();
// The physics shutdown: unhooks and deletes the control and the world.
void DestroyPhysics();
// Fills the registered handler slots of the ph_ settings and commands. The
// program calls it right after the registrations, before the configuration
// file is read.
void InstallPhysicsHandlers();
// Triangles of the engine's static collision geometry, for the world mesh's room.
int CountStaticCollisionTriangles();
