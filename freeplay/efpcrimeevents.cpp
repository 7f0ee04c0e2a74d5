/*
 * Turns civilians on the map into offenders for four free-play crimes: a pickpocket, a bomber, a
 * hostage taker and a bank robber. Reset gathers the bombs and named buildings that a crime may
 * use; Start draws a candidate, gives him new actions, registers an observer under his id and
 * returns kStartedQuietly. Until the event counts as running, Update gives the run up once nothing
 * observes it any more. After that it waits for the offender to vanish from the scene or, except
 * for the hostage taker, to lie dead, and then calls Finish. The offender's id links these steps:
 * -1 means there is none, and it is saved along with the parameters.
 */
#include "freeplay/efpcrimeevents.h"

#include "actions/eactionlist.h"
#include "actions/eactionpickpocketing.h"
#include "actions/eactionplantbomb.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpcrimeobservers.h"
#include "freeplay/fptimezone.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace {

// Persons of this name serve as position markers inside a building: Reset hides them, and Start
// shows them just long enough to push a walk to where they stand.
constexpr const char16_t* kHousePersonName = u"house_person";

// Returns null for an id of -1, for a missing scene and for a person the scene no longer knows.
// The Update methods read that null as "the offender has vanished".
EPerson* CrimePerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// "Armed" is a percentage; it is required.
bool CrimeReadArmed(EFPEvent& event, const XmlElement& element, float& armed) {
  float percent = 0.0f;
  if (!EFPEvent::ReadFloatValue(element, "Armed", percent)) return false;
  // Stored as a fraction, the scale the code defaults use: 10 in the file becomes 0.1. When the
  // value cannot be read, armed keeps what it held before.
  armed = percent * 0.01f;
  (void)event;
  return true;
}

// With draws from 0 to 32767, a chance of 0 never arms because the comparison is strict, and a
// chance of 1 always does because 32767 / 32768 stays below 1. At 0.1 the draws 0 to 3276 give a
// weapon, since 0.1 * 32768 is 3276.8.
bool CrimeDrawArmed(float armed) { return armed > static_cast<float>(GameRand()) / 32768.0f; }

// Follows an object path whose name begins with "escapepath".
bool CrimeOnEscapePath(const EPerson& person) {
  const EPath* path = person.GetCurrentPath();
  if (path == nullptr) return false;
  const BLWString& name = path->GetWideName();
  return name.Length() >= 10 && name.Left(10) == u"escapepath";
}

// The run of the end rule of an offender who vanishes (a success) or dies.
void CrimeOffenderEnd(EFPEvent& event, int& offenderId) {
  EPerson* offender = CrimePerson(offenderId);
  if (offender == nullptr) {
    offenderId = -1;
    event.Finish(true);
    return;
  }
  // The tests run from left to right, so the grace timer is touched only once the offender is
  // dead, and the body is looked at only after the timer has let the step through. Until all three
  // hold, the run stays open and the next Update asks again.
  if (!offender->IsDead() || !FPRunGraceTimer(event) || !FPIsBodyLyingFree(*offender)) return;
  event.Finish(false);
  offenderId = -1;
  FPRemoveBody(*offender);
}

// Whether an observer of the kind watches the person: a quiet run lives while it does.
bool CrimeWatched(int kind, int personId) { return gFreeplay == nullptr || gFreeplay->IsObserving(kind, personId); }

// Whether an observer still holds the building (its hostages, its spawn points).
bool CrimeHeldByObserver(int houseId) {
  // Ids of 0 and below count as "no building" here, so an observer that reports such a house id
  // cannot block anything.
  if (gFreeplay == nullptr || houseId <= 0) return false;
  for (int i = 0; i < gFreeplay->GetObserverCount(); ++i)
    if (gFreeplay->GetObserver(i)->GetHouseId() == houseId) return true;
  return false;
}

// Takes the person off the current object path and clears the name of the standard path. The
// escape path name goes only when asked for: offenders lose it, while hostages keep theirs.
void CrimeClearPaths(EPerson& person, bool escape) {
  person.mStandardPath = BLWString(u"");
  if (escape) person.mEscapePath = BLWString(u"");
  person.SetObjectPath(nullptr, true, 0.0f, false);
}

}  // namespace

