/*
 * Blocks persons, vehicles or both in front of the owner by sending them energy on each step.
 * Update asks the scene grid for actors within the radius, sets the owner's pose and facing, then
 * filters the actors by direction, by vehicle heading and by the mission's consent. It returns
 * running in every case, so the action has no end of its own; End tidies up a person owner after
 * an abort.
 */
#include "actions/eactionhalt.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "app/registrations/appregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

// Column 0 of the rotation is taken as the forward axis. The flat variant is not brought back to
// unit length, as the callers use it for angles alone.
VisVector_cl HaltForward(const EGenericObject* object, bool flat) {
  VisVector_cl forward = object->mRotation.GetColumn(0);
  if (flat) forward.z = 0.0f;
  return forward;
}

// Compares the first five letters without regard to case: "Train_02" matches, while a name of four
// letters fails at once. The cast keeps tolower defined for characters above 127.
bool HaltNameIsTrain(const EGenericObject* vehicle) {
  const BLString name = vehicle->GetWideName().ToNarrow();
  if (name.Length() < 5) return false;
  const char* train = "train";
  for (int i = 0; i < 5; ++i)
    if (std::tolower(static_cast<unsigned char>(name.Text()[i])) != train[i]) return false;
  return true;
}

}  // namespace

unsigned char EActionHalt::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionHalt::Init(EGenericObject* owner, float radius, int type) {
  if (!SetOwner(owner)) return false;
  mRadius = radius;
  mPosition = owner->mPosition;
  mAnimate = true;
  mHaltType = type;
  return true;
}

// Searches the vertices of all paths, not the segments between them, for the one closest to the
// position stored at Init. The owner then looks from that vertex to the one before it, against the
// path's order. If the nearest vertex is the first of its path there is none before it, and the
// rotation stays.
void EActionHalt::FaceNearestPath() {
  if (gScene == nullptr) return;
  EPath* best = nullptr;
  const PolygonVertex* bestPoint = nullptr;
  float bestDistance = 1e30f;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    EPath* path = n->value;
    for (auto* v = path->mPoints.GetVertices().GetHead(); v != nullptr; v = v->next) {
      const float distance = (VisVector_cl(v->value->x, v->value->y, v->value->z) - mPosition).GetLength();
      if (distance < bestDistance) {
        bestDistance = distance;
        best = path;
        bestPoint = v->value;
      }
    }
  }
  if (best == nullptr) return;
  const PolygonVertex* before = nullptr;
  for (auto* v = best->mPoints.GetVertices().GetHead(); v != nullptr && v->value != bestPoint; v = v->next)
    before = v->value;
  if (before == nullptr) return;
  mOwner->SetRotation(VisMath_cl::MatrixLookAt(VisVector_cl(bestPoint->x, bestPoint->y, bestPoint->z),
                                               VisVector_cl(before->x, before->y, before->z),
                                               VisVector_cl(0.0f, 0.0f, 1.0f)));
}

// The mission is asked just for person owners; without its hook, or for another owner, every stop
// is allowed.
bool EActionHalt::MissionAllows(EGenericObject* halted) const {
  const SceneLink& link = GetSceneLink();
  if (mOwner->mType != ACTOR_PERSON || link.missionHalt == nullptr) return true;
  return link.missionHalt(static_cast<EPerson*>(mOwner), halted);
}

bool EActionHalt::HaltsVehicle(EGenericObject* vehicle, const VisVector_cl& forward) const {
  if (vehicle->mType != ACTOR_VEHICLE) return false;
  if (static_cast<EVehicle*>(vehicle)->GetVehicleType() == 28) return false;
  // Two opposite headings give 180 degrees, so a vehicle driving towards the owner passes the
  // limit of 120, while one crossing at 90 or driving the same way does not.
  return VisMath_cl::AngleBetweenVectors(HaltForward(vehicle, false), forward) > kOncomingAngle;
}

