// The free-play block of the save game. A read fills a staging copy and takes
// it only when the whole block was read, so a damaged block leaves the
// controller as it was.
#include <cmath>

#include "baselib/core/gamerandom.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpevent.h"
#include "freeplay/efpobserver.h"
#include "freeplay/efreeplay.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/weathermanager.h"

namespace {

constexpr const char* kFreeplayLoadName = "EFreeplay::SerializeFrom";
// Valid kinds run from 0 to 7; the load refuses a kind outside that range before it asks for a
// marker.
constexpr int kFreeplayMarkerKinds = 8;
// The same limit for observers: 0 to 27 pass, 28 is refused.
constexpr int kFreeplayObserverKinds = 28;
// The smallest bytes of one entry of each counted list (tags not counted).
constexpr int32_t kWideBytes = 4;
constexpr int32_t kQuestTaskBytes = 5 * kWideBytes + 7 * 4 + 3;

// The fields go out in exactly the order in which ReadQuestTask takes them, so a field added,
// dropped or moved here needs the same change there. The chain stops at the first write that
// returns 0, and the caller then gives up the save.
bool WriteQuestTask(Archive& a, const QuestTask& t) {
  return a.Write(t.eventName) != 0 && a.Write(static_cast<int>(t.remaining)) != 0 && a.Write(t.done) != 0 &&
         a.Write(t.textId) != 0 && a.Write(static_cast<int>(t.type)) != 0 &&
         a.Write(static_cast<int>(t.upgradePrice)) != 0 && a.Write(t.vehicleId) != 0 &&
         a.Write(static_cast<int>(t.vehiclePrice)) != 0 && a.Write(t.checkSpecialMessage) != 0 &&
         a.Write(t.specialMessagePlayed) != 0 && a.Write(static_cast<int>(t.budgetThreshold)) != 0 &&
         a.Write(t.specialMessageId) != 0 && a.Write(t.upgradeId) != 0 && a.Write(static_cast<int>(t.upgradeLevel)) != 0;
}

// The task may be half filled when this returns false. The caller drops it together with the whole
// load, so a partial task does not reach the quest list.
bool ReadQuestTask(ArchiveBlockReader& in, QuestTask& t) {
  return in.Wide(t.eventName, "a quest event") && in.Int(t.remaining, "a quest number") &&
         in.Bool(t.done, "a quest done flag") && in.Wide(t.textId, "a quest text") && in.Int(t.type, "a quest type") &&
         in.Int(t.upgradePrice, "an upgrade price") && in.Wide(t.vehicleId, "a quest vehicle") &&
         in.Int(t.vehiclePrice, "a vehicle price") && in.Bool(t.checkSpecialMessage, "a special-message flag") &&
         in.Bool(t.specialMessagePlayed, "a special-message flag") && in.Int(t.budgetThreshold, "a budget threshold") &&
         in.Wide(t.specialMessageId, "a special message") && in.Wide(t.upgradeId, "an upgrade id") &&
         in.Int(t.upgradeLevel, "an upgrade level");
}

// A count written as an int: never negative.
bool SignedCount(Archive& a, ArchiveBlockReader& in, uint32_t& count, uint32_t bound, int32_t entryBytes, const char* field) {
  // Used by the load for the counts that SerializeTo writes as int; the counts it writes as
  // unsigned go through in.Count instead. On failure the caller's count keeps its earlier value.
  int32_t value = 0;
  if (!in.Int(value, field)) return false;
  if (value < 0) return in.Fail("%s: %s %d below 0", kFreeplayLoadName, field, value);
  // Negative values have left by now, so the cast keeps the number as it is and the comparison
  // with the unsigned bound is exact.
  if (static_cast<uint32_t>(value) > bound)
    return in.Fail("%s: %s %d above its maximum %u", kFreeplayLoadName, field, value, bound);
  count = static_cast<uint32_t>(value);
  // The product is taken in 64 bits so that a large count cannot overflow it. 300 observers of at
  // least 4 bytes need 1200 bytes, so with 1000 bytes left the count is refused here, before the
  // caller reserves memory or starts reading entries.
  return static_cast<int64_t>(count) * entryBytes <= a.GetBytesLeft() ||
         in.Fail("%s: %s %u beyond the end of the block", kFreeplayLoadName, field, count);
}

// A marker's kind, straight from memory when the file was read ahead.
bool MarkerKind(Archive& a, ArchiveBlockReader& in, int32_t& kind) {
  int ahead = 0;
  const uint8_t* b = a.GetBytesAhead(ahead);
  // With nothing read ahead, or fewer than the four bytes of an int, the ordinary read does the
  // work and reports a cut-off block.
  if (b == nullptr || ahead < 4) return in.Int(kind, "a destruction marker kind");
  // Put together byte by byte with the lowest byte first, so the result does not depend on the
  // machine's byte order: the bytes 5, 0, 0, 0 give kind 5, and 0, 1, 0, 0 give 256.
  kind = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
  // The bytes were only looked at so far. Without this step the marker's own block would begin at
  // its kind.
  a.Advance(4);
  return true;
}

// Blocks from this stream version on end with the master generator's and the game generator's states.
bool HoldsGenerators(const Archive& a) {
  // Asked by both the save and the load, so the two agree on whether the states are in the block;
  // the same holds for the clock and weather tests below.
  return a.GetVersion() >= static_cast<int>(EScene::kFreeplayGeneratorBlockVersion);
}

// Blocks from this stream version on end with the world clock.
bool HoldsClock(const Archive& a) { return a.GetVersion() >= static_cast<int>(EScene::kFreeplayClockBlockVersion); }

// Blocks from this stream version on hold the weather's block.
bool FreeplayBlockHasWeather(const Archive& a) {
  return a.GetVersion() >= static_cast<int>(EScene::kFreeplayWeatherBlockVersion);
}

}  // namespace

