#pragma once
// The radar's pings: a client reports a point to the host, which adds it on every machine with
// the player who pinged.
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPReportRadarPingEvent : public MPClientEvent {
 public:
  static constexpr int kType = 92;
  MPReportRadarPingEvent(float x = 0.0f, float y = 0.0f) : MPClientEvent(kType), mX(x), mY(y) {}
  const char* GetName() const override { return "MPReportRadarPingEvent"; }
  // The host passes the ping on to the clients and shows it itself.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  float mX, mY;
};

class MPAddRadarPingEvent : public MPEvent {
 public:
  static constexpr int kType = 93;
  MPAddRadarPingEvent(float x = 0.0f, float y = 0.0f, int player = -1) : MPEvent(kType), mX(x), mY(y), mPlayer(player) {}
  const char* GetName() const override { return "MPAddRadarPingEvent"; }
  // A client shows the ping on its radar.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  float mX, mY;
  int mPlayer;
};
