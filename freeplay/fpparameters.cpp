/*
 * Turns the XML parameter files into a FreeplayParameters object. The attribute helpers convert
 * one text, the child helpers find the element that carries it, and the Load functions apply them
 * to whole groups. A missing element or attribute leaves its target alone, which allows layering:
 * a first file is read with defaults, and a more special one is then read without them and changes
 * only what it names. Lists follow rules of their own: time zones and base vehicles are replaced
 * as a whole, rating factors are merged by name.
 */
#include "freeplay/fpparameters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/xml/xmlelement.h"

// The position of a name is also its index in FreeplayParameters::scores, so the order ties the
// two arrays together. The count constant must match the number of names: with too few, the last
// entries would be null pointers, which the strcmp below cannot take.
const char* const kFreeplayScoreKeys[kFreeplayScoreKeyCount] = {
    "ScoreForestFire",        "ScoreBombExplosion",        "ScoreCarAccidentNoWater",   "ScoreEventMassCarambolage",
    "ScoreRiotMob",           "ScorePunchFest",            "ScoreRandomFire",           "ScoreRandomFireNoHouses",
    "ScoreCigarette",         "ScoreCigaretteNoHouses",    "ScoreHeartAttack",          "ScoreFall",
    "ScoreShock",             "ScoreCirculatoryCollapse",  "ScoreFoodPoisoning",        "ScoreStroke",
    "ScoreFlashStrike",       "ScoreShopLifting",          "ScoreCarTheft",             "ScorePickpocketing",
    "ScoreTrafficLightFailure", "ScoreRailwayCrossingFailure", "ScoreSuicideDrowning",  "ScoreCarAccident",
    "ScoreBomber",            "ScoreRowdy",                "ScoreHostageTaking",        "ScoreArsonist",
    "ScoreRabidDog",          "ScoreDemonstration",        "ScoreBankRobbery",          "ScoreSuicideTrack",
    "ScoreSuicideWindow",     "ScoreGasExplosion",         "ScoreRunningAmok",          "ScoreBecomingMurderer",
    "ScoreEarthquake",        "ScoreCivilcarDefect",       "ScoreShortCircuit",         "ScoreBirdFlu",
    "ScoreHail",              "ScoreAmokDrive",            "ScoreTrafficJam",           "ScoreHydrantDamaged",
    "ScoreSaboteur",          "ScoreElectricShock",        "ScoreSniper",               "ScoreMissingPerson",
    "ScoreHomicide",          "ScoreRadioactiveCloud",     "ScoreZombie",               "ScoreSylvester"};

// A linear search for the exact spelling, case included. Null and unknown keys both give -1, which
// must not be used as an index.
int FreeplayScoreKeyIndex(const char* key) {
  if (key == nullptr) return -1;
  for (int i = 0; i < kFreeplayScoreKeyCount; ++i)
    if (std::strcmp(kFreeplayScoreKeys[i], key) == 0) return i;
  return -1;
}

// The thresholds rise by 1000 per index, from 0 for index 0 to 20000 for index 20; every statistic
// is worth 1 point until a file says otherwise.
FreeplayIndividualScore::FreeplayIndividualScore() {
  for (int i = 0; i < kFreeplayCommandStatistics; ++i) {
    points[i] = 1;
    starThresholds[i] = static_cast<float>(i) * 1000.0f;
  }
}

// Covers what the member initialisers in the header cannot: the scores array, which would
// otherwise hold indeterminate values, and the time zone ring, which must not be empty.
FreeplayParameters::FreeplayParameters() {
  for (int& score : scores) score = 1;
  timeZones.PushBack(FreeplayTimeZone());
}

int FreeplayParameters::GetScore(const char* key) const {
  const int index = FreeplayScoreKeyIndex(key);
  // An unknown key scores 1, the same as a known key that no file sets, so a misspelt key cannot
  // be told from a default.
  return index >= 0 ? scores[index] : 1;
}

// The null test inside the loop guards the comparison, as a std::string must not be compared with
// a null pointer. A count of 0 is a valid answer and differs from the -1 for a prototype not in
// the list.
int FreeplayParameters::GetBaseVehicleCount(const char* prototype) const {
  for (const FreeplayBaseVehicle& v : baseVehicles)
    if (prototype != nullptr && v.prototype == prototype) return v.count;
  return -1;
}

