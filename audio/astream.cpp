/*
 * Decoded sound moves in segments from the decoder through a scratch block, folded to mono for 3-D
 * stereo, into OpenAL buffers queued on one source. Prepare must succeed before Play, which
 * rewinds, fills the queue and starts the source. HandleNotification must then be called
 * regularly: it takes back played buffers, refills them and restarts or stops a dry source. The
 * list of free buffers is the complement of the source's queue, so code that empties the queue
 * also resets the list. A device failure during a refill releases the whole stream.
 */
#include "audio/astream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <cmath>

#include "audio/adecoder.h"
#include "audio/aenvironment.h"
#include "audio/amixer.h"
#include "audio/asample.h"
#include "audio/asc.h"
#include "audio/pcm.h"
#include "baselib/console/console.h"

AStream::AStream(int id, const BLWString& file, int flags) : mId(id), mFileName(file), mFlags(flags) {}

AStream::~AStream() { Release(); }

int AStream::SegmentSize(int channels, int rate, int bits) {
  const int block = bits / 8 * channels;
  if (block <= 0) return 0;
  // 16-bit stereo at 44100 Hz has blocks of 4 bytes: 4 * 44100 * 3 / 16 = 33075, less the
  // remainder 3, gives 33072 bytes. A cut inside a frame would swap or tear channels in the next
  // segment.
  const int64_t bytes = static_cast<int64_t>(block) * rate * 3 / 16;
  return static_cast<int>(bytes - bytes % block);
}

// The format takes the file name as its one argument. The decoder, source and free list are gone
// afterwards, so callers must return at once without touching them.
void AStream::Fail(const char* format) {
  LogPrintf(format, mFileName.Text());
  Release();
}

bool AStream::Prepare() {
  mDecoder.reset(ADecoder::CreateFromURL(mFileName, false));
  if (mDecoder == nullptr) {
    LogPrintf("?AStream::Prepare(): no decoder found for '%S'", mFileName.Text());
    return false;
  }
  if (!mDecoder->Open(mFileName)) {
    LogPrintf("?AStream::Prepare(): failed to open stream file '%S'", mFileName.Text());
    mDecoder.reset();
    return false;
  }
  mChannels = mDecoder->GetChannels();
  mRate = mDecoder->GetRate();
  mBits = mDecoder->GetBits();
  mSegmentSize = SegmentSize(mChannels, mRate, mBits);
  mBufferSize = mSegmentSize * kSegments;
  if (mSegmentSize <= 0) {
    Fail("?AStream::Prepare(): failed to open stream file '%S'");
    return false;
  }
  if ((mFlags & ASC_VOLUME) == 0) LogPrintf("AStream::CreateBuffer(): No volume Control!");
  if (AMixer::GetExisting() == nullptr || !AMixer::GetExisting()->IsInitialized()) {
    Release();
    return false;
  }
  // OpenAL keeps an error until it is read; this read drops an older one, so that the checks below
  // judge the new calls alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) {
    mSource = source;
    alGenBuffers(kSegments, mBuffers);
    error = alGetError();
  }
  if (error != AL_NO_ERROR) {
    LogPrintf("?AStream::Prepare(): CreateSoundBuffer failed for '%S' [0x%08X]", mFileName.Text(),
              static_cast<unsigned>(error));
    // Release takes a nonzero first entry as a sign of real buffers, so the array is cleared
    // before it runs. A source that was already made is still deleted there.
    for (unsigned& b : mBuffers) b = 0;
    Release();
    return false;
  }
  if (Is3D()) {
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, AEnvironment::kRolloffFactor);
    alSourcef(mSource, AL_CONE_INNER_ANGLE, 360.0f);
    alSourcef(mSource, AL_CONE_OUTER_ANGLE, 360.0f);
    // Marking both as pending makes Commit send the stored position and distances, so settings
    // left untouched reach the new source too.
    mPositionPending = mDistancePending = true;
    Commit();
  } else {
    // Without 3-D the source sits at the listener with no distance loss, and direct channels send
    // stereo straight to the matching outputs.
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(mSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  mSegment.resize(static_cast<size_t>(mSegmentSize));
  // OpenAL places only mono buffers in space, so 3-D stereo is folded to half the bytes. A
  // non-empty mMono is also the sign, in WriteSegment and GetPlayPosition, that folding is on.
  if (Is3D() && mChannels == 2) mMono.resize(static_cast<size_t>(mSegmentSize / 2));
  mFree.assign(mBuffers, mBuffers + kSegments);
  mEndOfData = mLooping = mPaused = mPlaying = false;
  return true;
}

void AStream::Rewind() {
  if (mSource != 0) {
    // The source must be stopped before its queue can be detached. Setting buffer 0 removes all
    // queued buffers at once, which is why all of them may be listed as free below.
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    // Back to the initial state: a stopped source counts every queued buffer as played.
    alSourceRewind(mSource);
  }
  mFree.assign(mBuffers, mBuffers + kSegments);
  mEndOfData = mLooping = mPaused = mPlaying = false;
  if (mDecoder != nullptr) mDecoder->Reset();
}

bool AStream::Play(bool looping) {
  if (mSource == 0 || mDecoder == nullptr) return false;
  Rewind();
  if (!ClearBuffer()) return false;
  // The seek has to follow Rewind, which resets the decoder to the beginning.
  if (mStartPosition > 0.0f) mDecoder->Seek(mStartPosition);
  // The looping flag holds during the pre-fill, so that a file shorter than the queue loops too.
  mLooping = looping;
  // Before mPlaying is set, a call fills at most one buffer, so 16 calls fill the queue. If the
  // data ends sooner, the remaining calls add nothing and still succeed.
  for (int i = 0; i < kSegments; ++i)
    if (!HandleNotification()) return false;
  alGetError();
  alSourcePlay(mSource);
  if (alGetError() != AL_NO_ERROR) return false;
  mPlaying = true;
  return true;
}

void AStream::ReclaimPlayed() {
  ALint processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(mSource, 1, &buffer);
    if (buffer != 0) mFree.push_back(buffer);
  }
}

