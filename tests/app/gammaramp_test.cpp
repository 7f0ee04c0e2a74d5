/*
 * Drives the gamma ramp from picture to display: Load fills three channel tables from a 256x1
 * picture, Apply or a change of z4_gamma hands the scaled tables on, and Displayed reads back
 * through VVideo what arrived there. GetInstance already shows the identity tables, and Destroy
 * puts back the ramp that was set before it.
 */
#include "app/gammaramp.h"

#include <gtest/gtest.h>

#include "app/registrations/appregistrations.h"
#include "tests/app/enginelayerfixture.h"

namespace {

class GammaRampTest : public EngineLayerFixture {
 protected:
  void TearDown() override {
    // The setting is shared by the whole program, so a scale left over from one test would change
    // the values the next one expects.
    cvar::z4_gamma().SetFloat(1.0f);
    EngineLayerFixture::TearDown();
  }
  static unsigned short Displayed(int channel, int i) {
    unsigned short ramp[768] = {};
    EXPECT_TRUE(VVideo::GetGammaRamp(ramp));
    // The three channels lie one after the other, 256 entries each: channel 2, entry 255 is
    // element 767, the last.
    return ramp[channel * 256 + i];
  }
};

TEST_F(GammaRampTest, ThePictureGivesTheRampScaledByTheSetting) {
  Put("base/Textures/gamma.tga", ReadFixture("gamma_rgba.tga"));
  GammaRamp* ramp = GammaRamp::GetInstance();
  // The identity first.
  EXPECT_FLOAT_EQ(ramp->GetApplied(0, 255), 1.0f);
  EXPECT_EQ(Displayed(1, 128), 128 * 257);
  ramp->Load();
  EXPECT_TRUE(console.Mentions("Loading gamma ramp..."));
  // red = i, green = 255 - i, blue = i / 2; the fourth byte is ignored.
  EXPECT_FLOAT_EQ(ramp->GetEntry(0, 10), 10.0f / 255.0f);
  EXPECT_FLOAT_EQ(ramp->GetEntry(1, 10), 245.0f / 255.0f);
  EXPECT_FLOAT_EQ(ramp->GetEntry(2, 10), 5.0f / 255.0f);
  ramp->Apply();
  EXPECT_EQ(Displayed(1, 0), 65535);
  EXPECT_EQ(Displayed(0, 0), 0);
  cvar::z4_gamma().SetFloat(0.5f);
  EXPECT_FLOAT_EQ(ramp->GetApplied(1, 0), 0.5f);
  // No second Apply is needed, the change of the setting reaches the display by itself: 0.5 *
  // 65535 = 32767.5, rounded to 32768.
  EXPECT_EQ(Displayed(1, 0), 32768);
}

TEST_F(GammaRampTest, AScaleAboveOneIsHandedOnUnclamped) {
  GammaRamp* ramp = GammaRamp::GetInstance();
  cvar::z4_gamma().SetFloat(1.2f);
  EXPECT_FLOAT_EQ(ramp->GetApplied(0, 255), 1.2f);
  EXPECT_FLOAT_EQ(ramp->GetApplied(2, 100), 1.2f * 100.0f / 255.0f);
  // The display holds what it cannot show at its brightest.
  EXPECT_EQ(Displayed(0, 255), 65535);
}

TEST_F(GammaRampTest, PicturesOfOtherSizesOrNoneKeepTheTables) {
  GammaRamp* ramp = GammaRamp::GetInstance();
  ramp->Load();
  EXPECT_TRUE(console.Mentions("?Could not load gamma ramp"));
  Put("base/Textures/gamma.tga", ReadFixture("gamma_256x2.tga"));
  ramp->Load();
  EXPECT_TRUE(console.Mentions("?ERROR: gamma.tga must be 256x1"));
  Put("base/Textures/gamma.tga", "not a picture");
  // The first Load printed the same message, so without clearing, the check below would pass on
  // that old line.
  console.printed.clear();
  ramp->Load();
  EXPECT_TRUE(console.Mentions("?Could not load gamma ramp"));
  for (int i : {0, 17, 255}) EXPECT_FLOAT_EQ(ramp->GetEntry(1, i), static_cast<float>(i) / 255.0f);
}

TEST_F(GammaRampTest, TheSavedRampComesBackAtTheEnd) {
  unsigned short custom[768];
  for (int i = 0; i < 768; ++i) custom[i] = static_cast<unsigned short>(i);
  ASSERT_TRUE(VVideo::SetGammaRamp(custom));
  GammaRamp::GetInstance();
  // Creating the object has already replaced the custom ramp with the identity, where entry 5 is 5
  // * 257 = 1285.
  EXPECT_NE(Displayed(0, 5), 5);
  GammaRamp::Destroy();
  EXPECT_EQ(Displayed(0, 5), 5);
  EXPECT_EQ(Displayed(2, 255), 767);
  // Without the object, changes of the setting touch nothing.
  cvar::z4_gamma().SetFloat(2.0f);
  EXPECT_EQ(Displayed(0, 5), 5);
}

}  // namespace
