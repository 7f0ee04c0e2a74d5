/*
 * Runs a street demonstration in freeplay: a civilian walks to an area near a target, holds up a
 * sign, draws passers-by in, and the crowd chants, throws cocktails and may turn to fistfights.
 * The event keeps the pairs of target and area, picks the leader in Start and adds an observer
 * that holds ids of leader, target and area. From then on the observer does the work: the end of
 * the leader's walk opens recruiting, Update drives the crowd step by step, and finished
 * negotiations calm it. When the observer ends, Dissolve gives the members their old paths back
 * and frees the target through the event. Both classes save their state in blocks whose reading
 * order must match the writing order.
 */
#include "freeplay/efpdemonstration.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionlist.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "freeplay/fptimezone.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "units/receivedenergy.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototypeanimation.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"
#include "world/waitingpoint.h"

namespace {

bool DemoActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

// A negative id gives null, so the -1 used for "nobody" can be passed in without a test. Persons
// are looked up again by id at each use because they may vanish between steps.
EPerson* DemoPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

// Null when freeplay is absent or the event found is of another type, so callers test the result.
EFPDemonstration* DemoEvent() {
  return gFreeplay != nullptr ? dynamic_cast<EFPDemonstration*>(gFreeplay->FindDirectEvent(u"EFPDemonstration"))
                              : nullptr;
}

// Maps the random number onto a fraction: 0 gives 0.0 and 32767 gives 1.0, both ends included.
float DemoR() { return static_cast<float>(GameRand()) / 32767.0f; }

// Gives -1 when the prototype is missing or is not a person prototype.
int DemoGender(const EPerson& person) {
  const auto* prototype = dynamic_cast<const PrototypePerson*>(person.mPrototype);
  return prototype != nullptr ? prototype->mGender : -1;
}

// Idle, with a current animation that is not the cursing.
bool DemoNeedsToDemonstrate(const EPerson& person) {
  return person.IsIdle() && person.mAnimation != nullptr &&
         strcasecmp(person.mAnimation->GetEffectiveName().Text(), "curse") != 0;
}

void DemoGangster(EPerson& person, int behaviour) { FPMakeGangster(person, behaviour); }

void DemoCivilian(EPerson& person) { FPMakeCivilian(person); }

// Turns a percentage into a fraction, so 25 in the file becomes 0.25. On a failed read the value
// stays as it was.
bool DemoReadPercent(const XmlElement& element, const char* name, float& value) {
  float percent = 0.0f;
  if (!EFPEvent::ReadFloatValue(element, name, percent)) return false;
  value = percent * 0.01f;
  return true;
}

}  // namespace

EFPEvent* CreateDemonstrationEvent(const char16_t* className) {
  return BLWString(className) == u"EFPDemonstration" ? new EFPDemonstration() : nullptr;
}

EFPObserver* CreateDemonstrationObserver(int kind) {
  return kind == OBSERVER_DEMONSTRATION ? new EFPObserverDemonstration() : nullptr;
}

// ---- the event

EFPDemonstration::EFPDemonstration()
    : EFPIncidentEvent(u"EFPDemonstration", u"ID_FREEPLAY_EVENT_DEMONSTRATION", "ScoreDemonstration", TZ_DEMONSTRATION,
                       false) {}

// Clears the run's ids and refreshes the list of target and area pairs. The used mark travels with
// an entry that is kept.
void EFPDemonstration::Reset() {
  EFPEvent::Reset();
  mLeader = -1;
  mTarget = -1;
  // Kept between Resets by id; a vanished target or area is dropped.
  std::vector<Entry> kept;
  for (const Entry& e : mEntries)
    if (gScene != nullptr && gScene->GetObject(e.target) != nullptr && gScene->GetVirtualObject(e.area) != nullptr)
      kept.push_back(e);
  mEntries.swap(kept);
  // The scene is searched by name only when no pair survived; one surviving pair is enough to skip
  // the search.
  if (!mEntries.empty() || gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    if (n->value == nullptr || !FPNameBegins(n->value->GetWideName(), "demotarget_")) continue;
    const BLString name = n->value->GetWideName().ToNarrow();
    const char* text = name.Text();
    const char* last = std::strrchr(text, '_');
    // The prefix has 11 characters, so the last underscore must sit at index 10. "demotarget_07"
    // passes and looks for "demoarea_07", while "demotarget_a_b" is skipped because its last
    // underscore comes later.
    if (last == nullptr || last - text + 1 != 11 || strncasecmp(text, "demotarget_", 11) != 0) continue;
    const BLString areaName = BLString("demoarea_") + BLString(last + 1);
    // The first area with the matching name is taken, case ignored. A target without such an area
    // gets no entry and can't be chosen by Start.
    for (auto* v = gScene->mVirtualObjects.First(); v != nullptr; v = gScene->mVirtualObjects.Next(v))
      if (v->value != nullptr && strcasecmp(v->value->GetWideName().ToNarrow().Text(), areaName.Text()) == 0) {
        mEntries.push_back(Entry{n->value->mID, v->value->mID, false});
        break;
      }
  }
}