const char* FreeplayGlobalParameterFile() { return "mod:Specs/freeplayparameters.xml"; }

// The kind is the index into the table, so the order of the files is fixed by the kind numbers.
// The range test must stay in step with the table's size.
const char* FreeplayKindParameterFile(int kind) {
  static const char* const files[5] = {"mod:Specs/fp_params_endless.xml", "mod:Specs/fp_params_challenge.xml",
                                       "mod:Specs/campaign_params.xml", "mod:Specs/fp_params_endless_mp.xml",
                                       "mod:Specs/fp_params_challenge_mp.xml"};
  return kind >= 0 && kind < 5 ? files[kind] : nullptr;
}

// One player or fewer gets the file for two. Four or more get null, as do the kinds other than 3
// and 4, so the caller must be ready to have no file for this layer.
const char* FreeplayPlayerCountParameterFile(int kind, int players) {
  if (kind == 3) return players <= 2 ? "mod:Specs/fp_params_endless_2_mp.xml"
                        : players == 3 ? "mod:Specs/fp_params_endless_3_mp.xml" : nullptr;
  if (kind == 4) return players <= 2 ? "mod:Specs/fp_params_challenge_2_mp.xml"
                        : players == 3 ? "mod:Specs/fp_params_challenge_3_mp.xml" : nullptr;
  return nullptr;
}

// Unlike the two functions above it never returns null: every kind other than 3 and 4, even an
// unknown one, gets the single-player list.
const char* FreeplayBaseVehicleFile(int kind) {
  return kind == 3 || kind == 4 ? "mod:Specs/freeplaybase_mp.xml" : "mod:Specs/freeplaybase.xml";
}

