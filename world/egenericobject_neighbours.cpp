// EGenericObject: the few calls into the particle system, the sound player
// and the engine's frame bookkeeping that the object's aspects share.
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "world/egenericobject.h"

// The particle system runs effects once they have layers; until then there
// is nothing to start, pause or scale, and no effect ends.
void EGenericObject::StartEffect(ParticleEffect*) {}
void EGenericObject::PauseEffect(ParticleEffect*, bool) {}
bool EGenericObject::EffectEnded(ParticleEffect*) { return false; }
void EGenericObject::ScaleLayers(int, float, const VisVector_cl*) {}
void EGenericObject::CaptureEmitterLayers() { mEmitterLayers.Clear(); }

// The sound player keeps no channels yet: an attached sound is taken as
// playing until it is detached.
bool EGenericObject::IsSoundPlaying(int) { return true; }
void EGenericObject::MoveSound(int, const VisVector_cl&) {}

// Without the renderer's frame record every entity counts as seen.
bool EGenericObject::EntityWasVisible(const VisBaseEntity_cl* entity) { return entity != nullptr; }

// The effect library builds no effects yet: the look stays the number and
// key the object chose, and no effect object gives a sorting key.
uintptr_t EGenericObject::EffectHandle(int, uint32_t) { return 0; }
void EGenericObject::ApplyEffectToEntity(VisBaseEntity_cl*, int, uint32_t, uint32_t) {}
void EGenericObject::ApplyNamedEffect(VisBaseEntity_cl*, const BLString&, const BLString&) {}
void EGenericObject::ApplyMeshEffect(VisMeshBufferObject_cl*, int) {}
// No lighting manager darkens the scene yet.
float EGenericObject::ShadowDarkness() { return 0.0f; }

// Light objects are not drawn yet: the object keeps each light's switches.
LightObject* EGenericObject::NewLightObject(const PrototypeLight&) { return nullptr; }
void EGenericObject::DeleteLightObject(LightObject*& light) { light = nullptr; }
void EGenericObject::ApplyLight(ObjectLight&) {}
void EGenericObject::UpdateLightObject(ObjectLight&) {}
void EGenericObject::SetLightObjectOrder(ObjectLight&, int) {}
void EGenericObject::PlaceLightObject(ObjectLight&, const VisVector_cl&, const VisMatrix3x3_cl&) {}
bool EGenericObject::WriteLightObject(ObjectLight&, Archive&) { return true; }
bool EGenericObject::ReadLightObject(ObjectLight&, Archive&) { return true; }

void EGenericObject::PlaceEffect(ParticleEffect* effect, const VisVector_cl& position, const VisMatrix3x3_cl&) {
  if (effect != nullptr) effect->SetPosition(position);
}
void EGenericObject::SetEffectVisible(ParticleEffect*, bool) {}

// Sounds are silent until the sound player plays them.
void EGenericObject::PlaySound3D(const BLString&, const VisVector_cl&) {}
