// EScene: what the camera sees: the ground area in view, the units hidden
// behind something, and the light coronas covered by the drawn scene.
#include <algorithm>

#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/render/visrenderer.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "gfx/lightobject.h"
#include "physics/phcollisionmode.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/coronalight.h"
#include "world/drawrandom.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

// Rays from the camera drive the tests of view area and units, while coronas use the renderer's
// point queries, whose answers are read on a later call. A unit's occlusion is a counter in
// mLightingValue, moved one step per test, and UpdateLighting runs only when the counter passes
// kHidden in either direction. Coronas work through two lists: lights added since the last call,
// and queries still waiting for an answer. The view area and the entity list both go through
// mGrid, so CollectVisibleEntities depends on the state the grid holds.
constexpr int kHidden = 3;
// One above kHidden, so a unit counts as hidden after four hiding hits from 0, and a single clear
// ray (4 to 3) shows it again.
constexpr int kMaxCounter = 4;

// An exact zero offset marks "no test point chosen"; TestUnit writes that zero itself, so no
// tolerance is needed.
bool IsZero(const VisVector_cl& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// A random point of the model's box shrunk to 90 % around its centre,
// turned by the object's rotation.
VisVector_cl NewTestOffset(EGenericObject* object) {
  VisBoundingBox_cl box;
  if (object->mEntity != nullptr) object->mEntity->GetCurrentVisBoundingBox(box);
  VisVector_cl extent(0.0f, 0.0f, 0.0f), centre(0.0f, 0.0f, 0.0f);
  // A maximum below the minimum means there is no usable box; radius and height then serve as
  // extents around the object's position.
  if (box.m_vMax.x >= box.m_vMin.x) {
    extent = box.m_vMax - box.m_vMin;
    // Relative to the position, because TestUnit adds the position back.
    centre = (box.m_vMax + box.m_vMin) * 0.5f - object->GetPosition();
  } else {
    extent.Set(object->mRadius, object->mRadius, object->mHeight);
  }
  // With an extent of 200, a draw of 1 gives 0.5 * 200 * 0.9 = 90, which is 10 short of the box's
  // face.
  const VisVector_cl local(centre.x + (DrawRandUnit() - 0.5f) * extent.x * 0.9f,
                           centre.y + (DrawRandUnit() - 0.5f) * extent.y * 0.9f,
                           centre.z + (DrawRandUnit() - 0.5f) * extent.z * 0.9f);
  return object->mRotation * local;
}

// The physics ray from the camera to the unit's point, the unit's own body
// left out of line traces meanwhile: 0 nothing hit, 1 a hit that does not
// hide (a vehicle, a person, the unit, or a body that does not block the
// way), 2 a hiding hit.
int TracePhysics(const VisVector_cl& from, const VisVector_cl& to, EGenericObject* unit) {
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  // Without a world the ray counts as clear, so TestUnit lets the counter run down.
  if (world == nullptr) return 0;
  PHObject* own = unit->mPhysicsObject;
  const int mode = own != nullptr ? own->GetCollisionMode() : 0;
  if (own != nullptr) own->SetCollisionMode(PHYSIC_COLLISION_NOTRACELINE);
  PHTraceResult result;
  const bool hit = world->TraceLine(from, to, false, result);
  // Restored before any of the returns below, or the unit would stay out of later line traces.
  if (own != nullptr) own->SetCollisionMode(mode);
  if (!hit) return 0;
  PHObject* other = result.hitObject;
  if (other == nullptr) return 1;
  auto* owner = static_cast<EGenericObject*>(other->GetOwner());
  if (owner == unit || (owner != nullptr && (owner->mType == ACTOR_VEHICLE || owner->mType == ACTOR_PERSON)))
    return 1;
  PHTraceResult check;
  // The body that was hit is tested once more on its own; only the yes or no matters, the details
  // in check are not read.
  return world->CheckObjectMove(from, to, other, check) ? 2 : 1;
}

// One unit's test; the lighting follows whenever the counter crosses 3.
void TestUnit(EGenericObject* unit, const VisVector_cl& eye, const SceneLink& link) {
  // Taken before the counter changes, so that the crossing can be seen at the end.
  const bool before = unit->mLightingValue > kHidden;
  if (IsZero(unit->mOcclusionOffset)) unit->mOcclusionOffset = NewTestOffset(unit);
  const VisVector_cl point = unit->GetPosition() + unit->mOcclusionOffset;
  // A traceOcclusion hook replaces the physics ray and must answer with the same codes; any value
  // other than 1 or 2 counts as clear.
  const int hit = link.traceOcclusion != nullptr ? link.traceOcclusion(eye, point, unit) : TracePhysics(eye, point, unit);
  if (hit == 2) {
    // The offset stays, so the next test aims at the same covered point. The other two results
    // drop it, and a new random point is drawn next time.
    unit->mLightingValue = std::min(kMaxCounter, unit->mLightingValue + 1);
  } else if (hit == 1) {
    unit->mOcclusionOffset.Set(0.0f, 0.0f, 0.0f);
  } else {
    unit->mLightingValue = std::max(0, unit->mLightingValue - 1);
    unit->mOcclusionOffset.Set(0.0f, 0.0f, 0.0f);
  }
  if ((unit->mLightingValue > kHidden) != before) unit->UpdateLighting();
}

void ShowUntested(EGenericObject* unit) {
  // A lower counter is kept: a unit left at 2 needs only two more hiding hits once it is tested
  // again.
  if (unit->mLightingValue <= kHidden) return;
  unit->mLightingValue = 0;
  unit->UpdateLighting();
}

}  // namespace

