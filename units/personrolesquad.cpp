/*
 * Runs the squad role's hand equipment and carries its state through the map block, the save state
 * and the network record. Start, stop, show and hide calls set a flag and make or free the object
 * behind it, and the update calls then place that object at the owner's hands. Only flags and aim
 * values are stored or sent, so loading and receiving go through the same start and stop calls to
 * rebuild the objects. The order of the values is fixed between each writer and its reader. The
 * state twin holds the values sent last, and on a replica the angle the shown jet moves toward.
 */
#include "units/personrolesquad.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace {

// Takes the pointer by reference so that it ends up null even when the engine is no longer
// initialized, which makes a second call harmless.
void RemoveSquadEntity(VisBaseEntity_cl*& entity) {
  if (entity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(entity, 0);
  entity = nullptr;
}

bool SquadRestoringState() { return gScene != nullptr && (gScene->mLoadingSave || gScene->mCreatingStateCopy[0]); }

}  // namespace

PersonRoleSquad::PersonRoleSquad(EPerson* owner) : PersonRoleInfo(owner, ROLE_SQUAD) {}

// The paddles, their sound and the particle effect are held by bare pointers and a handle, so
// these calls are what releases them.
PersonRoleSquad::~PersonRoleSquad() {
  HideDefibrillator();
  StopWaterJet();
  StopExtinguisherEffect();
}

// ---------------------------------------------------------------- map block and save state

bool PersonRoleSquad::WriteToMap(BLFile* file) {
  FileBlockWriter out(file);
  // The byte comes first as in the base class's block, which this method replaces rather than
  // calls.
  out.Byte(mFleeing ? 1 : 0);
  out.Int(mBehaviour);
  return out.Ok();
}

bool PersonRoleSquad::ReadFromMap(BLFile* file, int blockVersion) {
  if (!CheckBlockVersion(blockVersion)) return false;
  FileBlockReader in(file, "Person role");
  uint8_t fleeing = 0;
  int32_t behaviour = 0;
  if (!in.Byte(fleeing, "the fleeing flag") || !in.Int(behaviour, "the squad behaviour")) return false;
  // A map with an unknown number still loads: 7 is logged and becomes 0. ReadOwnState is stricter
  // and fails on the same number.
  if (behaviour < 0 || behaviour > kMaxBehaviour) {
    LogPrintf("!Person %d: squad behaviour %d is unknown; it is taken as 0", mOwner->mID, behaviour);
    behaviour = BEHAVIOUR_SQUAD_UNKNOWN;
  }
  mFleeing = fleeing != 0;
  mBehaviour = behaviour;
  return true;
}

// The values carry no tags, so a change of order or type here needs the same change in
// ReadOwnState. The jet, the effect and the paddles are written as flags only.
bool PersonRoleSquad::WriteOwnState(Archive& archive) {
  archive.Write(static_cast<int>(mBehaviour));
  archive.Write(static_cast<int>(mDogState));
  archive.Write(mDogFollowDirection);
  archive.Write(static_cast<int>(mDogTargetID));
  archive.Write(mBarkTimer);
  archive.Write(mDogDirection);
  archive.Write(static_cast<int>(mBarkSound));
  archive.Write(mAutoTarget);
  archive.Write(mWaterJetTarget);
  archive.Write(mWaterJetAngle);
  archive.Write(static_cast<int>(mWaterJetTargetID));
  archive.Write(mWaterJetOn);
  archive.Write(mExtinguisherEffectOn);
  archive.Write(mDefibrillatorShown);
  archive.Write(mDogSearchRadius);
  return true;
}

