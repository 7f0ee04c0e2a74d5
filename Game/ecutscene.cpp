/*
 * Runs a scripted scene over the game camera: black bars, moves along points, following, looking,
 * rotation, zoom and camera shake. Start saves the camera, game speed and running timers and locks
 * the input; End, through FinishEnd, gives them back, at once or when closing bars are done.
 * Between them Update advances a clock of its own and lets each active effect set the camera from
 * it. Bars run on real time, path moves and the shake on game steps, the rest on the clock. The
 * shake is independent of a running scene and has a state that can be written and read.
 */
#include "Game/ecutscene.h"

#include <algorithm>
#include <cmath>

#include "Game/cutscenecamera.h"
#include "Game/ecommentplayer.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/missiontimer.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/visscreenmask.h"
#include "gfx/screenoverlays.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

constexpr int kBarOrder = 2097152;
constexpr float kHeightUnit = 0.0013020834f;  // 1 / 768

float ScreenWidth() { return static_cast<float>(cvar::r_xres().GetInt()); }
float ScreenHeight() { return static_cast<float>(cvar::r_yres().GetInt()); }
// At least 1, because the result is used as a divisor.
float TicksPerSecond() { return static_cast<float>(std::max(1, cvar::z4_tickspersecond().GetInt())); }

CutSceneCamera& Camera() { return *CutSceneCamera::Get(); }

void SetMaxPhysicsSteps(int steps) {
  if (PHControl* physics = PHControl::GetCurrent())
    if (PHWorld* world = physics->GetWorld()) world->SetMaxSteps(steps);
}

VisVector_cl HorizontalTo(const VisVector_cl& from, const VisVector_cl& to) {
  return VisVector_cl(to.x - from.x, to.y - from.y, 0.0f);
}

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Lengths up to a millionth skip the division, which matters for two path points on the same spot
// or an offset of nothing.
VisVector_cl Normalised(const VisVector_cl& v) {
  const float length = Length(v);
  return length > 0.000001f ? VisVector_cl(v.x / length, v.y / length, v.z / length) : VisVector_cl();
}

}  // namespace

double ECutScene::Now() { return gGame != nullptr ? gGame->GetRealTimeSeconds() : 0.0; }

// Without an initialised engine the bars and the mask stay null, which is why later uses test
// them. Reset reads the camera's angles, so the cutscene camera must exist by now. The mask starts
// with an empty visibility mask and is shown later by ShowBlack.
ECutScene::ECutScene(EMission* mission) : mMission(mission) {
  if (Vision::IsInitialized()) {
    mTopBar = new ScreenRect(false, kBarOrder, 0);
    mBottomBar = new ScreenRect(false, kBarOrder, 0);
    mBlackMask = new VisScreenMask_cl("base:/Textures/black.dds");
    mBlackMask->SetPos(0.0f, 0.0f);
    mBlackMask->SetTargetSize(ScreenWidth(), ScreenHeight());
    mBlackMask->SetVisibleBitmask(0);
  }
  mShakingEnabled = true;
  Reset();
}

ECutScene::~ECutScene() {
  delete mTopBar;
  delete mBottomBar;
  // The engine deletes its masks at its end: a mask that outlived it is gone.
  if (mBlackMask != nullptr && VisScreenMask_cl::IsLive(mBlackMask)) mBlackMask->Unload();
  mPausedTimers.RemoveAll();
}

// The clock counts either physics steps or game steps. The two counters are unrelated, so a change
// of source has to go through SetSyncWithPhysics, which takes a new base.
int ECutScene::SourceStep() const {
  if (mClockOnPhysics) {
    PHControl* physics = PHControl::GetCurrent();
    return physics != nullptr ? static_cast<int>(physics->GetStepCounter()) : 0;
  }
  return gGame != nullptr ? gGame->GetStepCounter() : 0;
}

float ECutScene::SourceStepLength() const {
  if (mClockOnPhysics) {
    PHControl* physics = PHControl::GetCurrent();
    return physics != nullptr && physics->GetWorld() != nullptr ? physics->GetWorld()->GetStepSize() : 0.03f;
  }
  return 1.0f / TicksPerSecond();
}