// The order of the writes is the format: SerializeFrom reads the same sequence, and a change to
// one needs the same change to the other. New fields belong behind a version test, as the weather,
// the generators and the clock have, or blocks already saved can no longer be read.
bool EFreeplay::SerializeTo(Archive& a) {
  if (!EMission::SerializeTo(a)) return false;
  if (a.Write(static_cast<int>(mMarkers.size())) == 0) return false;
  // The kind goes before the marker's own block because the load must create an object of that
  // kind before it has something to read the block into.
  for (const auto& marker : mMarkers)
    if (a.Write(static_cast<int>(marker->GetKind())) == 0 || !marker->SerializeTo(a)) return false;
  // Events are written without a kind. Their place in the list tells which is which, so the load
  // makes the same list in the same order and insists on the same number.
  if (a.Write(static_cast<int>(mEvents.size())) == 0) return false;
  for (const auto& event : mEvents)
    if (!event->SerializeTo(a)) return false;
  if (a.Write(static_cast<int>(mObservers.size())) == 0) return false;
  // Kind first, then the observer's own block, as with the markers.
  for (const auto& observer : mObservers)
    if (a.Write(static_cast<int>(observer->GetKind())) == 0 || !observer->SerializeTo(a)) return false;
  if (FreeplayBlockHasWeather(a)) {
    // Without a weather manager the block of a weather that never ran.
    const WeatherManager* weather = WeatherManager::GetInstance();
    (weather != nullptr ? weather->GetSaveBlock() : WeatherSaveBlock()).Write(a);
  }
  // From here on the result is gathered in ok: once a write fails, the short-circuit skips the
  // writes that follow, and the loops merely run out.
  bool ok = a.Write(static_cast<unsigned int>(mParameters.baseVehicles.size())) != 0;
  for (const FreeplayBaseVehicle& v : mParameters.baseVehicles)
    ok = ok && a.Write(BLWString(v.prototype.c_str())) != 0 && a.Write(static_cast<int>(v.count)) != 0;
  ok = ok && a.Write(static_cast<int>(mReservedInt)) != 0 && a.Write(static_cast<int>(mEventsStarted)) != 0 &&
       a.Write(static_cast<int>(mStartAttempts)) != 0;
  // The load reads exactly nine counters, so the length of this array and of that loop must stay
  // the same.
  for (int counter : mObjectCounters) ok = ok && a.Write(static_cast<int>(counter)) != 0;
  // The constants 0.0f and 0 in this run only hold places. The load reads them into locals that it
  // does not take over, but leaving them out would shift the fields behind them.
  ok = ok && a.Write(static_cast<int>(mTicks)) != 0 && a.Write(mLastStatistics) != 0 &&
       a.Write(static_cast<int>(mTimeZone)) != 0 && a.Write(static_cast<int>(mAppliedTimeZone)) != 0 &&
       a.Write(static_cast<int>(mTimeZoneTick)) != 0 && a.Write(mBeforeNoon) != 0 &&
       a.Write(static_cast<int>(mParameterLoads)) != 0 && a.Write(mPendingMusicLevel) != 0 &&
       a.Write(mMusicLevelTime) != 0 && a.Write(mWeatherSoundNames[0]) != 0 && a.Write(mWeatherSoundNames[1]) != 0 &&
       a.Write(static_cast<int>(mScore.Get())) != 0 && a.Write(mAccumulatedPenalty) != 0 &&
       a.Write(mPermanentPenalty) != 0 && a.Write(mHighscoreEligible) != 0 && a.Write(0.0f) != 0 &&
       a.Write(mUpperRatingLimit) != 0 && a.Write(static_cast<int>(mKind)) != 0 && a.Write(0) != 0 &&
       a.Write(mCurrentLevelState) != 0 && a.Write(mLastEventFinish) != 0 && a.Write(mQuestSolved) != 0 &&
       a.Write(static_cast<int>(mRunCounter)) != 0 && a.Write(static_cast<int>(mParameters.mission.startHour)) != 0 &&
       a.Write(static_cast<int>(mParameters.mission.startMinute)) != 0 &&
       a.Write(static_cast<int>(mParameters.mission.startBudget)) != 0;
  ok = ok && a.Write(static_cast<unsigned int>(mParameters.mission.eventAreas.size())) != 0;
  for (const BLWString& area : mParameters.mission.eventAreas) ok = ok && a.Write(area) != 0;
  ok = ok && a.Write(static_cast<int>(mQuest.size())) != 0;
  for (const QuestTask& task : mQuest) ok = ok && WriteQuestTask(a, task);
  // Index 0 is the newest entry, since the scheduler pushes at the front. The load relies on this
  // order when it has to cut the list.
  ok = ok && a.Write(static_cast<int>(mHistory.GetCount())) != 0;
  for (int i = 0; i < mHistory.GetCount(); ++i) ok = ok && a.Write(mHistory[i]) != 0;
  ok = ok && a.Write(static_cast<int>(mCampaignAllowance)) != 0 &&
       a.Write(static_cast<int>(mCampaignFinalAllowance)) != 0 &&
       a.Write(static_cast<int>(mParameters.mission.injuredSavedReward)) != 0;
  ok = ok && a.Write(static_cast<unsigned int>(mBlockedSpawns.size())) != 0;
  for (float t : mBlockedSpawns) ok = ok && a.Write(t) != 0;
  ok = ok && a.Write(static_cast<unsigned int>(mGates.size())) != 0;
  for (const Gate& gate : mGates)
    ok = ok && a.Write(gate.open) != 0 && a.Write(gate.fired) != 0 && a.Write(gate.name) != 0 &&
         a.Write(static_cast<int>(gate.objectId)) != 0;
  ok = ok && a.Write(mLastEventStart) != 0 && a.Write(static_cast<int>(mFireStatistics.size())) != 0;
  for (const FireRunStatistics& f : mFireStatistics)
    ok = ok && a.Write(static_cast<int>(f.runId)) != 0 && a.Write(static_cast<int>(f.burning)) != 0 &&
         a.Write(static_cast<int>(f.partBurnt)) != 0 && a.Write(static_cast<int>(f.total)) != 0;
  ok = ok && a.Write(mExtraPause) != 0 && a.Write(static_cast<int>(mConcurrency)) != 0;
  // Bought units are saved as prototype and count pairs, in the same form as the starting
  // vehicles, and not as scene objects.
  const std::vector<FreeplayBaseVehicle> bought = GetBoughtUnitsToSave();
  ok = ok && a.Write(static_cast<int>(bought.size())) != 0;
  for (const FreeplayBaseVehicle& unit : bought)
    ok = ok && a.Write(BLWString(unit.prototype.c_str())) != 0 && a.Write(static_cast<int>(unit.count)) != 0;
  // Both states are stored so that the draws after a load match those the saved run would have
  // made. The master's comes first, as the load expects.
  if (HoldsGenerators(a))
    ok = ok && a.WriteRandomState(mMaster) != 0 && a.Write(static_cast<unsigned int>(GameRandState())) != 0;
  // The scene's clock, its seconds with the part of a second run so far.
  if (HoldsClock(a)) {
    const int32_t* time = gScene != nullptr ? gScene->mTime : nullptr;
    // Second 12 with a fraction of 0.25 is stored as 12.25, and the load splits it again. Without
    // a scene the three values are zeros, which the load's range check accepts as midnight.
    const float seconds = time != nullptr ? static_cast<float>(time[2]) + gScene->mTimeFraction : 0.0f;
    ok = ok && a.Write(static_cast<int>(time != nullptr ? time[0] : 0)) != 0 &&
         a.Write(static_cast<int>(time != nullptr ? time[1] : 0)) != 0 && a.Write(seconds) != 0;
  }
  return ok;
}