namespace fpparams {

namespace {

// The found flag carries the difference between a missing attribute and a present one, which the
// returned text alone does not show.
BLString NarrowAttribute(const XmlElement& element, const char* attribute, bool& found) {
  const char16_t* text = element.Attribute(attribute);
  found = text != nullptr;
  return found ? BLWString(text).ToNarrow() : BLString("");
}

// Parsing is lenient: "12abc" gives 12, and a text without leading digits gives 0 and still counts
// as found. Only a missing attribute leaves the value untouched.
bool AttributeInt(const XmlElement& element, const char* attribute, int& value) {
  bool found = false;
  const BLString text = NarrowAttribute(element, attribute, found);
  if (found) value = static_cast<int>(std::strtol(text.Text(), nullptr, 10));
  return found;
}

// strtod also accepts "inf" and "nan", so a caller that needs a finite number has to test for it,
// as LoadTimeZones does.
bool AttributeFloat(const XmlElement& element, const char* attribute, float& value) {
  bool found = false;
  const BLString text = NarrowAttribute(element, attribute, found);
  if (found) value = static_cast<float>(std::strtod(text.Text(), nullptr));
  return found;
}

bool AttributeText(const XmlElement& element, const char* attribute, BLWString& value) {
  const char16_t* text = element.Attribute(attribute);
  if (text == nullptr) return false;
  value = BLWString(text);
  return true;
}

// Only the first child of that name is looked at. If it lacks the attribute the read fails, even
// when a later sibling has it.
bool ChildInt(const XmlElement& element, const char* name, const char* attribute, int& value) {
  const XmlElement* child = element.FirstChildElement(name);
  return child != nullptr && AttributeInt(*child, attribute, value);
}

bool ChildFloat(const XmlElement& element, const char* name, const char* attribute, float& value) {
  const XmlElement* child = element.FirstChildElement(name);
  return child != nullptr && AttributeFloat(*child, attribute, value);
}

// Reads into a local first, so a failed read neither changes nor rescales the target. A value of
// 10 becomes 10 x 50 = 500 world units.
bool ReadMetres(const XmlElement& element, const char* name, const char* attribute, float& value) {
  float metres = 0.0f;
  if (!ChildFloat(element, name, attribute, metres)) return false;
  value = metres * kFreeplayUnitsPerMetre;
  return true;
}

}  // namespace

bool ReadInt(const XmlElement& element, const char* name, int& value) { return ChildInt(element, name, "value", value); }

bool ReadFloat(const XmlElement& element, const char* name, float& value) {
  return ChildFloat(element, name, "value", value);
}

// Goes through the integer reader, so only a number above 0 is true. The word "true" parses as 0
// and gives false.
bool ReadBool(const XmlElement& element, const char* name, bool& value) {
  int number = 0;
  if (!ReadInt(element, name, number)) return false;
  value = number > 0;
  return true;
}

bool ReadText(const XmlElement& element, const char* name, const char* attribute, BLWString& value) {
  const XmlElement* child = element.FirstChildElement(name);
  return child != nullptr && AttributeText(*child, attribute, value);
}

// Both parts are required: "7:05" gives 7 and 5, while "7" alone fails and leaves the outputs as
// they were. Only negative parts are corrected here; a part that is too large passes through for
// the caller to reduce.
bool ParseClockText(const char16_t* text, int& hour, int& minute) {
  if (text == nullptr) return false;
  int h = 0;
  int m = 0;
  if (std::sscanf(BLWString(text).ToNarrow().Text(), "%d:%d", &h, &m) != 2) return false;
  hour = h < 0 ? 0 : h;
  minute = m < 0 ? 0 : m;
  return true;
}

// Runs in two steps: with defaults the plain values are first reset from a fresh object, then
// every key present in the root overwrites its value. Without defaults the first step is skipped
// and the values of an earlier file stand wherever this one is silent.
void LoadGlobalKeys(const XmlElement& root, bool defaults, int kind, FreeplayParameters& p) {
  const FreeplayParameters d;
  // A new plain parameter needs a line in this block as well as a read below. Without the line, a
  // value left by an earlier load would survive a reload with defaults.
  if (defaults) {
    // Everything but the lists that their own elements reset.
    p.seed = d.seed;
    p.buyFactor = d.buyFactor;
    p.sellFactor = d.sellFactor;
    p.globalEventFrequencyFactor = d.globalEventFrequencyFactor;
    p.minDurationBetweenEvents = d.minDurationBetweenEvents;
    p.maxIdleDuration = d.maxIdleDuration;
    p.timeSpeedFactor = d.timeSpeedFactor;
    p.startBudget = d.startBudget;
    p.maxBudget = d.maxBudget;
    p.earnings = d.earnings;
    p.injuredSavedReward = d.injuredSavedReward;
    p.civilInjuredPenalty = d.civilInjuredPenalty;
    p.startHour = d.startHour;
    p.startMinute = d.startMinute;
    p.squadPriceGrowth = d.squadPriceGrowth;
    p.initialEventFrequencyBoost = d.initialEventFrequencyBoost;
    p.initialEventWaitDuration = d.initialEventWaitDuration;
    p.initialScorePerMinute = d.initialScorePerMinute;
    p.innocentWoundedPenalty = d.innocentWoundedPenalty;
    p.innocentKilledPenalty = d.innocentKilledPenalty;
    p.innocentVehicleShotPenalty = d.innocentVehicleShotPenalty;
    p.regeneratePenaltyPerMinute = d.regeneratePenaltyPerMinute;
    p.maxScoreStepPerMinute = d.maxScoreStepPerMinute;
    p.cheatMinSpawnsBlocked = d.cheatMinSpawnsBlocked;
    p.cheatMaxSpawnsBlocked = d.cheatMaxSpawnsBlocked;
    p.cheatMinTrafficJamRatio = d.cheatMinTrafficJamRatio;
    p.cheatPenaltyScaling = d.cheatPenaltyScaling;
    p.maxParkingSpace = d.maxParkingSpace;
    p.timeActivePlayerSwitch = d.timeActivePlayerSwitch;
    for (int i = 0; i < kFreeplayScoreKeyCount; ++i) p.scores[i] = 1;
    p.contaminationRange = d.contaminationRange;
    p.trainCycle = d.trainCycle;
  }
  ReadInt(root, "Seed", p.seed);
  ReadFloat(root, "BuyFactor", p.buyFactor);
  ReadFloat(root, "SellFactor", p.sellFactor);
  ReadFloat(root, "GlobalEventFrequencyFactor", p.globalEventFrequencyFactor);
  ReadFloat(root, "MinDurationBetweenEvents", p.minDurationBetweenEvents);
  ReadFloat(root, "MaxIdleDuration", p.maxIdleDuration);
  ReadFloat(root, "TimeSpeedFactor", p.timeSpeedFactor);
  ReadInt(root, "StartBudget", p.startBudget);
  // Has to follow the read above, because it overrules the root's own "StartBudget": with 50000 in
  // the root and 80000 in the mission the result is 80000. The mission block must therefore be
  // loaded before this call.
  if (kind == 2 && !defaults) p.startBudget = p.mission.startBudget;
  ReadInt(root, "MaxBudget", p.maxBudget);
  ReadInt(root, "Earnings", p.earnings);
  ReadInt(root, "InjuredSavedReward", p.injuredSavedReward);
  ReadInt(root, "CivilInjuredPenalty", p.civilInjuredPenalty);
  BLWString startTime;
  // The hour and minute are stored only when the whole text parses; otherwise the earlier start
  // time stays. ParseClockText has removed negative parts, so the modulo results are in range:
  // "25:70" becomes 1:10.
  if (ReadText(root, "StartTime", "value", startTime)) {
    int hour = 0;
    int minute = 0;
    if (ParseClockText(startTime.Text(), hour, minute)) {
      p.startHour = hour % 24;
      p.startMinute = minute % 60;
    }
  }
  ReadFloat(root, "SquadPriceGrowth", p.squadPriceGrowth);
  ReadFloat(root, "InitialEventFrequencyBoost", p.initialEventFrequencyBoost);
  ReadFloat(root, "InitialEventWaitDuration", p.initialEventWaitDuration);
  ReadFloat(root, "InitialScorePerMinute", p.initialScorePerMinute);
  ReadFloat(root, "InnocentPersonWoundedPermanentPenalty", p.innocentWoundedPenalty);
  ReadFloat(root, "InnocentPersonKilledPermanentPenalty", p.innocentKilledPenalty);
  ReadFloat(root, "InnocentVehicleShotPermanentPenalty", p.innocentVehicleShotPenalty);
  ReadFloat(root, "RegeneratePermanentPenaltyPerMinute", p.regeneratePenaltyPerMinute);
  ReadFloat(root, "MaxScoreStepPerMinute", p.maxScoreStepPerMinute);
  ReadInt(root, "CheatPenaltyMinSpawnsBlockedPerMinute", p.cheatMinSpawnsBlocked);
  ReadInt(root, "CheatPenaltyMaxSpawnsBlockedPerMinute", p.cheatMaxSpawnsBlocked);
  ReadFloat(root, "CheatPenaltyMinTrafficJamRatio", p.cheatMinTrafficJamRatio);
  ReadFloat(root, "CheatPenalityScaling", p.cheatPenaltyScaling);
  ReadInt(root, "MaxParkingSpace", p.maxParkingSpace);
  ReadFloat(root, "TimeActivePlayerSwitchMP", p.timeActivePlayerSwitch);
  // Relies on the shared order of names and scores. A score without an element keeps its value.
  for (int i = 0; i < kFreeplayScoreKeyCount; ++i) ReadInt(root, kFreeplayScoreKeys[i], p.scores[i]);
  // Without this element the individual scores stay as they are, even with defaults, since the
  // reset happens inside the called function. The same holds for "cleanup" below.
  if (const XmlElement* individual = root.FirstChildElement("IndividualScore"))
    LoadIndividualScore(*individual, defaults, p.individualScore);
  ReadMetres(root, "ContaminationRange", "value", p.contaminationRange);
  ReadFloat(root, "TrainCycle", p.trainCycle);
  if (const XmlElement* cleanup = root.FirstChildElement("cleanup")) LoadCleanupParameters(*cleanup, defaults, p.cleanup);
  // Called even without the element, so that the ring is reset with defaults and ends up holding
  // at least one zone.
  LoadTimeZones(root.FirstChildElement("timezones"), defaults, p.timeZones);
  // The flag is only ever set here: once one file of the layers has a "climate" element, a later
  // file without one does not take it back.
  if (root.FirstChildElement("climate") != nullptr) p.hasClimate = true;
}

// Overlays single entries by id, so a file may list just the ones it changes. When an id occurs
// twice the last entry wins.
void LoadIndividualScore(const XmlElement& element, bool defaults, FreeplayIndividualScore& score) {
  if (defaults) score = FreeplayIndividualScore();
  for (const XmlElement* e = element.FirstChildElement("score"); e != nullptr; e = e->NextSiblingElement("score")) {
    int id = -1;
    int points = 0;
    // The id is used as an array index, so one that is missing or outside 0 to 20 must be skipped
    // before the writes below.
    if (!AttributeInt(*e, "id", id) || id < 0 || id >= kFreeplayCommandStatistics) continue;
    if (AttributeInt(*e, "points", points)) score.points[id] = points;
  }
  for (const XmlElement* e = element.FirstChildElement("star"); e != nullptr; e = e->NextSiblingElement("star")) {
    int id = -1;
    float points = 0.0f;
    if (!AttributeInt(*e, "id", id) || id < 0 || id >= kFreeplayCommandStatistics) continue;
    if (AttributeFloat(*e, "points", points)) score.starThresholds[id] = points;
  }
  // The number of stars for a medal is one value for all statistics, so it has no id.
  ChildInt(element, "medal", "stars", score.medalStars);
}

// The radii are given in metres and converted to world units, while the two waits and the
// multiplier are stored as read. The minimum wait also sets the length of the grace timer in
// FPRunGraceTimer.
void LoadCleanupParameters(const XmlElement& element, bool defaults, FreeplayCleanupParameters& c) {
  if (defaults) c = FreeplayCleanupParameters();
  ChildFloat(element, "wait", "min", c.waitMin);
  ChildFloat(element, "wait", "max", c.waitMax);
  ReadMetres(element, "choppedtree", "safetyradius_nopeople", c.choppedTreeNoPeople);
  ReadMetres(element, "choppedtree", "safetyradius_nofire", c.choppedTreeNoFire);
  ReadMetres(element, "killedperson", "safetyradius", c.killedPerson);
  ReadMetres(element, "deleteobject", "safetyradius", c.deleteObject);
  ReadMetres(element, "deletewreck", "safetyradius", c.deleteWreck);
  ReadMetres(element, "unburnobject", "safetyradius", c.unburnObject);
  ReadMetres(element, "restoreposition", "safetyradius_source", c.restoreSource);
  ReadMetres(element, "restoreposition", "safetyradius_destination", c.restoreDestination);
  ChildInt(element, "sliceablecar", "waitmultiplier", c.sliceableCarWaitMultiplier);
}

// A "timezones" element replaces the whole ring, even without defaults; zones of two files are
// never mixed. With neither the element nor defaults the existing ring is kept.
void LoadTimeZones(const XmlElement* element, bool defaults, TimeZoneRing& zones) {
  if (defaults || element != nullptr) zones.Clear();
  if (element != nullptr) {
    for (const XmlElement* e = element->FirstChildElement("timezone"); e != nullptr;
         e = e->NextSiblingElement("timezone")) {
      const char16_t* start = e->Attribute("starttime");
      // A faulty entry is logged and left out, and the loop goes on, so one bad zone does not cost
      // the others.
      if (start == nullptr) {
        LogPrintf("?missing attribute '%s'", "starttime");
        continue;
      }
      const BLString text = BLWString(start).ToNarrow();
      int hour = 0;
      int minute = 0;
      if (std::sscanf(text.Text(), "%d:%d", &hour, &minute) != 2) {
        LogPrintf("?invalid %s '%s'", "starttime", text.Text());
        continue;
      }
      // Times out of range are refused here, not wrapped as the global start time is: "24:00"
      // drops the zone and does not become 0:00.
      if (hour < 0 || hour > 23) {
        LogPrintf("?invalid hour in %s '%s'", "starttime", text.Text());
        continue;
      }
      if (minute < 0 || minute > 59) {
        LogPrintf("?invalid minute in %s '%s'", "starttime", text.Text());
        continue;
      }
      // A fresh zone for each entry, so a factor the element does not name has its default and not
      // the value of the zone before.
      FreeplayTimeZone zone;
      zone.hour = hour;
      zone.minute = minute;
      for (int f = 0; f < TZ_FACTOR_COUNT; ++f) ChildFloat(*e, kTimeZoneFactorNames[f], "factor", zone.factors[f]);
      // The traffic factors become the spawn points' rates: none below 0.
      for (int f : {TZ_VEHICLETRAFFIC, TZ_PERSONTRAFFIC}) {
        // The comparison alone would let infinity through, hence the isfinite test. Factors other
        // than these two are taken as read.
        if (std::isfinite(zone.factors[f]) && zone.factors[f] >= 0.0f) continue;
        LogPrintf("?invalid factor %g of '%s' in the time zone '%s'; it stays 1",
                  static_cast<double>(zone.factors[f]), kTimeZoneFactorNames[f], text.Text());
        zone.factors[f] = 1.0f;
      }
      zones.PushBack(zone);
    }
  }
  // The entries may stand in any order in the file, so they are sorted once all are in. If none
  // was accepted, one default zone fills the ring, which keeps the promise the constructor makes.
  if (zones.GetCount() > 0)
    SortTimeZones(zones);
  else
    zones.PushBack(FreeplayTimeZone());
}

// Reads just the limit that belongs to the difficulty, so the rating must be loaded again when the
// difficulty changes. Any value other than 0 and 1, negative ones included, selects the hard
// limit.
void LoadRatingParameters(const XmlElement& element, bool defaults, int difficulty, FreeplayRatingParameters& r) {
  if (defaults) r = FreeplayRatingParameters();
  const char* limit = difficulty == 0 ? "UpperLimitEasy" : difficulty == 1 ? "UpperLimitMedium" : "UpperLimitHard";
  ReadFloat(element, limit, r.upperLimit);
  ReadFloat(element, "ChallengeAbortRatingDifference", r.abortDifference);
  ReadFloat(element, "TimeFactor", r.timeFactor);
  for (const XmlElement* e = element.FirstChildElement("Factor"); e != nullptr; e = e->NextSiblingElement("Factor")) {
    FreeplayRatingFactor factor;
    // A factor needs both its name and its value; half an entry is ignored and does not reset an
    // existing factor to 0.
    if (!AttributeText(*e, "name", factor.name) || !AttributeFloat(*e, "value", factor.value)) continue;
    bool replaced = false;
    // Merges by name, so names stay unique in the list: a factor of 2 from one file and 3 from the
    // next leaves a single entry of 3 at its old position.
    for (FreeplayRatingFactor& f : r.factors)
      if (f.name == factor.name) {
        f.value = factor.value;
        replaced = true;
        break;
      }
    if (!replaced) r.factors.push_back(factor);
  }
}

namespace {

// The type has to be read first, since it decides which of the groups below applies. The fields of
// the other groups keep their defaults, and a task of an unknown type has only the common ones.
void ReadQuestTask(const XmlElement& e, QuestTask& task) {
  ChildInt(e, "Type", "value", task.type);
  ReadText(e, "Text", "id", task.textId);
  int check = 0;
  // Any number other than 0 switches the check on, negative ones too, unlike ReadBool, which wants
  // a number above 0.
  if (ChildInt(e, "CheckSpecialMessage", "value", check)) task.checkSpecialMessage = check != 0;
  ReadText(e, "SpecialMessage", "id", task.specialMessageId);
  ChildInt(e, "CheckBudget", "value", task.budgetThreshold);
  if (task.type == 1) {
    ReadText(e, "Vehicle", "id", task.vehicleId);
    ChildInt(e, "Vehicle", "price", task.vehiclePrice);
  } else if (task.type == 2) {
    ChildInt(e, "Upgrade", "price", task.upgradePrice);
    ReadText(e, "Upgrade", "id", task.upgradeId);
    ChildInt(e, "Upgrade", "level", task.upgradeLevel);
  } else if (task.type == 3) {
    ReadText(e, "Event", "id", task.eventName);
    // The number of events asked for is stored as the number still remaining.
    ChildInt(e, "Event", "number", task.remaining);
  }
}

}  // namespace

const XmlElement* FindMission(const XmlElement& missions, int missionIndex) {
  for (const XmlElement* e = missions.FirstChildElement("Mission"); e != nullptr; e = e->NextSiblingElement("Mission")) {
    // Declared inside the loop so that a mission without an index counts as -1 and does not take
    // over the index of the one before.
    int index = -1;
    AttributeInt(*e, "index", index);
    if (index == missionIndex) return e;
  }
  return nullptr;
}

void LoadMissionParameters(const XmlElement& missions, int missionIndex, float globalInitialWait,
                           FreeplayMissionParameters& m) {
  // Starts from a blank block, so nothing of the previous mission remains; the quest and area
  // lists are only appended to below and would otherwise grow with each load.
  m = FreeplayMissionParameters();
  // Set before the search, so the global wait holds both for an unknown mission and for one
  // without its own "InitialEventWaitDuration".
  m.initialEventWaitDuration = globalInitialWait;
  const XmlElement* chosen = FindMission(missions, missionIndex);
  // An unknown index is not reported; the mission then runs on the defaults with an empty quest
  // and no event areas.
  if (chosen == nullptr) return;
  const XmlElement& e = *chosen;
  ChildInt(e, "StartBudget", "value", m.startBudget);
  if (const XmlElement* t = e.FirstChildElement("StartTime")) {
    AttributeInt(*t, "hour", m.startHour);
    AttributeInt(*t, "minute", m.startMinute);
    // The parts are clamped here, not wrapped as in LoadGlobalKeys: hour 25 becomes 23, not 1.
    m.startHour = m.startHour < 0 ? 0 : m.startHour > 23 ? 23 : m.startHour;
    m.startMinute = m.startMinute < 0 ? 0 : m.startMinute > 59 ? 59 : m.startMinute;
  }
  ReadText(e, "IntroText", "id", m.introText);
  ReadText(e, "SolvedText", "id", m.solvedText);
  ChildInt(e, "MaxConcurrentlyEvents", "value", m.maxConcurrentEvents);
  // Must stand between the two reads: the final maximum follows the first one unless it has its
  // own element. With a maximum of 4 and no final value both are 4, not 4 and the default 2.
  m.finalMaxConcurrentEvents = m.maxConcurrentEvents;
  ChildInt(e, "FinalMaxConcurrentlyEvents", "value", m.finalMaxConcurrentEvents);
  ChildInt(e, "InjuredSavedReward", "value", m.injuredSavedReward);
  ChildFloat(e, "InitialEventWaitDuration", "value", m.initialEventWaitDuration);
  if (const XmlElement* w = e.FirstChildElement("Weather")) {
    ChildFloat(*w, "Fog", "intensity", m.fogIntensity);
    BLWString colour;
    // The colour is hexadecimal text: "ff8000" gives 0xff8000. Without the attribute the default
    // white stays.
    if (ReadText(*w, "Fog", "color", colour))
      m.fogColour = static_cast<unsigned>(std::strtoul(colour.ToNarrow().Text(), nullptr, 16));
    ChildFloat(*w, "Rain", "intensity", m.rainIntensity);
    ChildFloat(*w, "Storm", "intensity", m.stormIntensity);
    ChildFloat(*w, "Storm", "speed", m.stormSpeed);
    ChildFloat(*w, "Flash", "frequencyfactor", m.flashFrequencyFactor);
    // The position in this array is the slot in m.sounds, so "Sound2" fills the second slot even
    // when "Sound" is missing.
    const char* soundNames[2] = {"Sound", "Sound2"};
    for (int i = 0; i < 2; ++i) {
      ReadText(*w, soundNames[i], "name", m.sounds[i].name);
      ChildFloat(*w, soundNames[i], "volume", m.sounds[i].volume);
    }
  }
  // The tasks keep the order they have in the file. A task with missing elements is still added,
  // with defaults in the gaps.
  if (const XmlElement* q = e.FirstChildElement("Quest"))
    for (const XmlElement* t = q->FirstChildElement("Task"); t != nullptr; t = t->NextSiblingElement("Task")) {
      QuestTask task;
      ReadQuestTask(*t, task);
      m.quest.push_back(task);
    }
  if (const XmlElement* areas = e.FirstChildElement("EventAreas"))
    for (const XmlElement* a = areas->FirstChildElement("Area"); a != nullptr; a = a->NextSiblingElement("Area")) {
      BLWString name;
      if (AttributeText(*a, "name", name)) m.eventAreas.push_back(name);
    }
}

// Clears the list before reading, so the result comes from this document alone, even if it names
// no vehicle.
void LoadBaseVehicles(const XmlElement& root, std::vector<FreeplayBaseVehicle>& vehicles) {
  vehicles.clear();
  for (const XmlElement* e = root.FirstChildElement("vehicle"); e != nullptr; e = e->NextSiblingElement("vehicle")) {
    BLWString prototype;
    if (!AttributeText(*e, "prototype", prototype)) continue;
    FreeplayBaseVehicle vehicle;
    vehicle.prototype = prototype.ToNarrow().Text();
    vehicle.count = 1;  // a "vehicle" without a count stands for one
    AttributeInt(*e, "count", vehicle.count);
    bool known = false;
    // Compares with the vehicles already accepted. If a prototype appears with counts 2 and 5, the
    // list keeps 2, and GetBaseVehicleCount finds just one entry for it.
    for (const FreeplayBaseVehicle& v : vehicles) known = known || v.prototype == vehicle.prototype;
    if (!known) vehicles.push_back(vehicle);
  }
}

}  // namespace fpparams
