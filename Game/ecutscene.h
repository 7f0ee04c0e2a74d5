#pragma once
// The running mission's cutscene controller: takes the camera from the
// player, flies it along lines and paths, turns and zooms it, makes it look
// at or follow objects and shakes it, and draws the black letterbox bars
// that open, close to black or fade back. Its clock advances one step
// length per game step (or physics step) and moves smoothly within a step,
// so the cutscene keeps its timing at every game speed.
#include <cstdint>
#include <vector>

#include "baselib/containers/blstringlist.h"
#include "engine/math/visvector.h"
#include "gfx/renderrandom.h"
#include "world/quaternion.h"

class Archive;
class EGenericObject;
class EMission;
class EPath;
class ScreenRect;
class VisScreenMask_cl;

class ECutScene {
 public:
  explicit ECutScene(EMission* mission);
  ~ECutScene();
  ECutScene(const ECutScene&) = delete;
  ECutScene& operator=(const ECutScene&) = delete;

  void Reset();
  // Nothing while running. Locks the input, saves the camera's pose, limits
  // and the game speed, pauses the mission's running timers, holds the
  // ticker and the comment player.
  void Start(bool keepCameraLimits);
  // Nothing while not running; waits for closing bars.
  void End(bool returnToStart, float duration);
  // Hides both bars (the mission ends).
  void Stop();
  // Once per frame.
  void Update();

  void ShowBlackBars(float duration);
  void CloseBlackBars(float duration, bool closeToBlack, float blackTime);
  void MoveToPath(const char* pathName, float speed);
  void MoveLine(const VisVector_cl& start, const VisVector_cl& end, float speed);
  // The camera along the points (a path's centre line).
  void MoveAlongPoints(const std::vector<VisVector_cl>& points);
  const std::vector<VisVector_cl>& GetPathPoints() const { return mPathPoints; }
  void MoveAlongPath(EPath* path);
  void Rotate(const VisVector_cl& steps, float speed);
  void SetRotation(const VisVector_cl& angles);
  void Zoom(float amount, bool absolute);
  void LookAt(const VisVector_cl& from, const VisVector_cl& to);
  void LookAtTarget(EGenericObject* target, bool smooth, float zoomSpeed, float zoomDuration);
  void LookAtPoint(const VisVector_cl& point, bool smooth, float zoomSpeed, float zoomDuration);
  // Null stops following; without an offset the camera keeps its distance.
  void FollowTarget(EGenericObject* target, const VisVector_cl* offset);
  VisVector_cl GetDirection();
  void SetSyncWithPhysics(bool on);
  // On a host a shake that is not local only shakes the clients too. A shake
  // runs on the game's steps: one move of the camera per step, its offsets
  // drawn from the cut scene's own generator. A duration or strength that is
  // not finite is refused (logged).
  void StartCamShake(float duration, float strength, bool localOnly);
  void EnableShaking(bool on) { mShakingEnabled = on; }
  // A draw in [0, 1] from the shake's generator (saved with the game), for a
  // shake whose length and strength are drawn.
  float DrawShakeUnit() { return mShakeRandom.Unit(); }

  bool IsRunning() const { return mRunning; }
  bool IsPathMoving() const { return mPathMoveActive; }
  bool IsRotating() const { return mRotating; }
  bool IsShaking() const { return mShaking; }
  float GetTime() const { return mTime; }
  // The height of each bar in pixels, and whether the bars and the black
  // mask show; the mask's transparency.
  float GetBarHeight() const { return mBarHeight; }
  bool AreBarsShown() const { return mBarsShown; }
  bool IsBlackShown() const { return mBlackShown; }
  float GetBlackTransparency() const { return mBlackTransparency; }
  bool IsClosing() const { return mBarsClosing; }
  bool IsOpening() const { return mBarsOpening; }
  bool IsEndPending() const { return mEndPending; }
  float GetShakeDuration() const { return mShakeDuration; }
  float GetShakeStrength() const { return mShakeStrength; }

  // The real time in seconds (the game's millisecond clock).
  static double Now();

