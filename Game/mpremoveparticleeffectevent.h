#pragma once
// MPRemoveParticleEffectEvent: the host removed a particle effect that has a network id; the
// client removes its effect of that id.
#include "net/mpevent.h"

class MPRemoveParticleEffectEvent : public MPEvent {
 public:
  static constexpr int kType = 80;

  MPRemoveParticleEffectEvent() : MPEvent(kType) {}
  explicit MPRemoveParticleEffectEvent(int id) : MPEvent(kType), mId(id) {}

  const char* GetName() const override { return "MPRemoveParticleEffectEvent"; }
  // Only on a client, from the host; an unknown id does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mId = -1;
};
