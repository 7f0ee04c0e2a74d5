#pragma once
// The key of the route finder's maps of objects, shapes' owners, streets and
// container volumes: the actor id first, then the address, so that walks and
// saves do not follow the layout of memory.
#include <cstdint>

struct RouterKey {
  int32_t id = -1;
  uintptr_t address = 0;

  RouterKey() = default;
  RouterKey(int32_t actorId, const void* pointer) : id(actorId), address(reinterpret_cast<uintptr_t>(pointer)) {}

  bool operator<(const RouterKey& other) const {
    if (id != other.id) return id < other.id;
    return address < other.address;
  }
  bool operator==(const RouterKey& other) const { return id == other.id && address == other.address; }
};
