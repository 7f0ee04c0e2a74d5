// EScene: its hold on the physics: the step handler that keeps the rigid
// bodies' objects in step, the cache of the last physics file a prototype
// read, and the terrain as the ground of the physics world.
#include <algorithm>

#include "physics/phcollisionmesh.h"
#include "physics/phcontrol.h"
#include "physics/phprototypeobject.h"
#include "physics/phworld.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"

// Ties the scene to the physics: it installs the step callback and the shared file cache, widens
// the world's bounds and lends the world its terrain mesh. InstallPhysics passes this scene as the
// callback's user pointer, and OnPhysicsStep uses it to update the scene's physics objects.
// ReleasePhysics undoes the installation, and must run while the scene still owns the cache and
// the mesh.
static_assert(EScene::kExactPhysicsMotionVersion == PHPrototypeObject::kExactMotionVersion,
              "the rigid body block and the save stream agree on the version");
static_assert(EScene::kPhysicsCheckedPoseVersion == PHPrototypeObject::kStoredPoseVersion,
              "the rigid body block and the save stream agree on the version");

void EScene::InstallPhysics() {
  if (mPhysicsFileCache == nullptr) mPhysicsFileCache = new PHFileRefCache();
  // The cache is set even when there is no physics control, as prototypes use it on their own.
  PHPrototypeObject::SetFileRefCache(mPhysicsFileCache);
  PHControl* control = PHControl::GetInstance();
  if (control == nullptr) return;
  control->SetStepCallback(&EScene::OnPhysicsStep, this);
  control->Reset();
}

void EScene::CoverFloorWithPhysics() {
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  if (world == nullptr) return;
  const float* low = world->GetBoundsMinimum();
  const float* high = world->GetBoundsMaximum();
  const float half = SceneGrid::kHalfExtent;
  // The bounds only ever grow, and only in x and y. With a half extent of h, a low x of -2h stays
  // while a high x of h/2 becomes h; the z range is kept.
  if (low[0] <= -half && low[1] <= -half && high[0] >= half && high[1] >= half) return;
  const float bounds[6] = {std::min(low[0], -half), std::min(low[1], -half), low[2],
                           std::max(high[0], half), std::max(high[1], half), high[2]};
  world->SetBounds(true, bounds);
}

void EScene::InstallTerrainCollision() {
  PHControl* control = PHControl::GetCurrent();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  if (world != nullptr && mTerrainCollision != nullptr) world->SetWorldCollisionMesh(mTerrainCollision, true);
}

void EScene::ReleaseTerrainCollision() {
  if (mTerrainCollision == nullptr) return;
  PHControl* control = PHControl::GetCurrent();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  // The mesh is detached before it is deleted, and only if the world still uses this one, so
  // another mesh stays in place.
  if (world != nullptr && world->GetWorldCollisionMesh() == mTerrainCollision)
    world->SetWorldCollisionMesh(nullptr, false);
  delete mTerrainCollision;
  mTerrainCollision = nullptr;
}

void EScene::ReleasePhysics() {
  ReleaseTerrainCollision();
  if (PHControl* control = PHControl::GetInstance()) control->SetStepCallback(nullptr, nullptr);
  if (PHPrototypeObject::GetFileRefCache() == mPhysicsFileCache) PHPrototypeObject::SetFileRefCache(nullptr);
  // The cached object is deleted separately, before the cache entry that points to it. Clearing
  // the member lets a second call pass without harm.
  if (mPhysicsFileCache != nullptr) delete mPhysicsFileCache->object;
  delete mPhysicsFileCache;
  mPhysicsFileCache = nullptr;
}

void EScene::OnPhysicsStep(void* user) {
  auto* scene = static_cast<EScene*>(user);
  if (scene == nullptr) return;
  for (auto* n = scene->mObjects.First(); n != nullptr; n = scene->mObjects.Next(n))
    if (n->value->IsPhysicsObject()) n->value->UpdatePhysics();
}
