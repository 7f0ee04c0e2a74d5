/*
 * Hands the purchase screens a function rather than fixed figures: each call asks for the running
 * parameters again and copies six of them by value, so no pointer to the free play is kept in the
 * result.
 */
#include "main/freeplaypricinglink.h"

#include "Gui/freeplaypricing.h"
#include "freeplay/fpparameters.h"
#include "freeplay/freeplayinstall.h"

FreeplayPricing FreeplayPricingFromParameters() {
  FreeplayPricing pricing;
  const FreeplayParameters* running = RunningFreeplayParameters();
  if (running == nullptr) return pricing;
  const FreeplayParameters& p = *running;
  pricing.BuyFactor = p.buyFactor;
  pricing.SellFactor = p.sellFactor;
  pricing.SquadPriceGrowth = p.squadPriceGrowth;
  pricing.MaxParkingSpace = p.maxParkingSpace;
  pricing.Earnings = p.earnings;
  pricing.MaxBudget = p.maxBudget;
  return pricing;
}

void InstallFreeplayPricing() { freeplaypricing::SetSource(&FreeplayPricingFromParameters); }
