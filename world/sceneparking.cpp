/*
 * Swaps the scene's present actors for a parked set, or disposes of that set. PutBack empties the
 * scene, files the parked actors and, only if all were accepted, revives them one by one. After a
 * false result the caller still has the list, and TakeOut unfiles those that got in. Only Delete
 * empties the list.
 */
#include "world/sceneparking.h"

#include "baselib/console/console.h"
#include "router/eroutefinder.h"
#include "world/detailpolygon.h"
#include "world/eactor.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/waitingpoint.h"

namespace {

// What the scene's removal undid beside the filing: grid cells, meshes, visibility.
void ReviveParkedActor(EScene& scene, EActor* actor) {
  switch (actor->mType) {
    case ACTOR_LIQUID: static_cast<Liquid*>(actor)->SetVisible(true); break;
    case ACTOR_DETAILPOLYGON: static_cast<DetailPolygon*>(actor)->SetVisible(true); break;
    case ACTOR_TRIGGER: static_cast<ETrigger*>(actor)->RebuildMesh(); break;
    case ACTOR_VIRTUAL: static_cast<EVirtualObject*>(actor)->RebuildMesh(); break;
    case ACTOR_WAITINGPOINT: static_cast<WaitingPoint*>(actor)->Rebuild(); break;
    // Their boxes and meshes are as they were: only the grid cells went.
    case ACTOR_DECAL:
    case ACTOR_BRIDGEINSTALLPOINT: scene.GetSceneGrid().AddActor(actor); break;
    case ACTOR_FIREOBJECT: {
      // The removal took a burning fire off the scene's fire list; its own mark stayed.
      auto* fire = static_cast<EFireObject*>(actor);
      if (fire->mRegistered) {
        scene.UnregisterFireObject(fire);
        scene.RegisterFireObject(fire);
      }
      break;
    }
    default: break;
  }
  if (!IsModelActorType(actor->mType)) return;
  auto* object = static_cast<EGenericObject*>(actor);
  object->SetTransform(object->mPosition, object->mRotation);
  object->EnablePhysics(true);
  object->mPlacementDirty = true;
  object->UpdatePlacement();
  // Comes after UpdatePlacement, so the footprints are refreshed for the object as placed; without
  // a route finder the step is skipped.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->RefreshFootprints(object);
}

}  // namespace

bool SceneParking::PutBack(EScene& scene, std::vector<EActor*>& parked) {
  while (auto* first = scene.mActors.First()) {
    EActor* actor = first->value;
    const int32_t id = first->key;
    scene.RemoveActor(actor);
    delete actor;
    // An entry still filed under the id would hold a deleted pointer and come up again as the
    // first one. The id was read before the delete for this, and the pointer is only compared.
    if (auto* left = scene.mActors.Find(id); left != nullptr && left->value == actor) scene.mActors.RemoveAt(left);
  }
  bool all = true;
  for (EActor* actor : parked) {
    // Any result but the actor itself counts as a refusal; the loop goes on, so each refused actor
    // is logged.
    if (scene.AddActor(actor, false, true) != actor) {
      LogPrintf("!SceneParking: actor %d cannot be filed again", actor->mID);
      all = false;
    }
  }
  if (!all) return false;
  for (EActor* actor : parked) ReviveParkedActor(scene, actor);
  return true;
}

void SceneParking::TakeOut(EScene& scene, const std::vector<EActor*>& parked) {
  // The lookup must give this very actor: a refused one was never filed, and its id may belong to
  // another.
  for (EActor* actor : parked)
    if (scene.GetActor(actor->mID) == actor) scene.RemoveActor(actor);
}

void SceneParking::Delete(std::vector<EActor*>& parked) {
  EScene* scene = gScene;
  gScene = nullptr;
  for (EActor* actor : parked) delete actor;
  gScene = scene;
  parked.clear();
}
