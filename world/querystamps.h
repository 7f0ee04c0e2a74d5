#pragma once
// QueryStamps: the scene grid's query counter and every actor's query stamp, taken before
// queries that the saved world never ran (the set-up of a loaded game) and put back after them,
// so that the loaded world goes on querying as the saved one did.
#include <cstdint>
#include <utility>
#include <vector>

class EScene;

class QueryStamps {
 public:
  explicit QueryStamps(EScene& scene);
  // The counter and the stamps as taken; an actor made since leaves no stamp ahead of the counter.
  void Restore();

 private:
  EScene& mScene;
  int32_t mCounter = 0;
  std::vector<std::pair<int32_t, int32_t>> mStamps;  // by id, ascending
};
