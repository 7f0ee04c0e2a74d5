/*
 * Moves a vehicle's crane through four joint values: yaw, pitch, extension and rope. The step
 * methods change the joints by a bounded amount per call and report when they are done, so an
 * action calls them again each step. ComputePoseFrom turns the joints and the vehicle's place into
 * a pose, and ApplyPose puts the part objects and the two rope strands there. Several step methods
 * measure from the placed parts, so PlaceParts has to run between two calls. The state twin holds
 * joint values last sent or received, and mBusy switches the motor sound.
 */
#include "units/vehiclerolebkf.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "app/vcamera.h"
#include "audio/ahelper.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

// The index in this table is the part number used for mParts, mRest and mRotation. Code that
// computes kArm2 + k relies on arm2, arm3 and arm4 staying next to each other.
const char* const VehicleRoleBKF::kPartNames[kPartCount] = {"arm", "arm2", "arm3", "arm4", "base", "hook"};

namespace {

// A NaN fails both comparisons and comes back unchanged, so the readers below test their values
// with isfinite first.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Heading(const VisMatrix3x3_cl& m) {
  float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
  VisMath_cl::MatrixToEuler(m, heading, pitch, roll);
  return heading;
}

// The joint matrices are products of many small turns and drift in scale. This brings each column
// back to length one but does not restore right angles between them. A zero column is left as it
// is, since it has no direction to keep.
VisMatrix3x3_cl NormalizeColumns(const VisMatrix3x3_cl& m) {
  VisMatrix3x3_cl out = m;
  for (int c = 0; c < 3; ++c) {
    VisVector_cl column = m.GetColumn(c);
    if (column.GetLength() > 0.0f) column.Normalize();
    out.SetColumn(c, column);
  }
  return out;
}

// Three floats take 12 bytes and the colour 4. UpdateRopeStrand describes this layout to the mesh
// buffer with the offsets 0 and 12, so the order of the fields must not change alone.
struct StrandVertex {
  float x, y, z;
  uint8_t colour[4];
};
static_assert(sizeof(StrandVertex) == 16, "a strand vertex is 16 bytes");

}  // namespace

VehicleRoleBKF::VehicleRoleBKF(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  // A part absent from the prototype then counts as unturned, and the pose can still be computed.
  for (VisMatrix3x3_cl& m : mRotation) m.Identity();
}

VehicleRoleBKF::~VehicleRoleBKF() {
  Cleanup();
  ReleaseStrands();
}

// ---------------------------------------------------------------- parts

bool VehicleRoleBKF::Init() {
  // A destroyed owner gets no crane parts, and the caller is told so by false.
  if (mOwner->mDestroyed) return false;
  mBusy = mAborted = mLongTurnStarted = mSupportsOut = mLoadRigid = false;
  mMotorSound = 0;
  mRope = mPitch = mExtension = mYaw = 0.0f;
  mCarriedId = -1;
  ReleaseParts();
  mAuxObjects.Clear();
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype != nullptr) {
    for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
      PrototypeChild* child = prototype->mChildren[i];
      if (child == nullptr) continue;
      const BLString name = BLWString(child->mName).ToNarrow();
      for (int part = 0; part < kPartCount; ++part) {
        if (strcasecmp(name.Text(), kPartNames[part]) != 0) continue;
        // The first child that resolves takes the part; later ones of the same name are skipped. A
        // child that does not resolve leaves the place free for the next.
        if (mParts[part] != nullptr || !child->Resolve()) break;
        auto* object = new Object(child->mPrototype);
        object->PostLoad();
        if (object->mEntity != nullptr) object->mEntity->SetUserData(mOwner);
        mParts[part] = object;
        mRest[part] = child->mPosition;
        mRotation[part] = child->mRotation;
        if (part == kBase) {
          mAuxObjects.Append(object);
        } else {
          VisBoundingBox_cl box;
          // The length is the box's extent along x, the direction in which the telescope slides:
          // from -20 to 180 it is 200. Without an entity or box it is 0.
          const float length = object->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(object->mEntity, box)
                                   ? box.m_vMax.x - box.m_vMin.x
                                   : 0.0f;
          // The arm sections use their own part numbers. The hook goes to slot 4, the number of
          // the base, for which no length is stored.
          mLength[part == kHook ? 4 : part] = length;
          if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(object, true);
          object->DisablePhysics(false);
        }
        break;
      }
    }
  }
  ResetOffsets();
  // The hook hangs from arm2, so its offset is taken from that section and not from the arm's
  // pivot.
  mHookOffset = mRest[kHook] - mRest[kArm2];
  return true;
}

