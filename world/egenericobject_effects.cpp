// EGenericObject: the particle effect of a particle prototype (start, stop,
// pause, resume, layer scaling, end test), mirrored to the clients by the
// host, and the sounds attached to an object.
#include "app/emitter.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "world/egenericobject.h"
#include "world/mpobjecteffectevent.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

namespace {

// A null entity passes through the cast as null, so callers need no check of their own.
ParticleEffect* EffectOf(VisBaseEntity_cl* entity) {
  Emitter_cl* emitter = dynamic_cast<Emitter_cl*>(entity);
  return emitter != nullptr ? emitter->GetEffect() : nullptr;
}

}  // namespace

bool EGenericObject::IsParticle() const { return mPrototype != nullptr && mPrototype->mIsParticle; }

ParticleEffect* EGenericObject::GetParticleEffect() const { return IsParticle() ? EffectOf(mEntity) : nullptr; }

// The mEmitter flag is tested first, so ordinary child models skip the cast.
ParticleEffect* EGenericObject::GetChildParticleEffect(const ChildModel& record) {
  return record.mEmitter ? EffectOf(record.mEntity) : nullptr;
}

// Takes ownership of the event. The callers create one in every role, and where there is no server
// or no queue it is deleted here instead of leaking.
void EGenericObject::QueueParticleEvent(MPEvent* event) {
  const SceneLink& link = GetSceneLink();
  if (link.IsServer() && link.queueEventForClients != nullptr)
    link.queueEventForClients(event);
  else
    delete event;
}

// The event is queued even if no effect exists locally, so clients are told in either case.
void EGenericObject::StartParticleEffect() {
  if (!IsParticle()) return;
  if (ParticleEffect* effect = GetParticleEffect()) StartEffect(effect);
  QueueParticleEvent(new MPStartParticleEffectEvent(mID));
}

void EGenericObject::StopParticleEffect() {
  if (!IsParticle()) return;
  if (ParticleEffect* effect = GetParticleEffect()) effect->Stop();
  QueueParticleEvent(new MPStopParticleEffectEvent(mID));
}

void EGenericObject::PauseParticleEffect() {
  if (!IsParticle()) return;
  if (ParticleEffect* effect = GetParticleEffect()) PauseEffect(effect, true);
  QueueParticleEvent(new MPPauseParticleEffectEvent(mID));
}

void EGenericObject::ResumeParticleEffect() {
  if (!IsParticle()) return;
  if (ParticleEffect* effect = GetParticleEffect()) PauseEffect(effect, false);
  QueueParticleEvent(new MPResumeParticleEffectEvent(mID));
}

// The first argument of ScaleLayers selects what changes: 0 strength, 1 speed, 2 size and 3
// direction. The direction call passes a neutral factor of 1.
void EGenericObject::SetParticleEffectStrength(float factor) { ScaleLayers(0, factor, nullptr); }

void EGenericObject::SetParticleEffectSpeed(float factor) { ScaleLayers(1, factor, nullptr); }

void EGenericObject::SetParticleEffectSize(float factor) { ScaleLayers(2, factor, nullptr); }

void EGenericObject::SetParticleEffectDirection(const VisVector_cl& direction) { ScaleLayers(3, 1.0f, &direction); }

// An object without an effect reports false, so waiting for true on a prototype that is no
// particle would never finish.
bool EGenericObject::HasParticleEffectEnded() {
  ParticleEffect* effect = GetParticleEffect();
  return effect != nullptr && EffectEnded(effect);
}

// Finds the child by the id of its prototype entry and pauses it locally; unlike
// PauseParticleEffect, no event is queued here.
void EGenericObject::PauseChildParticleEffect(const PrototypeChild* entry) {
  if (entry == nullptr) return;
  ChildModel* record = FindChildModel(entry->mId);
  if (record == nullptr) return;
  if (ParticleEffect* effect = GetChildParticleEffect(*record)) PauseEffect(effect, true);
}

void EGenericObject::QueueSoundEvent(bool attach, int handle) {
  const SceneLink& link = GetSceneLink();
  // The queue is checked before an event is created, so nothing has to be deleted on this path.
  if (link.queueEventForClients == nullptr) return;
  if (attach)
    link.queueEventForClients(new MPAttachSoundEvent(mID, handle));
  else
    link.queueEventForClients(new MPUnattachSoundEvent(mID, handle));
}
