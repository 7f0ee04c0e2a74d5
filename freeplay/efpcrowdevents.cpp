/*
 * Gathers civilians into a riot or a brawl and follows them to the end. The event picks one
 * leader, sends him to the nearest place of its name and adds an observer; on each Update the
 * observer drops lost members, recruits people around the others and, after arrival and with
 * enough members, starts the violence and reports the event. Hurt members are handed back through
 * AddRunPerson, and the event's own Update judges the run by them once the observer is gone.
 * Persons and places are held by id and looked up on each use, as they can vanish between two
 * steps.
 */
#include "freeplay/efpcrowdevents.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "Game/missionhooks.h"
#include "actions/eactionfightperson.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "baselib/xml/xmldocument.h"
#include "freeplay/efpdemonstration.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototypeanimation.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"

namespace {

bool CrowdActionIs(const char* action, const char* name) { return action != nullptr && std::strcmp(action, name) == 0; }

EPerson* CrowdPerson(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }

EVirtualObject* CrowdPlace(int id) { return gScene != nullptr && id >= 0 ? gScene->GetVirtualObject(id) : nullptr; }

// Null when the event is absent or is no crowd event. The riot's observer casts the result further
// to EFPRiotMob, relying on the class name it asked for.
EFPCrowdEvent* CrowdEvent(const char16_t* name) {
  return gFreeplay != nullptr ? dynamic_cast<EFPCrowdEvent*>(gFreeplay->FindDirectEvent(name)) : nullptr;
}

// Says nothing about health: an injured person lying in the street passes, so callers test the
// state as well.
bool IsPersonFree(const EPerson& person) {
  return person.mEnteredHouseID < 0 && person.GetEnteredCarID() < 0 && person.mCarrierID < 0 && !person.mArrested;
}

// A person whose prototype is of another class, or of another gender value, is left out.
bool IsManOrWoman(const EPerson& person) {
  const auto* prototype = dynamic_cast<const PrototypePerson*>(person.mPrototype);
  return prototype != nullptr &&
         (prototype->mGender == PrototypePerson::GENDER_MALE || prototype->mGender == PrototypePerson::GENDER_FEMALE);
}

// He drops his path and walks to a random point of the place.
void SendToPlace(EPerson& person, EVirtualObject& place) {
  // Both the path in use and the name of the standard path are cleared, so neither ties him any
  // longer. The random target point spreads the crowd over the place.
  person.mBehaviourDisabled = true;
  person.SetObjectPath(nullptr, true, 0.0f, false);
  person.mStandardPath = BLWString(u"");
  person.PushActionMove(ACTION_NEWLIST, place.GetTargetPoint(&person, TARGET_RANDOM, nullptr), false);
}

bool IsInsidePlace(EPerson& person, EVirtualObject& place) {
  // A place without a polygon falls back to its bounding box, whose edges count as inside. Height
  // is ignored in both cases.
  const Polygon& polygon = place.GetPolygon();
  if (polygon.GetVertexCount() == 0) {
    const VisBoundingBox_cl& box = place.mBox;
    return person.mPosition.x >= box.m_vMin.x && person.mPosition.x <= box.m_vMax.x &&
           person.mPosition.y >= box.m_vMin.y && person.mPosition.y <= box.m_vMax.y;
  }
  return polygon.IsInside(person.mPosition.x, person.mPosition.y);
}

void PlayUnlessPlaying(EPerson& person, const char* animation) {
  // Called on one Update after another, so without this test the running animation would be set
  // again each time. Case is ignored in the comparison.
  if (person.mAnimation != nullptr && strcasecmp(person.mAnimation->GetEffectiveName().Text(), animation) == 0) return;
  person.SetAnimation(BLString(animation), true, true, false);
}

// The recruits around every member while the crowd is below its maximum; each joins through add.
template <class Listed, class Add>
void Recruit(const EFPCrowdEvent& event, EVirtualObject& place, const std::vector<int> members, Listed listed, Add add,
             size_t& count) {
  // The member list comes by value: add may append to the very vector the caller passed, which
  // would break a loop over the original. New recruits therefore start recruiting on the next
  // Update.
  SceneGrid& grid = gScene->GetSceneGrid();
  for (int memberId : members) {
    // The limit is tested before each member, not before each recruit, so those found around one
    // member join together. A negative maximum counts as 0.
    if (count >= static_cast<size_t>(std::max(0, event.mMaxSize))) break;
    EPerson* member = CrowdPerson(memberId);
    if (member == nullptr) continue;
    if (!grid.GetActorsInArea(member->mPosition.x, member->mPosition.y, member->mPosition.z, event.mInfectRadius,
                              ACTOR_PERSON))
      continue;
    // The result list belongs to the grid, so the ids are copied out before a candidate is tested
    // or sent.
    std::vector<int> found;
    for (int i = 0; i < grid.GetResultCount(); ++i)
      if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_PERSON)
        found.push_back(actor->mID);
    for (int id : found) {
      EPerson* candidate = CrowdPerson(id);
      // listed also catches someone who was added a moment ago around another member.
      if (candidate == nullptr || listed(id) || !event.IsRecruit(*candidate)) continue;
      SendToPlace(*candidate, place);
      add(id);
      ++count;
    }
  }
}