// Puts the telescope sections back to their rest offsets from the arm. With arm2 resting at x = 50
// and the arm at x = 20 the offset is 30. Only rest positions enter, so the call also wipes out
// whatever ChangeExtension added.
void VehicleRoleBKF::ResetOffsets() {
  mPivotOffset = mRest[kArm] - mRest[kBase];
  for (int k = 0; k < 3; ++k) mSectionOffset[k] = mRest[kArm2 + k] - mRest[kArm];
}

// Grid and list hold plain pointers and must let go of a part before it is deleted. Clearing the
// pointer makes a second call harmless.
void VehicleRoleBKF::ReleaseParts() {
  for (EGenericObject*& part : mParts) {
    if (part == nullptr) continue;
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(part, true);
    mAuxObjects.Remove(part);
    delete part;
    part = nullptr;
  }
}

// Gives back the references taken in UpdateRopeStrand, the drawing object before the buffer it
// draws. With both pointers null, the next visible rope builds them anew.
void VehicleRoleBKF::ReleaseStrands() {
  for (int i = 0; i < 2; ++i) {
    if (mStrandObject[i] != nullptr) mStrandObject[i]->Release();
    if (mStrand[i] != nullptr) mStrand[i]->Release();
    mStrandObject[i] = nullptr;
    mStrand[i] = nullptr;
  }
}

// May run more than once, for instance from OnDestroyed and then from the destructor: the sound
// handle is zeroed and released pointers are null.
void VehicleRoleBKF::Cleanup() {
  if (mMotorSound > 0) {
    if (ESoundPlayer* player = ESoundPlayer::GetInstance()) player->StopSample(mMotorSound);
  }
  mMotorSound = 0;
  ReleaseParts();
  ReleaseStrands();
}

void VehicleRoleBKF::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

// ---------------------------------------------------------------- joint steps

void VehicleRoleBKF::ChangeYaw(float delta) {
  // The matrix and the number must change together: the pose uses the matrix, while saving and the
  // network use mYaw. mYaw is a running sum and is not wrapped, so it can pass 360.
  mRotation[kBase] = mRotation[kBase] * RotationZ(delta);
  mYaw += delta;
}

namespace {

// The part's position and rotation, or the pose's when the part is missing.
template <class Role>
VisVector_cl PartPosition(const Role& role, int part, int entry) {
  if (const EGenericObject* object = role.GetPart(part)) return object->mPosition;
  CranePose pose;
  role.ComputePose(pose);
  return pose.position[entry];
}

}  // namespace

bool VehicleRoleBKF::TurnTowards(const VisVector_cl& point) {
  const VisVector_cl base = PartPosition(*this, kBase, CranePose::kBase);
  const float target = WrapAngle180(VisMath_cl::RadToDeg(VectorToAngle(point - base)));
  float current = 0.0f;
  if (const EGenericObject* part = mParts[kBase]) {
    current = Heading(part->mRotation);
  } else {
    CranePose pose;
    ComputePose(pose);
    current = Heading(pose.rotation[CranePose::kBase]);
  }
  const float delta = Clamp(VisMath_cl::CalcAngleDifference(current, target), -1.0f, 1.0f);
  ChangeYaw(delta);
  return std::fabs(delta) < 1.0f;
}

