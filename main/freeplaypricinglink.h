#pragma once
// The purchase screens' pricing figures taken from the running free play's parameters
// (their defaults while no free play runs).
struct FreeplayPricing;

FreeplayPricing FreeplayPricingFromParameters();
void InstallFreeplayPricing();
