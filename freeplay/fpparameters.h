#pragma once
// The free-play parameters: every value of the parameter files with the
// default the constructor presets, and the readers of their elements. Radii
// and distances are read in metres and kept in world units (50 to the metre).
#include <string>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "freeplay/fptimezone.h"

class XmlElement;

constexpr float kFreeplayUnitsPerMetre = 50.0f;
constexpr int kFreeplayScoreKeyCount = 52;
constexpr int kFreeplayCommandStatistics = 21;

// The names of the score keys ("Score" + event name), in reading order.
extern const char* const kFreeplayScoreKeys[kFreeplayScoreKeyCount];
// The index of a score key, -1 for an unknown one.
int FreeplayScoreKeyIndex(const char* key);

struct FreeplayCleanupParameters {
  float waitMin = 300.0f;
  float waitMax = 480.0f;
  float choppedTreeNoPeople = 8.0f * kFreeplayUnitsPerMetre;
  float choppedTreeNoFire = 20.0f * kFreeplayUnitsPerMetre;
  float killedPerson = 10.0f * kFreeplayUnitsPerMetre;
  float deleteObject = 10.0f * kFreeplayUnitsPerMetre;
  float deleteWreck = 10.0f * kFreeplayUnitsPerMetre;
  float unburnObject = 10.0f * kFreeplayUnitsPerMetre;
  float restoreSource = 10.0f * kFreeplayUnitsPerMetre;
  float restoreDestination = 10.0f * kFreeplayUnitsPerMetre;
  int sliceableCarWaitMultiplier = 5;
};

struct FreeplayRatingFactor {
  BLWString name;
  float value = 0.0f;
};

struct FreeplayRatingParameters {
  float upperLimit = 200.0f;
  float abortDifference = 100.0f;
  float timeFactor = 0.0f;
  std::vector<FreeplayRatingFactor> factors;
};

struct FreeplayIndividualScore {
  int points[kFreeplayCommandStatistics];
  float starThresholds[kFreeplayCommandStatistics];
  int medalStars = 3;
  FreeplayIndividualScore();
};

// One task of a campaign mission's quest.
struct QuestTask {
  int type = 0;  // 1 buy a vehicle, 2 buy an upgrade, 3 solve events
  BLWString textId;
  BLWString vehicleId;
  int vehiclePrice = 0;
  BLWString eventName;
  int remaining = 0;
  int upgradePrice = 0;
  BLWString upgradeId;
  int upgradeLevel = 0;
  bool done = false;
  bool checkSpecialMessage = false;
  BLWString specialMessageId;
  int budgetThreshold = 0;
  bool specialMessagePlayed = false;
};

struct FreeplayWeatherSound {
  BLWString name;
  float volume = 0.0f;
};

// The block of the campaign mission in force (kind 2).
struct FreeplayMissionParameters {
  int startBudget = 100000;
  int startHour = 12;
  int startMinute = 0;
  BLWString introText;
  BLWString solvedText;
  int maxConcurrentEvents = 2;
  int finalMaxConcurrentEvents = 2;
  int injuredSavedReward = 0;
  float initialEventWaitDuration = 5.0f;
  float fogIntensity = 0.0f;
  unsigned fogColour = 0xffffff;
  float rainIntensity = 0.0f;
  float stormIntensity = 0.0f;
  float stormSpeed = 0.0f;
  float flashFrequencyFactor = 0.0f;
  FreeplayWeatherSound sounds[2];
  std::vector<QuestTask> quest;
  std::vector<BLWString> eventAreas;
};

struct FreeplayBaseVehicle {
  std::string prototype;
  int count = 0;
};

