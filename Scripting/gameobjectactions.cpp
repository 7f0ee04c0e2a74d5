// GameObject's action queue, speed and object-path members.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "actions/eaction.h"
#include "actions/eactionclasstable.h"
#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "router/eroutefinder.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/polygon.h"
#include "world/scenelink.h"

namespace ScriptApi {

namespace {

// On a client the queue is not simulated, so the query members below read the replicated fields of
// the object instead of its action list.
bool ActionsOnClient() { return GetSceneLink().IsClient(); }

// The replicated head action is of the class: its id in the class table (a class built
// into the game is registered on first use, as the host does).
bool ReplicatedHeadIs(const EGenericObject* object, const char* className) {
  const EActionClassTable* table = EActionClassTable::GetInstance();
  unsigned char id = table != nullptr ? table->Find(className) : 0;
  // Find gives 0 for a class not in the table yet; registering a built-in class on demand makes
  // the comparison below possible.
  if (id == 0 && FindBuiltInAction(className) != nullptr) id = EActionRegisterClass(className);
  // Id 0 has to be ruled out first: an idle object replicates 0 as its action, so an unknown class
  // name would otherwise match every idle object.
  return id != 0 && object->mReplicatedAction == id;
}

// Prints the assignment and hands the path on; the path is named by its id and name.
void AssignPathPrinted(EGenericObject* object, EPath* path, float speed, bool forward) {
  if (path != nullptr)
    Console::GetCurrent()->PrintLog("setpath %s (id %d) %s", path->GetWideName().ToNarrow().Text(), path->mID,
                                    forward ? "forward" : "backward");
  else
    Console::GetCurrent()->PrintLog("setpath (none) %s", forward ? "forward" : "backward");
  // A NaN or infinite speed is replaced by 0, and the assignment still goes ahead.
  object->SetObjectPath(path, forward, std::isfinite(speed) ? speed : 0.0f, false);
}

bool PathNameMatches(const EPath* path, const char* name) {
  // The comparison ignores case, so "Patrol" and "PATROL" name the same path.
  return BLWStrICmp(path->mName.Text(), BLWString(name).Text()) == 0;
}

}  // namespace

bool GameObject::IsIdle() const {
  // An invalid handle is neither idle nor busy: HasAnyAction answers false for it too, so one test
  // is not the negation of the other.
  if (!IsValid()) return false;
  return ActionsOnClient() ? mObject->mReplicatedAction == 0 : mObject->IsIdle();
}

bool GameObject::HasAnyAction() const {
  if (!IsValid()) return false;
  return ActionsOnClient() ? mObject->mReplicatedAction != 0 : mObject->HasAnyAction();
}

bool GameObject::IsCurrentAction(const char* Action) const {
  if (!IsValid() || Action == nullptr) return false;
  // Only the action at the head counts; one waiting further back in the queue is not found.
  return ActionsOnClient() ? ReplicatedHeadIs(mObject, Action) : mObject->IsCurrentAction(Action);
}

bool GameObject::IsWaiting() const { return IsCurrentAction("EActionWait"); }

bool GameObject::IsAiming() const { return IsCurrentAction("EActionPrepareAim"); }

bool GameObject::CanStopAction() const {
  if (!IsValid()) return false;
  if (ActionsOnClient()) return mObject->mReplicatedAction != 0 && mObject->mCanStopAction;
  // An idle object answers false, as there is no action to stop; the client branch applies the
  // same rule through the replicated id.
  return !mObject->IsIdle() && mObject->CanStopAction();
}

// A client simulates no queue: nothing to count, whatever the handle.
int GameObject::GetNumActions() const {
  if (ActionsOnClient() || !IsValid()) return 0;
  return mObject->GetActionCount();
}

void GameObject::ClearActions() {
  if (IsValid()) mObject->ClearActions();
}

// Compares the stored speed field, not a change of position, so an object with a positive speed
// counts as moving even where it is held up.
bool GameObject::IsMoving() const { return IsValid() && mObject->mSpeed > 0.0f; }

float GameObject::GetSpeed() { return IsValid() ? mObject->GetSpeed() : 0.0f; }

void GameObject::SetSpeed(float Spd_) {
  if (IsValid() && std::isfinite(Spd_)) mObject->SetSpeed(Spd_);
}

void GameObject::RemoveRouterObject() {
  // The route finder is asked whether it has been destroyed before its instance is fetched, so a
  // script running late in the shutdown does nothing here.
  if (IsValid() && !ERouteFinder::IsDestroyed()) ERouteFinder::GetInstance()->RemoveObject(mObject);
}

// The target point of the head action's movement, when it has one; the answer is false
// whether or not a point was written (scripts test the written values).
bool GameObject::GetDestination(float& x, float& y, float& z) const {
  // On every early exit x, y and z keep the caller's values. A script should therefore preset them
  // to something recognisable and compare afterwards.
  if (!IsValid()) return false;
  const EAction* head = mObject->GetActionList()->GetHead();
  if (head == nullptr) return false;
  const EActionInfo info = head->GetPlanInfo();
  if (!info.hasTarget) return false;
  x = info.target.x;
  y = info.target.y;
  z = info.target.z;
  return false;
}

void GameObject::SetObjectPath(const char* pathname, float speed, bool forward) {
  if (!IsValid()) return;
  // A null or unknown name ends in a null path, which is still assigned: the object loses its
  // current path and the log shows "(none)".
  EPath* path = pathname != nullptr && gScene != nullptr ? gScene->FindPathByName(pathname) : nullptr;
  AssignPathPrinted(mObject, path, speed, forward);
}

void GameObject::SetObjectPath(Path* path_, float speed, bool forward) {
  if (!IsValid()) return;
  // An invalid path handle is treated like an unknown name and takes the current path away.
  EPath* path = path_ != nullptr && path_->IsValid() ? path_->GetPath() : nullptr;
  AssignPathPrinted(mObject, path, speed, forward);
}

void GameObject::RemoveObjectPath() {
  // Clears the path directly, without the log line that SetObjectPath prints.
  if (IsValid()) mObject->SetObjectPath(nullptr, true, 0.0f, false);
}

bool GameObject::HasObjectPath(const char* pathname) {
  if (!IsValid() || mObject->mObjectPath == nullptr) return false;
  // A null name asks whether the object has any path at all.
  return pathname == nullptr || PathNameMatches(mObject->mObjectPath, pathname);
}

Path GameObject::GetObjectPath() const {
  if (!IsValid() || mObject->mObjectPath == nullptr) return Path();
  return Path(mObject->mObjectPath);
}

// Forward is the default direction, also for an invalid handle.
bool GameObject::IsForwardOnPath() const { return IsValid() ? mObject->mPathForward : true; }

bool GameObject::IsPathPaused() const { return IsValid() && mObject->mPathPaused; }

void GameObject::SetPausePath(bool enable_) {
  if (IsValid()) mObject->SetPausePath(enable_);
}

float GameObject::GetCurrentPathSpeed() const { return IsValid() ? mObject->mPathSpeed : 0.0f; }

void GameObject::SetCurrentPathSpeed(float speed, float acceleration) {
  if (IsValid() && std::isfinite(speed) && std::isfinite(acceleration))
    mObject->SetCurrentPathSpeed(speed, acceleration);
}

// Tests how near the object is to the end of the named path, not whether the path is assigned to
// it; only the direction is taken from the object.
bool GameObject::HasArrived(const char* pathname, const float accuracy) {
  if (!IsValid() || pathname == nullptr || gScene == nullptr || !std::isfinite(accuracy)) return false;
  EPath* path = nullptr;
  // The walk stops at the first matching name, so of two paths with one name the earlier in the
  // scene's list is used.
  for (auto* n = gScene->mPaths.First(); n != nullptr && path == nullptr; n = gScene->mPaths.Next(n))
    if (PathNameMatches(n->value, pathname)) path = n->value;
  if (path == nullptr) return false;
  const bool forward = mObject->mPathForward;
  // The end point depends on travel direction and path type together. Going forward on a
  // PATH_FORWARD path, or backward on a PATH_BACKWARD one, ends at the last vertex of mLaneA; any
  // other pairing, such as backward on a PATH_FORWARD path, uses mLaneB.
  const bool alongForwardList =
      (forward && path->mPathType == PATH_FORWARD) || (!forward && path->mPathType == PATH_BACKWARD);
  const Polygon& list = alongForwardList ? path->mLaneA : path->mLaneB;
  const auto* last = list.GetVertices().GetTail();
  // A lane without vertices has no end to arrive at.
  if (last == nullptr) return false;
  const Vector here = GetPosition();
  const float dx = last->value->x - here.x, dy = last->value->y - here.y;
  // Height is left out of the distance. With the last vertex 30 away in x and 40 in y the distance
  // is 50, so an accuracy of 50 counts as arrived and 49 does not.
  return accuracy >= std::sqrt(dx * dx + dy * dy);
}

}  // namespace ScriptApi
