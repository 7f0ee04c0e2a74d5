#pragma once
// MPExplodeVehicleEvent: a vehicle exploded on the host; the client turns its
// own into a wreck.
#include "net/mpevent.h"

class MPExplodeVehicleEvent : public MPEvent {
 public:
  static constexpr int kType = 57;

  MPExplodeVehicleEvent() : MPEvent(kType) {}
  explicit MPExplodeVehicleEvent(int id) : MPEvent(kType), mId(id) {}

  const char* GetName() const override { return "MPExplodeVehicleEvent"; }
  // Only on a client, from the host; an id that names no vehicle does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mId = -1;
};
