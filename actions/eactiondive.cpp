/*
 * Sends a diver below the water and marks what he finds. Update runs the states in order: it
 * checks the water and plays the way down, hides him, counts the time below, then shows him again
 * and looks for a sunken object. FindWaterArea supplies the area, FindSunkenObject picks the
 * object in it, and DropBuoy sets the buoy and records both ids for GetInfo. The splash belongs to
 * the action and is destroyed after each animation and in End.
 */
#include "actions/eactiondive.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolefmb.h"
#include "world/blockreader.h"
#include "world/detailpolygon.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

bool DiveIsBuoy(const EActor* actor) { return actor->mName == u"fgrr_signal"; }

// An invalid box counts as height 0, so the buoy then starts level with the top of the sunken
// object.
float DiveBoxHeight(const EGenericObject& object) {
  return object.mBox.IsValid() ? object.mBox.m_vMax.z - object.mBox.m_vMin.z : 0.0f;
}

}  // namespace

unsigned char EActionDive::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDive::Init(EGenericObject* owner, float duration) {
  // The duration must be finite: with an infinite one the diver would stay under for good. Zero or
  // less brings him up in his first step under water.
  if (!SetOwner(owner) || owner->mType != ACTOR_PERSON || !std::isfinite(duration)) return false;
  mDuration = duration;
  mFoundId = mBuoyId = -1;
  mState = 0;
  mElapsed = 0.0f;
  mSplash.Destroy();
  return true;
}

EVirtualObject* EActionDive::FindWaterArea(const VisVector_cl& point) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(point.x, point.y, point.z, 1.0f, ACTOR_VIRTUAL)) return nullptr;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    if (actor == nullptr || actor->mType != ACTOR_VIRTUAL) continue;
    auto* area = static_cast<EVirtualObject*>(actor);
    if (area->GetTerrainValue(TERRAIN_DIVER) > 0.0f) return area;
  }
  return nullptr;
}

EGenericObject* EActionDive::FindSunkenObject(EVirtualObject& area) {
  area.CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  EGenericObject* found = nullptr;
  // The loop runs on after a find, because a buoy later in the list still turns the answer to
  // null. The buoy is told by its name and is tested before the type filters.
  for (int i = 0; i < area.mCollected.GetCount(); ++i) {
    EActor* actor = area.mCollected[i];
    if (actor == nullptr) continue;
    // A buoy already marks what lies here.
    if (DiveIsBuoy(actor)) return nullptr;
    if (found != nullptr || actor->mType == ACTOR_PERSON) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    if (actor->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(object)->GetVehicleType() == VehicleRoleFMB::kType)
      continue;
    if (!area.GetPolygon().IsInside(object->mPosition.x, object->mPosition.y)) continue;
    // Sunken means that the top of the object is no higher than the top of the area: with the
    // area's top at 0, an object reaching 20 is passed over, one reaching -30 is taken.
    if (object->mBox.m_vMax.z > area.mBox.m_vMax.z) continue;
    found = object;
  }
  return found;
}

void EActionDive::Splash() {
  if (!mSplash.Create(BLString(kSplash)) || mSplash.Get() == nullptr) return;
  mSplash.Get()->SetPosition(mOwner->mPosition);
  SendEffectToClients(mSplash.Get());
}

// Places the buoy over the object. If the buoy cannot be made, nothing is recorded and the object
// does not become recoverable.
void EActionDive::DropBuoy(EGenericObject& sunken) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kBuoyPrototype)) : nullptr;
  EGenericObject* buoy = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (buoy == nullptr) return;
  buoy->SetName(BLWString(u"fgrr_signal"));
  // Made unnamed, it was filed as decoration that never steps: the crane's
  // lift must be able to take it away.
  gScene->ReclassifyStatic(buoy);
  buoy->DisablePhysicsSimulation(false);
  buoy->DisablePhysics(false);
  VisVector_cl at(sunken.mPosition.x, sunken.mPosition.y, sunken.mBox.m_vMax.z + DiveBoxHeight(*buoy));
  if (ERouteFinder* router = ERouteFinder::GetInstance()) {
    const float ground = DetailPolygon::GroundHeightAt(at.x, at.y);
    // Raises the buoy by 5 until it is free or has passed the ground height. From -12 with ground
    // at 0 it goes no higher than 3. Without a finite ground height the loop would have no upper
    // bound, so no raise is tried.
    while (std::isfinite(ground) && router->HasCollision(buoy, at, buoy->mRotation, 8, 0.0f)) {
      at.z += 5.0f;
      LogPrintf("?DIVE: Buoy is in collision!!!! : %d", int(at.z));
      if (at.z > ground) break;
    }
  }
  buoy->SetPosition(at);
  buoy->EnablePhysicsSimulation(false, true);
  buoy->EnablePhysics(false);
  if (buoy->mPhysicsObject != nullptr) buoy->mPhysicsObject->SetCollisionMode(0x20);
  const PHControl* physics = PHControl::GetInstance();
  // The deadline is counted in physics steps: 15 seconds, or 495 steps at the fallback rate of 33.
  buoy->SetFreezeDeadline(15 * (physics != nullptr ? physics->GetStepsPerSecond() : 33));
  mFoundId = sunken.mID;
  sunken.SetFlag(OF_RECOVERABLE);
  mBuoyId = buoy->mID;
}

