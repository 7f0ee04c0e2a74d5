#pragma once
// MPCreateActorEvent: the host made an actor without a model; the client
// makes one of the same type under the host's id.
#include "net/mpevent.h"

class MPCreateActorEvent : public MPEvent {
 public:
  static constexpr int kType = 3;

  MPCreateActorEvent() : MPEvent(kType) {}
  MPCreateActorEvent(int actorType, int id, bool high) : MPEvent(kType), mActorType(actorType), mId(id), mHigh(high) {}

  const char* GetName() const override { return "MPCreateActorEvent"; }
  // Only on a client, from the host; an unknown type or a taken id is
  // skipped with a log line.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mActorType = 0;
  int mId = -1;
  bool mHigh = false;
};
