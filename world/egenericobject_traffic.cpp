// EGenericObject: the special kinds (road block, jump pad, hydrant, area
// light) and the traffic lights, whose junctions the scene keeps. A light
// switches its lamps and the terrain of its virtual object between "Road"
// and "TLRed", which the route finder reads.
#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/terraintype.h"
#include "world/trafficjunction.h"

namespace {

// Both are lengths of time counted down by StepLength(): the yellow phase lasts kYellow, and each
// lit or dark half of the blinking lasts kBlink.
constexpr float kYellow = 1.5f;
constexpr float kBlink = 0.85f;

// A light without an area passes null here and is left alone, so callers need no check of their
// own. The terrain is set before the route finder's hook is called, because the hook is handed
// only the area and has to find the new terrain on it.
void SetAreaTerrain(EVirtualObject* area, const char* terrain) {
  if (area == nullptr) return;
  area->SetTerrain(BLString(terrain));
  const SceneLink& link = GetSceneLink();
  if (link.routerUpdateObjectTerrain != nullptr) link.routerUpdateObjectTerrain(area);
}

BLString Lowered(const BLWString& name) {
  BLString narrow = name.ToNarrow();
  narrow.ToLower();
  return narrow;
}

// A vehicle stands inside the virtual object's area.
bool VehicleInside(const EVirtualObject* area) {
  if (gScene == nullptr || area == nullptr) return false;
  const Polygon& polygon = area->GetPolygon();
  // Fewer than three vertices enclose no surface, so such an area counts as empty.
  if (polygon.GetVertexCount() < 3) return false;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* vehicle = n->value;
    if (vehicle == nullptr || (vehicle->mFlags & OF_HIDDEN) != 0) continue;
    const VisVector_cl p = vehicle->GetPosition();
    if (polygon.IsInside(p.x, p.y)) return true;
  }
  return false;
}

}  // namespace

void EGenericObject::InitSpecialKind() {
  // Cleared first, so a repeated call starts afresh and an object without a prototype has none of
  // the kinds.
  mRoadblock = mJumppad = mHydrant = mAreaLight = false;
  if (mPrototype == nullptr) return;
  if (const TerrainType* terrain = mPrototype->GetTerrain(Prototype::kTerrainNormal))
    mRoadblock = BLStrICmp(terrain->mName.Text(), "Road Block") == 0;
  const BLWString& name = mPrototype->GetName();
  mJumppad = BLWStrICmp(name.Text(), u"Jump Pad 02") == 0;
  // Only the first seven characters count, so "Hydrant 02" matches too, while the other kinds need
  // the whole name.
  mHydrant = BLWStrNICmp(name.Text(), u"Hydrant", 7) == 0;
  mAreaLight = BLWStrICmp(mPrototype->GetFileName().Text(), u"mod:Prototypes/Objects/Dummy/arealight.z4p") == 0;
}

void EGenericObject::InitTrafficLight() {
  EScene* scene = gScene;
  if (scene == nullptr || !GetSceneLink().HasGame()) return;
  const BLString name = Lowered(GetWideName());
  if (BLStrNICmp(name.Text(), "traffic_", 8) != 0) return;
  int junction = 0, index = 0, duration = 0;
  char end = 0;
  // The extra %c catches trailing text: "traffic_2_1_15" gives 3 fields and is taken as junction
  // 2, index 1, duration 15, while "traffic_2_1_15b" gives 4 and is refused.
  if (std::sscanf(name.Text(), "traffic_%d_%d_%d%c", &junction, &index, &duration, &end) != 3) return;
  mTrafficDuration = static_cast<float>(duration);
  mTrafficGroup = junction;
  mTrafficValue = index;
  // Junction 0 means a light on its own: it blinks from the start, looks for no area and is not
  // filed in a junction.
  if (junction == 0) {
    mTrafficPhase = 3;
    EnableTrafficLight(2);
    mTrafficFlag = true;
    mTrafficTimer = kBlink;
    return;
  }
  // Index 1 starts green and the others red, which gives the junction one open direction at the
  // start.
  mTrafficPhase = index == 1 ? 0 : 2;
  EnableTrafficLight(index == 1 ? 1 : 3);
  BLString areaName;
  // Built from the parsed numbers, so leading zeros are gone: the light "traffic_02_01_15" looks
  // for the area "traffic_2_1". The first area with that name wins.
  areaName.Format("traffic_%i_%i", junction, index);
  mTrafficLight = nullptr;
  for (auto* n = scene->mVirtualObjects.First(); n != nullptr; n = scene->mVirtualObjects.Next(n))
    if (n->value != nullptr && Lowered(n->value->GetWideName()) == areaName) {
      mTrafficLight = n->value;
      break;
    }
  if (mTrafficLight != nullptr)
    SetAreaTerrain(mTrafficLight, index == 1 ? "Road" : "TLRed");
  else
    LogPrintf("No virtual object with name %S found for traffic light", BLWString(areaName.Text()).Text());
  mTrafficTimer = mTrafficDuration;
  auto* node = scene->mTrafficLightGroups.Find(junction);
  if (node == nullptr) node = scene->mTrafficLightGroups.Insert(junction, new TrafficJunction());
  if (node == nullptr) return;
  node->value->mLights.Insert(index, this);  // an index already filed stays
}

