/*
 * Puts down what the owner carries, in a way that depends on the owner. A person or a boat
 * releases the loads within one Update through PutDown, a boat at its landing stage; a person also
 * lays out what is in the right hand. A loader goes through LayDown, which takes several steps:
 * animation, wait, then release. mState and mStartTime hold that progress between steps and in a
 * save, and mDroppedCount counts the loads set down. Route finder searches choose the places.
 */
#include "actions/eactiondrop.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "net/esoundplayer.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolerl.h"
#include "world/blockreader.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/terraintype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

constexpr int kDropLoader = VehicleRoleRL::kType;
constexpr int kDropBoat = VehicleRoleFMB::kType;

// -1 stands for an owner that is no vehicle, a missing one included, so callers can compare
// without a null test.
int DropVehicleType(const EGenericObject* owner) {
  return owner != nullptr && owner->mType == ACTOR_VEHICLE ? static_cast<const EVehicle*>(owner)->GetVehicleType() : -1;
}

void DropSound(const char16_t* file, const VisVector_cl& at) {
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance()) sounds->PlaySample3D(BLWString(file), at.x, at.y, at.z, false);
}

float DropFloorAt(const VisVector_cl& point) {
  return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f;
}

// Looks within the radius, then within twice the radius: 80 first, then 160. The point changes
// when a place is found and otherwise keeps its value. Without a route finder the point is taken
// as it is.
bool DropFreePlace(EGenericObject* object, VisVector_cl& point, float radius, float step) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return true;
  VisVector_cl tried = point;
  if (router->FindFreePosition(object, tried, radius, step, 0)) {
    point = tried;
    return true;
  }
  tried = point;
  if (!router->FindFreePosition(object, tried, 2.0f * radius, step, 0)) return false;
  point = tried;
  return true;
}

PHWorld* DropPhysicsWorld() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

}  // namespace

unsigned char EActionDrop::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

// Accepts loaders, boats and persons. mInterruptible is cleared for a loader, whose drop runs over
// several steps.
bool EActionDrop::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner)) return false;
  mDroppedCount = 0;
  mState = 0;
  const int type = DropVehicleType(owner);
  if (type == kDropLoader) mInterruptible = false;
  if (type == kDropLoader || type == kDropBoat) return true;
  return owner != nullptr && owner->mType == ACTOR_PERSON;
}

bool EActionDrop::LiftOutOfCollision(EGenericObject* object) {
  PHWorld* world = DropPhysicsWorld();
  PHPhysicsObject* body = object != nullptr ? object->GetRigidBody() : nullptr;
  // Without a world or a body there is nothing to test for collision, which counts as free.
  if (world == nullptr || body == nullptr) return true;
  float deepest = 0.0f;
  world->CheckObjectCollision(body, deepest);
  int lifts = 0;
  while (deepest > 0.01f && lifts < kMaxLifts) {
    ++lifts;
    // Each raise is measured from the object's unchanged position, so the third try lies 3 *
    // kLiftStep up. The object itself follows in SyncTransformFromPhysics after the loop, also
    // when it still collides.
    const VisVector_cl raised = object->mPosition + VisVector_cl(0.0f, 0.0f, kLiftStep * float(lifts));
    body->SetPosition(object->mRotation * body->GetModelTranslation() + raised);
    deepest = 0.0f;
    world->CheckObjectCollision(body, deepest);
  }
  object->SyncTransformFromPhysics();
  if (deepest <= 0.01f) return true;
  LogPrintf("?Drop: %s stays in collision after %d raises of %g; it is left there",
            object->mName.ToNarrow().Text(), kMaxLifts, double(kLiftStep));
  return false;
}

BLWString EActionDrop::RightHandPrototype(const BLWString& model) {
  const BLWString safe = EPerson::SafeRightHandName(model);
  if (safe.Length() == 0) return BLWString(u"");
  BLString name = safe.ToNarrow();
  const char* text = name.Text();
  int dot = -1;
  // The last dot counts: "a.b.v3o" becomes "a.b.z4p", and the dot itself is kept by Left(dot + 1).
  // A name without a dot is appended unchanged.
  for (int i = 0; text[i] != '\0'; ++i)
    if (text[i] == '.') dot = i;
  BLString file("mod:Prototypes/Objects/");
  file += dot >= 0 ? name.Left(dot + 1) + BLString("z4p") : name;
  return file.ToWide();
}

