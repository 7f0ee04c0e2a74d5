/*
 * Carries out the running part of the hazards: each observer is stepped through Update, which
 * answers 0 while the hazard goes on and 1 when nothing is left for it to do. The quake and the
 * hail share one scheme, a clock that spreads a number of hits over a duration and tries the
 * remaining ones in the last step. The traffic light, the hydrant and the electric box instead
 * wait for a use: OnPreAction sets how long it takes, OnPostAction does the repair and sets
 * mFinished. Events and scene objects are looked up again by class name or id when needed, so one
 * that has gone is noticed. The kind blocks store the fields as a plain sequence, so each read
 * must follow the order of its write.
 */
#include "freeplay/efphazardobservers.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "Game/missionhooks.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpincidentevent.h"
#include "freeplay/efptechnicalevents.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/house.h"
#include "world/precipitation.h"
#include "world/scenegrid.h"
#include "world/weathermanager.h"

namespace {

// A null action matches nothing. The comparison is case-sensitive, unlike that of the object names
// further down.
bool HazardActionIs(const char* action, const char* name) {
  return action != nullptr && std::strcmp(action, name) == 0;
}

// The first parameter word holds the id of the object that is used; the cast brings it to the
// width of the scene's ids.
int HazardActionTarget(const MissionActionInfo& info) { return static_cast<int32_t>(info.parameters[0]); }

EFPEarthquake* HazardQuake() { return FPFindEvent<EFPEarthquake>(u"EFPEarthquake"); }

// Does nothing without a running free play or without an event. Callers mark the report as done
// either way, so it is not tried again.
void HazardReport(EFPEvent* event, const VisVector_cl& position) {
  if (gFreeplay != nullptr && event != nullptr) gFreeplay->ReportEventStarted(event, position);
}

// A building of the list that does not burn, is not burnt down and lies in the quake's area.
template <class TBuilding>
EGenericObject* HazardChooseBuilding(const maptree<int32_t, TBuilding*>& buildings, const EFPEvent& event) {
  // The list is walked once and the last building that Offer accepts wins, so no list of
  // candidates is built. The result is null when no building qualifies.
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  for (auto* n = buildings.First(); n != nullptr; n = buildings.Next(n)) {
    TBuilding* building = n->value;
    // The tests come before Offer, so an unfit building takes no part in the draw.
    if (building == nullptr || building->IsBurning() || building->mBurnStatus == OBS_FULLBURNED ||
        !event.IsInEventArea(building->GetPosition(), false))
      continue;
    if (choice.Offer()) chosen = building;
  }
  return chosen;
}

}  // namespace

// The caller gets a new object and owns it; its ReadKindBlock then fills the fields. A new kind
// needs its case here with the same constant that its constructor hands to the base, or a saved
// observer of that kind cannot be made again.
EFPObserver* CreateHazardObserver(int kind) {
  switch (kind) {
    case OBSERVER_CONTAMINATION: return new EFPObserverContamination();
    case OBSERVER_EARTHQUAKE: return new EFPObserverEarthquake();
    case OBSERVER_TRAFFIC_LIGHT: return new EFPObserverTrafficLight();
    case OBSERVER_HAIL: return new EFPObserverHail();
    case OBSERVER_HYDRANT: return new EFPObserverHydrant();
    case OBSERVER_ELECTRIC_SHOCK: return new EFPObserverElectricShock();
    case OBSERVER_RADIOACTIVE_CLOUD: return new EFPObserverRadioactiveCloud();
    default: return nullptr;
  }
}

// ---- contamination

EFPObserverContamination::EFPObserverContamination(int houseId, int emitterId, int triggerId, int contamination)
    : EFPObserver(OBSERVER_CONTAMINATION, houseId),
      mEmitter(emitterId),
      mTrigger(triggerId),
      mContamination(contamination) {
  // Switches the trigger and the emitter off at once so that the scene agrees with mActive. Update
  // acts only on a change, so an emitter already running on a house that does not burn would
  // otherwise stay on.
  SetActive(false);
}

// The flag is set before the scene is asked for, so it holds even when there is no scene. The
// trigger and the emitter are handled apart: a missing one does not keep the other from switching.
void EFPObserverContamination::SetActive(bool active) {
  mActive = active;
  if (gScene == nullptr) return;
  if (ETrigger* trigger = gScene->GetTrigger(mTrigger)) trigger->SetActive(active);
  if (EGenericObject* emitter = gScene->GetObject(mEmitter)) {
    if (active) {
      emitter->StartParticleEffect();
    } else {
      emitter->StopParticleEffect();
    }
  }
}

