#include "Game/orderscreens.h"

#include "baselib/strings/textutil.h"

namespace {

OrderScreenServices gServices;
OrderHeadless gHeadless;

bool IsPlaneEntry(const char16_t* entry) { return entry != nullptr && BLWStrICmp(entry, u"LF") == 0; }

}  // namespace

void SetOrderScreenServices(const OrderScreenServices& services) { gServices = services; }

namespace orderscreens {

OrderHeadless& Headless() { return gHeadless; }
void ResetHeadless() { gHeadless = OrderHeadless(); }

bool OrderListsExist() {
  return gServices.orderListsExist != nullptr ? gServices.orderListsExist() : gHeadless.orderListsExist;
}

void SetEntryEnabled(const char16_t* entry, bool enabled) {
  if (gServices.setEntryEnabled != nullptr) return gServices.setEntryEnabled(entry, enabled);
  if (IsPlaneEntry(entry)) gHeadless.planeEntryEnabled = enabled;
}

void SetEntryCountdown(const char16_t* entry, float seconds) {
  if (gServices.setEntryCountdown != nullptr) return gServices.setEntryCountdown(entry, seconds);
  if (!IsPlaneEntry(entry)) return;
  gHeadless.planeEntryCountdown = seconds;
  ++gHeadless.countdownCalls;
}

bool InGamePageExists() {
  return gServices.inGamePageExists != nullptr ? gServices.inGamePageExists() : gHeadless.inGamePage;
}

float TravelDistance(int kind) {
  return gServices.travelDistance != nullptr ? gServices.travelDistance(kind) : gHeadless.travelDistance;
}

void AddArrivalIndicator(int kind, int vehicleType, int crew, float seconds) {
  if (gServices.addArrivalIndicator != nullptr) return gServices.addArrivalIndicator(kind, vehicleType, crew, seconds);
  ++gHeadless.indicators;
  gHeadless.lastIndicatorSeconds = seconds;
}

void RestoreArrivalIndicator(int kind, int vehicleType, int crew, float full, float remaining) {
  if (gServices.restoreArrivalIndicator != nullptr)
    return gServices.restoreArrivalIndicator(kind, vehicleType, crew, full, remaining);
  ++gHeadless.restoredIndicators;
}

void RestoreInGameMap(const InGameMapState& state) {
  if (gServices.restoreInGameMap != nullptr) return gServices.restoreInGameMap(state);
  ++gHeadless.restoredMaps;
  gHeadless.map = state;
}

}  // namespace orderscreens
