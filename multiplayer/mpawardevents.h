#pragma once
// The players' levels in a match: the host reports each player's level, and that a player has
// just reached a new one.
#include "net/mpevent.h"

class MPReportAwardsEvent : public MPEvent {
 public:
  static constexpr int kType = 85;
  MPReportAwardsEvent(int player = -1, int level = -1) : MPEvent(kType), mPlayer(player), mLevel(level) {}
  const char* GetName() const override { return "MPReportAwardsEvent"; }
  // A client sets the player's level and shows it in the ticker.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mPlayer;
  int mLevel;
};

class MPReportAwardReceptionEvent : public MPEvent {
 public:
  static constexpr int kType = 86;
  explicit MPReportAwardReceptionEvent(int player = -1) : MPEvent(kType), mPlayer(player) {}
  const char* GetName() const override { return "MPReportAwardReceptionEvent"; }
  // A client shows the reception in the chat (and the award notice when it is the player).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mPlayer;
};
