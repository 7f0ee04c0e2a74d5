// EGenericObject: the transform and its setters, what follows a transform
// change, the movement step with the entity's interpolation between game
// steps, and the target points other actors go to.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "physics/phcollisionobject.h"
#include "physics/phphysicsobject.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// The sum of the elements' distances, in element order.
float RotationDifference(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  const float* p = a.m;
  const float* q = b.m;
  // Turning by a small angle a about one axis changes two elements by about a each, so the limit
  // of 0.001 used below is passed from roughly 0.0005 radians.
  float sum = 0.0f + std::fabs(p[0] - q[0]);
  sum += std::fabs(p[1] - q[1]);
  sum += std::fabs(p[2] - q[2]);
  sum += std::fabs(p[3] - q[3]);
  sum += std::fabs(p[4] - q[4]);
  sum += std::fabs(p[5] - q[5]);
  sum += std::fabs(p[6] - q[6]);
  sum += std::fabs(p[7] - q[7]);
  sum += std::fabs(p[8] - q[8]);
  return sum;
}

bool SelectedByCurrentPlayer(const EGenericObject* object) {
  // Outside a game the selection bit of player 0 is the one asked.
  const int player = GetSceneLink().HasGame() ? GetSceneLink().CurrentPlayer() : 0;
  return (object->mSelectionBits & (1u << player)) != 0;
}

// The members an open house carries with it in the editor: its id list and
// its lists of persons and objects inside.
// A member listed more than once is visited once.
template <class Visit>
void ForEachContent(EGenericObject& house, Visit visit) {
  if (gScene == nullptr) return;
  // Collected in full before the first visit, so a visit that changes the house's lists cannot
  // disturb the loops over them.
  std::vector<EGenericObject*> members;
  auto add = [&](EGenericObject* member) {
    if (member != nullptr && member != &house && std::find(members.begin(), members.end(), member) == members.end())
      members.push_back(member);
  };
  for (int i = 0; i < house.mContents.GetCount(); ++i) add(gScene->GetObject(house.mContents[i]));
  // The cast holds only for an open house; both callers check mType before they come here.
  auto& open = static_cast<EOpenHouse&>(house);
  for (int i = 0; i < open.GetSquadPersons().GetCount(); ++i) add(open.GetSquadPersons()[i]);
  for (int i = 0; i < open.GetNonSquadPersons().GetCount(); ++i) add(open.GetNonSquadPersons()[i]);
  for (EGenericObject* member : members) visit(member);
}

}  // namespace

// ---------------------------------------------------------------- setters

void EGenericObject::RefileInGrid() {
  // A hidden object left the grid (Hide) and stays out of it while it moves.
  if (gScene == nullptr || mPrototype == nullptr || !mPrototype->mCollision || mPrototype->mIsParticle || mHidden)
    return;
  // Most steps leave the cells as they are: asked before the scene's look-up.
  SceneGrid& grid = gScene->GetSceneGrid();
  // Only the object the scene holds under this id is filed, so another object carrying the same id
  // leaves the cells untouched.
  if (grid.KeepsCells(this) || gScene->GetActor(mID) != this) return;
  grid.RefileActor(this);
}

void EGenericObject::SetPositionXYZ(float x, float y, float z) {
  // Ends any running interpolation: the jump shows at once, and InterpolateEntityTransform does
  // not pull the entity back onto the old step's line.
  mInterpolate = false;
  const VisVector_cl old = mPosition;
  mPosition.Set(x, y, z);
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
  if (!GetSceneLink().InEditor() || mType != ACTOR_OPEN_HOUSE) return;
  // In the editor the contents shift by the same offset: a house going from x 100 to x 130 takes a
  // member at x 110 to x 140. Members the current player has selected are not carried along.
  const VisVector_cl offset = mPosition - old;
  ForEachContent(*this, [&](EGenericObject* member) {
    if (SelectedByCurrentPlayer(member)) return;
    member->Translate(offset);
    member->UpdatePlacement();
  });
}

void EGenericObject::Translate(const VisVector_cl& offset) {
  SetPositionXYZ(mPosition.x + offset.x, mPosition.y + offset.y, mPosition.z + offset.z);
}