// Exposure comes before switching, so the step in which the fire starts only turns the trigger on
// and the first persons are exposed one step later. In the step in which the fire is found to be
// out nobody is exposed. A missing house, or a missing trigger while active, ends the observer.
int EFPObserverContamination::Update() {
  EGenericObject* house = GetObserved();
  if (house == nullptr) return 1;
  const bool burning = house->mBurning;  // its burning flag
  if (mActive && burning) {
    ETrigger* trigger = gScene->GetTrigger(mTrigger);
    if (trigger == nullptr) return 1;
    // Fills mCollected afresh, so the loop below works on who is inside now.
    trigger->CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
    // The ids are copied out first and each person is looked up again below, so the exposure never
    // depends on the trigger's list or on a pointer staying valid.
    std::vector<int> exposed;
    for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
      if (EActor* actor = trigger->mCollected[i]; actor != nullptr && actor->mType == ACTOR_PERSON)
        exposed.push_back(actor->mID);
    for (int id : exposed) {
      EPerson* person = gScene->GetPerson(id);
      // Persons in a vehicle or carried by someone are spared. Leaving out those already
      // contaminated keeps the exposure from being repeated in each step.
      if (person != nullptr && person->GetEnteredCarID() < 0 && person->mCarrierID < 0 && !person->IsContaminated())
        person->ExposeContamination(mContamination);
    }
  }
  if (mActive && !burning) {
    SetActive(false);
  } else if (!mActive && burning) {
    SetActive(true);
  }
  return 0;
}

// The chain stops at the first failed write. ReadKindBlock takes the same four values in the same
// order.
bool EFPObserverContamination::WriteKindBlock(Archive& a) {
  return a.Write(static_cast<int>(mEmitter)) != 0 && a.Write(static_cast<int>(mTrigger)) != 0 &&
         a.Write(static_cast<int>(mContamination)) != 0 && a.Write(mActive) != 0;
}

bool EFPObserverContamination::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Int(mEmitter, "the contamination's emitter") && in.Int(mTrigger, "the contamination's trigger") &&
         in.Int(mContamination, "the contamination kind") && in.Bool(mActive, "the contamination's state");
}

// ---- earthquake

EFPObserverEarthquake::EFPObserverEarthquake() : EFPObserver(OBSERVER_EARTHQUAKE, 0) {}

// The first hit comes after one interval, not at the start: with a duration of 20 seconds and 4
// fires, mNextFire lies 5 seconds after the clock's starting value. With a count of 0 the time is
// set to the end, which also avoids a division by zero.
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

// Tries to light one fire and answers whether it did; Update lowers the count only on true. About
// one try in five looks among the open houses, the others among the houses. If the drawn list has
// no fitting building the try fails, without a look at the other list.
bool EFPObserverEarthquake::TryFire() {
  EFPEarthquake* event = HazardQuake();
  if (event == nullptr || gScene == nullptr) return false;
  EGenericObject* building = GameRand() % 5 == 0 ? HazardChooseBuilding(gScene->mOpenHouses, *event)
                                                 : HazardChooseBuilding(gScene->mHouses, *event);
  if (building == nullptr) return false;
  FPWalkingChoice choice;
  EFireObject* fire = nullptr;
  // Among the building's fire objects only those that neither burn nor are burnt out can be lit,
  // so a building that passed the first choice can still yield nothing.
  for (int i = 0; i < building->mFireChildren.GetCount(); ++i)
    if (EFireObject* child = building->mFireChildren[i];
        child != nullptr && !child->IsBurnedOut() && !child->mBurning && choice.Offer())
      fire = child;
  if (fire == nullptr) return false;
  fire->Burn();
  // Hands the fire's id to the event, which thereby knows the fire as its own.
  event->AddOwnFire(fire->mID);
  // The first fire gives the report its place; later ones leave it alone.
  if (!mReported) {
    HazardReport(event, fire->GetPosition());
    mReported = true;
  }
  return true;
}

