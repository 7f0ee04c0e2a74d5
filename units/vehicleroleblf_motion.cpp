// The pontoon-bridge vehicle's step: the crane rope, the support legs, the
// pontoon at the hook, and the work boat's states while the install action
// builds the bridge (falls, drives, tows), with its rocking on the water.
#include <cmath>

#include "audio/ahelper.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/math/vismatrix4x4.h"
#include "engine/model/visbone.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/partname.h"
#include "units/roleeffect.h"
#include "units/vehicleroleblf.h"
#include "world/drawrandom.h"
#include "world/ebridgeinstallpoint.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

void PlayAt(const char16_t* file, const VisVector_cl& p) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(file), p.x, p.y, p.z, false);
}

// The heading of a direction in whole degrees, as the engine gives it.
float Heading(const VisVector_cl& d) {
  // The angles come back as integers, so differences between two headings in Drive are whole
  // degrees.
  int heading = 0, pitch = 0, roll = 0;
  VisMath_cl::CalcVectorAngles(d, heading, pitch, roll);
  return float(heading);
}

// Brings a difference of headings to the shorter way round: 170 minus -170 is 340 and becomes -20.
float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// How the boat turns and tows in one state. The step is in degrees per call of Drive and is not
// scaled by the step length.
struct Turning {
  float axis;  // -1 the negative first column, +1 the positive, 0 none
  float threshold;
  float step;
  bool towed;
};

// States without a row, such as 7 and 11, move without turning or towing. Where turning is on, the
// threshold exceeds the step: in state 5 a boat 3 degrees off turns by 2.3 once and then lies
// within 2.4.
Turning TurningOf(int state) {
  switch (state) {
    case 4: return {-1.0f, 0.5f, 0.4f, false};
    case 5: return {-1.0f, 2.4f, 2.3f, false};
    case 8: return {1.0f, 1.1f, 0.6f, true};
    case 9: return {0.0f, 0.0f, 0.0f, true};
    case 10: return {1.0f, 0.5f, 0.4f, true};
    default: return {0.0f, 0.0f, 0.0f, false};
  }
}

// Gives 0 when there is no entity or no bounding box.
float LengthX(const EGenericObject& object) {
  VisBoundingBox_cl box;
  if (object.mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(object.mEntity, box))
    return box.m_vMax.x - box.m_vMin.x;
  return 0.0f;
}

VisVector_cl Flat(VisVector_cl v) {
  v.z = 0.0f;
  return v;
}

}  // namespace

void VehicleRoleBLF::UpdateRope() {
  // The truck's position stands in for the crane tip when there is no entity or the bone cannot be
  // read.
  mCraneTip = mOwner->mPosition;
  if (mOwner->mEntity != nullptr) {
    VisBone_cl bone(mOwner->mEntity, "bone05");
    VisMatrix4x4_cl m;
    if (bone.GetIndex() >= 0 && bone.GetNormalizedGlobalBoneMatrix(m))
      mCraneTip = VisVector_cl(m.m[3], m.m[7], m.m[11]) + VisVector_cl(m.m[0], m.m[4], m.m[8]) * 110.0f;
  }
  // The hook hangs straight down, so RopeLength() gives back mRopeLength once this has run.
  mHook = mCraneTip - VisVector_cl(0.0f, 0.0f, mRopeLength);
  if (mRope.Exists()) {
    mRope.BuildFacingPlane(mCraneTip, mHook, RopeStrip::CameraPosition());
    mRope.Show(true);
  }
}

