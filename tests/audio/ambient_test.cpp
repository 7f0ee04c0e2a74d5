/*
 * Feeds chosen cell counts to the ambient sound manager and checks which sounds play and how loud
 * they are. A test sets numbers in a fake grid, calls Update, and reads the outcome from the
 * sample in the manager's slot. Registered sounds follow their own cell counter, while the fire
 * sounds follow the share of burning cells. Expected volumes add the helper's 2D volume to the
 * sound's own value, so they hold whatever the 2D volume is.
 */
#include <gtest/gtest.h>

#include "audio/ambientsoundmanager.h"
#include "audio/asample.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

class FakeGrid : public AmbientCellCounter {
 public:
  void CountAmbientCells(int* counters, int n, int& totalOut, int& firesOut) override {
    // The manager chooses how many counters it passes. Those beyond the four a test can set are
    // zeroed, so no leftover value can start a sound.
    for (int i = 0; i < n; ++i) counters[i] = i < 4 ? cells[i] : 0;
    totalOut = total;
    firesOut = fires;
  }
  int cells[4] = {};
  int total = 100;
  int fires = 0;
};

class AmbientTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Written before the manager is created, half a second each. There is no "none.wav", which the
    // registration test relies on.
    for (const char* name : {"fire01.wav", "fire02.wav", "fire03.wav", "city.wav", "birds.wav"})
      Put(std::string("Audio/Ambient/") + name, Wav(Sine(kRate / 2, 300.0)));
    ambient = std::make_unique<AmbientSoundManager>();
    ambient->Init();
    ambient->SetCellCounter(&grid);
  }
  void TearDown() override {
    // The manager's samples belong to the running sound system, so it has to go before
    // AudioTest::TearDown destroys that.
    ambient.reset();
    AudioTest::TearDown();
  }

  bool Playing(ASampleSlot& slot) { return slot.GetSample() != nullptr && slot.GetSample()->IsPlaying(); }
  int Volume(ASampleSlot& slot) {
    int db = 0;
    // Without a sample the answer stays 0, so a volume says something only for a slot that has
    // one.
    if (slot.GetSample() != nullptr) slot.GetSample()->GetVolume(db);
    return db;
  }
  int Db2D() { return AHelper::VolumeToDB(Helper().Get2DVolume()); }

  FakeGrid grid;
  std::unique_ptr<AmbientSoundManager> ambient;
};

}  // namespace

TEST_F(AmbientTest, SoundsAreRegisteredByNameAndBit) {
  EXPECT_EQ(ambient->RegisterSound("city.wav"), 1);
  EXPECT_EQ(ambient->RegisterSound("birds.wav"), 2);
  EXPECT_EQ(ambient->RegisterSound("none.wav"), -1);  // named, but without a bit
  int bit = 0;
  EXPECT_TRUE(ambient->FindSound("CITY.wav", bit));
  EXPECT_EQ(bit, 1);
  EXPECT_TRUE(ambient->FindSound("none.wav", bit));
  EXPECT_FALSE(ambient->FindSound("other.wav", bit));
  // Three entries are taken, the one without a bit included, and this fills the rest. A repeated
  // name takes a new entry each time, and a full list answers -1.
  for (int i = 3; i < AmbientSoundManager::kMaxSounds; ++i) ambient->RegisterSound("city.wav");
  EXPECT_EQ(ambient->RegisterSound("city.wav"), -1);
  ambient->Clear();
  EXPECT_EQ(ambient->GetSoundCount(), 0);
}

TEST_F(AmbientTest, ASoundNeedsElevenCellsAndGetsQuieterWithASmallShare) {
  ambient->RegisterSound("city.wav");
  grid.cells[0] = 10;
  ambient->Update();
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
  grid.cells[0] = 11;
  ambient->Update();
  EXPECT_TRUE(Playing(ambient->GetSlot(0)));
  // 11 of the grid's 100 cells are a share of 0.11 and give -4142. With all 100 the same sound
  // rises to -700.
  EXPECT_EQ(Volume(ambient->GetSlot(0)), -4142 + Db2D());
  grid.cells[0] = 100;
  ambient->Update();
  EXPECT_EQ(Volume(ambient->GetSlot(0)), -700 + Db2D());
  ambient->SetVolume("city.wav", 0.0f);
  ambient->Update();
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
}