int EActionDive::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return UPDATE_ABORT;
  auto* diver = static_cast<EPerson*>(mOwner);
  switch (mState) {
    case 0: {
      // Out of the water or away from a diver area the action ends before the diver has been
      // changed.
      if (!diver->mInsideWater || FindWaterArea(diver->mPosition) == nullptr) return UPDATE_DONE;
      diver->SetAnimation(BLString("diverdown"), true, false, false);
      Splash();
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/godown01.wav"), diver->mPosition.x, diver->mPosition.y,
                             diver->mPosition.z, false);
      mState = 1;
      return UPDATE_RUNNING;
    }
    case 1:
      if (diver->IsAnimationFinished()) {
        diver->Hide();
        gScene->Deselect(diver);
        mSplash.Destroy();
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2: {
      mElapsed += GetSceneLink().StepLength();
      if (mElapsed < mDuration) return UPDATE_RUNNING;
      mState = 3;
      diver->Show();
      diver->SetAnimation(BLString("diverup"), true, false, false);
      Splash();
      EVirtualObject* area = FindWaterArea(diver->mPosition);
      // The search is made on the way up, so what has sunk during the dive counts as well.
      if (EGenericObject* sunken = area != nullptr ? FindSunkenObject(*area) : nullptr) DropBuoy(*sunken);
      return UPDATE_RUNNING;
    }
    case 3:
      if (!diver->IsAnimationFinished()) return UPDATE_RUNNING;
      mSplash.Destroy();
      // He was deselected on going under; he is selected again when nothing else is, so a choice
      // made meanwhile stands.
      if (gScene->GetSelection().GetCount() == 0) gScene->Select(diver);
      diver->UpdateIdleAnimation();
      return UPDATE_DONE;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionDive::End(bool aborted) {
  mSplash.Destroy();
  if (!aborted || mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return;
  // In state 2 alone the diver is hidden. The other states leave him visible, so they need no
  // undoing here.
  if (mState == 2) {
    mOwner->Show();
    if (gScene->GetSelection().GetCount() == 0) gScene->Select(mOwner);
    static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  }
}

void EActionDive::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mFoundId;
  callback->Parameters[1].iValue = mBuoyId;
  EVirtualObject* area = mOwner != nullptr ? FindWaterArea(mOwner->mPosition) : nullptr;
  callback->Parameters[2].iValue = area != nullptr ? area->mID : -1;
}

bool EActionDive::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDuration);
  archive.Write(static_cast<int>(mState));
  archive.Write(static_cast<int>(mFoundId));
  archive.Write(static_cast<int>(mBuoyId));
  archive.Write(mDuration);
  return archive.Write(mElapsed) != 0;
}

bool EActionDive::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float duration = 0.0f, again = 0.0f, elapsed = 0.0f;
  int32_t state = 0, found = -1, buoy = -1;
  // Read in the order SerializeTo writes. The values go into locals first, so a failed read leaves
  // the dive's own fields untouched; the second copy of the duration is the one kept.
  if (!in.Float(duration, "the duration") || !in.Int(state, "the state") || !in.Int(found, "the object found") ||
      !in.Int(buoy, "the buoy") || !in.Float(again, "the duration") || !in.Float(elapsed, "the time under water"))
    return false;
  // Another state would reach the default branch of Update, which runs without end.
  if (state < 0 || state > 3) return in.Fail("the state %d lies outside 0 and 3", state);
  if (!std::isfinite(again) || !std::isfinite(elapsed)) return in.Fail("the times are not numbers");
  mDuration = again;
  mState = state;
  mFoundId = found;
  mBuoyId = buoy;
  mElapsed = elapsed;
  // The splash is not saved.
  mSplash.Destroy();
  return true;
}

EActionDive* EGenericObject::PushActionDive(int mode, float duration) { return PushAction<EActionDive>(mode, duration); }
