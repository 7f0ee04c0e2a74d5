// EVehicle: the points where others act on the vehicle, by target kind: its
// doors, its engine, its back, its loading point, the ladder's basket and the
// free hose connector; the other kinds take the generic object's answer.
#include <cmath>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolegtf.h"
#include "world/eprototypedoor.h"
#include "world/prototypevehicle.h"

namespace {

// Works out where another actor should stand or aim to use the vehicle, depending on the target
// kind. Door kinds are mapped to a door action and answered from the chosen door's position; the
// other kinds start from the vehicle's local box, its role's parts or its position. Most offsets
// are built in local space, turned into the world and then set on the floor, with the initiator's
// radius added to keep clearance. Whatever cannot be answered here goes to EGenericObject.
VisVector_cl OnGround(VisVector_cl point) {
  point.z += 100.0f;
  point.z = GetFloorHeight(point);
  return point;
}

VisVector_cl Normalised(const VisVector_cl& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector has no direction and is returned unchanged, which avoids a division by zero.
  return length > 0.0f ? v * (1.0f / length) : v;
}

// Guards the cast to EGenericObject in GetTargetPoint: an actor of another type, or null, is
// passed on as null.
bool IsObjectKind(const EActor* actor) {
  if (actor == nullptr) return false;
  const int t = actor->mType;
  return t == ACTOR_OBJECT || t == ACTOR_HOUSE || t == ACTOR_VEHICLE || t == ACTOR_PERSON || t == ACTOR_OPEN_HOUSE;
}

// Shears and rear door share one action, and -1 tells the caller that the kind is not a door.
int DoorActionOf(int kind) {
  switch (kind) {
    case TARGET_EQUIPMENTDOOR: return 1;
    case TARGET_SHEARSDOOR:
    case TARGET_REARDOOR: return 3;
    case TARGET_PASSENGERDOOR: return 2;
    default: return -1;
  }
}

}  // namespace

