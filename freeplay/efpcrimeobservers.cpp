/*
 * Turns what an offender does into the course of his crime: the action hooks react to a finished
 * or coming action, while Update runs the timers and returns 1 once there is nothing left to
 * watch. The events, looked up by class name when needed, supply the durations and receive the
 * reports and failures. The hostage taker and the bank robber share one sequence: the "EActionTag"
 * action leads to TakeHostages, and a later Update undoes it through ReleaseHouse. mHouseId links
 * the two halves; it is above 0 while a house is held and goes back to 0 after the release, so
 * that runs once.
 */
#include "freeplay/efpcrimeobservers.h"

#include <cstring>

#include "Game/missionhooks.h"
#include "Game/screens.h"
#include "actions/eactionlist.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpcrimeevents.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/vehiclerolegetaway.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/scenegrid.h"
#include "world/waitingpoint.h"

namespace {

// The hostage taker looks for a vehicle of the first type and changes it to the second when he
// claims it.
constexpr int32_t kCrimeVehicleTypePoliceGetaway = 19;
constexpr int32_t kCrimeVehicleTypeGangsterGetaway = 28;
// Bounds the list both when it is gathered and when it is read from a save, so a gathered list is
// never too long to load.
constexpr uint32_t kCrimeMaxSpawnPoints = 4096;

bool CrimeActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

// The first parameter word holds the target's id for the actions tested here; the cast brings it
// back to a signed 32-bit id.
int CrimeActionTarget(const MissionActionInfo& info) { return static_cast<int32_t>(info.parameters[0]); }

// Gives null for a negative id, so an observer made with the default -1 has no offender until it
// gets an id.
EPerson* CrimeObservedPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

template <class TEvent>
TEvent* CrimeEvent(const char16_t* name) {
  return FPFindEvent<TEvent>(name);
}

// Does nothing for a null event, so callers can pass on the result of a lookup that found none.
void CrimeReport(EFPEvent* event, const VisVector_cl& position) {
  if (gFreeplay != nullptr && event != nullptr) gFreeplay->ReportEventStarted(event, position);
}

// The cast rests on the IsGangster test. Anyone else gives null, so the role can be had only after
// FPMakeGangster.
PersonRoleGangster* CrimeGangsterRole(EPerson& person) {
  return person.IsGangster() ? static_cast<PersonRoleGangster*>(person.GetRoleInfo()) : nullptr;
}

}  // namespace

// The observers are made with their default id of -1, and the caller takes over the new object.
EFPObserver* CreateCrimeObserver(int kind) {
  switch (kind) {
    case OBSERVER_PICKPOCKET: return new EFPObserverPickpocket();
    case OBSERVER_BOMBER: return new EFPObserverBomber();
    case OBSERVER_BOMB: return new EFPObserverBomb();
    case OBSERVER_HOSTAGE_TAKING: return new EFPObserverHostageTaking();
    case OBSERVER_BANK_ROBBERY: return new EFPObserverBankRobbery();
    default: return nullptr;
  }
}

// ---- pickpocket

int EFPObserverPickpocket::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* thief = GetOffender();
  // The report waits for the end of the theft itself and gives the place where the thief stands
  // then.
  if (thief != nullptr && info.owner == thief && CrimeActionIs(action, "EActionPickpocketing"))
    CrimeReport(CrimeEvent<EFPPickpocketing>(u"EFPPickpocketing"), thief->GetPosition());
  return 0;
}

int EFPObserverPickpocket::OnPathFinished(EPath*, EGenericObject*) {
  // A thief who reaches the end of his path has got away, so the event ends without success.
  if (EFPEvent* event = CrimeEvent<EFPPickpocketing>(u"EFPPickpocketing")) event->Finish(false);
  mFinished = true;
  return 0;
}

// ---- bomber and bomb

int EFPObserverBomber::Update() {
  EPerson* bomber = GetOffender();
  if (mFinished || bomber == nullptr) return 1;
  // Done before the test below, because an arrested bomber may end the observer in this same step.
  if (bomber->mArrested) bomber->SetFleeing(false, false, false);
  return FPIsFreePerson(bomber) ? 0 : 1;
}

