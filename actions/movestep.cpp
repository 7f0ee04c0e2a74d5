/*
 * Moves an object over the ground one game step at a time and drives it through a list of points.
 * MoveRoute::Step hands the current point to StepTowards, which asks StepDistance how far the
 * object may go, then places it and sets its velocity. The route's progress is the index next,
 * saved with the points and brought into range on loading.
 */
#include "actions/movestep.h"

#include <algorithm>
#include <cmath>

#include "world/egenericobject.h"
#include "world/scenelink.h"

float StepDistance(EGenericObject* owner, bool alongPath) {
  // On an object path its speed is used instead of the object's own.
  const bool onPath = alongPath && owner->mObjectPath != nullptr;
  const float speed = std::min(onPath ? owner->mPathSpeed : owner->GetSpeed(), owner->mSpeedLimit);
  // A negative speed counts as 0. Speed 10 with limit 8 and a step length of 0.04 gives 8 * 0.04 *
  // 50 = 16.
  return std::max(speed, 0.0f) * GetSceneLink().StepLength() * 50.0f;
}

bool StepTowards(EGenericObject* owner, const VisVector_cl& target, bool alongPath) {
  VisVector_cl delta = target - owner->mPosition;
  // Only the ground distance counts, so a target straight above or below is already reached.
  delta.z = 0.0f;
  const float remaining = delta.GetLength();
  const float step = StepDistance(owner, alongPath);
  VisMatrix3x3_cl rotation = owner->mRotation;
  // At distance 0 there is no direction to divide out, so the old rotation stays. Otherwise column
  // 1 is the heading turned a quarter: (0, 1, 0) gives (-1, 0, 0).
  if (remaining > 0.0f) {
    const VisVector_cl x = delta * (1.0f / remaining);
    rotation.SetColumn(0, x);
    rotation.SetColumn(1, VisVector_cl(-x.y, x.x, 0.0f));
    rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  }
  if (remaining <= step || step <= 0.0f) {
    // Without speed the object is neither moved nor turned, yet one already at the target still
    // arrives.
    if (step <= 0.0f && remaining > 0.0f) return false;
    owner->MoveTo(VisVector_cl(target.x, target.y, owner->mPlacement == PLACEMENT_NONE ? target.z : owner->mPosition.z),
                  rotation, true);
    owner->SetVelocity(VisVector_cl());
    return true;
  }
  // With 40 left and a step of 10 this adds a quarter of delta; the velocity is that same shift
  // per step, not per second.
  const VisVector_cl next = owner->mPosition + delta * (step / remaining);
  owner->MoveTo(next, rotation, true);
  owner->SetVelocity(delta * (step / remaining));
  return false;
}

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"

bool MoveRoute::Step(EGenericObject* owner) {
  while (next < points.size()) {
    const VisVector_cl& target = points[next];
    const bool last = next + 1 == points.size();
    // The arrival radius holds for the last point only; earlier points must be reached exactly.
    if (last && arriveDistance > 0.0f) {
      VisVector_cl d = target - owner->mPosition;
      d.z = 0.0f;
      if (d.GetLength() <= arriveDistance) {
        next = uint32_t(points.size());
        return true;
      }
    }
    if (!StepTowards(owner, target, alongPath)) return false;
    ++next;
    // A step that reaches a point ends there; the next point comes next step.
    return next >= points.size();
  }
  return true;
}

bool MoveRoute::SerializeTo(Archive& archive) const {
  bool ok = archive.Write(static_cast<unsigned int>(points.size())) != 0 && archive.Write(next) != 0 &&
            archive.Write(arriveDistance) != 0;
  for (const VisVector_cl& p : points) ok = ok && archive.Write(p) != 0;
  return ok;
}

bool MoveRoute::SerializeFrom(Archive& archive) {
  unsigned int count = 0, at = 0;
  float distance = 0.0f;
  if (archive.Read(count) == 0 || archive.Read(at) == 0 || archive.Read(distance) == 0) return false;
  // Tested before the vector is allocated, so a damaged count cannot claim huge memory; 64 bits
  // keep the product from overflowing. A negative GetBytesLeft skips the size test.
  if (count > kMaxPoints || (archive.GetBytesLeft() >= 0 && int64_t(count) * 12 > archive.GetBytesLeft())) {
    LogPrintf("?Movement action: %u route points exceed the bound of %u or the block", count, kMaxPoints);
    return false;
  }
  // Read into a local vector, so a failed read leaves the route as it was.
  std::vector<VisVector_cl> read(count);
  for (VisVector_cl& p : read)
    if (archive.Read(p) == 0) return false;
  points = std::move(read);
  // An index past the end becomes the size, a finished route: 9 with 5 points gives 5.
  next = std::min<uint32_t>(at, uint32_t(points.size()));
  arriveDistance = distance;
  return true;
}