// Clears the scene's state, including mRunning, so Start may set its own values only after this
// call. The shake's fields are left alone: a shake already running goes on into the scene.
void ECutScene::Reset() {
  mPathMoveActive = false;
  mRotating = false;
  mRunning = false;
  mMinMoveSteps = 1;
  mCarriedSteps = 0.0f;
  mFollowTarget = nullptr;
  mLookTarget = nullptr;
  mLookAtPoint = false;
  mZoomSpeed = 0.0f;
  mZoomDistance = 0.0f;
  mSavedAngles = Camera().GetAngles();
  mBarsOpening = mBarsClosing = mCloseToBlack = false;
  mBarsStart = mBlackReached = 0.0;
  mBarsDuration = mBlackHold = 0.0f;
  mEndPending = false;
  mCurrentRealTime = Now();
  mBaseStep = SourceStep();
  // One off the current step, so that a first update still on this step sees a change and stamps
  // mLastStepChange.
  mLastSeenStep = mBaseStep + 1;
  mTime = 0.0f;
  mBaseTime = 0.0f;
  mSeenGameSpeed = cvar::z4_gamespeed().GetFloat();
  mReturnedToStart = false;
}

// Time is the base time plus whole steps since the base step plus the share of the present step,
// guessed from how long the last step took. With base time 0, base step 100, last seen step 103, a
// step length of 0.05 and half the step's duration gone, mTime is 0.15 + 0.025 = 0.175.
void ECutScene::UpdateClock() {
  const double now = Now();
  const float length = SourceStepLength();
  // The step's real duration until one is measured.
  if (sStepDuration <= 0.0)
    sStepDuration = 1.0 / (std::max(0.001f, cvar::z4_gamespeed().GetFloat()) * TicksPerSecond());
  const float speed = cvar::z4_gamespeed().GetFloat();
  // A new game speed restarts the count from the time reached, so that steps already counted are
  // not counted again.
  if (speed != mSeenGameSpeed) {
    mBaseStep = SourceStep();
    mBaseTime = mTime;
    mSeenGameSpeed = speed;
  }
  const int step = SourceStep();
  if (step != mLastSeenStep) {
    mLastSeenStep = step;
    // Only a positive duration is taken, since it divides the share of the step below.
    if (now - mLastStepChange > 0.0) sStepDuration = now - mLastStepChange;
    mLastStepChange = now;
  }
  mCurrentRealTime = now;
  // Within a step the clock moves smoothly, never beyond the next step.
  const double within = std::clamp((now - mLastStepChange) / sStepDuration, 0.0, 1.0);
  mTime = mBaseTime + static_cast<float>(mLastSeenStep - mBaseStep) * length + static_cast<float>(within) * length;
}

// The time reached becomes the base and the count restarts at the new source's step; otherwise the
// difference between two unrelated counters would enter mTime.
void ECutScene::SetSyncWithPhysics(bool on) {
  if (mClockOnPhysics == on) return;
  mClockOnPhysics = on;
  mBaseStep = SourceStep();
  mLastSeenStep = mBaseStep;
  mBaseTime = mTime;
}

// The clock goes first because looking, zoom and rotation read mTime. The closing bars may finish
// the scene, and mRunning then keeps the moves of this frame from touching a camera already given
// back. The shake goes last: UpdateLooking sets the position outright and would wipe out an offset
// added before it.
void ECutScene::Update() {
  UpdateClock();
  UpdateOpening();
  UpdateClosing();
  if (mRunning) {
    UpdatePathMove();
    UpdateLooking();
    UpdateRotation();
  }
  if (mShaking) UpdateShake();
}

// A second Start during a scene does nothing, which protects the saved values from being
// overwritten by the scene's own. Bars must be opened after Start, since its Reset cancels an
// opening in progress.
void ECutScene::Start(bool keepCameraLimits) {
  if (mRunning) return;
  Reset();
  if (gGame != nullptr) gGame->SetInputLock(true);
  SetMaxPhysicsSteps(4);
  mKeepCameraLimits = keepCameraLimits;
  CutSceneCamera& camera = Camera();
  // Saved in either case, but FinishEnd restores the limits only when they were replaced here.
  mSavedMinHeight = camera.GetMinHeight();
  mSavedMaxHeight = camera.GetMaxHeight();
  if (!keepCameraLimits) {
    camera.SetMinHeight(100.0f);
    camera.SetMaxHeight(100000.0f);
  }
  mStartPosition = camera.GetPosition();
  mStartAngles = camera.GetAngles();
  mRunning = true;
  mReturnedToStart = false;
  mSavedSmoothing = cvar::z4_frameratesmoothing().GetInt();
  mSavedGameSpeed = cvar::z4_gamespeed().GetFloat();
  cvar::z4_gamespeed().SetFloat(1.0f);
  // Tells the clock that the speed is already known, so the change made above does not rebase it.
  mSeenGameSpeed = 1.0f;
  if (mMission != nullptr) {
    const maptree<BLString, MissionTimer*>& timers = mMission->GetTimers().GetTimers();
    for (auto* n = timers.First(); n != nullptr; n = timers.Next(n)) {
      MissionTimer* timer = n->value;
      // Only timers that are running are paused and noted; one the mission had paused itself stays
      // paused after the scene.
      if (timer == nullptr || !timer->IsStarted() || timer->IsPaused()) continue;
      timer->Pause();
      // Names are kept rather than pointers: a timer removed during the scene is then simply not
      // found in FinishEnd.
      mPausedTimers.Add(timer->GetName());
    }
  }
  screens::HoldTicker(true);
  if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Hold();
}

