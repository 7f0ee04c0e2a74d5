/*
 * Starts three kinds of incident around a single person and keeps each one running until that
 * person is gone or dead. Start picks a walking civilian or a hidden map placeholder, stores the
 * person's id in mPerson and hands the same id to an observer, which steers the person from then
 * on. Update merely polls the result through RunSuicideEnd. While mPerson holds an id, Start
 * refuses, so -1 is what frees an event for its next attempt. The path walkers start quietly and
 * are reported later by their observer; the window event counts as running at once.
 */
#include "freeplay/efpsuicideevents.h"

#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpsuicideobservers.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"

namespace {

// An id of -1 stands for nobody and gives null without asking the scene.
EPerson* SuicidePerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// The open house the person stands in: the one it entered, else the one at its place.
EOpenHouse* SuicideHouseOf(EPerson& person) {
  if (EOpenHouse* entered = person.GetEnteredHouse()) return entered;
  return person.GetOpenHouseAt(person.GetPosition());
}

}  // namespace

EFPEvent* CreateSuicideEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPEventSuicideDrowning") return new EFPEventSuicideDrowning();
  if (name == u"EFPEventSuicideTrack") return new EFPEventSuicideTrack();
  if (name == u"EFPEventSuicideWindow") return new EFPEventSuicideWindow();
  return nullptr;
}

// personId is the event's own field, passed by reference, so setting it to -1 here is what lets
// Start choose somebody again.
void RunSuicideEnd(EFPEvent& event, int& personId) {
  if (!event.IsRunning() || personId < 0) return;
  EPerson* person = SuicidePerson(personId);
  // A person who has left the scene counts as saved, for instance one whose observer queued the
  // deletion after a successful talk.
  if (person == nullptr) {
    event.Finish(true);
    personId = -1;
    return;
  }
  // The order matters: the grace timer is run only for a dead person, and the body is looked at
  // only once that timer is through. An injured person who is still alive keeps the event open.
  if (!person->IsDead() || !FPRunGraceTimer(event) || !FPIsBodyLyingFree(*person)) return;
  event.Finish(false);
  personId = -1;
  // Works on the local pointer, as the id is already cleared by now.
  FPRemoveBody(*person);
}

// ---- the path walkers

EFPSuicidePathEvent::EFPSuicidePathEvent(const char16_t* className, const char16_t* textId, const char* scoreKey,
                                         const char* pathPrefix, int observerKind, bool withChance)
    : EFPIncidentEvent(className, textId, scoreKey, -1, false),
      mPathPrefix(pathPrefix),
      mObserverKind(observerKind),
      mWithChance(withChance) {}

void EFPSuicidePathEvent::Reset() {
  EFPEvent::Reset();
  mPerson = -1;
}

bool EFPSuicidePathEvent::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (mWithChance) {
    // The default is set ahead of the read, and the read stands left of "&& ok", so it takes place
    // even when the base class has reported a failure.
    if (defaults) mChanceChangeMind = 25.0f;
    ok = ReadFloatValue(element, "ChanceChangeMind", mChanceChangeMind) && ok;
  }
  // Required: no default when it is missing.
  if (!ReadMetres(element, "MaxDistance", mMaxDistance)) return false;
  return ok;
}

