// The observer list: its step, the relays of the mission hooks and the map's observers.
#include <strings.h>
#include <algorithm>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "freeplay/efpevent.h"
#include "freeplay/efphazardobservers.h"
#include "freeplay/efpobserver.h"
#include "freeplay/efptrainobserver.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/house.h"

// Owns the observers in mObservers and offers them the mission's events. PurgeFinishedObservers
// updates them and drops those that report 1, while the relays pick the observers an event
// concerns; relays that collect an int stop at the first nonzero answer. An observed id of -1
// shuts an observer out of the relays. NoteMapObservers sets up the contamination and train
// observers from object names, and the last two methods use the train observers to break crossings
// and list broken lights.
void EFreeplay::AddObserver(EFPObserver* observer) {
  if (observer != nullptr) mObservers.emplace_back(observer);
}

// Finds the entry by address. The erase destroys the observer, so the caller's pointer is dead
// after a true result.
bool EFreeplay::RemoveObserver(EFPObserver* observer) {
  for (size_t i = 0; i < mObservers.size(); ++i)
    if (mObservers[i].get() == observer) {
      mObservers.erase(mObservers.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

// Removes just the first observer of the kind; others of the same kind stay.
void EFreeplay::RemoveObserverFor(int kind) {
  for (size_t i = 0; i < mObservers.size(); ++i)
    if (mObservers[i]->GetKind() == kind) {
      mObservers.erase(mObservers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

bool EFreeplay::HasObserverFor(int kind) const {
  for (const auto& observer : mObservers)
    if (observer->GetKind() == kind) return true;
  return false;
}

bool EFreeplay::IsObserving(int kind, int observedId) const {
  for (const auto& observer : mObservers)
    if (observer->GetKind() == kind && observer->GetObservedId() == observedId) return true;
  return false;
}

void EFreeplay::PurgeFinishedObservers() {
  // By index: an update may add observers at the end or remove others.
  for (size_t i = 0; i < mObservers.size();) {
    EFPObserver* observer = mObservers[i].get();
    if (observer->Update() == 1) {
      // Searched for by pointer, since the update may have shifted the entry. The index stays,
      // because the next observer moves into the gap: when B of A, B, C finishes, C is at 1.
      RemoveObserver(observer);
      continue;
    }
    ++i;
  }
}

namespace {

bool IsActionNamed(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

int FirstActionParameter(const MissionActionInfo& info) {
  // Keeps the low 32 bits with their sign, so 0xFFFFFFFF is read as -1.
  return static_cast<int>(static_cast<int32_t>(info.parameters[0]));
}

// A person inside a house of the id.
bool IsObservedInHouse(const EGenericObject* observed, int houseId) {
  // Ruling out negative ids keeps a parameter of -1 from matching an observed object whose parent
  // house id is -1 as well.
  return observed != nullptr && houseId >= 0 && observed->mParentHouseID == houseId;
}

}  // namespace

int EFreeplay::OnPreAction(const char* action, const MissionActionInfo& info) {
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    if (o->GetObservedId() == -1) continue;
    const EGenericObject* observed = o->GetObserved();
    // Train observers hear every action, and each EActionUse goes to all. Otherwise the observed
    // object must be the one acting or, for negotiating and arresting, the target: an arrest with
    // first parameter 57 reaches the observer of object 57.
    const bool handed = o->GetKind() == OBSERVER_TRAIN || (observed != nullptr && observed == info.owner) ||
                        IsActionNamed(action, "EActionUse") ||
                        ((IsActionNamed(action, "EActionNegotiate") || IsActionNamed(action, "EActionArrest")) &&
                         FirstActionParameter(info) == o->GetObservedId());
    if (!handed) continue;
    // A nonzero answer ends the round, so observers further back never hear of the action. List
    // order therefore matters.
    if (const int answer = o->OnPreAction(action, info)) return answer;
  }
  return 0;
}

int EFreeplay::OnPostAction(const char* action, const MissionActionInfo& info) {
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    if (o->GetObservedId() == -1) continue;
    const EGenericObject* observed = o->GetObserved();
    const int target = FirstActionParameter(info);
    const int kind = o->GetKind();
    bool handed = kind == OBSERVER_TRAIN || (observed != nullptr && observed == info.owner) ||
                  IsActionNamed(action, "EActionUse") || IsActionNamed(action, "EActionCheckVictim");
    // Each later test runs only while handed is false, because its assignment would otherwise
    // overwrite an earlier true.
    if (!handed && IsActionNamed(action, "EActionNegotiate"))
      handed = target == o->GetObservedId() || (kind == OBSERVER_HOSTAGE_TAKING && target == o->GetHouseId()) ||
               (kind == OBSERVER_SUICIDE_WINDOW && IsObservedInHouse(observed, target)) ||
               kind == OBSERVER_DEMONSTRATION || kind == OBSERVER_PUNCH_FEST;
    if (!handed && IsActionNamed(action, "EActionFightPerson")) handed = kind == OBSERVER_PUNCH_FEST;
    // IsActionNamed compares whole names, so "EActionUse" above does not cover this action.
    if (!handed && IsActionNamed(action, "EActionUseEquipment"))
      handed = kind == OBSERVER_SUICIDE_WINDOW && IsObservedInHouse(observed, target);
    if (!handed && IsActionNamed(action, "EActionUnlinkPerson")) handed = target == o->GetObservedId();
    if (!handed) continue;
    if (const int answer = o->OnPostAction(action, info)) return answer;
  }
  return 0;
}

int EFreeplay::OnActionTag(const char* tag) {
  // A null tag is kept as an empty one, while the base hook gets the pointer as it came. The
  // member is set first, so it is already current during that call.
  mLastActionTag = BLString(tag != nullptr ? tag : "");
  return EMission::OnActionTag(tag);
}

int EFreeplay::OnAbortAction(const char* action, const MissionActionInfo& info) {
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    // Only the acting object's own observer is told. The null test matters: an observer without an
    // object would otherwise match an action without an owner.
    if (o->GetObservedId() == -1 || o->GetObserved() == nullptr || o->GetObserved() != info.owner) continue;
    if (const int answer = o->OnAbortAction(action, info)) return answer;
  }
  return 0;
}

int EFreeplay::OnPathFinished(EPath* path, EGenericObject* object) {
  // The base hook's answer is kept for the end and is returned only if no observer gives a nonzero
  // one. With 2 from the base and 1 from an observer, the result is 1.
  const int script = EMission::OnPathFinished(path, object);
  // An offender at the end of an escape path got away.
  if (path != nullptr && object != nullptr && object->mType == ACTOR_PERSON &&
      FPNameBegins(path->GetWideName(), "escapepath"))
    if (EFPEvent* event = FindRunEventOfPerson(object->mID)) event->Finish(false);
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    // Only observers of the very object that finished the path are asked.
    if (o->GetObservedId() == -1 || o->GetObserved() == nullptr || o->GetObserved() != object) continue;
    if (const int answer = o->OnPathFinished(path, object)) return answer;
  }
  return script;
}

int EFreeplay::OnCheckMoveCollision(EGenericObject* object, EActor* other) {
  const int script = EMission::OnCheckMoveCollision(object, other);
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    if (o->GetObservedId() == -1) continue;
    // There is no test for the object here; each observer with an observed id must sort out for
    // itself which collisions concern it.
    if (const int answer = o->OnCheckMoveCollision(object, other)) return answer;
  }
  return script;
}

void EFreeplay::OnCollision(EGenericObject* a, EGenericObject* b) {
  EMission::OnCollision(a, b);
  for (size_t i = 0; i < mObservers.size(); ++i)
    if (mObservers[i]->GetObservedId() != -1) mObservers[i]->OnCollision(a, b);
}

bool EFreeplay::OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl* position) {
  // False is final here: if the base hook refuses the hit, no observer is asked, and the first
  // observer to refuse ends the round.
  if (!EMission::OnHit(a, b, position)) return false;
  for (size_t i = 0; i < mObservers.size(); ++i)
    if (mObservers[i]->GetObservedId() != -1 && !mObservers[i]->OnHit(a, b, position)) return false;
  return true;
}

void EFreeplay::OnTrigger(const char* trigger, EActor* actor) {
  EMission::OnTrigger(trigger, actor);
  for (size_t i = 0; i < mObservers.size(); ++i) {
    EFPObserver* o = mObservers[i].get();
    if (o->GetObservedId() == -1) continue;
    // Train observers get every trigger, the others only those set off by their own object.
    if (o->GetKind() == OBSERVER_TRAIN || (actor != nullptr && o->GetObserved() == actor)) o->OnTrigger(trigger, actor);
  }
  // Done for every trigger, whoever set it off; UpdateGates reads the flag later.
  NoteGateTrigger(trigger);
}

void EFreeplay::NoteMapObservers() {
  if (gScene == nullptr) return;
  CreateContaminationObservers();
  ClearTrafficTriggers();
  CreateTrainObservers();
}

// Switches off the triggers whose names begin with "traffic" and returns how many it met,
// including those that were already inactive.
int EFreeplay::ClearTrafficTriggers() {
  if (gScene == nullptr) return 0;
  int cleared = 0;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
    if (n->value != nullptr && FPNameBegins(n->value->GetWideName(), "traffic")) {
      n->value->SetActive(false);
      ++cleared;
    }
  return cleared;
}

int EFreeplay::CreateContaminationObservers() {
  if (gScene == nullptr) return 0;
  // Houses and open houses are gathered into one list, so that the search for their partners is
  // written once.
  std::vector<EGenericObject*> houses;
  for (auto* n = gScene->mHouses.First(); n != nullptr; n = gScene->mHouses.Next(n))
    if (n->value != nullptr && FPNameBegins(n->value->GetWideName(), "industry_contam"))
      houses.push_back(n->value);
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
    if (n->value != nullptr && FPNameBegins(n->value->GetWideName(), "industry_contam"))
      houses.push_back(n->value);
  int made = 0;
  for (EGenericObject* house : houses) {
    const BLString name = house->GetWideName().ToNarrow();
    // The emitter: an object of the same name that is not a house.
    EGenericObject* emitter = nullptr;
    for (auto* n = gScene->mObjects.First(); n != nullptr && emitter == nullptr; n = gScene->mObjects.Next(n))
      if (n->value != nullptr && n->value != house && n->value->mType == ACTOR_OBJECT &&
          strcasecmp(n->value->GetWideName().ToNarrow().Text(), name.Text()) == 0)
        emitter = n->value;
    ETrigger* trigger = nullptr;
    for (auto* n = gScene->mTriggers.First(); n != nullptr && trigger == nullptr; n = gScene->mTriggers.Next(n))
      if (n->value != nullptr && strcasecmp(n->value->GetWideName().ToNarrow().Text(), name.Text()) == 0)
        trigger = n->value;
    // Both partners are needed. A house lacking one is logged and skipped, and the rest still get
    // their observers.
    if (emitter == nullptr || trigger == nullptr) {
      LogPrintf("?Free play: the contamination house \"%s\" lacks its emitter or trigger", name.Text());
      continue;
    }
    AddObserver(new EFPObserverContamination(house->mID, emitter->mID, trigger->mID, CONTAMINATION_CHEMICAL));
    ++made;
  }
  return made;
}

int EFreeplay::CreateTrainObservers() {
  // Reset before the scene test, so that a call without a scene leaves 0 and not an old count.
  mTrainCount = 0;
  if (gScene == nullptr) return 0;
  std::vector<BLString> made;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* vehicle = n->value;
    if (vehicle == nullptr) continue;
    BLString name = vehicle->GetWideName().ToNarrow();
    name.ToLower();
    if (std::strncmp(name.Text(), "train", 5) != 0) continue;
    // One observer per suffix: "Train_A" gives "_a", and a second vehicle named "train_a" is
    // skipped. A plain "train" has the empty suffix, which counts like the others. The first
    // vehicle found is the one handed to the observer.
    const BLString suffix(name.Text() + 5);
    if (std::find(made.begin(), made.end(), suffix) != made.end()) continue;
    made.push_back(suffix);
    AddObserver(new EFPObserverTrain(vehicle, suffix.ToWide(), mParameters.trainCycle));
    ++mTrainCount;
  }
  return mTrainCount;
}

EGenericObject* EFreeplay::GetRandomTrain() {
  // Borrowed pointers; the observers still belong to mObservers.
  std::vector<EFPObserverTrain*> trains;
  for (const auto& observer : mObservers)
    if (observer->GetKind() == OBSERVER_TRAIN && observer->GetObservedId() != -1)
      if (auto* train = dynamic_cast<EFPObserverTrain*>(observer.get())) trains.push_back(train);
  // Keeps the modulo below from dividing by zero. With three trains, a draw of 17 picks index 2.
  if (trains.empty()) return nullptr;
  const size_t drawn = static_cast<size_t>(GameRand()) % trains.size();
  return trains[drawn]->BreakCrossing();
}

// Unlike GetRandomTrain, this also asks train observers whose observed id is -1, so their broken
// lights are still listed.
std::vector<int> EFreeplay::GetRailwayCrossingObjects() const {
  std::vector<int> lights;
  for (const auto& observer : mObservers)
    if (observer->GetKind() == OBSERVER_TRAIN)
      if (const auto* train = dynamic_cast<const EFPObserverTrain*>(observer.get())) train->CollectBrokenLights(lights);
  return lights;
}
