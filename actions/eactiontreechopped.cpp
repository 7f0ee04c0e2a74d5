/*
 * Plays the fall of a cut tree and leaves a log in its place, or swaps a low tree for a destroyed
 * bush. Init turns the cut direction into a heading and a fall axis. The first Update lays a
 * hidden log and may change the axis to suit it; later ones tip the tree by elapsed time, and
 * FinishFall then swaps the tree for the log. The log is held by id and looked up through GetLog,
 * so one that has left the scene reads as null.
 */
#include "actions/eactiontreechopped.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "world/terraintype.h"
#include "world/blockreader.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr float kTreePi = 3.14159265f;

// The rotation about the vertical axis by the heading.
VisMatrix3x3_cl HeadingRotation(float degrees) { return VisMath_cl::EulerToMatrix(degrees, 0.0f, 0.0f); }

// Horizontal axis at right angles to the heading, about which the tree tips: heading 0 gives (0,
// 1, 0) and heading 90 gives (-1, 0, 0).
VisVector_cl FallAxis(float degrees) {
  const float a = degrees * kTreePi / 180.0f;
  return VisVector_cl(-std::sin(a), std::cos(a), 0.0f);
}

EGenericObject* MakeFromPrototype(const char16_t* file) {
  Prototype* prototype = gScene != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
  return prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
}

// Without a route finder nothing counts as a collision, so LayLog then keeps the original heading.
bool LogCollides(EGenericObject& log) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && router->HasCollision(&log, log.mPosition, log.mRotation, 0, 0.0f);
}

}  // namespace

unsigned char EActionTreeChopped::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTreeChopped::Init(EGenericObject* owner, const VisVector_cl& direction) {
  if (!SetOwner(owner) || owner == nullptr) return false;
  mLogPosition = mTreePosition = owner->mPosition;
  mDuration = cvar::z4_chop_time().GetFloat();
  mElapsed = 0.0f;
  mFallDone = false;
  // Only x and y of the direction count. atan2 yields -180 to 180, and negative angles are moved
  // up a turn: (0, -1) gives -90, stored as 270.
  float heading = std::atan2(direction.y, direction.x) * 180.0f / kTreePi;
  if (heading < 0.0f) heading += 360.0f;
  mHeading = heading;
  mAxis = FallAxis(mHeading);
  mStartRotation = owner->mRotation;
  owner->SetPlacement(PLACEMENT_NONE);
  owner->SetHeight(owner->mPosition.z);
  mFirstStep = true;
  mLogId = -1;
  return true;
}

EGenericObject* EActionTreeChopped::GetLog() const {
  return mLogId >= 0 && gScene != nullptr ? gScene->GetObject(mLogId) : nullptr;
}

int EActionTreeChopped::ReplaceBush() {
  mFirstStep = false;
  mOwner->Hide();
  if (EGenericObject* bush = MakeFromPrototype(kBushPrototype)) {
    bush->mTerrain = TERRAIN_SQUAD;
    bush->SetPlacement(PLACEMENT_NONE);
    bush->SetPosition(mLogPosition);
    bush->SetHeight(mLogPosition.z);
    bush->ClearFlag(OF_CUTABLE);
  }
  return UPDATE_DONE_FINAL;
}

// If the log cannot be created the tree still falls, along the heading from Init, with mLogId left
// at -1.
void EActionTreeChopped::LayLog() {
  EGenericObject* log = MakeFromPrototype(kLogPrototype);
  if (log != nullptr) {
    log->SetPlacement(PLACEMENT_ALIGNED_SAMPLED);
    log->SetHeight(0.0f);
    log->mTerrain = TERRAIN_SQUAD;
    log->ClearFlag(OF_CUTABLE);
    mOwner->ClearFlag(OF_CUTABLE);
    mOwner->Hide();
    auto placeAt = [&](float heading) {
      log->SetPositionAndRotation(mLogPosition, HeadingRotation(heading));
      log->mPlacementDirty = true;
      log->UpdatePlacement();
      return !LogCollides(*log);
    };
    // Offsets 0, -10, +20, -30, ... until a side is free or 170 is passed.
    float g = 0.0f;
    float chosen = mHeading;
    bool found = false;
    // If the heading itself is blocked, g becomes 10 and -10 is tried; if that fails too, g is 20.
    // When +20 is free, g stays 20 and -20 is tried as well, and the minus side wins if both are
    // free. When +20 is blocked, the minus try is -30 instead. The last pair is +160 and -170,
    // after which g reaches 180 and the loop ends.
    while (!found) {
      const bool firstFree = placeAt(mHeading + g);
      if (!firstFree) g += 10.0f;
      const bool secondFree = placeAt(mHeading - g);
      if (secondFree) {
        chosen = mHeading - g;
        found = true;
      } else if (firstFree) {
        chosen = mHeading + g;
        found = true;
      } else {
        g += 10.0f;
        if (g > 170.0f) break;
      }
    }
    VisMatrix3x3_cl rotation = HeadingRotation(chosen);
    // With all tries blocked, the log keeps the rotation of the last one and a free place is
    // sought within kLogSearch, while the tree falls along the original heading.
    if (!found) {
      rotation = log->mRotation;
      chosen = mHeading;
      if (ERouteFinder* router = ERouteFinder::GetInstance()) router->FindFreePosition(log, mLogPosition, kLogSearch, 0.5f, 0);
    }
    // The tries left the log at the last heading tested, which need not be the chosen one, so it
    // is placed once more before being hidden until FinishFall.
    log->SetPositionAndRotation(mLogPosition, rotation);
    log->mPlacementDirty = true;
    log->UpdatePlacement();
    log->Hide();
    mAxis = FallAxis(chosen);
    mLogId = log->mID;
    mOwner->Show();
  }
  const bool second = GameRand() >= 32384;
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(second ? u"mod:Audio/FX/misc/treefall02.wav" : u"mod:Audio/FX/misc/treefall01.wav"),
                         mOwner->mPosition.x, mOwner->mPosition.y, mOwner->mPosition.z, false);
}

