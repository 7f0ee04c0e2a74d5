// The crane truck's loads: hanging an object on the hook and releasing it,
// aiming at it, lowering the hook, lifting, carrying it clear of obstacles and
// setting it down, and the height queries these steps use.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "net/esoundplayer.h"
#include "physics/phcollisionmode.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phphysicsobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Contacts whose owner is of another kind are dropped by TouchedObject, so they neither stop nor
// divert the load.
constexpr int kTouchedKinds = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Brings each column back to unit length, because rotations built from products and blends can
// pick up a small scale. A zero column is left as it is, since it has no direction to keep.
VisMatrix3x3_cl NormalizeColumns(const VisMatrix3x3_cl& m) {
  VisMatrix3x3_cl out = m;
  for (int c = 0; c < 3; ++c) {
    VisVector_cl column = m.GetColumn(c);
    if (column.GetLength() > 0.0f) column.Normalize();
    out.SetColumn(c, column);
  }
  return out;
}

PHWorld* World() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

// Null for a null object or without a route finder, so callers have to handle a load that has no
// box.
ECollisionObject* Box(EGenericObject* object) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && object != nullptr ? router->GetCollisionBox(object) : nullptr;
}

float FloorAt(const VisVector_cl& point) { return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f; }

// The touched objects of the load placed there: the route finder's shapes,
// reused between the calls (main thread only).
RouterShapeSet& Touched(EGenericObject* load, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  // The set is shared by all calls: a new call clears the result of the one before. Finish walking
  // one result before asking for the next, as LowerLoad does with its two scans.
  static RouterShapeSet touched;
  touched.Clear();
  // Without a route finder the set stays empty, which callers read as no contact.
  if (ERouteFinder* router = ERouteFinder::GetInstance())
    router->FindCollisions(load, position, rotation, touched, RCF_IGNORE_WATER, 10.0f);
  return touched;
}

// The owner of a touched shape when it counts (kinds, not the load); the
// crane vehicle only when asked for.
EGenericObject* TouchedObject(const RouterShapeSet& set, int i, const EGenericObject* load,
                              const EGenericObject* crane) {
  ECollisionObject* shape = set.Get(i);
  if (shape == nullptr) return nullptr;
  EGenericObject* owner = shape->GetOwnerObject();
  // A null crane excludes nothing, because the owner is known to be non-null by then. That is how
  // LowerLoad gets its own vehicle reported.
  if (owner == nullptr || owner == load || owner == crane || (owner->mType & kTouchedKinds) == 0) return nullptr;
  return owner;
}

// A trace from the arm's probe that ignores the arm itself.
bool Trace(PHWorld* world, const VisVector_cl& from, const VisVector_cl& to, EGenericObject* arm, PHTraceResult& hit) {
  // Without a world nothing is hit, and the result structure is left untouched; read it only after
  // a true answer.
  if (world == nullptr) return false;
  PHObject* own = arm != nullptr ? arm->mPhysicsObject : nullptr;
  PHCollisionObject* ownCollision = nullptr;
  PHPhysicsObject* ownPhysics = nullptr;
  // The kind decides which cast is valid, so at most one of the two ignore pointers is set.
  if (own != nullptr && own->GetKind() == PHObject::kPhysicsObject)
    ownPhysics = static_cast<PHPhysicsObject*>(own);
  else if (own != nullptr)
    ownCollision = static_cast<PHCollisionObject*>(own);
  return world->TraceLine(from, to, false, hit, ownCollision, ownPhysics);
}

}  // namespace

// The load is kept by id and looked up each time. Null can therefore also mean that the id is set
// but the scene no longer finds the object; UpdateLoad clears the id in that case.
EGenericObject* VehicleRoleBKF::GetCarriedObject() const {
  return gScene != nullptr && mCarriedId >= 0 ? gScene->GetObject(mCarriedId) : nullptr;
}