bool VehicleRoleBLF::Update() {
  if (mOwner->mDestroyed) return true;
  const float dt = GetSceneLink().StepLength();
  if (mRopeActive) {
    // The rope winds at 200 per unit of time and rests within 2 of the target. With a step length
    // of 0.05 it moves by 10, so from 250 toward 300 it takes five steps.
    const float d = RopeLength();
    if (mRopeTarget - 2.0f > d)
      mRopeLength += 200.0f * dt;
    else if (d > mRopeTarget + 2.0f)
      mRopeLength -= 200.0f * dt;
    // Must run before the pontoon and the boat are placed below, because both hang from mHook.
    UpdateRope();
  }
  // Only the legs are placed here; the boat follows the truck further down, and only in state 0.
  PlaceParts(mOwner->mPosition, mOwner->mRotation, false);
  if (mPontoonOnHook && mPontoon != nullptr) {
    const VisVector_cl at = mHook - VisVector_cl(0.0f, 0.0f, 75.0f);
    mPontoon->SetPosition(at);
    mPontoon->SetHeight(at.z);
    mPontoon->UpdatePlacement();
  }
  if (mBoat != nullptr && mBoatState == 0)
    PlaceParts(mOwner->mPosition, mOwner->mRotation, true);
  else
    StepBoat();
  // Comes after StepBoat, so the rocking is laid over this step's final position and state.
  if (mBoat != nullptr && !mBoat->IsFlagSet(OF_HIDDEN) && mBoatState != 0) Rock();
  return true;
}

// Moves the boat one step in the horizontal plane and turns it by the row of the current state.
// The caller must make sure that mBoat is set, as StepBoat does.
bool VehicleRoleBLF::Drive(const VisVector_cl& target, float* headingOff) {
  const Turning turning = TurningOf(mBoatState);
  const VisVector_cl d = Flat(target - mBoat->mPosition);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const bool reached = length <= kReached;
  // The length is above 10 here, so the division is sound. With a step length of 0.05 the boat
  // covers 6, less than the tolerance, and so does not overshoot.
  if (!reached) mBoat->SetPosition(mBoat->mPosition + d * (kBoatSpeed * GetSceneLink().StepLength() / length));
  if (headingOff != nullptr) *headingOff = 0.0f;
  // Turning goes on after the target is reached, so state 5 can wait on the spot until the heading
  // fits as well.
  if (turning.axis != 0.0f && length > 0.0f) {
    const float off = Wrap(Heading(d) - Heading(mBoat->mRotation.GetColumn(0) * turning.axis));
    if (headingOff != nullptr) *headingOff = off;
    if (std::fabs(off) > turning.threshold) {
      mBoat->SetRotation(RotationZ(off > 0.0f ? turning.step : -turning.step) * mBoat->mRotation);
      if (turning.towed && mPontoon != nullptr) mPontoon->SetRotation(mBoat->mRotation * RotationZ(-90.0f));
    }
  }
  // The offset is in the boat's own frame, so the pontoon swings round with the boat as if fixed
  // to it.
  if (turning.towed && mPontoon != nullptr) mPontoon->SetPosition(mBoat->mPosition + mBoat->mRotation * mWaypoints[3]);
  return reached;
}

// Ends a fall for the boat or the pontoon: sets the exact water height and clears the fall time
// for the next drop. The old effect and motor sound are stopped first, as the role keeps only one
// of each.
void VehicleRoleBLF::Splash(EGenericObject& object, float waterZ) {
  object.SetHeight(waterZ);
  object.UpdatePlacement();
  mFallTime = 0.0f;
  roleeffect::Destroy(mSplash);
  mSplash = roleeffect::CreateAt(kSplash, object.mPosition);
  PlayAt(u"mod:Audio/FX/Misc/splashponton.wav", mLaunchPoint);
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) {
    if (mEngineSound > 0) sounds->StopSample(mEngineSound);
    const bool second = DrawRand() % 2 == 1;
    mEngineSound = sounds->PlaySample3D(
        BLWString(second ? u"mod:Audio/FX/vehicles/Motorboat02.wav" : u"mod:Audio/FX/vehicles/Motorboat01.wav"),
        mLaunchPoint.x, mLaunchPoint.y, mLaunchPoint.z, true);
  }
}

