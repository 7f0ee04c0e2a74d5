#pragma once
// MPRunParticleEffectEvent: the host runs a free particle effect of an
// action; the client moves and restarts its effect of the same network id,
// or creates one of the name with that id.
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "net/mpevent.h"
#include "world/quaternion.h"

class ParticleEffect;

class MPRunParticleEffectEvent : public MPEvent {
 public:
  static constexpr int kType = 79;
  // The longest effect name the event carries.
  static constexpr int kMaxNameLength = 255;

  MPRunParticleEffectEvent() : MPEvent(kType) {}
  // Of a live effect; one without a network id gets the next one.
  explicit MPRunParticleEffectEvent(ParticleEffect& effect);

  const char* GetName() const override { return "MPRunParticleEffectEvent"; }
  // Only on a client, from the host.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mEffectId = -1;
  BLString mEffect;
  VisVector_cl mPosition;
  Quaternion mRotation;
};