struct FreeplayParameters {
  int seed = 0;
  float buyFactor = 10.0f;
  float sellFactor = 0.5f;
  float globalEventFrequencyFactor = 1.0f;
  float minDurationBetweenEvents = 15.0f;
  float maxIdleDuration = 15.0f;
  float timeSpeedFactor = 1.0f;
  int startBudget = 100000;
  int maxBudget = 200000;
  int earnings = 10000;
  int injuredSavedReward = 10;
  int civilInjuredPenalty = 500;
  int startHour = 6;
  int startMinute = 0;
  float squadPriceGrowth = 5.0f;
  float initialEventFrequencyBoost = 10.0f;
  float initialEventWaitDuration = 5.0f;
  float initialScorePerMinute = 100.0f;
  float innocentWoundedPenalty = 50.0f;
  float innocentKilledPenalty = 75.0f;
  float innocentVehicleShotPenalty = 50.0f;
  float regeneratePenaltyPerMinute = 0.0f;
  float maxScoreStepPerMinute = 1.0f;
  int cheatMinSpawnsBlocked = 1000;
  int cheatMaxSpawnsBlocked = 10000;
  float cheatMinTrafficJamRatio = 1.0f;
  float cheatPenaltyScaling = 0.0f;
  int maxParkingSpace = 30;
  float timeActivePlayerSwitch = 30.0f;
  int scores[kFreeplayScoreKeyCount];
  FreeplayIndividualScore individualScore;
  float contaminationRange = 10.0f * kFreeplayUnitsPerMetre;
  float trainCycle = 25.0f;
  FreeplayCleanupParameters cleanup;
  TimeZoneRing timeZones;
  bool hasClimate = false;
  FreeplayRatingParameters rating;
  int minEventRepeatDistance = 2;
  FreeplayMissionParameters mission;
  std::vector<FreeplayBaseVehicle> baseVehicles;

  // Every value at its default, one time zone 00:00 with every factor 1.
  FreeplayParameters();

  int GetScore(const char* key) const;
  // The count of the prototype in the starting-vehicle list, -1 when absent.
  int GetBaseVehicleCount(const char* prototype) const;
};

// The files of the parameters.
const char* FreeplayGlobalParameterFile();
// Kinds 0 to 4; null for another kind.
const char* FreeplayKindParameterFile(int kind);
// Kinds 3 and 4 with at most three players; null otherwise.
const char* FreeplayPlayerCountParameterFile(int kind, int players);
const char* FreeplayBaseVehicleFile(int kind);

// The readers of the elements of one file's root. With defaults every value
// of the element's group first takes its default.
namespace fpparams {

// The child's "value" attribute (a child "name" of the element) converted;
// false and the target unchanged when the child or the attribute is missing.
bool ReadInt(const XmlElement& element, const char* name, int& value);
bool ReadFloat(const XmlElement& element, const char* name, float& value);
bool ReadBool(const XmlElement& element, const char* name, bool& value);
bool ReadText(const XmlElement& element, const char* name, const char* attribute, BLWString& value);

// The global keys from "Seed" to "TimeActivePlayerSwitchMP", the score keys,
// "IndividualScore", "ContaminationRange", "TrainCycle", "cleanup",
// "timezones" and "climate". In kind 2 read without defaults the start
// budget becomes the mission's.
void LoadGlobalKeys(const XmlElement& root, bool defaults, int kind, FreeplayParameters& parameters);
void LoadIndividualScore(const XmlElement& element, bool defaults, FreeplayIndividualScore& score);
void LoadCleanupParameters(const XmlElement& element, bool defaults, FreeplayCleanupParameters& cleanup);
// The element may be null (no "timezones"): with defaults the ring then holds one zone 00:00.
void LoadTimeZones(const XmlElement* element, bool defaults, TimeZoneRing& zones);
// The upper limit read is the one of the difficulty (0 easy, 1 medium, else hard).
void LoadRatingParameters(const XmlElement& element, bool defaults, int difficulty, FreeplayRatingParameters& rating);
// The first "Mission" child of "Missions" whose "index" (-1 without one) is the index.
const XmlElement* FindMission(const XmlElement& missions, int missionIndex);
// The "Mission" of the index among the children of "Missions"; every value first
// takes its default (the initial wait the global one).
void LoadMissionParameters(const XmlElement& missions, int missionIndex, float globalInitialWait,
                           FreeplayMissionParameters& mission);
// The starting vehicles of a document's root: the first element of a prototype wins.
void LoadBaseVehicles(const XmlElement& root, std::vector<FreeplayBaseVehicle>& vehicles);
// "%d:%d" with negative parts 0, then hour modulo 24 and minute modulo 60.
bool ParseClockText(const char16_t* text, int& hour, int& minute);

}  // namespace fpparams
