#pragma once
// A client's reports to its host: where its camera looks, and where its command points while
// its unit aims.
#include "engine/math/visvector.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPCameraMovedEvent : public MPClientEvent {
 public:
  static constexpr int kType = 12;
  explicit MPCameraMovedEvent(const VisVector_cl& position = VisVector_cl(0.0f, 0.0f, 0.0f))
      : MPClientEvent(kType), mPosition(position) {}
  const char* GetName() const override { return "MPCameraMovedEvent"; }
  // The host takes the position as the sender's view (a position that is not finite is
  // refused with a line).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  VisVector_cl mPosition;
};

class MPReportCommandPosEvent : public MPClientEvent {
 public:
  static constexpr int kType = 60;
  explicit MPReportCommandPosEvent(const VisVector_cl& position = VisVector_cl(0.0f, 0.0f, 0.0f))
      : MPClientEvent(kType), mPosition(position) {}
  const char* GetName() const override { return "MPReportCommandPosEvent"; }
  // The host keeps the position as the sender's command position, fresh for 1 s.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  VisVector_cl mPosition;
};
