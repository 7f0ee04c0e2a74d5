/*
 * Drives one train as a cycle counted in ticks: the cars wait far behind the start of the path,
 * and a run begins once the time since the last stop exceeds the cycle. Update counts the tick,
 * starts the run and closes the crossings; the run's end arrives through the action hooks, where
 * OnPathFinished orders a last move and OnPostAction sees that move end and opens the crossings.
 * Scene objects are kept as ids, 0 for none in the crossings, and looked up at each use, so one
 * that has gone is skipped. The save block restores this state field by field.
 */
#include "freeplay/efptrainobserver.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Game/emission.h"
#include "Game/missionhooks.h"
#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "net/esoundplayer.h"
#include "physics/phcollisionobject.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/scenelink.h"

namespace {

constexpr int kLightOff = 0;
constexpr int kLightBroken = 2;
constexpr int kLightWarning = 3;

bool TrainActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

// Suffixes and actor names both pass through here before they are compared, so capital letters in
// a map's names do not matter.
BLString TrainLowered(const BLWString& name) {
  BLString lower = name.ToNarrow();
  lower.ToLower();
  return lower;
}

// A text shorter than the prefix compares unequal, so callers need no length check first.
bool TrainBegins(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

EGenericObject* TrainObject(int id) { return gScene != nullptr && id != 0 ? gScene->GetObject(id) : nullptr; }

EVirtualObject* TrainArea(int id) { return gScene != nullptr && id != 0 ? gScene->GetVirtualObject(id) : nullptr; }

ETrigger* TrainTrigger(int id) { return gScene != nullptr && id != 0 ? gScene->GetTrigger(id) : nullptr; }

void TrainLight(int id, int mode) {
  if (EGenericObject* light = TrainObject(id)) light->EnableTrafficLight(mode);
}

// A gate plays one of the gates' animations where it has it; an object without it (a box standing
// in for a gate) keeps the animation it plays, which an unknown name would take from it, and with it
// the time that the train's block saves.
void TrainPlayGate(EGenericObject& gate, const char* name) {
  const BLString animation(name);
  if (gate.HasAnimation(animation)) gate.SetAnimation(animation, true, true, false);
}

// A gate read back stands as it was saved. Its own block has put back its animation, time and
// speed: in its side's swing or rest it stays so. A stand-in without a rest of its own goes on at
// its speed and in its direction, its time set only where its block has not set it already. Else
// (an older save) it takes its side's rest at the saved time.
void TrainRestoreGate(EGenericObject& gate, bool closed, float time) {
  const char* rest = closed ? "Closed" : "Opened";
  if (!gate.HasAnimation(BLString(rest))) {
    const float length = gate.GetAnimationLength();
    // The phase is a fraction of the length: a saved time of 1.5 in an animation of 6 gives 0.25.
    // The length test keeps an object without an animation from dividing by zero.
    if (gate.GetAnimationTime() != time && length > 0.0f) gate.SetAnimationPhase(time / length);
    return;
  }
  const BLString playing = gate.GetAnimationName();
  if (strcasecmp(playing.Text(), closed ? "Close" : "Open") == 0 || strcasecmp(playing.Text(), rest) == 0) return;
  TrainPlayGate(gate, rest);
  gate.SetAnimationTime(time, false);
}

void TrainGateSounds(const EGenericObject& gate) {
  ESoundPlayer* sound = ESoundPlayer::GetInstance();
  if (sound == nullptr) return;
  const VisVector_cl& p = gate.mPosition;
  sound->PlaySample3D(BLWString(u"mod:/Audio/FX/misc/railcrossing01.wav"), p.x, p.y, p.z, false);
  sound->PlaySample3D(BLWString(u"mod:/Audio/FX/misc/gate01.wav"), p.x, p.y, p.z, false);
}

// Changes the area's terrain first and then tells the router through the scene link, so that the
// router meets the new terrain. Where the link has no such function, just the terrain changes.
void TrainAreaTerrain(EVirtualObject& area, const char* terrain) {
  area.SetTerrain(BLString(terrain));
  const SceneLink& link = GetSceneLink();
  if (link.routerUpdateObjectTerrain != nullptr) link.routerUpdateObjectTerrain(&area);
}

// Objects are collected too but do not count: a vehicle or a person is what keeps a side from
// closing.
bool TrainAreaOccupied(EVirtualObject& area) {
  area.CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  for (int i = 0; i < area.mCollected.GetCount(); ++i) {
    const EActor* actor = area.mCollected[i];
    if (actor != nullptr && (actor->mType == ACTOR_VEHICLE || actor->mType == ACTOR_PERSON)) return true;
  }
  return false;
}

// Ticks per second from the length of a step, rounded: a step of 0.05 s gives 20. A step longer
// than two seconds would round to 0 and make the train's cycle zero ticks long, so 20 is taken
// instead.
int TrainTicksPerSecond() {
  const long ticks = std::lround(1.0f / EFreeplay::StepSeconds());
  return ticks > 0 ? static_cast<int>(ticks) : 20;
}

}  // namespace

EFPObserver* CreateTrainObserver(int kind) { return kind == OBSERVER_TRAIN ? new EFPObserverTrain() : nullptr; }

EFPObserverTrain::EFPObserverTrain() : EFPObserver(OBSERVER_TRAIN, -1) {}

EFPObserverTrain::EFPObserverTrain(EVehicle* locomotive, const BLWString& suffix, float cycle)
    : EFPObserver(OBSERVER_TRAIN, locomotive != nullptr ? locomotive->mID : -1),
      mSuffix(TrainLowered(suffix).ToWide()),
      mCycle(cycle) {
  // The order matters: AddCar needs the direction from FindDirection to place a car, and the
  // locomotive must be added before the scan so that it takes slot 0, which StartRun relies on.
  Reset();
  FindDirection();
  AddCar(locomotive);
  ScanMap();
}

EVehicle* EFPObserverTrain::Locomotive() const {
  return gScene != nullptr && mObservedId >= 0 ? gScene->GetVehicle(mObservedId) : nullptr;
}

// Leaves mCarCount alone; the constructor calls this while the count is still 0 from its
// initialiser.
void EFPObserverTrain::Reset() {
  mRunning = false;
  mClosing = false;
  for (Crossing& c : mCrossings) c = Crossing();
  mCrossingCount = 0;
  for (int32_t& car : mCars) car = 0;
}

// Sets mBack, the unit vector pointing from the path's second point back to its first, against the
// direction of travel. With a missing path or a single point it stays the zero vector, and AddCar
// then leaves the cars waiting where they stand.
void EFPObserverTrain::FindDirection() {
  EPath* path = gScene != nullptr ? gScene->GetPathByName(BLWString(u"train") + mSuffix) : nullptr;
  if (path == nullptr) {
    LogPrintf("?Freeplay: Train path is missing!");
    return;
  }
  if (path->mPoints.GetVertexCount() < 2) {
    LogPrintf("?Freeplay: Train path has got only one node!");
    return;
  }
  // Path points are numbered from 1. With the first at x = 0 and the second at x = 100, the result
  // points to x = -1.
  VisVector_cl back = path->GetPoint(1) - path->GetPoint(2);
  back.Normalize();
  mBack = back;
}

// Gives the vehicle the next slot, with the same index in mCars and mWaiting. A null vehicle or a
// full train is ignored.
void EFPObserverTrain::AddCar(EVehicle* vehicle) {
  if (vehicle == nullptr || mCarCount >= kMaxCars) return;
  mCars[mCarCount] = vehicle->mID;
  // A loaded car stands as it was saved: placing it again would query the grid and move its
  // query counter past the saved one.
  const bool loading = gScene != nullptr && gScene->mLoadingSave;
  if (!loading || vehicle->mPlacement != PLACEMENT_CUSTOM_PLACEMENT) vehicle->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
  // Each car is moved by the same vector, so the spacing set in the map is kept. With mBack at x =
  // -1, a car at x = 500 waits at x = -7500.
  const VisVector_cl waiting = vehicle->GetPosition() + mBack * kWaitingDistance;
  mWaiting[mCarCount] = waiting;
  if (!loading) vehicle->SetPosition(waiting);
  vehicle->mSelectable = false;
  ++mCarCount;
}

// Finds the train's cars and crossing parts by name. A part's name is prefix, side letter, number
// and suffix, and a trigger has no side letter: with the suffix "_x", "railgate_a3_x" is gate A of
// crossing 3 and "railtrigger_3_x" is one of its triggers.
void EFPObserverTrain::ScanMap() {
  // Counting starts now, so a full cycle passes before the first run.
  mLastStop = static_cast<uint32_t>(mTicks);
  if (gScene == nullptr) return;
  const std::string suffix = TrainLowered(mSuffix).Text();
  const std::string trainName = "train" + suffix;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
    EActor* actor = n->value;
    if (actor == nullptr) continue;
    const std::string name = TrainLowered(actor->GetWideName()).Text();
    if (actor->mType == ACTOR_VEHICLE) {
      // The locomotive usually bears the same name and already has slot 0, so it is left out by
      // its id. The cars follow in the order of the scene's actor list.
      if (name == trainName && actor->mID != mObservedId && mCarCount < kMaxCars) AddCar(static_cast<EVehicle*>(actor));
      continue;
    }
    const char* prefix = nullptr;
    if (actor->mType == ACTOR_VIRTUAL && TrainBegins(name, "railgatearea_"))
      prefix = "railgatearea_";
    else if (actor->mType == ACTOR_OBJECT && TrainBegins(name, "railgatelight_"))
      prefix = "railgatelight_";
    else if (actor->mType == ACTOR_OBJECT && TrainBegins(name, "railgate_"))
      prefix = "railgate_";
    else if (actor->mType == ACTOR_TRIGGER && TrainBegins(name, "railtrigger_"))
      prefix = "railtrigger_";
    if (prefix == nullptr) continue;
    // Another train's objects end with its own suffix.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string rest = name.substr(std::strlen(prefix), name.size() - std::strlen(prefix) - suffix.size());
    const bool trigger = actor->mType == ACTOR_TRIGGER;
    bool sideA = false;
    if (!trigger) {
      if (rest.empty()) continue;
      // The name is already in lower case here, and any first letter but "a" counts as side B.
      sideA = rest[0] == 'a';
      rest = rest.substr(1);
    }
    // With an empty suffix the test above lets every name through, and this one then turns away
    // another train's parts: "railgate_a3_x" leaves "3_x", which is not a plain number.
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
    const int number = std::atoi(rest.c_str());
    // The number is used directly as the index into mCrossings, so 0 to 9 are accepted.
    if (number < 0 || number >= kMaxCrossings) continue;
    Crossing& c = mCrossings[number];
    if (std::strcmp(prefix, "railgate_") == 0) {
      if (sideA) {
        // A crossing is counted at its first gate A. A second object of the same name replaces the
        // id without being counted again.
        if (c.gateA == 0) ++mCrossingCount;
        c.gateA = actor->mID;
      } else {
        c.gateB = actor->mID;
      }
      // A loaded gate stands as its block left it, maybe in the middle of a swing.
      if (!gScene->mLoadingSave) TrainPlayGate(*static_cast<EGenericObject*>(actor), "Opened");
    } else if (std::strcmp(prefix, "railgatelight_") == 0) {
      (sideA ? c.lightA : c.lightB) = actor->mID;
    } else if (std::strcmp(prefix, "railgatearea_") == 0) {
      (sideA ? c.areaA : c.areaB) = actor->mID;
    } else {
      (c.trigger1 == 0 ? c.trigger1 : c.trigger2) = actor->mID;
      // The triggers stay inactive until TrainStep switches them on for a closing, and
      // OpenCrossing switches them off again.
      static_cast<ETrigger*>(actor)->SetActive(false);
    }
  }
  // Lifts the suspension of each car's physics body. The kind is tested first because the cast
  // below holds for collision objects alone.
  for (int i = 0; i < mCarCount; ++i) {
    EVehicle* car = gScene->GetVehicle(mCars[i]);
    if (car == nullptr || car->mPhysicsObject == nullptr ||
        car->mPhysicsObject->GetKind() != PHObject::kCollisionObject)
      continue;
    static_cast<PHCollisionObject*>(car->mPhysicsObject)->SetSuspended(false);
  }
}