void EGenericObject::SetRotation(const VisMatrix3x3_cl& rotation) {
  const VisMatrix3x3_cl old = mRotation;
  mRotation = rotation;
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
  if (!GetSceneLink().InEditor() || mType != ACTOR_OPEN_HOUSE) return;
  // The transpose of a rotation matrix is its inverse, so this undoes the old rotation and leaves
  // only the difference. A house turned about z from 30 to 90 degrees swings its members by 60
  // degrees around its position.
  const VisMatrix3x3_cl back = old.GetTransposed();
  ForEachContent(*this, [&](EGenericObject* member) {
    if (SelectedByCurrentPlayer(member)) return;
    const VisVector_cl d = member->mPosition - mPosition;
    const VisVector_cl moved = mPosition + back * (rotation * d);
    // The offset d was taken from the member's old position, so the new place is worked out before
    // the member is moved and then turned.
    member->SetPositionXYZ(moved.x, moved.y, moved.z);
    member->SetRotation(member->mRotation * rotation * back);
    member->UpdatePlacement();
  });
}

// Unlike SetPose, this renews the water state and does not carry an open house's contents in the
// editor. Both values are written before UpdateTransform, so everything that hangs on the object
// is refreshed once.
void EGenericObject::SetPositionAndRotation(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  UpdateInsideWater();
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
}

void EGenericObject::SetPose(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // An open house in the editor carries its contents: each step on its own.
  if (GetSceneLink().InEditor() && mType == ACTOR_OPEN_HOUSE) {
    SetPosition(position);
    SetRotation(rotation);
    return;
  }
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  UpdateTransform();
  mPlacementDirty = true;
  RefileInGrid();
}

// Leaves the follow-up to OnMoved, which calls UpdateTransform only while mPhysicsFrozen is set.
void EGenericObject::SetTransform(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  OnMoved();
}

// Marked dirty first and then placed at once, where the other setters leave UpdatePlacement to a
// later call.
void EGenericObject::PlaceAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mInterpolate = false;
  mPosition = position;
  mRotation = rotation;
  mPlacementDirty = true;
  UpdatePlacement();
}

// ---------------------------------------------------------------- the movement step

void EGenericObject::MoveTo(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool place) {
  // The object itself takes the new pose immediately; only the entity lags behind. It is put back
  // to the pose it showed, and InterpolateEntityTransform then leads it along the step frame by
  // frame.
  mVelocityValue = 0.0f;
  mInterpolate = true;
  mStepStill = false;
  if (IsSmoothing()) {
    // Set by each frame and cleared by each step, so only the first step after a frame records the
    // start. Two steps from 0 to 10 to 20 between frames keep the start at 0 and are shown as one
    // way of 20.
    if (mInterpolateFirst) {
      mStepStart = mPosition;
      mPrevOrientation = OrientationOf(mRotation);
    }
    mStepFactor = 0.0f;
  } else {
    if (!(position == mPosition))
      mStepStart = mPosition;
    else
      mStepStill = true;
    mPrevOrientation = OrientationOf(mRotation);
    // Carries over what the frames ran past the last step: 1.2 becomes 0.2 and the new step starts
    // a fifth of the way in. A share far off is not carried on: 0.3 gives -0.7 and becomes 0, and
    // 1.8 gives 0.8 and is held at 0.5.
    mStepFactor -= 1.0f;
    if (mStepFactor < -0.5f) mStepFactor = 0.0f;
    if (mStepFactor > 0.5f) mStepFactor = 0.5f;
  }
  mInterpolateFirst = false;
  // Read before the placement below, which can move the entity to the end of the step. Without it
  // the entity would jump ahead and then have nothing left to interpolate.
  VisVector_cl shownPosition = mPosition;
  VisMatrix3x3_cl shownRotation = mRotation;
  if (mEntity != nullptr) {
    shownPosition = mEntity->GetPosition();
    shownRotation = mEntity->GetRotationMatrix();
  }
  mPosition = position;
  mRotation = rotation;
  if (place) {
    mPlacementDirty = true;
    UpdatePlacement();
  } else {
    OnMoved();
  }
  // Taken after the placement, so the step ends at the pose the placement left behind, not at the
  // one passed in.
  mNextOrientation = OrientationOf(mRotation);
  VisVector_cl movement = mPosition - mStepStart;
  mStepDistance = movement.GetLength();
  // A step without movement keeps a zero direction instead of dividing by zero.
  if (mStepDistance > 0.0f) movement *= 1.0f / mStepDistance;
  mStepDirection = movement;
  // The entity of a simulated body is not moved by UpdateTransform either, so there is no shown
  // pose to put back.
  if (IsPhysicsObject() && static_cast<PHPhysicsObject*>(mPhysicsObject)->IsSimulated()) return;
  if (mEntity == nullptr) return;
  mEntity->SetTransform(shownPosition, shownRotation);
  if (ParticleEffect* effect = GetParticleEffect()) {
    // The effect has to be set back along with the entity, and the change is noted again because
    // the effect was placed after the entity's own change.
    PlaceEffect(effect, shownPosition, shownRotation);
    mEntity->UpdateEntityChangedStatus();
  }
}