// Builds a separate list, squad members first and then everyone else, with null entries left out.
// Callers can therefore show, hide or re-task the persons while looping without walking the
// house's own containers.
std::vector<EPerson*> FPPersonsInside(const EOpenHouse& house) {
  std::vector<EPerson*> inside;
  for (int i = 0; i < house.GetSquadPersons().GetCount(); ++i)
    if (EPerson* p = house.GetSquadPersons()[i]) inside.push_back(p);
  for (int i = 0; i < house.GetNonSquadPersons().GetCount(); ++i)
    if (EPerson* p = house.GetNonSquadPersons()[i]) inside.push_back(p);
  return inside;
}

// Creates a new event on each call and keeps no pointer to it. A name that is not one of these
// four gives null, so the caller has to check the result.
EFPEvent* CreateCrimeEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPPickpocketing") return new EFPPickpocketing();
  if (name == u"EFPBomber") return new EFPBomber();
  if (name == u"EFPHostageTaking") return new EFPHostageTaking();
  if (name == u"EFPBankRobbery") return new EFPBankRobbery();
  return nullptr;
}

// ---- EFPPickpocketing

EFPPickpocketing::EFPPickpocketing()
    : EFPIncidentEvent(u"EFPPickpocketing", u"ID_FREEPLAY_EVENT_PICKPOCKETING", "ScorePickpocketing",
                       TZ_PICKPOCKETING, false) {}

void EFPPickpocketing::Reset() {
  EFPEvent::Reset();
  mThief = -1;
}

// Each read stands to the left of "&& ok", so a failed value does not stop the later ones from
// being read; the result is true only if all of them succeeded. The defaults are set before the
// reads, so that values from the element replace them.
bool EFPPickpocketing::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mArmed = 0.1f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return CrimeReadArmed(*this, element, mArmed) && ok;
}

// Draws a civilian around the thief who is in the normal state, outside any house and inside the
// event area. Returns null if nobody fits, which rules this thief out in Start.
EPerson* EFPPickpocketing::FindVictim(EPerson& thief) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  const VisVector_cl at = thief.GetPosition();
  if (!grid.GetActorsInArea(at.x, at.y, at.z, mMaxDistance, ACTOR_PERSON)) return nullptr;
  // The hits are copied out first, so the checks below do not depend on the grid's result list
  // staying unchanged.
  std::vector<EPerson*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_PERSON)
      found.push_back(static_cast<EPerson*>(actor));
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  // The distance is measured again here, so mMaxDistance holds exactly whatever the grid query
  // returned. Each accepted offer replaces the earlier choice, and the last one accepted is the
  // victim.
  for (EPerson* person : found)
    if (person != &thief && person->GetRole() == ROLE_CIVILIAN && person->GetState() == EPerson::PERSONSTATE_NORMAL &&
        person->mEnteredHouseID < 0 && (person->GetPosition() - at).GetLength() <= mMaxDistance &&
        IsInEventArea(person->GetPosition(), false) && choice.Offer())
      chosen = person;
  return chosen;
}

int EFPPickpocketing::Start(VisVector_cl& position, bool) {
  // One thief at a time: while mThief is set, a further Start is refused and position stays
  // untouched.
  if (mThief >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* thief = nullptr;
  EPerson* victim = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // These checks come before FindVictim, which spares a grid query for everyone who cannot be
    // the thief anyway.
    if (person == nullptr || !FPIsFreePasserBy(*this, *person) || person->HasAction("EActionPickpocketing")) continue;
    EPerson* found = FindVictim(*person);
    // A thief is offered to the draw only together with a victim, and both are stored in the same
    // step, so the two always belong together.
    if (found != nullptr && choice.Offer()) {
      thief = person;
      victim = found;
    }
  }
  if (thief == nullptr) return kNotStarted;
  const bool armed = CrimeDrawArmed(mArmed);
  thief->PushAction<EActionPickpocketing>(ACTION_NEWLIST, static_cast<EGenericObject*>(victim), "escapepath", armed);
  position = thief->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  mThief = thief->mID;
  // The lists are cleared before the thief is added; the other way round he would be dropped from
  // the run again.
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mThief);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverPickpocket(mThief));
  return kStartedQuietly;
}