// Returns 1 once the observer is finished or its locomotive can no longer be found, otherwise 0.
// It must be called once per simulation step, since mTicks is measured against StepSeconds.
int EFPObserverTrain::Update() {
  if (mFinished) return 1;
  ++mTicks;
  if (Locomotive() == nullptr) return 1;
  TrainStep();
  return 0;
}

void EFPObserverTrain::StartRun(EVehicle& locomotive) {
  // Slot 0 is the locomotive's, which is why the loop over the waggons begins at 1.
  locomotive.SetPosition(mWaiting[0]);
  for (int i = 1; i < mCarCount; ++i) {
    EVehicle* car = gScene->GetVehicle(mCars[i]);
    if (car == nullptr) continue;
    car->SetPosition(mWaiting[i]);
    // A car already coupled keeps its one place in the train.
    if (car->GetContainerObject() != &locomotive) locomotive.AddTrainWaggon(car);
    car->mEnergy = kRunEnergy;
    car->mMaxEnergy = kRunEnergy;
  }
  locomotive.SetObjectPathNamed((BLWString(u"train") + mSuffix).Text(), true, 0.0f, false);
  // Set anew for each run, so energy lost in an earlier run does not carry over.
  locomotive.mEnergy = kRunEnergy;
  locomotive.mMaxEnergy = kRunEnergy;
  mRunning = true;
}