bool EGenericObject::IsSmoothing() const {
  // Mode 1 smooths at all times, mode 2 only while the camera scrolls slower than 10 or its speed
  // cannot be asked, and other modes not at all.
  const int mode = cvar::z4_frameratesmoothing().GetInt();
  if (mode == 1) return true;
  if (mode != 2) return false;
  const SceneLink& link = GetSceneLink();
  return link.cameraScrollSpeed == nullptr || link.cameraScrollSpeed() < 10.0f;
}

void EGenericObject::InterpolateEntityTransform(float elapsed) {
  // Tells the next MoveTo that a frame has passed, so it records a new start for the step.
  mInterpolateFirst = true;
  // A physics object that is not frozen supplies the pose itself, so the step's interpolation
  // below is skipped.
  if (!mPhysicsFrozen && mPhysicsObject != nullptr) {
    VisVector_cl offset;
    if (IsPhysicsObject()) offset = static_cast<PHPhysicsObject*>(mPhysicsObject)->GetModelTranslation();
    mPhysicsPoseRotation = mPhysicsObject->GetRotation();
    // The body's position differs from the model's origin by the model translation, which turns
    // with the body. An unturned body at z 50 with a translation of 50 in z puts the origin at z
    // 0.
    mPhysicsPosePosition = mPhysicsObject->GetPosition() - mPhysicsPoseRotation * offset;
    if (mEntity != nullptr && IsPhysicsObject()) {
      mEntity->SetTransform(mPhysicsPosePosition, mPhysicsPoseRotation);
    }
    UpdateLightsFromPose();
    UpdateChildEntities(mPhysicsPosePosition);
    return;
  }
  if (!mInterpolate || mEntity == nullptr) return;
  // Kept before the entity moves, since the children are shifted by the way it covers in this
  // frame.
  const VisVector_cl before = mEntity->GetPosition();
  if (IsSmoothing()) {
    // The finished step is parked at 999, so later frames return here until MoveTo sets the share
    // back to 0.
    if (mStepFactor > 1.001f) return;
    const bool moves = !(mEntity->GetPosition() == mPosition);
    const bool turns = RotationDifference(mRotation, mEntity->GetRotationMatrix()) > 0.0009999999f;
    if (SetEntityPose(moves, turns, mStepFactor, mStepFactor)) UpdateChildEntities(mEntity->GetPosition() - before);
    // The pose is set before the share grows. With a frame share of 0.5 the entity is shown at 0,
    // 0.5 and 1, and only then is the step parked, so the end pose is not skipped.
    if (mStepFactor < 1.0f)
      mStepFactor = std::min(mStepFactor + MainLoopFrameShare, 1.0f);
    else
      mStepFactor = 999.0f;
    return;
  }
  const float stepLength = GetSceneLink().StepLength();
  // The share counts in game steps: 0.02 elapsed in a step of 0.1 adds 0.2. A step length of zero
  // adds two whole steps instead of dividing by zero.
  mStepFactor += stepLength > 0.0f ? elapsed / stepLength : 2.0f;
  // Between 1 and 2 the entity runs on past the target along the same line, in case the next
  // MoveTo comes late: at 1.3 a step of 10 is shown 3 beyond its end. The rotation stops at 1.
  const float f = std::min(mStepFactor, 2.0f);
  // With no new MoveTo after two steps, the entity is set to the object's true pose and the
  // interpolation ends. A step that did not change the position has nothing to run on for and ends
  // at 1.
  if (mStepFactor > 2.0f || (mStepStill && mStepFactor >= 1.0f)) {
    mStepDistance = 0.0f;
    mStepStart = mPosition;
    mPrevOrientation = mNextOrientation = OrientationOf(mRotation);
    mStepFactor = 0.0f;
    mInterpolate = false;
    mEntity->SetTransform(mPosition, mRotation);
    UpdateChildEntities(VisVector_cl(0.0f, 0.0f, 0.0f));
    return;
  }
  const bool moves = !(mEntity->GetPosition() == mPosition);
  const bool turns = RotationDifference(mRotation, mEntity->GetRotationMatrix()) > 0.0009999999f;
  if (SetEntityPose(moves, turns, f, std::min(f, 1.0f))) UpdateChildEntities(mEntity->GetPosition() - before);
}

