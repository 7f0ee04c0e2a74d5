// GameObject's scene queries (objects in range) and its trigger and
// virtual-object members.
#include <cmath>
#include <vector>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"

namespace ScriptApi {

namespace {

// Objects, vehicles and persons: what a trigger collects for the scripts.
constexpr int kSceneTriggerMask = ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON;
// The search for the closest object starts from this value, so a candidate at this distance or
// beyond is never chosen.
constexpr float kSceneNoEdgeDistance = 1e30f;

// The model-carrying actors the grid finds near the object (by cells), in the grid's order.
std::vector<EGenericObject*> SceneObjectsNear(EGenericObject* object, float radius, int filter) {
  std::vector<EGenericObject*> found;
  // A NaN or infinite radius is answered with an empty list, like a missing scene, and never
  // reaches the grid's search.
  if (gScene == nullptr || !std::isfinite(radius)) return found;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The query leaves its results inside the grid, so they are copied out here before another query
  // can be run on it.
  if (!grid.GetActorsNearActor(object, radius, filter)) return found;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    // The type has to be tested before the cast: static_cast checks nothing at run time, and the
    // caller's filter may let other actor types through.
    if (actor != nullptr && IsModelActorType(actor->mType)) found.push_back(static_cast<EGenericObject*>(actor));
  }
  return found;
}

// The script's name is converted to a BLWString on each call so that both sides have the same text
// type. The callers rule out a null name first.
bool SceneNameMatches(const EActor* actor, const char* name) {
  return BLWStrICmp(actor->mName.Text(), BLWString(name).Text()) == 0;
}

bool SceneCollectedHas(const growarray<EActor*>& collected, const EActor* actor) {
  for (int i = 0; i < collected.GetCount(); ++i)
    if (collected[i] == actor) return true;
  return false;
}

// The size is set first so that Set can fill the slots by index. Each slot gets a GameObject of
// its own, in the order of the input; an empty vector gives a list of size 0.
GameObjectList SceneObjectList(const std::vector<EGenericObject*>& objects) {
  GameObjectList out;
  out.SetSize(static_cast<int>(objects.size()));
  for (size_t i = 0; i < objects.size(); ++i) out.Set(static_cast<int>(i), new GameObject(objects[i]));
  return out;
}

// Among equally near candidates the first one wins, because only a smaller distance replaces the
// best. With useMin, the distance must also lie strictly above minDist: for distances 3, 5, 5 and
// a minDist of 3, the 3 is skipped and the first 5 is returned. Without a match the result is an
// empty GameObject.
GameObject SceneClosestObject(EGenericObject* object, const std::vector<EGenericObject*>& candidates, bool useMin,
                              float minDist) {
  EGenericObject* best = nullptr;
  float bestDistance = kSceneNoEdgeDistance;
  for (EGenericObject* candidate : candidates) {
    const float d = object->GetBoundingRadiusDistXYToObject(candidate);
    // Written as a negated test so that a NaN distance is skipped too; d <= minDist would let it
    // pass.
    if (useMin && !(d > minDist)) continue;
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best != nullptr ? GameObject(best) : GameObject();
}

}  // namespace

GameObjectList GameObject::GetObjectsInRange(float radius_, int filter_) {
  if (!IsValid()) return GameObjectList();
  return SceneObjectList(SceneObjectsNear(mObject, radius_, filter_));
}

GameObjectList GameObject::GetObjectsWithNameInRange(float radius_, const char* name_, int filter_) {
  if (!IsValid()) return GameObjectList();
  std::vector<EGenericObject*> found = SceneObjectsNear(mObject, radius_, filter_);
  // A null name means no filter by name: all objects found in range are returned.
  if (name_ != nullptr) {
    std::vector<EGenericObject*> named;
    for (EGenericObject* o : found)
      if (SceneNameMatches(o, name_)) named.push_back(o);
    found.swap(named);
  }
  return SceneObjectList(found);
}

GameObject GameObject::GetClosestObjectInRange(float radius_, int filter_) {
  if (!IsValid()) return GameObject();
  // With useMin false the 0.0f is not looked at, so even a distance of 0 or less can win.
  return SceneClosestObject(mObject, SceneObjectsNear(mObject, radius_, filter_), false, 0.0f);
}

GameObject GameObject::GetClosestObjectInRange(float radius_, float minDist_, int filter_) {
  if (!IsValid() || !std::isfinite(minDist_)) return GameObject();
  return SceneClosestObject(mObject, SceneObjectsNear(mObject, radius_, filter_), true, minDist_);
}

// Several triggers may share a name, so the walk goes on past a matching trigger that does not
// hold the object and ends at the first one that does.
bool GameObject::IsCollidingWithTrigger(const char* triggerName) {
  if (!IsValid() || triggerName == nullptr || gScene == nullptr) return false;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
    ETrigger* trigger = n->value;
    if (trigger == nullptr || !SceneNameMatches(trigger, triggerName)) continue;
    // mCollected is read directly after this call, so the answer rests on a fresh collection and
    // not on what an earlier one left there.
    trigger->CollectActors(kSceneTriggerMask);
    if (SceneCollectedHas(trigger->mCollected, mObject)) return true;
  }
  return false;
}

bool GameObject::IsCollidingWithTrigger(GameObject* trigger_) {
  // Asks Actor's IsValid explicitly, because a trigger's handle has only its actor part valid and
  // GameObject's own check would refuse it.
  if (!IsValid() || trigger_ == nullptr || !trigger_->Actor::IsValid()) return false;
  EActor* actor = trigger_->GetActor();
  if (actor->mType != ACTOR_TRIGGER) return false;
  auto* trigger = static_cast<ETrigger*>(actor);
  trigger->CollectActors(kSceneTriggerMask);
  return SceneCollectedHas(trigger->mCollected, mObject);
}

bool GameObject::IsCollidingWithVirtualObject(const char* voName_) {
  if (!IsValid() || voName_ == nullptr || gScene == nullptr) return false;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n)) {
    EVirtualObject* area = n->value;
    if (area == nullptr || !SceneNameMatches(area, voName_)) continue;
    // Collects by the object's own type instead of the trigger mask, since this object is the only
    // one looked for.
    area->CollectActors(mObject->mType);
    if (SceneCollectedHas(area->mCollected, mObject)) return true;
  }
  return false;
}

bool GameObject::IsTriggering(const char* Trigger_) {
  if (!IsValid() || Trigger_ == nullptr || gScene == nullptr) return false;
  // The first trigger with the name decides, even if its answer is false; later ones of the same
  // name are not asked, unlike in IsCollidingWithTrigger. The question goes to the object, and
  // nothing is collected.
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
    if (n->value != nullptr && SceneNameMatches(n->value, Trigger_)) return mObject->IsInTrigger(n->value);
  return false;
}

// A trigger reaches scripts as a GameObject made from its actor: only the actor part is valid.
bool GameObject::ActivateTrigger() {
  // The validity test comes first because it guards the read of mActor->mType, and the type test
  // guards the cast below. True means the handle was a trigger, whether or not it was active
  // already.
  if (!Actor::IsValid() || mActor->mType != ACTOR_TRIGGER) return false;
  static_cast<ETrigger*>(mActor)->SetActive(true);
  return true;
}

bool GameObject::DeactivateTrigger() {
  if (!Actor::IsValid() || mActor->mType != ACTOR_TRIGGER) return false;
  static_cast<ETrigger*>(mActor)->SetActive(false);
  return true;
}

}  // namespace ScriptApi