void EFPPickpocketing::Update() {
  if (IsRunning()) {
    CrimeOffenderEnd(*this, mThief);
  } else if (mThief >= 0 && !CrimeWatched(OBSERVER_PICKPOCKET, mThief)) {
    // Its observer ended before the theft was seen: the quiet run is given up.
    Finish(false);
  }
}

// Clearing the id is what lets Start accept the next run.
void EFPPickpocketing::Finish(bool success) {
  mThief = -1;
  EFPEvent::Finish(success);
}

// The fields have to be written in the order ReadIncidentBlock takes them. The chain stops at the
// first write that fails and reports false.
bool EFPPickpocketing::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mArmed) != 0 && a.Write(static_cast<int>(mThief)) != 0;
}

bool EFPPickpocketing::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the victim distance") && in.Float(mArmed, "the armed chance") &&
         in.Int(mThief, "the thief");
}

// ---- EFPBomber

EFPBomber::EFPBomber() : EFPIncidentEvent(u"EFPBomber", u"ID_FREEPLAY_EVENT_BOMBER", "ScoreBomber", TZ_BOMBER, false) {}

// Rebuilds the list of bombs from the scene's objects of that name. A bomb that an observer still
// watches stays visible, and since Start takes only hidden bombs, it cannot be handed to a second
// bomber.
void EFPBomber::Reset() {
  EFPEvent::Reset();
  mBomber = -1;
  mBombs.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || object->GetWideName() != u"bomb") continue;
    mBombs.push_back(object->mID);
    if (gFreeplay == nullptr || !gFreeplay->IsObserving(OBSERVER_BOMB, object->mID)) object->Hide();
  }
}

bool EFPBomber::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 1500.0f;
    mMaxBombTime = 10.0f;
    mMinBombTime = 10.0f;
    mArmed = 0.1f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  ok = ReadFloatValue(element, "MaxBombTime", mMaxBombTime) && ok;
  ok = ReadFloatValue(element, "MinBombTime", mMinBombTime) && ok;
  return CrimeReadArmed(*this, element, mArmed) && ok;
}

// Dividing by 32767 lets the highest draw reach mMaxBombTime itself. With 10 and 30 as limits, a
// draw of 0 gives 10, 32767 gives 30 and 16383 gives just under 20. Equal limits, as in the
// defaults, give a fixed time.
float EFPBomber::DrawBombTime() const {
  return mMinBombTime + static_cast<float>(GameRand()) / 32767.0f * (mMaxBombTime - mMinBombTime);
}

// Draws a civilian who is free to act and stands no farther from the bomb than mMaxDistance; a
// person at exactly that distance still counts. Anyone already planting a bomb or following an
// escape path is passed over, so an offender in flight is not recruited again.
EPerson* EFPBomber::FindBomber(EGenericObject& bomb) {
  if (gScene == nullptr) return nullptr;
  const VisVector_cl at = bomb.mPosition;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->GetRole() != ROLE_CIVILIAN ||
        !IsCivilianCandidate(*person) || person->HasAction("EActionPlantBomb") || CrimeOnEscapePath(*person) ||
        !IsInEventArea(person->GetPosition(), false) || person->mEnteredHouseID >= 0 ||
        person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 || person->mArrested ||
        (person->GetPosition() - at).GetLength() > mMaxDistance)
      continue;
    if (choice.Offer()) chosen = person;
  }
  return chosen;
}