int EFPObserverBomber::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* bomber = GetOffender();
  if (bomber == nullptr || info.owner != bomber || !CrimeActionIs(action, "EActionPlantBomb")) return 0;
  // The planted bomb gets an observer of its own, so it stays watched after the bomber's observer
  // has ended. The object is looked up first, so an id without an object adds none.
  const int bomb = CrimeActionTarget(info);
  if (gFreeplay != nullptr && gScene != nullptr && gScene->GetObject(bomb) != nullptr)
    gFreeplay->AddObserver(new EFPObserverBomb(bomb));
  return 0;
}

int EFPObserverBomber::OnPathFinished(EPath*, EGenericObject*) {
  if (EFPEvent* event = CrimeEvent<EFPBomber>(u"EFPBomber")) event->Finish(false);
  return 0;
}

int EFPObserverBomb::Update() {
  EGenericObject* bomb = GetObserved();
  // Three ways to end: defused (mFinished, set by OnPostAction), gone from the scene, or burning.
  return mFinished || bomb == nullptr || bomb->IsBurning() ? 1 : 0;
}

// Works before the action runs: the bomb's own "EActionBomb" reports the event, and a use of the
// bomb has its duration overwritten with kDefuseSeconds while that can still count.
int EFPObserverBomb::OnPreAction(const char* action, const MissionActionInfo& info) {
  EGenericObject* bomb = GetObserved();
  if (bomb == nullptr) return 0;
  if (CrimeActionIs(action, "EActionBomb") && info.owner == bomb) {
    CrimeReport(CrimeEvent<EFPBomber>(u"EFPBomber"), bomb->GetPosition());
  } else if (CrimeActionIs(action, "EActionUse") && CrimeActionTarget(info) == mObservedId) {
    // The use's duration is the third word: a pointer into the action.
    if (auto* duration = reinterpret_cast<float*>(info.parameters[2])) *duration = kDefuseSeconds;
  }
  return 0;
}

int EFPObserverBomb::OnPostAction(const char* action, const MissionActionInfo& info) {
  EGenericObject* bomb = GetObserved();
  if (bomb == nullptr || !CrimeActionIs(action, "EActionUse") || CrimeActionTarget(info) != mObservedId) return 0;
  // A bomb that caught fire during the use is not defused. Otherwise it is hidden, not removed,
  // and the next Update ends the observer.
  if (!bomb->IsBurning() && !bomb->mHidden) {
    bomb->Hide();
    mFinished = true;
  }
  return 0;
}

// ---- holding hostages

EPerson* EFPHostageHolder::GetOffender() const { return CrimeObservedPerson(mObservedId); }

// Needs an offender who is inside a house and not yet a gangster. As he becomes one further down,
// a second tag fails here and the house is not taken twice. When nobody but gangsters is with him,
// it returns false and has changed nothing.
bool EFPHostageHolder::TakeHostages(EPerson& offender, bool hostageTaker) {
  EOpenHouse* house = offender.GetEnteredHouse();
  if (house == nullptr || offender.IsGangster()) return false;
  const std::vector<EPerson*> inside = FPPersonsInside(*house);
  EPerson* first = nullptr;
  for (EPerson* person : inside) {
    // The list holds squad members too; they become civilians like the rest, which ReleaseHouse
    // later relies on when it tests the role. Gangsters inside keep theirs.
    if (person == &offender || person->IsGangster()) continue;
    FPMakeCivilian(*person);
    person->SetBehaviour(BEHAVIOUR_CIVILIAN_HOSTAGE);
    if (first == nullptr) first = person;
  }
  if (first == nullptr) return false;
  const char16_t* eventName = hostageTaker ? u"EFPHostageTaking" : u"EFPBankRobbery";
  // Without a matching event the report is skipped, but the house is taken all the same.
  CrimeReport(gFreeplay != nullptr ? gFreeplay->FindEventByClass(eventName) : nullptr, offender.GetPosition());
  mHouseId = house->mID;
  mDisabledSpawns.clear();
  if (gScene != nullptr)
    for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n)) {
      ESpawnPoint* point = n->value;
      // Points that are already off are passed over, so ReleaseHouse does not switch on one that
      // was off before the crime.
      if (point == nullptr || point->mBoundOpenHouseId != house->mID || !point->IsEnabled()) continue;
      if (mDisabledSpawns.size() < kCrimeMaxSpawnPoints) mDisabledSpawns.push_back(point->mID);
      point->SetEnabled(false);
    }
  // Must come before the role is fetched, since CrimeGangsterRole gives null for a person who is
  // no gangster.
  FPMakeGangster(offender, BEHAVIOUR_GANGSTER_GUARDHOSTAGE);
  if (PersonRoleGangster* role = CrimeGangsterRole(offender)) {
    role->mShootAtPsychologist = false;
    if (hostageTaker) role->mShootPower = 400.0f;
    // Kept small while he guards the house; it goes up to 20 when the robber leaves or the hostage
    // taker gets his car.
    role->mCivilsFleeRange = 3.0f;
  }
  offender.SetEquipment(EQUIP_PISTOL);
  offender.SetAnimation(BLString("pistoltarget"), true, false, false);
  offender.PushActionTurnTo(ACTION_INSERT, first);
  // Both radii follow the size of the house: a bounding radius of 10 gives a waiting point of
  // radius 10 with a catchment radius of 15.
  if (WaitingPoint* point = house->AddWaitingPoint()) {
    const float radius = house->GetBoundingRadiusXY();
    point->SetRadius(radius);
    point->SetCatchmentRadius(1.5f * radius);
  }
  // Only for the hostage taker, whose OnPostAction accepts a negotiation with the house as well as
  // with him. His Update clears the flag at the end.
  if (hostageTaker) house->SetFlag(OF_USABLE_WITH_MEGAPHONE);
  return true;
}

