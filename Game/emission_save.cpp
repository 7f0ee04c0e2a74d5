// The mission's save block: the counters, the objectives, the timers, the
// mission's values and the script's own state.
#include <memory>
#include <utility>
#include <vector>

#include "Game/emission.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"

// Writes the block in the order in which SerializeFrom reads it: named counters, numbered
// counters, objectives, timers, five mission values, the start money and last the script's state.
// The values written here carry no tags, so a change needs the same change there and a version
// test like the start money's. The first write that fails ends the save with false.
bool EMission::SerializeTo(Archive& archive) {
  if (archive.Write(static_cast<unsigned int>(mCounterNames.GetCount())) == 0) return false;
  for (auto* n = mCounterNames.First(); n != nullptr; n = mCounterNames.Next(n))
    if (archive.Write(n->key) == 0 || archive.Write(static_cast<int>(n->value)) == 0) return false;
  if (archive.Write(static_cast<unsigned int>(mCounterValues.GetCount())) == 0) return false;
  for (auto* n = mCounterValues.First(); n != nullptr; n = mCounterValues.Next(n))
    if (archive.Write(static_cast<int>(n->key)) == 0 || archive.Write(static_cast<int>(n->value)) == 0) return false;
  if (!mObjectives.SerializeTo(archive) || !mTimers.SerializeTo(archive)) return false;
  if (archive.Write(static_cast<int>(mCampaignIndex)) == 0 || archive.Write(static_cast<int>(mState)) == 0 ||
      archive.Write(static_cast<int>(mMoney)) == 0 || archive.Write(static_cast<int>(mCountDownTicks)) == 0 ||
      archive.Write(mCountDownRunning) == 0)
    return false;
  if (archive.GetVersion() >= kStartMoneyVersion && archive.Write(static_cast<int>(mStartMoney)) == 0) return false;
  bool result = true;
  // The hook's return value and result are both looked at: this line fails the save only when the
  // call returns true and result is false. A mission without hooks writes nothing here.
  if (mHooks && mHooks->SerializeTo(archive, mScriptTexts, result) && !result) return false;
  return true;
}

// Everything is read before anything is taken over, so that a damaged block
// leaves the mission as it was.
bool EMission::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Mission");
  uint32_t names = 0;
  // A name is at least its length, an amount 4 bytes.
  if (!in.Count(names, kMaxCounters, 8, "counter names")) return false;
  // The counters wait in vectors, not in the mission's own tables, until the whole block has been
  // read. Duplicate names are still kept here and sorted out at the takeover below.
  std::vector<std::pair<BLString, int32_t>> readNames;
  for (uint32_t i = 0; i < names; ++i) {
    BLString name;
    int32_t amount = 0;
    if (!in.Narrow(name, "a counter's name") || !in.Int(amount, "a counter's amount")) return false;
    readNames.emplace_back(name, amount);
  }
  uint32_t values = 0;
  // Two 4 byte integers make up an entry, so the least size is 8 again.
  if (!in.Count(values, kMaxCounters, 8, "counter values")) return false;
  std::vector<std::pair<uint32_t, int32_t>> readValues;
  for (uint32_t i = 0; i < values; ++i) {
    int32_t key = 0, value = 0;
    if (!in.Int(key, "a counter's key") || !in.Int(value, "a counter's value")) return false;
    readValues.emplace_back(static_cast<uint32_t>(key), value);
  }
  MissionObjectiveList objectives;
  if (!objectives.SerializeFrom(archive)) return false;
  MissionTimerSet timers(this);
  if (!timers.SerializeFrom(archive)) return false;
  int32_t index = 0, state = 0, money = 0, ticks = 0;
  bool running = false;
  if (!in.Int(index, "the campaign mission") || !in.Int(state, "the mission state") || !in.Int(money, "the money") ||
      !in.Int(ticks, "the countdown") || !in.Bool(running, "the countdown switch"))
    return false;
  // Older saves did not keep the start money: the spending counts from the money loaded.
  int32_t startMoney = money;
  // Has to test the same version as SerializeTo, or what follows would be read from the wrong
  // place. An older save with 500 money gets 500 as its start money.
  if (archive.GetVersion() >= kStartMoneyVersion && !in.Int(startMoney, "the start money")) return false;
  if (state < MISSION_RUNNING || state > MISSION_FAILED)
    return in.Fail("the mission state %d is none of 0 to 2", state);
  bool result = true;
  if (mHooks && mHooks->SerializeFrom(archive, mScriptTexts, result) && !result)
    return in.Fail("the mission script's state could not be read");
  // Counters that the mission already has keep their amounts, since only absent names are
  // inserted. Of two entries with the same name in the block the first wins: fire 3, then fire 5
  // leaves 3.
  for (const auto& [name, amount] : readNames)
    if (mCounterNames.Find(name) == nullptr) mCounterNames.Insert(name, amount);
  for (const auto& [key, value] : readValues)
    if (mCounterValues.Find(key) == nullptr) mCounterValues.Insert(key, value);
  mObjectives.MergeFrom(objectives);
  mTimers.MergeFrom(timers);
  mCampaignIndex = index;
  mState = state;
  mMoney = money;
  mStartMoney = startMoney;
  mCountDownTicks = ticks;
  mCountDownRunning = running;
  return true;
}
