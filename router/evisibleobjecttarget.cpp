/*
 * Adds a line of sight to the object target. IsReached and GetVisibleApproachPoint both rely on
 * TraceFree, which changes the target entity's trace accuracy for the length of one trace and then
 * puts it back.
 */
#include "router/evisibleobjecttarget.h"

#include "engine/core/vision.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "router/routerworld.h"

EVisibleObjectTarget::EVisibleObjectTarget() : EObjectTarget(kVisibleObject) {}

EVisibleObjectTarget::EVisibleObjectTarget(EGenericObject* object, float radius, int approachMode)
    : EObjectTarget(kVisibleObject, object, radius, approachMode) {}

ERouterTarget* EVisibleObjectTarget::Clone() const {
  auto* clone = new EVisibleObjectTarget();
  CloneInto(*clone);
  return clone;
}

// Works without an owner or a target object; the entity concerned is then null and its step is
// skipped. The hit point is written only when the result is false.
bool EVisibleObjectTarget::TraceFree(EGenericObject* owner, const VisVector_cl& from, const VisVector_cl& to,
                                     VisVector_cl& hit) const {
  RouterWorld& world = GetRouterWorld();
  VisBaseEntity_cl* ownerEntity = owner != nullptr ? world.GetEntity(owner) : nullptr;
  EGenericObject* target = GetObject();
  VisBaseEntity_cl* targetEntity = target != nullptr ? world.GetEntity(target) : nullptr;
  const int accuracy = targetEntity != nullptr ? targetEntity->GetTraceAccuracy() : 0;
  if (targetEntity != nullptr) targetEntity->SetTraceAccuracy(0);
  VisTraceLineInfo_t info;
  const int free = Vision::CollisionToolkit.TraceLine(from, to, 0xffffffffu, 0xffffffffu, ownerEntity, nullptr, &info);
  // Restored before either return, since the entity belongs to the world and other traces would
  // see the changed value.
  if (targetEntity != nullptr) targetEntity->SetTraceAccuracy(accuracy);
  if (free != 0 || !info.detected) return true;
  hit = info.touchPoint;
  return false;
}

bool EVisibleObjectTarget::IsReached(EGenericObject* owner, const VisVector_cl& position,
                                     const VisMatrix3x3_cl& rotation) {
  // The object target's own test comes first, so no line is traced for a unit that fails it.
  if (!EObjectTarget::IsReached(owner, position, rotation)) return false;
  VisVector_cl hit;
  return TraceFree(owner, position + CentreOffset(owner), mPosition + CentreOffset(GetObject()), hit);
}

VisVector_cl EVisibleObjectTarget::GetVisibleApproachPoint(EGenericObject* owner, const VisVector_cl& from,
                                                           float margin) const {
  const VisVector_cl p = GetApproachPoint(from, margin);
  VisVector_cl hit;
  // The trace runs from the target outwards, so the hit is the obstruction met first from the
  // target's side, not from the unit's.
  if (TraceFree(owner, mPosition + CentreOffset(GetObject()), p + CentreOffset(owner), hit)) return p;
  return hit;
}
