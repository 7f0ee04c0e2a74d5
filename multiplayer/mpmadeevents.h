#pragma once
// The event classes made from their rows of the vocabulary (mpeventtable.h): each holds its
// row's fields with their defaults and writes and reads them in row order. Their Execute lives
// with its family (mpfreeplayevents.cpp, mpcommandevents.cpp, mpmessageevents.cpp,
// mpsoundevents.cpp, mpvehicleanimevents.cpp).
#include "multiplayer/mpeventtable.h"
#include "multiplayer/mpfield.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

#define KV4_MP_BASE_ToHost MPClientEvent
#define KV4_MP_BASE_ToClients MPEvent
#define KV4_MP_DECLARE_FIELD(Kind, name, value) mpfield::Kind::type name = value;
#define KV4_MP_DECLARE_Landed(id, Class, Dir, Fields)
#define KV4_MP_DECLARE_Made(id, Class, Dir, Fields)                  \
  class Class : public KV4_MP_BASE_##Dir {                           \
   public:                                                           \
    static constexpr int kType = id;                                 \
    Class() : KV4_MP_BASE_##Dir(kType) {}                            \
    const char* GetName() const override { return #Class; }          \
    void Execute(int sender) override;                               \
    bool Write(Archive& stream) override;                            \
    bool Read(Archive& stream) override;                             \
    Fields(KV4_MP_DECLARE_FIELD)                                     \
  };
#define KV4_MP_DECLARE(id, Class, Dir, Built, Fields) KV4_MP_DECLARE_##Built(id, Class, Dir, Fields)

KV4_MP_EVENTS(KV4_MP_DECLARE)

#undef KV4_MP_DECLARE
#undef KV4_MP_DECLARE_Made
#undef KV4_MP_DECLARE_Landed
#undef KV4_MP_DECLARE_FIELD