bool EFreeplay::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Free play");
  // A later version may have a layout that this code does not know, so the block is refused before
  // a field of it is read.
  if (a.GetVersion() > static_cast<int>(EScene::kSaveStreamVersion))
    return in.Fail("%s: the save game has version %d, this game reads up to version %u", kFreeplayLoadName,
                   a.GetVersion(), EScene::kSaveStreamVersion);
  if (!EMission::SerializeFrom(a)) return false;
  // Shared by the lists below: a successful count read overwrites it, so its value holds only
  // until the next list.
  uint32_t count = 0;
  // The 4 is the marker's kind, the least an entry can take; its own block comes on top of that.
  if (!SignedCount(a, in, count, kMaxSavedMarkers, 4, "the number of destruction markers")) return false;
  std::vector<std::unique_ptr<EFPDestructionMarker>> markers;
  markers.reserve(count);
  // One reader with the markers' own block name serves the whole loop. It works on the same
  // archive as the other reader, so the two take turns on a single read position.
  ArchiveBlockReader markerBlock(a, EFPDestructionMarker::BlockName());
  for (uint32_t i = 0; i < count; ++i) {
    int32_t kind = -1;
    if (!MarkerKind(a, in, kind)) return false;
    // Tested before Create, so that a damaged number does not reach it.
    if (kind < 0 || kind >= kFreeplayMarkerKinds)
      return in.Fail("%s: unknown destruction marker type found", kFreeplayLoadName);
    std::unique_ptr<EFPDestructionMarker> marker(EFPDestructionMarker::Create(kind));
    // A kind within the range can still have no object here. The load has to stop then, because
    // without the object nothing knows how to read past its block.
    if (!marker) return in.Fail("%s: destruction marker kind %d cannot be restored by this game", kFreeplayLoadName, kind);
    if (!marker->ReadBlock(markerBlock)) return false;
    markers.push_back(std::move(marker));
  }
  // The events into a fresh list, taken only when the whole block was read; the second
  // catalogue is not saved and stays as it is.
  // New events carry only their constructors' values: the parameter files give them theirs again
  // (a cigarette's drop distance, a hail's counts), which their blocks do not hold.
  std::vector<std::unique_ptr<EFPEvent>> events = MakeListedEvents();
  // The parameters go in before Reset and the saved block, so that the values from the save are
  // the last ones written to an event.
  LoadEventParameters(events);
  int32_t eventCount = 0;
  if (!in.Int(eventCount, "the number of events")) return false;
  // The blocks carry no kind, so the third block belongs to the third event made here. A different
  // number would hand blocks to the wrong events. On a client the fresh list is empty, and only a
  // count of 0 passes.
  if (eventCount != static_cast<int32_t>(events.size()))
    return in.Fail("%s: invalid number of events in savegame", kFreeplayLoadName);
  for (const auto& event : events) {
    event->Reset();
    if (!event->SerializeFrom(a)) return false;
  }
  if (!SignedCount(a, in, count, kMaxSavedObservers, 4, "the number of observers")) return false;
  std::vector<std::unique_ptr<EFPObserver>> observers;
  observers.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    int32_t kind = -1;
    if (!in.Int(kind, "an observer kind")) return false;
    if (kind < 0 || kind >= kFreeplayObserverKinds) return in.Fail("%s: unknown observer type found", kFreeplayLoadName);
    std::unique_ptr<EFPObserver> observer(EFPObserver::Create(kind));
    if (!observer) return in.Fail("%s: observer kind %d cannot be restored by this game", kFreeplayLoadName, kind);
    // The observer reads straight from the archive. It stays in the local list until the end, so a
    // failure further down destroys it without touching the running ones.
    if (!observer->SerializeFrom(a)) return false;
    observers.push_back(std::move(observer));
  }
  WeatherSaveBlock weather;
  // Kept for the end of the function, where the weather block is handed on only if one was read.
  const bool hasWeather = FreeplayBlockHasWeather(a);
  if (hasWeather && !weather.Read(a))
    return in.Fail("%s: the weather block is cut short or damaged", kFreeplayLoadName);
  // Starts from the vehicles the parameters gave and adds the saved ones whose prototype is
  // missing. A count that is already there stays: with A twice in the parameters, and A five times
  // and B once in the save, the result is A twice and B once.
  std::vector<FreeplayBaseVehicle> baseVehicles = mParameters.baseVehicles;
  // An entry takes at least 8 bytes: 4 for the string and 4 for the count.
  if (!in.Count(count, kMaxSavedBoughtUnits, kWideBytes + 4, "the starting vehicles")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLWString prototype;
    FreeplayBaseVehicle v;
    if (!in.Wide(prototype, "a starting vehicle") || !in.Int(v.count, "a starting-vehicle count")) return false;
    v.prototype = prototype.ToNarrow().Text();
    bool known = false;
    // Looks through the growing list, so a prototype that stands twice in the save is added once,
    // with its first count.
    for (const FreeplayBaseVehicle& b : baseVehicles) known = known || b.prototype == v.prototype;
    if (!known) baseVehicles.push_back(v);
  }
  int32_t reserved = 0, started = 0, attempts = 0, ticks = 0, zone = 0, applied = 0, zoneTick = 0, loads = 0;
  int32_t counters[9] = {};
  float lastStatistics = 0.0f, music = 0.0f, musicTime = 0.0f;
  if (!in.Int(reserved, "a reserved value") || !in.Int(started, "the events started") ||
      !in.Int(attempts, "the start attempts"))
    return false;
  for (int32_t& c : counters)
    if (!in.Int(c, "an object counter")) return false;
  bool beforeNoon = false;
  BLWString sounds[2];
  if (!in.Int(ticks, "the tick count") || !in.Float(lastStatistics, "the statistics time") ||
      !in.Int(zone, "the time zone") || !in.Int(applied, "the applied time zone") ||
      !in.Int(zoneTick, "the zone tick") || !in.Bool(beforeNoon, "the before-noon flag") ||
      !in.Int(loads, "the parameter loads") || !in.Float(music, "the music level") ||
      !in.Float(musicTime, "the music time") || !in.Wide(sounds[0], "a weather sound") ||
      !in.Wide(sounds[1], "a weather sound"))
    return false;
  // The scheduler multiplies the ticks by the step to get the time played, and a negative number
  // would stretch its initial wait.
  if (ticks < 0) return in.Fail("%s: a tick count %d below 0", kFreeplayLoadName, ticks);
  int32_t score = 0, kind = 0, trains = 0, runCounter = 0, startHour = 0, startMinute = 0, startBudget = 0;
  float accumulated = 0.0f, penalty = 1.0f, reservedFloat = 0.0f, upper = 0.0f, level = 0.0f, lastFinish = 0.0f;
  bool eligible = true, questSolved = false;
  if (!in.Int(score, "the score") || !in.Float(accumulated, "a reserved value") ||
      !in.Float(penalty, "the permanent penalty") || !in.Bool(eligible, "the high-score flag") ||
      !in.Float(reservedFloat, "a reserved value") || !in.Float(upper, "the rating limit") ||
      !in.Int(kind, "the kind") || !in.Int(trains, "the train observers") || !in.Float(level, "the level state") ||
      !in.Float(lastFinish, "the last finish time") || !in.Bool(questSolved, "the quest flag") ||
      !in.Int(runCounter, "the run counter") || !in.Int(startHour, "the mission's hour") ||
      !in.Int(startMinute, "the mission's minute") || !in.Int(startBudget, "the mission's budget"))
    return false;
  // The kind is compared and not taken over: a block saved by one kind of free play cannot turn a
  // controller of another kind into it.
  if (kind != mKind) return in.Fail("%s: a block of kind %d for free play of kind %d", kFreeplayLoadName, kind, mKind);
  std::vector<BLWString> areas;
  if (!in.Count(count, kMaxSavedQuestTasks, kWideBytes, "the event areas")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLWString area;
    if (!in.Wide(area, "an event area")) return false;
    areas.push_back(area);
  }
  std::vector<QuestTask> quest;
  if (!SignedCount(a, in, count, kMaxSavedQuestTasks, kQuestTaskBytes, "the number of quest tasks")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    QuestTask task;
    if (!ReadQuestTask(in, task)) return false;
    quest.push_back(task);
  }
  std::vector<BLWString> history;
  if (!SignedCount(a, in, count, kMaxSavedHistory, kWideBytes, "the number of history entries")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLWString entry;
    if (!in.Wide(entry, "a history entry")) return false;
    history.push_back(entry);
  }
  int32_t allowance = 0, finalAllowance = 0, injuredReward = 0;
  if (!in.Int(allowance, "the allowance") || !in.Int(finalAllowance, "the final allowance") ||
      !in.Int(injuredReward, "the injured reward"))
    return false;
  std::vector<float> spawns;
  if (!in.Count(count, kMaxSavedSpawns, 4, "the blocked spawns")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    float t = 0.0f;
    if (!in.Float(t, "a blocked spawn")) return false;
    spawns.push_back(t);
  }
  std::vector<Gate> gates;
  // The least size of a gate is 10 bytes: two flags, 4 bytes for the name and 4 for the object id.
  if (!in.Count(count, kMaxSavedGates, 2 + kWideBytes + 4, "the gates")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    Gate gate;
    if (!in.Bool(gate.open, "a gate's open flag") || !in.Bool(gate.fired, "a gate's fired flag") ||
        !in.Wide(gate.name, "a gate name") || !in.Int(gate.objectId, "a gate object"))
      return false;
    // An id of -1 stands for a gate without an object and passes. Whether the other ids still name
    // an object is looked up at the end.
    if (gate.objectId < -1) return in.Fail("%s: a gate object id %d below -1", kFreeplayLoadName, gate.objectId);
    gates.push_back(gate);
  }
  float lastStart = 0.0f, extraPause = 0.0f;
  int32_t concurrency = 1;
  if (!in.Float(lastStart, "the last start time")) return false;
  std::vector<FireRunStatistics> fireStatistics;
  if (!SignedCount(a, in, count, kMaxSavedFireRuns, 4 * 4, "the number of fire statistics")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    FireRunStatistics f;
    if (!in.Int(f.runId, "a fire statistics run") || !in.Int(f.burning, "a burning count") ||
        !in.Int(f.partBurnt, "a part-burnt count") || !in.Int(f.total, "a fire total"))
      return false;
    // Burning and part-burnt together may not exceed the total: 3 and 2 of 4 is refused, 3 and 1
    // of 4 passes. The sum is taken in 64 bits so that two large counts cannot wrap round. A
    // negative total fails as well, since the sum is at least 0 here.
    if (f.runId < 0 || f.burning < 0 || f.partBurnt < 0 || f.burning + static_cast<int64_t>(f.partBurnt) > f.total)
      return in.Fail("%s: fire statistics of run %d with counts %d, %d of %d", kFreeplayLoadName, f.runId, f.burning,
                     f.partBurnt, f.total);
    // Run ids must rise strictly, so a repeated run is refused just like one that goes backwards:
    // after run 4, both 4 and 3 fail and 5 passes.
    if (!fireStatistics.empty() && fireStatistics.back().runId >= f.runId)
      return in.Fail("%s: fire statistics of run %d out of order", kFreeplayLoadName, f.runId);
    fireStatistics.push_back(f);
  }
  if (!in.Float(extraPause, "the extra pause") || !in.Int(concurrency, "the concurrency")) return false;
  std::vector<FreeplayBaseVehicle> bought;
  if (!SignedCount(a, in, count, kMaxSavedBoughtUnits, kWideBytes + 4, "the number of bought units")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLWString prototype;
    FreeplayBaseVehicle unit;
    if (!in.Wide(prototype, "a bought unit") || !in.Int(unit.count, "a bought count")) return false;
    if (unit.count < 0)
      return in.Fail("%s: a bought count %d below 0 for %s", kFreeplayLoadName, unit.count, prototype.ToNarrow().Text());
    unit.prototype = prototype.ToNarrow().Text();
    bought.push_back(unit);
  }
  // Read into a copy, so that a block cut off here leaves the running generator as it is. For a
  // block without generator states the copy is not used.
  RandomGenerator master = mMaster;
  uint32_t gameRandom = 0;
  const bool generators = HoldsGenerators(a);
  if (generators && (a.ReadRandomState(master) == 0 || !in.UInt(gameRandom, "the game generator")))
    return in.Fail("%s: the generators are cut off", kFreeplayLoadName);
  // An older block has no clock: the scene's stays as its own block left it.
  int32_t clockHour = 0, clockMinute = 0;
  float clockSeconds = 0.0f;
  if (HoldsClock(a)) {
    if (!in.Int(clockHour, "the clock's hour") || !in.Int(clockMinute, "the clock's minute") ||
        !in.Float(clockSeconds, "the clock's seconds"))
      return false;
    // The seconds are tested with negated comparisons because a NaN compares false with
    // everything: written this way it is refused, where plain "less than 0" and "at least 60"
    // tests would let it through. 59.9 passes, 60.0 does not.
    if (clockHour < 0 || clockHour > 23 || clockMinute < 0 || clockMinute > 59 || !(clockSeconds >= 0.0f) ||
        !(clockSeconds < 60.0f))
      return in.Fail("%s: the clock %d:%d and %g seconds is no time of day", kFreeplayLoadName, clockHour,
                     clockMinute, static_cast<double>(clockSeconds));
  }

  // The whole block was read: take it.
  mEvents.swap(events);
  // After the swaps the former events, observers and markers sit in the locals and are destroyed
  // when the function returns, so pointers to them must not be kept beyond this call.
  mObservers.swap(observers);
  mMarkers.swap(markers);
  mParameters.baseVehicles = baseVehicles;
  mReservedInt = reserved;
  mEventsStarted = started;
  mStartAttempts = attempts;
  for (int i = 0; i < 9; ++i) mObjectCounters[i] = counters[i];
  mTicks = ticks;
  mLastStatistics = lastStatistics;
  mTimeZone = zone;
  // The spawn points' rates are not in their own blocks: the applied zone's.
  ApplyTimeZoneFactors(applied);
  mTimeZoneTick = zoneTick;
  mBeforeNoon = beforeNoon;
  mParameterLoads = loads;
  mPendingMusicLevel = music;
  mMusicLevelTime = musicTime;
  mWeatherSoundNames[0] = sounds[0];
  mWeatherSoundNames[1] = sounds[1];
  // Called once both names are in place, since it gets no arguments and has to work from the
  // members.
  StartWeatherSounds();
  mScore.Set(score);
  mAccumulatedPenalty = accumulated;
  mPermanentPenalty = penalty;
  mHighscoreEligible = eligible;
  mUpperRatingLimit = upper;
  mCurrentLevelState = level;
  mLastEventFinish = lastFinish;
  mQuestSolved = questSolved;
  mRunCounter = runCounter;
  mParameters.mission.startHour = startHour;
  mParameters.mission.startMinute = startMinute;
  mParameters.mission.startBudget = startBudget;
  // The saved areas and tasks replace those the parameters gave (appended they would count twice).
  mParameters.mission.eventAreas = areas;
  mQuest = quest;
  // The history keeps its maximum from the parameters; the newest entries stay.
  mHistory.Clear();
  mHistory.SetMaxSize(mParameters.minEventRepeatDistance);
  // The saved list runs from newest to oldest, and adding at the back keeps that order. With a
  // maximum of 3 and 5 saved entries, the first three go in and the two oldest are dropped by the
  // size test.
  for (const BLWString& entry : history)
    if (mHistory.GetCount() < mParameters.minEventRepeatDistance) mHistory.PushBack(entry);
  mCampaignAllowance = allowance;
  mCampaignFinalAllowance = finalAllowance;
  mParameters.mission.injuredSavedReward = injuredReward;
  mBlockedSpawns = spawns;
  // The saved gates replace those collected at the set-up; a gate whose object is gone keeps none.
  for (Gate& gate : gates)
    if (gate.objectId >= 0 && (gScene == nullptr || gScene->GetObject(gate.objectId) == nullptr)) gate.objectId = -1;
  // Ids that the scene does not answer to are -1 by now, and without a scene that holds for all of
  // them. The look-up uses the scene as it stands, so its objects have to be in place before this
  // load runs.
  mGates = gates;
  mFireStatistics = fireStatistics;
  // Without a manager the weather read above is dropped; it still had to be read to reach the
  // fields behind it.
  if (hasWeather)
    if (WeatherManager* manager = WeatherManager::GetInstance()) manager->TakeSaveBlock(weather);
  mLastEventStart = lastStart;
  mExtraPause = extraPause;
  mConcurrency = concurrency;
  mBoughtUnits = bought;
  // No unit is put into the scene here. The saved pairs wait in the list, and this flag marks them
  // as still to be dealt with.
  mBoughtUnitsPending = true;
  // The draws go on where the save left them, so that the run continues as it would have.
  if (generators) {
    // Set after the calls above, so that random draws made while the state is being taken over
    // cannot shift the saved sequence.
    mMaster = master;
    GameSRand(gameRandom);
  }
  if (HoldsClock(a) && gScene != nullptr) {
    // Undoes the sum made by the save: 12.25 becomes second 12 and a fraction of 0.25. The range
    // check above keeps the whole part between 0 and 59.
    const float whole = std::floor(clockSeconds);
    gScene->SetTime(clockHour, clockMinute, static_cast<int>(whole));
    // Follows SetTime, which is given whole seconds, so that the saved fraction is the value that
    // remains.
    gScene->mTimeFraction = clockSeconds - whole;
  }
  mScoreDisplayRequested = true;
  return true;
}