// Raising the boom makes the pitch negative; the range runs from kMinPitch to 0. The step is cut
// before it is applied, so matrix and number stay in agreement. At the upper end the step is
// exactly -mPitch, which leaves a true 0 for the test in Stow.
void VehicleRoleBKF::ChangePitch(float delta) {
  if (mPitch + delta < kMinPitch)
    delta = kMinPitch - mPitch;
  else if (mPitch + delta >= 0.0f)
    delta = -mPitch;
  mRotation[kArm] = mRotation[kArm] * VisMath_cl::EulerToMatrix(0.0f, delta, 0.0f);
  mPitch += delta;
}

// Uses the sign of mPitch: a point level with the base gives 0, one 45 degrees above it gives -45,
// one straight above gives -90. A point at the base itself has no direction and also gives -90.
float VehicleRoleBKF::GetElevationTo(const VisVector_cl& point) const {
  VisVector_cl d = point - PartPosition(*this, kBase, CranePose::kBase);
  if (d.GetLength() <= 0.0f) return -90.0f;
  d.Normalize();
  // Rounding can push the z of a unit vector slightly past 1, where acos has no result; the clamp
  // prevents that.
  return std::acos(Clamp(d.z, -1.0f, 1.0f)) * 57.29578f - 90.0f;
}

// The remaining angle is measured before the step, so a true answer means this call covered the
// rest, as far as the pitch range allows.
bool VehicleRoleBKF::PitchTowards(const VisVector_cl& point) {
  const float delta = GetElevationTo(point) - mPitch;
  ChangePitch(Clamp(delta, -1.0f, 1.0f));
  return std::fabs(delta) < 1.0f;
}

void VehicleRoleBKF::ChangeExtension(float delta) {
  const float l2 = mLength[1], l3 = mLength[2];
  const float e = mExtension;
  const float maximum = GetMaxExtension();
  if (e + delta < 0.0f) delta = -e;
  // Only extending is limited by the maximum. If the extension already exceeds it, the step
  // becomes 0 and does not pull the boom in.
  if (delta > 0.0f && e + delta > maximum) delta = std::max(0.0f, maximum - e);
  int sections = 3;
  // arm2 moves at every step, arm3 and arm4 join as the boom gets longer. With both lengths at
  // 100, an extension below 70 moves arm2 alone, from 70 to below 160 arm3 as well, and beyond
  // that all three. The extension before the step decides: going from 69 to 71 moves only arm2,
  // but coming back moves arm3 too and leaves it 2 short. The offsets therefore depend on the path
  // taken, until ResetOffsets clears them.
  if (e < 0.7f * l2)
    sections = 1;
  else if (e < 0.7f * l2 + 0.9f * l3)
    sections = 2;
  mExtension += delta;
  for (int k = 0; k < sections; ++k) mSectionOffset[k].x += delta;
}

// The first arm covers part of the distance by itself: a point 500 away with an arm of 200 needs
// an extension of 300. A need beyond either end counts as done once that end is reached, so an
// unreachable point does not keep the caller waiting.
bool VehicleRoleBKF::ExtendTowards(const VisVector_cl& point) {
  const float need = (point - PartPosition(*this, kBase, CranePose::kBase)).GetLength() - mLength[0];
  ChangeExtension(Clamp(need - mExtension, -2.0f, 2.0f));
  const float maximum = GetMaxExtension();
  // The telescope lands on the need up to the float error of the sum.
  return std::fabs(mExtension - need) < 0.001f || (need >= maximum && mExtension >= maximum) ||
         (need <= 0.0f && mExtension <= 0.0f);
}

// mRope is 0 when wound in and negative when let out. With the hook at 300 and a goal of 290,
// placed between calls, the rope goes to -4, -8 and -10, and the third call answers true.
bool VehicleRoleBKF::LowerHookTo(float z) {
  mAborted = false;
  const float hook = PartPosition(*this, kHook, CranePose::kHook).z;
  // A wound-in hook cannot rise further, so the call ends with true as well. A caller must look at
  // mAborted to tell this from an arrival.
  if (mRope == 0.0f && z >= hook) {
    mAborted = true;
    return true;
  }
  const float delta = z - hook;
  mRope = Clamp(mRope + Clamp(delta, -4.0f, 4.0f), kMinRope, 0.0f);
  const bool done = std::fabs(delta) < 4.0f;
  mBusy = !done;
  return done;
}

