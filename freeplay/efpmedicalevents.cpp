/*
 * Runs the medical emergencies from one table of kinds. Start picks a random civilian in the event
 * area, injures him and stores his id; Update then hands that id to RunCasualtyWatch on each step
 * of the run. The watch ends the run as a success once the person can no longer be found in the
 * scene, or as a failure once his body has lain dead past a waiting time. The victim's id is all
 * the class block saves.
 */
#include "freeplay/efpmedicalevents.h"

#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

namespace {

struct MedicalEventKind {
  const char16_t* className;
  const char16_t* textId;
  const char* scoreKey;
  // The share of full life the victim is left with: 0.25 of a maximum of 100 leaves 25.
  float lifeFactor;
  bool adultsOnly;
};

const MedicalEventKind kMedicalEventKinds[] = {
    {u"EFPEventHeartAttack", u"ID_FREEPLAY_EVENT_HEARTATTACK", "ScoreHeartAttack", 0.25f, true},
    {u"EFPEventFall", u"ID_FREEPLAY_EVENT_FALL", "ScoreFall", 0.75f, false},
    {u"EFPEventShock", u"ID_FREEPLAY_EVENT_SHOCK", "ScoreShock", 0.75f, false},
    {u"EFPEventCirculatoryCollapse", u"ID_FREEPLAY_EVENT_CIRCULATORY_COLLAPSE", "ScoreCirculatoryCollapse", 0.5f,
     true},
    {u"EFPEventFoodPoisoning", u"ID_FREEPLAY_EVENT_FOOD_POISONING", "ScoreFoodPoisoning", 0.5f, false},
    {u"EFPEventStroke", u"ID_FREEPLAY_EVENT_STROKE", "ScoreStroke", 0.25f, true},
};

bool IsAdultPerson(const EPerson& person) {
  const Prototype* prototype = person.mPrototype;
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons) return false;
  // The cast is valid only after the category test above. Any gender value other than these two
  // counts as not adult.
  const int gender = static_cast<const PrototypePerson*>(prototype)->mGender;
  return gender == PrototypePerson::GENDER_MALE || gender == PrototypePerson::GENDER_FEMALE;
}

// Lies free: in no vehicle, carried by nobody, not hidden, not being healed.
bool IsBodyFree(const EPerson& person) {
  return person.GetEnteredCarID() < 0 && person.mCarrierID < 0 && !person.mHidden && !person.mHealing;
}

}  // namespace

// Names are compared by content, not by pointer. The strings passed on are literals of a static
// table, so they outlive the event. An unknown name gives null.
EFPMedicalEvent* CreateMedicalEvent(const char16_t* className) {
  for (const MedicalEventKind& k : kMedicalEventKinds)
    if (BLWString(className) == k.className)
      return new EFPMedicalEvent(k.className, k.textId, k.scoreKey, k.lifeFactor, k.adultsOnly);
  return nullptr;
}

void RunCasualtyWatch(EFPEvent& event, int& watchedId, bool clearWatched) {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(watchedId) : nullptr;
  if (person == nullptr) {
    event.Finish(true);
    if (clearWatched) watchedId = -1;
    return;
  }
  if (person->GetState() != EPerson::PERSONSTATE_DEAD) return;
  // The event's timer doubles as the state of the wait: negative means not yet armed, exactly 0
  // means run out. With the fallback of 300 the wait is set to 270.
  if (event.GetTimer() < 0.0f) {
    const float wait = gFreeplay != nullptr ? gFreeplay->GetParameters().cleanup.waitMin : 300.0f;
    event.SetTimer(0.9f * wait);
    return;
  }
  // A body that is being carried, healed or sits in a vehicle holds off the failure even after the
  // timer has run out; the test is repeated on the next step.
  if (event.GetTimer() != 0.0f || !IsBodyFree(*person)) return;
  event.Finish(false);
  person->PushActionDeleteOwner(ACTION_NEWLIST);
  if (clearWatched) watchedId = -1;
}

void EFPMedicalEvent::Reset() {
  EFPEvent::Reset();
  mVictim = -1;
}

int EFPMedicalEvent::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  EPerson* chosen = nullptr;
  int seen = 0;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    // A hidden person (a template the map keeps out of play) can be neither seen nor reached.
    if (person == nullptr || person->GetState() > EPerson::PERSONSTATE_NORMAL || person->mCarrierID >= 0 ||
        person->GetEnteredCarID() >= 0 || person->GetRole() != ROLE_CIVILIAN || person->mHidden)
      continue;
    if (mAdultsOnly && !IsAdultPerson(*person)) continue;
    if (!IsInEventArea(person->GetPosition(), false)) continue;
    ++seen;
    // Picks evenly in one pass without a list: the first candidate is always taken, the second
    // replaces it with a chance of 1 in 2, the third with 1 in 3, and so on.
    if (GameRand() % seen == 0) chosen = person;
  }
  if (chosen == nullptr) return kNotStarted;
  chosen->Injure(0, false, -1);
  // Set after Injure so that the kind's share is the value that stays.
  chosen->mLife = chosen->mMaxLife * mLifeFactor;
  position = chosen->GetPosition();
  mVictim = chosen->mID;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

void EFPMedicalEvent::Update() {
  if (!IsRunning()) return;
  RunCasualtyWatch(*this, mVictim, false);
}

bool EFPMedicalEvent::WriteClassBlock(Archive& archive) { return archive.Write(static_cast<int>(mVictim)) != 0; }

bool EFPMedicalEvent::ReadClassBlock(ArchiveBlockReader& in, int) { return in.Int(mVictim, "the victim"); }

// After Reset the id is -1, and then nothing is added.
void EFPMedicalEvent::CollectOwnActors(std::vector<int>& persons, std::vector<int>& /*vehicles*/) const {
  if (mVictim >= 0) persons.push_back(mVictim);
}