// Puts the camera back if asked, then either finishes or waits. While it waits the scene still
// counts as running, with input locked and timers paused.
void ECutScene::End(bool returnToStart, float duration) {
  if (!mRunning) return;
  CutSceneCamera& camera = Camera();
  camera.SetPosition(camera.GetPosition());
  // The looks set the camera by a rotation matrix; the view they reached is written back here as
  // Euler angles.
  camera.SetAngles(VisMath_cl::MatrixToEuler(camera.GetRotation()));
  // A further End while the bars are still closing must not send the camera back a second time.
  if (returnToStart && !mReturnedToStart) {
    if (duration > 0.0f && gScene != nullptr) {
      gScene->StartCameraTransition(mStartPosition, mStartAngles, duration, true, true);
    } else {
      camera.SetPosition(mStartPosition);
      camera.SetAngles(mStartAngles);
    }
    mReturnedToStart = true;
  }
  // UpdateClosing calls FinishEnd once the bars have gone or the black has faded.
  if (mBarsClosing) {
    mEndPending = true;
    mEndReturn = returnToStart;
    mEndDuration = duration;
    return;
  }
  FinishEnd();
}

// Undoes what Start changed. It is called from End or, when that had to wait, from UpdateClosing,
// and must run once per scene since it writes the saved values back.
void ECutScene::FinishEnd() {
  if (gGame != nullptr) gGame->SetInputLock(false);
  cvar::z4_gamespeed().SetFloat(mSavedGameSpeed);
  cvar::z4_frameratesmoothing().SetInt(mSavedSmoothing);
  mEndPending = false;
  if (!mKeepCameraLimits) {
    Camera().SetMinHeight(mSavedMinHeight);
    Camera().SetMaxHeight(mSavedMaxHeight);
  }
  SetMaxPhysicsSteps(cvar::ph_maxsteps().GetInt());
  mRunning = false;
  mReturnedToStart = false;
  if (mMission != nullptr) {
    for (auto* n = mPausedTimers.GetHead(); n != nullptr; n = n->next) {
      MissionTimer* timer = mMission->GetTimers().Find(n->value);
      // A timer that something else resumed meanwhile is left as it is.
      if (timer != nullptr && timer->IsPaused()) timer->Resume();
    }
  }
  mPausedTimers.RemoveAll();
  // With a mission whose stored state is not 0, the ticker and the supervisor's queue stay held
  // after the scene.
  if (mMission == nullptr || mMission->GetStoredState() == 0) {
    screens::HoldTicker(false);
    if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Release();
  }
}

// Takes away only the bars; input lock, timers and camera stay as they are until End.
void ECutScene::Stop() { HideBars(); }

// ---------------------------------------------------------------- bars

void ECutScene::SetBars(float height) {
  // Height and visibility are recorded even when there are no bar objects, as without an
  // initialised engine.
  mBarHeight = height;
  mBarsShown = true;
  const float w = ScreenWidth(), h = ScreenHeight();
  if (mTopBar != nullptr) {
    mTopBar->SetRect(0.0f, 0.0f, w, height, 0, 0, 0, 255);
    mTopBar->Show();
  }
  if (mBottomBar != nullptr) {
    mBottomBar->SetRect(0.0f, h - height, w, h, 0, 0, 0, 255);
    mBottomBar->Show();
  }
}

void ECutScene::HideBars() {
  mBarsShown = false;
  mBarHeight = 0.0f;
  if (mTopBar != nullptr) mTopBar->Hide();
  if (mBottomBar != nullptr) mBottomBar->Hide();
}