// Brings the crane near its folded state while the boom is still raised: pitch at -40 or steeper,
// extension under 40 percent, rope within 4 of wound in. Stow does the rest.
bool VehicleRoleBKF::PrepareStow() {
  if (mPitch > -40.0f) ChangePitch(-1.0f);
  // Adds at most what is missing, so the rope ends at exactly 0: from -10 it goes to -6, -2 and 0.
  if (mRope < 0.0f) mRope += std::min(-mRope, 4.0f);
  ChangeExtension(-2.0f);
  const bool done = std::fabs(mRope) <= 4.0f && mExtension < 0.4f * GetMaxExtension() && mPitch <= -40.0f;
  mBusy = !done;
  return done;
}

bool VehicleRoleBKF::Stow() {
  // The point lies far ahead so that the base's offset from the vehicle's centre hardly changes
  // the direction.
  const VisVector_cl ahead = mOwner->mPosition + mOwner->mRotation.GetColumn(0) * 4096.0f;
  const bool turned = TurnTowards(ahead);
  ChangeExtension(-2.0f);
  ChangePitch(1.0f);
  if (mRope < 0.0f) mRope += std::min(-mRope, 4.0f);
  // The comparisons with 0 are exact on purpose of the joint steps, which cut their last step to
  // the remainder. Only then are the section offsets reset, removing what uneven section moves
  // left behind.
  const bool done = mExtension == 0.0f && turned && mPitch == 0.0f && mRope == 0.0f;
  if (done) ResetOffsets();
  mBusy = !done;
  return done;
}

// The horizontal reach of the first arm alone, raised by 60 degrees. The cosine is one half, so a
// length of 200 gives 100.
float VehicleRoleBKF::GetMinReach() const { return mLength[0] * std::cos(VisMath_cl::DegToRad(60.0f)); }

// ---------------------------------------------------------------- the chain

void VehicleRoleBKF::ComputePose(CranePose& pose) const { ComputePoseFrom(mOwner->mPosition, CurrentRotation(), pose); }

// Builds the chain from the vehicle outwards: base yaw, arm pitch, sections along the boom, hook
// below arm2. It reads joints and offsets but moves no part, so it also serves callers that want a
// pose for another place of the vehicle.
void VehicleRoleBKF::ComputePoseFrom(const VisVector_cl& v, const VisMatrix3x3_cl& m, CranePose& pose) const {
  pose.Clear();
  const VisMatrix3x3_cl& y = mRotation[kBase];
  const VisMatrix3x3_cl& p = mRotation[kArm];
  const VisMatrix3x3_cl yp = y * p;
  const VisMatrix3x3_cl myp = m * yp;
  pose.position[CranePose::kBase] = v + m * mRest[kBase];
  pose.rotation[CranePose::kBase] = m * y;
  // The pivot offset is turned by yaw and pitch together, whereas the base position depends on the
  // vehicle alone.
  const VisVector_cl arm = v + m * (mRest[kBase] + yp * mPivotOffset);
  pose.position[CranePose::kArm] = arm;
  const VisMatrix3x3_cl boom = NormalizeColumns(myp);
  pose.rotation[CranePose::kArm] = boom;
  for (int k = 0; k < 3; ++k) {
    pose.position[CranePose::kArm2 + k] = arm + myp * mSectionOffset[k];
    pose.rotation[CranePose::kArm2 + k] = boom;
  }
  // The hanging point slides back along the boom by two thirds of a unit per degree raised: at a
  // pitch of -30 its x is 20 less. PlaceStrands repeats this formula, and both must agree or the
  // strands leave the hook.
  const VisVector_cl hang(mHookOffset.x - 2.0f / 3.0f * (-mPitch), mHookOffset.y, mHookOffset.z);
  VisVector_cl hook = pose.position[CranePose::kArm2] + myp * hang;
  // The rope length is added along the world's z, so the hook hangs plumb even when vehicle or
  // boom is tilted.
  hook.z += mRope;
  pose.position[CranePose::kHook] = hook;
  // Only the heading is kept, which holds the hook upright.
  pose.rotation[CranePose::kHook] = RotationZ(Heading(myp * mRotation[kHook]));
}

