// The Game members of the script API over the scene's areas: obstacles on
// paths and in virtual objects, the virtual objects' occupants, dive areas,
// area lights, free and available positions, potential collisions and the
// turntable ladder's install places, texts over actors and permanent debug
// lines, the selection's stretcher teams, the selection switch and the
// help-text window; GetCommandPos answers from the session.
#include <algorithm>
#include <cmath>
#include "Game/game.h"
#include "Game/interfacecontrol.h"
#include "Game/localtext.h"
#include "Scripting/scriptgame.h"
#include "Scripting/scriptobjecthelpers.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visgame.h"
#include "physics/phdebugdraw.h"
#include "physics/physicsobject.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"
#include "world/terraintype.h"

namespace ScriptApi {
namespace Game {

namespace {
// A day of game time: longer times would overflow the window's milliseconds.
constexpr float kLongestHelpTextSeconds = 86400.0f;
}  // namespace

// The caller's player's selection holds a stretcher team carrying someone.
// Outside multiplayer the only selection is the local player's.
bool IsParamedicWithInjuredInSelection(GameObject* Caller_) {
  if (Caller_ == nullptr || !Caller_->IsValid() || gScene == nullptr) return false;
  const int player = Caller_->GetPlayerMP();
  // A player number of zero or more is used as the slot directly; a negative one falls back to the
  // local slot.
  const int slot = player >= 0 ? player : gScene->LocalSlot();
  // Slots above 3 are refused before they reach GetSelectionOf, so the answer for such a caller is
  // simply false.
  if (slot > 3) return false;
  for (auto* n = gScene->GetSelectionOf(slot).GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = n->value;
    // The type test has to come before the cast to EPerson, since a selection can hold other kinds
    // of objects and empty entries.
    if (object == nullptr || object->mType != ACTOR_PERSON) continue;
    auto* person = static_cast<EPerson*>(object);
    // A carried id of -1 means the team carries nobody, so an empty stretcher does not count.
    if (person->IsParamedicTeam() && person->mCarriedPersonID != -1) return true;
  }
  return false;
}

// One frame's text at the actor's position.
void PrintObjectText(Actor& Obj_, const char* Text_) {
  if (Text_ == nullptr || !Obj_.IsValid()) return;
  const VisVector_cl at = Obj_.GetActor()->GetPosition();
  // A single infinite or NaN coordinate drops the text for this frame.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return;
  Vision::Game.DrawMessage3D(Text_, at, 1);
}

// The window takes the text id and its time in milliseconds (0: until the
// next text); a negative time follows the length of the localised text.
void ShowHelpTextWindow(const char* Text_, float Duration) {
  const char* id = Text_ != nullptr ? Text_ : "";
  // NaN has to be stopped here: it is not below zero and std::min would hand it on, leaving the
  // conversion to whole milliseconds without a defined result.
  if (std::isnan(Duration)) return;
  float seconds = Duration;
  // Each character adds 0.2 seconds to a base of 5. A localised text of 40 characters gives 40 *
  // 0.2 + 5 = 13 seconds, sent as 13000.
  if (seconds < 0.0f) seconds = static_cast<float>(localtext::Lookup(id).Length()) * 0.2f + 5.0f;
  // The cap applies to given and computed times alike and also catches positive infinity; the
  // largest value sent is 86400000, which fits an int.
  seconds = std::min(seconds, kLongestHelpTextSeconds);
  screens::InterfaceControl("HelpTextWindow.Show", id, static_cast<int>(std::lround(seconds * 1000.0f)));
}

void CloseHelpTextWindow() { screens::InterfaceControl("HelpTextWindow.Close"); }

namespace {

// Actor types are single bits, so they can be joined into one filter for the collecting calls and
// the grid searches.
constexpr int kOccupantKinds = ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON;  // 26
constexpr int32_t kHiddenFlag = 8192;                                        // OF_HIDDEN

// Names match regardless of case. A null actor matches nothing, so the loops can pass list entries
// without checking them first.
bool SameName(const EActor* actor, const char* name) {
  return actor != nullptr && BLWStrICmp(actor->mName.Text(), BLWString(name).Text()) == 0;
}

bool IsEmptyName(const char* name) { return name == nullptr || *name == 0; }

// The actors of the first virtual object of the name (ascending id), collected
// anew for objects, vehicles and persons; null without one.
const growarray<EActor*>* VirtualObjectActors(const char* name) {
  if (gScene == nullptr || IsEmptyName(name)) return nullptr;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n)) {
    if (!SameName(n->value, name)) continue;
    // The collection is kept inside the virtual object and the caller gets a pointer to it, not a
    // copy. It has to be read before anything collects on the same object again.
    n->value->CollectActors(kOccupantKinds);
    return &n->value->mCollected;
  }
  return nullptr;
}

// Accepts any actor that is not null: the type test guards the cast, and hidden persons are left
// out whatever their role.
bool IsShownPersonOfRole(EActor* actor, int role) {
  if (actor->mType != ACTOR_PERSON) return false;
  auto* person = static_cast<EPerson*>(actor);
  return !person->IsFlagSet(kHiddenFlag) && person->GetRole() == role;
}

bool IsDiveArea(const EVirtualObject* area) { return area->GetTerrainValue(TERRAIN_DIVER) > 0.0f; }

// The collected actors fill the list as new handles; an empty collection leaves it.
void FillList(GameObjectList& list, const growarray<EGenericObject*>& objects) {
  // Returning before Clear is what keeps the caller's earlier entries, so a true result from the
  // collecting functions does not by itself mean that the list was refilled.
  if (objects.GetCount() == 0) return;
  list.Clear();
  list.SetSize(objects.GetCount());
  for (int i = 0; i < objects.GetCount(); ++i) list.Set(i, new GameObject(objects[i]));
}

// Turns a script handle into the engine object, or null when the handle is missing or no longer
// valid. Callers then need only one null check.
EGenericObject* ValidObject(GameObject* handle) {
  if (handle == nullptr || !handle->IsValid()) return nullptr;
  return handle->GetObject();
}

}  // namespace