bool PersonRoleSquad::ReadOwnState(Archive& archive) {
  ArchiveBlockReader in(archive, "Squad role");
  // Everything is read into locals and checked before the first member is set, so a cut-off record
  // or an unknown behaviour leaves the squad values untouched.
  int32_t behaviour = 0, dogState = 0, dogTarget = -1, bark = -1, jetTarget = -1;
  bool follow = false, autoTarget = true, jetOn = false, effectOn = false, defibrillator = false;
  float barkTimer = 0.0f, angle = 20.0f, radius = 1000.0f;
  VisMatrix3x3_cl direction;
  VisVector_cl target;
  if (!in.Int(behaviour, "the behaviour") || !in.Int(dogState, "the dog's state") ||
      !in.Bool(follow, "the dog's direction flag") || !in.Int(dogTarget, "the dog's find") ||
      !in.Float(barkTimer, "the bark timer"))
    return false;
  if (archive.Read(direction) == 0) return in.Fail("cut off in the dog's direction");
  if (!in.Int(bark, "the bark sound") || !in.Bool(autoTarget, "the automatic extinguishing") ||
      !in.Vector(target, "the jet's target") || !in.Float(angle, "the jet's angle") ||
      !in.Int(jetTarget, "the jet's target object") || !in.Bool(jetOn, "the jet flag") ||
      !in.Bool(effectOn, "the extinguisher flag") || !in.Bool(defibrillator, "the defibrillator flag") ||
      !in.Float(radius, "the dog's search radius"))
    return false;
  if (behaviour < 0 || behaviour > kMaxBehaviour)
    return in.Fail("squad behaviour %d is unknown (0 to %d)", behaviour, kMaxBehaviour);
  mBehaviour = behaviour;
  mDogState = dogState;
  mDogFollowDirection = follow;
  mDogTargetID = dogTarget;
  mBarkTimer = barkTimer;
  mDogDirection = direction;
  mAutoTarget = autoTarget;
  mWaterJetAngle = angle;
  mDogSearchRadius = radius;
  // A handle of the saved session names no sound of this one.
  mBarkSound = -1;
  // A bark that was playing is started afresh at the person's position, but not while a save is
  // loading or a state copy is being created; then the handle stays -1.
  if (bark > 0 && !SquadRestoringState() && mOwner != nullptr) {
    const VisVector_cl& p = mOwner->mPosition;
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      mBarkSound = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/animals/doggy01.wav"), p.x, p.y, p.z, false);
  }
  if (jetOn)
    StartWaterJet(target, jetTarget);
  else
    StopWaterJet();
  // Kept for a stopped jet too, since StopWaterJet clears only the id and not the target.
  mWaterJetTarget = target;
  mWaterJetTargetID = jetOn ? jetTarget : -1;
  // Re-aiming a new jet puts the angle back to 20; the saved arc stays.
  mWaterJetAngle = angle;
  if (effectOn)
    StartExtinguisherEffect();
  else
    StopExtinguisherEffect();
  if (defibrillator) ShowDefibrillator();
  return true;
}

// ---------------------------------------------------------------- hand equipment

void PersonRoleSquad::StartWaterJet(const VisVector_cl& target, int targetId) {
  if (mWaterJet == nullptr) mWaterJet = std::make_unique<EWaterJet>(mOwner);
  mWaterJetOn = true;
  // A repeated start with the same id and target keeps the arc reached so far, say 35 degrees;
  // only a new aim drops it to 20. A stop sets the id to -1, so starting again on the same object
  // counts as a new aim.
  if (targetId != mWaterJetTargetID || !(target == mWaterJetTarget)) {
    mWaterJetTargetID = targetId;
    mWaterJetTarget = target;
    SetWaterJetActiveFlag(true);
    mWaterJetAngle = 20.0f;
  }
}

void PersonRoleSquad::StopWaterJet() {
  mWaterJet.reset();
  mWaterJetOn = false;
  mWaterJetTargetID = -1;
}

void PersonRoleSquad::SetWaterJetActiveFlag(bool active) {
  if (mWaterJet == nullptr) return;
  // Only a real change marks the jet dirty; writing the same value again costs nothing.
  if (mWaterJet->mActive != active) mWaterJet->mDirty = true;
  mWaterJet->mActive = active;
}

