/*
 * Aims a water cannon mounted on a vehicle and runs its jet. UpdateCannon does the main work: it
 * places the part on the vehicle, derives the nozzle, turns towards the target and feeds the jet,
 * whose hit result then adjusts the arc for the next call. The target is held as an actor id and
 * looked up on each use. FindTarget does not set it but gives the owner an extinguish action. The
 * jet comes from the constructor and the part from SetupCannon, and the code copes with either
 * being absent. For the network, the twin role holds the values last exchanged, against which
 * changes are measured.
 */
#include "units/vehiclerolecannon.h"

#include <algorithm>
#include <cmath>

#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

namespace {

// The ground-plane heading from one point to another in degrees, -180 .. 180.
float CannonHeadingTo(const VisVector_cl& from, const VisVector_cl& to) {
  float h = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
  // Goes through 0 to 360 and back: -90 becomes 270 and then -90 again, while -180 ends as 180.
  if (h < 0.0f) h += 360.0f;
  if (h > 180.0f) h -= 360.0f;
  return h;
}

}  // namespace

VehicleRoleCannon::VehicleRoleCannon(EVehicle& owner, int32_t type, float nozzleHeightFactor, float nozzleLengthCut)
    : VehicleRole(owner, type), mNozzleHeightFactor(nozzleHeightFactor), mNozzleLengthCut(nozzleLengthCut) {
  mChildRotation.SetZero();
  mJet = new EWaterJet(&owner);
}

VehicleRoleCannon::~VehicleRoleCannon() { Cleanup(); }

// ---------------------------------------------------------------- the part

bool VehicleRoleCannon::SetupCannon() {
  // A wreck gets no new part; the answer only tells whether one is still there.
  if (mOwner->mDestroyed) return mPart != nullptr;
  // Dropping the earlier parts first lets the setup be repeated without stacking cannons.
  ReleaseParts();
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr) return false;
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = prototype->mChildren[i];
    if (child == nullptr || child->mName != u"cannon" || !child->Resolve()) continue;
    auto* part = new Object(child->mPrototype);
    part->PostLoad();
    if (part->mEntity != nullptr) part->mEntity->SetUserData(mOwner);
    // Offset and child rotation are overwritten for each match, so they belong to the same child
    // as mPart, the last one found. The part itself starts with the vehicle's rotation, not the
    // child's.
    mCannonOffset = child->mPosition;
    mChildRotation = child->mRotation;
    part->SetRotation(mOwner->mRotation);
    mAuxObjects.Append(part);
    mParts.push_back(part);
    mPart = part;
  }
  return mPart != nullptr;
}

void VehicleRoleCannon::ReleaseParts() {
  // Every part made is deleted, not only the one that drives the cannon.
  for (EGenericObject* part : mParts) {
    // The part leaves the scene grid and the auxiliary list before it is deleted, since either
    // could otherwise keep a pointer to freed memory.
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(part, true);
    mAuxObjects.Remove(part);
    delete part;
  }
  mParts.clear();
  mPart = nullptr;
}

// May run more than once, as after OnDestroyed and again in the destructor: the list is then empty
// and the jet null. SetupCannon makes new parts but no new jet.
void VehicleRoleCannon::Cleanup() {
  ReleaseParts();
  delete mJet;
  mJet = nullptr;
}

void VehicleRoleCannon::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

// ---------------------------------------------------------------- target

EActor* VehicleRoleCannon::GetTarget() const {
  // Looking the id up each time means a target that has left the scene gives null instead of a
  // stale pointer.
  return gScene != nullptr && mCannonTargetId >= 0 ? gScene->GetActor(mCannonTargetId) : nullptr;
}

void VehicleRoleCannon::SetTarget(EActor* actor, int32_t hitId) {
  const int32_t id = actor != nullptr ? actor->mID : -1;
  // Naming the current target again keeps the raised arc, the aimed flag and the earlier hit id.
  // Without this return, repeated calls would drop the elevation to its start value each time.
  if (id == mCannonTargetId && GetTarget() == actor) return;
  mCannonTargetId = id;
  mAimed = false;
  mElevation = kStartElevation;
  mTargetHitId = actor != nullptr ? hitId : -1;
}

