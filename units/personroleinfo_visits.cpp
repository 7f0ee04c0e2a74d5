// PersonRoleInfo: the waiting-point visits of strolling civilians and fleeing
// gangsters, and the checks the roles' steps share.
#include "actions/eactionlist.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenegrid.h"
#include "world/waitingpoint.h"

bool PersonRoleInfo::IsOwnerFree() const {
  const EPerson* p = mOwner;
  return p != nullptr && p->mState == EPerson::PERSONSTATE_NORMAL && !p->mArrested && p->mCarrierID == -1 &&
         p->mEnteredCarID == -1 && !p->IsResorting() && !p->IsPhysicsObject();
}

// The list is emptied first, so a missing scene or owner, or a failed query, yields an empty list
// and no leftovers.
void PersonRoleInfo::CollectNear(float radius, int typeMask, growarray<EActor*>& out) const {
  out.Clear();
  if (gScene == nullptr || mOwner == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(mOwner, radius, typeMask)) return;
  for (int i = 0; i < grid.GetResultCount(); ++i) out.Add(grid.GetResult(i));
}

bool PersonRoleInfo::VisitWaitingPoints(int kind) {
  EPerson* p = mOwner;
  if (!IsOwnerFree() || (kind == 0 && mFleeing) || p->mBehaviourDisabled) return false;
  static growarray<EActor*> points;
  CollectNear(0.0f, ACTOR_WAITINGPOINT, points);
  // The id as it was on entry, since the loop may change mWaitingPointID. If 5 is remembered and
  // point 8 is entered first, the member becomes 8, and a later look at point 5 must not reset it
  // to -1.
  const int remembered = mWaitingPointID;
  const VisVector_cl position = p->mPosition;
  for (int i = 0; i < points.GetCount(); ++i) {
    WaitingPoint* w = static_cast<WaitingPoint*>(points[i]);
    if (!w->IsActive()) continue;
    if (!(w->mKind == kind || kind != 0 || w->mKind == WaitingPoint::kSeating ||
          w->mKind == WaitingPoint::kObjectGazers))
      continue;
    const VisVector_cl& centre = w->GetPointPosition();
    const bool inside = (position - centre).GetLength() <= w->GetRadius();
    // Measured from where the last visit began, not from a point's centre: within 50 units of that
    // spot no new visit starts, even inside another point.
    const bool leftOrigin = (position - mWaitingPointOrigin).GetLength() > 50.0f;
    if (!inside || !leftOrigin) {
      // Forgotten once the person is out of it and away from where it stood.
      if (w->mID == remembered && w->mID == mWaitingPointID && leftOrigin) {
        w->RemovePerson(p);
        mWaitingPointID = -1;
      }
      continue;
    }
    if (w->mID == remembered) continue;
    if ((mType == ROLE_GANGSTER || mType == ROLE_ANIMAL) &&
        (w->mKind == WaitingPoint::kGazerLocation || w->mKind == WaitingPoint::kGazerTarget ||
         w->mKind == WaitingPoint::kSeating || w->mKind == WaitingPoint::kObjectGazers))
      continue;
    // Stored before the roll, so a lost roll counts as well. With probability 0.3 and a roll of
    // 0.5 nothing happens, and the next step skips this point as the remembered one instead of
    // rolling again.
    mWaitingPointID = w->mID;
    const float roll = RandomFloat();
    // The first test keeps a probability of 0 from winning against a roll of 0.
    if (!(w->GetProbability() > 0.0f && w->GetProbability() >= roll)) continue;
    mWaitingPointOrigin = position;
    const VisVector_cl& direction = w->GetDirection();
    VisVector_cl look = w->mKind == WaitingPoint::kGazerTarget || w->mKind == WaitingPoint::kObjectGazers
                            ? centre
                            : centre + direction * 1000.0f;
    if (w->mKind == WaitingPoint::kSeating) {
      // A seat without an owner or already in use ends the search; the id and origin stay stored,
      // so it is not tried again at once.
      if (w->GetOwner() == nullptr || w->GetPersonCount() != 0) break;
      const VisVector_cl stand = centre + direction * (p->GetBoundingRadiusXY() * 0.5f);
      look = centre + direction * 500.0f;
      // Added before the walk to the seat is queued, not on arrival.
      w->AddPerson(p);
      p->PushActionMove(ACTION_NEWLIST, stand, false);
      p->PushActionCheckSeat(ACTION_APPEND, w);
      p->PushActionTurnTo(ACTION_APPEND, look.x, look.y, look.z);
      p->PushActionSwitchAnim(ACTION_APPEND, BLString("sit"));
      // With a duration of 20, a variation of 10 and a roll of 0.5 the person sits for 25.
      const float sit = RandomFloat() * w->mDurationVariation + w->mDuration;
      p->PushActionWait(ACTION_APPEND, sit);
      p->PushActionSwitchAnim(ACTION_APPEND, BLString("standup2"));
      const float rise = RandomFloat() + 0.2f;
      p->PushActionWait(ACTION_APPEND, rise);
      break;
    }
    p->PushActionTurnTo(ACTION_NEWLIST, look.x, look.y, look.z);
    const float wait = RandomFloat() * w->mDurationVariation + w->mDuration;
    p->PushActionWait(ACTION_APPEND, wait);
    break;
  }
  // Also true when no visit began; false means only that the person was not eligible.
  return true;
}
