// The seeds of world_fire_fuzzer through the fuzzer's own reader, in the
// game modes the fuzzer gives them: every seed's element takes its block or
// refuses it as the seed's name says (a newer version, a negative size); a
// map block written back reads again; blocks cut short, the wrong form or an
// unknown element are refused without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/world/firefixture.h"
#include "tests/world/fuzz/fireinput.h"

namespace {

class FireFuzzSeeds : public FireFixture {
 protected:
  // The fuzzer's game mode from the first byte: a client of a match, a
  // single-player game or none.
  static int ModeOf(const std::string& bytes) {
    const auto first = static_cast<uint8_t>(bytes[0]);
    return (first & 128) != 0 ? 6 : (first & 64) != 0 ? 0 : -1;
  }
  // One input without the scene's clearing; the caller clears.
  bool ReadOne(const std::string& bytes) {
    Put("input.bin", bytes.empty() ? std::string() : bytes.substr(1));
    return firefuzz::ReadOne(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), BLWString(u"input.bin"),
                             BLWString(u"output.bin"));
  }
  bool Read(const std::string& bytes) {
    const bool read = ReadOne(bytes);
    gScene->Clear();
    return read;
  }
  static std::vector<std::string> Seeds() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/world/fuzz/fire")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Seed(const std::string& name) { return ReadFile(SourcePath("tests/world/fuzz/fire/" + name)); }
  static bool Refused(const std::string& name) {
    return name.find("newer") != std::string::npos || name.find("negative") != std::string::npos;
  }
};

TEST_F(FireFuzzSeeds, EverySeedIsTakenOrRefusedAsNamed) {
  const std::vector<std::string> seeds = Seeds();
  ASSERT_GE(seeds.size(), 30u);
  for (const std::string& seed : seeds) {
    SCOPED_TRACE(seed);
    const std::string bytes = Seed(seed);
    ASSERT_FALSE(bytes.empty());
    FakeGame::Mode() = ModeOf(bytes);
    EXPECT_EQ(Read(bytes), !Refused(seed)) << console.All();
    // Written back whole: what a map block wrote reads again.
    const int form = (bytes[0] >> 4) & 3;
    if (form == firefuzz::kMapBlock && !Refused(seed) && (bytes[0] & 15) != firefuzz::kMaterials) {
      const std::string written = Get("output.bin");
      ASSERT_FALSE(written.empty());
      EXPECT_TRUE(Read(bytes.substr(0, 1) + written)) << console.All();
    }
  }
}

TEST_F(FireFuzzSeeds, NewerBlocksNameTheObjectAndBothVersions) {
  EXPECT_FALSE(Read(Seed("newer.bin")));
  EXPECT_TRUE(console.Mentions("?Fire object 9: block version 261 is newer than 260, which this reader knows"))
      << console.All();
  EXPECT_FALSE(Read(Seed("fieldnewer.bin")));
  EXPECT_TRUE(console.Mentions("?Force field 14")) << console.All();
  EXPECT_TRUE(console.Mentions("258 is newer than 257")) << console.All();
  EXPECT_FALSE(Read(Seed("volumenewer.bin")));
  EXPECT_TRUE(console.Mentions("?Force volume 15")) << console.All();
  EXPECT_TRUE(console.Mentions("257 is newer than 256")) << console.All();
}

TEST_F(FireFuzzSeeds, TheSeedsReachWhatTheyName) {
  // A client takes the host's blood spot; elsewhere the event is refused.
  FakeGame::Mode() = 6;
  ASSERT_TRUE(ReadOne(Seed("bloodevent.bin")));
  ASSERT_EQ(gScene->mBloodSpots.GetCount(), 1);
  EXPECT_EQ(gScene->mBloodSpots[0]->mCentre, VisVector_cl(1, 2, 3));
  gScene->Clear();
  FakeGame::Mode() = -1;
  ASSERT_TRUE(ReadOne(Seed("bloodeventhost.bin")));
  EXPECT_EQ(gScene->mBloodSpots.GetCount(), 0);
  EXPECT_FALSE(ReadOne(Seed("bloodeventnegative.bin")));
  EXPECT_TRUE(console.Mentions("?MPAddBloodspotEvent refused"));
  // The odd materials leave the scene with "Standard" only, every fire's
  // numbers finite.
  FakeGame::Mode() = 0;
  EXPECT_TRUE(Read(Seed("materialsodd.xml"))) << console.All();
  EXPECT_EQ(gScene->mMaterials.GetCount(), 1);
  EXPECT_NE(gScene->GetMaterial(BLString("Standard")), nullptr);
  // A fire's save state reads and runs.
  FakeGame::Mode() = -1;
  EXPECT_TRUE(Read(Seed("save.sav"))) << console.All();
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 0) << "the fire left the list with its end";
}

TEST_F(FireFuzzSeeds, CutBlocksWrongFormsAndUnknownElementsAreRefused) {
  for (const std::string& seed : Seeds()) {
    const std::string bytes = Seed(seed);
    const int element = bytes[0] & 15, form = (bytes[0] >> 4) & 3;
    if (Refused(seed) || element == firefuzz::kMaterials || form == firefuzz::kStream) continue;
    SCOPED_TRACE(seed);
    FakeGame::Mode() = ModeOf(bytes);
    // Every cut short of the whole block is refused.
    for (size_t keep : {size_t(1), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
      EXPECT_FALSE(Read(bytes.substr(0, keep))) << keep << " of " << bytes.size() << " bytes";
    // Another form for the same bytes.
    const int other = form == firefuzz::kMapBlock ? firefuzz::kSaveState : firefuzz::kMapBlock;
    std::string moved = bytes;
    moved[0] = static_cast<char>((bytes[0] & ~0x30) | (other << 4));
    EXPECT_FALSE(Read(moved));
  }
  EXPECT_FALSE(Read(std::string(1, char(firefuzz::kElementCount)) + "xyz"));
  EXPECT_FALSE(Read(std::string(1, char(firefuzz::kBloodSpot | (firefuzz::kStream << 4))) + "xyz"));
  EXPECT_FALSE(Read(""));
}

}  // namespace
