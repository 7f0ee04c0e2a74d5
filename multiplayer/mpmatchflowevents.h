#pragma once
// The events that keep a running session in step: the host's step number, its ping and the
// client's answer, and a client's word that its network holds or runs again.
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPSyncEvent : public MPEvent {
 public:
  static constexpr int kType = 84;
  explicit MPSyncEvent(int step = -1) : MPEvent(kType), mStep(step) {}
  const char* GetName() const override { return "MPSyncEvent"; }
  // A client keeps the host's step and never lags more than 5 steps behind it.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mStep;
};

class MPPingEvent : public MPEvent {
 public:
  static constexpr int kType = 13;
  MPPingEvent() : MPEvent(kType) {}
  const char* GetName() const override { return "MPPingEvent"; }
  // A client takes the four pings and answers with the time stamp.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  double mTime = 0.0;
  unsigned short mPings[4] = {};
};

class MPAckPingEvent : public MPClientEvent {
 public:
  static constexpr int kType = 14;
  explicit MPAckPingEvent(double time = 0.0) : MPClientEvent(kType), mTime(time) {}
  const char* GetName() const override { return "MPAckPingEvent"; }
  // The host takes the round trip as the sender's ping in milliseconds.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  double mTime;
};

// Sets (paused) or clears the holding flag of the sender's slot on the host: a held client
// does not time out.
class MPNetworkHoldEvent : public MPClientEvent {
 public:
  explicit MPNetworkHoldEvent(int type) : MPClientEvent(type) {}
  void Execute(int sender) override;
  bool Write(Archive&) override { return true; }
  bool Read(Archive&) override { return true; }
  virtual bool Holds() const = 0;
};

class MPNetworkPausedEvent : public MPNetworkHoldEvent {
 public:
  static constexpr int kType = 89;
  MPNetworkPausedEvent() : MPNetworkHoldEvent(kType) {}
  const char* GetName() const override { return "MPNetworkPausedEvent"; }
  bool Holds() const override { return true; }
};

class MPNetworkResumedEvent : public MPNetworkHoldEvent {
 public:
  static constexpr int kType = 90;
  MPNetworkResumedEvent() : MPNetworkHoldEvent(kType) {}
  const char* GetName() const override { return "MPNetworkResumedEvent"; }
  bool Holds() const override { return false; }
};

// The host's match starts: a client begins its play in the client match mode.
class MPStartMatchEvent : public MPEvent {
 public:
  static constexpr int kType = 74;
  MPStartMatchEvent() : MPEvent(kType) {}
  const char* GetName() const override { return "MPStartMatchEvent"; }
  void Execute(int sender) override;
  bool Write(Archive&) override { return true; }
  bool Read(Archive&) override { return true; }
};

// The host's game speed: a client pauses below 0.01 and runs again from 0.01 on, then takes
// the speed (not in mode 10).
class MPChangeSpeedEvent : public MPEvent {
 public:
  static constexpr int kType = 55;
  static constexpr float kMaxSpeed = 1000.0f;
  explicit MPChangeSpeedEvent(float speed = 1.0f) : MPEvent(kType), mSpeed(speed) {}
  const char* GetName() const override { return "MPChangeSpeedEvent"; }
  // A speed that is not a number, negative or above kMaxSpeed is refused with a line.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  float mSpeed;
};

namespace mpwire {

// A double as two 32-bit words, the low half first.
int WriteDouble(Archive& stream, double value);
bool ReadDouble(Archive& stream, double& value);

}  // namespace mpwire
