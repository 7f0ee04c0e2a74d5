// ESpawnPoint: the countdown, the choice of entry and place, the blocked
// test and the new object's hand-over to its path.
#include "app/profilingrows.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/core/geometry.h"
#include "engine/math/visboundingbox.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/geometryhelpers.h"
#include "world/house.h"
#include "world/polygon.h"
#include "world/prototype.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace spawnpointstep {

// Used for prototypes without a model box, which are tested by an area search. The types are bits,
// so IsBlocked can add open houses to the mask.
constexpr int kBlockingTypes = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON;

bool IsBird(int behaviour) {
  return behaviour == BEHAVIOUR_ANIMAL_CROW || behaviour == BEHAVIOUR_ANIMAL_DOVE ||
         behaviour == BEHAVIOUR_ANIMAL_SEAGULL;
}

// The model's box of a prototype; false when it has none.
bool PrototypeBox(Prototype* prototype, VisBoundingBox_cl& box) {
  // The box counts only when the result is true; a missing entity or model and an invalid box all
  // give false.
  VisBaseEntity_cl* entity = prototype != nullptr ? prototype->CreatePersistentModel() : nullptr;
  VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  return model != nullptr && model->GetModelBoundingBox(box) && box.IsValid();
}

bool InFreeplay() {
  const SceneLink& link = GetSceneLink();
  return link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay();
}

}  // namespace spawnpointstep

bool ESpawnPoint::StepsInThisMode() {
  // HasGame() && !IsReplica() with the mode asked once.
  const SceneLink& link = GetSceneLink();
  // A negative mode means that no game runs. Without the replica callback the mode counts as one
  // that decides the world.
  const int mode = link.GameMode();
  return mode >= 0 && !(link.isReplicaMode != nullptr && link.isReplicaMode(mode));
}

void ESpawnPoint::Update() {
  // Static, so the row is registered once, at the first call, and not per point or step.
  static const int row = RegisterProfilingRow("Spawn points");
  (void)row;
  if (!StepsInThisMode()) return;
  Spawn();
}

// Scales the draw to the sum of the weights and walks the list, taking off each weight passed.
// With weights 1 and 3 a draw of 8191 gives r just below 1 and entry 0, while 8192 gives r just
// above 1 and entry 1. The repeat rule comes afterwards and wraps from the last entry to the
// first, so two entries with different prototypes alternate whatever their weights.
int ESpawnPoint::ChooseEntry(int draw) const {
  const int count = mEntries.GetCount();
  if (count == 0) return -1;
  if (count == 1) return 0;
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += mEntries[i].weight;
  float r = static_cast<float>(draw) * sum / 32767.0f;
  int chosen = 0;
  while (chosen < count && r > 0.0f && r > mEntries[chosen].weight) {
    r -= mEntries[chosen].weight;
    ++chosen;
  }
  // Rounding in the subtractions can leave a small rest after the last entry; Attempt then spawns
  // nothing this time.
  if (chosen >= count) return -1;
  // Never the same prototype twice in a row: the next entry instead.
  if (mEntries[chosen].prototype == mLastSpawned) chosen = chosen + 1 < count ? chosen + 1 : 0;
  return chosen;
}

void ESpawnPoint::Spawn() { Step(GetSceneLink().StepLength()); }

// The jitter runs from 1 down to about -1, so interval 10 and variation 5 give 5 to 15 seconds.
// The wait is added and not assigned, which carries an overshoot along: a countdown of -0.02 plus
// 10 becomes 9.98.
void ESpawnPoint::Attempt() {
  // The next attempt is due whatever this one does.
  const float jitter = 1.0f - static_cast<float>(GameRand()) / 16383.0f;
  *mCountdown += mInterval + mIntervalVariation * jitter;
  // A single entry takes no second random number, so the draws used per attempt depend on the
  // entry count.
  const int entry = mEntries.GetCount() == 1 ? 0 : ChooseEntry(GameRand());
  if (entry < 0) return;
  SpawnEntryAt(entry);
}

