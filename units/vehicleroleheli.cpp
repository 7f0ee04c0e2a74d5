/*
 * Runs what a helicopter shows and sounds like beyond its flight: model wobble, rotor sound, dust,
 * and a rope with a stretcher, plus tests for landing and drop places. Update advances all of it,
 * while OnOwnerMoved only redraws what depends on the position. The rope functions set a world
 * target and a shown flag; WindRope then changes the length, and UpdateRope derives both ends and
 * the stretcher's place from it. Network updates compare this role with its twin, which holds the
 * values last sent or received, and send only the differences.
 */
#include "units/vehicleroleheli.h"

#include <cmath>

#include "actions/eaction.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "gfx/shaderselection.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/mpstarthelidusteffectevent.h"
#include "units/roleblockreader.h"
#include "units/roleeffect.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

constexpr int kTerrainSquad = 10;
constexpr int kTerrainHeliLanding = 12;
constexpr uint32_t kStretcherKey = (1u << 31) | (1u << 28);

// Without an entity or a box the result is 0, so the object's origin counts as its bottom.
float ModelBottom(const EGenericObject& object) {
  VisBoundingBox_cl box;
  if (object.mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(object.mEntity, box)) return box.m_vMin.z;
  return 0.0f;
}

float ModelHeight(const EGenericObject& object) {
  VisBoundingBox_cl box;
  if (object.mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(object.mEntity, box))
    return box.m_vMax.z - box.m_vMin.z;
  return 0.0f;
}

float Distance(const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

VehicleRoleHeli::VehicleRoleHeli(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}

VehicleRoleHeli::~VehicleRoleHeli() {
  // The call is qualified because an override in a derived class can no longer run at this point.
  VehicleRoleHeli::Cleanup();
  mRope.Release();
}

const char* VehicleRoleHeli::GetEmptyStretcherModel() const {
  return "mod:/Models/Objects/ObjectChildren/rhc_stretcher_empty.V3O";
}

const char* VehicleRoleHeli::GetFullStretcherModel() const {
  return "mod:/Models/Objects/ObjectChildren/rhc_stretcher_full.V3O";
}

// ---------------------------------------------------------------- life

bool VehicleRoleHeli::Init() {
  mDust = nullptr;
  mSoundHandle = 0;
  mStretcherPerson = -1;
  if (mType == kRescue) {
    mRope.Create();
    // CreateStretcher keeps an existing entity, so an old one has to go first when Init runs
    // again.
    RemoveStretcher();
    CreateStretcher(GetEmptyStretcherModel());
  }
  mRopeShown = false;
  mRopeLength = 0.0f;
  return true;
}

void VehicleRoleHeli::Cleanup() {
  if (SoundPlaying())
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mSoundHandle);
  roleeffect::Destroy(mDust);
  RemoveStretcher();
  mRope.Release();
}

void VehicleRoleHeli::OnDestroyed() {
  // The person on the stretcher dies with the helicopter. They leave the transport first, are
  // placed at the helicopter's x and y at the height mHeight, and only then are killed and shown.
  // The id becomes 0, which HasStretcherPerson treats as nobody, just like -1.
  if (EPerson* person = mStretcherPerson > 0 ? GetStretcherPerson() : nullptr) {
    mOwner->RemoveTransport(person);
    VisVector_cl position(mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mHeight);
    VisMatrix3x3_cl rotation = mOwner->mRotation;
    person->CustomPlacement(position, rotation);
    person->SetPositionAndRotation(position, rotation);
    person->Kill(3, nullptr);
    person->Show();
    person->SetEnteredCar(nullptr);
    mStretcherPerson = 0;
  }
  mOwner->SetPlacement(PLACEMENT_PHYSICS);
  mOwner->EnablePhysicsSimulation(false, false);
  // Comes after the person is dealt with, since it takes the stretcher and the rope away.
  Cleanup();
  mAuxObjects.Clear();
}

// ---------------------------------------------------------------- the step

bool VehicleRoleHeli::Update() {
  if (mOwner->mDestroyed) return true;
  if (!IsOnGround()) {
    UpdateWobble();
    UpdateDustTarget();
  }
  UpdateRotorSound();
  roleeffect::DestroyEnded(mDust);
  if (mRopeShown) {
    // Winding comes before drawing, so UpdateRope already uses this step's length.
    WindRope();
    UpdateRope();
    TurnStretcher();
  }
  return true;
}

