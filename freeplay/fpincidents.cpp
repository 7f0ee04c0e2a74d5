/*
 * Supplies the small decisions and actions that incident events and their observers share. The
 * predicates pick persons who can take part, and the walking choice draws one of them in a single
 * pass. The action helpers then change a person's role, arm it, send it along an escape path or
 * delete it. The grace timer and the roster hold on to the state of a run, the timer inside the
 * event and the roster in its own id list, which is written to and read from the save game.
 */
#include "freeplay/fpincidents.h"

#include <algorithm>

#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"

// The count is raised before the draw, so the divisor is at least 1 and the first candidate is
// always kept. With three candidates the first survives with 1 x 1/2 x 2/3 = 1/3, the same chance
// as the others. Use a new object for each pass, since the count is never reset.
bool FPWalkingChoice::Offer() {
  ++mSeen;
  return GameRand() % mSeen == 0;
}

// The null test comes first because the rest dereferences the person. A negative car or carrier id
// means there is none.
bool FPIsFreePerson(const EPerson* person) {
  return person != nullptr && person->GetEnteredCarID() < 0 && person->mCarrierID < 0 && !person->mArrested &&
         person->GetState() == EPerson::PERSONSTATE_NORMAL && !person->mHidden;
}

// FPIsFreePerson has already refused null when HasAnyAction is called.
bool FPIsFreeAndBusy(const EPerson* person) { return FPIsFreePerson(person) && person->HasAnyAction(); }

// Not interchangeable with FPIsFreePerson: this one adds role, prototype, house and area, but does
// not look at mHidden.
bool FPIsFreePasserBy(const EFPEvent& event, EPerson& person) {
  return person.GetState() == EPerson::PERSONSTATE_NORMAL && person.GetRole() == ROLE_CIVILIAN &&
         EFPEvent::IsCivilianCandidate(person) && person.mEnteredHouseID < 0 && person.GetEnteredCarID() < 0 &&
         person.mCarrierID < 0 && !person.mArrested && event.IsInEventArea(person.GetPosition(), false);
}

namespace {

// The name's units after the text's letters when the name begins with the text, else null.
const char16_t* FPAfterText(const BLWString& name, const char* text) {
  // The result points into the name's own buffer and is valid only while the name lives unchanged.
  // For the name "Fire_01" and the text "fire" it points at "_01".
  const char16_t* p = name.c_str();
  // The test for 0 stops at the end of a name shorter than the text, before p could run past the
  // terminator.
  for (; *text != '\0'; ++text, ++p)
    if (*p == 0 || BLToLower(*p) != BLToLower(static_cast<unsigned char>(*text))) return nullptr;
  return p;
}

}  // namespace

bool FPNameIs(const BLWString& name, const char* text) {
  // Equal means that nothing is left after the text: "Fire_01" against "fire" leaves "_01" and
  // fails.
  const char16_t* rest = FPAfterText(name, text);
  return rest != nullptr && *rest == 0;
}

bool FPNameBegins(const BLWString& name, const char* prefix) { return FPAfterText(name, prefix) != nullptr; }

EPath* FPFindNearestPathQuiet(const char* prefix, const VisVector_cl& point) {
  if (gScene == nullptr || prefix == nullptr) return nullptr;
  const BLWString wanted = BLString(prefix).ToWide();
  EPath* best = nullptr;
  float bestDistance = 3.4028235e38f;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    EPath* path = n->value;
    if (path == nullptr) continue;
    const BLWString& name = path->GetWideName();
    // The length is tested first, so a name shorter than the prefix is dropped without building a
    // substring.
    if (name.Length() < wanted.Length() || name.Left(wanted.Length()) != wanted) continue;
    const float d = path->GetDistance(point, 0);
    // The strict comparison keeps the path found first when two are equally near.
    if (d < bestDistance) {
      bestDistance = d;
      best = path;
    }
  }
  return best;
}

bool FPFleeAlongNearestPath(EPerson& person, const char* prefix) {
  // The search starts from where the person stands now. Without a path the function returns before
  // it touches the person, so the caller can choose another reaction.
  EPath* path = FPFindNearestPathQuiet(prefix, person.GetPosition());
  if (path == nullptr) return false;
  person.mEscapePath = path->GetWideName();
  person.SetObjectPath(path, true, 0.0f, false);
  person.SetFleeing(true, false, false);
  return true;
}

void FPMakeGangster(EPerson& person, int behaviour) {
  person.SetRole(ROLE_GANGSTER, false);
  person.SetBehaviour(behaviour);
}

void FPMakeCivilian(EPerson& person) {
  person.SetRole(ROLE_CIVILIAN, false);
  person.SetBehaviour(0);
}

void FPArmPerson(EPerson& person) {
  // Keeps a person who is already armed from getting another draw action, so repeated calls do no
  // harm.
  if (person.mEquipment == EQUIP_PISTOL || person.mEquipment == EQUIP_RIFLE) return;
  person.PushActionEquipWeapon(ACTION_NEWLIST, 1);
}

bool FPRunGraceTimer(EFPEvent& event) {
  // A negative timer means the grace time has not begun. This call starts it, with 0.9 x 300 = 270
  // at the default wait, and reports false; a later call reports true once the timer stands at 0.
  if (event.GetTimer() < 0.0f) {
    const float wait = gFreeplay != nullptr ? gFreeplay->GetParameters().cleanup.waitMin : 300.0f;
    event.SetTimer(0.9f * wait);
    return false;
  }
  return event.GetTimer() == 0.0f;
}

bool FPIsBodyLyingFree(const EPerson& person) {
  return person.GetEnteredCarID() < 0 && person.mCarrierID < 0 && !person.mHidden && !person.mHealing;
}

void FPRemoveBody(EPerson& person) { person.PushActionDeleteOwner(ACTION_NEWLIST); }

void FPRunRoster::Add(int personId) {
  // Keeps the ids unique and non-negative. The size limit is the one Read accepts, so a list built
  // here can be loaded again; further persons are dropped silently.
  if (personId < 0 || Contains(personId) || mIds.size() >= kMaxSaved) return;
  mIds.push_back(personId);
}

bool FPRunRoster::Contains(int personId) const { return std::find(mIds.begin(), mIds.end(), personId) != mIds.end(); }

// Adds behind what the vector already holds, so the rosters of several runs can be gathered in one
// list.
void FPRunRoster::AppendTo(std::vector<int>& out) const {
  for (int32_t id : mIds) out.push_back(id);
}

bool FPRunRoster::Write(Archive& a) const {
  // The count goes first because Read needs it to size its list. The layout must stay in step with
  // Read.
  if (a.Write(static_cast<unsigned int>(mIds.size())) == 0) return false;
  for (int32_t id : mIds)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

bool FPRunRoster::Read(ArchiveBlockReader& in) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxSaved, 4, "the persons of the run")) return false;
  // The ids are read into a local list and swapped in only when all have arrived, so a failed read
  // leaves the roster as it was.
  std::vector<int32_t> ids(count, -1);
  for (int32_t& id : ids)
    if (!in.Int(id, "a person of the run")) return false;
  mIds.swap(ids);
  return true;
}