// Works like TryFire for one person, but never sends the report. It fails when nobody in the area
// qualifies.
bool EFPObserverEarthquake::TryInjury() {
  EFPEarthquake* event = HazardQuake();
  if (event == nullptr || gScene == nullptr) return false;
  FPWalkingChoice choice;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // Leaves out persons who are not in the normal state, divers, animals, and those who are
    // drowning, carried, in a vehicle or hidden. A person without role info passes the diver test.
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

// Advances the clock and makes at most one fire and one injury per step until the end is passed.
int EFPObserverEarthquake::Update() {
  mClock += EFreeplay::StepSeconds();
  if (mClock > mEnd) {
    // Each leftover gets one last try and the results are ignored, since the observer ends here
    // whatever comes of them. The last planned hit normally falls here too, as its time is the end
    // itself.
    for (int i = 0; i < mFiresLeft; ++i) TryFire();
    for (int i = 0; i < mInjuriesLeft; ++i) TryInjury();
    // Has to follow the fires above, because one of them may still send the report from its own
    // place. Only a quake without a single fire is reported at its centre.
    if (!mReported) {
      HazardReport(HazardQuake(), mCentre);
      mReported = true;
    }
    return 1;
  }
  if (mClock > mNextFire && mFiresLeft > 0) {
    if (TryFire()) --mFiresLeft;
    // Shares the remaining time among the remaining fires, after a failed try as well. With 10
    // seconds left and 2 fires to go, a failure sets the next try 5 seconds ahead; a success
    // leaves 1 fire and moves its time to the end.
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

// The counts go into locals and reach the members only after the range check; the times and the
// centre are read straight into their members.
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
  // Looks the trigger up by id on each call instead of keeping a pointer. The result is null
  // without a scene, for a negative id or when the trigger is gone.
  return gScene != nullptr && mTrigger >= 0 ? gScene->GetTrigger(mTrigger) : nullptr;
}

// Accepts an object in two ways: by the light's traffic group or by the name of its control
// object. If FPTrafficLightGroup gives "7", the name sought is "trafficobj_7", and "TrafficObj_7"
// matches as well because case is ignored.
bool EFPObserverTrafficLight::IsRepairTarget(int id) const {
  EGenericObject* light = GetObserved();
  EGenericObject* target = gScene != nullptr && id >= 0 ? gScene->GetObject(id) : nullptr;
  if (light == nullptr || target == nullptr) return false;
  // A negative group never matches, or two lights without a group would pass for one junction.
  if (light->mTrafficGroup >= 0 && target->mTrafficGroup == light->mTrafficGroup) return true;
  const BLString controls =
      BLString((std::string("trafficobj_") + FPTrafficLightGroup(light->GetWideName()).Text()).c_str());
  return strcasecmp(target->GetWideName().ToNarrow().Text(), controls.Text()) == 0;
}

// The trigger goes off first, even if the light itself no longer exists. After that the blinking
// stops and all control objects of the group lose their usable flag, not only the one that was
// used.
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

// Looks for vehicles that move inside the trigger and come too close to someone. Once mFinished is
// set it answers 1, which is how a repair made in OnPostAction ends the observer.
int EFPObserverTrafficLight::Update() {
  if (mFinished) return 1;
  if (gScene == nullptr) return 1;
  ETrigger* trigger = FindTrigger();
  if (GetObserved() == nullptr || trigger == nullptr) {
    // Nothing is left to repair: the run ends as one whose subject has gone, or it would hold its
    // place in the scheduler for good.
    LogPrintf("?EFPObserverTrafficLight: the light %d or its trigger %d is gone; the failure ends", GetObservedId(),
              static_cast<int>(mTrigger));
    if (trigger != nullptr) trigger->SetActive(false);
    // Set before the event is finished, so a later step or use returns early and does not finish
    // it a second time.
    mFinished = true;
    if (gFreeplay != nullptr)
      if (EFPEvent* event = gFreeplay->FindEventByClass(u"EFPEventTrafficLightFailure")) event->Finish(true);
    return 1;
  }
  SceneGrid& grid = gScene->GetSceneGrid();
  // The collection is the trigger's own; a crash below may change the scene, not the list.
  std::vector<int> movers;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i) {
    EActor* actor = trigger->mCollected[i];
    if (actor != nullptr && actor->mType == ACTOR_VEHICLE) movers.push_back(actor->mID);
  }
  for (int id : movers) {
    EVehicle* vehicle = gScene->GetVehicle(id);
    // Vehicles that stand still cause no accident, though a moving one can still run into them.
    if (vehicle == nullptr || !vehicle->IsCurrentAction("EActionMove")) continue;
    // The reach is the vehicle's own bounding radius, so a larger vehicle hits from farther away.
    if (!grid.GetActorsNearActor(vehicle, vehicle->GetBoundingRadiusXY(), ACTOR_PERSON | ACTOR_VEHICLE)) continue;
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      EActor* actor = grid.GetResult(i);
      if (actor == nullptr || actor == vehicle) continue;
      // The first person or other vehicle in the result ends the search, so a moving vehicle
      // causes at most one accident per step.
      if (actor->mType == ACTOR_PERSON) {
        auto* person = static_cast<EPerson*>(actor);
        // The physics are switched on for a person in whatever state, while the injury is for
        // those still in the normal state.
        person->EnablePhysicsSimulation(false, true);
        if (person->GetState() == EPerson::PERSONSTATE_NORMAL) person->Injure(INJUREREASON_ENERGY, true, -1);
        break;
      }
      if (actor->mType == ACTOR_VEHICLE) {
        // It is the moving vehicle that explodes; the one it met is not touched here.
        vehicle->Explode();
        break;
      }
    }
  }
  return 0;
}

