// The event list, its per-step update and the scheduler that starts one event at most per step.
#include <iterator>

#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "freeplay/efpfireevents.h"
#include "freeplay/efpmedicalevents.h"
#include "freeplay/fpeventcatalogue.h"
#include "freeplay/fpincidentcatalogue.h"
#include "world/detailpolygon.h"
#include "world/escene.h"
#include "world/polygon.h"

void EFreeplay::CreateEvents() {
  // Both lists are emptied before the client test, so a client ends up with no events at all
  // rather than with old ones.
  mEvents.clear();
  mSecondEvents.clear();
  if (IsClient() || (gGame != nullptr && VI3::Game::IsClientMode(gGame->GetGameMode()))) return;
  for (const FreeplayCatalogueEntry& entry : kFreeplaySecondCatalogue) {
    // Null means that the class has no incident event of its own; the entry then becomes a plain
    // listed event below. The list takes ownership of the new object.
    if (EFPEvent* incident = CreateIncidentEvent(entry.className)) {
      mSecondEvents.emplace_back(incident);
      continue;
    }
    mSecondEvents.push_back(std::make_unique<EFPListedEvent>(entry.className, entry.textId, entry.scoreKey));
  }
  mEvents = MakeListedEvents();
}

namespace {

// The makers of a catalogue entry's event, asked in this order; the last makes every entry.
using ListedEventMaker = EFPEvent* (*)(const FreeplayCatalogueEntry& entry);
// Gives null for a class it does not make, as do the fire and incident makers, and
// MakeListedEvents then goes on to the next one.
EFPEvent* MakeMedical(const FreeplayCatalogueEntry& entry) { return CreateMedicalEvent(entry.className); }
EFPEvent* MakeFire(const FreeplayCatalogueEntry& entry) { return CreateFireEvent(entry.className); }
EFPEvent* MakeIncident(const FreeplayCatalogueEntry& entry) { return CreateIncidentEvent(entry.className); }
// Does not return null, which is what ends the search for a maker.
EFPEvent* MakePlain(const FreeplayCatalogueEntry& entry) {
  return new EFPListedEvent(entry.className, entry.textId, entry.scoreKey);
}
// MakePlain has to stay last, since it accepts every entry and would hide the makers behind it.
// The positions in this array are what gMakerOfEntry stores.
const ListedEventMaker kListedEventMakers[] = {MakeMedical, MakeFire, MakeIncident, MakePlain};
constexpr int kListedEventMakerCount = static_cast<int>(std::size(kListedEventMakers));

// The maker that made each entry the first time: a load makes the list again, and asks it alone.
int gMakerOfEntry[kFreeplayListedEvents];
// While this is false the table above holds nothing usable.
bool gMakersKnown = false;

}  // namespace

std::vector<std::unique_ptr<EFPEvent>> EFreeplay::MakeListedEvents() const {
  std::vector<std::unique_ptr<EFPEvent>> events;
  // A client leaves before the table of makers is touched, so its empty list does not mark the
  // makers as known.
  if (IsClient() || (gGame != nullptr && VI3::Game::IsClientMode(gGame->GetGameMode()))) return events;
  events.reserve(kFreeplayListedEvents);
  for (int i = 0; i < kFreeplayListedEvents; ++i) {
    const FreeplayCatalogueEntry& entry = kFreeplayCatalogue[i];
    // A remembered maker is asked directly. Should it return null, the loop below goes through the
    // makers from the start.
    EFPEvent* event = gMakersKnown ? kListedEventMakers[gMakerOfEntry[i]](entry) : nullptr;
    // The index is stored on each try, so the last one written belongs to the maker that
    // succeeded. For a fire entry, index 0 gives null and index 1 gives the event; the table keeps
    // 1, and the next list calls MakeFire alone.
    for (int m = 0; event == nullptr && m < kListedEventMakerCount; ++m) {
      event = kListedEventMakers[m](entry);
      gMakerOfEntry[i] = m;
    }
    events.emplace_back(event);
  }
  // Set after the loop, when the table has an index for each entry.
  gMakersKnown = true;
  return events;
}

// Takes ownership; a null pointer is dropped, so the loops over the list need no test for it.
void EFreeplay::AddEvent(std::unique_ptr<EFPEvent> event) {
  if (event) mEvents.push_back(std::move(event));
}

EFPEvent* EFreeplay::FindDirectEvent(const char16_t* className) const {
  // The main list is searched first, so a class that stands in both lists gives the event from
  // that one.
  if (EFPEvent* listed = FindEventByClass(className)) return listed;
  for (const auto& event : mSecondEvents)
    if (event->GetClassName() == className) return event.get();
  return nullptr;
}

