/*
 * Runs three crimes as events: a theft in a shop, a parked car driven off by a gangster, and a
 * civil car turned into a getaway car on a set path. Each Start walks the scene's actors with
 * FPWalkingChoice, where a later accepted offer replaces the earlier one, then issues the orders
 * and keeps the chosen actors by id. Update looks those ids up again on each call, since an actor
 * may have left the scene in between. An id of -1 means that nobody is involved. The incident
 * blocks save these ids together with the tuning values, in one fixed order for writing and
 * reading.
 */
#include "freeplay/efptheftevents.h"

#include <cmath>

#include "actions/eactionbecomegangster.h"
#include "actions/eactionlist.h"
#include "actions/eactionstartflightwithcar.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpmedicalevents.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "freeplay/fptimezone.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/vehiclerolegetaway.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace {

// Scales mVictimMoveDistance to world units: the default of 4 becomes 200.
constexpr float kTheftUnitsPerMetre = 50.0f;

// A GameRand value of 16384 gives 0.5; the result stays below 1 as long as GameRand stays below
// 32768.
float TheftDraw() { return static_cast<float>(GameRand()) / 32768.0f; }

bool TheftNamed(const BLWString& name, const char* text) { return FPNameIs(name, text); }

// State normal, in no vehicle, carried by nobody, not arrested, a civilian.
bool TheftFreePerson(const EPerson& person) {
  // The state is compared with <=, so states numbered below normal pass as well.
  return person.GetState() <= EPerson::PERSONSTATE_NORMAL && person.GetEnteredCarID() < 0 && person.mCarrierID < 0 &&
         !person.mArrested && person.GetRole() == ROLE_CIVILIAN;
}

bool TheftArrestedOrCarried(const EPerson& person) { return person.mArrested || person.mCarrierID >= 0; }

// Null without a scene, for a negative id and for an id the scene no longer knows; the Update
// methods read null as "the person is gone".
EPerson* TheftPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// The thief's run with the caught rule: gone ends it by the flag, dead after the grace period
// and lying free fails it; arrested or carried marks him caught.
bool TheftCaughtWatch(EFPEvent& event, int32_t& offender, bool& caught) {
  // Returns true once the run has ended and the references are reset, false while it goes on. An
  // arrest alone does not end it: the run waits until the person has left the scene.
  EPerson* person = TheftPerson(offender);
  if (person == nullptr) {
    // The flag is handed over before it is cleared below; the other order would report each run as
    // failed.
    event.Finish(caught);
    offender = -1;
    caught = false;
    return true;
  }
  if (person->IsDead()) {
    // The timer stands first, so the body is not examined before the grace period is over. A death
    // fails the run even if the thief had been caught before.
    if (!FPRunGraceTimer(event) || !FPIsBodyLyingFree(*person)) return false;
    event.Finish(false);
    offender = -1;
    caught = false;
    FPRemoveBody(*person);
    return true;
  }
  // Once set, the flag stays for the rest of the run, even if he is later put down or released.
  if (TheftArrestedOrCarried(*person)) caught = true;
  return false;
}

}  // namespace

// Each name must equal the one the class's constructor passes to its base. The object is newly
// allocated and passes to the caller; another name gives null.
EFPEvent* CreateTheftEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPEventShopLifting") return new EFPEventShopLifting();
  if (name == u"EFPEventCarTheft") return new EFPEventCarTheft();
  if (name == u"EFPAmokDrive") return new EFPAmokDrive();
  return nullptr;
}

// ---- shoplifting

EFPEventShopLifting::EFPEventShopLifting()
    : EFPIncidentEvent(u"EFPEventShopLifting", u"ID_FREEPLAY_EVENT_SHOPLIFTING", "ScoreShopLifting", TZ_SHOPLIFTING,
                       true) {}