// The body entity on its way through the step: the position at the share
// along the step's line, the rotation at the share of the slerp; one change
// noted for both.
bool EGenericObject::SetEntityPose(bool moves, bool turns, float along, float turned) {
  if (moves && turns)
    mEntity->SetTransform(mStepStart + mStepDirection * (mStepDistance * along),
                          QuaternionToMatrix(StepOrientation(turned)));
  else if (moves)
    mEntity->SetPosition(mStepStart + mStepDirection * (mStepDistance * along));
  else if (turns)
    mEntity->SetRotationMatrix(QuaternionToMatrix(StepOrientation(turned)));
  // Tells the caller whether the entity changed, so the children are moved only when it did.
  return moves || turns;
}

// The result refers to the memo, so it holds only until the next call with another matrix; the
// callers here copy it. The matrices are compared bit by bit, so at worst equal values with
// different bits cost one more conversion.
const Quaternion& EGenericObject::OrientationOf(const VisMatrix3x3_cl& rotation) {
  QuaternionMemo& memo = mQuaternionMemo;
  if (!memo.known || std::memcmp(memo.rotation.m, rotation.m, sizeof rotation.m) != 0) {
    memo.rotation = rotation;
    memo.value = MatrixToQuaternion(rotation);
    memo.known = true;
  }
  return memo.value;
}