int EFPBomber::Start(VisVector_cl& position, bool) {
  if (mBomber >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EGenericObject* bomb = nullptr;
  EPerson* bomber = nullptr;
  // Each bomb with a possible bomber enters the draw once, however many civilians stand near it,
  // so crowded places are not favoured for their crowd.
  for (int id : mBombs) {
    EGenericObject* candidate = gScene->GetObject(id);
    if (candidate == nullptr || !candidate->mHidden) continue;
    EPerson* found = FindBomber(*candidate);
    if (found != nullptr && choice.Offer()) {
      bomb = candidate;
      bomber = found;
    }
  }
  if (bomb == nullptr) return kNotStarted;
  const bool armed = CrimeDrawArmed(mArmed);
  bomb->Show();
  bomb->SetFlag(OF_USABLE);
  // The run id must exist before the action is pushed, because the action receives it. Update
  // later uses the same id to ask about the fires of this run.
  TakeRunIdIfNone();
  const float bombTime = DrawBombTime();
  bomber->PushAction<EActionPlantBomb>(ACTION_NEWLIST, bomb, "escapepath", bombTime, armed, static_cast<int>(GetRunId()));
  bomb->Hide();
  mBomber = bomber->mID;
  ClearRunLists();
  AddRunPerson(mBomber);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverBomber(mBomber));
  position = bomber->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  return kStartedQuietly;
}

void EFPBomber::Update() {
  // Both observers matter: the bomber's own may end while a planted bomb is still being watched,
  // and the run has to live on until that one is gone too.
  if (!IsRunning() && mBomber >= 0 && !CrimeWatched(OBSERVER_BOMBER, mBomber) && gFreeplay != nullptr &&
      !gFreeplay->HasObserverFor(OBSERVER_BOMB)) {
    // Neither the bomber nor a planted bomb is watched any longer, and nothing went off: the
    // quiet run is given up.
    Finish(false);
    return;
  }
  if (!IsRunning() || gFreeplay == nullptr) return;
  EPerson* bomber = CrimePerson(mBomber);
  if (bomber == nullptr) {
    // With the bomber gone, the run stays open while any of its fires burns. Only then does the
    // fire outcome decide between success and failure.
    if (gFreeplay->GetBurningFires(GetRunId()) > 0) return;
    const bool good = gFreeplay->IsFireOutcomeGood(GetRunId());
    mBomber = -1;
    Finish(good);
    return;
  }
  // A bomber who is still in the scene and alive keeps the run open, even when no fire is left.
  // His death ends it as a failure, whatever the fires did.
  if (!bomber->IsDead() || !FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*bomber)) return;
  Finish(false);
  mBomber = -1;
  // Finish has already cleared mBomber, so the body is removed through the pointer fetched earlier
  // in this step.
  FPRemoveBody(*bomber);
}

void EFPBomber::Finish(bool success) {
  mBomber = -1;
  EFPEvent::Finish(success);
}

// The least time goes before the longest here, the reverse of LoadParameters. ReadIncidentBlock
// relies on this order, so the two must change together.
bool EFPBomber::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mMinBombTime) != 0 && a.Write(mMaxBombTime) != 0 &&
         a.Write(mArmed) != 0 && a.Write(static_cast<int>(mBomber)) != 0;
}

bool EFPBomber::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the bomb distance") && in.Float(mMinBombTime, "the least bomb time") &&
         in.Float(mMaxBombTime, "the longest bomb time") && in.Float(mArmed, "the armed chance") &&
         in.Int(mBomber, "the bomber");
}

// ---- the building crimes

EFPHouseCrimeEvent::EFPHouseCrimeEvent(const char16_t* className, const char16_t* textId, const char* scoreKey,
                                       int timeZoneFactor, const char16_t* houseName)
    : EFPIncidentEvent(className, textId, scoreKey, timeZoneFactor, false), mHouseName(houseName) {}

// Collects the ids of all open houses that carry the name given to the constructor and hides the
// marker persons inside them. The list holds ids rather than pointers, so FindNear looks each
// house up again and skips those that are gone.
void EFPHouseCrimeEvent::Reset() {
  EFPEvent::Reset();
  mOffender = -1;
  mBuildings.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    if (house == nullptr || house->GetWideName() != mHouseName) continue;
    mBuildings.push_back(house->mID);
    for (EPerson* person : FPPersonsInside(*house))
      if (person->GetWideName() == kHousePersonName) person->Hide();
  }
}

