#include "freeplay/efphazardobservers.h"

#include <strings.h>

#include <cstring>

#include "Game/missionhooks.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpincidentevent.h"
#include "freeplay/efptechnicalevents.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/house.h"
#include "world/scenegrid.h"

namespace {

bool HazardActionIs(const char* action, const char* name) {
  return action != nullptr && std::strcmp(action, name) == 0;
}

int HazardActionTarget(const MissionActionInfo& info) { return static_cast<int32_t>(info.parameters[0]); }

EFPEarthquake* HazardQuake() { return FPFindEvent<EFPEarthquake>(u"EFPEarthquake"); }

void HazardReport(EFPEvent* event, const VisVector_cl& position) {
  if (gFreeplay != nullptr && event != nullptr) gFreeplay->ReportEventStarted(event, position);
}

// A building of the list that does not burn, is not burnt down and lies in the quake's area.
template <class TBuilding>
EGenericObject* HazardChooseBuilding(const maptree<int32_t, TBuilding*>& buildings, const EFPEvent& event) {
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  for (auto* n = buildings.First(); n != nullptr; n = buildings.Next(n)) {
    TBuilding* building = n->value;
    if (building == nullptr || building->IsBurning() || building->mBurnStatus == OBS_FULLBURNED ||
        !event.IsInEventArea(building->GetPosition(), false))
      continue;
    if (choice.Offer()) chosen = building;
  }
  return chosen;
}

}  // namespace

EFPObserver* CreateHazardObserver(int kind) {
  switch (kind) {
    case OBSERVER_EARTHQUAKE: return new EFPObserverEarthquake();
    case OBSERVER_TRAFFIC_LIGHT: return new EFPObserverTrafficLight();
    default: return nullptr;
  }
}

// ---- earthquake

EFPObserverEarthquake::EFPObserverEarthquake() : EFPObserver(OBSERVER_EARTHQUAKE, 0) {}

EFPObserverEarthquake::EFPObserverEarthquake(float duration, int fires, int injuries, const VisVector_cl& centre)
    : EFPObserver(OBSERVER_EARTHQUAKE, 0),
      mClock(EFreeplay::StepSeconds()),
      mFiresLeft(fires),
      mInjuriesLeft(injuries),
      mCentre(centre) {
  mEnd = mClock + duration;
  mNextFire = fires > 0 ? mClock + duration / static_cast<float>(fires) : mEnd;
  mNextInjury = injuries > 0 ? mClock + duration / static_cast<float>(injuries) : mEnd;
}

bool EFPObserverEarthquake::TryFire() {
  EFPEarthquake* event = HazardQuake();
  if (event == nullptr || gScene == nullptr) return false;
  EGenericObject* building = GameRand() % 5 == 0 ? HazardChooseBuilding(gScene->mOpenHouses, *event)
                                                 : HazardChooseBuilding(gScene->mHouses, *event);
  if (building == nullptr) return false;
  FPWalkingChoice choice;
  EFireObject* fire = nullptr;
  for (int i = 0; i < building->mFireChildren.GetCount(); ++i)
    if (EFireObject* child = building->mFireChildren[i];
        child != nullptr && !child->IsBurnedOut() && !child->mBurning && choice.Offer())
      fire = child;
  if (fire == nullptr) return false;
  fire->Burn();
  event->AddOwnFire(fire->mID);
  if (!mReported) {
    HazardReport(event, fire->GetPosition());
    mReported = true;
  }
  return true;
}

bool EFPObserverEarthquake::TryInjury() {
  EFPEarthquake* event = HazardQuake();
  if (event == nullptr || gScene == nullptr) return false;
  FPWalkingChoice choice;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL ||
        (person->GetRoleInfo() != nullptr && person->GetRoleInfo()->CanDive()) || person->IsAnimal() ||
        person->IsDrowning() || person->mCarrierID >= 0 || person->GetEnteredCarID() >= 0 || person->mHidden ||
        !event->IsInEventArea(person->GetPosition(), false))
      continue;
    if (choice.Offer()) victim = person;
  }
  if (victim == nullptr) return false;
  victim->Injure(INJUREREASON_UNKNOWN, true, -1);
  event->AddRunPerson(victim->mID);
  return true;
}

int EFPObserverEarthquake::Update() {
  mClock += EFreeplay::StepSeconds();
  if (mClock > mEnd) {
    for (int i = 0; i < mFiresLeft; ++i) TryFire();
    for (int i = 0; i < mInjuriesLeft; ++i) TryInjury();
    if (!mReported) {
      HazardReport(HazardQuake(), mCentre);
      mReported = true;
    }
    return 1;
  }
  if (mClock > mNextFire && mFiresLeft > 0) {
    if (TryFire()) --mFiresLeft;
    mNextFire = mFiresLeft > 0 ? mClock + (mEnd - mClock) / static_cast<float>(mFiresLeft) : mEnd;
  }
  if (mClock > mNextInjury && mInjuriesLeft > 0) {
    if (TryInjury()) --mInjuriesLeft;
    mNextInjury = mInjuriesLeft > 0 ? mClock + (mEnd - mClock) / static_cast<float>(mInjuriesLeft) : mEnd;
  }
  return 0;
}

bool EFPObserverEarthquake::WriteKindBlock(Archive& a) {
  return a.Write(mClock) != 0 && a.Write(mEnd) != 0 && a.Write(mNextFire) != 0 && a.Write(mNextInjury) != 0 &&
         a.Write(static_cast<int>(mFiresLeft)) != 0 && a.Write(static_cast<int>(mInjuriesLeft)) != 0 &&
         a.Write(mCentre.x) != 0 && a.Write(mCentre.y) != 0 && a.Write(mCentre.z) != 0 && a.Write(mReported) != 0;
}

