#pragma once
// MPClientEvent: the base of the events a client sends its host. The host's batch reader fills
// in the player index of the client whose connection delivered the batch (1 to 3); the index
// never travels on the wire.
#include "net/mpevent.h"

class MPClientEvent : public MPEvent {
 public:
  explicit MPClientEvent(int type) : MPEvent(type) {}

  bool WantsSender() const override { return true; }
  void SetSender(int sender) { mSender = sender; }
  int GetSender() const { return mSender; }

 private:
  int mSender = -1;
};
