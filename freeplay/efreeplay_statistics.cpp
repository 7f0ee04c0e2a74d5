// The statistics recount: the nine object counters and, per run, the counts of
// the fire objects its event lit.
#include <algorithm>

#include "actions/eactionlist.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/house.h"

namespace {

// A null pointer gives false, so callers may pass a list value without testing it first. Hidden
// objects do not count, even when fully burned.
bool FreeplayObjectBurntOut(const EGenericObject* object) {
  return object != nullptr && !object->mHidden && object->mBurnStatus == OBS_FULLBURNED;
}

// The first counter the person falls in, -1 when none.
int FreeplayPersonCounter(const EPerson& person) {
  // The order of the tests ranks the states, because each person adds to at most one counter. An
  // injured gangster who is also contaminated counts as injured only.
  if (person.GetState() == EPerson::PERSONSTATE_DEAD) return EFreeplay::COUNTER_DEAD_PERSONS;
  if (person.GetState() > 0) return EFreeplay::COUNTER_INJURED_PERSONS;
  if (person.IsContaminated()) return EFreeplay::COUNTER_CONTAMINATED_PERSONS;
  // The behaviour value splits the gangsters: 63 still falls in COUNTER_GANGSTERS, 64 in
  // COUNTER_OTHER_GANGSTERS.
  if (person.IsGangster())
    return person.GetBehaviour() < 64 ? EFreeplay::COUNTER_GANGSTERS : EFreeplay::COUNTER_OTHER_GANGSTERS;
  if (person.IsHostage()) return EFreeplay::COUNTER_HOSTAGES;
  return -1;
}

// A hidden person counts only when it sits in a vehicle that does not enclose it and nobody carries it.
bool FreeplayPersonCounts(const EPerson& person) {
  // The carrier and vehicle tests concern hidden persons only; a visible person counts even while
  // carried.
  if (!person.mHidden) return true;
  if (person.mCarrierID >= 0) return false;
  const EVehicle* car = person.GetEnteredCar();
  return car != nullptr && !car->IsFlagSet(OF_PERSON_ENCLOSED);
}

// The persons or vehicles of the run's event that pass the test.
template <class Test>
int FreeplayCountRunActors(const EFreeplay& freeplay, int runId, bool persons, Test test) {
  // A negative run id is not looked up. It counts 0, as do an unknown run and a missing scene.
  const EFPEvent* event = runId >= 0 ? freeplay.FindEvent(runId) : nullptr;
  if (event == nullptr || gScene == nullptr) return 0;
  std::vector<int> personIds, vehicleIds;
  event->CollectOwnActors(personIds, vehicleIds);
  int count = 0;
  for (int id : persons ? personIds : vehicleIds) {
    // An id the scene has no object for is skipped. The tests cast the actor back to EPerson or
    // EVehicle, so the persons flag must match the type the caller's test expects.
    EGenericObject* actor = persons ? static_cast<EGenericObject*>(gScene->GetPerson(id))
                                    : static_cast<EGenericObject*>(gScene->GetVehicle(id));
    if (actor != nullptr && test(actor)) ++count;
  }
  return count;
}

}  // namespace

int EFreeplay::CountHurtPersons(int runId) const {
  return FreeplayCountRunActors(*this, runId, true,
                                [](EGenericObject* p) { return static_cast<EPerson*>(p)->GetState() > 0; });
}

// Unlike CountHurtPersons, this leaves animals out.
int EFreeplay::CountDeadPersons(int runId) const {
  return FreeplayCountRunActors(*this, runId, true, [](EGenericObject* p) {
    const EPerson* person = static_cast<EPerson*>(p);
    return person->IsDead() && !person->IsAnimal();
  });
}

int EFreeplay::CountRunPersons(int runId) const {
  return FreeplayCountRunActors(*this, runId, true, [](EGenericObject*) { return true; });
}

int EFreeplay::CountRunContaminatedPersons(int runId) const {
  return FreeplayCountRunActors(*this, runId, true,
                                [](EGenericObject* p) { return static_cast<EPerson*>(p)->IsContaminated(); });
}

// Passing false selects the vehicle ids, which the cast to EVehicle in the test depends on.
int EFreeplay::CountRunSmokingVehicles(int runId) const {
  return FreeplayCountRunActors(*this, runId, false,
                                [](EGenericObject* v) { return static_cast<EVehicle*>(v)->mSmoking; });
}

