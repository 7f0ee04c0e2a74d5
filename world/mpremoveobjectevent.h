#pragma once
// MPRemoveObjectEvent: the host removed an actor; the client removes its own.
#include "net/mpevent.h"

class MPRemoveObjectEvent : public MPEvent {
 public:
  static constexpr int kType = 4;

  MPRemoveObjectEvent() : MPEvent(kType) {}
  explicit MPRemoveObjectEvent(int id) : MPEvent(kType), mId(id) {}

  const char* GetName() const override { return "MPRemoveObjectEvent"; }
  // Only on a client, from the host; an unknown id does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mId = -1;
};
