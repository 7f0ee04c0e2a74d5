// The scene's "Specs" files: fire materials, mission information and
// the standard animations' modes and speeds.
#include <gtest/gtest.h>

#include "tests/world/worldfixture.h"
#include "world/animationinfo.h"
#include "world/material.h"

namespace {

// Checks the scene's tables of materials, mission information and animation settings by writing
// small XML files and asking the scene for the results. Put has to come before Make, because the
// scene made there already holds the materials and missions of the files. ReadAnimationInfo is
// called separately, after Make has entered "walk" and "run", and it only fills entries that
// exist. The round-trip tests write through the scene, then call Make again so that the values
// they check come from the written file.
class Specs : public WorldFixture {
 protected:
  // A scene over the files; the animation table gets two entries by hand.
  void Make() {
    MakeScene();
    for (const char* name : {"walk", "run"}) {
      AnimationInfo* info = new AnimationInfo();
      info->mName = name;
      // The count before the insertion serves as the number, so "walk" gets 0 and "run" gets 1;
      // AnimationModesAndSpeeds looks up number 1 and expects "run".
      info->mNumber = gScene->mAnimationsByNumber.GetCount();
      // Both tables hold the same pointer, so a mode or speed read by name also shows in the
      // lookup by number.
      gScene->mAnimationsByNumber.Insert(info->mNumber, info);
      gScene->mAnimationsByName.Insert(info->mName, info);
    }
  }
};

TEST_F(Specs, MaterialsFirstDefinitionWinsAndDefaultsFollowTheTemperature) {
  Put("base/Specs/materials.xml",
      "<Materials>"
      "<material name=\"Wood\" maxtemp=\"600\"/>"
      "<material name=\"WOOD\" maxtemp=\"10\"/>"
      "<material name=\"Plain\" combustion=\"abc\"/>"
      "<material name=\"Bang\" force=\"5\" forceradius=\"1.5\" explode=\"2\"/>"
      "<material name=\"Calm\" explode=\"0\"/>"
      "</Materials>");
  Make();
  const Material* wood = gScene->GetMaterial(BLString("wood"));
  ASSERT_NE(wood, nullptr);
  EXPECT_FLOAT_EQ(wood->mMaxTemperature, 600.0f);
  // Wood gives no force of its own: with a maximum temperature of 600 it gets 30 and radius 6,
  // while Plain, without a temperature, gets 20 and 4 below.
  EXPECT_FLOAT_EQ(wood->mForce, 30.0f);
  EXPECT_FLOAT_EQ(wood->mForceRadius, 6.0f);
  const Material* plain = gScene->GetMaterial(BLString("Plain"));
  EXPECT_FLOAT_EQ(plain->mCombustion, 0.0f);  // a malformed number reads as 0
  EXPECT_FLOAT_EQ(plain->mForce, 20.0f);
  EXPECT_FLOAT_EQ(plain->mForceRadius, 4.0f);
  // An "explode" of 2 counts as set, while 0 and a missing attribute both count as not set.
  EXPECT_TRUE(gScene->GetMaterial(BLString("Bang"))->mExplodes);
  EXPECT_FALSE(gScene->GetMaterial(BLString("Calm"))->mExplodes);
  EXPECT_FALSE(plain->mExplodes);
  const Material* standard = gScene->GetMaterial(BLString("Standard"));
  ASSERT_NE(standard, nullptr);
  EXPECT_FLOAT_EQ(standard->mCombustion, 10000.0f);
  EXPECT_FLOAT_EQ(standard->mChargeTime, 50.0f);
  EXPECT_FLOAT_EQ(standard->mCooling, 10.0f);
  // Four different names from the file plus "Standard", which the file does not define; the second
  // spelling of Wood adds nothing.
  EXPECT_EQ(gScene->mMaterials.GetCount(), 5);
}

TEST_F(Specs, MaterialsWriteWithTwoDecimals) {
  Put("base/Specs/materials.xml", "<Materials><material name=\"Oil\" combustion=\"12.3456\" explode=\"1\"/></Materials>");
  Make();
  ASSERT_TRUE(gScene->WriteMaterials());
  Make();
  const Material* oil = gScene->GetMaterial(BLString("Oil"));
  ASSERT_NE(oil, nullptr);
  // The written text holds 12.35 for 12.3456, so the exact value is lost after one write.
  EXPECT_FLOAT_EQ(oil->mCombustion, 12.35f);
  EXPECT_TRUE(oil->mExplodes);
  EXPECT_EQ(gScene->mMaterials.GetCount(), 2);
}

TEST_F(Specs, ADamagedMaterialsFileIsReportedAndLeavesNoTable) {
  Put("base/Specs/materials.xml", "<Materials><material name=\"x\"");
  Make();
  EXPECT_TRUE(console.Mentions("?Specs file mod:/Specs/materials.xml cannot be read"));
  EXPECT_TRUE(console.Printed("!Failed to open material definitions."));
  // Not even "Standard" is there after a failed read, otherwise the count would be 1.
  EXPECT_EQ(gScene->mMaterials.GetCount(), 0);
}

TEST_F(Specs, AddedMaterialsAreNew) {
  Make();
  Material* added = gScene->AddMaterial(BLString("Glass"));
  ASSERT_NE(added, nullptr);
  // Names are compared without regard to case, so the second spelling is refused with null and the
  // first entry stays.
  EXPECT_EQ(gScene->AddMaterial(BLString("GLASS")), nullptr);
  gScene->RemoveMaterial(BLString("Glass"));
  EXPECT_EQ(gScene->GetMaterial(BLString("Glass")), nullptr);
  delete added;  // taken out without being deleted
}

TEST_F(Specs, MissionInformationKeepsTheFirstOfAnIndexAndWritesBack) {
  Put("base/Specs/missioninfos.xml",
      "<infos><missions>"
      "<mission index=\"3\" posx=\"10\" posy=\"20\" sizex=\"30\" sizey=\"40\" pointx=\"50\" pointy=\"60\"/>"
      "<mission index=\"3\" posx=\"99\"/>"
      "<mission index=\"1\" posx=\"7\"/>"
      "</missions></infos>");
  Make();
  ASSERT_EQ(gScene->mMissionInfos.GetCount(), 2);
  EXPECT_EQ(gScene->GetMissionInfo(3)->mPosX, 10);
  // The second entry for index 3 gives only posx, so 10 and 60 together show that it neither
  // replaced nor changed the first.
  EXPECT_EQ(gScene->GetMissionInfo(3)->mPointY, 60);
  EXPECT_EQ(gScene->GetMissionInfo(1)->mSizeX, 0);
  ASSERT_TRUE(gScene->WriteMissionInfos());
  const std::string written = Text("base/Specs/missioninfos.xml");
  EXPECT_NE(written.find("infos"), std::string::npos);
  Make();
  EXPECT_EQ(gScene->GetMissionInfo(3)->mSizeY, 40);
}

TEST_F(Specs, AnimationModesAndSpeeds) {
  Put("base/Specs/animationinfo.xml",
      "<animationinfo><adultset>"
      "<animation name=\"WALK\" mode=\"2\" speed=\"1.25\"/>"
      "<animation name=\"run\"/>"
      "<animation name=\"\" mode=\"2\"/>"
      "<animation name=\"fly\" mode=\"2\"/>"
      "</adultset></animationinfo>");
  Make();
  gScene->ReadAnimationInfo();
  const AnimationInfo* walk = gScene->FindAnimationInfo(BLString("walk"));
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->mMode, 2);
  EXPECT_FLOAT_EQ(walk->mSpeed, 1.25f);
  const AnimationInfo* run = gScene->FindAnimationInfo(BLString("run"));
  EXPECT_EQ(run->mMode, 0);  // no "mode": 0
  EXPECT_FLOAT_EQ(run->mSpeed, 1.0f);
  EXPECT_EQ(gScene->FindAnimationInfo(BLString("")), nullptr);
  EXPECT_EQ(gScene->FindAnimationInfo(BLString("fly")), nullptr);
  // Number and name must lead to the same object, not to two equal ones.
  EXPECT_EQ(gScene->GetAnimationInfo(1), run);

  ASSERT_TRUE(gScene->WriteAnimationInfo());
  const std::string narrow = Text("base/Specs/animationinfo.xml");
  // Speeds are written with one decimal, so 1.25 becomes 1.2; the closing quote in the searched
  // text keeps "1.25" from matching.
  EXPECT_NE(narrow.find("speed=\"1.2\""), std::string::npos) << narrow;
  EXPECT_EQ(narrow.find("version"), narrow.find("version=\"1.0\""));
}

}  // namespace
