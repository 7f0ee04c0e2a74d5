#pragma once
// The order stack's events: a client's order sent to the host (MPOrderEvent), and the host's
// word that a plane order started the plane entry's cooldown (MPAckOrderEvent).
#include "Game/eorder.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPOrderEvent : public MPClientEvent {
 public:
  static constexpr int kType = 10;

  MPOrderEvent() : MPClientEvent(kType) {}
  explicit MPOrderEvent(const EOrder& order);
  ~MPOrderEvent() override;

  const char* GetName() const override { return "MPOrderEvent"; }
  // Only on the host, from a client: the order runs for the sender's player, whatever player
  // the payload names, and with the unit catalogue's price, seats and crew.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  EOrder mOrder;
};

class MPAckOrderEvent : public MPEvent {
 public:
  static constexpr int kType = 11;

  MPAckOrderEvent() : MPEvent(kType) {}
  explicit MPAckOrderEvent(int vehicleType) : MPEvent(kType), mVehicleType(vehicleType) {}

  const char* GetName() const override { return "MPAckOrderEvent"; }
  // Only on a client, from its host.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mVehicleType = 0;
};