void VehicleRoleBKF::ApplyPose(const CranePose& pose, const VisMatrix3x3_cl& rotation) {
  // Parts and pose entries are numbered separately, so each pair is spelled out. The strands are
  // placed after the parts from the same pose.
  static constexpr int kOrder[kPartCount][2] = {{kBase, CranePose::kBase}, {kArm, CranePose::kArm},
                                                {kArm2, CranePose::kArm2}, {kArm3, CranePose::kArm3},
                                                {kArm4, CranePose::kArm4}, {kHook, CranePose::kHook}};
  for (const auto& entry : kOrder)
    if (EGenericObject* part = mParts[entry[0]])
      part->SetPositionAndRotation(pose.position[entry[1]], pose.rotation[entry[1]]);
  PlaceStrands(pose, rotation);
}

// The rotation passed must be the one the pose was computed with, since the boom's direction is
// built again from it.
void VehicleRoleBKF::PlaceStrands(const CranePose& pose, const VisMatrix3x3_cl& m) {
  const VisMatrix3x3_cl myp = m * (mRotation[kBase] * mRotation[kArm]);
  const float along = mHookOffset.x - 2.0f / 3.0f * (-mPitch);
  for (int i = 0; i < 2; ++i) {
    // The strands hang 8 behind and 7 ahead of the hook's point along the boom, 15 apart. Their
    // lower end travels to UpdateRopeStrand in mStrandBottom, so it is set before the call.
    const VisVector_cl top =
        pose.position[CranePose::kArm2] + myp * VisVector_cl(along + (i == 0 ? -8.0f : 7.0f), mHookOffset.y, mHookOffset.z);
    mStrandBottom = pose.position[CranePose::kHook].z;
    UpdateRopeStrand(i, top);
  }
}

// The load is updated last because the hook must already be in its new place.
void VehicleRoleBKF::PlaceParts() {
  CranePose pose;
  ComputePose(pose);
  ApplyPose(pose, CurrentRotation());
  UpdateLoad();
}

void VehicleRoleBKF::UpdateRopeStrand(int index, const VisVector_cl& top) {
  if (index < 0 || index > 1) return;
  // A wound-in rope has no visible strand. The buffers are kept for the next time it is let out.
  if (mRope == 0.0f) {
    if (mStrandObject[index] != nullptr) mStrandObject[index]->SetVisibleBitmask(0);
    return;
  }
  if (mStrand[index] == nullptr) {
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = sizeof(StrandVertex);
    layout.m_iPosOfs = 0;
    layout.m_iColorOfs = 12;
    mStrand[index] = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
    // The references taken on buffer and object are given back in ReleaseStrands.
    mStrand[index]->AddRef();
    mStrandObject[index] = new VisMeshBufferObject_cl(mStrand[index]);
    mStrandObject[index]->AddRef();
  }
  // The half width faces the camera.
  VisVector_cl view = mOwner->mRotation.GetColumn(0);
  if (VCamera* camera = gScene != nullptr ? gScene->GetCamera() : nullptr) view = top - camera->GetPosition();
  // The cross product with the vertical is level and at right angles to the view, which turns the
  // flat strip towards the camera. Seen from straight above or below it vanishes, and the
  // vehicle's side axis takes over so that Normalize gets a usable vector.
  VisVector_cl side = VisVector_cl(0, 0, 1).Cross(view);
  side.z = 0.0f;
  if (side.GetLength() <= 0.0f) side = mOwner->mRotation.GetColumn(1);
  side.Normalize();
  // Half the width on each side makes a strip 3 units wide.
  side = side * 1.5f;
  const VisVector_cl upper(top.x, top.y, top.z + 40.0f);
  const VisVector_cl lower(top.x, top.y, mStrandBottom);
  // The upper pair comes before the lower pair, so the triangle strip forms two triangles sharing
  // a diagonal and fills the rectangle.
  const VisVector_cl corners[4] = {upper - side, upper + side, lower - side, lower + side};
  if (auto* out = static_cast<StrandVertex*>(mStrand[index]->LockVertices())) {
    for (int i = 0; i < 4; ++i) out[i] = StrandVertex{corners[i].x, corners[i].y, corners[i].z, {10, 10, 10, 255}};
    mStrand[index]->UnLockVertices();
  }
  mStrandObject[index]->SetVisibleBitmask(0xffffffffu);
}