// Releases the load on the hook, if there is one, and then hangs the new object; null only
// releases. The vehicle itself is treated as null, so it can't hang on its own hook.
void VehicleRoleBKF::SetCarriedObject(EGenericObject* object) {
  if (object == mOwner) object = nullptr;
  EGenericObject* old = GetCarriedObject();
  // The release work on the object is skipped on a client, where only the id and the hook state
  // below change.
  if (old != nullptr && !GetSceneLink().IsClient()) {
    VisVector_cl at = old->mPosition;
    if (old->mPlacement == PLACEMENT_NONE) at.z = old->mHeight;
    if (ESoundPlayer* player = ESoundPlayer::GetInstance())
      player->PlaySample3D(BLString(kDropSound).ToWide(), at.x, at.y, at.z, false);
    // mLoadPlacement still describes the old load here; it is overwritten further down for the new
    // one. Only the physics placement is given back, any other becomes PLACEMENT_NONE with the
    // height set explicitly.
    const int placement = mLoadPlacement == PLACEMENT_PHYSICS ? PLACEMENT_PHYSICS : PLACEMENT_NONE;
    old->SetPlacement(placement);
    old->SetPosition(old->mPosition);
    if (placement == PLACEMENT_NONE) old->SetHeight(old->mPosition.z);
    if (gScene != nullptr) {
      SceneGrid& grid = gScene->GetSceneGrid();
      // Taking the object out and adding it again files it under its present position; one that
      // was not in the grid is not added.
      if (grid.RemoveActor(old, false)) grid.AddActor(old);
    }
    old->EnablePhysicsSimulation(false, false);
    old->EnablePhysics(false);
    old->Unblock();
    mOwner->ReleaseCarriedObject(old);
  }
  mCarriedId = -1;
  if (object == nullptr) return;
  // Placement and physics kind have to be read before the calls below switch physics off and
  // change the placement. The release uses the stored placement.
  mLoadPlacement = object->mPlacement;
  mLoadRigid = object->mPhysicsObject != nullptr && object->mPhysicsObject->GetKind() == PHObject::kPhysicsObject;
  mCarriedId = object->mID;
  CranePose pose;
  ComputePose(pose);
  // The offset is in world axes and is later added to the hook unrotated, so the load does not
  // circle the hook when the turntable turns. With the object at height 100 and the hook at 180
  // the offset is -80; a hook raised to 200 puts the load at 120.
  mLoadOffset = object->mPosition - pose.position[CranePose::kHook];
  mLongTurnStarted = false;
  mTurnWeight = 0.0f;
  const VisMatrix3x3_cl& base = mParts[kBase] != nullptr ? mParts[kBase]->mRotation : pose.rotation[CranePose::kBase];
  float o[3] = {}, b[3] = {};
  VisMath_cl::MatrixToEuler(object->mRotation, o[0], o[1], o[2]);
  VisMath_cl::MatrixToEuler(base, b[0], b[1], b[2]);
  // The rotation is stored relative to the turntable. A load heading 90 on a turntable heading 30
  // keeps 60, and after the turntable has turned to 50 it heads 110.
  mLoadRotation = VisMath_cl::EulerToMatrix(o[0] - b[0], o[1] - b[1], o[2] - b[2]);
  object->DisablePhysicsSimulation(false);
  object->DisablePhysics(false);
  object->SetFlag(OF_BLOCKED);
  object->SetPlacement(PLACEMENT_NONE);
  object->SetPosition(object->mPosition);
  object->SetHeight(object->mPosition.z);
  if (gScene != nullptr) {
    SceneGrid& grid = gScene->GetSceneGrid();
    if (grid.RemoveActor(object, false)) grid.AddActor(object);
  }
  mOwner->PickUpObject(object);
  // The load is placed at once instead of waiting for UpdateLoad. The position works out to the
  // one the offset was taken from, so the load does not jump when it is hooked.
  object->SetRotation(NormalizeColumns(pose.rotation[CranePose::kBase] * mLoadRotation));
  const VisVector_cl at = pose.position[CranePose::kHook] + mLoadOffset;
  object->SetPosition(at);
  object->SetHeight(at.z);
}

