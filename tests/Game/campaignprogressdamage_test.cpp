// A campaign-progress file that does not read is kept beside with a line, and the next save
// of the progress does not cost the player the old scores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game/ecampaign.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"

namespace {

class CampaignProgressDamageTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Specs"));
    WriteFile(dir.File("base/Specs/campaign.xml"),
              "<?xml version=\"1.0\" ?>\n<campaign version=\"1\">\n<mission index=\"1\" order=\"0\" />\n"
              "<mission index=\"2\" order=\"1\" final=\"1\" />\n</campaign>\n");
    ECampaign::Create();
  }
  void TearDown() override {
    ECampaign::Destroy();
    GameFixture::TearDown();
  }
  static ECampaign& C() { return *ECampaign::GetInstance(); }
  std::string Progress() const { return dir.File("base/Save/campaignprogress.xml"); }
};

TEST_F(CampaignProgressDamageTest, ADamagedFileIsKeptAsBadAndNotWrittenOver) {
  ASSERT_TRUE(C().LoadCampaign());
  C().SetCurrentMission(1);
  C().SetScore(70);
  C().SetMedal(2);
  ASSERT_TRUE(C().SaveProgress());
  const std::string good = ReadFile(Progress());
  ASSERT_GT(good.size(), 20u);
  std::string flipped = good;
  flipped[flipped.find('>') + 0] = '\0';  // a zero unit ends the text inside the first tag
  std::string tagless = good;
  for (size_t i = 0; i < tagless.size(); ++i)
    if (tagless[i] == '<') tagless[i] = '[';
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"cut to an odd length", good.substr(0, good.size() - 1)},
      {"cut in half", good.substr(0, (good.size() / 2) & ~size_t{1})},
      {"a flipped byte", flipped},
      {"no element at all", tagless},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    console.printed.clear();
    std::filesystem::remove(Progress() + ".bad");
    ASSERT_TRUE(WriteFile(Progress(), c.bytes));
    EXPECT_FALSE(C().LoadProgress()) << c.what;
    EXPECT_TRUE(C().IsUnplayed(1)) << c.what;
    EXPECT_TRUE(console.Mentions("?Campaign progress mod:Save/campaignprogress.xml not used:")) << c.what << "\n"
                                                                                                << console.All();
    EXPECT_TRUE(console.Mentions("it was kept as " + Progress() + ".bad")) << c.what << "\n" << console.All();
    EXPECT_FALSE(std::filesystem::exists(Progress())) << c.what;
    EXPECT_EQ(ReadFile(Progress() + ".bad", "<missing>"), c.bytes) << c.what;
    // The next won mission writes a new file; the damaged one stays for the player.
    C().SetCurrentMission(2);
    C().SetScore(10);
    ASSERT_TRUE(C().SaveProgress()) << c.what;
    EXPECT_EQ(ReadFile(Progress() + ".bad", "<missing>"), c.bytes) << c.what;
  }
  // A readable file still reads without a word.
  console.printed.clear();
  ASSERT_TRUE(WriteFile(Progress(), good));
  EXPECT_TRUE(C().LoadProgress());
  EXPECT_EQ(C().GetScore(1), 70);
  EXPECT_FALSE(console.Mentions("Campaign progress")) << console.All();
}

}  // namespace