bool EFPObserverEarthquake::ReadKindBlock(ArchiveBlockReader& in) {
  int32_t fires = 0;
  int32_t injuries = 0;
  if (!in.Float(mClock, "the quake's clock") || !in.Float(mEnd, "the quake's end") ||
      !in.Float(mNextFire, "the next fire") || !in.Float(mNextInjury, "the next injury") ||
      !in.Int(fires, "the fires left") || !in.Int(injuries, "the injuries left") ||
      !in.Float(mCentre.x, "the quake's centre") || !in.Float(mCentre.y, "the quake's centre") ||
      !in.Float(mCentre.z, "the quake's centre") || !in.Bool(mReported, "the quake's report"))
    return false;
  // The leftovers are all tried in one step at the end: a damaged count must not run away.
  if (fires < 0 || injuries < 0 || fires > 4096 || injuries > 4096)
    return in.Fail("the quake's counts %d and %d are out of range", fires, injuries);
  mFiresLeft = fires;
  mInjuriesLeft = injuries;
  return true;
}

// ---- traffic light

ETrigger* EFPObserverTrafficLight::FindTrigger() const {
  return gScene != nullptr && mTrigger >= 0 ? gScene->GetTrigger(mTrigger) : nullptr;
}

bool EFPObserverTrafficLight::IsRepairTarget(int id) const {
  EGenericObject* light = GetObserved();
  EGenericObject* target = gScene != nullptr && id >= 0 ? gScene->GetObject(id) : nullptr;
  if (light == nullptr || target == nullptr) return false;
  if (light->mTrafficGroup >= 0 && target->mTrafficGroup == light->mTrafficGroup) return true;
  const BLString controls =
      BLString((std::string("trafficobj_") + FPTrafficLightGroup(light->GetWideName()).Text()).c_str());
  return strcasecmp(target->GetWideName().ToNarrow().Text(), controls.Text()) == 0;
}

void EFPObserverTrafficLight::Repair() {
  if (ETrigger* trigger = FindTrigger()) trigger->SetActive(false);
  EGenericObject* light = GetObserved();
  if (light == nullptr || gScene == nullptr) return;
  light->SetJunctionBlinking(false);
  const BLString controls =
      BLString((std::string("trafficobj_") + FPTrafficLightGroup(light->GetWideName()).Text()).c_str());
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && strcasecmp(n->value->GetWideName().ToNarrow().Text(), controls.Text()) == 0)
      n->value->ClearFlag(OF_USABLE);
}

int EFPObserverTrafficLight::Update() {
  if (mFinished) return 1;
  ETrigger* trigger = FindTrigger();
  if (GetObserved() == nullptr || trigger == nullptr || gScene == nullptr) return 1;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The collection is the trigger's own; a crash below may change the scene, not the list.
  std::vector<int> movers;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i) {
    EActor* actor = trigger->mCollected[i];
    if (actor != nullptr && actor->mType == ACTOR_VEHICLE) movers.push_back(actor->mID);
  }
  for (int id : movers) {
    EVehicle* vehicle = gScene->GetVehicle(id);
    if (vehicle == nullptr || !vehicle->IsCurrentAction("EActionMove")) continue;
    if (!grid.GetActorsNearActor(vehicle, vehicle->GetBoundingRadiusXY(), ACTOR_PERSON | ACTOR_VEHICLE)) continue;
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      EActor* actor = grid.GetResult(i);
      if (actor == nullptr || actor == vehicle) continue;
      if (actor->mType == ACTOR_PERSON) {
        auto* person = static_cast<EPerson*>(actor);
        person->EnablePhysicsSimulation(false, true);
        if (person->GetState() == EPerson::PERSONSTATE_NORMAL) person->Injure(INJUREREASON_ENERGY, true, -1);
        break;
      }
      if (actor->mType == ACTOR_VEHICLE) {
        vehicle->Explode();
        break;
      }
    }
  }
  return 0;
}

int EFPObserverTrafficLight::OnCheckMoveCollision(EGenericObject* object, EActor* other) {
  if (object == nullptr || other == nullptr || object->mType != ACTOR_VEHICLE || other->mType != ACTOR_VEHICLE)
    return 0;
  ETrigger* trigger = FindTrigger();
  if (trigger == nullptr) return 0;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
    if (trigger->mCollected[i] == object) return 1;
  return 0;
}

int EFPObserverTrafficLight::OnPreAction(const char* action, const MissionActionInfo& info) {
  if (!HazardActionIs(action, "EActionUse") || !IsRepairTarget(HazardActionTarget(info))) return 0;
  // The use's duration is the third word: a pointer into the action.
  if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kRepairSeconds;
  return 0;
}

int EFPObserverTrafficLight::OnPostAction(const char* action, const MissionActionInfo& info) {
  if (mFinished || !HazardActionIs(action, "EActionUse") || !IsRepairTarget(HazardActionTarget(info))) return 0;
  Repair();
  mFinished = true;
  if (gFreeplay != nullptr)
    if (EFPEvent* event = gFreeplay->FindEventByClass(u"EFPEventTrafficLightFailure")) event->Finish(true);
  return 0;
}

bool EFPObserverTrafficLight::WriteKindBlock(Archive& a) {
  return a.Write(static_cast<int>(mTrigger)) != 0 && a.Write(mFinished) != 0;
}

bool EFPObserverTrafficLight::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Int(mTrigger, "the light's trigger") && in.Bool(mFinished, "the light's repair");
}