// Makes the load follow the hook and the turntable. It reads the part objects as they stand, so
// they must be placed earlier in the step or the load trails them; a missing part is replaced by
// the computed pose.
void VehicleRoleBKF::UpdateLoad() {
  if (mCarriedId < 0) return;
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) {
    SetCarriedObject(nullptr);
    return;
  }
  // Decided once for each load, on its first update; SetCarriedObject resets the flag.
  if (!mLongTurnStarted) {
    VisBoundingBox_cl box;
    if (load->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(load->mEntity, box)) {
      const float sx = box.m_vMax.x - box.m_vMin.x;
      const float sy = box.m_vMax.y - box.m_vMin.y;
      // Long loads are turned to a fixed heading on the turntable. 400 by 250 qualifies through x,
      // being over 300 with a difference of 150; 350 by 260 does not, as the difference is only
      // 90. If y is the longer side the target is no rotation, otherwise -90 degrees.
      if (sy > 300.0f || (sx > 300.0f && std::fabs(sx - sy) > 100.0f)) {
        mLongTarget = sy > sx ? Quaternion() : MatrixToQuaternion(RotationZ(-90.0f));
        mLongStart = MatrixToQuaternion(mLoadRotation);
        mTurnWeight = 1.0f;
      }
    }
    mLongTurnStarted = true;
  }
  // The weight falls from 1 by 0.01 an update, so the turn is spread over about a hundred updates.
  // The first one still shows the start rotation.
  if (mTurnWeight > 0.0f) {
    mLoadRotation = QuaternionToMatrix(Quaternion::Slerp(mLongStart, mLongTarget, 1.0f - mTurnWeight));
    mTurnWeight -= 0.01f;
  }
  CranePose pose;
  const bool parts = mParts[kBase] != nullptr && mParts[kHook] != nullptr;
  if (!parts) ComputePose(pose);
  const VisMatrix3x3_cl& base = mParts[kBase] != nullptr ? mParts[kBase]->mRotation : pose.rotation[CranePose::kBase];
  const VisVector_cl& hook = mParts[kHook] != nullptr ? mParts[kHook]->mPosition : pose.position[CranePose::kHook];
  load->SetRotation(NormalizeColumns(base * mLoadRotation));
  const VisVector_cl at = hook + mLoadOffset;
  load->SetPosition(at);
  load->SetHeight(at.z);
  // The height above moves the route finder's shapes along with a physics
  // object; without one they are moved here.
  if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && load->mPhysicsObject == nullptr)
    router->UpdateObject(load);
}

// Turns, extends and pitches in that order; the short-circuit keeps a later joint still until the
// earlier one has reached its goal. An object without a box ends the aiming at once with true.
bool VehicleRoleBKF::AimAt(EGenericObject* object, bool inWater) {
  mAborted = false;
  ECollisionObject* box = Box(object);
  if (box == nullptr) {
    mBusy = false;
    return true;
  }
  // Over land the aim follows the box: a top at 150 gives 250, and the pitch goal lies 30 higher
  // at 280. In water the height comes from the vehicle instead.
  const VisVector_cl aim(object->mPosition.x, object->mPosition.y,
                         inWater ? mOwner->mPosition.z + 220.0f : box->GetMax().z + 100.0f);
  const VisVector_cl above = aim + VisVector_cl(0, 0, 30);
  // A point that is not above the turntable needs no pitching, so an elevation of 0 or more counts
  // as reached.
  const bool done = TurnTowards(aim) && ExtendTowards(aim) && (GetElevationTo(above) >= 0.0f || PitchTowards(above));
  mBusy = !done;
  return done;
}