// Two lights may carry the same index, and only the first was filed. The entry is therefore
// removed only if it holds this very light. The junction itself stays, even when empty.
void EGenericObject::LeaveTrafficJunction() {
  EScene* scene = gScene;
  if (scene == nullptr || mTrafficGroup <= 0) return;
  auto* junction = scene->mTrafficLightGroups.Find(mTrafficGroup);
  if (junction == nullptr || junction->value == nullptr) return;
  auto* light = junction->value->mLights.Find(mTrafficValue);
  if (light != nullptr && light->value == this) junction->value->mLights.RemoveAt(light);
}

// The phases are 0 green, 1 yellow, 2 red and 3 blinking; the matching lamp settings are 1, 2, 3,
// and 2 in turn with 0.
void EGenericObject::SetTrafficGreen() {
  mTrafficPhase = 0;
  EnableTrafficLight(1);
  SetAreaTerrain(mTrafficLight, "Road");
  mTrafficTimer = mTrafficDuration;
}

void EGenericObject::SetTrafficRed() {
  mTrafficPhase = 2;
  EnableTrafficLight(3);
  SetAreaTerrain(mTrafficLight, "TLRed");
  mTrafficTimer = mTrafficDuration;
}

// The area becomes "Road" again, so a blinking junction does not hold back routes.
void EGenericObject::SetTrafficBlinking() {
  mTrafficPhase = 3;
  EnableTrafficLight(2);
  mTrafficFlag = true;
  mTrafficTimer = kBlink;
  SetAreaTerrain(mTrafficLight, "Road");
}

// Used on a replica, where only the blinking runs by itself; the other phases are not advanced
// here.
void EGenericObject::UpdateTrafficBlinking() {
  mTrafficTimer -= GetSceneLink().StepLength();
  if (mTrafficTimer >= 0.0f || mTrafficPhase != 3) return;
  mTrafficFlag = !mTrafficFlag;
  EnableTrafficLight(mTrafficFlag ? 2 : 0);
  mTrafficTimer = kBlink;
}

void EGenericObject::UpdateTrafficLight() {
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame()) return;
  if (link.IsReplica()) {
    UpdateTrafficBlinking();
    return;
  }
  // Without an area a light does not run through its phases, but blinking needs none.
  if (mTrafficLight == nullptr && mTrafficPhase != 3) return;
  mTrafficTimer -= link.StepLength();
  if (mTrafficTimer >= 0.0f) return;
  switch (mTrafficPhase) {
    case 0:
      // The timer stays below zero, so the question is asked again at each update and green holds
      // until the area is empty.
      if (VehicleInside(mTrafficLight)) return;
      mTrafficPhase = 1;
      EnableTrafficLight(2);
      // The area closes as yellow begins, so the route finder sees it closed before the lamp turns
      // red.
      SetAreaTerrain(mTrafficLight, "TLRed");
      mTrafficTimer = kYellow;
      return;
    case 1: {
      mTrafficPhase = 2;
      EnableTrafficLight(3);
      mTrafficTimer = mTrafficDuration;
      TrafficJunction* junction = nullptr;
      if (gScene != nullptr)
        if (auto* n = gScene->mTrafficLightGroups.Find(mTrafficGroup)) junction = n->value;
      if (junction == nullptr) return;
      // Indices run from 1, so with three lights the turn goes 1, 2, 3 and, as 4 exceeds the
      // count, back to 1.
      int next = junction->mCurrent + 1;
      if (next > junction->mLights.GetCount()) next = 1;
      junction->mCurrent = next;
      auto* light = junction->mLights.Find(next);
      if (light != nullptr && light->value != nullptr)
        light->value->SetTrafficGreen();
      else
        junction->mCurrent = mTrafficValue;
      return;
    }
    case 2:
      mTrafficPhase = 0;
      EnableTrafficLight(1);
      SetAreaTerrain(mTrafficLight, "Road");
      mTrafficTimer = mTrafficDuration;
      return;
    case 3:
      mTrafficFlag = !mTrafficFlag;
      EnableTrafficLight(mTrafficFlag ? 2 : 0);
      mTrafficTimer = kBlink;
      return;
    default:
      return;
  }
}

void EGenericObject::SetJunctionBlinking(bool on) {
  if (gScene == nullptr) return;
  auto* n = gScene->mTrafficLightGroups.Find(mTrafficGroup);
  if (n == nullptr || n->value == nullptr) return;
  TrafficJunction* junction = n->value;
  // Switching on makes each light blink and usable. Switching off turns them all red first; light
  // 1 gets its green only after the loop, which would otherwise overwrite it.
  for (auto* l = junction->mLights.First(); l != nullptr; l = junction->mLights.Next(l)) {
    EGenericObject* light = l->value;
    if (light == nullptr) continue;
    if (on) {
      light->SetTrafficBlinking();
      light->SetFlag(OF_USABLE);
    } else {
      light->SetTrafficRed();
      light->ClearFlag(OF_USABLE);
    }
  }
  if (on) return;
  if (auto* first = junction->mLights.Find(1); first != nullptr && first->value != nullptr) first->value->SetTrafficGreen();
  junction->mCurrent = 1;
}

// The id stands in for the pointer: -1 means no area, and RestoreTrafficArea turns a negative id
// back into null.
int32_t EGenericObject::TrafficVirtualObjectId() const { return mTrafficLight != nullptr ? mTrafficLight->mID : -1; }

void EGenericObject::RestoreTrafficArea(int32_t id) {
  mTrafficLight = gScene != nullptr && id >= 0 ? gScene->GetVirtualObject(id) : nullptr;
}

void EScene::InitTrafficLights() {
  for (auto* n = mPlainObjects.First(); n != nullptr; n = mPlainObjects.Next(n))
    if (n->value != nullptr) n->value->InitTrafficLight();
}