bool EFreeplay::IsHomicideEventRunning() const {
  const EFPEvent* homicide = FindDirectEvent(u"EFPHomicide");
  return homicide != nullptr && homicide->IsRunning();
}

EFPEvent* EFreeplay::FindEventByClass(const char16_t* className) const {
  for (const auto& event : mEvents)
    if (event->GetClassName() == className) return event.get();
  return nullptr;
}

EFPEvent* EFreeplay::FindEvent(int runId) const {
  // Refused before the search, so that an event which itself carries a negative run id cannot be
  // found by it.
  if (runId < 0) return nullptr;
  for (const auto& event : mEvents)
    if (event->GetRunId() == runId) return event.get();
  // A run of the second catalogue keeps its persons and vehicles too.
  for (const auto& event : mSecondEvents)
    if (event->GetRunId() == runId) return event.get();
  return nullptr;
}

bool EFreeplay::IsInHistory(const BLWString& name) const {
  int index = -1;
  return mHistory.Find(name, index);
}

bool EFreeplay::IsInEventZones(const VisVector_cl& position) const {
  // Zones limit events only in a campaign that names areas; in the other cases, and without a
  // scene, every position counts as inside.
  if (mKind != FREEPLAY_CAMPAIGN || mParameters.mission.eventAreas.empty() || gScene == nullptr) return true;
  // A position is inside when one polygon bears the name of an area and its outline holds x and y;
  // the height is not looked at. If no polygon has such a name, no position is inside.
  for (auto* n = gScene->mDetailPolygons.First(); n != nullptr; n = gScene->mDetailPolygons.Next(n)) {
    const DetailPolygon* polygon = n->value;
    if (polygon == nullptr) continue;
    for (const BLWString& name : mParameters.mission.eventAreas)
      if (polygon->GetWideName() == name && polygon->GetOutline().IsInside(position.x, position.y)) return true;
  }
  return false;
}

void EFreeplay::UpdateEvents() {
  const float step = StepSeconds();
  for (const auto& event : mEvents) {
    if (event->GetTimer() > 0.0f) {
      const float left = event->GetTimer() - step;
      // Held at 0 so that the timer does not go negative: 0.05 left with a step of 0.1 gives 0.
      // This happens before Update, which therefore sees the new value.
      event->SetTimer(left > 0.0f ? left : 0.0f);
    }
    event->Update();
  }
}

namespace {

// The first type-3 quest task whose event is in the history loses that entry,
// so that a quest event may start again at once.
void DropQuestEventFromHistory(std::vector<QuestTask>& quest, BLRingBuffer<BLWString>& history) {
  for (const QuestTask& task : quest) {
    if (task.type != 3) continue;
    int index = -1;
    if (history.Find(task.eventName, index)) {
      // The function returns straight after the removal, so one call frees one entry at most and
      // the index is not used again.
      history.RemoveAt(index);
      return;
    }
  }
}

}  // namespace