bool EFPDemonstration::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mMaxDistance = 2500.0f;
    mMaxAttractRadius = 5000.0f;
    mMaxDemonstrants = 20;
    mMaxMolCockTime = 30.0f;
    mMolCockBurnChance = 0.25f;
    mCalmDownTime = 60.0f;
  }
  // The read stands before "&& ok" so that it runs even after an earlier value has failed; turned
  // round, one bad value would keep the later ones from being read.
  ok = ReadMetres(element, "MaxDistance", mMaxDistance) && ok;
  ok = ReadMetres(element, "MaxAttractRadius", mMaxAttractRadius) && ok;
  int count = mMaxDemonstrants;
  ok = ReadIntValue(element, "MaxDemonstrants", count) && ok;
  mMaxDemonstrants = count;
  ok = ReadFloatValue(element, "MaxMolCockTime", mMaxMolCockTime) && ok;
  ok = DemoReadPercent(element, "MolCockBurnChance", mMolCockBurnChance) && ok;
  return ReadFloatValue(element, "CalmDownTime", mCalmDownTime) && ok;
}

// Goes through all persons and draws one who could lead a demonstration at this entry's target.
// Null when the target is gone or nobody fits.
EPerson* EFPDemonstration::FindLeader(const Entry& entry) {
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(entry.target) : nullptr;
  if (target == nullptr) return nullptr;
  const VisVector_cl at = target->GetPosition();
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* p = n->value;
    // He must be a free civilian on foot: not in a house or car, not carried and not arrested. His
    // right hand must be empty because the observer later puts the sign there.
    if (p == nullptr || p->GetState() != EPerson::PERSONSTATE_NORMAL || p->GetRole() != ROLE_CIVILIAN ||
        !IsCivilianCandidate(*p) || p->mEnteredHouseID >= 0 || p->GetEnteredCarID() >= 0 || p->mCarrierID >= 0 ||
        p->mArrested || p->mRightHandModel.Length() > 0 || !IsInEventArea(p->GetPosition(), false))
      continue;
    // Persons on a path whose name begins with "escapepath" are left alone.
    if (EPath* path = p->GetCurrentPath();
        path != nullptr && FPNameBegins(path->GetWideName(), "escapepath"))
      continue;
    // The distance counts height as well. An offset of 1500, 2000 and 0 gives exactly 2500, which
    // still passes the default limit because only a greater distance is rejected.
    const VisVector_cl d = p->GetPosition() - at;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > mMaxDistance) continue;
    // A later accepted candidate replaces the earlier one, so the last accepted offer decides.
    if (choice.Offer()) chosen = p;
  }
  return chosen;
}