// The direction is optional and is not written for every kind: the basket, connector, loading and
// extinguishing answers leave it as it was, so give it a value before the call.
VisVector_cl EVehicle::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) {
  const int action = DoorActionOf(kind);
  if (action >= 0) {
    EGenericObject* near = IsObjectKind(initiator) ? static_cast<EGenericObject*>(initiator) : nullptr;
    const EPrototypeDoor* door = ChooseDoor(action, nullptr, near);
    if (door == nullptr) {
      // Without an equipment door the passenger door serves instead. The recursion stops there,
      // since a missing passenger door goes to the generic answer.
      if (kind == TARGET_EQUIPMENTDOOR) return GetTargetPoint(initiator, TARGET_PASSENGERDOOR, outDirection);
      return EGenericObject::GetTargetPoint(initiator, kind, outDirection);
    }
    // Keeps the initiator clear of the door by its own size: a radius of 40 gives 64 units, and no
    // initiator gives 50.
    const float distance = initiator != nullptr ? initiator->GetBoundingRadiusXY() * 1.1f + 20.0f : 50.0f;
    float shift = 0.0f;
    // The middle of the door model's own box across the door (its box in
    // the world would add the vehicle's position).
    if (auto* record = mDoors.Find(door->mId); record != nullptr && record->value.mEntity != nullptr) {
      VisBoundingBox_cl box;
      const VisModelInterface_cl* model = record->value.mEntity->GetModel();
      // If the model reaches from -10 to 90 across the door, the shift is 40, so the point faces
      // the middle of the leaf rather than its origin.
      if (model != nullptr && model->GetModelBoundingBox(box)) shift = 0.5f * (box.m_vMin.y + box.m_vMax.y);
    }
    const VisVector_cl local = door->mPosition + door->mRotation * VisVector_cl(distance, shift, 0.0f);
    VisVector_cl point = OnGround(mPosition + mRotation * local);
    if (initiator != nullptr && initiator->mType == ACTOR_PERSON && !ERouteFinder::IsDestroyed())
      if (ERouteFinder* router = ERouteFinder::GetInstance())
        router->FindFreePosition(static_cast<EGenericObject*>(initiator), point, 150.0f, 10.0f, 1024);
    if (outDirection != nullptr) *outDirection = VisVector_cl(0.0f, 1.0f, 0.0f);
    return point;
  }
  const VisBoundingBox_cl box = LocalBox();
  const VisVector_cl forward = mRotation.GetColumn(0);
  switch (kind) {
    case TARGET_ENGINE: {
      if (mEntity == nullptr) break;
      // The point lies at 60 percent of the way from the origin to the front of the box: 180 for a
      // front at 300.
      const VisVector_cl point = OnGround(mPosition + forward * (0.6f * box.m_vMax.x));
      if (outDirection != nullptr)
        *outDirection = initiator != nullptr ? Normalised(point - initiator->GetPosition()) : forward;
      return point;
    }
    case TARGET_ENGINE_EXTINGUISH: {
      if (mEntity == nullptr || initiator == nullptr) break;
      const VisVector_cl front = mPosition + forward * (0.6f * box.m_vMax.x);
      VisVector_cl d = initiator->GetPosition() - front;
      // An initiator standing almost on the engine point has no clear direction, so one is forced
      // before normalising.
      if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.01f) d.x = 1.0f;
      d = Normalised(d);
      float distance = initiator->GetBoundingRadiusXY() + GetBoundingRadiusXY();
      // The type is tested before the cast; a person with a fire hose keeps 200 units more
      // distance.
      if (initiator->mType == ACTOR_PERSON && static_cast<EGenericObject*>(initiator)->mFireHose != nullptr)
        distance += 200.0f;
      const VisVector_cl lateral = mRotation.GetColumn(1);
      if (d.x >= 0.0f) return OnGround(front + d * distance);
      return OnGround(front + lateral * (d.y >= 0.0f ? distance : -distance));
    }
    case TARGET_DLK_BASKET:
      // The type check comes first because mRole is cast without a runtime test. If there is no
      // basket, the generic answer applies.
      if (GetVehicleType() == VehicleRoleDLK::kType)
        if (EGenericObject* basket = static_cast<VehicleRoleDLK*>(mRole)->GetPart(VehicleRoleDLK::kBasket))
          return basket->mPosition;
      break;
    case TARGET_DLK_BASKET_BASE: {
      if (GetVehicleType() != VehicleRoleDLK::kType) break;
      const VisVector_cl& b = static_cast<VehicleRoleDLK*>(mRole)->mBasketOffset;
      return OnGround(mPosition + mRotation * VisVector_cl(b.x + 50.0f, b.y, b.z - 150.0f));
    }
    case TARGET_FREE_CONNECTOR: {
      if (GetVehicleType() != VehicleRoleGTF::kType || initiator == nullptr) break;
      const auto* connectors = static_cast<VehicleRoleGTF*>(mRole);
      EGenericObject* connector = connectors->GetConnector(connectors->GetNearestFreeConnector(initiator->GetPosition()));
      if (connector == nullptr) break;
      // Radii of 40 and 10 give a reach of 60, measured from the connector along its own first
      // axis, not the vehicle's.
      const float reach = initiator->GetBoundingRadiusXY() + connector->GetBoundingRadiusXY() + 10.0f;
      return OnGround(connector->mPosition + connector->mRotation.GetColumn(0) * reach);
    }
    case TARGET_LOADUP: return GetPosition();
    case TARGET_UNLOAD: {
      if (mEntity == nullptr || initiator == nullptr) break;
      // The rear edge has a negative x, so subtracting moves farther back: -300 with a radius of
      // 40 gives -440.
      const float back = box.m_vMin.x - (initiator->GetBoundingRadiusXY() + 100.0f);
      if (outDirection != nullptr) *outDirection = Normalised(-forward);
      return OnGround(mPosition + forward * back);
    }
    default: break;
  }
  return EGenericObject::GetTargetPoint(initiator, kind, outDirection);
}
