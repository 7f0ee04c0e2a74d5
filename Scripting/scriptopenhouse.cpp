// OpenHouse's members: doors and entrance, opening and ceiling, the persons
// and fires inside, the jump pad.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "Scripting/scriptobjecthelpers.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"

namespace ScriptApi {

namespace {

// Builds a fresh Person handle around each pointer in the engine's array; the persons themselves
// are not copied. Entry i of the list matches entry i of the array, with nothing filtered out, so
// the list ends up as long as the count given by NumSquadPersonsInside or
// NumNonSquadPersonsInside. An empty array leaves an empty list.
void HousePersonsInto(PersonList& list, const growarray<EPerson*>& persons) {
  list.Clear();
  list.SetSize(persons.GetCount());
  for (int i = 0; i < persons.GetCount(); ++i) list.Set(i, new Person(persons[i]));
}

}  // namespace

// IsValid stands first so that mOpenHouse is not touched when the handle has no house. A false
// answer can therefore mean either "not locked" or "no house"; scripts that care must test IsValid
// themselves.
bool OpenHouse::IsLocked() const { return IsValid() && mOpenHouse->IsLocked(); }
bool OpenHouse::IsDoor(int childID_) const { return IsValid() && mOpenHouse->IsDoor(childID_); }
bool OpenHouse::IsEntranceDoor(int childID_) const { return IsValid() && mOpenHouse->IsEntranceDoor(childID_); }

bool OpenHouse::IsDoorLocked(int childID_) const { return IsValid() && mOpenHouse->IsDoorLocked(childID_); }

void OpenHouse::OpenDoor(int childID_) {
  if (IsValid()) mOpenHouse->OpenDoor(childID_);
}

void OpenHouse::CloseDoor(int childID_) {
  if (IsValid()) mOpenHouse->CloseDoor(childID_);
}

void OpenHouse::SetDoorCollision(int childID_, bool enable_) {
  if (IsValid()) mOpenHouse->SetDoorCollision(childID_, enable_);
}

// The fallback here is 0, while GetChildID below falls back to -1, so one test for a missing id
// does not fit both.
int OpenHouse::GetEntranceDoorID() const { return IsValid() ? mOpenHouse->GetEntranceDoorID() : 0; }
bool OpenHouse::HasGroundEntrance() const { return IsValid() && mOpenHouse->HasGroundEntrance(); }
int OpenHouse::GetChildID(int group_) const { return IsValid() ? mOpenHouse->GetChildID(group_) : -1; }

Vector OpenHouse::GetDoorPosition(int childID_, bool front_) const {
  return IsValid() ? ScriptVectorOf(mOpenHouse->GetDoorPosition(childID_, front_)) : Vector();
}

void OpenHouse::GetDoorPosition(int childID_, bool front_, float& x_, float& y_, float& z_) const {
  // The three outputs keep whatever the caller put in them when the house is gone, whereas the
  // version returning a Vector hands back a default one.
  if (!IsValid()) return;
  const VisVector_cl p = mOpenHouse->GetDoorPosition(childID_, front_);
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

Vector OpenHouse::GetEntrancePosition(bool front_, float offset) const {
  if (!IsValid() || !std::isfinite(offset)) return Vector();
  // A nonzero offset takes another route: the entrance door's id is looked up and the door is
  // asked for its position with the offset along x, so 50 is passed as (50, 0, 0). front_ plays no
  // part on this route; it counts only when the offset is exactly 0.
  if (offset != 0.0f)
    return ScriptVectorOf(
        mOpenHouse->GetDoorPosition(mOpenHouse->GetEntranceDoorID(), VisVector_cl(offset, 0.0f, 0.0f)));
  VisVector_cl p;
  mOpenHouse->GetEntrancePosition(p, front_);
  return ScriptVectorOf(p);
}

void OpenHouse::GetEntrancePosition(bool front_, float& x_, float& y_, float& z_) const {
  if (!IsValid()) return;
  VisVector_cl p;
  mOpenHouse->GetEntrancePosition(p, front_);
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

bool OpenHouse::IsOpen() const { return IsValid() && mOpenHouse->IsOpen(); }
// Uses the engine's IsOpened, a separate query from the IsOpen used just above, so the two answers
// are not interchangeable.
bool OpenHouse::IsCeilingOpen() const { return IsValid() && mOpenHouse->IsOpened(); }

void OpenHouse::ShowCeiling(bool show_, bool openEntrance_, bool immediatelyClose_) const {
  // The first flag is negated on the way to the engine: show_ true arrives as false. The method
  // can be const because it changes the house and not the handle.
  if (IsValid()) mOpenHouse->ShowCeiling(!show_, openEntrance_, immediatelyClose_);
}

void OpenHouse::Close() {
  if (IsValid()) mOpenHouse->Close(true);
}

void OpenHouse::UpdateOpenCloseState() {
  if (IsValid()) mOpenHouse->UpdateOpenCloseState();
}

void OpenHouse::SetCeilingCollision(bool enable_) {
  if (IsValid()) mOpenHouse->SetCeilingCollision(enable_);
}

int OpenHouse::NumSquadPersonsInside() const { return IsValid() ? mOpenHouse->GetSquadPersons().GetCount() : 0; }
int OpenHouse::NumNonSquadPersonsInside() const { return IsValid() ? mOpenHouse->GetNonSquadPersons().GetCount() : 0; }

PersonList OpenHouse::GetSquadPersonsInside() {
  PersonList list;
  if (IsValid()) HousePersonsInto(list, mOpenHouse->GetSquadPersons());
  return list;
}

PersonList OpenHouse::GetNonSquadPersonsInside() {
  PersonList list;
  if (IsValid()) HousePersonsInto(list, mOpenHouse->GetNonSquadPersons());
  return list;
}

bool OpenHouse::GetInhouseFires(FireObjectList& list_) {
  if (!IsValid()) return false;
  // Two passes: the first counts the fires with mInside set so that the list can be sized exactly,
  // the second fills it. With inside, null, outside, inside, the count is 2 and the entries 0 and
  // 1 receive the first and the fourth fire.
  const growarray<EFireObject*>& fires = mOpenHouse->mFireChildren;
  int inside = 0;
  for (int i = 0; i < fires.GetCount(); ++i) inside += fires[i] != nullptr && fires[i]->mInside;
  // Returns before Clear, so with no fire inside the caller's list keeps its earlier contents; the
  // result must be checked before the list is read.
  if (inside == 0) return false;
  list_.Clear();
  list_.SetSize(inside);
  // Counts filled entries apart from i, since skipped fires would otherwise leave gaps in the
  // list.
  int next = 0;
  for (int i = 0; i < fires.GetCount(); ++i)
    if (fires[i] != nullptr && fires[i]->mInside) list_.Set(next++, new FireObject(fires[i]));
  return true;
}

bool OpenHouse::HasJumppadTarget() const { return IsValid() && mOpenHouse->HasJumppadTarget(); }

Vector OpenHouse::GetJumppadTarget() const {
  return IsValid() ? ScriptVectorOf(mOpenHouse->GetJumppadTarget()) : Vector();
}

void OpenHouse::GetJumppadTarget(float& x_, float& y_, float& z_) const {
  if (!IsValid()) return;
  const VisVector_cl p = mOpenHouse->GetJumppadTarget();
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

// Any nonzero state counts, so this is already true while the pad is being installed (1) and still
// true while it is being removed (3). Use IsJumppadInstalled, state 2, to know that it stands
// ready.
bool OpenHouse::HasJumppad() const { return IsValid() && mOpenHouse->mJumppadState != 0; }
bool OpenHouse::IsJumppadInstalling() const { return IsValid() && mOpenHouse->mJumppadState == 1; }
bool OpenHouse::IsJumppadInstalled() const { return IsValid() && mOpenHouse->mJumppadState == 2; }
bool OpenHouse::IsJumppadDeinstalling() const { return IsValid() && mOpenHouse->mJumppadState == 3; }
int OpenHouse::GetJumppadID() const { return IsValid() ? mOpenHouse->mJumppadId : 0; }

}  // namespace ScriptApi