// Finds the recorded points by id, so one that has left the scene is skipped. Of the persons
// inside, only civilians who still behave as hostages are changed; exceptId leaves out the
// offender.
void EFPHostageHolder::ReleaseHouse(int exceptId, bool hostages) {
  if (gScene == nullptr) return;
  for (int32_t id : mDisabledSpawns)
    for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n))
      if (n->value != nullptr && n->value->mID == id) n->value->SetEnabled(true);
  if (!hostages) return;
  if (EOpenHouse* house = gScene->GetOpenHouse(mHouseId))
    for (EPerson* person : FPPersonsInside(*house))
      if (person->mID != exceptId && person->GetRole() == ROLE_CIVILIAN &&
          person->GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE)
        person->SetBehaviour(BEHAVIOUR_CIVILIAN_NORMAL);
}

bool EFPHostageHolder::WriteSpawnPoints(Archive& a) const {
  // The count goes first, because ReadSpawnPoints sizes its list by it.
  if (a.Write(static_cast<unsigned int>(mDisabledSpawns.size())) == 0) return false;
  for (int32_t id : mDisabledSpawns)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

bool EFPHostageHolder::ReadSpawnPoints(ArchiveBlockReader& in) {
  uint32_t count = 0;
  // The count is checked against the limit before memory is taken for the ids. They are read into
  // a local list and swapped in at the end, so a failed read leaves the old list as it was.
  if (!in.Count(count, kCrimeMaxSpawnPoints, 4, "the disabled spawn points")) return false;
  std::vector<int32_t> ids(count, -1);
  for (int32_t& id : ids)
    if (!in.Int(id, "a disabled spawn point")) return false;
  mDisabledSpawns.swap(ids);
  return true;
}

// ---- hostage taking

void EFPObserverHostageTaking::SendToCar(EPerson& offender) {
  EVehicle* car = gScene != nullptr ? gScene->GetVehicle(mCar) : nullptr;
  if (car == nullptr) return;
  // The first action replaces whatever he was doing, and the other two follow in order. The end of
  // the last one reaches OnPostAction, which puts the car on its escape path.
  offender.PushActionMoveOntoFloor(ACTION_NEWLIST, car, car->GetPosition(), false);
  offender.PushActionTurnTo(ACTION_APPEND, car);
  offender.PushActionEnterCar(ACTION_APPEND, car);
}

int EFPObserverHostageTaking::Update() {
  EPerson* offender = GetOffender();
  // The clean-up runs one Update after mFinished was set, so the code below only sets the flag and
  // need not undo anything itself.
  if (mFinished) {
    if (mHouseId > 0) {
      // Hostages go free only while the flight timer still runs.
      ReleaseHouse(mObservedId, mFlightTimer > 0.0f);
      if (EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr)
        house->ClearFlag(OF_USABLE_WITH_MEGAPHONE);
      mHouseId = 0;
    }
    if (EVehicle* car = mCar > 0 && gScene != nullptr ? gScene->GetVehicle(mCar) : nullptr) {
      // A car still on the map stays there, parked; one that has driven off it is removed from the
      // scene.
      if (car->IsInsideMap())
        car->SetParking(true);
      else
        gScene->RemoveActor(car);
    }
    return 1;
  }
  // There is no return here: the rest of the step still runs with an offender who may be null,
  // hence the repeated tests below.
  if (offender == nullptr || offender->mCarrierID >= 0 || offender->mArrested ||
      offender->GetState() != EPerson::PERSONSTATE_NORMAL)
    mFinished = true;
  EFPHostageTaking* event = CrimeEvent<EFPHostageTaking>(u"EFPHostageTaking");
  if (EVehicle* car = mCar > 0 && gScene != nullptr ? gScene->GetVehicle(mCar) : nullptr) {
    // The getaway car has left the map, so the offender has escaped and the event ends without
    // success.
    if (!car->IsInsideMap()) {
      if (event != nullptr) event->Finish(false);
      mFinished = true;
    } else if (offender != nullptr && offender->IsIdle() && offender->GetEnteredCarID() < 0 &&
               offender->GetState() == EPerson::PERSONSTATE_NORMAL && !offender->mArrested) {
      // He stands idle outside the car he was promised, so his way there was broken off; he is
      // sent again.
      SendToCar(*offender);
    }
  }
  // Starts at 300 seconds and is set anew by a negotiation. The search for a car lies inside this
  // test too, so at 0 or below both countdown and search rest.
  if (mFlightTimer > 0.0f) {
    mFlightTimer -= EFreeplay::StepSeconds();
    // Reached once per countdown, since the test above fails from the next step on.
    if (mFlightTimer <= 0.0f) {
      if (offender != nullptr)
        if (PersonRoleGangster* role = CrimeGangsterRole(*offender)) {
          // No getaway car in time: the hostages are shot; the guard then
          // flees and attacks all.
          role->mShootAtPsychologist = true;
          role->ShootAllHostages(5000.0f);
        }
      if (event != nullptr) event->Finish(false);
      mFinished = true;
    } else if (offender != nullptr && gScene != nullptr) {
      SceneGrid& grid = gScene->GetSceneGrid();
      if (grid.GetActorsNearActor(offender, kGetawaySearch, ACTOR_VEHICLE))
        for (int i = 0; i < grid.GetResultCount(); ++i) {
          EActor* actor = grid.GetResult(i);
          if (actor == nullptr || actor->mType != ACTOR_VEHICLE) continue;
          EVehicle* car = static_cast<EVehicle*>(actor);
          // A parked car is passed over, so the police car has to be driven near him and left
          // unparked.
          if (car->GetVehicleType() != kCrimeVehicleTypePoliceGetaway || car->IsParking()) continue;
          if (PersonRoleGangster* role = CrimeGangsterRole(*offender)) {
            role->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
            role->mShootAtPsychologist = false;
            role->mCivilsFleeRange = 20.0f;
          }
          // The role changes first, because the rifle belongs to the getaway role that the cast
          // below looks for.
          car->SetVehicleRole(kCrimeVehicleTypeGangsterGetaway);
          if (auto* getaway = dynamic_cast<VehicleRoleGetaway*>(car->GetRole())) getaway->AddRifle();
          car->SetMaxPassengers(1, false);
          gScene->DeselectEverywhere(car);
          // From here on the player can no longer steer the car; it was taken out of the
          // selections just before.
          car->SetCommandable(false);
          mCar = car->mID;
          SendToCar(*offender);
          // Ends the countdown and the search, so no second car is claimed. It also means that
          // ReleaseHouse is later called without freeing hostages.
          mFlightTimer = 0.0f;
          break;
        }
    }
  }
  return 0;
}

int EFPObserverHostageTaking::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* offender = GetOffender();
  if (offender == nullptr) return 0;
  if (CrimeActionIs(action, "EActionTag") && info.owner == offender) {
    // A tag outside a house, or by one who already holds his hostages, is ignored. When there is
    // nobody to hold, the observer ends.
    if (offender->GetEnteredHouse() != nullptr && !offender->IsGangster() && !TakeHostages(*offender, true))
      mFinished = true;
  } else if (CrimeActionIs(action, "EActionNegotiate") &&
             (CrimeActionTarget(info) == mObservedId || (mHouseId > 0 && CrimeActionTarget(info) == mHouseId))) {
    screens::AddTickerMessage("ID_FLIGHT_CAR", 1.0f, 1.0f, 1.0f, -1);
    if (const EFPHostageTaking* event = CrimeEvent<EFPHostageTaking>(u"EFPHostageTaking"))
      mFlightTimer = event->mTimeFlightCar;
  } else if (CrimeActionIs(action, "EActionEnterCar") && info.owner == offender) {
    EVehicle* car = gScene != nullptr ? gScene->GetVehicle(CrimeActionTarget(info)) : nullptr;
    if (car != nullptr)
      if (EPath* path = FPFindNearestPathQuiet("carescapepath", car->GetPosition()))
        car->SetObjectPath(path, true, 0.0f, true);
  }
  return 0;
}