int EActionHalt::Update() {
  if (mOwner == nullptr || gScene == nullptr) return UPDATE_RUNNING;
  int mask = 0;
  if (mHaltType == HALT_PERSONS) mask = ACTOR_PERSON;
  if (mHaltType == HALT_VEHICLES) mask = ACTOR_VEHICLE;
  if (mHaltType == HALT_BOTH) mask = ACTOR_PERSON | ACTOR_VEHICLE;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The grid holds its own result list, so the actors are copied out before the calls below act on
  // them. A halt type outside the three leaves the mask at 0 and the list empty.
  std::vector<EActor*> found;
  if (mask != 0 && grid.GetActorsNearActor(mOwner, mRadius, mask))
    for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(grid.GetResult(i));
  if (mAnimate) {
    if (mOwner->mType == ACTOR_PERSON && (mHaltType == HALT_VEHICLES || mHaltType == HALT_BOTH)) {
      mOwner->SetAnimation(BLString("stopvehicle"), true, false, false);
      static_cast<EPerson*>(mOwner)->SetEquipment(EQUIP_REDIRECTSIGN);
      FaceNearestPath();
    } else if (mHaltType == HALT_PERSONS) {
      mOwner->SetAnimation(BLString("stopperson"), true, false, false);
    }
  }
  // Read after the pose block, because FaceNearestPath may just have turned the owner.
  const VisVector_cl forward = HaltForward(mOwner, true);
  const SceneLink& link = GetSceneLink();
  const bool trainsPass = link.isFreeplay != nullptr && link.isFreeplay() && cvar::z4_mod().GetText().IsEmpty();
  for (EActor* actor : found) {
    if (actor == mOwner || (actor->mType != ACTOR_PERSON && actor->mType != ACTOR_VEHICLE)) continue;
    auto* halted = static_cast<EGenericObject*>(actor);
    // The vector points from the actor back to the owner, so an actor straight ahead gives 180
    // degrees. The limit of 100 keeps those less than 80 degrees off the forward axis: 60 degrees
    // off gives 120 and stays, directly sideways gives 90 and is skipped.
    VisVector_cl d = mOwner->mPosition - halted->mPosition;
    d.z = 0.0f;
    const float length = d.GetLength();
    if (length > 0.0f) d *= 1.0f / length;
    if (VisMath_cl::AngleBetweenVectors(forward, d) <= kFrontAngle) continue;
    // The heading test and the pass for trains apply to HALT_VEHICLES alone; with HALT_BOTH a
    // vehicle ahead needs no more than the mission's consent.
    if (mHaltType == HALT_VEHICLES) {
      if (!HaltsVehicle(halted, HaltForward(mOwner, false))) continue;
      // A refusal ends the walk for this step; actors handled earlier have already received their
      // energy, and the next step starts over.
      if (!MissionAllows(halted)) break;
      if (trainsPass && HaltNameIsTrain(halted)) continue;
    } else if (!MissionAllows(halted)) {
      break;
    }
    halted->ReceiveEnergy(ENERGYTYPE_POLICEBLOCK, kBlockEnergy, mOwner);
  }
  return UPDATE_RUNNING;
}

void EActionHalt::End(bool aborted) {
  if (!aborted || mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto* owner = static_cast<EPerson*>(mOwner);
  owner->UpdateIdleAnimation();
  owner->RemoveEquipment();
}

void EActionHalt::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mRadius;
}

bool EActionHalt::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mRadius);
  archive.Write(mPosition);
  archive.Write(mAnimate);
  return archive.Write(static_cast<unsigned>(mHaltType)) != 0;
}

bool EActionHalt::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  float radius = 0.0f;
  VisVector_cl position;
  bool animate = false;
  uint32_t type = HALT_BOTH;
  if (!in.Float(radius, "the radius") || !in.Vector(position, "the position") || !in.Bool(animate, "the pose flag") ||
      !in.UInt(type, "the halt type"))
    return false;
  if (!std::isfinite(radius) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
      !std::isfinite(position.z))
    return in.Fail("the radius or the position is not a number");
  mRadius = radius;
  mPosition = position;
  mAnimate = animate;
  mHaltType = static_cast<int32_t>(type);
  return true;
}

EActionHalt* EGenericObject::PushActionHalt(int mode, float radius, int type) {
  return PushAction<EActionHalt>(mode, radius, type);
}