// State 3 has no case: it is the rest state where each sequence ends. The sequences are 2 to 3, 4
// to 5 to 3, 6 to 3, 7 to 3, 8 to 9 to 10 to 3, and 11 to 3. In state 1 the boat hangs 60 below
// the hook until the state is changed from outside.
void VehicleRoleBLF::StepBoat() {
  if (mBoat == nullptr) return;
  const float dt = GetSceneLink().StepLength();
  const VisVector_cl y = mInstallPoint != nullptr ? mInstallPoint->mArea.mRotation.GetColumn(1) : VisVector_cl(0, 1, 0);
  const VisVector_cl x = mInstallPoint != nullptr ? mInstallPoint->mArea.mRotation.GetColumn(0) : VisVector_cl(1, 0, 0);
  auto lookAt = [this](const VisVector_cl& point) {
    const VisVector_cl level(point.x, point.y, mBoat->mPosition.z);
    return VisMath_cl::MatrixLookAt(mBoat->mPosition, level);
  };
  switch (mBoatState) {
    case 1: {
      const VisVector_cl at = mHook - VisVector_cl(0.0f, 0.0f, 60.0f);
      mBoat->SetPosition(at);
      mBoat->SetHeight(at.z);
      mBoat->UpdatePlacement();
      break;
    }
    case 2: {
      mFallTime += dt;
      // Free fall from the stored height: from 400, after a time of 1, the boat is at 154.75. Once
      // h is no longer above the water, Splash sets the exact height.
      const float h = mFallStart - kFall * mFallTime * mFallTime;
      if (h > mLaunchPoint.z) {
        mBoat->SetHeight(h);
        mBoat->UpdatePlacement();
        break;
      }
      Splash(*mBoat, mLaunchPoint.z);
      if (Prototype* prototype = mBoat->mPrototype)
        for (int i = 0; i < prototype->mChildren.GetCount(); ++i)
          if (PrototypeChild* child = prototype->mChildren[i]; child != nullptr && IsPartName(child->mName, "wave"))
            mBoat->SetChildEnabled(child, true);
      mBoatState = 3;
      break;
    }
    case 4:
      if (Drive(mWaypoints[0])) mBoatState = 5;
      break;
    case 5: {
      float off = 0.0f;
      // The limit equals the turning threshold of state 5; beyond it Drive is still turning. The
      // rest of the error is removed by setting the launch rotation outright.
      if (Drive(mWaypoints[1], &off) && std::fabs(off) <= 2.4f) {
        mBoat->SetRotation(mLaunchRotation);
        mBoatState = 3;
      }
      break;
    }
    case 6: {
      // With no pontoon to drop, the state goes back to rest instead of waiting for a landing that
      // cannot come.
      if (mPontoon == nullptr) {
        mBoatState = 3;
        break;
      }
      mFallTime += dt;
      const float h = mFallStart - kFall * mFallTime * mFallTime;
      if (h > mLaunchPoint.z + 5.0f) {
        mPontoon->SetHeight(h);
        mPontoon->UpdatePlacement();
        break;
      }
      mPontoon->mPontonBridge = true;
      mPontoon->mBridgeInstallPoint = mInstallPoint;
      Splash(*mPontoon, mLaunchPoint.z + 5.0f);
      mBoatState = 3;
      break;
    }
    case 7:
      if (!Drive(mWaypoints[2])) break;
      PlayAt(u"mod:/Audio/FX/vehicles/Thwbridge01.wav", mWaypoints[2]);
      // Turns the world offset into the boat's frame; Drive and state 9 multiply it by the boat's
      // rotation again. It has to be stored here, before the towing states 8 to 10 use it.
      if (mPontoon != nullptr) mWaypoints[3] = mBoat->mRotation.TransposedMul(mPontoon->mPosition - mBoat->mPosition);
      mBoatState = 3;
      break;
    case 8:
      if (!Drive(mWaypoints[4])) break;
      mWaypoints[5] = mWaypoints[4] - y * 200.0f;
      mBoatState = 9;
      break;
    case 9: {
      const VisVector_cl o = mWaypoints[3];
      // The boat stops short of waypoint index 4 by 0.4 of the towing offset: an offset of length
      // 250 gives a target 100 from it along y.
      const float reach = 0.4f * std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
      const VisMatrix3x3_cl look = lookAt(mWaypoints[4]);
      // The row of state 9 has no turning axis, so the heading is set here and not by Drive.
      mBoat->SetRotation(look);
      const bool reached = Drive(Flat(mWaypoints[4] + y * reach) + VisVector_cl(0, 0, mWaypoints[4].z));
      if (mPontoon != nullptr)
        mPontoon->SetPositionAndRotation(mBoat->mPosition + mBoat->mRotation * mWaypoints[3], look * RotationZ(-90.0f));
      if (!reached) break;
      mWaypoints[5] = mWaypoints[4] - y * 200.0f;
      mBoatState = 10;
      break;
    }
    case 10: {
      if (!Drive(mWaypoints[5])) break;
      PlayAt(u"mod:/Audio/FX/vehicles/Thwbridge01.wav", mWaypoints[5]);
      if (mPontoon != nullptr) {
        // The next pontoon's point moves along the area's x axis by the length less 12, so
        // neighbours overlap: a length of 212 moves it by 200.
        const float laid = LengthX(*mPontoon) - 12.0f;
        if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mPontoon, true);
        mPontoon->SetPositionAndRotation(mWaypoints[5], mInstallPoint != nullptr ? mInstallPoint->mArea.mRotation
                                                                                  : mOwner->mRotation);
        mWaypoints[4] = mWaypoints[4] - x * laid;
      }
      // The laid pontoon stays in the scene; clearing the pointer only ends the tow.
      mPontoon = nullptr;
      mBoatState = 3;
      break;
    }
    case 11: {
      mBoat->SetRotation(lookAt(mWaypoints[5]));
      // The offset is given in the launch frame, so the boat's final place does not depend on its
      // present heading. The motor stops only on arrival.
      if (!Drive(mWaypoints[5] + Flat(mLaunchRotation * VisVector_cl(-250.0f, 100.0f, 0.0f)))) break;
      if (mEngineSound > 0)
        if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->StopSample(mEngineSound);
      mEngineSound = 0;
      mBoatState = 3;
      break;
    }
    default: break;
  }
}