int EFPSuicidePathEvent::Start(VisVector_cl& position, bool) {
  if (mPerson >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // Only a healthy, free civilian on foot qualifies: not in a house or car, not carried, not
    // arrested and inside the event area.
    if (person == nullptr || person->GetState() != EPerson::PERSONSTATE_NORMAL || person->IsCommandable() ||
        person->GetRole() != ROLE_CIVILIAN || person->mEnteredHouseID >= 0 || person->GetEnteredCarID() >= 0 ||
        person->mCarrierID >= 0 || person->mArrested || !IsInEventArea(person->GetPosition(), false))
      continue;
    // An accepted offer replaces the earlier pick, so the last one accepted is the person used.
    if (choice.Offer()) chosen = person;
  }
  if (chosen == nullptr) return kNotStarted;
  position = chosen->GetPosition();
  EPath* path = FPFindNearestPathQuiet(mPathPrefix, chosen->GetPosition());
  // Only the chosen person is tested against the path. If he is too far away this call gives up
  // without trying another, although position has already been written. A distance of exactly
  // mMaxDistance still passes.
  if (path == nullptr || path->GetDistance(chosen->GetPosition(), 0) > mMaxDistance) return kNotStarted;
  chosen->SetObjectPath(path, true, 0.0f, false);
  // The lists are emptied before the person is added; the other way round he would be lost from
  // the run.
  ClearRunLists();
  mPerson = chosen->mID;
  AddRunPerson(mPerson);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(CreateSuicideObserver(mObserverKind, mPerson));
  // Quiet, because at this point he is just somebody walking. The observer reports the event when
  // he reaches the end of the path.
  SetQuietStart();
  return kStartedQuietly;
}

void EFPSuicidePathEvent::Update() { RunSuicideEnd(*this, mPerson); }

bool EFPSuicidePathEvent::WriteIncidentBlock(Archive& a) {
  if (a.Write(static_cast<int>(mPerson)) == 0) return false;
  // The chance is in the stream only for events built with withChance, so the two path events have
  // different layouts. ReadIncidentBlock must test the same flag in the same place.
  if (mWithChance && a.Write(mChanceChangeMind) == 0) return false;
  return a.Write(mMaxDistance) != 0;
}

bool EFPSuicidePathEvent::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  if (!in.Int(mPerson, "the person of the attempt")) return false;
  if (mWithChance && !in.Float(mChanceChangeMind, "the change-of-mind chance")) return false;
  return in.Float(mMaxDistance, "the path distance");
}

EFPEventSuicideDrowning::EFPEventSuicideDrowning()
    : EFPSuicidePathEvent(u"EFPEventSuicideDrowning", u"ID_FREEPLAY_EVENT_SUICIDE", "ScoreSuicideDrowning", "drowning",
                          OBSERVER_SUICIDE_DROWNING, false) {}

EFPEventSuicideTrack::EFPEventSuicideTrack()
    : EFPSuicidePathEvent(u"EFPEventSuicideTrack", u"ID_FREEPLAY_EVENT_SUICIDE_TRACK", "ScoreSuicideTrack",
                          "path_suicide_track", OBSERVER_SUICIDE_TRACK, true) {}

// Goes past EFPSuicidePathEvent::Reset, which would set mPerson to -1.
void EFPEventSuicideTrack::Reset() { EFPEvent::Reset(); }

// ---- the window

const char* const EFPEventSuicideWindow::kJumperPrototypeFiles[kJumperPrototypes] = {
    "civildocker01.z4p",       "civilman01.z4p",         "civiliman01_red.z4p",     "civiliman01_white.z4p",
    "civiliman01_white2.z4p",  "civiliman02_blue.z4p",   "civiliman02_silver.z4p",  "civiliman03_green.z4p",
    "civiliman03_grey.z4p",    "civiliman03_red.z4p",    "civiliman04.z4p",         "civilwoman03_blue.z4p",
    "civilwoman03_grey.z4p",   "civilwoman03_red.z4p",   "civilwoman03_white.z4p",  "civilwoman06_red.z4p",
    "civilwoman06_yellow.z4p", "civilworker01.z4p",      "streetracer02.z4p",       "streetracer03.z4p",
    "civilminister01.z4p",     "civilwoman02_red.z4p"};

EFPEventSuicideWindow::EFPEventSuicideWindow()
    : EFPIncidentEvent(u"EFPEventSuicideWindow", u"ID_FREEPLAY_EVENT_SUICIDE_WINDOW", "ScoreSuicideWindow", -1, true) {}

void EFPEventSuicideWindow::Reset() {
  EFPEvent::Reset();
  mTextId = BLWString(u"ID_FREEPLAY_EVENT_SUICIDE_WINDOW");
  if (gScene == nullptr) return;
  // Start draws only from hidden placeholders, so hiding them here is what makes them available.
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && n->value->GetWideName() == kPlaceholderName) n->value->Hide();
}

