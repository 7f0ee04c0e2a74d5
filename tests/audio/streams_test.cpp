/*
 * Checks streams, which are decoded bit by bit into a queue while they play. Most tests write a
 * WAV file whose sample values tell the frame number, render it and compare value by value, so
 * that a skipped or repeated frame is found exactly. Rendering uses up the queue and Audio::Update
 * fills it again; the length of a turn in Frames therefore sets how far the queue drains, and a
 * long Render without an update makes it run dry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/asc.h"
#include "audio/astream.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

// Stereo frames that tell their position within 16000 frames: left 100 + 2 (i % 16000), right
// its negative.
int Expected(int frame) { return 100 + 2 * (frame % 16000); }

// The largest value is 100 + 2 * 15999 = 32098, which still fits 16 bits, and the smallest is 100.
// No frame of the file is 0, so a 0 in the output can only be silence.
std::vector<int16_t> Positions(int frames) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>(Expected(i)));
    out.push_back(static_cast<int16_t>(-Expected(i)));
  }
  return out;
}

// A 16-bit value v comes out as v / 32768, so this gives back the exact number as long as the
// stream plays at full volume.
int StreamValue(float sample) { return static_cast<int>(std::lround(sample * 32768.0f)); }

class StreamTest : public AudioTest {
 protected:
  AStream* Make(const char* file, int frames) {
    Put(file, Wav(Positions(frames), 2));
    AStream* stream = Manager().CreateStream(BLWString(("mod:" + std::string(file)).c_str()), ASC_VOLUME);
    // Volume counts in hundredths of a decibel, so 0 is the full level. Any lower setting would
    // scale the samples and break the exact comparisons.
    if (stream != nullptr) stream->SetVolume(0);
    return stream;
  }

  // Frames of the simulated clock: render, then the sound system's update.
  std::vector<float> Frames(int count, double seconds) {
    std::vector<float> all;
    for (int i = 0; i < count; ++i) {
      const std::vector<float> out = Render(seconds);
      all.insert(all.end(), out.begin(), out.end());
      Audio::Update();
    }
    return all;
  }
};

}  // namespace

TEST(StreamGeometry, SegmentsAreThreeSixteenthsOfASecondInWholeFrames) {
  // 44100 frames of 4 bytes are 176400 bytes a second; three sixteenths are 33075, cut to 33072 to
  // end on a whole frame. For 8-bit mono at 22050 the result is 4134.4, cut to 4134. The whole
  // queue of 529152 bytes is 16 such segments, or three seconds.
  EXPECT_EQ(AStream::SegmentSize(2, 44100, 16), 33072);
  EXPECT_EQ(AStream::SegmentSize(2, 44100, 16) * AStream::kSegments, 529152);
  EXPECT_EQ(AStream::SegmentSize(1, 22050, 8), 4134);
  EXPECT_EQ(AStream::SegmentSize(1, 22050, 16), 8268);
}

TEST_F(StreamTest, AStreamPlaysItsDataExactlyAndEndsPaddedWithSilence) {
  const int frames = 30000;  // 1.36 s: the data ends inside a segment
  AStream* stream = Make("end.wav", frames);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Play(false));
  // 40 turns of 0.05 s make two seconds, so the output holds the whole file and more than half a
  // second after it.
  const std::vector<float> out = Frames(40, 0.05);
  for (int i = 0; i < frames; ++i) {
    ASSERT_EQ(StreamValue(out[2 * i]), Expected(i)) << "frame " << i;
    ASSERT_EQ(StreamValue(out[2 * i + 1]), -Expected(i)) << "frame " << i;
  }
  for (size_t i = 2 * frames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "after the end, " << i;
  EXPECT_FALSE(stream->IsPlaying());
  // The silence that fills the last segment is a normal end and does not count as an underrun.
  EXPECT_EQ(stream->GetUnderruns(), 0);
  // A stopped stream plays again from the start.
  ASSERT_TRUE(stream->Play(false));
  EXPECT_TRUE(stream->IsPlaying());
  EXPECT_EQ(StreamValue(Frames(1, 0.01)[0]), 100);
}

TEST_F(StreamTest, ALoopGoesOnSampleExactlyFromTheStart) {
  const int frames = 11025;  // half a second, shorter than the queue
  AStream* stream = Make("loop.wav", frames);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Play(true));
  const std::vector<float> out = Frames(40, 0.1);
  // Four seconds of output are eight passes of the file, and the three-second queue holds about
  // six of them at once. Taking i modulo the file's length demands that frame 0 follows the last
  // one directly, without a gap or padding.
  for (size_t i = 0; i < out.size() / 2; ++i)
    ASSERT_EQ(StreamValue(out[2 * i]), Expected(static_cast<int>(i % frames))) << "frame " << i;
  EXPECT_TRUE(stream->IsPlaying());
}

TEST_F(StreamTest, PauseHoldsThePlaceAndContinueGoesOnFromIt) {
  AStream* stream = Make("pause.wav", 44100);
  ASSERT_TRUE(stream->Play(false));
  const int played = 5512;
  RenderFrames(played);
  stream->Pause();
  EXPECT_TRUE(stream->IsPaused());
  EXPECT_FALSE(stream->IsPlaying());
  const std::vector<float> quiet = Frames(5, 0.1);
  for (float v : quiet) ASSERT_EQ(v, 0.0f);
  stream->Continue();
  EXPECT_FALSE(stream->IsPaused());
  // The frame after the pause has to be number 5512, with the value 100 + 2 * 5512 = 11124. The
  // half second rendered in between must not have used up any data.
  EXPECT_EQ(StreamValue(RenderFrames(1)[0]), Expected(played));

  // A stream at -10000 stays paused.
  stream->Pause();
  stream->SetVolume(-10000);
  stream->Continue();
  EXPECT_TRUE(stream->IsPaused());
}

TEST_F(StreamTest, ThreeCrossfadingStreamsNeverRunDryAt500MillisecondFrames) {
  AStream* streams[3];
  for (int i = 0; i < 3; ++i) {
    streams[i] = Make(("fade" + std::to_string(i) + ".wav").c_str(), 4 * kRate);
    ASSERT_NE(streams[i], nullptr);
    streams[i]->SetVolume(-600 * i);
    ASSERT_TRUE(streams[i]->Play(true));
  }
  // Each turn takes half a second out of a queue of three, which leaves room between two updates.
  // The 15 seconds in all make the four-second files loop more than three times.
  Frames(30, 0.5);
  for (AStream* stream : streams) {
    SCOPED_TRACE(stream->GetId());
    EXPECT_EQ(stream->GetUnderruns(), 0);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_GT(stream->GetQueuedAhead(), 0);
  }
}

TEST_F(StreamTest, AFourSecondStallDoesNotSkipThePiece) {
  const int frames = 8 * kRate;
  AStream* stream = Make("stall.wav", frames);
  ASSERT_TRUE(stream->Play(false));
  std::vector<float> out = Frames(10, 0.1);
  const std::vector<float> stall = Render(4.0);  // a frame of four seconds: the queue runs dry
  out.insert(out.end(), stall.begin(), stall.end());
  Audio::Update();
  EXPECT_TRUE(stream->IsPlaying());
  // One second was played before the stall and about three seconds of queue during it, so some
  // four seconds of the piece remain; eight seconds of turns are ample to reach the end.
  const std::vector<float> rest = Frames(80, 0.1);
  out.insert(out.end(), rest.begin(), rest.end());
  // The stall counts once, however long it lasts.
  EXPECT_EQ(stream->GetUnderruns(), 1);
  EXPECT_FALSE(stream->IsPlaying());
  // Every frame of the file was heard, in order, with the silence of the stall between.
  int next = 0;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const int v = StreamValue(out[2 * i]);
    // Silence is left out without advancing next, so a gap is allowed but a missing or repeated
    // frame makes the comparison fail.
    if (v == 0) continue;
    ASSERT_EQ(v, Expected(next)) << "output frame " << i;
    ++next;
  }
  EXPECT_EQ(next, frames);
}

TEST_F(StreamTest, StreamsNeedADecoderAndAreLimitedTo32) {
  RecordingConsole console;
  EXPECT_EQ(Manager().CreateStream(u"mod:none.ogg", ASC_VOLUME), nullptr);
  EXPECT_TRUE(console.Printed("?AStream::Prepare(): failed to open stream file 'mod:none.ogg'")) << console.All();
  EXPECT_EQ(Manager().CreateStream(u"mod:none.mp3", ASC_VOLUME), nullptr);
  Put("s.wav", Wav(Positions(1000), 2));
  // The two failed requests above must not have taken a place, or fewer than 32 streams would fit.
  // Streams of the same file count one by one.
  for (int i = 0; i < 32; ++i) ASSERT_NE(Manager().CreateStream(u"mod:s.wav", ASC_VOLUME), nullptr) << i;
  EXPECT_EQ(Manager().CreateStream(u"mod:s.wav", ASC_VOLUME), nullptr);
  EXPECT_TRUE(console.Mentions("32 streams play already")) << console.All();
  EXPECT_EQ(Manager().GetStreamCount(), 32);
}

TEST_F(StreamTest, OggStreamsSeekTheirStart) {
  Put("m.ogg", Ogg(Sine(6 * kRate, 440.0, 0.5, 2), 2));
  AStream* stream = Manager().CreateStream(u"mod:m.ogg", ASC_VOLUME);
  ASSERT_NE(stream, nullptr);
  EXPECT_NEAR(stream->GetLength(), 6.0, 0.01);
  EXPECT_TRUE(stream->SetStartPosition(1.0f));
  stream->SetVolume(0);
  ASSERT_TRUE(stream->Play(false));
  double position = 0.0;
  ASSERT_TRUE(stream->GetPlayPosition(position));
  EXPECT_NEAR(position, 1.0, 0.01);  // heard, not decoded: the decoder runs 3 s ahead
  Frames(20, 0.1);
  ASSERT_TRUE(stream->GetPlayPosition(position));
  EXPECT_NEAR(position, 3.0, 0.01);
  // From a start at 1.0 the two seconds above lead to 3.0 and these 2.8 s to 5.8, just before the
  // end at 6. The four turns after that pass it.
  Frames(28, 0.1);
  EXPECT_TRUE(stream->IsPlaying());
  Frames(4, 0.1);
  EXPECT_FALSE(stream->IsPlaying());
}

TEST_F(StreamTest, AStreamPausedWhileDryGoesOnWithNewDataNotTheOldQueue) {
  const int frames = 8 * kRate;
  AStream* stream = Make("drypause.wav", frames);
  ASSERT_TRUE(stream->Play(false));
  std::vector<float> out = Render(3.5);  // no refill: the queue runs dry
  // Pausing and continuing with a dry queue must not start the segments again that have already
  // been heard. Such a repeat would give a value other than Expected(next) in the loop below.
  stream->Pause();
  stream->Continue();
  const std::vector<float> rest = Frames(60, 0.1);
  out.insert(out.end(), rest.begin(), rest.end());
  int next = 0;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const int v = StreamValue(out[2 * i]);
    if (v == 0) continue;
    ASSERT_EQ(v, Expected(next)) << "output frame " << i;
    ++next;
  }
  EXPECT_EQ(next, frames);
}