// Answers 1 only when a vehicle meets a vehicle and the first of them is in the trigger's list.
// Other pairs, and a missing trigger, get 0.
int EFPObserverTrafficLight::OnCheckMoveCollision(EGenericObject* object, EActor* other) {
  if (object == nullptr || other == nullptr || object->mType != ACTOR_VEHICLE || other->mType != ACTOR_VEHICLE)
    return 0;
  ETrigger* trigger = FindTrigger();
  if (trigger == nullptr) return 0;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
    if (trigger->mCollected[i] == object) return 1;
  return 0;
}

// Overwrites the length of the use with 10 seconds before the action runs; the repair itself waits
// for OnPostAction. The answer is 0 whether or not the action concerns this light.
int EFPObserverTrafficLight::OnPreAction(const char* action, const MissionActionInfo& info) {
  if (!HazardActionIs(action, "EActionUse") || !IsRepairTarget(HazardActionTarget(info))) return 0;
  // The use's duration is the third word: a pointer into the action.
  if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kRepairSeconds;
  return 0;
}

// The check of mFinished keeps a second unit that ends its use later from repairing and finishing
// the event again.
int EFPObserverTrafficLight::OnPostAction(const char* action, const MissionActionInfo& info) {
  if (mFinished || !HazardActionIs(action, "EActionUse") || !IsRepairTarget(HazardActionTarget(info))) return 0;
  Repair();
  mFinished = true;
  if (gFreeplay != nullptr)
    if (EFPEvent* event = gFreeplay->FindEventByClass(u"EFPEventTrafficLightFailure")) event->Finish(true);
  return 0;
}

// The light's id is not part of this block, as it belongs to the base class.
bool EFPObserverTrafficLight::WriteKindBlock(Archive& a) {
  return a.Write(static_cast<int>(mTrigger)) != 0 && a.Write(mFinished) != 0;
}

bool EFPObserverTrafficLight::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Int(mTrigger, "the light's trigger") && in.Bool(mFinished, "the light's repair");
}

// ---- hail

namespace {

// The cast is needed because the damage is entered through AddOwnVehicle and AddRunPerson of the
// incident event. The result is null without a free play or when the event is not of that type.
EFPIncidentEvent* HazardHail() {
  return gFreeplay != nullptr ? dynamic_cast<EFPIncidentEvent*>(gFreeplay->FindDirectEvent(u"EFPHail")) : nullptr;
}

}  // namespace

EFPObserverHail::EFPObserverHail() : EFPObserver(OBSERVER_HAIL, 0) {}

EFPObserverHail::EFPObserverHail(int victims, int vehicles, const VisVector_cl& centre)
    : EFPObserver(OBSERVER_HAIL, 0),
      mClock(EFreeplay::StepSeconds()),
      mVictimsLeft(victims),
      mVehiclesLeft(vehicles),
      mCentre(centre) {
  // With 4 vehicles the first is due 2.5 seconds after the clock's starting value, a quarter of
  // the 10 seconds. A count of 0 puts the time at the end.
  mEnd = mClock + kDuration;
  mNextVehicle = vehicles > 0 ? mClock + kDuration / static_cast<float>(vehicles) : mEnd;
  mNextVictim = victims > 0 ? mClock + kDuration / static_cast<float>(victims) : mEnd;
}