int AStream::GetQueuedAhead() const {
  if (mSource == 0) return 0;
  ALint queued = 0, processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  return queued - processed;
}

// Needs a free buffer and an open decoder. A negative first read counts as no data and takes the
// same path as the end of the file.
bool AStream::WriteSegment() {
  int got = mDecoder->Read(mSegmentSize, mSegment.data());
  if (got < 0) got = 0;
  if (got < mSegmentSize) {
    if (mLooping) {
      // The loop has no gap: with 10000 of 33072 bytes read, the other 23072 come from the start
      // of the file. There is one wrap per segment, so a file too short to fill the rest leaves
      // silence after it.
      mDecoder->Reset();
      const int more = mDecoder->Read(mSegmentSize - got, mSegment.data() + got);
      if (more < 0) {
        Fail("?AStream::HandleNotification(): Decoder error2 occured in '%S'");
        return false;
      }
      got += more;
      if (got == 0) {
        // Nothing to loop over: the file holds no sound.
        mEndOfData = true;
        return true;
      }
    } else {
      // The last partial segment is still queued, padded with silence; the flag keeps later
      // refills from reading the decoder, which is already back at its start.
      mEndOfData = true;
      mDecoder->Reset();
      if (got == 0) return true;
    }
    pcm::FillSilence(mSegment.data() + got, static_cast<size_t>(mSegmentSize - got), mBits);
  }
  const uint8_t* data = mSegment.data();
  size_t size = mSegment.size();
  int channels = mChannels;
  if (!mMono.empty()) {
    size = pcm::FoldToMono(mSegment.data(), mSegment.size(), mBits, mMono.data());
    data = mMono.data();
    channels = 1;
  }
  const ALuint buffer = mFree.back();
  alGetError();
  alBufferData(buffer, pcm::Format(channels, mBits), data, static_cast<ALsizei>(size), mRate);
  alSourceQueueBuffers(mSource, 1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    Fail("?AStream::HandleNotification(): Lockbuffer failed for stream '%S'");
    return false;
  }
  // The buffer leaves the free list only after the device has accepted it.
  mFree.pop_back();
  return true;
}

bool AStream::HandleNotification() {
  if (mSource == 0 || mDecoder == nullptr) return false;
  ReclaimPlayed();
  // While the stream is stopped or paused, a call tops up one buffer at most and leaves the source
  // state alone.
  const bool running = mPlaying && !mPaused;
  bool dry = false;
  if (running) {
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      // Every buffer has been played: the source starts afresh with the new ones.
      dry = true;
      alSourceRewind(mSource);
    }
  }
  // Every played buffer is filled again: served in turn with other streams in long frames, a
  // stream still gets back its whole queue.
  while (!mFree.empty() && !mEndOfData) {
    if (!WriteSegment()) return false;
    if (!running) break;
  }
  if (!dry) return true;
  // New data in the queue means the source was merely late and can restart. With nothing queued
  // and the data at its end, the stream is finished and is rewound.
  if (GetQueuedAhead() > 0) {
    // The source ran dry in a long frame: it plays on from the new data.
    ++mUnderruns;
    alSourcePlay(mSource);
  } else if (mEndOfData) {
    Stop();
  }
  return true;
}