// The slerp of the step's two orientations, its angle kept while they stay
// (the same weights as Quaternion::Slerp, without its acos every frame).
Quaternion EGenericObject::StepOrientation(float t) {
  auto same = [](const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  if (!same(mSlerpCache.from, mPrevOrientation) || !same(mSlerpCache.to, mNextOrientation)) {
    float dot = mPrevOrientation.x * mNextOrientation.x + mPrevOrientation.y * mNextOrientation.y +
                mPrevOrientation.z * mNextOrientation.z + mPrevOrientation.w * mNextOrientation.w;
    // A quaternion and its negative stand for the same rotation, and a negative dot means the long
    // way round. The flip is written to mNextOrientation itself, so the cache check on the next
    // frame and the weights below see the same value.
    if (dot < 0.0f) {
      mNextOrientation = Quaternion{-mNextOrientation.x, -mNextOrientation.y, -mNextOrientation.z, -mNextOrientation.w};
      dot = -dot;
    }
    mSlerpCache.from = mPrevOrientation;
    mSlerpCache.to = mNextOrientation;
    // Close to a dot of 1 the sine nears zero and the division below would lose its accuracy. An
    // angle of 0 marks this case and leaves the plain linear weights in use.
    mSlerpCache.angle = dot < 0.9999f ? std::acos(dot) : 0.0f;
    mSlerpCache.sine = dot < 0.9999f ? std::sin(mSlerpCache.angle) : 0.0f;
  }
  float a = 1.0f - t, b = t;
  if (mSlerpCache.angle != 0.0f) {
    // With 60 degrees between the two and t at 0.5, both weights are sin 30 / sin 60, about 0.577.
    a = std::sin((1.0f - t) * mSlerpCache.angle) / mSlerpCache.sine;
    b = std::sin(t * mSlerpCache.angle) / mSlerpCache.sine;
  }
  const Quaternion& p = mPrevOrientation;
  const Quaternion& q = mNextOrientation;
  return Quaternion{a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z, a * p.w + b * q.w};
}

// ---------------------------------------------------------------- refreshes

void EGenericObject::OnMoved() {
  // Asked before the early return below, so the water state is kept up even for an object whose
  // box is still empty.
  UpdateInsideWater();
  // A physics object that is not frozen passes its pose to the entity in
  // InterpolateEntityTransform, so the transform is not pushed from here then.
  if (mPhysicsFrozen) UpdateTransform();
  RefileInGrid();
  // An empty box means there are no bounds to work with yet: the object stays marked for
  // placement, and the house, shadow and waiting point are left for later.
  if (mBox.m_vMin == mBox.m_vMax) {
    mPlacementDirty = true;
    return;
  }
  mPlacementDirty = false;
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && gScene != nullptr) {
    EOpenHouse* house = FindContainingOpenHouse();
    // Only plain objects stand in a house's id list, so only they are taken out of it. Persons are
    // tracked through mEnteredHouseID instead.
    auto leave = [&](int32_t id) {
      EOpenHouse* old = id != -1 ? gScene->GetOpenHouse(id) : nullptr;
      if (old == nullptr) return;
      if (mType == ACTOR_OBJECT) old->RemoveContainedObject(mID);
    };
    if (house == nullptr && mParentHouseID != -1) {
      leave(mParentHouseID);
      if (mType == ACTOR_PERSON) static_cast<EPerson*>(this)->mEnteredHouseID = -1;
      mParentHouseID = -1;
    } else if (house != nullptr && house->mID != mParentHouseID) {
      if (mType == ACTOR_OBJECT) {
        // The old house is left before the new one gets the id, so the object is not listed in
        // both. mParentHouseID changes last, because leaving still needs its old value.
        leave(mParentHouseID);
        house->mContents.Add(mID);
      }
      if (mType == ACTOR_PERSON) static_cast<EPerson*>(this)->mEnteredHouseID = house->mID;
      mParentHouseID = house->mID;
    }
  }
  if (mFakeShadow != nullptr && gScene != nullptr) {
    // The floor is looked up from 10 above the position, and d is the height over it. The shadow
    // fades with d: 1 on the floor, 0.75 at 32 and 0 at 128.
    const float d = mPosition.z - gScene->GetSceneGrid().GetFloorHeight(mPosition + VisVector_cl(0, 0, 10.0f));
    SetFakeShadow(1.0f - d / 128.0f);
    const float height = mBox.m_vMax.z - mBox.m_vMin.z;
    // Hidden once the object is sunk deeper than its own height: with a height of 40, d at -50
    // hides the shadow and d at -30 still shows it.
    ShowFakeShadow(!(d < 0.0f && -d > height));
    PlaceFakeShadowAt(VisVector_cl(mPosition.x, mPosition.y, mPosition.z + 0.2f));
  }
  if (mWaitingPoint != nullptr) mWaitingPoint->SetPosition(mPosition);
  if (link.InEditor() && mPlacement != PLACEMENT_PHYSICS) mPhysicsPlaced = false;
  // A collision object is suspended when moved like this, except while it moves along a route.
  if (mPhysicsObject != nullptr && mPhysicsObject->GetKind() == PHObject::kCollisionObject && !mRouteMoving)
    static_cast<PHCollisionObject*>(mPhysicsObject)->SetSuspended(true);
}

// Brings what depends on the pose into line with it, so mPosition and mRotation must both hold
// their new values before the call.
void EGenericObject::UpdateTransform() {
  const bool simulated = IsPhysicsObject() && static_cast<PHPhysicsObject*>(mPhysicsObject)->IsSimulated();
  if (!simulated && mEntity != nullptr) {
    // One change noted for the move and the turn, again after an effect was placed.
    mEntity->SetTransform(mPosition, mRotation);
    if (ParticleEffect* effect = GetParticleEffect()) {
      PlaceEffect(effect, mPosition, mRotation);
      mEntity->UpdateEntityChangedStatus();
    }
  }
  // A simulated body's entity was not moved: the body follows the object.
  SyncPhysicsTransform(!simulated);
  UpdateBoundingValues();
  MoveLightObjects(mPosition, mRotation);
  // The child pass places the fire children as well.
  UpdateChildTransforms();
  UpdateMarkerPosition();
}

