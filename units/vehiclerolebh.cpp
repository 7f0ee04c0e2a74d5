/*
 * Winds two ropes under a helicopter, keeps its lift arm at a rest place and hangs up to two scene
 * objects below the strap. The rope lengths and strap target are the driving state: LowerStrapTo
 * and RaiseStrap only set a target, Update winds the lengths towards it while a fitting action
 * runs, and UpdateRopes then derives end points, strips, stretcher, strap and hanging objects from
 * the lengths. The state twin holds the values last exchanged over the network; WriteNetUpdate
 * sends differences from it and OnFollowObjectPath eases the shown lengths towards it. The save
 * block and the network record are plain sequences, so each writer and its reader must change
 * together.
 */
#include "units/vehiclerolebh.h"

#include <algorithm>
#include <cmath>

#include "audio/ahelper.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/partname.h"
#include "units/roleblockreader.h"
#include "units/roleeffect.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenegrid.h"

VehicleRoleBH::VehicleRoleBH(EVehicle& owner, int32_t type) : VehicleRoleHeli(owner, type) {
  mLiftArmRestRotation.SetZero();
}

VehicleRoleBH::~VehicleRoleBH() {
  ReleaseParts();
  mStrapStrip.Release();
  mHanging[0] = mHanging[1] = -1;
}

const char* VehicleRoleBH::GetEmptyStretcherModel() const {
  return "mod:/Models/Objects/ObjectChildren/fgr_t_stretcher01.v3o";
}

const char* VehicleRoleBH::GetFullStretcherModel() const {
  return "mod:/Models/Objects/ObjectChildren/fgr_t_stretcher02.v3o";
}

// The first offset turns with the helicopter, while the last 40 units are added straight up in the
// world, whatever the tilt. An unrotated owner at the origin gives (33, -55, 75).
VisVector_cl VehicleRoleBH::RopeTop() const {
  return mOwner->mPosition + mOwner->mRotation * VisVector_cl(33.0f, -55.0f, 35.0f) + VisVector_cl(0.0f, 0.0f, 40.0f);
}

// Built like RopeTop but on the opposite side: an unrotated owner at the origin gives (-10, 80,
// 75).
VisVector_cl VehicleRoleBH::StrapTop() const {
  return mOwner->mPosition + mOwner->mRotation * VisVector_cl(-10.0f, 80.0f, 35.0f) + VisVector_cl(0.0f, 0.0f, 40.0f);
}

// ---------------------------------------------------------------- parts

bool VehicleRoleBH::Init() {
  mDust = nullptr;
  mSoundHandle = 0;
  mStretcherPerson = -1;
  mRope.Create();
  mStrapStrip.Create();
  RemoveStretcher();
  CreateStretcher(GetEmptyStretcherModel());
  mRopeShown = false;
  mRopeLength = 0.0f;
  mStrapLength = 0.0f;
  ReleaseParts();
  // When a save is loaded or a state twin is built, the rest place is left alone here, because
  // ReadBlock supplies it from the stream.
  const bool restoring = LoadingSave() || CopyingState();
  if (const Prototype* prototype = mOwner->mPrototype) {
    for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
      PrototypeChild* child = prototype->mChildren[i];
      if (child == nullptr || !IsPartName(child->mName, "liftarm") || !child->Resolve()) continue;
      // With several children of this name the last one that resolves wins. The earlier object
      // leaves mAuxObjects before it is deleted, so the list keeps no dangling pointer.
      if (mLiftArm != nullptr) {
        mAuxObjects.Remove(mLiftArm);
        delete mLiftArm;
      }
      mLiftArm = new Object(child->mPrototype);
      mLiftArm->PostLoad();
      if (mLiftArm->mEntity != nullptr) {
        mLiftArm->mEntity->SetUserData(mOwner);
        mLiftArm->mEntity->SetTraceAccuracy(2);
      }
      if (!restoring) {
        mLiftArmRestPosition = child->mPosition;
        mLiftArmRestRotation = child->mRotation;
      }
      mAuxObjects.Append(mLiftArm);
    }
  }
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (Prototype* strap = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kStrapPrototype)) : nullptr) {
    mStrap = new Object(strap);
    mStrap->PostLoad();
    if (mStrap->mEntity != nullptr) {
      mStrap->mEntity->SetUserData(mOwner);
      mStrap->mEntity->SetTraceAccuracy(2);
    }
    // The strap starts hidden and without a placement; UpdateRopes shows it once mStrapOut is set.
    mStrap->mPlacement = PLACEMENT_NONE;
    mStrap->SetFlag(OF_HIDDEN);
    mAuxObjects.Append(mStrap);
  }
  return true;
}

