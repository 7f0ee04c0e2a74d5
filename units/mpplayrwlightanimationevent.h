#pragma once
// MPPlayRwLightAnimationEvent: the host raised (0) or lowered (1) a light
// mast; the client plays the same animation and sets the lights to match.
#include <cstdint>

#include "net/mpevent.h"

class MPPlayRwLightAnimationEvent : public MPEvent {
 public:
  static constexpr int kType = 52;

  MPPlayRwLightAnimationEvent() : MPEvent(kType) {}
  MPPlayRwLightAnimationEvent(int vehicle, uint8_t value) : MPEvent(kType), mVehicleId(vehicle), mValue(value) {}

  const char* GetName() const override { return "MPPlayRwLightAnimationEvent"; }
  // Only on a client, from the host; another vehicle type does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int32_t mVehicleId = -1;
  uint8_t mValue = 0;
};
