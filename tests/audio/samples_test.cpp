/*
 * Checks samples that are decoded as a whole: the sharing of decoded data, the placing of sounds
 * in space, refused files, and what happens to sounds and slots when the manager releases or
 * restores samples. A test asks Manager() for a sample by file name and flags, plays it and
 * compares the loudness of the left (0) and right (1) output. The listener belongs to
 * AEnvironment, which also holds back deferred settings until a commit.
 */
#include <gtest/gtest.h>

#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "audio/asc.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

class SampleTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Put("tone.wav", Wav(Sine(kRate, 440.0)));
    Put("stereo.wav", Wav(Sine(kRate, 440.0, 0.5, 2), 2));
    Put("m.ogg", Ogg(Sine(kRate, 440.0), 1));
  }
};

}  // namespace

TEST_F(SampleTest, SamplesOfOneFileShareItsDecodedData) {
  ASample* first = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  // Another spelling of the same path finds the first sample, so upper and lower case must not
  // matter when a master is looked for.
  ASample* second = Manager().CreateSample(u"MOD:Tone.wav", ASC_VOLUME);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first->IsDuplicate());
  EXPECT_TRUE(second->IsDuplicate());
  EXPECT_EQ(first->GetBuffer(), second->GetBuffer());
  EXPECT_EQ(second->GetId(), first->GetId() + 1);

  // A 2-D sample is no master for a 3-D request; a 3-D one is for a 2-D request.
  ASample* spatial = Manager().CreateSample(u"mod:tone.wav", ASC_3D | ASC_VOLUME);
  ASSERT_NE(spatial, nullptr);
  EXPECT_FALSE(spatial->IsDuplicate());
  EXPECT_NE(spatial->GetBuffer(), first->GetBuffer());
  // ReleaseSample also clears the caller's pointer. With both 2-D samples gone, the 3-D one is the
  // only master left for the next request, so flat has to share its buffer.
  Manager().ReleaseSample(first);
  Manager().ReleaseSample(second);
  EXPECT_EQ(first, nullptr);
  ASample* flat = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(flat->IsDuplicate());
  EXPECT_EQ(flat->GetBuffer(), spatial->GetBuffer());

  // An effects sample is never a master.
  Manager().ReleaseAllSamples();
  ASample* fx = Manager().CreateSample(u"mod:tone.wav", ASC_FX | ASC_VOLUME);
  ASample* after = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->IsDuplicate());
}

TEST_F(SampleTest, ADuplicatePlaysOnWhenItsMasterGoes) {
  ASample* master = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  ASample* copy = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  ASSERT_TRUE(copy->Play(false));
  // The copy plays from the buffer it shares with the master, so that buffer has to outlive the
  // master's release for as long as the copy needs it.
  Manager().ReleaseSample(master);
  const std::vector<float> out = Render(0.2);
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_GT(Rms(out, 0), 0.05);
}

TEST_F(SampleTest, OnlyWholeFilesBecomeSamples) {
  RecordingConsole console;
  EXPECT_EQ(Manager().CreateSample(u"mod:m.ogg", ASC_VOLUME), nullptr);
  EXPECT_TRUE(console.Printed("?AManager::CreateSample(): decoder supports streaming only for 'mod:m.ogg'"))
      << console.All();
  EXPECT_EQ(Manager().CreateSample(u"mod:none.wav", ASC_VOLUME), nullptr);
  EXPECT_TRUE(console.Printed("?AManager::CreateSample(): failed to decode file 'mod:none.wav'")) << console.All();
  // Neither refused request may leave an entry behind in the manager.
  EXPECT_EQ(Manager().GetSampleCount(), 0);
}

TEST_F(SampleTest, ErrorLinesWaitForTheDebugLevel) {
  cvar::s_debuglevel().SetInt(0);
  RecordingConsole console;
  EXPECT_EQ(Manager().CreateSample(u"mod:m.ogg", ASC_VOLUME), nullptr);
  EXPECT_FALSE(console.Mentions("streaming only"));
  // Other tests wait for printed error lines, so the level must not stay at 0.
  cvar::s_debuglevel().SetInt(2);
}

