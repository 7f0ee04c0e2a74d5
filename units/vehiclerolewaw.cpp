/*
 * Aims and fires a water cannon from an idle truck at the nearest eligible person. Update places
 * the cannon, searches for a target, then turns and sprays; OnOwnerMoved does the same without the
 * search. The target is kept as an id and looked up again for each use, so no pointer to a person
 * is stored between steps. The cannon part comes from Init and the jet from the constructor, and
 * Cleanup releases both. The save block and the network delta carry the water flag and target id
 * that steer all of this.
 */
#include "units/vehiclerolewaw.h"

#include <algorithm>
#include <cmath>

#include "audio/ahelper.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

namespace {

// TurnTowards multiplies the cannon's rotation by a small step again and again; bringing the
// columns back to length 1 keeps rounding errors from slowly scaling the part.
void WawNormalizeColumns(VisMatrix3x3_cl& m) {
  for (int c = 0; c < 3; ++c) {
    VisVector_cl column = m.GetColumn(c);
    column.Normalize();
    m.SetColumn(c, column);
  }
}

}  // namespace

VehicleRoleWAW::VehicleRoleWAW(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  mChildRotation.SetZero();
  mJet = new EWaterJet(&owner);
}

VehicleRoleWAW::~VehicleRoleWAW() { Cleanup(); }

// The length is the bounding box's extent along x, the axis the cannon points along. Without a
// part, entity or box it is 0, which puts PlaceCannon's nozzle at the cannon's mounting point.
float VehicleRoleWAW::PartLength() const {
  VisBoundingBox_cl box;
  if (mPart == nullptr || mPart->mEntity == nullptr || !Vision::Physics.GetEntityBoundingBox(mPart->mEntity, box))
    return 0.0f;
  return box.m_vMax.x - box.m_vMin.x;
}

bool VehicleRoleWAW::Init() {
  // A second call keeps the existing part and reports success; a destroyed truck gets no new one.
  if (mOwner->mDestroyed || mPart != nullptr) return mPart != nullptr;
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr) return false;
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = prototype->mChildren[i];
    // The first child named "cannon" that resolves is taken, and the loop ends there; one that
    // fails to resolve is passed over for the next.
    if (child == nullptr || child->mName != u"cannon" || !child->Resolve()) continue;
    mPart = new Object(child->mPrototype);
    mPart->PostLoad();
    if (mPart->mEntity != nullptr) mPart->mEntity->SetUserData(mOwner);
    mCannonOffset = child->mPosition;
    mChildRotation = child->mRotation;
    mAuxObjects.Append(mPart);
    break;
  }
  return mPart != nullptr;
}

// Runs from the destructor and from OnDestroyed, so it must bear being called twice: each pointer
// is cleared after its delete.
void VehicleRoleWAW::Cleanup() {
  delete mJet;
  mJet = nullptr;
  mTargetId = 0;
  if (mPart != nullptr) {
    // The grid and the auxiliary list must drop the part before it is deleted, or they would keep
    // a dangling pointer.
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mPart, true);
    mAuxObjects.Remove(mPart);
    delete mPart;
    mPart = nullptr;
  }
  StopSound();
}

void VehicleRoleWAW::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

void VehicleRoleWAW::StopSound() {
  if (mSound >= 1)
    if (AHelper* sounds = AHelper::GetExisting()) sounds->StopSample(mSound);
  mSound = 0;
}

int VehicleRoleWAW::StartSound() {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  // 0 means no sound is playing, so SprayAt tries again at its next spraying step.
  if (player == nullptr) return 0;
  const VisVector_cl& at = mOwner->mPosition;
  return player->PlaySample3D(BLString(kSpraySound).ToWide(), at.x, at.y, at.z, true);
}

EPerson* VehicleRoleWAW::GetTarget() const {
  return gScene != nullptr && mTargetId >= 0 ? gScene->GetPerson(mTargetId) : nullptr;
}

// ---------------------------------------------------------------- the step

bool VehicleRoleWAW::Update() {
  if (mOwner->mDestroyed) return true;
  // A smoking or carried truck loses its water flag for good: nothing in the step sets it again,
  // so it has to be switched on anew afterwards.
  if (mOwner->mSmoking || mOwner->mCarrierID >= 0) mWaterOn = false;
  // Placed before the search, because FindTarget measures distances from the part's position.
  PlaceCannon();
  // The search is repeated each step, so the target can change to someone nearer; driving or
  // closing the water drops it at once.
  if (mWaterOn && mOwner->IsIdle())
    FindTarget();
  else
    mTargetId = -1;
  SprayAt(GetTarget());
  return true;
}

// Keeps the target Update chose, but still makes a full turning and spraying step from the new
// position.
bool VehicleRoleWAW::OnOwnerMoved() {
  if (mOwner->mDestroyed) return true;
  PlaceCannon();
  SprayAt(GetTarget());
  return true;
}