void EFPObserverTrain::TrainStep() {
  EVehicle* locomotive = Locomotive();
  // A cycle of 25 s at 20 ticks per second gives 500, and as the test below is strict, the run
  // starts on the 501st tick after the stop.
  const int limit = static_cast<int>(mCycle * static_cast<float>(TrainTicksPerSecond()));
  if (!mRunning) {
    // Actions that reached the waiting locomotive are dropped, for the other cars as well, because
    // a run starts only from an idle locomotive.
    if (locomotive != nullptr && locomotive->HasAnyAction())
      for (int i = 0; i < mCarCount; ++i)
        if (EVehicle* car = gScene->GetVehicle(mCars[i])) car->ClearActions();
    // Both sides are widened to 64 bits because one is signed and the other unsigned; subtracted
    // as they are, a negative difference would wrap to a huge one and start a run at once.
    if (static_cast<int64_t>(mTicks) - static_cast<int64_t>(mLastStop) > limit) {
      if (locomotive != nullptr && locomotive->IsIdle()) StartRun(*locomotive);
      // This does not depend on the start above. While the locomotive is not idle, mRunning stays
      // false and the whole branch runs again on the next tick.
      for (Crossing& c : mCrossings) {
        if (!c.IsComplete()) continue;
        mClosing = true;
        if (ETrigger* t = TrainTrigger(c.trigger1)) t->SetActive(true);
        if (ETrigger* t = TrainTrigger(c.trigger2)) t->SetActive(true);
      }
    }
  }
  // The sides are checked on every tenth tick, twice a second at 20 ticks. The check goes on
  // during the run, so a side that was occupied gets another try.
  if (!mClosing || mTicks % 10 != 0) return;
  for (Crossing& c : mCrossings) {
    if (!c.IsComplete()) continue;
    if (!c.closedA) CloseSide(c, true);
    if (!c.closedB) CloseSide(c, false);
  }
}

