// The purchase screens read the running free play's parameters, their defaults without one.
#include "main/freeplaypricinglink.h"

#include <gtest/gtest.h>

#include "Gui/freeplaypricing.h"
#include "freeplay/efreeplay.h"
#include "tests/freeplay/freeplayfixture.h"

namespace {

class FreeplayPricingLinkTest : public FreeplayFilesTest {
 protected:
  void TearDown() override {
    freeplaypricing::SetSource(nullptr);
    FreeplayFilesTest::TearDown();
  }
};

}  // namespace

TEST_F(FreeplayPricingLinkTest, TheScreensReadTheRunningFreePlaysParameters) {
  InstallFreeplayPricing();
  EXPECT_FLOAT_EQ(freeplaypricing::Get().BuyFactor, FreeplayPricing().BuyFactor);
  {
    EFreeplay freeplay;
    freeplay.Setup(0);
    freeplay.Parameters().buyFactor = 3.0f;
    freeplay.Parameters().sellFactor = 0.25f;
    freeplay.Parameters().maxParkingSpace = 7;
    const FreeplayPricing pricing = freeplaypricing::Get();
    EXPECT_FLOAT_EQ(pricing.BuyFactor, 3.0f);
    EXPECT_FLOAT_EQ(pricing.SellFactor, 0.25f);
    EXPECT_EQ(pricing.MaxParkingSpace, 7);
    EXPECT_EQ(freeplaypricing::BuyPrice(100), 300);
  }
  // The free play has ended: the defaults again.
  EXPECT_EQ(freeplaypricing::Get().MaxParkingSpace, FreeplayPricing().MaxParkingSpace);
}