bool WriteIdList(Archive& a, const std::vector<int>& ids) {
  if (a.Write(static_cast<int>(ids.size())) == 0) return false;
  for (int id : ids)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

}  // namespace

// Keeps one person from being drawn into two incidents. The observed id covers only the leader of
// a crowd, so the three observers with member lists are asked for the others too.
bool FPIsPersonObserved(int personId) {
  if (gFreeplay == nullptr || personId < 0) return false;
  for (int i = 0; i < gFreeplay->GetObserverCount(); ++i) {
    EFPObserver* o = gFreeplay->GetObserver(i);
    if (o == nullptr) continue;
    if (o->GetObservedId() == personId) return true;
    if (const auto* riot = dynamic_cast<const EFPObserverRiotMob*>(o); riot != nullptr && riot->Lists(personId))
      return true;
    if (const auto* brawl = dynamic_cast<const EFPObserverPunchFest*>(o); brawl != nullptr && brawl->Lists(personId))
      return true;
    if (const auto* demo = dynamic_cast<const EFPObserverDemonstration*>(o); demo != nullptr && demo->Lists(personId))
      return true;
  }
  return false;
}

EFPEvent* CreateCrowdEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPRiotMob") return new EFPRiotMob();
  if (name == u"EFPPunchFest") return new EFPPunchFest();
  return nullptr;
}

// The place and the members come later from ReadKindBlock.
EFPObserver* CreateCrowdObserver(int kind) {
  switch (kind) {
    case OBSERVER_RIOT_MOB: return new EFPObserverRiotMob();
    case OBSERVER_PUNCH_FEST: return new EFPObserverPunchFest();
    default: return nullptr;
  }
}

// ---- the events

EFPCrowdEvent::EFPCrowdEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, int observerKind,
                             const char* placeName)
    : EFPIncidentEvent(className, textId, scoreKey, -1, false), mObserverKind(observerKind), mPlaceName(placeName) {}

void EFPCrowdEvent::Reset() {
  EFPEvent::Reset();
  mPlaces.clear();
  if (gScene == nullptr) return;
  // Start chooses among these ids, so a place added to the scene later is not used until the next
  // Reset.
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value != nullptr && FPNameIs(n->value->GetWideName(), mPlaceName))
      mPlaces.push_back(n->value->mID);
}

// The strict test, for leaders and recruits: a healthy, free civilian whom no observer has yet.
// The cast only serves GetPosition, which is not const.
bool EFPCrowdEvent::IsRecruit(const EPerson& person) const {
  return person.GetState() == EPerson::PERSONSTATE_NORMAL && !FPIsPersonObserved(person.mID) && IsPersonFree(person) &&
         person.GetRole() == ROLE_CIVILIAN && IsManOrWoman(person) && IsCivilianCandidate(person) &&
         IsInEventArea(const_cast<EPerson&>(person).GetPosition(), false);
}