// Kind 2 gives a point 75 above the box top, kind 1 the surface right under the hook, any other
// kind the object's position. A null object leaves the output unchanged, so the caller should set
// it beforehand.
void VehicleRoleBKF::GetHookTarget(int kind, EGenericObject* object, VisVector_cl& out) const {
  if (object == nullptr) return;
  out = object->mPosition;
  ECollisionObject* box = Box(object);
  if (kind == 2) {
    if (box != nullptr) out.z = box->GetMax().z + 75.0f;
    return;
  }
  if (kind != 1 || box == nullptr) return;
  if (PHWorld* world = World(); world != nullptr && object->mPhysicsObject != nullptr) {
    const VisVector_cl hook = mParts[kHook] != nullptr ? mParts[kHook]->mPosition : object->mPosition;
    PHTraceResult hit;
    // The sweep runs straight down at the hook's x and y, from 100 above the box to 100 below it.
    // A box from 50 to 200 is swept from 300 to -50, and a hit at 180 gives 170, so the hook ends
    // slightly inside the surface. Without a hit the box top is used.
    if (world->CheckObjectMove(VisVector_cl(hook.x, hook.y, box->GetMax().z + 100.0f),
                               VisVector_cl(hook.x, hook.y, box->GetMin().z - 100.0f), object->mPhysicsObject, hit)) {
      out = hit.hitPoint - VisVector_cl(0, 0, 10);
      return;
    }
  }
  out.z = box->GetMax().z;
}

// Switches on physics for the loose objects the load would touch at the given place, so that they
// can give way. Those already under physics are passed over.
void VehicleRoleBKF::KnockLoose(EGenericObject* load, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  RouterShapeSet& touched = Touched(load, position, rotation);
  for (int i = 0; i < touched.GetCount(); ++i) {
    EGenericObject* other = TouchedObject(touched, i, load, mOwner);
    if (other == nullptr || other->mType != ACTOR_OBJECT || !other->IsFlagSet(OF_PULLABLE | OF_RECOVERABLE) ||
        other->IsPhysicsObject())
      continue;
    other->EnablePhysicsSimulation(false, false);
    other->EnablePhysics(false);
  }
}

// Winds the rope in by at most 4 a call until the box top reaches the height. With the top at 100
// and a height of 110 the steps are 4, 4 and 2, provided UpdateLoad moves the load between the
// calls.
bool VehicleRoleBKF::LiftLoad(float height) {
  mAborted = false;
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) {
    mBusy = false;
    return true;
  }
  ECollisionObject* box = Box(load);
  if (box != nullptr && box->GetMax().z >= height - 0.001f) {
    load->DisablePhysics(false);
    mBusy = false;
    return true;
  }
  const float step = box != nullptr ? std::min(height - box->GetMax().z, 4.0f) : 0.0f;
  if (load->DisablePhysicsSimulation(false)) load->SetCollisionResponseByForces(5.0f);
  // Tests the place the load will have after this step, so objects in the way are loosened before
  // it gets there.
  KnockLoose(load, load->mPosition + VisVector_cl(0, 0, step), load->mRotation);
  mRope = Clamp(mRope + step, kMinRope, 0.0f);
  // The rope runs from kMinRope up to 0, which is fully wound in. Stopping there, or when a
  // missing box gives a zero step, keeps the caller from repeating the lift forever.
  if (mRope == 0.0f || step <= 0.0f) {
    load->DisablePhysics(false);
    mBusy = false;
    return true;
  }
  mBusy = true;
  return false;
}

// True makes CarryTowards raise its goal. Loose objects and persons count and the walk goes on;
// the first contact of another sort ends it and counts only if its box is at most 2.5 high.
// Contacts counted before that still stand.
bool VehicleRoleBKF::WalkCarryContacts(EGenericObject* load, const VisVector_cl& position,
                                       const VisMatrix3x3_cl& rotation) {
  bool contact = false;
  RouterShapeSet& touched = Touched(load, position, rotation);
  ERouteFinder* router = ERouteFinder::GetInstance();
  for (int i = 0; i < touched.GetCount(); ++i) {
    EGenericObject* other = TouchedObject(touched, i, load, mOwner);
    if (other == nullptr) continue;
    if (other->mType == ACTOR_OBJECT && other->IsFlagSet(OF_PULLABLE | OF_RECOVERABLE)) {
      if (!other->IsPhysicsObject()) {
        other->EnablePhysicsSimulation(false, false);
        other->EnablePhysics(false);
      }
      if (router != nullptr) router->UpdateObject(other);
      contact = true;
      continue;
    }
    if (other->mType == ACTOR_PERSON) {
      contact = true;
      continue;
    }
    ECollisionObject* box = Box(other);
    if (box != nullptr && box->GetMax().z - box->GetMin().z <= 2.5f) contact = true;
    break;
  }
  return contact;
}