VisVector_cl VehicleRoleCannon::AimPoint(EActor* target) const {
  const int kinds = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;
  // The type test has to come before the cast, because only these kinds are treated as
  // EGenericObject. A target that does not burn is aimed at by its plain position.
  if ((target->mType & kinds) != 0) {
    auto* object = static_cast<EGenericObject*>(target);
    if (object->IsBurning()) return object->GetTargetPoint(mOwner, TARGET_FLAME_EFFECT, nullptr);
  } else if (target->mType == ACTOR_FIREOBJECT) {
    auto* fire = static_cast<EFireObject*>(target);
    if (fire->IsFireBurning()) return fire->GetExtinguishPoint(mOwner, TARGET_FLAME_EFFECT, nullptr);
  }
  return target->GetPosition();
}

// ---------------------------------------------------------------- the step

bool VehicleRoleCannon::Update() {
  if (mOwner->mDestroyed) return true;
  // The cannon moves before the search, so a target found now can have no effect on the aim until
  // a later call.
  UpdateCannon();
  if (mAutoTarget) FindTarget();
  return true;
}

bool VehicleRoleCannon::OnOwnerMoved() {
  if (!mOwner->mDestroyed) UpdateCannon();
  return true;
}

// Places the engine entity from the owner's entity, not from mOwner->mPosition; the part's own
// mPosition and mRotation stay as UpdateCannon left them.
bool VehicleRoleCannon::UpdateChildEntities(const VisVector_cl&) {
  if (mPart == nullptr || mPart->mEntity == nullptr || mOwner->mEntity == nullptr) return true;
  const VisMatrix3x3_cl& re = mOwner->mEntity->GetRotationMatrix();
  mPart->mEntity->SetPosition(mOwner->mEntity->GetPosition() + re * mCannonOffset);
  mPart->mEntity->SetRotationMatrix(re);
  return true;
}

// Runs from both Update and OnOwnerMoved, so the turning and arc steps below count calls, not
// time.
void VehicleRoleCannon::UpdateCannon() {
  EActor* target = GetTarget();
  if (target == nullptr) mCannonTargetId = -1;
  if (mPart != nullptr) {
    const VisMatrix3x3_cl r = CurrentRotation();
    const VisVector_cl pc = mOwner->mPosition + r * mCannonOffset;
    mPart->SetPosition(pc);
    VisBoundingBox_cl box;
    float height = 0.0f, length = 0.0f;
    // Without a bounding box, height and length stay 0 and the nozzle falls on the part's origin.
    if (mPart->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(mPart->mEntity, box)) {
      height = (box.m_vMax.z - box.m_vMin.z) * mNozzleHeightFactor;
      length = box.m_vMax.x - box.m_vMin.x - mNozzleLengthCut;
    }
    // Driving along a path without a target, the cannon looks ahead.
    if (target == nullptr && mOwner->mObjectPath != nullptr) mPart->SetRotation(r);
    const VisMatrix3x3_cl c = mPart->mRotation;
    // The height follows the vehicle's rotation and the length follows the cannon's, so pitching
    // swings the nozzle around its mount. A box 4 long and 2 high with factor 0.5 and cut 1 puts
    // the nozzle 1 up and 3 along the cannon.
    mNozzle = pc + r * VisVector_cl(0, 0, height) + c * VisVector_cl(length, 0, 0);
  }
  if (target != nullptr && mJet != nullptr) {
    const VisVector_cl aim = AimPoint(target);
    mJet->SetStart(mNozzle);
    mJet->SetOrientation(VisMath_cl::MatrixLookAt(mNozzle, aim));
    mAimed = TurnTowards(aim);
    mJet->SetTarget(aim);
    // The jet is marked dirty only when the angle really changed, which is after AdaptArc or a new
    // target moved mElevation.
    if (mJet->mLaunchAngle != mElevation) {
      mJet->mLaunchAngle = mElevation;
      mJet->mDirty = true;
    }
    mJet->SetActive(mAimed);
    mJet->Update();
    // Uses the hit from the jet update just made; the elevation it changes reaches the jet on the
    // next call.
    AdaptArc(mJet->mHitObject);
  } else if (mJet != nullptr) {
    if (mJet->mActive) mJet->SetActive(false);
    // Undoes the switch-off that AdaptArc makes at the top of the arc, so the next target starts
    // with obstacle tests again.
    mJet->mHitTest = true;
  }
}