// The looser test, for opponents in the brawl: role and observers do not matter, so squad members
// and other brawlers pass.
bool EFPCrowdEvent::IsBystander(const EPerson& person) const {
  return person.GetState() == EPerson::PERSONSTATE_NORMAL && IsPersonFree(person) && IsManOrWoman(person) &&
         IsInEventArea(const_cast<EPerson&>(person).GetPosition(), false);
}

int EFPCrowdEvent::Start(VisVector_cl& position, bool) {
  // One crowd of each kind at a time; the limit passed as the second argument is not looked at.
  if (gScene == nullptr || gFreeplay == nullptr || gFreeplay->HasObserverFor(mObserverKind)) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* leader = nullptr;
  // Offer decides for each suitable person whether he replaces the earlier choice, so the last one
  // accepted leads.
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (EPerson* p = n->value; p != nullptr && IsRecruit(*p) && choice.Offer()) leader = p;
  if (leader == nullptr) return kNotStarted;
  EVirtualObject* place = nullptr;
  float best = 0.0f;
  for (int id : mPlaces) {
    EVirtualObject* candidate = CrowdPlace(id);
    if (candidate == nullptr) continue;
    const VisVector_cl d = candidate->GetPosition() - leader->mPosition;
    // The squared distance is enough for a comparison: an offset of 3, 4, 0 gives 25, and no root
    // is needed.
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    // The first place that still exists is taken whatever its distance; later ones must be nearer.
    if (place == nullptr || distance < best) {
      place = candidate;
      best = distance;
    }
  }
  if (place == nullptr) {
    if (mObserverKind == OBSERVER_PUNCH_FEST) LogPrintf("?MP: EFPPunchFest - no target (PUNCHFEST) is defined");
    return kNotStarted;
  }
  // Comes after the last test that can fail, so a refused start leaves the lists of the previous
  // run untouched.
  ClearRunLists();
  SendToPlace(*leader, *place);
  position = place->GetPosition();
  gFreeplay->AddObserver(MakeObserver(leader->mID, place->mID));
  // Nothing is reported yet: the observer does that when the first member turns violent.
  return kStartedQuietly;
}

// The order decides: a death fails the run even while the crowd is still active. After that the
// run waits for the observer to end, for the hurt to be seen to and, where EndsWithoutFires holds,
// for its fires to go out; then it succeeds.
void EFPCrowdEvent::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  if (gFreeplay->CountDeadPersons(run) > 0) {
    Finish(false);
    return;
  }
  if (gFreeplay->HasObserverFor(mObserverKind)) return;
  if (gFreeplay->CountHurtPersons(run) != 0) return;
  if (!EndsWithoutFires() || gFreeplay->GetBurningFires(run) == 0) Finish(true);
}

bool EFPCrowdEvent::WriteIncidentBlock(Archive& a) {
  return a.Write(mInfectRadius) != 0 && a.Write(static_cast<int>(mMinSize)) != 0 &&
         a.Write(static_cast<int>(mMaxSize)) != 0;
}

bool EFPCrowdEvent::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  // The same order as in WriteIncidentBlock. Derived events call this first and then read their
  // own fields.
  return in.Float(mInfectRadius, "the crowd's reach") && in.Int(mMinSize, "the crowd's least size") &&
         in.Int(mMaxSize, "the crowd's largest size");
}

namespace {

void ReadFloatOr(const XmlElement& element, const char* name, float& value, float fallback) {
  // A missing value goes back to the fallback and does not keep what an earlier load left there.
  if (!EFPEvent::ReadFloatValue(element, name, value)) value = fallback;
}

void ReadIntOr(const XmlElement& element, const char* name, int32_t& value, int fallback) {
  int read = fallback;
  value = EFPEvent::ReadIntValue(element, name, read) ? read : fallback;
}

}  // namespace

EFPRiotMob::EFPRiotMob()
    : EFPCrowdEvent(u"EFPRiotMob", u"ID_FREEPLAY_EVENT_RIOT_MOB", "ScoreRiotMob", OBSERVER_RIOT_MOB, "MOB") {}