// Walks the first path of the name segment by segment and searches the scene grid around each one.
// The result says whether the path exists, not whether anything stands on it; a path with fewer
// than two points finds nothing and still returns true.
bool CollectObstaclesOnPath(const char* path, GameObjectList& list) {
  if (gScene == nullptr || IsEmptyName(path)) return false;
  EPath* found = nullptr;
  for (auto* n = gScene->mPaths.First(); n != nullptr && found == nullptr; n = gScene->mPaths.Next(n))
    if (SameName(n->value, path)) found = n->value;
  if (found == nullptr) return false;
  growarray<EGenericObject*> collected;
  const PolygonVertex* previous = nullptr;
  for (auto* v = found->mPoints.GetVertices().GetHead(); v != nullptr; v = v->next) {
    const PolygonVertex* point = v->value;
    // A null vertex is skipped without touching previous, so the next segment joins the points on
    // either side of it.
    if (point == nullptr) continue;
    if (previous != nullptr) {
      const float dx = point->x - previous->x, dy = point->y - previous->y, dz = point->z - previous->z;
      // The search is centred on the segment's midpoint and reaches 200 units past both ends. From
      // (0,0,0) to (600,800,0) the length is 1000, so the centre is (300,400,0) and the radius
      // 700.
      const float radius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz) + 200.0f;
      SceneGrid& grid = gScene->GetSceneGrid();
      grid.GetActorsInArea(0.5f * (point->x + previous->x), 0.5f * (point->y + previous->y),
                           0.5f * (point->z + previous->z), radius, kOccupantKinds);
      // The results are read out of the grid itself, so no other grid search may run until this
      // loop is done.
      for (int i = 0; i < grid.GetResultCount(); ++i) {
        EActor* actor = grid.GetResult(i);
        if (actor == nullptr || !IsModelActorType(actor->mType)) continue;
        auto* object = static_cast<EGenericObject*>(actor);
        // Plain objects count as obstacles only when their prototype has enabled physics. Vehicles
        // and persons pass without this test.
        if (actor->mType == ACTOR_OBJECT &&
            (object->mPrototype == nullptr || object->mPrototype->mPhysics == nullptr ||
             !object->mPrototype->mPhysics->mEnabled))
          continue;
        // Search areas of neighbouring segments overlap, so the same object can turn up several
        // times; it is added once, in the order of first discovery.
        bool seen = false;
        for (int k = 0; k < collected.GetCount() && !seen; ++k) seen = collected[k] == object;
        if (!seen) collected.Add(object);
      }
    }
    previous = point;
  }
  FillList(list, collected);
  return true;
}