void VehicleRoleCannon::AdaptArc(const EActor* hit) {
  if (mJet == nullptr) return;
  if (hit != nullptr && hit->mID != mTargetHitId) {
    // Each blocked call adds one degree: from the start at 25 it takes 35 of them to reach 60.
    // Only then is the hit test given up.
    if (mElevation < kTopElevation) {
      mElevation += 1.0f;
      mJet->mHitTest = true;
    } else if (mJet->mHitTest) {
      // At the top of the arc the stream reaches the target through the obstacle.
      mJet->mHitTest = false;
      mJet->mDirty = true;
    }
  } else if (mElevation < kTopElevation) {
    mJet->mHitTest = true;
  }
}

bool VehicleRoleCannon::TurnTowards(const VisVector_cl& point) {
  if (mPart == nullptr) return true;
  const float wanted = CannonHeadingTo(mPart->mPosition, point);
  float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
  VisMath_cl::MatrixToEuler(mPart->mRotation, heading, pitch, roll);
  const float headingStep = VisMath_cl::CalcAngleDifference(heading, wanted);
  // Upward is negative pitch, so an elevation of 25 asks for -25.
  const float pitchStep = VisMath_cl::CalcAngleDifference(pitch, -mElevation);
  SetCannonAngles(heading + std::clamp(headingStep, -5.0f, 5.0f), pitch + std::clamp(pitchStep, -2.0f, 2.0f));
  // Judges the differences from before this turn: below one step means this call has closed the
  // gap. A level cannon that needs 25 degrees of pitch sees 25, 23 and so on down to 1, so the
  // 13th call returns true if the heading fits as well.
  return std::fabs(headingStep) < 5.0f && std::fabs(pitchStep) < 2.0f;
}

void VehicleRoleCannon::SetCannonAngles(float heading, float pitch) {
  if (mPart == nullptr) return;
  float h = 0.0f, p = 0.0f, roll = 0.0f;
  // Only the roll is taken from the vehicle; its heading and pitch are read because the call
  // delivers all three.
  VisMath_cl::MatrixToEuler(mOwner->mRotation, h, p, roll);
  mPart->SetRotation(VisMath_cl::EulerToMatrix(heading, pitch, roll));
}