// Tries to close one side. A broken or occupied side leaves its closed flag false, so TrainStep
// comes back to it at the next check; an occupied one shows the warning light meanwhile.
void EFPObserverTrain::CloseSide(Crossing& c, bool sideA) {
  const int light = sideA ? c.lightA : c.lightB;
  if (sideA ? c.brokenA : c.brokenB) {
    TrainLight(light, kLightBroken);
    return;
  }
  TrainLight(light, kLightWarning);
  EVirtualObject* area = TrainArea(sideA ? c.areaA : c.areaB);
  if (area == nullptr || TrainAreaOccupied(*area)) return;
  EGenericObject* gate = TrainObject(sideA ? c.gateA : c.gateB);
  if (gate != nullptr) TrainPlayGate(*gate, "Close");
  // Comes after the occupancy test, so the area is not turned into a barricade under someone still
  // in it.
  TrainAreaTerrain(*area, "Barricade");
  (sideA ? c.closedA : c.closedB) = true;
  // Sounded for side A alone, so a crossing is heard once and not once per gate.
  if (sideA && gate != nullptr) TrainGateSounds(*gate);
}

void EFPObserverTrain::OpenSide(Crossing& c, bool sideA) {
  // A side that never closed is left as it is, so a broken one keeps its broken light and its gate
  // does not swing.
  if (!(sideA ? c.closedA : c.closedB)) return;
  EGenericObject* gate = TrainObject(sideA ? c.gateA : c.gateB);
  if (gate != nullptr) TrainPlayGate(*gate, "Open");
  TrainLight(sideA ? c.lightA : c.lightB, kLightOff);
  if (EVirtualObject* area = TrainArea(sideA ? c.areaA : c.areaB)) TrainAreaTerrain(*area, "Road");
  (sideA ? c.closedA : c.closedB) = false;
  if (sideA && gate != nullptr) TrainGateSounds(*gate);
}