void ECutScene::ShowBlack(float transparency) {
  mBlackShown = true;
  mBlackTransparency = transparency;
  // The engine may have deleted the mask already, so the pointer alone is not enough. A value of 1
  // covers the screen and 0 leaves it clear, as the fade in UpdateClosing uses it.
  if (mBlackMask != nullptr && VisScreenMask_cl::IsLive(mBlackMask)) {
    mBlackMask->SetTransparency(VIS_TRANSP_ALPHA, std::clamp(transparency, 0.0f, 1.0f));
    mBlackMask->SetVisibleBitmask(0xffffffffu);
  }
}

void ECutScene::HideBlack() {
  mBlackShown = false;
  if (mBlackMask != nullptr && VisScreenMask_cl::IsLive(mBlackMask)) mBlackMask->SetVisibleBitmask(0);
}

// Opening cancels a closing in progress, and the other way round, so the two never drive the bar
// height together. A duration of 0 or less takes the console variable's fade time.
void ECutScene::ShowBlackBars(float duration) {
  if (mBarsOpening) return;
  screens::HideIngameGui();
  mBarsOpening = true;
  mBarsClosing = false;
  mBarsDuration = duration > 0.0f ? duration : cvar::z4_blackbar_fadetime().GetFloat();
  mBarsStart = Now();
}

void ECutScene::CloseBlackBars(float duration, bool closeToBlack, float blackTime) {
  if (mBarsClosing) return;
  mBarsClosing = true;
  mBarsOpening = false;
  mCloseToBlack = closeToBlack;
  mBarsDuration = duration > 0.0f ? duration : cvar::z4_blackbar_fadetime().GetFloat();
  mBarsStart = Now();
  mBlackReached = 0.0;
  // The extra 1.5 seconds are the fade out of black. A black time of 2 gives a hold of 3.5: full
  // black for 2 seconds, then the fade until 3.5.
  mBlackHold = blackTime + 1.5f;
}

void ECutScene::UpdateOpening() {
  if (!mBarsOpening) return;
  const double t = std::min(Now() - mBarsStart, static_cast<double>(mBarsDuration));
  if (t <= 0.0) return;
  const float unit = ScreenHeight() * kHeightUnit;
  // The height is given for a screen 768 lines high and scaled to the real one. A setting of 96 on
  // 1536 lines makes 192 pixels, and 96 pixels halfway through the duration.
  SetBars(unit * cvar::z4_blackbar_height().GetFloat() * static_cast<float>(t) / mBarsDuration);
  if (t >= mBarsDuration) mBarsOpening = false;
}

// Has two phases: the bars move for mBarsDuration, then, if they closed to black, mBlackReached is
// set and the hold begins. Once that time is set the first block handles each update and returns
// before the bar code.
void ECutScene::UpdateClosing() {
  if (!mBarsClosing) return;
  const double now = Now();
  if (mBlackReached > 0.0 && mBlackHold > 0.0f) {
    const double x = now - mBlackReached;
    if (x > mBlackHold - 1.5) {
      // The closed bars are exchanged for the full-screen mask, because bars cannot fade. With a
      // hold of 3.5 seconds and 2.75 gone, the mask stands at 1 - 0.75 * 0.667, about 0.5.
      HideBars();
      ShowBlack(1.0f - static_cast<float>(x - (mBlackHold - 1.5)) * 0.6666667f);
    }
    if (x > mBlackHold) {
      HideBlack();
      screens::ResumeIngameGui();
      mBarsClosing = false;
      HideBars();
      if (mEndPending) FinishEnd();
    }
    return;
  }
  const double t = std::min(now - mBarsStart, static_cast<double>(mBarsDuration));
  if (t <= 0.0) return;
  const float unit = ScreenHeight() * kHeightUnit;
  const float bar = cvar::z4_blackbar_height().GetFloat();
  const float share = static_cast<float>(t) / mBarsDuration;
  // Closing to black grows each bar from its normal height to 384 of 768 lines, half the screen,
  // where they meet. With a setting of 100 the height at half the time is 242 of those lines. The
  // other case shrinks the bars to nothing.
  if (mCloseToBlack)
    SetBars((384.0f - bar) * unit * share + bar * unit);
  else
    SetBars(bar * unit * (1.0f - share));
  if (t < mBarsDuration) return;
  if (!mCloseToBlack) {
    screens::ResumeIngameGui();
    mBarsClosing = false;
    if (mEndPending) FinishEnd();
    HideBars();
    return;
  }
  // Closed to black: the hold begins, unless the screen stays closed.
  mCloseToBlack = false;
  if (mBlackHold >= 0.0f) mBlackReached = now;
}

