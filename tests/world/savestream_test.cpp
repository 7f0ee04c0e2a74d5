// The world's save stream: a loaded map saved, wiped and read back gives the
// same world and the same stream; the checks that refuse a stream before the
// running world is touched (version, modification) and a damaged stream that
// leaves the world empty; the scoring order of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/registrations/appregistrations.h"
#include "baselib/streams/archive.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"

namespace {

// The offset of the first byte in which the two differ, -1 for none.
long FirstDifference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return long(i);
  return a.size() == b.size() ? -1 : long(n);
}

class SaveStreamTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }

  bool Save(const std::string& name) {
    Archive out;
    if (!out.OpenWrite(BLWString(name.c_str()).c_str(), nullptr, 0, BLFM_WRITE)) return false;
    return gScene->SerializeTo(out);
  }
  bool Load(const std::string& name) {
    Archive in;
    if (!in.OpenRead(BLWString(name.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
    return gScene->SerializeFrom(in);
  }
};

TEST_F(SaveStreamTest, SavedWorldReadsBackAndSavesTheSameStream) {
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("one.bin"));
  EXPECT_EQ(gScene->mObjects.GetCount(), 6);
  EXPECT_EQ(gScene->mHouses.GetCount(), 1);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

// The stream's version and modification are checked before the world is
// touched; a stream damaged behind them leaves the world empty.
TEST_F(SaveStreamTest, RefusedStreamsKeepOrEmptyTheWorld) {
  ASSERT_TRUE(Save("good.bin"));
  const std::string good = ReadFile("good.bin");
  WriteArchive("newer.bin", false, 280, [](Archive& a) { a.WriteUInt(281); });
  WriteArchive("othermod.bin", false, 280, [](Archive& a) {
    a.WriteUInt(280);
    a.Write(BLString("othermod"));
  });
  EXPECT_FALSE(Load("newer.bin"));
  EXPECT_TRUE(console.Printed("Wrong fileversion detected!"));
  EXPECT_EQ(gScene->mObjects.GetCount(), 6);
  EXPECT_FALSE(Load("othermod.bin"));
  EXPECT_TRUE(console.Printed("Wrong mod in use!"));
  EXPECT_EQ(gScene->mObjects.GetCount(), 6);
  for (size_t cut : {good.size() / 2, good.size() - 5}) {
    SCOPED_TRACE(cut);
    WriteFile("cut.bin", good.substr(0, cut));
    EXPECT_FALSE(Load("cut.bin"));
    EXPECT_EQ(gScene->mObjects.GetCount(), 0);
    EXPECT_EQ(gScene->GetActorCount(), 0);
    ASSERT_TRUE(Load("good.bin"));
  }
}

TEST_F(SaveStreamTest, TheModificationIsComparedWithoutCase) {
  ASSERT_TRUE(cvar::z4_mod().SetString("Harbour"));
  if (BLString(cvar::z4_mod().GetString()) != BLString("Harbour")) GTEST_SKIP() << "z4_mod cannot be set here";
  WriteArchive("mod.bin", false, 280, [&](Archive& a) {
    cvar::z4_mod().SetString("HARBOUR");
    EXPECT_TRUE(gScene->SerializeTo(a));
  });
  cvar::z4_mod().SetString("harbour");
  EXPECT_TRUE(Load("mod.bin"));
  cvar::z4_mod().SetString("");
}

TEST_F(SaveStreamTest, ScoringAndTablesComeBackInTheirPlaces) {
  for (int i = 0; i < 23; ++i) gScene->mScoring[i] = 100 + i;
  gScene->AddVoiceLocation(BLString("alpha"), VisVector_cl(1, 2, 3), 9);
  gScene->AddMessageGroup(BLString("radio"))->mTexts.Append(BLWString(u"Help!"));
  gScene->mGroups[2].Append(42);  // group members are kept without a look-up
  gScene->mMapWaypoints[1].emplace_back(5.0f, 6.0f);
  gScene->Select(gScene->GetObject(1));
  ASSERT_TRUE(Save("tables.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("tables.bin"));
  for (int i = 0; i < 23; ++i) EXPECT_EQ(gScene->mScoring[i], 100 + i) << i;
  ASSERT_NE(gScene->GetVoiceLocationByNumber(9), nullptr);
  EXPECT_EQ(gScene->GetVoiceLocationByNumber(9)->mPosition.z, 3.0f);
  ASSERT_NE(gScene->mMessageGroups.Find(BLString("radio")), nullptr);
  EXPECT_NE(gScene->mGroups[2].Find(42), nullptr);
  ASSERT_EQ(gScene->mMapWaypoints[1].size(), 1u);
  EXPECT_EQ(gScene->mSelections[0].GetCount(), 1);
  EXPECT_NE(gScene->FindCameraLocation(BLString("start")), nullptr);
  EXPECT_EQ(gScene->mEntryExitPoints.GetCount(), 1);
  EXPECT_EQ(gScene->mPaths.GetCount(), 1);
  EXPECT_EQ(gScene->mBridgeInstallPoints.GetCount(), 1);
  EXPECT_EQ(gScene->mAmbientPolygons.GetCount(), 1);
}

// The stream holds the scoring values in the order 21, 20, 19, 9, 8, 7, 15,
// 14, 13, 12, 11, 10, 6, 5, 4, 3, 2, 1, 23, 18, 17, 16, 22 of the members.
TEST_F(SaveStreamTest, ScoringGoesInItsStreamOrder) {
  for (int i = 0; i < 23; ++i) gScene->mScoring[i] = 9000 + i + 1;
  ASSERT_TRUE(Save("scoring.bin"));
  std::string expected;
  for (int member : {21, 20, 19, 9, 8, 7, 15, 14, 13, 12, 11, 10, 6, 5, 4, 3, 2, 1, 23, 18, 17, 16, 22})
    expected += I32(9000 + member);
  EXPECT_NE(ReadFile("scoring.bin").find(expected), std::string::npos);
}

}  // namespace
