#pragma once
// MPObjectDataEvent: the host's object states of one send, the last event of its batch: pairs
// of an actor id and that actor's network update, until the data ends.
#include "baselib/streams/memoryarchive.h"
#include "net/mpevent.h"

class MPObjectDataEvent : public MPEvent {
 public:
  static constexpr int kType = 1;
  MPObjectDataEvent() : MPEvent(kType) {}
  // A copy of the states' bits.
  explicit MPObjectDataEvent(MemoryArchive& states);
  const char* GetName() const override { return "MPObjectDataEvent"; }
  // A client hands each actor its update; an id the scene lacks ends the data with a line
  // (an update carries no length to skip it by).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  MemoryArchive mStates;
};