// Draws among the unused entries that have a possible leader, sends him to the area and hands over
// to a new observer. Nothing is changed on the leader or the entry until target and area have both
// been found.
int EFPDemonstration::Start(VisVector_cl& position, bool) {
  // One demonstration at a time: a running observer blocks another start.
  if (gScene == nullptr || gFreeplay == nullptr || gFreeplay->HasObserverFor(OBSERVER_DEMONSTRATION))
    return kNotStarted;
  LogPrintf("EFPDemonstration triggered");
  FPWalkingChoice choice;
  EPerson* leader = nullptr;
  Entry* entry = nullptr;
  for (Entry& e : mEntries) {
    if (e.used) continue;
    EPerson* found = FindLeader(e);
    if (found != nullptr && choice.Offer()) {
      leader = found;
      entry = &e;
    }
  }
  // Leader and entry are set together in the loop, so a leader here also means a valid entry.
  if (leader == nullptr) return kNotStarted;
  EGenericObject* target = gScene->GetObject(entry->target);
  EVirtualObject* area = gScene->GetVirtualObject(entry->area);
  if (target == nullptr || area == nullptr) return kNotStarted;
  position = target->GetPosition();
  gFreeplay->RandomizeMusicLevel();
  // Keeps the pair out of later draws until ReleaseTarget clears the mark.
  entry->used = true;
  // His path and standard path are taken away before he gets the order to walk to the area.
  leader->SetObjectPath(nullptr, true, 0.0f, false);
  leader->mStandardPath = BLWString(u"");
  leader->PushActionMove(ACTION_NEWLIST, area->GetTargetPoint(leader, TARGET_RANDOM, nullptr), false);
  leader->SetName(BLWString(u"person_demonstrant"));
  mLeader = leader->mID;
  mTarget = target->mID;
  ClearRunLists();
  gFreeplay->AddObserver(new EFPObserverDemonstration(mLeader, mTarget, area->mID));
  // The start is quiet because nobody has joined yet; the observer reports the event when the
  // first member is recruited.
  return kStartedQuietly;
}

// Watches the leader only. If he is gone the event finishes at once. If he is dead, it finishes
// after the grace timer has run and his body lies free, and the body is then removed.
void EFPDemonstration::Update() {
  if (!IsRunning()) return;
  EPerson* leader = DemoPerson(mLeader);
  if (leader == nullptr) {
    mLeader = -1;
    Finish(true);
    return;
  }
  // The tests run from left to right, so the grace timer is not touched while the leader lives,
  // and the body is not examined before the timer allows it.
  if (!leader->IsDead() || !FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*leader)) return;
  Finish(false);
  mLeader = -1;
  FPRemoveBody(*leader);
}

// Called when the observer dissolves the crowd; it finds the entry by the current target's id and
// makes it available to Start again.
void EFPDemonstration::ReleaseTarget() {
  for (Entry& e : mEntries)
    if (e.target == mTarget) e.used = false;
}

// The order of these eight values is the save format. ReadIncidentBlock takes them in the same
// order, so a change here needs the same change there.
bool EFPDemonstration::WriteIncidentBlock(Archive& a) {
  return a.Write(mMaxDistance) != 0 && a.Write(mMaxAttractRadius) != 0 &&
         a.Write(static_cast<int>(mMaxDemonstrants)) != 0 && a.Write(mMaxMolCockTime) != 0 &&
         a.Write(mMolCockBurnChance) != 0 && a.Write(mCalmDownTime) != 0 && a.Write(static_cast<int>(mLeader)) != 0 &&
         a.Write(static_cast<int>(mTarget)) != 0;
}

// Stops at the first value that can't be read; the values before it have been overwritten by then.
bool EFPDemonstration::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mMaxDistance, "the demonstration's distance") &&
         in.Float(mMaxAttractRadius, "the demonstration's reach") &&
         in.Int(mMaxDemonstrants, "the most demonstrators") && in.Float(mMaxMolCockTime, "the cocktail time") &&
         in.Float(mMolCockBurnChance, "the cocktail chance") && in.Float(mCalmDownTime, "the calm-down time") &&
         in.Int(mLeader, "the demonstration's leader") && in.Int(mTarget, "the demonstration's target");
}

// ---- the observer

EFPObserverDemonstration::EFPObserverDemonstration(int leaderId, int targetId, int areaId)
    : EFPObserver(OBSERVER_DEMONSTRATION, leaderId),
      mEnded(DemoPerson(leaderId) == nullptr),
      mTarget(targetId),
      mArea(areaId) {}

// Orders one person to walk to a random point of the area, face the target, wait and curse.
// Persons beyond the normal state and arrested ones are left as they are.
void EFPObserverDemonstration::Demonstrate(EPerson& person) {
  if (person.GetState() > EPerson::PERSONSTATE_NORMAL || person.mArrested || gScene == nullptr) return;
  EVirtualObject* area = gScene->GetVirtualObject(mArea);
  EGenericObject* target = gScene->GetObject(mTarget);
  // The walk starts a new action list and the later orders are appended to it. Without an area
  // those orders join whatever he is already doing.
  if (area != nullptr)
    person.PushActionMove(ACTION_NEWLIST, area->GetTargetPoint(&person, TARGET_RANDOM, nullptr), false);
  if (target != nullptr) {
    const VisVector_cl at = target->GetPosition();
    person.PushActionTurnTo(ACTION_APPEND, at.x, at.y, at.z);
  }
  // The wait of 0 to 3 seconds differs from person to person, so the crowd doesn't begin cursing
  // in step.
  person.PushActionWait(ACTION_APPEND, DemoR() * 3.0f);
  // The animation's name must stay the one DemoNeedsToDemonstrate looks for, or idle demonstrators
  // would be sent off again at each step.
  person.PushActionSwitchAnim(ACTION_APPEND, BLString("curse"));
}