// ---------------------------------------------------------------- moves

void ECutScene::MoveToPath(const char* pathName, float speed) {
  // A running move is not replaced; the new request is dropped. FollowTarget also sets this flag,
  // so path moves are refused while the camera follows something.
  if (mPathMoveActive || gScene == nullptr) return;
  mMoveSpeed = speed;
  MoveAlongPath(gScene->FindPathByName(pathName));
}

void ECutScene::MoveLine(const VisVector_cl& start, const VisVector_cl& end, float speed) {
  if (mPathMoveActive) return;
  mMoveSpeed = speed;
  MoveAlongPoints({start, end});
}

void ECutScene::MoveAlongPath(EPath* path) {
  if (path == nullptr) return;
  std::vector<VisVector_cl> points;
  // The positions are copied, so the move does not depend on the path object afterwards.
  for (auto* n = path->mPoints.GetVertices().GetHead(); n != nullptr; n = n->next) points.push_back(PointOf(n->value));
  MoveAlongPoints(points);
}

// Needs a point after the node. Height is left out of length and direction, so the speed is
// measured over the ground.
void ECutScene::BeginSegment(size_t node) {
  mPathNode = node;
  mSegmentDistance = 0.0f;
  const VisVector_cl to = HorizontalTo(mPathPoints[node], mPathPoints[node + 1]);
  mSegmentLength = Length(to);
  mMoveDirection = Normalised(to);
}

// The camera jumps to the first point but keeps its own zoom height; the points' heights are not
// used. One point only places the camera.
void ECutScene::MoveAlongPoints(const std::vector<VisVector_cl>& points) {
  if (points.empty()) return;
  mPathPoints = points;
  mCarriedSteps = 0.0f;
  CutSceneCamera& camera = Camera();
  mPathHeight = camera.GetZoomHeight();
  mSavedAngles = camera.GetAngles();
  camera.SetPosition(VisVector_cl(points[0].x, points[0].y, mPathHeight));
  if (points.size() < 2) {
    mPathMoveActive = false;
    return;
  }
  BeginSegment(0);
  // A speed of 0 starts no move; UpdatePathMove divides by it.
  mPathMoveActive = mMoveSpeed != 0.0f;
  mMoveJustStarted = true;
}

void ECutScene::UpdatePathMove() {
  // UpdateLooking sets the position itself when following or looking at a point, so the path must
  // not move the camera too.
  if (!mPathMoveActive || mFollowTarget != nullptr || mLookAtPoint) return;
  const int steps = gGame != nullptr ? gGame->GetStepCounter() : 0;
  // The first update only notes the step counter, so steps passed before it do not count as
  // movement.
  if (mMoveJustStarted) {
    mLastMoveStep = steps;
    mMoveJustStarted = false;
    return;
  }
  mCarriedSteps += static_cast<float>(steps - mLastMoveStep);
  mLastMoveStep = steps;
  // Steps are gathered until there are enough; with the minimum of 1 set by Reset, a frame drawn
  // without a new game step moves nothing.
  if (mCarriedSteps < static_cast<float>(mMinMoveSteps)) return;
  CutSceneCamera& camera = Camera();
  // Along the path's direction in the world, by whole steps of the speed.
  auto move = [&](float stepsToMove) {
    const VisVector_cl delta(mMoveDirection.x * mMoveSpeed * stepsToMove, mMoveDirection.y * mMoveSpeed * stepsToMove,
                             0.0f);
    mSegmentDistance += std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const VisVector_cl p = camera.GetPosition();
    camera.SetPosition(VisVector_cl(p.x + delta.x, p.y + delta.y, p.z));
  };
  if (mSegmentDistance < mSegmentLength) {
    move(mCarriedSteps);
    mCarriedSteps = 0.0f;
    return;
  }
  // Past the segment's end: the overshoot goes into the next segment.
  const float overshoot = (mSegmentDistance - mSegmentLength) / mMoveSpeed;
  move(mCarriedSteps - overshoot);
  // With three points there are segments 0 and 1; at node 1 the test is 3 >= 3 and the move ends.
  if (mPathNode + 2 >= mPathPoints.size()) {
    mPathMoveActive = false;
    return;
  }
  BeginSegment(mPathNode + 1);
  mCarriedSteps = overshoot;
}