// Opens both sides, then releases the people whom OnTrigger stopped at the crossing.
void EFPObserverTrain::OpenCrossing(Crossing& c) {
  OpenSide(c, true);
  OpenSide(c, false);
  // The flag is shared by all crossings. Left set, the next check in TrainStep would close the
  // sides just opened.
  mClosing = false;
  for (int id : {c.trigger1, c.trigger2}) {
    ETrigger* trigger = TrainTrigger(id);
    if (trigger == nullptr) continue;
    trigger->CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
    // The waits below may change the scene, not the ids.
    std::vector<int> persons;
    for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
      if (EActor* actor = trigger->mCollected[i]; actor != nullptr && actor->mType == ACTOR_PERSON)
        persons.push_back(actor->mID);
    for (int personId : persons) {
      EPerson* person = gScene->GetPerson(personId);
      if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->IsIdle()) continue;
      EAction* head = person->GetActionList()->GetHead();
      if (head == nullptr || !head->IsInterruptible()) continue;
      // The short wait takes the place of the head action, which for a person stopped by OnTrigger
      // is the inserted NOP. The actions behind it remain, so the person then walks on.
      person->PushActionWait(ACTION_REPLACEFIRST, 0.1f);
      person->UpdateMoveAnimation(false);
    }
    trigger->SetActive(false);
  }
}

// The end of the path is not yet the end of the run: the locomotive gets one more move, straight
// on past the last point, and OnPostAction ends the run when that move is done. Other objects get
// 0.
int EFPObserverTrain::OnPathFinished(EPath* path, EGenericObject* object) {
  EVehicle* locomotive = Locomotive();
  if (locomotive == nullptr || object != locomotive || path == nullptr) return 0;
  const int points = path->mPoints.GetVertexCount();
  if (points < 2) {
    LogPrintf("?Freeplay: Train path has got only one node!");
    return PATH_STOP;
  }
  const VisVector_cl last = path->GetPoint(points);
  VisVector_cl direction = last - path->GetPoint(points - 1);
  direction.Normalize();
  // With the last two points at x = 900 and x = 1000, the target is x = 6000.
  const VisVector_cl beyond = last + direction * kLeaveDistance;
  locomotive->PushEActionMove(ACTION_NEWLIST, beyond.x, beyond.y, beyond.z);
  return PATH_STOP;
}