void EGenericObject::UpdateBoundingValues() {
  VisBoundingBox_cl box;
  if (mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(mEntity, box);
  // A missing or collapsed box would give a radius of zero, so it is replaced by a cube reaching
  // 64 units each way.
  if (!box.IsValid() || box.m_vMin == box.m_vMax) {
    const VisVector_cl point = box.IsValid() ? box.m_vMin : VisVector_cl();
    box.Set(point - VisVector_cl(64.0f, 64.0f, 64.0f), point + VisVector_cl(64.0f, 64.0f, 64.0f));
  }
  // Two opposite corners are enough here: the midpoint between them, once turned, is the turned
  // middle of the box, whatever the rotation.
  const VisVector_cl lo = mRotation * box.m_vMin + mPosition;
  const VisVector_cl hi = mRotation * box.m_vMax + mPosition;
  mCentre = (lo + hi) * 0.5f;
  const VisVector_cl size = box.m_vMax - box.m_vMin;
  // The radii come from the size alone and do not change as the object turns. A box of 30 by 40 by
  // 120 has a radius of 65, and 25 in the plane.
  mRadius = 0.5f * size.GetLength();
  mRadiusXY = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
  ResetBox();
  ExtendBox(box.m_vMin + mPosition);
  ExtendBox(box.m_vMax + mPosition);
}

void EGenericObject::UpdateInsideWater() {
  bool inside = false;
  if (gScene != nullptr) {
    SceneGrid& grid = gScene->GetSceneGrid();
    // The coverage is a quick way out that is used only in a game; in the editor the areas
    // themselves are searched each time.
    const bool none = GetSceneLink().HasGame() && grid.GetWaterCoverage(mPosition.x, mPosition.y, mRadiusXY) == 0;
    if (!none && grid.GetVirtualActorsNearActor(this, 0.0f)) {
      for (int i = 0; i < grid.GetResultCount() && !inside; ++i) {
        auto* area = static_cast<EVirtualObject*>(grid.GetResult(i));
        if (!area->IsWaterArea() || !area->GetPolygon().IsInside(mPosition.x, mPosition.y)) continue;
        // Water reaches from the polygon's lowest z to its height plus 10: a base of 0 and a
        // height of 50 count up to z 60.
        const float base = area->GetPolygon().mBoxMin.z;
        inside = mPosition.z >= base && mPosition.z <= base + area->mHeight + 10.0f;
      }
    }
  }
  // SetInsideWater is called on a change only, so it does not run again with each move inside the
  // same water.
  if (inside != mInsideWater) SetInsideWater(inside);
}

void EGenericObject::SetVelocity(const VisVector_cl& velocity) {
  // The velocity is kept only while no step is being interpolated; otherwise it is zeroed, so the
  // entity is not driven by both at once.
  if (cvar::z4_smoothmovement().GetBool() && !mInterpolate) {
    mVelocity = velocity;
    mVelocityLength = velocity.GetLength();
  } else {
    mVelocity.SetZero();
    mVelocityLength = 0.0f;
  }
  mVelocityValue = 0.0f;
}

void EGenericObject::OnMoveStop() {
  mMoving = false;
  SetVelocity(VisVector_cl());
}

void EGenericObject::SetMovingFlag(bool moving) {
  if (mRouteMoving == moving) return;
  // Must change before OnMoved, which reads it to decide whether the collision object is
  // suspended.
  mRouteMoving = moving;
  if (!IsPhysicsObject()) OnMoved();
}

void EGenericObject::SetPhysicsMovedFlag(bool moved) {
  // An unchanged flag returns early and spares the refresh in OnMoved.
  if (mPhysicsMoved == moved) return;
  mPhysicsMoved = moved;
  if (!IsPhysicsObject()) OnMoved();
}

void EGenericObject::ApplyReplicaTransform(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // Frozen before the new pose is written, so the simulation does not work against the received
  // transform.
  if (IsPhysicsObject()) static_cast<PHPhysicsObject*>(mPhysicsObject)->Freeze();
  mReplicaPlaced = true;
  SetTransform(position, rotation);
  // The twin gets the bare values without any refresh of its own.
  if (auto* twin = static_cast<EGenericObject*>(mStateTwin)) {
    twin->mPosition = position;
    twin->mRotation = rotation;
  }
  SyncPhysicsTransform(false);
}

void EGenericObject::RemoveContainedObject(int32_t id) {
  for (int i = 0; i < mContents.GetCount(); ++i)
    if (mContents[i] == id) {
      // The indices shift after the removal, so the loop ends here; one call removes one entry,
      // even if the id is listed twice.
      mContents.RemoveAt(i);
      return;
    }
}

void EGenericObject::StartIdleAnimation() {
  if (mPrototype == nullptr) return;
  const SceneLink& link = GetSceneLink();
  // At the low detail levels plants stand still in a game; the editor still animates them.
  if (link.HasGame() && cvar::z4_detaillevel().GetInt() <= 1) {
    const BLWString& folder = mPrototype->mFolder;
    if (folder == BLWString(u"Trees") || folder == BLWString(u"Bushes") || folder == BLWString(u"Plants")) {
      SetAnimation(BLString("none"), false, false, false);
      return;
    }
  }
  if (mStartAnimation.Length() == 0) {
    SetAnimation(mPrototype->mDefaultAnimation, true, false, false);
  } else {
    SetAnimation(mStartAnimation, true, false, false);
    // The start animation serves once: it is cleared here, and the next call falls back to the
    // prototype's default.
    mStartAnimation = "";
  }
}

// ---------------------------------------------------------------- target points

namespace {

// The extinguishing distance of the initiator; 0 for other equipment and types.
float ExtinguishDistance(EActor* initiator) {
  // The result is how far to stay back from the target, so 0 places the initiator at the point
  // itself.
  if (initiator == nullptr) return 0.0f;
  if (initiator->mType == ACTOR_PERSON) {
    const int32_t equipment = static_cast<EPerson*>(initiator)->mEquipment;
    if (equipment == EPerson::EQUIP_FIRE_EXTINGUISHER) return 140.0f;
    if (equipment == EPerson::EQUIP_FIREHOSE) return 400.0f;
    return 0.0f;
  }
  if (initiator->mType == ACTOR_VEHICLE) {
    switch (static_cast<EVehicle*>(initiator)->GetVehicleType()) {
      case 8: return 650.0f;
      case 10: return 2000.0f;
      case 11: return 400.0f;
      default: return 0.0f;
    }
  }
  return 0.0f;
}

}  // namespace

// A person who has entered this object looks only at the fires inside it, anyone else only at
// those outside. Without a matching burning fire, point is left untouched and the result is false.
bool EGenericObject::FindFlamePoint(EActor* initiator, VisVector_cl& point) {
  bool inside = false;
  if (initiator != nullptr && initiator->mType == ACTOR_PERSON)
    inside = static_cast<EPerson*>(initiator)->mEnteredHouseID == mID;
  float best = 3.4028235e38f;
  bool found = false;
  const VisVector_cl from = initiator != nullptr ? initiator->GetPosition() : mCentre;
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    EFireObject* fire = mFireChildren[i];
    if (fire == nullptr || !fire->IsFireBurning() || fire->mInside != inside) continue;
    const VisVector_cl p = fire->GetFirePosition();
    const float dx = p.x - from.x, dy = p.y - from.y;
    // Squared distances in the plane order the fires just as true ones would, without a root; at
    // equal distance the earlier fire stays.
    const float d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      point = p;
      found = true;
    }
  }
  return found;
}