// The scene grid and mAuxObjects hold plain pointers, so each part is taken out of both before the
// delete. The pointers end up null, which lets Init, Cleanup and the destructor call this
// repeatedly.
void VehicleRoleBH::ReleaseParts() {
  for (EGenericObject** part : {&mLiftArm, &mStrap}) {
    if (*part == nullptr) continue;
    if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(*part, true);
    mAuxObjects.Remove(*part);
    delete *part;
    *part = nullptr;
  }
}

// The strap's own strip and parts go first, then the helicopter's cleanup runs on what is left.
void VehicleRoleBH::Cleanup() {
  mStrapStrip.Release();
  ReleaseParts();
  VehicleRoleHeli::Cleanup();
}

void VehicleRoleBH::OnDestroyed() {
  VehicleRoleHeli::OnDestroyed();
  Cleanup();
  mAuxObjects.Clear();
  mHanging[0] = mHanging[1] = -1;
}

// The rest place is relative to the vehicle, so it is turned by the owner's rotation and then
// moved to its position. This has to be repeated after every move or turn, which is why both
// Update and OnOwnerMoved call it.
void VehicleRoleBH::PlaceLiftArm() {
  if (mLiftArm == nullptr) return;
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  mLiftArm->SetPositionAndRotation(mOwner->mPosition + r * mLiftArmRestPosition, r * mLiftArmRestRotation);
}

// The id is looked up anew on each call, so an object that has left the scene gives null instead
// of a stale pointer. An index other than 0 or 1, an id below 0 and a missing scene give null as
// well.
EGenericObject* VehicleRoleBH::GetHanging(int index) const {
  if (index < 0 || index > 1 || gScene == nullptr || mHanging[index] < 0) return nullptr;
  return gScene->GetObject(mHanging[index]);
}

// ---------------------------------------------------------------- the strap

void VehicleRoleBH::LowerStrapTo(float x, float y, float z, EGenericObject* object) {
  // The target lies 100 above the given point: z = 0 makes the strap stop at 100. Only the height
  // steers the winch, since the rope hangs straight down from StrapTop. The second hanging slot
  // keeps its value.
  mStrapOut = true;
  mStrapTarget = VisVector_cl(x, y, z + 100.0f);
  mHanging[0] = object != nullptr ? object->mID : -1;
}

// The target height is taken from the owner's position at the time of the call and does not follow
// later moves. Both hanging slots are overwritten, so a null argument empties its slot.
void VehicleRoleBH::RaiseStrap(EGenericObject* first, EGenericObject* second) {
  mStrapOut = true;
  mStrapTarget = mOwner->mPosition + VisVector_cl(0.0f, 0.0f, 100.0f);
  mHanging[0] = first != nullptr ? first->mID : -1;
  mHanging[1] = second != nullptr ? second->mID : -1;
}

// Compares heights only. mStrapEnd is refreshed by UpdateRopes, so a new target or length is
// judged by the end point of the last refresh.
bool VehicleRoleBH::IsStrapAtTarget() const { return std::fabs(mStrapEnd.z - mStrapTarget.z) <= kArrivedTolerance; }

// Only the display and the flag change; the strap length and the hanging ids stay as they were.
void VehicleRoleBH::HideStrap() {
  mStrapStrip.Show(false);
  if (mStrap != nullptr) mStrap->SetFlag(OF_HIDDEN);
  mStrapOut = false;
}

// The first passenger found with the Repair command decides alone, even if a later one could stand
// there. Without such a passenger the answer is false.
bool VehicleRoleBH::IsValidEngineerDropPosition(EGenericObject* object, const VisVector_cl& p) {
  if (gScene == nullptr) return false;
  for (int32_t id : mOwner->mPassengers) {
    if (id <= 0) continue;
    EPerson* person = gScene->GetPerson(id);
    if (person != nullptr && person->HasCommand(BLString("Repair"))) return IsFreeDropPlace(person, object, p);
  }
  return false;
}