// The arguments are turns relative to the angles of now. Each axis takes its direction from the
// sign of its target, so the sign of the speed does not matter. The present offset is kept because
// a camera that follows or looks at a point orbits instead of turning.
void ECutScene::Rotate(const VisVector_cl& steps, float speed) {
  mRotationTargets = steps;
  const float s = std::fabs(speed);
  mRotationSpeeds = VisVector_cl(steps.x < 0.0f ? -s : s, steps.y < 0.0f ? -s : s, steps.z < 0.0f ? -s : s);
  mSavedAngles = Camera().GetAngles();
  mInitialOffset = mOffset;
  mRotationStart = mTime;
  mRotating = speed != 0.0f;
}

// Each angle is computed afresh from the time since the start, so frame lengths add no error. With
// targets 90, -30 and 0 and speed 15, after 4 seconds the angles are 60, -30 (held there since
// second 2) and 0 (done at once). The rotation ends when all three axes have arrived.
void ECutScene::UpdateRotation() {
  if (!mRotating) return;
  const float elapsed = mTime - mRotationStart;
  float angles[3];
  const float targets[3] = {mRotationTargets.x, mRotationTargets.y, mRotationTargets.z};
  const float speeds[3] = {mRotationSpeeds.x, mRotationSpeeds.y, mRotationSpeeds.z};
  int done = 0;
  for (int i = 0; i < 3; ++i) {
    angles[i] = speeds[i] * elapsed;
    if ((targets[i] >= 0.0f && angles[i] >= targets[i]) || (targets[i] < 0.0f && angles[i] <= targets[i])) {
      angles[i] = targets[i];
      ++done;
    }
  }
  // Turning the offset makes the camera circle its base. UpdateLooking has already run in this
  // frame, so it uses the new offset in the next one.
  if (mFollowTarget != nullptr || mLookAtPoint) {
    const VisMatrix3x3_cl turn = VisMath_cl::EulerToMatrix(angles[0], angles[1], angles[2]);
    mOffset = turn * mInitialOffset;
  } else if (mLookTarget == nullptr) {
    Camera().SetAngles(
        VisVector_cl(mSavedAngles.x + angles[0], mSavedAngles.y + angles[1], mSavedAngles.z + angles[2]));
  }
  if (done == 3) mRotating = false;
}

void ECutScene::SetRotation(const VisVector_cl& angles) { Camera().SetAngles(angles); }

// The move is made under the saved angles and the present ones are put back, so the camera's
// current look does not decide the zoom's direction. An absolute amount is a target height: 500 at
// a zoom height of 800 moves by -300.
void ECutScene::Zoom(float amount, bool absolute) {
  CutSceneCamera& camera = Camera();
  const VisVector_cl angles = camera.GetAngles();
  camera.SetAngles(mSavedAngles);
  const float up = absolute ? amount - camera.GetZoomHeight() : amount;
  camera.MoveRelative(VisVector_cl(0.0f, 0.0f, up));
  camera.SetAngles(angles);
}

// The first point only serves to work out the direction; the camera is not moved to it.
void ECutScene::LookAt(const VisVector_cl& from, const VisVector_cl& to) {
  Camera().SetRotation(VisMath_cl::MatrixLookAt(from, to, VisVector_cl(0.0f, 0.0f, 1.0f)));
}

// The zoom starts now; a smooth look turns from the camera's rotation of now.
void ECutScene::StartLook(bool smooth, float zoomSpeed, float zoomDuration) {
  mZoomSpeed = zoomSpeed;
  mZoomDuration = zoomDuration;
  mZoomStart = mTime;
  if (smooth) {
    mLookStart = MatrixToQuaternion(Camera().GetRotation());
    mSmoothLookStart = mTime;
  } else {
    // A negative start time means that no smooth turn is running.
    mSmoothLookStart = -1.0f;
  }
}

// The pointer is kept and read in later updates, so the object must outlive its use here. Without
// a followed object only the look target is stored; the smooth turn and the zoom are not started.
void ECutScene::LookAtTarget(EGenericObject* target, bool smooth, float zoomSpeed, float zoomDuration) {
  mLookTarget = target;
  mLookAtPoint = false;
  mSavedAngles = Camera().GetAngles();
  if (mFollowTarget == nullptr) return;
  StartLook(smooth, zoomSpeed, zoomDuration);
}