// Tells whether a squad member or a vehicle that is not civil has hit the person since the last
// call. The index remembers the last hit that counted. With index -1, a civilian's hit at 0 and a
// squad hit at 1, the call sets it to 1 and returns true; the next call is false until such a hit
// arrives at 2 or later. A person at full health has no new hit.
bool EFPObserverDemonstration::NewSquadHit(EPerson& person, int32_t& index) {
  if (!(person.mHealth < person.mMaxHealth) || gScene == nullptr) return false;
  for (int i = 0; i < person.GetReceivedEnergyCount(); ++i) {
    if (i <= index) continue;
    ReceivedEnergy hit;
    person.GetReceivedEnergy(i, hit);
    const EGenericObject* source = gScene->GetObject(hit.mSourceID);
    // The source may have left the scene since the hit, and its side can then no longer be told.
    if (source == nullptr) continue;
    const bool squad = source->mType == ACTOR_PERSON && static_cast<const EPerson*>(source)->GetRole() == ROLE_SQUAD;
    const bool vehicle = source->mType == ACTOR_VEHICLE && !static_cast<const EVehicle*>(source)->IsCivil();
    if (!squad && !vehicle) continue;
    index = i;
    return true;
  }
  return false;
}

// Turns one member back into a civilian, returns his path and drops his record. An id without a
// record is ignored.
void EFPObserverDemonstration::ReleaseDemonstrator(int personId) {
  auto it = mRecords.find(personId);
  if (it == mRecords.end()) return;
  if (EPerson* person = DemoPerson(personId)) {
    DemoCivilian(*person);
    // Someone arrested but otherwise in the normal state gets no path back, so he isn't sent
    // walking again.
    if (!(person->mArrested && person->GetState() == EPerson::PERSONSTATE_NORMAL)) {
      person->mStandardPath = it->second.pathName;
      person->SetObjectPath(gScene->GetPath(it->second.pathId), true, 0.0f, false);
    }
  }
  // The erase comes last because the path is read from the record through the same iterator.
  mRecords.erase(it);
}

// Ends the whole crowd: members become civilians on their old paths, the voices stop and the
// target is freed. A second call finds no records and silent voices, so repeating it does little.
void EFPObserverDemonstration::Dissolve() {
  for (auto& [id, record] : mRecords) {
    EPerson* person = DemoPerson(id);
    if (person == nullptr) continue;
    DemoCivilian(*person);
    person->mStandardPath = record.pathName;
    person->ClearActions();
    person->mUserData = 0;
    person->ShowGangsterSymbol(false);
    if (record.pathName.Length() > 0) person->SetObjectPathNamed(record.pathName.Text(), true, 0.0f, false);
  }
  mRecords.clear();
  StopVoice(mMaleVoice);
  StopVoice(mFemaleVoice);
  StopVoice(mChorus);
  if (EFPDemonstration* event = DemoEvent()) event->ReleaseTarget();
}

// Handles below 1 count as silent, as does a missing audio helper.
bool EFPObserverDemonstration::IsVoicePlaying(int32_t handle) const {
  AHelper* helper = AHelper::GetExisting();
  return handle >= 1 && helper != nullptr && helper->IsSamplePlaying(handle);
}

// The handle becomes -1 even without a sound player, so no stale handle is kept.
void EFPObserverDemonstration::StopVoice(int32_t& handle) {
  if (handle > -1)
    if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->StopSample(handle);
  handle = -1;
}

// The old sample is stopped first; otherwise its handle would be overwritten and it could no
// longer be stopped from here. Without a sound player the handle stays at -1.
void EFPObserverDemonstration::PlayVoice(int32_t& handle, const char16_t* file, EPerson& at) {
  StopVoice(handle);
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
    handle = sound->PlaySample3D(BLWString(file), at.mPosition.x, at.mPosition.y, at.mPosition.z, false);
}

