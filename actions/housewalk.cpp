/*
 * Moves persons through house doors for several actions. The searches look for a free point, Step
 * walks one frame's distance, EndWalk settles the person afterwards, and ArrivalFallback handles a
 * blocked far side. Nothing is stored here: the retry count belongs to the caller.
 */
#include "actions/housewalk.h"

#include <cmath>

#include "actions/eaction.h"
#include "baselib/console/console.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/scenelink.h"

namespace housewalk {

bool FreeAt(EGenericObject* object, VisVector_cl& position, float radius, float step, uint32_t flags) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router == nullptr || router->FindFreePosition(object, position, radius, step, flags);
}

bool FreeTwice(EGenericObject* object, VisVector_cl& position, float r1, float s1, float r2, float s2,
               uint32_t flags) {
  const float tries[2][2] = {{r1, s1}, {r2, s2}};
  for (const auto& t : tries) {
    // Each try starts from a fresh copy of the original point, so a failed search can neither
    // shift the next one nor reach the caller.
    VisVector_cl found = position;
    if (FreeAt(object, found, t[0], t[1], flags)) {
      position = found;
      return true;
    }
  }
  return false;
}

bool FreeOutside(EGenericObject* object, VisVector_cl& position) {
  const float tries[3][2] = {{70.0f, 10.0f}, {140.0f, 15.0f}, {200.0f, 20.0f}};
  for (const auto& t : tries) {
    VisVector_cl found = position;
    if (FreeAt(object, found, t[0], t[1], kOutsideFlags)) {
      position = found;
      return true;
    }
  }
  return false;
}

VisVector_cl Step(EPerson* person, const VisVector_cl& target) {
  const float stepLength = GetSceneLink().StepLength();
  // At speed 2, a step length of 0.1 and a ground factor of 1 this gives 10 units.
  float d = person->GetSpeed() * 50.0f * stepLength * person->GetSpeedFactor(person->mPosition);
  const VisVector_cl position = person->mPosition;
  VisVector_cl direction = target - position;
  direction.z = 0.0f;
  const float remaining = direction.GetLength();
  VisVector_cl next;
  // This branch also takes a remaining distance of zero, which keeps the division below from
  // dividing by zero. Until the last step the height stays as it was, because direction.z is
  // cleared; then the target's height is taken over.
  if (d >= remaining) {
    next = target;
    d = remaining;
  } else {
    next = position + direction * (d / remaining);
  }
  person->SetPosition(next);
  person->UpdateChildEntities(next - position);
  // Computed back from the distance really covered: with only 4 of those 10 units left, the speed
  // shown is 4 / (0.1 * 50) = 0.8.
  person->mCurrentSpeed = stepLength > 0.0f ? d / (stepLength * 50.0f) : 0.0f;
  return next;
}

void EndWalk(EGenericObject* owner, bool aborted) {
  if (owner == nullptr) return;
  // A following path search or move takes over the moving flag and the animation, so the person
  // doesn't halt between two walks. An abort always stops it.
  if (!aborted && (owner->IsNextAction("EActionFindPath") || owner->IsNextAction("EActionMove"))) return;
  owner->SetMovingFlag(false);
  if (owner->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(owner);
    person->UpdateIdleAnimation();
    person->mCurrentSpeed = 0.0f;
  }
}

bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int ArrivalFallback(EPerson* person, const VisVector_cl& nearSide, const VisVector_cl& target, int& tries,
                    int maxTries, const char* action, const char* side, const char* what) {
  // Puts the person at the near side before searching from there. Both outcomes below set the
  // position again.
  person->SetPosition(nearSide);
  VisVector_cl free = nearSide;
  if (FreeTwice(person, free, 30.0f, 2.0f, 100.0f, 3.0f, kDoorFlags)) {
    person->SetPosition(free);
    person->UpdatePlacement();
    person->UpdateEnteredHouse();
    return EAction::kAbort;
  }
  // Logged on the first try only, since the caller may come back here many times.
  if (tries == 0) Console::GetCurrent()->LogOnly("?%s: No free position found %s.", action, side);
  person->SetPosition(target);
  // The count must start at 0 and survive between calls. With maxTries 3 the first two failures
  // answer kRunning, and the third gives up and leaves the person at the target.
  if (++tries >= maxTries) {
    LogPrintf("?%s: no free position after %d tries, %s is given up", action, tries, what);
    person->UpdateEnteredHouse();
    return EAction::kAbort;
  }
  return EAction::kRunning;
}

}  // namespace housewalk
