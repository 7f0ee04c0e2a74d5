#pragma once
// What the order stack asks of the game screens: the order lists' entries (enabled, countdown)
// and the in-game map's travel distances, arrival indicators and its restore after a load.
// Installed by the program's start-up; an empty entry acts as a headless screen that keeps what
// tests read back.
#include <utility>
#include <vector>

#include "baselib/strings/blstring.h"

// The scene's campaign-map state the in-game map shows: the base and mission positions, the
// land, water and air routes, and the map's title text.
struct InGameMapState {
  float base[2] = {0.0f, 0.0f};
  float target[2] = {0.0f, 0.0f};
  std::vector<std::pair<float, float>> routes[3];
  BLString title;
};

struct OrderScreenServices {
  // The order lists exist.
  bool (*orderListsExist)() = nullptr;
  void (*setEntryEnabled)(const char16_t* entry, bool enabled) = nullptr;
  void (*setEntryCountdown)(const char16_t* entry, float seconds) = nullptr;
  // The in-game page exists; the travel distance of a kind (0 ground, 1 water, 2 air) while
  // the in-game map is shown, else 1.
  bool (*inGamePageExists)() = nullptr;
  float (*travelDistance)(int kind) = nullptr;
  void (*addArrivalIndicator)(int kind, int vehicleType, int crew, float seconds) = nullptr;
  void (*restoreArrivalIndicator)(int kind, int vehicleType, int crew, float full, float remaining) = nullptr;
  // The in-game map takes over the state and redraws.
  void (*restoreInGameMap)(const InGameMapState& state) = nullptr;
  // The game's fixed step: the in-game map's vehicles travel on by the step's length.
  void (*addMapElapsedTime)(float seconds) = nullptr;
  // The in-game map forgets its routes and vehicles (a mission unloaded, a scene read).
  void (*resetInGameMap)() = nullptr;
};

// The headless answers and what the calls left.
struct OrderHeadless {
  bool orderListsExist = true;
  bool planeEntryEnabled = true;
  float planeEntryCountdown = 0.0f;
  int countdownCalls = 0;
  bool inGamePage = false;
  float travelDistance = 1.0f;
  int indicators = 0;
  float lastIndicatorSeconds = 0.0f;
  int restoredIndicators = 0;
  int restoredMaps = 0;
  InGameMapState map;
  float mapElapsed = 0.0f;
  int mapResets = 0;
};

void SetOrderScreenServices(const OrderScreenServices& services);

namespace orderscreens {

OrderHeadless& Headless();
void ResetHeadless();

bool OrderListsExist();
void SetEntryEnabled(const char16_t* entry, bool enabled);
void SetEntryCountdown(const char16_t* entry, float seconds);
bool InGamePageExists();
float TravelDistance(int kind);
void AddArrivalIndicator(int kind, int vehicleType, int crew, float seconds);
void RestoreArrivalIndicator(int kind, int vehicleType, int crew, float full, float remaining);
void RestoreInGameMap(const InGameMapState& state);
void AddMapElapsedTime(float seconds);
void ResetInGameMap();

}  // namespace orderscreens