void PersonRoleSquad::UpdateWaterJet() {
  if (!mWaterJetOn || mOwner == nullptr) return;
  if (mWaterJet == nullptr) mWaterJet = std::make_unique<EWaterJet>(mOwner);
  EWaterJet& jet = *mWaterJet;
  const VisVector_cl source = HandSource();
  const VisMatrix3x3_cl look = VisMath_cl::MatrixLookAt(source, mWaterJetTarget);
  // With both heights set to 0 the person turns about the vertical axis only and stays upright,
  // even for a target high above. The jet itself uses the full direction.
  const VisVector_cl flatSource(source.x, source.y, 0.0f);
  const VisVector_cl flatTarget(mWaterJetTarget.x, mWaterJetTarget.y, 0.0f);
  mOwner->SetRotation(VisMath_cl::MatrixLookAt(flatSource, flatTarget));
  jet.SetStart(source);
  jet.SetOrientation(look);
  jet.SetTarget(mWaterJetTarget);
  // The angle raised at the end of one update reaches the jet here in the next one.
  if (jet.mLaunchAngle != mWaterJetAngle) {
    jet.mLaunchAngle = mWaterJetAngle;
    jet.mDirty = true;
  }
  jet.SetActive(true);
  jet.Update();
  // Looked at only after Update, which works with the aim set above. No hit, or a hit on the
  // target itself, leaves the angle alone.
  const EGenericObject* hit = jet.mHitObject;
  if (hit != nullptr && hit->mID != mWaterJetTargetID) {
    // From 20, forty updates that end on another object bring the arc to 60, one degree each.
    if (mWaterJetAngle < 60.0f) {
      mWaterJetAngle += 1.0f;
      SetWaterJetActiveFlag(true);
    } else {
      // With the flag cleared, the SetActive(true) of the next update finds an inactive jet and
      // starts the stream again.
      SetWaterJetActiveFlag(false);
    }
  } else if (mWaterJetAngle < 60.0f) {
    SetWaterJetActiveFlag(true);
  }
}

void PersonRoleSquad::StartExtinguisherEffect() {
  if (mExtinguisherEffect == nullptr)
    if (ParticleManager* particles = ParticleManager::GetInstance())
      mExtinguisherEffect = particles->CreateEffect(BLString("useextinguish"));
  // Set even if no effect could be made; the update then does nothing, and a later start tries
  // again.
  mExtinguisherEffectOn = true;
  UpdateExtinguisherEffect();
}

void PersonRoleSquad::StopExtinguisherEffect() {
  if (mExtinguisherEffect != nullptr)
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mExtinguisherEffect);
  // Cleared even without a particle manager, so the next start creates a new effect.
  mExtinguisherEffect = nullptr;
  mExtinguisherEffectOn = false;
}

// The owner must not be null; both callers check it first. With a carried model the point lies 15
// units from its position along the first column of its rotation.
VisVector_cl PersonRoleSquad::HandSource() const {
  if (VisBaseEntity_cl* equipment = mOwner->mEquipmentEntity)
    return equipment->GetPosition() + equipment->GetRotationMatrix().GetColumn(0) * 15.0f;
  VisVector_cl source;
  mOwner->GetRightHandPoint(source);
  return source;
}

void PersonRoleSquad::UpdateExtinguisherEffect() {
  if (!mExtinguisherEffectOn || mExtinguisherEffect == nullptr || mOwner == nullptr) return;
  mExtinguisherEffect->SetPosition(HandSource());
  mExtinguisherEffect->SetOrientation(mOwner->mRotation);
}

void PersonRoleSquad::ShowDefibrillator() {
  // Frees paddles and sound left from an earlier call, whose pointers would otherwise be
  // overwritten and lost.
  HideDefibrillator();
  if (mOwner == nullptr) return;
  mDefibrillatorRight = mOwner->CreateHandEntity(BLString(kDefibrillatorModel));
  mDefibrillatorLeft = mOwner->CreateHandEntity(BLString(kDefibrillatorModel));
  const VisVector_cl& p = mOwner->mPosition;
  if (GetSceneLink().HasGame())
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      mDefibrillatorSound =
          sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/reanimation01.wav"), p.x, p.y, p.z, false);
  mDefibrillatorShown = true;
  UpdateDefibrillator();
}