VisVector_cl VehicleRoleHeli::RopeTop() const { return mOwner->mPosition + VisVector_cl(0.0f, 0.0f, 40.0f); }

void VehicleRoleHeli::WindRope() {
  // The end where the rope hangs now, not where the last drawing left it.
  const float off = RopeTop().z - mRopeLength - mRopeTarget.z;
  const bool lifting = mOwner->IsCurrentAction("EActionLiftWithRope");
  const bool lettingDown = mOwner->IsCurrentAction("EActionLetDownOnRope") && std::fabs(off) > kWindTolerance;
  // Lifting has no tolerance and winds for as long as the action lasts; letting down stops within
  // 20 of the target. That lies inside the 40 that IsRopeAtTarget accepts, so a rope that has
  // stopped there counts as arrived.
  if (!lifting && !lettingDown) return;
  const float step = kWindSpeed * GetSceneLink().StepLength();
  mRopeLength += off > 0.0f ? step : -step;
}

// Follows a move between updates. It neither winds the rope nor picks a new dust target, so extra
// calls do not speed up the winding.
bool VehicleRoleHeli::OnOwnerMoved() {
  if (mOwner->mDestroyed) return true;
  if (!IsOnGround()) {
    UpdateWobble();
    FollowDust();
  }
  roleeffect::DestroyEnded(mDust);
  if (mRopeShown) {
    UpdateRope();
    TurnStretcher();
  }
  return true;
}

bool VehicleRoleHeli::IsOnGround() const {
  const VisVector_cl& position = mOwner->mPosition;
  // The floor is probed from 1 above the origin. With the origin at 100 and the model's bottom 5
  // below it, a floor at 82 still counts as ground, because 82 is at least 100 - 5 - 15 = 80.
  const float floor = GetFloorHeight(VisVector_cl(position.x, position.y, position.z + 1.0f));
  return floor >= position.z + ModelBottom(*mOwner) - kGroundClearance;
}

void VehicleRoleHeli::UpdateWobble() {
  mWobblePitch += mWobblePitchStep;
  // The step turns round once the angle has passed the limit. From 0 in steps of 0.07 the pitch
  // reaches about 3.01, flips, and is 2.94 on the next call. A limit smaller than one step would
  // break this swing.
  if (mWobblePitch < -3.0f || mWobblePitch > 3.0f) mWobblePitchStep = -mWobblePitchStep;
  mWobbleRoll += mWobbleRollStep;
  if (mWobbleRoll < -1.6f || mWobbleRoll > 1.6f) mWobbleRollStep = -mWobbleRollStep;
  if (mOwner->mEntity != nullptr)
    mOwner->mEntity->SetRotationMatrix(VisMath_cl::EulerToMatrix(0.0f, mWobblePitch, mWobbleRoll) * mOwner->mRotation);
}

// ---------------------------------------------------------------- sound

bool VehicleRoleHeli::SoundPlaying() const {
  if (mSoundHandle == 0) return false;
  AHelper* sounds = AHelper::GetExisting();
  return sounds != nullptr && sounds->IsSamplePlaying(mSoundHandle);
}

void VehicleRoleHeli::PlaySound(const BLString& name, bool loop) {
  ESoundPlayer* sounds = ESoundPlayer::GetInstance();
  // There is one handle for all sounds of the helicopter, so a new sound replaces the one playing.
  // The old one is detached from the owner before it is stopped.
  if (SoundPlaying()) {
    if (mSoundAttached) mOwner->UnattachSound(mSoundHandle);
    if (sounds != nullptr) sounds->StopSample(mSoundHandle);
  }
  const VisVector_cl& p = mOwner->mPosition;
  mSoundHandle = sounds != nullptr ? sounds->PlaySample3D(name.ToWide(), p.x, p.y, p.z, loop) : 0;
  mSoundName = name;
  mSoundAttached = loop;
  // A looped sound is attached to the owner; a single one stays where it began.
  if (loop && mSoundHandle != 0) mOwner->AttachSound(mSoundHandle);
}