// ---------------------------------------------------------------- the step

void VehicleRoleBKF::UpdateMotorSound() {
  AHelper* sounds = AHelper::GetExisting();
  // A handle alone does not count as playing. If the sample has ended while the crane is busy, it
  // is started again.
  const bool playing = mMotorSound > 0 && sounds != nullptr && sounds->IsSamplePlaying(mMotorSound);
  if (mBusy && !playing) {
    ESoundPlayer* player = ESoundPlayer::GetInstance();
    const VisVector_cl& at = mOwner->mPosition;
    mMotorSound = player != nullptr ? player->PlaySample3D(BLString(kMotorSound).ToWide(), at.x, at.y, at.z, true) : 0;
  } else if (!mBusy && playing) {
    if (ESoundPlayer* player = ESoundPlayer::GetInstance()) player->StopSample(mMotorSound);
    mMotorSound = 0;
  }
}

bool VehicleRoleBKF::Update() {
  if (mOwner->mDestroyed) return true;
  // The sound goes by the mBusy left from earlier calls. Joints changed by Stow further down reach
  // the parts at the next placing.
  UpdateMotorSound();
  PlaceParts();
  // An idle crane with a load holds its position and only falls silent; without a load it folds
  // itself up, one Stow step per update.
  if (mCarriedId >= 0) {
    if (mOwner->IsIdle()) mBusy = false;
  } else if (mOwner->IsIdle()) {
    Stow();
  }
  return true;
}

bool VehicleRoleBKF::OnOwnerMoved() {
  if (!mOwner->mDestroyed) PlaceParts();
  return true;
}

bool VehicleRoleBKF::UpdateChildEntities(const VisVector_cl&) {
  if (mOwner->mDestroyed || mOwner->mEntity == nullptr) return true;
  CranePose pose;
  // Position and rotation come from the entity and not from the owner's stored values, so the
  // parts match what is shown while the two differ.
  const VisMatrix3x3_cl rotation = mOwner->mEntity->GetRotationMatrix();
  ComputePoseFrom(mOwner->mEntity->GetPosition(), rotation, pose);
  ApplyPose(pose, rotation);
  return true;
}