// One carrying step: finds the height to clear, lifts, moves the joints and then looks at the
// contacts of the new pose. The point belongs to the caller and may be raised here, so pass the
// same variable on each call. Without a load it stays busy and returns false.
bool VehicleRoleBKF::CarryTowards(VisVector_cl& point) {
  mAborted = false;
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) {
    mBusy = true;
    return false;
  }
  load->SetCollisionResponseByForces(0.0f);
  ECollisionObject* box = Box(load);
  if (box == nullptr) {
    LogPrintf("FGRR: Target has no collisionBox!");
    return true;
  }
  PHWorld* world = World();
  CranePose pose;
  ComputePose(pose);
  EGenericObject* arm2 = mParts[kArm2];
  const VisVector_cl armAt = arm2 != nullptr ? arm2->mPosition : pose.position[CranePose::kArm2];
  const VisVector_cl armAxis = (arm2 != nullptr ? arm2->mRotation : pose.rotation[CranePose::kArm2]).GetColumn(0);
  const VisVector_cl probe = armAt + armAxis * (2.0f * (arm2 != nullptr ? arm2->GetBoundingRadiusXY() : 0.0f));
  const VisVector_cl& basePos =
      mParts[kBase] != nullptr ? mParts[kBase]->mPosition : pose.position[CranePose::kBase];

  // Clear height over the ground under the probe; the load stays out of the traces.
  PHObject* own = load->mPhysicsObject;
  const int mode = own != nullptr ? own->GetCollisionMode() : 0;
  // The load hangs near the probe and would otherwise be hit by the traces. The mode has to be put
  // back on every way out from here on.
  if (own != nullptr) own->SetCollisionMode(PHYSIC_COLLISION_NOTRACELINE);
  float clear = 0.0f;
  PHTraceResult hit;
  if (Trace(world, probe, probe - VisVector_cl(0, 0, 2000), arm2, hit)) {
    clear = hit.hitPoint.z + 112.0f;
    if (load->EnablePhysicsSimulation(false, false)) {
      const VisVector_cl back = load->mPosition;
      float half = 0.0f;
      if (load->mPhysicsObject != nullptr) {
        const float* b = load->mPhysicsObject->GetBounds();
        if (b != nullptr) half = 0.5f * (b[5] - b[2]);
      }
      // Tries the load just above the ground that was hit, tests it for overlap and puts it back.
      // For a hit at 50 and bounds 80 high, the clear height is 162 and the trial position 95. An
      // overlap raises the clear height to the tallest floor or box around.
      load->SetPosition(VisVector_cl(back.x, back.y, hit.hitPoint.z + 5.0f + half));
      load->SyncPhysicsTransform(false);
      float deepest = 0.0f;
      if (PHPhysicsObject* body = load->GetRigidBody(); body != nullptr && world != nullptr)
        world->CheckObjectCollision(body, deepest);
      load->DisablePhysicsSimulation(true);
      // The load goes back first, because the ground query below samples around its position.
      load->SetPosition(back);
      if (deepest > 0.0f) clear = std::max(clear, GetGroundUnder(load->GetBoundingRadius(), load->mPosition));
    }
  } else {
    clear = GetGroundUnder(load->GetBoundingRadius(), load->mPosition);
  }
  box = Box(load);
  if (box == nullptr) {
    if (load->mPhysicsObject != nullptr) load->mPhysicsObject->SetCollisionMode(mode);
    return true;
  }
  const float top = box->GetMax().z;
  // The load's bottom should pass 75 above the clear height. With 162 to clear and a load 80 high
  // the top has to reach 317; at 300 it is 17 short and rises by 4 in this call.
  const float neededTop = clear + (top - box->GetMin().z) + 75.0f;
  const float lift = top < neededTop ? std::min(neededTop - top, 4.0f) : 0.0f;

  bool blocked = false;
  // The way ahead matters only while the arm still has to grow. With a main arm of 500, a goal 900
  // away and an extension of 300, 400 is needed, so the trace is made.
  if ((point - basePos).GetLength() - mLength[0] > mExtension)
    blocked = Trace(world, probe, probe + armAxis * 100.0f, arm2, hit);
  // Turning waits until the load is less than 50 short of its height, so it is not swung into
  // things beside it. A rope that is almost fully in can't lift further and no longer holds the
  // turn back.
  const bool turned = neededTop - top < 50.0f || std::fabs(mRope) <= 5.0f ? TurnTowards(point) : false;
  const bool extended = blocked ? false : ExtendTowards(point);
  bool arrived = turned && extended;
  if (!arrived && !blocked) {
    const VisVector_cl over(point.x, point.y, neededTop);
    // The boom is raised only with 30 free above the probe and the goal clearly above the
    // turntable, elevations being negative upwards.
    if (!Trace(world, probe, probe + VisVector_cl(0, 0, 30), arm2, hit) && GetElevationTo(over) < -10.0f)
      PitchTowards(over);
  } else if (mPitch <= -25.0f && GetLowestShapeBottom(load) - 37.5f > FloorAt(load->mPosition)) {
    // On arrival, or when blocked, a steep boom is eased while the load still hangs well above the
    // floor. Arrival is put off so that the next call checks turn and extension again.
    ChangePitch(1.0f);
    arrived = false;
  }
  if (load->mPhysicsObject != nullptr) load->mPhysicsObject->SetCollisionMode(mode);
  mRope = Clamp(mRope + lift, kMinRope, 0.0f);

  // The contacts where the load hangs next.
  ComputePose(pose);
  const VisVector_cl next = pose.position[CranePose::kHook] + mLoadOffset;
  const VisMatrix3x3_cl nextRotation = NormalizeColumns(pose.rotation[CranePose::kBase] * mLoadRotation);
  // The raise stays in the caller's point, so repeated contacts add up: three calls with contact
  // lift the goal by 30.
  if (WalkCarryContacts(load, next, nextRotation)) point.z += 10.0f;
  mBusy = !arrived;
  return arrived;
}