bool EFPObserverHostageTaking::WriteKindBlock(Archive& a) {
  // ReadKindBlock takes the fields in this same order; a field added to one must go to the same
  // place in the other.
  return a.Write(mFinished) != 0 && a.Write(static_cast<int>(mHouseId)) != 0 && a.Write(static_cast<int>(mCar)) != 0 &&
         WriteSpawnPoints(a) && a.Write(mFlightTimer) != 0;
}

bool EFPObserverHostageTaking::ReadKindBlock(ArchiveBlockReader& in) {
  return in.Bool(mFinished, "the finished flag") && in.Int(mHouseId, "the house") && in.Int(mCar, "the getaway car") &&
         ReadSpawnPoints(in) && in.Float(mFlightTimer, "the flight timer");
}

// ---- bank robbery

int EFPObserverBankRobbery::Update() {
  // Once mLeave is set, one last Update frees the house and sends the robber off, then ends the
  // observer.
  EPerson* robber = GetOffender();
  if (mLeave) {
    if (mHouseId > 0) {
      ReleaseHouse(mObservedId, true);
      if (robber != nullptr) {
        // gScene needs no test here, because a robber was found through it.
        EOpenHouse* house = gScene->GetOpenHouse(mHouseId);
        if (PersonRoleGangster* role = CrimeGangsterRole(*robber)) role->mCivilsFleeRange = 20.0f;
        if (house != nullptr) robber->PushActionLeaveHouse(ACTION_NEWLIST, house);
        robber->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
        EPath* escape = FPFindNearestPathQuiet("escapepath", robber->GetPosition());
        // The escape path is stored by name, and before the fleeing is switched on.
        if (escape != nullptr) robber->mEscapePath = escape->GetWideName();
        robber->SetFleeing(true, true, true);
      }
      mHouseId = 0;
    }
    return 1;
  }
  if (robber == nullptr || robber->GetEnteredCarID() >= 0 || robber->mCarrierID >= 0 || robber->mArrested ||
      robber->GetState() != EPerson::PERSONSTATE_NORMAL)
    return 1;
  // 0 means that no robbery is running yet; OnPostAction starts the timer. With 15 seconds and
  // steps of 0.5, the 30th step sets mLeave and the next Update lets him go.
  if (mBankTimer > 0.0f) {
    mBankTimer -= EFreeplay::StepSeconds();
    if (mBankTimer <= 0.0f) mLeave = true;
  }
  return 0;
}

int EFPObserverBankRobbery::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* robber = GetOffender();
  if (robber == nullptr || info.owner != robber || !CrimeActionIs(action, "EActionTag")) return 0;
  // With nobody to hold he gives up: mHouseId is still 0, so the next Update ends the observer
  // without a release or a flight.
  if (!TakeHostages(*robber, false)) {
    mLeave = true;
    return 0;
  }
  if (const EFPBankRobbery* event = CrimeEvent<EFPBankRobbery>(u"EFPBankRobbery")) mBankTimer = event->mTimeInBank;
  return 0;
}

bool EFPObserverBankRobbery::WriteKindBlock(Archive& a) {
  return a.Write(mLeave) != 0 && a.Write(static_cast<int>(mHouseId)) != 0 && WriteSpawnPoints(a) &&
         a.Write(mBankTimer) != 0;
}

bool EFPObserverBankRobbery::ReadKindBlock(ArchiveBlockReader& in) {
  // The same order as WriteKindBlock; the chain stops at the first field that cannot be read.
  return in.Bool(mLeave, "the leave flag") && in.Int(mHouseId, "the house") && ReadSpawnPoints(in) &&
         in.Float(mBankTimer, "the bank timer");
}