void PersonRoleSquad::HideDefibrillator() {
  RemoveSquadEntity(mDefibrillatorRight);
  RemoveSquadEntity(mDefibrillatorLeft);
  // A handle of 0 means that no sound was started.
  if (mDefibrillatorSound != 0)
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mDefibrillatorSound);
  mDefibrillatorSound = 0;
  mDefibrillatorShown = false;
}

void PersonRoleSquad::UpdateDefibrillator() {
  if (!mDefibrillatorShown || mOwner == nullptr || mOwner->mEntity == nullptr) return;
  VisVector_cl point;
  VisMatrix3x3_cl hand;
  // Each paddle is handled on its own: one whose grip point is not found keeps its last place
  // while the other still moves.
  if (mDefibrillatorRight != nullptr && mOwner->GetGripPoint("hand_r", point, &hand)) {
    mDefibrillatorRight->SetPosition(point);
    mDefibrillatorRight->SetRotationMatrix(hand * VisMath_cl::EulerToMatrix(0.0f, 0.0f, 90.0f));
  }
  if (mDefibrillatorLeft != nullptr && mOwner->GetGripPoint("hand_l", point, &hand)) {
    mDefibrillatorLeft->SetPosition(point);
    mDefibrillatorLeft->SetRotationMatrix(hand * VisMath_cl::EulerToMatrix(0.0f, 0.0f, 100.0f));
  }
}

bool PersonRoleSquad::UpdateReplica() {
  // The jet goes first because it turns the person, whose rotation the effect then copies.
  UpdateWaterJet();
  UpdateExtinguisherEffect();
  UpdateDefibrillator();
  return true;
}

// ---------------------------------------------------------------- network record

int PersonRoleSquad::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The shared part goes first in the stream, and ReadNetUpdate reads it first as well.
  const int base = PersonRoleInfo::WriteNetUpdate(stream, mode);
  EPerson* twinPerson = mOwner != nullptr ? static_cast<EPerson*>(mOwner->mStateTwin) : nullptr;
  PersonRoleInfo* twinRole = twinPerson != nullptr ? twinPerson->GetRoleInfo() : nullptr;
  if (twinRole == nullptr || twinRole->mType != ROLE_SQUAD) return base;
  auto* twin = static_cast<PersonRoleSquad*>(twinRole);
  const float moved = (mWaterJetTarget - twin->mWaterJetTarget).GetLength();
  // Compared with the value last sent, not that of the last step, so small moves add up until they
  // pass 1. An arc rising by one degree a step is therefore due at every second step: 21 against
  // 20 is not enough, 22 is.
  const bool targetDue = moved > 1.0f;
  const bool idDue = mWaterJetTargetID != twin->mWaterJetTargetID;
  const bool jetDue = mWaterJetOn != twin->mWaterJetOn;
  const bool effectDue = mExtinguisherEffectOn != twin->mExtinguisherEffectOn;
  const bool defibrillatorDue = mDefibrillatorShown != twin->mDefibrillatorShown;
  const bool angleDue = std::fabs(mWaterJetAngle - twin->mWaterJetAngle) > 1.0f;
  if (mode == 0) {
    // A jump of the target or any switched state returns 2, a smaller drift 1. A target moved by
    // 150 gives 2, one moved by 40 gives 1, and one moved by 0.5 leaves the shared result.
    if (base == 2 || moved > 100.0f || idDue || jetDue || effectDue || defibrillatorDue) return 2;
    return targetDue || angleDue ? 1 : base;
  }
  if (stream == nullptr) return base;
  int result = base;
  // Writes the presence flag for each item, also when false, so the reader knows whether a value
  // follows. One item present is enough to make the result 1.
  auto item = [&](bool present) {
    stream->Write(present);
    if (present) {
      mOwner->mNetStaleness = 0;
      result = 1;
    }
    return present;
  };
  // The target and the id go before the jet flag because the reader starts the jet with them.
  if (item(targetDue)) {
    stream->Write(mWaterJetTarget);
    twin->mWaterJetTarget = mWaterJetTarget;
  }
  if (item(idDue)) {
    stream->Write(static_cast<int>(mWaterJetTargetID));
    twin->mWaterJetTargetID = mWaterJetTargetID;
  }
  if (item(jetDue)) {
    stream->Write(mWaterJetOn);
    twin->mWaterJetOn = mWaterJetOn;
  }
  if (item(effectDue)) {
    stream->Write(mExtinguisherEffectOn);
    twin->mExtinguisherEffectOn = mExtinguisherEffectOn;
  }
  if (item(defibrillatorDue)) {
    stream->Write(mDefibrillatorShown);
    twin->mDefibrillatorShown = mDefibrillatorShown;
  }
  if (item(angleDue)) {
    stream->Write(mWaterJetAngle);
    twin->mWaterJetAngle = mWaterJetAngle;
  }
  return result;
}