void VehicleRoleBLF::Rock() {
  const float dt = GetSceneLink().StepLength();
  for (int i = 0; i < 2; ++i) {
    // Near its target an angle gets a new random one: a draw of 0.9 gives 6 degrees. Pitch and
    // roll do this independently of each other.
    if (std::fabs(mRockAngle[i] - mRockTarget[i]) <= 0.2f) {
      mRockTarget[i] = (DrawRandUnit() - 0.5f) * 15.0f;
    } else {
      // With a step length of 0.05 the angle moves by 0.3, less than the 0.4 wide window around
      // the target, so it cannot jump across it.
      const float step = 6.0f * dt;
      mRockAngle[i] += mRockTarget[i] > mRockAngle[i] ? step : -step;
    }
  }
  const VisMatrix3x3_cl rocking = VisMath_cl::EulerToMatrix(0.0f, mRockAngle[0], mRockAngle[1]);
  mBoat->UpdatePlacement();
  if (mBoat->mEntity != nullptr) {
    // Only the entity is tilted. mRotation stays level, so the headings in Drive and the towing
    // offset are not disturbed by the rocking.
    mBoat->mEntity->SetRotationMatrix(rocking * mBoat->mRotation);
    mBoat->mEntity->UpdateEntityChangedStatus();
  }
  // A towed pontoon gets the same tilt as the boat, so the two move as one.
  if (TurningOf(mBoatState).towed && mPontoon != nullptr && mPontoon->mEntity != nullptr) {
    mPontoon->mEntity->SetRotationMatrix(rocking * mPontoon->mRotation);
    mPontoon->mEntity->UpdateEntityChangedStatus();
  }
  // The motor sound is moved along with the boat, since it was started at the launch point.
  if (mEngineSound > 0)
    if (AHelper* sounds = AHelper::GetExisting())
      sounds->SetSamplePosition(mEngineSound, mBoat->mPosition.x, mBoat->mPosition.y, mBoat->mPosition.z, false);
}