void EScene::UpdateGridViewArea() {
  if (mSceneCamera == nullptr || !Vision::IsInitialized()) return;
  const VisVector_cl eye = mSceneCamera->GetPosition();
  const VisMatrix3x3_cl rotation = mSceneCamera->GetRotationMatrix();
  const VisVector_cl forward = rotation.GetColumn(0), side = rotation.GetColumn(1), up = rotation.GetColumn(2);
  const float reach = static_cast<float>(cvar::r_xres().GetInt()) * static_cast<float>(cvar::r_fov().GetInt()) * 0.003125f;
  const float halfX = static_cast<float>(cvar::r_xres().GetInt()) / 2.0f;
  const float halfY = static_cast<float>(cvar::r_yres().GetInt()) / 2.0f;
  const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  VisVector_cl corners[4];
  for (int i = 0; i < 4; ++i) {
    // All three parts are in pixels and only their ratio counts, as the sum is normalized below.
    // 1280 pixels across and a field of view of 80 give a reach of 320 beside a half width of 640.
    const VisVector_cl direction = forward * reach + side * (signs[i][0] * halfX) + up * (signs[i][1] * halfY);
    VisTraceLineInfo_t info;
    // The ray reaches across the whole map.
    const VisVector_cl end = eye + direction.GetNormalized() * 50000.0f;
    // One failed corner ends the whole update, so the grid never gets a partly filled set.
    if (Vision::CollisionToolkit.TraceLine(eye, end, 0xffffffffu, 0u, nullptr, nullptr, &info) != 0 || !info.detected)
      return;  // the horizon is in view: the area stays as it was
    corners[i] = info.touchPoint;
  }
  mGrid.UpdateViewArea(corners[0], corners[1], corners[2], corners[3]);
}

void EScene::UpdateOcclusion() {
  const SceneLink& link = GetSceneLink();
  if (mSceneCamera == nullptr) return;
  const VisVector_cl eye = mSceneCamera->GetPosition();
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n)) {
    EVehicle* vehicle = n->value;
    if (vehicle == nullptr) continue;
    // The energy must be strictly above a tenth: with a maximum of 200, a vehicle at 20 is no
    // longer tested and is shown.
    const bool eligible = !vehicle->IsCivil() && !vehicle->mDestroyed && vehicle->mSelectable &&
                          vehicle->mEnergy > vehicle->mMaxEnergy * 0.1f;
    if (eligible)
      TestUnit(vehicle, eye, link);
    else
      ShowUntested(vehicle);
  }
  for (auto* n = mPersons.First(); n != nullptr; n = mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr) continue;
    const bool eligible = person->GetRole() == ROLE_SQUAD && person->mState < 1 && person->mSelectable;
    if (eligible)
      TestUnit(person, eye, link);
    else
      ShowUntested(person);
  }
}

void EScene::AddCoronaLight(CoronaLight* light) {
  // The check for duplicates keeps a light to one query per TestCoronas call, which empties the
  // list; a light has to be added again before each call.
  if (light != nullptr && mCoronaLights.Find(light) == nullptr) mCoronaLights.Append(light);
}

