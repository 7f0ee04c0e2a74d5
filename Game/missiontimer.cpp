/*
 * Counts named timers in milliseconds and calls the mission's OnTimer when one reaches its period.
 * MissionTimerSet::Update walks the active map; a timer that a hook creates during the walk goes
 * to the pending map, and an active one that a hook removes is parked in a list, so the walk does
 * not run into a deleted timer. After the walk the parked timers are deleted first, then the
 * pending ones move over and replace active ones of the same name. The maps hold raw pointers that
 * the set owns, so code that takes a timer out must delete it or hand it on.
 */
#include "Game/missiontimer.h"

#include <memory>

#include "Game/emission.h"
#include "baselib/streams/archive.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "world/blockreader.h"

MissionTimer::MissionTimer() : mName("") {}

MissionTimer::MissionTimer(const BLString& name, int kind, float timeout, bool physicsBound)
    : mName(name), mKind(kind), mPhysicsBound(physicsBound) {
  // A negative timeout becomes 0. The period is cut to whole milliseconds: 2.5 seconds give 2500,
  // 0.0004 seconds give 0.
  mTimeOut = timeout > 0.0f ? timeout : 0.0f;
  mPeriod = static_cast<int32_t>(mTimeOut * 1000.0f);
}

// The paused flag is left alone, so a timer started while paused does not run out before Resume.
void MissionTimer::Start(int32_t physicsClock) {
  mStarted = true;
  mElapsed = 0;
  mStartTime = physicsClock;
}

// The elapsed time stays, so a timeout cut below it makes a running timer run out at its next
// update. With 10 seconds set, a delta of -12 gives 0, not -2.
float MissionTimer::ModifyTimeOut(float delta) {
  mTimeOut += delta;
  if (mTimeOut < 0.0f) mTimeOut = 0.0f;
  mPeriod = static_cast<int32_t>(mTimeOut * 1000.0f);
  return mTimeOut;
}

void MissionTimer::Update(int32_t value, int32_t physicsClock, EMission* mission) {
  if (!mStarted || mPaused) return;
  // A bound timer works out its elapsed time afresh from the start time, so time spent paused
  // counts once it resumes; an unbound one adds up only the steps it sees.
  if (mPhysicsBound)
    mElapsed = value - mStartTime;
  else
    mElapsed += value;
  if (mElapsed < mPeriod) return;
  // The hook may replace this timer: the name and timeout are taken first.
  const BLString name = mName;
  const float timeout = mTimeOut;
  if (mKind == kSingle) {
    // Cleared before the hook runs, so a hook that starts the same timer again is not undone
    // afterwards.
    mElapsed = 0;
    mStarted = false;
    if (mission != nullptr) mission->OnTimer(name.Text(), timeout);
  } else if (mKind == kInterval) {
    // A long step can cover several periods: with a period of 100 and 250 elapsed, the hook runs
    // at 250 and at 150, and 50 remain. A period of 0 would never use up the elapsed time, so the
    // loop condition limits it to one call per update.
    do {
      if (mission != nullptr) mission->OnTimer(name.Text(), timeout);
      mElapsed = mElapsed > mPeriod ? mElapsed - mPeriod : 0;
    } while (mPeriod != 0 && mElapsed >= mPeriod);
    // A bound timer counts on from here, which drops the remainder; an unbound one carries it on
    // in mElapsed.
    mStartTime = physicsClock;
  }
}

bool MissionTimer::SerializeTo(Archive& archive) const {
  // The order of the values must match SerializeFrom. The chain ends at the first write that
  // fails.
  return archive.Write(mName) > 0 && archive.Write(static_cast<int>(mPeriod)) > 0 && archive.Write(mTimeOut) > 0 &&
         archive.Write(static_cast<int>(mKind)) > 0 && archive.Write(mStarted) > 0 &&
         archive.Write(static_cast<int>(mElapsed)) > 0 && archive.Write(mPhysicsBound) > 0 &&
         archive.Write(static_cast<int>(mStartTime)) > 0 && archive.Write(mPaused) > 0;
}

