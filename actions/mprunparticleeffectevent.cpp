/*
 * Carries a particle effect's id, name, position and rotation from the host to a client. The
 * constructor takes them from a live effect, Write and Read pass them in one fixed order, and
 * Execute applies them. The network id links the two sides: it decides whether the client reuses
 * an effect or creates one.
 */
#include "actions/mprunparticleeffectevent.h"

#include <cmath>

#include "actions/effectname.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "engine/math/vismatrix3x3.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "world/scenelink.h"

MPRunParticleEffectEvent::MPRunParticleEffectEvent(ParticleEffect& effect) : MPEvent(kType) {
  // The new id is stored in the effect itself, so a later event for the same effect carries the
  // same id.
  if (effect.GetNetworkId() < 0 && !ParticleManager::IsDestroyed())
    effect.SetNetworkId(ParticleManager::GetInstance()->NextNetworkId());
  mEffectId = effect.GetNetworkId();
  mEffect = effect.GetTemplateName();
  mPosition = effect.GetPosition();
  mRotation = MatrixToQuaternion(effect.GetRotationMatrix());
}

void MPRunParticleEffectEvent::Execute(int sender) {
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: taken on a client from its host only (sender %d)", GetName(), sender);
    return;
  }
  if (ParticleManager::IsDestroyed()) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  const VisMatrix3x3_cl rotation = QuaternionToMatrix(mRotation);
  // A known id reuses its effect and the name is not looked at. A negative id skips the search, so
  // such an event creates a new effect each time.
  if (ParticleEffect* running = mEffectId >= 0 ? particles->FindNetworkEffect(mEffectId) : nullptr) {
    running->SetPosition(mPosition);
    running->SetOrientation(rotation);
    running->Restart();
    return;
  }
  // The name comes from the stream, so it is checked before it can pick an effect to create.
  if (!IsPlainEffectName(mEffect)) {
    LogPrintf("?%s: the effect name \"%s\" is refused", GetName(), mEffect.Text());
    return;
  }
  ParticleEffect* effect = particles->CreateEffect(mEffect);
  // With the id set, the next event carrying it finds this effect and restarts it.
  if (mEffectId >= 0) effect->SetNetworkId(mEffectId);
  effect->SetPosition(mPosition);
  effect->SetOrientation(rotation);
}

bool MPRunParticleEffectEvent::Write(Archive& stream) {
  // The order x, y, z, w must match Read, which fills its array by position.
  const float four[4] = {mRotation.x, mRotation.y, mRotation.z, mRotation.w};
  return stream.Write(mEffectId) != 0 && StreamStringDictionary::GetInstance()->Write(stream, mEffect) &&
         stream.Write(mPosition) != 0 && stream.Write(four[0]) != 0 && stream.Write(four[1]) != 0 &&
         stream.Write(four[2]) != 0 && stream.Write(four[3]) != 0;
}

bool MPRunParticleEffectEvent::Read(Archive& stream) {
  float four[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (stream.Read(mEffectId) == 0 || !StreamStringDictionary::GetInstance()->Read(stream, mEffect)) return false;
  // On failure the members read so far keep their new values, so the event is usable only after
  // true.
  if (mEffect.Length() > kMaxNameLength) {
    LogPrintf("?%s: an effect name of %d bytes exceeds the bound of %d", GetName(), mEffect.Length(),
              kMaxNameLength);
    mEffect = BLString();
    return false;
  }
  if (stream.Read(mPosition) == 0 || stream.Read(four[0]) == 0 || stream.Read(four[1]) == 0 ||
      stream.Read(four[2]) == 0 || stream.Read(four[3]) == 0)
    return false;
  // One NaN or infinity would spread through the matrix built from the quaternion, so the whole
  // event is refused before mRotation is set.
  for (float value : {mPosition.x, mPosition.y, mPosition.z, four[0], four[1], four[2], four[3]})
    if (!std::isfinite(value)) {
      LogPrintf("?%s: a position or rotation that is not finite", GetName());
      return false;
    }
  mRotation.x = four[0], mRotation.y = four[1], mRotation.z = four[2], mRotation.w = four[3];
  return true;
}
