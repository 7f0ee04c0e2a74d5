/*
 * Feeds a video's interleaved 16-bit samples to a PCM stream: Queue appends them to mPending, and
 * Flush passes on whole frames in chunks until the stream refuses one.
 */
#include "main/videosound.h"

#include <algorithm>

namespace {
constexpr int kChunkFrames = 4096;
}  // namespace

VideoSound* VideoSound::Create(int sampleRate, int channels) {
  auto* sound = new VideoSound(sampleRate, channels);
  if (!sound->mStream.Open(channels, sampleRate)) {
    delete sound;
    return nullptr;
  }
  return sound;
}

VideoSound::~VideoSound() { mStream.Close(); }

void VideoSound::Flush() {
  size_t done = 0;
  const size_t frame = static_cast<size_t>(mChannels);
  while (done < mPending.size()) {
    const int frames = static_cast<int>(std::min((mPending.size() - done) / frame, static_cast<size_t>(kChunkFrames)));
    if (frames <= 0 || !mStream.Queue(mPending.data() + done, frames)) break;
    done += static_cast<size_t>(frames) * frame;
  }
  mPending.erase(mPending.begin(), mPending.begin() + static_cast<long>(done));
  // Playback starts only after a chunk was accepted; if Play fails, the next Flush that queues
  // something tries again.
  if (!mStarted && done > 0) mStarted = mStream.Play();
}

void VideoSound::Queue(const int16_t* samples, int frames) {
  if (samples == nullptr || frames <= 0) return;
  mPending.insert(mPending.end(), samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(mChannels));
  // At 48000 Hz in stereo the limit is 48000 * 2 * 2 = 192000 samples. It is a whole number of
  // frames, so cutting from the front keeps the channels in step.
  const size_t limit = static_cast<size_t>(mRate) * 2 * static_cast<size_t>(mChannels);
  if (mPending.size() > limit) mPending.erase(mPending.begin(), mPending.end() - static_cast<long>(limit));
  Flush();
}

void VideoSound::SetVolume(float volume) { mStream.SetVolume(volume); }

void VideoSound::Stop() {
  mPending.clear();
  mStream.Stop();
  mStarted = false;
}