// Damages one vehicle of the area by making it smoke. Smoking vehicles are not candidates, so the
// same one is not picked twice while it smokes. The first vehicle damaged also sends the report
// from its position.
bool EFPObserverHail::TryVehicle() {
  EFPIncidentEvent* event = HazardHail();
  if (event == nullptr || gScene == nullptr) return false;
  FPWalkingChoice choice;
  EVehicle* chosen = nullptr;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (EVehicle* v = n->value; v != nullptr && !v->mSmoking && !v->mDestroyed &&
                                event->IsInEventArea(v->GetPosition(), false) && choice.Offer())
      chosen = v;
  if (chosen == nullptr) return false;
  chosen->SetSmoking(true);
  event->AddOwnVehicle(chosen->mID);
  if (mReportPending) {
    HazardReport(event, chosen->GetPosition());
    mReportPending = false;
  }
  return true;
}

// Chooses as the quake does, with one more exception: persons inside a house are spared. It leaves
// the report to TryVehicle and Update.
bool EFPObserverHail::TryVictim() {
  EFPIncidentEvent* event = HazardHail();
  if (event == nullptr || gScene == nullptr) return false;
  FPWalkingChoice choice;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL ||
        (person->GetRoleInfo() != nullptr && person->GetRoleInfo()->CanDive()) || person->IsAnimal() ||
        person->IsDrowning() || person->mCarrierID >= 0 || person->GetEnteredCarID() >= 0 || person->mHidden ||
        person->mEnteredHouseID >= 0 || !event->IsInEventArea(person->GetPosition(), false))
      continue;
    if (choice.Offer()) victim = person;
  }
  if (victim == nullptr) return false;
  victim->Injure(INJUREREASON_UNKNOWN, true, -1);
  event->AddRunPerson(victim->mID);
  return true;
}

// Follows the quake's scheme: at most one vehicle and one victim per step, and the leftovers when
// the clock has passed the end.
int EFPObserverHail::Update() {
  mClock += EFreeplay::StepSeconds();
  if (mClock > mEnd) {
    for (int i = 0; i < mVehiclesLeft; ++i) TryVehicle();
    for (int i = 0; i < mVictimsLeft; ++i) TryVictim();
    // Comes after the leftover vehicles, as one of them may still send the report. With no vehicle
    // damaged at all, the storm is reported at its centre.
    if (mReportPending) {
      HazardReport(HazardHail(), mCentre);
      mReportPending = false;
    }
    // The weather is changed only here, in the observer's last step, so ending the observer
    // earlier would skip both calls.
    if (gScene != nullptr && gScene->mRain != nullptr) gScene->mRain->SetHail(false);
    if (WeatherManager* weather = WeatherManager::GetInstance()) weather->SetRainOverride(-1.0f);
    return 1;
  }
  if (mClock > mNextVehicle && mVehiclesLeft > 0) {
    if (TryVehicle()) --mVehiclesLeft;
    // At clock 4 with the end at 10 and 2 vehicles left, a failed try sets the next one at 7.
    // After a success 1 is left and its time becomes 10, the end.
    mNextVehicle = mVehiclesLeft > 0 ? mClock + (mEnd - mClock) / static_cast<float>(mVehiclesLeft) : mEnd;
  }
  if (mClock > mNextVictim && mVictimsLeft > 0) {
    if (TryVictim()) --mVictimsLeft;
    mNextVictim = mVictimsLeft > 0 ? mClock + (mEnd - mClock) / static_cast<float>(mVictimsLeft) : mEnd;
  }
  return 0;
}

// The vehicles are written before the victims, the reverse of the constructor's arguments; the
// reader relies on this order.
bool EFPObserverHail::WriteKindBlock(Archive& a) {
  return a.Write(mClock) != 0 && a.Write(mEnd) != 0 && a.Write(mNextVehicle) != 0 && a.Write(mNextVictim) != 0 &&
         a.Write(static_cast<int>(mVehiclesLeft)) != 0 && a.Write(static_cast<int>(mVictimsLeft)) != 0 &&
         a.Write(mCentre.x) != 0 && a.Write(mCentre.y) != 0 && a.Write(mCentre.z) != 0 && a.Write(mReportPending) != 0;
}