// Turns the current lengths into end points and moves everything attached to them. It does no
// winding itself, so it can be called after any move without advancing the winches. The strap end
// must be computed before the hanging objects, which take their height from it.
void VehicleRoleBH::UpdateRopes() {
  const VisMatrix3x3_cl& r = mOwner->mRotation;
  const VisVector_cl camera = RopeStrip::CameraPosition();
  if (mRopeShown) {
    mRopeTop = RopeTop();
    mRopeEnd = mRopeTop - VisVector_cl(0.0f, 0.0f, mRopeLength);
    mRope.BuildFacingEachEnd(mRopeTop, mRopeEnd, camera);
    mRope.Show(true);
    if (mStretcher != nullptr) mStretcher->SetPosition(mRopeEnd);
  }
  if (mStrapOut) {
    mStrapTop = StrapTop();
    mStrapEnd = mStrapTop - VisVector_cl(0.0f, 0.0f, mStrapLength);
    mStrapStrip.BuildFacingEachEnd(mStrapTop, mStrapEnd, camera);
    mStrapStrip.Show(true);
    if (mStrap != nullptr) {
      mStrap->ClearFlag(OF_HIDDEN);
      mStrap->SetPositionAndRotation(mStrapEnd, r);
      mStrap->SetHeight(mStrapEnd.z);
    }
  } else if (mStrap != nullptr) {
    mStrap->SetFlag(OF_HIDDEN);
  }
  for (int i = 0; i < 2; ++i)
    if (EGenericObject* hanging = GetHanging(i)) {
      // Only the height follows the strap; x, y and rotation remain the object's own. A strap end
      // at z = 500 puts it at 500 - 115 = 385.
      const VisVector_cl at(hanging->mPosition.x, hanging->mPosition.y, mStrapEnd.z - kHangDepth);
      const VisMatrix3x3_cl own = hanging->mRotation;
      hanging->SetTransform(at, own);
    }
}

// ---------------------------------------------------------------- the step

void VehicleRoleBH::Wind(float& length, float endZ, float targetZ) {
  // A positive difference means the end is above the target, so the rope gets longer. With the end
  // at 300 and the target at 100 the length grows by one step; with the end at 60 it shrinks by
  // one. The step is not cut to the remaining distance, so it is the tolerance that ends the
  // winding.
  const float off = endZ - targetZ;
  if (std::fabs(off) <= kWindTolerance) return;
  const float step = kWindSpeed * GetSceneLink().StepLength();
  length += off > 0.0f ? step : -step;
}

// One step of the simulation. The winches run before UpdateRopes, so the ropes are drawn with the
// length just wound. End heights are computed afresh from the rope tops, because the stored end
// points date from the previous refresh and the helicopter may have moved since.
bool VehicleRoleBH::Update() {
  if (mOwner->mDestroyed) return true;
  if (!IsOnGround()) UpdateWobble();
  UpdateRotorSound();
  if (SoundPlaying())
    if (AHelper* sounds = AHelper::GetExisting())
      sounds->SetSamplePosition(mSoundHandle, mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mPosition.z, false);
  roleeffect::DestroyEnded(mDust);
  PlaceLiftArm();
  // The rescue rope winds only during the lift action, the strap also while evacuating a person or
  // letting down an engineer. In any other action the lengths stand still, even with a target not
  // yet reached.
  const bool lifting = mOwner->IsCurrentAction("EActionLiftWithRope");
  if (mRopeShown && lifting) Wind(mRopeLength, RopeTop().z - mRopeLength, mRopeTarget.z);
  if (mStrapOut && (lifting || mOwner->IsCurrentAction("EActionEvacuatePerson") ||
                    mOwner->IsCurrentAction("EActionLetDownEngineer")))
    Wind(mStrapLength, StrapTop().z - mStrapLength, mStrapTarget.z);
  if (mRopeShown) TurnStretcher();
  if (mRopeShown || mStrapOut) UpdateRopes();
  return true;
}

// Repeats the placing work of Update but leaves out the winding: that is measured by step length
// and would run too fast if each move added to it.
bool VehicleRoleBH::OnOwnerMoved() {
  if (mOwner->mDestroyed) return true;
  if (!IsOnGround()) UpdateWobble();
  UpdateRotorSound();
  if (SoundPlaying())
    if (AHelper* sounds = AHelper::GetExisting())
      sounds->SetSamplePosition(mSoundHandle, mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mPosition.z, false);
  roleeffect::DestroyEnded(mDust);
  PlaceLiftArm();
  if (mRopeShown) TurnStretcher();
  if (mRopeShown || mStrapOut) UpdateRopes();
  return true;
}