bool MissionTimer::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Timer");
  // Everything is read into locals and stored only after the last read succeeds, so a damaged
  // record leaves the timer as it was.
  BLString name;
  int32_t period = 0, kind = 0, elapsed = 0, start = 0;
  float timeout = 0.0f;
  bool started = false, bound = false, paused = false;
  if (!in.Narrow(name, "the name") || !in.Int(period, "the period") || !in.Float(timeout, "the timeout") ||
      !in.Int(kind, "the kind") || !in.Bool(started, "the started flag") || !in.Int(elapsed, "the elapsed time") ||
      !in.Bool(bound, "the clock binding") || !in.Int(start, "the start time") || !in.Bool(paused, "the paused flag"))
    return false;
  mName = name;
  mPeriod = period;
  mTimeOut = timeout;
  mKind = kind;
  mStarted = started;
  mElapsed = elapsed;
  mPhysicsBound = bound;
  mStartTime = start;
  mPaused = paused;
  return true;
}

MissionTimerSet::~MissionTimerSet() {
  DeleteAll(mActive);
  DeleteAll(mPending);
}

// Clear does not free the timers, so they are deleted first. Null values are allowed, which
// MergeFrom relies on.
void MissionTimerSet::DeleteAll(maptree<BLString, MissionTimer*>& timers) {
  for (auto* n = timers.First(); n != nullptr; n = timers.Next(n)) delete n->value;
  timers.Clear();
}

// An installed clock function takes precedence; without a physics control or world the clock
// stands at 0.
int32_t MissionTimerSet::PhysicsClock() {
  if (sClock != nullptr) return sClock();
  PHControl* control = PHControl::GetCurrent();
  if (control == nullptr || control->GetWorld() == nullptr) return 0;
  const double seconds = static_cast<double>(control->GetStepCounter()) * control->GetWorld()->GetStepSize();
  // The cut to whole seconds comes before the multiplication, so 2.9 seconds give 2000 and bound
  // timers advance in jumps of at least 1000.
  return static_cast<int32_t>(static_cast<int64_t>(seconds)) * 1000;
}

void MissionTimerSet::CreateTimer(const BLString& name, int kind, float timeout, bool physicsBound) {
  if (!mUpdating) {
    if (auto* node = mActive.Find(name)) {
      delete node->value;
      mActive.RemoveAt(node);
    }
  }
  // Outside an update the old timer is gone by now, so the name is free. During one, an active
  // timer of the name lives on until Update swaps in the pending one.
  maptree<BLString, MissionTimer*>& target = mUpdating ? mPending : mActive;
  if (target.Find(name) != nullptr) return;
  target.Insert(name, new MissionTimer(name, kind, timeout, physicsBound));
}

void MissionTimerSet::MergeFrom(MissionTimerSet& other) {
  for (auto* n = other.mActive.First(); n != nullptr; n = other.mActive.Next(n)) {
    if (mActive.Find(n->key) != nullptr) continue;
    mActive.Insert(n->key, n->value);
    // Ownership has moved to this set. The null keeps DeleteAll below from freeing the timer, so
    // only those whose names were already here are deleted.
    n->value = nullptr;
  }
  DeleteAll(other.mActive);
}

MissionTimer* MissionTimerSet::Find(const BLString& name) const { return FindActiveFirst(name); }

MissionTimer* MissionTimerSet::FindActiveFirst(const BLString& name) const {
  if (auto* node = mActive.Find(name)) return node->value;
  auto* node = mPending.Find(name);
  return node != nullptr ? node->value : nullptr;
}

// A name can be in both maps during an update. Starting and stopping look here first, so a hook
// that creates a timer anew and starts it reaches the new one, not the one about to be replaced.
MissionTimer* MissionTimerSet::FindPendingFirst(const BLString& name) const {
  if (auto* node = mPending.Find(name)) return node->value;
  auto* node = mActive.Find(name);
  return node != nullptr ? node->value : nullptr;
}

void MissionTimerSet::StartTimer(const BLString& name) {
  if (MissionTimer* timer = FindPendingFirst(name)) timer->Start(PhysicsClock());
}

void MissionTimerSet::StopTimer(const BLString& name) {
  if (MissionTimer* timer = FindPendingFirst(name)) timer->Stop();
}

bool MissionTimerSet::PauseTimer(const BLString& name) {
  MissionTimer* timer = FindActiveFirst(name);
  if (timer == nullptr) return false;
  timer->Pause();
  return true;
}