// Without a path the point's own position is used, with no heading. On the path the object stands
// at the nearest vertex and faces the next one; beside it, it stays at the point and faces that
// vertex.
bool ESpawnPoint::ChoosePlace(VisVector_cl& position, float& heading, bool& headed) const {
  position = mPosition;
  heading = 0.0f;
  headed = false;
  EPath* path = GetStandardPath();
  if (path == nullptr) return true;
  Polygon* lane = path->GetLane(true);
  if (lane == nullptr || lane->GetVertexCount() == 0) {
    LogPrintf("?SpawnPoint \"%S\": Assigned path \"%S\" has no nodes.", mName.Text(), path->GetWideName().Text());
    return false;
  }
  const PolygonVertex* nearest = lane->FindNearestPoint(mPosition, nullptr);
  if (nearest == nullptr) nearest = lane->GetPoint(0);
  if (mSpawnOnPath) position = nearest->Position();
  // The +x direction remains for a lane of one vertex and for the last vertex, which has no next
  // one to face.
  VisVector_cl direction(1.0f, 0.0f, 0.0f);
  if (lane->GetVertexCount() >= 2) {
    if (mSpawnOnPath) {
      const list<PolygonVertex*>& points = lane->GetVertices();
      for (auto* n = points.GetHead(); n != nullptr; n = n->next)
        if (n->value == nearest) {
          if (n->next != nullptr) direction = n->next->value->Position() - position;
          break;
        }
    } else {
      direction = nearest->Position() - mPosition;
    }
  }
  // Flattened so that a slope between the two points does not enter the heading.
  direction.z = 0.0f;
  heading = VectorToAngle(direction);
  headed = true;
  return true;
}

// Also sets the height: with a model box, position.z becomes the floor plus half the box height,
// and SpawnEntryAt places the object there. Without a box the height stays as it was.
bool ESpawnPoint::IsBlocked(const SpawnEntry& entry, VisVector_cl& position, float heading) const {
  VisBoundingBox_cl box;
  if (spawnpointstep::PrototypeBox(entry.prototype, box)) {
    const VisVector_cl size = box.GetExtent();
    // Half sizes, with a margin of 10 on each side in x and y but none in height. A box of 200 x
    // 100 x 150 gives 110, 60 and 75.
    const VisVector_cl extents(size.x / 2.0f + 10.0f, size.y / 2.0f + 10.0f, size.z / 2.0f);
    // For persons of a bound open house in free play the floor search starts 10000 above the place
    // instead of 100.
    const bool deepProbe = spawnpointstep::InFreeplay() && mBoundOpenHouseId != 0 && mSpawnType == kPerson;
    const float probe = position.z + (deepProbe ? 10000.0f : 100.0f);
    if (gScene != nullptr)
      position.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(position.x, position.y, probe)) + size.z / 2.0f;
    ERouteFinder* router = ERouteFinder::GetInstance();
    // Without a route finder the place counts as free, with the height already set.
    if (router == nullptr) return false;
    VisMatrix3x3_cl pose;
    RotationMatrixZ(heading, pose);
    return router->TestBoxCollision(extents, position, pose, entry.prototype->mTerrainClass, 0);
  }
  if (gScene == nullptr) return false;
  // The open house a point is bound to must not block it, so open houses join the mask only for
  // unbound points.
  const int mask = spawnpointstep::kBlockingTypes | (mBoundOpenHouseId == 0 ? ACTOR_OPEN_HOUSE : 0);
  return gScene->GetSceneGrid().AnyActorInArea(position.x, position.y, 32.0f, mask);
}

