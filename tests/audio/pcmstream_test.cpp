/*
 * Feeds 16-bit chunks to a stream by hand and checks the order of what comes out, the count of
 * free buffers and the refusal of a chunk when the queue is full. Both tests queue data, start
 * play, render through the fixture and then read the stream's counters again. The first writes a
 * position into each frame, so that a lost, repeated or swapped frame shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/apcmstream.h"
#include "tests/audio/audiofixture.h"

using namespace audiotest;

namespace {

class PcmStreamTest : public AudioTest {};

// Frame n holds 100 + n % 10000 on the left and its negative on the right. The 100 keeps a fed
// frame from being 0, which the test below takes for silence and leaves out.
std::vector<int16_t> Chunk(int first, int frames) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>(100 + (first + i) % 10000));
    out.push_back(static_cast<int16_t>(-(100 + (first + i) % 10000)));
  }
  return out;
}

int Value(float v) { return static_cast<int>(std::lround(v * 32768.0f)); }

}  // namespace

TEST_F(PcmStreamTest, FedFramesPlayInOrderAndADrySourcePlaysOn) {
  APcmStream stream;
  EXPECT_FALSE(stream.Open(3, kRate));
  ASSERT_TRUE(stream.Open(2, kRate));
  stream.SetVolume(1.0f);
  EXPECT_EQ(stream.GetFreeBuffers(), APcmStream::kBuffers);
  int fed = 0;
  for (int i = 0; i < 4; ++i, fed += 1000) ASSERT_TRUE(stream.Queue(Chunk(fed, 1000).data(), 1000));
  EXPECT_NEAR(stream.GetQueuedSeconds(), 4000.0 / kRate, 1e-6);
  ASSERT_TRUE(stream.Play());
  std::vector<float> out = RenderFrames(2500);
  EXPECT_NEAR(stream.GetQueuedSeconds(), 1500.0 / kRate, 1e-6);
  // Of the 4000 frames 2500 have played: two chunks are finished, while the half-played third and
  // the untouched fourth still hold a buffer each.
  EXPECT_EQ(stream.GetFreeBuffers(), APcmStream::kBuffers - 2);
  std::vector<float> rest = RenderFrames(3000);  // runs dry after 1500
  out.insert(out.end(), rest.begin(), rest.end());
  for (int i = 0; i < 4; ++i, fed += 1000) ASSERT_TRUE(stream.Queue(Chunk(fed, 1000).data(), 1000));
  rest = RenderFrames(4000);
  out.insert(out.end(), rest.begin(), rest.end());
  int next = 0;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    const int v = Value(out[2 * i]);
    if (v == 0) continue;
    ASSERT_EQ(v, 100 + next % 10000) << i;
    ASSERT_EQ(Value(out[2 * i + 1]), -v);
    ++next;
  }
  EXPECT_EQ(next, fed);
}

TEST_F(PcmStreamTest, AFullQueueRefusesUntilItHasPlayed) {
  APcmStream stream;
  ASSERT_TRUE(stream.Open(1, kRate));
  std::vector<int16_t> chunk(500, 1000);
  for (int i = 0; i < APcmStream::kBuffers; ++i) ASSERT_TRUE(stream.Queue(chunk.data(), 500));
  EXPECT_FALSE(stream.Queue(chunk.data(), 500));
  stream.Play();
  RenderFrames(600);
  EXPECT_TRUE(stream.Queue(chunk.data(), 500));
  stream.Stop();
  EXPECT_EQ(stream.GetFreeBuffers(), APcmStream::kBuffers);
  EXPECT_FALSE(stream.IsPlaying());
}
