#include "actions/actionparticleeffect.h"

#include "actions/effectname.h"
#include "baselib/console/console.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"

bool ActionParticleEffect::Create(const BLString& name) {
  Destroy();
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
  if (mEffect != nullptr && !ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->DestroyEffect(mEffect);
  mEffect = nullptr;
}