void EActionTreeChopped::FinishFall() {
  SceneLink& link = GetSceneLink();
  if (link.missionTreeChopped != nullptr) link.missionTreeChopped(mOwner);
  mOwner->Hide();
  if (EGenericObject* log = GetLog()) {
    log->Show();
    // The place is tested again because the scene may have changed during the fall. If the log
    // collides and no free place is found, it is removed and mLogId cleared, so the mission is not
    // told of it.
    if (LogCollides(*log)) {
      ERouteFinder* router = ERouteFinder::GetInstance();
      VisVector_cl place = log->mPosition;
      if (router != nullptr && router->FindFreePosition(log, place, kLogSearch, 0.5f, 0)) {
        log->SetPosition(place);
        log->mPlacementDirty = true;
        log->UpdatePlacement();
      } else {
        gScene->RemoveActor(log);
        mLogId = -1;
      }
    }
    if (EGenericObject* kept = GetLog(); kept != nullptr && link.missionTreeLogCreated != nullptr)
      link.missionTreeLogCreated(kept);
  }
  mFallDone = true;
}

int EActionTreeChopped::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_DONE;
  if (mFirstStep && mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z < kBushHeight) return ReplaceBush();
  mFirstStep = false;
  // Elapsed time is exactly zero only until a step of time has been added, so a load in mid-fall
  // does not lay a second log.
  if (mElapsed == 0.0f) LayLog();
  mElapsed += GetSceneLink().StepLength();
  if (mElapsed < mDuration) {
    const float t = mElapsed / mDuration;
    // The fourth power starts the fall slowly and ends it fast: at half the time the tilt is
    // 0.0625 * 90, about 5.6 degrees, and at 0.9 of the time about 59.
    mOwner->SetRotation(VisMath_cl::MatrixFromAxisAngle(mAxis, t * t * t * t * 90.0f));
    return UPDATE_RUNNING;
  }
  if (mDust.Get() == nullptr && mDust.Create(BLString(kDustEffect))) {
    mDust.Get()->SetPosition(mOwner->mPosition);
    // Gets the heading back from the axis (-sin, cos): for (-1, 0) atan2(1, 0) gives 90 degrees.
    mDust.Get()->SetRotation(VisVector_cl(std::atan2(-mAxis.x, mAxis.y) * 180.0f / kTreePi, 0.0f, 0.0f));
    SendEffectToClients(mDust.Get());
  }
  if (!mFallDone) FinishFall();
  return mElapsed > mDuration + kLinger ? UPDATE_DONE_FINAL : UPDATE_RUNNING;
}

void EActionTreeChopped::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mDuration;
  callback->Parameters[1].fValue = mElapsed;
}

bool EActionTreeChopped::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mLogPosition);
  archive.Write(mAxis);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) archive.Write(mStartRotation(r, c));
  archive.Write(mTreePosition);
  archive.Write(mDuration);
  archive.Write(mElapsed);
  archive.Write(mFallDone);
  archive.Write(mHeading);
  archive.Write(static_cast<int32_t>(GetLog() != nullptr ? mLogId : -1));
  ParticleEffect* dust = mDust.Get();
  archive.Write(dust != nullptr);
  if (dust != nullptr) archive.Write(dust);
  archive.Write(mFirstStep);
  return !archive.IsDamaged();
}

bool EActionTreeChopped::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl logPosition, axis, treePosition;
  float m[9] = {};
  float duration = 0.0f, elapsed = 0.0f, heading = 0.0f;
  bool fallDone = false, hasDust = false, firstStep = true;
  int32_t log = -1;
  if (!in.Vector(logPosition, "the log's place") || !in.Vector(axis, "the fall axis")) return false;
  for (float& value : m)
    if (!in.Float(value, "the start rotation")) return false;
  if (!in.Vector(treePosition, "the tree's place") || !in.Float(duration, "the fall time") ||
      !in.Float(elapsed, "the time run") || !in.Bool(fallDone, "the fall done") || !in.Float(heading, "the heading") ||
      !in.Int(log, "the log") || !in.Bool(hasDust, "the dust flag"))
    return false;
  if (!std::isfinite(duration) || !std::isfinite(elapsed) || elapsed < 0.0f || !std::isfinite(heading))
    return in.Fail("the fall time or heading is not a number");
  mDust.Destroy();
  if (hasDust && !mDust.ReadState(archive, BLString(kDustEffect))) return in.Fail("cut off in the dust");
  if (!in.Bool(firstStep, "the first step")) return false;
  // These fields are assigned only after the whole block has been read, so a cut-off stream leaves
  // them as they were. The dust is the exception: it is destroyed before its state is read.
  mLogPosition = logPosition;
  mAxis = axis;
  for (int i = 0; i < 9; ++i) mStartRotation(i / 3, i % 3) = m[i];
  mTreePosition = treePosition;
  mDuration = duration;
  mElapsed = elapsed;
  mFallDone = fallDone;
  mHeading = heading;
  // The id must resolve in the scene now, otherwise it is dropped; the log therefore has to be
  // there before this action is read.
  mLogId = log >= 0 && gScene != nullptr && gScene->GetObject(log) != nullptr ? log : -1;
  mFirstStep = firstStep;
  return true;
}

EActionTreeChopped* EGenericObject::PushActionTreeChopped(int mode, const VisVector_cl& direction) {
  return PushAction<EActionTreeChopped>(mode, direction);
}