// The offset is the camera's present place relative to the point, so the camera starts from where
// it stands. The point takes precedence over a followed object as the base in UpdateLooking.
void ECutScene::LookAtPoint(const VisVector_cl& point, bool smooth, float zoomSpeed, float zoomDuration) {
  mLookPoint = point;
  mLookTarget = nullptr;
  mLookAtPoint = true;
  const VisVector_cl p = Camera().GetPosition();
  mOffset = mInitialOffset = VisVector_cl(p.x - point.x, p.y - point.y, p.z - point.z);
  mSavedAngles = Camera().GetAngles();
  StartLook(smooth, zoomSpeed, zoomDuration);
}

// A null target ends following and frees the path move flag again. Without an offset the present
// distance to the object is kept.
void ECutScene::FollowTarget(EGenericObject* target, const VisVector_cl* offset) {
  mFollowTarget = target;
  if (target == nullptr) {
    mPathMoveActive = false;
    return;
  }
  mPathMoveActive = true;
  if (offset != nullptr) {
    mOffset = *offset;
  } else {
    const VisVector_cl p = Camera().GetPosition();
    mOffset = VisVector_cl(p.x - target->mPosition.x, p.y - target->mPosition.y, p.z - target->mPosition.z);
  }
}

void ECutScene::UpdateLooking() {
  if (mFollowTarget == nullptr && !mLookAtPoint) return;
  float z = mZoomDistance;
  if (mZoomSpeed != 0.0f) {
    const float elapsed = mTime - mZoomStart;
    // The zoom moves the camera along its offset, and a positive speed brings it nearer. Speed 50
    // for 4 seconds ends at -200, so a camera 500 away stands at 300. The final value is kept, and
    // a later zoom goes on from it.
    z = mZoomDistance - mZoomSpeed * std::min(elapsed, mZoomDuration);
    if (elapsed >= mZoomDuration) {
      mZoomSpeed = 0.0f;
      mZoomDistance = z;
    }
  }
  const VisVector_cl base = mLookAtPoint ? mLookPoint : mFollowTarget->mPosition;
  const VisVector_cl direction = Normalised(mOffset);
  const VisVector_cl position(base.x + mOffset.x + direction.x * z, base.y + mOffset.y + direction.y * z,
                              base.z + mOffset.z + direction.z * z);
  CutSceneCamera& camera = Camera();
  camera.SetPosition(position);
  // Following without a look target moves the camera but leaves its rotation alone.
  if (mLookTarget == nullptr && !mLookAtPoint) return;
  const VisVector_cl target = mLookAtPoint ? mLookPoint : mLookTarget->mPosition;
  const VisMatrix3x3_cl look = VisMath_cl::MatrixLookAt(position, target, VisVector_cl(0.0f, 0.0f, 1.0f));
  // The smooth turn lasts 2 seconds, so the factor 0.5 maps its time to a share from 0 to 1. The
  // goal is computed anew on each update and therefore follows a moving target.
  if (mSmoothLookStart >= 0.0f && mTime - mSmoothLookStart < 2.0f) {
    Quaternion to = MatrixToQuaternion(look);
    camera.SetRotation(QuaternionToMatrix(Quaternion::Slerp(mLookStart, to, (mTime - mSmoothLookStart) * 0.5f)));
  } else {
    mSmoothLookStart = -1.0f;
    camera.SetRotation(look);
  }
}

VisVector_cl ECutScene::GetDirection() { return Camera().GetRotation().GetColumn(0); }

// ---------------------------------------------------------------- shake

int ECutScene::GameStep() { return gGame != nullptr ? gGame->GetStepCounter() : 0; }

void ECutScene::StartCamShake(float duration, float strength, bool localOnly) {
  if (!mShakingEnabled) return;
  // A duration that is not a number would never compare as reached in UpdateShake. The test stands
  // before the session event, so such values are not sent on either.
  if (!std::isfinite(duration) || !std::isfinite(strength)) {
    LogPrintf("?ECutScene::StartCamShake: a shake of %f seconds and strength %f is refused",
              static_cast<double>(duration), static_cast<double>(strength));
    return;
  }
  if (!localOnly && gGame != nullptr && gGame->IsServerSessionMode()) {
    const SessionEvents& events = GetSessionEvents();
    if (events.startCamShake != nullptr) events.startCamShake(duration, strength);
  }
  const int step = GameStep();
  if (mShaking) {
    const float elapsed = static_cast<float>(step - mShakeStartStep) / TicksPerSecond();
    mShakeDuration = std::max(duration, elapsed);
    mShakeStrength = std::max(strength, mShakeStrength);
  } else {
    mShakeDuration = duration;
    mShakeStrength = strength;
    // The step of the start moves the camera too.
    mShakeLastStep = step - 1;
  }
  mShakeStartStep = step;
  mShaking = true;
}