int EFPObserverTrain::OnPostAction(const char* action, const MissionActionInfo& info) {
  EVehicle* locomotive = Locomotive();
  // The missing path tells the last move ordered by OnPathFinished from a move made while still
  // following the path.
  if (TrainActionIs(action, "EActionMove") && locomotive != nullptr && info.owner == locomotive && mRunning &&
      locomotive->GetCurrentPath() == nullptr) {
    mRunning = false;
    // The next cycle is counted from here, so the time a run takes is not part of it.
    mLastStop = static_cast<uint32_t>(mTicks);
    for (Crossing& c : mCrossings)
      if (c.IsComplete()) OpenCrossing(c);
    return 0;
  }
  if (!TrainActionIs(action, "EActionUse")) return 0;
  Crossing* c = RepairableCrossing(static_cast<int32_t>(info.parameters[0]));
  if (c == nullptr) return 0;
  // One use at either gate repairs both sides. From then on CloseSide treats them as normal again.
  c->brokenA = false;
  c->brokenB = false;
  for (int gate : {c->gateA, c->gateB})
    if (EGenericObject* g = TrainObject(gate)) g->ClearFlag(OF_USABLE);
  TrainLight(c->lightA, kLightOff);
  TrainLight(c->lightB, kLightOff);
  // The repair also ends the running failure event, with success.
  if (gFreeplay != nullptr)
    if (EFPEvent* event = gFreeplay->FindEventByClass(u"EFPEventRailwayCrossingFailure")) event->Finish(true);
  return 0;
}

EFPObserverTrain::Crossing* EFPObserverTrain::RepairableCrossing(int target) {
  // Needed because gate B may be missing: its id would then be 0 and match a use without a target.
  if (target == 0) return nullptr;
  for (Crossing& c : mCrossings)
    if (c.gateA != 0 && c.lightA != 0 && c.lightB != 0 && (target == c.gateA || target == c.gateB)) return &c;
  return nullptr;
}

// Sets the length of a use before it begins, for the same gates that OnPostAction accepts as
// repaired.
int EFPObserverTrain::OnPreAction(const char* action, const MissionActionInfo& info) {
  if (!TrainActionIs(action, "EActionUse") || RepairableCrossing(static_cast<int32_t>(info.parameters[0])) == nullptr)
    return 0;
  // The use's duration is the third word: a pointer into the action.
  if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kGateUseSeconds;
  return 0;
}

// Answers 1 for the locomotive alone; the waggons get 0. The id is compared first, and the lookup
// runs just for a match.
int EFPObserverTrain::OnCheckMoveCollision(EGenericObject* object, EActor*) {
  return object != nullptr && object->mID == mObservedId && object == Locomotive() ? 1 : 0;
}

bool EFPObserverTrain::IsTrainVehicle(const EGenericObject* object) const {
  if (object == nullptr || object->mType != ACTOR_VEHICLE) return false;
  for (int i = 0; i < mCarCount; ++i)
    if (mCars[i] == object->mID) return true;
  return false;
}