void VehicleRoleBKF::OnFollowObjectPath() {
  const auto* twin = static_cast<const VehicleRoleBKF*>(TwinRole());
  if (twin == nullptr) return;
  // Going through the joint methods moves matrices and section offsets along with the numbers. The
  // rope has only its number and is set directly.
  if (mPitch != twin->mPitch) ChangePitch(InterpolateToward(mPitch, twin->mPitch) - mPitch);
  if (mYaw != twin->mYaw) ChangeYaw(InterpolateToward(mYaw, twin->mYaw) - mYaw);
  if (mExtension != twin->mExtension) ChangeExtension(InterpolateToward(mExtension, twin->mExtension) - mExtension);
  if (mRope != twin->mRope) mRope = Clamp(InterpolateToward(mRope, twin->mRope), kMinRope, 0.0f);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleBKF::SerializeTo(Archive& a) {
  // The sequence of writes is the format; ReadBlock takes the fields in the same order.
  for (int part : {kArm, kArm2, kArm3, kArm4, kBase}) a.Write(mRotation[part]);
  a.Write(mYaw);
  a.Write(mRotation[kHook]);
  // Of the section offsets only x is saved, the one component ChangeExtension alters. y and z come
  // from the rest positions.
  for (float f : {mRope, mPitch, mExtension, mSectionOffset[0].x, mSectionOffset[1].x, mSectionOffset[2].x})
    a.Write(f);
  a.Write(mSupportsOut);
  a.Write(static_cast<int>(mCarriedId));
  a.Write(false);
  a.Write(mLoadRigid);
  a.Write(mBusy);
  a.Write(static_cast<int>(mMotorSound));
  a.Write(static_cast<int>(mLoadPlacement));
  a.Write(mLoadRotation);
  a.Write(mLoadOffset);
  a.Write(0.0f);
  a.Write(mAborted);
  a.Write(mLongTurnStarted);
  for (const Quaternion* q : {&mLongTarget, &mLongStart})
    for (float f : {q->x, q->y, q->z, q->w}) a.Write(f);
  return a.Write(mTurnWeight) != 0;
}

bool VehicleRoleBKF::SerializeFrom(Archive& a) { return ReadBlock(a); }

bool VehicleRoleBKF::ReadBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleBKF");
  for (int part : {kArm, kArm2, kArm3, kArm4, kBase})
    if (!in.Matrix(mRotation[part], "a part rotation")) return false;
  if (!in.Float(mYaw, "the yaw") || !in.Matrix(mRotation[kHook], "the hook rotation")) return false;
  // Joint values wait in a local array until the rest of the block has been read and checked. The
  // rotations above go straight into the members.
  float joints[6] = {};
  for (float& f : joints)
    if (!in.Float(f, "a joint value")) return false;
  for (float f : joints)
    if (!std::isfinite(f)) return in.Fail("a joint value that is not a number");
  const float maximum = GetMaxExtension();
  if (joints[0] < kMinRope || joints[0] > 0.0f) return in.Fail("the rope %g out of range", joints[0]);
  if (joints[1] < kMinPitch || joints[1] > 0.0f) return in.Fail("the pitch %g out of range", joints[1]);
  // The small allowance covers rounding in a summed extension. With a maximum of 0 there is no
  // upper limit to test against.
  if (joints[2] < 0.0f || (maximum > 0.0f && joints[2] > maximum + 0.001f))
    return in.Fail("the extension %g out of range", joints[2]);
  int32_t carried = -1, sound = 0, placement = 0;
  bool reserved = false;
  if (!in.Bool(mSupportsOut, "the supports flag") || !in.Int(carried, "the carried object") ||
      !in.Bool(reserved, "a reserved byte") || !in.Bool(mLoadRigid, "the rigid-body flag") ||
      !in.Bool(mBusy, "the busy flag") || !in.Int(sound, "the motor sound") ||
      !in.Int(placement, "the load placement") || !in.Matrix(mLoadRotation, "the load rotation") ||
      !in.Vector(mLoadOffset, "the load offset"))
    return false;
  // -1 stands for no load; anything lower is no id.
  if (carried < -1) return in.Fail("the carried object id %d", carried);
  if (placement < PLACEMENT_NONE || placement > PLACEMENT_ALIGNED_CORNERS_FLOOR)
    return in.Fail("the load placement %d", placement);
  float reservedFloat = 0.0f;
  if (!in.Float(reservedFloat, "a reserved float") || !in.Bool(mAborted, "the aborted flag") ||
      !in.Bool(mLongTurnStarted, "the long-load flag"))
    return false;
  for (Quaternion* q : {&mLongTarget, &mLongStart})
    for (float* f : {&q->x, &q->y, &q->z, &q->w})
      if (!in.Float(*f, "a long-load rotation")) return false;
  if (!in.Float(mTurnWeight, "the turn weight")) return false;
  mRope = joints[0];
  mPitch = joints[1];
  mExtension = joints[2];
  // The offsets cannot be recomputed from the extension, because they depend on how the boom got
  // there.
  for (int k = 0; k < 3; ++k) mSectionOffset[k].x = joints[3 + k];
  mCarriedId = carried;
  mLoadPlacement = placement;
  // A handle of the saved session means nothing now; the busy crane starts
  // its sound again.
  mMotorSound = CopyingState() ? sound : 0;
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleBKF::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin keeps what was sent last; every value written is stored there too, so it is not sent
  // again until it changes.
  auto* twin = static_cast<VehicleRoleBKF*>(TwinRole());
  if (twin == nullptr) return 0;
  // A load that no longer exists is sent as -1.
  const int32_t carried = GetCarriedObject() != nullptr ? mCarriedId : -1;
  if (mode == 0) {
    // A changed load must go out, while moved joints may wait.
    if (carried != twin->mCarriedId) return 2;
    return mRope != twin->mRope || mYaw != twin->mYaw || mPitch != twin->mPitch || mExtension != twin->mExtension
               ? 1
               : 0;
  }
  if (stream == nullptr) return 0;
  bool wrote = false;
  const bool carriedDue = carried != twin->mCarriedId;
  stream->Write(carriedDue);
  if (carriedDue) {
    stream->Write(static_cast<int>(twin->mCarriedId = carried));
    mOwner->mNetStaleness = 0;
    wrote = true;
  }
  // Pitch, yaw, extension, rope: ReadNetUpdate counts through the same order. Each has a presence
  // flag, written even if nothing follows.
  float* mine[4] = {&mPitch, &mYaw, &mExtension, &mRope};
  float* theirs[4] = {&twin->mPitch, &twin->mYaw, &twin->mExtension, &twin->mRope};
  for (int k = 0; k < 4; ++k) {
    const bool due = *mine[k] != *theirs[k];
    stream->Write(due);
    if (!due) continue;
    stream->Write(*theirs[k] = *mine[k]);
    wrote = true;
  }
  return wrote ? 1 : 0;
}