// A paused stream can still report played buffers, but its silent source is not taken for a dry
// one.
bool AStream::WantsRefill() const {
  if (mSource == 0) return false;
  ALint processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 0) return true;
  if (!mPlaying || mPaused) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING;
}

bool AStream::IsPlaying() {
  if (!mPlaying || mPaused || mSource == 0) return false;
  // Before the end of the data a dry source still counts as playing, because the next refill
  // restarts it. After the end, this query itself stops and rewinds the stream once the queue is
  // used up.
  if (!mEndOfData) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || GetQueuedAhead() > 0) return true;
  // Every segment up to the end of the data has been heard.
  Stop();
  return false;
}

void AStream::Stop() { Rewind(); }

void AStream::Pause() {
  // IsPlaying may find that the stream has just ended and stop it; then there is nothing to pause.
  if (mPaused || !IsPlaying()) return;
  alGetError();
  alSourcePause(mSource);
  if (alGetError() != AL_NO_ERROR) LogPrintf("!AStream::Pause(): Failed to get sample position.");
  mPaused = true;
}

void AStream::Continue() {
  if (!mPaused) return;
  // At full silence the stream stays paused; a later call resumes it once the volume has been
  // raised.
  if (mVolume <= -10000) return;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    // It had run dry before the pause: the refill starts it with fresh data, not the old queue.
    mPaused = false;
    HandleNotification();
    return;
  }
  alGetError();
  alSourcePlay(mSource);
  if (alGetError() != AL_NO_ERROR) LogPrintf("!AStream::Continue(): Failed to resume sample play.");
  mPaused = false;
}

// Empties the queue but, unlike Rewind, leaves the decoder's position and the play flags as they
// are.
bool AStream::ClearBuffer() {
  if (mSource == 0) return false;
  ALint queued = 0;
  alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued);
  if (queued == 0) return true;
  alSourceStop(mSource);
  alGetError();
  alSourcei(mSource, AL_BUFFER, 0);
  if (alGetError() != AL_NO_ERROR) {
    Fail("?AStream::ClearBuffer(): Lockbuffer failed for stream '%S'");
    return false;
  }
  mFree.assign(mBuffers, mBuffers + kSegments);
  return true;
}

void AStream::Release() {
  if (mSource != 0) {
    // The source goes before the buffers because OpenAL does not delete a buffer that is still
    // attached to a source. Cleared handles make a second Release harmless.
    Stop();
    ALuint source = mSource;
    alDeleteSources(1, &source);
    mSource = 0;
  }
  if (mBuffers[0] != 0) {
    alDeleteBuffers(kSegments, mBuffers);
    for (unsigned& b : mBuffers) b = 0;
  }
  mFree.clear();
  if (mDecoder != nullptr) mDecoder->Close();
  mDecoder.reset();
  mPlaying = mPaused = false;
}

bool AStream::SetVolume(int hundredthsDb) {
  if (mSource == 0 || (mFlags & ASC_VOLUME) == 0) return false;
  // Out-of-range values are clamped, so -12000 is stored as -10000. A value of -2000 gives a gain
  // of 0.1.
  mVolume = hundredthsDb < -10000 ? -10000 : hundredthsDb > 0 ? 0 : hundredthsDb;
  alSourcef(mSource, AL_GAIN, GainOfHundredthsDb(mVolume));
  return true;
}

bool AStream::SetStartPosition(float seconds) {
  // The position is kept even without a decoder, and Play applies it after its rewind. The result
  // tells only whether the decoder could seek now.
  mStartPosition = seconds;
  return mDecoder != nullptr && mDecoder->Seek(seconds);
}