bool EFPEventSuicideWindow::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mChanceChangeMind = 25.0f;
    mWaitingTime = 120.0f;
    mWaitingTimeIncrease = 300.0f;
  }
  ok = ReadFloatValue(element, "ChanceChangeMind", mChanceChangeMind) && ok;
  ok = ReadFloatValue(element, "WaitingTime", mWaitingTime) && ok;
  return ReadFloatValue(element, "WaitingTimeIncrease", mWaitingTimeIncrease) && ok;
}

int EFPEventSuicideWindow::Start(VisVector_cl& position, bool) {
  if (mPerson >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* placeholder = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && n->value->mHidden && n->value->GetWideName() == kPlaceholderName && choice.Offer())
      placeholder = n->value;
  if (placeholder == nullptr) return kNotStarted;
  // From here on the placeholder is visible, so each refusal below hides it again. Otherwise it
  // would stay in the window and drop out of later draws.
  placeholder->Show();
  position = placeholder->GetPosition();
  EOpenHouse* house = SuicideHouseOf(*placeholder);
  if (placeholder->HasCollisionAt(placeholder->mPosition, placeholder->mRotation) || house == nullptr ||
      house->IsBurning() || house->mBurnStatus != OBS_NORMAL) {
    placeholder->Hide();
    return kNotStarted;
  }
  // The remainder gives an index into the 22 names: a draw of 45 gives 45 % 22 = 1, the second
  // entry.
  const BLWString file = BLString("mod:Prototypes/Persons/Civil/").ToWide() +
                         BLString(kJumperPrototypeFiles[GameRand() % kJumperPrototypes]).ToWide();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(file) : nullptr;
  EGenericObject* made =
      prototype != nullptr && prototype->mCategory == Prototype::kPersons ? gScene->CreateObject(prototype, -1) : nullptr;
  // The cast below relies on this test; an object of another type is taken out of the scene again.
  if (made == nullptr || made->mType != ACTOR_PERSON) {
    if (made != nullptr) gScene->RemoveActor(made);
    placeholder->Hide();
    return kNotStarted;
  }
  EPerson* jumper = static_cast<EPerson*>(made);
  jumper->SetName(BLWString(kJumperName));
  jumper->SetPositionAndRotation(placeholder->mPosition, placeholder->mRotation);
  // Must come before the observer is made, whose constructor opens the entrance door of the house
  // the person has entered.
  jumper->SetEnteredHouse(house);
  // The observer sends him along this path if he survives.
  jumper->mStandardPath = placeholder->mStandardPath;
  jumper->SetObjectPath(nullptr, true, 0.0f, false);
  jumper->SetRole(ROLE_CIVILIAN, false);
  placeholder->Hide();
  placeholder->SetEnteredHouse(nullptr);
  jumper->SetAnimation(BLString("panic"), true, false, false);
  ClearRunLists();
  mPerson = jumper->mID;
  AddRunPerson(mPerson);
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverSuicideWindow(mPerson));
  SetRunning();
  return kStarted;
}

void EFPEventSuicideWindow::Update() { RunSuicideEnd(*this, mPerson); }

// Clears the id here because the observer may also call Finish directly, without passing through
// RunSuicideEnd; Start would otherwise keep refusing.
void EFPEventSuicideWindow::Finish(bool success) {
  mPerson = -1;
  EFPEvent::Finish(success);
}

bool EFPEventSuicideWindow::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mPerson)) != 0 && a.Write(mChanceChangeMind) != 0 && a.Write(mWaitingTime) != 0 &&
         a.Write(mWaitingTimeIncrease) != 0;
}

bool EFPEventSuicideWindow::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mPerson, "the jumper") && in.Float(mChanceChangeMind, "the change-of-mind chance") &&
         in.Float(mWaitingTime, "the waiting time") && in.Float(mWaitingTimeIncrease, "the waiting-time increase");
}
