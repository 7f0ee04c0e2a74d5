// The turntable ladder's kinematic chain: turntable, segments, basket,
// occupant and cannon placed from the vehicle, the cannon's aim and jet, the
// automatic target search and putting the occupant down.
#include <cmath>
#include <cstring>

#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace {

// Drops pitch and roll, so that RotationZ of the result gives an upright rotation with the same
// heading.
float LadderHeading(const VisMatrix3x3_cl& m) {
  float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
  VisMath_cl::MatrixToEuler(m, heading, pitch, roll);
  return heading;
}

const VisMatrix3x3_cl kLadderIdentity;

// Compares bits, not values: 0.0 and -0.0 count as different, while a NaN equals itself and does
// not cause a new placing each time.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameBits(const VisVector_cl& a, const VisVector_cl& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SameBits(const VisMatrix3x3_cl& a, const VisMatrix3x3_cl& b) {
  for (int i = 0; i < 9; ++i)
    if (!SameBits(a.m[i], b.m[i])) return false;
  return true;
}

// The part and its entity stand at the pose bit for bit.
bool PartHasPose(const EGenericObject& part, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // The entity is checked as well as the part, because it may have been moved on its own. A part
  // without an entity is judged by its own pose alone.
  if (!SameBits(part.mPosition, position) || !SameBits(part.mRotation, rotation)) return false;
  const VisBaseEntity_cl* entity = part.mEntity;
  return entity == nullptr ||
         (SameBits(entity->GetPosition(), position) && SameBits(entity->GetRotationMatrix(), rotation));
}

// A part moves or turns with one transform update; one already at the pose
// is left as it stands.
void PlacePart(EGenericObject* part, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  if (part != nullptr && !PartHasPose(*part, position, rotation)) part->SetPose(position, rotation);
}

void MovePart(EGenericObject* part, const VisVector_cl& position) {
  if (part != nullptr) PlacePart(part, position, part->mRotation);
}

// Placement mode 6, the placement hook, a free place near the position.
void LadderPutOnGround(EGenericObject& object, const VisVector_cl& from) {
  // The placement mode is set before the hook runs, and the router hears of the object last, once
  // its position is final. Without a router the position from the hook is used as it is.
  object.SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
  VisVector_cl position = from;
  VisMatrix3x3_cl rotation = object.mRotation;
  object.CustomPlacement(position, rotation);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router != nullptr) router->FindFreePosition(&object, position, 100.0f, 0.5f, 0);
  object.SetPosition(position);
  if (router != nullptr) router->UpdateObject(&object);
}

}  // namespace

VisVector_cl VehicleRoleDLK::SegmentPositions(const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                              VisVector_cl (&out)[4]) const {
  // The turntable offset turns only with the vehicle, everything beyond it also with turn and
  // elevation. With no rotation, the vehicle at the origin, a turntable offset of (-200, 0, 250),
  // a pivot offset of (20, 0, 50) and a first segment offset of (30, 0, 0), out[0] is (-180, 0,
  // 300) and out[1] is (-150, 0, 300).
  const VisMatrix3x3_cl te = mTurnMatrix * mElevationMatrix;
  const VisMatrix3x3_cl chain = rotation * te;
  VisVector_cl at = position + rotation * (mTurntableOffset + te * mPivotOffset);
  out[0] = at;
  for (int k = 0; k < 3; ++k) {
    at = at + chain * mSegmentOffset[k];
    out[k + 1] = at;
  }
  return at;
}

void VehicleRoleDLK::UpdateLadder() {
  // From here on the step places the parts, and OnOwnerPlaced no longer does.
  mPartsPlaced = true;
  // While a rotation is pending, the entity's rotation is used for basket and turntable;
  // PlaceChain still takes the segments' start from the stored one.
  const VisMatrix3x3_cl& rotation =
      mOwner->mRotationPending && mOwner->mEntity != nullptr ? mOwner->mEntity->GetRotationMatrix() : mOwner->mRotation;
  PlaceChain(mOwner->mPosition, rotation, false);
}