// Chooses the chant by the number of members who stand still and are not arrested: from four on a
// chorus, with two or three a male and a female voice, with one a single voice. The leader has no
// record and isn't counted. The voice comes from the last man or woman found in order of id.
void EFPObserverDemonstration::UpdateChants() {
  int count = 0;
  EPerson* male = nullptr;
  EPerson* female = nullptr;
  for (auto& [id, record] : mRecords) {
    EPerson* person = DemoPerson(id);
    if (person == nullptr || person->mArrested || person->mMoving) continue;
    ++count;
    if (DemoGender(*person) == PrototypePerson::GENDER_MALE) male = person;
    if (DemoGender(*person) == PrototypePerson::GENDER_FEMALE) female = person;
  }
  static const char16_t* kChorus = u"lang:Audio/FX/Voices/resistance_c.wav";
  static const char16_t* kMale = u"lang:Audio/FX/Voices/resistance_m.wav";
  static const char16_t* kFemale = u"lang:Audio/FX/Voices/resistance_w.wav";
  if (count >= 4) {
    StopVoice(mMaleVoice);
    StopVoice(mFemaleVoice);
    if (IsVoicePlaying(mChorus)) return;
    const int ticks = gFreeplay != nullptr ? gFreeplay->GetTickCount() : 0;
    // A silent chorus may start only on a tick divisible by 100, which leaves pauses between the
    // chants.
    if (ticks % 100 != 0) return;
    if (EPerson* at = male != nullptr ? male : female) PlayVoice(mChorus, kChorus, *at);
  } else if (count >= 2) {
    // A voice stops when nobody of its gender is left to carry it.
    if (male == nullptr) StopVoice(mMaleVoice);
    if (female == nullptr) StopVoice(mFemaleVoice);
    // A chance of 1 in 50 per step leaves irregular gaps between the calls.
    if (GameRand() % 50 != 0) return;
    if (male != nullptr && !IsVoicePlaying(mMaleVoice)) PlayVoice(mMaleVoice, kMale, *male);
    if (female != nullptr && !IsVoicePlaying(mFemaleVoice)) PlayVoice(mFemaleVoice, kFemale, *female);
  } else if (count == 1) {
    if (IsVoicePlaying(mMaleVoice) || IsVoicePlaying(mFemaleVoice)) return;
    if (GameRand() % 50 != 0) return;
    if (male != nullptr) {
      PlayVoice(mMaleVoice, kMale, *male);
    } else if (female != nullptr) {
      PlayVoice(mFemaleVoice, kFemale, *female);
    }
  }
}

