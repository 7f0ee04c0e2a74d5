// EVehicle: the looks of the door, wheel and superstructure entities (lighting
// variant and named effect), the deactivation, the light maps and physics of
// the controller's auxiliary objects, the visible part entities, and the debug
// crosses at the doors and wheels.
#include <cstring>

#include "app/registrations/baseregistrations.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/screenoverlays.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

// Bit 23 of the look key, 0x00800000. It shares the key with the lighting bits, so it is or-ed in
// only after those have been settled.
constexpr uint32_t kKeyHighlight = 1u << 23;

// The door variant of an occluded vehicle.
int OccludedDoorVariant(int variant) {
  switch (variant) {
    case 1: return 13;
    case 3: return 14;
    case 4: return 17;
    case 6: return 18;
    default: return variant;
  }
}

// Effects every part takes as they are, wheels included.
bool IsOverlayEffect(const char* name) {
  // A null name must not reach strcmp. It counts as no overlay, so SetEffect then composes the
  // part effects itself.
  if (name == nullptr) return false;
  for (const char* special : {"HighlightObject", "HighlightObject_Occ", "Haze", "HazeNoAlpha"})
    if (std::strcmp(name, special) == 0) return true;
  return false;
}

}  // namespace

// Wheels ignore the requested variant and know two looks: a lighting value of 4 gives 14, a value
// of 3 gives 3.
int EVehicle::WheelLook() const { return mLightingValue > 3 ? 14 : 3; }

// Variant 1 becomes 13 at lighting value 4 and stays 1 at value 3. A variant without an occluded
// partner, such as 2, passes through at either value.
int EVehicle::DoorLook(int variant) const { return mLightingValue > 3 ? OccludedDoorVariant(variant) : variant; }

// A destroyed vehicle has neither reflection nor alpha; one without energy that is not half burnt
// looks burnt out.
void EVehicle::AdjustLookSwitches(bool& reflection, bool& alpha, bool& burnt) const {
  // The switches are changed in one direction only, so the caller's settings stay when neither
  // case applies. The exact comparison with zero works because StartSmoke and LoseService store
  // 0.0f and Damage clamps to it.
  if (mDestroyed)
    reflection = alpha = false;
  else if (mEnergy == 0.0f && mBurnStatus != OBS_HALFBURNED)
    burnt = true;
}

void EVehicle::ApplyLightingVariant(int variant, int32_t key) {
  EGenericObject::ApplyLightingVariant(variant, key);
  // Variant 0 stands for the stored variant, which lets StartSmoke and ApplyWreckLook pass 0, 0 to
  // apply the current look again.
  if (variant == 0) variant = mLightingVariant;
  uint32_t bits = static_cast<uint32_t>(key);
  // Key 0 takes the stored lighting state and -1 takes no bits at all; any other key is used as
  // given.
  if (key == 0)
    bits = static_cast<uint32_t>(mLightingState);
  else if (key == -1)
    bits = 0;
  if (mHighlighted) bits |= kKeyHighlight;
  // The list may hold the vehicle itself. Without the test against this, the call would recurse
  // without end.
  if (mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value != this) n->value->ApplyLightingVariant(variant, static_cast<int32_t>(bits));
  const int wheel = WheelLook();
  const int door = DoorLook(variant);
  for (auto* n = mWheels.First(); n != nullptr; n = mWheels.Next(n))
    if (n->value.mEntity != nullptr) AssignLook(n->value.mEntity, wheel, bits, n->value.mLookNumber, n->value.mLookKey);
  for (auto* n = mDoors.First(); n != nullptr; n = mDoors.Next(n))
    if (n->value.mEntity != nullptr) AssignLook(n->value.mEntity, door, bits, n->value.mLookNumber, n->value.mLookKey);
}

void EVehicle::SetEffect(const char* name, const char* parameters) {
  EGenericObject::SetEffect(name, parameters);
  // The options and the base name are read after the generic call, not from the arguments; the
  // parameters go to that call alone.
  const BLString& options = mEffectOptions2;
  BLString wheel, body;
  if (IsOverlayEffect(name)) {
    wheel = body = BLString(name);
  } else {
    const char* occluded = mLightingValue > 3 ? "_Occ" : "";
    wheel = BLString::Printf("Light_NoRecv%s", occluded);
    // The body effect is composed from mEffectOptions, not from the name passed in. With a
    // lighting value of 4, a text of "Abc" becomes "Abc_Occ"; wheels get their fixed name with the
    // same suffix.
    body = BLString::Printf("%s%s", mEffectOptions.Text(), occluded);
  }
  for (auto* n = mWheels.First(); n != nullptr; n = mWheels.Next(n))
    if (n->value.mEntity != nullptr) {
      // The look number and key recorded by the lighting variant no longer describe an entity that
      // carries a named effect, so they are cleared before it is applied.
      n->value.mLookNumber = 0;
      n->value.mLookKey = 0;
      ApplyNamedEffect(n->value.mEntity, wheel, options);
    }
  for (auto* map : {&mDoors, &mSuperstructures})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n))
      if (n->value.mEntity != nullptr) {
        n->value.mLookNumber = 0;
        n->value.mLookKey = 0;
        ApplyNamedEffect(n->value.mEntity, body, options);
      }
}

