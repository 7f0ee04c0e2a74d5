// The seeds of world_area_fuzzer through the fuzzer's own reader, without the
// engine as the fuzzer runs: every seed's element takes its block, in a game
// and outside one; map blocks and save states cut short, the wrong form or an
// unknown element are refused without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/world/fuzz/areainput.h"
#include "tests/world/worldfixture.h"

namespace areafuzzseedstest {

class AreaFuzzSeeds : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (HasFatalFailure()) return;
    MakeScene();
    EPrototypeManager* manager = EPrototypeManager::GetInstance();
    ASSERT_NE(manager->NewPrototype(Prototype::kObjects, BLWString(u"Fuzz"), BLWString(u"fuzz.z4p")), nullptr);
    house = areafuzz::FileAreaFuzzPrototypes();
    ASSERT_NE(house, nullptr);
  }
  bool Read(const std::string& bytes) {
    Put("input.bin", bytes.empty() ? std::string() : bytes.substr(1));
    return areafuzz::ReadAreaInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   BLWString(u"input.bin"), BLWString(u"output.bin"));
  }
  static std::vector<std::string> Seeds() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/world/fuzz/area")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  PrototypeOpenHouse* house = nullptr;
};

TEST_F(AreaFuzzSeeds, EverySeedIsTakenInAndOutsideAGame) {
  const std::vector<std::string> seeds = Seeds();
  ASSERT_GE(seeds.size(), 20u);
  ASSERT_EQ(house->mDoors.GetCount(), 3);
  for (int mode : {-1, 0}) {
    FakeGame::Mode() = mode;
    for (const std::string& seed : seeds) {
      SCOPED_TRACE(seed + (mode == 0 ? " in a game" : " outside a game"));
      const std::string bytes = ReadFile(SourcePath("tests/world/fuzz/area/" + seed));
      ASSERT_FALSE(bytes.empty());
      EXPECT_TRUE(Read(bytes)) << console.All();
      // Written back whole: what a map block wrote reads again.
      const int form = (bytes[0] >> 4) & 3;
      if (form == areafuzz::kMapBlock) {
        const std::string written = Get("output.bin");
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(Read(bytes.substr(0, 1) + written)) << console.All();
      }
    }
  }
}

TEST_F(AreaFuzzSeeds, CutBlocksWrongFormsAndUnknownElementsAreRefused) {
  for (const std::string& seed : Seeds()) {
    SCOPED_TRACE(seed);
    const std::string bytes = ReadFile(SourcePath("tests/world/fuzz/area/" + seed));
    if (((bytes[0] >> 4) & 3) == areafuzz::kDelta) continue;  // a delta reads what it finds
    for (size_t cut : {size_t(1), size_t(5), bytes.size() / 2, bytes.size() - 1}) {
      if (cut >= bytes.size()) continue;
      EXPECT_FALSE(Read(bytes.substr(0, cut))) << cut;
    }
  }
  EXPECT_FALSE(Read(std::string(1, char(areafuzz::kLiquid | (areafuzz::kDelta << 4))) + "abc"));
  EXPECT_FALSE(Read(std::string(1, char(15)) + "abc"));
  EXPECT_FALSE(Read(""));
}

}  // namespace areafuzzseedstest
