#include "audio/aenvironment.h"

#include <AL/al.h>

#include "audio/amanager.h"
#include "audio/amixer.h"
#include "baselib/console/console.h"
#include "baselib/threads/timermanager.h"
#include "platform/clock.h"

namespace {

// Metres per second, in world units.
constexpr float kSpeedOfSound = 343.3f / AEnvironment::kDistanceFactor;

void ApplyPosition(const float* p) { alListener3f(AL_POSITION, p[0], p[2], -p[1]); }

void ApplyOrientation(const float* f, const float* t) {
  const float values[6] = {f[0], f[2], -f[1], t[0], t[2], -t[1]};
  alListenerfv(AL_ORIENTATION, values);
}

}  // namespace

AEnvironment::AEnvironment() { sExisting = this; }

AEnvironment::~AEnvironment() {
  Release();
  if (sExisting == this) sExisting = nullptr;
}

double AEnvironment::Now() {
  if (!TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) return static_cast<double>(timers->GetTime());
  return platform::ClockSeconds();
}

bool AEnvironment::Initialize() {
  AMixer* mixer = AMixer::GetExisting();
  if (mixer == nullptr || !mixer->IsInitialized()) {
    LogPrintf("?AEnvironment::Initialize(): no sound device");
    return false;
  }
  mInitialized = true;
  SetupListenerDefaults();
  mCommitPending = false;
  mLastCommit = Now();
  return true;
}

void AEnvironment::SetupListenerDefaults() {
  if (!mInitialized) return;
  alGetError();
  mPosition[0] = mPosition[1] = mPosition[2] = 0.0f;
  mFront[0] = 0.0f, mFront[1] = 1.0f, mFront[2] = 0.0f;
  mTop[0] = 0.0f, mTop[1] = 0.0f, mTop[2] = 1.0f;
  mPositionPending = mOrientationPending = false;
  ApplyPosition(mPosition);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  ApplyOrientation(mFront, mTop);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(kDopplerFactor);
  alSpeedOfSound(kSpeedOfSound);
  const ALenum error = alGetError();
  if (error != AL_NO_ERROR)
    LogPrintf("!AEnvironment::SetupListenerDefaults(): failed so set all parameters [0x%08X]",
              static_cast<unsigned>(error));
}

bool AEnvironment::SetListenerPosition(float x, float y, float z, bool immediate) {
  if (!mInitialized) return false;
  mPosition[0] = x, mPosition[1] = y, mPosition[2] = z;
  if (!immediate) {
    mPositionPending = true;
    return true;
  }
  mPositionPending = false;
  alGetError();
  ApplyPosition(mPosition);
  return alGetError() == AL_NO_ERROR;
}

bool AEnvironment::SetListenerOrientation(float fx, float fy, float fz, float tx, float ty, float tz, bool immediate) {
  if (!mInitialized) return false;
  mFront[0] = fx, mFront[1] = fy, mFront[2] = fz;
  mTop[0] = tx, mTop[1] = ty, mTop[2] = tz;
  if (!immediate) {
    mOrientationPending = true;
    return true;
  }
  mOrientationPending = false;
  alGetError();
  ApplyOrientation(mFront, mTop);
  return alGetError() == AL_NO_ERROR;
}

bool AEnvironment::GetListenerPosition(float& x, float& y, float& z) const {
  if (!mInitialized) return false;
  x = mPosition[0], y = mPosition[1], z = mPosition[2];
  return true;
}

void AEnvironment::CommitIfDue() {
  const double now = Now();
  if (now - mLastCommit > kCommitInterval) mCommitPending = true;
  if (!mCommitPending) return;
  mCommitPending = false;
  mLastCommit = now;
  CommitDeferredSettings();
}

void AEnvironment::CommitDeferredSettings() {
  if (!mInitialized) return;
  if (mPositionPending) ApplyPosition(mPosition);
  if (mOrientationPending) ApplyOrientation(mFront, mTop);
  mPositionPending = mOrientationPending = false;
  if (AManager* manager = AManager::GetExisting()) manager->CommitDeferred();
}

void AEnvironment::Release() { mInitialized = false; }
