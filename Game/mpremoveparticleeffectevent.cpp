/*
 * Takes the host's word that a networked particle effect is gone and destroys the client's effect
 * of the same id.
 */
#include "Game/mpremoveparticleeffectevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particlemanager.h"
#include "world/scenelink.h"

void MPRemoveParticleEffectEvent::Execute(int sender) {
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: taken on a client from its host only (sender %d)", GetName(), sender);
    return;
  }
  // Asked before GetInstance, so an event that arrives after the manager's destruction does
  // nothing.
  if (ParticleManager::IsDestroyed()) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  if (ParticleEffect* effect = particles->FindNetworkEffect(mId)) particles->DestroyEffect(effect);
}

bool MPRemoveParticleEffectEvent::Write(Archive& stream) { return stream.Write(mId) != 0; }

bool MPRemoveParticleEffectEvent::Read(Archive& stream) { return stream.Read(mId) != 0; }
