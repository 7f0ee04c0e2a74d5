/*
 * Feeds 16-bit PCM through a fixed set of device buffers that circulate between mFree and the
 * source's queue. Queue fills a free buffer and appends it; Reclaim takes played ones back.
 * mFrames runs parallel to the device's queue, which lets GetQueuedSeconds work out what is still
 * unheard. mPlaying records what the owner asked for, not the source's state, and the difference
 * between the two reveals a source that ran dry.
 */
#include "audio/apcmstream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include "audio/ahelper.h"
#include "audio/amixer.h"
#include "audio/asample.h"
#include "audio/pcm.h"

APcmStream::APcmStream() = default;

APcmStream::~APcmStream() { Close(); }

bool APcmStream::Open(int channels, int rate) {
  Close();
  AMixer* mixer = AMixer::GetExisting();
  if (mixer == nullptr || !mixer->IsInitialized() || (channels != 1 && channels != 2) || rate < 1000 || rate > 384000)
    return false;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return false;
  alGenBuffers(kBuffers, mBuffers);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    for (unsigned& b : mBuffers) b = 0;
    return false;
  }
  // Set only after source and buffers both exist, so a failed Open leaves IsOpen false.
  mSource = source;
  mChannels = channels;
  mRate = rate;
  alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  mFree.assign(mBuffers, mBuffers + kBuffers);
  mFrames.clear();
  AHelper* helper = AHelper::GetExisting();
  SetVolume(helper != nullptr ? helper->GetVideoVolume() : 1.0f);
  return true;
}

void APcmStream::Close() {
  if (mSource == 0) return;
  Stop();
  ALuint source = mSource;
  // The source goes before the buffers, because OpenAL refuses to delete a buffer still attached
  // to one.
  alDeleteSources(1, &source);
  alDeleteBuffers(kBuffers, mBuffers);
  for (unsigned& b : mBuffers) b = 0;
  mSource = 0;
  mFree.clear();
}

void APcmStream::Reclaim() {
  ALint processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(mSource, 1, &buffer);
    if (buffer == 0) break;
    mFree.push_back(buffer);
    // The oldest count leaves with the oldest buffer, keeping mFrames in step with the queue.
    if (!mFrames.empty()) mFrames.erase(mFrames.begin());
  }
}

int APcmStream::GetFreeBuffers() {
  if (mSource == 0) return 0;
  Reclaim();
  return static_cast<int>(mFree.size());
}

bool APcmStream::Queue(const int16_t* frames, int count) {
  if (mSource == 0 || frames == nullptr || count <= 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  // Stopped although the owner wants sound means that the queue ran out.
  const bool dry = mPlaying && state == AL_STOPPED;
  Reclaim();
  // Must follow Reclaim: rewinding resets the processed count, and played buffers could no longer
  // be unqueued. Without the rewind, a buffer added to a stopped source would count as played
  // already.
  if (dry) alSourceRewind(mSource);
  if (mFree.empty()) return false;
  const ALuint buffer = mFree.back();
  alGetError();
  alBufferData(buffer, pcm::Format(mChannels, 16), frames, count * mChannels * 2, mRate);
  alSourceQueueBuffers(mSource, 1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  // The buffer leaves mFree only after it was queued, so a failure does not lose it.
  mFree.pop_back();
  mFrames.push_back(count);
  if (dry) alSourcePlay(mSource);
  return true;
}

double APcmStream::GetQueuedSeconds() const {
  if (mSource == 0 || mRate <= 0) return 0.0;
  ALint offset = 0, processed = 0;
  alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  long frames = 0;
  // The offset counts from the start of the queue, including played buffers not yet reclaimed.
  // With three buffers of 4800 frames at 48000 Hz, one processed and offset 6000, 9600 - (6000 -
  // 4800) = 8400 frames remain, or 0.175 s.
  for (size_t i = static_cast<size_t>(processed); i < mFrames.size(); ++i) frames += mFrames[i];
  long played = offset;
  for (ALint i = 0; i < processed && static_cast<size_t>(i) < mFrames.size(); ++i) played -= mFrames[i];
  return static_cast<double>(frames - (played > 0 ? played : 0)) / mRate;
}

bool APcmStream::Play() {
  if (mSource == 0) return false;
  alSourcePlay(mSource);
  mPlaying = true;
  return true;
}

void APcmStream::Pause() {
  if (mSource != 0 && mPlaying) alSourcePause(mSource);
  // Cleared so that Queue does not start the source again.
  mPlaying = false;
}

void APcmStream::Stop() {
  if (mSource == 0) return;
  alSourceStop(mSource);
  // Detaches the whole queue at once, which OpenAL allows only on a source that is not playing or
  // paused; hence the stop before it.
  alSourcei(mSource, AL_BUFFER, 0);
  alSourceRewind(mSource);
  mFree.assign(mBuffers, mBuffers + kBuffers);
  mFrames.clear();
  mPlaying = false;
}

void APcmStream::SetVolume(float volume) {
  if (mSource != 0) alSourcef(mSource, AL_GAIN, GainOfHundredthsDb(AHelper::VolumeToDB(volume)));
}