// Returns -1 once the object is down, so that Update goes on to the next one; another value is
// Update's own result. The place is worked out anew in each call, and if none is free the action
// ends with the object still carried.
int EActionDrop::LayDown(EGenericObject* object) {
  const SceneLink& link = GetSceneLink();
  const float r = object->GetBoundingRadiusXY();
  // Radii of 100 and 150 give 300 from centre to centre, a gap of 50.
  const float d = r + mOwner->GetBoundingRadiusXY() + 50.0f;
  VisVector_cl q = mOwner->mPosition + mOwner->mRotation.GetColumn(0) * d + VisVector_cl(0.0f, 0.0f, 100.0f);
  q.z = DropFloorAt(q);
  if (object->mPlacement != PLACEMENT_CUSTOM_PLACEMENT) {
    object->mHeight = 0.0f;
    object->mPlacement = PLACEMENT_ALIGNED_CORNERS_FLOOR;
  }
  if (!DropFreePlace(object, q, r, 8.0f)) return UPDATE_DONE;
  if (mState == 0) {
    mOwner->SetAnimation(BLString("none"), true, false, false);
    mOwner->SetAnimation(BLString("laydown"), true, false, false);
    DropSound(u"mod:Audio/FX/Vehicles/caterpillar02.wav", mOwner->mPosition);
    mStartTime = link.GameTime();
    mState = 1;
    return UPDATE_RUNNING;
  }
  if (mState == 1) {
    if (link.GameTime() - mStartTime > kLayDown) mState = 2;
    return UPDATE_RUNNING;
  }
  object->SetFlag(OF_RECOVERABLE);
  q.z = DropFloorAt(q + VisVector_cl(0.0f, 0.0f, 100.0f)) + 50.0f;
  object->SetRotation(mOwner->mRotation);
  object->Show();
  const bool anything = object->GetTerrain() == TERRAIN_ANYTHING;
  // The search goes by truck ground for an object marked TERRAIN_ANYTHING; its own terrain is put
  // back before the result is looked at, so both ways out leave it intact.
  if (anything) object->mTerrain = TERRAIN_TRUCK;
  const bool free = DropFreePlace(object, q, r, 8.0f);
  if (anything) object->mTerrain = TERRAIN_ANYTHING;
  if (!free) {
    object->Hide();
    return UPDATE_DONE;
  }
  // Released after the last search that can fail: up to here the object still belongs to the
  // loader.
  mOwner->ReleaseCarriedObject(object);
  object->SetPosition(q);
  if (object->HasPhysicsOnDrop()) {
    object->EnablePhysicsSimulation(false, true);
    LiftOutOfCollision(object);
    if (object->HasPhysicsOnDrop())
      object->EnablePhysics(false);
    else
      object->DisablePhysicsSimulation(false);
  } else {
    object->mPlacementDirty = true;
    object->UpdatePlacement();
    object->mHeight = 0.0f;
    object->mPlacement = PLACEMENT_BOXALIGNED;
    object->mPlacementDirty = true;
    object->UpdatePlacement();
  }
  DropSound(u"mod:Audio/FX/Vehicles/Dropdown01.wav", object->mPosition);
  object->SetAttached(false);
  // Back to 0, so the next load gets its own animation and wait.
  mState = 0;
  ++mDroppedCount;
  return -1;
}

// Unlike LayDown this does not give up: if neither 100 nor 200 around the point offers a free
// place, the object is set at the point itself.
void EActionDrop::PutDown(EGenericObject* object, const VisVector_cl& at) {
  mOwner->ReleaseCarriedObject(object);
  VisVector_cl point = at;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) {
    VisVector_cl tried = point;
    if (router->FindFreePosition(object, tried, 100.0f, 0.5f, 0)) {
      point = tried;
    } else {
      tried = point;
      if (router->FindFreePosition(object, tried, 200.0f, 0.5f, 0)) point = tried;
    }
  }
  object->SetPosition(point);
  object->SetRotation(VisMatrix3x3_cl());
  // Put down, it is nobody's load any more: shown and an obstacle again.
  object->SetCarriedBy(nullptr, false);
  if (DropVehicleType(mOwner) == kDropBoat && object->IsFlagSet(OF_FLOTSAM)) {
    object->ClearFlag(OF_FLOTSAM);
    auto* boat = static_cast<EVehicle*>(mOwner);
    // Copied, as RemoveTransport would change the list being walked. The persons marked mNoUnload
    // leave both the boat and the world once the flotsam is put down.
    const std::vector<int32_t> transported = boat->mTransports;
    for (int32_t id : transported) {
      EPerson* person = gScene->GetPerson(id);
      if (person == nullptr || !person->mNoUnload) continue;
      boat->RemoveTransport(person);
      gScene->RemoveActor(person);
    }
  }
  ++mDroppedCount;
}