void EFPObserverTrain::OnCollision(EGenericObject* object, EGenericObject* other) {
  const bool first = IsTrainVehicle(object);
  const bool second = IsTrainVehicle(other);
  // Equal flags mean that two cars of the train touched each other, or that the train had no part
  // in it.
  if (first == second) return;
  EGenericObject* hit = first ? other : object;
  if (hit == nullptr) return;
  if (hit->mType == ACTOR_VEHICLE) {
    hit->Explode();
    return;
  }
  // A person already under physics has been thrown before, so further contacts do not injure them
  // again.
  if (hit->mType != ACTOR_PERSON || hit->IsPhysicsObject()) return;
  auto* person = static_cast<EPerson*>(hit);
  person->EnablePhysicsSimulation(false, true);
  person->EnablePhysics(false);
  person->Injure(INJUREREASON_ENERGY, true, -1);
  // Written after Injure, so these values stand whatever Injure has set.
  person->mLife = 100.0f;
  person->mInjuredLifeDrain = 5.0f;
}

// Stops a person who walks into a crossing's trigger by inserting a NOP before their other
// actions, which are kept for when OpenCrossing releases them. Commandable and idle persons are
// left alone.
void EFPObserverTrain::OnTrigger(const char* trigger, EActor* actor) {
  if (trigger == nullptr || strncasecmp(trigger, "railtrigger_", 12) != 0 || actor == nullptr ||
      actor->mType != ACTOR_PERSON)
    return;
  auto* person = static_cast<EPerson*>(actor);
  // The NOP test matters when the trigger fires again: OpenCrossing replaces just the head action,
  // so a second NOP would keep the person standing.
  if (person->IsCommandable() || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->IsIdle() ||
      person->IsCurrentAction("EActionNOP"))
    return;
  person->PushActionNOP(ACTION_INSERT);
  person->UpdateIdleAnimation();
}

EGenericObject* EFPObserverTrain::BreakCrossing() {
  if (mCrossingCount <= 0) return nullptr;
  // The draw counts complete crossings, not slots: with complete ones in slots 0, 2 and 5, a draw
  // of 1 means slot 2. The test above keeps the modulus from being zero.
  const int drawn = GameRand() % mCrossingCount;
  int counted = 0;
  for (Crossing& c : mCrossings) {
    if (!c.IsComplete()) continue;
    if (counted++ != drawn) continue;
    // A crossing that is closed, or any crossing while a closing is under way, is not broken. No
    // other is drawn in its place, so the caller gets null.
    if (mClosing || c.closedA || c.closedB) return nullptr;
    // Makes the gates usable, which OnPostAction takes back after the repair.
    for (int gate : {c.gateA, c.gateB})
      if (EGenericObject* g = TrainObject(gate)) g->SetFlag(OF_USABLE);
    c.brokenA = true;
    c.brokenB = true;
    TrainLight(c.lightA, kLightBroken);
    TrainLight(c.lightB, kLightBroken);
    return TrainObject(c.gateA);
  }
  return nullptr;
}

void EFPObserverTrain::CollectBrokenLights(std::vector<int>& lights) const {
  for (const Crossing& c : mCrossings) {
    if (c.brokenA && c.lightA != 0) lights.push_back(c.lightA);
    if (c.brokenB && c.lightB != 0) lights.push_back(c.lightB);
  }
}

// ---- the block