// Works on the shown lengths only; the received ones wait in the twin. Without a twin of this type
// there is nothing to follow.
void VehicleRoleBH::OnFollowObjectPath() {
  const auto* twin = dynamic_cast<const VehicleRoleBH*>(TwinRole());
  if (twin == nullptr) return;
  if (mRopeLength != twin->mRopeLength) mRopeLength = InterpolateToward(mRopeLength, twin->mRopeLength);
  if (mStrapLength != twin->mStrapLength) mStrapLength = InterpolateToward(mStrapLength, twin->mStrapLength);
}

// ---------------------------------------------------------------- save block

bool VehicleRoleBH::SerializeTo(Archive& a) {
  // The helicopter's block comes first, as SerializeFrom reads it. The order of the writes below
  // is the format that ReadBlock follows field by field.
  VehicleRoleHeli::SerializeTo(a);
  a.Write(mStrapOut);
  a.Write(mStrapLength);
  for (const VisVector_cl* v : {&mStrapTop, &mStrapEnd, &mStrapTarget}) a.Write(*v);
  // An id whose object is gone is saved as -1, so a loaded game does not start with a dead
  // reference.
  for (int i = 0; i < 2; ++i) a.Write(static_cast<int>(GetHanging(i) != nullptr ? mHanging[i] : -1));
  a.Write(mLiftArmRestPosition);
  const bool written = a.Write(mLiftArmRestRotation) != 0;
  // Archives of an earlier version end here; ReadBlock stops at the same point by the same test.
  if (a.GetVersion() < static_cast<int>(EScene::kLiftArmClipVersion)) return written;
  // The word none stands for a missing arm, and ReadBlock skips the animation when it meets it.
  a.Write(mLiftArm != nullptr ? mLiftArm->GetAnimationName() : BLString("none"));
  return a.Write(mLiftArm != nullptr ? mLiftArm->GetAnimationTime() : 0.0f) != 0;
}

// The stretcher is rebuilt only after both blocks are read, since mRopeShown comes from the
// stream. A state twin skips it.
bool VehicleRoleBH::SerializeFrom(Archive& a) {
  if (!ReadHeliBlock(a) || !ReadBlock(a)) return false;
  if (mRopeShown && !CopyingState()) RebuildStretcher();
  return true;
}

// The strap fields are read into locals and copied over only when all of them arrived, so a block
// cut off among them leaves the strap state as it was. The clip fields follow after that copy.
bool VehicleRoleBH::ReadBlock(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleBH");
  bool out = false;
  float length = 0.0f;
  VisVector_cl top, end, target, rest;
  int32_t hanging[2] = {-1, -1};
  VisMatrix3x3_cl restRotation;
  if (!in.Bool(out, "the strap flag") || !in.Float(length, "the strap length") || !in.Vector(top, "the strap top") ||
      !in.Vector(end, "the strap end") || !in.Vector(target, "the strap target") ||
      !in.Int(hanging[0], "the first hanging person") || !in.Int(hanging[1], "the second hanging person") ||
      !in.Vector(rest, "the lift arm's rest position") || !in.Matrix(restRotation, "the lift arm's rest rotation"))
    return false;
  if (!std::isfinite(length)) return in.Fail("a strap length that is not a number");
  mStrapOut = out;
  mStrapLength = length;
  mStrapTop = top;
  mStrapEnd = end;
  mStrapTarget = target;
  // An id is kept only if it names a person in the present scene; otherwise the slot is empty.
  for (int i = 0; i < 2; ++i)
    mHanging[i] = hanging[i] >= 0 && gScene != nullptr && gScene->GetPerson(hanging[i]) != nullptr ? hanging[i] : -1;
  mLiftArmRestPosition = rest;
  mLiftArmRestRotation = restRotation;
  if (a.GetVersion() < static_cast<int>(EScene::kLiftArmClipVersion)) return true;
  BLString clip;
  float time = 0.0f;
  if (!in.Narrow(clip, "the lift arm's clip") || !in.Float(time, "the lift arm's clip time")) return false;
  // A NaN, infinite or negative time is refused before it can reach the animation.
  if (!std::isfinite(time) || time < 0.0f) return in.Fail("a lift arm's clip time that is no time");
  // The arm's swing goes on where it stood.
  if (mLiftArm != nullptr && clip != "none" && mLiftArm->HasAnimation(clip)) {
    mLiftArm->SetAnimation(clip, true, true, false);
    mLiftArm->SetAnimationTime(time, false);
  }
  return true;
}

// ---------------------------------------------------------------- network delta

