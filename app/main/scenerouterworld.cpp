/*
 * Answers the route finder's questions from the global scene, game and editor pointers. The
 * pointers are tested at each call and the class keeps no state, so its one instance also answers,
 * with 0 or false, while they are null.
 */
#include "app/main/scenerouterworld.h"

#include "Game/game.h"
#include "app/picking.h"
#include "editor/editor.h"
#include "world/egenericobject.h"
#include "world/escene.h"

SceneRouterWorld& GetSceneRouterWorld() {
  static SceneRouterWorld world;
  return world;
}

EActor* SceneRouterWorld::ActorOf(EGenericObject* object) { return object; }

// Null when the actor is of another class, or is itself null.
EGenericObject* SceneRouterWorld::ObjectOf(EActor* actor) { return dynamic_cast<EGenericObject*>(actor); }

const BLWString& SceneRouterWorld::GetName(EActor* actor) {
  return actor != nullptr ? actor->GetWideName() : RouterWorld::GetName(actor);
}

float SceneRouterWorld::GetFloorHeight(const VisVector_cl& point) {
  return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f;
}

// Without the leading :: the name would find this member again and recurse without end.
float SceneRouterWorld::GroundHeightAt(float x, float y) { return ::GroundHeightAt(x, y); }

bool SceneRouterWorld::HasGame() { return gGame != nullptr; }

uint32_t SceneRouterWorld::GetStepCounter() {
  return gGame != nullptr ? static_cast<uint32_t>(gGame->GetStepCounter()) : 0;
}

bool SceneRouterWorld::IsMultiplayerMode() { return gGame != nullptr && gGame->IsMultiplayerMode(); }

bool SceneRouterWorld::IsEditorRunning() { return gEditor != nullptr; }