TEST_F(SampleTest, A3DSoundAtWorldXOfAListenerFacingYIsLouderOnTheRight) {
  ASample* sample = Manager().CreateSample(u"mod:tone.wav", ASC_3D | ASC_VOLUME);
  ASSERT_NE(sample, nullptr);
  EXPECT_FLOAT_EQ(sample->GetMinDistance(), 1250.0f);
  EXPECT_FLOAT_EQ(sample->GetMaxDistance(), 640000.0f);
  // The listener faces +y with z up, which puts +x on its right. The true at the end applies the
  // position at once; the test of deferred positions passes false.
  ASSERT_TRUE(sample->SetPosition(1000.0f, 0.0f, 0.0f, true));
  ASSERT_TRUE(sample->Play(true));
  std::vector<float> out = Render(0.2);
  EXPECT_GT(Rms(out, 1), 4.0 * Rms(out, 0));

  // Turned around (facing -y), the same sound is on the left.
  AEnvironment* listener = AEnvironment::GetExisting();
  // The first three numbers are the front direction and the next three the up direction. Turning
  // the front from +y to -y swaps left and right for a sound that has not moved.
  ASSERT_TRUE(listener->SetListenerOrientation(0, -1, 0, 0, 0, 1, true));
  Render(0.05);  // the mixer eases into new gains
  out = Render(0.2);
  EXPECT_GT(Rms(out, 0), 4.0 * Rms(out, 1));
}

TEST_F(SampleTest, StereoFilesBecomeMonoFor3D) {
  ASample* sample = Manager().CreateSample(u"mod:stereo.wav", ASC_3D | ASC_VOLUME);
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(sample->SetPosition(1000.0f, 0.0f, 0.0f, true));
  ASSERT_TRUE(sample->Play(true));
  const std::vector<float> out = Render(0.2);
  // A stereo file played with its two channels untouched would not follow the position, so this
  // ratio shows that the sound was placed as a single source.
  EXPECT_GT(Rms(out, 1), 4.0 * Rms(out, 0));
}

TEST_F(SampleTest, DeferredPositionsWaitForTheCommit) {
  ASample* sample = Manager().CreateSample(u"mod:tone.wav", ASC_3D | ASC_VOLUME);
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(sample->SetPosition(-1000.0f, 0.0f, 0.0f, true));
  ASSERT_TRUE(sample->Play(true));
  // This move is deferred: the sound is still heard on the left in the next render and changes
  // sides only after CommitDeferredSettings.
  ASSERT_TRUE(sample->SetPosition(1000.0f, 0.0f, 0.0f, false));
  std::vector<float> out = Render(0.1);
  EXPECT_GT(Rms(out, 0), 4.0 * Rms(out, 1));
  AEnvironment::GetExisting()->CommitDeferredSettings();
  Render(0.05);
  out = Render(0.1);
  EXPECT_GT(Rms(out, 1), 4.0 * Rms(out, 0));

  // A distance change asked to commit soon is committed in the frame.
  EXPECT_TRUE(sample->SetMinDistance(10.0f, true));
  EXPECT_TRUE(AEnvironment::GetExisting()->IsCommitPending());
  AEnvironment::GetExisting()->CommitIfDue();
  EXPECT_FALSE(AEnvironment::GetExisting()->IsCommitPending());
}

TEST_F(SampleTest, SlotsLoseSamplesTheManagerReleased) {
  ASampleSlot slot;
  ASSERT_TRUE(slot.LoadSample(u"mod:tone.wav", ASC_VOLUME));
  EXPECT_TRUE(slot.IsLoaded());
  Manager().ReleaseAllSamples();
  EXPECT_FALSE(slot.IsLoaded());
  // The slot's sample is already gone here, so stopping and freeing have to cope with an empty
  // slot instead of reaching for the released object.
  slot.Stop();
  slot.FreeSample();
  EXPECT_FALSE(slot.LoadSample(u"mod:none.wav", ASC_VOLUME));
}

TEST_F(SampleTest, ReloadingKeepsAPlayingSampleGoing) {
  ASample* sample = Manager().CreateSample(u"mod:tone.wav", ASC_VOLUME);
  ASSERT_TRUE(sample->Play(true));
  Render(0.05);
  // The sample is in the middle of a loop when everything is restored. It must still report that
  // it plays, and the render after it must not be silent.
  Manager().RestoreAll();
  EXPECT_TRUE(sample->IsPlaying());
  EXPECT_GT(Rms(Render(0.1), 0), 0.05);
}

TEST(SampleWithoutDevice, RequestsAnswerNullQuietly) {
  RecordingConsole console;
  // This manager is the test's own and no fixture has opened a device for it. Unlike the failures
  // above, a request without a device answers null and prints nothing.
  AManager manager;
  manager.Initialize();
  EXPECT_EQ(manager.CreateSample(u"base:anything.wav", ASC_VOLUME), nullptr);
  EXPECT_TRUE(console.printed.empty()) << console.All();
}