// Any sound still playing holds the rotor back, since both share the handle. The rotor loop starts
// on a later update, once that sound has ended and the helicopter is in the air.
void VehicleRoleHeli::UpdateRotorSound() {
  if (IsOnGround() || SoundPlaying()) return;
  PlaySound(BLString(mType == 102 ? kLiftRotor : kRotor), true);
}

// ---------------------------------------------------------------- dust

void VehicleRoleHeli::StartDust() {
  const SceneLink& link = GetSceneLink();
  // A server passes the start on to its clients as an event before it restarts its own effect.
  if (link.IsServerSession() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPStartHeliDustEffectEvent(mOwner->mID));
  roleeffect::Destroy(mDust);
  mDust = roleeffect::CreateAt(kDust, mOwner->mPosition);
}

void VehicleRoleHeli::UpdateDustTarget() {
  const VisVector_cl& p = mOwner->mPosition;
  if (!mOwner->IsEffectChildOn()) {
    // With the effect child off, position and target stay under the helicopter, so the dust starts
    // from there when it is switched on.
    mDustPosition = mDustTarget = p;
    return;
  }
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  mDustTarget = p + r.GetColumn(0) * kDustAhead;
  if (mOwner->IsCurrentAction("EActionHeliFollow") && gScene != nullptr && mOwner->GetNextAction() != nullptr) {
    EGenericObject* followed = gScene->GetObject(mOwner->GetNextAction()->GetPlanInfo().followedId);
    if (followed != nullptr) {
      const VisVector_cl to = followed->mPosition - p;
      const float horizontal = std::sqrt(to.x * to.x + to.y * to.y);
      const float off = AngleDifference(MatrixHeading(r), VectorToAngle(to)) * 57.295776f;
      // The followed object replaces the point 500 ahead only when it is within 750 horizontally
      // and at most 20 degrees off the heading. Anything further to the side keeps the dust in
      // front.
      if (horizontal <= 750.0f && off <= 20.0f) mDustTarget = followed->mPosition;
    }
  }
  MoveDust();
}

void VehicleRoleHeli::MoveDust() {
  VisVector_cl next = mDustTarget;
  const float gap = Distance(mDustTarget, mDustPosition);
  // Moves at most 75 per call toward the target: a gap of 300 gives the factor 0.25. A smaller gap
  // is closed at once, which also keeps a gap of 0 out of the division.
  if (gap > kDustStep) next = mDustPosition + (mDustTarget - mDustPosition) * (kDustStep / gap);
  const VisVector_cl& p = mOwner->mPosition;
  const float dx = mDustTarget.x - p.x, dy = mDustTarget.y - p.y;
  const float floor = GetFloorHeight(next);
  if (ChildModel* record = ObjectChild::First(*mOwner))
    ObjectChild::SetOffset(*mOwner, *record, VisVector_cl(std::sqrt(dx * dx + dy * dy), 0.0f, floor - p.z + 100.0f));
  mDustPosition = next;
}

void VehicleRoleHeli::FollowDust() {
  if (mOwner->IsEffectChildOn())
    MoveDust();
  else
    mDustPosition = mDustTarget = mOwner->mPosition;
}

// Folds the difference across the full turn: 0.1 and 6.2 differ by 6.1, which becomes about 0.18.
// Both angles must lie within one full turn of each other.
float VehicleRoleHeli::AngleDifference(float a, float b) {
  float d = std::fabs(a - b);
  if (d > 3.14159265f) d = 6.28318531f - d;
  return d;
}

// ---------------------------------------------------------------- the rope

void VehicleRoleHeli::ShowRopeTo(const VisVector_cl& point) {
  mRopeShown = true;
  mRopeTarget = point;
  ShowStretcher(true);
}

// The target is the helicopter's origin, or 100 below it with a person on the stretcher. As the
// rope's top is 40 above the origin, that means a length of 40 or 140.
void VehicleRoleHeli::RetractRope() {
  mRopeShown = true;
  mRopeTarget = mOwner->mPosition;
  if (HasStretcherPerson()) mRopeTarget.z -= 100.0f;
}

void VehicleRoleHeli::RaiseRope() {
  mRopeShown = true;
  mRopeTarget = mOwner->mPosition;
  // Higher than RetractRope goes: 30 above the origin leaves a length of only 10 below the top.
  mRopeTarget.z += 30.0f;
}

