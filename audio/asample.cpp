/*
 * Wraps one OpenAL source per sample, playing a buffer that several samples can share. Setters
 * store the value in the sample and pass it to the source either at once or, for deferred 3-D
 * settings, when Commit runs. Getters answer from the stored values, so they also show settings
 * still pending. The 3-D setters refuse 2-D samples, and a sample whose source could not be made
 * fails its calls through the mSource test.
 */
#include "audio/asample.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <cmath>

#include "audio/aenvironment.h"
#include "audio/asc.h"

// Converts hundredths of a decibel to a linear gain: -2000 gives 10^-1 = 0.1 and -600 gives about
// 0.5. From -10000 down the result is exact silence, and values above 0 do not amplify.
float GainOfHundredthsDb(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

ASampleBuffer::ASampleBuffer() {
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() == AL_NO_ERROR) mId = id;
}

ASampleBuffer::~ASampleBuffer() {
  if (mId != 0) {
    ALuint id = mId;
    alDeleteBuffers(1, &id);
  }
}

ASample::ASample(int id, int flags, bool duplicate, const BLWString& file, std::shared_ptr<ASampleBuffer> buffer)
    : mId(id), mFlags(flags), mDuplicate(duplicate), mFileName(file), mBuffer(std::move(buffer)) {
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;
  mSource = source;
  if (mBuffer != nullptr) alSourcei(mSource, AL_BUFFER, static_cast<ALint>(mBuffer->GetId()));
  if (Is3D()) {
    mMode = kModeNormal;
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, AEnvironment::kRolloffFactor);
  } else {
    // A 2-D sample sits at the listener and keeps its channels as they are.
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
}

ASample::~ASample() {
  if (mSource != 0) {
    ALuint source = mSource;
    alSourceStop(source);
    // Detached here because mBuffer is released after this body; if this was its last owner, the
    // device buffer is deleted then, which fails while a source holds it.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
  }
}