// Draws one of the collected buildings near the offender. A house is ruled out while it burns,
// when its burn status is not normal, or while an observer still holds it from another crime.
// Unlike the bomber's search, a house at exactly mMaxDistance is too far.
EOpenHouse* EFPHouseCrimeEvent::FindNear(EPerson& offender, bool needsHostages) {
  if (gScene == nullptr) return nullptr;
  FPWalkingChoice choice;
  EOpenHouse* chosen = nullptr;
  for (int id : mBuildings) {
    EOpenHouse* house = gScene->GetOpenHouse(id);
    if (house == nullptr || (house->GetPosition() - offender.GetPosition()).GetLength() >= mMaxDistance ||
        house->IsBurning() || house->mBurnStatus != OBS_NORMAL || CrimeHeldByObserver(house->mID))
      continue;
    // The count includes the marker persons, so a house with one marker needs at least one other
    // person inside to pass.
    if (needsHostages && FPPersonsInside(*house).size() <= 1) continue;
    if (choice.Offer()) chosen = house;
  }
  return chosen;
}

// ---- EFPHostageTaking

EFPHostageTaking::EFPHostageTaking()
    : EFPHouseCrimeEvent(u"EFPHostageTaking", u"ID_FREEPLAY_EVENT_HOSTAGETAKING", "ScoreHostageTaking",
                         TZ_HOSTAGETAKING, u"hostages") {}

void EFPHostageTaking::Reset() { EFPHouseCrimeEvent::Reset(); }

bool EFPHostageTaking::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mTimeFlightCar = 300.0f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return ReadFloatValue(element, "TimeFlightCar", mTimeFlightCar) && ok;
}

int EFPHostageTaking::Start(VisVector_cl& position, bool) {
  if (mOffender >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* offender = nullptr;
  EOpenHouse* building = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // People busy with entering or updating a house are left alone, because the new action list
    // below would cut that off halfway.
    if (person == nullptr || !FPIsFreePasserBy(*this, *person) || person->HasAction("EActionEnterHouse") ||
        person->HasAction("EActionUpdateEnteredHouse"))
      continue;
    EOpenHouse* found = FindBuilding(*person);
    if (found != nullptr && choice.Offer()) {
      offender = person;
      building = found;
    }
  }
  if (offender == nullptr) return kNotStarted;
  position = offender->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  // The flag picks the side of the entrance: the walk ends at the outer point, and turning towards
  // the inner one makes the offender face the building before he enters.
  VisVector_cl outside, inside;
  building->GetEntrancePosition(outside, true);
  building->GetEntrancePosition(inside, false);
  CrimeClearPaths(*offender, true);
  // This first action replaces everything the offender was doing. All later ones are appended, so
  // he walks, turns, enters, visits the markers and is tagged strictly in that order.
  offender->PushActionFindPath(ACTION_NEWLIST, outside.x, outside.y, outside.z);
  offender->PushActionTurnTo(ACTION_APPEND, inside.x, inside.y, inside.z);
  offender->PushActionEnterHouse(ACTION_APPEND, building);
  for (EPerson* person : FPPersonsInside(*building)) {
    if (person == offender) continue;
    // A marker is only a place to walk to. Every marker in the building adds one more leg to the
    // offender's route, and each is hidden again at once.
    if (person->GetWideName() == kHousePersonName) {
      person->Show();
      offender->PushActionMove(ACTION_APPEND, person->mPosition, false);
      person->Hide();
      continue;
    }
    // Everyone else inside is a hostage: their actions and object path are dropped so that they
    // stop what they were doing.
    person->ClearActions();
    CrimeClearPaths(*person, false);
  }
  // Appended last, so the offender gets the tag only after he has entered and finished all his
  // walks inside.
  offender->PushActionTag(ACTION_APPEND, "gangster_in_house");
  mOffender = offender->mID;
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mOffender);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverHostageTaking(mOffender));
  return kStartedQuietly;
}

