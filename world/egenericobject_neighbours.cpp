// EGenericObject: the few calls into the particle system, the sound player
// and the engine's frame bookkeeping that the object's aspects share.
#include "audio/ahelper.h"
#include "engine/scene/visbaseentity.h"
#include "net/esoundplayer.h"
#include "gfx/particleeffect.h"
#include "world/egenericobject.h"

// The particle system runs effects once they have layers; until then there
// is nothing to start, pause or scale, and no effect ends.
void EGenericObject::StartEffect(ParticleEffect*) {}
void EGenericObject::PauseEffect(ParticleEffect*, bool) {}
bool EGenericObject::EffectEnded(ParticleEffect*) { return false; }
void EGenericObject::ScaleLayers(int, float, const VisVector_cl*) {}
void EGenericObject::CaptureEmitterLayers() { mEmitterLayers.Clear(); }

// Without the sound player nothing plays.
bool EGenericObject::IsSoundPlaying(int handle) {
  AHelper* sounds = AHelper::GetExisting();
  return sounds != nullptr && sounds->IsSamplePlaying(handle);
}

void EGenericObject::MoveSound(int handle, const VisVector_cl& position) {
  if (AHelper* sounds = AHelper::GetExisting()) sounds->SetSamplePosition(handle, position.x, position.y, position.z, false);
}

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

void EGenericObject::PlaySound3D(const BLString& file, const VisVector_cl& position) {
  if (ESoundPlayer* player = ESoundPlayer::GetInstance())
    player->PlaySample3D(file.ToWide(), position.x, position.y, position.z, false);
}
