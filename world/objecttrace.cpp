#include "world/objecttrace.h"

#include <algorithm>
#include <utility>

#include "physics/phbody.h"
#include "physics/phcollisionmode.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phobject.h"
#include "physics/phphysicsobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"

namespace objecttrace {

// The physics objects taken out of the line traces, with the modes they had.
class TraceExclusions {
 public:
  ~TraceExclusions() {
    for (auto& [object, mode] : mChanged) object->SetCollisionMode(mode);
  }
  void Exclude(PHObject* object) {
    if (object == nullptr) return;
    for (const auto& entry : mChanged)
      if (entry.first == object) return;
    mChanged.emplace_back(object, object->GetCollisionMode());
    object->SetCollisionMode(PHYSIC_COLLISION_NOTRACELINE);
  }

 private:
  std::vector<std::pair<PHObject*, int>> mChanged;
};

PHObject* HitObject(const PHTraceResult& result) {
  if (result.hitObject != nullptr) return result.hitObject;
  if (result.hitGeom != nullptr && result.hitGeom->GetBody() != nullptr) return result.hitGeom->GetBody()->GetOwner();
  return nullptr;
}

// The model-carrying object that owns the physics object, or null.
EGenericObject* OwnerObject(PHObject* object) {
  auto* actor = static_cast<EActor*>(object != nullptr ? object->GetOwner() : nullptr);
  return actor != nullptr && IsModelActorType(actor->mType) ? static_cast<EGenericObject*>(actor) : nullptr;
}

// Traces past every hit the keep test refuses; the first one it keeps, or
// null.
template <class Keep>
EGenericObject* TraceUntil(const VisVector_cl& from, const VisVector_cl& to, const std::vector<EGenericObject*>& skip,
                           Keep keep) {
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  if (world == nullptr) return nullptr;
  TraceExclusions excluded;
  for (EGenericObject* object : skip)
    if (object != nullptr) excluded.Exclude(object->mPhysicsObject);
  // Each round leaves one more object out: bounded by the objects there are.
  for (int round = 0; round < 4096; ++round) {
    PHTraceResult result;
    if (!world->TraceLine(from, to, false, result, nullptr, nullptr, 1)) return nullptr;
    PHObject* hit = HitObject(result);
    if (hit == nullptr) return nullptr;
    EGenericObject* owner = OwnerObject(hit);
    if (owner != nullptr && std::find(skip.begin(), skip.end(), owner) == skip.end() && keep(owner)) return owner;
    excluded.Exclude(hit);
  }
  return nullptr;
}

}  // namespace objecttrace

EGenericObject* TraceObjects(const VisVector_cl& from, const VisVector_cl& to,
                             const std::vector<EGenericObject*>& skip) {
  return objecttrace::TraceUntil(from, to, skip, [](EGenericObject*) { return true; });
}

namespace objecttrace {

bool OwnedByOpenHouse(PHObject* object) {
  const EGenericObject* owner = OwnerObject(object);
  return owner != nullptr && owner->mType == ACTOR_OPEN_HOUSE;
}

// A hit on a body counts for the body's owner: the object itself and the owners of its bodies.
bool MayBeOpenHouse(const PHObject* object) {
  auto* o = const_cast<PHObject*>(object);
  if (OwnedByOpenHouse(o)) return true;
  if (o->GetKind() != PHObject::kPhysicsObject) return false;
  const auto* body = static_cast<const PHPhysicsObject*>(o);
  for (int b = 0; b < body->GetNumBodies(); ++b)
    if (const PHBody* part = body->GetBody(b); part != nullptr && OwnedByOpenHouse(part->GetOwner())) return true;
  return false;
}

}  // namespace objecttrace

EOpenHouse* FindOpenHouseAt(const VisVector_cl& point, EGenericObject* skip) {
  const VisVector_cl from(point.x, point.y, point.z + 50.0f), to(point.x, point.y, point.z - 100.0f);
  // Only an open house's object in the cell below can be the answer: with none there the trace
  // rounds are left out.
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  if (world == nullptr || !world->VerticalTraceMayHit(from, to, objecttrace::MayBeOpenHouse)) return nullptr;
  std::vector<EGenericObject*> skipped;
  if (skip != nullptr) skipped.push_back(skip);
  EGenericObject* house = objecttrace::TraceUntil(from, to, skipped, [](EGenericObject* object) {
    return object->mType == ACTOR_OPEN_HOUSE;
  });
  return static_cast<EOpenHouse*>(house);
}
