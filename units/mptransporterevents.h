#pragma once
// The transporters' events: the host started (39, 40, 43, 44) or aborted
// (41, 42, 45, 46) loading or unloading its fire-boat or wheel-loader
// transporter; the client runs the same operation on its copy. The starts
// carry the transporter and the other vehicle, the aborts the transporter.
#include <cstdint>

#include "net/mpevent.h"

class MPTransporterEvent : public MPEvent {
 public:
  // The transporter's type, and which of its operations the event is.
  enum Operation { kStartUpload = 0, kStartUnload = 1, kAbortUpload = 2, kAbortUnload = 3 };

  MPTransporterEvent(int type, int32_t transporterType, Operation operation, const char* name)
      : MPEvent(type), mTransporterType(transporterType), mOperation(operation), mName(name) {}

  const char* GetName() const override { return mName; }
  // Only on a client, from the host; a missing transporter or one of
  // another type does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;
  bool IsStart() const { return mOperation == kStartUpload || mOperation == kStartUnload; }

  int32_t mTransporterId = -1;
  int32_t mOtherId = -1;
  const int32_t mTransporterType;
  const Operation mOperation;

 private:
  const char* mName;
};

#define KV4_TRANSPORTER_EVENT(Class, TypeNumber, Transporter, Op)                                  \
  class Class : public MPTransporterEvent {                                                        \
   public:                                                                                         \
    static constexpr int kType = TypeNumber;                                                       \
    Class() : MPTransporterEvent(kType, Transporter, Op, #Class) {}                                \
  };

KV4_TRANSPORTER_EVENT(MPStartTFMBUploadEvent, 39, 13, kStartUpload)
KV4_TRANSPORTER_EVENT(MPStartTFMBUnloadEvent, 40, 13, kStartUnload)
KV4_TRANSPORTER_EVENT(MPAbortTFMBUploadEvent, 41, 13, kAbortUpload)
KV4_TRANSPORTER_EVENT(MPAbortTFMBUnloadEvent, 42, 13, kAbortUnload)
KV4_TRANSPORTER_EVENT(MPStartTRLUploadEvent, 43, 101, kStartUpload)
KV4_TRANSPORTER_EVENT(MPStartTRLUnloadEvent, 44, 101, kStartUnload)
KV4_TRANSPORTER_EVENT(MPAbortTRLUploadEvent, 45, 101, kAbortUpload)
KV4_TRANSPORTER_EVENT(MPAbortTRLUnloadEvent, 46, 101, kAbortUnload)

#undef KV4_TRANSPORTER_EVENT

// The event of a type number 39 to 46 for the transporter and the other
// vehicle (ignored by the aborts); null for another number.
MPTransporterEvent* MakeTransporterEvent(int type, int32_t transporter, int32_t other);