// True means finished, not necessarily set down: check mAborted. An abort in the first scan or for
// lack of extension leaves the load on the hook, while contact found by TestLoadContact releases
// it.
bool VehicleRoleBKF::LowerLoad() {
  mAborted = false;
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) {
    mBusy = true;
    return false;
  }
  {
    RouterShapeSet& touched = Touched(load, load->mPosition, load->mRotation);
    for (int i = 0; i < touched.GetCount(); ++i)
      if (TouchedObject(touched, i, load, mOwner) != nullptr) {
        mAborted = true;
        return true;
      }
  }
  // A load without a box has no bottom to set down: it is down where it hangs.
  bool landed = true;
  float step = 0.0f;
  if (Box(load) != nullptr) {
    const float ground = GetHighestFloorAround(load->GetBoundingRadius(), load->mPosition);
    const float bottom = GetLowestShapeBottom(load);
    // Down means within 1 of the highest floor sampled around the load. With the bottom at 20 and
    // the floor at 10, 9 remain, taken in steps of 4, 4 and 1.
    landed = bottom <= ground + 1.0f;
    if (!landed) step = std::min(bottom - (ground + 1.0f), 4.0f);
  }
  if (!landed) {
    // Looks one step ahead, this time with the crane itself included. A commandable vehicle or
    // person below holds the load until it is gone; if it is the crane, the arm extends to bring
    // the load clear and the lowering ends once no extension is left.
    RouterShapeSet& touched = Touched(load, load->mPosition - VisVector_cl(0, 0, step), load->mRotation);
    for (int i = 0; i < touched.GetCount(); ++i) {
      EGenericObject* other = TouchedObject(touched, i, load, nullptr);
      if (other == nullptr || (other->mType != ACTOR_VEHICLE && other->mType != ACTOR_PERSON) ||
          !other->IsCommandable())
        continue;
      if (other == mOwner) {
        if (mExtension + 1.0f < GetMaxExtension()) {
          ChangeExtension(2.0f);
        } else {
          mBusy = false;
          mAborted = true;
          return true;
        }
      }
      step = 0.0f;
      break;
    }
    // The load is let go at its present height, since the test puts it back. The landing code
    // below then finds nothing carried and skips its raising.
    if (TestLoadContact(load->mPosition - VisVector_cl(0, 0, step))) {
      SetCarriedObject(nullptr);
      landed = true;
    } else {
      mRope = Clamp(mRope - step, kMinRope, 0.0f);
    }
  }
  if (landed) {
    if (GetCarriedObject() == load && load->EnablePhysicsSimulation(false, false)) {
      PHWorld* world = World();
      // A load that overlaps something where it landed is raised by 25 at a time, at most ten
      // times or 250 in all, before it is released.
      for (int i = 0; i < 10 && world != nullptr; ++i) {
        PHPhysicsObject* body = load->GetRigidBody();
        float deepest = 0.0f;
        if (body == nullptr) break;
        world->CheckObjectCollision(body, deepest);
        if (deepest <= 0.0f) break;
        const VisVector_cl up = load->mPosition + VisVector_cl(0, 0, 25);
        load->SetPosition(up);
        load->SetHeight(up.z);
        load->SyncPhysicsTransform(false);
      }
    }
    SetCarriedObject(nullptr);
  }
  mBusy = !landed;
  return landed;
}