int EFreeplay::CountRunDestroyedVehicles(int runId) const {
  return FreeplayCountRunActors(*this, runId, false,
                                [](EGenericObject* v) { return static_cast<EVehicle*>(v)->mDestroyed; });
}

void EFreeplay::UpdateStatistics() {
  const float now = static_cast<float>(GetGameTime());
  // Limits how often the full walk over the scene runs. Until the interval has passed, the
  // counters and fire queries keep the values of the last recount.
  if (now - mLastStatistics < kStatisticsInterval) return;
  mLastStatistics = now;
  RecountStatistics();
}

int EFreeplay::GetFireRunId(int fireId) const {
  // The search needs mFireRuns sorted by fire id, as RecountStatistics leaves it. INT32_MIN sorts
  // before every other run id, so the search lands on the fire's own pair. With (4,1) and (7,2),
  // asking for 7 gives run 2, while asking for 5 also lands on (7,2) and gives -1.
  const auto at = std::lower_bound(mFireRuns.begin(), mFireRuns.end(), std::make_pair(fireId, INT32_MIN));
  return at != mFireRuns.end() && at->first == fireId ? at->second : -1;
}

void EFreeplay::RecountStatistics() {
  for (int& counter : mObjectCounters) counter = 0;
  mFireStatistics.clear();
  mFireRuns.clear();
  for (const auto& event : mEvents) {
    // Only running events with a valid run id can claim fires, and an event may have no fire list.
    const std::vector<int>* fires = event->IsRunning() && event->GetRunId() >= 0 ? event->GetOwnFires() : nullptr;
    if (fires == nullptr) continue;
    for (int id : *fires) mFireRuns.emplace_back(id, event->GetRunId());
  }
  // A fire two runs claim belongs to the first in list order.
  const auto byFire = [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) {
    return a.first < b.first;
  };
  bool ascending = true;
  // The comparison is strict, so a repeated id also counts as out of order and leads to the sort
  // and the removal of duplicates. A list that already rises skips both.
  for (size_t i = 1; i < mFireRuns.size() && ascending; ++i) ascending = mFireRuns[i - 1].first < mFireRuns[i].first;
  if (!ascending) {
    // The sort must be stable, since unique keeps the first pair of each id. (3,1), (8,1), (3,2)
    // becomes (3,1), (3,2), (8,1) and then (3,1), (8,1), so fire 3 stays with run 1.
    std::stable_sort(mFireRuns.begin(), mFireRuns.end(), byFire);
    mFireRuns.erase(std::unique(mFireRuns.begin(), mFireRuns.end(),
                                [](const std::pair<int32_t, int32_t>& a, const std::pair<int32_t, int32_t>& b) {
                                  return a.first == b.first;
                                }),
                    mFireRuns.end());
  }
  // Without a scene the counters stay at zero and the fire statistics empty, but the map from
  // fires to runs is already complete.
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && n->value->mType == ACTOR_OBJECT && FreeplayObjectBurntOut(n->value))
      ++mObjectCounters[COUNTER_DESTROYED_OBJECTS];
  // Houses and open houses sit in separate lists but add to the same counter.
  for (auto* n = gScene->mHouses.First(); n != nullptr; n = gScene->mHouses.Next(n))
    if (FreeplayObjectBurntOut(static_cast<const EGenericObject*>(n->value)))
      ++mObjectCounters[COUNTER_DESTROYED_HOUSES];
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
    if (FreeplayObjectBurntOut(static_cast<const EGenericObject*>(n->value)))
      ++mObjectCounters[COUNTER_DESTROYED_HOUSES];
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (n->value != nullptr && !n->value->mHidden && n->value->mDestroyed) ++mObjectCounters[COUNTER_DESTROYED_VEHICLES];
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    if (n->value == nullptr || !FreeplayPersonCounts(*n->value)) continue;
    const int counter = FreeplayPersonCounter(*n->value);
    // A person in no category gives -1, which must not be used as an index.
    if (counter >= 0) ++mObjectCounters[counter];
  }
  if (mFireRuns.empty()) return;
  // The fires in id order beside the claimed ids in the same order.
  size_t claim = 0;
  FireRunStatistics* entry = nullptr;
  int seen = 0;
  // Both sequences rise by id, so one pass pairs them. With fires 2, 4, 5, 9 and claims 4, 9, fire
  // 2 is passed over, 4 matches, 5 moves the claim on to 9, and 9 matches. The limit on seen
  // includes unclaimed fires.
  for (auto* n = gScene->mFireObjects.First(); n != nullptr && seen < kMaxStatisticsFires && claim < mFireRuns.size();
       n = gScene->mFireObjects.Next(n), ++seen) {
    const EFireObject* fire = n->value;
    if (fire == nullptr) break;
    while (claim < mFireRuns.size() && mFireRuns[claim].first < fire->mID) ++claim;
    if (claim == mFireRuns.size() || mFireRuns[claim].first != fire->mID) continue;
    const int runId = mFireRuns[claim].second;
    // Neighbouring fires often share a run, so the last entry is reused. An insert can move the
    // elements, which is why entry is taken again from the iterator afterwards.
    if (entry == nullptr || entry->runId != runId) {
      // Few runs burn at once: a walk finds the entry.
      auto at = mFireStatistics.begin();
      while (at != mFireStatistics.end() && at->runId < runId) ++at;
      if (at == mFireStatistics.end() || at->runId != runId) {
        FireRunStatistics made;
        made.runId = runId;
        // Inserting before the first larger run id keeps the list sorted for the binary search in
        // FindFireStatistics. Run 5 goes between 2 and 7.
        at = mFireStatistics.insert(at, made);
      }
      entry = &*at;
    }
    ++entry->total;
    // A burning fire is never also part burnt. One that is out with an energy of exactly 0 or 1
    // adds to the total only.
    if (fire->IsFireBurning())
      ++entry->burning;
    else if (fire->mEnergy > 0.0f && fire->mEnergy < 1.0f)
      ++entry->partBurnt;
  }
}