// With defaults set, the fields are first put back to fixed values and then read from the element;
// without it they enter the reads with what they held before.
bool EFPEventShopLifting::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mArmedChance = 0.5f;
    mVictimWaitTime = 5.0f;
    mVictimMoveDistance = 4.0f;
    mVictimWaveTime = 120.0f;
  }
  // The read stands left of && ok, so an earlier failure does not skip the later values.
  ok = ReadFloatValue(element, "IsArmed", mArmedChance) && ok;
  ok = ReadFloatValue(element, "VictimWaitTime", mVictimWaitTime) && ok;
  ok = ReadFloatValue(element, "VictimMoveDistance", mVictimMoveDistance) && ok;
  return ReadFloatValue(element, "VictimWaveTime", mVictimWaveTime) && ok;
}

// Queues the customer's whole walk at once: wait, leave the shop, stand outside, return.
void EFPEventShopLifting::SendCustomer(EPerson& customer, EOpenHouse& shop) {
  EAction* head = customer.GetActionList()->GetHead();
  // An uninterruptible current action is left alone: the opening wait is dropped and the moves
  // below line up behind that action.
  if (head == nullptr || head->IsInterruptible()) customer.PushActionWait(ACTION_NEWLIST, mVictimWaitTime);
  VisVector_cl entrance;
  shop.GetEntrancePosition(entrance, true);
  // Points from the shop's centre through the entrance, flattened to the ground, so the customer
  // walks away from the building.
  VisVector_cl away(entrance.x - shop.mPosition.x, entrance.y - shop.mPosition.y, 0.0f);
  const float length = std::sqrt(away.x * away.x + away.y * away.y);
  VisVector_cl target = entrance;
  // With the entrance exactly on the centre there is no direction and the division would be by
  // zero; the customer then stops at the entrance.
  if (length > 0.0f) {
    const float distance = mVictimMoveDistance * kTheftUnitsPerMetre;
    // Shop at (0, 0), entrance at (300, 400): the length is 500, and a distance of 200 gives the
    // target (420, 560).
    target.x += away.x / length * distance;
    target.y += away.y / length * distance;
  }
  // Taken now, before the queued moves run, so the last move leads back to where he stands at the
  // theft.
  const VisVector_cl home = customer.GetPosition();
  customer.PushActionMove(ACTION_APPEND, target, false);
  // No wave-for-help action exists: the customer stands there for the wave time.
  customer.PushActionWait(ACTION_APPEND, mVictimWaveTime);
  customer.PushActionMove(ACTION_APPEND, home, false);
}

int EFPEventShopLifting::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  FPWalkingChoice shopChoice;
  EOpenHouse* shop = nullptr;
  EPerson* thief = nullptr;
  EPerson* customer = nullptr;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    // Two persons are the minimum, as thief and customer must be different people.
    if (house == nullptr || !TheftNamed(house->GetWideName(), "shop") || house->GetNonSquadPersons().GetCount() < 2)
      continue;
    // The thief must also pass IsCivilianCandidate; for the customer, being free and not the thief
    // is enough.
    FPWalkingChoice thiefChoice;
    EPerson* candidate = nullptr;
    for (int i = 0; i < house->GetNonSquadPersons().GetCount(); ++i)
      if (EPerson* p = house->GetNonSquadPersons()[i];
          p != nullptr && TheftFreePerson(*p) && IsCivilianCandidate(*p) && thiefChoice.Offer())
        candidate = p;
    if (candidate == nullptr) continue;
    FPWalkingChoice customerChoice;
    EPerson* robbed = nullptr;
    for (int i = 0; i < house->GetNonSquadPersons().GetCount(); ++i)
      if (EPerson* p = house->GetNonSquadPersons()[i];
          p != nullptr && p != candidate && TheftFreePerson(*p) && customerChoice.Offer())
        robbed = p;
    if (robbed == nullptr) continue;
    // A shop is offered only once it has both persons, so shops without a pair take no part in the
    // choice, and the three pointers belong together.
    if (shopChoice.Offer()) {
      shop = house;
      thief = candidate;
      customer = robbed;
    }
  }
  if (shop == nullptr) return kNotStarted;
  // Looked up before the thief is changed: without a path he stays a civilian and the event does
  // not start.
  EPath* escape = FPFindNearestPathQuiet("escapepath", thief->GetPosition());
  if (escape == nullptr) {
    LogPrintf("?EFPEventShopLifting: No nearest path found.");
    return kNotStarted;
  }
  // The role comes first, because the cast below looks for the gangster's role info.
  thief->SetRole(ROLE_GANGSTER, false);
  const bool armed = IsArmedDraw(TheftDraw());
  if (auto* gangster = dynamic_cast<PersonRoleGangster*>(thief->GetRoleInfo()))
    gangster->SetBehaviour(armed ? BEHAVIOUR_GANGSTER_CIVILARMED : BEHAVIOUR_GANGSTER_CIVILUNARMED);
  thief->mEscapePath = escape->GetWideName();
  thief->SetFleeing(true, true, true);
  mThief = thief->mID;
  // The lists are cleared before the thief is entered, or he would be dropped again. The customer
  // is not entered; only the thief is watched.
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mThief);
  SendCustomer(*customer, *shop);
  position = customer->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