  // The shake's generator starts here with every cut scene.
  static constexpr uint32_t kShakeSeed = 1;
  // What a save keeps of the shake: its switches, duration and strength, the
  // step it began and the last step it moved the camera, its generator.
  struct ShakeState {
    bool shaking = false;
    bool enabled = true;
    float duration = 0.0f;
    float strength = 0.0f;
    int32_t startStep = 0;
    int32_t lastStep = 0;
    uint32_t random = kShakeSeed;
  };
  ShakeState GetShakeState() const;
  void SetShakeState(const ShakeState& state);
  static bool WriteShakeState(Archive& archive, const ShakeState& state);
  // False (logged) for a cut-off block or values no shake can have; the
  // state is then as it was.
  static bool ReadShakeState(Archive& archive, ShakeState& state);

 private:
  void StartLook(bool smooth, float zoomSpeed, float zoomDuration);
  void UpdateClock();
  void UpdateOpening();
  void UpdateClosing();
  void UpdatePathMove();
  void UpdateRotation();
  void UpdateLooking();
  void UpdateShake();
  // The game's step count (the shake's clock).
  static int GameStep();
  // The source's step count: the physics steps or the game's.
  int SourceStep() const;
  float SourceStepLength() const;
  void SetBars(float height);
  void HideBars();
  void ShowBlack(float transparency);
  void HideBlack();
  void FinishEnd();
  void BeginSegment(size_t node);

  EMission* mMission;
  bool mPathMoveActive = false;
  bool mRotating = false;
  bool mRunning = false;
  bool mMoveJustStarted = false;
  int mLastMoveStep = 0;
  int mMinMoveSteps = 1;
  float mCarriedSteps = 0.0f;
  float mMoveSpeed = 0.0f;
  float mPathHeight = 0.0f;
  // The clock.
  int mLastSeenStep = 0;
  int mBaseStep = 0;
  double mCurrentRealTime = 0.0;
  double mLastStepChange = 0.0;
  bool mClockOnPhysics = false;
  float mTime = 0.0f;
  float mBaseTime = 0.0f;
  float mSeenGameSpeed = 1.0f;
  float mSavedGameSpeed = 1.0f;
  int mSavedSmoothing = 0;
  VisVector_cl mRotationTargets;
  VisVector_cl mRotationSpeeds;
  Quaternion mLookStart;
  float mSmoothLookStart = -1.0f;
  float mRotationStart = 0.0f;
  float mZoomSpeed = 0.0f;
  float mZoomDuration = 0.0f;
  float mZoomStart = 0.0f;
  float mZoomDistance = 0.0f;
  VisVector_cl mSavedAngles;
  std::vector<VisVector_cl> mPathPoints;
  size_t mPathNode = 0;
  float mSegmentDistance = 0.0f;
  float mSegmentLength = 0.0f;
  BLStringList mPausedTimers;
  bool mKeepCameraLimits = false;
  float mSavedMinHeight = 0.0f;
  float mSavedMaxHeight = 0.0f;
  VisVector_cl mStartPosition;
  VisVector_cl mStartAngles;
  VisVector_cl mMoveDirection;
  EGenericObject* mFollowTarget = nullptr;
  EGenericObject* mLookTarget = nullptr;
  VisVector_cl mLookPoint;
  bool mLookAtPoint = false;
  VisVector_cl mOffset;
  VisVector_cl mInitialOffset;
  // The bars.
  ScreenRect* mTopBar = nullptr;
  ScreenRect* mBottomBar = nullptr;
  double mBarsStart = 0.0;
  bool mBarsOpening = false;
  bool mBarsClosing = false;
  bool mCloseToBlack = false;
  float mBarsDuration = 0.0f;
  float mBlackHold = 0.0f;
  double mBlackReached = 0.0;
  float mBarHeight = 0.0f;
  bool mBarsShown = false;
  // The end waiting for closing bars.
  bool mEndPending = false;
  bool mEndReturn = false;
  float mEndDuration = 0.0f;
  bool mReturnedToStart = false;
  VisScreenMask_cl* mBlackMask = nullptr;
  bool mBlackShown = false;
  float mBlackTransparency = 1.0f;
  // The shake: seconds of game time from its start step; the last step whose
  // move is made.
  float mShakeDuration = 0.0f;
  int32_t mShakeStartStep = 0;
  int32_t mShakeLastStep = 0;
  float mShakeStrength = 0.0f;
  bool mShaking = false;
  bool mShakingEnabled = true;
  RenderRandom mShakeRandom{kShakeSeed};
  // The step duration measured between two step changes, for the whole run.
  static inline double sStepDuration = -1.0;
};