int VehicleRoleBH::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin is the record of what was last sent. Each value written is also stored there, so the
  // next call sees only newer changes.
  auto* twin = dynamic_cast<VehicleRoleBH*>(TwinRole());
  if (twin == nullptr) return 0;
  int32_t hanging[2];
  for (int i = 0; i < 2; ++i) hanging[i] = GetHanging(i) != nullptr ? mHanging[i] : -1;
  const bool outDue = mStrapOut != twin->mStrapOut;
  const float lengthOff = std::fabs(mStrapLength - twin->mStrapLength);
  // Sent second first.
  const bool hangingDue[2] = {hanging[0] != twin->mHanging[0], hanging[1] != twin->mHanging[1]};
  // Nothing is written in this mode. A strap length off by 0.5 is ignored, off by 20 gives 1 and
  // off by 80 gives 2; a changed flag or hanging person gives 2 at once.
  if (mode == 0) {
    int answer = WriteHeliNet(nullptr, 0);
    if (outDue || hangingDue[0] || hangingDue[1]) answer = 2;
    if (lengthOff > 1.0f) answer = std::max(answer, lengthOff > 50.0f ? 2 : 1);
    return answer;
  }
  if (stream == nullptr) return 0;
  bool wrote = WriteHeliNet(stream, mode) != 0;
  // Every field is preceded by a presence flag, written even when false, because the reader
  // expects one per field. A present field also resets the owner's staleness.
  auto flag = [&](bool present) {
    stream->Write(present);
    if (present) {
      wrote = true;
      mOwner->mNetStaleness = 0;
    }
    return present;
  };
  if (flag(outDue)) stream->Write(twin->mStrapOut = mStrapOut);
  if (flag(lengthOff > 1.0f)) stream->Write(twin->mStrapLength = mStrapLength);
  // The hanging persons are heavy items: a light update leaves them pending
  // in full, presence and value together.
  for (int i : {1, 0}) {
    if (!flag(mode == 1 && hangingDue[i])) continue;
    stream->Write(static_cast<int>(twin->mHanging[i] = hanging[i]));
    // Position and rotation follow only for an id that still resolves. Otherwise the id sent is
    // -1, and the reader, which expects a place only for ids from 0 up, stays in step.
    if (EGenericObject* person = GetHanging(i)) {
      stream->Write(person->mPosition);
      stream->Write(person->mRotation);
    }
  }
  return wrote ? 1 : 0;
}

// Reads in the order of WriteNetUpdate: helicopter part, strap flag, strap length, second person,
// first person. A failure returns at once, and fields read before it stay applied.
bool VehicleRoleBH::ReadNetUpdate(MemoryArchive* stream) {
  if (!ReadHeliNet(stream)) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleBH update");
  auto* twin = dynamic_cast<VehicleRoleBH*>(TwinRole());
  bool present = false;
  if (!in.Bool(present, "the strap flag's presence")) return false;
  if (present) {
    bool out = false;
    if (!in.Bool(out, "the strap flag")) return false;
    // The strap is hidden right here, as UpdateRopes is not called from Update once both ropes are
    // in.
    if (!out) {
      mStrapStrip.Show(false);
      if (mStrap != nullptr) mStrap->SetFlag(OF_HIDDEN);
    }
    mStrapOut = out;
    if (twin != nullptr) twin->mStrapOut = out;
  }
  if (!in.Bool(present, "the strap length's presence")) return false;
  if (present) {
    if (!in.TwinFloat(mStrapLength, twin != nullptr ? &twin->mStrapLength : nullptr, "the strap length")) return false;
  }
  for (int i : {1, 0}) {
    if (!in.Bool(present, "a hanging person's presence")) return false;
    if (!present) continue;
    int32_t id = -1;
    if (!in.Int(id, "a hanging person")) return false;
    // The host sends the place of every person it names; it is read
    // whether or not the person is known here.
    EPerson* person = nullptr;
    if (id >= 0) {
      VisVector_cl position;
      VisMatrix3x3_cl rotation;
      if (!in.Vector(position, "a hanging person's position") || !in.Matrix(rotation, "a hanging person's rotation"))
        return false;
      person = gScene != nullptr ? gScene->GetPerson(id) : nullptr;
      if (person != nullptr) person->SetTransform(position, rotation);
    }
    // A person unknown here empties the slot, and the twin gets the same result so that both
    // agree.
    mHanging[i] = person != nullptr ? id : -1;
    if (twin != nullptr) twin->mHanging[i] = mHanging[i];
  }
  return true;
}