bool EFPObserverHail::ReadKindBlock(ArchiveBlockReader& in) {
  int32_t vehicles = 0;
  int32_t victims = 0;
  if (!in.Float(mClock, "the hail's clock") || !in.Float(mEnd, "the hail's end") ||
      !in.Float(mNextVehicle, "the next damaged vehicle") || !in.Float(mNextVictim, "the next victim") ||
      !in.Int(vehicles, "the vehicles left") || !in.Int(victims, "the victims left") ||
      !in.Float(mCentre.x, "the hail's centre") || !in.Float(mCentre.y, "the hail's centre") ||
      !in.Float(mCentre.z, "the hail's centre") || !in.Bool(mReportPending, "the hail's report"))
    return false;
  // The upper limit matters because Update tries all leftovers within one step. A count of 4096 is
  // still accepted.
  if (vehicles < 0 || victims < 0 || vehicles > 4096 || victims > 4096)
    return in.Fail("the hail's counts %d and %d are out of range", vehicles, victims);
  mVehiclesLeft = vehicles;
  mVictimsLeft = victims;
  return true;
}

// ---- hydrant

int EFPObserverHydrant::OnPreAction(const char* action, const MissionActionInfo& info) {
  // Only the observed hydrant counts; uses of other objects pass unchanged.
  if (!HazardActionIs(action, "EActionUse") || HazardActionTarget(info) != mObservedId) return 0;
  if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kRepairSeconds;
  return 0;
}

// Marks the object as a hydrant again and sets mFinished, which makes the next Update answer 1.
// The flag is set even if the hydrant has gone. Unlike the traffic light, this observer does not
// finish its event itself.
int EFPObserverHydrant::OnPostAction(const char* action, const MissionActionInfo& info) {
  if (!HazardActionIs(action, "EActionUse") || HazardActionTarget(info) != mObservedId) return 0;
  if (EGenericObject* hydrant = GetObserved()) hydrant->mHydrant = true;
  mFinished = true;
  return 0;
}

bool EFPObserverHydrant::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0; }

bool EFPObserverHydrant::ReadKindBlock(ArchiveBlockReader& in) { return in.Bool(mFinished, "the hydrant's repair"); }

// ---- electric box

namespace {

EFPEvent* HazardShockEvent() {
  return gFreeplay != nullptr ? gFreeplay->FindDirectEvent(u"EFPElectricShock") : nullptr;
}

// Maps the random number to a fraction: 0 gives 0, and 32767 gives 1.
float HazardDraw() { return static_cast<float>(GameRand()) / 32767.0f; }

}  // namespace

EFPObserverElectricShock::EFPObserverElectricShock() : EFPObserver(OBSERVER_ELECTRIC_SHOCK, -1) {}

// The first sparks are due after 10 to 15 seconds; the later pauses drawn in Update are shorter, 4
// to 6.5 seconds.
EFPObserverElectricShock::EFPObserverElectricShock(int boxId, float radius)
    : EFPObserver(OBSERVER_ELECTRIC_SHOCK, boxId), mRadius(radius), mSparkTimer(HazardDraw() * 5.0f + 10.0f) {
  CreateEffect();
  if (EGenericObject* box = GetObserved(); box != nullptr && mEffect != nullptr) mEffect->SetPosition(box->mPosition);
}

// The observer owns its effect, so it has to give it back to the particle manager.
EFPObserverElectricShock::~EFPObserverElectricShock() { DestroyEffect(); }

// Drops an effect already held, so that calling this twice does not leave the first one behind.
// Without a particle manager mEffect stays null, which is why its users test it.
void EFPObserverElectricShock::CreateEffect() {
  DestroyEffect();
  if (ParticleManager* particles = ParticleManager::GetInstance()) mEffect = particles->CreateEffect("sparks12");
}

void EFPObserverElectricShock::DestroyEffect() {
  if (mEffect == nullptr) return;
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mEffect);
  // Clearing the pointer makes a second call harmless, such as the destructor's after a load.
  mEffect = nullptr;
}

