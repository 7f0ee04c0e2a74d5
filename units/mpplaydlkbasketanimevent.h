#pragma once
// MPPlayDLKBasketAnimEvent: the host's ladder action played a basket
// animation ("dlk_basket_up", "dlk_basket_down"); the client plays it on
// the ladder's basket and cannon.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "net/mpevent.h"

class MPPlayDLKBasketAnimEvent : public MPEvent {
 public:
  static constexpr int kType = 38;
  // The longest animation name a record may carry.
  static constexpr int kMaxName = 64;

  MPPlayDLKBasketAnimEvent() : MPEvent(kType) {}
  MPPlayDLKBasketAnimEvent(int vehicle, const BLString& animation)
      : MPEvent(kType), mVehicleId(vehicle), mAnimation(animation) {}

  const char* GetName() const override { return "MPPlayDLKBasketAnimEvent"; }
  // Only on a client, from the host, for a turntable ladder and one of the
  // two basket animations.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  // False for a cut record or a name longer than kMaxName.
  bool Read(Archive& stream) override;

  int32_t mVehicleId = -1;
  BLString mAnimation;
};