bool EFPRiotMob::LoadParameters(const XmlElement& element, bool defaults) {
  // Only the base class decides the result; a missing value below just takes its fallback.
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  ReadFloatOr(element, "InfectRadius", mInfectRadius, 200.0f);
  // A percentage, compared in the observer with a draw from 0 to 99.
  ReadFloatOr(element, "ChanceMolotovFire", mMolotovChance, 25.0f);
  ReadIntOr(element, "MolotovPause", mMolotovPause, 30);
  ReadIntOr(element, "MinMobSize", mMinSize, 3);
  ReadIntOr(element, "MaxMobSize", mMaxSize, 15);
  return ok;
}

EFPObserver* EFPRiotMob::MakeObserver(int leaderId, int placeId) { return new EFPObserverRiotMob(leaderId, placeId); }

bool EFPRiotMob::WriteIncidentBlock(Archive& a) {
  // The base fields go first, as ReadIncidentBlock expects.
  return EFPCrowdEvent::WriteIncidentBlock(a) && a.Write(mMolotovChance) != 0 &&
         a.Write(static_cast<int>(mMolotovPause)) != 0;
}

bool EFPRiotMob::ReadIncidentBlock(ArchiveBlockReader& in, int version) {
  return EFPCrowdEvent::ReadIncidentBlock(in, version) && in.Float(mMolotovChance, "the cocktail chance") &&
         in.Int(mMolotovPause, "the cocktail pause");
}

EFPPunchFest::EFPPunchFest()
    : EFPCrowdEvent(u"EFPPunchFest", u"ID_FREEPLAY_EVENT_PUNCHFEST", "ScorePunchFest", OBSERVER_PUNCH_FEST,
                    "PUNCHFEST") {
  // The same figure LoadParameters falls back to, so an event that was never loaded has the same
  // limit.
  mMaxSize = 12;
}

bool EFPPunchFest::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  ReadFloatOr(element, "InfectRadius", mInfectRadius, 200.0f);
  ReadIntOr(element, "MinPunchFestSize", mMinSize, 3);
  ReadIntOr(element, "MaxPunchFestSize", mMaxSize, 12);
  return ok;
}

EFPObserver* EFPPunchFest::MakeObserver(int leaderId, int placeId) {
  return new EFPObserverPunchFest(leaderId, placeId);
}

// ---- the riot's observer

EFPObserverRiotMob::EFPObserverRiotMob(int leaderId, int placeId)
    : EFPObserver(OBSERVER_RIOT_MOB, leaderId), mPlace(placeId), mMembers{leaderId} {}

bool EFPObserverRiotMob::Lists(int personId) const {
  return std::find(mMembers.begin(), mMembers.end(), personId) != mMembers.end();
}

// Vehicles have precedence: the first one in range with a type from 1 to 24 is returned at once,
// so a house is considered only when there is none. Null when neither is near.
EGenericObject* EFPObserverRiotMob::FindMolotovTarget(EPerson& person) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.GetActorsNearActor(&person, kTargetRange, ACTOR_VEHICLE))
    for (int i = 0; i < grid.GetResultCount(); ++i)
      if (auto* vehicle = dynamic_cast<EVehicle*>(grid.GetResult(i))) {
        const int type = vehicle->GetVehicleType();
        if (type >= 1 && type <= 24) return vehicle;
      }
  std::vector<EGenericObject*> houses;
  if (grid.GetActorsNearActor(&person, kTargetRange, ACTOR_HOUSE | ACTOR_OPEN_HOUSE))
    for (int i = 0; i < grid.GetResultCount(); ++i)
      if (EActor* actor = grid.GetResult(i);
          actor != nullptr && (actor->mType == ACTOR_HOUSE || actor->mType == ACTOR_OPEN_HOUSE))
        houses.push_back(static_cast<EGenericObject*>(actor));
  // Also keeps the modulo below from dividing by zero.
  if (houses.empty()) return nullptr;
  // The draw is spread over all houses in range, not just the nearest.
  return houses[static_cast<size_t>(GameRand()) % houses.size()];
}