void VehicleRoleDLK::PlaceChain(const VisVector_cl& p, const VisMatrix3x3_cl& r, bool entity) {
  // The stored rotation places the segments in the step; the frame variant
  // follows the entity throughout.
  const VisMatrix3x3_cl& r0 = entity ? r : mOwner->mRotation;
  // Once installed and raised or moving, only the vehicle's heading reaches the basket, which
  // keeps it level on a slope: a vehicle heading 90 and pitched by 5 gives a plain turn of 90. The
  // frame variant uses the full rotation.
  const VisMatrix3x3_cl y = entity || !(mInstalled && (mRaised || mMoving)) ? r : RotationZ(LadderHeading(r));
  const VisMatrix3x3_cl& aim = entity ? kLadderIdentity : mCannonAim;
  const VisMatrix3x3_cl te = mTurnMatrix * mElevationMatrix;
  const VisMatrix3x3_cl ty = mTurnMatrix * y;
  const VisMatrix3x3_cl yt = y * mTurnMatrix;

  // The segments; each part is placed once, where its pose was set last.
  VisVector_cl segments[4];
  const VisVector_cl segment = SegmentPositions(p, r0, segments);

  // The basket at the tip of segment 4.
  const VisVector_cl basket = segment + r * (te * VisVector_cl(mLength[3], 0, 0)) + ty * mBasketTipOffset;

  // The occupant stands in the basket.
  if (!entity) {
    if (EPerson* occupant = GetOccupant()) {
      const bool leads = occupant->mLinkedPersonID >= 0;
      // With the cannon in use or a person being led, the occupant shifts sideways by the cannon's
      // y offset. It stands 110 below the basket point, so a basket at z = 900 puts it at 790.
      const float c = mCannonInUse || leads ? mCannonOffset.y : 0.0f;
      occupant->SetPosition(basket + ty * VisVector_cl(0, c, 0) - VisVector_cl(0, 0, 110));
      occupant->SetHeight(basket.z - 110.0f);
      VisMatrix3x3_cl facing = yt;
      if (mCannonInUse) facing = facing * mCannonAim;
      if (leads) facing = facing * VisMath_cl::EulerToMatrix(-90.0f, 0.0f, 0.0f);
      occupant->SetRotation(facing);
      // An occupant in a worse state than normal cannot stay up. A client does not decide this
      // itself, so it leaves the occupant in place.
      if (occupant->GetState() > EPerson::PERSONSTATE_NORMAL && !GetSceneLink().IsClient()) {
        PutOccupantDown();
        mCannonInUse = false;
      }
    }
  }

  // The cannon and its nozzle.
  const VisVector_cl cannon = basket + ty * mCannonOffset;
  // Uses the aim of the previous step, because AimCannon runs further down.
  const VisVector_cl direction = r * (mTurnMatrix * (aim * VisVector_cl(1, 0, 0)));
  if (entity) {
    mNozzle = cannon + direction * mCannonLength - VisVector_cl(0, 0, 100);
  } else {
    // With the cannon at z = 900, a length of 120 and a level aim, the nozzle lies 85 ahead at z =
    // 793. The jet starts from this value.
    mNozzle = cannon + direction * (mCannonLength - 35.0f) - VisVector_cl(0, 0, 107);
  }
  // The jet's trace sees the cannon moved but not yet turned.
  EActor* target = entity ? nullptr : GetCannonTarget();
  const bool jet = target != nullptr && mJet != nullptr;
  if (jet) MovePart(mParts[kCannon], cannon);

  // The turntable and the rotations.
  if (EGenericObject* turntable = mParts[kTurntable]) {
    const VisVector_cl at = p + r * mTurntableOffset;
    const VisMatrix3x3_cl turned = r * mTurnMatrix;
    if (!PartHasPose(*turntable, at, turned)) turntable->SetPositionAndRotation(at, turned);
  }
  PlacePart(mParts[kBasket], basket, yt * mBasketRotation);
  const VisMatrix3x3_cl chain = r * te;
  for (int k = kSegment1; k <= kSegment4; ++k) PlacePart(mParts[k], segments[k - kSegment1], chain);

  // The aim.
  if (!entity) {
    // Also reached when the target was deleted: the id is dropped, the cannon turns back to its
    // neutral aim and a running jet stops.
    if (target == nullptr) {
      mCannonTargetId = -1;
      mCannonAim.Identity();
      if (mJet != nullptr && mJet->mActive) mJet->SetActive(false);
    } else if (mJet != nullptr) {
      const VisVector_cl aimPoint = target->GetPosition();
      // Start, direction and target are set before the jet is activated and updated, so that it
      // works with this step's values.
      mJet->SetStart(mNozzle);
      mJet->SetOrientation(VisMath_cl::MatrixLookAt(mNozzle, aimPoint));
      mJet->SetTarget(aimPoint);
      AimCannon(aimPoint - cannon);
      mJet->SetActive(true);
      mJet->Update();
    }
  }
  // Placed last so that the aim just computed is already included.
  PlacePart(mParts[kCannon], cannon, yt * (entity ? kLadderIdentity : mCannonAim));
}