// Entities are hidden by a zero visibility mask and not deleted, so the maps keep their pointers.
// CollectPartEntities leaves out entities with such a mask.
void EVehicle::HideParts() {
  for (auto* map : {&mDoors, &mWheels, &mSuperstructures})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n))
      if (n->value.mEntity != nullptr) n->value.mEntity->SetVisibleBitmask(0);
  if (mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value->mEntity != nullptr) {
        n->value->mEntity->SetVisibleBitmask(0);
        n->value->mEntity->SetTraceAccuracy(0);
      }
  HideStatusBar();
}

bool EVehicle::Deactivate() {
  const bool result = EGenericObject::Deactivate();
  // The parts are separate entities, so they are hidden here whatever the generic deactivation
  // returned.
  HideParts();
  return result;
}

void EVehicle::UpdateLightMaps(bool force) {
  EGenericObject::UpdateLightMaps(force);
  // As with the lighting variant, the vehicle skips its own entry to avoid calling itself
  // endlessly.
  if (mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value != this) n->value->UpdateLightMaps(force);
}

bool EVehicle::EnablePhysicsSimulation(bool keepVelocity, bool clearActions) {
  // Auxiliary objects are switched before the vehicle, and only while it is intact; a wreck
  // switches its own physics alone.
  if (!mDestroyed && mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next) {
      EGenericObject* aux = n->value;
      // Only objects whose prototype brings a physics template can take part in the simulation.
      if (aux != nullptr && aux != this && aux->mPrototype != nullptr && aux->mPrototype->mPhysicsTemplate != nullptr)
        aux->EnablePhysicsSimulation(keepVelocity, clearActions);
    }
  return EGenericObject::EnablePhysicsSimulation(keepVelocity, clearActions);
}

bool EVehicle::DisablePhysicsSimulation(bool force) {
  if (!mDestroyed && mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next) {
      EGenericObject* aux = n->value;
      // Here the live physics object decides, not the template, so objects that are not being
      // simulated are left alone.
      if (aux != nullptr && aux != this && aux->mPhysicsObject != nullptr) aux->DisablePhysicsSimulation(force);
    }
  return EGenericObject::DisablePhysicsSimulation(force);
}

// Appends to the list without clearing it, so a caller can gather several vehicles in one list.
// The pointers stay owned by the parts.
void EVehicle::CollectPartEntities(growarray<VisBaseEntity_cl*>& out) const {
  auto add = [&out](VisBaseEntity_cl* entity) {
    if (entity != nullptr && entity->GetVisibleBitmask() != 0) out.Add(entity);
  };
  for (const auto* map : {&mDoors, &mWheels, &mSuperstructures})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n)) add(n->value.mEntity);
  if (mRole != nullptr)
    for (auto* n = mRole->mAuxObjects.GetHead(); n != nullptr; n = n->next)
      if (n->value != nullptr && n->value != this && !n->value->mHidden) add(n->value->mEntity);
}

void EVehicle::DrawOverlay() {
  if (!cvar::s_debug().GetBool() || !Vision::IsInitialized()) return;
  const PrototypeVehicle* prototype = VehiclePrototype();
  if (prototype == nullptr) return;
  const VColorRef blue(0, 0, 255, 255);
  const growarray<PrototypeChild*>* lists[] = {&prototype->mDoors, &prototype->mWheels, &prototype->mSuperstructures};
  // The superstructures come last in the array so that a count of 2 drops them outside the editor.
  const int count = GetSceneLink().InEditor() ? 3 : 2;
  constexpr float kArm = 10.0f;
  for (int l = 0; l < count; ++l)
    for (int i = 0; i < lists[l]->GetCount(); ++i) {
      const PrototypeChild* entry = (*lists[l])[i];
      if (entry == nullptr) continue;
      // The crosses mark where the prototype puts the parts, turned and moved with the vehicle,
      // and not where the part entities stand at the moment.
      const VisVector_cl at = mPosition + mRotation * entry->mPosition;
      for (int axis = 0; axis < 3; ++axis) {
        // One arm for each world axis. The arm is not rotated, so the cross stays upright on a
        // tilted vehicle; each line runs 10 units to both sides, 20 in all.
        VisVector_cl arm(0.0f, 0.0f, 0.0f);
        (axis == 0 ? arm.x : axis == 1 ? arm.y : arm.z) = kArm;
        Vision::Game.DrawSingleLine(at - arm, at + arm, blue, 2.0f);
      }
    }
}
