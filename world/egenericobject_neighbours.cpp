// EGenericObject: the few calls into the particle system, the sound player, the effect library,
// the light objects and the engine's frame bookkeeping that the object's aspects share.
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visshaders.h"
#include "engine/render/vissurface.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/lightobject.h"
#include "gfx/particleeffect.h"
#include "gfx/shaderselection.h"
#include "net/esoundplayer.h"
#include "world/egenericobject.h"
#include "world/objectlight.h"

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

// The effect library's effect of a number and key; no effect without the library.
namespace {

VisCompiledEffect_cl* LibraryEffectOf(int number, uint32_t key) {
  if (!Vision::IsInitialized()) return nullptr;
  ShaderSelection* effects = ShaderSelection::GetExisting();
  return effects != nullptr ? effects->GetEffect(number, key) : nullptr;
}

bool AnySurfaceDoubleSided(const VisBaseEntity_cl* entity) {
  const VisModelInterface_cl* model = entity->GetModel();
  if (model == nullptr) return false;
  for (int i = 0; i < model->GetSurfaceCount(); ++i)
    if (model->GetSurface(i)->IsDoubleSided()) return true;
  return false;
}

}  // namespace

uintptr_t EGenericObject::EffectHandle(int number, uint32_t key) {
  return reinterpret_cast<uintptr_t>(LibraryEffectOf(number, key));
}

// The engine gives an entity one effect for all its surfaces: a model with a double-sided surface
// takes the double-sided twin.
void EGenericObject::ApplyEffectToEntity(VisBaseEntity_cl* entity, int number, uint32_t key, uint32_t doubleSidedKey) {
  if (entity == nullptr) return;
  VisCompiledEffect_cl* effect = LibraryEffectOf(number, AnySurfaceDoubleSided(entity) ? doubleSidedKey : key);
  if (effect != nullptr) entity->SetEffect(effect);
}

void EGenericObject::ApplyNamedEffect(VisBaseEntity_cl* entity, const BLString& name, const BLString& parameters) {
  if (entity == nullptr || name.Length() == 0 || !Vision::IsInitialized()) return;
  BLString text = parameters;
  if (AnySurfaceDoubleSided(entity)) text += "/doublesided;";
  if (!Vision::Shaders.AssignFXToEntity(name.Text(), text.Text(), entity))
    LogPrintf("?No effect \"%s\" for the object's model", name.Text());
}

void EGenericObject::ApplyMeshEffect(VisMeshBufferObject_cl* object, int number) {
  if (object == nullptr) return;
  if (VisCompiledEffect_cl* effect = LibraryEffectOf(number, 0)) object->SetEffect(effect);
}

// No lighting manager darkens the scene yet.
float EGenericObject::ShadowDarkness() { return 0.0f; }

// Light objects are drawn once the effect library is there (their meshes take its effects); without
// it the object keeps each light's switches only.
LightObject* EGenericObject::NewLightObject(const PrototypeLight& light) {
  if (!Vision::IsInitialized() || ShaderSelection::GetExisting() == nullptr) return nullptr;
  return new LightObject(&light);
}

void EGenericObject::DeleteLightObject(LightObject*& light) {
  delete light;
  light = nullptr;
}

// The record's switches handed to its light object: brake, blue, special and head lights (the
// light object's inputs S1 to S4), the traffic-light pattern and the blinker.
void EGenericObject::ApplyLight(ObjectLight& light) {
  if (light.mObject == nullptr) return;
  light.mObject->SetOn(light.mOn);
  light.mObject->SetSwitches(light.Group(1), light.Group(2), light.Group(4), light.Group(3));
  light.mObject->SetSwitchValues(light.mPattern, light.mBlink);
}

void EGenericObject::UpdateLightObject(ObjectLight& light) {
  if (light.mObject != nullptr) light.mObject->Update();
}

void EGenericObject::SetLightObjectOrder(ObjectLight&, int) {}

void EGenericObject::PlaceLightObject(ObjectLight& light, const VisVector_cl& position,
                                      const VisMatrix3x3_cl& rotation) {
  if (light.mObject == nullptr) return;
  light.mObject->SetMatrix(rotation);
  light.mObject->SetPosition(position);
}

// The save block keeps the records' switches; a light read back gets its light object anew.
bool EGenericObject::WriteLightObject(ObjectLight&, Archive&) { return true; }
bool EGenericObject::ReadLightObject(ObjectLight& light, Archive&) {
  if (light.mObject == nullptr && light.mLight != nullptr) light.mObject = NewLightObject(*light.mLight);
  ApplyLight(light);
  return true;
}

void EGenericObject::PlaceEffect(ParticleEffect* effect, const VisVector_cl& position, const VisMatrix3x3_cl&) {
  if (effect != nullptr) effect->SetPosition(position);
}
void EGenericObject::SetEffectVisible(ParticleEffect*, bool) {}

void EGenericObject::PlaySound3D(const BLString& file, const VisVector_cl& position) {
  if (ESoundPlayer* player = ESoundPlayer::GetInstance())
    player->PlaySample3D(file.ToWide(), position.x, position.y, position.z, false);
}
