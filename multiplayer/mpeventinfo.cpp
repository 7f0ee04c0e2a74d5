// The vocabulary's rows as data.
#include "multiplayer/mpeventinfo.h"

#include "multiplayer/mpeventtable.h"

namespace mpevents {

namespace {

#define KV4_MP_FIELD_INFO(Kind, name, value) {mpfield::k##Kind, #name},
// Every list ends with a custom entry without a name, so that an event without fields still
// has an array.
#define KV4_MP_FIELDS(id, Class, Dir, Built, Fields) \
  const MPFieldInfo kFields##id[] = {Fields(KV4_MP_FIELD_INFO){mpfield::kCustom, nullptr}};
KV4_MP_EVENTS(KV4_MP_FIELDS)
#undef KV4_MP_FIELDS

constexpr bool ToHost(const char* direction) { return direction[0] == 'T' && direction[2] == 'H'; }
constexpr bool IsMade(const char* built) { return built[0] == 'M'; }

#define KV4_MP_INFO(id, Class, Dir, Built, Fields) \
  {id, #Class, ToHost(#Dir), IsMade(#Built), kFields##id, int(sizeof kFields##id / sizeof kFields##id[0]) - 1},
const MPEventInfo kInfo[] = {KV4_MP_EVENTS(KV4_MP_INFO)};
#undef KV4_MP_INFO
#undef KV4_MP_FIELD_INFO

static_assert(sizeof kInfo / sizeof kInfo[0] == 101, "the vocabulary has 101 events");

}  // namespace

const MPEventInfo* GetEventInfo(int id) {
  if (id < 0 || id > 100) return nullptr;
  return kInfo[id].id == id ? &kInfo[id] : nullptr;
}

}  // namespace mpevents