// Finds a point at the object's edge on the initiator's side, then adjusts it for the kind of
// action. Without an initiator there is no side to approach from, so the centre is returned and
// outDirection is not written.
VisVector_cl EGenericObject::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) {
  if (initiator == nullptr) return mCentre;
  const VisVector_cl from = initiator->GetPosition();
  VisVector_cl dir(mCentre.x - from.x, mCentre.y - from.y, 0.0f);
  // An initiator standing right at the centre gives a zero direction, which must not be
  // normalised; the point then stays at the centre before the shapes are asked.
  if (dir.GetLength() > 0.0f) dir.Normalize();
  if (outDirection != nullptr) *outDirection = dir;
  const float r = mRadiusXY;
  // Starts a little outside the radius and lets the route finder's shapes correct it. Without
  // shapes the point keeps both radii apart: with the centre at x 100, a radius of 20 and an
  // initiator of radius 10 coming from x 0, it lies at x 70.
  VisVector_cl point = mCentre - dir * (1.1f * r);
  point.z = mCentre.z;
  ERouteFinder* router = ERouteFinder::GetInstance();
  VisVector_cl toShapes;
  if (router != nullptr && router->GetNumShapes(this) > 0 && router->GetDistanceToObject(this, point, toShapes, nullptr))
    point = point - toShapes;
  else
    point = mCentre - dir * r - dir * initiator->GetBoundingRadiusXY();
  point.z = mCentre.z;
  // dir points at the object, so subtracting it steps back towards the initiator: from x 70, a
  // distance of 25 leads to x 45.
  auto backOff = [&](float w) { return point - dir * w; };
  VisVector_cl result = point;
  switch (kind) {
    case TARGET_EXTINGUISH: result = backOff(ExtinguishDistance(initiator)); break;
    case TARGET_AXE:
    case TARGET_CHAINSAW:
    case TARGET_LOADUP:
    case TARGET_TOUCHPERSON:
    case TARGET_USE:
    case TARGET_OBJECTSURFACE: result.Set(mCentre.x, mCentre.y, point.z); break;
    case TARGET_MEGAPHONE_DISTANCE: result = backOff(200.0f); break;
    case TARGET_TREATMENT:
      if (mType == ACTOR_PERSON && static_cast<EPerson*>(this)->mState > EPerson::PERSONSTATE_NORMAL) {
        // Two places to the sides of the person, turned with the body; the one nearer to the
        // initiator is taken.
        const VisVector_cl a = point + mRotation * VisVector_cl(10.0f, -37.0f, 0.0f);
        const VisVector_cl b = point + mRotation * VisVector_cl(10.0f, 37.0f, 0.0f);
        result = (b - from).GetLength() < (a - from).GetLength() ? b : a;
      } else {
        result = backOff(25.0f);
      }
      break;
    case TARGET_INSTALL_FGRB:
      if (mBridgeInstallPoint != nullptr) result = mBridgeInstallPoint->GetTargetPoint(initiator, kind, outDirection);
      break;
    case TARGET_FLAME_EFFECT: {
      VisVector_cl flame;
      // Returned straight away, because the floor look-up at the end would replace the height of
      // the flame.
      if (FindFlamePoint(initiator, flame)) return flame;
      break;
    }
    case TARGET_CROSS_BRIDGE:
      if (EBridgeInstallPoint* bridge = mBridgeInstallPoint) {
        const uint8_t here = gScene != nullptr ? gScene->GetSceneGrid().GetRegionAt(mPosition) : 255;
        const VisVector_cl a = bridge->GetTargetPoint(initiator, TARGET_PONTON_BRIDGE, outDirection);
        const VisVector_cl b = bridge->GetTargetPoint(initiator, TARGET_OPPOSITE_BRIDGE, outDirection);
        // The bridge end in the object's own region is preferred; if neither end lies there, the
        // end nearer to the initiator is taken.
        if (bridge->mRegionA == here)
          result = a;
        else if (bridge->mRegionB == here)
          result = b;
        else
          result = (b - from).GetLength() < (a - from).GetLength() ? b : a;
      }
      break;
    case TARGET_EXTINGUISH_PERSON: {
      VisVector_cl flame;
      if (!FindFlamePoint(initiator, flame)) break;
      VisVector_cl d = dir;
      // At a house the person backs away along the line through its centre, not along the
      // approach. With the centre at 0, a flame at x 50 and a distance of 140, the result is x 190
      // from outside and, with d reversed, x -90 from inside.
      if (initiator->mType == ACTOR_PERSON && (mType == ACTOR_HOUSE || mType == ACTOR_OPEN_HOUSE)) {
        d.Set(mCentre.x - flame.x, mCentre.y - flame.y, 0.0f);
        if (d.GetLength() > 0.0f) d.Normalize();
        if (static_cast<EPerson*>(initiator)->mEnteredHouseID == mID) d = -d;
      }
      result = flame - d * ExtinguishDistance(initiator);
      break;
    }
    case TARGET_HOUSE_SAFE_DISTANCE: result = backOff(500.0f); break;
    default: break;
  }
  // Looked up from 100 above the point. This replaces whatever height the cases set, so the cases
  // need to get only x and y right.
  if (gScene != nullptr) result.z = gScene->GetSceneGrid().GetFloorHeight(result + VisVector_cl(0.0f, 0.0f, 100.0f));
  return result;
}

VisVector_cl& EGenericObject::GetTargetPoint(VisVector_cl& out, EActor* initiator, int kind,
                                             VisVector_cl* outDirection) {
  // The value form returns a point on every path, so out is written in each case.
  out = GetTargetPoint(initiator, kind, outDirection);
  return out;
}