// Moves the load to the position only for the test and back again in both outcomes. Contact sets
// mAborted but does not release the load. A load without a physics object is reported as free.
bool VehicleRoleBKF::TestLoadContact(const VisVector_cl& position) {
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) return false;
  const VisVector_cl back = load->mPosition;
  load->SetPosition(position);
  if (load->mPhysicsObject != nullptr) {
    load->EnablePhysicsSimulation(false, false);
    load->EnablePhysics(false);
    if (PHPhysicsObject* body = load->GetRigidBody()) {
      float deepest = 0.0f;
      if (PHWorld* world = World()) world->CheckObjectCollision(body, deepest);
      // Physics goes off again before the result is used, so the load keeps following the hook.
      load->DisablePhysics(false);
      load->DisablePhysicsSimulation(false);
      if (deepest > 0.0f) {
        mAborted = true;
        load->SetPosition(back);
        return true;
      }
    }
  }
  load->SetPosition(back);
  return false;
}

// Samples a 5 by 5 grid, so a step or slope under the load's edge counts as well as the floor at
// its centre. A radius of 100 gives offsets of -100, -50, 0, 50 and 100 on both axes.
float VehicleRoleBKF::GetHighestFloorAround(float r, const VisVector_cl& p) {
  float highest = -FLT_MAX;
  static constexpr float kSteps[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  for (float a : kSteps)
    for (float b : kSteps) highest = std::max(highest, FloorAt(VisVector_cl(p.x + b * r, p.y + a * r, p.z)));
  return highest;
}

float VehicleRoleBKF::GetGroundUnder(float r, const VisVector_cl& p) const {
  float ground = GetHighestFloorAround(r, p);
  const EGenericObject* load = GetCarriedObject();
  for (EActor* actor : ActorsInArea(p, r, ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON)) {
    // Counting the load would make its own top the ground and drive the needed height up with
    // every lift.
    if (actor == load) continue;
    if (ECollisionObject* box = Box(static_cast<EGenericObject*>(actor))) ground = std::max(ground, box->GetMax().z);
  }
  return ground;
}

// Without shapes the answer is FLT_MAX, which compares as far above any floor. LowerLoad therefore
// checks for a box before it relies on this.
float VehicleRoleBKF::GetLowestShapeBottom(EGenericObject* object) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  float lowest = FLT_MAX;
  if (router == nullptr || object == nullptr) return lowest;
  const int count = router->GetNumShapes(object);
  for (int i = 0; i < count; ++i)
    if (ECollisionObject* shape = router->GetShape(object, i)) lowest = std::min(lowest, shape->GetMin().z);
  return lowest;
}
