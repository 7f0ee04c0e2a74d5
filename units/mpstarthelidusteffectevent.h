#pragma once
// MPStartHeliDustEffectEvent: the host's helicopter raised its ground dust;
// the client's copy raises it too when its controller flies.
#include <cstdint>

#include "net/mpevent.h"

class MPStartHeliDustEffectEvent : public MPEvent {
 public:
  static constexpr int kType = 48;

  MPStartHeliDustEffectEvent() : MPEvent(kType) {}
  explicit MPStartHeliDustEffectEvent(int vehicle) : MPEvent(kType), mVehicleId(vehicle) {}

  const char* GetName() const override { return "MPStartHeliDustEffectEvent"; }
  // Only on a client, from the host; a vehicle of another kind does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int32_t mVehicleId = -1;
};