// Only the heading is corrected, in whole degrees: a target at 120 and a ladder pointing to 90
// give a turn of 30. The height difference is left to the jet, whose orientation comes from
// MatrixLookAt.
void VehicleRoleDLK::AimCannon(const VisVector_cl& d) {
  VisVector_cl t = RotationZ(LadderHeading(mOwner->mRotation)) * (mTurnMatrix * VisVector_cl(1, 0, 0));
  t.z = 0.0f;
  VisVector_cl flat(d.x, d.y, 0.0f);
  t.Normalize();
  flat.Normalize();
  int targetHeading = 0, forwardHeading = 0, pitch = 0, roll = 0;
  VisMath_cl::CalcVectorAngles(flat, targetHeading, pitch, roll);
  VisMath_cl::CalcVectorAngles(t, forwardHeading, pitch, roll);
  mCannonAim = RotationZ(static_cast<float>(targetHeading - forwardHeading));
}

void VehicleRoleDLK::FindCannonTarget() {
  EScene* scene = gScene;
  EGenericObject* basket = mParts[kBasket];
  EPerson* occupant = GetOccupant();
  if (scene == nullptr || basket == nullptr || occupant == nullptr) return;
  const VisVector_cl& from = basket->mPosition;
  EGenericObject* best = nullptr;
  float bestDistance = kSearchRange;
  for (EActor* actor : ActorsInArea(from, kSearchRange, kTargetMask)) {
    if (actor == nullptr || (actor->mType & kTargetMask) == 0) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    // A burning object that belongs to a house is passed over; houses are candidates themselves.
    if (object == mOwner || !object->IsBurning() || object->mParentHouseID >= 0) continue;
    const bool house = actor->mType == ACTOR_HOUSE || actor->mType == ACTOR_OPEN_HOUSE;
    const VisVector_cl point = house ? object->GetTargetPoint(mParts[kTurntable], TARGET_DLK_EXTINGUISH, nullptr)
                                     : object->GetTargetPoint(mOwner, TARGET_ANY, nullptr);
    // A point more than 150 above the vehicle may be as near as 100, a lower one must be beyond
    // 350. At a distance of 300 a point 200 up qualifies and one 50 up does not.
    const float minimum = point.z - mOwner->mPosition.z > 150.0f ? 100.0f : 350.0f;
    const float distance = (point - from).GetLength();
    // Each hit narrows bestDistance, so the nearest wins, and of two equally far the first found.
    if (distance > minimum && distance < bestDistance) {
      best = object;
      bestDistance = distance;
    }
  }
  // The search only gives the occupant an action; it does not set mCannonTargetId itself.
  if (best != nullptr) occupant->PushActionCannonExtinguish(ACTION_NEWLIST, best, 25.0f, false);
}

void VehicleRoleDLK::PutOccupantDown() {
  EPerson* occupant = GetOccupant();
  // Cleared before anything else, so no later step puts this person back into the basket, even if
  // the lookup found nobody.
  mOccupantId = -1;
  if (occupant == nullptr || gScene == nullptr) return;
  LadderPutOnGround(*occupant, occupant->mPosition);
  if (occupant->mLinkedPersonID >= 0) {
    if (EPerson* led = gScene->GetPerson(occupant->mLinkedPersonID)) {
      LadderPutOnGround(*led, led->mPosition);
      // The link is cut before the led person is changed; a link to someone who no longer exists
      // is cut below as well.
      occupant->SetLinkedPersonID(-1);
      led->SetArrested(false, nullptr);
      led->Injure(3, true, -1);
    } else {
      occupant->SetLinkedPersonID(-1);
    }
  }
  if (occupant->mCarriedPersonID >= 0) {
    if (EPerson* carried = gScene->GetPerson(occupant->mCarriedPersonID)) {
      carried->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
      carried->SetHeight(0.0f);
      // Uses the occupant's new place on the ground, which is why the occupant is put down first.
      LadderPutOnGround(*carried, occupant->mPosition);
      occupant->ReleaseCarriedObject(carried);
      carried->SetCarriedBy(nullptr, false);
      carried->Injure(3, true, -1);
      carried->UpdateInjuredAnimation();
    }
  }
  occupant->SetEnteredCar(nullptr);
  occupant->Injure(3, true, -1);
}