void EFPEventShopLifting::Update() {
  if (!IsRunning()) return;
  int thief = mThief;
  // The watch gets a local copy of the id, and whatever it leaves there is stored back.
  RunCasualtyWatch(*this, thief, true);
  mThief = thief;
}

// The order must match ReadIncidentBlock value for value; the chain stops at the first write that
// fails.
bool EFPEventShopLifting::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mThief)) != 0 && a.Write(mArmedChance) != 0 && a.Write(mVictimWaitTime) != 0 &&
         a.Write(mVictimMoveDistance) != 0 && a.Write(mVictimWaveTime) != 0;
}

// The version is ignored, so this layout holds for each version that reaches it.
bool EFPEventShopLifting::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mThief, "the shoplifter") && in.Float(mArmedChance, "the armed chance") &&
         in.Float(mVictimWaitTime, "the customer's wait") && in.Float(mVictimMoveDistance, "the customer's way") &&
         in.Float(mVictimWaveTime, "the customer's waving");
}

// ---- car theft

EFPEventCarTheft::EFPEventCarTheft()
    : EFPIncidentEvent(u"EFPEventCarTheft", u"ID_FREEPLAY_EVENT_CARTHEFT", "ScoreCarTheft", -1, false) {}

bool EFPEventCarTheft::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mSearchRadius = 50.0f;
  return ReadFloatValue(element, "MaxRadius", mSearchRadius) && ok;
}

// Returns the first suitable car in the grid's order, which need not be the nearest; null if there
// is none.
EVehicle* EFPEventCarTheft::FindCarNear(EPerson& person) const {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(&person, mSearchRadius, ACTOR_VEHICLE)) return nullptr;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    if (actor == nullptr || actor->mType != ACTOR_VEHICLE) continue;
    auto* car = static_cast<EVehicle*>(actor);
    // Leaves out cars that are under command, moving, carried, hidden, contained or occupied, and
    // those named "stolencar".
    if (car->IsCommandable() || !car->IsParking() || car->mCarrierID >= 0 || car->mHidden ||
        car->GetContainerObject() != nullptr || car->GetNumPassengers() > 0 ||
        TheftNamed(car->GetWideName(), "stolencar"))
      continue;
    // The gap is measured between the bounding circles, not the centres. Centres 180 apart with
    // radii 120 and 20 give 40, within the default 50; 200 apart give 60 and the car is passed
    // over. Overlapping circles give a negative gap and pass.
    const float dx = car->mPosition.x - person.mPosition.x;
    const float dy = car->mPosition.y - person.mPosition.y;
    const float gap = std::sqrt(dx * dx + dy * dy) - car->GetBoundingRadiusXY() - person.GetBoundingRadiusXY();
    if (gap < mSearchRadius) return car;
  }
  return nullptr;
}

