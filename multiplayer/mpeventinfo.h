#pragma once
// The vocabulary's rows as data: each event's class name, the way it travels, whether its class
// is made from the row, and its fields in wire order.
#include "multiplayer/mpfield.h"

namespace mpevents {

struct MPFieldInfo {
  mpfield::Kind kind;
  const char* name;
};

struct MPEventInfo {
  int id;
  const char* className;
  bool toHost;
  bool made;
  const MPFieldInfo* fields;
  int fieldCount;
};

// Null for an id outside 0 to 100.
const MPEventInfo* GetEventInfo(int id);

}  // namespace mpevents
