/*
 * Holds one effect of the ParticleManager, which both makes and destroys it. Create and ReadState
 * release the old effect before a new one is made.
 */
#include "actions/actionparticleeffect.h"

#include "actions/effectname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"

bool ActionParticleEffect::Create(const BLString& name) {
  Destroy();
  // Kept even when creation fails, so GetName still tells what was asked for.
  mName = name;
  if (!IsPlainEffectName(name)) {
    LogPrintf("?particle effect \"%s\" refused: not a plain effect name", name.Text());
    return false;
  }
  if (ParticleManager::IsDestroyed()) return false;
  mEffect = ParticleManager::GetInstance()->CreateEffect(name);
  return mEffect != nullptr;
}

void ActionParticleEffect::Destroy() {
  // Once the manager is gone the pointer is only dropped.
  if (mEffect != nullptr && !ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->DestroyEffect(mEffect);
  mEffect = nullptr;
}

bool ActionParticleEffect::ReadState(Archive& archive, const BLString& name) {
  if (Create(name)) {
    archive.Read(mEffect);
  } else {
    // The stored record is still read, or the next field would start in the middle of it.
    uint8_t* skipped = nullptr;
    archive.ReadAlloc(&skipped);
    delete[] skipped;
  }
  if (!archive.IsDamaged()) return true;
  Destroy();
  return false;
}