// One step of the demonstration: test for the end, recruit, keep members demonstrating, handle
// throws, calming and hits, then update the chants and spread any escalation. Returns 1 once ended
// and 0 while running.
int EFPObserverDemonstration::Update() {
  EFPDemonstration* event = DemoEvent();
  EPerson* leader = DemoPerson(mObservedId);
  EGenericObject* target = gScene != nullptr ? gScene->GetObject(mTarget) : nullptr;
  // A crowd that was full and has since lost all its members also ends the event; an empty one
  // that never filled goes on. Past this test target, leader and event are known to exist, and the
  // code below relies on it.
  if (target == nullptr || (mFull && mRecords.empty()) || leader == nullptr || leader->mHidden ||
      !leader->IsInsideMap() || event == nullptr)
    mEnded = true;
  if (mEnded) {
    Dissolve();
    if (leader != nullptr) leader->mUserData = 0;
    return 1;
  }
  const float dt = EFreeplay::StepSeconds();
  bool squadNear = false;
  if (mRecruiting) {
    SceneGrid& grid = gScene->GetSceneGrid();
    // The ids are copied out first, so the loop below doesn't depend on the grid's result list
    // while it gives orders and changes persons.
    std::vector<int> found;
    if (grid.GetActorsInArea(leader->mPosition.x, leader->mPosition.y, leader->mPosition.z, event->mMaxAttractRadius,
                             ACTOR_PERSON))
      for (int i = 0; i < grid.GetResultCount(); ++i)
        if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_PERSON)
          found.push_back(actor->mID);
    for (int id : found) {
      EPerson* person = DemoPerson(id);
      if (person == nullptr) continue;
      if (mFull && person->GetRole() == ROLE_SQUAD) squadNear = true;
      if (person == leader || person->GetRole() != ROLE_CIVILIAN || person->GetState() != EPerson::PERSONSTATE_NORMAL ||
          person->mArrested || Lists(id) || DemoGender(*person) == PrototypePerson::GENDER_CHILD)
        continue;
      Demonstrate(*person);
      Record record;
      record.person = id;
      const float t = event->mMaxMolCockTime;
      // Every fourth member gets a throw countdown here: with three records present, 3 + 1 = 4 and
      // the new one is a thrower. The others keep the record's default.
      if ((mRecords.size() + 1) % 4 == 0)
        record.throwCountdown = static_cast<int32_t>(DemoR() * t * 0.5f / dt + t * 0.5f);
      // Path and standard path must be noted before they are taken away just below;
      // ReleaseDemonstrator and Dissolve use them to send him back.
      EPath* path = person->GetCurrentPath();
      record.pathId = path != nullptr ? path->mID : 0;
      record.pathName = person->mStandardPath;
      person->SetObjectPath(nullptr, true, 0.0f, false);
      person->mStandardPath = BLWString(u"");
      DemoGangster(*person, BEHAVIOUR_GANGSTER_CIVILUNARMED);
      person->SetName(BLWString(u"person_demonstrant"));
      mRecords[id] = record;
      // The first recruit makes the event public, once per demonstration; the flag is saved, so
      // loading a game doesn't report it again.
      if (!mReported) {
        mReported = true;
        if (gFreeplay != nullptr) gFreeplay->ReportEventStarted(event, leader->mPosition);
        DemoGangster(*leader, BEHAVIOUR_GANGSTER_CIVILUNARMED);
      }
      if (static_cast<int>(mRecords.size()) > event->mMaxDemonstrants) {
        mRecruiting = false;
        mFull = true;
      }
    }
  }
  if (mFull && !squadNear) {
    DemoGangster(*leader, BEHAVIOUR_GANGSTER_CIVILUNARMED);
    mCrowdCalm = -1;
    for (auto& [id, record] : mRecords) {
      EPerson* person = DemoPerson(id);
      if (record.calmCountdown >= 0 || person == nullptr || person->GetRole() != ROLE_CIVILIAN) continue;
      DemoGangster(*person, BEHAVIOUR_GANGSTER_CIVILUNARMED);
      record.fistfight = false;
      record.calmCountdown = -1;
    }
  }
  if (!leader->mArrested && leader->GetState() == EPerson::PERSONSTATE_NORMAL && DemoNeedsToDemonstrate(*leader))
    Demonstrate(*leader);
  // The countdown goes from 1 straight to -1, the value that means the crowd is not being calmed.
  if (mCrowdCalm > 0 && --mCrowdCalm == 0) mCrowdCalm = -1;

  bool escalation = false;
  // Records are collected here and erased after the loop, since erasing the current one inside it
  // would break the iteration.
  std::vector<int> removed;
  const size_t counted = mRecords.size();
  for (auto& [id, record] : mRecords) {
    EPerson* person = DemoPerson(id);
    // A record whose person is gone is dropped.
    if (person == nullptr) {
      removed.push_back(id);
      continue;
    }
    if (person->IsDead()) {
      event->Finish(false);
    } else if (person->GetState() > EPerson::PERSONSTATE_NORMAL || !person->IsInsideMap() ||
               person->GetEnteredCarID() >= 0) {
      // A plain id means the record is simply erased, without giving him back a path or a role.
      removed.push_back(id);
      continue;
    } else if (DemoNeedsToDemonstrate(*person)) {
      Demonstrate(*person);
    }
    // The records dropped so far in this pass are subtracted, so 12 counted and 2 removed make a
    // crowd of 10. The countdown stands still while the crowd is too small.
    if (counted - removed.size() > static_cast<size_t>(kThrowingCrowd)) {
      --record.throwCountdown;
      // A countdown below zero stays due: he throws at the first step in which he has nothing to
      // do and isn't arrested.
      if (record.throwCountdown < 0 && !person->HasAnyAction() && !person->mArrested) {
        // The chance is scaled to the random range: 0.25 gives 8191, so numbers from 0 to 8190
        // yield the strong cocktail and the rest the weak one.
        const float energy = GameRand() < static_cast<int>(event->mMolCockBurnChance * 32767.0f) ? 100000.0f : 200.0f;
        person->PushActionThrowMolotov(ACTION_NEWLIST, target->GetPosition(), energy, 250.0f, -1);
        const float t = event->mMaxMolCockTime;
        record.throwCountdown = static_cast<int32_t>(static_cast<float>(GameRand()) * t / 65535.0f / dt + t * 0.5f);
      }
    }
    if (record.calmCountdown > 0) --record.calmCountdown;
    // Zero lasts only for this step. A member who was fighting before the negotiation goes back to
    // it, and the value then becomes -1 for "not calmed".
    if (record.calmCountdown == 0) {
      if (record.fistfight) DemoGangster(*person, BEHAVIOUR_GANGSTER_FISTFIGHT);
      record.calmCountdown = -1;
      // Negotiation had switched his throwing off; one in four gets a countdown again, 2000 steps
      // of a crowd large enough to throw.
      if (GameRand() % 4 == 0) record.throwCountdown = 2000;
    }
    // Each check moves its stored index on, so one hit escalates once and not at every step after
    // it.
    const bool hit = NewSquadHit(*person, record.hitIndex);
    if (NewSquadHit(*leader, mLeaderHit)) escalation = true;
    // Arresting a member who isn't calmed angers the crowd. One arrested during his calm time
    // doesn't; he is released below.
    if (hit || (record.calmCountdown < 0 && person->mArrested)) escalation = true;
    // While a negotiation with the leader holds, neither his arrest nor his fistfight stirs the
    // crowd.
    if (mCrowdCalm < 0) {
      const EAction* first = leader->GetNextAction();
      if (leader->mArrested || (first != nullptr && strcasecmp(first->GetClassName(), "fistfight") == 0))
        escalation = true;
    }
    // Release is marked by a negative number: id 0 becomes -1 and id 7 becomes -8, so it can't be
    // mistaken for a plain id. The same formula turns it back after the loop.
    if (record.calmCountdown > 0 && person->mArrested) removed.push_back(-1 - id);
  }
  for (int id : removed) {
    if (id < 0) {
      ReleaseDemonstrator(-1 - id);
    } else {
      mRecords.erase(id);
    }
  }
  // Runs after the removals, so that dropped members neither count nor carry a voice.
  UpdateChants();
  // Members still in their calm time stay out of the fight. The others are marked as fighting,
  // which is what lets them resume after a later negotiation.
  if (escalation) {
    DemoGangster(*leader, BEHAVIOUR_GANGSTER_FISTFIGHT);
    for (auto& [id, record] : mRecords) {
      EPerson* person = DemoPerson(id);
      if (record.calmCountdown >= 0 || person == nullptr) continue;
      DemoGangster(*person, BEHAVIOUR_GANGSTER_FISTFIGHT);
      record.fistfight = true;
    }
  }
  return 0;
}