void VehicleRoleCannon::FindTarget() {
  // With a maximum energy of 200, a vehicle at 20 or less no longer searches.
  if (!mOwner->IsIdle() || mOwner->mDestroyed || mOwner->mSmoking || mOwner->mEnergy <= 0.1f * mOwner->mMaxEnergy)
    return;
  const VisVector_cl from = mPart != nullptr ? mPart->mPosition : mOwner->mPosition;
  EGenericObject* best = nullptr;
  // Starting at the range makes it a strict limit: a target whose aim point lies at mRange or
  // beyond is not taken, even if the area query returned it.
  float bestDistance = mRange;
  for (EActor* actor : ActorsInArea(from, mRange, kTargetMask)) {
    if (actor == nullptr || actor == mOwner || (actor->mType & kTargetMask) == 0) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    // Objects that belong to a house are passed over here.
    if (!object->IsBurning() || object->mParentHouseID >= 0) continue;
    if (mIgnoredUserData > 0 && object->mUserData == mIgnoredUserData) continue;
    const float distance = (object->GetTargetPoint(mOwner, TARGET_ANY, nullptr) - from).GetLength();
    if (distance < bestDistance) {
      best = object;
      bestDistance = distance;
    }
  }
  if (best != nullptr) mOwner->PushActionExtinguish(ACTION_NEWLIST, best, mPower);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleCannon::SerializeTo(Archive& a) {
  a.Write(mRange);
  a.Write(mPower);
  a.Write(mCannonOffset);
  a.Write(mChildRotation);
  a.Write(mNozzle);
  a.Write(static_cast<int>(GetTarget() != nullptr ? mCannonTargetId : -1));
  a.Write(mAutoTarget);
  a.Write(mAimed);
  a.Write(static_cast<int>(mIgnoredUserData));
  a.Write(mElevation);
  int written = a.Write(static_cast<int>(mTargetHitId));
  // The rotation is written only when a part exists and this is not a state copy. SerializeFrom
  // tests the same two conditions, so the part must be set up before reading, or the data that
  // follows is misread.
  if (!CopyingState() && mPart != nullptr) written = a.Write(mPart->mRotation);
  return written != 0;
}

bool VehicleRoleCannon::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleCannon");
  int32_t target = -1;
  if (!in.Float(mRange, "the range") || !in.Float(mPower, "the extinguishing power") ||
      !in.Vector(mCannonOffset, "the cannon offset") || !in.Matrix(mChildRotation, "the cannon's child rotation") ||
      !in.Vector(mNozzle, "the nozzle") || !in.Int(target, "the target") ||
      !in.Bool(mAutoTarget, "the auto-target flag") || !in.Bool(mAimed, "the aimed flag") ||
      !in.Int(mIgnoredUserData, "the ignored user data") || !in.Float(mElevation, "the elevation") ||
      !in.Int(mTargetHitId, "the target hit id"))
    return false;
  // A target that is not in the scene at this moment is dropped.
  mCannonTargetId = target >= 0 && gScene != nullptr && gScene->GetActor(target) != nullptr ? target : -1;
  if (!CopyingState() && mPart != nullptr && a.GetVersion() >= kPartRotationVersion) {
    VisMatrix3x3_cl rotation;
    if (!in.Matrix(rotation, "the cannon's rotation")) return false;
    mPart->SetRotation(rotation);
  }
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleCannon::WriteNetUpdate(MemoryArchive* stream, int mode) {
  auto* twin = static_cast<VehicleRoleCannon*>(TwinRole());
  if (twin == nullptr) return 0;
  const int32_t target = GetTarget() != nullptr ? mCannonTargetId : -1;
  const bool targetDue = target != twin->mCannonTargetId;
  const bool elevationDue = std::fabs(mElevation - twin->mElevation) > 1.0f;
  // Mode 0 only asks whether something is due; nothing is written and the twin stays unchanged.
  if (mode == 0) return elevationDue || targetDue ? 1 : 0;
  if (stream == nullptr) return 0;
  // The target is a heavy item: only a full update carries it.
  const bool sendTarget = targetDue && mode == 1;
  // Both flags are written even when no value follows, because the reader expects them. A target
  // held back outside mode 1 stays due, since the twin keeps its old id.
  stream->Write(sendTarget);
  if (sendTarget) {
    stream->Write(static_cast<int>(target));
    if (target >= 0) stream->Write(static_cast<int>(mTargetHitId));
    twin->mCannonTargetId = target;
    twin->mTargetHitId = target >= 0 ? mTargetHitId : -1;
    mOwner->mNetStaleness = 0;
  }
  stream->Write(elevationDue);
  // With 25 last sent, 26 is not enough and 27 goes out; the small steps of AdaptArc are thus
  // bundled.
  if (elevationDue) {
    stream->Write(mElevation);
    twin->mElevation = mElevation;
    mOwner->mNetStaleness = 0;
    return 1;
  }
  return sendTarget ? 1 : 0;
}

bool VehicleRoleCannon::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleCannon update");
  auto* twin = static_cast<VehicleRoleCannon*>(TwinRole());
  bool present = false;
  if (!in.Bool(present, "the target flag")) return false;
  if (present) {
    int32_t id = -1, hit = -1;
    if (!in.Int(id, "the target")) return false;
    if (id >= 0 && !in.Int(hit, "the target hit id")) return false;
    EActor* actor = id >= 0 && gScene != nullptr ? gScene->GetActor(id) : nullptr;
    // The target must be handled before the elevation: SetTarget resets mElevation to the start
    // value, and the elevation read afterwards has the last word.
    if (actor != GetTarget()) SetTarget(actor, hit);
    if (twin != nullptr) {
      twin->mCannonTargetId = mCannonTargetId;
      twin->mTargetHitId = mTargetHitId;
    }
  }
  if (!in.Bool(present, "the elevation flag")) return false;
  if (present) {
    if (!in.TwinFloat(mElevation, twin != nullptr ? &twin->mElevation : nullptr, "the elevation")) return false;
  }
  return true;
}

void VehicleRoleCannon::OnFollowObjectPath() {
  if (!GetSceneLink().IsClient()) return;
  const auto* twin = static_cast<const VehicleRoleCannon*>(TwinRole());
  // Clients move in steps towards the twin's elevation, so the arc does not jump with each update.
  if (twin != nullptr && mElevation != twin->mElevation) mElevation = InterpolateToward(mElevation, twin->mElevation);
}