void EActionDrop::PlaceRightHandObject() {
  auto* person = static_cast<EPerson*>(mOwner);
  if (person->mRightHandModel.Length() == 0) return;
  const BLWString file = RightHandPrototype(person->mRightHandModel);
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = file.Length() > 0 && prototypes != nullptr ? prototypes->GetPrototype(file) : nullptr;
  if (EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr) {
    object->SetRotation(person->mRotation * VisMath_cl::EulerToMatrix(0.0f, 0.0f, 90.0f));
    VisVector_cl point = person->mPosition + person->mRotation.GetColumn(0) * 50.0f;
    point.z = DropFloorAt(point + VisVector_cl(0.0f, 0.0f, 100.0f));
    if (ERouteFinder* router = ERouteFinder::GetInstance()) {
      VisVector_cl tried = point;
      if (router->FindFreePosition(object, tried, 100.0f, 0.5f, 0)) point = tried;
    }
    object->SetPosition(point);
    object->Show();
  }
  // The hand is emptied even when no prototype was found and nothing was laid out.
  person->RemoveObjectInRightHand();
}

int EActionDrop::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_ABORT;
  const int type = DropVehicleType(mOwner);
  VisVector_cl p = mOwner->mPosition;
  if (type == kDropBoat) {
    auto* role = dynamic_cast<VehicleRoleFMB*>(static_cast<EVehicle*>(mOwner)->GetRole());
    WaitingPoint* stage = role != nullptr ? role->GetLandingStage() : nullptr;
    if (stage == nullptr) return UPDATE_DONE;
    // With a radius of 500 the point lies 400 from the stage's position, against its direction,
    // and 50 up.
    p = stage->GetPosition() - stage->GetDirection() * (0.8f * stage->GetRadius()) + VisVector_cl(0.0f, 0.0f, 50.0f);
  }
  std::vector<int32_t> carried;
  // The ids are copied first, because ReleaseCarriedObject takes entries out of this list while
  // the loop below runs.
  for (auto* n = mOwner->mCarriedObjects.GetHead(); n != nullptr; n = n->next) carried.push_back(n->value);
  for (int32_t id : carried) {
    EGenericObject* object = gScene->GetObject(id);
    if (object == nullptr) continue;
    if (type == kDropLoader) {
      const int result = LayDown(object);
      // Loads go down one after the other: a lay-down that is still running or found no place
      // returns here, and the rest stay carried.
      if (result >= 0) return result;
      continue;
    }
    PutDown(object, p);
  }
  if (mOwner->mType != ACTOR_PERSON) return UPDATE_DONE;
  PlaceRightHandObject();
  return UPDATE_DONE;
}

void EActionDrop::End(bool aborted) {
  // Only a wheel loader has the shovel that stays up.
  if (!aborted || DropVehicleType(mOwner) != kDropLoader) return;
  mOwner->SetAnimation(BLString("pickup"), true, false, false);
  DropSound(u"mod:Audio/FX/Vehicles/caterpillar02.wav", mOwner->mPosition);
  // Jumps to the last 0.1 of the animation, so the shovel is up at once instead of going through
  // the whole lift.
  mOwner->SetAnimationTime(mOwner->GetAnimationLength() - 0.1f, true);
}

void EActionDrop::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].iValue = mDroppedCount;
}

bool EActionDrop::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mDroppedCount));
  archive.Write(static_cast<int>(mState));
  return archive.Write(mStartTime) != 0;
}

bool EActionDrop::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t count = 0, state = 0;
  float start = 0.0f;
  if (!in.Int(count, "the objects put down") || !in.Int(state, "the state") || !in.Float(start, "the lay-down's start"))
    return false;
  if (count < 0) return in.Fail("the count %d of objects put down is negative", count);
  if (state < 0 || state > 2) return in.Fail("the state %d lies outside 0 and 2", state);
  // With a start that is not a number the wait in LayDown would not end.
  if (!std::isfinite(start)) return in.Fail("the lay-down's start is not a number");
  mDroppedCount = count;
  mState = state;
  mStartTime = start;
  return true;
}

EActionDrop* EGenericObject::PushActionDrop(int mode) { return PushAction<EActionDrop>(mode); }