// Reacts to two finished actions: a walk, which opens recruiting while nobody has joined, and a
// negotiation, which calms the leader or one member for a while.
int EFPObserverDemonstration::OnPostAction(const char* action, const MissionActionInfo& info) {
  EPerson* leader = DemoPerson(mObservedId);
  if (DemoActionIs(action, "EActionFindPath")) {
    // Once there are members, later walks must not set up the sign and the meeting point again.
    if (!mRecords.empty() || leader == nullptr) return 0;
    if (EGenericObject* target = gScene->GetObject(mTarget)) {
      const VisVector_cl at = target->GetPosition();
      leader->PushActionTurnTo(ACTION_APPEND, at.x, at.y, at.z);
    }
    leader->PlaceObjectInRightHand(BLWString(u"equipment/demosign02.z4p"));
    leader->PushActionSwitchAnim(ACTION_APPEND, BLString("curse"));
    mRecruiting = true;
    if (WaitingPoint* point = gScene->CreateWaitingPoint()) {
      EFPDemonstration* event = DemoEvent();
      point->mKind = WaitingPoint::kGazerTarget;
      point->SetOwner(leader);
      point->SetPosition(leader->mPosition);
      point->SetRadius(300.0f);
      // Onlookers are drawn from the same radius as recruits, or from 300 when the event can't be
      // found.
      point->SetCatchmentRadius(event != nullptr ? event->mMaxAttractRadius : 300.0f);
    }
    return 0;
  }
  if (!DemoActionIs(action, "EActionNegotiate")) return 0;
  EFPDemonstration* event = DemoEvent();
  const float dt = EFreeplay::StepSeconds();
  // Converts seconds to steps, rounded down: 60 seconds at a step of 0.25 would give 240.
  const int calm = event != nullptr ? static_cast<int>(event->mCalmDownTime / dt) : 0;
  // The first parameter is the id of the person negotiated with, compared below with the leader
  // and the record keys.
  const int target = static_cast<int32_t>(info.parameters[0]);
  if (target == mObservedId) {
    if (leader != nullptr) {
      DemoGangster(*leader, BEHAVIOUR_GANGSTER_CIVILUNARMED);
      mCrowdCalm = calm;
    }
    return 0;
  }
  auto it = mRecords.find(target);
  if (it == mRecords.end()) return 0;
  // Without a leader on the map there is nothing to hold the member, so he is let go at once
  // instead of being calmed for a time.
  if (leader == nullptr || !leader->IsInsideMap()) {
    ReleaseDemonstrator(target);
    return 0;
  }
  EPerson* person = DemoPerson(target);
  if (person != nullptr && person->IsGangster()) {
    DemoGangster(*person, BEHAVIOUR_GANGSTER_CIVILUNARMED);
    it->second.calmCountdown = calm;
    it->second.throwCountdown = kNoThrow;
  }
  return 0;
}

