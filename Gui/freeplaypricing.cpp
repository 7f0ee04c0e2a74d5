/*
 * Works out purchase prices from the parameters that an installed source supplies. The prices are
 * multiplied in float, rounded half up and returned in 64 bits by way of Whole; a caller that
 * needs the 32-bit money type passes them on to ClampMoney.
 */
#include "Gui/freeplaypricing.h"

#include <cmath>
#include <limits>

#include "Game/game.h"

namespace freeplaypricing {
namespace {

FreeplayPricing (*gSource)() = nullptr;
constexpr int kCampaignFreeplay = 2;

// A float result as a whole amount; not finite or out of range is clamped.
int64_t Whole(double value) {
  // Casting NaN to an integer is undefined, so it becomes 0.
  if (std::isnan(value)) return 0;
  // Lies just below the 64-bit maximum of about 9.22e18, which keeps the casts defined.
  constexpr double kLimit = 9.0e18;
  if (value > kLimit) return static_cast<int64_t>(kLimit);
  if (value < -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(std::floor(value));
}

}  // namespace

void SetSource(FreeplayPricing (*source)()) { gSource = source; }

// The source is asked at each call and nothing is cached, so a changed parameter shows in the next
// price.
FreeplayPricing Get() { return gSource != nullptr ? gSource() : FreeplayPricing(); }

bool IsCountingFreeplay() {
  return gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() != kCampaignFreeplay;
}

int32_t ClampMoney(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int64_t BuyPrice(int32_t price) {
  const float product = static_cast<float>(price) * Get().BuyFactor;
  return Whole(static_cast<double>(product) + 0.5);
}

int64_t SellPrice(int32_t price) {
  // Starts from the rounded buying price: with the defaults 1500 is bought at 15000 and sold at
  // 7500.
  const float product = static_cast<float>(BuyPrice(price)) * Get().SellFactor;
  return Whole(static_cast<double>(product) + 0.5);
}

int64_t CrewPrice(int32_t base, int n) {
  // A negative n counts as 0. With 5 percent growth, a base of 1000 and n of 1 the price is 1050.
  const float growth = std::pow(1.0f + Get().SquadPriceGrowth * 0.01f, static_cast<float>(n < 0 ? 0 : n));
  return Whole(static_cast<double>(growth * static_cast<float>(base)) + 0.5);
}

}  // namespace freeplaypricing