// Unlike the occupant checks below, which stop at the first virtual object of the name, this
// gathers from all that share it. Duplicates are not filtered out here.
bool CollectObstaclesOnVirtualObject(const char* vobj, GameObjectList& list, unsigned int typefilter_) {
  if (gScene == nullptr || IsEmptyName(vobj)) return false;
  growarray<EGenericObject*> collected;
  bool matched = false;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n)) {
    if (!SameName(n->value, vobj)) continue;
    matched = true;
    n->value->CollectActors(static_cast<int>(typefilter_));
    const growarray<EActor*>& actors = n->value->mCollected;
    // The caller's type filter may let through actors that are not model objects; they are dropped
    // because the cast to EGenericObject would not hold for them.
    for (int i = 0; i < actors.GetCount(); ++i)
      if (actors[i] != nullptr && IsModelActorType(actors[i]->mType))
        collected.Add(static_cast<EGenericObject*>(actors[i]));
  }
  // Without a matching virtual object the list stays as it was and the result is false.
  if (matched) FillList(list, collected);
  return matched;
}

bool IsSquadInVirtualObject(const char* vobj) {
  const growarray<EActor*>* actors = VirtualObjectActors(vobj);
  if (actors == nullptr) return false;
  for (int i = 0; i < actors->GetCount(); ++i) {
    EActor* a = (*actors)[i];
    if (a == nullptr) continue;
    if (a->mType == ACTOR_VEHICLE) {
      const int type = static_cast<EVehicle*>(a)->GetVehicleType();
      // Vehicle types 1 to 24 count, both ends included. Any other vehicle falls through to the
      // person check, which rejects it by its type.
      if (type >= 1 && type <= 24) return true;
    }
    if (IsShownPersonOfRole(a, ROLE_SQUAD)) return true;
  }
  return false;
}

bool IsCivilianInVirtualObject(const char* vobj) {
  const growarray<EActor*>* actors = VirtualObjectActors(vobj);
  if (actors == nullptr) return false;
  for (int i = 0; i < actors->GetCount(); ++i) {
    EActor* a = (*actors)[i];
    if (a == nullptr) continue;
    // The hidden flag is checked for persons only; a civil vehicle counts without that test.
    if (a->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(a)->IsCivil()) return true;
    if (IsShownPersonOfRole(a, ROLE_CIVILIAN)) return true;
  }
  return false;
}

bool IsBurningObjectInVirtualObject(const char* vobj) {
  const growarray<EActor*>* actors = VirtualObjectActors(vobj);
  if (actors == nullptr) return false;
  for (int i = 0; i < actors->GetCount(); ++i) {
    EActor* a = (*actors)[i];
    // The model type test comes first because IsBurning is called on EGenericObject.
    if (a != nullptr && IsModelActorType(a->mType) && static_cast<EGenericObject*>(a)->IsBurning()) return true;
  }
  return false;
}

bool ExistsFreeDLKInstallPosition() {
  if (gScene == nullptr) return false;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    // A house offers a place when it is hidden by neither its own member nor the object flag, has
    // no ladder installed yet and has no ground entrance. The first such house settles the answer.
    if (house != nullptr && !house->mHidden && !house->IsFlagSet(kHiddenFlag) && !house->mLadderInstalled &&
        !house->HasGroundEntrance())
      return true;
  }
  return false;
}

bool ExistsDiveArea() {
  if (gScene == nullptr) return false;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value != nullptr && IsDiveArea(n->value)) return true;
  return false;
}