void EFPHostageTaking::Update() {
  if (!IsRunning()) {
    // Its observer ended before any hostage was taken: the quiet run is given up.
    if (mOffender >= 0 && !CrimeWatched(OBSERVER_HOSTAGE_TAKING, mOffender)) Finish(false);
    return;
  }
  // Only disappearance counts here: as long as the scene knows the hostage taker, dead or alive,
  // this method leaves the run open.
  if (CrimePerson(mOffender) != nullptr) return;
  mOffender = -1;
  Finish(true);
}

void EFPHostageTaking::Finish(bool success) {
  mOffender = -1;
  EFPEvent::Finish(success);
}

bool EFPHostageTaking::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mTimeFlightCar) != 0 && a.Write(static_cast<int>(mOffender)) != 0;
}

bool EFPHostageTaking::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the building distance") && in.Float(mTimeFlightCar, "the flight-car time") &&
         in.Int(mOffender, "the hostage taker");
}

// ---- EFPBankRobbery

EFPBankRobbery::EFPBankRobbery()
    : EFPHouseCrimeEvent(u"EFPBankRobbery", u"ID_FREEPLAY_EVENT_BANKROBBERY", "ScoreBankRobbery", TZ_BANKROBBERY,
                         u"bank") {}

void EFPBankRobbery::Reset() { EFPHouseCrimeEvent::Reset(); }

bool EFPBankRobbery::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mTimeInBank = 15.0f;
  }
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  return ReadFloatValue(element, "TimeInBank", mTimeInBank) && ok;
}

int EFPBankRobbery::Start(VisVector_cl& position, bool) {
  // The guard asks for a bank robbery observer rather than for mOffender, so a robbery that is
  // still being observed blocks the next one.
  if (gScene == nullptr || (gFreeplay != nullptr && gFreeplay->HasObserverFor(OBSERVER_BANK_ROBBERY))) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* robber = nullptr;
  EOpenHouse* bank = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || !FPIsFreePasserBy(*this, *person) || person->HasAction("EActionEnterHouse") ||
        person->HasAction("EActionLeaveHouse") || person->HasAction("EActionUpdateEnteredHouse"))
      continue;
    EOpenHouse* found = FindBank(*person);
    if (found != nullptr && choice.Offer()) {
      robber = person;
      bank = found;
    }
  }
  if (robber == nullptr) return kNotStarted;
  position = robber->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  CrimeClearPaths(*robber, true);
  // Only the first marker found is used, hence the break; a hostage taker visits them all. The
  // move starts a new action list, so whatever the robber was doing ends here.
  for (EPerson* person : FPPersonsInside(*bank))
    if (person->GetWideName() == kHousePersonName) {
      person->Show();
      robber->PushActionMove(ACTION_NEWLIST, person->mPosition, false);
      person->Hide();
      break;
    }
  // The tag follows the walk in the action list, so it is set once the robber has reached the
  // marker.
  robber->PushActionTag(ACTION_APPEND, "gangster_in_house");
  mOffender = robber->mID;
  ClearRunLists();
  TakeRunIdIfNone();
  AddRunPerson(mOffender);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverBankRobbery(mOffender));
  return kStartedQuietly;
}

// A running robbery follows the same end rule as pickpocketing: a robber who vanishes is a
// success, and one who dies is a failure after the grace time. CrimeOffenderEnd takes mOffender by
// reference and clears it itself.
void EFPBankRobbery::Update() {
  if (IsRunning()) {
    CrimeOffenderEnd(*this, mOffender);
  } else if (mOffender >= 0 && !CrimeWatched(OBSERVER_BANK_ROBBERY, mOffender)) {
    // Its observer ended before the bank was held: the quiet run is given up.
    mOffender = -1;
    Finish(false);
  }
}

// ReadIncidentBlock expects distance, time and robber in exactly this order.
bool EFPBankRobbery::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mTimeInBank) != 0 && a.Write(static_cast<int>(mOffender)) != 0;
}

bool EFPBankRobbery::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the bank distance") && in.Float(mTimeInBank, "the time in the bank") &&
         in.Int(mOffender, "the bank robber");
}
