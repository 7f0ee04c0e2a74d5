#pragma once
// The chat of a session: a client's line to its host, and the host's line with its sender to
// every client.
#include "baselib/strings/blwstring.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPReportChatEvent : public MPClientEvent {
 public:
  static constexpr int kType = 76;
  explicit MPReportChatEvent(const BLWString& text = BLWString(u"")) : MPClientEvent(kType), mText(text) {}
  const char* GetName() const override { return "MPReportChatEvent"; }
  // The host sends the line on under the sender's name (dropped for a slot without a name).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLWString mText;
};

class MPChatEvent : public MPEvent {
 public:
  static constexpr int kType = 77;
  MPChatEvent(const BLWString& sender = BLWString(u""), const BLWString& text = BLWString(u""))
      : MPEvent(kType), mSender(sender), mText(text) {}
  const char* GetName() const override { return "MPChatEvent"; }
  // A client shows the line with its sender's name.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLWString mSender;
  BLWString mText;
};
