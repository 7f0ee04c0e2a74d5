#pragma once
// MPCreateObjectEvent: the host made a model-carrying object; the client
// makes it from the same prototype under the host's id.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "net/mpevent.h"

class MPCreateObjectEvent : public MPEvent {
 public:
  static constexpr int kType = 2;

  MPCreateObjectEvent() : MPEvent(kType), mPrototypeFile(u"") {}
  MPCreateObjectEvent(int id, const BLWString& prototypeFile) : MPEvent(kType), mId(id), mPrototypeFile(prototypeFile) {}

  const char* GetName() const override { return "MPCreateObjectEvent"; }
  // Only on a client, from the host; an unknown prototype or a taken id is
  // skipped with a log line.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mId = -1;
  BLWString mPrototypeFile;
};