bool VehicleRoleWAW::UpdateChildEntities(const VisVector_cl&) {
  if (mPart == nullptr || mPart->mEntity == nullptr || mOwner->mEntity == nullptr) return true;
  const VisMatrix3x3_cl& re = mOwner->mEntity->GetRotationMatrix();
  mPart->mEntity->SetPosition(mOwner->mEntity->GetPosition() + re * mCannonOffset);
  mPart->mEntity->SetRotationMatrix(re);
  return true;
}

void VehicleRoleWAW::PlaceCannon() {
  if (mPart == nullptr) return;
  const VisMatrix3x3_cl r = CurrentRotation();
  const VisVector_cl pc = mOwner->mPosition + r * mCannonOffset;
  // The cannon is squared to the truck only before the first search. After that its rotation
  // belongs to TurnTowards, and resetting it here would undo the turning made so far.
  if (mTargetId == 0) mPart->SetRotation(r);
  mNozzle = pc + mPart->mRotation * VisVector_cl(PartLength(), 0, 0);
  mPart->SetPosition(pc);
}

void VehicleRoleWAW::FindTarget() {
  mTargetId = -1;
  if (mPart == nullptr && gScene == nullptr) return;
  const VisVector_cl from = mPart != nullptr ? mPart->mPosition : mOwner->mPosition;
  // The limit shrinks with each person accepted. With persons at 600, 400 and 400, the first two
  // are taken in turn and the third is refused, as a tie keeps the earlier one; someone exactly at
  // mRange is out of reach.
  float best = mRange;
  for (EActor* actor : ActorsInArea(from, mRange, ACTOR_PERSON)) {
    if (actor == nullptr || actor->mType != ACTOR_PERSON) continue;
    auto* person = static_cast<EPerson*>(actor);
    const float distance = (person->mPosition - from).GetLength();
    if (!(distance < best)) continue;
    const int role = person->GetRole();
    if (role == ROLE_SQUAD || role == ROLE_ANIMAL || person->GetState() != EPerson::PERSONSTATE_NORMAL ||
        person->mArrested || person->mCarrierID >= 0)
      continue;
    mTargetId = person->mID;
    best = distance;
  }
}

// Makes one turning step about the cannon's own axis, and judges by the difference found before
// that step. A cannon 12 degrees off turns 5, 5 and then 2, and only the third call returns true.
bool VehicleRoleWAW::TurnTowards(const VisVector_cl& point) {
  if (mPart == nullptr) return true;
  const VisVector_cl& at = mPart->mPosition;
  float wanted = std::atan2(point.y - at.y, point.x - at.x) * 57.29578f;
  if (wanted < 0.0f) wanted += 360.0f;
  if (wanted > 180.0f) wanted -= 360.0f;
  const float heading = VisMath_cl::MatrixToEuler(mPart->mRotation).x;
  const float step = std::clamp(VisMath_cl::CalcAngleDifference(heading, wanted), -5.0f, 5.0f);
  VisMatrix3x3_cl rotation = mPart->mRotation * VisMath_cl::EulerToMatrix(step, 0.0f, 0.0f);
  WawNormalizeColumns(rotation);
  mPart->SetRotation(rotation);
  return std::fabs(step) < 2.5f;
}

// Three fixed elevations, with each bound belonging to the band above: 10 gives 25, 25 gives 50,
// 60 gives 75. Small movements of the target therefore seldom change the jet's launch angle.
float VehicleRoleWAW::StreamElevation(float e) { return e < 25.0f ? 25.0f : (e < 50.0f ? 50.0f : 75.0f); }

void VehicleRoleWAW::SprayAt(EPerson* target) {
  // Without a target the aim is a point 500 units ahead of the truck, so the cannon swings back in
  // the same limited steps instead of jumping.
  const VisVector_cl aim = target != nullptr ? target->mPosition
                                             : mOwner->mPosition + mOwner->mRotation * VisVector_cl(500, 0, 0);
  const bool aimed = TurnTowards(aim);
  if (mJet != nullptr && mWaterOn && target != nullptr && aimed) {
    // The jet starts 27 units short of the part's end and 13 higher, replacing the nozzle
    // PlaceCannon computed.
    if (mPart != nullptr)
      mNozzle = mPart->mPosition + mPart->mRotation * VisVector_cl(PartLength() - 27.0f, 0, 0) + VisVector_cl(0, 0, 13);
    mJet->SetStart(mNozzle);
    mJet->SetOrientation(VisMath_cl::MatrixLookAt(mNozzle, aim));
    mJet->SetTarget(aim);
    const VisVector_cl d = aim - mNozzle;
    const float length = d.GetLength();
    // A target exactly at the nozzle has length 0 and counts as level, which avoids dividing by
    // zero.
    const float e = length > 0.0f ? std::atan2(d.z / length, 1.0f) * 57.30659f : 0.0f;
    const float elevation = StreamElevation(e);
    if (mJet->mLaunchAngle != elevation) {
      mJet->mLaunchAngle = elevation;
      mJet->mDirty = true;
    }
    mJet->SetActive(true);
    mJet->Update();
    // A client only shows the jet; the host alone plays the sound and deals the energy.
    if (!GetSceneLink().IsClient()) {
      AHelper* sounds = AHelper::GetExisting();
      // The sample is started again once it has run out, so the sound lasts as long as the
      // spraying.
      if (mSound == 0 || sounds == nullptr || !sounds->IsSamplePlaying(mSound)) mSound = StartSound();
      target->ReceiveEnergy(ENERGYTYPE_WATER, mStrength, mOwner);
    }
    return;
  }
  // Also reached while the cannon is still turning towards a target, so the jet and its sound
  // pause until it is aimed.
  if (mJet != nullptr && mJet->mActive) mJet->SetActive(false);
  StopSound();
}