int EFPObserverRiotMob::Update() {
  if (mFinished) return 1;
  auto* event = static_cast<EFPRiotMob*>(CrowdEvent(u"EFPRiotMob"));
  // Runs backwards, so that erasing an entry shifts only those already looked at. The decrement
  // inside the test stops the unsigned index after 0 without wrapping into the loop.
  for (size_t i = mMembers.size(); i-- > 0;) {
    EPerson* member = CrowdPerson(mMembers[i]);
    if (member != nullptr && member->GetState() == EPerson::PERSONSTATE_NORMAL && IsPersonFree(*member)) continue;
    // Lost hurt, unconscious or dead: he counts for the run.
    if (member != nullptr && member->GetState() >= EPerson::PERSONSTATE_INJURED && event != nullptr)
      event->AddRunPerson(member->mID);
    mMembers.erase(mMembers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The riot is over when its last member is lost; the event then judges the outcome in its own
  // Update.
  if (mMembers.empty()) return 1;
  EVirtualObject* place = CrowdPlace(mPlace);
  if (place == nullptr || event == nullptr) {
    LogPrintf("?MP: EFPObserverRiotMob no target or no mobevent");
    return 1;
  }
  size_t count = mMembers.size();
  // Stands before the arrival test, so the crowd already grows on the way to the place.
  Recruit(
      *event, *place, mMembers, [this](int id) { return Lists(id); }, [this](int id) { mMembers.push_back(id); },
      count);
  if (!mArrived) return 0;
  // The least size counts only until the report. With a minimum of 3, two members wait; once the
  // riot has been reported, two carry on.
  if (!mReported && mMembers.size() < static_cast<size_t>(std::max(0, event->mMinSize))) return 0;
  mMolotovTimer -= EFreeplay::StepSeconds();
  // A copy, so that a change to mMembers during the calls below cannot upset the loop.
  const std::vector<int> members = mMembers;
  for (int id : members) {
    EPerson* member = CrowdPerson(id);
    // A member still walking, turning or throwing is left to finish.
    if (member == nullptr || member->HasAnyAction()) continue;
    if (!IsInsidePlace(*member, *place)) {
      SendToPlace(*member, *place);
      continue;
    }
    // Happens once per member, when he first stands idle inside the place.
    if (!member->IsGangster()) {
      FPMakeGangster(*member, BEHAVIOUR_GANGSTER_FISTFIGHT);
      if (auto* gangster = dynamic_cast<PersonRoleGangster*>(member->GetRoleInfo())) gangster->mCivilsFleeing = false;
      member->ShowGangsterSymbol(true);
      if (!mReported) {
        mReported = true;
        // The first rioter starts the full pause, so no cocktail flies right after the report.
        mMolotovTimer = static_cast<float>(event->mMolotovPause);
        if (gFreeplay != nullptr) gFreeplay->ReportEventStarted(event, member->mPosition);
      }
    }
    // Once the pause is over, each idle member has a chance of one in five per Update, so the
    // thrower and the moment vary.
    if (mMolotovTimer <= 0.0f && GameRand() % 5 == 0) {
      if (EGenericObject* target = FindMolotovTarget(*member)) {
        const VisVector_cl at = target->GetPosition();
        member->SetAnimation(BLString("idle"), true, true, false);
        member->PushActionTurnTo(ACTION_NEWLIST, at.x, at.y, at.z);
        // With a chance of 25, the draws 0 to 24 give the strong fire, 25 in 100; the rest give
        // the weak one. 0 never gives the strong fire and 100 always does.
        const float power = event->mMolotovChance > static_cast<float>(GameRand() % 100) ? 200000.0f : 20.0f;
        // Appended, so he turns before he throws. The throw carries the run id, the same id by
        // which the event asks for burning fires.
        member->PushActionThrowMolotov(ACTION_APPEND, at, power, 100.0f, event->GetRunId());
        // One pause serves the whole crowd, so the members after him in this loop find the timer
        // running. Without a target it stays due, and another may try.
        mMolotovTimer = static_cast<float>(event->mMolotovPause);
      }
    }
    // Asked again, because he may just have been given a throw.
    if (!member->HasAnyAction()) PlayUnlessPlaying(*member, "demonstrate");
  }
  return 0;
}

int EFPObserverRiotMob::OnPostAction(const char* action, const MissionActionInfo&) {
  // The first path that is walked to its end counts as the arrival of the crowd; the details of
  // the action are not looked at.
  if (CrowdActionIs(action, "EActionFindPath")) mArrived = true;
  return 0;
}

bool EFPObserverRiotMob::WriteKindBlock(Archive& a) {
  // The member list sits between the flags and the timer, and ReadKindBlock must follow the same
  // order.
  return a.Write(mFinished) != 0 && a.Write(static_cast<int>(mPlace)) != 0 && a.Write(mArrived) != 0 &&
         a.Write(mReported) != 0 && WriteIdList(a, mMembers) && a.Write(mMolotovTimer) != 0;
}

bool EFPObserverRiotMob::ReadKindBlock(ArchiveBlockReader& in) {
  if (!in.Bool(mFinished, "the riot's end") || !in.Int(mPlace, "the riot's place") ||
      !in.Bool(mArrived, "the riot's arrival") || !in.Bool(mReported, "the riot's report"))
    return false;
  uint32_t count = 0;
  // The count is limited before the list grows. The members are swapped in only when all were
  // read, so a broken list does not replace the old one halfway.
  if (!in.Count(count, kMaxMembers, 4, "the riot's members")) return false;
  std::vector<int> members;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, "a rioter")) return false;
    members.push_back(id);
  }
  mMembers.swap(members);
  return in.Float(mMolotovTimer, "the cocktail timer");
}