// As the device's buffers do: a stopped sample keeps its position and plays on from there, a
// sample that played to its end starts again, and a playing one goes on.
bool ASample::Play(bool looping) {
  if (mSource == 0) return false;
  // Kept for Resume, which repeats the last looping choice.
  mLooping = looping;
  alGetError();
  alSourcei(mSource, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(mSource);
  return alGetError() == AL_NO_ERROR;
}

bool ASample::Resume() { return Play(mLooping); }

// Pauses the source instead of stopping it, since a real stop would lose the position Play
// continues from.
void ASample::Stop() {
  if (mSource == 0) return;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(mSource);
}

bool ASample::IsPlaying() const {
  if (mSource == 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool ASample::SetVolume(int hundredthsDb) {
  if (mSource == 0) return false;
  // Clamped before it is stored, so GetVolume returns -10000 after a request for -12000. Callers
  // may therefore add levels without checking the range.
  mVolume = hundredthsDb < -10000 ? -10000 : hundredthsDb > 0 ? 0 : hundredthsDb;
  alSourcef(mSource, AL_GAIN, GainOfHundredthsDb(mVolume));
  return true;
}

bool ASample::GetVolume(int& hundredthsDb) const {
  if (mSource == 0) return false;
  hundredthsDb = mVolume;
  return true;
}

// The y axis becomes the device's negative z and the height is left out: (100, 200, 30) is sent as
// (100, 0, -200). A disabled sample is skipped so that it stays at the listener.
void ASample::ApplyPosition() {
  if (mMode == kModeDisabled) return;
  alSource3f(mSource, AL_POSITION, mPosition[0], 0.0f, -mPosition[1]);
  alSource3f(mSource, AL_VELOCITY, mVelocity[0], 0.0f, -mVelocity[1]);
}

void ASample::ApplyDistances() {
  alSourcef(mSource, AL_REFERENCE_DISTANCE, mMinDistance);
  alSourcef(mSource, AL_MAX_DISTANCE, mMaxDistance);
}

bool ASample::SetPosition(float x, float y, float z, bool immediate) {
  if (mSource == 0 || !Is3D()) return false;
  mPosition[0] = x, mPosition[1] = y, mPosition[2] = z;
  if (!immediate) {
    // Only marks the position; unlike the distance setters, this does not notify the environment
    // that a commit is due.
    mPositionPending = true;
    return true;
  }
  mPositionPending = false;
  alGetError();
  ApplyPosition();
  return alGetError() == AL_NO_ERROR;
}

bool ASample::GetPosition(float& x, float& y, float& z) const {
  if (mSource == 0 || !Is3D()) return false;
  x = mPosition[0], y = mPosition[1], z = mPosition[2];
  return true;
}

bool ASample::SetMinDistance(float distance, bool commitSoon) {
  if (mSource == 0 || !Is3D()) return false;
  mMinDistance = distance;
  // The source keeps its old distance until Commit; commitSoon merely flags the environment.
  mDistancePending = true;
  if (commitSoon)
    if (AEnvironment* environment = AEnvironment::GetExisting()) environment->SetCommitPending();
  return true;
}

bool ASample::SetMaxDistance(float distance, bool commitSoon) {
  if (mSource == 0 || !Is3D()) return false;
  mMaxDistance = distance;
  mDistancePending = true;
  if (commitSoon)
    if (AEnvironment* environment = AEnvironment::GetExisting()) environment->SetCommitPending();
  return true;
}

bool ASample::SetMode(int mode, bool immediate) {
  if (mSource == 0 || !Is3D()) return false;
  mMode = mode;
  if (!immediate) return true;
  // Pins the source to the listener. mPosition is kept, so setting another mode immediately puts
  // the sample back in its place.
  if (mode == kModeDisabled) {
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  } else {
    alSourcei(mSource, AL_SOURCE_RELATIVE, mode == kModeHeadRelative ? AL_TRUE : AL_FALSE);
    ApplyPosition();
  }
  return true;
}

bool ASample::SetDefaults3D() {
  if (mSource == 0 || !Is3D()) return false;
  alGetError();
  mMinDistance = 1250.0f;
  mMaxDistance = 640000.0f;
  ApplyDistances();
  alSourcef(mSource, AL_CONE_INNER_ANGLE, 360.0f);
  alSourcef(mSource, AL_CONE_OUTER_ANGLE, 360.0f);
  alSource3f(mSource, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
  alSourcef(mSource, AL_CONE_OUTER_GAIN, 1.0f);
  mPosition[0] = mPosition[1] = mPosition[2] = 0.0f;
  mVelocity[0] = mVelocity[1] = mVelocity[2] = 0.0f;
  // Comes after the zeroing above because it sends the stored position and velocity. The pending
  // flags are dropped last, as nothing older may overwrite the defaults.
  SetMode(kModeNormal, true);
  mPositionPending = mDistancePending = false;
  return alGetError() == AL_NO_ERROR;
}

void ASample::Commit() {
  if (mSource == 0) return;
  if (mPositionPending) ApplyPosition();
  if (mDistancePending) ApplyDistances();
  mPositionPending = mDistancePending = false;
}

bool ASample::ReplaceBuffer(std::shared_ptr<ASampleBuffer> buffer) {
  if (mSource == 0 || buffer == nullptr) return false;
  ALint state = AL_STOPPED;
  // State and offset must be read before the stop, which resets both. The stop itself is needed
  // because OpenAL rejects a new buffer on a playing or paused source.
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  ALint offset = 0;
  alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
  alSourceStop(mSource);
  alGetError();
  alSourcei(mSource, AL_BUFFER, static_cast<ALint>(buffer->GetId()));
  if (alGetError() != AL_NO_ERROR) return false;
  // The old buffer is let go only once the source holds the new one, so it is never deleted while
  // attached.
  mBuffer = std::move(buffer);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    alSourcei(mSource, AL_SAMPLE_OFFSET, offset);
    alSourcePlay(mSource);
    // A stopped source cannot be paused directly, so a paused sample is played at its offset and
    // paused again.
    if (state == AL_PAUSED) alSourcePause(mSource);
  }
  return true;
}