void VehicleRoleHeli::HideRope() {
  ShowStretcher(false);
  mRope.Show(false);
  mRopeShown = false;
}

// Compares the end from the last UpdateRope, so a target set since then is measured against the
// rope as last drawn.
bool VehicleRoleHeli::IsRopeAtTarget() const { return std::fabs(mRopeEnd.z - mRopeTarget.z) <= kArrivedTolerance; }

// For a helicopter at height 500 and a length of 140, the top is 540, the end 400, and the
// stretcher hangs at 360. The stretcher is moved even when there is no strip to draw.
void VehicleRoleHeli::UpdateRope() {
  mRopeTop = RopeTop();
  mRopeEnd = mRopeTop - VisVector_cl(0.0f, 0.0f, mRopeLength);
  if (mRope.Exists()) {
    mRope.BuildFacingEachEnd(mRopeTop, mRopeEnd, RopeStrip::CameraPosition());
    mRope.Show(true);
  }
  if (mStretcher != nullptr) mStretcher->SetPosition(mRopeEnd - VisVector_cl(0.0f, 0.0f, 40.0f));
}

void VehicleRoleHeli::TurnStretcher() {
  if (mStretcher != nullptr) mStretcher->SetRotationMatrix(mOwner->mRotation);
}

EPerson* VehicleRoleHeli::GetStretcherPerson() const {
  return gScene != nullptr && mStretcherPerson > 0 ? gScene->GetPerson(mStretcherPerson) : nullptr;
}

void VehicleRoleHeli::SetStretcherPerson(EPerson* person) {
  mStretcherPerson = person != nullptr ? person->mID : -1;
  RebuildStretcher();
}

void VehicleRoleHeli::RebuildStretcher() {
  // A helicopter without a rope has no stretcher to show.
  if (!mRope.Exists()) return;
  RemoveStretcher();
  CreateStretcher(HasStretcherPerson() ? GetFullStretcherModel() : GetEmptyStretcherModel());
  // CreateStretcher leaves the new entity hidden, so its visibility is set again from the rope's
  // flag.
  ShowStretcher(mRopeShown);
}

void VehicleRoleHeli::CreateStretcher(const char* model) {
  if (!Vision::IsInitialized() || mStretcher != nullptr) return;
  mStretcher = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), Vision::Game.GetContainerEntity(),
                                         model);
  if (mStretcher == nullptr) return;
  if (!ShaderSelection::IsDestroyed())
    if (ShaderSelection* effects = ShaderSelection::GetInstance())
      mStretcher->SetEffect(effects->GetEffect(1, kStretcherKey));
  ShowStretcher(false);
}

void VehicleRoleHeli::RemoveStretcher() {
  if (mStretcher != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(mStretcher, 0);
  // The pointer is cleared even when the engine has already shut down and the entity cannot be
  // removed through it.
  mStretcher = nullptr;
}

void VehicleRoleHeli::ShowStretcher(bool shown) {
  if (mStretcher != nullptr) mStretcher->SetVisibleBitmask(shown ? 0xffffffffu : 0u);
}

// ---------------------------------------------------------------- places

float VehicleRoleHeli::GetValidLandingAngle(EGenericObject* object, const VisVector_cl& p) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  const float value = object != nullptr ? object->GetTerrainValue(kTerrainHeliLanding)
                      : router != nullptr ? router->GetSpeedFactorForKind(kTerrainHeliLanding, p)
                                          : 0.0f;
  // Written as a negated comparison so that a value that is not a number is refused as well.
  if (!(value > 0.0f) || router == nullptr) return -1.0f;
  for (float heading : {0.0f, 45.0f, 90.0f, 135.0f}) {
    VisMatrix3x3_cl turned;
    MatrixFromAxisAngleDeg(turned.m, 0.0f, 0.0f, 1.0f, heading);
    if (!router->HasCollisionAt(mOwner, p, turned, 0, 8.0f, true, kTerrainHeliLanding)) return heading;
  }
  return -1.0f;
}

// With nobody on the stretcher there is no size to test, so no place is valid.
bool VehicleRoleHeli::IsValidRopeDropPosition(EGenericObject* object, const VisVector_cl& p) {
  return IsFreeDropPlace(GetStretcherPerson(), object, p);
}