EGenericObject* ESpawnPoint::SpawnEntryAt(int index) {
  if (gScene == nullptr || index < 0 || index >= mEntries.GetCount()) return nullptr;
  // A copy, which stays valid even if the list changes during the calls below.
  const SpawnEntry entry = mEntries[index];
  VisVector_cl position;
  float heading = 0.0f;
  bool headed = false;
  if (!ChoosePlace(position, heading, headed)) return nullptr;
  // Nobody is sent into a burning house.
  if (EOpenHouse* house = GetBoundOpenHouse(); house != nullptr && house->mBurning) return nullptr;
  if (House* house = GetBoundHouse(); house != nullptr && house->mBurning) return nullptr;
  VisBoundingBox_cl box;
  const bool hasModel = spawnpointstep::PrototypeBox(entry.prototype, box);
  // An object without a model box is not turned, even when the path gives a direction.
  if (!hasModel) heading = 0.0f;
  EPath* path = GetStandardPath();
  // Has to come before the object is made: it corrects the height used below and keeps the new
  // object itself out of the test. A blocked attempt is not repeated until the next countdown
  // ends.
  if (IsBlocked(entry, position, headed ? heading : 0.0f)) {
    const SceneLink& link = GetSceneLink();
    if (spawnpointstep::InFreeplay() && link.freeplayRecordBlockedSpawn != nullptr) link.freeplayRecordBlockedSpawn();
    if (path != nullptr)
      LogPrintf("?SpawnPoint \"%S\": Assigned path \"%S\" is blocked.", mName.Text(), path->GetWideName().Text());
    else
      LogPrintf("?SpawnPoint \"%S\" is blocked.", mName.Text());
    return nullptr;
  }
  EGenericObject* object = gScene->CreateObject(entry.prototype, -1);
  if (object == nullptr) {
    LogPrintf("?SpawnPoint \"%S\": the object of prototype \"%S\" could not be made.", mName.Text(),
              entry.prototype->GetFileName().Text());
    return nullptr;
  }
  object->DisablePhysicsSimulation(false);
  object->SetName(mName);
  VisMatrix3x3_cl rotation;
  RotationMatrixZ(headed ? heading : 0.0f, rotation);
  EOpenHouse* openHouse = GetBoundOpenHouse();
  // The lift comes after the blocked test, which ran at the lower height. It depends on the id
  // alone and applies to objects of other types than persons too.
  if (mBoundOpenHouseId != 0) position.z += 10000.0f;
  object->PlaceAt(position, rotation);
  if (object->mType == ACTOR_PERSON) {
    EPerson* person = static_cast<EPerson*>(object);
    if (openHouse != nullptr) person->SetEnteredHouse(openHouse);
    PersonRoleInfo* role = person->GetRoleInfo();
    // Birds get their own placement and the airplane terrain before SendAlongPath gives them the
    // path.
    if (role != nullptr && role->mType == ROLE_ANIMAL && spawnpointstep::IsBird(role->GetBehaviour())) {
      person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
      person->PushIgnoreEnergy();
      person->mTerrain = TERRAIN_AIRPLANE;
      person->mNeverResort = true;
    }
  }
  SendAlongPath(object);
  // Set only after success, so failed and blocked attempts do not affect the repeat rule.
  mLastSpawned = entry.prototype;
  return object;
}

void ESpawnPoint::SendAlongPath(EGenericObject* object) const {
  EPath* path = GetStandardPath();
  if (path == nullptr) return;
  // Objects that are neither persons nor vehicles get the path and speed and nothing more.
  object->SetObjectPath(path, true, mSpeed, false);
  const SceneLink& link = GetSceneLink();
  // Kept in a local because the callbacks below receive a pointer to its text.
  const BLString pathName = path->GetWideName().ToNarrow();
  if (object->mType == ACTOR_PERSON) {
    EPerson* person = static_cast<EPerson*>(object);
    person->mStandardPath = path->GetWideName();
    // Without an escape path the person keeps the name it already has.
    if (EPath* escape = GetEscapePath()) person->mEscapePath = escape->GetWideName();
    PersonRoleInfo* role = person->GetRoleInfo();
    if (role != nullptr && role->mType == ROLE_CIVILIAN)
      static_cast<PersonRoleCivilian*>(role)->mBehaviour = mCivilianBehaviour;
    // Called last, so that the mission code sees the person with path names and behaviour set.
    if (link.HasGame() && link.missionPersonArrived != nullptr) link.missionPersonArrived(person, pathName.Text());
  } else if (object->mType == ACTOR_VEHICLE) {
    EVehicle* vehicle = static_cast<EVehicle*>(object);
    vehicle->mStandardPath = path->GetWideName();
    const int terrain = vehicle->GetTerrain();
    // Boats and ships keep their terrain; other vehicles are turned into traffic.
    if (terrain != TERRAIN_BOAT && terrain != TERRAIN_SHIP) vehicle->mTerrain = TERRAIN_TRAFFIC;
    if (link.HasGame() && link.missionVehicleArrived != nullptr) link.missionVehicleArrived(vehicle, pathName.Text());
  }
}
