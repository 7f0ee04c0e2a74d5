// EVehicle: the locomotive pulls its coupled waggons, plays the running
// sounds and brakes when it or a waggon burns or is a wreck.
#include <cmath>

#include "audio/ahelper.h"
#include "engine/math/vismath.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr const char* kTrainStart = "mod:Audio/FX/Vehicles/Train06.wav";
constexpr const char* kTrainRunning = "mod:Audio/FX/Vehicles/Train01.wav";
constexpr const char* kTrainBrake = "mod:Audio/FX/Vehicles/Train05.wav";
// The brake brings the path speed to 0 within this time.
constexpr float kBrakeSeconds = 0.5f;

// False also when there is no AHelper, so false alone does not prove that the sample has ended;
// UpdateTrain tests for the helper separately.
bool SoundPlaying(int handle) {
  AHelper* sounds = AHelper::GetExisting();
  return handle > 0 && sounds != nullptr && sounds->IsSamplePlaying(handle);
}

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool Stricken(EVehicle& vehicle) { return vehicle.IsBurning() || vehicle.mDestroyed || vehicle.mBurnStatus == 4; }

}  // namespace

// The list keeps the waggon's id, not its pointer, so UpdateTrain looks it up again on each step
// and copes with one that is gone. The offset is taken in world axes from where both stand now, so
// the waggon must be in place before it is coupled.
bool EVehicle::AddTrainWaggon(EVehicle* waggon) {
  if (waggon == nullptr) return false;
  Waggon entry;
  entry.mId = waggon->mID;
  entry.mOffset = waggon->mPosition - mPosition;
  mWaggons.Append(entry);
  mNumWaggons = mWaggons.GetCount();
  waggon->SetContainer(this);
  return true;
}

bool EVehicle::RemoveTrainWaggon(EVehicle* waggon) {
  if (waggon == nullptr) return false;
  for (auto* n = mWaggons.GetHead(); n != nullptr; n = n->next)
    if (n->value.mId == waggon->mID) {
      mWaggons.RemoveAt(n);
      mNumWaggons = mWaggons.GetCount();
      waggon->SetContainer(nullptr);
      return true;
    }
  return false;
}

void EVehicle::TrainBrake() {
  const float step = GetSceneLink().StepLength();
  // With a step of 0.05 the second argument is a tenth of mPathSpeed (0.05 / 0.5); with a step of
  // 0 it is the whole of it.
  SetCurrentPathSpeed(0.0f, step > 0.0f ? mPathSpeed * step / kBrakeSeconds : mPathSpeed);
  // Braking already: the brake's own sound plays on.
  if (mTrainBraking) return;
  if (SoundPlaying(mTrainSound)) StopTrainSound();
  mTrainSound = -1;
  mTrainBraking = true;
  if (ESoundPlayer* player = ESoundPlayer::GetInstance()) {
    const int handle = player->PlaySample3D(BLWString(kTrainBrake), mPosition.x, mPosition.y, mPosition.z, false);
    // A handle of 0 becomes -1, the value UpdateTrain takes for no sound.
    mTrainSound = handle != 0 ? handle : -1;
  }
}

void EVehicle::UpdateTrain() {
  if (mWaggons.GetCount() == 0 || gScene == nullptr) return;
  if (!mMoving) {
    // A brake sound is left to play out.
    if (mTrainSound != -1 && !mTrainBraking) StopTrainSound();
    return;
  }
  if (Stricken(*this)) {
    TrainBrake();
    return;
  }
  if (!mTrainBraking) {
    // The start sound plays first and the running sound follows once it has ended. Without an
    // AHelper SoundPlaying is false on every step, so the second test keeps the running sound from
    // being started again each time.
    if (mTrainSound == -1)
      mTrainSound = StartAttachedSound(kTrainStart, false);
    else if (!SoundPlaying(mTrainSound) && AHelper::GetExisting() != nullptr)
      mTrainSound = StartAttachedSound(kTrainRunning, true);
  }
  const float step = GetSceneLink().StepLength();
  if (mWaggons.GetCount() == 1) {
    EVehicle* waggon = gScene->GetVehicle(mWaggons.GetHead()->value.mId);
    if (waggon == nullptr) return;
    const VisVector_cl o = mWaggons.GetHead()->value.mOffset;
    const float length = Length(o);
    const VisVector_cl n = length > 0.0f ? o * (1.0f / length) : VisVector_cl(0, 0, 0);
    const float half = 0.5f * (mBox.m_vMax.x - mBox.m_vMin.x);
    // Half the locomotive's box length comes off the offset: (-10, 0, 0) with a box from -4 to 4
    // in x gives (-6, 0, 0). The locomotive's rotation carries this to the hitch, the waggon's new
    // rotation carries it on from the hitch to the target.
    const VisVector_cl shortened = o - n * half;
    const VisVector_cl hitch = mPosition + mRotation * shortened;
    const VisMatrix3x3_cl rotation = VisMath_cl::MatrixLookAt(waggon->mPosition, hitch);
    VisVector_cl target = hitch + rotation * shortened;
    ERouteFinder* router = ERouteFinder::GetInstance();
    // Without a route finder the target counts as free. If it is blocked and no other position is
    // found, the waggon stays where it is for this step.
    bool free = router == nullptr || !router->HasCollision(waggon, target, rotation, 0, 0.0f);
    if (!free && router != nullptr) free = router->FindAvailablePosition(waggon, target, 50.0f, 0);
    if (free) {
      // Taken before MoveTo changes the position it is measured from.
      const VisVector_cl moved = target - waggon->mPosition;
      waggon->MoveTo(target, rotation, true);
      waggon->mMoving = true;
      // A move of 2 in a step of 0.05 gives 2 / 2.5 = 0.8; a step of 0 gives 0 instead of a
      // division by zero.
      waggon->mSpeed = step > 0.0f ? Length(moved) / (50.0f * step) : 0.0f;
      waggon->OnMoveStart();
      waggon->SetVelocity(moved);
    }
    if (Stricken(*waggon)) TrainBrake();
    return;
  }
  for (auto* node = mWaggons.GetHead(); node != nullptr; node = node->next) {
    EVehicle* waggon = gScene->GetVehicle(node->value.mId);
    if (waggon == nullptr) continue;
    // With several waggons each keeps its offset as coupled, not turned with the locomotive, and
    // its own rotation.
    waggon->MoveTo(mPosition + node->value.mOffset, waggon->mRotation, true);
    waggon->mMoving = true;
    waggon->mSpeed = step > 0.0f ? Length(node->value.mOffset) / (50.0f * step) : 0.0f;
    waggon->OnMoveStart();
    waggon->SetVelocity(mVelocity);
    if (Stricken(*waggon)) {
      TrainBrake();
      return;
    }
  }
}
