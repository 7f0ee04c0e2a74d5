#pragma once
// A copy of exactly the actors a list holds (not its capacity), for walks
// whose steps may query the grid again or change the list.
#include <vector>

#include "baselib/containers/array.h"

class EActor;

inline std::vector<EActor*> CopyActors(const growarray<EActor*>& list) {
  return std::vector<EActor*>(list.GetData(), list.GetData() + list.GetCount());
}