// First come the tests that can end the step, then a random draw for each event that may start,
// and last the drawn events are tried until one starts.
void EFreeplay::RunScheduler() {
  const float step = StepSeconds();
  const double now = GetGameTime();
  // Ticks times step is the time played: a wait of 30 seconds with a step of 0.1 ends after about
  // 300 ticks.
  if (mParameters.initialEventWaitDuration > static_cast<float>(mTicks) * step) return;
  if (static_cast<double>(mParameters.minDurationBetweenEvents + mExtraPause) > now - mLastEventStart) return;
  const bool debug = cvar::z4_fp_debug().GetBool();
  int running = 0;
  for (const auto& event : mEvents) {
    if (!event->IsRunning()) continue;
    ++running;
    if (debug) LogPrintf("Event %s is running, nr: %d", event->GetClassName().ToNarrow().Text(), running);
  }
  if (mKind == FREEPLAY_CAMPAIGN) {
    // A campaign is limited by its allowance. Other kinds use the concurrency, where 4 or more
    // means no limit.
    if (running >= mCampaignAllowance) return;
  } else if (mConcurrency < 4 && running >= mConcurrency) {
    return;
  }
  float factor = mParameters.globalEventFrequencyFactor * step;
  // The boost applies until the first start attempt, and again when nothing runs and the last
  // finish lies too far back.
  if (mStartAttempts == 0 || (running == 0 && now - mLastEventFinish > mParameters.maxIdleDuration))
    factor *= mParameters.initialEventFrequencyBoost;
  // Drawn from the saved master generator, so that the chooser's picks can be repeated after a
  // load.
  mChooser.Seed(mMaster.Next());
  mChooser.Clear();
  for (const auto& event : mEvents) {
    if (!event->IsEnabled() || event->IsRunning()) continue;
    if (IsInHistory(event->GetClassName())) continue;
    if (mEventsStarted == 0 && !event->MayBeFirst()) continue;
    const float worth = event->GetWorth();
    // A negative worth skips this test. With a level of 0.75, a worth of 0.5 and a limit of 1.0
    // the sum is 1.25, so the event is passed over unless it may exceed the limit.
    if (worth >= 0.0f && mCurrentLevelState + worth > mUpperRatingLimit && !event->MayRunOverRatingLimit()) continue;
    // The frequency counts per 600 seconds. A frequency of 6 with a step of 0.1 and no other
    // factors gives 0.001 per step, which is 6 over the 6000 steps of ten minutes.
    float p = event->GetFrequency() * (1.0f / 600.0f) * factor;
    if (p > 1.0f) p = 1.0f;
    // Events refused above take no draw, so a change to those tests also changes the random
    // sequence that follows.
    if (mMaster.Chance(p)) mChooser.Add(event.get());
  }
  while (!mChooser.IsEmpty()) {
    EFPEvent* event = mChooser.Take();
    const float worth = event->GetWorth();
    const bool overLimit = worth >= 0.0f && mCurrentLevelState + worth > mUpperRatingLimit;
    VisVector_cl position(0.0f, 0.0f, 0.0f);
    const int result = event->Start(position, overLimit);
    if (overLimit) continue;
    if (result != EFPEvent::kNotStarted) event->SetCountsToRating(true);
    // Counted even when the event did not start, which also ends the initial boost above. A full
    // start is counted on the event itself in ReportEventStarted.
    ++mStartAttempts;
    if (result == EFPEvent::kNotStarted || result == EFPEvent::kStartedQuietly) event->CountStartAttempt(false);
    if (result == EFPEvent::kNotStarted) continue;
    if (result == EFPEvent::kStartedQuietly) {
      if (debug) LogPrintf("Event: %s triggered", event->GetClassName().ToNarrow().Text());
      if (Trace().started != nullptr) Trace().started(*event, position);
      mLastEventStart = static_cast<float>(now);
      // A quiet start sets its own extra pause, which is added to the minimum duration at the top.
      // With 20 and 5 the next start waits 25 seconds.
      mExtraPause = event->GetRepeatOffset();
      mHistory.PushFront(event->GetClassName());
      if (mKind == FREEPLAY_CAMPAIGN) DropQuestEventFromHistory(mQuest, mHistory);
      return;
    }
    StartEvent(event, position);
    return;
  }
}

bool EFreeplay::StartEvent(EFPEvent* event, const VisVector_cl& position) {
  if (event == nullptr) return false;
  if (cvar::z4_fp_debug().GetBool()) LogPrintf("Event: %s triggered", event->GetClassName().ToNarrow().Text());
  ReportEventStarted(event, position);
  mExtraPause = 0.0f;
  mLastStatistics = static_cast<float>(GetGameTime() - 10.0);
  BLWString entry = event->GetClassName();
  // With the text id added, the entry differs from the bare class name that the scheduler looks
  // up.
  if (event->HasHistoryWithTextId()) entry += event->GetTextId();
  mHistory.PushFront(entry);
  if (mKind == FREEPLAY_CAMPAIGN) DropQuestEventFromHistory(mQuest, mHistory);
  return true;
}

void EFreeplay::ReportEventStarted(EFPEvent* event, const VisVector_cl& position) {
  if (event == nullptr) return;
  mLastEventStart = static_cast<float>(GetGameTime());
  mExtraPause = 0.0f;
  mLastStatistics = static_cast<float>(GetGameTime() - 10.0);
  event->SetCountsToRating(false);
  // A client skips the attempt count, the radar ping, the running state and the incident entry,
  // but still updates the times and the counter and plays the comment.
  if (!IsClient()) {
    event->CountStartAttempt(true);
    screens::ShowRadarPing(position.x, position.y);
    event->SetRunning();
    screens::AddIncident(event->GetTextId(), position, event->GetRunId());
  }
  const SessionEvents& send = GetSessionEvents();
  // Only a host passes the start on, and only if the session has supplied the function that builds
  // the message.
  if (IsHost() && gGame != nullptr && send.freeplayEventShown != nullptr)
    gGame->QueueEventForClients(send.freeplayEventShown(event->GetRunId(), position, event->GetTextId()));
  // From the first start on, the scheduler no longer asks MayBeFirst.
  ++mEventsStarted;
  if (Trace().started != nullptr) Trace().started(*event, position);
  const BLWString comment = event->GetSupervisorStartText();
  if (!comment.IsEmpty())
    if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayComment(comment);
}