// Runs the sparks on their timer, then shocks the persons within the radius. It answers 1 once the
// box is switched off or gone.
int EFPObserverElectricShock::Update() {
  if (mFinished) return 1;
  if (mSparkTimer > 0.0f) {
    mSparkTimer -= EFreeplay::StepSeconds();
    if (mSparkTimer <= 0.0f) {
      if (mEffect != nullptr) {
        mEffect->Restart();
        if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) {
          const VisVector_cl& p = mEffect->GetPosition();
          sound->PlaySample3D(BLWString(u"mod:Audio/FX/misc/electricity01.wav"), p.x, p.y, p.z, false);
        }
      }
      // The timer is set again even without an effect, so the rhythm does not depend on the
      // particle manager.
      mSparkTimer = HazardDraw() * 2.5f + 4.0f;
    }
  }
  EGenericObject* box = GetObserved();
  if (box == nullptr || gScene == nullptr) return 1;
  // A shock below moves the effect to its victim; this brings it back to the box in the next step.
  if (mEffect != nullptr) mEffect->SetPosition(box->mPosition);
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(box, mRadius, ACTOR_PERSON)) return 0;
  // The ids are copied because the grid's result belongs to the grid, and the loop below acts on
  // the persons one by one.
  std::vector<int> near;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_PERSON) near.push_back(actor->mID);
  EFPIncidentEvent* event = dynamic_cast<EFPIncidentEvent*>(HazardShockEvent());
  for (int id : near) {
    EPerson* person = gScene->GetPerson(id);
    // Persons beyond the normal state are skipped, so a victim is not shocked in each step. Those
    // in a vehicle or a house are spared, and so is anyone with a Use command, or a unit sent to
    // switch the box off could be struck down on its way.
    if (person == nullptr || person->GetState() > EPerson::PERSONSTATE_NORMAL || person->GetEnteredCarID() >= 0 ||
        person->mEnteredHouseID >= 0 || person->HasCommand("Use"))
      continue;
    if (mEffect != nullptr) {
      mEffect->SetPosition(person->mPosition);
      mEffect->Restart();
    }
    person->Injure(INJUREREASON_ENERGY, true, -1);
    // Set after Injure so that this value stands: a person with a maximum of 100 is left with 50.
    person->mLife = 0.5f * person->mMaxLife;
    if (event != nullptr) event->AddRunPerson(person->mID);
  }
  return 0;
}

// Sets the use of this box to 4 seconds; the switching off happens in OnPostAction.
int EFPObserverElectricShock::OnPreAction(const char* action, const MissionActionInfo& info) {
  if (!HazardActionIs(action, "EActionUse") || HazardActionTarget(info) != mObservedId) return 0;
  if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kSwitchOffSeconds;
  return 0;
}

// Clears the box's user data and usable flag so that it can't be used again, then lets the next
// Update end the observer. That end comes even when the box has gone.
int EFPObserverElectricShock::OnPostAction(const char* action, const MissionActionInfo& info) {
  if (!HazardActionIs(action, "EActionUse") || HazardActionTarget(info) != mObservedId) return 0;
  if (EGenericObject* box = GetObserved()) {
    box->mUserData = 0;
    box->ClearFlag(OF_USABLE);
  }
  mFinished = true;
  return 0;
}

bool EFPObserverElectricShock::WriteKindBlock(Archive& a) {
  if (a.Write(mFinished) == 0 || a.Write(mRadius) == 0 || a.Write(mSparkTimer) == 0) return false;
  // The flag tells the reader whether an effect's block follows; without it a missing effect could
  // not be told from a present one.
  if (a.Write(mEffect != nullptr) == 0) return false;
  return mEffect == nullptr || a.Write(mEffect) != 0;
}

bool EFPObserverElectricShock::ReadKindBlock(ArchiveBlockReader& in) {
  bool present = false;
  if (!in.Bool(mFinished, "the box's switch") || !in.Float(mRadius, "the shock radius") ||
      !in.Float(mSparkTimer, "the spark timer") || !in.Bool(present, "the sparks"))
    return false;
  // Removes an effect this observer may already hold, so the result matches the saved state: none
  // if none was saved, otherwise a new one that takes the saved look.
  DestroyEffect();
  if (!present) return true;
  CreateEffect();
  if (mEffect == nullptr) return in.Fail("the sparks cannot be made again");
  // The effect's own state is only its look: a state this game cannot take leaves it fresh.
  Archive& archive = in.GetArchive();
  if (archive.Read(mEffect) == 0 && archive.IsDamaged()) return in.Fail("the sparks' block is damaged");
  return true;
}

// ---- radioactive cloud

bool EFPObserverRadioactiveCloud::WriteKindBlock(Archive& a) { return a.Write(mFinished) != 0; }

// The flag is all that this kind adds to the base's data; a saved true makes the first Update
// after loading answer 1.
bool EFPObserverRadioactiveCloud::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the cloud's end");
}