bool VehicleRoleHeli::IsFreeDropPlace(EPerson* person, EGenericObject* object, const VisVector_cl& p) {
  if (person == nullptr) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  const float value =
      object != nullptr ? object->GetTerrainValue(kTerrainSquad) : router->GetSpeedFactorForKind(kTerrainSquad, p);
  if (!(value > 0.0f)) return false;
  // The margin goes on the radius: a person with radius 30 is tested with 75 in x and y, at the
  // height of their model.
  const float r = person->GetBoundingRadiusXY();
  return !router->TestBoxCollision(VisVector_cl(r + 45.0f, r + 45.0f, ModelHeight(*person)), p, person->mRotation,
                                   kTerrainSquad, 0);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleHeli::SerializeTo(Archive& a) {
  a.Write(mSoundName);
  a.Write(mSoundAttached);
  // A sound that has ended is saved as 0, so loading does not start it again.
  a.Write(static_cast<int>(SoundPlaying() ? mSoundHandle : 0));
  a.Write(static_cast<int>(mStretcherPerson));
  roleeffect::Write(a, mDust);
  for (float f : {mWobblePitch, mWobblePitchStep, mWobbleRoll, mWobbleRollStep}) a.Write(f);
  a.Write(mDustPosition);
  a.Write(mRopeLength);
  for (const VisVector_cl* v : {&mRopeTop, &mRopeEnd, &mRopeNormal, &mCameraOffset}) a.Write(*v);
  a.Write(mRopeShown);
  return a.Write(mRopeTarget) != 0;
}

bool VehicleRoleHeli::SerializeFrom(Archive& a) {
  if (!ReadHeliBlock(a)) return false;
  // The entity is not in the block, so a shown rope needs its stretcher rebuilt from the person's
  // id; a state copy gets none.
  if (mRopeShown && !CopyingState()) RebuildStretcher();
  return true;
}

// The values are read into locals and stored only after the last read succeeds, so a failed block
// leaves those members alone. The dust effect is the exception and is read straight into its
// member. The order of reads must match SerializeTo.
bool VehicleRoleHeli::ReadHeliBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleHeli");
  BLString soundName;
  bool attached = false;
  int32_t handle = 0, stretcher = -1;
  if (!in.Narrow(soundName, "the sound name") || !in.Bool(attached, "the sound's loop flag") ||
      !in.Int(handle, "the sound handle") || !in.Int(stretcher, "the stretcher person"))
    return false;
  const bool copy = CopyingState();
  if (!roleeffect::Read(a, mDust, kDust, copy, "VehicleRoleHeli")) return in.Fail("the dust effect");
  float wobble[4] = {};
  VisVector_cl dust, top, end, normal, camera, target;
  float length = 0.0f;
  bool shown = false;
  if (!in.Float(wobble[0], "the wobble") || !in.Float(wobble[1], "the wobble") ||
      !in.Float(wobble[2], "the wobble") || !in.Float(wobble[3], "the wobble") || !in.Vector(dust, "the dust position") ||
      !in.Float(length, "the rope length") || !in.Vector(top, "the rope top") || !in.Vector(end, "the rope end") ||
      !in.Vector(normal, "the rope normal") || !in.Vector(camera, "the camera offset") ||
      !in.Bool(shown, "the rope flag") || !in.Vector(target, "the rope target"))
    return false;
  if (!std::isfinite(length)) return in.Fail("a rope length that is not a number");
  mStretcherPerson = stretcher;
  mWobblePitch = wobble[0];
  mWobblePitchStep = wobble[1];
  mWobbleRoll = wobble[2];
  mWobbleRollStep = wobble[3];
  mDustPosition = dust;
  mRopeLength = length;
  mRopeTop = top;
  mRopeEnd = end;
  mRopeNormal = normal;
  mCameraOffset = camera;
  mRopeShown = shown;
  mRopeTarget = target;
  mSoundName = soundName;
  mSoundAttached = attached;
  mSoundHandle = 0;
  // The saved handle only tells that a sound was playing; PlaySound assigns a new one. A state
  // copy stays silent.
  if (handle > 0 && !copy && mSoundName.Length() > 0) PlaySound(mSoundName, attached);
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleHeli::WriteNetUpdate(MemoryArchive* stream, int mode) { return WriteHeliNet(stream, mode); }

bool VehicleRoleHeli::ReadNetUpdate(MemoryArchive* stream) { return ReadHeliNet(stream); }

int VehicleRoleHeli::WriteHeliNet(MemoryArchive* stream, int mode) {
  // Without a twin there is nothing to compare with, so nothing is sent.
  auto* twin = dynamic_cast<VehicleRoleHeli*>(TwinRole());
  if (twin == nullptr) return 0;
  const bool shownDue = mRopeShown != twin->mRopeShown;
  const float lengthOff = std::fabs(mRopeLength - twin->mRopeLength);
  const bool stretcherDue = mStretcherPerson != twin->mStretcherPerson;
  const float dustOff = mOwner->IsEffectChildOn() ? Distance(mDustTarget, twin->mDustTarget) : 0.0f;
  // Mode 0 only rates the differences and writes nothing. A change of flag or person gives 2; a
  // rope length off by 10 gives 1 and by 60 gives 2; dust off by 1 or less gives nothing.
  if (mode == 0) {
    int answer = shownDue || stretcherDue ? 2 : 0;
    if (lengthOff > 1.0f) answer = std::max(answer, lengthOff > 50.0f ? 2 : 1);
    if (dustOff > 1.0f) answer = std::max(answer, dustOff > 100.0f ? 2 : 1);
    return answer;
  }
  if (stream == nullptr) return 0;
  bool wrote = false;
  // Each item is preceded by its presence flag, which is written even when false so that
  // ReadHeliNet stays in step.
  auto flag = [&](bool present) {
    stream->Write(present);
    if (present) {
      wrote = true;
      mOwner->mNetStaleness = 0;
    }
    return present;
  };
  // The twin takes each value as it is sent, so the next difference is measured against what the
  // clients were told. Small changes add up until they pass the limit.
  if (flag(shownDue)) stream->Write(twin->mRopeShown = mRopeShown);
  if (flag(lengthOff > 1.0f)) stream->Write(twin->mRopeLength = mRopeLength);
  if (flag(stretcherDue)) stream->Write(static_cast<int>(twin->mStretcherPerson = mStretcherPerson));
  if (flag(dustOff > 1.0f)) {
    stream->Write(twin->mDustTarget = mDustTarget);
    return 1;
  }
  return wrote ? 1 : 0;
}

bool VehicleRoleHeli::ReadHeliNet(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleHeli update");
  auto* twin = dynamic_cast<VehicleRoleHeli*>(TwinRole());
  bool present = false;
  if (!in.Bool(present, "the rope flag's presence")) return false;
  if (present) {
    bool shown = false;
    if (!in.Bool(shown, "the rope flag")) return false;
    // Update draws the rope only while it is shown, so hiding has to happen here, at once.
    if (!shown) {
      ShowStretcher(false);
      mRope.Show(false);
    }
    mRopeShown = shown;
    if (twin != nullptr) twin->mRopeShown = shown;
  }
  if (!in.Bool(present, "the rope length's presence")) return false;
  if (present) {
    if (!in.TwinFloat(mRopeLength, twin != nullptr ? &twin->mRopeLength : nullptr, "the rope length")) return false;
  }
  if (!in.Bool(present, "the stretcher's presence")) return false;
  if (present) {
    int32_t id = -1;
    if (!in.Int(id, "the stretcher person")) return false;
    // A person this scene does not know becomes -1, and the rebuilt stretcher is the empty one.
    mStretcherPerson = id >= 0 && gScene != nullptr && gScene->GetPerson(id) != nullptr ? id : -1;
    if (twin != nullptr) twin->mStretcherPerson = mStretcherPerson;
    RebuildStretcher();
  }
  if (!in.Bool(present, "the dust target's presence")) return false;
  if (present) {
    VisVector_cl target;
    if (!in.Vector(target, "the dust target")) return false;
    mDustTarget = target;
    if (twin != nullptr) twin->mDustTarget = target;
  }
  return true;
}

void VehicleRoleHeli::OnFollowObjectPath() {
  const auto* twin = dynamic_cast<const VehicleRoleHeli*>(TwinRole());
  // Brings the drawn length toward the twin's between updates, so the rope does not jump.
  if (twin != nullptr && mRopeLength != twin->mRopeLength)
    mRopeLength = InterpolateToward(mRopeLength, twin->mRopeLength);
}