bool MissionTimerSet::ResumeTimer(const BLString& name) {
  MissionTimer* timer = FindActiveFirst(name);
  if (timer == nullptr) return false;
  timer->Resume();
  return true;
}

float MissionTimerSet::ModifyTimeOut(const BLString& name, float delta) {
  MissionTimer* timer = FindActiveFirst(name);
  // A changed timeout is never below 0, so -1 cannot be mistaken for one.
  return timer != nullptr ? timer->ModifyTimeOut(delta) : -1.0f;
}

bool MissionTimerSet::TimerIsStarted(const BLString& name) const {
  MissionTimer* timer = FindActiveFirst(name);
  return timer != nullptr && timer->IsStarted();
}

void MissionTimerSet::RemoveTimer(const BLString& name) {
  // With the name in both maps, only the active timer goes; the pending one still joins after the
  // step.
  auto* node = mActive.Find(name);
  maptree<BLString, MissionTimer*>* map = &mActive;
  if (node == nullptr) {
    node = mPending.Find(name);
    map = &mPending;
  }
  if (node == nullptr) return;
  // While the set is walked, the walk may still reach the timer: it stays
  // until the walk has ended and only stops now.
  if (mUpdating && map == &mActive) {
    node->value->Stop();
    mRemovedDuringUpdate.push_back(node->value);
  } else {
    // The walk in Update does not visit pending timers, so these can be deleted at once, even from
    // a hook.
    delete node->value;
  }
  map->RemoveAt(node);
}

void MissionTimerSet::StopAllTimers() {
  for (auto* n = mActive.First(); n != nullptr; n = mActive.Next(n)) n->value->Stop();
  for (auto* n = mPending.First(); n != nullptr; n = mPending.Next(n)) n->value->Stop();
}

void MissionTimerSet::RestartAllTimers() {
  // Read once, so all timers share the same start time.
  const int32_t clock = PhysicsClock();
  for (auto* n = mActive.First(); n != nullptr; n = mActive.Next(n)) n->value->Start(clock);
  for (auto* n = mPending.First(); n != nullptr; n = mPending.Next(n)) n->value->Start(clock);
}

void MissionTimerSet::Update(float stepLength) {
  // The fraction of a millisecond is lost at each step: 0.0625 seconds count as 62.
  const int32_t step = static_cast<int32_t>(stepLength * 1000.0f);
  const int32_t clock = PhysicsClock();
  mActive.Lock(true);
  mUpdating = true;
  for (auto* n = mActive.First(); n != nullptr; n = mActive.Next(n))
    n->value->Update(n->value->IsPhysicsBound() ? clock : step, clock, mMission);
  mUpdating = false;
  mActive.Lock(false);
  for (MissionTimer* timer : mRemovedDuringUpdate) delete timer;
  mRemovedDuringUpdate.clear();
  for (auto* n = mPending.First(); n != nullptr; n = mPending.Next(n)) {
    if (auto* old = mActive.Find(n->key)) {
      delete old->value;
      mActive.RemoveAt(old);
    }
    mActive.Insert(n->key, n->value);
  }
  // Drops only the entries; the timers now belong to mActive.
  mPending.Clear();
}

bool MissionTimerSet::SerializeTo(Archive& archive) const {
  const unsigned int count = static_cast<unsigned int>(mActive.GetCount() + mPending.GetCount());
  if (archive.Write(count) == 0) return false;
  // Active timers are written first. A name in both maps is written twice, and loading keeps the
  // first, the active one.
  for (const auto* map : {&mActive, &mPending})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n))
      if (archive.Write(n->value->GetName()) == 0 || !n->value->SerializeTo(archive)) return false;
  return true;
}

bool MissionTimerSet::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Timers");
  uint32_t count = 0;
  // Each holds at least two names, six 32-bit values and three flags.
  if (!in.Count(count, kMaxTimers, 35, "timers")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    if (!in.Narrow(name, "a timer's name")) return false;
    // The unique_ptr frees the timer when its record is damaged or its name is already present.
    // Timers filed before a damaged record stay.
    auto timer = std::make_unique<MissionTimer>();
    if (!timer->SerializeFrom(archive)) return false;
    if (mActive.Find(name) == nullptr) mActive.Insert(name, timer.release());
  }
  return true;
}