bool AStream::GetPlayPosition(double& seconds) const {
  double decoded = 0.0;
  if (mDecoder == nullptr || !mDecoder->GetPosition(decoded)) return false;
  // The decoder runs the queue ahead of what is heard.
  const int block = mBits / 8 * (mMono.empty() ? mChannels : 1);
  ALint queued = 0, offset = 0;
  if (mSource != 0) {
    alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
  }
  const int segmentFrames = block > 0 ? static_cast<int>(mMono.empty() ? mSegmentSize : mSegmentSize / 2) / block : 0;
  // The queue count includes played buffers, and the offset runs from the head of that queue. With
  // 16 segments of 8268 frames and an offset of 4134, 128154 frames lie ahead, or 2.906 s at 44100
  // Hz: a decoder at 10 s means 7.094 s is heard.
  const double ahead = mRate > 0 ? static_cast<double>(queued * segmentFrames - offset) / mRate : 0.0;
  const double length = mDecoder->GetLength();
  // At the end of the data the decoder has been reset, so the file's length stands in for its
  // position.
  double heard = (mEndOfData ? length : decoded) - ahead;
  // A looping decoder may have wrapped while the end is still being heard: 1 s decoded, 3 s ahead
  // and a length of 60 s give 58 s.
  if (heard < 0.0) heard = mLooping && length > 0.0 ? heard + length : 0.0;
  seconds = heard;
  return true;
}

double AStream::GetLength() const { return mDecoder != nullptr ? mDecoder->GetLength() : 0.0; }

bool AStream::SetPan(int pan) {
  if (mSource == 0 || (mFlags & ASC_PAN) == 0 || Is3D()) return false;
  const float p = static_cast<float>(pan < -10000 ? -10000 : pan > 10000 ? 10000 : pan) / 10000.0f;
  alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, pan == 0 ? AL_TRUE : AL_FALSE);
  // The point stays on a unit circle before the listener, so panning does not change the distance:
  // 5000 gives x 0.5 and z -0.866. GetPan reads the pan back from x. Direct channels must be off
  // for the position to act, so they stay on only for pan 0.
  alSource3f(mSource, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
  return true;
}

bool AStream::GetPan(int& pan) const {
  if (mSource == 0 || (mFlags & ASC_PAN) == 0 || Is3D()) return false;
  float x = 0, y = 0, z = 0;
  alGetSource3f(mSource, AL_POSITION, &x, &y, &z);
  pan = static_cast<int>(std::lround(x * 10000.0f));
  return true;
}

bool AStream::SetFrequency(int frequency) {
  if (mSource == 0 || (mFlags & ASC_FREQUENCY) == 0 || mRate <= 0) return false;
  // Zero restores the file's own rate. For a 44100 Hz file, 22050 gives pitch 0.5, half speed and
  // an octave lower.
  const int f = frequency == 0 ? mRate : frequency;
  alSourcef(mSource, AL_PITCH, static_cast<float>(f) / static_cast<float>(mRate));
  return true;
}

bool AStream::GetFrequency(int& frequency) const {
  if (mSource == 0 || (mFlags & ASC_FREQUENCY) == 0) return false;
  float pitch = 1.0f;
  alGetSourcef(mSource, AL_PITCH, &pitch);
  frequency = static_cast<int>(std::lround(pitch * static_cast<float>(mRate)));
  return true;
}

bool AStream::SetPosition(float x, float y, float z, bool immediate) {
  if (mSource == 0 || !Is3D()) return false;
  mPosition[0] = x, mPosition[1] = y, mPosition[2] = z;
  mPositionPending = true;
  if (immediate) Commit();
  return true;
}

bool AStream::SetMinDistance(float distance, bool immediate) {
  if (mSource == 0 || !Is3D()) return false;
  mMinDistance = distance;
  mDistancePending = true;
  if (immediate) Commit();
  return true;
}

bool AStream::SetMaxDistance(float distance, bool immediate) {
  if (mSource == 0 || !Is3D()) return false;
  mMaxDistance = distance;
  mDistancePending = true;
  if (immediate) Commit();
  return true;
}

void AStream::Commit() {
  if (mSource == 0 || !Is3D()) return;
  // World x and y become the device's x and -z, and the stored height is not sent: (3, 4, 5) is
  // heard at (3, 0, -4).
  if (mPositionPending) alSource3f(mSource, AL_POSITION, mPosition[0], 0.0f, -mPosition[1]);
  if (mDistancePending) {
    alSourcef(mSource, AL_REFERENCE_DISTANCE, mMinDistance);
    alSourcef(mSource, AL_MAX_DISTANCE, mMaxDistance);
  }
  mPositionPending = mDistancePending = false;
}
