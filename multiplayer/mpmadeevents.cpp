// Write and Read of the events made from the vocabulary: their row's fields in order.
#include "multiplayer/mpmadeevents.h"

#define KV4_MP_WRITE_FIELD(Kind, name, value) &&mpfield::Kind::Write(stream, name)
#define KV4_MP_READ_FIELD(Kind, name, value) &&mpfield::Kind::Read(stream, name)
#define KV4_MP_IO_Landed(id, Class, Fields)
#define KV4_MP_IO_Made(id, Class, Fields)                                                 \
  bool Class::Write(Archive& stream) { return static_cast<void>(stream), true Fields(KV4_MP_WRITE_FIELD); } \
  bool Class::Read(Archive& stream) { return static_cast<void>(stream), true Fields(KV4_MP_READ_FIELD); }
#define KV4_MP_IO(id, Class, Dir, Built, Fields) KV4_MP_IO_##Built(id, Class, Fields)

KV4_MP_EVENTS(KV4_MP_IO)