// If the leader's walk is broken off before anyone has joined, the next Update dissolves the
// demonstration.
int EFPObserverDemonstration::OnAbortAction(const char* action, const MissionActionInfo&) {
  if (DemoActionIs(action, "EActionFindPath") && mRecords.empty()) mEnded = true;
  return 0;
}

// The fixed values come first, then the number of records, then the records, whose id is the map
// key. Voice handles are not saved.
bool EFPObserverDemonstration::WriteKindBlock(Archive& a) {
  if (a.Write(mEnded) == 0 || a.Write(mReported) == 0 || a.Write(mRecruiting) == 0 || a.Write(mFull) == 0 ||
      a.Write(static_cast<int>(mLeaderHit)) == 0 || a.Write(static_cast<int>(mCrowdCalm)) == 0 ||
      a.Write(static_cast<int>(mTarget)) == 0 || a.Write(static_cast<int>(mArea)) == 0 ||
      a.Write(static_cast<int>(mRecords.size())) == 0)
    return false;
  for (const auto& [id, r] : mRecords)
    if (a.Write(static_cast<int>(r.hitIndex)) == 0 || a.Write(r.fistfight) == 0 ||
        a.Write(static_cast<int>(r.throwCountdown)) == 0 || a.Write(static_cast<int>(r.pathId)) == 0 ||
        a.Write(r.pathName) == 0 || a.Write(static_cast<int>(id)) == 0 ||
        a.Write(static_cast<int>(r.calmCountdown)) == 0)
      return false;
  return true;
}

bool EFPObserverDemonstration::ReadKindBlock(ArchiveBlockReader& in) {
  if (!in.Bool(mEnded, "the demonstration's end") || !in.Bool(mReported, "the demonstration's report") ||
      !in.Bool(mRecruiting, "the demonstration's recruiting") || !in.Bool(mFull, "the demonstration's fullness") ||
      !in.Int(mLeaderHit, "the leader's hit") || !in.Int(mCrowdCalm, "the crowd's calm") ||
      !in.Int(mTarget, "the demonstration's target") || !in.Int(mArea, "the demonstration's area"))
    return false;
  uint32_t count = 0;
  if (!in.Count(count, kMaxRecords, 25, "the demonstrators")) return false;
  // The records are read into a local map and swapped in at the end, so a failed read leaves the
  // present ones alone; the fixed values above have been overwritten by then.
  std::map<int, Record> records;
  for (uint32_t i = 0; i < count; ++i) {
    Record r;
    if (!in.Int(r.hitIndex, "a demonstrator's hit") || !in.Bool(r.fistfight, "a demonstrator's fight") ||
        !in.Int(r.throwCountdown, "a demonstrator's throw") || !in.Int(r.pathId, "a demonstrator's path") ||
        !in.Wide(r.pathName, "a demonstrator's path name") || !in.Int(r.person, "a demonstrator") ||
        !in.Int(r.calmCountdown, "a demonstrator's calm"))
      return false;
    // If an id occurs twice, the first record is kept.
    records.emplace(r.person, r);
  }
  mRecords.swap(records);
  // Sample handles mean nothing after loading, so the chants start again from silence.
  mMaleVoice = mFemaleVoice = mChorus = -1;
  return true;
}
