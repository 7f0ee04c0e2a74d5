/*
 * Routes interface operations and queries to the screens' entries when these are set, otherwise to
 * a map of integers that stands in for the interface. Control writes the map and query reads it,
 * so a query gives back what earlier operations left under the same key. The headless functions
 * never call the entries, so an entry can pass a call on to them without looping.
 */
#include "Game/interfacecontrol.h"

#include <cstring>

#include "Game/screenservices.h"
#include "baselib/console/console.h"

namespace screens {

namespace {

std::map<std::string, int> gHeadlessInterface;

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::string KeyOf(const std::string& text, const char* name) {
  return name != nullptr && *name != 0 ? text + " " + name : text;
}

// Looks up without inserting, so a query for an unknown key gives 0 and adds no entry.
int Read(const std::string& key) {
  auto it = gHeadlessInterface.find(key);
  return it != gHeadlessInterface.end() ? it->second : 0;
}

}  // namespace

std::map<std::string, int>& HeadlessInterface() { return gHeadlessInterface; }

void InterfaceControl(const char* operation, const char* name, int value) {
  if (operation == nullptr) return;
  if (GetScreenServices().interfaceControl != nullptr) {
    GetScreenServices().interfaceControl(operation, name, value);
    return;
  }
  HeadlessInterfaceControl(operation, name, value);
}

void HeadlessInterfaceControl(const char* operation, const char* name, int value) {
  if (operation == nullptr) return;
  const std::string op(operation);
  // The element is all before the first dot: "Map.Sleep" sets "Map.IsAsleep" to 1 and
  // "Map.IsVisible" to 0.
  const std::string element = op.substr(0, op.find('.'));
  if (EndsWith(op, ".Sleep")) {
    gHeadlessInterface[element + ".IsAsleep"] = 1;
    gHeadlessInterface[element + ".IsVisible"] = 0;
  } else if (EndsWith(op, ".WakeUp")) {
    gHeadlessInterface[element + ".IsAsleep"] = 0;
    gHeadlessInterface[element + ".IsVisible"] = 1;
  } else if (EndsWith(op, ".Open")) {
    // A sleeping element stays hidden here; only ".WakeUp" clears the flag, and it shows the
    // element too.
    if (Read(element + ".IsAsleep") == 0) gHeadlessInterface[element + ".IsVisible"] = 1;
  } else if (EndsWith(op, ".Close")) {
    gHeadlessInterface[element + ".IsVisible"] = 0;
  } else {
    gHeadlessInterface[KeyOf(op, name)] = value;
  }
  DebugLogPrintf("screens: %s%s%s %d", operation, name != nullptr ? " " : "", name != nullptr ? name : "", value);
}

int InterfaceQuery(const char* query, const char* name) {
  if (query == nullptr) return 0;
  if (GetScreenServices().interfaceQuery != nullptr) return GetScreenServices().interfaceQuery(query, name);
  return HeadlessInterfaceQuery(query, name);
}

int HeadlessInterfaceQuery(const char* query, const char* name) {
  if (query == nullptr) return 0;
  return Read(KeyOf(query, name));
}

}  // namespace screens