// ---------------------------------------------------------------- save block

bool VehicleRoleWAW::SerializeTo(Archive& a) {
  // The order of these writes is the save format; SerializeFrom must read the same fields in the
  // same order.
  a.Write(mWaterOn);
  a.Write(static_cast<int>(mTargetId));
  a.Write(mRange);
  a.Write(mStrength);
  a.Write(mCannonOffset);
  a.Write(mChildRotation);
  a.Write(mNozzle);
  EPerson* target = GetTarget();
  a.Write(static_cast<int>(target != nullptr ? target->mID : -1));
  int written = a.Write(static_cast<int>(mSound));
  // The rotation comes last and is left out of a state copy, just as the reader skips it there.
  if (!CopyingState() && mPart != nullptr) written = a.Write(mPart->mRotation);
  return written != 0;
}

bool VehicleRoleWAW::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleWAW");
  int32_t target = -1, sound = 0;
  if (!in.Bool(mWaterOn, "the water flag") || !in.Int(mTargetId, "the target id") || !in.Float(mRange, "the range") ||
      !in.Float(mStrength, "the spray strength") || !in.Vector(mCannonOffset, "the cannon offset") ||
      !in.Matrix(mChildRotation, "the cannon's child rotation") || !in.Vector(mNozzle, "the nozzle") ||
      !in.Int(target, "the target") || !in.Int(sound, "the sound"))
    return false;
  // A target that no longer exists becomes -1, while a saved 0 stays 0, so the cannon still counts
  // as not having searched.
  if (mTargetId > 0 && (gScene == nullptr || gScene->GetPerson(target) == nullptr)) mTargetId = -1;
  const bool copy = CopyingState();
  // A sound handle is only good in the session that made it: a state copy takes the number over, a
  // loaded game starts a new sample instead.
  mSound = copy ? sound : 0;
  if (!copy && sound > 0) mSound = StartSound();
  if (!copy && mPart != nullptr && a.GetVersion() >= kPartRotationVersion) {
    VisMatrix3x3_cl rotation;
    if (!in.Matrix(rotation, "the cannon's rotation")) return false;
    mPart->SetRotation(rotation);
  }
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleWAW::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin holds the values last sent, and each field is compared with it to find what is due.
  auto* twin = static_cast<VehicleRoleWAW*>(TwinRole());
  if (twin == nullptr) return 0;
  const bool idDue = mTargetId != twin->mTargetId;
  const bool waterDue = mWaterOn != twin->mWaterOn;
  // Mode 0 only asks whether something is due; it writes nothing and leaves the twin alone.
  if (mode == 0) return idDue || waterDue ? 2 : 0;
  if (stream == nullptr) return 0;
  // Both flags are written even when nothing follows them, as ReadNetUpdate expects them. If only
  // the target changed, the stream holds true, the id, false.
  stream->Write(idDue);
  if (idDue) {
    // Storing the value in the twin while writing it keeps it from being sent again at the next
    // update.
    stream->Write(static_cast<int>(twin->mTargetId = mTargetId));
    mOwner->mNetStaleness = 0;
  }
  stream->Write(waterDue);
  if (waterDue) {
    stream->Write(twin->mWaterOn = mWaterOn);
    mOwner->mNetStaleness = 0;
    return 1;
  }
  return idDue ? 1 : 0;
}

bool VehicleRoleWAW::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleWAW update");
  bool present = false;
  if (!in.Bool(present, "the target flag")) return false;
  if (present) {
    int32_t id = -1;
    if (!in.Int(id, "the target")) return false;
    // A person this side does not know becomes no target.
    mTargetId = id >= 0 && gScene != nullptr && gScene->GetPerson(id) != nullptr ? id : -1;
  }
  if (!in.Bool(present, "the water flag")) return false;
  if (present && !in.Bool(mWaterOn, "the water")) return false;
  return true;
}