void CreateAreaLightsAroundTrigger(const char* name_, const char* nameForLights_, float gap_) {
  // Writing the test as !(gap_ > 0) rejects NaN together with zero and negative gaps; the second
  // test removes infinity.
  if (gScene == nullptr || IsEmptyName(name_) || !(gap_ > 0.0f) || !std::isfinite(gap_)) return;
  const BLWString lights(nameForLights_ != nullptr ? nameForLights_ : "");
  // Each trigger of the name gets its lights, not just the first.
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
    if (SameName(n->value, name_)) n->value->CreateAreaLights(lights, gap_);
}

bool IsSubmergible(const Vector& Pos_) {
  if (gScene == nullptr || !IsFiniteVector(Pos_)) return false;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The grid search with radius 1 only supplies candidates near the point. The polygon test below
  // decides, and it looks at x and y alone, so height matters only in this search.
  grid.GetActorsInArea(Pos_.x, Pos_.y, Pos_.z, 1.0f, ACTOR_VIRTUAL);
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    if (actor == nullptr || actor->mType != ACTOR_VIRTUAL) continue;
    auto* area = static_cast<EVirtualObject*>(actor);
    if (IsDiveArea(area) && area->GetPolygon().IsInside(Pos_.x, Pos_.y)) return true;
  }
  return false;
}

bool FindFreePosition(GameObject* obj_, Vector& Pos_, float radius_) {
  EGenericObject* object = ValidObject(obj_);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (object == nullptr || router == nullptr || !IsFiniteVector(Pos_) || !std::isfinite(radius_)) return false;
  VisVector_cl position = EngineVectorOf(Pos_);
  const bool found = router->FindFreePosition(object, position, radius_, 0.5f, 0);
  // The position is written back whether or not the search succeeded, so callers should go by the
  // result before using it. When the checks above fail, Pos_ is left untouched.
  Pos_ = ScriptVectorOf(position);
  return found;
}

bool FindAvailablePosition(GameObject* obj_, Vector& Pos_, float radius_, bool allowHouses_) {
  EGenericObject* object = ValidObject(obj_);
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (object == nullptr || router == nullptr || !IsFiniteVector(Pos_) || !std::isfinite(radius_)) return false;
  VisVector_cl position = EngineVectorOf(Pos_);
  const bool found =
      router->FindAvailablePosition(object, position, radius_, allowHouses_ ? 0u : uint32_t{RCF_NOT_IN_OPEN_HOUSE});
  Pos_ = ScriptVectorOf(position);
  return found;
}

bool GetPotentialCollisions(Actor* obj_, ActorList& list_, float radius_, unsigned int typefilter_) {
  if (gScene == nullptr || obj_ == nullptr || !obj_->IsValid() || !std::isfinite(radius_)) return false;
  SceneGrid& grid = gScene->GetSceneGrid();
  // A failed search leaves the caller's list alone, while a successful one without hits empties it
  // below. Both return false.
  if (!grid.GetActorsNearActor(obj_->GetActor(), radius_, static_cast<int>(typefilter_))) return false;
  const int count = grid.GetResultCount();
  list_.Clear();
  list_.SetSize(count);
  for (int i = 0; i < count; ++i) list_.Set(i, new Actor(grid.GetResult(i)));
  return count > 0;
}

void SetObjectsSelectable(bool enable_) {
  // The switch acts on the drag rectangle alone and does nothing while no game exists.
  if (gGame != nullptr) gGame->EnableDragRectangle(enable_);
}

// A line of width 1 in the physics layer's permanent list (emptied first
// once it holds more than 2500).
void DrawPermanentLine(Vector& start, Vector& end, int R, int G, int B) {
  if (!IsFiniteVector(start) || !IsFiniteVector(end)) return;
  AddPermanentDebugLine(start.x, start.y, start.z, end.x, end.y, end.z, R, G, B, 1.0f);
}

Vector GetCommandPos() {
  VisVector_cl position(0.0f, 0.0f, 0.0f);
  // The position counts only when the session reports one for the current player; otherwise the
  // caller gets a default Vector, with no separate sign of failure.
  if (gGame != nullptr && gGame->GetPlayerCommandPosition(gGame->GetCurrentPlayerIndex(), position))
    return ScriptVectorOf(position);
  return Vector();
}

}  // namespace Game
}  // namespace ScriptApi