// The pointer leads into mFireStatistics and is valid only until the next recount clears that
// list.
const EFreeplay::FireRunStatistics* EFreeplay::FindFireStatistics(int runId) const {
  const auto at = std::lower_bound(mFireStatistics.begin(), mFireStatistics.end(), runId,
                                   [](const FireRunStatistics& s, int id) { return s.runId < id; });
  return at != mFireStatistics.end() && at->runId == runId ? &*at : nullptr;
}

int EFreeplay::GetBurningFires(int runId) const {
  const FireRunStatistics* s = FindFireStatistics(runId);
  return s != nullptr ? s->burning : 0;
}

bool EFreeplay::IsFireOutcomeGood(int runId) const {
  const FireRunStatistics* s = FindFireStatistics(runId);
  // A run without counted fires has a good outcome. Otherwise nothing may burn and at least one
  // fire must be part burnt: 3 fires with 1 part burnt give true, 3 with none give false.
  if (s == nullptr) return true;
  if (s->burning > 0) return false;
  return !(s->total > 0 && s->partBurnt == 0);
}

// Returns false when at least one person had to be left in place. An unknown run, a missing scene
// or persons already gone give true.
bool EFreeplay::RemoveRunPersons(int runId) {
  const EFPEvent* event = runId >= 0 ? FindEvent(runId) : nullptr;
  if (event == nullptr || gScene == nullptr) return true;
  std::vector<int> personIds, vehicleIds;
  event->CollectOwnActors(personIds, vehicleIds);
  bool all = true;
  for (int id : personIds) {
    EPerson* person = gScene->GetPerson(id);
    if (person == nullptr) continue;
    const EVehicle* car = person->GetEnteredCar();
    // Someone in a vehicle can go only if it is a civil one. Anyone else must have no entered
    // vehicle id, no carrier, be visible and not be in healing.
    const bool removable = car != nullptr ? car->IsCivil()
                                          : person->GetEnteredCarID() < 0 && person->mCarrierID < 0 &&
                                                !person->mHidden && !person->mHealing;
    if (!removable) {
      // The loop goes on after a refusal, so the other persons are still removed.
      all = false;
      continue;
    }
    person->PushActionDeleteOwner(ACTION_NEWLIST);
  }
  return all;
}

// The first running event in list order that holds the person wins. The event stays owned by
// mEvents, so the caller must not delete it.
EFPEvent* EFreeplay::FindRunEventOfPerson(int personId) const {
  std::vector<int> persons, vehicles;
  for (const auto& event : mEvents) {
    if (!event->IsRunning()) continue;
    persons.clear();
    event->CollectOwnActors(persons, vehicles);
    for (int id : persons)
      if (id == personId) return event.get();
  }
  return nullptr;
}
