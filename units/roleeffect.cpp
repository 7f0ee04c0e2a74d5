/*
 * Handles particle effects for owners that hold a plain pointer, tolerating a particle manager
 * that is gone. Write and Read must stay in step: a presence flag, then the state if there is one.
 * Read either restores the state into an effect or skips its bytes, so the stream stands at the
 * next field.
 */
#include "units/roleeffect.h"

#include <cstdint>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "world/archiveblock.h"

namespace roleeffect {

ParticleEffect* Create(const char* name) {
  if (ParticleManager::IsDestroyed()) return nullptr;
  ParticleManager* particles = ParticleManager::GetInstance();
  return particles != nullptr ? particles->CreateEffect(name) : nullptr;
}

ParticleEffect* CreateAt(const char* name, const VisVector_cl& position) {
  ParticleEffect* effect = Create(name);
  if (effect != nullptr) effect->SetPosition(position);
  return effect;
}

void Destroy(ParticleEffect*& effect) {
  if (effect != nullptr && !ParticleManager::IsDestroyed())
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(effect);
  // Cleared even when the manager is gone, so a second call does nothing.
  effect = nullptr;
}

void DestroyEnded(ParticleEffect*& effect) {
  if (effect != nullptr && effect->HasEnded()) Destroy(effect);
}

void Write(Archive& archive, ParticleEffect* effect) {
  archive.Write(effect != nullptr);
  if (effect != nullptr) archive.Write(effect);
}

bool Read(Archive& archive, ParticleEffect*& effect, const char* name, bool copy, const char* owner) {
  bool present = false;
  if (archive.IsDamaged() || archive.Read(present) == 0) {
    LogPrintf("?%s: the effect \"%s\" is cut off", owner, name);
    return false;
  }
  if (!present) {
    // When only copying, the effect held is left untouched.
    if (!copy) Destroy(effect);
    return true;
  }
  // An effect already held is reused and takes on the saved state.
  if (!copy && effect == nullptr) effect = Create(name);
  if (!copy && effect != nullptr) {
    // A state the particle system refuses leaves the effect as it starts;
    // only a damaged stream fails.
    if (archive.Read(effect) != 0 || !archive.IsDamaged()) return true;
    LogPrintf("?%s: the state of the effect \"%s\" is damaged", owner, name);
    return false;
  }
  // Reached when copying or when no effect could be created. The state must still be consumed, or
  // the next field would be read from the middle of it.
  std::vector<uint8_t> skipped;
  if (!ReadDataBlock(archive, skipped)) {
    LogPrintf("?%s: the state of the effect \"%s\" is cut off", owner, name);
    return false;
  }
  return true;
}

}  // namespace roleeffect