int EFPEventCarTheft::Start(VisVector_cl& position, bool) {
  // During the quiet phase the event is not yet running, so the stored id is what keeps a second
  // theft from starting.
  if (mThief >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* thief = nullptr;
  EVehicle* car = nullptr;
  bool anyGangster = false;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || !IsGangsterPrototype(*person)) continue;
    // Set before the other tests, so the log message below speaks of a map without gangsters and
    // not of gangsters who are merely busy or out of the area.
    anyGangster = true;
    if (!TheftFreePerson(*person) || person->mEnteredHouseID >= 0 || !IsInEventArea(person->GetPosition(), false))
      continue;
    EVehicle* near = FindCarNear(*person);
    if (near != nullptr && choice.Offer()) {
      thief = person;
      car = near;
    }
  }
  if (!anyGangster && !mToldNoThieves)
    LogPrintf("!EFPCarTheft: No person of a gangster prototype in the map; no car can be stolen.");
  // Keeps the message to one per spell without gangsters; as soon as one is found it may be told
  // again.
  mToldNoThieves = !anyGangster;
  if (thief == nullptr) return kNotStarted;
  EPath* getaway = FPFindNearestPathQuiet("carthief", car->GetPosition());
  if (getaway == nullptr) {
    LogPrintf("?EFPCarTheft: No nearest path found.");
    return kNotStarted;
  }
  // Leaves room for the thief alone; the car is known to be empty from FindCarNear.
  car->SetMaxPassengers(1, false);
  ClearRunLists();
  // The id must be taken before the flight action is queued below, as that action carries
  // GetRunId() with it.
  TakeRunIdIfNone();
  // The first order replaces what the thief was doing and the rest follow in turn: reach the car,
  // face it, enter, become a gangster, drive off.
  thief->PushActionMoveToObject(ACTION_NEWLIST, car, TARGET_ANY, 0);
  thief->PushActionTurnTo(ACTION_APPEND, car);
  thief->PushActionEnterCar(ACTION_APPEND, car);
  thief->PushAction<EActionBecomeGangster>(ACTION_APPEND, static_cast<int>(BEHAVIOUR_GANGSTER_ATTACKSQUAD), false,
                                           false);
  thief->PushAction<EActionStartFlightWithCar>(ACTION_APPEND, static_cast<EGenericObject*>(car),
                                               static_cast<EActor*>(getaway), static_cast<int>(GetRunId()));
  mThief = thief->mID;
  mCaught = false;
  AddRunPerson(mThief);
  position = car->GetPosition();
  SetQuietStart();
  return kStartedQuietly;
}

// Tells three phases apart: running, idle with no thief stored, and the quiet approach to the car.
void EFPEventCarTheft::Update() {
  if (IsRunning()) {
    TheftCaughtWatch(*this, mThief, mCaught);
    return;
  }
  if (mThief < 0) return;
  // Quiet until the thief drives off: once he no longer can, the run is given up.
  const EPerson* thief = TheftPerson(mThief);
  // As long as the flight action is still in his list, the theft can go ahead. If he is gone,
  // dead, arrested, carried or has lost that action, it is abandoned.
  if (thief != nullptr && !thief->IsDead() && !TheftArrestedOrCarried(*thief) &&
      thief->HasAction("EActionStartFlightWithCar"))
    return;
  Finish(false);
  mThief = -1;
  mCaught = false;
}

// The thief's id is saved in the quiet phase too, so Update can go on judging his approach after
// loading.
bool EFPEventCarTheft::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mThief)) != 0 && a.Write(mCaught) != 0 && a.Write(mSearchRadius) != 0;
}

bool EFPEventCarTheft::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mThief, "the car thief") && in.Bool(mCaught, "the thief's arrest") &&
         in.Float(mSearchRadius, "the car search radius");
}

// ---- amok drive

EFPAmokDrive::EFPAmokDrive()
    : EFPIncidentEvent(u"EFPAmokDrive", u"ID_FREEPLAYPELUNE_EVENT_AMOKDRIVER", "ScoreAmokDrive", -1, false) {}

bool EFPAmokDrive::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  return ReadFloatValue(element, "MaxPathDistance", mPathDistanceLimit) && ok;
}

