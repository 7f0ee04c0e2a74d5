#pragma once
// Free play's figures that the purchase screens read: the parameters "BuyFactor", "SellFactor",
// "SquadPriceGrowth", "MaxParkingSpace", "Earnings" and "MaxBudget", and the prices made of them.
// Free play installs the source of its parameters; without one the screens take the defaults.
// Money sums are made in 64 bits and held in the game's money type clamped to its range.
#include <cstdint>

struct FreeplayPricing {
  float BuyFactor = 10.0f;
  float SellFactor = 0.5f;
  float SquadPriceGrowth = 5.0f;
  int32_t MaxParkingSpace = 30;
  int32_t Earnings = 10000;
  int32_t MaxBudget = 200000;
};

namespace freeplaypricing {

// Null restores the defaults.
void SetSource(FreeplayPricing (*source)());
FreeplayPricing Get();

// Free play runs and keeps counts of its own (any kind but campaign free play).
bool IsCountingFreeplay();

// A 64-bit amount in the money type: clamped to the 32-bit range.
int32_t ClampMoney(int64_t value);
// floor(price x BuyFactor + 0.5).
int64_t BuyPrice(int32_t price);
// floor(BuyPrice(price) x SellFactor + 0.5).
int64_t SellPrice(int32_t price);
// floor((1 + SquadPriceGrowth x 0.01)^n x base + 0.5): the crew price in free play with n of the
// member's kind on the map.
int64_t CrewPrice(int32_t base, int n);

}  // namespace freeplaypricing
