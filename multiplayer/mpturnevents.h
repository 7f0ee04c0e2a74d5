#pragma once
// The alarm turn of a match: the host names the player who holds it; the holder's client
// passes it on.
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPSetActivePlayerEvent : public MPEvent {
 public:
  static constexpr int kType = 53;
  explicit MPSetActivePlayerEvent(int player = -1) : MPEvent(kType), mPlayer(player) {}
  const char* GetName() const override { return "MPSetActivePlayerEvent"; }
  // A client takes the holder (-1 for none, else 0 to 3).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mPlayer;
};

class MPNextActivePlayerEvent : public MPClientEvent {
 public:
  static constexpr int kType = 54;
  MPNextActivePlayerEvent() : MPClientEvent(kType) {}
  const char* GetName() const override { return "MPNextActivePlayerEvent"; }
  // The host hands the turn on when the sender holds it; any other sender is refused.
  void Execute(int sender) override;
  bool Write(Archive&) override { return true; }
  bool Read(Archive&) override { return true; }
};