// Path, escape and prototype are checked before the car is touched, so these failures leave the
// traffic as it was.
int EFPAmokDrive::Start(VisVector_cl& position, bool) {
  if (mDriver >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EVehicle* car = nullptr;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* v = n->value;
    // The car must already be following a path.
    if (v == nullptr || !v->IsCivil() || v->GetCurrentPath() == nullptr) continue;
    const int type = v->GetVehicleType();
    // Both ends are excluded, so 24 and 29 still qualify.
    if (type >= 25 && type <= 28) continue;
    if (IsInEventArea(v->GetPosition(), false) && choice.Offer()) car = v;
  }
  if (car == nullptr) return kNotStarted;
  EPath* route = FPFindNearestPathQuiet("amokdrivepath", car->GetPosition());
  // The limit itself is already too far: the distance must be strictly smaller.
  if (route == nullptr || route->GetDistance(car->GetPosition(), 0) >= mPathDistanceLimit) return kNotStarted;
  EPath* escape = FPFindNearestPathQuiet("escapepath", car->GetPosition());
  if (escape == nullptr) return kNotStarted;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kDriverPrototype)) : nullptr;
  if (prototype == nullptr) return kNotStarted;
  auto* driver = new EPerson(prototype);
  if (gScene->AddActor(driver, false) == nullptr) return kNotStarted;
  // The car's old orders go first, so they do not compete with the route set below.
  car->ClearActions();
  car->SetMaxPassengers(1, false);
  // The role must be set before the cast below, which marks it as belonging to free play.
  car->SetVehicleRole(EActionStartFlightWithCar::kGetawayType);
  if (auto* getaway = dynamic_cast<VehicleRoleGetaway*>(car->GetRole())) getaway->mFreeplay = true;
  driver->SetRole(ROLE_GANGSTER, false);
  if (auto* gangster = dynamic_cast<PersonRoleGangster*>(driver->GetRoleInfo()))
    gangster->SetBehaviour(BEHAVIOUR_GANGSTER_CIVILUNARMED);
  driver->mEscapePath = escape->GetWideName();
  car->AddPassenger(driver);
  car->SetObjectPath(route, true, 0.0f, false);
  // The driver's id also blocks a further Start until EndRun resets it.
  mDriver = driver->mID;
  mVehicle = car->mID;
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mDriver);
  mOwnVehicles.push_back(mVehicle);
  position = car->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

// Takes success by value, so EndRun(mCaught) still reports the arrest although the flag is cleared
// here. Resetting the driver's id lets Start run again.
void EFPAmokDrive::EndRun(bool success) {
  Finish(success);
  mDriver = -1;
  mVehicle = -1;
  mCaught = false;
}

// Unlike the car theft, the driver's disappearance is not enough: the car must be gone as well and
// no hurt person of this run may be left.
void EFPAmokDrive::Update() {
  if (!IsRunning()) return;
  EVehicle* car = gScene != nullptr && mVehicle >= 0 ? gScene->GetVehicle(mVehicle) : nullptr;
  EPerson* driver = TheftPerson(mDriver);
  if (driver == nullptr) {
    if (car != nullptr) return;
    if (gFreeplay != nullptr && gFreeplay->CountHurtPersons(GetRunId()) != 0) return;
    EndRun(mCaught);
    return;
  }
  if (driver->IsDead()) {
    // Grace period first, then the body must lie free; until both hold, the run stays open.
    if (!FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*driver)) return;
    EndRun(false);
    // Works on the pointer fetched above, as EndRun has already cleared the stored id.
    FPRemoveBody(*driver);
    return;
  }
  if (TheftArrestedOrCarried(*driver)) mCaught = true;
}

// Here the path limit comes first and the car before the driver; ReadIncidentBlock relies on
// exactly this order.
bool EFPAmokDrive::WriteIncidentBlock(Archive& a) {
  return a.Write(mPathDistanceLimit) != 0 && a.Write(static_cast<int>(mVehicle)) != 0 &&
         a.Write(static_cast<int>(mDriver)) != 0 && a.Write(mCaught) != 0;
}

bool EFPAmokDrive::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mPathDistanceLimit, "the amok path's reach") && in.Int(mVehicle, "the amok car") &&
         in.Int(mDriver, "the amok driver") && in.Bool(mCaught, "the driver's arrest");
}