// ---- the brawl's observer

EFPObserverPunchFest::EFPObserverPunchFest(int leaderId, int placeId)
    : EFPObserver(OBSERVER_PUNCH_FEST, leaderId), mPlace(placeId), mBrawlers{Brawler{leaderId, 0.0f, -1}} {}

bool EFPObserverPunchFest::Lists(int personId) const {
  return std::any_of(mBrawlers.begin(), mBrawlers.end(), [personId](const Brawler& b) { return b.person == personId; });
}

// Lets FindOpponent spread the fights instead of setting the whole crowd on one person.
bool EFPObserverPunchFest::IsOpponentOfAnyone(int personId) const {
  return std::any_of(mBrawlers.begin(), mBrawlers.end(),
                     [personId](const Brawler& b) { return b.opponent == personId; });
}

// Picks the best bystander in range by points and gives null without an event, a scene or a
// candidate.
EPerson* EFPObserverPunchFest::FindOpponent(EPerson& person) {
  auto* event = CrowdEvent(u"EFPPunchFest");
  if (event == nullptr || gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(&person, kOpponentRange, ACTOR_PERSON)) return nullptr;
  std::vector<int> found;
  for (int i = 0; i < grid.GetResultCount(); ++i)
    if (EActor* actor = grid.GetResult(i); actor != nullptr && actor != &person && actor->mType == ACTOR_PERSON)
      found.push_back(actor->mID);
  EPerson* best = nullptr;
  int bestScore = -1;
  for (int id : found) {
    EPerson* candidate = CrowdPerson(id);
    if (candidate == nullptr || !event->IsBystander(*candidate)) continue;
    // Two points if nobody fights him yet, one for a brawler, two for the squad. A squad member
    // not yet attacked gets 4, an unattacked brawler 3, an unattacked passer-by 2 and a brawler
    // already attacked 1.
    const int score =
        (IsOpponentOfAnyone(id) ? 0 : 2) + (Lists(id) ? 1 : 0) + (candidate->GetRole() == ROLE_SQUAD ? 2 : 0);
    // Starting from -1 lets even a candidate with 0 points be taken; on a tie the first one found
    // stays.
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

int EFPObserverPunchFest::Update() {
  if (mDone) {
    LogPrintf("?MP: EFPObserverPunchFest mDone is true");
    return 1;
  }
  EFPCrowdEvent* event = CrowdEvent(u"EFPPunchFest");
  // Backwards for the same reason as in the riot: an erased entry moves only those already
  // checked.
  for (size_t i = mBrawlers.size(); i-- > 0;) {
    EPerson* person = CrowdPerson(mBrawlers[i].person);
    // A record whose person is gone is dropped.
    if (person == nullptr) {
      mBrawlers.erase(mBrawlers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A death fails the event at once, without waiting for the brawl to end.
    if (person->IsDead() && event != nullptr) event->Finish(false);
    if (person->GetState() >= EPerson::PERSONSTATE_INJURED) {
      // The hurt are handed to the event before their record goes, because its success waits for
      // them. Those arrested, carried or gone into a car or house are dropped without being
      // counted.
      if (event != nullptr) event->AddRunPerson(person->mID);
      mBrawlers.erase(mBrawlers.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (!IsPersonFree(*person)) {
      mBrawlers.erase(mBrawlers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (mBrawlers.empty()) return 1;
  EVirtualObject* place = CrowdPlace(mPlace);
  if (place == nullptr || event == nullptr) {
    LogPrintf("?MP: EFPObserverPunchFest no target or event");
    return 1;
  }
  // Recruit wants plain ids, so they are taken out of the records; the new ones go straight into
  // mBrawlers.
  std::vector<int> ids;
  for (const Brawler& b : mBrawlers) ids.push_back(b.person);
  size_t count = mBrawlers.size();
  Recruit(
      *event, *place, ids, [this](int id) { return Lists(id); },
      [this](int id) {
        // A newcomer has no pause and no opponent; -1 stands for none throughout.
        mBrawlers.push_back(Brawler{id, 0.0f, -1});
      },
      count);
  if (!mArrived) return 0;
  const float dt = EFreeplay::StepSeconds();
  if (!mReported && mBrawlers.size() < static_cast<size_t>(std::max(0, event->mMinSize))) {
    // Counts down only while too few have come and no fight has been reported. Once it falls below
    // kGiveUpWaiting, the brawl is called off without a report.
    mWaitingTime -= dt;
    if (mWaitingTime < kGiveUpWaiting) {
      LogPrintf("?MP: EFPObserverPunchFest was canceled (after an hour) because not enough persons arrived");
      return 1;
    }
    return 0;
  }
  for (size_t i = 0; i < mBrawlers.size(); ++i) {
    // A reference into the vector, so no record may be added or erased inside this loop.
    Brawler& record = mBrawlers[i];
    EPerson* brawler = CrowdPerson(record.person);
    if (brawler == nullptr) continue;
    // Set by a negotiation: until it has run out he neither seeks nor fights an opponent.
    if (record.pause > 0.0f) {
      record.pause -= dt;
      continue;
    }
    EPerson* opponent = record.opponent >= 0 ? CrowdPerson(record.opponent) : nullptr;
    // The opponent was hurt, arrested or has left the area. The chase is broken off, and as the
    // brawler may now be idle he can look for another in this same step.
    if (opponent != nullptr && !event->IsBystander(*opponent)) {
      record.opponent = -1;
      brawler->ClearActions();
      opponent = nullptr;
    } else if (opponent == nullptr) {
      // The opponent no longer exists, so his id is cleared too, or IsOpponentOfAnyone would go on
      // finding it.
      record.opponent = -1;
    }
    if (opponent != nullptr) {
      // Idle with an opponent means that the chase has not begun or has ended, so he is sent after
      // him at a run.
      if (brawler->IsIdle()) {
        brawler->SetFleeing(true, true, true);
        brawler->SetSpeed(4.0f);
        brawler->PushActionFindPathToObject(ACTION_NEWLIST, opponent, TARGET_FOLLOW, 0);
      } else if (!brawler->HasAction("EActionFightPerson") &&
                 brawler->GetBoundingRadiusDistXYToObject(opponent) < kFightDistance) {
        // The event is reported at the first blow, not when the crowd gathers.
        if (!mReported) {
          mReported = true;
          if (gFreeplay != nullptr) gFreeplay->ReportEventStarted(event, brawler->mPosition);
        }
        FPMakeGangster(*brawler, BEHAVIOUR_GANGSTER_CIVILUNARMED);
        brawler->ShowGangsterSymbol(true);
        brawler->PushAction<EActionFightPerson>(ACTION_NEWLIST, opponent, true, 0.5f, true);
      }
      continue;
    }
    // Without an opponent he may still be on his way to the place; that walk is not interrupted.
    if (!brawler->IsIdle()) continue;
    if (!IsInsidePlace(*brawler, *place)) {
      SendToPlace(*brawler, *place);
      continue;
    }
    if (EPerson* found = FindOpponent(*brawler)) {
      // Only noted here; the chase begins on the next Update, in the branch for those who have an
      // opponent.
      record.opponent = found->mID;
    } else {
      PlayUnlessPlaying(*brawler, "demonstrate");
    }
  }
  return 0;
}

int EFPObserverPunchFest::OnPostAction(const char* action, const MissionActionInfo& info) {
  const int target = static_cast<int32_t>(info.parameters[0]);
  if (CrowdActionIs(action, "EActionFightPerson")) {
    EPerson* fought = CrowdPerson(target);
    // Counts the person who was fought even if he is not one of the brawlers, such as a passer-by
    // or a squad member.
    if (fought != nullptr && fought->GetState() > EPerson::PERSONSTATE_NORMAL)
      if (EFPCrowdEvent* event = CrowdEvent(u"EFPPunchFest")) event->AddRunPerson(fought->mID);
    return 0;
  }
  if (CrowdActionIs(action, "EActionFindPath")) {
    mArrived = true;
    return 0;
  }
  if (!CrowdActionIs(action, "EActionNegotiate")) return 0;
  for (Brawler& record : mBrawlers) {
    if (record.person != target) continue;
    // Talking to a brawler calms him for kNegotiatedPause seconds and makes him forget his
    // opponent. Others who have chosen him as theirs keep him.
    record.pause = kNegotiatedPause;
    if (EPerson* person = CrowdPerson(record.person)) {
      record.opponent = -1;
      person->ClearActions();
    }
    break;
  }
  return 0;
}

// Writes the number of records and then three fields for each; ReadKindBlock takes them back in
// the same order.
bool EFPObserverPunchFest::WriteKindBlock(Archive& a) {
  if (a.Write(mDone) == 0 || a.Write(static_cast<int>(mPlace)) == 0 || a.Write(mArrived) == 0 ||
      a.Write(mReported) == 0 || a.Write(static_cast<int>(mBrawlers.size())) == 0)
    return false;
  for (const Brawler& b : mBrawlers)
    if (a.Write(static_cast<int>(b.person)) == 0 || a.Write(b.pause) == 0 || a.Write(static_cast<int>(b.opponent)) == 0)
      return false;
  return a.Write(mWaitingTime) != 0;
}

bool EFPObserverPunchFest::ReadKindBlock(ArchiveBlockReader& in) {
  if (!in.Bool(mDone, "the brawl's end") || !in.Int(mPlace, "the brawl's place") ||
      !in.Bool(mArrived, "the brawl's arrival") || !in.Bool(mReported, "the brawl's report"))
    return false;
  uint32_t count = 0;
  // The 12 is the size of one record: two ids and a pause of four bytes each. A fourth saved field
  // would have to raise it.
  if (!in.Count(count, kMaxBrawlers, 12, "the brawlers")) return false;
  std::vector<Brawler> brawlers;
  for (uint32_t i = 0; i < count; ++i) {
    Brawler b;
    if (!in.Int(b.person, "a brawler") || !in.Float(b.pause, "a brawler's pause") ||
        !in.Int(b.opponent, "a brawler's opponent"))
      return false;
    brawlers.push_back(b);
  }
  // Reached only when every record was read, so a broken list leaves the old brawlers in place.
  mBrawlers.swap(brawlers);
  return in.Float(mWaitingTime, "the brawl's wait");
}