bool VehicleRoleBKF::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleBKF update");
  auto* twin = static_cast<VehicleRoleBKF*>(TwinRole());
  bool present = false;
  if (!in.Bool(present, "the carried object flag")) return false;
  if (present) {
    int32_t id = -1;
    if (!in.Int(id, "the carried object")) return false;
    EGenericObject* object = id >= 0 && gScene != nullptr ? gScene->GetObject(id) : nullptr;
    // The crane's own vehicle is refused as its load.
    if (object == mOwner) object = nullptr;
    SetCarriedObject(object);
    if (twin != nullptr) twin->mCarriedId = mCarriedId;
  }
  // Each joint first reaches the value received before; the new one waits in
  // the twin for the interpolation.
  for (int k = 0; k < 4; ++k) {
    float* shown = k == 0 ? &mPitch : (k == 1 ? &mYaw : (k == 2 ? &mExtension : &mRope));
    float* previous = twin == nullptr ? nullptr
                                      : (k == 0 ? &twin->mPitch
                                                : (k == 1 ? &twin->mYaw : (k == 2 ? &twin->mExtension : &twin->mRope)));
    // With a shown yaw of 10, a previously received 12 and a new 15, the yaw jumps to 12 and 15
    // goes to the twin. This precedes the presence flag, so a joint without a new value also
    // completes its last move.
    if (previous != nullptr && *previous != *shown) {
      if (k == 0) ChangePitch(*previous - *shown);
      if (k == 1) ChangeYaw(*previous - *shown);
      if (k == 2) ChangeExtension(*previous - *shown);
      if (k == 3) mRope = Clamp(*previous, kMinRope, 0.0f);
    }
    if (!in.Bool(present, "a joint flag")) return false;
    if (!present) continue;
    float received = 0.0f;
    if (!in.Float(received, "a joint value")) return false;
    if (!std::isfinite(received)) return in.Fail("a joint value that is not a number");
    // Without a twin there is nothing to interpolate from, and the joint takes the received value
    // at once, within its range.
    if (previous != nullptr) {
      *previous = received;
    } else {
      if (k == 0) ChangePitch(received - mPitch);
      if (k == 1) ChangeYaw(received - mYaw);
      if (k == 2) ChangeExtension(received - mExtension);
      if (k == 3) mRope = Clamp(received, kMinRope, 0.0f);
    }
  }
  return true;
}