bool EFPObserverTrain::WriteKindBlock(Archive& a) {
  // ReadKindBlock reads the same fields in the same order, so a change here needs the same change
  // there. The first failed write stops the rest.
  bool ok = a.Write(mFinished) != 0 && a.Write(mSuffix) != 0 && a.Write(mCycle) != 0 && a.Write(mRunning) != 0 &&
            a.Write(static_cast<int>(mTicks)) != 0 && a.Write(static_cast<unsigned int>(mLastStop)) != 0 &&
            a.Write(static_cast<int>(mCarCount)) != 0 && a.Write(static_cast<int>(mCrossingCount)) != 0 &&
            a.Write(mBack) != 0;
  for (int i = 0; ok && i < kMaxCars; ++i) ok = a.Write(static_cast<int>(mCars[i])) != 0;
  // All slots are written, used or not, so the block's layout does not depend on the counts.
  for (int i = 0; ok && i < kMaxCrossings; ++i) {
    const Crossing& c = mCrossings[i];
    EGenericObject* gateA = TrainObject(c.gateA);
    EGenericObject* gateB = TrainObject(c.gateB);
    // The cars' waiting places are saved in the loop over the crossings, which works because
    // kMaxCars and kMaxCrossings are equal. Raising one alone would lose places or run past
    // mWaiting.
    ok = a.Write(mWaiting[i]) != 0 && a.Write(static_cast<int>(c.lightA)) != 0 &&
         a.Write(static_cast<int>(c.lightB)) != 0 && a.Write(static_cast<int>(c.gateA)) != 0 &&
         a.Write(static_cast<int>(c.gateB)) != 0 && a.Write(gateA != nullptr ? gateA->GetAnimationTime() : 0.0f) != 0 &&
         a.Write(gateB != nullptr ? gateB->GetAnimationTime() : 0.0f) != 0 &&
         a.Write(static_cast<int>(c.trigger1)) != 0 && a.Write(static_cast<int>(c.trigger2)) != 0 &&
         a.Write(static_cast<int>(c.areaA)) != 0 && a.Write(static_cast<int>(c.areaB)) != 0 &&
         a.Write(c.closedA) != 0 && a.Write(c.closedB) != 0 && a.Write(c.brokenA) != 0 && a.Write(c.brokenB) != 0;
  }
  return ok && a.Write(mClosing) != 0;
}

bool EFPObserverTrain::ReadKindBlock(ArchiveBlockReader& in) {
  int32_t cars = 0;
  int32_t crossings = 0;
  if (!in.Bool(mFinished, "the train's end") || !in.Wide(mSuffix, "the train's suffix") ||
      !in.Float(mCycle, "the train's cycle") || !in.Bool(mRunning, "the train's run") ||
      !in.Int(mTicks, "the train's ticks") || !in.UInt(mLastStop, "the train's last stop") ||
      !in.Int(cars, "the train's cars") || !in.Int(crossings, "the train's crossings") ||
      !in.Vector(mBack, "the train's direction"))
    return false;
  // Checked before they are stored, because the car count bounds the loops over mCars and
  // mWaiting.
  if (cars < 0 || cars > kMaxCars || crossings < 0 || crossings > kMaxCrossings)
    return in.Fail("the train's %d cars and %d crossings are out of range", cars, crossings);
  mCarCount = cars;
  mCrossingCount = crossings;
  for (int32_t& car : mCars)
    if (!in.Int(car, "a train car")) return false;
  for (int i = 0; i < kMaxCrossings; ++i) {
    Crossing& c = mCrossings[i];
    float timeA = 0.0f;
    float timeB = 0.0f;
    if (!in.Vector(mWaiting[i], "a car's waiting place") || !in.Int(c.lightA, "a crossing light") ||
        !in.Int(c.lightB, "a crossing light") || !in.Int(c.gateA, "a crossing gate") ||
        !in.Int(c.gateB, "a crossing gate") || !in.Float(timeA, "a gate's animation") ||
        !in.Float(timeB, "a gate's animation") || !in.Int(c.trigger1, "a crossing trigger") ||
        !in.Int(c.trigger2, "a crossing trigger") || !in.Int(c.areaA, "a crossing area") ||
        !in.Int(c.areaB, "a crossing area") || !in.Bool(c.closedA, "a closed side") ||
        !in.Bool(c.closedB, "a closed side") || !in.Bool(c.brokenA, "a broken side") ||
        !in.Bool(c.brokenB, "a broken side"))
      return false;
    // Must follow the reading of the closed flags, which choose the rest position. A gate that the
    // scene does not hold is skipped.
    if (EGenericObject* gate = TrainObject(c.gateA)) TrainRestoreGate(*gate, c.closedA, timeA);
    if (EGenericObject* gate = TrainObject(c.gateB)) TrainRestoreGate(*gate, c.closedB, timeB);
  }
  return in.Bool(mClosing, "the crossings' closing");
}