TEST_F(AmbientTest, TheShareOfBurningCellsChoosesOneFireSound) {
  // The total stays 100, so the fires read as percentages: 60 picks sound 2, 30 sound 1, 10 sound
  // 0, and 4 is too few for any. A db of 0 means that the volume is not compared.
  const struct {
    int fires;
    int playing;  // -1 none
    int db;
  } cases[] = {{60, 2, -1482}, {30, 1, 0}, {10, 0, 0}, {4, -1, 0}, {0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fires);
    grid.fires = c.fires;
    ambient->Update();
    for (int k = 0; k < AmbientSoundManager::kFireSounds; ++k)
      EXPECT_EQ(Playing(ambient->GetFireSlot(k)), k == c.playing) << k;
    if (c.db != 0) {
      EXPECT_EQ(Volume(ambient->GetFireSlot(c.playing)), c.db + Db2D());
    }
  }
  // With no cells there is no share to compute, and the result has to be silence.
  grid.total = 0;  // nothing in view
  grid.fires = 0;
  ambient->Update();
  for (int k = 0; k < AmbientSoundManager::kFireSounds; ++k) EXPECT_FALSE(Playing(ambient->GetFireSlot(k)));
}

TEST_F(AmbientTest, NoTwoDVolumeStopsEverySound) {
  ambient->RegisterSound("city.wav");
  grid.cells[0] = 50;
  grid.fires = 60;
  ambient->Update();
  Helper().Set2DVolume(0.0f, false);
  ambient->Update();
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
  EXPECT_FALSE(Playing(ambient->GetFireSlot(2)));
  Helper().Set2DVolume(0.5f, false);
}

TEST_F(AmbientTest, PauseHoldsTheSoundsUntilResumed) {
  ambient->RegisterSound("city.wav");
  grid.cells[0] = 50;
  ambient->Update();
  ambient->PauseAll();
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
  // 50 cells are enough to start the sound, so this shows that an update during the pause does not
  // bring it back.
  ambient->Update();
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
  grid.cells[0] = 0;
  ambient->ResumeAll();  // resumes, then stops again what is out of view
  EXPECT_FALSE(ambient->IsPaused());
  EXPECT_FALSE(Playing(ambient->GetSlot(0)));
}

TEST_F(AmbientTest, VolumesGoIntoSavesAndComeBack) {
  ambient->RegisterSound("city.wav");
  ambient->RegisterSound("birds.wav");
  ambient->SetVolume("birds.wav", 0.25f);
  const std::string path = dir.File("ambient.sav");
  {
    // The scope ends the writing archive before the same path is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite(path.c_str(), nullptr, 0, BLFM_WRITE));
    ambient->Write(out);
  }
  // Registers the names in the opposite order. The 0.25 of "birds.wav" was saved from slot 1 and
  // has to arrive in slot 0, so records are matched by name and not by position.
  AmbientSoundManager other;
  other.RegisterSound("birds.wav");
  other.RegisterSound("city.wav");
  {
    Archive in;
    ASSERT_TRUE(in.OpenRead(path.c_str(), nullptr, nullptr, BLFM_READ, false));
    EXPECT_TRUE(other.Read(in));
  }
  EXPECT_FLOAT_EQ(other.GetVolume(0), 0.25f);
  EXPECT_FLOAT_EQ(other.GetVolume(1), 1.0f);

  // A damaged record list is refused whole.
  {
    Archive out;
    ASSERT_TRUE(out.OpenWrite(path.c_str(), nullptr, 0, BLFM_WRITE));
    // Announces 1000 records with none behind them. Read has to fail and leave the volumes from
    // the earlier read as they were.
    out.Write(1000);
  }
  RecordingConsole console;
  Archive bad;
  ASSERT_TRUE(bad.OpenRead(path.c_str(), nullptr, nullptr, BLFM_READ, false));
  EXPECT_FALSE(other.Read(bad));
  EXPECT_FLOAT_EQ(other.GetVolume(0), 0.25f);
  EXPECT_TRUE(console.Mentions("AmbientSoundManager::Read()")) << console.All();
}

TEST_F(AmbientTest, AMissingFireSoundIsNamed) {
  RecordingConsole console;
  // The file stays in place but is no longer a WAV, so the sound fails on its content and not on
  // its path.
  WriteFile(dir.File("base/Audio/Ambient/fire02.wav"), "junk");
  ambient->LoadFireSounds();
  EXPECT_TRUE(console.Printed("Couldnt reference sound mod:/Audio/Ambient/fire02.wav")) << console.All();
}
