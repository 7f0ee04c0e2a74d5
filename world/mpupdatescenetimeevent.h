#pragma once
// MPUpdateSceneTimeEvent: the host's time of day; the client's clock runs
// towards it.
#include "net/mpevent.h"

class MPUpdateSceneTimeEvent : public MPEvent {
 public:
  static constexpr int kType = 22;

  MPUpdateSceneTimeEvent() : MPEvent(kType) {}
  MPUpdateSceneTimeEvent(int hours, int minutes, int seconds)
      : MPEvent(kType), mHours(hours), mMinutes(minutes), mSeconds(seconds) {}

  const char* GetName() const override { return "MPUpdateSceneTimeEvent"; }
  // Only on a client, from the host.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mHours = 12;
  int mMinutes = 0;
  int mSeconds = 0;
};