void EScene::RemoveCoronaLight(CoronaLight* light) {
  while (mCoronaLights.Remove(light)) {
  }
  // The entry stays with a null light, because its handle still awaits an answer; TestCoronas then
  // drops it without touching the removed light.
  for (int i = 0; i < mCoronaQueries.GetCount(); ++i)
    if (mCoronaQueries[i].mLight == light) mCoronaQueries[i].mLight = nullptr;
}

void EScene::UpdateLightFades() {
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n)) {
    if (n->value == nullptr) continue;
    growarray<ObjectLight>& lights = n->value->mLights;
    for (int i = 0; i < lights.GetCount(); ++i)
      if (lights[i].mObject != nullptr) lights[i].mObject->UpdateFade();
  }
}

void EScene::TestCoronas() {
  // Last frame's answers: collected by a flush, then read.
  Vision::Renderer.FlushPointQueries();
  for (int i = 0; i < mCoronaQueries.GetCount();) {
    int samples = 0;
    CoronaQuery& q = mCoronaQueries[i];
    // An entry without an answer yet is kept for the next call.
    if (q.mHandle <= 0 || Vision::Renderer.GetPointQueryResult(q.mHandle, samples)) {
      // Only lights added again since the last call take the answer, so this must run before the
      // list is cleared below.
      if (q.mHandle > 0 && q.mLight != nullptr && mCoronaLights.Find(q.mLight) != nullptr)
        q.mLight->SetCoronaVisible(samples > 0);
      // The last entry fills the gap and i stays, so the moved entry is looked at next: with three
      // entries and the first one done, entry 2 moves to 0 and the count falls to 2. The reference
      // q must not be read after this.
      mCoronaQueries[i] = mCoronaQueries[mCoronaQueries.GetCount() - 1];
      mCoronaQueries.RemoveAt(mCoronaQueries.GetCount() - 1);
      continue;
    }
    ++i;
  }
  if (mSceneCamera == nullptr) {
    mCoronaLights.Clear();
    return;
  }
  const VisVector_cl forward = mSceneCamera->GetRotationMatrix().GetColumn(0);
  for (auto* n = mCoronaLights.GetHead(); n != nullptr; n = n->next) {
    if (n->value == nullptr) continue;
    // Moved 8 units towards the camera, off the lamp's own surface.
    const VisVector_cl point = n->value->GetCoronaPosition() - forward * 8.0f;
    const int handle = Vision::Renderer.IssuePointQuery(point);
    if (handle > 0) mCoronaQueries.Add(CoronaQuery{n->value, handle});
  }
  mCoronaLights.Clear();
  Vision::Renderer.FlushPointQueries();
}

int EScene::GetObjectId(const EGenericObject* object) const {
  if (object == nullptr) return -1;
  auto* n = mObjects.Find(object->mID);
  // The pointer is compared too, so an object whose ID now belongs to another one gets -1.
  return n != nullptr && n->value == object ? object->mID : -1;
}

bool EScene::CollectVisibleEntities(growarray<VisBaseEntity_cl*>& entities) {
  const int types = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;
  // On false the caller's array is untouched; otherwise entities are appended to what it already
  // holds.
  if (!mGrid.GetActorsInView(types)) return false;
  auto add = [&](VisBaseEntity_cl* entity) {
    if (entity != nullptr && entity->GetVisibleBitmask() != 0) entities.Add(entity);
  };
  const growarray<EActor*>& found = mGrid.GetResults();
  for (int i = 0; i < found.GetCount(); ++i) {
    // The type must be checked before the cast below, since the results are plain actors.
    if (found[i] == nullptr || !IsModelActorType(found[i]->mType)) continue;
    EGenericObject* object = static_cast<EGenericObject*>(found[i]);
    // Skips the object's children as well as its own entity.
    if (object->mPrototype != nullptr && object->mPrototype->mIsParticle) continue;
    add(object->mEntity);
    for (auto* n = object->mChildren.First(); n != nullptr; n = object->mChildren.Next(n)) add(n->value.mEntity);
    // Parts are added by the object itself and do not pass through the bitmask test in add.
    if (object->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(object)->CollectPartEntities(entities);
    if (object->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(object)->CollectPartEntities(entities);
  }
  return true;
}