// One move per game step since the last, so that the camera's path depends on
// the steps alone, not on the frames drawn between them.
void ECutScene::UpdateShake() {
  // Each missed step gets its own move: a frame that covers three game steps makes three, with
  // three sets of random values.
  const int step = GameStep();
  // A step counter set back (a new game) ends the shake.
  if (step < mShakeLastStep) {
    mShaking = false;
    return;
  }
  const float length = 1.0f / TicksPerSecond();
  while (mShakeLastStep < step) {
    ++mShakeLastStep;
    // A shake restarted while steps are still outstanding can have a last step before its new
    // start; those count as time 0.
    const float x = static_cast<float>(std::max(0, mShakeLastStep - mShakeStartStep)) * length;
    // Also ends a shake of duration 0 or less at its first step, before the division below.
    if (x >= mShakeDuration) {
      mShaking = false;
      return;
    }
    // The strength falls linearly to nothing: strength 10 over 2 seconds gives 7.5 after 0.5
    // seconds.
    const float a = mShakeStrength / mShakeDuration * (mShakeDuration - x);
    // Drawn into variables because the evaluation order of function arguments is not fixed; the x,
    // y, z order must stay the same for the same generator state to give the same shake.
    const float rx = mShakeRandom.Signed();
    const float ry = mShakeRandom.Signed();
    const float rz = mShakeRandom.Signed();
    Camera().MoveRelative(VisVector_cl(rx * a, ry * a, rz * a));
  }
}

// The generator's state and both step numbers belong to it, since the remaining moves follow from
// them.
ECutScene::ShakeState ECutScene::GetShakeState() const {
  ShakeState state;
  state.shaking = mShaking;
  state.enabled = mShakingEnabled;
  state.duration = mShakeDuration;
  state.strength = mShakeStrength;
  state.startStep = mShakeStartStep;
  state.lastStep = mShakeLastStep;
  state.random = mShakeRandom.GetState();
  return state;
}

// Takes the values unchecked; ReadShakeState does the checking for those from an archive.
void ECutScene::SetShakeState(const ShakeState& state) {
  mShaking = state.shaking;
  mShakingEnabled = state.enabled;
  mShakeDuration = state.duration;
  mShakeStrength = state.strength;
  mShakeStartStep = state.startStep;
  mShakeLastStep = state.lastStep;
  mShakeRandom.Seed(state.random);
}

// The order and types of the fields must match ReadShakeState. Writing stops at the first failure.
bool ECutScene::WriteShakeState(Archive& a, const ShakeState& state) {
  return a.Write(state.shaking) != 0 && a.Write(state.enabled) != 0 && a.Write(state.duration) != 0 &&
         a.Write(state.strength) != 0 && a.Write(static_cast<int>(state.startStep)) != 0 &&
         a.Write(static_cast<int>(state.lastStep)) != 0 && a.Write(static_cast<unsigned int>(state.random)) != 0;
}

// Reads into a local state, so the caller's is untouched unless everything was read and accepted.
// The step comparison is done in 64 bits because adding 1 to the largest int would overflow.
bool ECutScene::ReadShakeState(Archive& a, ShakeState& state) {
  ArchiveBlockReader in(a, "the camera shake");
  ShakeState read;
  if (!in.Bool(read.shaking, "the shaking switch") || !in.Bool(read.enabled, "the shake switch") ||
      !in.Float(read.duration, "the shake duration") || !in.Float(read.strength, "the shake strength") ||
      !in.Int(read.startStep, "the shake start") || !in.Int(read.lastStep, "the shake's last step") ||
      !in.UInt(read.random, "the shake generator"))
    return false;
  if (!std::isfinite(read.duration) || !std::isfinite(read.strength))
    return in.Fail("a shake of %f seconds and strength %f", static_cast<double>(read.duration),
                   static_cast<double>(read.strength));
  // The start's own step moves the camera: the last move is at most one step before it.
  if (read.shaking && static_cast<int64_t>(read.lastStep) + 1 < read.startStep)
    return in.Fail("a shake started at step %d whose last move was at step %d", read.startStep, read.lastStep);
  state = read;
  return true;
}