// Values are applied as they arrive, so a stream that ends early returns false with the earlier
// ones already in place. An item marked absent leaves its member alone.
bool PersonRoleSquad::ReadNetUpdate(MemoryArchive* stream) {
  if (!PersonRoleInfo::ReadNetUpdate(stream)) return false;
  bool present = false;
  if (stream->Read(present) == 0) return false;
  if (present && stream->Read(mWaterJetTarget) == 0) return false;
  if (stream->Read(present) == 0) return false;
  if (present) {
    int id = -1;
    if (stream->Read(id) == 0) return false;
    mWaterJetTargetID = id;
  }
  bool on = false;
  if (stream->Read(present) == 0) return false;
  if (present) {
    if (stream->Read(on) == 0) return false;
    // The received target and id are already in the members, so StartWaterJet sees no new aim and
    // does not touch the angle.
    if (on)
      StartWaterJet(mWaterJetTarget, mWaterJetTargetID);
    else
      StopWaterJet();
  }
  if (stream->Read(present) == 0) return false;
  if (present) {
    if (stream->Read(on) == 0) return false;
    if (on)
      StartExtinguisherEffect();
    else
      StopExtinguisherEffect();
  }
  if (stream->Read(present) == 0) return false;
  if (present) {
    if (stream->Read(on) == 0) return false;
    if (on)
      ShowDefibrillator();
    else
      HideDefibrillator();
  }
  if (stream->Read(present) == 0) return false;
  if (present) {
    float angle = 0.0f;
    if (stream->Read(angle) == 0) return false;
    // The received angle goes to the twin; the shown one follows it step by step.
    if (PersonRoleSquad* twin = SquadTwin()) {
      // The shown angle first catches up with the previous goal, then the twin takes the new one.
      // With 30 in the twin and 32 received, the jet shows 30 and OnObjectPathStep moves it toward
      // 32.
      mWaterJetAngle = twin->mWaterJetAngle;
      twin->mWaterJetAngle = angle;
    } else {
      mWaterJetAngle = angle;
    }
  }
  return true;
}

// Null when there is no twin, when its role is not a squad role, or when the twin's role is this
// very object.
PersonRoleSquad* PersonRoleSquad::SquadTwin() const {
  EPerson* twin = mOwner != nullptr ? static_cast<EPerson*>(mOwner->mStateTwin) : nullptr;
  PersonRoleInfo* role = twin != nullptr ? twin->GetRoleInfo() : nullptr;
  return role != nullptr && role->mType == ROLE_SQUAD && role != this ? static_cast<PersonRoleSquad*>(role) : nullptr;
}

void PersonRoleSquad::OnObjectPathStep() {
  // A host's twin holds what it sent last; only a mirror follows its twin.
  const SceneLink& link = GetSceneLink();
  if (!link.IsReplica()) return;
  const PersonRoleSquad* twin = SquadTwin();
  if (twin == nullptr || twin->mWaterJetAngle == mWaterJetAngle) return;
  // Without an interpolation function the angle jumps straight to the twin's value.
  mWaterJetAngle = link.interpolateToward != nullptr ? link.interpolateToward(mWaterJetAngle, twin->mWaterJetAngle)
                                                     : twin->mWaterJetAngle;
}
