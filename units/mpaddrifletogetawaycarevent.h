#pragma once
// MPAddRifleToGetawayCarEvent: the host gave its getaway car a rifle; the
// client's copy gets one too.
#include <cstdint>

#include "net/mpevent.h"

class MPAddRifleToGetawayCarEvent : public MPEvent {
 public:
  static constexpr int kType = 51;

  MPAddRifleToGetawayCarEvent() : MPEvent(kType) {}
  explicit MPAddRifleToGetawayCarEvent(int vehicle) : MPEvent(kType), mVehicleId(vehicle) {}

  const char* GetName() const override { return "MPAddRifleToGetawayCarEvent"; }
  // Only on a client, from the host; another vehicle type does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int32_t mVehicleId = -1;
};
